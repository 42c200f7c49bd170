// Plane geometry of the layout's curves and the plan view's screen transforms.
#include "engine/Geometria.h"

#include <cmath>
#include <numbers>

#include "platform/Liczby.h"

namespace lumo {

namespace {
// Radii from this value on count as a straight track.
constexpr double ProstyPromien = 10000.0;

// A normal's direction brought into [0, pi).
double KierunekNormalnej(double kat) {
  double k = kat + std::numbers::pi / 2;
  while (k >= std::numbers::pi) k -= std::numbers::pi;
  while (k < 0) k += std::numbers::pi;
  return k;
}
}  // namespace

float Bezier(float p0, float c1, float c2, float p3, float t) {
  // Evaluated wider than a Single, so that a curve of four equal points has no length at all.
  const double u = 1.0 - t, v = t;
  return static_cast<float>(u * u * u * p0 + 3.0 * v * u * u * c1 + 3.0 * v * v * u * c2 +
                            v * v * v * p3);
}

namespace {
// The four weights of the curve's points at t = (k + 1) / 100, worked out as `Bezier` works them
// out, so that a point from them has the same bits as `Bezier` gives: the length reads every curve
// at the same hundred places.
struct TWagiDlugosci {
  double W[100][4];
  TWagiDlugosci() {
    for (int k = 0; k < 100; ++k) {
      const float t = static_cast<float>(k + 1) / 100.0f;
      const double u = 1.0 - t, v = t;
      W[k][0] = u * u * u;
      W[k][1] = 3.0 * v * u * u;
      W[k][2] = 3.0 * v * v * u;
      W[k][3] = v * v * v;
    }
  }
};

const TWagiDlugosci& WagiDlugosci() {
  static const TWagiDlugosci w;
  return w;
}
}  // namespace

namespace {
// The length of a curve whose other coordinate is the same finite c at all four points. Every
// point then lies at c too (the weights sum to one far below a Single's last bit), each step has
// no cross part, and hypot of (d, 0) is |d|, to the bit. NaN when a point is not finite, where
// hypot gives its NaN a sign of its own.
double DlugoscProsta(float a0, float a1, float a2, float a3) {
  double suma = 0.0;
  float p = a0;
  for (const auto& w : WagiDlugosci().W) {
    const float q = static_cast<float>(w[0] * a0 + w[1] * a1 + w[2] * a2 + w[3] * a3);
    suma += std::fabs(static_cast<double>(q) - p);
    p = q;
  }
  return suma;
}
}  // namespace

float DlugoscKrzywej(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
  // Most of the layout's tracks are drawn level or upright; hypot is half the work of the rest.
  if (y0 == y1 && y1 == y2 && y2 == y3 && std::isfinite(y0)) {
    if (const double d = DlugoscProsta(x0, x1, x2, x3); !std::isnan(d)) return static_cast<float>(d);
  } else if (x0 == x1 && x1 == x2 && x2 == x3 && std::isfinite(x0)) {
    if (const double d = DlugoscProsta(y0, y1, y2, y3); !std::isnan(d)) return static_cast<float>(d);
  }
  const TWagiDlugosci& wagi = WagiDlugosci();
  // x and y side by side: each lane rounds as the same sum of one coordinate would, in its order.
  using TPara = double __attribute__((vector_size(16)));
  const TPara p0 = {x0, y0}, p1 = {x1, y1}, p2 = {x2, y2}, p3 = {x3, y3};
  double suma = 0.0;
  float px = x0, py = y0;
  for (const auto& w : wagi.W) {
    const TPara q = w[0] * p0 + w[1] * p1 + w[2] * p2 + w[3] * p3;
    const float qx = static_cast<float>(q[0]);
    const float qy = static_cast<float>(q[1]);
    suma += std::hypot(static_cast<double>(qx) - px, static_cast<double>(qy) - py);
    px = qx;
    py = qy;
  }
  return static_cast<float>(suma);
}

float PromienLuku(float ax, float ay, float kat1, float bx, float by, float kat2) {
  const double n1 = KierunekNormalnej(kat1);
  const double n2 = KierunekNormalnej(kat2);
  if (n1 == n2) return 0.0f;
  // A normal too close to vertical for a slope is the line x = const.
  const bool pion1 = std::fabs(std::cos(n1)) < 1e-9;
  const bool pion2 = std::fabs(std::cos(n2)) < 1e-9;
  if (pion1 && pion2) return 0.0f;
  double x, y;
  if (pion1) {
    x = ax;
    y = by + std::tan(n2) * (x - bx);
  } else if (pion2) {
    x = bx;
    y = ay + std::tan(n1) * (x - ax);
  } else {
    const double m1 = std::tan(n1), m2 = std::tan(n2);
    if (m1 == m2) return 0.0f;
    x = (by - ay + m1 * ax - m2 * bx) / (m1 - m2);
    y = ay + m1 * (x - ax);
  }
  const double r = (std::hypot(x - ax, y - ay) + std::hypot(x - bx, y - by)) / 2.0;
  if (!std::isfinite(r) || r >= ProstyPromien) return 0.0f;
  return static_cast<float>(r);
}

float PromienKrzywej(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3) {
  const float kat1 = std::atan2(y1 - y0, x1 - x0);
  const float kat2 = std::atan2(y3 - y2, x3 - x2);
  return PromienLuku(x0, y0, kat1, x3, y3, kat2);
}

float ObrotX(float x, float y, float kat) { return x * std::cos(kat) - y * std::sin(kat); }
float ObrotY(float x, float y, float kat) { return x * std::sin(kat) + y * std::cos(kat); }

int64_t EkranX(uint16_t w, float x, float cx, float cy, float s) {
  return Round(w / 2.0 + (static_cast<double>(x) - cx) * s);
}

int64_t EkranY(uint16_t h, float y, float cx, float cy, float s) {
  return Round(h / 2.0 - (static_cast<double>(y) - cy) * s);
}

int64_t EkranXObr(uint16_t w, float r, float q, float px, float py, float kat, float cx, float cy,
                  float s) {
  const double k = static_cast<double>(kat) - std::numbers::pi / 2;
  const double dx = r * std::cos(k) - q * std::sin(k);
  return Round(w / 2.0 + (px + dx - cx) * s);
}

int64_t EkranYObr(uint16_t h, float r, float q, float px, float py, float kat, float cx, float cy,
                  float s) {
  const double k = static_cast<double>(kat) - std::numbers::pi / 2;
  const double dy = r * std::sin(k) + q * std::cos(k);
  return Round(h / 2.0 - (py + dy - cy) * s);
}

}  // namespace lumo

// ---- Axle positions ----

#include <bit>

#include "engine/TSRK.h"

namespace lumo {

namespace {
bool Stala(float a, float b, float c, float d) {
  const auto bity = [](float v) { return std::bit_cast<uint32_t>(v); };
  return bity(a) == bity(b) && bity(b) == bity(c) && bity(c) == bity(d);
}
}  // namespace

float TSRK::KatOsi(float dy, float dx) const {
  if (FPamiecKatow.empty()) FPamiecKatow.resize(size_t{1} << BityPamieciKatow);
  const uint32_t a = std::bit_cast<uint32_t>(dy), b = std::bit_cast<uint32_t>(dx);
  TKatOsi& w = FPamiecKatow[(a * 2654435761u ^ b * 40503u) >> (32 - BityPamieciKatow)];
  if (w.Dy != a || w.Dx != b) w = {a, b, std::atan2(dy, dx)};
  return w.Kat;
}

void TSRK::PolozenieOsi(const TOs& os, float& x, float& y, float& kat) const {
  float x0, y0, x1, y1, x2, y2, x3, y3;
  if (os.Rodzaj == 1 && os.Element < FTory.size()) {
    const TOdcinek& o = FTory[os.Element];
    x0 = o.X0; y0 = o.Y0; x1 = o.X1; y1 = o.Y1; x2 = o.X2; y2 = o.Y2; x3 = o.X3; y3 = o.Y3;
  } else if ((os.Rodzaj == 2 || os.Rodzaj == 3) && os.Element < FZwrotnice.size()) {
    const TZwrotnica& z = FZwrotnice[os.Element];
    x0 = z.X0; y0 = z.Y0; x1 = z.X1; y1 = z.Y1;
    if (os.Rodzaj == 2) {
      x2 = z.XA2; y2 = z.YA2; x3 = z.XA3; y3 = z.YA3;
    } else {
      x2 = z.XB2; y2 = z.YB2; x3 = z.XB3; y3 = z.YB3;
    }
  } else {
    x = y = kat = 0.0f;
    return;
  }
  const float t = os.T;
  // A straight element along an axis: the curve's other coordinate is its constant exactly (its
  // weights sum to 1 well within a Single's rounding for t in [0, 1]; the same bits, so a -0
  // stays -0), the difference across the 0.01 step is +0, and the heading is the one atan2 gives
  // for that: 0 or pi along x, 0 or +-pi/2 along y. Only the moving coordinate needs the curve.
  const bool wZakresie = t >= 0.0f && t <= 1.0f;
  if (wZakresie && Stala(y0, y1, y2, y3)) {
    x = Bezier(x0, x1, x2, x3, t);
    y = y0;
    kat = Bezier(x0, x1, x2, x3, t + 0.01f) - x < 0.0f ? std::numbers::pi_v<float> : 0.0f;
  } else if (wZakresie && Stala(x0, x1, x2, x3)) {
    x = x0;
    y = Bezier(y0, y1, y2, y3, t);
    const float dy = Bezier(y0, y1, y2, y3, t + 0.01f) - y;
    kat = dy > 0.0f ? std::numbers::pi_v<float> / 2 : dy < 0.0f ? -std::numbers::pi_v<float> / 2 : 0.0f;
  } else {
    x = Bezier(x0, x1, x2, x3, t);
    y = Bezier(y0, y1, y2, y3, t);
    // Past t = 0.99 the polynomial is simply evaluated beyond the curve's end.
    const float xn = Bezier(x0, x1, x2, x3, t + 0.01f);
    const float yn = Bezier(y0, y1, y2, y3, t + 0.01f);
    kat = KatOsi(yn - y, xn - x);
  }
  if (os.Odwrotnie) kat += static_cast<float>(std::numbers::pi);
}

}  // namespace lumo
