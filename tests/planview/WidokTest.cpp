#include <gtest/gtest.h>

#include <cmath>

#include "planview/Kolory.h"
#include "planview/Widok.h"

namespace lumo {
namespace {

using R = TKanwaZapisujaca::TRodzaj;

struct TOdcinekEkranu {
  int x1, y1, x2, y2;
  bool operator==(const TOdcinekEkranu&) const = default;
};

std::vector<TOdcinekEkranu> Linie(const TKanwaZapisujaca& k) {
  std::vector<TOdcinekEkranu> w;
  for (auto& o : k.operacje)
    if (o.rodzaj == R::Linia) w.push_back({o.punkty[0].x, o.punkty[0].y, o.punkty[1].x, o.punkty[1].y});
  return w;
}

TEST(Rzut, WorldAndLocalPointsToPixels) {
  // Half to even on the final value: W/2 = 50.5 rounds to 50, 51.5 to 52.
  EXPECT_EQ(TWidokPlanu::EkranX(101, 0, 0, 0, 1), 50);
  EXPECT_EQ(TWidokPlanu::EkranX(103, 0, 0, 0, 1), 52);
  EXPECT_EQ(TWidokPlanu::EkranX(100, 3, 1, 0, 5), 60);
  // World y up, screen y down: a point above the centre is above the middle.
  EXPECT_EQ(TWidokPlanu::EkranY(100, 2, 0, 0, 5), 40);
  EXPECT_EQ(TWidokPlanu::EkranY(100, 0, 0, 2, 5), 60);
  // Local (p, q): p along the heading, q to its right. Heading 0: q = 1 lies below on the screen.
  EXPECT_EQ(TWidokPlanu::EkranXObr(100, 0, 0, 0, 2, 1, 0, 0, 10), 70);
  EXPECT_EQ(TWidokPlanu::EkranYObr(100, 0, 0, 0, 2, 1, 0, 0, 10), 60);
  // Heading pi/2 (up): p runs up the screen, q to the right on the screen.
  EXPECT_EQ(TWidokPlanu::EkranXObr(100, 0, 0, float(M_PI / 2), 2, 1, 0, 0, 10), 60);
  EXPECT_EQ(TWidokPlanu::EkranYObr(100, 0, 0, float(M_PI / 2), 2, 1, 0, 0, 10), 30);
  // The local point is rounded once, on the final value: 0.26 + 0.26 (at s = 1) gives 1, not 0.
  EXPECT_EQ(TWidokPlanu::EkranXObr(100, 0.26f, 0, 0, 0.26f, 0, 0, 0, 1) - 50, 1);
  EXPECT_NEAR(TWidokPlanu::ObrotX(1, 0, float(M_PI / 2)), 0, 1e-6);
  EXPECT_NEAR(TWidokPlanu::ObrotY(1, 0, float(M_PI / 2)), 1, 1e-6);
  EXPECT_DOUBLE_EQ(TWidokPlanu::Bezier(1, 5, 7, 3, 0), 1);
  EXPECT_DOUBLE_EQ(TWidokPlanu::Bezier(1, 5, 7, 3, 1), 3);
}

TEST(Rzut, VisibilityTests) {
  TKanwaZapisujaca k(100, 60);
  TWidokPlanu w(k, 0, 0, 1, 0, false);
  // The view is [-50, 50] x [-30, 30]; a box touching it (with its margin) counts.
  EXPECT_TRUE(w.WidocznyProstokat(55, 0, 60, 1, 5));
  EXPECT_FALSE(w.WidocznyProstokat(55, 0, 60, 1, 4));
  EXPECT_TRUE(w.WidocznyProstokat(-10, -40, 10, -35, 5));
  EXPECT_FALSE(w.WidocznyProstokat(-10, -40, 10, -35.5f, 5));
  // R(k) = Max(Max(W, H) / s, k), and the test is strict.
  EXPECT_DOUBLE_EQ(w.Zasieg(20), 100);
  EXPECT_DOUBLE_EQ(w.Zasieg(1500), 1500);
  EXPECT_TRUE(w.WZasiegu(99.9, 0, 20));
  EXPECT_FALSE(w.WZasiegu(100, 0, 20));
  EXPECT_FALSE(w.WZasiegu(60, 80, 20));
}

TEST(Przycinanie, LinesAreCutToTheBitmap) {
  struct {
    int64_t xa, ya, xb, yb;
    bool rysowana;
    TOdcinekEkranu wynik;
  } przypadki[] = {
      {-50, 10, 50, 10, true, {0, 10, 50, 10}},      // cut at the left edge
      {50, 10, -50, 10, true, {50, 10, 0, 10}},      // the same from the other end
      {-50, 10, -1, 30, false, {}},                  // both ends left of the bitmap
      {120, 10, 101, 30, false, {}},                 // both right
      {10, -5, 20, -1, false, {}},                   // both above
      {-10, 5, 0, 5, false, {}},                     // the clipped ends coincide
      {10, -20, 10, 50, true, {10, 0, 10, 40}},      // vertical, cut at top and bottom
      {-10, -10, 10, 10, true, {0, 0, 10, 10}},      // diagonal through the corner
      {-10, 0, 110, 30, true, {0, 2, 100, 27}},      // both ends cut, y interpolated, half to even
      {30, 20, 40, 25, true, {30, 20, 40, 25}},      // inside: untouched
  };
  for (auto& p : przypadki) {
    TKanwaZapisujaca k(100, 40);
    TWidokPlanu w(k, 0, 0, 1, 0, false);
    w.RysujLinie(p.xa, p.ya, p.xb, p.yb);
    auto l = Linie(k);
    if (!p.rysowana) {
      EXPECT_TRUE(l.empty()) << p.xa << "," << p.ya << " " << p.xb << "," << p.yb;
    } else {
      ASSERT_EQ(l.size(), 1u) << p.xa << "," << p.ya;
      EXPECT_EQ(l[0], p.wynik) << p.xa << "," << p.ya << " " << p.xb << "," << p.yb;
    }
  }
}

TEST(Przycinanie, RangeLimitIsFiveThousandPixels) {
  TKanwaZapisujaca k(100, 100);
  TWidokPlanu w(k, 0, 0, 10, 0, false);  // 5000 pixels = 500 units
  w.RysujLinieWZasiegu({-499.9, 0}, {0, 1});
  EXPECT_EQ(Linie(k).size(), 1u);
  k.Wyczysc();
  w.RysujLinieWZasiegu({-500, 0}, {0, 1});
  w.RysujLinieWZasiegu({0, 1}, {300, 400});
  EXPECT_TRUE(Linie(k).empty());
}

TEST(Kreski, DashedPieceFollowsItsPhase) {
  TKanwaZapisujaca k(400, 100);
  TWidokPlanu w(k, 5, 0, 10, 0, false);  // x = 0 at pixel 150, 10 pixels per unit
  // Phase 0.75: f = -0.25, the first dash runs from -0.5 (cut at A) to 0.5.
  w.RysujOdcinek({0, 0}, {10, 0}, 1, 10, 0.75);
  auto l = Linie(k);
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0], (TOdcinekEkranu{150, 50, 155, 50}));
  EXPECT_EQ(l[1], (TOdcinekEkranu{165, 50, 175, 50}));
  EXPECT_EQ(l[5], (TOdcinekEkranu{245, 50, 250, 50}));
  // Phase 0.25: the piece starts with half a gap.
  k.Wyczysc();
  w.RysujOdcinek({0, 0}, {10, 0}, 1, 10, 0.25);
  l = Linie(k);
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], (TOdcinekEkranu{155, 50, 165, 50}));
  // Dash 0 is one solid line.
  k.Wyczysc();
  w.RysujOdcinek({0, 0}, {10, 0}, 0, 10, 0.25);
  EXPECT_EQ(Linie(k), (std::vector<TOdcinekEkranu>{{150, 50, 250, 50}}));
}

TEST(Kreski, NothingToLayOutDrawsNothing) {
  TKanwaZapisujaca k(400, 100);
  TWidokPlanu w(k, 0, 0, 10, 0, false);
  // A dashed piece or curve of no length (two coincident points) draws nothing.
  w.RysujOdcinek({1, 1}, {1, 1}, 0.5, 0, 0);
  w.RysujLuk({1, 1}, {2, 2}, {3, 0}, {1, 1}, 0.5, 0, 0);
  // An undashed curve whose ends coincide has no chords.
  w.RysujLuk({1, 1}, {2, 2}, {3, 0}, {1, 1}, 0, 3, 0);
  EXPECT_TRUE(k.operacje.empty());
  // A negative dash never advances along the piece: it is drawn solid, and the call ends.
  w.RysujOdcinek({0, 0}, {2, 0}, -1, 2, 0);
  EXPECT_EQ(Linie(k).size(), 1u);
}

TEST(Kreski, CurveChordsGrowWithTheScale) {
  TKanwaZapisujaca k(2000, 2000);
  // n = Ceil(Min(Sqrt(s/5), 3) x |P1 - P0|): 10 units at s = 5 gives 10 chords, at s = 500 30.
  TWidokPlanu w5(k, 5, 0, 5, 0, false);
  w5.RysujLuk({0, 0}, {3, 1}, {7, 1}, {10, 0}, 0, 10, 0);
  EXPECT_EQ(Linie(k).size(), 10u);
  k.Wyczysc();
  TWidokPlanu w500(k, 5, 0, 100, 0, false);
  w500.RysujLuk({0, 0}, {3, 1}, {7, 1}, {10, 0}, 0, 10, 0);
  EXPECT_EQ(Linie(k).size(), 30u);
}

// The range test without the root gives the root's answer everywhere: on the circle, a unit in
// the last place either side of it, far away, and for points that are not numbers.
TEST(Przycinanie, RangeTestWithoutTheRootAnswersAsTheRoot) {
  TKanwaZapisujaca k(100, 100);
  TWidokPlanu w(k, 1.5f, -2.25f, 10, 0, false);
  std::vector<double> promienie{5, 500, 0.1, 1e-200, 1e200, 0, -1};
  std::vector<std::pair<double, double>> punkty{{1.5 + 3, -2.25 + 4}, {1.5, -2.25}, {-1e300, 0}, {1e-310, 1e-310},
                                                {NAN, 0}, {0, INFINITY}, {-INFINITY, NAN}, {501.5, -2.25}};
  // Points spread over a few radii, and points a unit or two in the last place off the circle.
  uint64_t z = 12345;
  auto los = [&z] {
    z = z * 6364136223846793005ull + 1442695040888963407ull;
    return double(z >> 11) / double(1ull << 53);
  };
  for (int i = 0; i < 20000; ++i) {
    const double r = 1000 * los(), a = 2 * M_PI * los();
    punkty.push_back({1.5 + r * std::cos(a), -2.25 + r * std::sin(a)});
    promienie.push_back(r);
    const double x = 1.5 + std::cos(a) * 500, y = -2.25 + std::sin(a) * 500;
    for (double kierunek : {-INFINITY, INFINITY})
      punkty.push_back({std::nextafter(x, x + kierunek), std::nextafter(y, y + kierunek)});
  }
  int rozstrzygniete = 0;
  for (size_t i = 0; i < punkty.size(); ++i) {
    const auto [x, y] = punkty[i];
    for (double r : {promienie[i % promienie.size()], 500.0, 5000.0 / w.Skala}) {
      const bool wzor = std::hypot(x - w.CX, y - w.CY) < r;
      ASSERT_EQ(w.BlizejNiz(x, y, r), wzor) << x << " " << y << " " << r;
      rozstrzygniete += wzor;
    }
  }
  EXPECT_GT(rozstrzygniete, 1000);  // both answers were met
  // Reach here is 100 pixels / 10 = 10 units: a point 10 units off is out, one a hair nearer in.
  EXPECT_FALSE(w.WZasiegu(1.5 + 6, -2.25 + 8, 5));
  EXPECT_TRUE(w.WZasiegu(1.5 + 6, -2.25 + 7.999, 5));
}

// A curve's chords worked out point by point give the lines drawn chord by chord, each chord
// with both ends tested for range, also where the curve leaves the 5000-pixel range and comes back.
TEST(Kreski, ChordsPointByPointAsChordByChord) {
  struct TKrzywa {
    TPunktPlanu p0, c0, c1, p1;
    int64_t n;
  };
  const std::vector<TKrzywa> krzywe{{{0, 0}, {3, 1}, {7, 1}, {10, 0}, 10},
                                    {{-600, 0}, {0, 900}, {0, -900}, {600, 0}, 97},
                                    {{-30, -4}, {-10, 40}, {10, -40}, {30, 4}, 1},
                                    {{450, 0}, {520, 0}, {480, 300}, {-900, 10}, 333},
                                    {{5, 5}, {5, 5}, {5, 5}, {5, 5}, 3},
                                    {{0, 0}, {1, 1}, {2, 2}, {3, 3}, 0}};
  for (float skala : {0.5f, 10.0f, 37.5f})
    for (const TKrzywa& c : krzywe) {
      TKanwaZapisujaca a(640, 480), b(640, 480);
      TWidokPlanu wa(a, 3, -1, skala, 0, false), wb(b, 3, -1, skala, 0, false);
      wa.RysujCieciwy(c.p0, c.c0, c.c1, c.p1, c.n);
      for (int64_t i = 0; i < c.n; ++i)
        wb.RysujLinieWZasiegu(TWidokPlanu::Bezier(c.p0, c.c0, c.c1, c.p1, double(i) / c.n),
                              TWidokPlanu::Bezier(c.p0, c.c0, c.c1, c.p1, double(i + 1) / c.n));
      EXPECT_EQ(Linie(a), Linie(b)) << skala << " " << c.n;
      EXPECT_EQ(a.operacje.size(), b.operacje.size());
    }
}

TEST(Lampa, DiscAndStripedMarkers) {
  TKanwaZapisujaca k(200, 200);
  TWidokPlanu w(k, 0, 0, 1, 0, false);
  w.RysujLampe(100, 100, 2.5, 0, KoloryPlanu::Zielen);
  ASSERT_EQ(k.operacje.size(), 1u);
  auto& e = k.operacje[0];
  EXPECT_EQ(e.rodzaj, R::Elipsa);
  EXPECT_EQ(e.punkty[0], (TPunkt{98, 98}));  // X - Round(2.5), half to even
  EXPECT_EQ(e.punkty[1], (TPunkt{103, 103}));  // X + Floor(2.5) + 1
  EXPECT_EQ(e.pedzel.kolor, KoloryPlanu::Zielen);

  k.Wyczysc();
  w.RysujLampe(100, 100, 4, 0, 11);
  ASSERT_EQ(k.operacje.size(), 3u);
  EXPECT_EQ(k.operacje[0].punkty.size(), 24u);
  EXPECT_EQ(k.operacje[0].pioro.styl, TStylPiora::Brak);
  EXPECT_EQ(k.operacje[0].pedzel.kolor, KoloryPlanu::Szary);
  EXPECT_EQ(k.operacje[1].punkty.size(), 8u);
  EXPECT_EQ(k.operacje[1].pedzel.kolor, KoloryPlanu::Bialy);
  EXPECT_EQ(k.operacje[2].pioro.styl, TStylPiora::Ciagly);
  EXPECT_FALSE(k.operacje[2].pedzel.pelny);
  EXPECT_EQ(k.operacje[2].punkty, k.operacje[0].punkty);
  // The band of marker 11 runs along a = 0: its first point is at -1.5/24 of a turn, radius 3.5.
  EXPECT_EQ(k.operacje[1].punkty[0],
            (TPunkt{int(std::ceil(99 + std::cos(-1.5 * M_PI / 12) * 3.5)),
                    int(std::ceil(99 - std::sin(-1.5 * M_PI / 12) * 3.5))}));
  // Afterwards the brush is solid and white.
  EXPECT_TRUE(k.Pedzel().pelny);
  EXPECT_EQ(k.Pedzel().kolor, KoloryPlanu::Bialy);
}

}  // namespace
}  // namespace lumo
