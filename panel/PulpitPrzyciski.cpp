// Button input: presses, pulls and releases with the mouse, sealed, latching and held buttons,
// levers, hit tests, and the seal and hand pictures drawn over the buttons.
#include <algorithm>
#include <cmath>

#include "panel/Pulpit.h"
#include "platform/Liczby.h"

namespace lumo {

namespace {

constexpr TKolor CzystyCzerwony = KolorRGB(255, 0, 0);

bool Zatrzaskowy(const TPrzycisk& p) { return p.Rodzaj().zatrzaskowy; }

// Both edges count as inside, so a box with x 10 and szerokosc 40 takes points 10 to 50, and a box
// of no width still takes one column.
bool WDzwigni(const TDzwignia& d, int x, int y) {
  return d.x <= x && x <= d.x + d.szerokosc && d.y <= y && y <= d.y + d.wysokosc;
}

}  // namespace

TPunktPulpitu TPulpit::SrodekPrzyciskuPx(int n) const {
  return PozycjaSiatki(FPrzyciski[n].x, FPrzyciski[n].y);
}

// Without FKlawisze every key counts as up: sealed buttons cannot be pressed or pulled, nothing
// becomes held on release, and K does not block pulling.
bool TPulpit::Klawisz(TKlawisz ktory) const {
  if (!FKlawisze) return false;
  switch (ktory) {
    case TKlawisz::Ctrl: return FKlawisze->Ctrl();
    case TKlawisz::Shift: return FKlawisze->Shift();
    case TKlawisz::K: return FKlawisze->K();
  }
  return false;
}

// The new cursor is stored before OnKursor runs, and the event comes only on a change, so callers
// may set the same cursor repeatedly.
void TPulpit::UstawKursor(int kursor) {
  if (FKursor == kursor) return;
  FKursor = kursor;
  if (OnKursor) OnKursor(this, kursor);
}

// ---------------------------------------------------------------- queries and hit tests

bool TPulpit::Wcisniety(int n) const {
  return n >= 0 && n < int(FPrzyciski.size()) && FPrzyciski[n].wcisniety;
}

bool TPulpit::Wyciagniety(int n) const {
  return n >= 0 && n < int(FPrzyciski.size()) && FPrzyciski[n].wyciagniety;
}

namespace {
// A wysokosc of 0 means a round button of radius rozmiar, measured from one pixel left of and
// above c; the edge itself misses. With rozmiar 5, a point 4 right and 3 down of that centre is at
// distance 5 and misses, but hits with zapas 5. Other buttons are rectangles with halved integer
// sizes and inclusive edges: rozmiar 6 gives pw 3 and covers 7 columns.
bool Trafienie(const TPrzycisk& p, TPunktPulpitu c, int x, int y, int zapas) {
  if (p.wysokosc == 0)
    return std::hypot(double(x) - (c.x - 1), double(y) - (c.y - 1)) < double(p.rozmiar) + zapas;
  const int pw = p.rozmiar / 2, ph = p.wysokosc / 2;
  return c.x - pw - zapas <= x && x <= c.x + pw + zapas && c.y - ph - zapas <= y &&
         y <= c.y + ph + zapas;
}
}  // namespace

// A plate found at the point covers whatever lies under it, so no button is hit there. An index
// out of range also answers false.
bool TPulpit::WPrzycisku(int n, int x, int y) const {
  if (n < 0 || n >= int(FPrzyciski.size()) || ZnajdzTabliczke(x, y) != -1) return false;
  return Trafienie(FPrzyciski[n], SrodekPrzyciskuPx(n), x, y, 0);
}

bool TPulpit::WPrzyciskuZZapasem(int n, int x, int y) const {
  if (n < 0 || n >= int(FPrzyciski.size()) || ZnajdzTabliczke(x, y) != -1) return false;
  return Trafienie(FPrzyciski[n], SrodekPrzyciskuPx(n), x, y, 5);
}

bool TPulpit::NadPrzyciskiem(int x, int y) const {
  for (int n = 0; n < int(FPrzyciski.size()); ++n)
    if (WPrzyciskuZZapasem(n, x, y)) return true;
  for (const TDzwignia& d : FDzwignie)
    if (WDzwigni(d, x, y)) return true;
  return false;
}

// Moves the point to the centre of the small round button under it. Later buttons are tested with
// the point already moved, and x and y stay unchanged when the result is false.
bool TPulpit::SrodekPrzycisku(int& x, int& y) const {
  bool wynik = false;
  for (int n = 0; n < int(FPrzyciski.size()); ++n) {
    const TPrzycisk& p = FPrzyciski[n];
    if (p.rozmiar != 5 || p.wysokosc != 0 || p.Rodzaj().najazdowy || !WPrzycisku(n, x, y)) continue;
    const TPunktPulpitu c = SrodekPrzyciskuPx(n);
    x = c.x;
    y = c.y;
    wynik = true;
  }
  return wynik;
}

// The trzymany flag alone is not enough: a button whose pressed or pulled state has been cleared
// no longer counts, even before its flag is cleared too.
bool TPulpit::JestTrzymany() const {
  for (const TPrzycisk& p : FPrzyciski)
    if (p.trzymany && (p.wcisniety || p.wyciagniety)) return true;
  return false;
}

// ---------------------------------------------------------------- drawing around buttons

void TPulpit::PrzywrocTlo(int n) {
  const TPunktPulpitu c = SrodekPrzyciskuPx(n);
  // The store keeps clean button cells of 25 by 31 pixels, 20 to a row: button 43 lies in column
  // 3, row 2, at (75, 62). The copy also wipes lamps and seals reaching into the cell, so callers
  // follow it with OdswiezOkolice.
  KopiujProstokat(FMagazynPrzyciskow, (n % 20) * 25, (n / 20) * 31, 25, 31, FTlo, c.x - 13,
                  c.y - 7);
  Zmieniono(c.x - 13, c.y - 7, 25, 31);
  FOdswiez = true;
}

void TPulpit::RysujReke(const Bitmap24& reka, int x, int y) {
  KopiujZKluczem(reka, 0, 0, reka.Szerokosc(), reka.Wysokosc(), FTlo, x, y, CzystyCzerwony);
  Zmieniono(x, y, reka.Szerokosc(), reka.Wysokosc());
  FOdswiez = true;
}

// Takes grid coordinates, not pixels. Lamps are drawn before seals because a lamp's picture may
// cover part of a seal, which then has to be blended over it again. A group's lamps take the
// group's colour but their own faults.
void TPulpit::OdswiezOkolice(int x, int y) {
  const TPunktPulpitu s = PozycjaSiatki(x, y);
  auto odleglosc = [&](int px, int py) { return std::hypot(double(px - s.x), double(py - s.y)); };
  for (const TLampaS& l : FLampyS) {
    const TPunktPulpitu p = PozycjaSiatki(l.x, l.y);
    if (odleglosc(p.x, p.y) < 30) RysujSLight(l, WidokSLight(l.stan, l.usterki, l.specjalna));
  }
  // A module lamp's centre is the middle of its 37 px cell.
  auto lampaD = [&](const TLampaD& l, int kolor) {
    const TPunktPulpitu p = PozycjaModulu(l.x, l.y);
    if (odleglosc(p.x + 18, p.y + 18) < 60) RysujDLight(l, WidokDLight(kolor, l.usterki));
  };
  for (const TLampaD& l : FLampyD) lampaD(l, l.kolor);
  for (const TGrupaLamp& g : FGrupy)
    for (const TLampaD& l : g.elementy) lampaD(l, g.kolor);
  OdswiezPlomby(s.x, s.y, 100);
  FOdswiez = true;
}

// Here x and y are pixels. The test asks whether a seal's 25 by 31 box meets a square reaching 37
// pixels right and down from (x, y), widened by d on each side. With d 0, c.x - x <= 50 is the
// same as c.x - 13 <= x + 37, where c.x - 13 is the box's left edge.
void TPulpit::OdswiezPlomby(int x, int y, int d) {
  for (int n = 0; n < int(FPrzyciski.size()); ++n) {
    const TPrzycisk& p = FPrzyciski[n];
    if (!p.zaplombowany || p.wysokosc != 0 || p.rozmiar != 5) continue;
    const TPunktPulpitu c = SrodekPrzyciskuPx(n);
    if (c.x - x <= d + 50 && x - c.x <= d + 12 && c.y - y <= d + 44 && y - c.y <= d + 24)
      RysujPlombe(n);
  }
}

void TPulpit::RysujPlombe(int n) {
  if (n < 0 || n >= int(FPrzyciski.size())) return;
  const int f = FPrzyciski[n].klatkaPlomby;
  const TPunktPulpitu c = SrodekPrzyciskuPx(n);
  const int ox = c.x - 13, oy = c.y - 7;
  const int kx = (n % 20) * 25, ky = (n / 20) * 31;
  for (int j = 0; j < 31; ++j) {
    for (int i = 0; i < 25; ++i) {
      const int tx = ox + i, ty = oy + j;
      // Colour frames come first in the seal picture and their masks 125 pixels further right:
      // frame 2 has its colours from column 50 and its mask from column 175.
      const int mx = 125 + 25 * f + i, sx = 25 * f + i;
      // Bounds are checked for each pixel, so a seal at the panel's edge is clipped instead of
      // being dropped whole.
      if (!FTlo.Wewnatrz(tx, ty) || !FPlomby.Wewnatrz(mx, j) || !FPlomby.Wewnatrz(sx, j) ||
          !FMagazynPrzyciskow.Wewnatrz(kx + i, ky + j))
        continue;
      const uint8_t* m = FPlomby.Wiersz(j) + 3 * mx;
      if (m[0] == 255) continue;
      const uint8_t* s = FPlomby.Wiersz(j) + 3 * sx;
      const uint8_t* k = FMagazynPrzyciskow.Wiersz(ky + j) + 3 * (kx + i);
      uint8_t* b = FTlo.Wiersz(ty) + 3 * tx;
      // Where the background already shows this seal over the clean button, it stays as it is.
      bool juzJest = true;
      uint8_t nowy[3];
      for (int z = 0; z < 3; ++z) {
        // The comparison blends over the stored clean cell, not over the current background.
        // Blending again over a seal already there would shift its half-transparent pixels further
        // on every call; this way only pixels overwritten since, by a lamp for instance, are
        // blended again.
        if (b[z] != Przenikaj(s[z], k[z], m[z])) juzJest = false;
        nowy[z] = Przenikaj(s[z], b[z], m[z]);
      }
      if (juzJest) continue;
      b[0] = nowy[0];
      b[1] = nowy[1];
      b[2] = nowy[2];
    }
  }
  Zmieniono(ox, oy, 25, 31);
  FOdswiez = true;
}

// Mind the order of the arguments: the source offset comes as X then Y, but the size is height
// then width, and the mask and target offsets are Y then X.
void TPulpit::NalozZMaska(int zrodloX, int zrodloY, const Bitmap24& maska, Bitmap24& cel,
                          const Bitmap24& zrodlo, int wysokosc, int szerokosc, int maskaY,
                          int maskaX, int celY, int celX) {
  if (!(zrodlo.Szerokosc() > zrodloX && zrodlo.Wysokosc() > zrodloY &&
        cel.Szerokosc() > celX && cel.Wysokosc() > celY && maska.Szerokosc() > maskaX &&
        maska.Wysokosc() > maskaY))
    return;
  // Only the part of the box that lies in all three pictures.
  const int i0 = std::max({0, -zrodloX, -celX, -maskaX});
  // With celX -3, szerokosc 25 and pictures wide enough, i runs from 3 to 24, so target column 0
  // takes source column zrodloX + 3.
  const int i1 = std::min({szerokosc, zrodlo.Szerokosc() - zrodloX, cel.Szerokosc() - celX, maska.Szerokosc() - maskaX});
  const int j0 = std::max({0, -zrodloY, -celY, -maskaY});
  const int j1 = std::min({wysokosc, zrodlo.Wysokosc() - zrodloY, cel.Wysokosc() - celY, maska.Wysokosc() - maskaY});
  for (int j = j0; j < j1; ++j) {
    const uint8_t* s = zrodlo.Wiersz(zrodloY + j) + 3 * (zrodloX + i0);
    const uint8_t* m = maska.Wiersz(maskaY + j) + 3 * (maskaX + i0);
    uint8_t* d = cel.Wiersz(celY + j) + 3 * (celX + i0);
    // The AND of the three mask bytes is 255 only if each is 255; bytes 255, 255, 254 give 254 and
    // the pixel is blended.
    for (int i = i0; i < i1; ++i, s += 3, m += 3, d += 3) {
      // Most of a seal's mask is white: the target stays as it is.
      if ((m[0] & m[1] & m[2]) == 255) continue;
      for (int z = 0; z < 3; ++z) d[z] = Przenikaj(s[z], d[z], m[z]);
    }
  }
}

void TPulpit::RysujTrzymane() {
  for (int n = 0; n < int(FPrzyciski.size()); ++n) {
    const TPrzycisk& p = FPrzyciski[n];
    if (!p.trzymany) continue;
    const TPunktPulpitu c = SrodekPrzyciskuPx(n);
    // These offsets match those in Zwolnij, so a hand drawn again lands exactly on the one already
    // there.
    if (p.wcisniety)
      RysujReke(FBHandPull, c.x - 12, c.y - 1);
    else if (p.wyciagniety)
      RysujReke(FBHandPush, c.x - 12, c.y - 2);
  }
  // Odswiez clears this flag after Paint, so setting it here does not by itself cause a repaint on
  // the next tick.
  FOdswiez = true;
}

// ---------------------------------------------------------------- mouse

void TPulpit::Dzwignia(int n, int x, int y) {
  const TDzwignia& d = FDzwignie[n];
  // A box of no width or height has its one line of points at 0.
  auto ulamek = [](int od, int rozmiar) {
    if (rozmiar <= 0) return 0.0f;
    return std::clamp(float(double(od) / rozmiar), 0.0f, 1.0f);
  };
  const float fx = ulamek(x - d.x, d.szerokosc), fy = ulamek(y - d.y, d.wysokosc);
  // The position goes out twice, as 0 to 1 and as -1 to 1: 30 pixels into a box 40 wide gives 0.75
  // and 0.5. The handler runs last, so d is not used after it.
  if (OnDzwignia) OnDzwignia(this, n, fx, fy, (fx - 0.5f) * 2, (fy - 0.5f) * 2);
}

void TPulpit::Odplombuj(int n) {
  TPrzycisk& p = FPrzyciski[n];
  // The flag must go before the redraw, or OdswiezOkolice would draw the seal straight back
  // through OdswiezPlomby.
  p.zaplombowany = false;
  if (p.wysokosc == 0 && p.rozmiar == 5) {
    PrzywrocTlo(n);
    OdswiezOkolice(p.x, p.y);
  }
}

// The loop does not stop at the first hit, so overlapping buttons are all pressed. A handler may
// shorten FPrzyciski, hence the index check after each event before the button is touched again.
void TPulpit::WcisnijWPunkcie(int x, int y) {
  for (int n = 0; n < int(FDzwignie.size()); ++n)
    if (WDzwigni(FDzwignie[n], x, y)) Dzwignia(n, x, y);
  // Events run inside the loop, so every step looks the button up again.
  for (int n = 0; n < int(FPrzyciski.size()); ++n) {
    if (!WPrzycisku(n, x, y)) continue;
    const TPrzycisk& p = FPrzyciski[n];
    if (!p.Rodzaj().wciskany) continue;
    // A latching button already in ignores another press; with the mouse, only a pull brings it
    // out.
    if (Zatrzaskowy(p) && p.wcisniety) continue;
    if (p.zaplombowany && !Klawisz(TKlawisz::Ctrl)) continue;
    if (p.trzymany) {
      FPrzyciski[n].trzymany = false;
      PrzywrocTlo(n);
      OdswiezOkolice(p.x, p.y);
    }
    // Pressed and pulled exclude each other, so the old state ends first. A latching button sends
    // no OnZwoln here, since the OnWcisn that follows reports its new position.
    if (FPrzyciski[n].wyciagniety) {
      FPrzyciski[n].wyciagniety = false;
      if (!Zatrzaskowy(FPrzyciski[n]) && OnZwoln) OnZwoln(this, n);
      if (n >= int(FPrzyciski.size())) break;
    }
    FPrzyciski[n].wcisniety = true;
    UstawKursor(KursorCHANDPUSH);
    if (OnWcisn) OnWcisn(this, n);
    if (n >= int(FPrzyciski.size())) break;
    // Only a press with Ctrl gets a sealed button this far. The seal breaks after OnWcisn, so the
    // handler still finds the button sealed.
    if (FPrzyciski[n].zaplombowany) Odplombuj(n);
  }
  Paint();
}

void TPulpit::WyciagnijWPunkcie(int x, int y) {
  // With K down no button is pulled, though the repaint here and OnMouseDown in the caller still
  // follow.
  if (!Klawisz(TKlawisz::K)) {
    for (int n = 0; n < int(FPrzyciski.size()); ++n) {
      if (!WPrzycisku(n, x, y)) continue;
      const TPrzycisk& p = FPrzyciski[n];
      if (!p.Rodzaj().wyciagany) continue;
      if (Zatrzaskowy(p) && p.wyciagniety) continue;
      if (p.zaplombowany && !Klawisz(TKlawisz::Ctrl)) continue;
      if (p.trzymany) {
        FPrzyciski[n].trzymany = false;
        PrzywrocTlo(n);
        OdswiezOkolice(p.x, p.y);
      }
      // The mirror of pressing: the pressed state ends before the pulled one begins, with OnZwoln
      // only for buttons that do not latch.
      if (FPrzyciski[n].wcisniety) {
        FPrzyciski[n].wcisniety = false;
        if (!Zatrzaskowy(FPrzyciski[n]) && OnZwoln) OnZwoln(this, n);
        if (n >= int(FPrzyciski.size())) break;
      }
      FPrzyciski[n].wyciagniety = true;
      UstawKursor(KursorCHANDPULL);
      if (OnWyc) OnWyc(this, n);
      if (n >= int(FPrzyciski.size())) break;
      if (FPrzyciski[n].zaplombowany) Odplombuj(n);
    }
  }
  Paint();
}

// The left button ends presses and the right one ends pulls, chosen by lewym, for buttons under
// the pointer. The other branch lets go of held buttons elsewhere on the panel.
void TPulpit::Zwolnij(int x, int y, bool lewym) {
  for (int n = 0; n < int(FPrzyciski.size()); ++n) {
    TPrzycisk& p = FPrzyciski[n];
    const bool wlasny = lewym ? p.wcisniety : p.wyciagniety;
    if (WPrzycisku(n, x, y) && wlasny) {
      UstawKursor(KursorWskazujacy);
      if (Zatrzaskowy(p)) continue;  // a latching button stays where it is
      // JestTrzymany refuses a second hold while one lasts. A button becoming held keeps its
      // pressed or pulled state and sends no OnZwoln, so for the host it is still in use.
      if (DwaNaraz && Klawisz(TKlawisz::Shift) && !JestTrzymany() && p.Rodzaj().trzymany) {
        p.trzymany = true;
        const TPunktPulpitu c = SrodekPrzyciskuPx(n);
        if (lewym)
          RysujReke(FBHandPull, c.x - 12, c.y - 1);
        else
          RysujReke(FBHandPush, c.x - 12, c.y - 2);
      } else {
        (lewym ? p.wcisniety : p.wyciagniety) = false;
        if (OnZwoln) OnZwoln(this, n);
      }
    } else if (p.trzymany && (p.wcisniety || p.wyciagniety) && !Klawisz(TKlawisz::Shift)) {
      // A held button goes when any mouse button is let go without Shift.
      if (p.wcisniety)
        p.wcisniety = false;
      else
        p.wyciagniety = false;
      // The handler may change FPrzyciski, so p must not be used after this call; the lines below
      // look the button up again by index.
      if (OnZwoln) OnZwoln(this, n);
      if (n >= int(FPrzyciski.size())) break;
      FPrzyciski[n].trzymany = false;
      PrzywrocTlo(n);
      OdswiezOkolice(FPrzyciski[n].x, FPrzyciski[n].y);
    }
  }
  Paint();
}

void TPulpit::ZwolnijLewym(int x, int y) { Zwolnij(x, y, true); }
void TPulpit::ZwolnijPrawym(int x, int y) { Zwolnij(x, y, false); }

// The panel's own handling and its button events come before OnMouseDown, which is also sent for
// mouse buttons the panel itself ignores.
void TPulpit::MouseDown(TPrzyciskMyszy przycisk, int X, int Y) {
  if (przycisk == TPrzyciskMyszy::Lewy)
    WcisnijWPunkcie(X, Y);
  else if (przycisk == TPrzyciskMyszy::Prawy)
    WyciagnijWPunkcie(X, Y);
  if (OnMouseDown) OnMouseDown(this, przycisk, X, Y);
}

void TPulpit::MouseUp(TPrzyciskMyszy przycisk, int X, int Y) {
  if (przycisk == TPrzyciskMyszy::Lewy)
    ZwolnijLewym(X, Y);
  else if (przycisk == TPrzyciskMyszy::Prawy)
    ZwolnijPrawym(X, Y);
  if (OnMouseUp) OnMouseUp(this, przycisk, X, Y);
}

// Sliding off a button releases it unless it is held or latching. An X of -1 becomes 65535, so
// dragging out past the left edge releases too, and OnMouseMove receives that converted value.
void TPulpit::WMMouseMove(uint32_t flagi, int X, int Y) {
  // The pointer's position comes as two unsigned 16-bit values: a point left of or above the
  // control (while a mouse button holds the pointer) lands far away and hits nothing.
  const int x = uint16_t(X), y = uint16_t(Y);
  // An exact comparison: any further flag set beside FlagaLewy stops both lever dragging and
  // pressing by sliding.
  const bool tylkoLewy = flagi == FlagaLewy;
  bool nad = false;
  for (int n = 0; n < int(FDzwignie.size()); ++n) {
    if (!WDzwigni(FDzwignie[n], x, y)) continue;
    nad = true;
    if (tylkoLewy) Dzwignia(n, x, y);
  }
  for (int n = 0; n < int(FPrzyciski.size()); ++n) {
    const bool trafiony = WPrzycisku(n, x, y);
    if (trafiony) nad = true;
    TPrzycisk& p = FPrzyciski[n];
    if (!trafiony && p.wcisniety && !p.trzymany && !Zatrzaskowy(p)) {
      p.wcisniety = false;
      if (OnZwoln) OnZwoln(this, n);
      if (n >= int(FPrzyciski.size())) break;
    }
    // Looked up afresh, as is r below, because the OnZwoln handler may have changed the table and
    // left p dangling.
    TPrzycisk& q = FPrzyciski[n];
    if (!trafiony && q.wyciagniety && !q.trzymany && !Zatrzaskowy(q)) {
      q.wyciagniety = false;
      if (OnZwoln) OnZwoln(this, n);
      if (n >= int(FPrzyciski.size())) break;
    }
    TPrzycisk& r = FPrzyciski[n];
    // The wcisniety test keeps OnWcisn to one call per entry, instead of one for every mouse move
    // over the button.
    if (trafiony && !r.wcisniety && r.Rodzaj().najazdowy && tylkoLewy) {
      r.wcisniety = true;
      if (OnWcisn) OnWcisn(this, n);
    }
  }
  // Over a button or lever, only the default cursor is replaced, so the push or pull cursor set by
  // a click lasts until release or until the pointer moves off.
  if (!nad)
    UstawKursor(KursorDomyslny);
  else if (FKursor == KursorDomyslny)
    UstawKursor(KursorWskazujacy);
  if (OnMouseMove) OnMouseMove(this, x, y);
}

void TPulpit::CMMouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TPulpit::CMMouseLeave() {
  for (int n = 0; n < int(FPrzyciski.size()); ++n) {
    TPrzycisk& p = FPrzyciski[n];
    // Held and latching buttons keep their state when the pointer leaves. The rest are let go with
    // one OnZwoln each, sent after both flags are cleared.
    if (p.trzymany || Zatrzaskowy(p) || !(p.wcisniety || p.wyciagniety)) continue;
    p.wcisniety = false;
    p.wyciagniety = false;
    if (OnZwoln) OnZwoln(this, n);
  }
  UstawKursor(KursorDomyslny);
  if (OnMouseLeave) OnMouseLeave(this);
}

}  // namespace lumo
