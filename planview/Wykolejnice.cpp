// Derailers in the plan view.
#include "planview/Wykolejnice.h"

#include <cmath>
#include <numbers>

#include "planview/Kolory.h"
#include "planview/MiejsceElementu.h"

namespace lumo {

namespace {

// One arrow of centre c pointing forward and to the right (prawa) or to the left: a shaft and
// two short barbs, each stroke begun at the head.
void Strzalka(TWidokPlanu& w, const TMiejsce& m, TPq c, bool prawa) {
  const double th = prawa ? std::numbers::pi / 4 : -std::numbers::pi / 4;
  const TPq glowa{c.p + 3.0 * std::cos(th), c.q + 3.0 * std::sin(th)};
  KreskaObr(w, m, glowa, {c.p - 3.0 * std::cos(th), c.q - 3.0 * std::sin(th)});
  KreskaObr(w, m, glowa, {c.p + 2.0 * std::cos(th - 0.15), c.q + 2.0 * std::sin(th - 0.15)});
  KreskaObr(w, m, glowa, {c.p + 2.0 * std::cos(th + 0.15), c.q + 2.0 * std::sin(th + 0.15)});
}

void Symbol(TWidokPlanu& w, const TMiejsce& m, int rodzaj, bool zdjeta) {
  using namespace KoloryPlanu;
  const bool prawa = rodzaj == 0 || rodzaj == 2;
  w.KolorPedzla(Czarny);
  if (!zdjeta)
    WielokatObr(w, m, {{0.383, 1.963}, {0.383, -1.963}, {-0.383, -1.963}, {-0.383, 1.963}});
  else if (prawa)
    WielokatObr(w, m, {{1.963, 0.417}, {-1.963, 0.417}, {-1.963, 1.183}, {1.963, 1.183}});
  else
    WielokatObr(w, m, {{1.963, -1.183}, {-1.963, -1.183}, {-1.963, -0.417}, {1.963, -0.417}});
  const TPq c{0, zdjeta ? (prawa ? 0.8 : -0.8) : 0.0};
  switch (rodzaj) {
    case 0:
    case 1: Strzalka(w, m, c, prawa); break;
    case 2:
      Strzalka(w, m, {c.p + 0.25, c.q - 0.25}, true);
      Strzalka(w, m, {c.p - 0.25, c.q + 0.25}, true);
      break;
    case 3:
      Strzalka(w, m, {c.p + 0.25, c.q + 0.25}, false);
      Strzalka(w, m, {c.p - 0.25, c.q - 0.25}, false);
      break;
    default: break;
  }
}

}  // namespace

void RysujWykolejnice(TWidokPlanu& w, const TSRK& srk, int warstwa) {
  using namespace KoloryPlanu;
  const int ile = int(srk.FWykolejnice.size());
  for (int i = 0; i < ile; ++i) {
    const TWykolejnica& d = srk.FWykolejnice[i];
    int wt = 0;
    if (!WarstwaToru(srk, d.Tor, wt) || wt != warstwa) continue;
    const TMiejsce wlasne = MiejsceNaTorze(srk, d.Tor, d.T, d.Odwrotnie, d.NaTorze);
    if (!w.WZasiegu(wlasne.x, wlasne.y, 20)) continue;

    // A pair is drawn once, by its member with the lower index. A partner of -1 (none), one
    // beyond the table, the derailer itself, or a partner on no track leaves it a single
    // derailer drawn at its own place.
    const bool wParze = d.Typ > 1 && d.Para >= 0 && d.Para < ile && d.Para != i &&
                        srk.FWykolejnice[d.Para].Tor < srk.FTory.size();
    if (wParze && i > d.Para) continue;
    TMiejsce m = wlasne;
    if (wParze) {
      const TWykolejnica& p = srk.FWykolejnice[d.Para];
      const TMiejsce druga = MiejsceNaTorze(srk, p.Tor, p.T, p.Odwrotnie, p.NaTorze);
      if (d.Polozenie == 1.0f) {
        if (d.Typ == 2) m = druga;
      } else {
        m = Miejsce((wlasne.x + druga.x) / 2, (wlasne.y + druga.y) / 2,
                    std::atan2(std::sin(wlasne.kat) + std::sin(druga.kat),
                               std::cos(wlasne.kat) + std::cos(druga.kat)));
      }
    }

    if (d.Typ <= 3) Symbol(w, m, d.Typ, d.Polozenie == 1.0f);
    w.KolorPedzla(Bialy);

    if (w.Skala > 5.0f || w.Debugmode) {
      std::string tekst;
      if (w.Debugmode) tekst = "[" + std::to_string(i) + "] ";
      tekst += d.Nazwa;
      // The plus position is 0.0, or 1.0 when the end positions are swapped.
      if (d.Polozenie == 0.0f) tekst += d.Zamienione ? " (-)" : " (+)";
      else if (d.Polozenie == 1.0f) tekst += d.Zamienione ? " (+)" : " (-)";
      else tekst += " (...)";
      w.Tekst(w.EkranX(m.x) - w.SzerokoscTekstu(tekst) / 2, w.EkranY(m.y) + 4, tekst);
    }
  }
}

}  // namespace lumo
