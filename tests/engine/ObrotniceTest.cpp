// Turntables and traversers: the bridge's speed profile, the axles it carries, lining up with the
// track it reaches, blocking by a derailed train and the motion reports.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/TSRK.h"
#include "platform/Losowanie.h"

namespace lumo {
namespace {

// A turntable on track 1 (a straight bridge from (-10, 0) to (10, 0), turning about (0, 0)) between
// track 0 and track 2, with track 3 leaving upwards from (x3, 10), where the bridge's end arrives
// after a quarter turn. A traverser on track 4 (from (100, 0) to (120, 0)), travelling towards -y,
// with track 5 going on from its end and track 6 from (120, -5). Each track its own circuit.
std::vector<std::string> UkladMostow(const std::string& x3 = "0") {
  return {
      "track -30 0 -23.3333333 0 -16.6666667 0 -10 0 0 -1 0 0",
      "track -10 0 -3.3333333 0 3.3333333 0 10 0 1 -1 0 0",
      "track 10 0 16.6666667 0 23.3333333 0 30 0 2 -1 0 0",
      "track " + x3 + " 10 " + x3 + " 16.6666667 " + x3 + " 23.3333333 " + x3 + " 30 3 -1 0 0",
      "track 100 0 106.6666667 0 113.3333333 0 120 0 4 -1 0 0",
      "track 120 0 126.6666667 0 133.3333333 0 140 0 5 -1 0 0",
      "track 120 -5 126.6666667 -5 133.3333333 -5 140 -5 6 -1 0 0",
      "turntable 1",
      "traverser 4 0 5",
  };
}

class Mosty : public ::testing::Test {
 protected:
  void SetUp() override {
    UstalLosowanie(3);
    srk.OnRuchObr = [this](TSRK*, int32_t n, float pol) { ruchyObr.push_back({n, pol}); };
    srk.OnRuchPrzes = [this](TSRK*, int32_t n, float pol) { ruchyPrzes.push_back({n, pol}); };
    srk.OnBlokObr = [this](TSRK*, int32_t n) { blokiObr.push_back(n); };
    srk.OnBlokPrzes = [this](TSRK*, int32_t n) { blokiPrzes.push_back(n); };
    srk.OnLog = [](TSRK*, const std::string& m) { ADD_FAILURE() << m; };
  }
  void TearDown() override { ZwolnijLosowanie(); }

  void Czytaj(const std::vector<std::string>& linie) {
    srk.WczytajUklad(linie);
    srk.Tempo = 1.0f;  // reading the layout stops the clock
    ASSERT_EQ(srk.FObrotnice.size(), 1u);
    ASSERT_EQ(srk.FPrzesuwnice.size(), 1u);
  }
  // A standing, braked two-axle wagon with its first axle pos metres from the track's start.
  int32_t Wagon(int32_t tor, float pos) {
    return srk.DodajSklad("W" + std::to_string(tor), "W,2,0", "", "", tor, pos, false, true, false,
                          0, 0, -1);
  }
  // Real time passes by 100 ms: one sub-step of 100 ms.
  void Tik(int razy = 1) {
    for (int i = 0; i < razy; ++i) {
      teraz += 100;
      srk.Krok();
    }
  }
  // Ticks until the bridge whose speed this is stands still (at most 1000); answers the ticks.
  int DoZatrzymania(const float& predkosc) {
    int tiki = 0;
    do {
      Tik();
    } while (predkosc != 0.0f && ++tiki < 1000);
    return tiki;
  }
  TOs& Os(int32_t n, int k) { return srk.FSklady[n].Osie[k]; }

  int64_t teraz = 1000000;
  TSRK srk{[this] { return teraz; }};
  std::vector<std::pair<int32_t, float>> ruchyObr, ruchyPrzes;
  std::vector<int32_t> blokiObr, blokiPrzes;
};

TEST_F(Mosty, TurntableTurnsAQuarterWithItsProfileCarriesTheWagonAndLinesUp) {
  Czytaj(UkladMostow());
  const int32_t w = Wagon(1, 12.0f);  // axles at x = 2 and x = -3 on the bridge
  ASSERT_EQ(Os(w, 0).Element, 1);
  ASSERT_EQ(Os(w, 1).Element, 1);
  const uint16_t osieNaMoscie = srk.FIzolacje[1].Osie;
  srk.FObrotnice[0].KatCel = 90.0f;

  // Speeding up by 5e-08 rad/ms per ms: 0.0001 rad/ms after 2000 ms, and no faster after.
  Tik(10);
  EXPECT_NEAR(srk.FObrotnice[0].Predkosc, 0.00005f, 1e-9);
  Tik(10);
  EXPECT_NEAR(srk.FObrotnice[0].Predkosc, 0.0001f, 1e-9);
  Tik(10);
  EXPECT_NEAR(srk.FObrotnice[0].Predkosc, 0.0001f, 1e-9);
  ASSERT_EQ(ruchyObr.size(), 30u);
  // The degrees travelled: 100 ms × (5, 10, ... 100, then 100 × 10) µrad/ms.
  EXPECT_NEAR(srk.FObrotnice[0].Kat, 57.2958f * 100 * (0.000005f * 210 + 0.0001f * 10), 1e-3);

  // Meanwhile the wagon turns with the bridge.
  const float a = srk.FObrotnice[0].Kat * static_cast<float>(M_PI) / 180.0f;
  EXPECT_NEAR(Os(w, 0).X, 2 * std::cos(a), 1e-3);
  EXPECT_NEAR(Os(w, 0).Y, 2 * std::sin(a), 1e-3);
  EXPECT_NEAR(Os(w, 1).X, -3 * std::cos(a), 1e-3);
  EXPECT_EQ(srk.FSklady[w].Czuwanie, 30);

  // Braking on the square-root profile, never past the target, to exactly 90 degrees.
  ASSERT_LT(DoZatrzymania(srk.FObrotnice[0].Predkosc), 1000);
  EXPECT_EQ(srk.FObrotnice[0].Kat, 90.0f);
  for (size_t i = 1; i < ruchyObr.size(); ++i) {
    EXPECT_GE(ruchyObr[i].second, ruchyObr[i - 1].second);
    EXPECT_LE(ruchyObr[i].second, 90.0f);
    EXPECT_EQ(ruchyObr[i].first, 0);
  }
  EXPECT_EQ(ruchyObr.back().second, 90.0f);
  const float rMax = std::sqrt(90.0f - ruchyObr[ruchyObr.size() - 3].second) * 0.00004f;
  EXPECT_LE(std::fabs(ruchyObr[ruchyObr.size() - 2].second - ruchyObr[ruchyObr.size() - 3].second),
            57.2958f * 100 * rMax + 1e-4f);

  // The bridge's end lies exactly on track 3's start; the wagon stands across the pit.
  const TOdcinek& most = srk.FTory[1];
  EXPECT_EQ(most.X3, 0.0f);
  EXPECT_EQ(most.Y3, 10.0f);
  // The far end, with no track to meet, keeps the small drift of many turns in float.
  EXPECT_NEAR(most.X0, 0.0f, 1e-3);
  EXPECT_NEAR(most.Y0, -10.0f, 1e-3);
  EXPECT_NEAR(Os(w, 0).X, 0.0f, 1e-4);
  EXPECT_NEAR(Os(w, 0).Y, 2.0f, 1e-4);
  EXPECT_NEAR(Os(w, 1).Y, -3.0f, 1e-4);
  EXPECT_NEAR(std::sin(Os(w, 0).Kat), 1.0f, 1e-4);
  EXPECT_GE(most.MaxY, 10.0f);  // its box turned with it
  EXPECT_EQ(srk.FIzolacje[1].Osie, osieNaMoscie);

  // Once the bridge is still nothing more is reported, and the wagon rolls off onto track 3.
  const size_t ruchy = ruchyObr.size();
  Tik(5);
  EXPECT_EQ(ruchyObr.size(), ruchy);
  for (int k = 0; k < 2; ++k) srk.PrzesunOs(Os(w, k), w, k, 100, 14.0f, false);
  EXPECT_EQ(Os(w, 0).Element, 3);
  EXPECT_EQ(Os(w, 0).Rodzaj, 1);
  EXPECT_NEAR(Os(w, 0).Y, 16.0f, 1e-3);
  EXPECT_EQ(Os(w, 1).Element, 3);
}

TEST_F(Mosty, TraverserShiftsAcrossItselfCarryingTheWagonOntoTheTrackItReaches) {
  Czytaj(UkladMostow());
  const int32_t w = Wagon(4, 15.0f);  // axles at x = 115 and 110
  srk.FPrzesuwnice[0].Cel = 5.0f;
  Tik();
  // 5e-07 m/ms per ms for 100 ms, 0.005 m travelled.
  EXPECT_NEAR(srk.FPrzesuwnice[0].Predkosc, 0.00005f, 1e-9);
  ASSERT_EQ(ruchyPrzes.size(), 1u);
  EXPECT_NEAR(ruchyPrzes[0].second, 0.005f, 1e-6);
  EXPECT_NEAR(srk.FTory[4].Y1, -0.005f, 1e-6);
  Tik(20);
  EXPECT_NEAR(srk.FPrzesuwnice[0].Predkosc, 0.001f, 1e-8);

  ASSERT_LT(DoZatrzymania(srk.FPrzesuwnice[0].Predkosc), 1000);
  EXPECT_EQ(srk.FPrzesuwnice[0].Polozenie, 5.0f);
  EXPECT_EQ(ruchyPrzes.back(), (std::pair<int32_t, float>{0, 5.0f}));
  const TOdcinek& most = srk.FTory[4];
  EXPECT_EQ(most.X3, 120.0f);
  EXPECT_EQ(most.Y3, -5.0f);
  EXPECT_NEAR(most.Y0, -5.0f, 1e-5);
  EXPECT_NEAR(most.X0, 100.0f, 1e-5);
  EXPECT_NEAR(Os(w, 0).X, 115.0f, 1e-3);
  EXPECT_NEAR(Os(w, 0).Y, -5.0f, 1e-3);
  EXPECT_NEAR(Os(w, 1).Y, -5.0f, 1e-3);

  for (int k = 0; k < 2; ++k) srk.PrzesunOs(Os(w, k), w, k, 100, 8.0f, false);
  EXPECT_EQ(Os(w, 0).Element, 6);
  EXPECT_NEAR(Os(w, 0).X, 123.0f, 1e-3);
  EXPECT_EQ(Os(w, 1).Element, 4);
}

TEST_F(Mosty, AnAxleLeavingTheBridgeAfterItMovedGoesOnToTheTrackItNowMeets) {
  Czytaj(UkladMostow());
  const int32_t w = Wagon(4, 15.0f);  // first axle at x = 115
  // Over the bridge's far end onto track 5 and back while the bridge lines up with it.
  srk.PrzesunOs(Os(w, 0), w, 0, 100, 8.0f, false);
  ASSERT_EQ(Os(w, 0).Element, 5);
  srk.PrzesunOs(Os(w, 0), w, 0, 100, -8.0f, false);
  ASSERT_EQ(Os(w, 0).Element, 4);
  srk.FPrzesuwnice[0].Cel = 5.0f;
  ASSERT_LT(DoZatrzymania(srk.FPrzesuwnice[0].Predkosc), 1000);
  // The same end of the bridge now meets track 6.
  srk.PrzesunOs(Os(w, 0), w, 0, 100, 8.0f, false);
  EXPECT_EQ(Os(w, 0).Rodzaj, 1);
  EXPECT_EQ(Os(w, 0).Element, 6);
  EXPECT_NEAR(Os(w, 0).X, 123.0f, 1e-3);
  EXPECT_NEAR(Os(w, 0).Y, -5.0f, 1e-3);
}

TEST_F(Mosty, ADerailedWagonOnTheBridgeStopsItWhereItStands) {
  Czytaj(UkladMostow());
  const int32_t wObr = Wagon(1, 12.0f);
  const int32_t wPrz = Wagon(4, 15.0f);
  const int32_t obok = Wagon(0, 15.0f);  // derailed too, but off the bridges
  srk.FObrotnice[0].KatCel = 90.0f;
  srk.FPrzesuwnice[0].Cel = -5.0f;
  srk.FSklady[obok].Wykolejony = true;
  Tik(10);
  ASSERT_GT(srk.FObrotnice[0].Kat, 0.0f);
  ASSERT_LT(srk.FPrzesuwnice[0].Polozenie, 0.0f);
  EXPECT_TRUE(blokiObr.empty());
  EXPECT_TRUE(blokiPrzes.empty());

  srk.FSklady[wObr].Wykolejony = true;
  srk.FSklady[wPrz].Wykolejony = true;
  const float kat = srk.FObrotnice[0].Kat, pol = srk.FPrzesuwnice[0].Polozenie;
  const float x3 = srk.FTory[1].X3, y3 = srk.FTory[1].Y3, y0 = srk.FTory[4].Y0;
  ruchyObr.clear();
  ruchyPrzes.clear();
  Tik();
  // Once for each axle of the wagon on the bridge; the bridge stays where it stood, and says so.
  EXPECT_EQ(blokiObr, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(blokiPrzes, (std::vector<int32_t>{0, 0}));
  EXPECT_EQ(srk.FObrotnice[0].Kat, kat);
  EXPECT_EQ(srk.FObrotnice[0].KatCel, kat);
  EXPECT_EQ(srk.FObrotnice[0].Predkosc, 0.0f);
  EXPECT_EQ(srk.FPrzesuwnice[0].Cel, pol);
  EXPECT_EQ(srk.FPrzesuwnice[0].Predkosc, 0.0f);
  EXPECT_NEAR(srk.FTory[1].X3, x3, 1e-6);
  EXPECT_NEAR(srk.FTory[1].Y3, y3, 1e-6);
  EXPECT_NEAR(srk.FTory[4].Y0, y0, 1e-6);
  EXPECT_EQ(ruchyObr, (std::vector<std::pair<int32_t, float>>{{0, kat}}));
  EXPECT_EQ(ruchyPrzes, (std::vector<std::pair<int32_t, float>>{{0, pol}}));

  // Blocked, the bridges are at their targets: nothing further happens.
  Tik(5);
  EXPECT_EQ(blokiObr.size(), 2u);
  EXPECT_EQ(blokiPrzes.size(), 2u);
  EXPECT_EQ(ruchyObr.size(), 1u);
  EXPECT_EQ(ruchyPrzes.size(), 1u);
}

TEST_F(Mosty, ABridgeAtItsTargetDoesNothing) {
  Czytaj(UkladMostow());
  const int32_t wObr = Wagon(1, 12.0f);
  const int32_t wPrz = Wagon(4, 15.0f);
  // Even a derailed wagon raises nothing while the bridge is meant to stay.
  srk.FSklady[wObr].Wykolejony = true;
  srk.FObrotnice[0].Kat = srk.FObrotnice[0].KatCel = 30.0f;
  srk.FPrzesuwnice[0].Polozenie = srk.FPrzesuwnice[0].Cel = 2.0f;
  const std::vector<TOdcinek> tory = srk.FTory;
  const TOs os = Os(wPrz, 0);
  Tik(20);
  EXPECT_TRUE(ruchyObr.empty());
  EXPECT_TRUE(ruchyPrzes.empty());
  EXPECT_TRUE(blokiObr.empty());
  EXPECT_EQ(srk.FTory[1].X3, tory[1].X3);
  EXPECT_EQ(srk.FTory[1].Y3, tory[1].Y3);
  EXPECT_EQ(srk.FTory[4].Y0, tory[4].Y0);
  EXPECT_EQ(Os(wPrz, 0).X, os.X);
  EXPECT_EQ(Os(wPrz, 0).Y, os.Y);
  EXPECT_NE(srk.FSklady[wPrz].Czuwanie, 30);
}

TEST_F(Mosty, AnArrivingEndIsPutOntoATrackEndWithinOneCentimetre) {
  struct Przypadek {
    std::string x3;
    float oczekiwaneX;
  };
  const Przypadek przypadki[] = {{"0.005", 0.005f}, {"-0.009", -0.009f}, {"0.02", 0.0f}};
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE("track 3 at x = " + p.x3);
    Czytaj(UkladMostow(p.x3));
    srk.FObrotnice[0].KatCel = 90.0f;
    ASSERT_LT(DoZatrzymania(srk.FObrotnice[0].Predkosc), 1000);
    if (p.oczekiwaneX != 0.0f) {
      EXPECT_EQ(srk.FTory[1].X3, p.oczekiwaneX);
      EXPECT_EQ(srk.FTory[1].Y3, 10.0f);
    } else {
      EXPECT_NEAR(srk.FTory[1].X3, 0.0f, 1e-3);
    }
  }
}

}  // namespace
}  // namespace lumo
