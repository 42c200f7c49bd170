#include "comms/Meldunki.h"

#include <array>
#include <cmath>

#include "engine/TSRK.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {
constexpr int DlugoscNumeru = 16;
}  // namespace

bool TMeldunkiJazdy::SygnalZezwala(int32_t sygnal, bool ksztaltowy) const {
  if (ksztaltowy) {
    std::array<uint8_t, 3> kody{};
    std::string litery;
    bool ko = false, kpz = false, ksz = false, kw24 = false;
    srk_.LampySygnaluKs(sygnal, kody, litery, ko, kpz, ksz, kw24);
    return std::fabs(srk_.KatKs(sygnal)) > 0.5f || kpz || ksz;
  }
  std::array<uint8_t, 9> kody{};
  TSRK::TKontroleSw k;
  srk_.LampySygnaluSw(sygnal, kody, k);
  return k.kpz || k.ksz;
}

void TMeldunkiJazdy::SRK1Jazda(TSRK*, int32_t n, float v, const std::string& numer) {
  // A train standing or running away from the station's side of the point reports nothing.
  if (!(v > 0.0f)) return;
  const bool znany = stacja_.PociagRozkladowy(numer) && !stacja_.WKontakcieRadiowym(numer);
  if (znany) {
    for (TPunktMeldunku& p : PunktyZgloszen) {
      if (p.Punkt != n || p.Odliczanie != 0) continue;
      // A shunting movement (its readiness ramp up) makes no call.
      if (srk_.TestSkladuB(srk_.ZnajdzSklad(numer))) break;
      if (p.Zawsze) {
        p.NumerPociagu = ObetnijZnaki(numer, DlugoscNumeru);
        p.Odliczanie = Random(3000) + 1;
      } else if (!SygnalZezwala(p.SygnalPunktu, p.Ksztaltowy) && Random(10) > 2) {
        p.NumerPociagu = ObetnijZnaki(numer, DlugoscNumeru);
        p.Odliczanie = Random(10) > 4 ? -(Random(3000) + 1) : Random(3000) + 1;
      }
    }
  }
  for (const TPrzekazaniePunktu& p : PrzekazaniaPunktow)
    if (p.Punkt == n) stacja_.ZblizaniePociagu(p.Posterunek, numer, p.Tor);
}

}  // namespace lumo
