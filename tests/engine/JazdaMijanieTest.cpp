// What a driver does as his leading axle passes a sign or a signal: permissions used up, signs
// passed from behind, the "wW5" delayed change of speed, and a signal at stop passed with the
// brakes already on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JazdaUklady.h"
#include "engine/TSRK.h"

namespace lumo {
namespace {

using testy::SilnikTest;

void Zielony(TSRK& srk, int32_t n) {
  srk.UstawSygnalSw(n, true, true, false, false, false, true, false, false, false, false, false);
}

class MijanieTest : public SilnikTest {
 protected:
  // Runs until the head of train 0 is past x.
  bool Minie(float x, double s = 60) {
    return Az([&] { return S().Osie[0].X > x; }, s);
  }
};

TEST_F(MijanieTest, ASignalAtStopOnTheDriversListIsPassedAndStruckOff) {
  Wczytaj(testy::UkladProstyDlugi({"signall A 0 0.5 0 3 0 2 zpcpb 100"}));
  ASSERT_EQ(srk.DodajSklad("T", "Lok,4,1", "", "", 0, 800, false, false, false, 40, 40, -1), 0);
  S().Dozwolone = ",B,A,";
  ASSERT_TRUE(Minie(1000));
  EXPECT_EQ(S().Dozwolone, ",B,");
  EXPECT_FLOAT_EQ(S().PredkoscZadana, 40.0f);
  EXPECT_EQ(S().OdlHamowania, 0);
  EXPECT_EQ(S().CzasKary, 0);
}

TEST_F(MijanieTest, ASignalAtStopPassedWithTheBrakesOnIsNoOffence) {
  Wczytaj(testy::UkladProstyDlugi({"signall A 0 0.5 0 3 0 2 zpcpb 100"}));
  // 40 m before the signal at 80 km/h: the driver brakes at once but cannot stop in time.
  ASSERT_EQ(srk.DodajSklad("T", "Lok,4,1", "", "", 0, 960, false, false, false, 80, 80, -1), 0);
  ASSERT_TRUE(Minie(1000));
  EXPECT_GT(S().Predkosc, 50.0f);
  EXPECT_EQ(S().OdlHamowania, 0);
  EXPECT_EQ(S().CzasKary, 0);
}

TEST_F(MijanieTest, APermissionForAutomaticBlockSignalsLastsUpToTheNextOtherProceedAspect) {
  Wczytaj(testy::UkladProstyDlugi({"signall SBL1 0 0.3 0 3 0 12 zpc 100",
                                   "signall SBL2 0 0.45 0 3 0 12 zpc 100",
                                   "signall B 0 0.6 0 3 0 2 zpcpb 100"}));
  Zielony(srk, 2);
  ASSERT_EQ(srk.DodajSklad("T", "Lok,4,1", "", "", 0, 300, false, false, false, 40, 40, -1), 0);
  S().Dozwolone = ",SBL,";
  ASSERT_TRUE(Minie(600));
  EXPECT_EQ(S().MinalSBL, 1);
  ASSERT_TRUE(Minie(900));
  EXPECT_EQ(S().Dozwolone, ",SBL,");
  EXPECT_EQ(S().MinalSBL, 1);
  ASSERT_TRUE(Minie(1200));
  EXPECT_EQ(S().Dozwolone, "");
  EXPECT_EQ(S().MinalSBL, 0);
  EXPECT_EQ(S().OdlHamowania, 0);
}

TEST_F(MijanieTest, AnAutomaticBlockSignalAtStopRunPastWithoutWaitingIsAnOffence) {
  Wczytaj(testy::UkladProstyDlugi({"signall SBL1 0 0.5 0 3 0 12 zpc 100"}));
  ASSERT_EQ(srk.DodajSklad("T", "Lok,4,1", "", "", 0, 900, false, false, false, 40, 40, -1), 0);
  // The driver has not seen it (he was told his block signals were clear) and has no permission.
  S().Dozwolone = ",SBL,";
  ASSERT_TRUE(Az([&] { return S().Osie[0].X > 995.0f; }, 30));
  S().Dozwolone.clear();
  ASSERT_TRUE(Minie(1000));
  EXPECT_EQ(S().OdlHamowania, 60000);
  EXPECT_EQ(S().CzasKary, 10000);
  EXPECT_EQ(S().PredkoscZadana, 0.0f);
}

TEST_F(MijanieTest, SignsPassedFromBehind) {
  struct Znak {
    const char* linia;
    float vZadana;  // the target just after the sign
  };
  const Znak znaki[] = {
      {"sign 0 0.5 1 2 5 30 0", 40},   // a speed limit for the other way: nothing
      {"sign 0 0.5 0 2 5 30 0", 30},   // the same facing the train: the limit
      {"sign 0 0.5 1 2 8 3 25", 25},   // the end of the conditional limit armed by bit 3
  };
  for (const Znak& z : znaki) {
    Wczytaj(testy::UkladProstyDlugi({z.linia}));
    ASSERT_EQ(srk.DodajSklad("T", "Lok,4,1", "", "", 0, 950, false, false, false, 40, 40, -1), 0);
    UstawBit(S().MaskaSygnalow, 3);
    ASSERT_TRUE(Minie(1000));
    EXPECT_FLOAT_EQ(S().PredkoscZadana, z.vZadana) << z.linia;
    EXPECT_EQ(BitUstawiony(S().MaskaSygnalow, 3), z.vZadana != 25) << z.linia;
  }
  // A "wW5" from behind ends the 30 km/h cap that a train ahead had lifted.
  Wczytaj(testy::UkladProstyDlugi({"sign 0 0.5 1 2 1 0 0"}));
  ASSERT_EQ(srk.DodajSklad("T", "Lok,4,1", "", "", 0, 950, false, false, false, 30, 30, -1), 0);
  S().Ogr30 = 1;
  S().ZwolnienieOgr30 = 1;
  ASSERT_TRUE(Minie(1000));
  EXPECT_EQ(S().Ogr30, 0);
  EXPECT_EQ(S().ZwolnienieOgr30, 0);
}

TEST_F(MijanieTest, AfterAW5WithAValueTheTrainKeepsItsSpeedUntilItsLengthLess150mHasPassed) {
  struct Przypadek {
    const char* sklad;  // 30 or 40 axles
    int32_t czas;       // ms at 36 km/h for the length less 150 m
  };
  for (const Przypadek& p : {Przypadek{"SM42,4,1,w,13,0,w,13,0", 0},
                             Przypadek{"SM42,4,1,w,18,0,w,18,0", 5000}}) {
    Wczytaj(testy::UkladProstyDlugi({"sign 0 0.5 0 2 1 20 0"}));
    ASSERT_EQ(srk.DodajSklad("T", p.sklad, "", "", 0, 990, false, false, false, 36, 36, -1), 0);
    ASSERT_TRUE(Minie(1000));
    EXPECT_EQ(S().CzasPredkosci, p.czas) << p.sklad;
    EXPECT_FLOAT_EQ(S().PredkoscPoCzasie, 20.0f);
    EXPECT_FLOAT_EQ(S().PredkoscWarunkowa, 36.0f);
    ASSERT_TRUE(Az([&] { return S().PredkoscZadana == 20.0f; }, 6)) << p.sklad;
  }
}

}  // namespace
}  // namespace lumo
