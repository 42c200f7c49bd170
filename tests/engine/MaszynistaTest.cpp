// The driver's look along the line (SkanujDroge), the braking distance and the maximum speed of
// a consist.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TSRK.h"
#include "JazdaUklady.h"

namespace lumo {
namespace {

using testy::SilnikTest;
using TSigRec = TSRK::TSigRec;

TEST(DrogaHamowania, FromTheSpeedToTheTargetAt07) {
  struct Przypadek {
    float od, do_, metry;
  };
  const Przypadek przypadki[] = {
      {80, 0, 352.7337f},    // (80 / 3.6)^2 / 1.4
      {-80, 0, 352.7337f},   // the sign of a speed does not matter
      {80, 40, 264.5503f},   // (a^2 - b^2) / 1.4
      {40, 80, 0},           // from slower to faster
      {80, 80, 0},
      {0, 0, 0},
  };
  for (const Przypadek& p : przypadki)
    EXPECT_NEAR(TSRK::DrogaHamowania(p.od, p.do_), p.metry, 0.01) << p.od << " -> " << p.do_;
}

TEST_F(SilnikTest, ConsistWithClassAndSpeedTagGivesItsVehiclesAxlesAndVmax) {
  Wczytaj(testy::UkladProstyDlugi());
  ASSERT_EQ(srk.DodajSklad("1", "SM42[1k],3,1,mieszany[vm=70],14,0", "", "", 0, 500, false,
                           false, false, 0, 0, -1),
            0);
  EXPECT_EQ(S().Pojazdy.size(), 2u);
  EXPECT_EQ(S().Osie.size(), 17u);
  EXPECT_FLOAT_EQ(S().Vmax, 70.0f);  // SM42 alone would allow 90
  ASSERT_EQ(srk.DodajSklad("2", "Lok,4,1", "", "", 0, 900, false, false, false, 0, 0, -1), 1);
  EXPECT_FLOAT_EQ(S(1).Vmax, 120.0f);
}

// Track 0 runs 0..100 and track 1 100..200 along x; both far ends are dead ends.
class SkanTest : public SilnikTest {
 protected:
  void SetUp() override {
    SilnikTest::SetUp();
    Wczytaj({
        "track 0 0 33.333333 0 66.666667 0 100 0 0 -1 0 0",
        "track 100 0 133.333333 0 166.666667 0 200 0 1 -1 0 0",
        "sign 0 0.5 0 2 5 60 0",      // speed limit 60 (code 460) at x 50, facing +x
        "sign 1 0.5 1 2 5 30 0",      // limit 30 at x 150, facing -x
        "sign 1 0.25 0 2 9 12.5 0",   // kilometre post 12.5 at x 125, facing +x
        "signall S1 1 0.8 0 3 0 2 zpcpb 100",  // a main signal at stop at x 180, facing +x
        "derailer W1 1 0.9 0 0 0 -1 2000 -1",  // on the rail at x 190
    });
  }
  TSigRec Skanuj(uint8_t rodzaj, uint16_t el, float t, bool wstecz, bool odwrocone = false,
                 bool tylkoZwr = false, float zasieg = 1000) {
    TSigRec r;
    srk.SkanujDroge(r, rodzaj, 0, zasieg, t, el, wstecz, false, odwrocone, tylkoZwr);
    return r;
  }
  static std::string Opis(const TSigRec& r) {
    std::string w;
    for (size_t i = 0; i < r.Liczba(); ++i)
      w += (r.Nazwy[i].empty() ? "-" : r.Nazwy[i]) + ":" + std::to_string(r.Kody[i]) + "@" +
           std::to_string(static_cast<int>(r.Odleglosci[i] + 0.5f)) + " ";
    return w;
  }
};

TEST_F(SkanTest, ForwardListsWhatFacesTheDriverInTheOrderMet) {
  const TSigRec r = Skanuj(1, 0, 0.1f, false);
  EXPECT_EQ(Opis(r), "-:460@40 -:770@115 S1:0@170 WK:0@180 ENDTR:0@190 ");
  ASSERT_EQ(r.Liczba(), 5u);
  EXPECT_FLOAT_EQ(r.Wartosci1[0], 60.0f);   // the sign's value (its line's field 6)
  EXPECT_FLOAT_EQ(r.Wartosci1[1], 12.5f);   // the kilometre
  EXPECT_FLOAT_EQ(r.Wartosci2[1], 1.0f);    // the post faces the look
  EXPECT_FLOAT_EQ(r.Wartosci2[2], 100.0f);  // the signal's speed value
}

TEST_F(SkanTest, D1SignsPlacedAndTakenAwayWhileRunningAreSeenWhereTheyStandNow) {
  auto d1 = [](uint16_t tor, float t) {
    TWskaznik w;
    w.Tor = tor;
    w.T = t;
    w.Rodzaj = 2;
    w.Kod = 0;
    return w;
  };
  const std::string bez = "-:460@40 -:770@115 S1:0@170 WK:0@180 ENDTR:0@190 ";
  EXPECT_EQ(Opis(Skanuj(1, 0, 0.1f, false)), bez);
  srk.FWskazniki.push_back(d1(0, 0.3f));  // x 30
  srk.FWskazniki.push_back(d1(1, 0.6f));  // x 160
  EXPECT_EQ(Opis(Skanuj(1, 0, 0.1f, false)),
            "-:460@40 -:0@20 -:770@115 -:0@150 S1:0@170 WK:0@180 ENDTR:0@190 ");
  // The first taken away as the plan view does it (the last moves into its place) and another
  // placed: the table has its old length, with other signs.
  srk.FWskazniki[srk.FWskazniki.size() - 2] = srk.FWskazniki.back();
  srk.FWskazniki.pop_back();
  srk.FWskazniki.push_back(d1(0, 0.7f));  // x 70
  EXPECT_EQ(Opis(Skanuj(1, 0, 0.1f, false)),
            "-:460@40 -:0@60 -:770@115 -:0@150 S1:0@170 WK:0@180 ENDTR:0@190 ");
  srk.FWskazniki.resize(srk.FWskazniki.size() - 2);
  EXPECT_EQ(Opis(Skanuj(1, 0, 0.1f, false)), bez);
}

TEST_F(SkanTest, BackwardTakesItsOwnFacingAndKilometrePostsEitherWay) {
  const TSigRec r = Skanuj(1, 1, 0.95f, true);
  EXPECT_EQ(Opis(r), "-:430@45 -:770@70 WK:0@5 ENDTR:0@195 ");
  EXPECT_FLOAT_EQ(r.Wartosci2[1], -1.0f);  // the post faces away from this look
  // Looking for what stands behind the driver's back: the items facing away.
  EXPECT_EQ(Opis(Skanuj(1, 1, 0.95f, true, true)), "-:770@70 S1:0@15 WK:0@5 -:460@145 ENDTR:0@195 ");
}

TEST_F(SkanTest, TrainsOnTheRouteAndTheScanningTrainsOwnEnds) {
  ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 60, false, false, false, 0, 0, -1), 0);
  ASSERT_EQ(srk.DodajSklad("W", "wagon,4,0", "", "", 1, 70, false, false, false, -5, 0, -1), 1);
  const TOs czolo = S(0).Osie.front();
  // Forward from its own first axle: that axle (distance 0) is not listed; the wagons' ends are,
  // with their speed along the look.
  TSigRec r;
  srk.SkanujDroge(r, czolo.Rodzaj, 0, 1000, czolo.T, czolo.Element, false, false, false, false);
  std::vector<std::string> pociagi;
  for (size_t i = 0; i < r.Liczba(); ++i)
    if (r.Nazwy[i] == "TRN" || r.Nazwy[i] == "TRNA")
      pociagi.push_back(r.Nazwy[i] + "@" + std::to_string(static_cast<int>(r.Odleglosci[i] + 0.5f)) +
                        " v" + std::to_string(static_cast<int>(r.Wartosci1[i])));
  EXPECT_EQ(pociagi, (std::vector<std::string>{"TRN@110 v-5", "TRN@95 v-5"}));
  // Backward over its own length: its last axle.
  r.Wyczysc();
  srk.SkanujDroge(r, czolo.Rodzaj, 0, 30, czolo.T, czolo.Element, true, false, true, false);
  int ostatnia = 0;
  for (size_t i = 0; i < r.Liczba(); ++i)
    if (r.Nazwy[i] == "TRNA") {
      ++ostatnia;
      EXPECT_NEAR(r.Odleglosci[i], 15.0f, 0.01f);
    }
  EXPECT_EQ(ostatnia, 1);
}

TEST_F(SkanTest, DerailerOffTheRailAndOnlySwitchesLookListNothingHere) {
  srk.FWykolejnice[0].Polozenie = 0.9f;
  EXPECT_EQ(Opis(Skanuj(1, 1, 0.85f, false)), "ENDTR:0@15 ");
  EXPECT_EQ(Skanuj(1, 0, 0.1f, false, false, true).Liczba(), 0u);
}

// Track 0 (-30..0) ends at the common point of switch Z1 (30 m long): branch A runs on as track 1
// (y 0), branch B as track 2 (y 3). Signals SA and SB stand 15 m into tracks 1 and 2, facing away from the
// switch; S0 and the kilometre post on track 0 face towards -x.
class SkanRozjazduTest : public SkanTest {
 protected:
  void SetUp() override {
    SilnikTest::SetUp();
    Wczytaj({
        "track -30 0 -20 0 -10 0 0 0 0 -1 0 0",
        "switch Z1 0 0 10 0 20 0 30 0 20 3 30 3 1 -1 2000 0 0 0",
        "track 30 0 40 0 50 0 60 0 2 -1 0 0",
        "track 30 3 40 3 50 3 60 3 3 -1 0 0",
        "signall SA 1 0.5 0 3 0 2 zpcpb 100",
        "signall SB 2 0.5 0 3 0 2 zpcpb 100",
        "signall S0 0 0.5 1 3 0 2 zpcpb 100",
        "sign 0 0.3 1 0 9 5 0",
    });
  }
};

TEST_F(SkanRozjazduTest, BladeInMotionLeadsBothWays) {
  EXPECT_EQ(Opis(Skanuj(1, 0, 0.5f, false)), "ZWR:-1@15 SA:0@60 ENDTR:0@75 ");
  srk.FZwrotnice[0].Polozenie = 0.5f;
  EXPECT_EQ(Opis(Skanuj(1, 0, 0.5f, false)),
            "ZWR:-1@15 SA:0@60 ENDTR:0@75 SB:0@60 ENDTR:0@75 ");
  EXPECT_EQ(Opis(Skanuj(1, 0, 0.5f, false, false, true)), "ZWR:-1@15 ");
}

TEST_F(SkanRozjazduTest, TrailingABladeSetAgainstTheRouteTurnsEverySignalBeyondIntoAStop) {
  // From track 2 back over branch B while the blade stands for branch A.
  const TSigRec r = Skanuj(1, 2, 0.5f, true);
  EXPECT_EQ(Opis(r), "ZWR:-1@15 -:770@66 -:0@60 ENDTR:0@75 ");
  srk.FZwrotnice[0].Polozenie = 1.0f;
  EXPECT_EQ(Opis(Skanuj(1, 2, 0.5f, true)), "ZWR:-1@15 -:770@66 S0:0@60 ENDTR:0@75 ");
}

TEST_F(SilnikTest, EndOfTheLineAndLeavingTheWire) {
  Wczytaj({
      "track 0 0 10 0 20 0 30 0 0 -1 0 1",  // under the wire
      "track 30 0 40 0 50 0 60 0 1 -1 0 0",
      "track 0 0 -10 0 -20 0 -30 0 2 -1 0 1",
      "boundary 2 -1 0",
  });
  TSigRec r;
  srk.SkanujDroge(r, 1, 0, 1000, 0.5f, 0, false, false, false, false);
  ASSERT_EQ(r.Liczba(), 2u);
  EXPECT_EQ(r.Nazwy[0], "WE4");
  EXPECT_FLOAT_EQ(r.Odleglosci[0], 15.0f);
  EXPECT_EQ(r.Nazwy[1], "ENDTR");  // a dead end
  EXPECT_NEAR(r.Odleglosci[1], 45.0f, 0.01f);
  // Towards the boundary track the open line goes on: no end of the line.
  r.Wyczysc();
  srk.SkanujDroge(r, 1, 0, 1000, 0.5f, 0, true, false, false, false);
  EXPECT_EQ(r.Liczba(), 0u);
}

// Two switches S laid one over the other and switch T whose common point is theirs: from track 0
// the look trails T onto S, and each branch of S leads through the other S back to the same
// common point. With S's blade half-way the look follows both branches on every pass.
const std::vector<std::string> UkladPetli = {
    "switch S 400 0 403.333 0 406.667 0 410 0 406.667 0.5 410 1 1 -1 2000 1 0 0",
    "switch S 400 0 403.333 0 406.667 0 410 0 406.667 0.5 410 1 1 -1 2000 1 0 0",
    "switch T 400 0 366.667 0 333.333 0 300 0 333.333 -5 300 -20 2 -1 2000 2 0 0",
    "track 0 0 100 0 200 0 300 0 0 -1 0 0",
};

// The work of one look is bounded, whatever the blades do: its list stays short, and what lies
// before the loop is seen as on any layout.
TEST_F(SilnikTest, ALookIntoALoopOverAHalfThrownSwitchEnds) {
  Wczytaj(UkladPetli);
  ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 250, false, false, false, 40, 40, -1), 0);
  srk.FZwrotnice[0].Polozenie = srk.FZwrotnice[1].Polozenie = 0.5f;
  TSigRec r;
  const TOs czolo = S().Osie.front();
  srk.SkanujDroge(r, czolo.Rodzaj, 0, 2000, czolo.T, czolo.Element, false, false, false, false);
  ASSERT_GE(r.Liczba(), 2u);
  EXPECT_EQ(r.Nazwy[0], "ZWR");  // the end of T's branch A, 50 m ahead
  EXPECT_NEAR(r.Odleglosci[0], 50.0f, 0.01f);
  EXPECT_EQ(r.Nazwy[1], "ZWR");  // S, beyond T
  EXPECT_NEAR(r.Odleglosci[1], 150.0f, 0.01f);
  EXPECT_LT(r.Liczba(), 2000u);
}

// The same loop driven through the step while the blade of S moves: every step ends.
TEST_F(SilnikTest, AStepWithTheBladeMovingInALoopEnds) {
  Wczytaj(UkladPetli);
  ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 250, false, false, false, 40, 40, -1), 0);
  for (int32_t g = 0; g < static_cast<int32_t>(srk.FNapedy.size()); ++g) srk.UstawFlageNapedu(g);
  srk.ZwMinus(0);
  bool wRuchu = false;
  for (int i = 0; i < 40; ++i) {
    PodKrok();
    const float p = srk.FZwrotnice[0].Polozenie;
    wRuchu = wRuchu || (p > 0.0f && p < 1.0f);
  }
  EXPECT_TRUE(wRuchu);
  EXPECT_EQ(srk.LiczbaSkladow(), 1);
}

TEST(CzasPowtorzeniaRadia, LongTextsStayWithinTheCountdown) {
  UstalLosowanie(3);
  const uint16_t krotki = TSRK::CzasPowtorzeniaRadia("Rozkaz S numer 12");
  EXPECT_GE(krotki, 20000);
  EXPECT_LT(krotki, 25000);
  const std::string tekst = "Zezwalam po otrzymaniu rozkazu na przejechanie obok sygnału. ";
  std::string dlugi;
  while (dlugi.size() < 2000) dlugi += tekst;  // 2000 characters read back take over 120 s
  EXPECT_EQ(TSRK::CzasPowtorzeniaRadia(dlugi), 65535);
  // Characters, not bytes: 800 Polish letters (1600 bytes) take 48 s to read, within the field.
  std::string polski;
  for (int i = 0; i < 800; ++i) polski += "ą";
  const uint16_t zPolskimi = TSRK::CzasPowtorzeniaRadia(polski);
  EXPECT_GE(zPolskimi, 56000);
  EXPECT_LT(zPolskimi, 61000);
  ZwolnijLosowanie();
}

}  // namespace
}  // namespace lumo
