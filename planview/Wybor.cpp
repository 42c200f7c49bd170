/*
 * Answers what lies under a world point by scanning the layout's tables one after another, and
 * adds or removes the D1 signs kept at the end of the sign table. Each nearest-element search in
 * ZnajdzElement starts with its reach in d and lowers it to the distance of the best hit so far,
 * so d must be set again before the next table. The train search takes hits within a fixed radius
 * instead, and looks for a coupling gap or a train end only once a train is found.
 */
#include "planview/Wybor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "planview/Plan.h"
#include "platform/Liczby.h"

namespace lumo {

namespace {


double Odl(double x, double y, double px, double py) { return std::hypot(px - x, py - y); }

// A coupled pair is always answered by its lower index.
int NizszyZPary(int n, int16_t para) { return (para >= 0 && para < n) ? para : n; }

// A point on a gantry: its foot moved along its heading to the beam, then |o| out along the beam
// to its side.
void PunktNaBramce(const TBramka& g, float o, double& px, double& py) {
  // Only the sign of the width counts, and the sign of o is dropped: a gantry at (0, 0) with
  // heading 0, length 7, width -10 and o = 3 gives (7, -3). A zero width leaves the point at the
  // end of the foot's move.
  const double k = g.Szerokosc > 0 ? 1.0 : g.Szerokosc < 0 ? -1.0 : 0.0;
  const double a = g.Kat;
  px = g.X + g.Dlugosc * std::cos(a) + std::fabs(o) * k * -std::sin(a);
  py = g.Y + g.Dlugosc * std::sin(a) + std::fabs(o) * k * std::cos(a);
}

// A track position moved o units to the right of its heading.
void PunktObokToru(const TSRK& srk, uint16_t tor, float t, bool odwrotnie, float o, double& px,
                   double& py) {
  float x, y, kat;
  PolozenieNaTorze(srk, tor, t, odwrotnie, x, y, kat);
  // Turning the heading back by a quarter circle gives the right-hand side: with heading 0, o = 2
  // moves the point by (0, -2).
  px = x + o * std::cos(kat - std::numbers::pi / 2);
  py = y + o * std::sin(kat - std::numbers::pi / 2);
}

}  // namespace

TWybor ZnajdzElement(const TSRK& srk, float xf, float yf) {
  const double x = xf, y = yf;
  TWybor w;

  double d = 5;
  for (int i = int(srk.FZwrotnice.size()) - 1; i >= 0; --i) {
    const TZwrotnica& z = srk.FZwrotnice[i];
    const double e = Odl(x, y, z.X0, z.Y0);
    // The strict test on a downward scan leaves a tie with the higher index.
    if (e < d) d = e, w.Zwrotnica = i;
  }
  // The partner is not measured again, so the index answered may belong to a member farther than 5
  // units away.
  if (w.Zwrotnica >= 0) w.Zwrotnica = NizszyZPary(w.Zwrotnica, srk.FZwrotnice[w.Zwrotnica].Para);

  d = 5;
  for (int i = int(srk.FWykolejnice.size()) - 1; i >= 0; --i) {
    const TWykolejnica& k = srk.FWykolejnice[i];
    float px, py, kat;
    PolozenieNaTorze(srk, k.Tor, k.T, k.Odwrotnie, px, py, kat);
    const double e = Odl(x, y, px, py);
    if (e < d) d = e, w.Wykolejnica = i;
  }
  if (w.Wykolejnica >= 0) w.Wykolejnica = NizszyZPary(w.Wykolejnica, srk.FWykolejnice[w.Wykolejnica].Para);

  d = 5;
  for (int i = int(srk.FSygnalyKs.size()) - 1; i >= 0; --i) {
    const TSygnalKs& s = srk.FSygnalyKs[i];
    const int typ = s.Typ >= 100 ? s.Typ - 100 : s.Typ;  // the cross mark taken off
    double px, py;
    if (typ == 4 || typ == 5 || typ == 8 || typ == 9) {
      if (s.Bramka >= srk.FBramki.size()) continue;  // names no gantry: nothing to pick
      PunktNaBramce(srk.FBramki[s.Bramka], s.Przesuniecie, px, py);
    } else {
      PunktObokToru(srk, s.Tor, s.T, s.Odwrotnie, s.Przesuniecie, px, py);
    }
    const double e = Odl(x, y, px, py);
    if (e < d) d = e, w.SygnalKs = i;
  }

  d = 5;
  for (size_t i = 0; i < srk.FSygnalySw.size(); ++i) {
    const TSygnalSw& s = srk.FSygnalySw[i];
    double px, py;
    switch (s.Typ % 10) {
      case 6:
        if (s.Bramka >= srk.FBramki.size()) continue;
        PunktNaBramce(srk.FBramki[s.Bramka], s.Przesuniecie, px, py);
        break;
      case 4:
      case 5: {
        if (s.Bramka >= srk.FSygnalySw.size()) continue;  // names no parent signal
        // For these types Bramka indexes the light signals, not the gantries. The child takes its
        // parent's track place and offset, so the two can tie; the upward scan then keeps the
        // lower index.
        const TSygnalSw& r = srk.FSygnalySw[s.Bramka];
        PunktObokToru(srk, r.Tor, r.T, r.Odwrotnie, r.Przesuniecie, px, py);
        break;
      }
      default: PunktObokToru(srk, s.Tor, s.T, s.Odwrotnie, s.Przesuniecie, px, py);
    }
    const double e = Odl(x, y, px, py);
    if (e < d) d = e, w.SygnalSw = int(i);
  }

  d = 5;
  for (int i = int(srk.FSygnalizacjeDrogowe.size()) - 1; i >= 0; --i) {
    const double e = Odl(x, y, srk.FSygnalizacjeDrogowe[i].X, srk.FSygnalizacjeDrogowe[i].Y);
    if (e < d) d = e, w.SygnalDrogowy = i;
  }
  d = 5;
  for (int i = int(srk.FRogatki.size()) - 1; i >= 0; --i) {
    const double e = Odl(x, y, srk.FRogatki[i].X, srk.FRogatki[i].Y);
    if (e < d) d = e, w.Rogatka = i;
  }

  // The train: any of its axles, or a point between two neighbouring axles, under the point.
  auto blisko = [&](double px, double py, double granica) { return Odl(x, y, px, py) < granica; };
  auto srodekBlisko = [&](const TOs& a, const TOs& b) {
    return blisko((double(a.X) + b.X) / 2, (double(a.Y) + b.Y) / 2, 2.5);
  };
  // The break leaves only the axle loop, so when several trains match, the one with the highest
  // index is answered.
  for (size_t i = 0; i < srk.FSklady.size(); ++i) {
    const auto& osie = srk.FSklady[i].Osie;
    for (size_t k = 0; k < osie.size(); ++k)
      if (blisko(osie[k].X, osie[k].Y, 2.5) || (k + 1 < osie.size() && srodekBlisko(osie[k], osie[k + 1]))) {
        w.Sklad = int(i);
        break;
      }
  }
  if (w.Sklad >= 0) {
    const TTrain& s = srk.FSklady[w.Sklad];
    const auto& osie = s.Osie;
    // c counts the axles ahead of vehicle v, so axles c - 1 and c face each other across the gap.
    // With vehicles of 4 and 4 axles, v = 1 tests axles 3 and 4 and answers 1.
    size_t c = 0;
    for (size_t v = 0; v < s.OsiePojazdow.size(); ++v) {
      if (v > 0 && c >= 1 && c < osie.size() && srodekBlisko(osie[c - 1], osie[c])) w.Odstep = int(v);
      c += s.OsiePojazdow[v];
    }
    // The later call wins if both ends qualify. A chosen train has at least one axle, so front()
    // and back() exist.
    auto koniec = [&](const TOs& os, int odpowiedz) {
      if (!blisko(os.X, os.Y, 5)) return;
      for (size_t j = 0; j < srk.FSklady.size(); ++j) {
        const auto& inne = srk.FSklady[j].Osie;
        if (int(j) == w.Sklad || inne.empty()) continue;
        if (srodekBlisko(os, inne.front()) || srodekBlisko(os, inne.back())) w.Koniec = odpowiedz;
      }
    };
    koniec(osie.front(), 0);
    koniec(osie.back(), 1);
  }

  // Only the trailing run of placed signs can be picked.
  d = 5;
  for (int i = int(srk.FWskazniki.size()) - 1; i >= 0; --i) {
    const TWskaznik& s = srk.FWskazniki[i];
    if (s.Rodzaj != 2) {
      // No distance is below -1, so the first sign of another kind ends the picking for all lower
      // indices.
      d = -1;
      continue;
    }
    float px, py, kat;
    PolozenieNaTorze(srk, s.Tor, s.T, s.Odwrotnie, px, py, kat);
    const double e = Odl(x, y, px, py);
    if (e < d) d = e, w.Wskaznik = i;
  }

  // The track: sampled ten times a unit (at least at both ends of a very short one).
  d = 1.5;
  for (size_t i = 0; i < srk.FTory.size(); ++i) {
    const TOdcinek& o = srk.FTory[i];
    const double L = o.Dlugosc;
    // A point on the track is at most L / 2 along it from the nearer end, so a hit within 1.5
    // units passes this cheap test; a track 40 long is sampled only within 22 of an end.
    if (!(Odl(x, y, o.X0, o.Y0) < L / 2 + 2 || Odl(x, y, o.X3, o.Y3) < L / 2 + 2)) continue;
    const int64_t n = std::max<int64_t>(1, Round(10.0 * L));
    for (int64_t k = 0; k <= n; ++k) {
      const float t = float(double(k) / n);
      float px, py, kat;
      PolozenieNaTorze(srk, uint16_t(i), t, false, px, py, kat);
      const double e = Odl(x, y, px, py);
      // d runs on across the tracks, so T always belongs to the track in Tor.
      if (e < d) d = e, w.Tor = int(i), w.T = std::clamp(t, 0.0001f, 0.9999f);
    }
  }
  return w;
}

void PostawD1(TSRK& srk, int tor, float t) {
  if (tor < 0 || size_t(tor) >= srk.FTory.size()) return;
  TWskaznik s;
  s.Nazwa.clear();
  s.Tor = uint16_t(tor);
  s.T = t;
  s.Odwrotnie = false;
  s.NaTorze = true;
  s.Przesuniecie = 0;
  s.Rodzaj = 2;
  s.Wartosc = s.Wartosc2 = 0;
  s.Kod = 0;
  // Appending keeps the placed signs in one run at the end, which both the search and UsunD1 rely
  // on.
  srk.FWskazniki.push_back(s);
}

void UsunD1(TSRK& srk, int wskaznik) {
  auto& tab = srk.FWskazniki;
  // Becomes the first index of the trailing run: for kinds 0, 2, 1, 2, 2 it stops at 3, so index 1
  // cannot be removed.
  int poczatek = int(tab.size());
  while (poczatek > 0 && tab[poczatek - 1].Rodzaj == 2) --poczatek;
  if (wskaznik < poczatek || wskaznik >= int(tab.size())) return;
  // The swap stays inside the run, so lower signs keep their indices, but an index held for the
  // last sign goes stale.
  tab[wskaznik] = tab.back();
  tab.pop_back();
}

}  // namespace lumo
