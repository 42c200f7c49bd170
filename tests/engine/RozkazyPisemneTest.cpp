// Written orders "O", "S" and "N" handed to drivers: the driver's own numbering, the read-back,
// the restrictions, the signals he may pass, and a whole run past a signal at stop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JazdaUklady.h"
#include "engine/TSRK.h"

namespace lumo {
namespace {

using testy::SilnikTest;

class RozkazyTest : public SilnikTest {
 protected:
  void SetUp() override {
    SilnikTest::SetUp();
    Wczytaj(testy::UkladProstyDlugi());
    ASSERT_EQ(srk.DodajSklad("12345", "SM42|5;10;20;30,4,1,węglarka,4,0", "", "", 0, 500, false, false,
                             false, 0, 0, -1),
              0);
    srk.OnLog = [this](TSRK*, const std::string& m) { log.push_back(m); };
  }
  std::vector<std::string> log;
  std::string nazwisko;
  int32_t numer = 0;
};

TEST_F(RozkazyTest, OrderONumbersTheDriversNextOAndHeReadsItBackWithHisNameAndNumber) {
  std::vector<std::string> powtorzenia;
  srk.OnPowtorzRadio = [&](TSRK*, int32_t, const std::string& t) { powtorzenia.push_back(t); };
  srk.RozkazO(0, {"12 14 40", "13,5 13,5 -20", ""}, nazwisko, numer, "Rozkaz pisemny", true);
  EXPECT_EQ(numer, 11);
  EXPECT_EQ(nazwisko, "Kamiński");  // surname 5 of the drivers' table
  EXPECT_EQ(S().Pojazdy[0], "SM42|5;11;20;30");
  EXPECT_EQ(S().TrescPowtorzenia, "Rozkaz pisemny. Maszynista Kamiński, numer rozkazu 11.");
  EXPECT_EQ(S().Ogr20, 1);
  ASSERT_EQ(S().Ograniczenia.size(), 2u);
  EXPECT_FLOAT_EQ(S().Ograniczenia[0].Predkosc, 40.0f);
  EXPECT_EQ(S().Ograniczenia[0].CzoloTylko, 0);
  EXPECT_FLOAT_EQ(S().Ograniczenia[1].Od, 13.5f);
  EXPECT_FLOAT_EQ(S().Ograniczenia[1].Predkosc, 20.0f);
  EXPECT_EQ(S().Ograniczenia[1].CzoloTylko, 1);
  // He reads it back within 20 to 25 s (a short text).
  Sekundy(19);
  EXPECT_TRUE(powtorzenia.empty());
  Sekundy(7);
  ASSERT_EQ(powtorzenia.size(), 1u);
  EXPECT_EQ(powtorzenia[0], "Rozkaz pisemny. Maszynista Kamiński, numer rozkazu 11.");
}

TEST_F(RozkazyTest, AnOrderWithALineThatDoesNotReadIsRefusedWholeAndLogged) {
  srk.RozkazO(0, {"12 14 40", "12 x 30"}, nazwisko, numer, "Rozkaz", true);
  EXPECT_EQ(numer, -1);
  EXPECT_EQ(nazwisko, "");
  EXPECT_TRUE(S().Ograniczenia.empty());
  EXPECT_EQ(S().Ogr20, 0);
  EXPECT_EQ(S().Pojazdy[0], "SM42|5;10;20;30");
  EXPECT_TRUE(S().TrescPowtorzenia.empty());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("odrzucony"), std::string::npos);
  EXPECT_NE(log[0].find("12 x 30"), std::string::npos);
  // The same holds for an order "S": its signals are not taken either.
  srk.RozkazS(0, "A", nazwisko, numer, false, "", {"1 2"}, false, false, false, false);
  EXPECT_EQ(numer, -1);
  EXPECT_EQ(S().DozwoloneNowe, "");
}

TEST_F(RozkazyTest, NumbersRunToOneHundredAndStartAgainAtOne) {
  S().Pojazdy[0] = "SM42|5;10;100;99";
  srk.RozkazS(0, "", nazwisko, numer, false, "", {}, false, false, false, false);
  EXPECT_EQ(numer, 1);
  srk.RozkazN(0, "", nazwisko, numer, false, "", {}, false, false, false);
  EXPECT_EQ(numer, 100);
  EXPECT_EQ(S().Pojazdy[0], "SM42|5;10;1;100");
  // A driver without a suffix gets one: his first order carries 2..100.
  S().Pojazdy[0] = "SM42";
  srk.RozkazO(0, {}, nazwisko, numer, "", false);
  EXPECT_GE(numer, 2);
  EXPECT_LE(numer, 100);
  EXPECT_FALSE(nazwisko.empty());
}

TEST_F(RozkazyTest, SignalsAreListedBetweenCommasWithoutBlanksAndWaitForTheirTime) {
  srk.RozkazS(0, " A1 , B2", nazwisko, numer, false, "", {}, true, false, false, true);
  EXPECT_EQ(numer, 21);
  EXPECT_EQ(S().DozwoloneNowe, ",A1,B2,");
  EXPECT_EQ(S().Dozwolone, ",SBL,");
  EXPECT_EQ(S().Ogr30, 1);
  EXPECT_EQ(S().OdlRozkazu, 1);
  // Dictated and waiting for "Nakaz jazdy": he reads it through first, then waits for the signal.
  srk.RozkazN(0, "C", nazwisko, numer, true, "Rozkaz", {}, true, true, false);
  EXPECT_EQ(S().DozwoloneNowe, ",A1,B2,C,");
  EXPECT_EQ(S().OdlRozkazu, -(std::max(25000, (12000 + 13000) * 2) + 5000));
  EXPECT_EQ(S().OdlNakazu, 0);  // departing waits for the signal too
  // Departing from a track without a signal on this order alone: on his own after 5 s.
  srk.RozkazS(0, "", nazwisko, numer, false, "", {}, false, false, true, false);
  EXPECT_EQ(S().OdlNakazu, 5000);
}

TEST_F(RozkazyTest, NoDriverNoOrder) {
  for (int32_t n : {-1, 1}) {
    srk.RozkazS(n, "A", nazwisko, numer, false, "", {}, false, false, false, false);
    EXPECT_EQ(numer, -1);
  }
  S().Wykolejony = true;
  srk.RozkazO(0, {"1 2 30"}, nazwisko, numer, "", false);
  EXPECT_EQ(numer, -1);
  EXPECT_TRUE(S().Ograniczenia.empty());
}

// A train from the line stands at the home signal A at stop; an order "S" lets it pass A, and it
// then stops at the next signal B at stop as any train does.
TEST_F(SilnikTest, AnOrderSTakesAStandingTrainPastTheSignalAtStopAndItObeysTheNextSignal) {
  std::vector<std::string> uklad = testy::UkladLinii();
  uklad.push_back("signall B 2 0.9 0 3 0 2 zpcpb 100");
  Wczytaj(uklad);
  ASSERT_EQ(srk.WprowadzSklad("12345", "SM42,4,1,węglarka,4,0", "", "", "", false, false, false, false, 0,
                              80, 80, -1),
            0);
  ASSERT_TRUE(Az([&] { return S().Predkosc == 0.0f; }, 180));
  Sekundy(30);
  const float xA = 300 + 1000 * 0.995f, xB = 1300 + 500 * 0.9f;
  ASSERT_EQ(S().Predkosc, 0.0f);
  ASSERT_LT(S().Osie[0].X, xA);
  std::string nazwisko;
  int32_t numer = -1;
  // "tylko tego rozkazu": no radio signal awaited.
  srk.RozkazS(0, "A", nazwisko, numer, false, "", {}, false, false, false, false);
  ASSERT_NE(numer, -1);
  // Passing A needs nothing else: no "Nakaz jazdy", no substitute signal.
  ASSERT_TRUE(Az([&] { return S().Osie[0].X > xA; }, 120));
  EXPECT_LE(S().Predkosc, 40.0f);
  ASSERT_TRUE(Az([&] { return S().Predkosc == 0.0f; }, 240));
  Sekundy(60);
  EXPECT_EQ(S().Predkosc, 0.0f);
  EXPECT_LT(S().Osie[0].X, xB);
  EXPECT_GT(S().Osie[0].X, xB - 30);
  EXPECT_FALSE(S().Wykolejony);
}

}  // namespace
}  // namespace lumo
