/*
 * Paints the terrain as a stack of layers on a white canvas; within a layer, what is drawn later
 * covers what came before. Decorations, tracks, switches and trains are filtered here by layer and
 * view before their drawing routine runs, while the device painters are handed the layer and do
 * their own filtering. The two RysujPlan overloads differ only in who makes the frame.
 */
#include "planview/Plan.h"

#include <algorithm>

#include "planview/Bramki.h"
#include "planview/Czujniki.h"
#include "planview/Kolory.h"
#include "planview/Rysowanie.h"
#include "planview/Semafory.h"
#include "planview/SygnalyDrogowe.h"
#include "planview/SygnalySwietlne.h"
#include "planview/Wskazniki.h"
#include "planview/Wykolejnice.h"

namespace lumo {

int WarstwaSkladu(const TTrain& s) {
  if (s.Osie.empty()) return -1;
  // Starting from the first axle rather than from 0 keeps the result right when all axles lie on
  // negative layers.
  int w = s.Osie[0].Warstwa;
  for (const TOs& os : s.Osie) w = std::max(w, int(os.Warstwa));
  return w;
}

void PolozenieNaTorze(const TSRK& srk, uint16_t tor, float t, bool odwrotnie, float& x, float& y,
                      float& kat) {
  TOs os;
  os.Element = tor;
  os.T = t;
  os.Odwrotnie = odwrotnie;
  os.Rodzaj = 1;
  srk.PolozenieOsi(os, x, y, kat);
}

void RysujPlan(const TSRK& srk, ICanvas& bmp, float cx, float cy, float skala) {
  TWidokPlanu w(bmp, cx, cy, skala, srk.FCzas, srk.Debugmode);
  RysujPlan(w, srk);
}

void RysujPlan(TWidokPlanu& w, const TSRK& srk) {
  ICanvas& k = w.Bmp;
  w.KolorPedzla(KoloryPlanu::Bialy);
  w.PedzelPelny(true);
  k.WypelnijProstokat(0, 0, w.W, w.H);
  TCzcionka f = k.Czcionka();
  f.nazwa = "Arial";
  f.rozmiar = 8;
  k.UstawCzcionke(f);

  const double s = w.Skala;
  // Layers -10 to -1 are painted in debug mode only; otherwise a negative layer never matches L.
  const int l0 = srk.Debugmode ? -10 : 0;
  const int lMax = srk.FMaxWarstwa;
  for (int L = l0; L <= lMax; ++L) {
    // ---- 1. decorations: polygons, circles, polylines, Bezier lines, texts ----
    for (const TPolygon& p : srk.FWielokaty)
      if (p.Warstwa == L && w.WidocznyProstokat(p.MinX, p.MinY, p.MaxX, p.MaxY, 5))
        RysujWielokat(w, p);
    for (const TCircle& c : srk.FOkregi)
      if (c.Warstwa == L) RysujOkrag(w, c);
    // A line of negative width is left out below 38 / 13, about 2.92 pixels per unit; other widths
    // have no such limit.
    for (const TPolyline& l : srk.FLamane)
      if (l.Warstwa == L && w.WidocznyProstokat(l.MinX, l.MinY, l.MaxX, l.MaxY, 5) &&
          !(l.Szerokosc < 0 && s < 38.0 / 13.0))
        RysujLamana(w, l);
    for (const TBezier& b : srk.FBeziery)
      if (b.Warstwa == L && w.WidocznyProstokat(b.MinX, b.MinY, b.MaxX, b.MaxY, 5) &&
          !(b.Szerokosc < 0 && s < 38.0 / 13.0))
        RysujBezier(w, b);
    // The smallest scale at which a text shows falls as its size grows: size 10 needs 90 / 10 - 4
    // = 5 pixels per unit, sizes up to 5 need 14, and from 22.5 on the bound is no longer
    // positive.
    for (const TText& t : srk.FTeksty)
      if (t.Warstwa == L && w.BlizejNiz(t.X, t.Y, 1.5 * w.W / s) &&
          s >= 90.0 / std::max(double(t.Rozmiar), 5.0) - 4.0)
        RysujTekst(w, t);

    // ---- 2. tracks, then switches ----
    for (size_t i = 0; i < srk.FTory.size(); ++i) {
      const TOdcinek& o = srk.FTory[i];
      if (o.Warstwa == L && w.WidocznyProstokat(o.MinX, o.MinY, o.MaxX, o.MaxY, 5))
        RysujTor(w, srk, int(i));
    }
    for (size_t i = 0; i < srk.FZwrotnice.size(); ++i) {
      const TZwrotnica& z = srk.FZwrotnice[i];
      if (z.Warstwa == L && w.WZasiegu(z.X0, z.Y0, 20)) RysujZwrotnice(w, srk, int(i));
    }

    // ---- Trackside devices and signals, in this order, each drawing the records of layer L
    // ---- (its own layer rule and visibility test) in index order.
    RysujWykolejnice(w, srk, L);     // 3. derailers
    RysujCzujniki(w, srk, L);        // 4. sensors, in the layer of their track
    RysujWskazniki(w, srk, L);       // 5. signs, then gantries
    RysujBramki(w, srk, L);
    RysujSemafory(w, srk, L);        // 6. arm and disc signals
    RysujSygnalySw(w, srk, L);       // 7. light signals
    RysujSygnalyDrogowe(w, srk, L);  // 8. road signals
    RysujRogatki(w, srk, L);         // 9. barriers

    // ---- 10. trains, in three passes: bodies, lamps, labels ----
    const double zasieg = w.Zasieg(1500);
    auto widoczny = [&](const TTrain& t) {
      // The empty test must come first: front() and back() need an axle, and the -1 that
      // WarstwaSkladu gives without axles is a layer painted in debug mode.
      if (t.Osie.empty() || WarstwaSkladu(t) != L) return false;  // nothing to draw without axles
      const TOs& a = t.Osie.front();
      const TOs& b = t.Osie.back();
      return w.BlizejNiz(a.X, a.Y, zasieg) || w.BlizejNiz(b.X, b.Y, zasieg);
    };
    // Each pass covers all trains of the layer before the next begins, so one train's body cannot
    // hide another's lamps or labels.
    for (int przebieg = 0; przebieg < 3; ++przebieg)
      for (size_t i = 0; i < srk.FSklady.size(); ++i) {
        if (!widoczny(srk.FSklady[i])) continue;
        if (przebieg == 0) RysujSkladPudlo(w, srk, int(i));
        else if (przebieg == 1) RysujSkladLampy(w, srk, int(i));
        else RysujSkladNapisy(w, srk, int(i));
      }
  }
  w.KolorPedzla(KoloryPlanu::Bialy);
}

}  // namespace lumo
