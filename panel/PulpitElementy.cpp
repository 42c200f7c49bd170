// Counters, animations, gauges and plates: the small operations by which the host drives the
// panel's moving parts.
#include <algorithm>
#include <cmath>

#include "panel/Pulpit.h"

namespace lumo {

// Half of a count: an already tensioned counter returns at once, so repeated calls redraw nothing,
// and ZliczLicznik adds one just when this state is set.
void TPulpit::NapnijLicznik(int n) {
  if (n < 0 || n >= int(FLiczniki.size()) || FLiczniki[n].napiety) return;
  FLiczniki[n].napiety = true;
  RysujLicznik(n);
}

void TPulpit::ZliczLicznik(int n) {
  if (n < 0 || n >= int(FLiczniki.size()) || !FLiczniki[n].napiety) return;
  TLicznik& l = FLiczniki[n];
  l.napiety = false;
  // The sum is done unsigned because signed overflow is undefined in C++; 2147483647 wraps to
  // -2147483648.
  l.wartosc = int32_t(uint32_t(l.wartosc) + 1u);
  RysujLicznik(n);
}

void TPulpit::UstawKlatke(int n, int f) {
  if (n < 0 || n >= int(FAnimacje.size())) return;
  TAnimacja& a = FAnimacje[n];
  if (f == a.klatka && a.tryb == 0) return;
  // The outer max keeps the result at 0 even when klatek is 0; with 4 frames a request for 9
  // stores 3.
  a.klatka = std::max(0, std::min(f, a.klatek - 1));
  a.tryb = 0;
  // A faulted animation remembers the frame without drawing it, so NaprawUsterki can show it
  // later.
  if (!a.usterka) {
    RysujKlatke(a, a.klatka);
    FOdswiez = true;
  }
}

void TPulpit::UruchomAnimacje(int n, bool szybko, int t) {
  if (n < 0 || n >= int(FAnimacje.size())) return;
  TAnimacja& a = FAnimacje[n];
  a.tryb = szybko ? 2 : 1;
  a.faza = t == -1 ? MsSekundy() + 500 : t;
}

void TPulpit::UstawMiernik(int n, float v) {
  if (n < 0 || n >= int(FMierniki.size())) return;
  // A value that is no number at all counts as the bottom of the scale.
  FMierniki[n].cel = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}

void TPulpit::DodajTabliczke(int x, int y, int w, int h, int zrodloX, int zrodloY, int sznurX,
                             int sznurY) {
  FTabliczki.push_back({x, y, w, h, zrodloX, zrodloY, sznurX, sznurY});
  FOdswiez = true;
  FZmianaCala = true;  // the plate and its cords, wherever they hang
}

void TPulpit::UsunTabliczke(int n) {
  if (n < 0 || n >= int(FTabliczki.size())) return;
  FTabliczki.erase(FTabliczki.begin() + n);
  FOdswiez = true;
  FZmianaCala = true;
}

namespace {
bool NaTabliczce(const TTabliczka& t, int x, int y) {
  // Both edges count as inside: a plate at x = 10 of width 11 is hit from 10 to 21.
  return t.x <= x && x <= t.x + t.szerokosc && t.y <= y && y <= t.y + t.wysokosc;
}
}  // namespace

int TPulpit::ZnajdzTabliczke(int x, int y) const {
  // Searched from the end, so where plates overlap the one added last is found.
  for (int n = int(FTabliczki.size()) - 1; n >= 0; --n)
    if (NaTabliczce(FTabliczki[n], x, y)) return n;
  return -1;
}

int TPulpit::PokrycieTabliczkami(int x, int y) const {
  int wynik = 0;
  for (const TTabliczka& t : FTabliczki) {
    if (!NaTabliczce(t, x, y)) continue;
    // One plate of another size decides the result at once; 1 means that caps alone cover the
    // point, 0 that nothing does.
    if (t.szerokosc != 11 || t.wysokosc != 11) return 2;
    wynik = 1;
  }
  return wynik;
}

}  // namespace lumo
