// The semi-automatic line block: travel of its positions, the permission transfer, the start and
// end blocks, the exit signal's Pwl and what it reports, stepped with a fake clock.
#include <gtest/gtest.h>

#include <vector>

#include "posts/TBLC.h"

namespace lumo {
namespace {

// A device as the station's form makes it, with its end-1 and end-2 questions answered from
// plain flags the test sets.
struct Blokada {
  TBLC b;
  bool kc1 = true, kpz1 = false, s1 = false, sz1 = false, szWyj1 = false;
  bool kc2 = true, kpz2 = false, s2 = false, sz2 = false;
  std::vector<TKontrolaBLC> kontrole1, kontrole2;
  int zmianyObwS = 0;

  explicit Blokada(bool odwr = false) {
    b.TBlok = 2.0f;
    b.Odwr = odwr;
    b.OnKontrola1 = [this](TBLC*, const TKontrolaBLC& k) { kontrole1.push_back(k); };
    b.OnKontrola2 = [this](TBLC*, const TKontrolaBLC& k) { kontrole2.push_back(k); };
    b.OnSprKc1 = [this](TBLC*) { return kc1; };
    b.OnSprKpz1 = [this](TBLC*) { return kpz1; };
    b.OnSprS1 = [this](TBLC*) { return s1; };
    b.OnSprSz1 = [this](TBLC*) { return sz1; };
    b.OnSprSzWyj1 = [this](TBLC*) { return szWyj1; };
    b.OnSprKc2 = [this](TBLC*) { return kc2; };
    b.OnSprKpz2 = [this](TBLC*) { return kpz2; };
    b.OnSprS2 = [this](TBLC*) { return s2; };
    b.OnSprSz2 = [this](TBLC*) { return sz2; };
    b.OnZmObwS = [this](TBLC*) { ++zmianyObwS; };
  }
  // Steps of dt until `ms` milliseconds have passed.
  void Kroki(int ms, int dt = 10) {
    for (int t = 0; t < ms; t += dt) b.Krok(dt);
  }
};

struct PrzypadekJazdy {
  int dt;
  float start;
  float cel;
};

class JazdaPolozenia : public ::testing::TestWithParam<PrzypadekJazdy> {};

// A position started at 0.001 (or -0.999) reaches exactly 1.0 (or 0.0) once 1998 ms have passed,
// within one step of that moment (positions are Singles, so a step that lands on 1998 ms exactly
// may leave it a hair short), and never goes past it.
TEST_P(JazdaPolozenia, ReachesRestExactlyAfter1998ms) {
  const PrzypadekJazdy p = GetParam();
  TBLC b;
  b.TBlok = 2.0f;
  b.Krok(0);
  b.Ko[2] = p.start;  // end 2's end block: travels up (from 0.001) or back (from -0.999)
  int uplynelo = 0;
  while (b.Ko[2] != p.cel) {
    ASSERT_LT(uplynelo, 1998 + p.dt) << "not there a step after the travel time was up";
    b.Krok(p.dt);
    uplynelo += p.dt;
    ASSERT_LE(b.Ko[2], p.cel);
  }
  EXPECT_GE(uplynelo, 1998 - p.dt + 1) << "arrived a step early";
  for (int i = 0; i < 50; ++i) b.Krok(p.dt);
  EXPECT_EQ(b.Ko[2], p.cel);
}

INSTANTIATE_TEST_SUITE_P(Kroki, JazdaPolozenia,
                         ::testing::Values(PrzypadekJazdy{1, 0.001f, 1.0f}, PrzypadekJazdy{10, 0.001f, 1.0f},
                                           PrzypadekJazdy{7, 0.001f, 1.0f}, PrzypadekJazdy{333, 0.001f, 1.0f},
                                           PrzypadekJazdy{1, -0.999f, 0.0f}, PrzypadekJazdy{10, -0.999f, 0.0f},
                                           PrzypadekJazdy{7, -0.999f, 0.0f}));

TEST(TBLC, StartsAtRestWithThePermissionAtEnd1) {
  TBLC b;
  EXPECT_EQ(b.TBlok, 3.0f);
  EXPECT_FALSE(b.Odwr);
  EXPECT_EQ(b.Po[1], 1.0f);
  EXPECT_EQ(b.Poz[1], 1.0f);
  EXPECT_EQ(b.Ko[1], 0.0f);
  EXPECT_EQ(b.Po[2], 1.0f);
  EXPECT_EQ(b.Poz[2], 0.0f);
  EXPECT_EQ(b.Ko[2], 0.0f);
  EXPECT_TRUE(b.SprMO1());
  EXPECT_FALSE(b.SprOP2());
  EXPECT_FALSE(b.Awaria());
}

TEST(TBLC, PermissionTransferDelaysThenMovesToTheOtherEnd) {
  Blokada d;
  d.Kroki(20);
  d.b.Poz1();
  EXPECT_EQ(d.b.Pwl[1], 3000);
  EXPECT_EQ(d.b.OpoznieniePoz[1], 200);
  EXPECT_FALSE(d.b.SprMO1()) << "permission being given: no departure";
  d.Kroki(190);
  EXPECT_EQ(d.b.Poz[1], 1.0f) << "still within the 200-ms delay";
  d.b.Krok(10);
  EXPECT_EQ(d.b.Poz[1], -0.999f) << "the delay ran out: own permission starts back";
  // Own position back to 0 in 1998 ms; in that very step the other end starts and moves.
  int t = 0;
  while (d.b.Poz[1] != 0.0f) {
    d.b.Krok(10);
    t += 10;
    ASSERT_LE(t, 2000);
  }
  EXPECT_GT(d.b.Poz[2], 0.001f);
  EXPECT_LT(d.b.Poz[2], 1.0f);
  EXPECT_EQ(d.b.Pwl[1], 3000) << "kept until the other end holds the permission";
  ASSERT_FALSE(d.kontrole1.empty());
  EXPECT_TRUE(d.kontrole1.back().poz);
  EXPECT_TRUE(d.kontrole1.back().zpoz);
  EXPECT_TRUE(d.kontrole1.back().pind);
  d.Kroki(2000);
  EXPECT_EQ(d.b.Poz[2], 1.0f);
  EXPECT_EQ(d.b.Poz[1], 0.0f);
  EXPECT_EQ(d.b.Pwl[1], 0) << "cleared once the permission is at the other end";
  EXPECT_TRUE(d.b.SprOP2());
  EXPECT_FALSE(d.b.SprMO1());
  EXPECT_FALSE(d.kontrole1.back().zpoz) << "movement over is reported again";
  EXPECT_FALSE(d.kontrole1.back().pind);
}

TEST(TBLC, PermissionHandedBackStartsEnd1OnlyInTheNextStep) {
  Blokada d(true);
  d.b.Krok(10);
  d.b.Poz2();
  d.Kroki(210);
  ASSERT_GT(d.b.Poz[2], -0.999f);
  ASSERT_LT(d.b.Poz[2], -0.99f);
  while (d.b.Poz[2] != 0.0f) d.b.Krok(10);
  EXPECT_EQ(d.b.Poz[1], 0.001f) << "started, not yet moved";
  d.b.Krok(10);
  EXPECT_GT(d.b.Poz[1], 0.001f);
}

TEST(TBLC, OdwrShowsThePermissionAtEnd2FromItsFirstStep) {
  Blokada d(true);
  d.b.Krok(10);
  EXPECT_EQ(d.b.Poz[1], 0.0f);
  EXPECT_EQ(d.b.Poz[2], 1.0f);
  EXPECT_TRUE(d.b.SprOP2());
  ASSERT_EQ(d.kontrole1.size(), 1u);
  EXPECT_TRUE(d.kontrole1[0].poz);
  EXPECT_FALSE(d.kontrole1[0].zpoz) << "it is set there, it does not travel";
  ASSERT_EQ(d.kontrole2.size(), 1u);
  EXPECT_FALSE(d.kontrole2[0].poz);
}

TEST(TBLC, LoadedIndicationTextIsNotReoriented) {
  Blokada d(true);
  d.b.TekstKontroli1 = "0";  // as a loaded state would leave it
  d.b.Krok(10);
  EXPECT_EQ(d.b.Poz[1], 1.0f);
  EXPECT_EQ(d.b.Poz[2], 0.0f);
}

TEST(TBLC, FirstStepReportsEverythingThenOnlyChanges) {
  Blokada d;
  d.b.Krok(10);
  EXPECT_EQ(d.zmianyObwS, 1);
  EXPECT_EQ(d.kontrole1.size(), 1u);
  EXPECT_EQ(d.kontrole2.size(), 1u);
  EXPECT_EQ(d.b.TekstKontroli1, "00000000000");
  d.Kroki(100);
  EXPECT_EQ(d.zmianyObwS, 1);
  EXPECT_EQ(d.kontrole1.size(), 1u);
  EXPECT_EQ(d.kontrole2.size(), 1u);
  // The exit signal clears: SprMO1 stays, Pwl starts counting; nothing reported yet.
  d.b.SemWyj1(true);
  d.b.Krok(10);
  EXPECT_EQ(d.zmianyObwS, 1);
  EXPECT_EQ(d.kontrole1.size(), 1u);
}

TEST(TBLC, ExitSignalPwlCountsUpAndStaysUntilTheStartBlockIsGiven) {
  Blokada d;
  d.b.Krok(10);
  d.b.SemWyj1(true);
  EXPECT_EQ(d.b.Pwl[1], 1300);
  EXPECT_EQ(d.b.Pml[1], 1);
  d.Kroki(1690);
  EXPECT_EQ(d.b.Pwl[1], 2990);
  d.b.Krok(10);
  EXPECT_EQ(d.b.Pwl[1], 3000);
  EXPECT_TRUE(d.kontrole1.back().pwl);
  d.Kroki(5000);
  EXPECT_EQ(d.b.Pwl[1], 3000);
  d.b.SemWyj1(true);
  EXPECT_EQ(d.b.Pwl[1], 3000) << "a full Pwl is left where it is";
  // While the signal is clear the start block is refused; back at stop it is given.
  d.b.Po1();
  EXPECT_EQ(d.b.Po[1], 1.0f);
  d.b.SemWyj1(false);
  d.szWyj1 = true;
  d.b.Po1();
  EXPECT_EQ(d.b.Po[1], 1.0f) << "a substitute signal still lit towards the line";
  d.szWyj1 = false;
  d.b.Po1();
  EXPECT_EQ(d.b.Po[1], -0.999f);
  EXPECT_EQ(d.b.Ko[2], 0.001f);
  d.Kroki(2000);
  EXPECT_EQ(d.b.Po[1], 0.0f);
  EXPECT_EQ(d.b.Ko[2], 1.0f);
  EXPECT_EQ(d.b.Pwl[1], 0) << "cleared by the start block given";
  EXPECT_TRUE(d.b.SprMK2());
  EXPECT_FALSE(d.b.SprMO1());
}

TEST(TBLC, StartBlockRefusedWithoutPwlOrWhileThePermissionDelayRuns) {
  Blokada d;
  d.b.Krok(10);
  d.b.Po1();
  EXPECT_EQ(d.b.Po[1], 1.0f) << "Pwl 0: no train was sent";
  d.b.Poz1();
  d.b.Po1();
  EXPECT_EQ(d.b.Po[1], 1.0f) << "permission delay running";
  TBLC b;
  b.Pwl[1] = 3000;
  b.Dziala = false;
  b.Po1();
  EXPECT_EQ(b.Po[1], 1.0f) << "out of order";
  EXPECT_TRUE(b.Awaria());
}

// A train sent by the neighbour arrives and the station gives the end block, which returns the
// neighbour's start block to rest.
TEST(TBLC, EndBlockAfterATrainFromTheNeighbour) {
  Blokada d(true);
  d.b.Krok(10);
  d.b.SemWyj2(true);
  d.b.SemWyj2(false);
  d.b.Po2();
  ASSERT_EQ(d.b.Po[2], -0.999f);
  d.Kroki(2000);
  ASSERT_EQ(d.b.Ko[1], 1.0f);
  // The train passes the entry signal showing proceed, then arrives.
  d.kc1 = false;
  d.kpz1 = true;
  d.b.ZmObw1();
  EXPECT_EQ(d.b.W[1], 1);
  EXPECT_FALSE(d.b.SprMP1());
  d.b.UstawZ1();
  d.b.Krok(10);
  EXPECT_TRUE(d.kontrole1.back().pko);
  // Not while the entry signal is off stop.
  d.b.WcisnKo1();
  EXPECT_FALSE(d.b.Ko1());
  d.kc1 = true;
  d.s1 = true;
  d.b.WcisnKo1();
  EXPECT_FALSE(d.b.Ko1()) << "entry route still set";
  d.s1 = false;
  d.b.WcisnKo1();
  EXPECT_TRUE(d.b.Ko1());
  EXPECT_EQ(d.b.Ko[1], -0.999f);
  EXPECT_EQ(d.b.Po[2], 0.001f);
  d.b.Krok(10);
  EXPECT_EQ(d.b.W[1], 0) << "the train's marks go with the end block";
  EXPECT_EQ(d.b.Z[1], 0);
  d.Kroki(2000);
  EXPECT_EQ(d.b.Ko[1], 0.0f);
  EXPECT_EQ(d.b.Po[2], 1.0f);
  EXPECT_TRUE(d.b.SprMO2()) << "the neighbour holds the permission and may send again";
}

TEST(TBLC, KeeperConfirmationForTheEndBlock) {
  struct Przypadek {
    bool maPytanie, odpowiedz, wyciagniety, skp, dany;
  };
  const Przypadek przypadki[] = {
      {false, false, false, false, true},  // no keeper on the line
      {true, false, false, false, false},  // keeper not confirmed
      {true, true, false, false, true},    // confirmation button pulled when pressed
      {true, false, true, false, true},    // granted by the pull
      {true, false, false, true, true},    // keeper reported the train through
  };
  for (const Przypadek& p : przypadki) {
    Blokada d;
    if (p.maPytanie) d.b.OnSprdSKP1 = [&p](TBLC*) { return p.odpowiedz; };
    d.b.Krok(10);
    d.b.Poz[1] = 0.0f;
    d.b.Ko[1] = 1.0f;
    d.b.W[1] = d.b.Z[1] = 1;
    d.b.SKP[1] = p.skp;
    d.b.WcisnKo1();
    if (p.wyciagniety) d.b.WycKo1();
    EXPECT_EQ(d.b.Ko1(), p.dany) << p.maPytanie << p.odpowiedz << p.wyciagniety << p.skp;
    EXPECT_EQ(d.b.WcisnietyKo[1], 0);
    EXPECT_EQ(d.b.PotwierdzenieKo[1], 0);
  }
}

TEST(TBLC, RefusedEndBlockNeedsANewPress) {
  Blokada d;
  bool skp = true;
  d.b.OnSprdSKP1 = [&skp](TBLC*) { return skp; };
  d.b.Ko[1] = 1.0f;
  d.b.Poz[1] = 0.0f;
  d.b.W[1] = d.b.Z[1] = 1;
  d.b.WcisnKo1();
  d.kc1 = false;
  EXPECT_FALSE(d.b.Ko1());
  d.kc1 = true;
  skp = false;
  EXPECT_FALSE(d.b.Ko1()) << "the sampled confirmation went with the refused release";
  d.b.WycKo1();
  EXPECT_FALSE(d.b.Ko1()) << "a pull without a press grants nothing";
}

TEST(TBLC, EndBlockNeedsItsQueriesAssigned) {
  TBLC b;
  b.Ko[1] = 1.0f;
  b.W[1] = b.Z[1] = 1;
  b.WcisnKo1();
  EXPECT_FALSE(b.Ko1());
  EXPECT_EQ(b.Ko[1], 1.0f);
}

TEST(TBLC, AuxiliaryEndBlockRequestActsAtTheNextTrackChangeOnly) {
  Blokada d;
  d.b.Poz[1] = 0.0f;
  d.b.dKo1();
  EXPECT_EQ(d.b.dKo[1], 1);
  d.b.ZmObw1();  // entry signal at stop: only the request sets W
  EXPECT_EQ(d.b.W[1], 1);
  EXPECT_EQ(d.b.dKo[1], 0);
  Blokada e;
  e.b.dKo1();
  EXPECT_EQ(e.b.dKo[1], 0) << "permission still here: no train can come";
  e.b.Poz[1] = 0.0f;
  e.b.dKo1();
  e.b.OnSprKpz1 = nullptr;
  e.b.ZmObw1();
  EXPECT_EQ(e.b.W[1], 0);
  EXPECT_EQ(e.b.dKo[1], 0) << "consumed even when nothing could be asked";
}

TEST(TBLC, HeldPwlAndItsClearing) {
  Blokada d;
  d.b.Krok(10);
  d.b.NapnijPwl1();
  EXPECT_EQ(d.b.Pwl[1], 3000);
  d.b.Poz[1] = 0.0f;
  d.b.Poz[2] = 1.0f;
  d.Kroki(100);
  EXPECT_EQ(d.b.Pwl[1], 3000) << "kept while the button is held";
  d.b.PuscPwl1();
  d.b.Krok(10);
  EXPECT_EQ(d.b.Pwl[1], 0);
  // KasujPwl needs the permission exactly at rest at its end.
  d.b.Pwl[2] = 3000;
  d.b.Poz[2] = 0.9999f;
  d.b.KasujPwl2();
  EXPECT_EQ(d.b.Pwl[2], 3000);
  d.b.Poz[2] = 1.0f;
  d.b.KasujPwl2();
  EXPECT_EQ(d.b.Pwl[2], 0);
}

TEST(TBLC, NeighbourQueries) {
  TBLC b;
  EXPECT_TRUE(b.SprMW2());
  EXPECT_FALSE(b.SprSZ2());
  EXPECT_FALSE(b.SprMK2());
  b.Pwl[2] = 1;
  EXPECT_FALSE(b.SprMW2());
  EXPECT_TRUE(b.SprSZ2());
  b.Pwl[2] = 0;
  b.Ko[2] = 0.5f;
  EXPECT_TRUE(b.SprSZ2());
  b.Ko[2] = 1.0f;
  EXPECT_TRUE(b.SprMK2());
}

TEST(TBLC, NothingTravelsOutOfOrder) {
  Blokada d;
  d.b.Krok(10);
  d.b.Dziala = false;
  d.b.Ko[2] = 0.001f;
  d.Kroki(3000);
  EXPECT_EQ(d.b.Ko[2], 0.001f);
  EXPECT_FALSE(d.kontrole1.back().pind);
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

// A travel time of zero or less (a damaged setting) moves a position to rest in one step instead
// of leaving it undefined.
TEST(TBLC, TravelTimeNotAboveZeroMovesAtOnce) {
  for (float tBlok : {0.0f, -1.0f}) {
    TBLC b;
    b.TBlok = tBlok;
    b.Ko[2] = 0.001f;
    b.Po[1] = -0.999f;
    b.Krok(0);
    EXPECT_EQ(b.Ko[2], 1.0f) << tBlok;
    EXPECT_EQ(b.Po[1], 0.0f) << tBlok;
    b.Krok(10);
    EXPECT_EQ(b.Ko[2], 1.0f) << tBlok;
  }
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

// The single line towards Testowo Wschodnie: that neighbour never gives its start block, so a
// train it sends leaves the station's end with W and Z set. Two such trains in a row take nothing
// from the station: its end only ever asks whether the line is its own (SprMO1), which is the
// permission's question; and the permission coming back completes the cycle.
TEST(BlokadaJednotorowa, TrainsInWithoutTheNeighboursStartBlockClearWhenThePermissionComesBack) {
  Blokada x;
  TBLC& b = x.b;
  x.Kroki(100);
  ASSERT_TRUE(b.SprMO1());
  b.Poz1();  // the line given to the neighbour
  for (int t = 0; t < 20000 && b.Poz[2] != 1.0f; t += 10) b.Krok(10);
  ASSERT_EQ(b.Poz[2], 1.0f);
  ASSERT_FALSE(b.SprMO1());
  for (int pociag = 0; pociag < 2; ++pociag) {
    // The entry signal clear for the train, which runs onto the line's last circuit and in.
    x.kc1 = false;
    x.kpz1 = true;
    b.ZmObw1();
    x.kc1 = true;
    x.kpz1 = false;
    b.UstawZ1();
    x.Kroki(1000);
    EXPECT_EQ(b.W[1], 1) << pociag;
    EXPECT_EQ(b.Z[1], 1) << pociag;
    EXPECT_EQ(b.Ko[1], 0.0f) << pociag;  // no start block: the end block cannot be given
    EXPECT_TRUE(b.SprMO2()) << pociag;   // the neighbour may send the next one
  }
  b.Poz2();  // the neighbour gives the line back
  for (int t = 0; t < 20000 && b.Poz[1] != 1.0f; t += 10) b.Krok(10);
  ASSERT_EQ(b.Poz[1], 1.0f);
  EXPECT_EQ(b.W[1], 0);
  EXPECT_EQ(b.Z[1], 0);
  EXPECT_TRUE(b.SprMO1());
  EXPECT_TRUE(b.SprMP1());
}

}  // namespace
}  // namespace lumo
