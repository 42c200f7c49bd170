/*
 * Turns a right-button release on the desk into a menu, and the chosen entry into a plate hung or
 * removed at the place which that release stored.
 */
#include "app/core/ZnacznikiPulpitu.h"

#include "panel/Pulpit.h"
#include "platform/Losowanie.h"

namespace lumo {

void TZnacznikiPulpitu::PulpitMouseDown(int32_t x, int32_t y) { NadPrzyciskiem = pulpit_.NadPrzyciskiem(x, y); }

TMenuZnacznikow TZnacznikiPulpitu::PulpitMouseUp(bool prawy, int32_t x, int32_t y, bool k) {
  TMenuZnacznikow m;
  if (!prawy) return m;
  KlikX = x;
  KlikY = y;
  if (!NadPrzyciskiem && !pulpit_.NadPrzyciskiem(x, y)) {
    const int32_t tabliczka = pulpit_.ZnajdzTabliczke(x, y);
    // Adding and removing exclude each other: a spot with a plate offers only its removal.
    m.DodajTabliczke = tabliczka < 0;
    m.Usun = !m.DodajTabliczke;
    m.Pokaz = true;
    TabliczkaPodKlikiem = tabliczka;
  } else if (k && pulpit_.SrodekPrzycisku(KlikX, KlikY)) {
    // A cap goes over a round button only, centred on it.
    m.NalozKapturek = true;
    m.Pokaz = true;
  }
  m.X = KlikX;
  m.Y = KlikY;
  return m;
}

void TZnacznikiPulpitu::DodajTabliczke(int32_t k) {
  if (k < 0 || k >= static_cast<int32_t>(Tabliczki.size())) return;
  // Centres the 95 by 52 plate on the click: a click at (200, 100) puts its corner at (152, 74),
  // and k = 2 takes the picture from x = 190.
  pulpit_.DodajTabliczke(KlikX - 48, KlikY - 26, 95, 52, 95 * k, 0, 12, 8);
}

void TZnacznikiPulpitu::NalozKapturek() {
  pulpit_.DodajTabliczke(KlikX - 6, KlikY - 6, 11, 11, 855, 11 * Random(4), 0, 0);
}

void TZnacznikiPulpitu::UsunTabliczke() { pulpit_.UsunTabliczke(TabliczkaPodKlikiem); }

}  // namespace lumo
