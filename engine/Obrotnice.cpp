// Turntables and traversers: each bridge moves towards its target with a smooth speed profile,
// carries the axles standing on it, lines its ends up with the tracks it reaches and reports its
// motion. Nothing in the engine sets a target; the targets come with a loaded state, so a bridge
// moves only when its target differs from its position.
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/Geometria.h"
#include "engine/TSRK.h"

namespace lumo {

namespace {

// The speed profile of one kind of bridge: it speeds up by Przyspieszenie per ms up to Limit and
// brakes so that it never runs faster than sqrt(what is left) × Hamowanie. The turntable counts
// its angle in degrees and its speed in radians per ms; Skala turns the one into the other.
struct TProfilMostu {
  float Przyspieszenie;  // per ms
  float Limit;
  float Hamowanie;
  float Skala;  // position units per unit of travel
};

constexpr TProfilMostu ProfilObrotnicy{5e-08f, 0.0001f, 4e-05f, 57.2958f};
constexpr TProfilMostu ProfilPrzesuwnicy{5e-07f, 0.001f, 0.0008f, 1.0f};

// An end of an arriving bridge this close (in x and in y) to a track's end or a switch's common
// point is put exactly onto it, so that axles find the joint.
constexpr float ZasiegDociagniecia = 0.01f;

// One sub-step of the speed profile. Answers the travel d (in radians or metres) and updates the
// speed; on arrival the speed is 0 and the position lands exactly on the target.
float KrokProfilu(const TProfilMostu& p, float& polozenie, float cel, float& predkosc, int32_t dt) {
  if (cel < polozenie) {
    predkosc = std::max(predkosc - static_cast<float>(dt) * p.Przyspieszenie, -p.Limit);
    predkosc = std::max(-std::sqrt(polozenie - cel) * p.Hamowanie, predkosc);
  } else if (cel > polozenie) {
    predkosc = std::min(predkosc + static_cast<float>(dt) * p.Przyspieszenie, p.Limit);
    predkosc = std::min(std::sqrt(cel - polozenie) * p.Hamowanie, predkosc);
  }
  float d = static_cast<float>(dt) * predkosc;
  const float nowe = polozenie + p.Skala * d;
  // A bridge already held at its position (blocked) arrives where it stands.
  const bool dojechal = (cel >= polozenie && nowe >= cel) || (cel <= polozenie && nowe <= cel);
  if (dojechal) {
    d = (cel - polozenie) / p.Skala;
    predkosc = 0.0f;
    // Set, not added: the float sum could miss the target by a rounding and start the bridge
    // creeping again in the next sub-step.
    polozenie = cel;
  } else {
    polozenie = nowe;
  }
  return d;
}

// The bridge track turned by d radians about the middle of its control points.
void ObrocMost(TOdcinek& o, float d) {
  const float sx = (o.X1 + o.X2) / 2, sy = (o.Y1 + o.Y2) / 2;
  auto obroc = [&](float& x, float& y) {
    const float dx = x - sx, dy = y - sy;
    x = sx + ObrotX(dx, dy, d);
    y = sy + ObrotY(dx, dy, d);
  };
  obroc(o.X0, o.Y0);
  obroc(o.X1, o.Y1);
  obroc(o.X2, o.Y2);
  obroc(o.X3, o.Y3);
}

// The bridge track moved d metres across itself: perpendicular to the chord of its control points.
void PrzesunMost(TOdcinek& o, float d) {
  const float kierunek = std::atan2(o.Y2 - o.Y1, o.X2 - o.X1) - std::numbers::pi_v<float> / 2;
  const float dx = d * std::cos(kierunek), dy = d * std::sin(kierunek);
  for (float* x : {&o.X0, &o.X1, &o.X2, &o.X3}) *x += dx;
  for (float* y : {&o.Y0, &o.Y1, &o.Y2, &o.Y3}) *y += dy;
}

}  // namespace

void TSRK::FazaObrotnic(int32_t dt) {
  bool ruch = false;
  for (int32_t i = 0; i < static_cast<int32_t>(FObrotnice.size()); ++i)
    ruch |= KrokObrotnicy(i, dt);
  for (int32_t i = 0; i < static_cast<int32_t>(FPrzesuwnice.size()); ++i)
    ruch |= KrokPrzesuwnicy(i, dt);
  // The joints index the tracks' end points and the plan view culls tracks by their boxes; the
  // bridges have just moved both.
  if (ruch) {
    PoliczRamki();
    ZbudujWezly();
  }
}

bool TSRK::KrokObrotnicy(int32_t n, int32_t dt) {
  TObrotnica& b = FObrotnice[n];
  if (b.Kat == b.KatCel || b.Tor >= FTory.size()) return false;
  if (ZablokowanyMost(b.Tor, OnBlokObr, n)) b.KatCel = b.Kat;
  ObrocMost(FTory[b.Tor], KrokProfilu(ProfilObrotnicy, b.Kat, b.KatCel, b.Predkosc, dt));
  if (b.Predkosc == 0.0f) DociagnijMost(b.Tor);
  if (OnRuchObr) OnRuchObr(this, n, b.Kat);
  PrzeniesOsieMostu(b.Tor, dt);
  return true;
}

bool TSRK::KrokPrzesuwnicy(int32_t n, int32_t dt) {
  TPrzesuwnica& p = FPrzesuwnice[n];
  if (p.Polozenie == p.Cel || p.Tor >= FTory.size()) return false;
  if (ZablokowanyMost(p.Tor, OnBlokPrzes, n)) p.Cel = p.Polozenie;
  PrzesunMost(FTory[p.Tor], KrokProfilu(ProfilPrzesuwnicy, p.Polozenie, p.Cel, p.Predkosc, dt));
  if (p.Predkosc == 0.0f) DociagnijMost(p.Tor);
  if (OnRuchPrzes) OnRuchPrzes(this, n, p.Polozenie);
  PrzeniesOsieMostu(p.Tor, dt);
  return true;
}

void TSRK::UstawMosty(const std::vector<TObrotnica>& obrotnice,
                      const std::vector<TPrzesuwnica>& przesuwnice) {
  // Each bridge track stands where the layout put it, moved by the travel its bridge made; a
  // bridge at rest had its ends lined up on arrival.
  bool ruch = false;
  for (size_t i = 0; i < FObrotnice.size() && i < obrotnice.size(); ++i) {
    const TObrotnica& b = FObrotnice[i];
    if (b.Kat == obrotnice[i].Kat || b.Tor >= FTory.size()) continue;
    ObrocMost(FTory[b.Tor], (obrotnice[i].Kat - b.Kat) / ProfilObrotnicy.Skala);
    if (obrotnice[i].Predkosc == 0.0f) DociagnijMost(b.Tor);
    ruch = true;
  }
  for (size_t i = 0; i < FPrzesuwnice.size() && i < przesuwnice.size(); ++i) {
    const TPrzesuwnica& p = FPrzesuwnice[i];
    if (p.Polozenie == przesuwnice[i].Polozenie || p.Tor >= FTory.size()) continue;
    PrzesunMost(FTory[p.Tor], (przesuwnice[i].Polozenie - p.Polozenie) / ProfilPrzesuwnicy.Skala);
    if (przesuwnice[i].Predkosc == 0.0f) DociagnijMost(p.Tor);
    ruch = true;
  }
  if (ruch) {
    PoliczRamki();
    ZbudujWezly();
  }
}

bool TSRK::ZablokowanyMost(int32_t tor, const TOnN& zdarzenie, int32_t n) {
  // A derailed vehicle on the bridge wedges it: the bridge stops where it is, and the host hears
  // of every axle that holds it.
  bool zablokowany = false;
  for (const TTrain& s : FSklady) {
    if (!s.Wykolejony) continue;
    for (const TOs& os : s.Osie) {
      if (os.Rodzaj != 1 || os.Element != tor) continue;
      zablokowany = true;
      if (zdarzenie) zdarzenie(this, n);
    }
  }
  return zablokowany;
}

void TSRK::DociagnijMost(int32_t tor) {
  TOdcinek& m = FTory[tor];
  auto dociagnij = [&](float& x, float& y) {
    auto blisko = [&](float px, float py) {
      return std::fabs(px - x) <= ZasiegDociagniecia && std::fabs(py - y) <= ZasiegDociagniecia;
    };
    for (int32_t i = 0; i < static_cast<int32_t>(FTory.size()); ++i) {
      if (i == tor) continue;
      const TOdcinek& o = FTory[i];
      if (blisko(o.X0, o.Y0)) { x = o.X0; y = o.Y0; return; }
      if (blisko(o.X3, o.Y3)) { x = o.X3; y = o.Y3; return; }
    }
    for (const TZwrotnica& z : FZwrotnice)
      if (blisko(z.X0, z.Y0)) { x = z.X0; y = z.Y0; return; }
  };
  dociagnij(m.X0, m.Y0);
  dociagnij(m.X3, m.Y3);
}

void TSRK::PrzeniesOsieMostu(int32_t tor, int32_t dt) {
  for (int32_t n = 0; n < static_cast<int32_t>(FSklady.size()); ++n) {
    TTrain& s = FSklady[n];
    bool na = false;
    for (int32_t k = 0; k < static_cast<int32_t>(s.Osie.size()); ++k) {
      TOs& os = s.Osie[k];
      if (os.Rodzaj != 1 || os.Element != tor) continue;
      PrzesunOs(os, n, k, dt, 0.0f, false);
      na = true;
    }
    // A carried train is looked at for contacts with the trains it is brought up to.
    if (na) s.Czuwanie = 30;
  }
}

}  // namespace lumo
