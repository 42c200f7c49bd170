// The panel's periodic step: needles, blinking animations and lamps, the repaint, the lamps'
// colour delays and, on the first run, the report of every latching button.
#include <algorithm>
#include <cmath>

#include "panel/Pulpit.h"

namespace lumo {

namespace {

constexpr TKolor Bialy = 0xFFFFFF;

// A gauge's colour field holds a colour value; only its low three bytes are a colour.
TKolor KolorWskazowki(int32_t kolor) { return TKolor(uint32_t(kolor) & 0xFFFFFF); }

}  // namespace

void TPulpit::Odswiez(int32_t dt, double czas) {
  FZegar = czas;
  OdswiezMierniki(dt);
  OdswiezAnimacje();
  MigajLampamiS();
  MigajLampamiD();
  if (FOdswiez) {
    RysujTrzymane();
    Paint();
    FOdswiez = false;
  }
  KoncowkiOpoznien(dt);
  if (FPierwszyTakt) ZglosZatrzaskowe();
}

// Each needle moves towards its target and is drawn anew over its box's clean background.
void TPulpit::OdswiezMierniki(int32_t dt) {
  for (TMiernik& m : FMierniki) {
    if (m.wartosc == m.cel && !m.doNarysowania) continue;
    m.doNarysowania = false;
    if (m.szybkosc <= 0) {
      m.wartosc = m.cel;
    } else {
      if (std::fabs(double(m.wartosc) - m.cel) < 0.01) m.wartosc = m.cel;
      if (m.wartosc == -1.0f) m.wartosc = m.cel;
      // Each tick covers the fraction dt / (50 T) of the way left, never overshooting.
      const double krok = double(dt) / (50.0 * m.szybkosc);
      if (m.wartosc < m.cel)
        m.wartosc = float(std::min(m.wartosc + (double(m.cel) - m.wartosc) * krok, double(m.cel)));
      if (m.wartosc > m.cel)
        m.wartosc = float(std::max(m.wartosc + (double(m.cel) - m.wartosc) * krok, double(m.cel)));
    }
    RysujMiernik(m);
    FOdswiez = true;
  }
}

void TPulpit::RysujMiernik(const TMiernik& m) {
  KopiujProstokat(FMagazynMiernikow, m.magazynX, 0, m.szerokosc, m.wysokosc, FTlo, m.x, m.y);
  const double a = (double(m.katKoncowy) - m.katPoczatkowy) * m.wartosc + m.katPoczatkowy;
  const double X = m.x + m.osX, Y = m.y + m.osY;
  // The box, and the needle wherever it points: a square about its axis.
  Zmieniono(m.x, m.y, m.szerokosc, m.wysokosc);
  const double zasieg = std::fabs(double(m.dlugosc)) + std::fabs(double(m.szerokoscWskazowki)) + 4;
  if (zasieg < 1e6)
    Zmieniono(int(std::floor(X - zasieg)), int(std::floor(Y - zasieg)), int(2 * zasieg) + 2, int(2 * zasieg) + 2);
  const TKolor kolor = KolorWskazowki(m.kolor);
  const double ca = std::cos(a), sa = std::sin(a);
  if (m.szerokoscWskazowki > 0) {
    RysujOdcinek(FTlo, kolor, float(X), float(Y), float(X + m.dlugosc * ca),
                 float(Y - m.dlugosc * sa), m.szerokoscWskazowki);
  } else {
    RysujOdcinek(FTlo, kolor, float(X), float(Y), float(X + (m.dlugosc - 6) * ca),
                 float(Y - (m.dlugosc - 6) * sa), std::fabs(m.szerokoscWskazowki));
    const double bx = X + (m.dlugosc - 8) * ca, by = Y - (m.dlugosc - 8) * sa;
    const std::vector<float> px = {float(bx), float(bx + 3 * std::cos(a - 0.5)),
                                   float(X + (m.dlugosc - 2) * ca),
                                   float(bx + 3 * std::cos(a + 0.5))};
    const std::vector<float> py = {float(by), float(by - 3 * std::sin(a - 0.5)),
                                   float(Y - (m.dlugosc - 2) * sa),
                                   float(by - 3 * std::sin(a + 0.5))};
    RysujWielokat(px, py, FTlo, kolor);
  }
  if (m.nakladkaX != -1)
    KopiujZKluczem(FDodatki, m.nakladkaX, m.nakladkaY, m.szerokosc, m.wysokosc, FTlo, m.x, m.y,
                   Bialy);
}

// Blinking animations show the frame of the blink's phase.
void TPulpit::OdswiezAnimacje() {
  for (TAnimacja& a : FAnimacje) {
    if (a.tryb == 0 || a.klatek <= 1) continue;
    a.poprzedniaKlatka = a.klatka;
    a.klatka = FazaMigania(a.faza, a.tryb == 2) ? 1 : 0;
    // A faulty animation keeps its last picture while its frame number still changes.
    if (a.klatka != a.poprzedniaKlatka && !a.usterka) {
      RysujKlatke(a, a.klatka);
      FOdswiez = true;
    }
  }
}

void TPulpit::MigajLampamiS() {
  for (TLampaS& l : FLampyS) {
    if (!l.miga) continue;
    const int stary = l.stan;
    if (FazaMigania(l.faza, false)) {
      if (l.stan != l.stanZapalony) l.stan = l.stanZapalony;
    } else if (l.specjalna) {
      if (l.stan != 0) l.stan = 0;
    } else if (l.stan != l.stanZapalony - 1) {
      l.stan = l.stanZapalony - 1;
    }
    const int widok = WidokSLight(l.stan, l.usterki, l.specjalna);
    if (l.stan != stary && WidokSLight(stary, l.usterki, l.specjalna) != widok) {
      RysujSLight(l, widok);
      const TPunktPulpitu p = PozycjaSiatki(l.x, l.y);
      OdswiezPlomby(p.x - 7, p.y - 7, 0);
      FOdswiez = true;
    }
  }
}

// Blinking lamps and lamp groups: lit in the blink's first phase, dark in the second.
void TPulpit::MigajLampamiD() {
  for (TLampaD& l : FLampyD) {
    if (!l.miga) continue;
    const int stary = l.kolor;
    if (FazaMigania(l.faza, false)) {
      if (l.kolor != l.kolorMigania) l.kolor = l.kolorMigania;
    } else if (l.kolor != 0) {
      l.kolor = 0;
    }
    if (l.kolor != stary) PrzerysujDLight(l, stary, l.usterki, l.kolor);
  }

  for (TGrupaLamp& g : FGrupy) {
    if (!g.miga) continue;
    const int stary = g.kolor;
    if (FazaMigania(g.faza, false)) {
      if (g.kolor != g.kolorMigania) g.kolor = g.kolorMigania;
    } else if (g.kolor != 0) {
      g.kolor = 0;
    }
    if (g.kolor != stary)
      for (TLampaD& l : g.elementy) PrzerysujDLight(l, stary, l.usterki, g.kolor);
  }
}

void TPulpit::KoncowkiOpoznien(int32_t dt) {
  // Colour delays end here; what they draw reaches the screen with a later repaint.
  for (TLampaD& l : FLampyD) {
    if (l.opoznienie <= 0) continue;
    l.opoznienie = std::max(0, l.opoznienie - dt);
    if (l.opoznienie != 0) continue;
    const int stary = l.kolor;
    l.kolor = l.kolorOczekujacy;
    l.kolorOczekujacy = 0;
    PrzerysujDLight(l, stary, l.usterki, l.kolor);
    FOdswiez = true;
  }
  for (TGrupaLamp& g : FGrupy) {
    if (g.opoznienie <= 0) continue;
    g.opoznienie = std::max(0, g.opoznienie - dt);
    if (g.opoznienie != 0) continue;
    const int stary = g.kolor;
    g.kolor = g.kolorOczekujacy;
    g.kolorOczekujacy = 0;
    for (TLampaD& l : g.elementy) PrzerysujDLight(l, stary, l.usterki, g.kolor);
    FOdswiez = true;
  }
}

// On the first run after a load the host learns where every latching button stands.
void TPulpit::ZglosZatrzaskowe() {
  for (size_t n = 0; n < FPrzyciski.size(); ++n) {
    const TPrzycisk& p = FPrzyciski[n];
    if (!p.Rodzaj().zatrzaskowy) continue;
    if (p.wcisniety) {
      if (OnWcisn) OnWcisn(this, int(n));
    } else if (OnWyc) {
      OnWyc(this, int(n));
    }
  }
  FPierwszyTakt = false;
}

}  // namespace lumo
