// Numbers read from texts and written for people: whatever the text, the readers give a number
// or the default; a number written with a given number of places reads back within half a unit
// of the last place; an integer written reads back as itself; rounding lands within a half.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/Sprawdz.h"
#include "platform/Liczby.h"

using namespace lumo;

namespace {

void SprawdzZapis(double x, int miejsc) {
  if (!std::isfinite(x) || std::fabs(x) > 1e15) return;
  const std::string t = LiczbaNaTekst(x, miejsc);
  LUMO_SPRAWDZ(t.find('.') == std::string::npos);
  LUMO_SPRAWDZ(TekstJestLiczba(t));
  const double y = TekstNaLiczbe(t);
  const double jednostka = std::pow(10.0, -std::clamp(miejsc, 0, 17));
  // Half a unit of the last place, and the double's own spacing at this size.
  LUMO_SPRAWDZ(std::fabs(y - x) <= jednostka / 2 + std::fabs(x) * 1e-15 + 1e-300);
  const std::string s = LiczbaStalaNaTekst(x, miejsc);
  LUMO_SPRAWDZ(std::fabs(TekstNaLiczbe(s) - x) <= jednostka / 2 + std::fabs(x) * 1e-15 + 1e-300);
  LUMO_SPRAWDZ(LiczbaNaTekstZSeparatorem(x, miejsc, '.').find(',') == std::string::npos);
}

void SprawdzZaokraglenie(double x) {
  const int64_t r = Round(x), t = Trunc(x);
  if (std::isnan(x)) {
    LUMO_SPRAWDZ(r == 0 && t == 0);
    return;
  }
  if (std::fabs(x) < 4e18) {
    LUMO_SPRAWDZ(std::fabs(static_cast<double>(r) - x) <= 0.5);
    LUMO_SPRAWDZ(std::fabs(static_cast<double>(t)) <= std::fabs(x));
    LUMO_SPRAWDZ(std::fabs(x - static_cast<double>(t)) < 1.0);
    // Halves go to the even neighbour.
    if (std::fabs(static_cast<double>(r) - x) == 0.5) LUMO_SPRAWDZ(r % 2 == 0);
  } else {
    LUMO_SPRAWDZ((x > 0) == (r > 0) && (x > 0) == (t > 0));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  const std::string_view s(reinterpret_cast<const char*>(dane), rozmiar);

  const double nan = std::nan("");
  const double x = TekstNaLiczbeDef(s, nan);
  LUMO_SPRAWDZ(TekstJestLiczba(s) == !std::isnan(x) || (TekstJestLiczba(s) && std::isnan(x)));
  LUMO_SPRAWDZ(TekstNaLiczbe(s) == (TekstJestLiczba(s) ? x : 0.0) || std::isnan(x));
  const int miejsc = rozmiar > 0 ? dane[0] % 8 : 4;
  if (TekstJestLiczba(s)) {
    SprawdzZapis(x, miejsc);
    SprawdzZaokraglenie(x);
  }

  int32_t i = TekstNaCalkowitaDef(s, -7);
  if (TekstJestCalkowita(s)) {
    LUMO_SPRAWDZ(TekstNaCalkowitaDef(std::to_string(i), 0) == i);
    // Every decimal integer is a number too, of the same value.
    if (s.find_first_of("$xX") == std::string_view::npos) LUMO_SPRAWDZ(TekstNaLiczbe(s) == i);
  } else {
    LUMO_SPRAWDZ(i == -7);
  }

  // The raw bytes taken as a double too: every pattern, NaNs and infinities included.
  if (rozmiar >= 8) {
    double d;
    std::memcpy(&d, dane, 8);
    SprawdzZaokraglenie(d);
    SprawdzZapis(d, miejsc);
    if (std::isfinite(d)) {
      const std::string t = LiczbaNaTekst(d, 17);
      LUMO_SPRAWDZ(TekstJestLiczba(t));
    }
  }
  return 0;
}
