/*
 * Saves and loads the archived orders through one set of templates, so the sequence of fields is
 * written down once for both directions. ZapiszArchiwumRozkazow runs PolaArchiwum with a writing
 * block over the caller's lists; CzytajArchiwumRozkazow runs it with a reading block over an empty
 * archive that it fills. From there each list hands its records to the function of its own blank,
 * which starts with the shared restriction rows and ends with the shared numbers and names.
 * Changing the order of any call here changes the file's layout. The numbering is checked last on
 * loading, once all three lists and the counter are known.
 */
#include "comms/StanArchiwum.h"

#include <string>

#include "comms/PolaStanu.h"
#include "platform/PolaBloku.h"

namespace lumo {

namespace {

// The four texts and two boxes of each restriction row.
template <class K, class W>
void PolaWierszy(K& k, W& wiersze) {
  // No row count goes into the file: the loop takes the rows the record already has, so a
  // different number of rows would shift every byte behind them.
  for (auto& w : wiersze) {
    for (auto* t : {&w.KmOd, &w.KmDo, &w.Vmax, &w.Powod}) k.Tekst(*t);
    k(w.JO);
    k(w.DotCzola);
  }
}

// The numbers, then its names.
template <class K, class W>
void PolaWydania(K& k, W& w) {
  for (auto* n : {&w.NrArchiwum, &w.NrRozkazu, &w.NrMaszynisty, &w.NrDruku}) k(*n);
  for (auto* t : {&w.Pociag, &w.Dyzurny, &w.Maszynista, &w.Godzina, &w.Dzien}) k.Tekst(*t);
}

// A combo box's item index: one of its `pozycji` items, or none.
template <class K>
void Pozycja(K& k, auto& v, size_t pozycji) {
  k(v);
  // The test follows k(v), so on loading it judges the value just read. With two items, 0 and 1
  // pass, and so does BrakPozycji.
  k.Sprawdz(v < pozycji || v == BrakPozycji);
}

template <class K, class R>
void PolaO(K& k, R& r) {
  PolaWierszy(k, r.Wiersze);
  k.Tekst(r.Inne);
  k(r.TorZajety);
  PolaWydania(k, r);
}

// The combo item of blank S comes before its seven boxes.
template <class K, class R>
void PolaS(K& k, R& r) {
  PolaWierszy(k, r.Wiersze);
  for (auto* t : {&r.Sygnal, &r.TorBezSem, &r.KmW5, &r.Km, &r.Powrot, &r.Inne, &r.SblOd, &r.SblDo, &r.SblTor,
                  &r.OstPociag, &r.OstPrzybylDo, &r.OstGodz})
    k.Tekst(*t);
  Pozycja(k, r.PoOtrzymaniu, PozycjePoOtrzymaniu.size());
  for (auto* b : {&r.Wjazd, &r.Sbl, &r.W5, &r.Zamkniety, &r.Zajety, &r.KmIPowrot, &r.Postoj}) k(*b);
  PolaWydania(k, r);
}

template <class K, class R>
void PolaN(K& k, R& r) {
  PolaWierszy(k, r.Wiersze);
  for (auto* t : {&r.Od, &r.Do, &r.TorZamkniety, &r.TorDwukierunkowy, &r.Sygnal, &r.TorBezSem, &r.ZKierunku,
                  &r.WKierunku, &r.TorSzlakowy, &r.WjZToru, &r.Posterunek, &r.Inne, &r.SblOd, &r.SblDo, &r.SblTor,
                  &r.OstPociag, &r.OstPrzybylDo, &r.OstGodz})
    k.Tekst(*t);
  Pozycja(k, r.RodzajPosterunku, PozycjeRodzajuPosterunku.size());
  Pozycja(k, r.Warunek, PozycjeWarunku.size());
  Pozycja(k, r.PoOtrzymaniu, PozycjePoOtrzymaniu.size());
  k(r.Wjazd);
  k(r.Sbl);
  PolaWydania(k, r);
}

template <class K, class RO, class RS, class RN, class L>
void PolaArchiwum(K& k, RO& ro, RS& rs, RN& rn, L& licznik) {
  Lista(k, ro, [](auto& k, auto& r) { PolaO(k, r); });
  Lista(k, rs, [](auto& k, auto& r) { PolaS(k, r); });
  Lista(k, rn, [](auto& k, auto& r) { PolaN(k, r); });
  k(licznik);
}

// Each record's own place in the common sequence, once each, and the counter equal to the count:
// the numbering ArchiwizujRozkaz and WyczyscArchiwum keep.
void SprawdzNumeracje(const TArchiwumRozkazow& a) {
  // The three lists share one numbering: two orders O and one S need a counter of 3 and the
  // numbers 0, 1 and 2, in whichever list they stand.
  const size_t razem = a.O.size() + a.S.size() + a.N.size();
  if (a.Licznik < 0 || static_cast<size_t>(a.Licznik) != razem)
    throw TOdmowaStanu("licznik archiwum rozkazów " + std::to_string(a.Licznik) + " przy " + std::to_string(razem) +
                       " rozkazach");
  std::vector<bool> zajety(razem, false);
  const auto sprawdz = [&](const TWydanieRozkazu& w) {
    // The range is tested before zajety is indexed. As there are exactly as many records as places
    // and none may take a place twice, passing them all also proves that no number is missing.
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
  TZapisBloku k(s);
  PolaArchiwum(k, ro, rs, rn, licznik);
}

TArchiwumRozkazow CzytajArchiwumRozkazow(TOdczytStrumienia& s) {
  TArchiwumRozkazow a;
  TOdczytBloku k = CzytnikLacznosci(s, "archiwum rozkazów");
  PolaArchiwum(k, a.O, a.S, a.N, a.Licznik);
  // Throws before the archive is returned, so the caller gets either a consistent archive or none.
  SprawdzNumeracje(a);
  return a;
}

}  // namespace lumo
