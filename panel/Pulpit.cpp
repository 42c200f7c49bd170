// The panel object, its pictures and its painting: grid positions, lamp cells with their
// brightness offset and orientation, counters, the composed picture with plates and cords.
#include "panel/Pulpit.h"

#include <algorithm>
#include <cmath>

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

void TPulpit::UstawTlo(const Bitmap24& obraz) {
  FTlo = obraz;
  FOdswiez = true;
}
void TPulpit::UstawDodatki(const Bitmap24& obraz) { FDodatki = obraz; }
void TPulpit::UstawPodswSz(const Bitmap24& obraz) { FPodswSz = obraz; }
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
  for (const TTabliczka& t : FTabliczki) {
    for (int j = 0; j < t.wysokosc; ++j) {
      const int sy = t.zrodloY + j, dy = t.y + j;
      if (sy < 0 || sy >= FDodatki.Wysokosc() || dy < 0 || dy >= wynik.Wysokosc()) continue;
      const uint8_t* zr = FDodatki.Wiersz(sy);
      uint8_t* ce = wynik.Wiersz(dy);
      for (int i = 0; i < t.szerokosc; ++i) {
        const int sx = t.zrodloX + i, dx = t.x + i;
        if (sx < 0 || sx >= FDodatki.Szerokosc() || dx < 0 || dx >= wynik.Szerokosc()) continue;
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
                   float(gora), 0.5f);
      RysujOdcinek(wynik, 0, float(t.x + t.szerokosc - t.sznurX - 1), float(t.y + t.sznurY),
                   float(prawo), float(gora), 0.5f);
    }
  }
}

void TPulpit::RysujLampe(int sx, int sy, Bitmap24& cel, const Bitmap24& zrodlo, int odchylka,
                         int orientacja, int rozmiar, int dy, int dx) {
  if (rozmiar <= 0) return;
  // Parts of the cell outside the sheet stay white, that is transparent.
  FKomorka.ZmienRozmiar(rozmiar, rozmiar, Bialy);
  FKomorka.Wypelnij(Bialy);
  KopiujProstokat(zrodlo, sx, sy, rozmiar, rozmiar, FKomorka, 0, 0);
  if (odchylka != 0 && LosoweSz) ZmienJasnosc(FKomorka, odchylka);
  switch (orientacja) {
    case 1: ObrocWPrawo(FKomorka); break;
    case 2:
      OdbijPoziomo(FKomorka);
      OdbijPionowo(FKomorka);
      break;
    case 3: ObrocWLewo(FKomorka); break;
    case 4: OdbijPoziomo(FKomorka); break;
    case 5:
      OdbijPoziomo(FKomorka);
      ObrocWPrawo(FKomorka);
      break;
    case 6: OdbijPionowo(FKomorka); break;
    case 7:
      OdbijPoziomo(FKomorka);
      ObrocWLewo(FKomorka);
      break;
    default: break;
  }
  KopiujZKluczem(FKomorka, 0, 0, rozmiar, rozmiar, cel, dx, dy, Bialy);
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
  if (l.typ == 2) {
    Bitmap24 gorny = pasek(5, 1, 2);
    KopiujProstokat(gorny, 0, 0, szer, 5, FTlo, c.x + 8, c.y + 11);
    Bitmap24 dolny = pasek(5, -1, 0);
    KopiujProstokat(dolny, 0, 0, szer, 5, FTlo, c.x + 8, c.y + 21);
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
}

}  // namespace lumo
