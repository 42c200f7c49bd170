// Train-to-train contact: trains that touch buffer together (ends meeting gently) or collide
// (anything else). Two trains are compared only while one of them is awake, only when their ends
// lie close enough, and then only around sample points that lie close, so that the pass costs
// little for trains far apart or at rest.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/TSRK.h"
#include "platform/Losowanie.h"

namespace lumo {

namespace {

constexpr double DlugaPolos = 2.5;   // of an axle's oval, along its heading
constexpr double KrotkaPolos = 1.5;  // across it
constexpr double ZasiegProbek = 12.5;
constexpr double GraniczneZderzenie = 30.0;  // km/h of relative speed above which ends collide
constexpr double ZgodnoscKierunkow = 0.1;    // radians either way of parallel
constexpr uint8_t Przebudzenie = 20;
// Two ovals never reach further than both long half-axes together: axles as far apart as that
// (trains on neighbouring tracks) are passed without the trigonometry.
constexpr double Najdalej = 2 * DlugaPolos - 0.01;

// The oval's radius towards direction d.
double Promien(float kat, double d) {
  const double f = static_cast<double>(kat) - d;
  return std::hypot(DlugaPolos * std::cos(f), KrotkaPolos * std::sin(f));
}

double Odleglosc(const TOs& a, const TOs& b) {
  return std::hypot(static_cast<double>(a.X) - b.X, static_cast<double>(a.Y) - b.Y);
}

// Squared distances where only a comparison is wanted: the far pairs, which are most, cost no
// square root.
double Kwadrat(double dx, double dy) { return dx * dx + dy * dy; }
double KwadratOdleglosci(const TOs& a, const TOs& b) {
  return Kwadrat(static_cast<double>(a.X) - b.X, static_cast<double>(a.Y) - b.Y);
}

// The sample point of window a: the midpoint of axles m and m + 1. Taken for every window of both
// trains of every near pair: inlined, as the call cost about as much as the point.
[[gnu::always_inline]] inline void Probka(const TTrain& s, int32_t a, double& x, double& y) {
  const int32_t n = static_cast<int32_t>(s.Osie.size());
  const int32_t m = std::min(4 * a, n - 2);
  x = (static_cast<double>(s.Osie[m].X) + s.Osie[m + 1].X) / 2.0;
  y = (static_cast<double>(s.Osie[m].Y) + s.Osie[m + 1].Y) / 2.0;
}

// The box of the axles od..do (inclusive). An axle at no number stays out of it; no such axle
// ever passes the distance test, and a box at no number rules nothing out.
struct TPudloOsi {
  float X0, X1, Y0, Y1;
};
[[gnu::always_inline]] inline TPudloOsi PudloOsi(const TOs* osie, int32_t od, int32_t d0) {
  TPudloOsi p{osie[od].X, osie[od].X, osie[od].Y, osie[od].Y};
  for (int32_t q = od + 1; q <= d0; ++q) {
    const TOs& os = osie[q];
    if (os.X < p.X0) p.X0 = os.X;
    if (os.X > p.X1) p.X1 = os.X;
    if (os.Y < p.Y0) p.Y0 = os.Y;
    if (os.Y > p.Y1) p.Y1 = os.Y;
  }
  return p;
}

// The gap between two spans along one coordinate (of axles or of sample points), as the distance
// tests work it out: the difference taken in double from the nearest ends. A difference of two
// further points is at least as large, and rounding keeps that order, so the gap's square, and
// the sum of squares, never exceed those of any pair of points the spans hold. 0 where the spans
// overlap, or where an end is at no number.
template <typename T>
[[gnu::always_inline]] inline double Przerwa(T a0, T a1, T b0, T b1) {
  if (b0 > a1) return static_cast<double>(b0) - a1;
  if (a0 > b1) return static_cast<double>(a0) - b1;
  return 0.0;
}

// No axle of box a is near enough to one of box b to touch it.
[[gnu::always_inline]] inline bool Daleko(const TPudloOsi& a, const TPudloOsi& b) {
  return Kwadrat(Przerwa(a.X0, a.X1, b.X0, b.X1), Przerwa(a.Y0, a.Y1, b.Y0, b.Y1)) >=
         Najdalej * Najdalej;
}

}  // namespace

void TSRK::FazaKontaktu(int32_t dt) {
  const int32_t ile = LiczbaSkladow();
  // The pairs in the order of a pass over every pair; the test of each is the same as in such a
  // pass, the candidates only leave out the pairs whose ends lie too far apart to pass it.
  ParyKontaktu(FParyKontaktu);
  FKolizjaWPrzebiegu = false;
  for (const uint64_t para : FParyKontaktu) {
    const int32_t i = static_cast<int32_t>(para >> 32);
    const int32_t j = static_cast<int32_t>(para & 0xffffffffu);
    if (FKolizjaWPrzebiegu) {
      // A collision took axles off the rails and its reports went out to the host, which may
      // have changed the trains: the rest of the pass goes through every pair again.
      PrzebiegKontaktuOd(i, j, ile, dt);
      return;
    }
    SprawdzPare(i, j, dt);
  }
}

void TSRK::PrzebiegKontaktuOd(int32_t i0, int32_t j0, int32_t ile, int32_t dt) {
  for (int32_t i = i0; i < ile; ++i)
    for (int32_t j = i == i0 ? j0 : i + 1; j < ile; ++j) {
      if (i >= LiczbaSkladow() || j >= LiczbaSkladow()) return;
      SprawdzPare(i, j, dt);
    }
}

void TSRK::SprawdzPare(int32_t i, int32_t j, int32_t dt) {
  TTrain& a = FSklady[i];
  TTrain& b = FSklady[j];
  const int32_t ni = static_cast<int32_t>(a.Osie.size());
  const int32_t nj = static_cast<int32_t>(b.Osie.size());
  // A single axle has no sample point; such a train stays out of the pass.
  if (ni < 2 || nj < 2) return;
  if (a.Czuwanie == 0 && b.Czuwanie == 0) return;
  const double d2 = std::min({KwadratOdleglosci(a.Osie.front(), b.Osie.front()),
                              KwadratOdleglosci(a.Osie.front(), b.Osie.back()),
                              KwadratOdleglosci(a.Osie.back(), b.Osie.front()),
                              KwadratOdleglosci(a.Osie.back(), b.Osie.back())});
  const double zasieg = static_cast<double>(RozstawOsi) * ((ni - 1) + (nj - 1));
  if (!(d2 < zasieg * zasieg)) return;
  KontaktPary(i, j, dt);
}

void TSRK::ParyKontaktu(std::vector<uint64_t>& pary) {
  // The trains by the left edge of the box of their two ends, swept from left to right: a train
  // meets only those whose box begins before its own box's right edge plus the reach of the
  // longest train. Two ends whose boxes lie further apart across x or y than both trains' reach
  // together are further apart than that reach; the pass's own test would drop them. A train
  // with an end at no number is paired with every other, as the pass's test may keep it.
  pary.clear();
  FKontaktKolejnosc.clear();
  std::vector<uint32_t> nieokreslone;
  double najdluzszy = 0;
  const size_t ile = FSklady.size();
  FKontaktPudla.resize(ile);
  for (size_t n = 0; n < ile; ++n) {
    const std::vector<TOs>& osie = FSklady[n].Osie;
    if (osie.size() < 2) continue;
    const TOs& p = osie.front();
    const TOs& k = osie.back();
    if (std::isnan(p.X) || std::isnan(p.Y) || std::isnan(k.X) || std::isnan(k.Y)) {
      nieokreslone.push_back(static_cast<uint32_t>(n));
      continue;
    }
    TPudloKontaktu& b = FKontaktPudla[n];
    b.X0 = std::min(p.X, k.X);
    b.X1 = std::max(p.X, k.X);
    b.Y0 = std::min(p.Y, k.Y);
    b.Y1 = std::max(p.Y, k.Y);
    b.Zasieg = static_cast<double>(RozstawOsi) * static_cast<double>(osie.size() - 1);
    najdluzszy = std::max(najdluzszy, b.Zasieg);
    FKontaktKolejnosc.push_back(static_cast<uint32_t>(n));
  }
  std::sort(FKontaktKolejnosc.begin(), FKontaktKolejnosc.end(), [&](uint32_t a, uint32_t b) {
    return FKontaktPudla[a].X0 < FKontaktPudla[b].X0;
  });
  auto dodaj = [&](uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    pary.push_back(uint64_t{a} << 32 | b);
  };
  // A margin of a metre keeps every pair the exact test could keep, whatever the rounding.
  constexpr double Zapas = 1.0;
  const size_t m = FKontaktKolejnosc.size();
  for (size_t p = 0; p < m; ++p) {
    const TPudloKontaktu& a = FKontaktPudla[FKontaktKolejnosc[p]];
    for (size_t q = p + 1; q < m; ++q) {
      const TPudloKontaktu& b = FKontaktPudla[FKontaktKolejnosc[q]];
      const double dx = static_cast<double>(b.X0) - a.X1;
      if (dx >= a.Zasieg + najdluzszy + Zapas) break;
      const double zasieg = a.Zasieg + b.Zasieg + Zapas;
      const double dy = std::max(static_cast<double>(b.Y0) - a.Y1, static_cast<double>(a.Y0) - b.Y1);
      if (dx >= zasieg || dy >= zasieg) continue;
      dodaj(FKontaktKolejnosc[p], FKontaktKolejnosc[q]);
    }
  }
  for (const uint32_t a : nieokreslone)
    for (size_t n = 0; n < ile; ++n)
      if (n != a && FSklady[n].Osie.size() >= 2) dodaj(a, static_cast<uint32_t>(n));
  std::sort(pary.begin(), pary.end());
  pary.erase(std::unique(pary.begin(), pary.end()), pary.end());
}

void TSRK::KontaktPary(int32_t i, int32_t j, int32_t dt) {
  TTrain& a = FSklady[i];
  TTrain& b = FSklady[j];
  const int32_t ni = static_cast<int32_t>(a.Osie.size());
  const int32_t nj = static_cast<int32_t>(b.Osie.size());
  const int32_t la = std::max(2, (ni + 1) / 4 + 1);
  const int32_t lb = std::max(2, (nj + 1) / 4 + 1);
  // The sample points of both trains once: the axles' places do not change in this pass.
  FProbkiA.resize(static_cast<size_t>(la));
  FProbkiB.resize(static_cast<size_t>(lb));
  for (int32_t pa = 0; pa < la; ++pa) Probka(a, pa, FProbkiA[pa].first, FProbkiA[pa].second);
  for (int32_t pb = 0; pb < lb; ++pb) Probka(b, pb, FProbkiB[pb].first, FProbkiB[pb].second);
  // A point of A further from the box of B's points than their reach meets none of them (trains
  // end to end meet only at their near ends). Points taken anew after a collision are not boxed.
  double bx0 = FProbkiB[0].first, bx1 = bx0, by0 = FProbkiB[0].second, by1 = by0;
  for (int32_t pb = 1; pb < lb; ++pb) {
    const auto [x, y] = FProbkiB[pb];
    if (x < bx0) bx0 = x;
    if (x > bx1) bx1 = x;
    if (y < by0) by0 = y;
    if (y > by1) by1 = y;
  }
  for (int32_t pa = 0; pa < la; ++pa) {
    if (!FKolizjaWPrzebiegu) {
      const auto [x, y] = FProbkiA[pa];
      if (Kwadrat(Przerwa(x, x, bx0, bx1), Przerwa(y, y, by0, by1)) >= ZasiegProbek * ZasiegProbek)
        continue;
    }
    for (int32_t pb = 0; pb < lb; ++pb) {
      double xa = FProbkiA[pa].first, ya = FProbkiA[pa].second;
      double xb = FProbkiB[pb].first, yb = FProbkiB[pb].second;
      // After a collision the host has heard of axles leaving the rails: the points are taken
      // from the axles as they stand now.
      if (FKolizjaWPrzebiegu) {
        Probka(a, pa, xa, ya);
        Probka(b, pb, xb, yb);
      }
      if (!(Kwadrat(xa - xb, ya - yb) < ZasiegProbek * ZasiegProbek)) continue;
      const int32_t si = std::max(0, std::min(4 * pa - 1, ni - 4));
      const int32_t ei = std::min(si + 3, ni - 1);
      const int32_t sj = std::max(0, std::min(4 * pb - 1, nj - 4));
      const int32_t ej = std::min(sj + 3, nj - 1);
      // The axles are read where they lie now, again after each test that may have reported.
      const TOs* osieA = FSklady[i].Osie.data();
      const TOs* osieB = FSklady[j].Osie.data();
      // Windows of trains on neighbouring tracks lie near, their axles mostly not: the boxes of
      // the two windows, and of each axle against the other window, leave out at once the axles
      // the test below would pass over. They hold until a test has reported.
      const TPudloOsi pudloB = PudloOsi(osieB, sj, ej);
      bool pudla = true;
      if (Daleko(PudloOsi(osieA, si, ei), pudloB)) continue;
      for (int32_t u = si; u <= ei; ++u) {
        if (pudla && Daleko(PudloOsi(osieA, u, u), pudloB)) continue;
        for (int32_t w = sj; w <= ej; ++w) {
          // The test KontaktOsi begins with, made here: most axles of near windows are apart.
          const TOs& ou = osieA[u];
          const TOs& ow = osieB[w];
          if (ou.Warstwa != ow.Warstwa || !(KwadratOdleglosci(ou, ow) < Najdalej * Najdalej))
            continue;
          KontaktOsi(i, u, j, w, dt);
          osieA = FSklady[i].Osie.data();
          osieB = FSklady[j].Osie.data();
          pudla = false;
        }
      }
    }
  }
}

void TSRK::KontaktOsi(int32_t i, int32_t u, int32_t j, int32_t w, int32_t dt) {
  TTrain& a = FSklady[i];
  TTrain& b = FSklady[j];
  TOs& ou = a.Osie[u];
  TOs& ow = b.Osie[w];
  if (ou.Warstwa != ow.Warstwa) return;
  if (!(KwadratOdleglosci(ou, ow) < Najdalej * Najdalej)) return;
  const double f = std::atan2(static_cast<double>(ou.Y) - ow.Y, static_cast<double>(ou.X) - ow.X);
  const double r = Promien(ou.Kat, f) + Promien(ow.Kat, f);
  const double d = Odleglosc(ou, ow);
  if (!(d < r - 0.01)) return;

  a.Czuwanie = Przebudzenie;
  b.Czuwanie = Przebudzenie;
  const double ku = ou.Kat, kw = ow.Kat;
  double vi = a.Predkosc, vj = b.Predkosc;
  const int32_t ni = static_cast<int32_t>(a.Osie.size());
  const int32_t nj = static_cast<int32_t>(b.Osie.size());
  const double vr = std::hypot(std::cos(ku) * vi - std::cos(kw) * vj,
                               std::sin(ku) * vi - std::sin(kw) * vj);
  const bool konceI = u == 0 || u == ni - 1;
  const bool konceJ = w == 0 || w == nj - 1;
  const double rozn = ku - kw;
  const bool zgodne = rozn <= ZgodnoscKierunkow || rozn >= std::numbers::pi - ZgodnoscKierunkow;

  if (vr <= GraniczneZderzenie && konceI && konceJ && zgodne) {
    // Buffers: pushed apart by the overlap, a common speed.
    const double o = r - d;
    const double ci = u == 0 ? -o / 2 : o / 2;
    const double cj = w == 0 ? -o / 2 : o / 2;
    if (a.Stan > 0 && b.Stan == 0 && vr < 1.0) {
      const double g = std::atan2(std::sin(ku) * vi, std::cos(ku) * vi);
      const double v = std::hypot(std::cos(ku) * vi, std::sin(ku) * vi);
      vj = std::cos(kw - g) * v;
    } else if (a.Stan == 0 && b.Stan > 0 && vr < 1.0) {
      const double g = std::atan2(std::sin(kw) * vj, std::cos(kw) * vj);
      const double v = std::hypot(std::cos(kw) * vj, std::sin(kw) * vj);
      vi = std::cos(ku - g) * v;
    } else {
      const double x = (ni * std::cos(ku) * vi + nj * std::cos(kw) * vj) / (ni + nj);
      const double y = (ni * std::sin(ku) * vi + nj * std::sin(kw) * vj) / (ni + nj);
      const double g = std::atan2(y, x);
      const double v = std::hypot(x, y);
      vi = std::cos(ku - g) * v;
      vj = std::cos(kw - g) * v;
    }
    a.Predkosc = static_cast<float>(vi);
    b.Predkosc = static_cast<float>(vj);
    const double granica = 0.005 * dt;
    if (ci != 0) a.Przesuniecie = static_cast<float>(std::clamp(ci, -granica, granica));
    if (cj != 0) b.Przesuniecie = static_cast<float>(std::clamp(cj, -granica, granica));
    // "Docisnąć": the pushing train stops driving, the pushed one is held for 5 s.
    if (a.FlagaDocisnij) b.OdlHamowania = 5000;
    if (b.FlagaDocisnij) a.OdlHamowania = 5000;
    for (TTrain* s : {&a, &b})
      if (s->FlagaDocisnij) {
        s->FlagaDocisnij = 0;
        s->PredkoscZadana = 0;
        s->PredkoscOdroczona = 0;
      }
    return;
  }

  // A collision: the touching axles leave the rails, the speeds take a damped impulse and the
  // headings a random jitter.
  FKolizjaWPrzebiegu = true;
  if (ou.Rodzaj != 0) ZdejmijOsZSieci(ou);
  if (ow.Rodzaj != 0) ZdejmijOsZSieci(ow);
  const double x = std::cos(kw) * vj - std::cos(ku) * vi;
  const double y = std::sin(kw) * vj - std::sin(ku) * vi;
  const double g = std::atan2(y, x);
  const double v = std::hypot(x, y);
  const double granica = 0.4 * dt;
  vi += std::clamp(std::cos(g - ku) * 0.003 * dt * v * nj / (ni + nj), -granica, granica);
  vj += std::clamp(std::cos(g - kw + std::numbers::pi) * 0.003 * dt * v * ni / (ni + nj), -granica,
                   granica);
  a.Predkosc = static_cast<float>(vi);
  b.Predkosc = static_cast<float>(vj);
  ou.Kat = static_cast<float>(ou.Kat + (Random(21) - 10) * dt * static_cast<double>(a.Predkosc) * 0.001 / 500);
  ow.Kat = static_cast<float>(ow.Kat + (Random(21) - 10) * dt * static_cast<double>(b.Predkosc) * 0.001 / 500);
}

}  // namespace lumo
