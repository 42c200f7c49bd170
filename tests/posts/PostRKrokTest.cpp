// The step driver over the clock, the change of shift and the hang-up of the telephone line.
#include "posts/PostRTestowy.h"

namespace lumo {
namespace {

using namespace testy;

using PostRKrok = PostRTest;

// A post whose block queries tell how its automaton was stepped: one question per window, asked
// with the window's length already counted into the previous SZ answers.
struct TLicznikOkien {
  TPostR Post;
  std::vector<int32_t> PrzedOknem;  // LicznikSZ when each window began
  int32_t SumaDt() const { return Post.FTorySzlaku[0].LicznikSZ; }
  TLicznikOkien() {
    Post.UstawTory("1,0,1,1,1");
    Post.OnSprMW = [this](TPostR* p, int32_t) {
      PrzedOknem.push_back(p->FTorySzlaku[0].LicznikSZ);
      return false;
    };
    // Answering true keeps adding each window's length (capped at 10 s).
    Post.OnSprSZ = [](TPostR*, int32_t) { return true; };
  }
};

TEST_F(PostRKrok, GapIsCutIntoWindowsOfAtMostASecond) {
  TLicznikOkien l;
  l.Post.UstawCzas(1.5);
  l.Post.Krok(1.5 + 3.5 * Sekunda);
  EXPECT_EQ(l.PrzedOknem, (std::vector<int32_t>{0, 875, 1750, 2625}));
  EXPECT_EQ(l.SumaDt(), 3500);
  EXPECT_DOUBLE_EQ(l.Post.FOstatniCzas, 1.5 + 3.5 * Sekunda);
  // A gap of a second or less is one window.
  l.Post.Krok(l.Post.FOstatniCzas + Sekunda);
  EXPECT_EQ(l.PrzedOknem.size(), 5u);
}

TEST_F(PostRKrok, LongGapFromADamagedClockIsCutIntoBoundedWindows) {
  // fifty minutes, far longer than any gap between ticks, are still stepped second by second
  TLicznikOkien l;
  l.Post.UstawCzas(1.0);
  l.Post.Krok(1.0 + 50 * Minuta + 0.5 * Sekunda);
  EXPECT_EQ(l.PrzedOknem.size(), 3001u);
  // five days, which only a damaged post clock in a state file gives: as many windows as an hour,
  // and the post is on time afterwards; over the week's end each of the two stretches keeps that
  // bound
  struct {
    double od, teraz;
    size_t okien;
  } przypadki[] = {{0.5, 5.5, 3600}, {6.0, 0.5, 7200}, {6.9905, 0.5, 821 + 3600}};
  for (const auto& p : przypadki) {
    TLicznikOkien d;
    d.Post.UstawCzas(p.od);
    d.Post.Krok(p.teraz);
    EXPECT_EQ(d.PrzedOknem.size(), p.okien) << p.od;
    EXPECT_DOUBLE_EQ(d.Post.FOstatniCzas, p.teraz);
  }
}

TEST_F(PostRKrok, ClockGoingBackWaitsUntilItPassesTheLastTime) {
  TLicznikOkien l;
  l.Post.UstawCzas(2.0);
  l.Post.Krok(2.0 - 10 * Minuta);
  l.Post.Krok(2.0);
  EXPECT_TRUE(l.PrzedOknem.empty());
  EXPECT_DOUBLE_EQ(l.Post.FOstatniCzas, 2.0);
  l.Post.Krok(2.0 + 0.5 * Sekunda);
  EXPECT_EQ(l.PrzedOknem.size(), 1u);
}

TEST_F(PostRKrok, WeekWrapStepsUpToSevenAndOnFromZero) {
  TLicznikOkien l;
  l.Post.UstawCzas(6.99999);
  l.Post.Krok(0.00002);
  // 0.864 s up to 7.0 (one window), then 1.728 s from 0 (two windows).
  EXPECT_EQ(l.PrzedOknem.size(), 3u);
  EXPECT_EQ(l.SumaDt(), 864 + 1728);
  EXPECT_DOUBLE_EQ(l.Post.FOstatniCzas, 0.00002);
}

TEST_F(PostRKrok, NewOperatorAtSixButNotAtMidnight) {
  TPostR p;
  struct {
    double od, doo;
    bool nowy;
  } okna[] = {{0.25 - 0.5 * Sekunda, 0.25 + 0.5 * Sekunda, true},
              {3.75 - 0.5 * Sekunda, 3.75 + 0.5 * Sekunda, true},
              {1.0 - 0.5 * Sekunda, 1.0 + 0.5 * Sekunda, false},
              {0.5, 0.6, false}};
  for (const auto& o : okna) {
    UstalLosowanie(99);
    const int32_t oczekiwany = Random(TPostR::LiczbaDyzurnych);
    UstalLosowanie(99);
    p.FDyzurny = -5;
    p.KrokAutomatu(o.od, o.doo);
    EXPECT_EQ(p.FDyzurny, o.nowy ? oczekiwany : -5) << o.od;
  }
  p.FDyzurny = 17;
  EXPECT_FALSE(p.NazwiskoDyzurnego().empty());
}

TEST_F(PostRKrok, LineHeldWhileTheAnswerIsNearThenHungUpOnce) {
  TPosterunekTestowy t;
  TPostR& p = t.Post;
  int koniec = 0, zrozum = 0;
  p.OnTelKoniec = [&](TPostR*) { ++koniec; };
  p.OnTelZrozum = [&](TPostR*) { ++zrozum; };
  p.UstawCzas(1.0);
  p.FKoniec = 4500;
  p.DodajZdarzenie(2, 14000);
  double t0 = 1.0;
  for (int s = 1; s <= 13; ++s) {
    t.Do(t0 + s * Sekunda);
    ASSERT_GE(p.FKoniec, 4000) << s;
    ASSERT_LT(p.FKoniec, 5000) << s;
  }
  t.Do(t0 + 30 * Sekunda);
  EXPECT_EQ(zrozum, 1);
  EXPECT_EQ(koniec, 1);
  EXPECT_EQ(p.FKoniec, -2);
  t.Do(t0 + 60 * Sekunda);
  EXPECT_EQ(koniec, 1);
}

TEST_F(PostRKrok, OpenBegunOrIdleLineIsNotCountedDown) {
  for (int32_t stan : {-1, 0, -2}) {
    TPosterunekTestowy t;
    t.Post.UstawCzas(0.5);
    t.Post.FKoniec = stan;
    t.Do(0.5 + 60 * Sekunda);
    EXPECT_EQ(t.Post.FKoniec, stan);
  }
}

}  // namespace
}  // namespace lumo
