/*
 * Checks the conversions from a time held as days, with the fraction as time of day, to clock
 * texts, milliseconds and weekday, and the wrapping of such times into one week. Each expected
 * value is written out by hand.
 */
#include <gtest/gtest.h>

#include "platform/Czas.h"

namespace lumo {
namespace {

// One table row drives four functions, so texts, milliseconds and weekday must agree on one
// rounding: 2.9999999999999 is midnight of day 3, not 24:00:00 of day 2. Day 7 wraps to weekday 0.
TEST(Czas, TekstyCzasu) {
  struct {
    double dni;
    const char* dlugi;
    const char* krotki;
    int32_t ms;
    int dzien;
  } przypadki[] = {
      {0.0, "00:00:00", "00:00", 0, 0},
      {KodujCzas(6, 5, 9), "06:05:09", "06:05", 21909000, 0},
      {1 + KodujCzas(23, 59, 59, 999), "23:59:59", "23:59", 86399999, 1},
      {6 + KodujCzas(18, 0, 0), "18:00:00", "18:00", 64800000, 6},
      {2 + KodujCzas(12, 30, 0, 400), "12:30:00", "12:30", 45000400, 2},
      // A fraction that rounds to a whole day is the next day's midnight.
      {2.9999999999999, "00:00:00", "00:00", 0, 3},
      {7 + KodujCzas(1, 0, 0), "01:00:00", "01:00", 3600000, 0},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.dlugi);
    EXPECT_EQ(CzasDlugi(p.dni), p.dlugi);
    EXPECT_EQ(CzasKrotki(p.dni), p.krotki);
    EXPECT_EQ(MsDoby(p.dni), p.ms);
    EXPECT_EQ(DzienTygodnia(p.dni), p.dzien);
  }
}

TEST(Czas, TydzienIKodyDni) {
  EXPECT_DOUBLE_EQ(NormujTydzien(7.25), 0.25);
  EXPECT_DOUBLE_EQ(NormujTydzien(-0.25), 6.75);
  EXPECT_DOUBLE_EQ(NormujTydzien(3.5), 3.5);
  EXPECT_DOUBLE_EQ(NormujTydzien(14.0), 0.0);
  const char* ekran[] = {"Pn", "Wt", "Śr", "Cz", "Pt", "So", "Nd"};
  const char* pliki[] = {"pn", "wt", "sr", "cz", "pt", "so", "nd"};
  for (int d = 0; d < 7; ++d) {
    EXPECT_STREQ(KodDnia(d), ekran[d]);
    EXPECT_STREQ(KodDniaPliku(d), pliki[d]);
  }
  // Indices past the week wrap: 8 gives day 1.
  EXPECT_STREQ(KodDnia(8), "Wt");
}

}  // namespace
}  // namespace lumo
