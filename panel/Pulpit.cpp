// The panel object, its pictures and its painting: grid positions, lamp cells with their
// brightness offset and orientation, counters, the composed picture with plates and cords.
#include "panel/Pulpit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Czas.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"

namespace lumo {

namespace {
constexpr TKolor Bialy = 0xFFFFFF;
constexpr TKolor CzystyNiebieski = KolorRGB(0, 0, 255);
}  // namespace

TPulpit::TPulpit() {
  // The flags as a fresh panel has them; the pictures start empty until the host hands them in.
  FPierwszyTakt = true;
  LosoweSz = true;
  DwaNaraz = true;
  OpSz = 30;
  PrUst = 0.0f;
  FOdswiez = true;
}

void TPulpit::UstawTlo(Bitmap24 obraz) {
  FTlo = std::move(obraz);
  FOdswiez = true;
  FZmianaCala = true;
}
void TPulpit::UstawDodatki(Bitmap24 obraz) {
  FDodatki = std::move(obraz);
  FZmianaCala = true;  // the plates' pictures come from it
}
void TPulpit::UstawPodswSz(Bitmap24 obraz) { FPodswSz = std::move(obraz); }
void TPulpit::UstawPodswKn(const Bitmap24& obraz) { FPodswKn = obraz; }
void TPulpit::UstawPlomby(const Bitmap24& obraz) { FPlomby = obraz; }
void TPulpit::UstawBHandPush(const Bitmap24& obraz) { FBHandPush = obraz; }
void TPulpit::UstawBHandPull(const Bitmap24& obraz) { FBHandPull = obraz; }

TPunktPulpitu TPulpit::PozycjaSiatki(int x, int y) {
  auto p = [](int c) { return c >= 0 ? (c / 3) * 38 + 10 + (c % 3) * 10 : -c; };
  return {p(x), p(y)};
}

TPunktPulpitu TPulpit::PozycjaModulu(int x, int y) {
  auto p = [](int c) { return c >= 0 ? c * 38 + 1 : -c; };
  return {p(x), p(y)};
}

int TPulpit::MsSekundy() const { return MsDoby(FZegar) % 1000; }

void TPulpit::Paint() {
  if (OnMaluj) OnMaluj(this);
}

const Bitmap24& TPulpit::Obraz() {
  if (FTabliczki.empty()) return FTlo;
  Komponuj(FEkran);
  return FEkran;
}

void TPulpit::Komponuj(Bitmap24& wynik) const {
  wynik = FTlo;
  NalozTabliczki(wynik, {0, 0, wynik.Szerokosc(), wynik.Wysokosc()});
}

void TPulpit::Zmieniono(int x, int y, int w, int h) {
  const TObszarPulpitu r = Przeciecie({x, y, w, h}, {0, 0, FTlo.Szerokosc(), FTlo.Wysokosc()});
  if (r.Pusty() || FZmianaCala) return;
  // A rectangle inside one already listed adds nothing (a lamp blinking twice between paints).
  for (const TObszarPulpitu& z : FZmiany)
    if (Przeciecie(z, r) == r) return;
  // Past a few dozen rectangles one box around them all is cheaper to show.
  constexpr size_t NajwiecejZmian = 64;
  if (FZmiany.size() >= NajwiecejZmian) {
    int x0 = r.x, y0 = r.y, x1 = r.x + r.w, y1 = r.y + r.h;
    for (const TObszarPulpitu& z : FZmiany) {
      x0 = std::min(x0, z.x), y0 = std::min(y0, z.y);
      x1 = std::max(x1, z.x + z.w), y1 = std::max(y1, z.y + z.h);
    }
    FZmiany.assign(1, {x0, y0, x1 - x0, y1 - y0});
    return;
  }
  FZmiany.push_back(r);
}

std::vector<TObszarPulpitu> TPulpit::ZabierzZmiany() {
  std::vector<TObszarPulpitu> z;
  if (FZmianaCala) {
    if (!FTlo.Pusty()) z.push_back({0, 0, FTlo.Szerokosc(), FTlo.Wysokosc()});
    FZmiany.clear();
  } else {
    z.swap(FZmiany);
  }
  FZmianaCala = false;
  return z;
}

void TPulpit::Przepisz32(const TObszarPulpitu& obszar, uint32_t* piksele, std::ptrdiff_t naWiersz) {
  const TObszarPulpitu r = Przeciecie(obszar, {0, 0, FTlo.Szerokosc(), FTlo.Wysokosc()});
  if (r.Pusty()) return;
  const Bitmap24* zrodlo = &FTlo;
  if (!FTabliczki.empty()) {
    // The plates over the background, composed in the rectangle only.
    if (FEkran.Szerokosc() != FTlo.Szerokosc() || FEkran.Wysokosc() != FTlo.Wysokosc())
      FEkran.ZmienRozmiar(FTlo.Szerokosc(), FTlo.Wysokosc());
    KopiujProstokat(FTlo, r.x, r.y, r.w, r.h, FEkran, r.x, r.y);
    NalozTabliczki(FEkran, r);
    zrodlo = &FEkran;
  }
  for (int y = r.y; y < r.y + r.h; ++y) {
    const uint8_t* s = zrodlo->Wiersz(y) + 3 * r.x;
    uint32_t* d = piksele + y * naWiersz + r.x;
    for (int i = 0; i < r.w; ++i, s += 3)
      d[i] = 0xFF000000u | (uint32_t(s[2]) << 16) | (uint32_t(s[1]) << 8) | s[0];
  }
}

void TPulpit::NalozTabliczki(Bitmap24& wynik, const TObszarPulpitu& obszar) const {
  const TObszarPulpitu o = Przeciecie(obszar, {0, 0, wynik.Szerokosc(), wynik.Wysokosc()});
  if (o.Pusty()) return;
  for (const TTabliczka& t : FTabliczki) {
    for (int j = 0; j < t.wysokosc; ++j) {
      const int sy = t.zrodloY + j, dy = t.y + j;
      if (sy < 0 || sy >= FDodatki.Wysokosc() || dy < o.y || dy >= o.y + o.h) continue;
      const uint8_t* zr = FDodatki.Wiersz(sy);
      uint8_t* ce = wynik.Wiersz(dy);
      for (int i = 0; i < t.szerokosc; ++i) {
        const int sx = t.zrodloX + i, dx = t.x + i;
        if (sx < 0 || sx >= FDodatki.Szerokosc() || dx < o.x || dx >= o.x + o.w) continue;
        const uint8_t* s = zr + 3 * sx;
        if (s[0] == Niebieski(CzystyNiebieski) && s[1] == 0 && s[2] == 0) continue;
        uint8_t* d = ce + 3 * dx;
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
      }
    }
    if (t.sznurX == 0 || t.sznurY == 0) continue;
    // The plate hangs on the button nearest below its hanging point, unless a larger plate
    // covers that button.
    const double hx = t.x + t.szerokosc / 2, hy = t.y - 20;
    bool jest = false;
    int lewo = 0, prawo = 0, gora = 0;
    for (const TPrzycisk& p : FPrzyciski) {
      if (p.Rodzaj().najazdowy) continue;
      const TPunktPulpitu b = PozycjaSiatki(p.x, p.y);
      const int pokrycie = PokrycieTabliczkami(b.x, b.y);
      if (std::hypot(hx - (b.x - 1), hy - (b.y - 1)) < 20.0 && pokrycie < 2) {
        const int k = pokrycie == 1 ? Round32((p.rozmiar + 1) * 0.6) : Round32(p.rozmiar * 0.6);
        lewo = b.x - 1 - k;
        prawo = b.x - 1 + k;
        gora = b.y - 1 - k;
        jest = true;
      }
    }
    if (jest) {
      RysujOdcinek(wynik, 0, float(t.x + t.sznurX), float(t.y + t.sznurY), float(lewo),
                   float(gora), 0.5f, o);
      RysujOdcinek(wynik, 0, float(t.x + t.szerokosc - t.sznurX - 1), float(t.y + t.sznurY),
                   float(prawo), float(gora), 0.5f, o);
    }
  }
}

void TPulpit::RysujLampe(int sx, int sy, Bitmap24& cel, const Bitmap24& zrodlo, int odchylka,
                         int orientacja, int rozmiar, int dy, int dx) {
  if (rozmiar <= 0) return;
  // Without a sheet (a host that decodes no pictures) the cell stays white whatever is done to
  // it, and white is what the key leaves out: nothing is drawn.
  if (zrodlo.Pusty()) {
    if (&cel == &FTlo) Zmieniono(dx, dy, rozmiar, rozmiar);
    return;
  }
  // Parts of the cell outside the sheet are white, that is transparent.
  RysujKomorke(zrodlo, sx, sy, rozmiar, orientacja, LosoweSz ? odchylka : 0, cel, dx, dy);
  if (&cel == &FTlo) Zmieniono(dx, dy, rozmiar, rozmiar);
}

void TPulpit::RysujSLight(const TLampaS& l, int kolumna) {
  const TPunktPulpitu p = PozycjaSiatki(l.x, l.y);
  RysujLampe(13 * kolumna, 13 * l.wiersz, FTlo, FPodswKn, 0, l.orientacja, 13, p.y - 7, p.x - 7);
}

void TPulpit::RysujDLight(const TLampaD& l, int c) {
  const TPunktPulpitu p = PozycjaModulu(l.x, l.y);
  int sx, sy, odchylka = 0;
  switch (l.rodzaj) {
    case 12: sx = 37 * c; sy = 444; break;
    case 13: sx = 37 * c + 74; sy = 444; break;
    case 14: sx = 37 * c; sy = 481; break;
    case 15: sx = 37 * c + 74; sy = 481; break;
    case 16: sx = 37 * c; sy = 518; break;
    case 17: sx = 37 * c + 74; sy = 518; break;
    default:
      if (l.rodzaj < 0 || l.rodzaj > 17) return;  // no cell for these kinds
      sx = (c == 1 && l.alternatywna) ? 3 * 37 : 37 * c;
      sy = 37 * l.rodzaj;
      if (c >= 1) odchylka = l.odchylka;
      break;
  }
  RysujLampe(sx, sy, FTlo, FPodswSz, odchylka, l.orientacja, 37, p.y, p.x);
}

void TPulpit::RysujLicznik(int n) {
  if (n < 0 || n >= int(FLiczniki.size())) return;
  const TLicznik& l = FLiczniki[n];
  const TPunktPulpitu c = PozycjaModulu(l.x, l.y);
  // Wheels from the units up; digits above the hundred-thousands are dropped.
  int cyfra[6] = {0, 0, 0, 0, 0, 0};
  if (l.wartosc > 0) {
    int v = l.wartosc % 1000000;
    for (int i = 0; i < 6; ++i, v /= 10) cyfra[i] = v % 10;
  }
  // An armed counter shows its units wheel, and every wheel above a run of nines, half turned.
  bool pol[6];
  bool dziewiatki = true;
  for (int i = 0; i < 6; ++i) {
    pol[i] = l.napiety && dziewiatki;
    dziewiatki = dziewiatki && cyfra[i] == 9;
  }
  int kola, krok, szer, ox, oy;
  switch (l.typ) {
    case 0: kola = 5; krok = 4; szer = 21; ox = 8; oy = 13; break;
    case 1:
    case 2: kola = 5; krok = 4; szer = 21; ox = 8; oy = 15; break;
    case 3: kola = 4; krok = 5; szer = 20; ox = 8; oy = 15; break;
    default: kola = 6; krok = 4; szer = 25; ox = 6; oy = 9; break;
  }
  // wiersz: 0 the digits, +1 / -1 the neighbouring digits of a type 2 counter; przesuniecie: how
  // many glyph rows are cut off at the top.
  auto pasek = [&](int wysokosc, int wiersz, int przesuniecie) {
    Bitmap24 b(szer, wysokosc, Bialy);
    for (int j = 0; j < kola; ++j) {
      const int i = kola - 1 - j;  // wheel index from the units
      const int d = (cyfra[i] + wiersz + 10) % 10;
      KopiujProstokat(FPodswKn, 144 + 4 * d, (pol[i] ? 107 : 110) + przesuniecie, 5, wysokosc, b,
                      krok * j, 0);
    }
    return b;
  };
  Bitmap24 glowny = pasek(7, 0, 0);
  KopiujProstokat(glowny, 0, 0, szer, 7, FTlo, c.x + ox, c.y + oy);
  Zmieniono(c.x + ox, c.y + oy, szer, 7);
  if (l.typ == 2) {
    Bitmap24 gorny = pasek(5, 1, 2);
    KopiujProstokat(gorny, 0, 0, szer, 5, FTlo, c.x + 8, c.y + 11);
    Zmieniono(c.x + 8, c.y + 11, szer, 5);
    Bitmap24 dolny = pasek(5, -1, 0);
    KopiujProstokat(dolny, 0, 0, szer, 5, FTlo, c.x + 8, c.y + 21);
    Zmieniono(c.x + 8, c.y + 21, szer, 5);
  }
  FOdswiez = true;
}

void TPulpit::RysujWielokat(const std::vector<float>& X, const std::vector<float>& Y,
                           Bitmap24& bmp, TKolor kolor, float szerokoscPiora) {
  const size_t n = std::min(X.size(), Y.size());
  if (n == 0) return;
  std::vector<TPunktPulpitu> p(n);
  for (size_t i = 0; i < n; ++i) p[i] = {Round32(X[i]), Round32(Y[i])};
  WypelnijWielokat(bmp, p, kolor);
  for (size_t i = 0; i < n; ++i) {
    const TPunktPulpitu& a = p[i];
    const TPunktPulpitu& b = p[(i + 1) % n];
    RysujOdcinek(bmp, kolor, float(a.x), float(a.y), float(b.x), float(b.y), szerokoscPiora);
  }
  if (&bmp == &FTlo) {
    // The edges reach half the pen's width and the blend's pixel beyond the points.
    const int zapas = int(std::ceil(std::fabs(szerokoscPiora))) + 2;
    int x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (const TPunktPulpitu& q : p) x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    Zmieniono(x0 - zapas, y0 - zapas, x1 - x0 + 2 * zapas + 1, y1 - y0 + 2 * zapas + 1);
  }
}

void TPulpit::RysujKlatke(const TAnimacja& a, int klatka) {
  // One rule for where a frame lies in `Dodatki`, whoever draws it.
  int sx = a.zrodloX, sy = a.zrodloY;
  if (a.uklad == 0)
    sx += a.szerokosc * klatka;
  else if (a.uklad < 2)
    sy += a.wysokosc * klatka;
  else {
    sx += (klatka % a.uklad) * a.szerokosc;
    sy += (klatka / a.uklad) * a.wysokosc;
  }
  KopiujZKluczem(FDodatki, sx, sy, a.szerokosc, a.wysokosc, FTlo, a.x, a.y, Bialy);
  Zmieniono(a.x, a.y, a.szerokosc, a.wysokosc);
}

}  // namespace lumo
