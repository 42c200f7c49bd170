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
// still looks along the line in the same sub-step, and brakes for the signal at stop 10 m ahead.
TEST_F(SilnikTest, ADepartureTimeFarOutsideTheWeekDoesNotStallTheLook) {
  const float czasy[] = {1e30f, -1e30f, std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity()};
  for (float czas : czasy) {
    Wczytaj(testy::UkladProstyDlugi({"signall S 0 0.5 0 3 0 2 zpcpb 100"}));
    ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "S", 0, 990, false, false, false, 10, 10, czas),
              0);
    PodKrok();
    EXPECT_EQ(S().PredkoscZadana, 0.0f) << czas;
    EXPECT_TRUE(S().HamujDoZadanej) << czas;
    EXPECT_EQ(S().PredkoscOdroczona, 0.0f) << czas;
  }
}

}  // namespace
}  // namespace lumo
