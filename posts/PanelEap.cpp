// The debug view of a TEap: the relays of both ends.
#include <iterator>

#include "platform/Canvas.h"
#include "posts/Blokady.h"
#include "posts/TEap.h"

namespace lumo {

namespace {

// Selects which field of the TEap a table row shows. A new relay needs an enumerator, a row in the
// table and a case in RysujStan; without the case it would be drawn as dropped.
enum class TStanPrzekaznika : uint8_t { Wbl, oWbl, Poz, Dp, Op, pWy, Lzs, Zwbl, Zp, Pml, Pwl, dKo, W, Z };

struct TPrzekaznikEap {
  const char* Etykieta;
  // Both positions are written out because the distance between the ends differs by row: 92 in the
  // first, 100 in the second, 99 in the third and 115 in the last two.
  TPunkt Koniec1, Koniec2;
  TStanPrzekaznika Stan;
};

constexpr TPrzekaznikEap Przekazniki[] = {
    {"Wbl", {10, 25}, {102, 25}, TStanPrzekaznika::Wbl},
    {"oWbl", {38, 25}, {130, 25}, TStanPrzekaznika::oWbl},
    {"Poz", {72, 25}, {164, 25}, TStanPrzekaznika::Poz},
    {"Dp", {10, 40}, {110, 40}, TStanPrzekaznika::Dp},
    {"Op", {35, 40}, {135, 40}, TStanPrzekaznika::Op},
    {"pWy", {60, 40}, {160, 40}, TStanPrzekaznika::pWy},
    {"Lzs", {10, 55}, {109, 55}, TStanPrzekaznika::Lzs},
    {"Zwbl", {35, 55}, {134, 55}, TStanPrzekaznika::Zwbl},
    {"Zp", {70, 55}, {169, 55}, TStanPrzekaznika::Zp},
    {"Pml", {10, 70}, {125, 70}, TStanPrzekaznika::Pml},
    {"Pwl", {50, 70}, {165, 70}, TStanPrzekaznika::Pwl},
    {"dKo", {10, 85}, {125, 85}, TStanPrzekaznika::dKo},
    {"W", {40, 85}, {155, 85}, TStanPrzekaznika::W},
    {"Z", {60, 85}, {175, 85}, TStanPrzekaznika::Z},
};

}  // namespace

void TEap::RysujStan(ICanvas& kanwa, const std::string& napis1, const std::string& napis2,
                     const std::string& napis3) const {
  RysujNaglowekBlokady(kanwa, napis1, napis2, napis3);
  // Brings fields of different kinds to one yes or no: some are plain flags, Poz and Zp count as
  // picked up above zero, and Dp is inverted.
  auto wzbudzony = [this](TStanPrzekaznika s, int e) -> bool {
    switch (s) {
      case TStanPrzekaznika::Wbl: return Wbl[e];
      case TStanPrzekaznika::oWbl: return oWbl[e];
      case TStanPrzekaznika::Poz: return Poz[e] > 0;
      case TStanPrzekaznika::Dp: return Dp[e] == 0;  // the Dp relay stands while nothing is given
      case TStanPrzekaznika::Op: return Op[e];
      case TStanPrzekaznika::pWy: return pWy[e];
      case TStanPrzekaznika::Lzs: return Lzs[e];
      case TStanPrzekaznika::Zwbl: return Zwbl[e];
      case TStanPrzekaznika::Zp: return Zp[e] > 0;
      case TStanPrzekaznika::Pml: return Pml[e];
      // Only the exact value 3000 shows Pwl picked up; at 2999 it is already drawn dropped.
      case TStanPrzekaznika::Pwl: return Pwl[e] == 3000;
      case TStanPrzekaznika::dKo: return dKo[e];
      case TStanPrzekaznika::W: return W[e];
      case TStanPrzekaznika::Z: return Z[e];
    }
    // Reached only by a value outside the enumerators, as each case returns.
    return false;
  };
  // The ends are numbered 1 and 2 and index the relay arrays directly.
  for (int e = 1; e <= 2; ++e)
    for (const TPrzekaznikEap& p : Przekazniki) {
      const TPunkt xy = e == 1 ? p.Koniec1 : p.Koniec2;
      RysujPrzekaznik(kanwa, xy.x, xy.y, p.Etykieta, wzbudzony(p.Stan, e));
    }
}

}  // namespace lumo
