// The engine's step: dt and sub-steps, Tempo, the week clock, blocking of the loop.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/TSRK.h"
#include "platform/Czas.h"
#include "platform/Losowanie.h"

namespace lumo {
namespace {

struct Podzial {
  int32_t dt, liczba, dlugosc;
};

TEST(PodzialKroku, SubStepsOfAtMost300ms) {
  // The count is dt / 300 rounded up and the length is dt / count rounded, so the sub-steps need
  // not add up to dt: 700 gives 3 of 233, or 699 ms. A dt of 0 gives no sub-steps and a length of
  // 0.
  const Podzial przypadki[] = {
      {0, 0, 0},    {1, 1, 1},      {300, 1, 300},  {301, 2, 150},  // 150.5 rounds to even
      {700, 3, 233}, {1000, 4, 250}, {5000, 17, 294}, {599, 2, 300},  // 299.5 rounds to even
  };
  for (const Podzial& p : przypadki) {
    // Both start at a value no row expects, so an output left unwritten fails even in the row of
    // zeros.
    int32_t liczba = -7, dlugosc = -7;
    PodzialKroku(p.dt, liczba, dlugosc);
    EXPECT_EQ(liczba, p.liczba) << "dt " << p.dt;
    EXPECT_EQ(dlugosc, p.dlugosc) << "dt " << p.dt;
  }
}

// Runs the engine on a hand-driven clock: Tik moves teraz and calls the step, and the handlers
// record what the step reports.
class KrokSilnika : public ::testing::Test {
 protected:
  void SetUp() override {
    UstalLosowanie(1);
    srk.OnTimer = [this](TSRK* s, int32_t dt, int32_t dtr, double czas) {
      EXPECT_EQ(s, &srk);
      // Recorded before the throw, so a failing call still counts in tiki.
      tiki.push_back({dt, dtr, czas});
      if (rzucaj) throw std::runtime_error("awaria procedury");
    };
    srk.OnLog = [this](TSRK*, const std::string& m) { log.push_back(m); };
  }
  void TearDown() override { ZwolnijLosowanie(); }

  // Real time passes by ms, then the host's timer calls the step.
  void Tik(int64_t ms) {
    teraz += ms;
    srk.Krok();
  }

  struct Tik_ {
    int32_t dt, dtr;
    double czas;
  };
  int64_t teraz = 1000000;
  // Must stay declared after teraz: the first Tik(10) already measures a gap of 10, so the clock
  // is read during construction.
  TSRK srk{[this] { return teraz; }};
  std::vector<Tik_> tiki;
  std::vector<std::string> log;
  bool rzucaj = false;
};

TEST_F(KrokSilnika, TempoZeroRaisesTimerWithRealGapOnly) {
  Tik(10);
  ASSERT_EQ(tiki.size(), 1u);
  EXPECT_EQ(tiki[0].dt, 0);
  EXPECT_EQ(tiki[0].dtr, 10);
  EXPECT_EQ(srk.Czas(), 0.0);
  EXPECT_FALSE(srk.KrokTrwa());
}

TEST_F(KrokSilnika, DtIsTheRealGapTimesTempoCappedAt5000) {
  srk.Tempo = 2.0f;
  Tik(10);
  EXPECT_EQ(tiki.back().dt, 20);
  srk.Tempo = 0.5f;
  Tik(5);  // 2.5 rounds half to even
  EXPECT_EQ(tiki.back().dt, 2);
  srk.Tempo = 100.0f;
  // 80 ms at 100 would be 8000, so the cap cuts it to 5000, while dtr keeps the uncapped 80.
  Tik(80);
  EXPECT_EQ(tiki.back().dt, 5000);
  EXPECT_EQ(tiki.back().dtr, 80);
  // The clock counts days and adds up the capped steps: 20 + 2 + 5000 ms.
  EXPECT_NEAR(srk.Czas() * MsNaDobe, 5022.0, 1e-3);
  EXPECT_DOUBLE_EQ(tiki.back().czas, srk.Czas());
}

TEST_F(KrokSilnika, TempoIsClampedAndStoredBack) {
  srk.Tempo = 150.0f;
  Tik(10);
  EXPECT_EQ(srk.Tempo, 100.0f);
  EXPECT_EQ(tiki.back().dt, 1000);
  srk.Tempo = -2.0f;
  Tik(10);
  EXPECT_EQ(srk.Tempo, 0.0f);
  EXPECT_EQ(tiki.back().dt, 0);
}

TEST_F(KrokSilnika, ClockWrapsWithinTheWeek) {
  // 0.00001 of a day, or 864 ms, before the week ends; the 1000 ms step carries the clock 136 ms
  // into the next one.
  srk.UstawCzas(6.99999);
  srk.Tempo = 1.0f;
  Tik(1000);
  EXPECT_GE(srk.Czas(), 0.0);
  EXPECT_LT(srk.Czas(), 0.001);
  EXPECT_NEAR(srk.Czas(), 6.99999 + 1000 / MsNaDobe - 7.0, 1e-9);
}

TEST_F(KrokSilnika, BlockedLoopStandsUntilReleased) {
  srk.Tempo = 1.0f;
  Tik(10);
  srk.ZablokujPetle();
  EXPECT_EQ(log.back(), "Zdalne zablokowanie głównej pętli");
  Tik(10);
  Tik(10);
  EXPECT_EQ(tiki.size(), 1u);
  EXPECT_TRUE(srk.KrokTrwa());
  EXPECT_TRUE(srk.PetlaZablokowana());
  srk.OdblokujPetle();
  EXPECT_EQ(log.back(), "Doraźne odblokowanie głównej pętli");
  EXPECT_FALSE(srk.KrokTrwa());
  EXPECT_FALSE(srk.PetlaZablokowana());
  // The gap is measured from the last step that ran, and capped.
  srk.Tempo = 100.0f;
  // The two blocked ticks count too: 10 + 10 + 20 = 40 ms, times 100 is 4000, still under the cap.
  Tik(20);
  ASSERT_EQ(tiki.size(), 2u);
  EXPECT_EQ(tiki.back().dt, 4000);
  EXPECT_EQ(tiki.back().dtr, 40);
}

TEST_F(KrokSilnika, FailureInsideTheStepBlocksTheLoop) {
  srk.Tempo = 1.0f;
  rzucaj = true;
  Tik(10);
  ASSERT_EQ(tiki.size(), 1u);
  EXPECT_TRUE(srk.KrokTrwa());
  ASSERT_FALSE(log.empty());
  EXPECT_NE(log.back().find("awaria procedury"), std::string::npos);
  // With the handler no longer throwing, only the block can keep the next tick from being
  // recorded.
  rzucaj = false;
  Tik(10);
  EXPECT_EQ(tiki.size(), 1u);
  srk.OdblokujPetle();
  Tik(10);
  EXPECT_EQ(tiki.size(), 2u);
  EXPECT_FALSE(srk.KrokTrwa());
}

TEST_F(KrokSilnika, StepCalledFromInsideTheTimerHandlerDoesNothing) {
  int wywolan = 0;
  // Replaces the recording handler; if the nested call were not turned away, it would recurse
  // without end.
  srk.OnTimer = [&](TSRK* s, int32_t, int32_t, double) {
    ++wywolan;
    s->Krok();
  };
  Tik(10);
  EXPECT_EQ(wywolan, 1);
  EXPECT_FALSE(srk.KrokTrwa());
}

TEST(TSRKIndeksy, PairsAndDriveGroups) {
  // A negative index means none, so the other one wins; otherwise the smaller does, in either
  // order.
  EXPECT_EQ(TSRK::MinIndeks(7, -1), 7);
  EXPECT_EQ(TSRK::MinIndeks(7, 3), 3);
  EXPECT_EQ(TSRK::MinIndeks(3, 7), 3);
  TSRK srk([] { return int64_t{0}; });
  srk.WczytajUklad({"derailer W 0 0.5 0 0 0 -1 2000 1"});
  ASSERT_EQ(srk.FNapedy.size(), 2u);
  EXPECT_FALSE(srk.FlagaNumeru(1));
  srk.FNapedy[1].Flaga = true;
  EXPECT_TRUE(srk.FlagaNumeru(1));
  // Numbers outside the table, here one past its end and -1, read as set.
  EXPECT_TRUE(srk.FlagaNumeru(2));
  EXPECT_TRUE(srk.FlagaNumeru(-1));
}

TEST(Bity, NumberedFromOne) {
  EXPECT_TRUE(BitUstawiony(5, 1));
  EXPECT_FALSE(BitUstawiony(5, 2));
  EXPECT_TRUE(BitUstawiony(5, 3));
  // Bit 0 stands for no bit: it reads as set, and clearing it changes nothing.
  EXPECT_TRUE(BitUstawiony(0, 0));
  int32_t m = 5;
  UstawBit(m, 2);
  EXPECT_EQ(m, 7);
  UstawBit(m, 2);
  EXPECT_EQ(m, 7);
  KasujBit(m, 1);
  EXPECT_EQ(m, 6);
  KasujBit(m, 0);
  EXPECT_EQ(m, 6);
  UstawBit(m, 32);
  EXPECT_TRUE(BitUstawiony(m, 32));
  // Bit 32 is the sign bit of the int32_t, hence the negative value.
  EXPECT_LT(m, 0);
  // Bit 33 is out of range and ignored, so clearing bit 32 brings back 6.
  UstawBit(m, 33);
  KasujBit(m, 32);
  EXPECT_EQ(m, 6);
}

}  // namespace
}  // namespace lumo
