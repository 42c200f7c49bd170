/*
 * Turns lamp codes and flash rates into colours at a given clock time. Nothing is kept between
 * calls: the clock's millisecond and the phase alone decide whether a lamp is lit, so lamps with
 * equal settings flash together. KolorLampy works within the second, KolorMigania within the
 * minute.
 */
#include "planview/Kolory.h"

#include "platform/Czas.h"
#include "platform/Liczby.h"

namespace lumo {

int MsSekundy(double czas) { return MsDoby(czas) % 1000; }
int MsMinuty(double czas) { return MsDoby(czas) % 60000; }

namespace {

// Lit for 500 ms of every second, starting just after the phase; dark at the exact moments
// m = P and m = P +- 500.
bool Zapalona(int m, int p) { return (p - 1000 < m && m < p - 500) || (p < m && m < p + 500); }

}  // namespace

TKolor KolorLampy(double czas, int kod, int faza, int faza9, bool ciemna) {
  using namespace KoloryPlanu;
  // Must precede the switch, whose default would return an out-of-range code as a colour.
  if (ciemna || kod < 0 || kod > 14) return Szary;
  switch (kod) {
    case 0: return Szary;
    case 1: return Czerwien;
    case 2: return Zapalona(MsSekundy(czas), faza) ? Czerwien : Szary;
    case 3: return Zielen;
    case 4: return Zapalona(MsSekundy(czas), faza) ? Zielen : Szary;
    case 5: return Pomaranczowy;
    case 6: return Zapalona(MsSekundy(czas), faza) ? Pomaranczowy : Szary;
    case 7: return Blekit;
    case 8: return Bialy;
    case 9: return Zapalona(MsSekundy(czas), faza9) ? Bialy : Szary;
    case 14: return Bialy;
    default: return TKolor(kod);  // 10..13: markers
  }
}

TKolor KolorMigania(double czas, int faza, int czestotliwosc) {
  using namespace KoloryPlanu;
  if (czestotliwosc <= 0) return Czerwien;
  const int64_t okres = Round(60000.0 / czestotliwosc);
  // Rates above 120000 round to a period of 0, which would divide by zero in the remainder below.
  if (okres <= 0) return Czerwien;
  const int64_t t = (int64_t(faza) + MsMinuty(czas)) % okres;
  return t < okres / 2 ? Czerwien : Szary;
}

}  // namespace lumo
