#pragma once
// Shared by the trackside-device tests of the plan view: a small engine read from layout lines,
// an 800 x 800 recording canvas centred on the world origin, and filters over its recorded
// operations. At scale 10 and heading 0 the local point (p, q) of an element at the origin lies
// at the pixel (400 + 10 p, 400 + 10 q).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "planview/Plan.h"
#include "platform/Canvas.h"
#include "platform/Czas.h"

namespace lumo::testy {

using R = TKanwaZapisujaca::TRodzaj;
using Op = TKanwaZapisujaca::TOperacja;

// The straight track 0 from (-15, 0) to (15, 0), layer 0: its midpoint t = 0.5 is the origin,
// heading 0.
inline const char* TorProsty() { return "track -15 0 -5 0 5 0 15 0 -1 -1 0 1"; }

inline std::unique_ptr<TSRK> Silnik(std::vector<std::string> linie) {
  auto srk = std::make_unique<TSRK>([] { return int64_t(0); });
  srk->WczytajUklad(linie);
  return srk;
}

inline std::vector<Op> Rodzaju(const TKanwaZapisujaca& k, R r) {
  std::vector<Op> w;
  for (const Op& o : k.operacje)
    if (o.rodzaj == r) w.push_back(o);
  return w;
}

// Polygons of n points filled with `kolor`.
inline std::vector<Op> Wielokaty(const TKanwaZapisujaca& k, size_t n, TKolor kolor) {
  std::vector<Op> w;
  for (const Op& o : k.operacje)
    if (o.rodzaj == R::Wielokat && o.punkty.size() == n && o.pedzel.kolor == kolor) w.push_back(o);
  return w;
}

inline bool MaLinie(const TKanwaZapisujaca& k, TPunkt a, TPunkt b) {
  for (const Op& o : k.operacje)
    if (o.rodzaj == R::Linia && o.punkty[0] == a && o.punkty[1] == b) return true;
  return false;
}

inline std::vector<std::string> Teksty(const TKanwaZapisujaca& k) {
  std::vector<std::string> w;
  for (const Op& o : k.operacje)
    if (o.rodzaj == R::Tekst) w.push_back(o.tekst);
  return w;
}

// The centre of an ellipse's pixel box.
inline TPunkt Srodek(const Op& e) {
  return {(e.punkty[0].x + e.punkty[1].x - 1) / 2, (e.punkty[0].y + e.punkty[1].y - 1) / 2};
}

// The simulated clock at a millisecond of Monday's first minute.
inline double ZegarMs(int ms) { return KodujCzas(0, 0, ms / 1000, ms % 1000); }

}  // namespace lumo::testy
