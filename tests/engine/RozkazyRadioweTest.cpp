// The radio commands to drivers: what each sets in the train's record, the cases that change
// nothing, and the two places where the engine gives a command itself.
#include <gtest/gtest.h>

#include <string>

#include "JazdaUklady.h"
#include "engine/TSRK.h"

namespace lumo {
namespace {

using testy::SilnikTest;

// Tests driver radio commands on a long plain layout. SetUp adds no train, so a case calls
// Pociag() first; it then becomes train 0, the one S() reads.
class RozkazyRadiowe : public SilnikTest {
 protected:
  void SetUp() override {
    SilnikTest::SetUp();
    Wczytaj(testy::UkladProstyDlugi());
  }
  // Passes v for both speed arguments, so Pociag(60) starts with a running command against which a
  // new order is weighed.
  int32_t Pociag(float v = 0, const std::string& sklad = "Lok,4,1") {
    return srk.DodajSklad("12345", sklad, "", "", 0, 1000, false, false, false, v, v, -1);
  }
};

TEST_F(RozkazyRadiowe, AnOrderWaitingForTheSignalIsReleasedAndTheSpeedLeftAlone) {
  Pociag();
  // A negative value marks an order still waiting for the signal; the command only flips the sign,
  // and the 30000 ms then count down.
  S().OdlRozkazu = -30000;
  S().OdlNakazu = 5000;
  srk.NakazJazdy(0, true, 40.0f);
  // The departure countdown is cleared as well, otherwise it would end in a second "Nakaz jazdy".
  EXPECT_EQ(S().OdlRozkazu, 30000);
  EXPECT_EQ(S().OdlNakazu, 0);
  EXPECT_EQ(S().PredkoscOdroczona, 0.0f);
  EXPECT_EQ(S().CzasKary, 0);
  // With no deferred command (-1) the 6000 wins: 6000 - 1000 leaves 5000, less a draw of 0 to
  // 1999, so 3001 to 5000.
  EXPECT_GE(S().OdlPotwRadio, 3000);  // max(-1, 6000) - 1000 - Random(2000)
  EXPECT_LE(S().OdlPotwRadio, 5000);

  S().OdlRozkazu = -20000;
  srk.Rd1NakazJazdy(0, false, 40.0f, 0.0f, 0.0f);
  EXPECT_EQ(S().OdlRozkazu, 20000);
  EXPECT_EQ(S().PredkoscOdroczona, 0.0f);
}

TEST_F(RozkazyRadiowe, NakazJazdyKeepsAFasterCommandAndSetsOnlyItsFlags) {
  Pociag(60);
  srk.NakazJazdy(0, false, 40.0f);
  EXPECT_EQ(S().PredkoscOdroczona, 0.0f);
  EXPECT_EQ(S().Pomin390, 1);
  EXPECT_EQ(S().CzasKary, -15000);
  EXPECT_FALSE(S().Manewr);
  // A pending command is now compared instead of the running 60: 10 is slower than 40, so the size
  // rises to 40 while the minus, the direction, stays.
  S().PredkoscOdroczona = -10.0f;
  srk.NakazJazdy(0, false, 40.0f);
  EXPECT_EQ(S().PredkoscOdroczona, -40.0f);
}

TEST_F(RozkazyRadiowe, Rd1GoesTowardsThePointAndRemovesTheActiveStops) {
  Pociag();
  // The third number decides: the entry with 30 is active and goes, the one with 0 stays.
  S().Polecenia = {{1.0f, 2.0f, 0.0f}, {3.0f, 4.0f, 30.0f}};
  srk.Rd1NakazJazdy(0, true, 40.0f, 0.0f, 0.0f);  // behind the train (its head at x 1000)
  EXPECT_EQ(S().PredkoscOdroczona, -40.0f);
  EXPECT_EQ(S().KierunekJazdy, -1);
  EXPECT_EQ(S().RuszSygnal, 1);
  ASSERT_EQ(S().Polecenia.size(), 1u);
  EXPECT_EQ(S().Polecenia[0].Wartosc, 0.0f);
  // The read-back falls 1000 to 2999 ms before the deferred command takes effect.
  EXPECT_LT(S().OdlPotwRadio, S().CzasOdroczenia - 999);
  EXPECT_GE(S().OdlPotwRadio, S().CzasOdroczenia - 3000);
  srk.Rd1NakazJazdy(0, false, 40.0f, 1500.0f, 0.0f);
  EXPECT_EQ(S().PredkoscOdroczona, 40.0f);
}

TEST_F(RozkazyRadiowe, Rm3HalvesTheCommandOfAShuntingMovementOnly) {
  Pociag(20);
  srk.Rm3Zwolnij(0, false);
  // -1 means that no command is pending.
  EXPECT_EQ(S().CzasOdroczenia, -1);  // not shunting
  S().Manewr = true;
  srk.Rm3Zwolnij(0, true);
  EXPECT_EQ(S().PredkoscOdroczona, 10.0f);
  EXPECT_GE(S().OdlPotwRadio, 3000);
}

TEST_F(RozkazyRadiowe, ManewrZaW5AddsAStopMarkerOnlyForAKilometre) {
  Pociag();
  // Text that does not read as a number still gives the shunting command, but no restriction.
  srk.ManewrZaW5(0, "abc", false);
  EXPECT_EQ(S().UwagaW5, 1);
  EXPECT_TRUE(S().Manewr);
  EXPECT_EQ(S().CzasKary, -15000);
  EXPECT_TRUE(S().Ograniczenia.empty());
  // The decimal comma is accepted: "70,5" becomes a restriction at 70.5 with speed 0, which is the
  // stop marker.
  srk.ManewrZaW5(0, "70,5", false);
  ASSERT_EQ(S().Ograniczenia.size(), 1u);
  EXPECT_FLOAT_EQ(S().Ograniczenia[0].Od, 70.5f);
  EXPECT_EQ(S().Ograniczenia[0].Predkosc, 0.0f);
  EXPECT_EQ(S().Ograniczenia[0].CzoloTylko, 1);
}

TEST_F(RozkazyRadiowe, StopReachesADerailedTrainOtherCommandsDoNot) {
  Pociag();
  S().Wykolejony = true;
  srk.Rm1DoMnie(0, true, 0.0f, 0.0f);
  srk.ManewrZaS1Ms1(0, "P", true);
  EXPECT_EQ(S().OdlPotwRadio, 0);
  EXPECT_TRUE(S().SygnalManewru.empty());
  srk.D2Stoj(0, true);
  // Stopping sets a positive 1000 here, where the commands to go set -15000.
  EXPECT_EQ(S().CzasKary, 1000);
  EXPECT_GE(S().OdlPotwRadio, 3000);
  // Out of range and a train without a driver: nothing.
  srk.D2Stoj(5, true);
  srk.D2Stoj(-1, true);
  // The final 0 of "Wagon,4,0" gives a vehicle without a driver; index 1 is asserted because the
  // next calls rely on it.
  ASSERT_EQ(srk.DodajSklad("W", "Wagon,4,0", "", "", 0, 1500, false, false, false, 0, 0, -1), 1);
  srk.OdwolajPolecenia(1, true);
  EXPECT_EQ(srk.FSklady[1].OdlPotwRadio, 0);
}

TEST_F(RozkazyRadiowe, RadioNumbersReachOnlyTrainsWithADriver) {
  Pociag();
  srk.Wywolaj("1234");  // part of the name: found
  EXPECT_GE(S().OdlZglosRadio, 4000);
  EXPECT_LT(S().OdlZglosRadio, 8000);
  srk.JazdaNaSz("12345");
  EXPECT_GE(S().OdlJazdyNaSz, S().OdlPotwRadio + 2000);
  srk.ZapowiedzRozkaz("12345");
  EXPECT_LE(S().OdlDyktowania, -10000);
  ASSERT_EQ(srk.DodajSklad("W9", "Wagon,4,0", "", "", 0, 1500, false, false, false, 0, 0, -1), 1);
  // The name matches in full, so only the lacking driver can keep the read-back at 0.
  srk.WjazdPodany("W9");
  EXPECT_EQ(srk.FSklady[1].OdlPotwRadio, 0);
}

TEST_F(RozkazyRadiowe, RenewalReachesEveryDriverAndTheMovingOnesReportTheirStop) {
  Pociag(30);
  ASSERT_EQ(srk.DodajSklad("B", "Lok,4,1", "", "", 0, 200, false, false, false, 0, 0, -1), 1);
  srk.OdnowCzasyMaszynistow();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(S(i).OdlHamowania, 45000);
    EXPECT_EQ(S(i).CzasKary, 10000);
    EXPECT_GE(S(i).CzasOdroczenia, 3000);
  }
  EXPECT_GT(S(0).OdlZglosStop, 0);
  EXPECT_EQ(S(1).OdlZglosStop, 0);
}

// The engine's own commands: a departure order's countdown ends in "Nakaz jazdy" at 40 km/h, and
// a defect of the last sound driving vehicle in "Stój".
TEST_F(RozkazyRadiowe, TheDepartureCountdownEndsInNakazJazdy) {
  Pociag();
  // The two sub-steps below must use up these 500 ms; with shorter ones the countdown would not
  // end.
  S().OdlNakazu = 500;
  PodKrok();
  PodKrok();
  EXPECT_EQ(S().OdlNakazu, 0);
  EXPECT_EQ(S().Pomin390, 1);
  // The sign only carries the direction, which this case leaves open.
  EXPECT_EQ(std::abs(S().PredkoscOdroczona), 40.0f);
  EXPECT_EQ(S().OdlPotwRadio, 0);  // no read-back
}

TEST_F(RozkazyRadiowe, ADefectOfTheLastSoundVehicleStopsTheTrain) {
  Pociag(30);
  bool wygas = false;
  // The handler answers through its last two references; the second, set to true, reports the
  // defect, and this train has no other driving vehicle.
  srk.OnRozruch = [&](TSRK*, int32_t, bool, float, float, bool& w, bool& d) {
    w = wygas;
    d = true;
  };
  srk.Rozruch(0, false, 1.0f, 1.0f);
  EXPECT_EQ(S().CzasKary, 1000);
  EXPECT_EQ(S().PredkoscOdroczona, 0.0f);
  EXPECT_GE(S().CzasOdroczenia, 3000);
  EXPECT_EQ(S().OdlPotwRadio, 0);
}

}  // namespace
}  // namespace lumo
