#pragma once
// What the state blocks of the neighbouring stations and of the crossing keeper write alike: flags
// and the list of telegrams to repeat back. Both readers take a damaged value as a damaged block.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Strumien.h"
#include "posts/PowtTel.h"

namespace lumo::stan_posterunku {

// The report of a value no post writes; the readers turn it into a refused block.
inline void ZlaWartosc() { throw TBladStrumienia("Nieprawidłowa wartość w pliku stanu."); }

// A flag is one byte, 0 or 1.
inline bool Flaga(TOdczytStrumienia& s) {
  const uint8_t b = s.Byte();
  if (b > 1) ZlaWartosc();
  return b == 1;
}

// A date-time: days as a double, a finite number.
inline double Data(TOdczytStrumienia& s) {
  const double d = s.Double();
  if (!std::isfinite(d)) ZlaWartosc();
  return d;
}

// The post's own clock, the last moment it was stepped to: a moment of the simulated week, as the
// engine's clock. The step walks from it to the clock in pieces of a second, so a value beyond the
// week would overflow the count of pieces, or take the step for ever.
inline double ZegarTygodnia(TOdczytStrumienia& s) {
  const double d = s.Double();
  if (!(d >= 0.0 && d < 7.0)) ZlaWartosc();
  return d;
}

// A timer in milliseconds: the step takes a tick's milliseconds from it (or adds them), so it
// holds far less than the Int32's range. A value beyond about eleven days, longer than the whole
// simulated week, comes only from a damaged file, and the step would overflow on it.
inline int32_t Odliczanie(TOdczytStrumienia& s) {
  const int32_t v = s.Integer();
  if (v > 1000000000 || v < -1000000000) ZlaWartosc();
  return v;
}

// A telegram: its key as a string, its tag as a short string of 16.
constexpr int RozmiarZnacznika = 17;
constexpr size_t NajmniejszyTelegram = 4 + RozmiarZnacznika;

inline void ZapiszTelegramy(TZapisStrumienia& s, const std::vector<TPowtTel>& lista) {
  s.Integer(static_cast<int32_t>(lista.size()));
  for (const TPowtTel& t : lista) {
    s.String(t.Klucz);
    s.ShortString(t.Znacznik, RozmiarZnacznika);
  }
}

inline std::vector<TPowtTel> CzytajTelegramy(TOdczytStrumienia& s) {
  std::vector<TPowtTel> lista(static_cast<size_t>(s.Licznik(NajmniejszyTelegram)));
  for (TPowtTel& t : lista) {
    t.Klucz = s.String();
    t.Znacznik = s.ShortString(RozmiarZnacznika);
  }
  return lista;
}

}  // namespace lumo::stan_posterunku
