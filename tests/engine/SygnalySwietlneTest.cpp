// Light signals: lamps composed from the lamp layout, the aspect speed, burnt bulbs, the delay of
// an indication, hold counters, flash phases, the reports and out-of-range indices.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "DziennikSilnika.h"
#include "engine/TSRK.h"
#include "platform/Czas.h"
#include "platform/Losowanie.h"
#include "platform/Strumien.h"

namespace lumo {
namespace {

using Kody = std::array<uint8_t, 9>;

// Signals on one track. Lamp indices count the layout's characters without the "-".
const std::vector<std::string> Uklad = {
    "track 0 0 33.3333 0 66.6667 0 100 0 0 -1 0 0",
    "signall S0 0 0.5 0 0 0 2 zpcpb-p 100",     // 0: z0 p1 c2 p3 b4 | p5
    "signall S1 0 0.5 0 0 0 2 zpcpb-zpw 80",    // 1: z0 p1 c2 p3 b4 | z5 p6 w7
    "signall R0 0 0.5 0 0 0 35 zpb 0",          // 2: repeater z0 p1 b2
    "signall T0 0 0.5 0 0 0 50 nb 0",           // 3: shunting n0 b1
    "signall N0 0 0.5 0 0 0 3 cb 40",           // 4: red and white only
    "signall Q0 0 0.5 0 0 0 2 zcn -40",         // 5: blue without white
    "signall B0 0 0.5 0 0 0 45 b 0",            // 6: white alone, type 40..49
    "signall B1 0 0.5 0 0 0 3 b 0",             // 7: white alone, other type
    "signall K0 0 0.5 0 0 0 12 zcp 60",         // 8: block signal
    "signall X0 0 0.5 0 0 0 61 4 0",            // 9: reports OnKnSygnToP
    "signall Y0 0 0.5 0 0 0 81 7 0",            // 10: reports OnKnSygnTr
    "signall Z0 0 0.5 0 0 0 65 4 0",            // 11: further family
};

class SygnalySw : public testy::DziennikSilnika {
 protected:
  void SetUp() override {
    UstalLosowanie(3);
    srk.WczytajUklad(Uklad);
    srk.OnKnSygnSw = [this](TSRK*, int32_t n, bool kcn, bool ko, bool kpz, bool kp, bool kz,
                            bool kb, bool ksz, bool kw24, bool kwz, bool kvm, bool kv100,
                            bool kv60, bool kv40) {
      zgloszenia.push_back({n, {kcn, ko, kpz, kp, kz, kb, ksz, kw24, kwz, kvm, kv100, kv60, kv40}});
    };
    srk.Tempo = 1.0f;
  }
  void TearDown() override { ZwolnijLosowanie(); }

  // Flags as a text: digits 1..9 set f1..f9, "w" sets w24.
  void Ustaw(int32_t n, bool zapalony, const std::string& f) {
    auto jest = [&f](char c) { return f.find(c) != std::string::npos; };
    srk.UstawSygnalSw(n, zapalony, jest('1'), jest('2'), jest('3'), jest('4'), jest('5'),
                      jest('6'), jest('7'), jest('8'), jest('9'), jest('w'));
  }
  std::string Obraz(int32_t n) {
    std::string o;
    srk.ObrazSygnaluSw(n, o);
    return o;
  }
  TSRK::TKontroleSw Kontrole(int32_t n) {
    Kody k;
    TSRK::TKontroleSw c;
    srk.LampySygnaluSw(n, k, c);
    return c;
  }

  struct Zgloszenie {
    int32_t n;
    std::array<bool, 13> k;
  };
  std::vector<Zgloszenie> zgloszenia;
};

TEST_F(SygnalySw, LampsFromTheLayoutAndTheFlags) {
  struct Przypadek {
    int32_t n;
    bool zapalony;
    std::string flagi;
    Kody kody;
    std::string obraz;
    int32_t predkosc;
  };
  const Przypadek przypadki[] = {
      // A main signal: red, proceed lamps, the lower orange and the stripes.
      {0, true, "", {0, 0, 1, 0, 0, 0}, "C", 0},
      {0, true, "15", {3, 0, 0, 0, 0, 0}, "Z", 100},
      {0, true, "1", {0, 5, 0, 0, 0, 0}, "P", 100},
      {0, true, "16", {4, 0, 0, 0, 0, 0}, "z", 100},
      {0, true, "17", {0, 6, 0, 0, 0, 0}, "p", 100},
      {0, true, "45", {3, 0, 0, 5, 0, 0}, "ZP", 40},
      {0, false, "4", {0, 5, 0, 5, 0, 0}, "PP", 40},
      {0, true, "35", {3, 0, 0, 5, 0, 5}, "ZPP", 60},
      {0, true, "25", {0, 0, 1, 0, 0, 0}, "C", 0},  // no green stripe: red instead
      {0, false, "25", {0, 0, 0, 0, 0, 0}, "", 0},
      {0, true, "8", {0, 0, 0, 0, 8, 0}, "B", 820},
      {0, true, "9", {0, 0, 1, 0, 9, 0}, "C", 40},
      {0, true, "89", {0, 0, 0, 0, 9, 0}, "", 40},
      {1, true, "25", {3, 0, 0, 5, 0, 3, 0, 0}, "ZPZ", 100},
      {1, true, "2", {0, 5, 0, 5, 0, 3, 0, 0}, "PPZ", 100},
      {1, true, "35", {3, 0, 0, 5, 0, 0, 5, 0}, "ZPP", 60},
      {1, true, "w", {0, 0, 1, 0, 0, 0, 0, 10}, "C", 0},
      // A repeater: orange only when lit, its white lamp always; no speed for the driver.
      {2, true, "", {0, 5, 8}, "PB", 65535},
      {2, false, "", {0, 0, 8}, "B", 65535},
      {2, false, "5", {3, 0, 8}, "ZB", 65535},
      // A shunting signal: white for f8, else blue when lit.
      {3, true, "", {7, 0}, "N", 800},
      {3, true, "8", {0, 8}, "B", 820},
      {3, false, "", {0, 0}, "", 800},
      // Red and white only.
      {4, true, "", {1, 0}, "C", 0},
      {4, true, "8", {0, 8}, "B", 820},
      {4, true, "9", {1, 9}, "C", 40},
      // Blue without white; a white-only repeater of 40..49 always white; else the substitute.
      {5, true, "15", {0, 0, 7}, "N", 0},
      {5, false, "", {0, 0, 0}, "", 0},
      {6, false, "", {8}, "B", 65535},
      {7, true, "", {0}, "", 0},
      {7, true, "9", {9}, "", 40},
  };
  for (const Przypadek& p : przypadki) {
    Ustaw(p.n, p.zapalony, p.flagi);
    EXPECT_EQ(srk.FSygnalySw[p.n].KodyLamp, p.kody) << p.n << " " << p.flagi;
    EXPECT_EQ(srk.FSygnalySw[p.n].FlagiLamp, p.kody) << p.n << " " << p.flagi;
    std::string o;
    EXPECT_EQ(srk.ObrazSygnaluSw(p.n, o), p.predkosc) << p.n << " " << p.flagi;
    EXPECT_EQ(o, p.obraz) << p.n << " " << p.flagi;
    EXPECT_EQ(srk.FSygnalySw[p.n].PredkoscObrazu, p.predkosc) << p.n << " " << p.flagi;
  }
}

TEST_F(SygnalySw, AspectSpeedFromTheShownLetters) {
  struct Przypadek {
    int32_t n;
    Kody kody;
    int32_t predkosc;
  };
  const Przypadek przypadki[] = {
      {8, {0, 0, 5, 3}, 60},        // "PZ" on a block signal: its own speed
      {0, {0, 5, 0, 0, 0, 3}, 40},  // "PZ" elsewhere
      {0, {3, 0, 0, 3}, 40},        // "ZZ"
      {0, {0, 4, 5, 5}, 60},        // "zPP"
      {0, {1, 8}, 820},             // "CB"
      {0, {1, 2}, 1000},            // "Cc"
      {0, {11}, 390},               // "k"
      {0, {1, 11}, 0},              // "Ck"
      {5, {3}, 40},                 // own speed -40: proceed at 40
      {5, {1, 9}, 20},              // the substitute signal on a signal of negative speed
      {11, {3}, 65535},             // further families give no speed
  };
  for (const Przypadek& p : przypadki) {
    std::array<int32_t, 9> k;
    for (int i = 0; i < 9; ++i) k[i] = p.kody[i];
    srk.UstawWskazanieSw(p.n, k, 65535, 65535);
    EXPECT_EQ(srk.FSygnalySw[p.n].PredkoscObrazu, p.predkosc) << p.n;
  }
  // A code of -1 leaves its lamp as it is.
  srk.UstawWskazanieSw(0, {-1, 8, -1, -1, -1, -1, -1, -1, -1}, 65535, 65535);
  EXPECT_EQ(Obraz(0), "CB");
}

TEST_F(SygnalySw, ChecksForThePanelAndTheBlockDevices) {
  Ustaw(0, true, "45");
  TSRK::TKontroleSw k = Kontrole(0);
  EXPECT_FALSE(k.kcn);
  EXPECT_TRUE(k.kpz);
  EXPECT_FALSE(k.kp);
  EXPECT_FALSE(k.kz);
  EXPECT_TRUE(k.kv40);
  EXPECT_FALSE(k.kvm);
  EXPECT_TRUE(srk.SygnalKzWyj(0));
  EXPECT_FALSE(srk.SygnalKz2(0));
  Ustaw(0, true, "15");
  EXPECT_TRUE(srk.SygnalKz(0));
  EXPECT_TRUE(srk.SygnalKz2(0));
  EXPECT_TRUE(srk.SygnalKpz(0));
  EXPECT_FALSE(srk.SygnalKc(0));
  Ustaw(1, true, "25w");
  EXPECT_TRUE(srk.SygnalKz1(1));
  EXPECT_TRUE(Kontrole(1).kw24);
  // A repeater showing its orange and white reports ko, not kpz.
  Ustaw(2, true, "");
  k = Kontrole(2);
  EXPECT_TRUE(k.ko);
  EXPECT_FALSE(k.kpz);
  EXPECT_TRUE(k.kb);
  EXPECT_TRUE(k.kp == false && k.kz == false);
  // Blue counts with red for kcn; the red queries see red only.
  Ustaw(3, true, "");
  EXPECT_TRUE(Kontrole(3).kcn);
  EXPECT_FALSE(srk.SygnalKc(3));
  Ustaw(0, true, "");
  EXPECT_TRUE(srk.SygnalKc(0));
  // Signals of the further families have no checks.
  srk.UstawWskazanieSw(11, {1, 3, 0, 0, 0, 0, 0, 0, 0}, 65535, 65535);
  EXPECT_FALSE(srk.SygnalKc(11));
  EXPECT_FALSE(Kontrole(11).kpz);
  srk.UstawWskazanieSw(0, {1, 12, 0, 0, 0, 0, 0, 0, 0}, 65535, 65535);
  EXPECT_TRUE(Kontrole(0).kwz);
}

TEST_F(SygnalySw, BurntBulbs) {
  // A burnt green of a main signal showing "ZP": red at the red lamp, stop, kcn.
  Ustaw(0, true, "45");
  srk.PrzepalZarowke(0, 0);
  EXPECT_EQ(srk.FSygnalySw[0].KodyLamp, (Kody{0, 0, 1, 0, 0, 0}));
  EXPECT_EQ(srk.FSygnalySw[0].FlagiLamp, (Kody{3, 0, 0, 5, 0, 0}));
  EXPECT_EQ(srk.FSygnalySw[0].PredkoscObrazu, 0);
  EXPECT_TRUE(Kontrole(0).kcn);
  EXPECT_TRUE(srk.JestPrzepalonaZarowka(0));
  // An aspect that does not need the burnt lamp shows as it is.
  Ustaw(0, true, "1");
  EXPECT_EQ(Obraz(0), "P");
  // A burnt red bulb gives no light.
  Ustaw(0, true, "");
  srk.PrzepalZarowke(0, 2);
  EXPECT_EQ(srk.FSygnalySw[0].KodyLamp, (Kody{}));
  srk.NaprawZarowki(0);
  EXPECT_FALSE(srk.JestPrzepalonaZarowka(0));
  EXPECT_EQ(Obraz(0), "C");
  // A bulb of a dark lamp changes nothing.
  srk.PrzepalZarowke(0, 5);
  EXPECT_EQ(Obraz(0), "C");
  // A repeater's burnt green shows its orange; a shunting signal's burnt white shows blue.
  Ustaw(2, false, "5");
  srk.PrzepalZarowke(2, 0);
  EXPECT_EQ(srk.FSygnalySw[2].KodyLamp, (Kody{0, 5, 8}));
  Ustaw(3, true, "8");
  srk.PrzepalZarowke(3, 1);
  EXPECT_EQ(srk.FSygnalySw[3].KodyLamp, (Kody{7, 0}));
  // A burnt W24 lamp takes the substitute signal away when it needs the W24 indicator.
  srk.UstawZezwolenieSw(1, true, true, -1);
  Uplyw(10);
  EXPECT_EQ(srk.FSygnalySw[1].KodyLamp, (Kody{0, 0, 1, 0, 9, 0, 0, 10}));
  EXPECT_TRUE(srk.SygnalSzWyj(1));
  srk.PrzepalZarowke(1, 7);
  EXPECT_EQ(srk.FSygnalySw[1].KodyLamp, (Kody{0, 0, 1, 0, 0, 0, 0, 0}));
  srk.UstawZezwolenieSw(1, true, false, -1);  // without the W24 permission it stays
  Uplyw(10);
  EXPECT_EQ(srk.FSygnalySw[1].KodyLamp, (Kody{0, 0, 1, 0, 9, 0, 0, 0}));
  EXPECT_FALSE(srk.SygnalSzWyj(1));
  EXPECT_TRUE(srk.SygnalSz(1));
}

TEST_F(SygnalySw, RandomBulbsStayAmongTheSignalsLamps) {
  // Types 60..79 draw among the first four lamps; other types among their layout's lamps.
  for (int i = 0; i < 200; ++i) {
    srk.PrzepalZarowke(11, -1);
    srk.PrzepalZarowke(4, -1);
    srk.PrzepalZarowke(0, -1);
  }
  for (int k = 0; k < 9; ++k) {
    EXPECT_EQ(srk.FSygnalySw[11].Przepalone[k], k < 4) << k;
    EXPECT_EQ(srk.FSygnalySw[4].Przepalone[k], k < 2) << k;
    EXPECT_EQ(srk.FSygnalySw[0].Przepalone[k], k < 6) << k;  // "zpcpb-p": six lamps
  }
  // Out of range bulbs do nothing.
  srk.NaprawZarowki(4);
  srk.PrzepalZarowke(4, 9);
  srk.PrzepalZarowke(4, -2);
  EXPECT_FALSE(srk.JestPrzepalonaZarowka(4));
}

TEST_F(SygnalySw, AnIndicationIsShownAfterItsDelay) {
  srk.UstawParametrySw(0, true, true, false, false, false, true, false, false, false, false, 1200,
                       65535);
  Uplyw(600);
  // The same indication again does not restart the delay.
  srk.UstawParametrySw(0, true, true, false, false, false, true, false, false, false, false, 1200,
                       65535);
  Uplyw(590);
  EXPECT_EQ(Obraz(0), "C");
  EXPECT_TRUE(zgloszenia.empty());
  Uplyw(10);
  EXPECT_EQ(Obraz(0), "Z");
  ASSERT_EQ(zgloszenia.size(), 1u);
  EXPECT_EQ(zgloszenia[0].n, 0);
  EXPECT_TRUE(zgloszenia[0].k[2]);   // kpz
  EXPECT_TRUE(zgloszenia[0].k[9]);   // kvm
  EXPECT_FALSE(zgloszenia[0].k[0]);  // kcn
  // Changed lamps are dark for 500 ms (the plan view draws them so).
  EXPECT_EQ(srk.FSygnalySw[0].CzasyLamp[0], 500);
  EXPECT_EQ(srk.FSygnalySw[0].CzasyLamp[2], 500);
  EXPECT_EQ(srk.FSygnalySw[0].CzasyLamp[1], 0);
  Uplyw(200);
  EXPECT_EQ(srk.FSygnalySw[0].CzasyLamp[0], 300);
  // A new indication with no delay still waits one sub-step.
  srk.UstawParametrySw(0, true, false, false, false, false, false, false, false, false, false, 0,
                       65535);
  EXPECT_EQ(Obraz(0), "Z");
  Uplyw(10);
  EXPECT_EQ(Obraz(0), "C");
  // The substitute permission re-applies the pending indication at the next sub-step.
  srk.UstawZezwolenieSw(0, true, false, -1);
  EXPECT_TRUE(srk.SygnalSz(0));
  Uplyw(10);
  EXPECT_EQ(srk.FSygnalySw[0].KodyLamp, (Kody{0, 0, 1, 0, 9, 0}));
  EXPECT_TRUE(zgloszenia.back().k[6]);  // ksz
}

TEST_F(SygnalySw, HoldCountersKeepProceedChecksForASecond) {
  for (bool op : {true, false}) {
    SCOPED_TRACE(op);
    srk.OpKnSygn = op;
    srk.UstawParametrySw(0, true, false, false, false, true, true, false, false, false, false, 100,
                         65535);
    Uplyw(100);
    ASSERT_EQ(Obraz(0), "ZP");
    zgloszenia.clear();
    srk.UstawParametrySw(0, true, false, false, false, false, false, false, false, false, false, 100,
                         65535);
    Uplyw(100);
    ASSERT_EQ(zgloszenia.size(), 1u);
    EXPECT_TRUE(zgloszenia[0].k[0]);       // kcn at once
    EXPECT_EQ(zgloszenia[0].k[2], op);     // kpz held with the counters
    EXPECT_EQ(zgloszenia[0].k[12], op);    // kv40 too
    EXPECT_EQ(srk.SygnalKpz(0), op);
    Uplyw(990);
    EXPECT_EQ(srk.SygnalKpz(0), op);
    EXPECT_EQ(zgloszenia.size(), 1u);
    Uplyw(10);
    EXPECT_FALSE(srk.SygnalKpz(0));
    EXPECT_FALSE(srk.SygnalKzWyj(0));
    // The counters' end is reported even though no lamp changed.
    ASSERT_EQ(zgloszenia.size(), op ? 2u : 1u);
    EXPECT_FALSE(zgloszenia.back().k[2]);
  }
}

TEST_F(SygnalySw, FlashPhases) {
  auto fazy = [this](int32_t n) {
    return std::make_pair(srk.FSygnalySw[n].Liczniki[0], srk.FSygnalySw[n].Liczniki[1]);
  };
  // From the clock: its millisecond + 500, phase 1 wrapping above 1000, phase 2 from 1000 on.
  srk.UstawCzas(KodujCzas(10, 0, 0, 250));
  srk.UstawWskazanieSw(0, {4, 0, 0, 0, 9, 0, 0, 0, 0}, 65535, 65535);
  EXPECT_EQ(fazy(0), std::make_pair(uint16_t{750}, uint16_t{750}));
  // Flashing lamps that stay lit keep their phases.
  srk.UstawCzas(KodujCzas(10, 0, 1, 700));
  srk.UstawWskazanieSw(0, {0, 6, 0, 0, 9, 0, 0, 0, 0}, 65535, 65535);
  EXPECT_EQ(fazy(0), std::make_pair(uint16_t{750}, uint16_t{750}));
  srk.UstawWskazanieSw(0, {0, 0, 1, 0, 0, 0, 0, 0, 0}, 65535, 65535);
  srk.UstawWskazanieSw(0, {2, 0, 0, 0, 9, 0, 0, 0, 0}, 65535, 65535);
  EXPECT_EQ(fazy(0), std::make_pair(uint16_t{200}, uint16_t{200}));
  srk.UstawWskazanieSw(0, {0, 0, 1, 0, 0, 0, 0, 0, 0}, 65535, 65535);
  srk.UstawCzas(KodujCzas(10, 0, 2, 500));
  srk.UstawWskazanieSw(0, {2, 0, 0, 0, 9, 0, 0, 0, 0}, 65535, 65535);
  EXPECT_EQ(fazy(0), std::make_pair(uint16_t{1000}, uint16_t{0}));
  // Given sources are taken as they are.
  srk.UstawWskazanieSw(1, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 123, 456);
  EXPECT_EQ(fazy(1), std::make_pair(uint16_t{123}, uint16_t{456}));
  // The interlocking's source reaches the lamps when the indication is applied.
  srk.UstawParametrySw(2, true, false, false, false, false, false, true, false, false, false, 100,
                       321);
  srk.FSygnalySw[2].Liczniki[0] = 7;
  srk.UstawWskazanieSw(2, {0, 0, 0, 0, 0, 0, 0, 0, 0}, -1, -1);
  Uplyw(100);
  EXPECT_EQ(srk.FSygnalySw[2].KodyLamp, (Kody{4, 0, 8}));
  EXPECT_EQ(srk.FSygnalySw[2].Liczniki[0], 321);
}

TEST_F(SygnalySw, ReportsOfTheSpecialFamilies) {
  std::vector<std::array<bool, 2>> toP;
  std::vector<std::array<bool, 10>> tr;
  srk.OnKnSygnToP = [&](TSRK*, int32_t n, bool a, bool b) {
    EXPECT_EQ(n, 9);
    toP.push_back({a, b});
  };
  srk.OnKnSygnTr = [&](TSRK*, int32_t n, bool k1, bool k2, bool k3, bool k4, bool k5, bool k6,
                       bool k7, bool k3p, bool k4p, bool k5p) {
    EXPECT_EQ(n, 10);
    tr.push_back({k1, k2, k3, k4, k5, k6, k7, k3p, k4p, k5p});
  };
  srk.UstawWskazanieSw(9, {0, 0, 5, 5, 0, 0, 0, 0, 0}, 65535, 65535);
  srk.UstawWskazanieSw(9, {8, 8, 0, 0, 0, 0, 0, 0, 0}, 65535, 65535);
  srk.UstawWskazanieSw(9, {8, 8, 0, 0, 0, 0, 0, 0, 0}, 65535, 65535);  // no change, no report
  EXPECT_EQ(toP, (std::vector<std::array<bool, 2>>{{true, false}, {false, true}}));
  // The loaded indication of types 81/82 lights lamps 3 to 5 white.
  EXPECT_EQ(srk.FSygnalySw[10].KodyLamp, (Kody{0, 0, 8, 8, 8}));
  srk.FSygnalySw[10].CzasyLamp = {};
  srk.UstawWskazanieSw(10, {-1, -1, 9, -1, -1, -1, 8, -1, -1}, 65535, 65535);
  ASSERT_EQ(tr.size(), 1u);
  EXPECT_EQ(tr[0], (std::array<bool, 10>{false, false, false, true, true, false, true, true,
                                         false, false}));
  // Any change darkens the whole board for its 500 ms.
  for (uint16_t t : srk.FSygnalySw[10].CzasyLamp) EXPECT_EQ(t, 500);
  EXPECT_TRUE(zgloszenia.empty());
}

// The pass visits only the signals with a running timer, yet as in the table's order: a delay set
// by a report's handler runs from the same sub-step for a signal further on in the table and from
// the next one for a signal before it; and a delay read with the state runs on in the engine
// that read it.
TEST_F(SygnalySw, DelaysSetByHandlersAndReadWithTheStateRunOn) {
  auto zielony = [this](int32_t n, int32_t opoznienie) {
    srk.UstawParametrySw(n, true, true, false, false, false, true, false, false, false, false,
                         opoznienie, 65535);
  };
  const auto zapisz = srk.OnKnSygnSw;
  bool raz = false;
  srk.OnKnSygnSw = [&](TSRK* e, int32_t n, bool kcn, bool ko, bool kpz, bool kp, bool kz, bool kb,
                       bool ksz, bool kw24, bool kwz, bool kvm, bool kv100, bool kv60, bool kv40) {
    zapisz(e, n, kcn, ko, kpz, kp, kz, kb, ksz, kw24, kwz, kvm, kv100, kv60, kv40);
    if (n != 4 || raz) return;
    raz = true;
    zielony(8, 10);
    zielony(1, 10);
  };
  // Signal 4 shows its white lamp after 100 ms; its report sets the others' delays.
  srk.UstawParametrySw(4, true, false, false, false, false, false, false, false, true, false, 100,
                       65535);
  Uplyw(90);
  EXPECT_FALSE(raz);
  Uplyw(10);
  ASSERT_TRUE(raz);
  EXPECT_EQ(Obraz(4), "B");
  EXPECT_EQ(Obraz(8), "Z");
  EXPECT_EQ(Obraz(1), "C");
  Uplyw(10);
  EXPECT_EQ(Obraz(1), "Z");

  zielony(0, 500);
  Uplyw(200);
  TZapisStrumienia zapis;
  srk.ZapiszStan(zapis);
  // The engine that reads it has run a while first, its own timers all run out.
  int64_t zegar = 0;
  TSRK inny([&zegar] { return zegar; });
  inny.WczytajUklad(Uklad);
  inny.Tempo = 1.0f;
  auto uplyw = [&](int32_t ms) {
    for (int32_t i = 0; i < ms; i += 10) {
      zegar += 10;
      inny.Krok();
    }
  };
  uplyw(2000);
  TOdczytStrumienia odczyt(zapis.Dane());
  ASSERT_TRUE(inny.WczytajStan(odczyt));
  inny.ZatwierdzStan();
  auto obraz = [&inny] {
    std::string o;
    inny.ObrazSygnaluSw(0, o);
    return o;
  };
  uplyw(290);
  EXPECT_EQ(obraz(), "C");
  uplyw(10);
  EXPECT_EQ(obraz(), "Z");
}

// A state read whole and put in place, then the engine's own pass after a load: a second engine on
// the same layout that listens to its light signals' reports.
struct TWczytany {
  int64_t zegar = 0;
  TSRK srk{[this] { return zegar; }};
  std::vector<int32_t> zgloszone;
  explicit TWczytany(const TSRK& zrodlo) {
    srk.WczytajUklad(Uklad);
    srk.Tempo = 1.0f;
    srk.OpKnSygn = zrodlo.OpKnSygn;
    srk.OnKnSygnSw = [this](TSRK*, int32_t n, bool, bool, bool, bool, bool, bool, bool, bool, bool, bool,
                            bool, bool, bool) { zgloszone.push_back(n); };
    TZapisStrumienia z;
    zrodlo.ZapiszStan(z);
    TOdczytStrumienia o(z.Dane());
    EXPECT_TRUE(srk.WczytajStan(o));
    srk.ZatwierdzStan();
    srk.PoWczytaniuStanu();
  }
  std::vector<uint8_t> Blok() const {
    TZapisStrumienia z;
    srk.ZapiszStan(z);
    return z.Dane();
  }
  void Uplyw(int32_t ms) {
    for (int32_t i = 0; i < ms; i += 10) {
      zegar += 10;
      srk.Krok();
    }
  }
  std::string Obraz(int32_t n) const {
    std::string o;
    srk.ObrazSygnaluSw(n, o);
    return o;
  }
};

// Lamps that a state holds against their signal's indication, with no delay running, show that
// indication once the state is loaded, as the end of its delay would have left them, and say so
// in a report: no lamp stands for good showing what its indication does not. What shows follows
// from the lamps: the shown codes and the aspect speed the drivers read.
TEST_F(SygnalySw, AfterALoadLampsShowTheirIndication) {
  srk.OpKnSygn = true;
  // S1 at proceed, commanded and its delay run out; the others at their first indication.
  srk.UstawParametrySw(1, true, true, false, false, false, true, false, false, false, false, 100, 65535);
  Uplyw(100);
  ASSERT_EQ(Obraz(1), "Z");
  ASSERT_EQ(Obraz(3), "N");
  struct TPrzypadek {
    const char* co;
    int32_t n;
    std::function<void(TSRK&)> zmien;
    bool zgloszenie = true;  // the lamps change, and the report says so
  };
  const TPrzypadek przypadki[] = {
      // The lamps lit as for proceed, the indication left at stop.
      {"proceed lamps, stop indication", 0,
       [](TSRK& e) { e.UstawSygnalSw(0, true, true, false, false, false, true, false, false, false, false, false); }},
      {"stop lamps, proceed indication", 1,
       [](TSRK& e) { e.UstawSygnalSw(1, true, false, false, false, false, false, false, false, false, false, false); }},
      {"shunting white, no shunting indication", 3,
       [](TSRK& e) { e.UstawSygnalSw(3, true, false, false, false, false, false, false, false, true, false, false); }},
      {"substitute lamp, no permission", 4,
       [](TSRK& e) { e.UstawSygnalSw(4, true, false, false, false, false, false, false, false, false, true, false); }},
      // The lamps right, what shows from them not: a green shown over the red, the speed read.
      {"shown green over the lamps' red", 0,
       [](TSRK& e) {
         e.FSygnalySw[0].KodyLamp[0] = 3;
         e.FSygnalySw[0].KodyLamp[2] = 0;
       }},
      {"aspect speed of proceed at stop", 8, [](TSRK& e) { e.FSygnalySw[8].PredkoscObrazu = 60; }, false},
  };
  const TWczytany wzor(srk);
  ASSERT_TRUE(wzor.zgloszone.empty());
  const std::vector<uint8_t> blokWzoru = wzor.Blok();
  for (const TPrzypadek& p : przypadki) {
    SCOPED_TRACE(p.co);
    // The engine that writes the state is put back to the pattern each time.
    TOdczytStrumienia o(blokWzoru);
    ASSERT_TRUE(srk.WczytajStan(o));
    srk.ZatwierdzStan();
    p.zmien(srk);
    const TSygnalSw& przed = srk.FSygnalySw[p.n];
    ASSERT_TRUE(przed.FlagiLamp != wzor.srk.FSygnalySw[p.n].FlagiLamp ||
                przed.KodyLamp != wzor.srk.FSygnalySw[p.n].KodyLamp ||
                przed.PredkoscObrazu != wzor.srk.FSygnalySw[p.n].PredkoscObrazu);
    TWczytany w(srk);
    const TSygnalSw& s = w.srk.FSygnalySw[p.n];
    const TSygnalSw& z = wzor.srk.FSygnalySw[p.n];
    EXPECT_EQ(s.FlagiLamp, z.FlagiLamp);
    EXPECT_EQ(s.KodyLamp, z.KodyLamp);
    EXPECT_EQ(s.PredkoscObrazu, z.PredkoscObrazu);
    EXPECT_EQ(w.zgloszone, p.zgloszenie ? std::vector<int32_t>{p.n} : std::vector<int32_t>{});
    // Every other signal as it was.
    for (size_t i = 0; i < w.srk.FSygnalySw.size(); ++i) {
      if (static_cast<int32_t>(i) != p.n) {
        EXPECT_EQ(w.srk.FSygnalySw[i].KodyLamp, wzor.srk.FSygnalySw[i].KodyLamp) << i;
      }
    }
  }
}

// A state the engine wrote itself loads to itself: with delays running, a substitute permission, a
// burnt bulb and checks still held, the pass after a load changes nothing and reports nothing, and
// a change counting down its delay ends as in the engine that wrote it.
TEST_F(SygnalySw, AfterALoadAStateTheEngineWroteStaysAndRunsOnAlike) {
  srk.OpKnSygn = true;
  srk.UstawParametrySw(0, true, false, false, false, true, true, false, false, false, false, 100, 65535);
  srk.UstawZezwolenieSw(4, true, false, -1);
  srk.PrzepalZarowke(1, 2);
  Uplyw(100);
  // 0 goes back to stop (its proceed checks held for a second), 1 to proceed with 300 ms to go.
  srk.UstawParametrySw(0, true, false, false, false, false, false, false, false, false, false, 100, 65535);
  srk.UstawParametrySw(1, true, true, false, false, false, true, false, false, false, false, 500, 65535);
  Uplyw(200);
  ASSERT_GT(srk.FSygnalySw[1].Opoznienie, 0);
  ASSERT_TRUE(srk.SygnalKpz(0) && Obraz(0) == "C");
  TWczytany w(srk);
  TZapisStrumienia z;
  srk.ZapiszStan(z);
  EXPECT_EQ(w.Blok(), z.Dane());
  EXPECT_TRUE(w.zgloszone.empty());
  for (int ms = 0; ms < 1500; ms += 10) {
    Uplyw(10);
    w.Uplyw(10);
    ASSERT_EQ(w.Obraz(1), Obraz(1)) << ms;
  }
  EXPECT_EQ(Obraz(1), "Z");
  TZapisStrumienia z2;
  srk.ZapiszStan(z2);
  EXPECT_EQ(w.Blok(), z2.Dane());
}

TEST_F(SygnalySw, IndexOutOfRangeDoesNothing) {
  const int32_t poza[] = {-1, static_cast<int32_t>(Uklad.size() - 1)};
  for (int32_t n : poza) {
    srk.UstawParametrySw(n, true, true, true, true, true, true, true, true, true, true, 10, 1);
    srk.UstawZezwolenieSw(n, true, true, 1);
    srk.UstawSygnalSw(n, true, true, true, true, true, true, true, true, true, true, true);
    srk.UstawWskazanieSw(n, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 1, 1);
    srk.OdswiezSygnalSw(n, true);
    srk.PrzepalZarowke(n, -1);
    srk.NaprawZarowki(n);
    std::string o = "x";
    EXPECT_EQ(srk.ObrazSygnaluSw(n, o), 0);
    EXPECT_EQ(o, "");
    Kody k;
    k.fill(7);
    TSRK::TKontroleSw c;
    c.kcn = true;
    srk.LampySygnaluSw(n, k, c);
    EXPECT_EQ(k, Kody{});
    EXPECT_FALSE(c.kcn);
    EXPECT_FALSE(srk.JestPrzepalonaZarowka(n));
    EXPECT_FALSE(srk.SygnalKc(n) || srk.SygnalKpz(n) || srk.SygnalKz(n) || srk.SygnalKz1(n) ||
                 srk.SygnalKz2(n) || srk.SygnalKzWyj(n) || srk.SygnalSz(n) || srk.SygnalSzWyj(n));
  }
  EXPECT_TRUE(zgloszenia.empty());
}

}  // namespace
}  // namespace lumo
