// The terrain around the railway: filled polygons, circles, polylines, Bezier lines and texts.
#include <algorithm>
#include <cmath>

#include "planview/Kolory.h"
#include "planview/Rysowanie.h"
#include "platform/Liczby.h"

namespace lumo {

namespace {

// Pen of polygons and circles: -1 no outline, 0 one pixel, otherwise s x w pixels.
void PioroObrysu(TWidokPlanu& w, float szerokosc) {
  if (szerokosc == -1.0f) {
    w.StylPiora(TStylPiora::Brak);
    return;
  }
  w.StylPiora(TStylPiora::Ciagly);
  w.SzerokoscPiora(szerokosc == 0 ? 1 : int(Round(double(w.Skala) * szerokosc)));
}

// Puts back a solid one-pixel pen after each figure. RysujLamana and RysujBezier set colour and
// width but no style, so a Brak left by an unoutlined polygon would carry over to them.
void PioroZwykle(TWidokPlanu& w) {
  w.StylPiora(TStylPiora::Ciagly);
  w.SzerokoscPiora(1);
}

}  // namespace

void RysujWielokat(TWidokPlanu& w, const TPolygon& p) {
  w.KolorPiora(KolorUkladu(p.KolorPiora));
  w.KolorPedzla(KolorUkladu(p.KolorPedzla));
  PioroObrysu(w, p.Szerokosc);
  std::vector<TPunkt> punkty;
  punkty.reserve(p.Punkty.size());
  for (const auto& pt : p.Punkty) punkty.push_back({TWidokPlanu::Px(w.EkranX(pt.X)), TWidokPlanu::Px(w.EkranY(pt.Y))});
  w.Bmp.Wielokat(punkty);
  PioroZwykle(w);
}

void RysujOkrag(TWidokPlanu& w, const TCircle& c) {
  w.KolorPiora(KolorUkladu(c.KolorPiora));
  w.KolorPedzla(KolorUkladu(c.KolorPedzla));
  PioroObrysu(w, c.Szerokosc);
  const int64_t x1 = w.EkranX(double(c.X) - c.Promien), x2 = w.EkranX(double(c.X) + c.Promien);
  const int64_t y1 = w.EkranY(double(c.Y) - c.Promien), y2 = w.EkranY(double(c.Y) + c.Promien);
  // The corners are sorted, so the ellipse gets its smaller coordinates first whichever way the
  // screen axes run.
  w.Elipsa(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
  PioroZwykle(w);
}

void RysujLamana(TWidokPlanu& w, const TPolyline& l) {
  w.KolorPiora(KolorUkladu(l.Kolor));
  // Polylines are one pixel wide whatever their width; a negative width only hides them at
  // small scales (tested by the frame).
  w.SzerokoscPiora(1);
  const double d = l.DlugoscKreski;
  if (d == 0) {
    std::vector<TPunkt> punkty;
    punkty.reserve(l.Punkty.size());
    for (const auto& pt : l.Punkty) punkty.push_back({TWidokPlanu::Px(w.EkranX(pt.X)), TWidokPlanu::Px(w.EkranY(pt.Y))});
    w.Bmp.Lamana(punkty);
  } else {
    // The dash pattern runs on across the corners.
    double faza = l.Faza;
    // Writing k + 1 < size keeps an empty list from wrapping around, as size() - 1 would; a single
    // point gives no segment.
    for (size_t k = 0; k + 1 < l.Punkty.size(); ++k) {
      const TPunktPlanu a{l.Punkty[k].X, l.Punkty[k].Y}, b{l.Punkty[k + 1].X, l.Punkty[k + 1].Y};
      const double lk = std::hypot(b.x - a.x, b.y - a.y);
      w.RysujOdcinek(a, b, d, lk, faza);
      // The phase counts in whole patterns of dash plus gap, 2 * d long, and drops by the part of
      // a pattern the segment used up. With d = 2, a length of 5 and phase 0, reszta is 1, so the
      // phase becomes -0.25 and wraps to 0.75 for the next segment.
      const double reszta = lk - 2 * d * std::floor(lk / (2 * d)) - 2 * d * faza;
      faza = -reszta / (2 * d);
      if (faza < 0) faza += 1;
    }
  }
  PioroZwykle(w);
}

void RysujBezier(TWidokPlanu& w, const TBezier& b) {
  const double s = w.Skala;
  w.KolorPiora(KolorUkladu(b.Kolor));
  w.SzerokoscPiora(b.Szerokosc <= 0 ? 1 : int(Round(s * b.Szerokosc)));
  const TPunktPlanu p0{b.X0, b.Y0}, c0{b.X1, b.Y1}, c1{b.X2, b.Y2}, p1{b.X3, b.Y3};
  const double d = b.DlugoscKreski;
  // Dashes are drawn only while dash and gap together cover at least one pixel; at scale 0.5 a
  // dash of 0.8 gives 1.6 against 2, so the curve is drawn solid.
  if (d != 0 && 2 * d >= 1.0 / s) {
    w.RysujLuk(p0, c0, c1, p1, d, b.Dlugosc, b.Faza);
  } else {
    // The chord count grows with the distance between the ends and the root of the scale, capped
    // at 10 from scale 100 on. Scale 4 and distance 90 give 2 * 90 * 0.08 = 14.4, so 15 chords.
    const int64_t n =
        int64_t(std::ceil(std::min(std::sqrt(s), 10.0) * std::hypot(p1.x - p0.x, p1.y - p0.y) * 0.08));
    w.RysujCieciwy(p0, c0, c1, p1, n);
  }
  PioroZwykle(w);
}

void RysujTekst(TWidokPlanu& w, const TText& t) {
  ICanvas& k = w.Bmp;
  const TCzcionka przed = k.Czcionka();
  w.PedzelPelny(false);
  TCzcionka f = przed;
  f.kolor = KolorUkladu(t.Kolor);
  f.nazwa = t.Czcionka;
  f.rozmiar = std::max(1, int(Round(t.Rozmiar)));
  // The style is a set of bits, so 5 means bold and underlined.
  f.pogrubiona = t.Styl & 1;
  f.kursywa = t.Styl & 2;
  f.podkreslona = t.Styl & 4;
  f.przekreslona = t.Styl & 8;
  k.UstawCzcionke(f);
  const int64_t x = w.EkranX(t.X), y = w.EkranY(t.Y);
  // Measured only after the font is set, because the text's size depends on it.
  const int64_t top = y - w.WysokoscTekstu(t.Tekst) / 2;
  int64_t lewo;
  if (t.Kotwica == -1) lewo = x;
  else if (t.Kotwica == 1) lewo = x - w.SzerokoscTekstu(t.Tekst);
  else lewo = x - w.SzerokoscTekstu(t.Tekst) / 2;
  w.Tekst(lewo, top, t.Tekst);
  w.PedzelPelny(true);
  // The caller gets back its font name and size, but the four styles end up off and the colour
  // black, whatever they were before.
  TCzcionka po = f;
  po.nazwa = przed.nazwa;
  po.rozmiar = przed.rozmiar;
  po.pogrubiona = po.kursywa = po.podkreslona = po.przekreslona = false;
  po.kolor = 0;
  k.UstawCzcionke(po);
  w.KolorPiora(0);
}

}  // namespace lumo
