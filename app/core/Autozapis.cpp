#include "app/core/Autozapis.h"

#include <cstdio>

#include "platform/Czas.h"

namespace lumo {

int32_t MinutaTygodnia(double czas) {
  // The day and the minute as the clock shows them, so the minute never disagrees with the
  // time on screen.
  return DzienTygodnia(czas) * 1440 + MsDoby(czas) / 60000;
}

bool AutozapisNalezny(int32_t co, int32_t minuta, int32_t ostatnia) {
  if (co <= 0 || minuta == ostatnia) return false;
  return co < 60 ? (minuta % 60) % co == 0 : minuta % co == 0;
}

namespace {

std::string GodzinaMinuta(double czas) {
  const int32_t ms = MsDoby(czas);
  char b[8];
  std::snprintf(b, sizeof b, "%02d%02d", ms / 3600000, ms / 60000 % 60);
  return b;
}

}  // namespace

std::string NazwaAutozapisu(double czas) { return "stan" + GodzinaMinuta(czas) + ".sav"; }

std::string NazwaStartowa(double czas) {
  return std::string(KodDniaPliku(DzienTygodnia(czas))) + GodzinaMinuta(czas);
}

bool CelBlisko(double czas, double cel, double okno) {
  return (czas + okno > cel && czas < cel) || (czas + okno > cel + 7 && czas < cel + 7);
}

bool CelOsiagniety(double poprzedni, double czas, double cel) {
  return (czas >= cel && poprzedni < cel) || (czas >= cel - 7 && poprzedni < cel - 7);
}

}  // namespace lumo
