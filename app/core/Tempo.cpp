/*
 * Turns a slider position into a speed factor and a label, and reports real moves.
 */
#include "app/core/Tempo.h"

#include <algorithm>
#include <cmath>

#include "platform/Liczby.h"

namespace lumo {

float WspolczynnikTempa(int pozycja) {
  if (pozycja <= 0) return 0.0f;
  // Position 9 would give 2^7 = 128, which the cap brings to 100.
  return std::min(std::ldexp(1.0f, pozycja - 2), 100.0f);
}

std::string EtykietaTempa(int pozycja) { return LiczbaNaTekst(WspolczynnikTempa(pozycja), 4) + "x"; }

void TSuwakTempa::UstawPozycje(int pozycja) {
  pozycja = std::clamp(pozycja, 0, NajwyzszaPozycjaTempa);
  if (pozycja == pozycja_) return;
  pozycja_ = pozycja;
  if (OnZmiana) OnZmiana(pozycja_);
}

}  // namespace lumo
