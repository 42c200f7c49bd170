#pragma once
// What the state blocks of the neighbouring stations and of the crossing keeper hold alike: the
// post's clock, its timers and the list of telegrams to repeat back, each as a field of the
// blocks' field lists. Both readers take a value out of its bounds as a damaged block.
#include <cmath>
#include <cstdint>

#include "platform/PolaBloku.h"

namespace lumo::stan_posterunku {

// A date-time: days as a double, a finite number.
template <class K, class V>
void Data(K& k, V& d) {
  k(d);
  k.Sprawdz(std::isfinite(d));
}

// The post's own clock, the last moment it was stepped to: a moment of the simulated week, as the
// engine's clock. The step walks from it to the clock in pieces of a second, so a value beyond the
// week would overflow the count of pieces, or take the step for ever.
template <class K, class V>
void ZegarTygodnia(K& k, V& d) {
  k(d);
  k.Sprawdz(d >= 0.0 && d < 7.0);
}

// A timer in milliseconds: the step takes a tick's milliseconds from it (or adds them), so it
// holds far less than the Int32's range. A value beyond about eleven days, longer than the whole
// simulated week, comes only from a damaged file, and the step would overflow on it.
template <class K, class V>
void Odliczanie(K& k, V& v) {
  k.W(v, -1000000000, 1000000000);
}

// A telegram: its key as a string, its tag as a short string of 16.
constexpr int RozmiarZnacznika = 17;

template <class K, class L>
void Telegramy(K& k, L& lista) {
  Lista(k, lista, [](auto& k, auto& t) {
    k.Tekst(t.Klucz);
    k.Krotki(RozmiarZnacznika, t.Znacznik);
  });
}

}  // namespace lumo::stan_posterunku
