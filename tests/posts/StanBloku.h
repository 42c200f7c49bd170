#pragma once
// What the tests of the posts' state blocks share: saving and reading a block, and the checks
// that a cut or damaged block is refused with the post exactly as it was, also after a commit.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/Strumien.h"

namespace lumo::testy {

template <class P>
std::vector<uint8_t> Blok(const P& p) {
  TZapisStrumienia s;
  p.ZapiszStan(s);
  return s.Dane();
}

template <class P>
bool Wczytaj(P& p, const std::vector<uint8_t>& blok, size_t n) {
  TOdczytStrumienia s(blok.data(), n);
  return p.WczytajStan(s);
}
template <class P>
bool Wczytaj(P& p, const std::vector<uint8_t>& blok) {
  return Wczytaj(p, blok, blok.size());
}

inline int32_t Int32(const std::vector<uint8_t>& b, size_t o) {
  int32_t v;
  std::memcpy(&v, b.data() + o, 4);
  return v;
}

// One damage of a good block: an Int32, a byte or a date-time (not a number unless given) at an
// offset.
struct TUszkodzenie {
  enum TRodzaj { Liczba, Bajt, Data };
  const char* Co;
  size_t Gdzie;
  TRodzaj Rodzaj = Liczba;
  int32_t Wartosc = 0;
  double Dni = std::numeric_limits<double>::quiet_NaN();
};
constexpr int32_t Duzo = std::numeric_limits<int32_t>::max();

// Each damage alone in the good block is refused, and p stays as it was. The good block itself
// is accepted first, so that the copy it leaves must be dropped by the refusals.
template <class P>
void SprawdzUszkodzenia(P& p, const std::vector<uint8_t>& dobry, const std::vector<TUszkodzenie>& uszkodzenia) {
  const std::vector<uint8_t> przed = Blok(p);
  ASSERT_TRUE(Wczytaj(p, dobry));
  for (const TUszkodzenie& u : uszkodzenia) {
    std::vector<uint8_t> zly = dobry;
    if (u.Rodzaj == TUszkodzenie::Liczba) {
      std::memcpy(zly.data() + u.Gdzie, &u.Wartosc, 4);
    } else if (u.Rodzaj == TUszkodzenie::Bajt) {
      zly[u.Gdzie] = static_cast<uint8_t>(u.Wartosc);
    } else {
      std::memcpy(zly.data() + u.Gdzie, &u.Dni, 8);
    }
    EXPECT_FALSE(Wczytaj(p, zly)) << u.Co;
    p.ZatwierdzStan();
    EXPECT_EQ(Blok(p), przed) << u.Co;
  }
}

// The block cut at every length is refused, and p stays as it was.
template <class P>
void SprawdzObciecia(P& p, const std::vector<uint8_t>& blok) {
  const std::vector<uint8_t> przed = Blok(p);
  ASSERT_TRUE(Wczytaj(p, blok));
  for (size_t n = 0; n < blok.size(); ++n) {
    ASSERT_FALSE(Wczytaj(p, blok, n)) << n << " of " << blok.size();
    p.ZatwierdzStan();
    ASSERT_EQ(Blok(p), przed) << n;
  }
}

}  // namespace lumo::testy
