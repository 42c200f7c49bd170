// The driving pass and the second pass on train records that the layout or a state file may
// hand over in any shape.
#include <gtest/gtest.h>

#include <limits>

#include "JazdaUklady.h"
#include "engine/TSRK.h"

namespace lumo {
namespace {

using testy::SilnikTest;

// A departure time far outside the week (a damaged record) must not stall the step: the driver
// still looks along the line in the same sub-step.
TEST_F(SilnikTest, ADepartureTimeFarOutsideTheWeekDoesNotStallTheLook) {
  const float czasy[] = {1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
  for (float czas : czasy) {
    Wczytaj(testy::UkladProstyDlugi({"signall S 0 0.5 0 3 0 2 zpcpb 100"}));
    ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "S", 0, 500, false, false, false, 0, 0, czas), 0);
    PodKrok();
    EXPECT_FALSE(S().LinieDebug.empty()) << czas;
    EXPECT_EQ(S().PredkoscOdroczona, 0.0f) << czas;
  }
}

// The drivers' debug lines are shown only in debug mode, so they are built only then; what the
// driver does is the same either way.
TEST_F(SilnikTest, DebugLinesAreBuiltOnlyInDebugMode) {
  float v[2];
  for (const bool debug : {false, true}) {
    Wczytaj(testy::UkladProstyDlugi({"signall S 0 0.5 0 3 0 2 zpcpb 100"}));
    srk.Debugmode = debug;
    ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 500, false, false, false, 10, 40, -1), 0);
    Sekundy(5);
    EXPECT_EQ(S().LinieDebug.empty(), !debug);
    v[debug] = S().Predkosc;
  }
  EXPECT_EQ(v[0], v[1]);
}

}  // namespace
}  // namespace lumo
