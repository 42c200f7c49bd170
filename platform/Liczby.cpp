#include "platform/Liczby.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <iterator>
#include <cmath>
#include <limits>

namespace lumo {

namespace {

bool Cyfra(char c) { return c >= '0' && c <= '9'; }

// Reads s as a decimal number: optional blanks, a sign, digits with an optional fraction after
// "," or ".", an optional exponent, optional blanks. Both separators count as the one decimal
// separator, so "1.2.3" or "1,000.5" is not a number. No locale is involved.
bool CzytajLiczbe(std::string_view s, double& wynik) {
  size_t i = 0, n = s.size();
  while (i < n && s[i] == ' ') ++i;
  while (n > i && s[n - 1] == ' ') --n;

  // A clean copy for from_chars: "-digits.digitse-digits".
  char bufor[128];
  std::string dlugi;
  const size_t maks = n - i + 4;
  char* w = maks <= sizeof bufor ? bufor : (dlugi.resize(maks), dlugi.data());
  char* p = w;

  bool ujemna = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    ujemna = s[i] == '-';
    ++i;
  }
  if (ujemna) *p++ = '-';

  // Order of magnitude of the first significant digit, to tell an underflow from an overflow.
  int64_t rzad = 0;
  bool znaczaca = false;
  size_t cyfr = 0;
  // The digits as one integer and how many of them follow the separator, while they fit.
  uint64_t mantysa = 0;
  size_t poPrzecinku = 0;
  bool miesci = true;
  auto dolicz = [&](char c) {
    if (mantysa > (UINT64_MAX - 9) / 10) miesci = false;
    if (miesci) mantysa = mantysa * 10 + uint64_t(c - '0');
  };
  while (i < n && Cyfra(s[i])) {
    if (s[i] != '0') znaczaca = true;
    if (znaczaca) ++rzad;
    dolicz(s[i]);
    *p++ = s[i++];
    ++cyfr;
  }
  if (i < n && (s[i] == '.' || s[i] == ',')) {
    ++i;
    bool kropka = false;
    while (i < n && Cyfra(s[i])) {
      if (!kropka) {
        if (cyfr == 0) *p++ = '0';
        *p++ = '.';
        kropka = true;
      }
      if (s[i] != '0') znaczaca = true;
      if (!znaczaca) --rzad;
      dolicz(s[i]);
      ++poPrzecinku;
      *p++ = s[i++];
      ++cyfr;
    }
  }
  if (cyfr == 0) return false;
  bool wykladnik = false;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    wykladnik = true;
    ++i;
    *p++ = 'e';
    bool ujemnyWyk = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) {
      ujemnyWyk = s[i] == '-';
      if (ujemnyWyk) *p++ = '-';
      ++i;
    }
    if (i >= n || !Cyfra(s[i])) return false;
    int64_t wyk = 0;
    while (i < n && Cyfra(s[i])) {
      if (wyk < 1000000000) wyk = wyk * 10 + (s[i] - '0');
      *p++ = s[i++];
    }
    rzad += ujemnyWyk ? -wyk : wyk;
  }
  if (i != n) return false;

  // Digits that make an integer a Double holds exactly, over a power of ten it holds exactly:
  // one division, rounded once, is the correctly rounded value from_chars would give.
  constexpr uint64_t DokladnaCalkowita = uint64_t{1} << 53;
  static constexpr double PotegiDziesieciu[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                               1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (!wykladnik && miesci && mantysa <= DokladnaCalkowita && poPrzecinku < std::size(PotegiDziesieciu)) {
    const double v = double(mantysa) / PotegiDziesieciu[poPrzecinku];
    wynik = ujemna ? -v : v;
    return true;
  }

  double v = 0;
  auto [kon, ec] = std::from_chars(w, p, v, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    if (!znaczaca || rzad <= 0) {
      wynik = ujemna ? -0.0 : 0.0;  // too small: reads as zero
      return true;
    }
    return false;  // too large for a Double
  }
  if (ec != std::errc() || kon != p) return false;
  wynik = v;
  return true;
}

bool CzytajCalkowita(std::string_view s, int32_t& wynik) {
  size_t i = 0, n = s.size();
  while (i < n && s[i] == ' ') ++i;
  bool ujemna = false;
  if (i < n && (s[i] == '+' || s[i] == '-')) {
    ujemna = s[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < n && s[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < n && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i >= n) return false;
  uint64_t v = 0;
  for (; i < n; ++i) {
    int d;
    char c = s[i];
    if (Cyfra(c))
      d = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    v = v * (hex ? 16 : 10) + d;
    if (v > 0xFFFFFFFFull) return false;
  }
  if (hex) {
    // Hexadecimal digits give the 32 bits as they stand ("$FFFFFFFF" is -1).
    int32_t b = static_cast<int32_t>(static_cast<uint32_t>(v));
    wynik = ujemna ? static_cast<int32_t>(0u - static_cast<uint32_t>(b)) : b;
    return true;
  }
  if (ujemna) {
    if (v > 2147483648ull) return false;
    wynik = static_cast<int32_t>(-static_cast<int64_t>(v));
  } else {
    if (v > 2147483647ull) return false;
    wynik = static_cast<int32_t>(v);
  }
  return true;
}

int64_t DoInt64(double x) {
  if (std::isnan(x)) return 0;
  if (x >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
  if (x <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(x);
}

}  // namespace

double TekstNaLiczbeDef(std::string_view s, double domyslna) {
  double v;
  return CzytajLiczbe(s, v) ? v : domyslna;
}

bool TekstJestLiczba(std::string_view s) {
  double v;
  return CzytajLiczbe(s, v);
}

int32_t TekstNaCalkowitaDef(std::string_view s, int32_t domyslna) {
  int32_t v;
  return CzytajCalkowita(s, v) ? v : domyslna;
}

bool TekstJestCalkowita(std::string_view s) {
  int32_t v;
  return CzytajCalkowita(s, v);
}

std::optional<int32_t> TekstNaCalkowita(std::string_view s) {
  int32_t v;
  if (!CzytajCalkowita(s, v)) return std::nullopt;
  return v;
}

int64_t Round(double x) { return DoInt64(std::nearbyint(x)); }

int64_t Trunc(double x) { return DoInt64(std::trunc(x)); }

std::string LiczbaNaTekstZSeparatorem(double x, int miejsc, char separator) {
  if (miejsc < 0) miejsc = 0;
  if (miejsc > 17) miejsc = 17;
  std::string t = fmt::format("{:.{}f}", x, miejsc);
  size_t kropka = t.find('.');
  if (kropka != std::string::npos) {
    while (t.back() == '0') t.pop_back();
    if (t.back() == '.')
      t.pop_back();
    else
      t[kropka] = separator;
  }
  if (t == "-0") t = "0";
  return t;
}

std::string LiczbaNaTekst(double x, int miejsc) { return LiczbaNaTekstZSeparatorem(x, miejsc, ','); }

std::string LiczbaStalaNaTekst(double x, int miejsc) {
  if (miejsc < 0) miejsc = 0;
  if (miejsc > 17) miejsc = 17;
  std::string t = fmt::format("{:.{}f}", x, miejsc);
  size_t kropka = t.find('.');
  if (kropka != std::string::npos) t[kropka] = ',';
  // A negative number that rounds to zero shows no sign.
  if (t[0] == '-' && t.find_first_not_of("0,", 1) == std::string::npos) t.erase(0, 1);
  return t;
}

}  // namespace lumo
