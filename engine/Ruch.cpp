// Moving an axle along the track network: the curve parameter on the element under it, the
// joints to the element that continues, the switches met from either end (branch choice by the
// blade, trailing by the wheels), the circuits' axle counts, derailment on curves and at
// derailers, the gradients, retarders and radars felt by the train, the sensors passed, and the
// free motion of an axle off the track.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Pary.h"
#include "engine/TSRK.h"
#include "platform/Losowanie.h"

namespace lumo {

namespace {
// Crossings of joints in one move beyond which the axle is taken off the network; only a
// degenerate layout (elements of length 0 joined into a ring) ever comes near it.
constexpr int MaksPrzejsc = 2000;
// A derailer from this blade position on is off the rail and lets the wheels pass.
constexpr float WykolejnicaZdjeta = 0.8f;
// How far one axle hitting a derailer's blade may knock it.
constexpr float UderzenieWykolejnicy = 0.01f;
// The heading an axle derailed by a derailer turns aside by (rad).
constexpr float SkretWykolejnicy = 0.2f;

float Przyciagnij(float kat) {
  constexpr float pi = std::numbers::pi_v<float>;
  // Most headings lie well between the snapping angles and are left as they are at once.
  if ((kat > 0.01f && kat < 3.13f) || (kat > 3.15f && kat < 6.27f) || (kat > -3.13f && kat < -0.01f))
    return kat;
  // An axle on a track along x heads exactly 0 or pi (2 pi reversed): those are their own snaps,
  // and -0 snaps to 0.
  if (kat == 0.0f) return 0.0f;
  if (kat == pi || kat == 2 * pi) return kat;
  const float cele[] = {-pi, 0.0f, pi, 2 * pi};
  for (float c : cele)
    if (std::fabs(kat - c) < 0.001f) return c;
  return kat;
}

// An item at tPunktu on the element is passed by a move from t by dT (in curve parameter): it
// lies in [t, t + dT) moving forwards, or in [t + dT, t) moving backwards.
bool Mijany(float tPunktu, float t, float dT) {
  return (tPunktu >= t && tPunktu < t + dT) || (tPunktu < t && t + dT <= tPunktu);
}

// The move in curve parameter of d metres on an element of length l. An element of no length is
// crossed at once, so every item on it counts as passed.
float KrokParametru(float d, float l) {
  if (l > 0.0f) return d / l;
  return d > 0.0f ? 2.0f : (d < 0.0f ? -2.0f : 0.0f);
}

// The axle's curve parameter moved by d metres on an element of length l; an element of no
// length is crossed at once.
void PrzesunT(TOs& os, float d, float l) {
  if (l > 0.0f) os.T += d / l;
  else if (d > 0.0f) os.T = 1.0f + d;
  else if (d < 0.0f) os.T = d;
}

// A move runs along an item (a derailer or a sensor) when it goes with the element's t and the
// item is not reversed, or against it and the item is reversed.
bool WzdluzPunktu(float d, bool odwrotnie) { return (d > 0.0f && !odwrotnie) || (d < 0.0f && odwrotnie); }

// The curve derailment draw for the curve value c (> 0) at speed v km/h over dt ms: the chance
// grows from 0 at 6.5 c to its highest at 20 c. The generator is re-seeded before every draw.
bool WykolejenieNaLuku(float c, float v, int32_t dt) {
  const float p = std::clamp((std::fabs(v) - 6.5f * c) / (20.0f * c - 6.5f * c), 0.0f, 1.0f);
  Randomize();
  return (1.0f - static_cast<float>(dt) / 1000.0f * p * p) * 1000.0f <
         static_cast<float>(Random(1000));
}
}  // namespace

// Where an axle left its element.
struct TSRK::TWyjscie {
  float Reszta = 0;      // remaining distance, m (never negative)
  float X = 0, Y = 0;    // the end point of the element left
  int32_t Element = -1;
  int32_t Koniec = -1;   // 0 track start, 1 track end, 2 switch common point, 3 end A, 4 end B
  int32_t Izolacja = -1;
  bool Dalej = false;    // continuation flag

  // The axle on an element of length l ran past its end koniec at (x, y): past t = 1 (przod)
  // or back before t = 0.
  void Ustaw(const TOs& os, float l, bool przod, float x, float y, int32_t koniec) {
    Reszta = (przod ? os.T - 1.0f : -os.T) * (l > 0.0f ? l : 1.0f);
    X = x;
    Y = y;
    Koniec = koniec;
    Dalej = przod ? os.Odwrotnie : !os.Odwrotnie;
  }
};

int32_t TSRK::IzolacjaOsi(const TOs& os) const {
  int32_t iz = -1;
  if (os.Rodzaj == 1 && os.Element < FTory.size()) iz = FTory[os.Element].Izolacja;
  else if ((os.Rodzaj == 2 || os.Rodzaj == 3) && os.Element < FZwrotnice.size())
    iz = FZwrotnice[os.Element].Izolacja;
  if (iz < 0 || iz >= static_cast<int32_t>(FIzolacje.size())) return -1;
  return iz;
}

void TSRK::KoniecRuchuOsi(TOs& os, bool odlozPolozenie) {
  if (!odlozPolozenie) {
    UstawPolozenie(os);
  } else {
    os.PolozenieOdlozone = true;
    os.RodzajOdlozony = os.Rodzaj;
    os.ElementOdlozony = os.Element;
    os.TOdlozone = os.T;
    os.OdwrotnieOdlozone = os.Odwrotnie;
  }
}

// Most axles of a running train move within their track past nothing there: no derailer on the
// rail, no sensor, no slope, retarder or radar, no sign or signal (the leading axle of a train
// with a driver passes those), no joint. Such a move is made here at once, as the stages would
// make it, the curve's derailment draw included: 1, or 2 when the draw derailed the axle and its
// move went on through the stages. Any other move is left to them: 0, the axle untouched.
[[gnu::always_inline]] inline int TSRK::PrzesunOsWprost(TOs& os, int32_t n, int32_t nr, int32_t dt,
                                                         float d, bool odlozPolozenie) {
  if (os.Rodzaj != 1 || os.Element >= FTory.size()) return 0;
  const uint16_t tor = os.Element;
  const TOdcinek& o = FTory[tor];
  const float l = o.Dlugosc;
  if (!(l > 0.0f) || o.Dodatek == 2 || o.Dodatek == 3 || o.Dodatek == 7) return 0;
  const TTrain& s = FSklady[n];
  const int32_t ostatnia = static_cast<int32_t>(s.Osie.size()) - 1;
  if (s.Stan >= 2 && ((s.Predkosc > 0.0f && nr == 0) || (s.Predkosc < 0.0f && nr == ostatnia)))
    return 0;
  const float dT = KrokParametru(os.Odwrotnie ? -d : d, l);
  const float t = os.T + dT;
  if ((t > 1.0f && o.Dodatek != 1) || t < 0.0f) return 0;
  const TUrzadzeniaToru& u = UrzadzeniaToru(tor);
  for (const uint32_t i : u.Wykolejnice) {
    const TWykolejnica& w = FWykolejnice[i];
    if (w.Tor == tor && Mijany(w.T, os.T, dT) && w.Polozenie < WykolejnicaZdjeta) return 0;
  }
  for (const uint32_t i : u.Czujniki)
    if (FCzujniki[i].Tor == tor && Mijany(FCzujniki[i].T, os.T, dT)) return 0;
  if (!FEonBrudne && NaTorzeEon(os)) FEonBrudne = true;
  if (o.Promien > 0.0f && WykolejenieNaLuku(std::sqrt(o.Promien), s.Predkosc, dt)) {
    ZdejmijOsZSieci(os);
    PrzesunOsGleboko(os, n, nr, dt, d, true, 1);
    return 2;
  }
  os.T = t;
  KoniecRuchuOsi(os, odlozPolozenie);
  return 1;
}

void TSRK::PrzesunOs(TOs& os, int32_t n, int32_t nr, int32_t dt, float d, bool zdarzenia,
                     bool odlozPolozenie) {
  if (zdarzenia && n >= 0 && n < static_cast<int32_t>(FSklady.size()) &&
      PrzesunOsWprost(os, n, nr, dt, d, odlozPolozenie) != 0)
    return;
  PrzesunOsGleboko(os, n, nr, dt, d, zdarzenia, 0, odlozPolozenie);
}

bool TSRK::PrzesunOsieSkladu(int32_t n, int32_t dt, float krok, bool odlozPolozenie, bool odTylu) {
  // A handler of the events raised on the way may change the train table: each axle is moved
  // as a copy and written back while its train is still there.
  // A move made at once raises nothing: the table stands as it was.
  const int32_t ile = static_cast<int32_t>(FSklady[n].Osie.size());
  bool pewne = false;
  for (int32_t j = 0; j < ile; ++j) {
    const int32_t i = odTylu && krok <= 0.0f ? ile - 1 - j : j;
    if (!pewne && (n >= LiczbaSkladow() || i >= static_cast<int32_t>(FSklady[n].Osie.size())))
      return false;
    TOs os = FSklady[n].Osie[i];
    const int wprost = PrzesunOsWprost(os, n, i, dt, krok, odlozPolozenie);
    pewne = wprost == 1;
    if (!pewne) {
      if (wprost == 0) PrzesunOsGleboko(os, n, i, dt, krok, true, 0, odlozPolozenie);
      if (n >= LiczbaSkladow() || i >= static_cast<int32_t>(FSklady[n].Osie.size())) return false;
    }
    FSklady[n].Osie[i] = os;
  }
  return true;
}

void TSRK::UstawPolozenie(TOs& os) const {
  PolozenieOsi(os, os.X, os.Y, os.Kat);
  if (os.Rodzaj == 1) os.Warstwa = FTory[os.Element].Warstwa;
  else os.Warstwa = FZwrotnice[os.Element].Warstwa;
  os.KatRysunku = Przyciagnij(os.Kat);
  os.PolozenieOdlozone = false;
}

void TSRK::UstalPolozenie(TOs& os) const {
  if (!os.PolozenieOdlozone) return;
  TOs miejsce = os;
  miejsce.Rodzaj = os.RodzajOdlozony;
  miejsce.Element = os.ElementOdlozony;
  miejsce.T = os.TOdlozone;
  miejsce.Odwrotnie = os.OdwrotnieOdlozone;
  UstawPolozenie(miejsce);
  os.X = miejsce.X;
  os.Y = miejsce.Y;
  os.Kat = miejsce.Kat;
  os.Warstwa = miejsce.Warstwa;
  os.KatRysunku = miejsce.KatRysunku;
  os.PolozenieOdlozone = false;
}

void TSRK::ZdejmijOsZSieci(TOs& os) {
  // An off-track axle goes on from the place it was last given.
  UstalPolozenie(os);
  const int32_t iz = IzolacjaOsi(os);
  if (iz >= 0 && FIzolacje[iz].Osie > 0) {
    --FIzolacje[iz].Osie;
    if (FIzolacje[iz].Osie == 0) OdswiezIzolacje(iz);
  }
  os.T = -1.0f;
  os.Odwrotnie = false;
  os.Rodzaj = 0;
}

void TSRK::SpadkiToru(int32_t n, int32_t tor, bool odwrotnie) {
  // Most tracks carry none of these.
  const uint8_t dodatek = FTory[tor].Dodatek;
  if (dodatek != 2 && dodatek != 3 && dodatek != 7) return;
  TTrain& s = FSklady[n];
  if (s.Osie.empty()) return;
  const float osie = static_cast<float>(s.Osie.size());
  const float znak = odwrotnie ? -1.0f : 1.0f;
  switch (dodatek) {
    case 2:
      for (const TSpadek& sp : FSpadki)
        if (sp.Rodzaj == 1 && sp.Tor == tor) s.Przyspieszenie += znak * sp.Przyspieszenie / osie;
      break;
    case 3:
      for (THamulec& h : FHamulce) {
        if (h.Tor != tor) continue;
        s.Opoznienie += h.Sila * h.Zastosowanie / osie;
        s.Przyspieszenie += znak * h.Przyspieszenie / osie;
        h.OstatniaPredkosc = s.Predkosc;
      }
      break;
    case 7:
      for (TRadar& r : FRadary) {
        if (r.Tor != tor) continue;
        s.Przyspieszenie += znak * r.Przyspieszenie / osie;
        r.OstatniaPredkosc = s.Predkosc;
      }
      break;
    default:
      break;
  }
}

bool TSRK::PrzejazdWykolejnic(TOs& os, int32_t n, int32_t nr, int32_t dt, float d, float de,
                              float t, float dT, int glebokosc) {
  for (const uint32_t i : UrzadzeniaToru(os.Element).Wykolejnice) {
    if (FWykolejnice[i].Tor != os.Element || !Mijany(FWykolejnice[i].T, t, dT)) continue;
    if (FWykolejnice[i].Polozenie >= WykolejnicaZdjeta) continue;  // off the rail: no effect
    const bool wOdwr = FWykolejnice[i].Odwrotnie;
    const bool typ1 = (FWykolejnice[i].Typ & 1) != 0;
    const float v = FSklady[n].Predkosc;

    // The blade throws the wheels off to one side.
    ZdejmijOsZSieci(os);
    const bool wLewo = (!typ1 && de <= 0.0f && wOdwr) || (typ1 && de > 0.0f && wOdwr);
    os.Kat += (wLewo ? -SkretWykolejnicy : SkretWykolejnicy) +
              static_cast<float>(Random(21) - 10) * de / 30.0f;
    PrzesunOsGleboko(os, n, nr, dt, d, true, glebokosc + 1);

    const int32_t m = GlownyPary(FWykolejnice, static_cast<int32_t>(i));
    if (OnPrzejWk) OnPrzejWk(this, m, WzdluzPunktu(de, wOdwr) ? std::fabs(v) : -std::fabs(v));

    // The blade may be knocked out of its place.
    TWykolejnica& w = FWykolejnice[m];
    if (7.0f - std::fabs(v) / 20.0f - 10.0f * w.Polozenie < static_cast<float>(Random(10))) {
      if (w.Polozenie == 0.0f) w.Polozenie = UderzenieWykolejnicy;
      else if (Random(4) < 2) w.Polozenie = std::max(w.Polozenie - UderzenieWykolejnicy, 0.0f);
      else w.Polozenie = std::min(w.Polozenie + UderzenieWykolejnicy, 1.0f);
      const int32_t q = PartnerPary(FWykolejnice, m);
      if (q >= 0) FWykolejnice[q].Polozenie = w.Polozenie;
      if (OnRuchWk) OnRuchWk(this, m, w.Zamienione ? 1.0f - w.Polozenie : w.Polozenie, true);
    }
    // The axle is off the track now: nothing further on this track concerns it.
    return true;
  }
  return false;
}

void TSRK::PrzejazdCzujnikow(int32_t n, int32_t tor, float de, float t, float dT) {
  // The handlers of the reports may change the tables: the track's list is fetched anew for
  // each sensor.
  for (size_t q = 0;; ++q) {
    const std::vector<uint32_t>& naTorze = UrzadzeniaToru(static_cast<uint16_t>(tor)).Czujniki;
    if (q >= naTorze.size()) break;
    const size_t i = naTorze[q];
    if (FCzujniki[i].Tor != tor || !Mijany(FCzujniki[i].T, t, dT)) continue;
    if (n >= static_cast<int32_t>(FSklady.size())) return;  // a handler removed the train
    const float v = std::fabs(FSklady[n].Predkosc);
    const float s = WzdluzPunktu(de, FCzujniki[i].Odwrotnie) ? v : -v;
    const int32_t idx = static_cast<int32_t>(i);
    if (OnCzujnik) OnCzujnik(this, idx, s);
    if (n >= static_cast<int32_t>(FSklady.size())) return;
    // The run past the sensor is reported once per train and direction, however many axles.
    const std::string nazwa = FSklady[n].Nazwa;
    const uint8_t kierunek = s > 0.0f ? 1 : 0;
    TCzujnik& c = FCzujniki[i];
    if (c.OstatniSklad != nazwa || c.OstatniKierunek != kierunek) {
      c.OstatniSklad = nazwa;
      c.OstatniKierunek = kierunek;
      if (OnJazda) OnJazda(this, idx, s, nazwa);
    }
  }
}

// MinieteSygnaly: engine/Mijanie.cpp.

// One move of one axle: what every stage of it reads, and the stages: the move along a track or
// a switch branch (false: the move has ended there, the axle derailed or its train was taken
// away; w tells where the axle left its element), off the track, and over a joint to the element
// that continues. Every axle moves in every sub-step: each stage is inlined into
// PrzesunOsGleboko.
struct TSRK::TRuchOsi {
  TSRK& k;
  int32_t n = 0, nr = 0, dt = 0;  // the train, the axle's number in it, the sub-step (ms)
  float d = 0;                    // metres along the train's axle order
  float de = 0;                   // the same in the element's direction
  float v = 0;                    // the train's speed when the move began
  bool skladOk = false;           // the train is in the table
  bool zdarzenia = false;         // the move raises events and concerns its train
  int glebokosc = 0;              // joints crossed in this move so far

  [[gnu::always_inline]] bool RuchPoTorze(TOs& os, TWyjscie& w) const {
    const int32_t tor = os.Element;
    const float l = k.FTory[tor].Dlugosc;
    if (zdarzenia) {
      const float promien = k.FTory[tor].Promien;
      if (promien > 0.0f && WykolejenieNaLuku(std::sqrt(promien), v, dt)) {
        k.ZdejmijOsZSieci(os);
        k.PrzesunOsGleboko(os, n, nr, dt, d, true, glebokosc + 1);
        return false;
      }
      // Most tracks carry no slope, retarder or radar: those are left without a call.
      const uint8_t dodatek = k.FTory[tor].Dodatek;
      if (dodatek == 2 || dodatek == 3 || dodatek == 7) k.SpadkiToru(n, tor, os.Odwrotnie);
      const float t = os.T;
      const float dT = KrokParametru(de, l);
      // An axle thrown off by a derailer has been moved on off the track; the wheels still ran
      // over the sensors and past the signs and signals of this move. The track's lists are
      // fetched again only after the derailers' handlers.
      const TUrzadzeniaToru* urzadzenia = &k.UrzadzeniaToru(static_cast<uint16_t>(tor));
      bool wykolejona = false;
      if (!urzadzenia->Wykolejnice.empty()) {
        wykolejona = k.PrzejazdWykolejnic(os, n, nr, dt, d, de, t, dT, glebokosc);
        urzadzenia = &k.UrzadzeniaToru(static_cast<uint16_t>(tor));
      }
      if (!urzadzenia->Czujniki.empty()) k.PrzejazdCzujnikow(n, tor, de, t, dT);
      if (n >= static_cast<int32_t>(k.FSklady.size())) return false;  // a handler removed the train
      const TTrain& s = k.FSklady[n];
      const int32_t ostatnia = static_cast<int32_t>(s.Osie.size()) - 1;
      const bool czolowa = (s.Predkosc > 0.0f && nr == 0) || (s.Predkosc < 0.0f && nr == ostatnia);
      if (s.Stan >= 2 && czolowa) k.MinieteSygnaly(n, tor, t, de, l);
      if (wykolejona) return false;
    }
    const TOdcinek& o = k.FTory[tor];
    PrzesunT(os, de, l);
    if (os.T > 1.0f && o.Dodatek != 1) w.Ustaw(os, l, true, o.X3, o.Y3, 1);
    else if (os.T < 0.0f) w.Ustaw(os, l, false, o.X0, o.Y0, 0);
    if (w.Koniec >= 0) OpuscElement(os, w);
    return true;
  }

  [[gnu::always_inline]] bool RuchPoZwrotnicy(TOs& os, TWyjscie& w) const {
    const int32_t i = os.Element;
    const bool galazA = os.Rodzaj == 2;
    const float l = k.FZwrotnice[i].Dlugosc;
    // A branch's curve value is taken as it stands; a straight branch (0) never derails.
    const float c = galazA ? k.FZwrotnice[i].PromienA : k.FZwrotnice[i].PromienB;
    if (zdarzenia && c > 0.0f && WykolejenieNaLuku(c, v, dt)) {
      k.ZdejmijOsZSieci(os);
      k.PrzesunOsGleboko(os, n, nr, dt, d, true, glebokosc + 1);
      return false;
    }
    PrzesunT(os, de, l);
    if (zdarzenia && k.FZwrotnice[i].NaSpadku) {
      TTrain& s = k.FSklady[n];
      if (!s.Osie.empty()) {
        const float osie = static_cast<float>(s.Osie.size());
        const float znak = os.Odwrotnie ? -1.0f : 1.0f;
        for (const TSpadek& sp : k.FSpadki)
          if (sp.Rodzaj == 2 && sp.Tor == i) s.Przyspieszenie += znak * sp.Przyspieszenie / osie;
      }
    }
    if (zdarzenia) k.PrzejazdPrzezIglice(os);
    const TZwrotnica& z = k.FZwrotnice[i];
    if (os.T > 1.0f) {
      w.Ustaw(os, l, true, galazA ? z.XA3 : z.XB3, galazA ? z.YA3 : z.YB3, galazA ? 3 : 4);
    } else if (os.T < 0.0f) {
      w.Ustaw(os, l, false, z.X0, z.Y0, 2);
      if (k.OnPrzejZw) k.OnPrzejZw(&k, i, -std::fabs(v));
    }
    if (w.Koniec >= 0) OpuscElement(os, w);
    return true;
  }

  [[gnu::always_inline]] void OpuscElement(const TOs& os, TWyjscie& w) const {
    w.Element = os.Element;
    const int32_t iz = k.IzolacjaOsi(os);
    if (iz >= 0 && k.FIzolacje[iz].Osie > 0) --k.FIzolacje[iz].Osie;
    w.Izolacja = iz;
  }

  [[gnu::always_inline]] void RuchPozaSiecia(TOs& os) const {
    // Off the track (or on an element the layout does not have): the axle runs straight on with
    // a small random wander of its heading and never returns to the network.
    k.UstalPolozenie(os);
    os.Rodzaj = 0;
    os.Kat += static_cast<float>(Random(21) - 10) * de / 500.0f;
    os.X += std::cos(os.Kat) * de;
    os.Y += std::sin(os.Kat) * de;
    if (!skladOk || n >= static_cast<int32_t>(k.FSklady.size())) return;
    const std::vector<TOs>& osie = k.FSklady[n].Osie;
    const int32_t ost = static_cast<int32_t>(osie.size()) - 1;
    if (ost < 1 || nr < 0 || nr > ost) return;
    // The neighbour may still be pending from this move's earlier pieces.
    k.UstalPolozenie(k.FSklady[n].Osie[nr == ost ? nr - 1 : nr + 1]);
    if (nr == ost)
      os.KatRysunku = std::atan2(osie[nr - 1].Y - os.Y, osie[nr - 1].X - os.X);
    else
      os.KatRysunku = std::atan2(os.Y - osie[nr + 1].Y, os.X - osie[nr + 1].X);
  }

  [[gnu::always_inline]] void PrzejscieZlacza(TOs& os, const TWyjscie& w) const {
    bool znaleziony = false;
    if (glebokosc < MaksPrzejsc) {
      const uint16_t e = static_cast<uint16_t>(w.Element);
      const TWezel& wezel = k.WezelKonca(
          w.Koniec <= 1 ? k.KoniecToru(e, w.Koniec == 1) : k.KoniecZwrotnicy(e, w.Koniec - 2), w.X,
          w.Y);
      for (size_t q = 0; q < wezel.Tory.size() && !znaleziony; ++q) {
        const size_t i = wezel.Tory[q];
        const TOdcinek& o = k.FTory[i];
        const bool tenSam = w.Koniec <= 1 && static_cast<int32_t>(i) == w.Element;
        if (!(tenSam && w.Koniec == 0) && o.X0 == w.X && o.Y0 == w.Y) {
          os.Rodzaj = 1;
          os.Element = static_cast<uint16_t>(i);
          os.T = 0.0f;
          os.Odwrotnie = w.Dalej;
          znaleziony = true;
        } else if (!(tenSam && w.Koniec == 1) && o.X3 == w.X && o.Y3 == w.Y) {
          os.Rodzaj = 1;
          os.Element = static_cast<uint16_t>(i);
          os.T = 1.0f;
          os.Odwrotnie = !w.Dalej;
          znaleziony = true;
        }
      }
      for (size_t q = 0; q < wezel.Zwrotnice.size() && !znaleziony; ++q) {
        const size_t i = wezel.Zwrotnice[q];
        const TZwrotnica& z = k.FZwrotnice[i];
        const bool tenSam = w.Koniec >= 2 && static_cast<int32_t>(i) == w.Element;
        const int32_t idx = static_cast<int32_t>(i);
        // From the common point the blade chooses the branch; a blade between its end positions
        // leads nowhere. Placing an axle (no events) always takes branch A.
        if (!(tenSam && w.Koniec == 2) && z.X0 == w.X && z.Y0 == w.Y &&
            (z.Polozenie == 0.0f || z.Polozenie == 1.0f || !zdarzenia)) {
          os.Rodzaj = (z.Polozenie == 0.0f || !zdarzenia) ? 2 : 3;
          os.Element = static_cast<uint16_t>(i);
          os.T = 0.0f;
          os.Odwrotnie = w.Dalej;
          znaleziony = true;
          if (k.OnPrzejZw) k.OnPrzejZw(&k, idx, std::fabs(v));
        } else if (!(tenSam && w.Koniec == 3) && z.XA3 == w.X && z.YA3 == w.Y) {
          os.Rodzaj = 2;
          os.Element = static_cast<uint16_t>(i);
          os.T = 1.0f;
          os.Odwrotnie = !w.Dalej;
          znaleziony = true;
        } else if (!(tenSam && w.Koniec == 4) && z.XB3 == w.X && z.YB3 == w.Y) {
          os.Rodzaj = 3;
          os.Element = static_cast<uint16_t>(i);
          os.T = 1.0f;
          os.Odwrotnie = !w.Dalej;
          znaleziony = true;
        }
      }
    }
    if (znaleziony) {
      const int32_t iz = k.IzolacjaOsi(os);
      if (iz >= 0 && k.FIzolacje[iz].Osie < 65535) ++k.FIzolacje[iz].Osie;
      if (zdarzenia) {
        if (iz >= 0 && k.FIzolacje[iz].Osie == 1 && iz != w.Izolacja) k.OdswiezIzolacje(iz);
        if (w.Izolacja >= 0 && k.FIzolacje[w.Izolacja].Osie == 0) k.OdswiezIzolacje(w.Izolacja);
      }
      if (os.Rodzaj == 1 && k.FTory[os.Element].Warstwa < 0 && skladOk) k.NaprawDefekt(n);
    } else {
      // Nothing joins here: the axle leaves the network at the end it reached.
      k.UstalPolozenie(os);
      os.X = w.X;
      os.Y = w.Y;
      os.Element = 0;
      os.T = -1.0f;
      os.Odwrotnie = false;
      os.Rodzaj = 0;
    }
  }
};

void TSRK::PrzesunOsGleboko(TOs& os, int32_t n, int32_t nr, int32_t dt, float d, bool zdarzenia,
                            int glebokosc, bool odlozPolozenie) {
  // The zones are to be worked out again already, or an axle on a zone's track moves.
  if (!FEonBrudne && NaTorzeEon(os)) FEonBrudne = true;
  const bool skladOk = n >= 0 && n < static_cast<int32_t>(FSklady.size());
  const TRuchOsi r{.k = *this,
                   .n = n,
                   .nr = nr,
                   .dt = dt,
                   .d = d,
                   .de = os.Odwrotnie ? -d : d,  // work in the element's frame
                   .v = skladOk ? FSklady[n].Predkosc : 0.0f,
                   .skladOk = skladOk,
                   // Everything the move does besides placing the axle concerns its train;
                   // without a train the axle is only placed.
                   .zdarzenia = zdarzenia && skladOk,
                   .glebokosc = glebokosc};

  TWyjscie w;
  if (os.Rodzaj == 1 && os.Element < FTory.size()) {
    if (!r.RuchPoTorze(os, w)) return;
  } else if ((os.Rodzaj == 2 || os.Rodzaj == 3) && os.Element < FZwrotnice.size()) {
    if (!r.RuchPoZwrotnicy(os, w)) return;
  } else {
    r.RuchPozaSiecia(os);
    return;
  }
  if (w.Koniec >= 0) {
    r.PrzejscieZlacza(os, w);
    PrzesunOsGleboko(os, n, nr, dt, w.Dalej ? -w.Reszta : w.Reszta, r.zdarzenia, glebokosc + 1,
                     odlozPolozenie);
    return;
  }

  // Final update of an axle on the network.
  KoniecRuchuOsi(os, odlozPolozenie);
  if (!FEonBrudne && NaTorzeEon(os)) FEonBrudne = true;
}

void TSRK::PrzejazdPrzezIglice(const TOs& os) {
  const int32_t i = os.Element;
  const bool galazA = os.Rodzaj == 2;
  const float p = FZwrotnice[i].Polozenie;
  // Wheels on a branch the blade is not (fully) set for push the blade over towards it.
  const bool pchaja = galazA ? (os.T < p && p != 0.0f) : (os.T < 1.0f - p && p != 1.0f);
  if (!pchaja) return;
  const int32_t m = GlownyPary(FZwrotnice, i);
  if (FZwrotnice[m].Kierunek != 255) {
    FZwrotnice[m].Kierunek = 255;
    if (FZwrotnice[m].NapedPracowal && OnStopZw) OnStopZw(this, m);
    if (OnBlokZw) OnBlokZw(this, m);
  }
  const float t = std::max(os.T, 0.0f);
  const float nowa = galazA ? t : 1.0f - t;
  const int32_t q = PartnerPary(FZwrotnice, i);
  FZwrotnice[i].Polozenie = nowa;
  if (q >= 0) FZwrotnice[q].Polozenie = nowa;
  if (OnRuchZw) OnRuchZw(this, m, nowa, true);
  FZwrotnice[i].Spona = false;
  if (q >= 0) FZwrotnice[q].Spona = false;
  // A switch whose layout marks it as not trailable is damaged the first time it is trailed.
  if (FZwrotnice[i].CzasUjemny && !FZwrotnice[m].Usterka3) {
    ZwUsterka3(i);
    if (OnUszkodzenieZw) OnUszkodzenieZw(this, m);
  }
}

void TSRK::NaprawDefekt(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(FSklady.size())) return;
  TTrain& s = FSklady[n];
  static const std::string Defekt = " (zdefekt.)";
  bool naprawiony = false;
  for (size_t k = 0; k < s.Pojazdy.size() && k < s.RodzajePojazdow.size(); ++k) {
    if (s.RodzajePojazdow[k] == 0) continue;
    std::string& nazwa = s.Pojazdy[k];
    if (nazwa.find(Defekt) == std::string::npos) continue;
    if (!(s.PredkoscZadana == 0.0f || (s.PredkoscOdroczona == 0.0f && s.CzasOdroczenia >= 0)))
      continue;
    for (size_t p; (p = nazwa.find(Defekt)) != std::string::npos;) nazwa.erase(p, Defekt.size());
    naprawiony = true;
  }
  if (!naprawiony) return;
  if (s.PredkoscZadana == 0.0f) {
    s.CzasOdroczenia = 1;
    s.PredkoscOdroczona = static_cast<float>(s.KierunekJazdy) * 40.0f;
    s.CzasKary = -15000;
  } else if (s.PredkoscOdroczona == 0.0f) {
    s.CzasOdroczenia = -1;
    s.CzasKary = -15000;
  }
}

}  // namespace lumo
