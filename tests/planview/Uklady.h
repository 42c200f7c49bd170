#pragma once
// Small layouts built record by record for the plan-view tests.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "planview/Silnik.h"

namespace lumo::testy {

// A straight track from (x0, y0) to (x3, y3), control points at the thirds.
inline int DodajTor(TSRK& srk, float x0, float y0, float x3, float y3, int8_t warstwa = 0,
                    int16_t izolacja = -1, bool czarny = true) {
  TOdcinek o;
  o.X0 = x0, o.Y0 = y0, o.X3 = x3, o.Y3 = y3;
  o.X1 = x0 + (x3 - x0) / 3, o.Y1 = y0 + (y3 - y0) / 3;
  o.X2 = x0 + 2 * (x3 - x0) / 3, o.Y2 = y0 + 2 * (y3 - y0) / 3;
  o.Dlugosc = std::hypot(x3 - x0, y3 - y0);
  o.Warstwa = warstwa;
  o.Izolacja = izolacja;
  o.Czarny = czarny;
  o.MinX = std::min(x0, x3), o.MaxX = std::max(x0, x3);
  o.MinY = std::min(y0, y3), o.MaxY = std::max(y0, y3);
  if (izolacja >= 0 && size_t(izolacja) >= srk.FIzolacje.size()) srk.FIzolacje.resize(izolacja + 1);
  srk.FTory.push_back(o);
  return int(srk.FTory.size()) - 1;
}

// A switch with its common point at (x, y), running along +x: branch A straight for 20 units,
// branch B turning off to the right (y down) by 3 units.
inline int DodajZwrotnice(TSRK& srk, const std::string& nazwa, float x, float y, int16_t para = -1) {
  TZwrotnica z;
  z.Nazwa = nazwa;
  z.X0 = x, z.Y0 = y, z.X1 = x + 6.67f, z.Y1 = y;
  z.XA2 = x + 13.33f, z.YA2 = y, z.XA3 = x + 20, z.YA3 = y;
  z.XB2 = x + 13.33f, z.YB2 = y - 2, z.XB3 = x + 20, z.YB3 = y - 3;
  z.Dlugosc = 20;
  z.Para = para;
  z.StronaB = true;  // branch B on the clockwise side
  z.Czarny = true;
  srk.FZwrotnice.push_back(z);
  return int(srk.FZwrotnice.size()) - 1;
}

// A train standing along +x with its first axle at (x, y): vehicles given as axle counts and
// kinds, axles 5 units apart going back (towards -x), heading 0.
inline int DodajSklad(TSRK& srk, const std::string& nazwa, float x, float y,
                      const std::vector<std::pair<int, int>>& pojazdy, uint8_t stan = 2,
                      int8_t warstwa = 0) {
  TTrain s;
  s.Nazwa = nazwa;
  int k = 0;
  for (auto [osie, rodzaj] : pojazdy) {
    s.Pojazdy.push_back(nazwa + "/" + std::to_string(s.Pojazdy.size()));
    s.OsiePojazdow.push_back(uint8_t(osie));
    s.RodzajePojazdow.push_back(uint8_t(rodzaj));
    for (int j = 0; j < osie; ++j, ++k) {
      TOs os;
      os.Rodzaj = 1;
      os.X = x - 5.0f * k;
      os.Y = y;
      os.Warstwa = warstwa;
      s.Osie.push_back(os);
    }
  }
  s.CzasyOdprzegu.assign(pojazdy.empty() ? 0 : pojazdy.size() - 1, 0);
  s.Stan = stan;
  srk.FSklady.push_back(s);
  return int(srk.FSklady.size()) - 1;
}

}  // namespace lumo::testy
