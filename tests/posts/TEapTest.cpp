// The relay line block: its permission, departure and end-block cycle, the bell pulse, the Pwl
// hold and what it reports, stepped with a fake clock.
#include <gtest/gtest.h>

#include <vector>

#include "posts/TEap.h"

namespace lumo {
namespace {

// Drives both ends of one line block without a station around it: the block's questions are
// answered from plain flags, and its indications and change notices are collected for the tests to
// inspect. A test sets flags or block fields, calls an operation, then advances time with Kroki,
// because the countdowns and reports progress in Krok. The callbacks hold a pointer to this
// object, so a Blokada must not be copied or moved after it is built.
struct Blokada {
  TEap e;
  bool kc1 = true, kpz1 = false, s1 = false, sz1 = false;
  bool kc2 = true, kpz2 = false, s2 = false, sz2 = false;
  std::vector<TKontrolaEap> kontrole1, kontrole2;
  int zmianyObwS = 0;

  Blokada() {
    e.OnKontrola1 = [this](TEap*, const TKontrolaEap& k) { kontrole1.push_back(k); };
    e.OnKontrola2 = [this](TEap*, const TKontrolaEap& k) { kontrole2.push_back(k); };
    e.OnSprKc1 = [this](TEap*) { return kc1; };
    e.OnSprKpz1 = [this](TEap*) { return kpz1; };
    e.OnSprS1 = [this](TEap*) { return s1; };
    e.OnSprSz1 = [this](TEap*) { return sz1; };
    e.OnSprKc2 = [this](TEap*) { return kc2; };
    e.OnSprKpz2 = [this](TEap*) { return kpz2; };
    e.OnSprS2 = [this](TEap*) { return s2; };
    e.OnSprSz2 = [this](TEap*) { return sz2; };
    e.OnZmObwS = [this](TEap*) { ++zmianyObwS; };
  }
  // Only whole steps are taken, so a time that is no multiple of dt runs over: 25 ms with dt 10
  // makes three steps, 30 ms in all.
  void Kroki(int ms, int dt = 10) {
    for (int t = 0; t < ms; t += dt) e.Krok(dt);
  }
};

// The values of an indication text, in order.
std::vector<bool> Wartosci(const std::string& tekst) {
  // A value is written as 0 or -1, so the text's length depends on how many are true and a
  // character index is not a value index. The minus sign marks a true value and the extra ++i
  // jumps over its digit: "0-10" gives false, true, false.
  std::vector<bool> w;
  for (size_t i = 0; i < tekst.size(); ++i) {
    if (tekst[i] == '-') {
      w.push_back(true);
      ++i;
    } else {
      w.push_back(false);
    }
  }
  return w;
}

TEST(TEap, FirstStepReportsEverythingThenOnlyChanges) {
  Blokada d;
  d.e.Krok(10);
  EXPECT_EQ(d.zmianyObwS, 1);
  EXPECT_EQ(d.kontrole1.size(), 1u);
  EXPECT_EQ(d.kontrole2.size(), 1u);
  EXPECT_EQ(Wartosci(d.e.TekstKontroli1).size(), 15u);
  d.Kroki(1000);
  EXPECT_EQ(d.zmianyObwS, 1);
  EXPECT_EQ(d.kontrole1.size(), 1u);
  EXPECT_EQ(d.kontrole2.size(), 1u);
}

// The neighbour asks, the station gives permission: 4000 ms, then the relays change over.
TEST(TEap, PermissionRuns4000ms) {
  Blokada d;
  d.e.Krok(10);
  ASSERT_TRUE(d.e.Wbl2());
  d.e.Krok(10);
  EXPECT_TRUE(d.kontrole1.back().przb);
  EXPECT_TRUE(d.kontrole1.back().dzw) << "the request rings at the station";
  d.e.Poz1();
  EXPECT_EQ(d.e.Poz[1], 4000);
  d.e.Krok(10);
  EXPECT_TRUE(d.kontrole1.back().poz);
  EXPECT_FALSE(d.kontrole1.back().dzw) << "the bell stops while the permission runs";
  // One step has already run since Poz1, so 4000 - 10 - 3980 leaves 10 ms and the next step is the
  // one that changes the relays over.
  d.Kroki(3980);
  EXPECT_EQ(d.e.Poz[1], 10);
  EXPECT_EQ(d.e.Dp[1], 0);
  // Counted before the deciding step, so that the later check proves this step made exactly one
  // new report for end 2.
  const size_t przed = d.kontrole2.size();
  d.e.Krok(10);
  EXPECT_EQ(d.e.Dp[1], 1);
  EXPECT_EQ(d.e.Lzs[1], 1);
  EXPECT_EQ(d.e.Op[2], 1);
  EXPECT_EQ(d.e.Pwl[2], 3000);
  EXPECT_EQ(d.e.Wbl[2], 0);
  EXPECT_TRUE(d.e.SprMO2());
  EXPECT_FALSE(d.e.SprMW2());
  // The indication of this step still shows the request; the stored text already the new value.
  ASSERT_EQ(d.kontrole2.size(), przed + 1);
  EXPECT_TRUE(d.kontrole2.back().wbl);
  const std::vector<bool> w = Wartosci(d.e.TekstKontroli2);
  EXPECT_TRUE(w[7]);
  EXPECT_FALSE(w[8]);
  EXPECT_TRUE(d.kontrole1.back().przb) << "permission given away and locked at the station";
  EXPECT_FALSE(d.kontrole1.back().poz);
}

TEST(TEap, EndBlockRuns6500msWithOneBellPulse) {
  Blokada d;
  d.e.Krok(10);
  d.e.Dp[1] = 1;
  d.e.Op[2] = 1;
  d.e.Zwbl[1] = 1;
  int impulsy = 0, t = 0, poczatekImpulsu = -1, dlugoscImpulsu = 0;
  int32_t poprzedni = 0;
  // The body must run once before the condition is tested: Zp[2] is still 0 here and only the
  // first step starts the cycle.
  do {
    d.e.Krok(10);
    t += 10;
    // Between pulses Dzwonek only falls or stays at 0, so a rise from the previous step marks the
    // start of a new pulse.
    if (d.e.Dzwonek > poprzedni) {
      ++impulsy;
      poczatekImpulsu = t;
    }
    // The starting step already takes its 10 ms off the 500, so the values seen are 490 down to
    // 10: 49 steps, hence 490.
    if (d.e.Dzwonek > 0) dlugoscImpulsu += 10;
    poprzedni = d.e.Dzwonek;
    ASSERT_LE(t, 7000);
  } while (d.e.Zp[2] > 0);
  EXPECT_EQ(t, 6500);
  EXPECT_EQ(impulsy, 1);
  EXPECT_EQ(poczatekImpulsu, 3000) << "when Zp passes 3500";
  EXPECT_EQ(dlugoscImpulsu, 490) << "500 ms, counted from the step that started it";
  EXPECT_EQ(d.e.Zwbl[1], 0);
  EXPECT_EQ(d.e.Dp[1], 0);
  EXPECT_EQ(d.e.Op[2], 0);
  // Long enough to expose a cycle that keeps restarting: after 10000 ms it would be about 3500 ms
  // into its second run and Zp[2] would not be 0.
  d.Kroki(10000);
  EXPECT_EQ(d.e.Zp[2], 0) << "the cycle is not started again";
  EXPECT_FALSE(d.kontrole1.back().dzw);
}

// A single step takes Zp[2] from 3600 past the bell point at 3500 and on to 0. Starting the bell
// on the way must not keep the end-of-cycle clearing from happening.
TEST(TEap, OneLongStepPastTheBellEndsTheCycle) {
  Blokada d;
  d.e.Krok(10);
  d.e.Zwbl[1] = 1;
  d.e.Dp[1] = 1;
  d.e.Zp[2] = 3600;
  d.e.Krok(3600);
  EXPECT_EQ(d.e.Zp[2], 0);
  EXPECT_EQ(d.e.Zwbl[1], 0);
  EXPECT_EQ(d.e.Dp[1], 0);
}

// The station asks, the neighbour gives, the train leaves on the exit signal and the neighbour
// gives the end block: back to rest.
TEST(TEap, DepartureCycleBackToRest) {
  Blokada d;
  d.e.Krok(10);
  ASSERT_TRUE(d.e.Wbl1());
  d.e.Poz2();
  d.Kroki(4000);
  ASSERT_EQ(d.e.Op[1], 1);
  EXPECT_EQ(d.e.Pwl[1], 3000);
  EXPECT_TRUE(d.e.SprMO1());
  d.Kroki(5000);
  EXPECT_EQ(d.e.Pwl[1], 3000) << "a held Pwl does not count";
  EXPECT_TRUE(d.kontrole1.back().odjb);
  // Clearing the signal drops the held 3000 to 1700 and starts the count. The two single steps
  // below bring it to 1680, so the 1700 ms run after them is enough to reach 0.
  d.e.SemWyj1(true);
  EXPECT_EQ(d.e.Pwl[1], 1700);
  d.e.Krok(10);
  EXPECT_EQ(d.e.pWy[2], 1);
  EXPECT_TRUE(d.e.SprMO1()) << "signal clear";
  d.e.SemWyj1(false);
  d.e.Krok(10);
  EXPECT_EQ(d.e.Lzs[2], 0) << "the exit signal is back at stop";
  EXPECT_FALSE(d.e.SprMO1());
  d.Kroki(1700);
  EXPECT_EQ(d.e.Pwl[1], 0);
  // The train reaches the neighbour.
  d.kc2 = false;
  d.kpz2 = true;
  d.e.ZmObw2();
  d.e.UstawZ2();
  EXPECT_FALSE(d.e.SprMP2());
  // Only kc2 is put back; kpz2 stays true, and the end block is still given.
  d.kc2 = true;
  EXPECT_TRUE(d.e.Ko2());
  d.Kroki(6500);
  EXPECT_EQ(d.e.Op[1], 0);
  EXPECT_EQ(d.e.Dp[2], 0);
  EXPECT_EQ(d.e.W[2], 0);
  EXPECT_EQ(d.e.Zwbl[2], 0);
  EXPECT_TRUE(d.e.SprMW2());
}

// Each refusal gets its own block, since a request accepted in one case would itself refuse the
// next and hide the reason being tested.
TEST(TEap, RequestsRefusedWhileACycleRuns) {
  Blokada d;
  EXPECT_TRUE(d.e.Wbl1());
  EXPECT_FALSE(d.e.Wbl1()) << "already asked";
  EXPECT_FALSE(d.e.Wbl2()) << "the station has asked";
  Blokada o;
  o.e.oWbl[1] = 1;
  EXPECT_FALSE(o.e.Wbl1());
  EXPECT_EQ(o.e.Wbl[1], 0);
  Blokada p;
  p.e.Op[1] = 1;
  EXPECT_FALSE(p.e.Wbl1());
}

TEST(TEap, CancellingARequestReportsTheWorkingByte) {
  Blokada d;
  d.e.Wbl1();
  EXPECT_TRUE(d.e.oWbl1());
  EXPECT_EQ(d.e.Wbl[1], 0);
  Blokada z;
  z.e.Dziala = false;
  // The result alone does not tell a refusal from an accepted request on a block that is out of
  // order, so the relay field is checked as well.
  EXPECT_FALSE(z.e.Wbl1()) << "accepted but reported false";
  EXPECT_EQ(z.e.Wbl[1], 1);
  EXPECT_FALSE(z.e.oWbl1());
  EXPECT_EQ(z.e.Wbl[1], 0);
  EXPECT_TRUE(z.e.Awaria());
  // A permission obtained and not used is given back; the giver's end block follows.
  Blokada g;
  g.e.Op[1] = 1;
  g.e.Pwl[1] = 3000;
  g.e.Dp[2] = 1;
  EXPECT_TRUE(g.e.oWbl1());
  EXPECT_EQ(g.e.oWbl[1], 1);
  EXPECT_EQ(g.e.Op[1], 0);
  // The call returns false yet sets Zwbl[2], which starts the 6500 ms end-block cycle that finally
  // clears oWbl[1] and Dp[2].
  EXPECT_FALSE(g.e.oWbl2()) << "rule 3 does not count";
  EXPECT_EQ(g.e.Zwbl[2], 1);
  g.Kroki(6500);
  EXPECT_EQ(g.e.oWbl[1], 0);
  EXPECT_EQ(g.e.Dp[2], 0);
}

TEST(TEap, EndBlockQueriesAndKeeperConfirmation) {
  TEap e;
  e.Dp[1] = 1;
  e.Z[1] = 1;
  EXPECT_FALSE(e.Ko1()) << "nothing assigned: always refused";
  Blokada d;
  d.e.Dp[1] = 1;
  d.e.Z[1] = 1;
  EXPECT_TRUE(d.e.Ko1()) << "no keeper question: not needed";
  Blokada k;
  bool wyciagniety = false;
  int pytania = 0;
  k.e.OnSprdSKP1 = [&](TEap*) {
    ++pytania;
    return wyciagniety;
  };
  k.e.Dp[1] = 1;
  k.e.Z[1] = 1;
  EXPECT_FALSE(k.e.Ko1());
  k.e.Dp[1] = 0;
  EXPECT_FALSE(k.e.Ko1());
  // The second call had no given permission (Dp 0) and was bound to fail, yet the question was
  // still put. A handler with side effects must expect a call on each attempt.
  EXPECT_EQ(pytania, 2) << "asked before anything else";
  k.e.Dp[1] = 1;
  k.e.SKP[1] = 1;
  EXPECT_TRUE(k.e.Ko1());
  // The granted end block left Zwbl[1] set; it is cleared by hand so that the next attempts depend
  // only on the keeper's answer and the route.
  k.e.Zwbl[1] = 0;
  k.e.SKP[1] = 0;
  wyciagniety = true;
  k.s1 = true;
  EXPECT_FALSE(k.e.Ko1()) << "route into the track still set";
  k.s1 = false;
  EXPECT_TRUE(k.e.Ko1());
}

TEST(TEap, ExitSignalAtStopLeavesACountingPwl) {
  Blokada d;
  d.e.Op[1] = 1;
  d.e.Pwl[1] = 3000;
  d.e.SemWyj1(true);
  d.Kroki(500);
  EXPECT_EQ(d.e.Pwl[1], 1200);
  // The count is not stopped by the signal: 1700 - 500 = 1200 while it is clear, then 1200 - 500 =
  // 700 after it returns to stop.
  d.e.SemWyj1(false);
  EXPECT_EQ(d.e.Pml[1], 0);
  d.Kroki(500);
  EXPECT_EQ(d.e.Pwl[1], 700);
  d.e.KasujPwl1();
  EXPECT_EQ(d.e.Pwl[1], 700) << "only a held Pwl is cleared from the desk";
}

TEST(TEap, TrackChangeSetsWOnlyForAGivenPermission) {
  Blokada d;
  d.kc1 = false;
  d.kpz1 = true;
  d.e.ZmObw1();
  EXPECT_EQ(d.e.W[1], 0);
  d.e.Dp[1] = 1;
  d.e.ZmObw1();
  EXPECT_EQ(d.e.W[1], 1);
  d.e.UstawZ1();
  EXPECT_EQ(d.e.Z[1], 1);
  d.e.BLSKP1();
  EXPECT_EQ(d.e.SKP[1], 1);
  d.e.Krok(10);
  EXPECT_TRUE(d.kontrole1.back().ko);
  EXPECT_TRUE(d.kontrole1.back().skp);
  Blokada a;
  a.e.Dp[1] = 1;
  // The signal flags keep their defaults here, so W[1] can only come from the auxiliary request,
  // which the track change then uses up.
  a.e.dKo1();
  EXPECT_EQ(a.e.dKo[1], 1);
  a.e.ZmObw1();
  EXPECT_EQ(a.e.W[1], 1) << "the auxiliary request stands for the signal";
  EXPECT_EQ(a.e.dKo[1], 0);
}

}  // namespace
}  // namespace lumo
