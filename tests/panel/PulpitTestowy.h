#pragma once
// Small pictures and a panel made for the panel tests: every sheet cell has its own colour, so a
// pixel on the background tells which cell (and which corner of it) was drawn there.
#include <sstream>
#include <string>
#include <vector>

#include "panel/Pulpit.h"

namespace lumo::test {

constexpr TKolor Bialy = 0xFFFFFF;
constexpr TKolor Szary = KolorRGB(100, 100, 100);  // a dark background (green below 170)
constexpr TKolor Jasny = KolorRGB(200, 200, 200);  // a light one
constexpr TKolor Znacznik = KolorRGB(201, 202, 203);  // top-left pixel of every lamp cell

// Slight cell (c, r) of the sheet: 13 x 13 px.
inline TKolor KolorKn(int c, int r) { return KolorRGB(20 + 10 * c, 30 + 10 * r, 40); }
// Dlight cell (c, r): 37 x 37 px.
inline TKolor KolorSz(int c, int r) { return KolorRGB(50 + 30 * c, 20 + 10 * r, 90); }
// A pixel of the counter glyph area: each column and row has its own colour.
inline TKolor KolorCyfry(int x, int y) { return KolorRGB(uint8_t(x - 100), uint8_t(y), 7); }
inline TKolor KolorPlomby(int f) { return KolorRGB(10 + f, 20 + f, 30 + f); }
constexpr TKolor KolorReki = KolorRGB(250, 220, 180);

// `PodswKn`: 20 x 10 cells, the glyph strip at (144.., 105..119); a cell's top-left pixel is the
// marker, its bottom-right pixel white (transparent).
inline Bitmap24 ArkuszKn() {
  Bitmap24 b(260, 130);
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 20; ++c)
      for (int j = 0; j < 13; ++j)
        for (int i = 0; i < 13; ++i) b.UstawPiksel(13 * c + i, 13 * r + j, KolorKn(c, r));
  for (int r = 0; r < 10; ++r)
    for (int c = 0; c < 20; ++c) {
      b.UstawPiksel(13 * c, 13 * r, Znacznik);
      b.UstawPiksel(13 * c + 12, 13 * r + 12, Bialy);
    }
  for (int y = 105; y < 120; ++y)
    for (int x = 144; x < 190; ++x) b.UstawPiksel(x, y, KolorCyfry(x, y));
  return b;
}

// `PodswSz`: 5 x 15 cells of 37 px, marked like the slight sheet.
inline Bitmap24 ArkuszSz() {
  Bitmap24 b(185, 555);
  for (int r = 0; r < 15; ++r)
    for (int c = 0; c < 5; ++c) {
      for (int j = 0; j < 37; ++j)
        for (int i = 0; i < 37; ++i) b.UstawPiksel(37 * c + i, 37 * r + j, KolorSz(c, r));
      b.UstawPiksel(37 * c, 37 * r, Znacznik);
      b.UstawPiksel(37 * c + 36, 37 * r + 36, Bialy);
    }
  return b;
}

// The seal sheet: seal f is one colour; its mask shows it fully on the left 12 columns, half in
// column 12 and not at all (white) to the right.
inline Bitmap24 ArkuszPlomb() {
  Bitmap24 b(250, 31);
  for (int f = 0; f < 5; ++f)
    for (int j = 0; j < 31; ++j)
      for (int i = 0; i < 25; ++i) {
        b.UstawPiksel(25 * f + i, j, KolorPlomby(f));
        const TKolor m = i < 12 ? KolorRGB(0, 0, 0) : i == 12 ? KolorRGB(128, 128, 128) : Bialy;
        b.UstawPiksel(125 + 25 * f + i, j, m);
      }
  return b;
}

// A hand picture: one colour on a pure red (transparent) frame.
inline Bitmap24 Reka() {
  Bitmap24 b(17, 23, KolorRGB(255, 0, 0));
  for (int j = 2; j < 21; ++j)
    for (int i = 2; i < 15; ++i) b.UstawPiksel(i, j, KolorReki);
  return b;
}

inline std::vector<std::string> Wiersze(const std::string& tekst) {
  std::vector<std::string> w;
  std::istringstream s(tekst);
  std::string l;
  while (std::getline(s, l)) w.push_back(l);
  return w;
}

// A panel on a plain background with every sheet given.
inline void Przygotuj(TPulpit& p, TKolor tlo = Szary, int w = 400, int h = 300) {
  p.UstawTlo(Bitmap24(w, h, tlo));
  p.UstawPodswKn(ArkuszKn());
  p.UstawPodswSz(ArkuszSz());
  p.UstawPlomby(ArkuszPlomb());
  p.UstawBHandPush(Reka());
  p.UstawBHandPull(Reka());
}

// The simulated clock at a given millisecond of the second.
inline double ZegarMs(int ms) { return (3600000.0 + ms) / 86400000.0; }

struct TKlawisze : IKlawisze {
  bool ctrl = false, shift = false, k = false;
  bool Ctrl() override { return ctrl; }
  bool Shift() override { return shift; }
  bool K() override { return k; }
};

// Collects the button events as "W3" (pushed), "Y3" (pulled), "Z3" (released).
struct TZdarzenia {
  std::vector<std::string> lista;
  void Podlacz(TPulpit& p) {
    p.OnWcisn = [this](TPulpit*, int n) { lista.push_back("W" + std::to_string(n)); };
    p.OnWyc = [this](TPulpit*, int n) { lista.push_back("Y" + std::to_string(n)); };
    p.OnZwoln = [this](TPulpit*, int n) { lista.push_back("Z" + std::to_string(n)); };
  }
  std::string Tekst() const {
    std::string t;
    for (const auto& z : lista) t += (t.empty() ? "" : " ") + z;
    return t;
  }
  void Czysc() { lista.clear(); }
};

}  // namespace lumo::test
