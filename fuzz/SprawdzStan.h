#pragma once
// What the fuzz targets of the components' state blocks check. A refused block must leave the live
// component byte for byte as it was, also after a commit; an accepted one, committed, must save as
// many bytes as were read, and a component built the same way must read those back and save them
// unchanged.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/Sprawdz.h"
#include "platform/Strumien.h"

namespace lumo::fuzz {

template <class K>
std::vector<uint8_t> BlokStanu(const K& k) {
  lumo::TZapisStrumienia s;
  k.ZapiszStan(s);
  return s.Dane();
}

// k is the live component; zbuduj(K&) builds another the same way (without its state); krok(K&)
// steps the live one a few ticks after a block it took, so that a value the reader let through and
// the step cannot bear shows under the sanitizers.
template <class K, class Zbuduj, class Krok>
void SprawdzBlokStanu(K& k, const Zbuduj& zbuduj, const uint8_t* dane, size_t rozmiar, const Krok& krok) {
  const std::vector<uint8_t> przed = BlokStanu(k);
  lumo::TOdczytStrumienia s(dane, rozmiar);
  if (!k.WczytajStan(s)) {
    LUMO_SPRAWDZ(BlokStanu(k) == przed);
    k.ZatwierdzStan();
    LUMO_SPRAWDZ(BlokStanu(k) == przed);
    return;
  }
  const size_t przeczytane = s.Pozycja();
  k.ZatwierdzStan();
  const std::vector<uint8_t> po = BlokStanu(k);
  LUMO_SPRAWDZ(po.size() == przeczytane);
  K drugi;
  zbuduj(drugi);
  lumo::TOdczytStrumienia s2(po);
  LUMO_SPRAWDZ(drugi.WczytajStan(s2));
  LUMO_SPRAWDZ(s2.Koniec());
  drugi.ZatwierdzStan();
  LUMO_SPRAWDZ(BlokStanu(drugi) == po);
  krok(k);
}

}  // namespace lumo::fuzz
