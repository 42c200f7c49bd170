// Train-to-train contact: ends meeting gently buffer, anything else collides; and a derailed
// train divides where two of its vehicles came apart.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "JazdaUklady.h"
#include "engine/TSRK.h"

namespace lumo {
namespace {

using testy::SilnikTest;

// Two cuts of four-axle wagons on the straight track: A (index 0) with its first axle at x = 1000
// running towards B (index 1), whose last axle stands `odstep` metres further on.
class Kontakt : public SilnikTest {
 protected:
  void DwaSklady(float v, float odstep, const char* skladA = "W,4,0", float vZadana = 0) {
    Wczytaj(testy::UkladProstyDlugi());
    ASSERT_EQ(srk.DodajSklad("A", skladA, "", "", 0, 1000, false, false, false, v, vZadana, -1), 0);
    ASSERT_EQ(srk.DodajSklad("B", "W,4,0", "", "", 0, 1015 + odstep, false, false, false, 0, 0, -1), 1);
  }
  float Odstep() const { return srk.FSklady[1].Osie.back().X - srk.FSklady[0].Osie.front().X; }
};

TEST_F(Kontakt, WagonsMeetingAtWalkingPaceBufferRollOnTogetherAndCouple) {
  DwaSklady(3.0f, 10.0f);
  float v = 0;
  ASSERT_TRUE(Az([&] {
    if (S(1).Predkosc > 0.0f) return true;
    v = S(0).Predkosc;
    return false;
  }, 30));
  // A common speed weighted by the axles: half each.
  EXPECT_NEAR(S(0).Predkosc, S(1).Predkosc, 0.01f);
  EXPECT_NEAR(S(1).Predkosc, v / 2, 0.01f);
  ASSERT_TRUE(Az([&] { return S(0).Predkosc == 0.0f && S(1).Predkosc == 0.0f; }, 600));
  for (int i = 0; i < 2; ++i)
    for (const TOs& o : S(i).Osie) EXPECT_EQ(o.Rodzaj, 1);  // nobody left the rails
  EXPECT_NEAR(Odstep(), 5.0f, 0.01f);

  srk.PolaczSklady(0, 0);
  ASSERT_EQ(srk.LiczbaSkladow(), 1);
  EXPECT_EQ(S().Osie.size(), 8u);
  EXPECT_EQ(S().Nazwa, "WAGONY 1");
}

TEST_F(Kontakt, ALocomotiveAtWalkingPaceMovesLooseWagonsAtItsOwnSpeed) {
  DwaSklady(0.5f, 4.9f, "Lok,4,1", 0.5f);
  S(0).CzasAktywnosci = 1815000;
  PodKrok();
  EXPECT_GT(S(1).Predkosc, 0.0f);
  EXPECT_FLOAT_EQ(S(1).Predkosc, S(0).Predkosc);
}

TEST_F(Kontakt, APushUpOrderEndsAtTheFirstBufferAndHoldsThePushedTrain) {
  DwaSklady(0.5f, 4.9f, "Lok,4,1", 0.5f);
  S(0).CzasAktywnosci = 1815000;
  S(0).FlagaDocisnij = 1;
  PodKrok();
  EXPECT_EQ(S(0).FlagaDocisnij, 0);
  EXPECT_EQ(S(0).PredkoscZadana, 0.0f);
  EXPECT_EQ(S(0).PredkoscOdroczona, 0.0f);
  EXPECT_EQ(S(1).OdlHamowania, 5000);
}

TEST_F(Kontakt, EndsMeetingFastCollideTheTouchingAxlesLeaveTheRails) {
  DwaSklady(60.0f, 10.0f);
  ASSERT_TRUE(Az([&] { return S(1).Predkosc != 0.0f; }, 5));
  // Equal axle counts: the damped impulse shares the speed without changing its sum.
  EXPECT_NEAR(S(0).Predkosc + S(1).Predkosc, 60.0f, 0.5f);
  EXPECT_GT(S(1).Predkosc, 10.0f);
  EXPECT_EQ(S(0).Osie.front().Rodzaj, 0);
  EXPECT_EQ(S(1).Osie.back().Rodzaj, 0);
  PodKrok();
  EXPECT_TRUE(S(0).Wykolejony);
}

TEST_F(Kontakt, TrainsAtRestAreNotExamined) {
  for (uint8_t czuwanie : {0, 2}) {
    DwaSklady(0.0f, 2.0f);  // overlapping ends
    S(0).Czuwanie = S(1).Czuwanie = czuwanie;
    PodKrok();
    // A contact wakes both for 20 sub-steps (the second pass counts one down first); asleep,
    // they were not even looked at.
    EXPECT_EQ(S(0).Czuwanie, czuwanie ? 20 : 0);
    EXPECT_EQ(S(1).Czuwanie, czuwanie ? 20 : 0);
  }
}

// B's axles laid beside A's (the contact pass reads only where the axles lie): along A at the
// side `bok`, or across it with B's end axle `bok` from A's fifth axle. A is awake, B asleep; a
// contact wakes B. Axles touch where their ovals overlap: 2.5 m along the heading, 1.5 m across.
TEST_F(Kontakt, AxlesOfTrainsSideBySideOrAcrossTouchExactlyWhereTheirOvalsOverlap) {
  struct {
    bool wzdluz;
    float bok;
    bool styk;
  } const przypadki[] = {
      {true, 2.9f, true},  {true, 3.1f, false},   // across both: 1.5 + 1.5
      {false, 3.9f, true}, {false, 4.1f, false},  // A across, B along: 1.5 + 2.5
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(testing::Message() << (p.wzdluz ? "along" : "across") << " at " << p.bok);
    Wczytaj(testy::UkladProstyDlugi());
    ASSERT_EQ(srk.DodajSklad("A", "W,4,0,W,4,0", "", "", 0, 1000, false, false, false, 0, 0, -1), 0);
    ASSERT_EQ(srk.DodajSklad("B", "W,4,0,W,4,0", "", "", 0, 1300, false, false, false, 0, 0, -1), 1);
    const TOs piata = S(0).Osie[4];
    for (size_t k = 0; k < S(1).Osie.size(); ++k) {
      TOs& o = S(1).Osie[k];
      if (p.wzdluz) {
        o.X = S(0).Osie[k].X;
        o.Y = S(0).Osie[k].Y + p.bok;
      } else {
        o.X = piata.X;
        o.Y = piata.Y + p.bok + 5.0f * static_cast<float>(k);
        o.Kat = o.KatRysunku = std::numbers::pi_v<float> / 2;
      }
    }
    S(0).Czuwanie = 2;
    S(1).Czuwanie = 0;
    PodKrok();
    EXPECT_EQ(S(1).Czuwanie, p.styk ? 20 : 0);
  }
}

TEST_F(Kontakt, ADerailedTrainDividesAtTheLaterCouplingWhoseEndsAreOffTheRails) {
  Wczytaj(testy::UkladProstyDlugi());
  ASSERT_EQ(srk.DodajSklad("1234", "W,4,0,W,4,0,W,4,0", "", "", 0, 1000, false, false, false, 0, 0, -1), 0);
  for (int k : {3, 4, 7, 8}) {
    S().Osie[k].Rodzaj = 0;
    S().Osie[k].T = -1.0f;
    --srk.FIzolacje[0].Osie;
  }
  S().Wykolejony = true;
  PodKrok();
  ASSERT_EQ(srk.LiczbaSkladow(), 2);
  EXPECT_EQ(S(0).Osie.size(), 8u);
  EXPECT_EQ(S(1).Osie.size(), 4u);
  EXPECT_EQ(S(0).Stan, 1);  // the parts are braked
  EXPECT_EQ(S(1).Stan, 1);
  EXPECT_NE(S(0).Nazwa, S(1).Nazwa);
  // The next sub-step takes the coupling that is left.
  PodKrok();
  EXPECT_EQ(srk.LiczbaSkladow(), 3);
}

}  // namespace
}  // namespace lumo
