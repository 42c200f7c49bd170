// Fixed trackside signs: the W4 and W5 plates, the D1 board, and the markers shown in debug
// drawing.
#include "planview/Wskazniki.h"

#include <cmath>
#include <numbers>

#include "planview/Kolory.h"
#include "platform/Liczby.h"

namespace lumo {

namespace {

// Foot across the track and a post along the heading up to `szczyt`.
void StopaISlup(TWidokPlanu& w, const TMiejsce& m, double szczyt) {
  KreskaObr(w, m, {0, -0.5}, {0, 0.5});
  KreskaObr(w, m, {0, 0}, {szczyt, 0});
}

// W4: a square plate with a cross, black with a white cross (marker 3: outlines only).
void TablicaW4(TWidokPlanu& w, const TMiejsce& m, bool czarna) {
  using namespace KoloryPlanu;
  StopaISlup(w, m, 4.3);
  w.KolorPedzla(czarna ? Czarny : Bialy);
  WielokatObr(w, m, {{4.3, -0.9}, {5.7, -0.9}, {5.7, 0.9}, {4.3, 0.9}});
  w.KolorPedzla(Bialy);
  WielokatObr(w, m,
              {{4.88, -0.7}, {5.12, -0.7}, {5.12, -0.12}, {5.5, -0.12}, {5.5, 0.12}, {5.12, 0.12},
               {5.12, 0.7}, {4.88, 0.7}, {4.88, 0.12}, {4.5, 0.12}, {4.5, -0.12}, {4.88, -0.12}});
}

// W5: a white D-shaped plate with an inner half ring, thick and growing with the zoom on the
// visible sign (marker 4: one pixel).
void TablicaW5(TWidokPlanu& w, const TMiejsce& m, bool gruby) {
  using namespace KoloryPlanu;
  StopaISlup(w, m, 4.8);
  std::vector<TPq> tablica{{4.8, 1}};
  for (int k = 0; k <= 16; ++k)
    tablica.push_back({5 + std::sin(k * std::numbers::pi / 16), std::cos(k * std::numbers::pi / 16)});
  tablica.push_back({4.8, -1});
  w.KolorPedzla(Bialy);
  WielokatObr(w, m, tablica);
  std::vector<TPq> pierscien;
  for (int k = 0; k <= 16; ++k)
    pierscien.push_back({5 + 0.8 * std::sin(k * std::numbers::pi / 16), 0.8 * std::cos(k * std::numbers::pi / 16)});
  if (gruby) w.SzerokoscPiora(Round32(0.1 * w.Skala));
  WielokatObr(w, m, pierscien);
  if (gruby) w.SzerokoscPiora(1);
}

// The square of markers 5 to 7 on a post.
void Kwadrat(TWidokPlanu& w, const TMiejsce& m) {
  StopaISlup(w, m, 2);
  KreskaObr(w, m, {2, -1}, {2, 1});
  KreskaObr(w, m, {2, -1}, {4, -1});
  KreskaObr(w, m, {2, 1}, {4, 1});
  KreskaObr(w, m, {4, -1}, {4, 1});
}

void Kreski(TWidokPlanu& w, const TMiejsce& m, std::initializer_list<std::pair<TPq, TPq>> kreski) {
  for (const auto& k : kreski) KreskaObr(w, m, k.first, k.second);
}

void KsztaltZnacznika(TWidokPlanu& w, const TMiejsce& m, int rodzaj) {
  switch (rodzaj) {
    case 3: TablicaW4(w, m, false); break;
    case 4: TablicaW5(w, m, false); break;
    case 5:
      Kwadrat(w, m);
      Kreski(w, m, {{{3.5, -0.5}, {2.5, 0}}, {{3.5, 0.5}, {2.5, 0}}});
      break;
    case 6:
      Kwadrat(w, m);
      Kreski(w, m, {{{2.5, -0.4}, {3.5, -0.4}}, {{3, -0.4}, {3, 0.4}}, {{3.5, -0.4}, {3.5, 0.4}},
                    {{3.5, 0.4}, {3, 0.4}}});
      break;
    case 7:
      Kwadrat(w, m);
      Kreski(w, m, {{{2.5, -0.5}, {3.5, -0.5}}, {{2.5, 0.5}, {3.5, 0.5}}, {{2.5, 0}, {3.5, -0.5}},
                    {{2.5, 0}, {3.5, 0.5}}});
      break;
    case 8:
      Kreski(w, m, {{{0, -1.5}, {0, 1.5}}, {{0, 1.5}, {0.707, 2.207}}, {{0, 1.5}, {-0.707, 2.207}},
                    {{0, -1.5}, {0.707, -2.207}}, {{0, -1.5}, {-0.707, -2.207}}});
      break;
    case 9:
      Kreski(w, m, {{{0, -1}, {0, 1}}, {{0, -0.5}, {2, -0.5}}, {{0, 0.5}, {2, 0.5}}, {{2, -0.5}, {2, 0.5}},
                    {{1.75, -0.25}, {1.25, -0.25}}, {{1.5, -0.25}, {1.75, 0.25}}, {{1.5, -0.25}, {1.25, 0.25}},
                    {{0.25, -0.25}, {0.75, -0.25}}, {{0.75, -0.25}, {0.5, 0}}, {{0.75, 0.25}, {0.5, 0}},
                    {{0.25, 0.25}, {0.75, 0.25}}});
      break;
    default: break;
  }
}

}  // namespace

void RysujWskazniki(TWidokPlanu& w, const TSRK& srk, int warstwa) {
  using namespace KoloryPlanu;
  for (size_t i = 0; i < srk.FWskazniki.size(); ++i) {
    const TWskaznik& z = srk.FWskazniki[i];
    int wt = 0;
    if (!WarstwaToru(srk, z.Tor, wt) || wt != warstwa) continue;
    TMiejsce m = MiejsceNaTorze(srk, z.Tor, z.T, z.Odwrotnie, z.NaTorze);
    if (!w.WZasiegu(m.x, m.y, 20)) continue;
    // The sign stands beside the track; the marker of kind 8 lies across the track itself.
    if (z.Rodzaj != 8) m = Miejsce(m.x + z.Przesuniecie * m.s, m.y - z.Przesuniecie * m.c, m.kat);

    switch (z.Rodzaj) {
      case 0: TablicaW4(w, m, true); break;
      case 1: TablicaW5(w, m, true); break;
      case 2:
        w.KolorPedzla(Bialy);
        WielokatObr(w, m, {{-0.7, -1.25}, {0.7, -1.25}, {0.7, 1.25}, {-0.7, 1.25}});
        w.KolorPedzla(Czerwien);
        WielokatObr(w, m, {{-0.55, -1.1}, {0.55, -1.1}, {0.55, 1.1}, {-0.55, 1.1}});
        w.KolorPedzla(Bialy);
        break;
      default:
        if (w.Debugmode && z.Rodzaj <= 9) {
          w.StylPiora(TStylPiora::Kropki);
          KsztaltZnacznika(w, m, z.Rodzaj);
          w.StylPiora(TStylPiora::Ciagly);
        }
        break;
    }

    if (w.Debugmode)
      EtykietaZaElementem(w, w.EkranX(m.x), w.EkranY(m.y), m.kat,
                          "[" + std::to_string(i) + "] p1=" + LiczbaNaTekst(z.Wartosc, 4) +
                              " p2=" + LiczbaNaTekst(z.Wartosc2, 4));
  }
}

}  // namespace lumo
