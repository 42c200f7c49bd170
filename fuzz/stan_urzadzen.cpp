// The line-side devices' blocks of the state file. The first byte picks the device (modulo 3:
// TBLC, TEap, TSSP), the rest is its block, read into a device in use. A refused block (false, or
// TBladStrumienia for a line block's ends that disagree) must leave the device as it was, byte
// for byte; a block taken must be the device's block when written again, and the device must then
// step without harm.
#include <vector>

#include "fuzz/SprawdzStan.h"
#include "platform/Strumien.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"
#include "posts/TSSP.h"

using namespace lumo;

namespace {

void WUzyciu(TBLC& d) {
  d.TBlok = 2.0f;
  d.Krok(10);
  d.Poz1();
  d.Krok(500);
}

void WUzyciu(TEap& d) {
  d.Krok(10);
  d.Wbl1();
  d.Poz2();
  d.Krok(1000);
}

void WUzyciu(TSSP& d) {
  d.Typ = TSSP::TypZnakPredkosci;
  d.RogatkiP = "2,3";
  d.SygnD = "8,9";
  d.Czujniki1 = "12,14,16";
  d.Czujniki2 = "15,11,13";
  d.Krok(10);
  d.CzujnikZadzialal(12, 10.0f);
  d.Krok(2000);
}

template <class D>
void Sprawdz(const uint8_t* dane, size_t rozmiar) {
  D d;
  WUzyciu(d);
  const std::vector<uint8_t> przed = fuzz::BlokStanu(d);
  TOdczytStrumienia s(dane, rozmiar);
  bool wziety = false;
  try {
    wziety = d.WczytajStan(s);
  } catch (const TBladStrumienia&) {
    // A line block whose two ends disagree, refused with its words.
  }
  LUMO_SPRAWDZ(fuzz::BlokStanu(d) == przed);
  d.ZatwierdzStan();
  if (!wziety) {
    LUMO_SPRAWDZ(fuzz::BlokStanu(d) == przed);
    return;
  }
  LUMO_SPRAWDZ(fuzz::BlokStanu(d) == std::vector<uint8_t>(dane, dane + s.Pozycja()));
  d.Krok(10);
  d.Krok(100000);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  if (rozmiar == 0) return 0;
  switch (dane[0] % 3) {
    case 0: Sprawdz<TBLC>(dane + 1, rozmiar - 1); break;
    case 1: Sprawdz<TEap>(dane + 1, rozmiar - 1); break;
    default: Sprawdz<TSSP>(dane + 1, rozmiar - 1); break;
  }
  return 0;
}
