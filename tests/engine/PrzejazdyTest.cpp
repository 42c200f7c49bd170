// Level crossings: barriers lowered and raised in their time with their end-position reports and
// faults; road signals' lights, flash phases taken from the simulated clock, checks and bulb
// faults; indices out of range.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DziennikSilnika.h"
#include "engine/TSRK.h"
#include "platform/Czas.h"
#include "platform/Losowanie.h"

namespace lumo {
namespace {

// Barrier 0 moves in 4000 ms, barrier 1 in 0 ms; road signal 0 is of type 1 (lights A and B,
// 60 flashes a minute), 1 of type 0 (light A only), 2 of type 4 at 40 a minute, 3 of type 1 at 1.
std::vector<std::string> Przejazd() {
  return {
      "barrier R1 0 0 0 8 4000 0",
      "barrier R2 10 0 3.14159 8 0 0",
      "signalr S1 0 5 0 1 0",
      "signalr S2 0 -5 0 0 0",
      "signalr S3 10 5 0 4 0 40",
      "signalr S4 10 -5 0 1 0 1",
  };
}

class Przejazdy : public testy::DziennikSilnika {
 protected:
  void SetUp() override {
    UstalLosowanie(9);
    srk.OnKnRg = [this](TSRK*, int32_t n, bool otw, bool zamkn) {
      zdarzenia.push_back({czas, "KnRg " + std::to_string(n) + " " + B(otw) + B(zamkn)});
    };
    srk.OnRuchRg = [this](TSRK*, int32_t n, float pol) { ruchy.push_back({n, pol}); };
    srk.OnKnSygnDrogK1 = [this](TSRK*, int32_t n, bool k) {
      zdarzenia.push_back({czas, "K1 " + std::to_string(n) + " " + B(k)});
    };
    srk.OnKnSygnDrogK2 = [this](TSRK*, int32_t n, bool k) {
      zdarzenia.push_back({czas, "K2 " + std::to_string(n) + " " + B(k)});
    };
    srk.WczytajUklad(Przejazd());
    srk.Tempo = 1.0f;
  }
  void TearDown() override { ZwolnijLosowanie(); }

};

TEST_F(Przejazdy, FirstSubStepReportsTheStartState) {
  Uplyw(10);
  EXPECT_EQ(Teksty(), (std::vector<std::string>{"K1 0 0", "K2 0 0", "K1 1 0", "K2 1 0", "K1 2 0",
                                                 "K2 2 0", "K1 3 0", "K2 3 0", "KnRg 0 10",
                                                 "KnRg 1 10"}));
  EXPECT_FALSE(srk.StanRg(0));
  EXPECT_TRUE(ruchy.empty());
}

TEST_F(Przejazdy, BarrierClosesAndOpensInItsTime) {
  Uplyw(10);
  zdarzenia.clear();
  srk.SterujRgWl(0);
  Uplyw(4100);
  // Moves of 1/400 each (the last one may be a rounding remainder); the end positions are
  // reported one sub-step behind the boom.
  std::vector<float> r0;
  for (const Ruch& r : ruchy)
    if (r.n == 0) r0.push_back(r.pol);
  ASSERT_GE(r0.size(), 400u);
  ASSERT_LE(r0.size(), 401u);
  EXPECT_NEAR(r0[0], 0.0025f, 1e-6);
  EXPECT_NEAR(r0[199], 0.5f, 1e-3);
  EXPECT_EQ(r0.back(), 1.0f);
  EXPECT_EQ(Teksty(), (std::vector<std::string>{"KnRg 0 00", "KnRg 0 01"}));
  EXPECT_EQ(zdarzenia[0].czas, 30);  // the boom left 0.0 in the sub-step at 20
  EXPECT_EQ(zdarzenia[1].czas, 10 + 10 * static_cast<int64_t>(r0.size()) + 10);
  EXPECT_TRUE(srk.StanRg(0));
  EXPECT_EQ(srk.FRogatki[0].Sterowanie, 255);

  zdarzenia.clear();
  ruchy.clear();
  srk.SterujRgWyl(0);
  Uplyw(4100);
  EXPECT_GE(ruchy.size(), 400u);
  EXPECT_LE(ruchy.size(), 401u);
  EXPECT_EQ(ruchy.back().pol, 0.0f);
  EXPECT_EQ(Teksty(), (std::vector<std::string>{"KnRg 0 00", "KnRg 0 10"}));
  EXPECT_FALSE(srk.StanRg(0));
}

TEST_F(Przejazdy, BarrierWithTravelTimeZeroMovesAtOnce) {
  Uplyw(10);
  srk.SterujRgWl(1);
  Uplyw(10);
  ASSERT_EQ(ruchy.size(), 1u);
  EXPECT_EQ(ruchy[0].pol, 1.0f);
  Uplyw(10);
  EXPECT_TRUE(srk.StanRg(1));
}

TEST_F(Przejazdy, BarrierFaults) {
  Uplyw(10);
  zdarzenia.clear();
  // Fault 2: neither end is reported while the boom still moves.
  srk.UsterkaRg2(0);
  EXPECT_TRUE(srk.AwariaRg(0));
  srk.SterujRgWl(0);
  Uplyw(4100);
  EXPECT_EQ(srk.FRogatki[0].Polozenie, 1.0f);
  EXPECT_EQ(Teksty(), (std::vector<std::string>{"KnRg 0 00"}));
  EXPECT_FALSE(srk.StanRg(0));
  srk.NaprawRg(0);
  EXPECT_FALSE(srk.AwariaRg(0));
  Uplyw(10);
  EXPECT_TRUE(srk.StanRg(0));

  // Fault 1 during raising stops the boom between the ends; repaired, it stays until commanded.
  srk.SterujRgWyl(0);
  Uplyw(1000);
  srk.UsterkaRg1(0);
  Uplyw(10);
  const float p = srk.FRogatki[0].Polozenie;
  EXPECT_GT(p, 0.0f);
  EXPECT_LT(p, 1.0f);
  Uplyw(2000);
  EXPECT_EQ(srk.FRogatki[0].Polozenie, p);
  srk.NaprawRg(0);
  Uplyw(2000);
  EXPECT_EQ(srk.FRogatki[0].Polozenie, p);
  srk.SterujRgWyl(0);
  Uplyw(4000);
  EXPECT_EQ(srk.FRogatki[0].Polozenie, 0.0f);
}

TEST_F(Przejazdy, RoadSignalPhasesFollowTheSimulatedClock) {
  srk.UstawCzas(KodujCzas(10, 0, 12, 345));
  Uplyw(1000);  // the clock runs on: 13.345 s into the minute
  srk.SterujSD(0, true, true, false);
  // Light A starts half a period (500 ms at 60 a minute) after the present millisecond of the
  // minute; light B with it (c false) or, with c, at the present millisecond: alternately.
  EXPECT_EQ(srk.FSygnalizacjeDrogowe[0].FazaA, 13345 + 500);
  EXPECT_EQ(srk.FSygnalizacjeDrogowe[0].FazaB, 13345 + 500);
  srk.SterujSD(2, true, true, true);
  EXPECT_EQ(srk.FSygnalizacjeDrogowe[2].FazaA, 13345 + 750);
  EXPECT_EQ(srk.FSygnalizacjeDrogowe[2].FazaB, 13345);
  // Switched on again, a light keeps its phase; off and on, it takes a new one.
  Uplyw(2000);
  srk.SterujSD(0, true, true, true);
  EXPECT_EQ(srk.FSygnalizacjeDrogowe[0].FazaA, 13345 + 500);
  EXPECT_EQ(srk.FSygnalizacjeDrogowe[0].FazaB, 13345 + 500);
  srk.SterujSD(0, false, false, true);
  srk.SterujSD(0, true, true, true);
  EXPECT_EQ(srk.FSygnalizacjeDrogowe[0].FazaA, 15345 + 500);
  EXPECT_EQ(srk.FSygnalizacjeDrogowe[0].FazaB, 15345);
  // Near the end of the minute at one flash a minute the phase is kept in 16 bits.
  srk.UstawCzas(KodujCzas(10, 0, 59, 999));
  srk.SterujSD(3, true, false, false);
  EXPECT_EQ(srk.FSygnalizacjeDrogowe[3].FazaA, static_cast<uint16_t>(59999 + 30000));
}

TEST_F(Przejazdy, RoadSignalWithoutAFlashRateTakesThePresentMillisecond) {
  srk.WczytajUklad({"signalr S 0 0 0 1 0 0", "signalr T 0 0 0 4 0 -5"});
  srk.UstawCzas(KodujCzas(8, 30, 2, 500));
  srk.SterujSD(0, true, true, false);
  srk.SterujSD(1, true, true, true);
  for (const auto& s : srk.FSygnalizacjeDrogowe) {
    EXPECT_EQ(s.FazaA, 2500);
    EXPECT_EQ(s.FazaB, 2500);
  }
}

TEST_F(Przejazdy, RoadSignalChecksFollowLightsAndBulbs) {
  Uplyw(10);
  zdarzenia.clear();
  srk.SterujSD(0, true, true, false);
  srk.SterujSD(1, true, true, false);  // type 0 has no light B
  EXPECT_FALSE(srk.FSygnalizacjeDrogowe[1].ZalB);
  Uplyw(10);
  EXPECT_EQ(Teksty(), (std::vector<std::string>{"K1 0 1", "K2 0 1", "K1 1 1"}));
  bool a = false, b = false;
  srk.StanSygnDrog(0, a, b);
  EXPECT_TRUE(a);
  EXPECT_TRUE(b);
  // The checks do not flash: nothing more while the lights stay on.
  Uplyw(3000);
  EXPECT_EQ(zdarzenia.size(), 3u);

  zdarzenia.clear();
  srk.UsterkaSD(0, 2);
  srk.UsterkaSD(1, 2);  // no light B to burn
  EXPECT_TRUE(srk.UsterkaSDB(0));
  EXPECT_FALSE(srk.UsterkaSDB(1));
  Uplyw(10);
  EXPECT_EQ(Teksty(), (std::vector<std::string>{"K2 0 0"}));
  srk.StanSygnDrog(0, a, b);
  EXPECT_TRUE(a);
  EXPECT_FALSE(b);
  srk.NaprawSD(0);
  Uplyw(10);
  EXPECT_EQ(Teksty(), (std::vector<std::string>{"K2 0 0", "K2 0 1"}));

  // A random bulb fault picks A or B of a signal with both.
  UstalLosowanie(21);
  const int32_t ktora = Random(2) + 1;
  UstalLosowanie(21);
  srk.UsterkaSD(2, -1);
  EXPECT_EQ(srk.UsterkaSDA(2), ktora == 1);
  EXPECT_EQ(srk.UsterkaSDB(2), ktora == 2);
}

TEST_F(Przejazdy, IndexOutOfRangeDoesNothing) {
  Uplyw(10);
  zdarzenia.clear();
  for (int32_t n : {-1, 4, 100}) {
    srk.SterujSD(n, true, true, true);
    srk.UsterkaSD(n, 1);
    srk.NaprawSD(n);
    bool a = true, b = true;
    srk.StanSygnDrog(n, a, b);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(srk.UsterkaSDA(n));
    EXPECT_FALSE(srk.UsterkaSDB(n));
  }
  for (int32_t n : {-1, 2}) {
    srk.SterujRgWl(n);
    srk.SterujRgWyl(n);
    srk.UsterkaRg1(n);
    srk.UsterkaRg2(n);
    srk.NaprawRg(n);
    EXPECT_FALSE(srk.StanRg(n));
    EXPECT_FALSE(srk.AwariaRg(n));
  }
  Uplyw(100);
  EXPECT_TRUE(zdarzenia.empty());
}

}  // namespace
}  // namespace lumo
