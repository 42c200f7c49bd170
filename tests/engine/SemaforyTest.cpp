// Arm and disc signals: arm motion and its paces, contacts, the aspect speed, lamps from an
// indication, the lamp checks, flash phases, a pending indication and out-of-range indices.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/TSRK.h"
#include "platform/Czas.h"
#include "platform/Losowanie.h"
#include "platform/Strumien.h"

namespace lumo {
namespace {

const std::vector<std::string> Uklad = {
    "track 0 0 33.3333 0 66.6667 0 100 0 0 -1 0 0",
    "signalm S0 0 0.5 0 0 0 0 7 60",     // 0: two-position, lamp layout 7, own speed 60
    "signalm S1 0 0.5 0 0 0 12 0 0",     // 1: five-position
    "signalm S2 0 0.5 0 0 0 10 0 0",     // 2: disc
    "signalm S3 0 0.5 0 0 0 11 0 0",     // 3: disc
    "signalm S4 0 0.5 0 0 0 2 3 -40",    // 4: lamp layout 3, own speed -40
    "signalm S5 0 0.5 0 0 0 106 1 0",    // 5: crossed out, no lamps from indications
    "signalm S6 0 0.5 0 0 0 105 5 0",    // 6: crossed out type 5
};

class Semafory : public ::testing::Test {
 protected:
  void SetUp() override {
    UstalLosowanie(5);
    srk.WczytajUklad(Uklad);
    srk.OnRuchSygnKs = [this](TSRK*, int32_t n, float p) { ruchy.push_back({n, p}); };
    srk.OnStykRam = [this](TSRK*, int32_t n, int32_t s) { styki.push_back({n, s}); };
    srk.OnKnSygnKsS = [this](TSRK*, int32_t n, bool ko, bool kpz, bool ksz, bool kw24) {
      kontrole.push_back({n, {ko, kpz, ksz, kw24}});
    };
    srk.Tempo = 1.0f;
  }
  void TearDown() override { ZwolnijLosowanie(); }

  // One step of 100 ms (a single sub-step).
  void Krok100(int razy = 1) {
    for (int i = 0; i < razy; ++i) {
      teraz += 100;
      srk.Krok();
    }
  }
  std::array<uint8_t, 3> Lampy(int32_t n) {
    std::array<uint8_t, 3> k;
    std::string l;
    bool a, b, c, d;
    srk.LampySygnaluKs(n, k, l, a, b, c, d);
    return k;
  }

  int64_t teraz = 0;
  TSRK srk{[this] { return teraz; }};
  std::vector<std::pair<int32_t, float>> ruchy;
  std::vector<std::pair<int32_t, int32_t>> styki;
  std::vector<std::pair<int32_t, std::array<bool, 4>>> kontrole;
};

TEST_F(Semafory, ArmMovesOutwardAtItsPaceAndReportsContacts) {
  srk.UstawKs(0, 1, 0);  // the built-in pace: 1500 ms per unit outwards
  EXPECT_EQ(srk.FSygnalyKs[0].Cel, 1);
  Krok100();
  EXPECT_NEAR(srk.KatKs(0), 100.0f / 1500.0f, 1e-6);
  Krok100(13);
  EXPECT_LT(srk.KatKs(0), 1.0f);
  Krok100();
  EXPECT_EQ(srk.KatKs(0), 1.0f);
  EXPECT_EQ(srk.FSygnalyKs[0].Cel, -2);
  EXPECT_EQ(ruchy.size(), 15u);
  EXPECT_EQ(styki, (std::vector<std::pair<int32_t, int32_t>>{{0, 1}}));
  EXPECT_EQ(srk.PolozenieKs(0), 1);
  EXPECT_EQ(srk.FSygnalyKs[0].SlowoB, 60);  // arm up: the signal's own speed
  Krok100(3);
  EXPECT_EQ(ruchy.size(), 15u);  // an arm at its target stands
}

TEST_F(Semafory, ArmFallsBackToRestQuickerAsItNears) {
  srk.FSygnalyKs[0].Polozenie = 1.0f;
  srk.UstawKs(0, 0, 0);
  Krok100();
  // 200 + 400 ms per unit at the start.
  EXPECT_NEAR(srk.KatKs(0), 1.0f - 100.0f / 600.0f, 1e-6);
  Krok100();
  EXPECT_NEAR(srk.KatKs(0), 1.0f - 100.0f / 600.0f - 100.0f / 533.0f, 1e-5);
  int kroki = 2;
  for (; kroki < 20 && srk.FSygnalyKs[0].Cel != -2; ++kroki) Krok100();
  EXPECT_EQ(srk.KatKs(0), 0.0f);
  EXPECT_LT(kroki, 7);  // far quicker than the 10 steps of 1500 ms per unit
  EXPECT_EQ(styki, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}}));
  EXPECT_EQ(srk.FSygnalyKs[0].SlowoB, 0);
  // A given pace is kept both ways; -1 is reached through the contacts 0 and -1.
  styki.clear();
  srk.UstawKs(0, -1, 1000);
  Krok100(10);
  EXPECT_NEAR(srk.KatKs(0), -1.0f, 1e-6);
  EXPECT_EQ(srk.FSygnalyKs[0].Cel, -2);
  EXPECT_EQ(styki, (std::vector<std::pair<int32_t, int32_t>>{{0, -1}}));
  EXPECT_EQ(srk.FSygnalyKs[0].SlowoB, 40);
  // Targets beyond the positions of a two-position signal are held at its end.
  srk.UstawKs(0, 2, 0);
  EXPECT_EQ(srk.FSygnalyKs[0].Cel, 1);
  srk.UstawKs(0, -7, 0);
  EXPECT_EQ(srk.FSygnalyKs[0].Cel, -2);
}

TEST_F(Semafory, FivePositionSignal) {
  srk.UstawKs(1, 2, 500);
  std::vector<int32_t> predkosci;
  for (int i = 0; i < 12; ++i) {
    Krok100();
    predkosci.push_back(srk.FSygnalyKs[1].SlowoB);
  }
  EXPECT_NEAR(srk.KatKs(1), 2.0f, 1e-6);
  EXPECT_EQ(styki, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {1, 2}}));
  EXPECT_EQ(predkosci.front(), 780);
  EXPECT_EQ(predkosci[3], 781);  // 0.8
  EXPECT_EQ(predkosci.back(), 782);
  EXPECT_EQ(srk.PolozenieKs(1), 2);
  // -1 leaves the arm where it is.
  srk.UstawKs(1, -1, 500);
  EXPECT_EQ(srk.FSygnalyKs[1].Cel, -2);
  Krok100();
  EXPECT_NEAR(srk.KatKs(1), 2.0f, 1e-6);
  // To the middle position from above, and the target is held at 2.
  srk.UstawKs(1, 1, 500);
  Krok100(6);
  EXPECT_NEAR(srk.KatKs(1), 1.0f, 1e-5);
  EXPECT_EQ(styki.back(), std::make_pair(1, 1));
  srk.UstawKs(1, 9, 0);
  EXPECT_EQ(srk.FSygnalyKs[1].Cel, 2);
}

TEST_F(Semafory, AspectSpeedFromTheArmAndTheLamps) {
  struct Przypadek {
    int32_t n;
    float p;
    uint8_t lampa;
    uint16_t predkosc;
  };
  const Przypadek przypadki[] = {
      {0, 0.6f, 0, 60},  {0, 0.5f, 0, 0},   {0, -0.6f, 0, 40}, {0, 0.0f, 9, 40},
      {4, 1.0f, 0, 40},  {4, 0.0f, 9, 20},  {2, 0.6f, 0, 820}, {2, 0.4f, 0, 0},
      {3, 0.6f, 0, 820}, {3, 0.0f, 0, 800}, {1, 1.6f, 0, 782}, {1, 0.4f, 0, 780},
      {5, 1.0f, 0, 65535}, {6, 1.0f, 0, 65535},
  };
  for (const Przypadek& p : przypadki) {
    srk.FSygnalyKs[p.n].Polozenie = p.p;
    srk.UstawWskazanieKs(p.n, {p.lampa, 0, 0}, 65535, 65535);
    EXPECT_EQ(srk.FSygnalyKs[p.n].SlowoB, p.predkosc) << p.n << " " << p.p;
    // The substitute-lamp flag is kept by the types 0..5 only.
    const bool typ05 = p.n == 0 || p.n == 4;
    EXPECT_EQ(srk.FSygnalyKs[p.n].Bajty2[6], typ05 && p.lampa == 9 ? 1 : 0) << p.n;
  }
}

TEST_F(Semafory, LampsFromAnIndication) {
  struct Przypadek {
    int uklad;
    int32_t kod;
    std::string flagi;  // digits 1..5: f1..f5
    std::array<uint8_t, 3> lampy;
  };
  const Przypadek przypadki[] = {
      {1, 1, "5", {10, 0, 0}}, {1, 1, "", {0, 0, 0}},
      {2, 1, "4", {6, 0, 0}},  {2, 1, "", {5, 0, 0}},   {2, 0, "", {0, 0, 0}},
      {3, 1, "2", {3, 0, 0}},  {3, 1, "3", {4, 0, 0}},  {3, 1, "4", {0, 6, 0}}, {3, 1, "", {0, 5, 0}},
      {4, 0, "1", {9, 0, 0}},  {5, 0, "15", {9, 10, 0}},
      {6, 1, "1", {9, 5, 0}},  {6, 0, "4", {0, 6, 0}},
      {7, 1, "12", {9, 3, 0}}, {7, 1, "3", {0, 4, 0}},  {7, 1, "", {0, 0, 5}},  {7, 0, "4", {0, 0, 6}},
      {7, 0, "", {0, 0, 0}},
  };
  for (const Przypadek& p : przypadki) {
    srk.FSygnalyKs[0].P1 = static_cast<float>(p.uklad);
    auto jest = [&p](char c) { return p.flagi.find(c) != std::string::npos; };
    srk.UstawSygnalKs(0, p.kod, jest('1'), jest('2'), jest('3'), jest('4'), jest('5'));
    EXPECT_EQ(Lampy(0), p.lampy) << p.uklad << " " << p.kod << " " << p.flagi;
  }
  // Types other than 0..5 (and 100..105) take no lamps from an indication.
  srk.UstawSygnalKs(5, 1, true, true, true, true, true);
  EXPECT_EQ(Lampy(5), (std::array<uint8_t, 3>{}));
  srk.UstawSygnalKs(6, 1, true, false, false, false, true);
  EXPECT_EQ(Lampy(6), (std::array<uint8_t, 3>{9, 10, 0}));
}

TEST_F(Semafory, LampChecksAreReportedWhenTheLettersChange) {
  kontrole.clear();
  struct Przypadek {
    std::array<int32_t, 3> kody;
    std::string litery;
    std::array<bool, 4> k;  // ko, kpz, ksz, kw24
  };
  const Przypadek przypadki[] = {
      {{5, 0, 0}, "P", {true, false, false, false}},
      {{9, 5, 0}, "bP", {true, false, true, false}},
      {{3, 0, 0}, "Z", {false, true, false, false}},
      {{10, 0, 0}, "W", {false, false, false, true}},
      {{9, 0, 0}, "b", {false, false, true, false}},
      {{9, 0, 3}, "bZ", {false, true, true, false}},
  };
  for (const Przypadek& p : przypadki) {
    srk.UstawWskazanieKs(4, p.kody, 65535, 65535);
    std::array<uint8_t, 3> k;
    std::string l;
    std::array<bool, 4> c;
    srk.LampySygnaluKs(4, k, l, c[0], c[1], c[2], c[3]);
    EXPECT_EQ(l, p.litery);
    EXPECT_EQ(c, p.k) << p.litery;
    ASSERT_FALSE(kontrole.empty());
    EXPECT_EQ(kontrole.back(), std::make_pair(4, p.k)) << p.litery;
  }
  EXPECT_EQ(kontrole.size(), 6u);
  // The same letters again report nothing; a changed lamp is dark for 500 ms.
  srk.FSygnalyKs[4].CzasyLamp = {};
  srk.UstawWskazanieKs(4, {9, -1, 3}, 65535, 65535);
  EXPECT_EQ(kontrole.size(), 6u);
  srk.UstawWskazanieKs(4, {9, 5, -1}, 65535, 65535);
  EXPECT_EQ(srk.FSygnalyKs[4].CzasyLamp, (std::array<uint16_t, 3>{0, 500, 0}));
  Krok100(2);
  EXPECT_EQ(srk.FSygnalyKs[4].CzasyLamp, (std::array<uint16_t, 3>{0, 300, 0}));
  // A burnt lamp (kept in the state file) is shown dark.
  srk.FSygnalyKs[4].Bajty[6] = 1;
  srk.OdswiezSygnalKs(4);
  EXPECT_EQ(Lampy(4), (std::array<uint8_t, 3>{0, 5, 3}));
}

TEST_F(Semafory, FlashPhasesAndAPendingIndication) {
  srk.UstawCzas(KodujCzas(8, 0, 0, 600));
  srk.UstawWskazanieKs(0, {4, 9, 0}, 65535, 65535);
  EXPECT_EQ(srk.FSygnalyKs[0].Fazy, (std::array<uint16_t, 2>{100, 100}));
  srk.UstawCzas(KodujCzas(8, 0, 0, 200));
  srk.UstawWskazanieKs(0, {6, 9, 0}, 65535, 65535);  // still flashing: phases kept
  EXPECT_EQ(srk.FSygnalyKs[0].Fazy, (std::array<uint16_t, 2>{100, 100}));
  srk.UstawWskazanieKs(0, {0, 0, 0}, 11, 22);
  srk.UstawWskazanieKs(0, {4, 9, 0}, 11, 22);
  EXPECT_EQ(srk.FSygnalyKs[0].Fazy, (std::array<uint16_t, 2>{11, 22}));
  // Only a loaded state carries a pending indication: code 1 with f4 after 300 ms.
  TSygnalKs& s = srk.FSygnalyKs[0];
  s.P1 = 7;
  s.Bajty2 = {1, 0, 0, 0, 1, 0, 0};
  s.SlowoA = 300;
  Krok100(2);
  EXPECT_EQ(Lampy(0), (std::array<uint8_t, 3>{4, 9, 0}));
  Krok100();
  EXPECT_EQ(Lampy(0), (std::array<uint8_t, 3>{0, 0, 6}));
  EXPECT_EQ(s.SlowoA, 0);
}

// After a load an arm signal's lamps show its pending indication when no delay runs, and the
// aspect the drivers read follows from the arm and the lamps; a delay still running ends as it
// would have.
TEST_F(Semafory, AfterALoadLampsAndAspectFollowTheIndicationAndTheArm) {
  srk.FSygnalyKs[0].Polozenie = 1.0f;
  srk.StanRysunkuKs(0);
  ASSERT_EQ(srk.FSygnalyKs[0].SlowoB, 60);
  TSygnalKs& s0 = srk.FSygnalyKs[0];
  TSygnalKs& s4 = srk.FSygnalyKs[4];
  // S0 shows a substitute lamp its indication (none) does not light; S4 shows the green lamp an
  // indication set on it lights, and reads as proceed with its arm at rest; S6's lamps wait 300 ms
  // for their indication.
  s0.Bajty = {9, 0, 0, 9, 0, 0, 0, 0, 0};
  srk.UstawSygnalKs(4, 1, false, true, false, false, false);
  ASSERT_EQ(Lampy(4), (std::array<uint8_t, 3>{3, 0, 0}));
  s4.SlowoB = 40;
  TSygnalKs& s6 = srk.FSygnalyKs[6];
  s6.Bajty2 = {1, 1, 0, 0, 0, 0, 0};
  s6.SlowoA = 300;
  TZapisStrumienia z;
  srk.ZapiszStan(z);
  int64_t zegar = 0;
  TSRK w([&zegar] { return zegar; });
  w.WczytajUklad(Uklad);
  w.Tempo = 1.0f;
  std::vector<int32_t> zgloszone;
  w.OnKnSygnKsS = [&zgloszone](TSRK*, int32_t n, bool, bool, bool, bool) { zgloszone.push_back(n); };
  TOdczytStrumienia o(z.Dane());
  ASSERT_TRUE(w.WczytajStan(o));
  w.ZatwierdzStan();
  w.PoWczytaniuStanu();
  EXPECT_EQ(w.FSygnalyKs[0].Bajty, (std::array<uint8_t, 9>{0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(w.FSygnalyKs[0].SlowoB, 60);
  EXPECT_EQ(w.FSygnalyKs[4].SlowoB, 0);
  EXPECT_EQ(w.FSygnalyKs[4].Bajty, s4.Bajty);
  EXPECT_EQ(zgloszone, std::vector<int32_t>{0});
  EXPECT_EQ(w.FSygnalyKs[6].SlowoA, 300);
  auto lampy6 = [&w] {
    std::array<uint8_t, 3> k;
    std::string l;
    bool a, b, c, d;
    w.LampySygnaluKs(6, k, l, a, b, c, d);
    return k;
  };
  for (const auto& [ms, lampy] : {std::pair{200, std::array<uint8_t, 3>{0, 0, 0}}, std::pair{300, std::array<uint8_t, 3>{9, 0, 0}}}) {
    while (zegar < ms) {
      zegar += 100;
      w.Krok();
      Krok100();
    }
    EXPECT_EQ(lampy6(), lampy) << ms;
    EXPECT_EQ(lampy6(), Lampy(6)) << ms;
  }
}

TEST_F(Semafory, IndexOutOfRangeDoesNothing) {
  for (int32_t n : {-1, 7}) {
    srk.UstawKs(n, 1, 0);
    srk.UstawSygnalKs(n, 1, true, true, true, true, true);
    srk.UstawWskazanieKs(n, {5, 5, 5}, 1, 1);
    srk.OdswiezSygnalKs(n);
    srk.StanRysunkuKs(n);
    EXPECT_EQ(srk.PolozenieKs(n), -2);
    EXPECT_EQ(srk.KatKs(n), -2.0f);
    std::array<uint8_t, 3> k{1, 1, 1};
    std::string l = "x";
    bool a = true, b = true, c = true, d = true;
    srk.LampySygnaluKs(n, k, l, a, b, c, d);
    EXPECT_EQ(k, (std::array<uint8_t, 3>{}));
    EXPECT_EQ(l, "");
    EXPECT_FALSE(a || b || c || d);
  }
  Krok100();
  EXPECT_TRUE(ruchy.empty());
  EXPECT_TRUE(kontrole.empty());
}

}  // namespace
}  // namespace lumo
