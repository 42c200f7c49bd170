// Axles moving along the network with events: joints, the branch a switch's blade chooses,
// trailing, derailment on curves and at derailers, sensors, gradients, hidden tracks.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "UkladyTestowe.h"
#include "engine/TSRK.h"
#include "platform/Losowanie.h"

namespace lumo {
namespace {

class Ruch : public ::testing::Test {
 protected:
  void SetUp() override {
    UstalLosowanie(11);
    srk.OnZmianaIt = [this](TSRK*, int32_t n, bool w) { zmianyIt.push_back({n, w}); };
    srk.OnPrzejZw = [this](TSRK*, int32_t n, float v) { przejazdyZw.push_back({n, v}); };
    srk.OnRuchZw = [this](TSRK*, int32_t n, float p, bool rz) { ruchyZw.push_back({n, p, rz}); };
    srk.OnStopZw = [this](TSRK*, int32_t n) { zdarzeniaZw.push_back("stop " + std::to_string(n)); };
    srk.OnBlokZw = [this](TSRK*, int32_t n) { zdarzeniaZw.push_back("blok " + std::to_string(n)); };
    srk.OnUszkodzenieZw = [this](TSRK*, int32_t n) {
      zdarzeniaZw.push_back("uszkodzenie " + std::to_string(n));
    };
    srk.OnPrzejWk = [this](TSRK*, int32_t n, float v) { przejazdyWk.push_back({n, v}); };
    srk.OnRuchWk = [this](TSRK*, int32_t n, float p, bool rz) { ruchyWk.push_back({n, p, rz}); };
    srk.OnCzujnik = [this](TSRK*, int32_t n, float v) { czujniki.push_back({n, v}); };
    srk.OnJazda = [this](TSRK*, int32_t n, float v, const std::string& numer) {
      jazdy.push_back({n, v, numer});
    };
  }
  void TearDown() override { ZwolnijLosowanie(); }

  void Czytaj(const std::vector<std::string>& linie) {
    srk.WczytajUklad(linie);
    zmianyIt.clear();
  }
  int32_t Dodaj(const std::string& sklad, int32_t tor, float poz, bool odwr, float v) {
    const int32_t n = srk.DodajSklad("101", sklad, "", "", tor, poz, odwr, false, false, v, v, -1);
    zmianyIt.clear();
    przejazdyZw.clear();
    return n;
  }
  // Moves every axle of train n by d metres with events, as the second pass of the step does.
  void Przesun(int32_t n, float d, int32_t dt = 100) {
    for (size_t k = 0; k < srk.FSklady[n].Osie.size(); ++k)
      srk.PrzesunOs(srk.FSklady[n].Osie[k], n, static_cast<int32_t>(k), dt, d, true);
  }
  TOs& Os(int32_t n, int k) { return srk.FSklady[n].Osie[k]; }

  TSRK srk{[] { return int64_t{0}; }};
  std::vector<std::pair<int32_t, bool>> zmianyIt;
  std::vector<std::pair<int32_t, float>> przejazdyZw, przejazdyWk, czujniki;
  std::vector<std::tuple<int32_t, float, bool>> ruchyZw, ruchyWk;
  std::vector<std::string> zdarzeniaZw;
  std::vector<std::tuple<int32_t, float, std::string>> jazdy;
};

TEST_F(Ruch, AxleRunsAlongATrackAndOverJointsKeepingCircuits) {
  Czytaj(testy::UkladProsty());
  // One two-axle vehicle on track 1 (x 100..130), first axle at 120, moving forwards (+x).
  const int32_t n = Dodaj("A,2,1", 1, 20, false, 50);
  ASSERT_EQ(n, 0);
  Przesun(n, 4.0f);
  EXPECT_NEAR(Os(n, 0).X, 124.0f, 1e-3);
  EXPECT_NEAR(Os(n, 0).T, 24.0f / 30.0f, 1e-5);
  EXPECT_TRUE(zmianyIt.empty());
  // The first axle crosses onto track 2 and keeps the distance beyond the joint.
  Przesun(n, 10.0f);
  EXPECT_EQ(Os(n, 0).Element, 2);
  EXPECT_NEAR(Os(n, 0).X, 134.0f, 1e-3);
  EXPECT_NEAR(Os(n, 0).T, 4.0f / 30.0f, 1e-5);
  EXPECT_EQ(Os(n, 1).Element, 1);
  EXPECT_EQ(srk.FIzolacje[1].Osie, 1);
  EXPECT_EQ(srk.FIzolacje[2].Osie, 1);
  EXPECT_EQ(zmianyIt, (std::vector<std::pair<int32_t, bool>>{{2, false}}));
  // The second follows; circuit 1 is left free and reported so.
  Przesun(n, 6.0f);
  EXPECT_EQ(Os(n, 1).Element, 2);
  EXPECT_EQ(srk.FIzolacje[1].Osie, 0);
  EXPECT_EQ(srk.FIzolacje[2].Osie, 2);
  EXPECT_EQ(zmianyIt, (std::vector<std::pair<int32_t, bool>>{{2, false}, {1, true}}));
  // Backwards from track 1 onto track 0, which runs the other way: the axle turns reversed.
  Przesun(n, -75.0f);
  EXPECT_EQ(Os(n, 0).Element, 0);
  EXPECT_TRUE(Os(n, 0).Odwrotnie);
  EXPECT_NEAR(Os(n, 0).X, 65.0f, 1e-3);
  EXPECT_NEAR(Os(n, 0).T, 35.0f / 100.0f, 1e-5);
  EXPECT_NEAR(std::cos(Os(n, 0).Kat), 1.0f, 1e-5);  // still heading along +x
}

TEST_F(Ruch, BoundaryTrackIsLeftOnlyThroughItsStart) {
  Czytaj({"track 0 0 10 0 20 0 30 0 0 -1 0 0", "track 30 0 40 0 50 0 60 0 1 -1 0 0",
          "boundary 1 -1 0"});
  const int32_t n = Dodaj("A,2,1", 1, 25, false, 40);
  Przesun(n, 10.0f);
  EXPECT_EQ(Os(n, 0).Element, 1);
  EXPECT_EQ(Os(n, 0).Rodzaj, 1);
  EXPECT_GT(Os(n, 0).T, 1.0f);
  Przesun(n, -40.0f);
  EXPECT_EQ(Os(n, 0).Element, 0);
  EXPECT_EQ(Os(n, 0).Rodzaj, 1);
}

TEST_F(Ruch, TheBladeChoosesTheBranchFromTheCommonPoint) {
  struct Przypadek {
    float blada;
    uint8_t rodzaj;
    float y;
  };
  // Blade at plus: branch A; at minus: branch B; between: nowhere, the axle runs off the track.
  for (const Przypadek p : {Przypadek{0.0f, 2, 0.0f}, Przypadek{1.0f, 3, 0.084f},
                            Przypadek{0.5f, 0, 0.0f}}) {
    Czytaj(testy::UkladRozjazd());
    srk.FZwrotnice[0].Polozenie = p.blada;
    const int32_t n = Dodaj("A,2,1", 0, 28, false, 10);  // on track 0, 2 m before the switch
    srk.PrzesunOs(Os(n, 0), n, 0, 100, 5.0f, true);
    EXPECT_EQ(Os(n, 0).Rodzaj, p.rodzaj) << p.blada;
    EXPECT_NEAR(Os(n, 0).X, 3.0f, 0.02f) << p.blada;
    // Off the track the heading wanders a little.
    EXPECT_NEAR(Os(n, 0).Y, p.y, p.rodzaj != 0 ? 0.01f : 0.05f) << p.blada;
    if (p.rodzaj != 0) {
      EXPECT_EQ(Os(n, 0).Element, 0);
      EXPECT_EQ(przejazdyZw, (std::vector<std::pair<int32_t, float>>{{0, 10.0f}}));
      EXPECT_EQ(srk.FIzolacje[1].Osie, 1);
    } else {
      EXPECT_TRUE(przejazdyZw.empty());
      EXPECT_EQ(srk.FIzolacje[1].Osie, 0);
      EXPECT_EQ(srk.FIzolacje[0].Osie, 1);  // only the second axle, still on track 0
    }
    srk.UsunSklad(n);
  }
}

TEST_F(Ruch, WheelsTrailingASwitchPushTheBladeAndStopItsDrive) {
  std::vector<std::string> uklad = testy::UkladRozjazd();
  uklad[1] = "switch Z1 0 0 10 0 20 0 30 0 20 3 30 3 1 -1 -2000 0 0 0";  // not trailable
  Czytaj(uklad);
  TZwrotnica& z = srk.FZwrotnice[0];
  ASSERT_TRUE(z.CzasUjemny);
  // The blade is being thrown towards minus (branch B) and is clamped.
  z.Polozenie = 1.0f;
  z.Kierunek = 1;
  z.NapedPracowal = true;
  z.Spona = true;
  // An axle on track 1 heads back (-x) into branch A.
  const int32_t n = Dodaj("A,2,1", 1, 3, true, 20);
  srk.PrzesunOs(Os(n, 0), n, 0, 100, 6.0f, true);  // enters branch A at x 30 and runs to x 27
  EXPECT_EQ(Os(n, 0).Rodzaj, 2);
  EXPECT_NEAR(z.Polozenie, 0.9f, 1e-4);
  EXPECT_EQ(z.Kierunek, 255);
  EXPECT_FALSE(z.Spona);
  EXPECT_TRUE(z.Usterka3);
  EXPECT_EQ(zdarzeniaZw, (std::vector<std::string>{"stop 0", "blok 0", "uszkodzenie 0"}));
  ASSERT_EQ(ruchyZw.size(), 1u);
  EXPECT_EQ(std::get<0>(ruchyZw[0]), 0);
  EXPECT_NEAR(std::get<1>(ruchyZw[0]), 0.9f, 1e-4);
  EXPECT_TRUE(std::get<2>(ruchyZw[0]));
  // Further on the blade follows the wheels; the drive is idle now and the fault is not repeated.
  srk.PrzesunOs(Os(n, 0), n, 0, 100, 12.0f, true);
  EXPECT_NEAR(z.Polozenie, 0.5f, 1e-4);
  EXPECT_EQ(zdarzeniaZw.size(), 3u);
  // Over the common point the blade ends at plus and the axle leaves the switch.
  srk.PrzesunOs(Os(n, 0), n, 0, 100, 20.0f, true);
  EXPECT_EQ(z.Polozenie, 0.0f);
  EXPECT_EQ(Os(n, 0).Rodzaj, 1);
  EXPECT_EQ(Os(n, 0).Element, 0);
  ASSERT_EQ(przejazdyZw.size(), 1u);
  EXPECT_EQ(przejazdyZw[0], std::make_pair(0, -20.0f));
  // A second axle on branch A with the blade at plus pushes nothing.
  ruchyZw.clear();
  srk.PrzesunOs(Os(n, 1), n, 1, 100, 10.0f, true);
  EXPECT_EQ(Os(n, 1).Rodzaj, 2);
  EXPECT_TRUE(ruchyZw.empty());
}

TEST_F(Ruch, TrailingWithoutEventsOnlyPlacesTheAxle) {
  Czytaj(testy::UkladRozjazd());
  srk.FZwrotnice[0].Polozenie = 1.0f;
  const int32_t n = Dodaj("A,2,1", 1, 3, true, 20);
  srk.PrzesunOs(Os(n, 0), n, 0, 100, 6.0f, false);
  EXPECT_EQ(Os(n, 0).Rodzaj, 2);
  EXPECT_EQ(srk.FZwrotnice[0].Polozenie, 1.0f);
  EXPECT_TRUE(ruchyZw.empty());
}

TEST_F(Ruch, CoupledPairIsTrailedThroughItsLowerIndex) {
  Czytaj({"track -30 0 -20 0 -10 0 0 0 0 -1 0 0",
          "switch Z1 0 0 10 0 20 0 30 0 20 3 30 3 1 1 2000 0 0 0",
          "track 30 0 40 0 50 0 60 0 2 -1 0 0",
          "switch Z2 100 0 110 0 120 0 130 0 120 3 130 3 3 0 2000 0 0 0"});
  srk.FZwrotnice[0].Polozenie = srk.FZwrotnice[1].Polozenie = 1.0f;
  srk.FZwrotnice[0].Spona = srk.FZwrotnice[1].Spona = true;
  const int32_t n = Dodaj("A,2,1", 1, 3, true, 20);  // track 1 runs from x 30 to 60
  ASSERT_EQ(n, 0);
  srk.PrzesunOs(Os(n, 0), n, 0, 100, 6.0f, true);
  EXPECT_NEAR(srk.FZwrotnice[0].Polozenie, 0.9f, 1e-4);
  EXPECT_NEAR(srk.FZwrotnice[1].Polozenie, 0.9f, 1e-4);
  EXPECT_FALSE(srk.FZwrotnice[1].Spona);
  ASSERT_EQ(ruchyZw.size(), 1u);
  EXPECT_EQ(std::get<0>(ruchyZw[0]), 0);
}

TEST_F(Ruch, CurveDerailsAFastAxleOnly) {
  // Quarter circles of radius 20: the draw starts at 6.5 sqrt(20) = 29 km/h and is surest from
  // 20 sqrt(20) = 89 km/h on, 30 % per 300 ms sub-step.
  Czytaj(testy::UkladPetla());
  const int32_t wolny = Dodaj("A,2,1", 0, 15, false, 25);
  const int32_t szybki = Dodaj("A,2,1", 2, 15, false, 120);
  ASSERT_GT(srk.FTory[0].Promien, 0.0f);
  int kroki = 0;
  for (; kroki < 40 && Os(szybki, 0).Rodzaj != 0; ++kroki) {
    srk.PrzesunOs(Os(wolny, 0), wolny, 0, 300, 0.01f, true);
    srk.PrzesunOs(Os(szybki, 0), szybki, 0, 300, 0.01f, true);
  }
  EXPECT_LT(kroki, 40);
  EXPECT_EQ(Os(szybki, 0).Rodzaj, 0);
  EXPECT_EQ(Os(szybki, 0).T, -1.0f);
  EXPECT_FALSE(Os(szybki, 0).Odwrotnie);
  EXPECT_EQ(Os(wolny, 0).Rodzaj, 1);
  // The derailed axle left its circuit (the other three axles stay counted).
  EXPECT_EQ(srk.FIzolacje[0].Osie, 3);
  // Off the track it runs on over the terrain and never comes back.
  const float x = Os(szybki, 0).X, y = Os(szybki, 0).Y;
  srk.PrzesunOs(Os(szybki, 0), szybki, 0, 300, 5.0f, true);
  EXPECT_NEAR(std::hypot(Os(szybki, 0).X - x, Os(szybki, 0).Y - y), 5.0f, 1e-3);
  EXPECT_EQ(Os(szybki, 0).Rodzaj, 0);
}

TEST_F(Ruch, StraightSwitchBranchNeverDerails) {
  // Branch A is straight (curve value 0): the test must not divide by zero and must not derail,
  // at any speed, standing or not.
  Czytaj(testy::UkladRozjazd());
  ASSERT_EQ(srk.FZwrotnice[0].PromienA, 0.0f);
  for (float v : {0.0f, 30.0f, 300.0f}) {
    const int32_t n = Dodaj("A,2,1", 1, 2, false, v);  // the second axle on branch A
    ASSERT_EQ(Os(n, 1).Rodzaj, 2);
    for (int i = 0; i < 200; ++i) srk.PrzesunOs(Os(n, 1), n, 1, 300, 0.0f, true);
    EXPECT_EQ(Os(n, 1).Rodzaj, 2) << v;
    EXPECT_FALSE(std::isnan(Os(n, 1).X)) << v;
    srk.UsunSklad(n);
  }
}

TEST_F(Ruch, DerailerOnTheRailThrowsTheAxleOffAndMayBeKnocked) {
  Czytaj({"track 0 0 33.3333 0 66.6667 0 100 0 0 -1 0 0",
          "derailer W1 0 0.5 0 0 0 -1 3000 0",  // at x 50, on the rail
          "derailer W2 0 0.3 1 0 0 -1 3000 0"});  // at x 30, reversed, off the rail
  srk.FWykolejnice[1].Polozenie = 0.8f;
  const int32_t n = Dodaj("A,2,1", 0, 45, false, 60);
  // The reversed derailer W2 off the rail is passed without effect (the second axle backs from
  // x 40 to 25 over it).
  srk.PrzesunOs(Os(n, 1), n, 1, 100, -15.0f, true);
  EXPECT_EQ(Os(n, 1).Rodzaj, 1);
  EXPECT_NEAR(Os(n, 1).X, 25.0f, 1e-3);
  EXPECT_TRUE(przejazdyWk.empty());
  EXPECT_TRUE(ruchyWk.empty());
  // The first axle runs over W1 on the rail: it derails and the passage is reported, along the
  // derailer: +60 (the blade may be knocked: 7 - 3 - 0 < Random(10)).
  srk.PrzesunOs(Os(n, 0), n, 0, 100, 10.0f, true);
  EXPECT_EQ(Os(n, 0).Rodzaj, 0);
  EXPECT_EQ(przejazdyWk, (std::vector<std::pair<int32_t, float>>{{0, 60.0f}}));
  EXPECT_EQ(srk.FIzolacje[0].Osie, 1);
  // It was thrown aside from its heading, then ran the whole 10 m over the terrain.
  EXPECT_NEAR(std::hypot(Os(n, 0).X - 45.0f, Os(n, 0).Y), 10.0f, 1e-3);
  EXPECT_GT(std::fabs(Os(n, 0).Y), 0.5f);
  for (const auto& r : ruchyWk) {
    EXPECT_EQ(std::get<0>(r), 0);
    EXPECT_TRUE(std::get<2>(r));
    EXPECT_EQ(std::get<1>(r), srk.FWykolejnice[0].Polozenie);
  }
  // Blows of many axles move the blade in steps of 0.01 from 0.0, never beyond the ends.
  for (int i = 0; i < 30; ++i) {
    const int32_t m = Dodaj("A,2,1", 0, 49, false, 100);
    srk.PrzesunOs(Os(m, 0), m, 0, 100, 2.0f, true);
    EXPECT_EQ(Os(m, 0).Rodzaj, 0);
    srk.UsunSklad(m);
  }
  const float p = srk.FWykolejnice[0].Polozenie;
  EXPECT_GE(p, 0.0f);
  EXPECT_LE(p, 0.31f);
  EXPECT_NEAR(p * 100.0f, std::round(p * 100.0f), 1e-3);
  EXPECT_FALSE(ruchyWk.empty());
  // Against the derailer the passage is reported with a negative speed.
  przejazdyWk.clear();
  const int32_t w = Dodaj("A,2,1", 0, 55, true, 30);
  srk.PrzesunOs(Os(w, 0), w, 0, 100, 10.0f, true);
  EXPECT_EQ(przejazdyWk, (std::vector<std::pair<int32_t, float>>{{0, -30.0f}}));
}

// Not only the leading axle of a train with a driver: any axle that runs over a derailer on the
// rail is thrown off, a wagon's as well as a locomotive's trailing one.
TEST_F(Ruch, EveryAxleRunningOverADerailerOnTheRailIsThrownOff) {
  const struct {
    const char* sklad;
    int os;  // the axle moved: 5 m behind the one before it
  } przypadki[] = {{"W,4,0", 2}, {"A,2,1", 1}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.sklad);
    Czytaj({"track 0 0 33.3333 0 66.6667 0 100 0 0 -1 0 0",
            "derailer W1 0 0.5 0 0 0 -1 3000 0"});  // at x 50, on the rail
    przejazdyWk.clear();
    const int32_t n = Dodaj(p.sklad, 0, 45, false, 30);
    ASSERT_NEAR(Os(n, p.os).X, 45.0f - 5.0f * p.os, 1e-3);
    srk.PrzesunOs(Os(n, p.os), n, p.os, 100, 5.0f * p.os + 7.0f, true);  // to x 52
    EXPECT_EQ(Os(n, p.os).Rodzaj, 0);
    EXPECT_EQ(przejazdyWk, (std::vector<std::pair<int32_t, float>>{{0, 30.0f}}));
  }
}

// The axle a derailer throws off still runs over the sensor and past the sign that its move
// passes beyond the derailer: the sensor reports it and the driver takes the sign's limit.
TEST_F(Ruch, AnAxleThrownOffByADerailerStillPassesTheSensorsAndSignsOfItsMove) {
  Czytaj({"track 0 0 33.3333 0 66.6667 0 100 0 0 -1 0 0",
          "derailer W1 0 0.5 0 0 0 -1 3000 0",  // at x 50, on the rail
          "sensor 0 0.52 0 0",                   // at x 52
          "sign 0 0.53 0 2 5 30 0"});            // a limit of 30 at x 53, facing +x
  const int32_t n = Dodaj("A,2,1", 0, 45, false, 60);
  srk.PrzesunOs(Os(n, 0), n, 0, 100, 10.0f, true);
  EXPECT_EQ(Os(n, 0).Rodzaj, 0);
  EXPECT_EQ(przejazdyWk, (std::vector<std::pair<int32_t, float>>{{0, 60.0f}}));
  EXPECT_EQ(czujniki, (std::vector<std::pair<int32_t, float>>{{0, 60.0f}}));
  ASSERT_EQ(jazdy.size(), 1u);
  EXPECT_FLOAT_EQ(srk.FSklady[n].PredkoscZadana, 30.0f);
}

TEST_F(Ruch, SensorsReportEveryAxleAndEachTrainOncePerDirection) {
  Czytaj({"track 0 0 33.3333 0 66.6667 0 100 0 0 -1 0 0", "sensor 0 0.5 0 0", "sensor 0 0.8 1 0"});
  const int32_t n = Dodaj("A,2,1,B,2,0", 0, 48, false, 36);  // axles at 48, 43, 38, 33
  Przesun(n, 20.0f);
  // Each axle passes sensor 0 (x 50) along it; the first also passes sensor 1 (x 80), which is
  // reversed.
  EXPECT_EQ(czujniki, (std::vector<std::pair<int32_t, float>>{
                          {0, 36.0f}, {0, 36.0f}, {0, 36.0f}, {0, 36.0f}}));
  ASSERT_EQ(jazdy.size(), 1u);
  EXPECT_EQ(jazdy[0], std::make_tuple(0, 36.0f, std::string("101")));
  Przesun(n, 15.0f);  // the first axle passes x 80
  ASSERT_EQ(czujniki.size(), 5u);
  EXPECT_EQ(czujniki[4], std::make_pair(1, -36.0f));
  EXPECT_EQ(jazdy.size(), 2u);
  // Back over sensor 0: again one run report, now against it.
  czujniki.clear();
  jazdy.clear();
  Przesun(n, -40.0f);
  EXPECT_EQ(czujniki.size(), 5u);
  ASSERT_EQ(jazdy.size(), 2u);
  EXPECT_EQ(std::get<1>(jazdy[0]), -36.0f);
  // Without events nothing is reported.
  czujniki.clear();
  for (auto& o : srk.FSklady[n].Osie) srk.PrzesunOs(o, n, 0, 100, 30.0f, false);
  EXPECT_TRUE(czujniki.empty());
}

TEST_F(Ruch, GradientsRetardersAndRadarsAddTheirShareOfEachAxle) {
  Czytaj({"track 0 0 10 0 20 0 30 0 0 -1 0 0", "track 30 0 40 0 50 0 60 0 1 -1 0 0",
          "track 60 0 70 0 80 0 90 0 2 -1 0 0", "slope 0 1 20", "brake 1 3 -10", "radar 2 5"});
  srk.FHamulce[0].Zastosowanie = 0.5f;
  const float spadek = srk.FSpadki[0].Przyspieszenie;
  ASSERT_GT(spadek, 0.1f);
  const int32_t n = Dodaj("A,4,1", 0, 25, false, 20);  // axles at 25, 20, 15, 10
  Przesun(n, 1.0f);
  EXPECT_NEAR(srk.FSklady[n].Przyspieszenie, spadek, 1e-5);
  // Reversed axles feel the slope the other way.
  const int32_t r = Dodaj("A,2,1", 0, 5, true, 20);
  srk.PrzesunOs(Os(r, 0), r, 0, 100, 1.0f, true);
  EXPECT_NEAR(srk.FSklady[r].Przyspieszenie, -spadek / 2, 1e-5);
  // On the retarder's track: its braking value times its application, and its own gradient.
  Przesun(n, 22.0f);  // all axles now on track 1, at 47 .. 32
  srk.FSklady[n].Przyspieszenie = srk.FSklady[n].Opoznienie = 0;
  Przesun(n, 1.0f);
  EXPECT_NEAR(srk.FSklady[n].Opoznienie, 3 * 0.5f, 1e-5);
  EXPECT_NEAR(srk.FSklady[n].Przyspieszenie, srk.FHamulce[0].Przyspieszenie, 1e-5);
  EXPECT_EQ(srk.FHamulce[0].OstatniaPredkosc, 20.0f);
  // The radar records the speed.
  Przesun(n, 30.0f);
  EXPECT_EQ(srk.FRadary[0].OstatniaPredkosc, 20.0f);
}

TEST_F(Ruch, EnteringAHiddenTrackRepairsADefectiveDriver) {
  Czytaj({"track 0 0 10 0 20 0 30 0 0 -1 0 0", "track 30 0 40 0 50 0 60 0 1 -1 -1 0"});
  const int32_t n = Dodaj("SM42 (zdefekt.),2,1,W,2,0", 0, 28, false, 10);
  TTrain& s = srk.FSklady[n];
  s.PredkoscZadana = 0;
  s.KierunekJazdy = 1;
  ASSERT_NE(s.Pojazdy[0].find(" (zdefekt.)"), std::string::npos);
  Przesun(n, 1.0f);
  EXPECT_NE(s.Pojazdy[0].find(" (zdefekt.)"), std::string::npos);  // not there yet
  Przesun(n, 2.0f);  // the first axle reaches the hidden track
  EXPECT_EQ(s.Pojazdy[0].find(" (zdefekt.)"), std::string::npos);
  EXPECT_EQ(s.Pojazdy[0].rfind("SM42", 0), 0u);
  EXPECT_EQ(s.CzasOdroczenia, 1);
  EXPECT_EQ(s.PredkoscOdroczona, 40.0f);
  EXPECT_EQ(s.CzasKary, -15000);
  EXPECT_EQ(Os(n, 0).Warstwa, -1);
}

TEST_F(Ruch, HeadingsNearTheAxesAreSnappedForDrawing) {
  Czytaj(testy::UkladProsty());
  const int32_t n = Dodaj("A,2,1", 1, 10, false, 0);
  EXPECT_EQ(Os(n, 0).KatRysunku, 0.0f);
  const int32_t r = Dodaj("A,2,1", 1, 10, true, 0);
  EXPECT_EQ(Os(r, 0).KatRysunku, 3.14159265f);
}

// Headings within a thousandth of a radian of 0, pi, -pi or 2 pi are drawn as that angle, any
// other as it is, whichever way the axle stands.
TEST_F(Ruch, OnlyHeadingsCloseToAnAxisAreSnappedForDrawing) {
  constexpr float pi = 3.14159265f;
  struct {
    double kierunek;     // of the track, rad
    float naprzod, wstecz;  // drawn heading standing with the track and against it; NAN: as Kat
  } przypadki[] = {
      {0.0005, 0.0f, pi},      {-0.0005, 0.0f, pi},    {pi - 0.0005, pi, 2 * pi},
      {-pi + 0.0005, -pi, 0.0f}, {0.005, NAN, NAN},  {-0.005, NAN, NAN},
      {pi - 0.005, NAN, NAN},  {pi / 2, NAN, NAN},     {-pi / 2, NAN, NAN},
  };
  for (const auto& p : przypadki) {
    const double dx = 100 * std::cos(p.kierunek), dy = 100 * std::sin(p.kierunek);
    Czytaj({fmt::format("track 0 0 {} {} {} {} {} {} 0 -1 0 0", dx / 3, dy / 3, 2 * dx / 3, 2 * dy / 3,
                        dx, dy),
            "boundary 0 -1 0"});
    for (const bool odwr : {false, true}) {
      const TOs& os = Os(Dodaj("A,2,1", 0, 50, odwr, 0), 0);
      const float oczekiwany = odwr ? p.wstecz : p.naprzod;
      SCOPED_TRACE(fmt::format("{} {} Kat {}", p.kierunek, odwr, os.Kat));
      if (std::isnan(oczekiwany)) EXPECT_EQ(os.KatRysunku, os.Kat);
      else EXPECT_EQ(os.KatRysunku, oczekiwany);
    }
  }
}

TEST_F(Ruch, AnAxleOfNoTrainIsOnlyPlaced) {
  Czytaj({"track 0 0 33.3333 0 66.6667 0 100 0 0 -1 0 0", "sensor 0 0.5 0 0",
          "derailer W1 0 0.6 0 0 0 -1 3000 0"});
  TOs os{0, 0.4f, false, 1};
  srk.PrzesunOs(os, 5, 0, 100, 30.0f, true);
  EXPECT_EQ(os.Rodzaj, 1);
  EXPECT_NEAR(os.X, 70.0f, 1e-3);
  EXPECT_TRUE(czujniki.empty());
  EXPECT_TRUE(przejazdyWk.empty());
}

}  // namespace
}  // namespace lumo
