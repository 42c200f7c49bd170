// Fuzz target: the crossing keeper's block of the state file, read into a keeper configured as the
// station's "Posterunek SKP" with a state of its own. Checked as every state block
// is (fuzz/SprawdzStan.h).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/SprawdzStan.h"
#include "platform/Losowanie.h"
#include "posts/TPostD.h"

namespace {

using namespace lumo;

void Skonfiguruj(TPostD& p) {
  p.SetTory("1,2");
  p.NumGl = 0;
  p.SetRogatkiL("4,5");
  p.SetRogatkiP("2,3");
  p.SetSygnD("4,5,6,7");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  UstalLosowanie(1);
  TPostD p;
  Skonfiguruj(p);
  p.UstawCzas(0.4);
  p.DodajPociagP("12345", "1", 0.2f, true);
  p.DodajPowtTel("12345", "rozkaz");
  for (int k = 1; k <= 20; ++k) p.Krok(1000, 0.4 + k / 86400.0);
  fuzz::SprawdzBlokStanu(p, Skonfiguruj, dane, rozmiar, [](TPostD& q) {
    for (int k = 21; k <= 30; ++k) q.Krok(1000, 0.4 + k / 86400.0);
  });
  ZwolnijLosowanie();
  return 0;
}
