// The layout reader: the layout text, one element per line, into the element tables.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <numbers>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Pomocnicze.h"
#include "engine/TSRK.h"
#include "platform/Liczby.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {

// A line the reader cannot take (a missing field, an integer that is not one, a count that does
// not fit the line). The line adds nothing to the tables.
class TBladWiersza : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr int DlugoscNazwy = 16;
constexpr int DlugoscTekstu = 64;
// Two element ends closer than this (and not equal) are welded into their midpoint.
constexpr float OdlegloscSpawania = 0.05f;
// No track or switch of a real layout comes near this; a longer one (or one whose points are
// not numbers) is a broken line, refused before it can make every walk along the tracks endless.
constexpr float MaxDlugoscElementu = 100000.0f;
// A speed sign's code is its value + 400 in a Word, and 65535 means "no code".
constexpr double MinWartoscZnaku = -400.0, MaxWartoscZnaku = 65134.0;

void SprawdzDlugosc(const char* co, float dl) {
  if (!(dl <= MaxDlugoscElementu))
    throw TBladWiersza(std::string("długość ") + co + " " + LiczbaNaTekst(dl, 1) +
                       " m poza zakresem (najwyżej " + LiczbaNaTekst(MaxDlugoscElementu) + " m)");
}

// Checks a curve's length as SprawdzDlugosc does, measuring it only when it could be too long. The
// length measured is the sum of straight steps between points of the curve rounded to Singles;
// the steps between the exact points are no longer than the curve, and the curve no longer than
// its control polygon. Rounding moves a point by less than 2^-23 of the largest coordinate, so
// the hundred steps gain less than 1e-4 of it; hypot and the sums add parts in a million.
void SprawdzDlugoscKrzywej(const char* co, float x0, float y0, float x1, float y1, float x2, float y2,
                           float x3, float y3) {
  const double wielobok = std::hypot(double(x1) - x0, double(y1) - y0) +
                          std::hypot(double(x2) - x1, double(y2) - y1) +
                          std::hypot(double(x3) - x2, double(y3) - y2);
  double najwieksza = 0.0;
  for (const float v : {x0, y0, x1, y1, x2, y2, x3, y3}) najwieksza = std::max(najwieksza, std::fabs(double(v)));
  // A point that is not a number gives NaN and is measured.
  if (wielobok * 1.001 + najwieksza * 1e-4 + 1.0 < MaxDlugoscElementu) return;
  SprawdzDlugosc(co, DlugoscKrzywej(x0, y0, x1, y1, x2, y2, x3, y3));
}

bool Bialy(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The line's fields, where they lie in the line: one list serves every line of a layout.
void PodzielWiersz(std::string_view w, std::vector<std::string_view>& pola) {
  pola.clear();
  // A byte-order mark left at the start of the text is not part of the first keyword.
  if (w.size() >= 3 && static_cast<unsigned char>(w[0]) == 0xEF &&
      static_cast<unsigned char>(w[1]) == 0xBB && static_cast<unsigned char>(w[2]) == 0xBF)
    w.remove_prefix(3);
  size_t i = 0;
  while (i < w.size()) {
    while (i < w.size() && Bialy(w[i])) ++i;
    size_t j = i;
    while (j < w.size() && !Bialy(w[j])) ++j;
    if (j > i) pola.push_back(w.substr(i, j - i));
    i = j;
  }
}

}  // namespace

// Typed access to the fields of one line.
class TPolaWiersza {
 public:
  explicit TPolaWiersza(const std::vector<std::string_view>& p) : p_(p) {}

  size_t Ile() const { return p_.size(); }

  std::string_view Tekst(size_t i) const {
    if (i >= p_.size()) throw TBladWiersza("brak pola " + std::to_string(i));
    return p_[i];
  }
  float Liczba(size_t i) const { return CzytajLiczbe(Tekst(i)); }
  int32_t Calkowita(size_t i) const {
    const std::optional<int32_t> v = TekstNaCalkowita(Tekst(i));
    if (!v) throw TBladWiersza("pole " + std::to_string(i) + " nie jest liczbą całkowitą");
    return *v;
  }
  bool Flaga(size_t i) const { return Tekst(i) == "1"; }
  float T(size_t i) const { return std::clamp(Liczba(i), 0.000001f, 0.999999f); }
  float Spadek(size_t i) const { return CzytajSpadek(Tekst(i)); }
  std::string Nazwa(size_t i) const {
    return ObetnijZnaki(CzytajNazwe(Tekst(i), true), DlugoscNazwy);
  }

 private:
  const std::vector<std::string_view>& p_;
};

namespace {

float Odleglosc(float x1, float y1, float x2, float y2) {
  return static_cast<float>(std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1));
}

// Moves the control point (cx, cy) along its arm from (px, py) so that the arm is `a` long.
void DlugoscRamienia(float px, float py, float& cx, float& cy, float a) {
  const float ramie = Odleglosc(px, py, cx, cy);
  if (ramie <= 0.0f) return;  // no direction to keep
  if (std::fabs(ramie / a - 1.0f) > 0.05f) {
    const float k = a / ramie;
    cx = px + (cx - px) * k;
    cy = py + (cy - py) * k;
  }
}

void ZlaczPunkty(float& px, float& py, float& qx, float& qy) {
  // Most pairs lie far apart: a cheap test before the distance.
  if (std::fabs(px - qx) > OdlegloscSpawania || std::fabs(py - qy) > OdlegloscSpawania) return;
  const float d = Odleglosc(px, py, qx, qy);
  if (d > 0.0f && d <= OdlegloscSpawania) {
    const float sx = (px + qx) / 2.0f, sy = (py + qy) / 2.0f;
    px = qx = sx;
    py = qy = sy;
  }
}

float KatCieciwy(float x0, float y0, float x1, float y1) { return std::atan2(y1 - y0, x1 - x0); }

// The bits of an element's points: two shapes with the same bits have the same length and radii,
// while -0 and +0, equal as numbers, may turn a radius's angle another way.
using TKsztaltKrzywej = std::array<uint32_t, 12>;

TKsztaltKrzywej KsztaltToru(const TOdcinek& o) {
  return {std::bit_cast<uint32_t>(o.X0), std::bit_cast<uint32_t>(o.Y0), std::bit_cast<uint32_t>(o.X1),
          std::bit_cast<uint32_t>(o.Y1), std::bit_cast<uint32_t>(o.X2), std::bit_cast<uint32_t>(o.Y2),
          std::bit_cast<uint32_t>(o.X3), std::bit_cast<uint32_t>(o.Y3)};
}

TKsztaltKrzywej KsztaltZwrotnicy(const TZwrotnica& z) {
  return {std::bit_cast<uint32_t>(z.X0),  std::bit_cast<uint32_t>(z.Y0),  std::bit_cast<uint32_t>(z.X1),
          std::bit_cast<uint32_t>(z.Y1),  std::bit_cast<uint32_t>(z.XA2), std::bit_cast<uint32_t>(z.YA2),
          std::bit_cast<uint32_t>(z.XA3), std::bit_cast<uint32_t>(z.YA3), std::bit_cast<uint32_t>(z.XB2),
          std::bit_cast<uint32_t>(z.YB2), std::bit_cast<uint32_t>(z.XB3), std::bit_cast<uint32_t>(z.YB3)};
}


}  // namespace

void TSRK::PodniesWarstwe(int8_t w) {
  if (w > static_cast<int>(FMaxWarstwa)) FMaxWarstwa = static_cast<uint8_t>(w);
}

void TSRK::RozszerzIzolacje(int32_t nr) {
  if (nr >= 0 && static_cast<size_t>(nr) >= FIzolacje.size()) FIzolacje.resize(nr + 1);
}

void TSRK::RozszerzNapedy(int32_t nr) {
  if (nr >= 0 && static_cast<size_t>(nr) >= FNapedy.size()) FNapedy.resize(nr + 1);
}

void TSRK::RozszerzWartosci(int32_t nr) {
  if (nr >= 0 && static_cast<size_t>(nr) >= FWartosciTorow.size())
    FWartosciTorow.resize(nr + 1, -1.0f);
}

void TSRK::WczytajUklad(const std::vector<std::string>& linie, const std::string& sekcja) {
  ++FWczytaniaUkladu;
  FCzas = 0.0;
  Tempo = 0.0f;
  FTory.clear();
  FZwrotnice.clear();
  FWykolejnice.clear();
  FWskazniki.clear();
  FSygnalySw.clear();
  FOdliczaniaSw.clear();
  FSygnalyKs.clear();
  FBramki.clear();
  FCzujniki.clear();
  FGranice.clear();
  FSpadki.clear();
  FHamulce.clear();
  FRadary.clear();
  FDetektory.clear();
  FObrotnice.clear();
  FPrzesuwnice.clear();
  FIzolacje.clear();
  FEony.clear();
  FWartosciTorow.clear();
  FSklady.clear();
  FBeziery.clear();
  FWielokaty.clear();
  FLamane.clear();
  FOkregi.clear();
  FTeksty.clear();
  FRogatki.clear();
  FSygnalizacjeDrogowe.clear();
  FNapedy.clear();
  FMaxWarstwa = 0;

  bool wSekcji = sekcja.empty();
  std::vector<std::string_view> p;
  for (size_t nr = 0; nr < linie.size(); ++nr) {
    PodzielWiersz(linie[nr], p);
    if (p.empty()) continue;
    if (p[0] == "label") {
      if (!sekcja.empty()) wSekcji = p.size() > 1 && p[1] == sekcja;
      continue;
    }
    if (!wSekcji) continue;
    try {
      WczytajLinie(p);
    } catch (const TBladWiersza& e) {
      Loguj("Układ torów, wiersz " + std::to_string(nr + 1) + " (" + std::string(p[0]) +
            ") pominięty: " + e.what());
    }
  }

  ZlaczKonce();
  PoliczRamki();
  ZbudujWezly();
  ZbudujUrzadzeniaTorow();
  for (int32_t i = 0; i < static_cast<int32_t>(FIzolacje.size()); ++i) OdswiezIzolacje(i);
}

namespace {

// The points of a polygon or a polyline: their count, then x and y of each, then `poKoncu` fields.
std::vector<TPunktUkladu> PunktyWiersza(const TPolaWiersza& f, size_t poKoncu) {
  const int32_t ile = f.Calkowita(1);
  if (ile < 0 || 2 + 2 * static_cast<size_t>(ile) + poKoncu > f.Ile())
    throw TBladWiersza("liczba punktów nie zgadza się z wierszem");
  std::vector<TPunktUkladu> punkty(ile);
  for (int32_t i = 0; i < ile; ++i) {
    punkty[i].X = f.Liczba(2 + 2 * i);
    punkty[i].Y = f.Liczba(3 + 2 * i);
  }
  return punkty;
}

// The layout's record kinds: the keyword that starts a line and the reader of its fields. Every
// reader fills its record completely before it joins its table, so a line that cannot be read
// leaves the tables as they were. Any other keyword is not an element of the layout.
struct TRodzajWiersza {
  std::string_view Slowo;
  void (TSRK::*Czytaj)(const TPolaWiersza&);
};

}  // namespace

void TSRK::WczytajLinie(const std::vector<std::string_view>& p) {
  static constexpr TRodzajWiersza Rodzaje[] = {
    {"track", &TSRK::WierszToru},
    {"switch", &TSRK::WierszZwrotnicy},
    {"derailer", &TSRK::WierszWykolejnicy},
    {"sign", &TSRK::WierszWskaznika},
    {"signall", &TSRK::WierszSygnaluSw},
    {"signalm", &TSRK::WierszSygnaluKs},
    {"gantry", &TSRK::WierszBramki},
    {"sensor", &TSRK::WierszCzujnika},
    {"boundary", &TSRK::WierszGranicy},
    {"slope", &TSRK::WierszSpadku},
    {"brake", &TSRK::WierszHamulca},
    {"radar", &TSRK::WierszRadaru},
    {"occdetector", &TSRK::WierszDetektora},
    {"turntable", &TSRK::WierszObrotnicy},
    {"traverser", &TSRK::WierszPrzesuwnicy},
    {"eon", &TSRK::WierszEonu},
    {"bezier", &TSRK::WierszBeziera},
    {"polygon", &TSRK::WierszWielokata},
    {"polyline", &TSRK::WierszLamanej},
    {"circle", &TSRK::WierszOkregu},
    {"text", &TSRK::WierszTekstu},
    {"barrier", &TSRK::WierszRogatki},
    {"signalr", &TSRK::WierszSygnalizacjiDrogowej},
  };
  for (const TRodzajWiersza& r : Rodzaje)
    if (r.Slowo == p[0]) return (this->*r.Czytaj)(TPolaWiersza(p));
}

// Marks what a device line attaches to its track; a track the table does not hold keeps nothing.
void TSRK::DolaczDoToru(uint16_t tor, uint8_t dodatek) {
  if (tor < FTory.size()) FTory[tor].Dodatek = dodatek;
}

void TSRK::WierszToru(const TPolaWiersza& f) {
  TOdcinek t;
  t.X0 = f.Liczba(1);
  t.Y0 = f.Liczba(2);
  t.X1 = f.Liczba(3);
  t.Y1 = f.Liczba(4);
  t.X2 = f.Liczba(5);
  t.Y2 = f.Liczba(6);
  t.X3 = f.Liczba(7);
  t.Y3 = f.Liczba(8);
  t.Izolacja = static_cast<int16_t>(f.Calkowita(9));
  t.IndeksWartosci = static_cast<int16_t>(f.Calkowita(10));
  t.Warstwa = static_cast<int8_t>(f.Calkowita(11));
  t.Czarny = f.Flaga(12);
  const TKsztaltKrzywej przed = KsztaltToru(t);
  const float dlugosc = DlugoscKrzywej(t.X0, t.Y0, t.X1, t.Y1, t.X2, t.Y2, t.X3, t.Y3);
  SprawdzDlugosc("toru", dlugosc);
  FTory.push_back(t);
  const int32_t n = static_cast<int32_t>(FTory.size()) - 1;
  PodniesWarstwe(t.Warstwa);
  RozszerzIzolacje(t.Izolacja);
  RozszerzWartosci(t.IndeksWartosci);
  TOdcinek& o = FTory[n];
  o.Dlugosc = dlugosc;
  o.Promien = PromienKrzywej(o.X0, o.Y0, o.X1, o.Y1, o.X2, o.Y2, o.X3, o.Y3);
  NormujTor(n);
  // Most tracks are drawn with their arms a third long already: measured again only when moved.
  if (KsztaltToru(o) != przed) {
    o.Dlugosc = DlugoscKrzywej(o.X0, o.Y0, o.X1, o.Y1, o.X2, o.Y2, o.X3, o.Y3);
    o.Promien = PromienKrzywej(o.X0, o.Y0, o.X1, o.Y1, o.X2, o.Y2, o.X3, o.Y3);
  }
  if (o.Dlugosc != 0.0f) NormujTor(n);
}

void TSRK::WierszZwrotnicy(const TPolaWiersza& f) {
  TZwrotnica z;
  z.Nazwa = f.Nazwa(1);
  z.X0 = f.Liczba(2);
  z.Y0 = f.Liczba(3);
  z.X1 = f.Liczba(4);
  z.Y1 = f.Liczba(5);
  z.XA2 = f.Liczba(6);
  z.YA2 = f.Liczba(7);
  z.XA3 = f.Liczba(8);
  z.YA3 = f.Liczba(9);
  z.XB2 = f.Liczba(10);
  z.YB2 = f.Liczba(11);
  z.XB3 = f.Liczba(12);
  z.YB3 = f.Liczba(13);
  z.Izolacja = static_cast<int16_t>(f.Calkowita(14));
  z.Para = static_cast<int16_t>(f.Calkowita(15));
  const int32_t czas = f.Calkowita(16);
  z.CzasUjemny = czas < 0;
  z.CzasPrzestawienia = static_cast<uint16_t>(czas < 0 ? -static_cast<int64_t>(czas) : czas);
  z.Naped = static_cast<int16_t>(f.Calkowita(17));
  z.Warstwa = static_cast<int8_t>(f.Calkowita(18));
  z.Czarny = f.Flaga(19);
  const float dlugoscA = DlugoscKrzywej(z.X0, z.Y0, z.X1, z.Y1, z.XA2, z.YA2, z.XA3, z.YA3);
  SprawdzDlugosc("zwrotnicy", dlugoscA);
  // Branch B's length is kept nowhere: only checked.
  SprawdzDlugoscKrzywej("zwrotnicy", z.X0, z.Y0, z.X1, z.Y1, z.XB2, z.YB2, z.XB3, z.YB3);
  FZwrotnice.push_back(z);
  const int32_t n = static_cast<int32_t>(FZwrotnice.size()) - 1;
  RozszerzIzolacje(z.Izolacja);
  RozszerzNapedy(z.Naped);
  PodniesWarstwe(z.Warstwa);
  TZwrotnica& o = FZwrotnice[n];
  double d = KatCieciwy(o.X0, o.Y0, o.XB3, o.YB3) - KatCieciwy(o.X0, o.Y0, o.XA3, o.YA3);
  if (d > std::numbers::pi) d -= 2 * std::numbers::pi;
  if (d < -std::numbers::pi) d += 2 * std::numbers::pi;
  o.StronaB = d < 0;
  // As for a track, the curves are measured again only when the first pass moved a point.
  TKsztaltKrzywej zmierzony = KsztaltZwrotnicy(z);
  o.Dlugosc = dlugoscA;
  for (int raz = 0; raz < 2; ++raz) {
    if (raz == 0 || KsztaltZwrotnicy(o) != zmierzony) {
      if (raz > 0) o.Dlugosc = DlugoscKrzywej(o.X0, o.Y0, o.X1, o.Y1, o.XA2, o.YA2, o.XA3, o.YA3);
      o.PromienA = PromienKrzywej(o.X0, o.Y0, o.X1, o.Y1, o.XA2, o.YA2, o.XA3, o.YA3);
      o.PromienB = PromienKrzywej(o.X0, o.Y0, o.X1, o.Y1, o.XB2, o.YB2, o.XB3, o.YB3);
    }
    zmierzony = KsztaltZwrotnicy(o);
    NormujZwrotnice(n, raz == 0);  // a switch of no length is told of once
  }
}

void TSRK::WierszWykolejnicy(const TPolaWiersza& f) {
  TWykolejnica w;
  w.Nazwa = f.Nazwa(1);
  w.Tor = static_cast<uint16_t>(f.Calkowita(2));
  w.T = f.T(3);
  w.Odwrotnie = f.Flaga(4);
  w.Typ = static_cast<uint8_t>(f.Calkowita(5));
  w.Zamienione = f.Flaga(6);
  w.Para = static_cast<int16_t>(f.Calkowita(7));
  w.CzasPrzestawienia = static_cast<uint16_t>(f.Calkowita(8));
  w.Naped = static_cast<int16_t>(f.Calkowita(9));
  // The derailer starts in its first end position, commanded there.
  w.Polozenie = w.Zamienione ? 1.0f : 0.0f;
  w.ZadanyPlus = !w.Zamienione;
  w.ZadanyMinus = w.Zamienione;
  FWykolejnice.push_back(w);
  RozszerzNapedy(w.Naped);
}

void TSRK::WierszWskaznika(const TPolaWiersza& f) {
  TWskaznik s;
  s.Tor = static_cast<uint16_t>(f.Calkowita(1));
  s.T = f.T(2);
  s.Odwrotnie = f.Flaga(3);
  s.Rodzaj = static_cast<uint8_t>(f.Calkowita(5));
  if (s.Rodzaj != 2) {
    s.Przesuniecie = f.Liczba(4);
    s.Wartosc = f.Liczba(6);
    s.Wartosc2 = f.Liczba(7);
  }
  switch (s.Rodzaj) {
    case 0: case 3: s.Nazwa = "wW4"; s.Kod = 400; break;
    case 1: case 4: s.Nazwa = "wW5"; s.Kod = 800; break;
    case 2: s.Nazwa = "wD1"; s.Kod = 0; break;
    case 5: {
      const double v = std::nearbyint(static_cast<double>(s.Wartosc));
      if (!(v >= MinWartoscZnaku && v <= MaxWartoscZnaku))
        throw TBladWiersza("wartość znaku " + std::string(f.Tekst(6)) + " poza zakresem");
      s.Kod = static_cast<uint16_t>(Round(v) + 400);
      break;
    }
    case 6: s.Kod = 390; break;
    case 7: s.Kod = 790; break;
    case 8: s.Kod = 370; break;
    case 9: s.Kod = 770; break;
    default: s.Kod = 65535; break;
  }
  FWskazniki.push_back(s);
}

void TSRK::WierszSygnaluSw(const TPolaWiersza& f) {
  TSygnalSw s;
  s.Nazwa = f.Nazwa(1);
  s.Tor = static_cast<uint16_t>(f.Calkowita(2));
  s.T = f.T(3);
  s.Odwrotnie = f.Flaga(4);
  s.Przesuniecie = f.Liczba(5);
  s.Bramka = static_cast<uint16_t>(f.Calkowita(6));
  s.Typ = static_cast<uint8_t>(f.Calkowita(7));
  if (s.Typ < 60 || (s.Typ >= 100 && s.Typ < 160)) {
    s.Lampy = ObetnijZnaki(f.Tekst(8), DlugoscNazwy);
    const size_t kreska = s.Lampy.find('-');
    const std::string gora = s.Lampy.substr(0, kreska);
    float wys = static_cast<float>(DlugoscZnakow(gora) - 1);
    if (kreska != std::string::npos) {
      std::string dol = s.Lampy.substr(kreska + 1);
      dol = dol.substr(0, dol.find('-'));
      if (dol == "z" || dol == "p") wys += 10;
      else if (dol == "zp") wys += 20;
      else if (dol == "w") wys += 30;
      else if (dol == "zw" || dol == "pw") wys += 40;
      else if (dol == "zpw") wys += 50;
    }
    s.Wysokosc = wys;
  } else {
    s.Wysokosc = f.Liczba(8);
  }
  s.Predkosc = f.Liczba(9);
  FSygnalySw.push_back(s);
  const int32_t n = static_cast<int32_t>(FSygnalySw.size()) - 1;
  if (LampyZeWskazania(s.Typ)) {
    UstawSygnalSw(n, true, false, false, false, false, false, false, false, false, false, false);
  } else if (s.Typ == 81 || s.Typ == 82) {
    UstawWskazanieSw(n, {0, 0, 8, 8, 8, 0, 0, 0, 0}, 65535, 65535);
  } else {
    UstawWskazanieSw(n, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 65535, 65535);
  }
}

void TSRK::WierszSygnaluKs(const TPolaWiersza& f) {
  TSygnalKs s;
  s.Nazwa = f.Nazwa(1);
  s.Tor = static_cast<uint16_t>(f.Calkowita(2));
  s.T = f.T(3);
  s.Odwrotnie = f.Flaga(4);
  s.Przesuniecie = f.Liczba(5);
  s.Bramka = static_cast<uint16_t>(f.Calkowita(6));
  s.Typ = static_cast<uint8_t>(f.Calkowita(7));
  s.P1 = f.Liczba(8);
  s.P2 = f.Liczba(9);
  FSygnalyKs.push_back(s);
  UstawWskazanieKs(static_cast<int32_t>(FSygnalyKs.size()) - 1, {0, 0, 0}, 65535, 65535);
}

void TSRK::WierszBramki(const TPolaWiersza& f) {
  TBramka b;
  b.X = f.Liczba(1);
  b.Y = f.Liczba(2);
  b.Kat = f.Liczba(3);
  b.Druga = f.Flaga(4);
  b.Szerokosc = f.Liczba(5);
  b.Dlugosc = f.Liczba(6);
  b.Warstwa = static_cast<int8_t>(f.Calkowita(7));
  FBramki.push_back(b);
}

void TSRK::WierszCzujnika(const TPolaWiersza& f) {
  TCzujnik c;
  c.Tor = static_cast<uint16_t>(f.Calkowita(1));
  c.T = f.T(2);
  c.Odwrotnie = f.Flaga(3);
  c.Widoczny = f.Flaga(4);
  FCzujniki.push_back(c);
}

void TSRK::WierszGranicy(const TPolaWiersza& f) {
  TGranica g;
  g.Tor = static_cast<uint16_t>(f.Calkowita(1));
  g.Polaczenie = static_cast<int16_t>(f.Calkowita(2));
  g.Wartosc = f.Liczba(3);
  FGranice.push_back(g);
  DolaczDoToru(g.Tor, 1);
}

void TSRK::WierszSpadku(const TPolaWiersza& f) {
  TSpadek s;
  s.Tor = static_cast<uint16_t>(f.Calkowita(1));
  s.Rodzaj = static_cast<uint8_t>(f.Calkowita(2));
  s.Przyspieszenie = f.Spadek(3);
  FSpadki.push_back(s);
  if (s.Rodzaj == 1) DolaczDoToru(s.Tor, 2);
  if (s.Rodzaj == 2 && s.Tor < FZwrotnice.size()) FZwrotnice[s.Tor].NaSpadku = true;
}

void TSRK::WierszHamulca(const TPolaWiersza& f) {
  THamulec h;
  h.Tor = static_cast<uint16_t>(f.Calkowita(1));
  h.Sila = std::max(0.0f, f.Liczba(2));
  h.Przyspieszenie = f.Spadek(3);
  FHamulce.push_back(h);
  DolaczDoToru(h.Tor, 3);
}

void TSRK::WierszRadaru(const TPolaWiersza& f) {
  TRadar r;
  r.Tor = static_cast<uint16_t>(f.Calkowita(1));
  r.Przyspieszenie = f.Spadek(2);
  FRadary.push_back(r);
  DolaczDoToru(r.Tor, 7);
}

void TSRK::WierszDetektora(const TPolaWiersza& f) {
  TDetektor d;
  d.Tor = static_cast<uint16_t>(f.Calkowita(1));
  FDetektory.push_back(d);
  DolaczDoToru(d.Tor, 4);
}

void TSRK::WierszObrotnicy(const TPolaWiersza& f) {
  TObrotnica o;
  o.Tor = static_cast<uint16_t>(f.Calkowita(1));
  FObrotnice.push_back(o);
  DolaczDoToru(o.Tor, 5);
}

void TSRK::WierszPrzesuwnicy(const TPolaWiersza& f) {
  TPrzesuwnica pr;
  pr.Tor = static_cast<uint16_t>(f.Calkowita(1));
  pr.Wartosc1 = f.Liczba(2);
  pr.Wartosc2 = f.Liczba(3);
  FPrzesuwnice.push_back(pr);
  DolaczDoToru(pr.Tor, 6);
}

void TSRK::WierszEonu(const TPolaWiersza& f) {
  TEon e;
  e.Tor = static_cast<uint16_t>(f.Calkowita(1));
  FEony.push_back(e);
  DolaczDoToru(e.Tor, 8);
}

void TSRK::WierszBeziera(const TPolaWiersza& f) {
  TBezier b;
  b.X0 = f.Liczba(1);
  b.Y0 = f.Liczba(2);
  b.X1 = f.Liczba(3);
  b.Y1 = f.Liczba(4);
  b.X2 = f.Liczba(5);
  b.Y2 = f.Liczba(6);
  b.X3 = f.Liczba(7);
  b.Y3 = f.Liczba(8);
  b.Kolor = f.Calkowita(9);
  b.Szerokosc = f.Liczba(10);
  b.DlugoscKreski = f.Liczba(11);
  b.Faza = f.Liczba(12);
  b.Warstwa = static_cast<int8_t>(f.Calkowita(13));
  b.Dlugosc = DlugoscKrzywej(b.X0, b.Y0, b.X1, b.Y1, b.X2, b.Y2, b.X3, b.Y3);
  FBeziery.push_back(b);
  PodniesWarstwe(b.Warstwa);
}

void TSRK::WierszWielokata(const TPolaWiersza& f) {
  TPolygon w;
  w.Punkty = PunktyWiersza(f, 4);
  const size_t j = 2 + 2 * w.Punkty.size();
  w.KolorPiora = f.Calkowita(j);
  w.KolorPedzla = f.Calkowita(j + 1);
  w.Szerokosc = f.Liczba(j + 2);
  w.Warstwa = static_cast<int8_t>(f.Calkowita(j + 3));
  FWielokaty.push_back(std::move(w));
  PodniesWarstwe(FWielokaty.back().Warstwa);
}

void TSRK::WierszLamanej(const TPolaWiersza& f) {
  TPolyline l;
  l.Punkty = PunktyWiersza(f, 5);
  const size_t j = 2 + 2 * l.Punkty.size();
  l.Kolor = f.Calkowita(j);
  l.Szerokosc = f.Liczba(j + 1);
  l.DlugoscKreski = f.Liczba(j + 2);
  l.Faza = f.Liczba(j + 3);
  l.Warstwa = static_cast<int8_t>(f.Calkowita(j + 4));
  FLamane.push_back(std::move(l));
  PodniesWarstwe(FLamane.back().Warstwa);
}

void TSRK::WierszOkregu(const TPolaWiersza& f) {
  TCircle c;
  c.X = f.Liczba(1);
  c.Y = f.Liczba(2);
  c.Promien = f.Liczba(3);
  c.KolorPiora = f.Calkowita(4);
  c.KolorPedzla = f.Calkowita(5);
  c.Szerokosc = f.Liczba(6);
  c.Warstwa = static_cast<int8_t>(f.Calkowita(7));
  FOkregi.push_back(c);
  PodniesWarstwe(c.Warstwa);
}

void TSRK::WierszTekstu(const TPolaWiersza& f) {
  TText t;
  t.Tekst = ObetnijZnaki(f.Tekst(1), DlugoscTekstu);
  std::replace(t.Tekst.begin(), t.Tekst.end(), '_', ' ');
  t.X = f.Liczba(2);
  t.Y = f.Liczba(3);
  t.Kotwica = static_cast<int8_t>(TekstNaCalkowitaDef(f.Tekst(4), 0));
  t.Czcionka = ObetnijZnaki(f.Tekst(5), DlugoscTekstu);
  t.Rozmiar = f.Liczba(6);
  const std::string_view styl = f.Tekst(7);
  for (int i = 0; i < 4; ++i)
    if (KopiujZnaki(styl, i + 1, 1) == "1") t.Styl |= static_cast<uint8_t>(1 << i);
  t.Kolor = f.Calkowita(8);
  t.Warstwa = static_cast<int8_t>(f.Calkowita(9));
  FTeksty.push_back(t);
  PodniesWarstwe(t.Warstwa);
}

void TSRK::WierszRogatki(const TPolaWiersza& f) {
  TRogatka r;
  r.Nazwa = f.Nazwa(1);
  r.X = f.Liczba(2);
  r.Y = f.Liczba(3);
  r.Kat = f.Liczba(4);
  r.Dlugosc = f.Liczba(5);
  r.Czas = static_cast<uint16_t>(f.Calkowita(6));
  r.Warstwa = static_cast<int8_t>(f.Calkowita(7));
  FRogatki.push_back(r);
  PodniesWarstwe(r.Warstwa);
}

void TSRK::WierszSygnalizacjiDrogowej(const TPolaWiersza& f) {
  TSygnalizacjaDrogowa s;
  s.Nazwa = f.Nazwa(1);
  s.X = f.Liczba(2);
  s.Y = f.Liczba(3);
  s.Kat = f.Liczba(4);
  s.Typ = static_cast<uint8_t>(f.Calkowita(5));
  s.Warstwa = static_cast<int8_t>(f.Calkowita(6));
  s.Czestotliwosc = f.Ile() < 8 ? 60 : f.Calkowita(7);
  FSygnalizacjeDrogowe.push_back(s);
  PodniesWarstwe(s.Warstwa);
}

void TSRK::NormujTor(int32_t n) {
  TOdcinek& o = FTory[n];
  float l = o.Dlugosc;
  if (l == 0.0f) l = Odleglosc(o.X0, o.Y0, o.X3, o.Y3);
  const float a = l / 3.0f;
  if (a == 0.0f && OnKomunikat) OnKomunikat(this, "odcinek " + std::to_string(n) + ": L=0");
  if (Odleglosc(o.X0, o.Y0, o.X1, o.Y1) <= 0.001f) {
    o.X1 = (2 * o.X0 + o.X3) / 3;
    o.Y1 = (2 * o.Y0 + o.Y3) / 3;
  }
  if (Odleglosc(o.X3, o.Y3, o.X2, o.Y2) <= 0.001f) {
    o.X2 = (2 * o.X3 + o.X0) / 3;
    o.Y2 = (2 * o.Y3 + o.Y0) / 3;
  }
  if (a != 0.0f) {
    DlugoscRamienia(o.X0, o.Y0, o.X1, o.Y1, a);
    DlugoscRamienia(o.X3, o.Y3, o.X2, o.Y2, a);
  }
}

void TSRK::NormujZwrotnice(int32_t n, bool zglosZero) {
  TZwrotnica& z = FZwrotnice[n];
  float l = z.Dlugosc;
  if (l == 0.0f)
    l = (Odleglosc(z.X0, z.Y0, z.XA3, z.YA3) + Odleglosc(z.X0, z.Y0, z.XB3, z.YB3)) / 2.0f;
  const float a = l / 3.0f;
  if (a == 0.0f && zglosZero && OnKomunikat)
    OnKomunikat(this, "odcinek " + std::to_string(n) + ": L=0");
  // The shared arm is laid towards branch A, on which the switch's length is measured.
  if (Odleglosc(z.X0, z.Y0, z.X1, z.Y1) <= 0.001f) {
    z.X1 = (2 * z.X0 + z.XA3) / 3;
    z.Y1 = (2 * z.Y0 + z.YA3) / 3;
  }
  if (Odleglosc(z.XA3, z.YA3, z.XA2, z.YA2) <= 0.001f) {
    z.XA2 = (2 * z.XA3 + z.X0) / 3;
    z.YA2 = (2 * z.YA3 + z.Y0) / 3;
  }
  if (Odleglosc(z.XB3, z.YB3, z.XB2, z.YB2) <= 0.001f) {
    z.XB2 = (2 * z.XB3 + z.X0) / 3;
    z.YB2 = (2 * z.YB3 + z.Y0) / 3;
  }
  if (a != 0.0f) {
    DlugoscRamienia(z.X0, z.Y0, z.X1, z.Y1, a);
    DlugoscRamienia(z.XA3, z.YA3, z.XA2, z.YA2, a);
    DlugoscRamienia(z.XB3, z.YB3, z.XB2, z.YB2, a);
  }
}

namespace {

// Ends closer than this on either axis may come to be welded; wider than the welding distance, so
// that no rounding of a difference can bring two ends further apart under it.
constexpr double ZasiegSpawania = 0.075;

// The ends of the elements, grouped so that two ends of different groups can never be welded. A
// weld moves two ends to their midpoint, so every end stays inside the box of its group's first
// places (or, past the largest Single, becomes infinite, and no end is welded to an infinite one);
// groups whose boxes lie further apart than `ZasiegSpawania` on an axis never meet. Ends
// are grouped by their first places, then groups whose boxes come that near are joined until none
// do. An end with a coordinate that is not finite is never welded and forms no group.
class TGrupyKoncow {
 public:
  struct TKoniec {
    float X, Y;
  };

  explicit TGrupyKoncow(const std::vector<TKoniec>& konce) : konce_(konce), rodzic_(konce.size()) {
    for (uint32_t i = 0; i < rodzic_.size(); ++i) rodzic_[i] = i;
    std::vector<uint32_t> wgX;
    for (uint32_t i = 0; i < konce.size(); ++i)
      if (std::isfinite(konce[i].X) && std::isfinite(konce[i].Y)) wgX.push_back(i);
    std::sort(wgX.begin(), wgX.end(), [&](uint32_t a, uint32_t b) { return konce[a].X < konce[b].X; });
    for (size_t a = 0; a < wgX.size(); ++a)
      for (size_t b = a + 1; b < wgX.size(); ++b) {
        const TKoniec& p = konce[wgX[a]];
        const TKoniec& q = konce[wgX[b]];
        if (static_cast<double>(q.X) - p.X > ZasiegSpawania) break;
        if (std::fabs(static_cast<double>(q.Y) - p.Y) <= ZasiegSpawania) Polacz(wgX[a], wgX[b]);
      }
    while (PolaczBliskieRamki(wgX)) {
    }
  }

  // The groups of more than one end, each its ends in ascending order, one group after another in
  // the order of their first ends: group g is Konce[Poczatki[g]] up to Konce[Poczatki[g + 1]].
  struct TGrupy {
    std::vector<uint32_t> Konce, Poczatki;
  };
  TGrupy Grupy() {
    const uint32_t n = static_cast<uint32_t>(konce_.size());
    std::vector<uint32_t> ile(n, 0);
    for (uint32_t i = 0; i < n; ++i) ++ile[Korzen(i)];
    uint32_t razem = 0;
    for (uint32_t k = 0; k < n; ++k)
      if (ile[k] > 1) razem += ile[k];
    TGrupy g;
    g.Konce.resize(razem);
    // Where the next end of each group goes; a group gets its place at its first end.
    std::vector<uint32_t> miejsce(n, UINT32_MAX);
    uint32_t wolne = 0;
    for (uint32_t i = 0; i < n; ++i) {
      const uint32_t k = Korzen(i);
      if (ile[k] < 2) continue;
      if (miejsce[k] == UINT32_MAX) {
        g.Poczatki.push_back(wolne);
        miejsce[k] = wolne;
        wolne += ile[k];
      }
      g.Konce[miejsce[k]++] = i;
    }
    g.Poczatki.push_back(wolne);
    return g;
  }

 private:
  struct TRamka {
    double MinX, MinY, MaxX, MaxY;
    uint32_t Korzen;
  };

  uint32_t Korzen(uint32_t i) {
    while (rodzic_[i] != i) i = rodzic_[i] = rodzic_[rodzic_[i]];
    return i;
  }
  void Polacz(uint32_t a, uint32_t b) {
    a = Korzen(a);
    b = Korzen(b);
    if (a != b) rodzic_[std::max(a, b)] = std::min(a, b);
  }

  // Joins the groups whose boxes come within reach of each other; false when none do.
  bool PolaczBliskieRamki(const std::vector<uint32_t>& skonczone) {
    std::vector<int32_t> numer(konce_.size(), -1);
    std::vector<TRamka> ramki;
    for (uint32_t i : skonczone) {
      const uint32_t k = Korzen(i);
      const double x = konce_[i].X, y = konce_[i].Y;
      if (numer[k] < 0) {
        numer[k] = static_cast<int32_t>(ramki.size());
        ramki.push_back({x, y, x, y, k});
      }
      TRamka& r = ramki[numer[k]];
      r.MinX = std::min(r.MinX, x);
      r.MinY = std::min(r.MinY, y);
      r.MaxX = std::max(r.MaxX, x);
      r.MaxY = std::max(r.MaxY, y);
    }
    std::sort(ramki.begin(), ramki.end(), [](const TRamka& a, const TRamka& b) { return a.MinX < b.MinX; });
    bool polaczone = false;
    for (size_t a = 0; a < ramki.size(); ++a)
      for (size_t b = a + 1; b < ramki.size(); ++b) {
        if (ramki[b].MinX - ramki[a].MaxX > ZasiegSpawania) break;
        if (ramki[b].MinY - ramki[a].MaxY > ZasiegSpawania || ramki[a].MinY - ramki[b].MaxY > ZasiegSpawania)
          continue;
        if (Korzen(ramki[a].Korzen) == Korzen(ramki[b].Korzen)) continue;
        Polacz(ramki[a].Korzen, ramki[b].Korzen);
        polaczone = true;
      }
    return polaczone;
  }

  const std::vector<TKoniec>& konce_;
  std::vector<uint32_t> rodzic_;
};

}  // namespace

// Welds the ends as every ordered pair of ends would be welded in turn (tracks with tracks, tracks
// with switches, switches with switches, each in table order), but pair by pair only within a
// group of ends that can meet: a weld elsewhere touches none of its ends, so the order inside each
// group is all that counts, and the result is the same to the bit.
void TSRK::ZlaczKonce() {
  const size_t nt = FTory.size(), nz = FZwrotnice.size();
  // End numbers: track i's start 2i and end 2i + 1, then switch k's X0, A3 and B3 at 2 nt + 3k.
  auto koniec = [&](size_t e) -> std::pair<float*, float*> {
    if (e < 2 * nt) {
      TOdcinek& t = FTory[e / 2];
      return e % 2 == 0 ? std::pair{&t.X0, &t.Y0} : std::pair{&t.X3, &t.Y3};
    }
    TZwrotnica& z = FZwrotnice[(e - 2 * nt) / 3];
    switch ((e - 2 * nt) % 3) {
      case 0: return {&z.X0, &z.Y0};
      case 1: return {&z.XA3, &z.YA3};
      default: return {&z.XB3, &z.YB3};
    }
  };
  std::vector<TGrupyKoncow::TKoniec> konce(2 * nt + 3 * nz);
  for (size_t e = 0; e < konce.size(); ++e) konce[e] = {*koniec(e).first, *koniec(e).second};

  std::vector<uint8_t> wGrupie(konce.size(), 0);
  auto zlacz = [&](size_t p, size_t q) {
    if (!wGrupie[p] || !wGrupie[q]) return;
    const auto a = koniec(p), b = koniec(q);
    ZlaczPunkty(*a.first, *a.second, *b.first, *b.second);
  };
  const TGrupyKoncow::TGrupy grupy = TGrupyKoncow(konce).Grupy();
  std::vector<size_t> tory, zwrotnice;
  for (size_t g = 0; g + 1 < grupy.Poczatki.size(); ++g) {
    const std::span<const uint32_t> grupa(grupy.Konce.data() + grupy.Poczatki[g],
                                          grupy.Poczatki[g + 1] - grupy.Poczatki[g]);
    tory.clear();
    zwrotnice.clear();
    for (uint32_t e : grupa) {
      wGrupie[e] = 1;
      if (e < 2 * nt) {
        if (tory.empty() || tory.back() != e / 2) tory.push_back(e / 2);
      } else if (zwrotnice.empty() || zwrotnice.back() != (e - 2 * nt) / 3) {
        zwrotnice.push_back((e - 2 * nt) / 3);
      }
    }
    for (size_t i : tory)
      for (size_t j : tory) {
        if (i == j) continue;
        zlacz(2 * i, 2 * j);
        zlacz(2 * i, 2 * j + 1);
        zlacz(2 * i + 1, 2 * j);
        zlacz(2 * i + 1, 2 * j + 1);
      }
    for (size_t i : tory)
      for (size_t k : zwrotnice)
        for (size_t p : {2 * i, 2 * i + 1})
          for (size_t c = 0; c < 3; ++c) zlacz(p, 2 * nt + 3 * k + c);
    for (size_t k : zwrotnice)
      for (size_t l : zwrotnice) {
        if (k == l) continue;
        for (size_t a = 0; a < 3; ++a)
          for (size_t b = 0; b < 3; ++b) zlacz(2 * nt + 3 * k + a, 2 * nt + 3 * l + b);
      }
    for (uint32_t e : grupa) wGrupie[e] = 0;
  }
}

void TSRK::PoliczRamki() {
  auto krzywa = [](auto& r) {
    PoszerzRamke(r.MinX, r.MinY, r.MaxX, r.MaxY, RamkaPusta, RamkaPusta);
    PoszerzRamke(r.MinX, r.MinY, r.MaxX, r.MaxY, r.X0, r.Y0);
    PoszerzRamke(r.MinX, r.MinY, r.MaxX, r.MaxY, 2 * r.X1 - r.X0, 2 * r.Y1 - r.Y0);
    PoszerzRamke(r.MinX, r.MinY, r.MaxX, r.MaxY, 2 * r.X2 - r.X3, 2 * r.Y2 - r.Y3);
    PoszerzRamke(r.MinX, r.MinY, r.MaxX, r.MaxY, r.X3, r.Y3);
  };
  auto punkty = [](auto& r) {
    PoszerzRamke(r.MinX, r.MinY, r.MaxX, r.MaxY, RamkaPusta, RamkaPusta);
    for (const TPunktUkladu& p : r.Punkty) PoszerzRamke(r.MinX, r.MinY, r.MaxX, r.MaxY, p.X, p.Y);
  };
  for (TPolygon& w : FWielokaty) punkty(w);
  for (TPolyline& l : FLamane) punkty(l);
  for (TBezier& b : FBeziery) krzywa(b);
  for (TOdcinek& t : FTory) krzywa(t);
}

namespace {

// A point as a key: its two coordinates' bits, with -0 taken as 0 since the two compare equal.
uint64_t KluczPunktu(float x, float y) {
  if (x == 0.0f) x = 0.0f;
  if (y == 0.0f) y = 0.0f;
  uint32_t bx, by;
  std::memcpy(&bx, &x, 4);
  std::memcpy(&by, &y, 4);
  return (uint64_t(bx) << 32) | by;
}

}  // namespace

void TSRK::ZbudujWezly() const {
  ++FZmianyUkladu;  // the joints, or the end points they were found from, changed
  FWezly.clear();
  // Looked up by their points only, never walked in order: room for every end at once.
  FWezly.reserve(FTory.size() * 2 + FZwrotnice.size() * 3);
  FWezlyTorow = FTory.size();
  FWezlyZwrotnic = FZwrotnice.size();
  auto dodaj = [&](float x, float y, std::vector<uint16_t> TWezel::*lista, size_t i) {
    if (std::isnan(x) || std::isnan(y)) return;  // equal to nothing, not even itself
    std::vector<uint16_t>& v = FWezly[KluczPunktu(x, y)].*lista;
    if (v.empty() || v.back() != i) v.push_back(static_cast<uint16_t>(i));
  };
  for (size_t i = 0; i < FTory.size(); ++i) {
    dodaj(FTory[i].X0, FTory[i].Y0, &TWezel::Tory, i);
    dodaj(FTory[i].X3, FTory[i].Y3, &TWezel::Tory, i);
  }
  for (size_t i = 0; i < FZwrotnice.size(); ++i) {
    const TZwrotnica& z = FZwrotnice[i];
    dodaj(z.X0, z.Y0, &TWezel::Zwrotnice, i);
    dodaj(z.XA3, z.YA3, &TWezel::Zwrotnice, i);
    dodaj(z.XB3, z.YB3, &TWezel::Zwrotnice, i);
  }
}

const TSRK::TWezel& TSRK::WezelW(float x, float y) const {
  static const TWezel pusty;
  if (FWezlyTorow != FTory.size() || FWezlyZwrotnic != FZwrotnice.size()) ZbudujWezly();
  if (std::isnan(x) || std::isnan(y)) return pusty;
  const auto it = FWezly.find(KluczPunktu(x, y));
  return it == FWezly.end() ? pusty : it->second;
}

const TSRK::TWezel& TSRK::ZnajdzWezelKonca(size_t koniec, float x, float y) const {
  if (FWezlyTorow != FTory.size() || FWezlyZwrotnic != FZwrotnice.size()) ZbudujWezly();
  const size_t konce = FTory.size() * 2 + FZwrotnice.size() * 3;
  // The joints are built anew with a new count of changes; the map's entries stay where they are
  // until then.
  if (FWezlyKoncowZmiany != FZmianyUkladu || FWezlyKoncow.size() != konce) {
    FWezlyKoncow.assign(konce, nullptr);
    FWezlyKoncowZmiany = FZmianyUkladu;
  }
  if (koniec >= konce) return WezelW(x, y);
  const TWezel*& w = FWezlyKoncow[koniec];
  if (w == nullptr) w = &WezelW(x, y);
  return *w;
}

}  // namespace lumo
