// Sensors and barriers in the plan view.
#include "planview/Czujniki.h"

#include <cmath>
#include <numbers>

#include "planview/Kolory.h"
#include "planview/MiejsceElementu.h"
#include "platform/Liczby.h"

namespace lumo {

// No pen is set here, so the triangles take whatever pen is current on entry.
void RysujCzujniki(TWidokPlanu& w, const TSRK& srk, int warstwa) {
  const TPq a{0.7 * std::cos(0.5), 0.7 * std::sin(0.5)}, b{0, 1}, c{-0.7 * std::cos(0.5), 0.7 * std::sin(0.5)};
  for (size_t i = 0; i < srk.FCzujniki.size(); ++i) {
    const TCzujnik& cz = srk.FCzujniki[i];
    if (!cz.Widoczny && !w.Debugmode) continue;
    int wt = 0;
    // A sensor takes its layer from its track; when the lookup fails it is skipped, and wt is not
    // used.
    if (!WarstwaToru(srk, cz.Tor, wt) || wt != warstwa) continue;
    const TMiejsce m = MiejsceNaTorze(srk, cz.Tor, cz.T, cz.Odwrotnie, cz.NaTorze);
    if (!w.WZasiegu(m.x, m.y, 20)) continue;
    KreskaObr(w, m, a, b);
    KreskaObr(w, m, b, c);
    KreskaObr(w, m, c, a);
    if (w.Debugmode) w.Etykieta(w.EkranX(m.x), w.EkranY(m.y), "[" + std::to_string(i) + "]");
  }
}

void RysujRogatki(TWidokPlanu& w, const TSRK& srk, int warstwa) {
  using namespace KoloryPlanu;
  for (size_t i = 0; i < srk.FRogatki.size(); ++i) {
    const TRogatka& r = srk.FRogatki[i];
    if (r.Warstwa != warstwa || !w.WZasiegu(r.X, r.Y, 20)) continue;
    const TMiejsce m = Miejsce(r.X, r.Y, r.Kat);
    w.KolorPiora(Czarny);
    KreskaObr(w, m, {0, -0.6}, {0, 0.6});
    KreskaObr(w, m, {0, -0.6}, {2, -0.6});
    KreskaObr(w, m, {0, 0.6}, {2, 0.6});
    KreskaObr(w, m, {2, 0.6}, {2, -0.6});
    // The boom lies along the heading when raised (state 0) and stands across when lowered, to
    // the side its length's sign gives.
    const double dl = std::fabs(r.Dlugosc);
    // The angle is measured from the y axis of the barrier's frame. With length 4, state 0 gives
    // pi/2 and a boom end at (5.5, 0); state 1 gives 0 and an end at (1.5, 4). Length -4 in state
    // 1 gives pi and (1.5, -4).
    const double th = r.Dlugosc < 0 ? 1.5708 + std::numbers::pi * r.Polozenie / 2 : 1.5708 - std::numbers::pi * r.Polozenie / 2;
    w.SzerokoscPiora(Round32(0.15 * w.Skala));
    KreskaObr(w, m, {1.5, 0}, {1.5 + dl * std::sin(th), dl * std::cos(th)});
    // Only the boom is thick, 3 pixels at scale 20. The housing sets no width itself, so without
    // this reset the next barrier's housing would be drawn as thick as this boom.
    w.SzerokoscPiora(1);
    w.KolorPiora(Czarny);
    w.KolorPedzla(Bialy);
    if (w.Skala >= 5.0f || w.Debugmode) {
      std::string tekst;
      if (w.Debugmode) tekst = "[" + std::to_string(i) + "] ";
      tekst += r.Nazwa;
      EtykietaZaElementem(w, w.EkranX(r.X), w.EkranY(r.Y), r.Kat, tekst);
    }
  }
}

}  // namespace lumo
