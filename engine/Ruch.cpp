// Moving an axle along the track network: the curve parameter on the element under it, the
// joints to the element that continues, the switches met from either end, the circuits' axle
// counts, and the free motion of an axle off the track.
#include <cmath>

#include "engine/TSRK.h"
#include "platform/Losowanie.h"

namespace lumo {

namespace {
constexpr float Pi = 3.14159265358979323846f;
// Crossings of joints in one move beyond which the axle is taken off the network; only a
// degenerate layout (elements of length 0 joined into a ring) ever comes near it.
constexpr int MaksPrzejsc = 2000;

// Where an axle left its element.
struct TWyjscie {
  float Reszta = 0;      // remaining distance, m (never negative)
  float X = 0, Y = 0;    // the end point of the element left
  int32_t Element = -1;
  int32_t Koniec = -1;   // 0 track start, 1 track end, 2 switch common point, 3 end A, 4 end B
  int32_t Izolacja = -1;
  bool Dalej = false;    // continuation flag
};

float Przyciagnij(float kat) {
  const float cele[] = {-Pi, 0.0f, Pi, 2 * Pi};
  for (float c : cele)
    if (std::fabs(kat - c) < 0.001f) return c;
  return kat;
}
}  // namespace

int32_t TSRK::IzolacjaOsi(const TOs& os) const {
  int32_t iz = -1;
  if (os.Rodzaj == 1 && os.Element < FTory.size()) iz = FTory[os.Element].Izolacja;
  else if ((os.Rodzaj == 2 || os.Rodzaj == 3) && os.Element < FZwrotnice.size())
    iz = FZwrotnice[os.Element].Izolacja;
  if (iz < 0 || iz >= static_cast<int32_t>(FIzolacje.size())) return -1;
  return iz;
}

void TSRK::PrzesunOs(TOs& os, int32_t n, int32_t nr, int32_t dt, float d, bool zdarzenia) {
  PrzesunOsGleboko(os, n, nr, dt, d, zdarzenia, 0);
}

void TSRK::PrzesunOsGleboko(TOs& os, int32_t n, int32_t nr, int32_t dt, float d, bool zdarzenia,
                            int glebokosc) {
  const bool skladOk = n >= 0 && n < static_cast<int32_t>(FSklady.size());
  const float v = skladOk ? FSklady[n].Predkosc : 0.0f;
  // Work in the element's frame.
  const float de = os.Odwrotnie ? -d : d;
  TWyjscie w;

  auto opusc = [&](int32_t iz) {
    if (iz >= 0 && FIzolacje[iz].Osie > 0) --FIzolacje[iz].Osie;
    w.Izolacja = iz;
  };

  if (os.Rodzaj == 1 && os.Element < FTory.size()) {
    const TOdcinek& o = FTory[os.Element];
    const float l = o.Dlugosc;
    // With events the curve derailment, the gradients and retarders, the derailers, the sensors
    // and the signs passed by a leading axle are dealt with here, before the motion.
    if (l > 0.0f) os.T += de / l;
    else if (de > 0.0f) os.T = 1.0f + de;  // an element of no length is crossed at once
    else if (de < 0.0f) os.T = de;
    if (os.T > 1.0f && o.Dodatek != 1) {
      w.Reszta = (os.T - 1.0f) * (l > 0.0f ? l : 1.0f);
      w.X = o.X3;
      w.Y = o.Y3;
      w.Koniec = 1;
      w.Dalej = os.Odwrotnie;
    } else if (os.T < 0.0f) {
      w.Reszta = -os.T * (l > 0.0f ? l : 1.0f);
      w.X = o.X0;
      w.Y = o.Y0;
      w.Koniec = 0;
      w.Dalej = !os.Odwrotnie;
    }
    if (w.Koniec >= 0) {
      w.Element = os.Element;
      opusc(IzolacjaOsi(os));
    }
  } else if ((os.Rodzaj == 2 || os.Rodzaj == 3) && os.Element < FZwrotnice.size()) {
    const TZwrotnica& z = FZwrotnice[os.Element];
    const float l = z.Dlugosc;
    // With events the curve derailment comes first.
    if (l > 0.0f) os.T += de / l;
    else if (de > 0.0f) os.T = 1.0f + de;
    else if (de < 0.0f) os.T = de;
    // With events the gradient of a switch on a slope and the trailing of its blades follow.
    if (os.T > 1.0f) {
      w.Reszta = (os.T - 1.0f) * (l > 0.0f ? l : 1.0f);
      w.X = os.Rodzaj == 2 ? z.XA3 : z.XB3;
      w.Y = os.Rodzaj == 2 ? z.YA3 : z.YB3;
      w.Koniec = os.Rodzaj == 2 ? 3 : 4;
      w.Dalej = os.Odwrotnie;
    } else if (os.T < 0.0f) {
      w.Reszta = -os.T * (l > 0.0f ? l : 1.0f);
      w.X = z.X0;
      w.Y = z.Y0;
      w.Koniec = 2;
      w.Dalej = !os.Odwrotnie;
      if (OnPrzejZw) OnPrzejZw(this, os.Element, -std::fabs(v));
    }
    if (w.Koniec >= 0) {
      w.Element = os.Element;
      opusc(IzolacjaOsi(os));
    }
  } else {
    // Off the track (or on an element the layout does not have): the axle runs straight on with
    // a small random wander of its heading and never returns to the network.
    os.Rodzaj = 0;
    os.Kat += static_cast<float>(Random(21) - 10) * de / 500.0f;
    os.X += std::cos(os.Kat) * de;
    os.Y += std::sin(os.Kat) * de;
    if (skladOk) {
      const std::vector<TOs>& osie = FSklady[n].Osie;
      const int32_t ost = static_cast<int32_t>(osie.size()) - 1;
      if (ost >= 1 && nr >= 0 && nr <= ost) {
        if (nr == ost)
          os.KatRysunku = std::atan2(osie[nr - 1].Y - os.Y, osie[nr - 1].X - os.X);
        else
          os.KatRysunku = std::atan2(os.Y - osie[nr + 1].Y, os.X - osie[nr + 1].X);
      }
    }
    return;
  }

  if (w.Koniec >= 0) {
    const float reszta = w.Dalej ? -w.Reszta : w.Reszta;
    bool znaleziony = false;
    if (glebokosc < MaksPrzejsc) {
      for (size_t i = 0; i < FTory.size() && !znaleziony; ++i) {
        const TOdcinek& o = FTory[i];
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
      for (size_t i = 0; i < FZwrotnice.size() && !znaleziony; ++i) {
        const TZwrotnica& z = FZwrotnice[i];
        const bool tenSam = w.Koniec >= 2 && static_cast<int32_t>(i) == w.Element;
        const int32_t idx = static_cast<int32_t>(i);
        if (!(tenSam && w.Koniec == 2) && z.X0 == w.X && z.Y0 == w.Y &&
            (z.Polozenie == 0.0f || z.Polozenie == 1.0f || !zdarzenia)) {
          os.Rodzaj = (z.Polozenie == 0.0f || !zdarzenia) ? 2 : 3;
          os.Element = static_cast<uint16_t>(i);
          os.T = 0.0f;
          os.Odwrotnie = w.Dalej;
          znaleziony = true;
          if (OnPrzejZw) OnPrzejZw(this, idx, std::fabs(v));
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
      const int32_t iz = IzolacjaOsi(os);
      if (iz >= 0 && FIzolacje[iz].Osie < 65535) ++FIzolacje[iz].Osie;
      if (zdarzenia) {
        if (iz >= 0 && FIzolacje[iz].Osie == 1 && iz != w.Izolacja) OdswiezIzolacje(iz);
        if (w.Izolacja >= 0 && FIzolacje[w.Izolacja].Osie == 0) OdswiezIzolacje(w.Izolacja);
      }
      if (os.Rodzaj == 1 && FTory[os.Element].Warstwa < 0 && skladOk) NaprawDefekt(n);
    } else {
      os.X = w.X;
      os.Y = w.Y;
      os.Element = 0;
      os.T = -1.0f;
      os.Odwrotnie = false;
      os.Rodzaj = 0;
    }
    PrzesunOsGleboko(os, n, nr, dt, reszta, zdarzenia, glebokosc + 1);
    return;
  }

  // Final update of an axle on the network.
  PolozenieOsi(os, os.X, os.Y, os.Kat);
  if (os.Rodzaj == 1) os.Warstwa = FTory[os.Element].Warstwa;
  else os.Warstwa = FZwrotnice[os.Element].Warstwa;
  os.KatRysunku = Przyciagnij(os.Kat);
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
