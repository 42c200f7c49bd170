// Fuzz target: the interlocking's parts of the state file ("usterki, przyciski", then "USRK"),
// read into an interlocking over an empty engine and desk, and the Sz countdowns held against the
// engine's signals (none here, so every Sz is dark). A damaged part must be refused with
// TBladStrumienia and nothing else; whatever is taken over must go through the pass after a load
// and step without harm.
#include <cstddef>
#include <cstdint>

#include "engine/TSRK.h"
#include "interlocking/TZaleznosci.h"
#include "panel/Pulpit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  lumo::TSRK srk;
  lumo::TPulpit pulpit;
  lumo::TZaleznosci z(srk, pulpit);
  lumo::TOdczytStrumienia s(dane, rozmiar);
  try {
    z.WczytajPrzyciski(s);
    z.WczytajUSRK(s);
    z.SprawdzCzasySz();
    z.ZatwierdzPrzyciski();
    z.ZatwierdzUSRK();
    z.PoWczytaniuStanu();
  } catch (const lumo::TBladStrumienia&) {
    return 0;
  }
  z.KrokZaleznosci(10);
  z.KrokZaleznosci(100000);
  return 0;
}
