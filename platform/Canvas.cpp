/*
 * Turns each drawing call into an entry appended to operacje, in call order, without drawing,
 * clipping or checking coordinates. Every entry starts in Nowa, which copies the current pen,
 * brush, font and text background, so later setting changes leave earlier entries as they were.
 * LiniaDo of the base class ends up here as a Linia.
 */
#include "platform/Canvas.h"

#include <algorithm>

#include "platform/Tekst.h"

namespace lumo {

TKanwaZapisujaca::TOperacja TKanwaZapisujaca::Nowa(TRodzaj r) {
  TOperacja o;
  o.rodzaj = r;
  o.pioro = pioro_;
  o.pedzel = pedzel_;
  o.czcionka = czcionka_;
  o.tloPrzezroczyste = tloPrzezroczyste_;
  return o;
}

void TKanwaZapisujaca::Linia(int x1, int y1, int x2, int y2) {
  TOperacja o = Nowa(TRodzaj::Linia);
  o.punkty = {{x1, y1}, {x2, y2}};
  operacje.push_back(std::move(o));
}

// The points are copied as given, so an empty list still records an operation.
void TKanwaZapisujaca::Lamana(const std::vector<TPunkt>& p) {
  TOperacja o = Nowa(TRodzaj::Lamana);
  o.punkty = p;
  operacje.push_back(std::move(o));
}

void TKanwaZapisujaca::Wielokat(const std::vector<TPunkt>& p) {
  TOperacja o = Nowa(TRodzaj::Wielokat);
  o.punkty = p;
  operacje.push_back(std::move(o));
}

void TKanwaZapisujaca::Elipsa(int x1, int y1, int x2, int y2) {
  TOperacja o = Nowa(TRodzaj::Elipsa);
  o.punkty = {{x1, y1}, {x2, y2}};
  operacje.push_back(std::move(o));
}

void TKanwaZapisujaca::Prostokat(int x1, int y1, int x2, int y2) {
  TOperacja o = Nowa(TRodzaj::Prostokat);
  o.punkty = {{x1, y1}, {x2, y2}};
  operacje.push_back(std::move(o));
}

void TKanwaZapisujaca::WypelnijProstokat(int x1, int y1, int x2, int y2) {
  TOperacja o = Nowa(TRodzaj::WypelnijProstokat);
  o.punkty = {{x1, y1}, {x2, y2}};
  operacje.push_back(std::move(o));
}

// The pixel's colour is the argument kept in kolor; the pen copied by Nowa plays no part in it.
void TKanwaZapisujaca::Piksel(int x, int y, TKolor c) {
  TOperacja o = Nowa(TRodzaj::Piksel);
  o.punkty = {{x, y}};
  o.kolor = c;
  operacje.push_back(std::move(o));
}

void TKanwaZapisujaca::Tekst(int x, int y, const std::string& t) {
  TOperacja o = Nowa(TRodzaj::Tekst);
  o.punkty = {{x, y}};
  o.tekst = t;
  operacje.push_back(std::move(o));
}

int TKanwaZapisujaca::SzerokoscTekstu(const std::string& t) { return 6 * DlugoscZnakow(t); }

// Counts over the whole list since the last Wyczysc.
size_t TKanwaZapisujaca::Ile(TRodzaj r) const {
  return size_t(std::count_if(operacje.begin(), operacje.end(), [r](const TOperacja& o) { return o.rodzaj == r; }));
}

}  // namespace lumo
