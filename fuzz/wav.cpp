// Fuzz target of the WAV reader: any bytes are either refused with TBladWave or read into a clip
// that writes back and reads again to the same format and samples.
#include <cstddef>
#include <cstdint>

#include "sound/Wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  lumo::TWave w;
  try {
    w = lumo::CzytajWave(dane, rozmiar);
  } catch (const lumo::TBladWave&) {
    return 0;
  }
  if (w.Dane.empty() || w.Dane.size() % w.WyrownanieBloku() != 0 || w.Dane.size() > rozmiar) __builtin_trap();
  const lumo::TWave r = lumo::CzytajWave(lumo::ZapiszWave(w));
  if (r.Kanaly != w.Kanaly || r.Probkowanie != w.Probkowanie || r.BitowNaProbke != w.BitowNaProbke ||
      r.Dane != w.Dane)
    __builtin_trap();
  return 0;
}
