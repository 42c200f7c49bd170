/*
 * Projects plan coordinates to screen pixels, decides what is near enough to draw, and sends
 * lines, curves, lamps and text to the canvas. The centre CX, CY and Skala drive both projection
 * and culling; plan y grows upwards while screen y grows downwards. Pieces and curves pass from
 * RysujOdcinek or RysujLuk through a distance test to RysujLinie, which clips them to the picture.
 * Kreska, KreskaObr and the shapes skip those steps and have their coordinates limited by Px. Pen,
 * brush and font live in the canvas, so a setting lasts until it is changed again.
 */
#include "planview/Widok.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "planview/Kolory.h"
#include "platform/Liczby.h"

namespace lumo {

namespace {

// Screen coordinates handed to the canvas stay within this range; a raster painter misdraws far
// beyond it, and everything visible lies well inside.
constexpr int64_t MaksPx = int64_t(1) << 24;

// hypot(dx, dy) < r, exactly as the library's hypot answers it. The hypotenuse is never shorter
// than a leg, and the sum of squares, off by a few units in the last place, settles every point
// not within a hair of the circle; those few take the root.
bool KrotszaNiz(double dx, double dy, double r) {
  const double ax = std::fabs(dx), ay = std::fabs(dy);
  // Outside these bounds the squares could overflow or vanish, so hypot decides. The negated test
  // also sends NaN there, which then compares as false.
  if (!(ax < 1e150 && ay < 1e150 && r > 1e-150 && r < 1e150)) return std::hypot(dx, dy) < r;
  if (ax >= r || ay >= r) return false;
  const double s = ax * ax + ay * ay, r2 = r * r;
  // The comparison is strict and exact ties fall through to the root: for (3, 4) and r = 5, s
  // equals r2, hypot gives 5 and the answer is false.
  if (s < r2 * (1.0 - 1e-12)) return true;
  if (s > r2 * (1.0 + 1e-12)) return false;
  return std::hypot(dx, dy) < r;
}

// Round a screen value that may be far off (or not a number) without overflowing the integer.
int64_t RoundBezpieczny(double v) {
  if (!(v == v)) return 0;
  // The limit is well below the int64_t maximum of about 9.2e18, so callers can still add a radius
  // or a margin without overflow.
  if (v > 4.0e18) return int64_t(4.0e18);
  if (v < -4.0e18) return -int64_t(4.0e18);
  return Round(v);
}

}  // namespace

// The canvas size is read once, here. Skala must be positive, because the visibility tests divide
// by it.
TWidokPlanu::TWidokPlanu(ICanvas& kanwa, float cx, float cy, float skala, double czas, bool debugmode)
    : Bmp(kanwa),
      W(kanwa.Szerokosc()),
      H(kanwa.Wysokosc()),
      CX(cx),
      CY(cy),
      Skala(skala),
      Czas(czas),
      Debugmode(debugmode) {}

// --- Projection ---

int64_t TWidokPlanu::EkranX(uint16_t w, float x, float cx, float cy, float s) {
  // The view centre lands in the middle of the picture: with w = 800, cx = 10 and s = 5, x = 12
  // gives 400 + 2 * 5 = 410.
  return RoundBezpieczny(w / 2.0 + (double(x) - cx) * double(s));
}

int64_t TWidokPlanu::EkranY(uint16_t h, float y, float cx, float cy, float s) {
  // The minus turns the y axis over: with h = 600, cy = 10 and s = 5, y = 12 gives 290, above the
  // middle.
  return RoundBezpieczny(h / 2.0 - (double(y) - cy) * double(s));
}

// Goes p units along heading a and q units to its right, starting from (x, y). At a = 0 the result
// is (x + p, y - q).
TPunktPlanu TWidokPlanu::Lokalny(double x, double y, double a, double p, double q) {
  const double c = std::cos(a), sn = std::sin(a);
  return {x + p * c + q * sn, y + p * sn - q * c};
}

int64_t TWidokPlanu::EkranXObr(uint16_t w, float x, float y, float a, float p, float q, float cx,
                               float cy, float s) {
  const TPunktPlanu pt = Lokalny(x, y, a, p, q);
  return RoundBezpieczny(w / 2.0 + (pt.x - cx) * double(s));
}

int64_t TWidokPlanu::EkranYObr(uint16_t h, float x, float y, float a, float p, float q, float cx,
                               float cy, float s) {
  const TPunktPlanu pt = Lokalny(x, y, a, p, q);
  return RoundBezpieczny(h / 2.0 - (pt.y - cy) * double(s));
}

// ObrotX and ObrotY together turn a point counterclockwise about the origin. Their second axis
// points left of the heading, opposite to q in Lokalny.
float TWidokPlanu::ObrotX(float x, float y, float a) {
  return float(double(x) * std::cos(a) - double(y) * std::sin(a));
}

float TWidokPlanu::ObrotY(float x, float y, float a) {
  return float(double(x) * std::sin(a) + double(y) * std::cos(a));
}

// The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8. At t = 0 and t = 1 the
// result is exactly p0 and p1, so adjoining curves meet.
double TWidokPlanu::Bezier(double p0, double c0, double c1, double p1, double t) {
  const double u = 1.0 - t;
  return u * u * u * p0 + 3.0 * t * u * u * c0 + 3.0 * t * t * u * c1 + t * t * t * p1;
}

TPunktPlanu TWidokPlanu::Bezier(const TPunktPlanu& p0, const TPunktPlanu& c0, const TPunktPlanu& c1,
                                const TPunktPlanu& p1, double t) {
  return {Bezier(p0.x, c0.x, c1.x, p1.x, t), Bezier(p0.y, c0.y, c1.y, p1.y, t)};
}

int64_t TWidokPlanu::EkranX(double x) const {
  // W is narrowed to 16 bits, the width type of the static overload, so picture sizes have to stay
  // below 65536.
  return RoundBezpieczny(uint16_t(W) / 2.0 + (x - CX) * double(Skala));
}

int64_t TWidokPlanu::EkranY(double y) const {
  return RoundBezpieczny(uint16_t(H) / 2.0 - (y - CY) * double(Skala));
}

int64_t TWidokPlanu::EkranXObr(double x, double y, double a, double p, double q) const {
  return EkranX(Lokalny(x, y, a, p, q).x);
}

int64_t TWidokPlanu::EkranYObr(double x, double y, double a, double p, double q) const {
  return EkranY(Lokalny(x, y, a, p, q).y);
}

// Limits one coordinate on its own, which can tilt a line with a very distant end; RysujLinie
// therefore clips before calling it.
int TWidokPlanu::Px(int64_t v) { return int(std::clamp(v, -MaksPx, MaksPx)); }

// --- Visibility ---

bool TWidokPlanu::WidocznyProstokat(float minX, float minY, float maxX, float maxY,
                                    int margines) const {
  // Half the visible width and height in plan units: 800 pixels at scale 4 give 100. A rectangle
  // that just touches the edge counts as visible.
  const double pw = W / (2.0 * Skala), ph = H / (2.0 * Skala);
  return double(minX) - margines <= CX + pw && double(maxX) + margines >= CX - pw &&
         double(minY) - margines <= CY + ph && double(maxY) + margines >= CY - ph;
}

// Uses the full longer side, not half of it, so the circle covers the corners of the view: 800 by
// 600 at scale 4 gives 200, while a corner is 125 away. The minimum k keeps large symbols from
// vanishing when zoomed in.
double TWidokPlanu::Zasieg(double k) const { return std::max(std::max(W, H) / double(Skala), k); }

double TWidokPlanu::Odleglosc(double x, double y) const { return std::hypot(x - CX, y - CY); }

bool TWidokPlanu::BlizejNiz(double x, double y, double r) const {
  return KrotszaNiz(x - CX, y - CY, r);
}

bool TWidokPlanu::WZasiegu(double x, double y, double k) const {
  return BlizejNiz(x, y, Zasieg(k));
}

// --- Lines ---

void TWidokPlanu::RysujLinie(int64_t xa, int64_t ya, int64_t xb, int64_t yb) {
  const int64_t w = W, h = H;
  // Drops a line with both ends beyond the same edge. After this, at most one end lies past any
  // given edge, so the x steps below never divide by zero.
  if ((xa < 0 && xb < 0) || (xa > w && xb > w) || (ya < 0 && yb < 0) || (ya > h && yb > h)) return;
  // An end beyond an edge moves onto it along the line; the other coordinate is interpolated
  // through both ends and rounded.
  auto naX = [](int64_t& x, int64_t& y, int64_t xo, int64_t yo, int64_t krawedz) {
    // y must be computed before x is overwritten. From (-10, 0) to (10, 20) with edge 0, y becomes
    // 0 + 10 * 20 / 20 = 10.
    y = y + Round(double(krawedz - x) * double(yo - y) / double(xo - x));
    x = krawedz;
  };
  auto naY = [](int64_t& x, int64_t& y, int64_t xo, int64_t yo, int64_t krawedz) {
    x = x + Round(double(krawedz - y) * double(xo - x) / double(yo - y));
    y = krawedz;
  };
  if (xa != xb) {
    if (xa < 0) naX(xa, ya, xb, yb, 0);
    if (xa > w) naX(xa, ya, xb, yb, w);
    if (xb < 0) naX(xb, yb, xa, ya, 0);
    if (xb > w) naX(xb, yb, xa, ya, w);
  }
  // The y values are tested again because the x steps may have changed them. A line that passes
  // outside a corner collapses here: (-50, 10) to (10, -50) ends with both ends at (-40, 0) and is
  // dropped below.
  if (ya != yb) {
    if (ya < 0) naY(xa, ya, xb, yb, 0);
    if (ya > h) naY(xa, ya, xb, yb, h);
    if (yb < 0) naY(xb, yb, xa, ya, 0);
    if (yb > h) naY(xb, yb, xa, ya, h);
  }
  if (xa == xb && ya == yb) return;
  Bmp.PrzesunDo(Px(xa), Px(ya));
  Bmp.LiniaDo(Px(xb), Px(yb));
}

void TWidokPlanu::RysujLinieWZasiegu(const TPunktPlanu& a, const TPunktPlanu& b) {
  // A distance of 5000 pixels in plan units, 1000 at scale 5. Both ends must be nearer than that,
  // so a piece with one distant end is left out even if it crosses the view.
  const double zasieg = 5000.0 / Skala;
  if (!(BlizejNiz(a.x, a.y, zasieg) && BlizejNiz(b.x, b.y, zasieg))) return;
  RysujLinie(EkranX(a.x), EkranY(a.y), EkranX(b.x), EkranY(b.y));
}

void TWidokPlanu::RysujCieciwy(const TPunktPlanu& p0, const TPunktPlanu& c0, const TPunktPlanu& c1,
                               const TPunktPlanu& p1, int64_t n) {
  // Besides skipping empty curves, this guards the division by n in koniec.
  if (n <= 0) return;
  const double zasieg = 5000.0 / Skala;
  struct TKoniec {
    bool blisko = false;
    int64_t x = 0, y = 0;
  };
  auto koniec = [&](int64_t i) {
    const TPunktPlanu p = Bezier(p0, c0, c1, p1, double(i) / n);
    TKoniec k;
    k.blisko = BlizejNiz(p.x, p.y, zasieg);
    if (k.blisko) {
      k.x = EkranX(p.x);
      k.y = EkranY(p.y);
    }
    return k;
  };
  TKoniec a = koniec(0);
  for (int64_t i = 0; i < n; ++i) {
    const TKoniec b = koniec(i + 1);
    // A distant end has no screen position, so both flags must hold. Chords that touch such a
    // point are skipped while the rest of the curve is still drawn.
    if (a.blisko && b.blisko) RysujLinie(a.x, a.y, b.x, b.y);
    a = b;
  }
}

namespace {

// More dashes than this on one piece are far below a pixel at any scale the view allows; such a
// piece (and one with a negative dash, whose pattern never advances) is drawn solid.
constexpr double MaksKresek = 100000.0;

// The dash must not be zero here; both callers test that first. A dash of 0.0005 on a length of
// 200 makes 200000 periods and is drawn solid.
bool KreskaCiagla(double dash, double dlugosc) {
  return dash < 0 || dlugosc / (2.0 * dash) > MaksKresek;
}

// The dash pattern along a piece of positive length: calls rysuj(t0, t1) for every dash, t in
// 0..1 of the piece.
template <class F>
void Kreskuj(double dash, double dlugosc, double faza, F rysuj) {
  // Dash and gap are equally long and faza is a fraction of their period. Above 0.5 the pattern
  // starts inside a dash: dash 1, length 5 and faza 0.75 give dashes at 0 to 0.5, 1.5 to 2.5 and
  // 3.5 to 4.5.
  const double f = faza > 0.5 ? faza - 1.0 : faza;
  for (int64_t i = 0;; ++i) {
    const double t0 = std::max((2.0 * i * dash + 2.0 * f * dash) / dlugosc, 0.0);
    if (!(t0 < 1.0)) break;
    const double t1 = std::min((2.0 * i * dash + 2.0 * f * dash + dash) / dlugosc, 1.0);
    if (t1 > t0) rysuj(t0, t1);
  }
}

}  // namespace

// The caller supplies dlugosc, which sets the dash spacing; the ends are then interpolated between
// a and b by fraction.
void TWidokPlanu::RysujOdcinek(const TPunktPlanu& a, const TPunktPlanu& b, double dash,
                               double dlugosc, double faza) {
  if (dash != 0 && !(dlugosc > 0)) return;  // a dashed piece of no length has no pattern
  if (dash == 0 || KreskaCiagla(dash, dlugosc)) {
    RysujLinieWZasiegu(a, b);
    return;
  }
  Kreskuj(dash, dlugosc, faza, [&](double t0, double t1) {
    RysujLinieWZasiegu({a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0},
                       {a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1});
  });
}

void TWidokPlanu::RysujLuk(const TPunktPlanu& p0, const TPunktPlanu& c0, const TPunktPlanu& c1,
                           const TPunktPlanu& p1, double dash, double dlugosc, double faza) {
  if (dash != 0 && !(dlugosc > 0)) return;  // a dashed curve of no length has no pattern
  if (dash == 0 || KreskaCiagla(dash, dlugosc)) {
    // The density factor stops at 3 from scale 45 on. At scale 20 it is 2, so ends 10 units apart
    // give 20 chords.
    const int64_t n = int64_t(
        std::ceil(std::min(std::sqrt(Skala / 5.0), 3.0) * std::hypot(p1.x - p0.x, p1.y - p0.y)));
    RysujCieciwy(p0, c0, c1, p1, n);
    return;
  }
  // Each dash is one straight chord, and dashes are spaced evenly in t, so their drawn length
  // varies where the curve's speed does.
  Kreskuj(dash, dlugosc, faza, [&](double t0, double t1) {
    RysujLinieWZasiegu(Bezier(p0, c0, c1, p1, t0), Bezier(p0, c0, c1, p1, t1));
  });
}

void TWidokPlanu::Kreska(const TPunktPlanu& a, const TPunktPlanu& b) {
  Bmp.PrzesunDo(Px(EkranX(a.x)), Px(EkranY(a.y)));
  Bmp.LiniaDo(Px(EkranX(b.x)), Px(EkranY(b.y)));
}

void TWidokPlanu::KreskaObr(double x, double y, double a, double p1, double q1, double p2, double q2) {
  Bmp.PrzesunDo(Px(EkranXObr(x, y, a, p1, q1)), Px(EkranYObr(x, y, a, p1, q1)));
  Bmp.LiniaDo(Px(EkranXObr(x, y, a, p2, q2)), Px(EkranYObr(x, y, a, p2, q2)));
}

// --- Lamps ---

TKolor TWidokPlanu::KolorLampy(int kod, int faza, int faza9, bool ciemna) const {
  // The lumo:: prefix is needed: without it the name would find this member, which takes no clock.
  return lumo::KolorLampy(Czas, kod, faza, faza9, ciemna);
}

TKolor TWidokPlanu::KolorMigania(int faza, int czestotliwosc) const {
  return lumo::KolorMigania(Czas, faza, czestotliwosc);
}

void TWidokPlanu::RysujLampe(int64_t x, int64_t y, double r, double a, TKolor kolor) {
  // The values 11, 12 and 13 are markers for a striped lamp and must not reach the brush as
  // colours.
  if (kolor != 11 && kolor != 12 && kolor != 13) {
    KolorPedzla(kolor);
    Elipsa(x - Round(r), y - Round(r), x + int64_t(std::floor(r)) + 1, y + int64_t(std::floor(r)) + 1);
    return;
  }
  // The corners are 15 degrees apart and o turns the numbering. For 11, corners 0 to 3 span -22.5
  // to 22.5 degrees from a; 12 and 13 centre them at 45 and -45.
  const double o = kolor == 11 ? -1.5 : kolor == 12 ? 1.5 : -4.5;
  std::vector<TPunkt> p(24);
  for (int k = 0; k < 24; ++k) {
    const double th = (k + o) * 2.0 * std::numbers::pi / 24.0 + a;
    p[k] = {Px(int64_t(std::ceil(double(x - 1) + std::cos(th) * (r - 0.5)))),
            Px(int64_t(std::ceil(double(y - 1) - std::sin(th) * (r - 0.5))))};
  }
  // The order matters: grey disc, white band between the two opposite groups of corners, then the
  // outline with an empty brush so the fills survive. The pen ends up solid and the brush full and
  // white, whatever they were before.
  StylPiora(TStylPiora::Brak);
  KolorPedzla(KoloryPlanu::Szary);
  Bmp.Wielokat(p);
  KolorPedzla(KoloryPlanu::Bialy);
  Bmp.Wielokat({p[0], p[1], p[2], p[3], p[12], p[13], p[14], p[15]});
  StylPiora(TStylPiora::Ciagly);
  PedzelPelny(false);
  Bmp.Wielokat(p);
  PedzelPelny(true);
}

// --- Canvas state ---

void TWidokPlanu::KolorPiora(TKolor k) {
  // Reads the current pen and changes one field, so width and style survive. The other setters
  // work the same way.
  TPioro p = Bmp.Pioro();
  p.kolor = k;
  Bmp.UstawPioro(p);
}

void TWidokPlanu::SzerokoscPiora(int w) {
  TPioro p = Bmp.Pioro();
  // A width scaled down to 0 at small scales becomes 1.
  p.szerokosc = std::max(w, 1);
  Bmp.UstawPioro(p);
}

void TWidokPlanu::StylPiora(TStylPiora s) {
  TPioro p = Bmp.Pioro();
  p.styl = s;
  Bmp.UstawPioro(p);
}

void TWidokPlanu::KolorPedzla(TKolor k) {
  TPedzel b = Bmp.Pedzel();
  b.kolor = k;
  Bmp.UstawPedzel(b);
}

void TWidokPlanu::PedzelPelny(bool pelny) {
  TPedzel b = Bmp.Pedzel();
  b.pelny = pelny;
  Bmp.UstawPedzel(b);
  // The text background flag is always the opposite of the brush's, so restoring a full brush
  // resets it too.
  Bmp.UstawTloTekstu(!pelny);
}

void TWidokPlanu::KolorCzcionki(TKolor k) {
  TCzcionka c = Bmp.Czcionka();
  c.kolor = k;
  Bmp.UstawCzcionke(c);
}

void TWidokPlanu::RozmiarCzcionki(int punkty) {
  TCzcionka c = Bmp.Czcionka();
  c.rozmiar = std::max(punkty, 1);
  Bmp.UstawCzcionke(c);
}

// --- Text and boxes ---

void TWidokPlanu::Tekst(int64_t x, int64_t y, const std::string& t) { Bmp.Tekst(Px(x), Px(y), t); }

int TWidokPlanu::SzerokoscTekstu(const std::string& t) { return Bmp.SzerokoscTekstu(t); }

int TWidokPlanu::WysokoscTekstu(const std::string& t) { return Bmp.WysokoscTekstu(t); }

void TWidokPlanu::Etykieta(int64_t x, int64_t y, const std::string& t) {
  // Centres the text horizontally on x; the shift of 6 pixels upwards is fixed and does not follow
  // the font size.
  Tekst(x - SzerokoscTekstu(t) / 2, y - 6, t);
}

void TWidokPlanu::Prostokat(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  Bmp.Prostokat(Px(x1), Px(y1), Px(x2), Px(y2));
}

void TWidokPlanu::Elipsa(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  Bmp.Elipsa(Px(x1), Px(y1), Px(x2), Px(y2));
}

}  // namespace lumo
