/*
 * Hands a train with positive speed to the posts listed for its point; an unlisted point announces
 * nothing.
 */
#include "comms/Meldunki.h"

namespace lumo {

void PrzekazPociag(IStacjaMeldunkow& stacja, int32_t n, float v, const std::string& numer) {
  if (!(v > 0.0f)) return;
  for (const TPrzekazaniePunktu& p : PrzekazaniaPunktow)
    if (p.Punkt == n) stacja.ZblizaniePociagu(p.Posterunek, numer, p.Tor);
}

}  // namespace lumo
