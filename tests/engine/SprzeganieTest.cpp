// Coupling and uncoupling: the end pairs that couple, the order and cab marks of a turned-round
// rake, the shunter's uncoupling time, and the names the parts of a divided train get.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JazdaUklady.h"
#include "engine/TSRK.h"
#include "platform/Losowanie.h"

namespace lumo {
namespace {

using testy::SilnikTest;

const std::string Wagony9 = ",W,4,0,W,4,0,W,4,0,W,4,0,W,4,0,W,4,0,W,4,0,W,4,0,W,4,0";

TEST_F(SilnikTest, CouplersFiveMetresApartCoupleAFewCentimetresMoreDoNot) {
  for (float odstep : {5.005f, 5.02f}) {
    Wczytaj(testy::UkladProstyDlugi());
    std::vector<std::string> zmiany;
    srk.OnZmianaNrSk = [&](TSRK*, int32_t z, int32_t na) {
      zmiany.push_back(std::to_string(z) + "->" + std::to_string(na));
    };
    ASSERT_EQ(srk.DodajSklad("W", "W,4,0", "", "", 0, 1000, false, false, false, 0, 0, -1), 0);
    // The locomotive's last axle stands `odstep` ahead of the wagon's first.
    ASSERT_EQ(srk.DodajSklad("L", "Lok,4,1", "", "", 0, 1015 + odstep, false, false, false, 0, 0, -1), 1);
    srk.PolaczSklady(0, 0);
    if (odstep > 5.01f) {
      EXPECT_EQ(srk.LiczbaSkladow(), 2) << odstep;
      continue;
    }
    ASSERT_EQ(srk.LiczbaSkladow(), 1);
    EXPECT_EQ(zmiany, std::vector<std::string>{"1->0"});
    EXPECT_EQ(S().Osie.size(), 8u);
    ASSERT_EQ(S().Pojazdy.size(), 2u);
    EXPECT_EQ(TSRK::NazwaPojazdu(S().Pojazdy[0]), "Lok");  // in front, in its own order
    EXPECT_EQ(S().Pojazdy[1], "W");
    EXPECT_EQ(S().Nazwa, "MANEWR 1");
    EXPECT_EQ(S().Stan, 2);
    // The new coupling is being made: 80 ms an axle, 15 s and up to 3 s more.
    ASSERT_EQ(S().CzasyOdprzegu.size(), 1u);
    EXPECT_LE(S().CzasyOdprzegu[0], -15640);
    EXPECT_GE(S().CzasyOdprzegu[0], -18639);
  }
}

TEST_F(SilnikTest, ARakeCoupledFirstToFirstIsTurnedRoundWithItsCabMarks) {
  Wczytaj(testy::UkladProstyDlugi());
  ASSERT_EQ(srk.DodajSklad("L", "Lok,4,1", "", "", 0, 1000, false, false, false, 0, 0, -1), 0);
  // The rake runs the other way: its first axle at 1005, facing the locomotive's first.
  ASSERT_EQ(srk.DodajSklad("R", "A[1k],4,0,B,4,0,C[-1k],4,0", "", "", 0, 1005, true, false, false,
                           0, 0, -1), 1);
  srk.PolaczSklady(0, 0);
  ASSERT_EQ(srk.LiczbaSkladow(), 1);
  ASSERT_EQ(S().Pojazdy.size(), 4u);
  EXPECT_EQ(S().Pojazdy[0], "C[1k]");
  EXPECT_EQ(S().Pojazdy[1], "B");
  EXPECT_EQ(S().Pojazdy[2], "A[-1k]");
  EXPECT_EQ(S().Nazwa, "MANEWR 1");
  ASSERT_EQ(S().Osie.size(), 16u);
  EXPECT_NEAR(S().Osie.front().X, 1060.0f, 0.01f);  // the rake's far end
  for (const TOs& o : S().Osie) EXPECT_FALSE(o.Odwrotnie);  // one direction along the train
  // Moving forwards, the train runs towards the rake's end.
  S().Predkosc = 5;
  S().PredkoscZadana = 5;
  const float x = S().Osie.front().X;
  Sekundy(1);
  EXPECT_GT(S().Osie.front().X, x);
}

TEST_F(SilnikTest, RozlaczOn40AxlesWaitsForTheShunterThenNamesTheParts) {
  for (int ziarno : {1, 2, 3, 4, 5}) {
    UstalLosowanie(ziarno);
    Wczytaj(testy::UkladProstyDlugi());
    ASSERT_EQ(srk.DodajSklad("1234", "Lok,4,1" + Wagony9, "", "", 0, 1000, false, false, false, 0, 0, -1), 0);
    ASSERT_EQ(S().Osie.size(), 40u);
    std::vector<int32_t> rozlaczone;
    srk.OnRozlacz = [&](TSRK*, int32_t n) { rozlaczone.push_back(n); };
    srk.RozlaczSklad(0, 1, true);
    const int16_t czas = S().CzasyOdprzegu[0];
    EXPECT_GE(czas, 18200);
    EXPECT_LE(czas, 21199);
    ASSERT_TRUE(Az([&] { return srk.LiczbaSkladow() == 2; }, 25));
    EXPECT_EQ(rozlaczone, std::vector<int32_t>{0});
    // Standing: the locomotive is a shunting movement, the wagons are those left by 1234.
    EXPECT_EQ(S(0).Nazwa, "MANEWR 1");
    EXPECT_EQ(S(1).Nazwa, "WAGONY OD 1234");
    EXPECT_EQ(S(0).Osie.size(), 4u);
    EXPECT_EQ(S(1).Osie.size(), 36u);
    EXPECT_EQ(S(1).Stan, 1);  // left braked
    EXPECT_TRUE(S(0).CzasyOdprzegu.empty());
    EXPECT_EQ(S(1).CzasyOdprzegu.size(), 8u);
  }
}

TEST_F(SilnikTest, TheNamesOfTheTwoPartsOfADividedTrainAreNeverTheSame) {
  struct Przypadek {
    const char* nazwa;
    const char* sklad;
    float v;
    bool manewr;
    const char* zostaje;  // the part with vehicle 0
    const char* nowa;     // the part from vehicle 1 on
  };
  const Przypadek przypadki[] = {
      // Standing.
      {"1234", "Lok,4,1,W,4,0", 0, false, "MANEWR 1", "WAGONY OD 1234"},
      {"ABC", "Lok,4,1,W,4,0", 0, false, "MANEWR 1", "WAGONY 1"},
      {"1234", "W,4,0,Lok,4,1", 0, false, "WAGONY OD 1234", "MANEWR 1"},
      {"ABC", "W,4,0,W,4,0", 0, false, "WAGONY 1", "WAGONY 2"},
      // Moving: a shunting movement keeps its name where its driver is.
      {"M", "Lok,4,1,W,4,0", 10, true, "M", "ODPRZĘG 1"},
      {"M", "W,4,0,Lok,4,1", 10, true, "ODPRZĘG 1", "M"},
      // Moving trains: the part with the driver keeps the number, the other is cut off under a
      // name of its own, also when both parts have a driver.
      {"1234", "Lok,4,1,W,4,0", 10, false, "1234", "ODPRZĘG 1"},
      {"1234", "W,4,0,Lok,4,1", 10, false, "ODPRZĘG 1", "1234"},
      {"1234", "Lok,4,1,Lok,4,1", 10, false, "1234", "ODPRZĘG 1"},
      {"1234", "W,4,0,W,4,0", 10, false, "ODPRZĘG 2", "ODPRZĘG 1"},
  };
  for (const Przypadek& p : przypadki) {
    Wczytaj(testy::UkladProstyDlugi());
    ASSERT_EQ(srk.DodajSklad(p.nazwa, p.sklad, "", "", 0, 1000, false, false, p.manewr, 0, 0, -1), 0);
    S().Predkosc = p.v;
    srk.OdprzegnijWagony(0, 1, false);
    ASSERT_EQ(srk.LiczbaSkladow(), 2);
    EXPECT_EQ(S(0).Nazwa, p.zostaje) << p.nazwa << " " << p.sklad << " " << p.v;
    EXPECT_EQ(S(1).Nazwa, p.nowa) << p.nazwa << " " << p.sklad << " " << p.v;
    EXPECT_EQ(S(1).Predkosc, p.v);
  }
}

TEST_F(SilnikTest, OperationsOutOfRangeDoNothing) {
  Wczytaj(testy::UkladProstyDlugi());
  ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1,W,4,0", "", "", 0, 1000, false, false, false, 0, 0, -1), 0);
  srk.OdprzegnijWagony(0, 0, false);
  srk.OdprzegnijWagony(0, 2, false);
  srk.OdprzegnijWagony(1, 1, false);
  srk.RozlaczSklad(0, 2, true);
  srk.PolaczSklady(0, 2);
  srk.PolaczSklady(-1, 0);
  EXPECT_EQ(srk.LiczbaSkladow(), 1);
  EXPECT_EQ(S().CzasyOdprzegu, std::vector<int16_t>{0});
}

}  // namespace
}  // namespace lumo
