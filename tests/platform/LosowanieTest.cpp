/*
 * Checks the global random generator: a fixed seed must repeat a known sequence, Randomize must
 * reseed only once that seed is released, draws must stay in range, and a saved state must resume
 * its sequence.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Losowanie.h"

namespace lumo {
namespace {

// The generator is global: every test leaves it released.
class Losowanie : public ::testing::Test {
 protected:
  void TearDown() override { ZwolnijLosowanie(); }
};

std::vector<int32_t> Ciag(int n, int32_t zakres) {
  std::vector<int32_t> w;
  for (int i = 0; i < n; ++i) w.push_back(Random(zakres));
  return w;
}

TEST_F(Losowanie, UstaloneZiarnoDajeZnanyCiag) {
  UstalLosowanie(12345);
  EXPECT_EQ(Ciag(5, 1000), (std::vector<int32_t>{385, 289, 79, 553, 633}));
  UstalLosowanie(12345);
  // Fixing the seed again restarts the sequence, so this is the draw that gave 385 above: 0.38535
  // * 1000, cut to a whole number.
  EXPECT_DOUBLE_EQ(Random(), 0.3853505323641002);
}

TEST_F(Losowanie, RandomizeNicNieRobiGdyZiarnoUstalone) {
  UstalLosowanie(7);
  auto a = Ciag(20, 1000000);
  UstalLosowanie(7);
  Randomize();
  EXPECT_EQ(ZiarnoLosowania(), 7u);
  EXPECT_EQ(Ciag(20, 1000000), a);

  ZwolnijLosowanie();
  // Back at seed 7, only Randomize can make the sequence differ from a.
  UstawZiarnoLosowania(7);
  Randomize();
  EXPECT_NE(Ciag(20, 1000000), a);  // re-seeded from the clock
}

TEST_F(Losowanie, Zakresy) {
  UstalLosowanie(1);
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(Random(-5), 0);
  EXPECT_EQ(Random(1), 0);
  std::vector<int> licznik(6, 0);
  for (int i = 0; i < 60000; ++i) {
    int32_t r = Random(6);
    ASSERT_GE(r, 0);
    ASSERT_LT(r, 6);
    ++licznik[r];
  }
  // 60000 draws over 6 values average 10000 each; the standard deviation is about 91.
  for (int c : licznik) EXPECT_NEAR(c, 10000, 500);
  for (int i = 0; i < 10000; ++i) {
    double x = Random();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
  }
  // The top of the range is reachable.
  int32_t maks = 0;
  for (int i = 0; i < 100000; ++i) maks = std::max(maks, Random(2147483647));
  EXPECT_GT(maks, 2147000000);
}

TEST_F(Losowanie, ZapisIOdtworzenieStanu) {
  UstalLosowanie(99);
  // One draw first, so the state saved is from mid-sequence.
  Random(10);
  uint32_t stan = ZiarnoLosowania();
  auto a = Ciag(10, 500);
  UstawZiarnoLosowania(stan);
  EXPECT_EQ(Ciag(10, 500), a);
}

}  // namespace
}  // namespace lumo
