/*
 * Turns a position on a track into a local frame and carries shape points given in that frame
 * through world units to canvas pixels. A painter builds a TMiejsce first, then hands it with its
 * (p, q) points to the stroke and polygon helpers, which both convert through PunktEkranu. Nothing
 * here is kept between calls.
 */
#include "planview/MiejsceElementu.h"

#include <cmath>
#include <numbers>

#include "platform/Liczby.h"

namespace lumo {

TMiejsce Miejsce(double x, double y, double kat) {
  return {x, y, kat, std::cos(kat), std::sin(kat)};
}

bool WarstwaToru(const TSRK& srk, uint16_t tor, int& warstwa) {
  if (tor >= srk.FTory.size()) return false;
  warstwa = srk.FTory[tor].Warstwa;
  return true;
}

// On false `warstwa` is left as it was, so the result must be tested before the layer is used.
bool WarstwaSygnalu(const TSRK& srk, bool naBramce, uint16_t bramka, uint16_t tor, int& warstwa) {
  if (!naBramce) return WarstwaToru(srk, tor, warstwa);
  if (bramka >= srk.FBramki.size()) return false;
  warstwa = srk.FBramki[bramka].Warstwa;
  return true;
}

TMiejsce MiejsceNaTorze(const TSRK& srk, uint16_t tor, float t, bool odwrotnie, bool naTorze) {
  TOs os;
  os.Element = tor;
  os.T = t;
  os.Odwrotnie = odwrotnie;
  os.Rodzaj = naTorze ? 1 : 0;
  float x = 0, y = 0, kat = 0;
  srk.PolozenieOsi(os, x, y, kat);
  return Miejsce(x, y, kat);
}

TMiejsce MiejsceObokToru(const TSRK& srk, uint16_t tor, float t, bool odwrotnie, bool naTorze,
                         double przesuniecie) {
  const TMiejsce m = MiejsceNaTorze(srk, tor, t, odwrotnie, naTorze);
  constexpr double Prawo = std::numbers::pi / 2;
  return Miejsce(m.x + przesuniecie * std::cos(m.kat - Prawo), m.y + przesuniecie * std::sin(m.kat - Prawo),
                 m.kat);
}

// At heading 0 (c = 1, s = 0) the point p = 2, q = 1 lands at (x + 2, y - 1), hence the minus
// before q * c.
TPunktPlanu PunktSwiata(const TMiejsce& m, double p, double q) {
  return {m.x + p * m.c + q * m.s, m.y + p * m.s - q * m.c};
}

TPunkt PunktEkranu(const TWidokPlanu& w, const TMiejsce& m, double p, double q) {
  const TPunktPlanu pt = PunktSwiata(m, p, q);
  return {TWidokPlanu::Px(w.EkranX(pt.x)), TWidokPlanu::Px(w.EkranY(pt.y))};
}

std::vector<TPunkt> PunktyEkranu(const TWidokPlanu& w, const TMiejsce& m, const std::vector<TPq>& pq) {
  std::vector<TPunkt> wynik;
  wynik.reserve(pq.size());
  for (const TPq& p : pq) wynik.push_back(PunktEkranu(w, m, p.p, p.q));
  return wynik;
}

void KreskaObr(TWidokPlanu& w, const TMiejsce& m, TPq a, TPq b) {
  const TPunkt pa = PunktEkranu(w, m, a.p, a.q), pb = PunktEkranu(w, m, b.p, b.q);
  w.Bmp.PrzesunDo(pa.x, pa.y);
  w.Bmp.LiniaDo(pb.x, pb.y);
}

void WielokatObr(TWidokPlanu& w, const TMiejsce& m, const std::vector<TPq>& pq) {
  w.Bmp.Wielokat(PunktyEkranu(w, m, pq));
}

void EtykietaZaElementem(TWidokPlanu& w, int64_t ax, int64_t ay, double kat, const std::string& tekst) {
  const int sz = w.SzerokoscTekstu(tekst);
  // The bracket equals cos^2(kat). A text 40 wide gets k = 25 at heading 0, its right edge 5
  // pixels left of the anchor, and k = 11 at pi / 2, its top 5 pixels below it.
  const double k = 11.0 + (sz / 2.0 - 6.0) * (std::cos(2.0 * kat) / 2.0 + 0.5);
  w.Tekst(ax - sz / 2 - Round(k * std::cos(kat)), ay - 6 + Round(k * std::sin(kat)), tekst);
}

}  // namespace lumo
