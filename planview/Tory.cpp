// Track segments with their attached devices' symbols, and switches with their blade position,
// clamp mark and label.
#include <algorithm>
#include <cmath>

#include "planview/Kolory.h"
#include "planview/Rysowanie.h"
#include "platform/Liczby.h"

namespace lumo {

namespace {

std::string Liczba(double x) { return LiczbaNaTekst(x, 4); }

// The axle count of a circuit (0 when there is none to read).
int OsieIzolacji(const TSRK& srk, int16_t izolacja) {
  if (izolacja < 0 || size_t(izolacja) >= srk.FIzolacje.size()) return 0;
  return srk.FIzolacje[izolacja].Osie;
}

// Line colour of a track or switch: by its circuit in debug drawing, else black or grey.
TKolor KolorLinii(const TSRK& srk, int16_t izolacja, bool czarny) {
  using namespace KoloryPlanu;
  // In debug drawing `czarny` is ignored: a circuit with axles on it is red, a free one black, and
  // an index outside FIzolacje gives grey.
  if (srk.Debugmode) {
    if (izolacja < 0 || size_t(izolacja) >= srk.FIzolacje.size()) return Szary;
    return srk.FIzolacje[izolacja].Osie > 0 ? Czerwien : Czarny;
  }
  return czarny ? Czarny : SzaryToru;
}

// Scans the whole table and calls f(index, device) for each entry whose Tor matches, so a track
// with several devices gets several calls and one with none gets no call. The index is the
// position in the table, which the debug texts print.
template <class T, class F>
void DlaUrzadzen(const std::vector<T>& tabela, int tor, F f) {
  for (size_t j = 0; j < tabela.size(); ++j)
    if (tabela[j].Tor == tor) f(int(j), tabela[j]);
}

}  // namespace

// Draws the device symbol first and the track curve after it, so the curve lies on top. The index
// i is used unchecked and must be valid in FTory.
void RysujTor(TWidokPlanu& w, const TSRK& srk, int i) {
  using namespace KoloryPlanu;
  const TOdcinek& o = srk.FTory[i];
  const TPunktPlanu p0{o.X0, o.Y0}, c0{o.X1, o.Y1}, c1{o.X2, o.Y2}, p1{o.X3, o.Y3};
  const double L = std::hypot(p1.x - p0.x, p1.y - p0.y);
  // The symbols follow the tangent at the start of the track, not the chord. If c0 coincides with
  // p0, atan2(0, 0) gives 0 and they lie along the x axis.
  const double a = std::atan2(c0.y - p0.y, c0.x - p0.x);
  // Unit vectors: h points along the track and u to its right, so a negative factor on u means the
  // left side.
  const TPunktPlanu h{std::cos(a), std::sin(a)}, u{std::sin(a), -std::cos(a)};
  auto plus = [](TPunktPlanu p, TPunktPlanu v, double k) { return TPunktPlanu{p.x + v.x * k, p.y + v.y * k}; };

  w.KolorPiora(Czarny);
  w.KolorPedzla(Bialy);
  std::string opis;
  switch (o.Dodatek) {
    case 5: {  // turntable: two white circles about the midpoint
      const TPunktPlanu m{(p0.x + p1.x) / 2, (p0.y + p1.y) / 2};
      // The larger circle has to come first, because both are filled white and it would otherwise
      // cover the smaller one. With L = 20 the radii are 10 and about 8.5.
      for (double r : {L / 2, L / 2.35})
        w.Elipsa(w.EkranX(m.x - r), w.EkranY(m.y + r), w.EkranX(m.x + r), w.EkranY(m.y - r));
      break;
    }
    case 6:  // traverser: its pit across the track and the bridge's rails
      DlaUrzadzen(srk.FPrzesuwnice, i, [&](int, const TPrzesuwnica& p) {
        // The bridge stays on the track and the pit shifts against it as the position changes.
        // With lo = -10, hi = 10 and pos = 4 the pit runs from -16.5 to 8.5 along u; the 2.5 added
        // at both ends is half the bridge's width.
        const double pos = p.Polozenie, lo = p.Wartosc1, hi = p.Wartosc2;
        const TPunktPlanu a0 = plus(p0, u, lo - pos - 2.5), a1 = plus(p0, u, hi - pos + 2.5);
        w.Kreska(a0, a1);
        w.Kreska(plus(a0, h, L), plus(a1, h, L));
        w.Kreska(plus(p0, u, 2.5), plus(plus(p0, u, 2.5), h, L));
        w.Kreska(plus(p0, u, -2.5), plus(plus(p0, u, -2.5), h, L));
      });
      break;
    case 3:  // retarder: two rails beside the track
      w.Kreska(plus(p0, u, 0.5), plus(plus(p0, u, 0.5), h, L));
      w.Kreska(plus(p0, u, -0.5), plus(plus(p0, u, -0.5), h, L));
      break;
    default: break;
  }
  // Gathers the device texts into opis, which goes into the label drawn after the curve.
  if (w.Debugmode) {
    switch (o.Dodatek) {
      case 1: DlaUrzadzen(srk.FGranice, i, [&](int j, auto&) { opis += " [granica " + std::to_string(j) + "]"; }); break;
      case 2:
        DlaUrzadzen(srk.FSpadki, i, [&](int j, const TSpadek& s) {
          opis += " [pochylenie " + std::to_string(j) + "] a=" + Liczba(s.Przyspieszenie);
        });
        break;
      case 3:
        DlaUrzadzen(srk.FHamulce, i, [&](int j, const THamulec& b) {
          opis += " [hamulec " + std::to_string(j) + "] f=" + Liczba(b.Sila);
        });
        break;
      case 4: DlaUrzadzen(srk.FDetektory, i, [&](int j, auto&) { opis += " [dztk " + std::to_string(j) + "];"; }); break;
      case 5:
        DlaUrzadzen(srk.FObrotnice, i, [&](int j, const TObrotnica& b) {
          opis += " [obr " + std::to_string(j) + "] pos=" + Liczba(b.Kat);
        });
        break;
      case 6:
        DlaUrzadzen(srk.FPrzesuwnice, i, [&](int j, const TPrzesuwnica& p) {
          opis += " [przes " + std::to_string(j) + "] pos=" + Liczba(p.Polozenie);
        });
        break;
      case 7: DlaUrzadzen(srk.FRadary, i, [&](int j, auto&) { opis += " [radar " + std::to_string(j) + "];"; }); break;
      case 8: DlaUrzadzen(srk.FEony, i, [&](int j, auto&) { opis += " [EON " + std::to_string(j) + "];"; }); break;
      default: break;
    }
  }

  w.KolorPiora(KolorLinii(srk, o.Izolacja, o.Czarny));
  // The chord count grows with the root of the scale, capped at 10 from scale 100 on. At scale 4
  // and L = 90 it is 2 * 90 * 0.04 = 7.2, rounded up to 8. Coinciding ends give 0, and then no
  // curve is drawn.
  const int64_t n = int64_t(std::ceil(std::min(std::sqrt(double(w.Skala)), 10.0) * L * 0.04));
  w.RysujCieciwy(p0, c0, c1, p1, n);
  w.KolorPiora(Czarny);

  if (w.Debugmode) {
    const std::string tekst = "[" + std::to_string(i) + "] [OT " + std::to_string(o.Izolacja) + " " +
                              std::to_string(OsieIzolacji(srk, o.Izolacja)) + "] " + opis;
    for (const TPunktPlanu& p : {p0, p1}) {
      const int64_t x = w.EkranX(p.x), y = w.EkranY(p.y);
      w.Prostokat(x - 2, y - 2, x + 3, y + 3);
    }
    for (const TPunktPlanu& p : {c0, c1}) {
      const int64_t x = w.EkranX(p.x), y = w.EkranY(p.y);
      w.Prostokat(x - 1, y - 1, x + 2, y + 2);
    }
    const TPunktPlanu srodek = TWidokPlanu::Bezier(p0, c0, c1, p1, 0.5);
    w.Etykieta(w.EkranX(srodek.x), w.EkranY(srodek.y), tekst);
  }
}

void RysujZwrotnice(TWidokPlanu& w, const TSRK& srk, int i) {
  using namespace KoloryPlanu;
  const TZwrotnica& z = srk.FZwrotnice[i];
  const TPunktPlanu p{z.X0, z.Y0}, q{z.X1, z.Y1};
  const TPunktPlanu ca{z.XA2, z.YA2}, ea{z.XA3, z.YA3}, cb{z.XB2, z.YB2}, eb{z.XB3, z.YB3};
  const double g = std::atan2(q.y - p.y, q.x - p.x);
  const TPunktPlanu m{std::sin(g), -std::cos(g)};
  const double b = z.Polozenie;
  const bool lustro = z.StronaB;

  w.KolorPiora(KolorLinii(srk, z.Izolacja, z.Czarny));
  // The count comes from the chord of branch A and serves both branches.
  const int64_t n = int64_t(
      std::ceil(std::min(std::sqrt(double(w.Skala)), 10.0) * 0.04 * std::hypot(ea.x - p.x, ea.y - p.y)));
  // The branch the blades do not serve is pushed a little aside: 2/15 of a unit at the toe.
  auto galaz = [&](double przesuniecie, const TPunktPlanu& c, const TPunktPlanu& e) {
    // Just the first two curve points move. The points c and e stay put, so the far end of the
    // branch still meets its neighbour whatever the blade position.
    const TPunktPlanu p2{p.x + m.x * przesuniecie * (2.0 / 15.0), p.y + m.y * przesuniecie * (2.0 / 15.0)};
    const TPunktPlanu q2{q.x + m.x * przesuniecie * 0.1, q.y + m.y * przesuniecie * 0.1};
    w.RysujCieciwy(p2, q2, c, e, n);
  };
  // The two shifts always differ by one full step, so the gap at the toe stays 2/15 while the
  // blades move. With b = 0.25 and no mirroring, A moves 0.25 of a step to the right and B 0.75 to
  // the left; StronaB swaps the sides.
  const double znak = lustro ? -1.0 : 1.0;
  galaz(znak * b, ca, ea);
  galaz(-znak * (1.0 - b), cb, eb);
  w.KolorPiora(Czarny);

  if (w.Debugmode)
    for (const TPunktPlanu& r : {p, ea, eb}) {
      const int64_t x = w.EkranX(r.x), y = w.EkranY(r.y);
      w.Prostokat(x - 1, y - 1, x + 2, y + 2);
    }

  if (z.Spona) {
    w.KolorPiora(Czerwien);
    // The mark crosses the switch one unit past the toe and stays 0.6 long. Its longer arm is on
    // the side of the branch that is pushed aside: unmirrored, b = 0 gives 0.2 to -0.4 and b = 1
    // gives 0.4 to -0.2.
    const double qa = lustro ? 0.2 + 0.2 * (1.0 - b) : 0.2 + 0.2 * b;
    const double qb = lustro ? -(0.2 + 0.2 * b) : -(0.2 + 0.2 * (1.0 - b));
    w.RysujLinieWZasiegu(TWidokPlanu::Lokalny(p.x, p.y, g, 1, qa), TWidokPlanu::Lokalny(p.x, p.y, g, 1, qb));
    w.KolorPiora(Czarny);
  }

  if (w.Skala >= 5 || w.Debugmode) {
    w.KolorPedzla(Bialy);
    // The comparison is exact: a position of 0.999 still counts as moving and shows (...).
    const char* pozycja = z.Polozenie == 0.0f ? " (+)" : z.Polozenie == 1.0f ? " (-)" : " (...)";
    std::string tekst;
    if (w.Debugmode) tekst = "[" + std::to_string(i) + "] [OT " + std::to_string(z.Izolacja) + "] ";
    tekst += z.Nazwa + pozycja;
    w.Etykieta(w.EkranX(q.x), w.EkranY(q.y), tekst);
  }
}

}  // namespace lumo
