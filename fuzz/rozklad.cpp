// Fuzz target of the timetable reader: any bytes, read as a user's external timetable is read
// (UTF-8 or code page 1250, split into lines), must give either a whole timetable or an error with
// a line number within the text, and the neighbours' selection must take only lines of the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/core/Rozklad.h"
#include "platform/Pliki.h"
#include "platform/Tekst.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t n) {
  using namespace lumo;
  const std::string tekst = TekstUzytkownika(std::string_view(reinterpret_cast<const char*>(dane), n));
  const std::vector<std::string> linie = PodzielNaLinie(tekst);
  TWynikRozkladu w = CzytajRozklad(linie);
  if (w.Rozklad) {
    if (w.Rozklad->Indeks.size() != linie.size() || w.Rozklad->Pociagi.size() > linie.size()) std::abort();
    for (const TPociagRozkladu& p : w.Rozklad->Pociagi)
      for (uint8_t d : p.Dni)
        if (d > 6) std::abort();
  } else if (w.Blad.Linia < 1 || static_cast<size_t>(w.Blad.Linia) > linie.size() || w.Blad.Opis.empty()) {
    std::abort();
  }
  size_t wybrane = 0;
  for (const auto& l : RozkladyPosterunkow(linie)) wybrane += l.size();
  if (wybrane > linie.size()) std::abort();
  return 0;
}
