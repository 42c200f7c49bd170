// Train movement reports: the announcement of trains to the neighbouring posts by reporting point.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "comms/Meldunki.h"

namespace lumo {
namespace {

class StacjaTestowa : public IStacjaMeldunkow {
 public:
  void ZblizaniePociagu(TOdbiorcaZblizania p, const std::string& numer, int32_t tor) override {
    zblizania.emplace_back(p, numer, tor);
  }
  std::vector<std::tuple<TOdbiorcaZblizania, std::string, int32_t>> zblizania;
};

TEST(Meldunki, TrainsRunningTowardsAPostAreAnnouncedByPoint) {
  using enum TOdbiorcaZblizania;
  StacjaTestowa stacja;
  for (int32_t punkt = 0; punkt <= 12; ++punkt) PrzekazPociag(stacja, punkt, 50, "777");
  PrzekazPociag(stacja, 1, 0, "778");    // standing
  PrzekazPociag(stacja, 2, -50, "779");  // running away from the post
  const std::vector<std::tuple<TOdbiorcaZblizania, std::string, int32_t>> oczekiwane = {
      {TestowoW, "777", 0},   {TestowoZ, "777", 1},   {TestowoZ, "777", 2},
      {Wilamowice, "777", 4}, {Wilamowice, "777", 3}, {PostSKPTW, "777", 0},
      {PostSKPTW, "777", 1}};
  EXPECT_EQ(stacja.zblizania, oczekiwane);
}

}  // namespace
}  // namespace lumo
