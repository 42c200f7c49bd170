// Arm and disc signals: placement, culling, type and variant, the finishing plate and label; and
// the primitives shared with the light signals.
#include "planview/Semafory.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "planview/Kolory.h"
#include "platform/Liczby.h"

namespace lumo {

// ---- Live state ----
// The record keeps, in its first nine bytes, the three configured lamp codes, the three shown
// codes and the three burnt-bulb flags; then the three lamp timers (500 ms after a lamp's shown
// code changed, the lamp is drawn dark meanwhile); the flash phases of codes 2/4/6 and of code 9;
// and the aspect code after the arm's target.

int KodLampyKs(const TSygnalKs& s, int k) {
  if (k < 1 || k > 3) return -1;
  return s.Bajty[3 + k - 1];
}

bool CiemnaLampaKs(const TSygnalKs& s, int k) {
  if (k < 1 || k > 3) return true;
  return s.CzasyLamp[k - 1] != 0;
}

int FazaKs(const TSygnalKs& s) { return int16_t(s.Fazy[0]); }
int Faza9Ks(const TSygnalKs& s) { return int16_t(s.Fazy[1]); }
int ZnakKs(const TSygnalKs& s) { return int16_t(s.SlowoB); }

TKolor KolorLampyKs(double czas, const TSygnalKs& s, int k) {
  return KolorLampy(czas, KodLampyKs(s, k), FazaKs(s), Faza9Ks(s), CiemnaLampaKs(s, k));
}

// ---- Primitives ----

TPq Obrocony(double os, double kat, double u, double v) {
  const double c = std::cos(kat), s = std::sin(kat);
  return {os + u * c + v * s, v * c - u * s};
}

void TarczaLampy(TWidokPlanu& w, const TMiejsce& m, double p, double q, TKolor kolor) {
  const TPunkt c = PunktEkranu(w, m, p, q);
  const double r = 0.6 * w.Skala;
  w.KolorPedzla(kolor);
  w.Elipsa(c.x - Round(r), c.y - Round(r), c.x + int64_t(std::floor(r)) + 1, c.y + int64_t(std::floor(r)) + 1);
}

void Okrag(TWidokPlanu& w, const TMiejsce& m, double p, double q, double r) {
  const TPunkt c = PunktEkranu(w, m, p, q);
  const double rs = r * w.Skala;
  w.Elipsa(c.x - int64_t(std::floor(rs)), c.y - int64_t(std::floor(rs)), c.x + int64_t(std::ceil(rs)) + 1,
           c.y + int64_t(std::ceil(rs)) + 1);
}

void WskaznikUkosny(TWidokPlanu& w, const TMiejsce& m, double p0, bool swieci) {
  using namespace KoloryPlanu;
  w.KolorPedzla(Czarny);
  WielokatObr(w, m, {{p0, -0.4}, {p0, 0.4}, {p0 + 0.8, 0.4}, {p0 + 0.8, -0.4}});
  w.SzerokoscPiora(Round32(0.15 * w.Skala));
  w.KolorPiora(swieci ? Bialy : Ciemny);
  KreskaObr(w, m, {p0 + 0.63, -0.23}, {p0 + 0.17, 0.23});
  w.KolorPiora(Czarny);
  w.SzerokoscPiora(1);
}

void TablicaOstrzegawcza(TWidokPlanu& w, const TMiejsce& m, double p0, double q0) {
  using namespace KoloryPlanu;
  w.KolorPedzla(Czarny);
  WielokatObr(w, m, {{p0, -0.6 + q0}, {p0, 0.6 + q0}, {p0 + 1.7, 0.6 + q0}, {p0 + 1.7, -0.6 + q0}});
  w.KolorPedzla(Bialy);
  WielokatObr(w, m, {{p0 + 1.6, -0.5 + q0}, {p0 + 0.85, q0}, {p0 + 0.1, -0.5 + q0}});
  WielokatObr(w, m, {{p0 + 1.6, 0.5 + q0}, {p0 + 0.85, q0}, {p0 + 0.1, 0.5 + q0}});
  WielokatObr(w, m, {{p0 + 1.6, -0.3 + q0}, {p0 + 1.15, q0}, {p0 + 1.6, 0.3 + q0}});
  WielokatObr(w, m, {{p0 + 0.1, -0.3 + q0}, {p0 + 0.55, q0}, {p0 + 0.1, 0.3 + q0}});
}

TMiejsce NaBramce(const TBramka& g, double przesuniecie, double doBelki) {
  const double kat = g.Kat;
  const double znak = g.Szerokosc > 0 ? 1.0 : g.Szerokosc < 0 ? -1.0 : 0.0;
  if (przesuniecie >= 0)
    return Miejsce(g.X + std::cos(kat) * (g.Dlugosc - doBelki) + std::cos(kat + std::numbers::pi / 2) * przesuniecie * znak,
                   g.Y + std::sin(kat) * (g.Dlugosc - doBelki) + std::sin(kat + std::numbers::pi / 2) * przesuniecie * znak,
                   kat);
  return Miejsce(g.X + std::cos(kat) * (g.Dlugosc + doBelki) + std::cos(kat - std::numbers::pi / 2) * przesuniecie * znak,
                 g.Y + std::sin(kat) * (g.Dlugosc + doBelki) + std::sin(kat - std::numbers::pi / 2) * przesuniecie * znak,
                 kat + std::numbers::pi);
}

std::string LiczbaEtykiety(double x) { return LiczbaNaTekst(x, 4); }

// ---- The section ----

namespace {

bool TypNaBramce(int t) { return t == 4 || t == 5 || t == 8 || t == 9; }

// A layout number as a whole number for the variant: far values are pulled in, and a value that
// is not a number counts as 0 (it carries nothing).
int CalkowitaZLiczby(float v) {
  if (!(v == v)) return 0;
  return int(Round(std::clamp(double(v), -1.0e6, 1.0e6)));
}

}  // namespace

void RysujSemafory(TWidokPlanu& w, const TSRK& srk, int warstwa) {
  using namespace KoloryPlanu;
  for (size_t i = 0; i < srk.FSygnalyKs.size(); ++i) {
    const TSygnalKs& s = srk.FSygnalyKs[i];
    // The signals stored as hanging on a gantry take the gantry's layer; a crossed one (stored
    // with 100 added) keeps the layer of its track although it is drawn at the gantry.
    int wl = 0;
    if (!WarstwaSygnalu(srk, TypNaBramce(s.Typ), s.Bramka, s.Tor, wl) || wl != warstwa) continue;
    const TMiejsce m = MiejsceObokToru(srk, s.Tor, s.T, s.Odwrotnie, s.NaTorze, s.Przesuniecie);
    if (!w.WZasiegu(m.x, m.y, 20)) continue;

    TRysSemafora r{w, s, srk, m};
    r.T = s.Typ;
    if (r.T >= 100) {
      r.T -= 100;
      r.krzyz = true;
    }
    if (TypNaBramce(r.T) && s.Bramka >= srk.FBramki.size()) continue;  // nowhere to hang it
    w.KolorPiora(Czarny);
    w.KolorPedzla(Bialy);
    r.V = CalkowitaZLiczby(s.P1);
    r.pos = s.Polozenie;
    if (r.T <= 13) KsztaltSemafora(r);

    // The plate: at the foot of the signals with a coloured lamp and of the ground discs; just
    // beyond the beam for the gantry discs.
    if ((r.T < 4 && (r.V == 2 || r.V == 3 || r.V == 6 || r.V == 7)) || r.T == 6 || r.T == 7)
      TablicaOstrzegawcza(w, r.m, 0.2, 0);
    else if (r.T == 8 || r.T == 9)
      TablicaOstrzegawcza(w, r.m, 6.0, 0);

    w.KolorPedzla(Bialy);
    if (w.Skala <= 3.0f && !w.Debugmode) continue;
    std::string tekst = s.Nazwa;
    if (w.Debugmode)
      tekst += " [" + std::to_string(i) + "] p1=" + LiczbaEtykiety(s.P1) + " p2=" + LiczbaEtykiety(s.P2) +
               " sign=" + std::to_string(ZnakKs(s));
    TPq kotwica{0, 0};
    if (r.T == 4 || r.T == 5) kotwica = {5.3, 0};
    else if (r.T == 8) kotwica = {3.1, 0};
    else if (r.T == 9) kotwica = {0.6, 0};
    const TPunktPlanu a = PunktSwiata(r.m, kotwica.p, kotwica.q);
    EtykietaZaElementem(w, w.EkranX(a.x), w.EkranY(a.y), r.m.kat, tekst);
  }
}

}  // namespace lumo
