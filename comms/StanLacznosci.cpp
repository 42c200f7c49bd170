#include "comms/StanLacznosci.h"

#include <limits>
#include <optional>
#include <utility>

#include "comms/PolaStanu.h"
#include "comms/Radio.h"
#include "comms/RozkazyPisemne.h"
#include "comms/SkrzynkaTel.h"
#include "comms/StanArchiwum.h"
#include "comms/Telefon.h"

namespace lumo {

namespace {

// The radio call point's record ends in three bytes unused.
constexpr size_t ZapasPunktu = 3;

// The logs' plain text: their lines joined as the text box gives them.
constexpr std::string_view KoniecWiersza = "\r\n";

// The text's lines; the empty text has none.
std::vector<std::string> WierszeLogu(const std::string& t) {
  std::vector<std::string> w;
  if (t.empty()) return w;
  size_t p = 0;
  for (;;) {
    const size_t k = t.find(KoniecWiersza, p);
    if (k == std::string::npos) {
      w.push_back(t.substr(p));
      return w;
    }
    w.push_back(t.substr(p, k - p));
    p = k + KoniecWiersza.size();
  }
}

// The radio's seven counters in the file's order.
template <class R>
auto LicznikiRadia(R& r) {
  return std::array{&r.CzasMowyDyzurnego, &r.CzasMowyMaszynisty, &r.StanZew, &r.ZewMaszynisty,
                    &r.CzasZew,           &r.StanAlarmu,         &r.CiszaRadia};
}

// CzasZew's place among them.
constexpr size_t IndeksCzasuZew = 4;

// The order numbers as the file has them (O, S, N, then the blanks O, S, N) against their places
// in the host's array (O, blank O, S, blank S, N, blank N).
constexpr std::array<size_t, 6> KolejnoscNumerow = {0, 2, 4, 1, 3, 5};

// Runs one section's reading: a value the program never writes answers false with the reason.
template <class F>
bool Czytaj(std::string& blad, F&& f) {
  blad.clear();
  try {
    f();
    return true;
  } catch (const TOdmowaStanu& e) {
    blad = e.what();
    return false;
  }
}

}  // namespace

struct TStanLacznosci::TWczytane {
  std::optional<std::array<int32_t, 6>> Numery;

  struct TLacznosc {
    std::array<int32_t, 7> LicznikiRadia{};
    std::array<TLiniaTel, LiczbaLiniiTel> Linie;
    std::string OstatniaWypowiedz;
    bool PrzyciskKoniec = false;
    TParyPowt ParyPowt;
    std::vector<uint8_t> ZgloszoneAwrbl;
    bool Edit1Zmieniony = false, Edit2Zmieniony = false;
    std::vector<TKmPowrotu> KmPowrotu;
    std::vector<TPunktZgloszenia> PunktyZgloszen;
    std::vector<TStrInt> KontaktyRadiowe, ZapowiedzianeO, ZapowiedzianeS, ZapowiedzianeN;
    std::vector<TKomunikat> Komunikaty;
  };
  std::optional<TLacznosc> Lacznosc;

  std::optional<TArchiwumRozkazow> Archiwum;

  struct TFormularze {
    std::string Edit1, Edit2, Edit3, Edit4, Edit5;
    std::vector<TWierszRozmowy> Rozmowy;
    std::vector<TLiniaRadia> LogRadia;
  };
  std::optional<TFormularze> Formularze;
};

TStanLacznosci::TStanLacznosci()
    : w_(std::make_unique<TWczytane>()),
      pamiecRozmow_(TPamiecWierszy::TUklad::Tekst, KoniecWiersza),
      pamiecRadia_(TPamiecWierszy::TUklad::Tekst, KoniecWiersza) {}
TStanLacznosci::~TStanLacznosci() = default;

void TStanLacznosci::Porzuc() { *w_ = TWczytane{}; }

// ---- "numery rozkazów" ----------------------------------------------------------------------

namespace {

template <class K, class N>
void PolaNumerow(K& k, N& numery) {
  for (size_t i : KolejnoscNumerow) k(numery[i]);
}

}  // namespace

void TStanLacznosci::ZapiszNumery(TZapisStrumienia& s, const TObiektyLacznosci& o) const {
  TZapisBloku k(s);
  PolaNumerow(k, std::as_const(o.NumeryRozkazow));
}

bool TStanLacznosci::WczytajNumery(TOdczytStrumienia& s) {
  w_->Numery.reset();
  return Czytaj(blad_, [&] {
    TOdczytBloku k = CzytnikLacznosci(s, "numerów rozkazów");
    std::array<int32_t, 6> n{};
    PolaNumerow(k, n);
    w_->Numery = n;
  });
}

// ---- "łączność" -----------------------------------------------------------------------------

namespace {

// The sections' fields as the file has them. The writer sees the live objects through
// TWidokLacznosci, the reader fills the staged TLacznosc: both name the fields alike.
struct TWidokLacznosci {
  std::array<int32_t, 7> LicznikiRadia;
  const std::array<TLiniaTel, LiczbaLiniiTel>& Linie;
  const std::string& OstatniaWypowiedz;
  bool PrzyciskKoniec;
  const TParyPowt& ParyPowt;
  const std::vector<uint8_t>& ZgloszoneAwrbl;
  bool Edit1Zmieniony, Edit2Zmieniony;
  const std::vector<TKmPowrotu>& KmPowrotu;
  const std::vector<TPunktZgloszenia>& PunktyZgloszen;
  const std::vector<TStrInt>&KontaktyRadiowe, &ZapowiedzianeO, &ZapowiedzianeS, &ZapowiedzianeN;
  const std::vector<TKomunikat>& Komunikaty;
};

// A countdown the program counts down to 0 and never below it.
template <class K>
void Odliczanie(K& k, auto& v) {
  k.W(v, 0, std::numeric_limits<int32_t>::max());
}

// A flag kept in a std::vector<bool>.
template <class K>
void FlagaListy(K& k, auto&& bit) {
  bool b = bit;
  k(b);
  if constexpr (K::Odczyt) bit = b;
}

// One sentence of a line's queue, kept across the line's parallel lists.
template <class K, class L>
void PolaZdania(K& k, L& l, size_t i) {
  k.Tekst(l.Mowca[i]);
  k.Tekst(l.Tekst[i]);
  FlagaListy(k, l.Wzywa[i]);
  k.Tekst(l.Numer[i]);
  k.Tekst(l.TekstPowt[i]);
  FlagaListy(k, l.DoPowt[i]);
}

template <class K, class L>
void PolaLinii(K& k, L& l) {
  k(l.Wlaczona);
  k(l.Wywolanie);
  k(l.Rozmowa);
  const size_t najmniejsze = NajmniejszyWpis<TLiniaTel>(
      [](TLiniaTel& l) {
        for (auto* v : {&l.Mowca, &l.Tekst, &l.Numer, &l.TekstPowt}) v->resize(1);
        l.Wzywa.resize(1);
        l.DoPowt.resize(1);
      },
      [](auto& k, auto& l, size_t i) { PolaZdania(k, l, i); });
  const size_t n = k.Licznik(l.Tekst.size(), najmniejsze, 0);
  if constexpr (K::Odczyt) {
    for (auto* v : {&l.Mowca, &l.Tekst, &l.Numer, &l.TekstPowt}) v->resize(n);
    l.DoPowt.resize(n);
    l.Wzywa.resize(n);
  }
  for (size_t i = 0; i < n; ++i) PolaZdania(k, l, i);
  Odliczanie(k, l.CzasMowy);
  Odliczanie(k, l.CzasDzwonienia);
}

template <class K, class P>
void PolaPary(K& k, P& p) {
  k.Tekst(p.Klucz);
  k.Krotki(RozmiarKrotkiegoTekstu, p.Wartosc);
}

// The repeat-back pairs: the list holds each pair once, whatever the case of its letters.
template <class K, class L>
void PolaPar(K& k, L& pary) {
  const auto pola = [](auto& k, auto& p) { PolaPary(k, p); };
  const size_t n = k.Licznik(pary.size(), NajmniejszyRekord<TParaPowt>(pola), 0);
  if constexpr (K::Odczyt) {
    for (size_t i = 0; i < n; ++i) {
      TParaPowt p;
      pola(k, p);
      if (!pary.Dodaj(p.Klucz, p.Wartosc)) throw TOdmowaStanu("powtórzona para listy powtórzeń");
    }
  } else {
    for (const TParaPowt& p : pary) pola(k, p);
  }
}

template <class K, class L>
void ListaRadia(K& k, L& l) {
  Lista(k, l, [](auto& k, auto& e) {
    k.Tekst(e.Nazwa);
    Odliczanie(k, e.Czas);
  });
}

// A call point stands at a signal of the engine's table of its kind.
template <class K, class P>
void PolaPunktu(K& k, P& p, const TZakresySygnalow& sygnaly) {
  k(p.Punkt);
  k(p.SygnalPunktu);
  k(p.Odliczanie);
  k.Krotki(RozmiarKrotkiegoTekstu, p.NumerPociagu);
  k.Krotki(RozmiarKrotkiegoTekstu, p.NazwaSygnalu);
  k(p.Ksztaltowy);
  k(p.PodwojnyZew);
  k(p.Zawsze);
  k.Zera(ZapasPunktu);
  const size_t tablica = p.Ksztaltowy ? sygnaly.Ksztaltowe : sygnaly.Swietlne;
  k.Sprawdz(p.SygnalPunktu >= 0 && static_cast<size_t>(p.SygnalPunktu) < tablica);
}

template <class K, class D>
void PolaLacznosci(K& k, D& d, const TZakresySygnalow& sygnaly) {
  for (size_t i = 0; i < d.LicznikiRadia.size(); ++i) {
    // The shortest call tone; the tone states above 10000 belong to another tone.
    if (i == IndeksCzasuZew) k.W(d.LicznikiRadia[i], 0, 10000);
    else k(d.LicznikiRadia[i]);
  }
  for (auto& l : d.Linie) PolaLinii(k, l);
  k.Tekst(d.OstatniaWypowiedz);
  k(d.PrzyciskKoniec);
  PolaPar(k, d.ParyPowt);
  Lista(k, d.ZgloszoneAwrbl, [](auto& k, auto& t) { k(t); });
  // The phone box's two "typed in by the user" flags: the number field and the time field.
  k(d.Edit1Zmieniony);
  k(d.Edit2Zmieniony);
  // The trains passing through the station, which nothing in the program puts on the list.
  k.Stala(int32_t{0}, "niepusta lista pociągów przejeżdżających");
  Lista(k, d.KmPowrotu, [](auto& k, auto& r) {
    k.Tekst(r.Numer);
    k.Tekst(r.Km);
    Odliczanie(k, r.Czas);
  });
  Lista(k, d.PunktyZgloszen, [&sygnaly](auto& k, auto& p) { PolaPunktu(k, p, sygnaly); });
  ListaRadia(k, d.KontaktyRadiowe);
  ListaRadia(k, d.ZapowiedzianeO);
  ListaRadia(k, d.ZapowiedzianeS);
  ListaRadia(k, d.ZapowiedzianeN);
  // The radio's flag byte, which the program does not use.
  k.Zera(1);
  Lista(k, d.Komunikaty, [](auto& k, auto& m) {
    k.Tekst(m.Tytul);
    k.Tekst(m.Tekst);
  });
}

}  // namespace

void TStanLacznosci::ZapiszLacznosc(TZapisStrumienia& s, const TObiektyLacznosci& o) const {
  const TTelefon& tel = o.Telefon;
  const TRadio& radio = o.Radio;
  std::array<int32_t, 7> liczniki{};
  const auto zRadia = LicznikiRadia(radio);
  for (size_t i = 0; i < liczniki.size(); ++i) liczniki[i] = *zRadia[i];
  const TWidokLacznosci w{liczniki,
                          tel.LinieTel,
                          tel.OstatniaWypowiedz,
                          tel.PrzyciskKoniec,
                          tel.ParyPowt,
                          tel.ZgloszoneAwrbl,
                          tel.Edit1.Zmieniony,
                          o.SkrzynkaTel.Edit2Zmieniony,
                          o.SkrzynkaTel.KmPowrotu,
                          radio.PunktyZgloszen,
                          radio.KontaktyRadiowe,
                          o.RozkazyPisemne.ZapowiedzianeO,
                          o.RozkazyPisemne.ZapowiedzianeS,
                          o.RozkazyPisemne.ZapowiedzianeN,
                          o.Komunikaty};
  TZapisBloku k(s);
  PolaLacznosci(k, w, TZakresySygnalow{});
}

bool TStanLacznosci::WczytajLacznosc(TOdczytStrumienia& s, const TZakresySygnalow& sygnaly) {
  w_->Lacznosc.reset();
  return Czytaj(blad_, [&] {
    TOdczytBloku k = CzytnikLacznosci(s, "łączności");
    TWczytane::TLacznosc d;
    PolaLacznosci(k, d, sygnaly);
    w_->Lacznosc = std::move(d);
  });
}

// ---- "archiwum rozkazów" --------------------------------------------------------------------

void TStanLacznosci::ZapiszArchiwum(TZapisStrumienia& s, const TObiektyLacznosci& o) const {
  const TRozkazyPisemne& r = o.RozkazyPisemne;
  ZapiszArchiwumRozkazow(s, r.ArchiwumRozkazowO, r.ArchiwumRozkazowS, r.ArchiwumRozkazowN, r.LicznikArchiwum);
}

bool TStanLacznosci::WczytajArchiwum(TOdczytStrumienia& s) {
  w_->Archiwum.reset();
  return Czytaj(blad_, [&] {
    w_->Archiwum = CzytajArchiwumRozkazow(s);
  });
}

// ---- "formularze łączności" -----------------------------------------------------------------

namespace {

struct TWidokFormularzy {
  const std::string &Edit1, &Edit2, &Edit3, &Edit4, &Edit5;
  const TLinieZapisu<TWierszRozmowy>& Rozmowy;
  const TLinieZapisu<TLiniaRadia>& LogRadia;
  TPamiecWierszy &PamiecRozmow, &PamiecRadia;
  uint64_t &ZnakRozmow, &ZnakRadia;  // the marks the last save left in the two logs
};

// A log as the file keeps it: its plain text, the lines joined as the text box gives them. Written
// through the bytes kept from the last save (tekst(entry, dopisz) hands an entry's pieces on), the
// lines the log counts unchanged since that save's mark not checked again, so a log that only
// grows costs its new lines; read back, each line becomes an entry again (zTekstu), its bold, grey
// or red found again in the text.
template <class K, class L, class T, class Z>
void Log(K& k, L& log, TPamiecWierszy* pamiec, uint64_t* znak, T&& tekst, Z&& zTekstu) {
  if constexpr (K::Odczyt) {
    std::string t;
    k.Tekst(t);
    for (std::string& w : WierszeLogu(t)) log.push_back(zTekstu(std::move(w)));
  } else {
    // Marked before the bytes are made: a save cut short leaves kept only lines it was given.
    const size_t pewne = log.Niezmienione(*znak);
    *znak = log.Oznacz();
    k.Wiersze(*pamiec, log.size(), [&](size_t i, const auto& dopisz) { tekst(log[i], dopisz); }, pewne);
  }
}

// The phone box's number, time, reason and track, the radio number, the two logs.
template <class K, class F>
void PolaFormularzy(K& k, F& f) {
  k.Tekst(f.Edit1);
  k.Tekst(f.Edit2);
  k.Tekst(f.Edit3);
  k.Tekst(f.Edit4);
  k.Tekst(f.Edit5);
  TPamiecWierszy *rozmowy = nullptr, *radia = nullptr;
  uint64_t *znakRozmow = nullptr, *znakRadia = nullptr;
  if constexpr (!K::Odczyt) {
    rozmowy = &f.PamiecRozmow;
    radia = &f.PamiecRadia;
    znakRozmow = &f.ZnakRozmow;
    znakRadia = &f.ZnakRadia;
  }
  Log(
      k, f.Rozmowy, rozmowy, znakRozmow,
      [](const TWierszRozmowy& w, const auto& dopisz) {
        dopisz(w.Pogrubione);
        dopisz(w.Tekst);
      },
      [](std::string&& w) { return WierszRozmowyZTekstu(std::move(w)); });
  Log(
      k, f.LogRadia, radia, znakRadia, [](const TLiniaRadia& l, const auto& dopisz) { dopisz(l.Tekst); },
      [](std::string&& w) { return LiniaRadiaZTekstu(std::move(w)); });
}

}  // namespace

void TStanLacznosci::ZapiszFormularze(TZapisStrumienia& s, const TObiektyLacznosci& o) const {
  const TWidokFormularzy w{o.Telefon.Edit1.Tekst, o.SkrzynkaTel.Edit2, o.SkrzynkaTel.Edit3,
                           o.SkrzynkaTel.Edit4,   o.Radio.NumerRadia,  o.Telefon.Rozmowy,
                           o.Radio.Log,           pamiecRozmow_,       pamiecRadia_,
                           znakRozmow_,           znakRadia_};
  TZapisBloku k(s);
  PolaFormularzy(k, w);
}

bool TStanLacznosci::WczytajFormularze(TOdczytStrumienia& s) {
  w_->Formularze.reset();
  return Czytaj(blad_, [&] {
    TOdczytBloku k = CzytnikLacznosci(s, "formularzy łączności");
    TWczytane::TFormularze f;
    PolaFormularzy(k, f);
    w_->Formularze = std::move(f);
  });
}

// ---- Putting it in place --------------------------------------------------------------------

void TStanLacznosci::Zatwierdz(TObiektyLacznosci& o) {
  TTelefon& tel = o.Telefon;
  TRadio& radio = o.Radio;
  TRozkazyPisemne& rozkazy = o.RozkazyPisemne;
  if (w_->Numery) o.NumeryRozkazow = *w_->Numery;
  if (w_->Lacznosc) {
    TWczytane::TLacznosc& d = *w_->Lacznosc;
    auto liczniki = LicznikiRadia(radio);
    for (size_t i = 0; i < liczniki.size(); ++i) *liczniki[i] = d.LicznikiRadia[i];
    for (int i = 0; i < LiczbaLiniiTel; ++i) {
      // The parties' names come from start-up, not from the file.
      d.Linie[i].Nazwa = std::move(tel.LinieTel[i].Nazwa);
      tel.LinieTel[i] = std::move(d.Linie[i]);
    }
    tel.OstatniaWypowiedz = std::move(d.OstatniaWypowiedz);
    tel.PrzyciskKoniec = d.PrzyciskKoniec;
    tel.ParyPowt = std::move(d.ParyPowt);
    tel.ZgloszoneAwrbl = std::move(d.ZgloszoneAwrbl);
    tel.Edit1.Zmieniony = d.Edit1Zmieniony;
    o.SkrzynkaTel.Edit2Zmieniony = d.Edit2Zmieniony;
    o.SkrzynkaTel.KmPowrotu = std::move(d.KmPowrotu);
    radio.PunktyZgloszen = std::move(d.PunktyZgloszen);
    radio.KontaktyRadiowe = std::move(d.KontaktyRadiowe);
    rozkazy.ZapowiedzianeO = std::move(d.ZapowiedzianeO);
    rozkazy.ZapowiedzianeS = std::move(d.ZapowiedzianeS);
    rozkazy.ZapowiedzianeN = std::move(d.ZapowiedzianeN);
    o.Komunikaty = std::move(d.Komunikaty);
  }
  if (w_->Archiwum) {
    rozkazy.ArchiwumRozkazowO = std::move(w_->Archiwum->O);
    rozkazy.ArchiwumRozkazowS = std::move(w_->Archiwum->S);
    rozkazy.ArchiwumRozkazowN = std::move(w_->Archiwum->N);
    rozkazy.LicznikArchiwum = w_->Archiwum->Licznik;
  }
  if (w_->Formularze) {
    TWczytane::TFormularze& f = *w_->Formularze;
    tel.Edit1.Tekst = std::move(f.Edit1);
    o.SkrzynkaTel.Edit2 = std::move(f.Edit2);
    o.SkrzynkaTel.Edit3 = std::move(f.Edit3);
    o.SkrzynkaTel.Edit4 = std::move(f.Edit4);
    radio.NumerRadia = std::move(f.Edit5);
    tel.Rozmowy = std::move(f.Rozmowy);
    radio.Log = std::move(f.LogRadia);
  }
  Porzuc();
}

}  // namespace lumo
