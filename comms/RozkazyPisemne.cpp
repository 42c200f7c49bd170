/*
 * Issues written orders of the kinds O, S and N, either to a standing train chosen in the terrain
 * view or by dictation over the radio. Both ways show the blank, turn the filled form into lines,
 * hand it to the engine through Wydaj and, if a number comes back, archive the order and then
 * advance the numbering. The forms are shared working copies, so each way clears the one it used.
 * By radio, the first press announces the order and another, while the announcement lasts, opens
 * the blank for dictation.
 */
#include "comms/RozkazyPisemne.h"

#include <algorithm>
#include <cmath>

#include "engine/TSRK.h"
#include "platform/Czas.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {

constexpr int32_t CzasZapowiedzi = 300000;  // an announced order waits this long for its dictation, ms
constexpr const char* Stacja = "Davorov Evuzadove";
constexpr const char* Dyzurny = "TF";

// By kind: the blank's name in the archive's list, the kind's letter.
struct TOpisRodzaju {
  const char* Druk;
  const char* Litera;
};
// Indexed by the numeric value of TRodzajRozkazu, and by plain 0, 1 and 2 in ListaArchiwum, so the
// entries must keep the order O, S, N.
constexpr std::array<TOpisRodzaju, 3> Rodzaje = {{{"R-307/", "O"}, {"R-305/", "S"}, {"R-306/", "N"}}};

const TOpisRodzaju& Opis(TRodzajRozkazu k) { return Rodzaje[static_cast<size_t>(k)]; }

// "pisemny „O”" and the like.
std::string Pisemny(TRodzajRozkazu k) { return std::string("pisemny „") + Opis(k).Litera + "”"; }

// The clock counts days, with the time of day in the fraction: 2.5 is noon of day 2.
int32_t DzienZegara(double czas) { return static_cast<int32_t>(Trunc(czas)); }

}  // namespace

TRozkazyPisemne::TRozkazyPisemne(TSRK& srk, TRadio& radio, std::array<int32_t, 6>& numery,
                                 std::function<std::string()> dyzurny)
    : srk_(srk), radio_(radio), numery_(numery), dyzurny_(std::move(dyzurny)) {}

// ---------------------------------------------------------------- numbering

void TRozkazyPisemne::LosujNumery(std::array<int32_t, 6>& numery) {
  // Each kind owns two neighbouring places: the even one for the order's number, here 1 to 299,
  // and the odd one for the blank's number.
  for (int i = 0; i < 3; ++i) numery[i * 2] = Random(299) + 1;
  // One minus a square root favours low numbers: a draw of 0.81 gives 0.1 and so 100001, and half
  // of the draws end up below 300000.
  for (int i = 0; i < 3; ++i)
    numery[i * 2 + 1] = Round32((1.0 - std::sqrt(Random(1000000) / 1000000.0)) * 999999.0) + 1;
}

// Call it after ArchiwizujRozkaz, which records the current numbers as those of the order just
// issued.
void TRozkazyPisemne::PrzesunNumery(TRodzajRozkazu k) {
  int32_t& nr = numery_[Indeks(k) * 2];
  int32_t& druk = numery_[Indeks(k) * 2 + 1];
  ++nr;
  ++druk;
  // Blanks run from 01 to 99 within a hundred. When the next would be a full hundred, as 4600
  // after 4599, a new hundred is drawn: 0.81 gives 1000 and so the blank 100001.
  if (druk % 100 == 0) druk = Round32((1.0 - std::sqrt(Random(100000) / 100000.0)) * 10000.0) * 100 + 1;
}

// ---------------------------------------------------------------- the blanks

TNaglowekRozkazu TRozkazyPisemne::Naglowek(TRodzajRozkazu k, const std::string& pociag,
                                          const std::string& godzina) const {
  // The title carries the order's number alone, because the driver's number is known only once the
  // engine has accepted the order; PokazArchiwalny shows both.
  TNaglowekRozkazu n;
  n.Tytul = "Rozkaz " + Pisemny(k) + " nr " + std::to_string(NrRozkazu(k));
  n.Pociag = "dla pociągu nr " + pociag;
  n.Stopka1 = std::string(Stacja) + ", " + Dyzurny + ", godz. " + godzina;
  n.Stopka2 = "dyżurny " + dyzurny_();
  n.NrDruku = NrDruku(k);
  return n;
}

bool TRozkazyPisemne::Pokaz(TRodzajRozkazu k, const TNaglowekRozkazu& n) {
  // With no window attached the answer is the same as for a cancelled blank, so the callers issue
  // nothing.
  if (!OnPokazFormularz || !OnPokazFormularz(k, n)) return false;
  // The free text is one line whatever way it was typed in.
  FormO.Inne = InneJakoJednaLinia(FormO.Inne);
  FormS.Inne = InneJakoJednaLinia(FormS.Inne);
  FormN.Inne = InneJakoJednaLinia(FormN.Inne);
  return true;
}

void TRozkazyPisemne::WyczyscFormularz(TRodzajRozkazu k) {
  switch (k) {
    case TRodzajRozkazu::O: FormO = {}; break;
    case TRodzajRozkazu::S: FormS = {}; break;
    case TRodzajRozkazu::N: FormN = {}; break;
  }
}

// An empty result has a meaning: WyslacZWidoku takes it as no speed restriction entered.
std::vector<std::string> TRozkazyPisemne::LinieWierszy(TRodzajRozkazu k) const {
  std::vector<std::string> l;
  const auto dodaj = [&l](const auto& wiersze) {
    for (const TWierszOgraniczenia& w : wiersze) DodajWierszKm(w.KmOd, w.KmDo, w.Vmax, w.DotCzola, l);
  };
  switch (k) {
    case TRodzajRozkazu::O: dodaj(FormO.Wiersze); break;
    case TRodzajRozkazu::S: dodaj(FormS.Wiersze); break;
    case TRodzajRozkazu::N: dodaj(FormN.Wiersze); break;
  }
  return l;
}

// The engine hands back the driver's name and number through nazwisko and nr. If nr is still -1
// afterwards, no order was issued, and the callers neither archive it nor use up a number. The
// podyktowany flag reaches the engine for S and N only.
int32_t TRozkazyPisemne::Wydaj(TRodzajRozkazu k, int32_t n, const std::vector<std::string>& linie,
                               const std::string& tekst, bool podyktowany, std::string& nazwisko) {
  int32_t nr = -1;
  switch (k) {
    case TRodzajRozkazu::O: srk_.RozkazO(n, linie, nazwisko, nr, tekst, FormO.TorZajety); break;
    case TRodzajRozkazu::S:
      srk_.RozkazS(n, FormS.Sygnal, nazwisko, nr, podyktowany, tekst, linie, FormS.Zajety, FormS.PoOtrzymaniu != 1,
                   !FormS.TorBezSem.empty(), FormS.Sbl);
      break;
    case TRodzajRozkazu::N:
      srk_.RozkazN(n, FormN.Sygnal, nazwisko, nr, podyktowany, tekst, linie, FormN.PoOtrzymaniu != 1,
                   !FormN.TorBezSem.empty(), FormN.Sbl);
      break;
  }
  return nr;
}

// Passes on the parts of order S that Wydaj does not carry: the W5 shunting and the run or stay on
// the line. Dictation calls it before Wydaj, the terrain view after it, and neither makes it
// depend on the number the engine returns.
void TRozkazyPisemne::DalszeS(int32_t n) {
  if (FormS.W5) srk_.ManewrZaW5(n, FormS.KmW5, false);
  // The time the train may spend on the line, minutes: some time before the return the order sets.
  double minuty = Random(10) + 10;
  if (!FormS.Powrot.empty()) {
    // A negative hour counts as unusable, and the 10 to 19 minutes drawn above stay in force.
    const double h = CzytajGodzine(FormS.Powrot);
    if (h >= 0.0) {
      const double czas = srk_.Czas();
      // Both are fractions of a day. A return hour already past is taken as tomorrow's: at 23:00 a
      // return at 1:00 gives -22/24, then 2/24, which is 120 minutes.
      double d = h - (czas - std::floor(czas));
      while (d < 0) d += 1.0;
      d *= 1440.0;
      const double krotko = Random(5) + 5;
      // With 120 minutes left this gives 61 to 80. Close to the return hour the result would fall
      // towards zero or below, so a short stay of 5 to 9 minutes is the floor.
      minuty = std::max(krotko, d - 40 - Random(20));
    }
  }
  // Without a numeric kilometre there is no place to send the train to, and the time worked out
  // above goes unused.
  if (!TekstJestLiczba(FormS.Km)) return;
  const float km = static_cast<float>(TekstNaLiczbe(FormS.Km));
  // If both boxes are ticked, KmIPowrot wins over Postoj.
  if (FormS.KmIPowrot) srk_.RozkazSDalej(n, true, false, static_cast<float>(minuty), km);
  else if (FormS.Postoj) srk_.RozkazSDalej(n, false, false, static_cast<float>(minuty), km);
}

bool TRozkazyPisemne::WyslacZWidoku(TRodzajRozkazu k, const std::vector<std::string>& linie) const {
  switch (k) {
    case TRodzajRozkazu::O: return !linie.empty() || !FormO.Inne.empty() || FormO.TorZajety;
    case TRodzajRozkazu::S: {
      const TFormularzS& f = FormS;
      // KmIPowrot and Postoj count only with a numeric kilometre, since DalszeS does nothing for
      // them without one.
      return !f.Sygnal.empty() || !f.TorBezSem.empty() || f.Sbl || f.Zamkniety || f.Zajety || f.W5 ||
             ((f.KmIPowrot || f.Postoj) && TekstJestLiczba(f.Km)) || !linie.empty() || !f.Inne.empty();
    }
    case TRodzajRozkazu::N: {
      const TFormularzN& f = FormN;
      return !f.Od.empty() || !f.Do.empty() || !f.TorZamkniety.empty() || !f.TorDwukierunkowy.empty() ||
             !f.Sygnal.empty() || !f.TorBezSem.empty() || f.Sbl || !linie.empty() || !f.Posterunek.empty() ||
             !f.Inne.empty();
    }
  }
  return false;
}

// ---------------------------------------------------------------- from the terrain view

void TRozkazyPisemne::RozkazZWidoku(TRodzajRozkazu k, int& wybranySklad) {
  // The selection belongs to the caller and is reset to -1 on every way out. A train that is not
  // at a complete stop gets no order from here.
  if (wybranySklad == -1 || srk_.PredkoscSkladu(wybranySklad) != 0.0f) {
    wybranySklad = -1;
    return;
  }
  // Day and time are taken before the window opens, so the blank and the archive agree however
  // long it stays open.
  const int32_t d = DzienZegara(srk_.Czas());
  const std::string t = CzasKrotki(srk_.Czas());
  const bool ok = Pokaz(k, Naglowek(k, srk_.NazwaSkladu(wybranySklad), t));
  // The window is modal but the simulation runs on: the train is looked at as it is now.
  const int32_t n = wybranySklad;
  if (ok && n != -1) {
    const std::vector<std::string> linie = LinieWierszy(k);
    std::string nazwisko;
    int32_t nr = -1;
    // An empty form leaves nr at -1, so nothing is archived and no number is used up.
    if (WyslacZWidoku(k, linie)) nr = Wydaj(k, n, linie, "", false, nazwisko);
    if (k == TRodzajRozkazu::S) DalszeS(n);
    if (nr != -1) {
      ArchiwizujRozkaz(k, nr, d, srk_.NazwaSkladu(n), nazwisko, t);
      PrzesunNumery(k);
    }
  }
  WyczyscFormularz(k);
  wybranySklad = -1;
}

// ---------------------------------------------------------------- by radio

std::vector<TStrInt>& TRozkazyPisemne::Zapowiedziane(TRodzajRozkazu k) {
  switch (k) {
    case TRodzajRozkazu::O: return ZapowiedzianeO;
    case TRodzajRozkazu::S: return ZapowiedzianeS;
    case TRodzajRozkazu::N: break;
  }
  return ZapowiedzianeN;
}

void TRozkazyPisemne::PrzyciskRadia(TRodzajRozkazu k, const std::string& numerPola) {
  const std::string numer = ObetnijBiale(numerPola);
  if (numer.empty()) return;
  radio_.RozmowaRadio(numer);
  bool zapowiedziany = false;
  // Announcements are kept by kind, so one train may await an O and an S at the same time. The
  // number must match exactly as it was typed.
  for (const TStrInt& z : Zapowiedziane(k)) zapowiedziany = zapowiedziany || z.Nazwa == numer;
  if (zapowiedziany) {
    Dyktuj(k, numer);
    return;
  }
  Zapowiedziane(k).push_back({numer, CzasZapowiedzi});
  srk_.ZapowiedzRozkaz(numer);
  radio_.PiszRadio(Dyzurny, numer + " będziemy dyktować rozkaz " + Pisemny(k) + ".", false);
}

void TRozkazyPisemne::Dyktuj(TRodzajRozkazu k, const std::string& numer) {
  const int32_t d = DzienZegara(srk_.Czas());
  const std::string t = CzasKrotki(srk_.Czas());
  if (Pokaz(k, Naglowek(k, numer, t))) {
    // The first letter is missing on purpose: the radio line puts a capital "R" before it and the
    // engine's text a small "r".
    std::string tekst = "ozkaz " + Pisemny(k) + " nr " + std::to_string(NrRozkazu(k)) + " dla pociągu nr " + numer +
                        ", data dzisiejsza";
    std::vector<std::string> linie;
    // Besides giving the verdict, the call completes tekst and linie, so neither is ready for use
    // before it.
    const bool wyslac = k == TRodzajRozkazu::O   ? RubrykiO(FormO, tekst, linie)
                        : k == TRodzajRozkazu::S ? RubrykiS(FormS, tekst, linie)
                                                 : RubrykiN(FormN, tekst, linie);
    // A cancelled or refused blank leaves the announcement alone, so the dispatcher can try again
    // until it runs out.
    if (wyslac) {
      // The announcement is spent (the tick removes it), whatever the driver then does.
      for (TStrInt& z : Zapowiedziane(k))
        if (z.Nazwa == numer) {
          // PrzyciskRadia turns empty numbers away, so an entry with no name cannot match again
          // even before Krok removes it.
          z.Nazwa.clear();
          z.Czas = 0;
        }
      if (k == TRodzajRozkazu::S) DalszeS(srk_.ZnajdzSklad(numer));
      // Logged before the order goes to the engine, so an answer raised from within Wydaj would
      // stand below it.
      radio_.PiszRadio(Dyzurny,
                       "R" + tekst + ". " + Stacja + " " + Dyzurny + ", godzina " + t + ", nadał dyżurny " + dyzurny_() + ".",
                       false);
      std::string nazwisko;
      const int32_t nr = Wydaj(k, srk_.ZnajdzSklad(numer), linie, "r" + tekst, true, nazwisko);
      if (nr != -1) {
        ArchiwizujRozkaz(k, nr, d, numer, nazwisko, t);
        PrzesunNumery(k);
      }
    }
  }
  WyczyscFormularz(k);
}

void TRozkazyPisemne::Krok(int32_t dt) {
  // The last entry takes the place of an expired one; going backwards, it has already been counted
  // in this tick.
  for (auto* z : {&ZapowiedzianeO, &ZapowiedzianeS, &ZapowiedzianeN})
    for (size_t i = z->size(); i-- > 0;) {
      TStrInt& w = (*z)[i];
      w.Czas = std::max(0, w.Czas - dt);
      if (w.Czas == 0) {
        w = z->back();
        z->pop_back();
      }
    }
}

// ---------------------------------------------------------------- archive

void TRozkazyPisemne::ArchiwizujRozkaz(TRodzajRozkazu k, int32_t nrMaszynisty, int32_t nrDnia,
                                       const std::string& pociag, const std::string& maszynista,
                                       const std::string& godzina) {
  TWydanieRozkazu w;
  // Archive numbers run from 0 and serve as row numbers in ListaArchiwum, so the counter is raised
  // only after the record has taken its value.
  w.NrArchiwum = LicznikArchiwum;
  w.NrRozkazu = NrRozkazu(k);
  w.NrMaszynisty = nrMaszynisty;
  w.NrDruku = NrDruku(k);
  w.Pociag = pociag;
  w.Dyzurny = dyzurny_();
  w.Maszynista = maszynista;
  w.Godzina = godzina;
  w.Dzien = LiteryDnia(nrDnia);
  switch (k) {
    // The record joins a copy of the form with the issue data. It has to be made before the caller
    // clears the form.
    case TRodzajRozkazu::O: ArchiwumRozkazowO.push_back({FormO, w}); break;
    case TRodzajRozkazu::S: ArchiwumRozkazowS.push_back({FormS, w}); break;
    case TRodzajRozkazu::N: ArchiwumRozkazowN.push_back({FormN, w}); break;
  }
  ++LicznikArchiwum;
}

namespace {

// The result points into the vector and is good only until the archive next changes.
template <typename R>
const R* Znajdz(const std::vector<R>& archiwum, int32_t nr) {
  for (const R& r : archiwum)
    if (r.NrArchiwum == nr) return &r;
  return nullptr;
}

std::string WierszListy(const char* druk, const TWydanieRozkazu& w) {
  return std::string(druk) + std::to_string(w.NrRozkazu) + " dla poc. " + w.Pociag + ", " + w.Dzien + " " + w.Godzina;
}

}  // namespace

std::vector<std::string> TRozkazyPisemne::ListaArchiwum() const {
  // One line per archive number, empty where no record carries it; a number two records carry
  // shows the first of them, O before S before N.
  std::vector<std::string> lista(static_cast<size_t>(std::max(0, LicznikArchiwum)));
  std::vector<bool> jest(lista.size(), false);
  const auto wpisz = [&](const char* druk, const TWydanieRozkazu& w) {
    // A number outside 0 to LicznikArchiwum - 1 has no row in the list, so its record is passed
    // over.
    if (w.NrArchiwum < 0 || w.NrArchiwum >= LicznikArchiwum || jest[static_cast<size_t>(w.NrArchiwum)]) return;
    jest[static_cast<size_t>(w.NrArchiwum)] = true;
    lista[static_cast<size_t>(w.NrArchiwum)] = WierszListy(druk, w);
  };
  for (const TArchRozO& o : ArchiwumRozkazowO) wpisz(Rodzaje[0].Druk, o);
  for (const TArchRozS& r : ArchiwumRozkazowS) wpisz(Rodzaje[1].Druk, r);
  for (const TArchRozN& r : ArchiwumRozkazowN) wpisz(Rodzaje[2].Druk, r);
  return lista;
}

// Takes an archive number, which is also the row in the list. The kinds are searched in the list's
// own order of precedence, so the record opened is the one the row describes. An unknown number
// shows nothing.
void TRozkazyPisemne::PokazArchiwalny(int32_t i) {
  TRodzajRozkazu k;
  const TWydanieRozkazu* w = nullptr;
  if (const TArchRozO* o = Znajdz(ArchiwumRozkazowO, i)) {
    k = TRodzajRozkazu::O;
    // Copies the form's part of the record into the working form, so the archived order itself is
    // not touched.
    FormO = *o;
    w = o;
  } else if (const TArchRozS* s = Znajdz(ArchiwumRozkazowS, i)) {
    k = TRodzajRozkazu::S;
    FormS = *s;
    w = s;
  } else if (const TArchRozN* n = Znajdz(ArchiwumRozkazowN, i)) {
    k = TRodzajRozkazu::N;
    FormN = *n;
    w = n;
  } else {
    return;
  }
  TNaglowekRozkazu n;
  n.Tytul = "Rozkaz " + Pisemny(k) + " nr " + std::to_string(w->NrRozkazu) + "/" + std::to_string(w->NrMaszynisty);
  n.Pociag = "dla pociągu nr " + w->Pociag;
  n.Stopka1 = std::string(Stacja) + ", " + Dyzurny + ", godz. " + w->Godzina;
  n.Stopka2 = "dyżurny " + w->Dyzurny + ", maszynista " + w->Maszynista;
  n.NrDruku = w->NrDruku;
  n.TylkoOdczyt = true;
  // Called directly and not through Pokaz, because the answer does not matter here: nothing is
  // issued from an archived order.
  if (OnPokazFormularz) OnPokazFormularz(k, n);
  WyczyscFormularz(k);
}

void TRozkazyPisemne::WyczyscArchiwum() {
  ArchiwumRozkazowO.clear();
  ArchiwumRozkazowS.clear();
  ArchiwumRozkazowN.clear();
  // Reset together with the records, so that new archive numbers again match the rows of the list.
  LicznikArchiwum = 0;
}

}  // namespace lumo
