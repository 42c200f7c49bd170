#include <gtest/gtest.h>

#include "planview/Kolory.h"

namespace lumo {
namespace {

using namespace KoloryPlanu;

// The clock at a millisecond of the day (a few days in, as the running clock would be).
double NaMs(int ms) { return 2.0 + (ms + 0.25) / 86400000.0; }

TEST(KolorLampy, SteadyCodesAndOutOfRange) {
  const double t = NaMs(123);
  struct {
    int kod;
    TKolor kolor;
  } przypadki[] = {{-1, Szary}, {0, Szary},    {1, Czerwien}, {3, Zielen}, {5, Pomaranczowy},
                   {7, Blekit}, {8, Bialy}, {14, Bialy},    {15, Szary}, {10, 10},
                   {11, 11},   {12, 12},       {13, 13}};
  for (auto& p : przypadki) EXPECT_EQ(KolorLampy(t, p.kod, 0, 0, false), p.kolor) << p.kod;
  // A dark lamp is grey whatever its code.
  for (int kod : {1, 3, 8, 11, 14}) EXPECT_EQ(KolorLampy(t, kod, 0, 0, true), Szary) << kod;
}

TEST(KolorLampy, FlashingIsLitHalfASecondAfterThePhase) {
  struct {
    int faza, ms;
    bool zapalona;
  } przypadki[] = {{200, 100, false}, {200, 200, false}, {200, 201, true}, {200, 699, true},
                   {200, 700, false}, {200, 999, false}, {800, 0, true},   {800, 299, true},
                   {800, 300, false}, {800, 800, false}, {800, 801, true}, {800, 999, true}};
  for (auto& p : przypadki) {
    const double t = NaMs(5000 + p.ms);
    EXPECT_EQ(KolorLampy(t, 2, p.faza, 0, false), p.zapalona ? Czerwien : Szary) << p.faza << " " << p.ms;
    EXPECT_EQ(KolorLampy(t, 4, p.faza, 0, false), p.zapalona ? Zielen : Szary) << p.faza << " " << p.ms;
    EXPECT_EQ(KolorLampy(t, 6, p.faza, 0, false), p.zapalona ? Pomaranczowy : Szary);
    // Code 9 follows its own phase, not the phase of codes 2, 4, 6.
    EXPECT_EQ(KolorLampy(t, 9, 0, p.faza, false), p.zapalona ? Bialy : Szary) << p.faza << " " << p.ms;
    EXPECT_EQ(KolorLampy(t, 9, p.faza, 500, false), KolorLampy(t, 9, 0, 500, false));
  }
}

TEST(KolorMigania, RedForTheFirstHalfOfThePeriod) {
  // 60 a minute: period 1000 ms, red for t = 0..499.
  for (int ms : {0, 499}) EXPECT_EQ(KolorMigania(NaMs(60000 * 7 + ms), 0, 60), Czerwien) << ms;
  for (int ms : {500, 999}) EXPECT_EQ(KolorMigania(NaMs(60000 * 7 + ms), 0, 60), Szary) << ms;
  // The phase shifts the cycle.
  EXPECT_EQ(KolorMigania(NaMs(60000 * 7 + 600), 500, 60), Czerwien);
  // 35 a minute: period Round(1714.28) = 1714, red below 857, and the cycle restarts each minute.
  EXPECT_EQ(KolorMigania(NaMs(856), 0, 35), Czerwien);
  EXPECT_EQ(KolorMigania(NaMs(857), 0, 35), Szary);
  EXPECT_EQ(KolorMigania(NaMs(1714), 0, 35), Czerwien);
  EXPECT_EQ(KolorMigania(NaMs(59989), 0, 35), Szary);  // 59989 mod 1714 = 1713
  EXPECT_EQ(KolorMigania(NaMs(60000), 0, 35), Czerwien);
}

TEST(KolorMigania, RateWithoutAPeriodGivesASteadyLamp) {
  // No rate, a negative one, or one whose period rounds to 0 ms: steady red, no division by zero.
  for (int rate : {0, -60, 120000, 200000, 2147483647})
    for (int ms : {0, 250, 777, 59999}) EXPECT_EQ(KolorMigania(NaMs(ms), 0, rate), Czerwien) << rate;
}

}  // namespace
}  // namespace lumo
