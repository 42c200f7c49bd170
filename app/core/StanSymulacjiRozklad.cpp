// The state file's section "rozkład": the timetable's index and trains, the running records,
// the countdown to the next pass over them and the train list's filters.
#include <array>

#include "app/core/Ewidencja.h"
#include "app/core/StanSymulacji.h"
#include "app/core/TStacja.h"
#include "comms/PolaStanu.h"

namespace lumo {

namespace {

void Odmow(const std::string& opis) { throw TBladStrumienia(opis); }

// The texts of a timetable train, in the order the file keeps them.
constexpr std::array<std::string TPociagRozkladu::*, 21> TekstyPociagu = {
    &TPociagRozkladu::Kategoria, &TPociagRozkladu::KategoriaBezPrzewoznika, &TPociagRozkladu::Przewoznik,
    &TPociagRozkladu::Numer,     &TPociagRozkladu::Nazwa,        &TPociagRozkladu::OdjazdS,
    &TPociagRozkladu::Przyjazd,  &TPociagRozkladu::Tor,          &TPociagRozkladu::PostojPrzecinek,
    &TPociagRozkladu::PostojDwukropek, &TPociagRozkladu::Odjazd, &TPociagRozkladu::PrzyjazdS,
    &TPociagRozkladu::Od,        &TPociagRozkladu::Do,           &TPociagRozkladu::Uwagi,
    &TPociagRozkladu::Ladunek,   &TPociagRozkladu::Uwagi2,       &TPociagRozkladu::Typ,
    &TPociagRozkladu::RodzajRozkladu, &TPociagRozkladu::DniTekst, &TPociagRozkladu::DniIUwagi,
};

// The smallest image of a list item, against which a count is checked.
constexpr size_t MinIndeksu = 5 * 4 + 4 + 4 + 2 * 4;
constexpr size_t MinPociagu = 1;
constexpr size_t RozmiarZapisuRuchu = 72;

void ZapiszIndeks(TZapisStrumienia& z, const TIndeksRozkladu& r) {
  z.String(r.Numer);
  z.String(r.Postoje);
  z.String(r.Oczekiwanie);
  z.String(r.NowyNumer);
  z.String(r.Pole27);
  z.Single(r.Odjazd);
  z.Boolean(r.Blisko);
  z.Boolean(r.Widziany);
  z.Boolean(r.Przyjezdza);
  z.Boolean(r.Minus);
  z.Integer(r.Sklad);
  z.Integer(r.Odliczanie);
}

TIndeksRozkladu CzytajIndeks(TCzytnikStanu& c, TOdczytStrumienia& o) {
  TIndeksRozkladu r;
  r.Numer = c.Tekst();
  r.Postoje = c.Tekst();
  r.Oczekiwanie = c.Tekst();
  r.NowyNumer = c.Tekst();
  r.Pole27 = c.Tekst();
  r.Odjazd = o.Single();
  r.Blisko = c.Flaga();
  r.Widziany = c.Flaga();
  r.Przyjezdza = c.Flaga();
  r.Minus = c.Flaga();
  r.Sklad = o.Integer();
  r.Odliczanie = o.Integer();
  return r;
}

void ZapiszPociag(TZapisStrumienia& z, const TPociagRozkladu& p) {
  z.Boolean(p.WUzyciu);
  if (!p.WUzyciu) return;
  z.Integer(static_cast<int32_t>(p.Dni.size()));
  for (uint8_t d : p.Dni) z.Byte(d);
  z.Double(p.CzasOdniesienia);
  z.Boolean(p.Rozpoczyna);
  z.Boolean(p.Konczy);
  z.Boolean(p.Zapis1);
  z.Integer(p.Kolor);
  for (auto pole : TekstyPociagu) z.String(p.*pole);
  z.Byte(p.Rodzaj);
  z.Boolean(p.Arkusz);
  z.Boolean(p.Lista);
  z.Boolean(p.FlagaC);
  z.Boolean(p.Zapis2);
  z.Byte(p.Skrajnia);
  z.Byte(p.TWR);
  z.Byte(p.Procent);
  z.String(p.KodOd);
  z.String(p.KodDo);
}

// A record not in use takes its one byte.
TPociagRozkladu CzytajPociag(TCzytnikStanu& c, TOdczytStrumienia& o) {
  TPociagRozkladu p;
  p.WUzyciu = c.Flaga();
  if (!p.WUzyciu) return p;
  p.Dni.assign(static_cast<size_t>(o.Licznik(1)), 0);
  for (uint8_t& d : p.Dni) {
    d = o.Byte();
    if (d > 6) Odmow("Niewłaściwy dzień kursowania pociągu (" + std::to_string(d) + ").");
  }
  p.CzasOdniesienia = o.Double();
  p.Rozpoczyna = c.Flaga();
  p.Konczy = c.Flaga();
  p.Zapis1 = c.Flaga();
  p.Kolor = o.Integer();
  for (auto pole : TekstyPociagu) p.*pole = c.Tekst();
  p.Rodzaj = o.Byte();
  p.Arkusz = c.Flaga();
  p.Lista = c.Flaga();
  p.FlagaC = c.Flaga();
  p.Zapis2 = c.Flaga();
  p.Skrajnia = o.Byte();
  p.TWR = o.Byte();
  p.Procent = o.Byte();
  p.KodOd = c.Tekst();
  p.KodDo = c.Tekst();
  return p;
}

void ZapiszZapisRuchu(TZapisStrumienia& z, const TZapisRuchu& r) {
  z.Integer(r.Pociag);
  z.Integer(r.OdliczanieZastosowania);
  z.Integer(r.OdliczaniePotwierdzenia);
  for (uint8_t b : {r.Dzien, r.Skrajnia, r.TWR, r.Potwierdzony, r.Kursuje, r.NieKursuje, r.CzekaKursuje,
                    r.CzekaNieKursuje, r.Widoczny, r.Wybrany, r.Aktywny, r.Rezerwa})
    z.Byte(b);
  for (double d : {r.Wiek, r.WiekOczekiwany, r.OpoznieniePrzyjazdu, r.OpoznienieOdjazdu, r.PotwPrzyjazdu,
                   r.PotwOdjazdu})
    z.Double(d);
}

TZapisRuchu CzytajZapisRuchu(TOdczytStrumienia& o, size_t pociagow) {
  TZapisRuchu r;
  r.Pociag = o.Integer();
  if (r.Pociag < 0 || static_cast<size_t>(r.Pociag) >= pociagow)
    Odmow("Zapis ruchu pociągu spoza rozkładu (" + std::to_string(r.Pociag) + ").");
  r.OdliczanieZastosowania = o.Integer();
  r.OdliczaniePotwierdzenia = o.Integer();
  for (uint8_t* b : {&r.Dzien, &r.Skrajnia, &r.TWR, &r.Potwierdzony, &r.Kursuje, &r.NieKursuje, &r.CzekaKursuje,
                     &r.CzekaNieKursuje, &r.Widoczny, &r.Wybrany, &r.Aktywny, &r.Rezerwa})
    *b = o.Byte();
  if (r.Dzien > 6) Odmow("Niewłaściwy dzień zapisu ruchu (" + std::to_string(r.Dzien) + ").");
  for (double* d : {&r.Wiek, &r.WiekOczekiwany, &r.OpoznieniePrzyjazdu, &r.OpoznienieOdjazdu, &r.PotwPrzyjazdu,
                    &r.PotwOdjazdu})
    *d = o.Double();
  return r;
}

}  // namespace

void ZapiszRozkladStanu(TStacja& s, TZapisStrumienia& z) {
  z.Integer(static_cast<int32_t>(s.IndeksRozkladu.size()));
  for (const TIndeksRozkladu& r : s.IndeksRozkladu) ZapiszIndeks(z, r);
  z.Integer(static_cast<int32_t>(s.PociagiRozkladu.size()));
  for (const TPociagRozkladu& p : s.PociagiRozkladu) ZapiszPociag(z, p);
  const TEwidencja& e = *s.Ewidencja;
  z.Integer(static_cast<int32_t>(e.Zapisy.size()));
  for (const TZapisRuchu& r : e.Zapisy) ZapiszZapisRuchu(z, r);
  z.Integer(e.OdswiezSEPE);
  z.Integer(e.Filtr.Rodzaj);
  z.Integer(e.Filtr.Potwierdzenie);
  z.String(e.Filtr.Numer);
}

bool WczytajRozkladStanu(TStacja&, TOdczytStrumienia& o, TWczytanyStan& w) {
  TCzytnikStanu c(o);
  w.IndeksRozkladu.clear();
  const int32_t wpisow = o.Licznik(MinIndeksu);
  w.IndeksRozkladu.reserve(static_cast<size_t>(wpisow));
  for (int32_t i = 0; i < wpisow; ++i) w.IndeksRozkladu.push_back(CzytajIndeks(c, o));
  w.PociagiRozkladu.clear();
  const int32_t pociagow = o.Licznik(MinPociagu);
  w.PociagiRozkladu.reserve(static_cast<size_t>(pociagow));
  for (int32_t i = 0; i < pociagow; ++i) w.PociagiRozkladu.push_back(CzytajPociag(c, o));
  w.Zapisy.clear();
  const int32_t zapisow = o.Licznik(RozmiarZapisuRuchu);
  w.Zapisy.reserve(static_cast<size_t>(zapisow));
  for (int32_t i = 0; i < zapisow; ++i) w.Zapisy.push_back(CzytajZapisRuchu(o, w.PociagiRozkladu.size()));
  w.OdswiezSEPE = o.Integer();
  w.Filtr.Rodzaj = o.Integer();
  w.Filtr.Potwierdzenie = o.Integer();
  if (w.Filtr.Rodzaj < 1 || w.Filtr.Rodzaj > 5 || w.Filtr.Potwierdzenie < 6 || w.Filtr.Potwierdzenie > 8)
    Odmow("Niewłaściwy filtr listy pociągów (" + std::to_string(w.Filtr.Rodzaj) + ", " +
          std::to_string(w.Filtr.Potwierdzenie) + ").");
  w.Filtr.Numer = c.Tekst();
  return true;
}

void ZatwierdzRozkladStanu(TStacja& s, TWczytanyStan& w) {
  // The running records keep their references to these two lists: they are filled in place.
  s.IndeksRozkladu = std::move(w.IndeksRozkladu);
  s.PociagiRozkladu = std::move(w.PociagiRozkladu);
  TEwidencja& e = *s.Ewidencja;
  e.Zapisy = std::move(w.Zapisy);
  e.OdswiezSEPE = w.OdswiezSEPE;
  // The loaded countdown decides the next pass; a pass requested before the load is forgotten.
  e.SEPEZaraz = false;
  if (w.ZPliku) e.Filtr = w.Filtr;
}

}  // namespace lumo
