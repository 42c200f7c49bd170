// The debug view of a TBLC: the six block positions as dials and the relays of both ends.
#include <cmath>
#include <iterator>

#include "platform/Canvas.h"
#include "platform/Liczby.h"
#include "posts/Blokady.h"
#include "posts/TBLC.h"

namespace lumo {

namespace {

// A dial at (x, y): a round face with a cross, and a black arrow standing higher the further the
// position is from rest.
void RysujTarcze(ICanvas& kanwa, int x, int y, float polozenie) {
  kanwa.Elipsa(x, y - 1, x + 15, y + 14);
  kanwa.Linia(x + 7, y - 3, x + 7, y + 16);
  kanwa.Linia(x - 4, y + 6, x + 17, y + 6);
  RysujStrzalke(kanwa, x - 3, y + 5 - Round32(10.0 * std::fabs(polozenie)), false);
}

struct TPrzekaznikBLC {
  const char* Etykieta;
  TPunkt Koniec1, Koniec2;
};

constexpr int TarczeY = 30, EtykietyY = 50;
constexpr int TarczeX1[3] = {10, 35, 60}, TarczeX2[3] = {125, 150, 175};
constexpr int EtykietyX1[3] = {10, 33, 60}, EtykietyX2[3] = {125, 148, 175};
constexpr const char* Etykiety[3] = {"Po", "Poz", "Ko"};

constexpr TPrzekaznikBLC Przekazniki[] = {
    {"Pml", {10, 70}, {125, 70}},
    {"Pwl", {50, 70}, {165, 70}},
    {"dKo", {10, 85}, {125, 85}},
    {"W", {40, 85}, {155, 85}},
    {"Z", {60, 85}, {175, 85}},
};

}  // namespace

void TBLC::RysujStan(ICanvas& kanwa, const std::string& napis1, const std::string& napis2,
                     const std::string& napis3) const {
  RysujNaglowekBlokady(kanwa, napis1, napis2, napis3);
  for (int e = 1; e <= 2; ++e) {
    const int* tx = e == 1 ? TarczeX1 : TarczeX2;
    const float polozenia[3] = {Po[e], Poz[e], Ko[e]};
    for (int i = 0; i < 3; ++i) RysujTarcze(kanwa, tx[i], TarczeY, polozenia[i]);
  }
  for (int e = 1; e <= 2; ++e)
    for (int i = 0; i < 3; ++i) kanwa.Tekst((e == 1 ? EtykietyX1 : EtykietyX2)[i], EtykietyY, Etykiety[i]);
  for (int e = 1; e <= 2; ++e) {
    // Pwl is shown picked up while it is idle.
    const bool wzbudzone[] = {bool(Pml[e]), Pwl[e] == 0, bool(dKo[e]), bool(W[e]), bool(Z[e])};
    for (size_t i = 0; i < std::size(Przekazniki); ++i) {
      const TPunkt p = e == 1 ? Przekazniki[i].Koniec1 : Przekazniki[i].Koniec2;
      RysujPrzekaznik(kanwa, p.x, p.y, Przekazniki[i].Etykieta, wzbudzone[i]);
    }
  }
}

}  // namespace lumo
