// Fuzz target: the engine's block of the state file, read into an engine on a small layout with
// an entry in every table the block holds. A refused block (false or TBladStrumienia) must leave
// the engine byte for byte as it was, with nothing staged for a commit; an accepted block,
// committed, must be written back as the very bytes that were read.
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
  lumo::TSRK srk([] { return int64_t{0}; });
  srk.WczytajUklad(uklad);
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
  return 0;
}
