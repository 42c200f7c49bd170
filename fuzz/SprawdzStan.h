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

// k is the live component; zbuduj(K&) builds another the same way (without its state).
template <class K, class Zbuduj>
void SprawdzBlokStanu(K& k, const Zbuduj& zbuduj, const uint8_t* dane, size_t rozmiar) {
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
}

}  // namespace lumo::fuzz
