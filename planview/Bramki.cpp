// Signal gantries as line figures.
#include "planview/Bramki.h"

#include "planview/Kolory.h"
#include "planview/MiejsceElementu.h"

namespace lumo {

void RysujBramki(TWidokPlanu& w, const TSRK& srk, int warstwa) {
  using namespace KoloryPlanu;
  for (size_t i = 0; i < srk.FBramki.size(); ++i) {
    const TBramka& b = srk.FBramki[i];
    if (b.Warstwa != warstwa) continue;
    w.KolorPiora(Czarny);
    w.KolorPedzla(Bialy);
    // Gantries span several tracks: they stay in view from further away than a single device.
    if (!w.WZasiegu(b.X, b.Y, 50)) continue;
    const TMiejsce m = Miejsce(b.X, b.Y, b.Kat);
    const double d = b.Dlugosc, s = b.Szerokosc;
    KreskaObr(w, m, {0, -0.5}, {0, 0.5});
    KreskaObr(w, m, {0, 0}, {d, 0});
    KreskaObr(w, m, {d, 0}, {d, -s});
    if (b.Druga) {
      KreskaObr(w, m, {d, -s}, {0, -s});
      KreskaObr(w, m, {0, -s - 0.5}, {0, -s + 0.5});
    }
    if (w.Debugmode) w.Etykieta(w.EkranX(b.X), w.EkranY(b.Y), "[" + std::to_string(i) + "]");
  }
}

}  // namespace lumo
