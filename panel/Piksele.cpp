#include "panel/Piksele.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

#include "platform/Liczby.h"

namespace lumo {

namespace {

inline bool RownyKolor(const uint8_t* p, TKolor c) {
  return p[0] == Niebieski(c) && p[1] == Zielony(c) && p[2] == Czerwony(c);
}

// A byte of a lamp cell moved by the brightness shift, kept below the white of transparency.
inline uint8_t Przesun(uint8_t b, int przesuniecie) {
  return uint8_t(std::min(254, std::max(b + przesuniecie, 0)));
}

inline void Zapisz(uint8_t* p, TKolor c) {
  p[0] = Niebieski(c);
  p[1] = Zielony(c);
  p[2] = Czerwony(c);
}

// The part of a copy that lies inside both pictures: the first column and row of the source,
// of the destination, and the size. False when nothing is left.
struct TObciecie {
  int sx, sy, dx, dy, w, h;
};

bool Obetnij(const Bitmap24& zrodlo, const Bitmap24& cel, int sx, int sy, int w, int h, int dx,
             int dy, TObciecie& o) {
  if (w <= 0 || h <= 0 || zrodlo.Pusty() || cel.Pusty()) return false;
  // 64-bit so that far-away coordinates cannot overflow.
  int64_t x0 = 0, y0 = 0, x1 = w, y1 = h;
  x0 = std::max<int64_t>(x0, std::max<int64_t>(-int64_t(sx), -int64_t(dx)));
  y0 = std::max<int64_t>(y0, std::max<int64_t>(-int64_t(sy), -int64_t(dy)));
  x1 = std::min<int64_t>(x1, std::min<int64_t>(int64_t(zrodlo.Szerokosc()) - sx,
                                               int64_t(cel.Szerokosc()) - dx));
  y1 = std::min<int64_t>(y1, std::min<int64_t>(int64_t(zrodlo.Wysokosc()) - sy,
                                               int64_t(cel.Wysokosc()) - dy));
  if (x1 <= x0 || y1 <= y0) return false;
  o.sx = int(sx + x0);
  o.sy = int(sy + y0);
  o.dx = int(dx + x0);
  o.dy = int(dy + y0);
  o.w = int(x1 - x0);
  o.h = int(y1 - y0);
  return true;
}

}  // namespace

void KopiujProstokat(const Bitmap24& zrodlo, int sx, int sy, int w, int h, Bitmap24& cel, int dx,
                     int dy) {
  TObciecie o;
  if (!Obetnij(zrodlo, cel, sx, sy, w, h, dx, dy, o)) return;
  const bool wDol = (&zrodlo == &cel) && o.dy > o.sy;  // overlapping copy within one picture
  for (int k = 0; k < o.h; ++k) {
    const int j = wDol ? o.h - 1 - k : k;
    std::memmove(cel.Wiersz(o.dy + j) + 3 * o.dx, zrodlo.Wiersz(o.sy + j) + 3 * o.sx,
                 size_t(3) * o.w);
  }
}

void KopiujZKluczem(const Bitmap24& zrodlo, int sx, int sy, int w, int h, Bitmap24& cel, int dx,
                    int dy, TKolor klucz) {
  TObciecie o;
  if (!Obetnij(zrodlo, cel, sx, sy, w, h, dx, dy, o)) return;
  for (int j = 0; j < o.h; ++j) {
    const uint8_t* s = zrodlo.Wiersz(o.sy + j) + 3 * o.sx;
    uint8_t* d = cel.Wiersz(o.dy + j) + 3 * o.dx;
    for (int i = 0; i < o.w; ++i, s += 3, d += 3) {
      if (!RownyKolor(s, klucz)) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
      }
    }
  }
}

namespace {

// Where pixel (x, y) of a turned n x n cell comes from in the cell as it lies in the sheet:
// column u0 + ux * x + uy * y, row v0 + vx * x + vy * y.
struct TObrot {
  int u0, ux, uy, v0, vx, vy;
};

TObrot Obrot(int orientacja, int n) {
  const int m = n - 1;
  switch (orientacja) {
    case 1: return {0, 0, 1, m, -1, 0};
    case 2: return {m, -1, 0, m, 0, -1};
    case 3: return {m, 0, -1, 0, 1, 0};
    case 4: return {m, -1, 0, 0, 0, 1};
    case 5: return {m, 0, -1, m, -1, 0};
    case 6: return {0, 1, 0, m, 0, -1};
    case 7: return {0, 0, 1, 0, 1, 0};
    default: return {0, 1, 0, 0, 0, 1};
  }
}

inline bool Bialy(const uint8_t* p) { return (p[0] & p[1] & p[2]) == 255; }

// Eight pixels in a row all white: the most of a lamp cell is.
inline bool BialeOsiem(const uint8_t* p) {
  uint64_t a, b, c;
  std::memcpy(&a, p, 8);
  std::memcpy(&b, p + 8, 8);
  std::memcpy(&c, p + 16, 8);
  return (a & b & c) == ~uint64_t(0);
}

// Columns a..b-1 of rows c..e-1 of the sheet, each pixel not white to the destination byte at
// offset d from `cel`: d is that of (a, c), and moves by krokU a column and by krokV a row.
// The sheet is read along its rows whatever the turn, so the white is passed over eight pixels
// at a time.
template <bool Jasnosc>
void RysujKomorkeWierszami(const Bitmap24& zrodlo, int a, int b, int c, int e, int przesuniecie,
                           uint8_t* cel, std::ptrdiff_t d, std::ptrdiff_t krokU,
                           std::ptrdiff_t krokV) {
  auto piksel = [&](const uint8_t* p, std::ptrdiff_t gdzie) {
    if (Bialy(p)) return;
    uint8_t* q = cel + gdzie;
    if (Jasnosc) {
      for (int k = 0; k < 3; ++k) q[k] = Przesun(p[k], przesuniecie);
    } else {
      q[0] = p[0];
      q[1] = p[1];
      q[2] = p[2];
    }
  };
  const int ile = b - a;
  for (int r = c; r < e; ++r, d += krokV) {
    const uint8_t* s = zrodlo.Wiersz(r) + 3 * std::ptrdiff_t(a);
    std::ptrdiff_t g = d;
    int i = 0;
    for (; i + 8 <= ile; i += 8, s += 24, g += 8 * krokU) {
      if (BialeOsiem(s)) continue;
      for (int k = 0; k < 8; ++k) piksel(s + 3 * k, g + k * krokU);
    }
    for (; i < ile; ++i, s += 3, g += krokU) piksel(s, g);
  }
}

}  // namespace

void RysujKomorke(const Bitmap24& zrodlo, int sx, int sy, int n, int orientacja, int przesuniecie,
                  Bitmap24& cel, int dx, int dy) {
  if (n <= 0 || zrodlo.Pusty() || cel.Pusty()) return;
  if (&zrodlo == &cel) {
    // The cell is taken whole before any of it is drawn.
    const Bitmap24 kopia = zrodlo;
    RysujKomorke(kopia, sx, sy, n, orientacja, przesuniecie, cel, dx, dy);
    return;
  }
  // The part of the cell that lands in the picture, in the drawn cell's coordinates.
  const int64_t x0 = std::max<int64_t>(0, -int64_t(dx)), y0 = std::max<int64_t>(0, -int64_t(dy));
  const int64_t x1 = std::min<int64_t>(n, int64_t(cel.Szerokosc()) - dx);
  const int64_t y1 = std::min<int64_t>(n, int64_t(cel.Wysokosc()) - dy);
  if (x1 <= x0 || y1 <= y0) return;
  // The same part in the sheet's cell (each of u, v goes with one of x, y), cut to the sheet.
  const TObrot o = Obrot(orientacja, n);
  auto u = [&](int64_t x, int64_t y) { return o.u0 + o.ux * x + o.uy * y; };
  auto v = [&](int64_t x, int64_t y) { return o.v0 + o.vx * x + o.vy * y; };
  const int64_t a = std::max(std::min(u(x0, y0), u(x1 - 1, y1 - 1)), -int64_t(sx));
  const int64_t b = std::min(std::max(u(x0, y0), u(x1 - 1, y1 - 1)) + 1,
                             int64_t(zrodlo.Szerokosc()) - sx);
  const int64_t c = std::max(std::min(v(x0, y0), v(x1 - 1, y1 - 1)), -int64_t(sy));
  const int64_t e = std::min(std::max(v(x0, y0), v(x1 - 1, y1 - 1)) + 1,
                             int64_t(zrodlo.Wysokosc()) - sy);
  if (b <= a || e <= c) return;
  // Back from the sheet's cell to the drawn one: the turn's matrix is a signed permutation, so
  // its inverse is its transpose.
  const int64_t x = o.ux * (a - o.u0) + o.vx * (c - o.v0);
  const int64_t y = o.uy * (a - o.u0) + o.vy * (c - o.v0);
  const std::ptrdiff_t krok = cel.Krok();
  const std::ptrdiff_t d = (dy + y) * krok + 3 * (dx + x);
  const std::ptrdiff_t krokU = 3 * o.ux + krok * o.uy, krokV = 3 * o.vx + krok * o.vy;
  if (przesuniecie != 0)
    RysujKomorkeWierszami<true>(zrodlo, int(sx + a), int(sx + b), int(sy + c), int(sy + e),
                                przesuniecie, cel.Dane(), d, krokU, krokV);
  else
    RysujKomorkeWierszami<false>(zrodlo, int(sx + a), int(sx + b), int(sy + c), int(sy + e), 0,
                                 cel.Dane(), d, krokU, krokV);
}

TObszarPulpitu Przeciecie(const TObszarPulpitu& a, const TObszarPulpitu& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

void RysujOdcinek(Bitmap24& bmp, TKolor kolor, float fx1, float fy1, float fx2, float fy2,
                  float fw) {
  RysujOdcinek(bmp, kolor, fx1, fy1, fx2, fy2, fw, {0, 0, bmp.Szerokosc(), bmp.Wysokosc()});
}

void RysujOdcinek(Bitmap24& bmp, TKolor kolor, float fx1, float fy1, float fx2, float fy2, float fw,
                  const TObszarPulpitu& obszar) {
  const int W = bmp.Szerokosc(), H = bmp.Wysokosc();
  const TObszarPulpitu o = Przeciecie(obszar, {0, 0, W, H});
  if (o.Pusty()) return;
  double x1 = fx1, y1 = fy1, x2 = fx2, y2 = fy2;
  const double w = fw;
  if (bmp.Pusty() || !std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) ||
      !std::isfinite(y2) || !std::isfinite(w))
    return;
  const double h = (std::fabs(w) - 1.0) / 2.0;
  if ((x1 < -h && x2 < -h) || (x1 > W + h && x2 > W + h) || (y1 < -h && y2 < -h) ||
      (y1 > H + h && y2 > H + h))
    return;
  const bool poziomy = std::fabs(x2 - x1) > std::fabs(y2 - y1);
  if ((poziomy && x1 > x2) || (!poziomy && y1 > y2)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const double dx = x2 - x1, dy = y2 - y1;
  if (!poziomy && dy == 0) return;  // both ends at one point
  const double len = std::sqrt(dx * dx + dy * dy);
  const double a = std::atan2(dy, dx);
  const double ux = std::cos(a + std::numbers::pi / 2), uy = std::sin(a + std::numbers::pi / 2);

  // Distance of (x, y) from the line through (p, q) and (r, s).
  struct TProsta {
    double A, B, C, N;
    double Odleglosc(double x, double y) const { return std::fabs(A * x + B * y + C) / N; }
  };
  auto prosta = [](double p, double q, double r, double s) {
    TProsta l{q - s, r - p, p * s - r * q, 0};
    l.N = std::sqrt(l.A * l.A + l.B * l.B);
    return l;
  };
  const TProsta L0 = prosta(x1, y1, x2, y2);
  const TProsta L1 = prosta(x1, y1, x1 + ux, y1 + uy);
  const TProsta L2 = prosta(x2 + ux, y2 + uy, x2, y2);
  const double m = std::max(1.5 * h + 0.5, 0.5);
  const uint8_t kb = Niebieski(kolor), kg = Zielony(kolor), kr = Czerwony(kolor);

  auto piksel = [&](int x, int y) {
    const double d0 = L0.Odleglosc(x, y), d1 = L1.Odleglosc(x, y), d2 = L2.Odleglosc(x, y);
    double t;
    if (d2 > len && d2 > d1)
      t = std::hypot(x - x1, y - y1) - h;
    else if (d1 > len && d1 > d2)
      t = std::hypot(x - x2, y - y2) - h;
    else
      t = d0 - h;
    t = std::clamp(t, 0.0, 1.0);
    uint8_t* p = bmp.Wiersz(y) + 3 * x;
    p[0] = uint8_t(Round(p[0] * t + kb * (1 - t)));
    p[1] = uint8_t(Round(p[1] * t + kg * (1 - t)));
    p[2] = uint8_t(Round(p[2] * t + kr * (1 - t)));
  };
  // The ranges are cut to the picture (and the area asked for) first: pixels outside it are never
  // touched anyway.
  auto zakres = [](double od, double doo, int min, int max, int& a, int& b) {
    od = std::max(od, double(min));
    doo = std::min(doo, double(max - 1));
    if (doo < od) return false;
    a = int(od);
    b = int(doo);
    return true;
  };
  int a0, a1, b0, b1;
  if (poziomy) {
    if (!zakres(std::floor(x1 - h), std::ceil(x2 + h), o.x, o.x + o.w, a0, a1)) return;
    for (int x = a0; x <= a1; ++x) {
      const double yc = (x - x1) * dy / dx + y1;
      if (!zakres(double(Round(yc - m)), double(Round(yc + m)), o.y, o.y + o.h, b0, b1)) continue;
      for (int y = b0; y <= b1; ++y) piksel(x, y);
    }
  } else {
    if (!zakres(std::floor(y1 - h), std::ceil(y2 + h), o.y, o.y + o.h, a0, a1)) return;
    for (int y = a0; y <= a1; ++y) {
      const double xc = (y - y1) * dx / dy + x1;
      if (!zakres(double(Round(xc - m)), double(Round(xc + m)), o.x, o.x + o.w, b0, b1)) continue;
      for (int x = b0; x <= b1; ++x) piksel(x, y);
    }
  }
}

void WypelnijWielokat(Bitmap24& bmp, const std::vector<TPunktPulpitu>& punkty, TKolor kolor) {
  if (punkty.size() < 3 || bmp.Pusty()) return;
  int ymin = punkty[0].y, ymax = punkty[0].y;
  for (const TPunktPulpitu& p : punkty) {
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  ymin = std::max(ymin, 0);
  ymax = std::min(ymax, bmp.Wysokosc() - 1);
  std::vector<double> xs;
  const size_t n = punkty.size();
  for (int y = ymin; y <= ymax; ++y) {
    const double yc = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < n; ++i) {
      const TPunktPulpitu& a = punkty[i];
      const TPunktPulpitu& b = punkty[(i + 1) % n];
      if ((a.y <= yc && yc < b.y) || (b.y <= yc && yc < a.y))
        xs.push_back(a.x + (yc - a.y) * double(b.x - a.x) / double(b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    uint8_t* wiersz = bmp.Wiersz(y);
    for (size_t k = 0; k + 1 < xs.size(); k += 2) {
      const double od = std::max(std::ceil(xs[k] - 0.5), 0.0);
      const double doo = std::min(std::ceil(xs[k + 1] - 0.5) - 1, double(bmp.Szerokosc() - 1));
      for (int x = int(od); x <= doo; ++x) Zapisz(wiersz + 3 * x, kolor);
    }
  }
}

void WypelnijPowierzchnie(Bitmap24& bmp, int x, int y, TKolor powierzchnia, TKolor kolor) {
  if (!bmp.Wewnatrz(x, y) || powierzchnia == kolor) return;
  if (!RownyKolor(bmp.Wiersz(y) + 3 * x, powierzchnia)) return;
  const int W = bmp.Szerokosc(), H = bmp.Wysokosc();
  auto pasuje = [&](int px, int py) { return RownyKolor(bmp.Wiersz(py) + 3 * px, powierzchnia); };
  // Scan-line fill: each run is filled whole, and the rows above and below are searched for new
  // runs to visit.
  std::vector<TPunktPulpitu> stos{{x, y}};
  while (!stos.empty()) {
    TPunktPulpitu p = stos.back();
    stos.pop_back();
    if (!pasuje(p.x, p.y)) continue;
    int l = p.x, r = p.x;
    while (l > 0 && pasuje(l - 1, p.y)) --l;
    while (r < W - 1 && pasuje(r + 1, p.y)) ++r;
    uint8_t* wiersz = bmp.Wiersz(p.y);
    for (int i = l; i <= r; ++i) Zapisz(wiersz + 3 * i, kolor);
    for (int ny : {p.y - 1, p.y + 1}) {
      if (ny < 0 || ny >= H) continue;
      bool wBiegu = false;
      for (int i = l; i <= r; ++i) {
        const bool t = pasuje(i, ny);
        if (t && !wBiegu) stos.push_back({i, ny});
        wBiegu = t;
      }
    }
  }
}

}  // namespace lumo
