// The state file's section "rozkład": the timetable's index and trains, the running records,
// the countdown to the next pass over them and the train list's filters.
#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

#include "app/core/Ewidencja.h"
#include "app/core/PociagiDodatkowe.h"
#include "app/core/StanSymulacji.h"
#include "app/core/TStacja.h"
#include "platform/PamiecTekstow.h"
#include "platform/PolaBloku.h"
#include "posts/PostRPosterunki.h"
#include "posts/TPostR.h"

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

constexpr std::array<std::string TPociagRozkladu::*, 2> KodyPociagu = {&TPociagRozkladu::KodOd,
                                                                      &TPociagRozkladu::KodDo};

constexpr std::array<std::string TIndeksRozkladu::*, 5> TekstyIndeksu = {
    &TIndeksRozkladu::Numer, &TIndeksRozkladu::Postoje, &TIndeksRozkladu::Oczekiwanie, &TIndeksRozkladu::NowyNumer,
    &TIndeksRozkladu::Pole27};

// A record's texts one after another; written through the bytes the last save kept of them
// (`pamiec`, none when reading).
template <class K, class R, size_t N>
void Teksty(K& k, R& r, const std::array<std::string std::remove_const_t<R>::*, N>& pola, TPamiecTekstow* pamiec) {
  if constexpr (K::Odczyt)
    for (auto pole : pola) k.Tekst(r.*pole);
  else
    k.Teksty(*pamiec, r, pola);
}

template <class K, class R>
void PolaIndeksu(K& k, R& r, TPamiecTekstow* pamiec) {
  Teksty(k, r, TekstyIndeksu, pamiec);
  k(r.Odjazd);
  for (auto* f : {&r.Blisko, &r.Widziany, &r.Przyjezdza, &r.Minus}) k(*f);
  k(r.Sklad);
  k(r.Odliczanie);
}

// A record not in use takes its one byte.
template <class K, class P>
void PolaPociagu(K& k, P& p, TPamiecTekstow* pamiec) {
  k(p.WUzyciu);
  if (!p.WUzyciu) return;
  Lista(k, p.Dni, [](auto& k, auto& d) { k(d); });
  k(p.CzasOdniesienia);
  k(p.Rozpoczyna);
  k(p.Konczy);
  k(p.Zapis1);
  k(p.Kolor);
  Teksty(k, p, TekstyPociagu, pamiec);
  k(p.Rodzaj);
  for (auto* f : {&p.Arkusz, &p.Lista, &p.FlagaC, &p.Zapis2}) k(*f);
  k(p.Skrajnia);
  k(p.TWR);
  k(p.Procent);
  Teksty(k, p, KodyPociagu, pamiec);
}

template <class K, class R>
void PolaZapisuRuchu(K& k, R& r) {
  k(r.Pociag);
  k(r.OdliczanieZastosowania);
  k(r.OdliczaniePotwierdzenia);
  for (auto* b : {&r.Dzien, &r.Skrajnia, &r.TWR, &r.Potwierdzony, &r.Kursuje, &r.NieKursuje, &r.CzekaKursuje,
                  &r.CzekaNieKursuje, &r.Widoczny, &r.Wybrany, &r.Aktywny, &r.Rezerwa})
    k(*b);
  for (auto* d : {&r.Wiek, &r.WiekOczekiwany, &r.OpoznieniePrzyjazdu, &r.OpoznienieOdjazdu, &r.PotwPrzyjazdu,
                  &r.PotwOdjazdu})
    k(*d);
}

// The section's fields; W is the host's lists seen under the staged state's names when writing,
// the staged state itself when reading.
template <class K, class W>
void PolaRozkladu(K& k, W& w, TPamiecTekstow* pamiec = nullptr) {
  Lista(k, w.IndeksRozkladu, [pamiec](auto& k, auto& r) { PolaIndeksu(k, r, pamiec); });
  Lista(k, w.PociagiRozkladu, [pamiec](auto& k, auto& p) { PolaPociagu(k, p, pamiec); });
  Lista(k, w.Zapisy, [](auto& k, auto& r) { PolaZapisuRuchu(k, r); });
  k(w.OdswiezSEPE);
  k(w.Filtr.Rodzaj);
  k(w.Filtr.Potwierdzenie);
  k.Tekst(w.Filtr.Numer);
}

struct TWidokRozkladu {
  const std::vector<TIndeksRozkladu>& IndeksRozkladu;
  const std::vector<TPociagRozkladu>& PociagiRozkladu;
  const std::vector<TZapisRuchu>& Zapisy;
  const int32_t& OdswiezSEPE;
  const TFiltrListy& Filtr;
};

}  // namespace

void ZapiszRozkladStanu(TStacja& s, TZapisStrumienia& z) {
  const TEwidencja& e = *s.Ewidencja;
  const TWidokRozkladu w{s.IndeksRozkladu, s.PociagiRozkladu, e.Zapisy, e.OdswiezSEPE, e.Filtr};
  TZapisBloku k(z);
  s.PamiecRozkladuZapisu.Zacznij();
  PolaRozkladu(k, w, &s.PamiecRozkladuZapisu);
  s.PamiecRozkladuZapisu.Zakoncz();
}

bool WczytajRozkladStanu(TStacja&, TOdczytStrumienia& o, TWczytanyStan& w) {
  TOdczytBloku k(o, "rozkładu");
  PolaRozkladu(k, w);
  for (const TPociagRozkladu& p : w.PociagiRozkladu)
    for (const uint8_t d : p.Dni)
      if (d > 6) Odmow("Niewłaściwy dzień kursowania pociągu (" + std::to_string(d) + ").");
  for (const TZapisRuchu& r : w.Zapisy) {
    if (r.Pociag < 0 || static_cast<size_t>(r.Pociag) >= w.PociagiRozkladu.size())
      Odmow("Zapis ruchu pociągu spoza rozkładu (" + std::to_string(r.Pociag) + ").");
    if (r.Dzien > 6) Odmow("Niewłaściwy dzień zapisu ruchu (" + std::to_string(r.Dzien) + ").");
  }
  if (w.Filtr.Rodzaj < 1 || w.Filtr.Rodzaj > 5 || w.Filtr.Potwierdzenie < 6 || w.Filtr.Potwierdzenie > 8)
    Odmow("Niewłaściwy filtr listy pociągów (" + std::to_string(w.Filtr.Rodzaj) + ", " +
          std::to_string(w.Filtr.Potwierdzenie) + ").");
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
  for (size_t k = 0; k < w.LiniePosterunkow.size(); ++k)
    if (w.LiniePosterunkow[k]) s.LiniePosterunkow[k] = std::move(*w.LiniePosterunkow[k]);
}

int PrzygotujRozkladyPosterunkow(TStacja& s, TWczytanyStan& w) {
  // The trains called in reach their neighbours in the order they were called in, the order
  // they stand in the timetable; a post given its lines in that order sorts its trains as the
  // one that took them one by one did, so the block's countdowns fall on the same trains.
  std::array<std::vector<std::string>, 4> dodane;
  for (size_t i = s.PociagowRozkladu; i < w.PociagiRozkladu.size(); ++i) {
    const TPociagRozkladu& p = w.PociagiRozkladu[i];
    if (std::optional<std::string> l = LiniaPrzyjazdu(p))
      for (size_t k = 0; k < KodyPosterunkow.size(); ++k)
        if (p.KodOd == KodyPosterunkow[k]) dodane[k].push_back(std::move(*l));
  }
  const auto posterunki = s.Posterunki();
  for (size_t i = 0; i < PosterunkiStacji.size(); ++i) {
    size_t k = 0;
    while (k < KodyPosterunkow.size() && PosterunkiStacji[i].Kod != KodyPosterunkow[k]) ++k;
    if (k == KodyPosterunkow.size()) {
      if (!posterunki[i]->RozkladStanu(nullptr)) return static_cast<int>(i);
      continue;
    }
    const std::vector<std::string>& ma = s.LiniePosterunkow[k];
    const size_t baza = std::min(s.LiniiPosterunkow[k], ma.size());
    // A post that holds these lines already keeps its timetable as it runs it.
    const auto doBazy = ma.begin() + static_cast<long>(baza);
    if (ma.size() == baza + dodane[k].size() && std::equal(dodane[k].begin(), dodane[k].end(), doBazy)) {
      if (!posterunki[i]->RozkladStanu(nullptr)) return static_cast<int>(i);
      continue;
    }
    std::vector<std::string> linie(ma.begin(), doBazy);
    linie.insert(linie.end(), std::make_move_iterator(dodane[k].begin()), std::make_move_iterator(dodane[k].end()));
    if (!posterunki[i]->RozkladStanu(&linie)) return static_cast<int>(i);
    w.LiniePosterunkow[k] = std::move(linie);
  }
  return -1;
}

}  // namespace lumo
