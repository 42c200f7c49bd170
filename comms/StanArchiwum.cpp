#include "comms/StanArchiwum.h"

#include <string>

#include "comms/PolaStanu.h"

namespace lumo {

namespace {

// The least bytes a record takes: every text empty.
constexpr size_t RozmiarWiersza = 4 * 4 + 2;
constexpr size_t RozmiarWydania = 4 * 4 + 5 * 4;
constexpr size_t MinRozmiarO = 10 * RozmiarWiersza + 4 + 1 + RozmiarWydania;
constexpr size_t MinRozmiarS = 3 * RozmiarWiersza + 12 * 4 + 8 + RozmiarWydania;
constexpr size_t MinRozmiarN = 3 * RozmiarWiersza + 18 * 4 + 5 + RozmiarWydania;

template <size_t N>
void ZapiszWiersze(TZapisStrumienia& s, const std::array<TWierszOgraniczenia, N>& wiersze) {
  for (const TWierszOgraniczenia& w : wiersze) {
    s.String(w.KmOd);
    s.String(w.KmDo);
    s.String(w.Vmax);
    s.String(w.Powod);
    s.Boolean(w.JO);
    s.Boolean(w.DotCzola);
  }
}

template <size_t N>
void CzytajWiersze(TCzytnikStanu& c, std::array<TWierszOgraniczenia, N>& wiersze) {
  for (TWierszOgraniczenia& w : wiersze) {
    w.KmOd = c.Tekst();
    w.KmDo = c.Tekst();
    w.Vmax = c.Tekst();
    w.Powod = c.Tekst();
    w.JO = c.Flaga();
    w.DotCzola = c.Flaga();
  }
}

void ZapiszNumeryWydania(TZapisStrumienia& s, const TWydanieRozkazu& w) {
  s.Integer(w.NrArchiwum);
  s.Integer(w.NrRozkazu);
  s.Integer(w.NrMaszynisty);
  s.Integer(w.NrDruku);
}

void ZapiszNazwyWydania(TZapisStrumienia& s, const TWydanieRozkazu& w) {
  for (const std::string* t : {&w.Pociag, &w.Dyzurny, &w.Maszynista, &w.Godzina, &w.Dzien}) s.String(*t);
}

void CzytajNumeryWydania(TCzytnikStanu& c, TWydanieRozkazu& w) {
  w.NrArchiwum = c.Integer();
  w.NrRozkazu = c.Integer();
  w.NrMaszynisty = c.Integer();
  w.NrDruku = c.Integer();
}

void CzytajNazwyWydania(TCzytnikStanu& c, TWydanieRozkazu& w) {
  for (std::string* t : {&w.Pociag, &w.Dyzurny, &w.Maszynista, &w.Godzina, &w.Dzien}) *t = c.Tekst();
}

// The texts of the blanks S and N in their order in the file (F: the blank, const or not).
template <class F>
auto TekstyS(F& f) {
  return std::array{&f.Sygnal, &f.TorBezSem, &f.KmW5,  &f.Km,     &f.Powrot,    &f.Inne,
                    &f.SblOd,  &f.SblDo,     &f.SblTor, &f.OstPociag, &f.OstPrzybylDo, &f.OstGodz};
}
template <class F>
auto TekstyN(F& f) {
  return std::array{&f.Od,        &f.Do,        &f.TorZamkniety, &f.TorDwukierunkowy, &f.Sygnal, &f.TorBezSem,
                    &f.ZKierunku, &f.WKierunku, &f.TorSzlakowy,  &f.WjZToru,          &f.Posterunek, &f.Inne,
                    &f.SblOd,     &f.SblDo,     &f.SblTor,       &f.OstPociag,        &f.OstPrzybylDo, &f.OstGodz};
}
// The seven boxes of blank S, which follow its combo item.
template <class F>
auto PolaS(F& f) {
  return std::array{&f.Wjazd, &f.Sbl, &f.W5, &f.Zamkniety, &f.Zajety, &f.KmIPowrot, &f.Postoj};
}

// Each record's own place in the common sequence, once each, and the counter equal to the count:
// the numbering ArchiwizujRozkaz and WyczyscArchiwum keep.
void SprawdzNumeracje(const TArchiwumRozkazow& a) {
  const size_t razem = a.O.size() + a.S.size() + a.N.size();
  if (a.Licznik < 0 || static_cast<size_t>(a.Licznik) != razem)
    throw TOdmowaStanu("licznik archiwum rozkazów " + std::to_string(a.Licznik) + " przy " + std::to_string(razem) +
                       " rozkazach");
  std::vector<bool> zajety(razem, false);
  const auto sprawdz = [&](const TWydanieRozkazu& w) {
    if (w.NrArchiwum < 0 || static_cast<size_t>(w.NrArchiwum) >= razem || zajety[static_cast<size_t>(w.NrArchiwum)])
      throw TOdmowaStanu("numer archiwum rozkazu " + std::to_string(w.NrArchiwum));
    zajety[static_cast<size_t>(w.NrArchiwum)] = true;
  };
  for (const TArchRozO& r : a.O) sprawdz(r);
  for (const TArchRozS& r : a.S) sprawdz(r);
  for (const TArchRozN& r : a.N) sprawdz(r);
}

}  // namespace

void ZapiszArchiwumRozkazow(TZapisStrumienia& s, const std::vector<TArchRozO>& ro, const std::vector<TArchRozS>& rs,
                            const std::vector<TArchRozN>& rn, int32_t licznik) {
  s.Integer(static_cast<int32_t>(ro.size()));
  for (const TArchRozO& r : ro) {
    ZapiszWiersze(s, r.Wiersze);
    s.String(r.Inne);
    s.Boolean(r.TorZajety);
    ZapiszNumeryWydania(s, r);
    ZapiszNazwyWydania(s, r);
  }
  s.Integer(static_cast<int32_t>(rs.size()));
  for (const TArchRozS& r : rs) {
    ZapiszWiersze(s, r.Wiersze);
    for (const std::string* t : TekstyS(r)) s.String(*t);
    s.Byte(r.PoOtrzymaniu);
    for (const bool* b : PolaS(r)) s.Boolean(*b);
    ZapiszNumeryWydania(s, r);
    ZapiszNazwyWydania(s, r);
  }
  s.Integer(static_cast<int32_t>(rn.size()));
  for (const TArchRozN& r : rn) {
    ZapiszWiersze(s, r.Wiersze);
    for (const std::string* t : TekstyN(r)) s.String(*t);
    s.Byte(r.RodzajPosterunku);
    s.Byte(r.Warunek);
    s.Byte(r.PoOtrzymaniu);
    s.Boolean(r.Wjazd);
    s.Boolean(r.Sbl);
    ZapiszNumeryWydania(s, r);
    ZapiszNazwyWydania(s, r);
  }
  s.Integer(licznik);
}

TArchiwumRozkazow CzytajArchiwumRozkazow(TCzytnikStanu& c) {
  TArchiwumRozkazow a;
  a.O.resize(static_cast<size_t>(c.Licznik(MinRozmiarO)));
  for (TArchRozO& r : a.O) {
    CzytajWiersze(c, r.Wiersze);
    r.Inne = c.Tekst();
    r.TorZajety = c.Flaga();
    CzytajNumeryWydania(c, r);
    CzytajNazwyWydania(c, r);
  }
  a.S.resize(static_cast<size_t>(c.Licznik(MinRozmiarS)));
  for (TArchRozS& r : a.S) {
    CzytajWiersze(c, r.Wiersze);
    for (std::string* t : TekstyS(r)) *t = c.Tekst();
    r.PoOtrzymaniu = c.Pozycja(static_cast<int>(PozycjePoOtrzymaniu.size()));
    for (bool* b : PolaS(r)) *b = c.Flaga();
    CzytajNumeryWydania(c, r);
    CzytajNazwyWydania(c, r);
  }
  a.N.resize(static_cast<size_t>(c.Licznik(MinRozmiarN)));
  for (TArchRozN& r : a.N) {
    CzytajWiersze(c, r.Wiersze);
    for (std::string* t : TekstyN(r)) *t = c.Tekst();
    r.RodzajPosterunku = c.Pozycja(static_cast<int>(PozycjeRodzajuPosterunku.size()));
    r.Warunek = c.Pozycja(static_cast<int>(PozycjeWarunku.size()));
    r.PoOtrzymaniu = c.Pozycja(static_cast<int>(PozycjePoOtrzymaniu.size()));
    r.Wjazd = c.Flaga();
    r.Sbl = c.Flaga();
    CzytajNumeryWydania(c, r);
    CzytajNazwyWydania(c, r);
  }
  a.Licznik = c.Integer();
  SprawdzNumeracje(a);
  return a;
}

}  // namespace lumo
