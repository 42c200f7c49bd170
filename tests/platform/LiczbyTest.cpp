/*
 * Checks the reading of reals and integers from text, the rounding to whole numbers and the
 * writing of numbers as text. Reading is tested against hand-made tables and, for reals, also
 * against std::from_chars on generated digits. A decimal comma and a point must both be read,
 * whatever the C locale is.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cstring>
#include <string>
#include <vector>
#include <cmath>

#include "platform/Liczby.h"

namespace lumo {
namespace {

// Blanks around a number are skipped but a tab is not. Underflow (1e-400) still counts as a number
// and gives 0, while overflow (1e400) is refused.
TEST(Liczby, TekstNaLiczbe) {
  struct {
    const char* tekst;
    bool liczba;
    double wartosc;
  } przypadki[] = {
      {"0,5", true, 0.5},      {"0.5", true, 0.5},       {" 12 ", true, 12},     {"1e3", true, 1000},
      {"-2,25", true, -2.25},  {"+7", true, 7},          {",5", true, 0.5},      {"5.", true, 5},
      {"1,5E-2", true, 0.015}, {"2e+2", true, 200},      {"007", true, 7},       {"1e-400", true, 0},
      {"abc", false, 0},       {"1.2.3", false, 0},      {"1,000.5", false, 0},  {"", false, 0},
      {"   ", false, 0},       {".", false, 0},          {"-", false, 0},        {"1e", false, 0},
      {"1e+", false, 0},       {"12abc", false, 0},      {"1 2", false, 0},      {"\t12", false, 0},
      {"1e400", false, 0},     {"0x10", false, 0},       {"inf", false, 0},      {"nan", false, 0},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.tekst);
    EXPECT_EQ(TekstJestLiczba(p.tekst), p.liczba);
    // Refused texts give 0 here, the same as a real zero; only the check above or the default
    // below tells them apart.
    EXPECT_DOUBLE_EQ(TekstNaLiczbe(p.tekst), p.wartosc);
    EXPECT_DOUBLE_EQ(TekstNaLiczbeDef(p.tekst, -1), p.liczba ? p.wartosc : -1);
  }
  // A text read as a number is -1 with either default; one that is not gives the default.
  EXPECT_TRUE(TekstJestLiczba("-1"));
  EXPECT_EQ(TekstNaLiczbeDef("-1", 0), -1);
}

// Every decimal text reads as the correctly rounded Double, bit for bit, whether its digits make a
// short mantissa or a long one: the digits near 2^53, signs, zeros and long fractions included.
TEST(Liczby, TekstNaLiczbeDajeWartoscZaokraglonaPoprawnie) {
  std::vector<std::string> teksty = {
      "0",  "-0", "-0,000", "0.1", "0,3", "2.675", "1.0000000000000002", "9007199254740992",
      "9007199254740993", "9007199254740992.5", "18446744073709551615", "184467440737095516150",
      "0.000000000000000000001", "0.0000000000000000000001", "123456789012345678901234.5",
      "-37.5", "4503599627370495.5", "0,1234567890123456789"};
  // The seed must not be zero, or xorshift would yield zeros for ever.
  uint64_t x = 88172645463325252ull;  // the digits come from a fixed xorshift run
  for (int k = 0; k < 20000; ++k) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    // The modulus runs from 2 to 2^60 as k grows, so the texts have 1 to 19 digits.
    std::string cyfry = std::to_string(x % (uint64_t{1} << (k % 60 + 1)));
    // Places after the separator, from 0 to all of them: "123" can become "123." or ".123".
    const size_t przecinek = (x >> 58) % (cyfry.size() + 1);
    cyfry.insert(cyfry.size() - przecinek, (k & 1) ? "," : ".");
    if (k & 2) cyfry.insert(0, "-");
    teksty.push_back(cyfry);
  }
  for (const std::string& t : teksty) {
    // from_chars knows only the point, so the comma is swapped in a copy and the function under
    // test still gets the original text.
    std::string zKropka = t;
    for (char& c : zKropka)
      if (c == ',') c = '.';
    double wzor = 0;
    ASSERT_EQ(std::from_chars(zKropka.data(), zKropka.data() + zKropka.size(), wzor).ec, std::errc()) << t;
    const double v = TekstNaLiczbe(t);
    // Comparing bytes tells -0 from 0, which == would treat as equal.
    ASSERT_EQ(std::memcmp(&v, &wzor, sizeof v), 0) << t << ": " << v << " zamiast " << wzor;
  }
}

TEST(Liczby, NiezalezneOdLocale) {
  const char* stare = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the string behind the returned pointer.
  std::string zapamietane = stare ? stare : "C";
  // A failed setlocale changes nothing, so the skip needs no restoring.
  if (std::setlocale(LC_NUMERIC, "pl_PL.UTF-8") == nullptr && std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
    GTEST_SKIP() << "no locale with a decimal comma installed";
  EXPECT_DOUBLE_EQ(TekstNaLiczbe("0.5"), 0.5);
  EXPECT_DOUBLE_EQ(TekstNaLiczbe("0,5"), 0.5);
  EXPECT_EQ(LiczbaNaTekstZSeparatorem(2.5, 2, '.'), "2.5");
  // The locale belongs to the whole process; left changed, it would leak into later tests. The
  // checks above are EXPECT, not ASSERT, so a failure still gets here.
  std::setlocale(LC_NUMERIC, zapamietane.c_str());
}

// Decimals must fit in int32, but hex may fill all 32 bits and is read as their signed pattern:
// $FFFFFFFF is -1, while $100000000 is refused. Leading blanks pass, a trailing one does not.
TEST(Liczby, TekstNaCalkowita) {
  struct {
    const char* tekst;
    bool liczba;
    int32_t wartosc;
  } przypadki[] = {
      {"12", true, 12},
      {"  -7", true, -7},
      {"+3", true, 3},
      {"$1F", true, 31},
      {"0x10", true, 16},
      {"-$10", true, -16},
      {"$FFFFFFFF", true, -1},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"$100000000", false, 0},
      {"12 ", false, 0},
      {"1.5", false, 0},
      {"abc", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"$", false, 0},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.tekst);
    EXPECT_EQ(TekstJestCalkowita(p.tekst), p.liczba);
    EXPECT_EQ(TekstNaCalkowitaDef(p.tekst, -99), p.liczba ? p.wartosc : -99);
    EXPECT_EQ(TekstNaCalkowita(p.tekst), p.liczba ? std::optional<int32_t>(p.wartosc) : std::nullopt);
  }
}

// Ties go to the even neighbour (2.5 to 2, 3.5 to 4) and Trunc cuts towards zero (-0.7 to 0).
TEST(Liczby, ZaokraglanieIObcinanie) {
  struct {
    double x;
    int64_t round, trunc;
  } przypadki[] = {
      {2.5, 2, 2},   {3.5, 4, 3},   {-2.5, -2, -2}, {-3.5, -4, -3}, {0.5, 0, 0},
      {1.5, 2, 1},   {2.4999, 2, 2}, {2.5001, 3, 2}, {-0.7, -1, 0},  {1e10, 10000000000, 10000000000},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(Round(p.x), p.round) << p.x;
    EXPECT_EQ(Trunc(p.x), p.trunc) << p.x;
  }
  EXPECT_EQ(Round32(-2.5), -2);
  // Input with no int64 value still has a fixed result: NaN gives 0, and values too large stop at
  // the nearest limit.
  EXPECT_EQ(Round(std::nan("")), 0);
  EXPECT_EQ(Round(1e300), INT64_MAX);
  EXPECT_EQ(Trunc(-1e300), INT64_MIN);
}

// LiczbaNaTekst takes the digit count as a maximum and drops trailing zeros, with four as the
// default; LiczbaStalaNaTekst keeps them all (3 with two digits is "3,00"). A negative value that
// rounds to zero loses its minus sign.
TEST(Liczby, LiczbaNaTekst) {
  EXPECT_EQ(LiczbaNaTekst(3), "3");
  EXPECT_EQ(LiczbaNaTekst(0.5), "0,5");
  EXPECT_EQ(LiczbaNaTekst(-1.25), "-1,25");
  EXPECT_EQ(LiczbaNaTekst(1.0 / 3), "0,3333");
  EXPECT_EQ(LiczbaNaTekst(2.71828, 2), "2,72");
  EXPECT_EQ(LiczbaNaTekst(-0.00001), "0");
  EXPECT_EQ(LiczbaNaTekst(1234567.5, 0), "1234568");
  EXPECT_EQ(LiczbaNaTekstZSeparatorem(12.75, 3, '.'), "12.75");
  EXPECT_EQ(LiczbaStalaNaTekst(3, 2), "3,00");
  EXPECT_EQ(LiczbaStalaNaTekst(0.125, 1), "0,1");
  EXPECT_EQ(LiczbaStalaNaTekst(-0.001, 2), "0,00");
  EXPECT_EQ(LiczbaStalaNaTekst(7.5, 0), "8");
  // What is written reads back.
  for (double x : {0.5, -12.125, 1000.0, 0.0001})
    EXPECT_DOUBLE_EQ(TekstNaLiczbe(LiczbaNaTekst(x)), x);
}

}  // namespace
}  // namespace lumo
