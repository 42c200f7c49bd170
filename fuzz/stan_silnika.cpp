// Fuzz target: the engine's block of the state file, read into an engine on a small layout with
// an entry in every table the block holds. A refused block (false or TBladStrumienia) must leave
// the engine byte for byte as it was, with nothing staged for a commit; an accepted block,
// committed, must be written back as the very bytes that were read, and the engine must then go
// through its own pass after a load and step at full speed without harm.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/TSRK.h"
#include "fuzz/Sprawdz.h"
#include "platform/Strumien.h"
#include "tests/engine/UkladyTestowe.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  static const std::vector<std::string> uklad = lumo::testy::UkladWszystkichTablic();
  int64_t teraz = 0;
  lumo::TSRK srk([&teraz] { return teraz; });
  srk.WczytajUklad(uklad);
  // The longest delay of a signal's change, as the host tells the engine its callers give.
  srk.NajdluzszeOpoznienieSygnalu = 1200;
  auto blok = [&srk] {
    lumo::TZapisStrumienia z;
    srk.ZapiszStan(z);
    return z.Dane();
  };
  const std::vector<uint8_t> przed = blok();

  lumo::TOdczytStrumienia s(dane, rozmiar);
  bool przyjety = false;
  try {
    przyjety = srk.WczytajStan(s);
  } catch (const lumo::TBladStrumienia&) {
    przyjety = false;
  }
  srk.ZatwierdzStan();
  const std::vector<uint8_t> po = blok();
  if (!przyjety) {
    LUMO_SPRAWDZ(po == przed);
    return 0;
  }
  LUMO_SPRAWDZ(po.size() == s.Pozycja());
  LUMO_SPRAWDZ(std::equal(po.begin(), po.end(), dane));
  // What the host does once the whole state is in place: the signals held against their
  // indications.
  srk.PoWczytaniuStanu();
  srk.Tempo = 100.0f;
  for (int i = 0; i < 10; ++i) {
    teraz += 10;
    srk.Krok();
  }
  return 0;
}
