// A neighbouring station's track description and timetable lines: the first line of the input
// describes the tracks, the rest are timetable lines, optionally of a labelled section named by
// the second line. Whatever they hold, reading either succeeds or raises the post's own error,
// leaves the timetable sorted with whole trains on valid tracks, and a day of steps and the debug
// panel run over what was read.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/Sprawdz.h"
#include "platform/Canvas.h"
#include "platform/Losowanie.h"
#include "posts/TPostR.h"

using namespace lumo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  UstalLosowanie(1);
  std::vector<std::string> linie;
  std::string biezaca;
  for (size_t i = 0; i < rozmiar; ++i) {
    const char c = static_cast<char>(dane[i]);
    if (c == '\n') {
      linie.push_back(biezaca);
      biezaca.clear();
    } else if (c != '\r') {
      biezaca += c;
    }
  }
  linie.push_back(biezaca);

  TPostR p;
  try {
    p.UstawTory(linie[0]);
  } catch (const TBladToru&) {
  }
  LUMO_SPRAWDZ(p.FTorySzlaku.size() <= 256);
  const std::string etykieta = linie.size() > 1 && linie[1].rfind("label ", 0) == 0 ? linie[1].substr(6) : "";
  try {
    p.WczytajRozklad(std::vector<std::string>(linie.begin() + 1, linie.end()), etykieta);
  } catch (const TBladRozkladuPosterunku&) {
  }
  for (size_t i = 0; i < p.FPociagi.size(); ++i) {
    const TPoc& t = p.FPociagi[i];
    LUMO_SPRAWDZ(i == 0 || p.FPociagi[i - 1].CzasStartu <= t.CzasStartu);
    LUMO_SPRAWDZ(std::isfinite(t.CzasStartu) && t.CzasStartu >= 0 && t.CzasStartu < 1.0);
    LUMO_SPRAWDZ(!t.ListaTorow.empty());
    for (int32_t s : t.ListaTorow) LUMO_SPRAWDZ(p.TorUzyty(s));
    LUMO_SPRAWDZ(t.Odchylka <= 0 && t.Odchylka >= -1430);
  }

  // A day in ten-minute windows, the debug panel at its end.
  p.PrOp = 400;
  p.PrDod = 400;
  p.OnSprMO = [](TPostR*, int32_t) { return true; };
  p.OnSprOP = [](TPostR*, int32_t) { return true; };
  for (int k = 0; k < 144; ++k) p.KrokAutomatu(k / 144.0, (k + 1) / 144.0);
  LUMO_SPRAWDZ(p.FKoniec >= -2);
  TKanwaZapisujaca kanwa(640, 480);
  p.RysujStan(kanwa, "x");
  ZwolnijLosowanie();
  return 0;
}
