// Simulated time: any double (NaN, infinities, far outside the week) gives a time of day within
// the day, a day of the week within the week, and texts of the fixed shape; a time coded from
// its parts reads back as those parts.
#include <cmath>
#include <cstring>
#include <string>

#include "fuzz/Sprawdz.h"
#include "platform/Czas.h"
#include "platform/Liczby.h"

using namespace lumo;

namespace {

bool Cyfry(const std::string& t, size_t od, size_t ile) {
  for (size_t i = od; i < od + ile; ++i)
    if (i >= t.size() || t[i] < '0' || t[i] > '9') return false;
  return true;
}

void SprawdzCzas(double dni) {
  const int32_t ms = MsDoby(dni);
  LUMO_SPRAWDZ(ms >= 0 && ms < 86400000);
  const int dzien = DzienTygodnia(dni);
  LUMO_SPRAWDZ(dzien >= 0 && dzien < 7);
  const std::string dlugi = CzasDlugi(dni), krotki = CzasKrotki(dni);
  LUMO_SPRAWDZ(dlugi.size() == 8 && Cyfry(dlugi, 0, 2) && dlugi[2] == ':' && Cyfry(dlugi, 3, 2) &&
               dlugi[5] == ':' && Cyfry(dlugi, 6, 2));
  LUMO_SPRAWDZ(krotki == dlugi.substr(0, 5));
  LUMO_SPRAWDZ(dlugi < "24:00:00" && dlugi.substr(3, 2) < "60" && dlugi.substr(6, 2) < "60");
  const double w = NormujTydzien(dni);
  LUMO_SPRAWDZ(w >= 0.0 && w < 7.0);
  if (std::isfinite(dni) && std::fabs(dni) < 1e6) {
    // Wrapping into the week keeps the time of day (to the rounding of one millisecond).
    const int32_t roznica = std::abs(MsDoby(w) - ms);
    LUMO_SPRAWDZ(roznica <= 1 || roznica >= 86400000 - 1);
  }
  LUMO_SPRAWDZ(std::strlen(KodDnia(dzien)) > 0 && std::strlen(KodDniaPliku(dzien)) == 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  if (rozmiar >= 8) {
    double d;
    std::memcpy(&d, dane, 8);
    SprawdzCzas(d);
  }
  const std::string tekst(reinterpret_cast<const char*>(dane), rozmiar);
  SprawdzCzas(TekstNaLiczbe(tekst));

  if (rozmiar >= 4) {
    const int h = dane[0] % 24, m = dane[1] % 60, s = dane[2] % 60, ms = (dane[3] * 4) % 1000;
    const int dzien = rozmiar >= 5 ? dane[4] % 7 : 0;
    const double t = dzien + KodujCzas(h, m, s, ms);
    LUMO_SPRAWDZ(MsDoby(t) == ((h * 60 + m) * 60 + s) * 1000 + ms);
    LUMO_SPRAWDZ(DzienTygodnia(t) == dzien);
    char oczekiwany[16];
    std::snprintf(oczekiwany, sizeof oczekiwany, "%02d:%02d:%02d", h, m, s);
    LUMO_SPRAWDZ(CzasDlugi(t) == oczekiwany);
  }
  return 0;
}
