#include "comms/StanLacznosci.h"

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

// The least bytes an item of each list takes: every text empty.
constexpr size_t MinRozmiarZdania = 4 + 4 + 1 + 4 + 4 + 1;
constexpr size_t MinRozmiarPary = 4 + RozmiarKrotkiegoTekstu;
constexpr size_t MinRozmiarPrzejazdu = 3 * 4;
constexpr size_t MinRozmiarKmPowrotu = 4 + 4 + 4;
constexpr size_t MinRozmiarStrInt = 4 + 4;
constexpr size_t MinRozmiarKomunikatu = 4 + 4;

// The radio call point's record: three Int32, two short strings, three flags, three bytes unused.
constexpr size_t RozmiarPunktu = 52;
constexpr size_t ZapasPunktu = RozmiarPunktu - (3 * 4 + 2 * RozmiarKrotkiegoTekstu + 3);

// The logs' plain text: their lines joined as the text box gives them.
constexpr std::string_view KoniecWiersza = "\r\n";

// Writes the log's lines as one text, as the text box gives them, without the whole text in
// memory: a log that only grows would otherwise be copied whole several times over at every autosave.
template <class F>
void ZapiszTekstLogu(TZapisStrumienia& s, size_t wierszy, F&& wiersz) {
  const size_t poczatek = s.PoczatekStringu();
  for (size_t i = 0; i < wierszy; ++i) {
    if (i > 0) s.DopiszDoStringu(KoniecWiersza);
    s.DopiszDoStringu(wiersz(i));
  }
  s.KoniecStringu(poczatek);
}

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

void ZapiszListeRadia(TZapisStrumienia& s, const std::vector<TStrInt>& l) {
  s.Integer(static_cast<int32_t>(l.size()));
  for (const TStrInt& e : l) {
    s.String(e.Nazwa);
    s.Integer(e.Czas);
  }
}

std::vector<TStrInt> CzytajListeRadia(TCzytnikStanu& c) {
  std::vector<TStrInt> l(static_cast<size_t>(c.Licznik(MinRozmiarStrInt)));
  for (TStrInt& e : l) {
    e.Nazwa = c.Tekst();
    e.Czas = c.Odliczanie();
  }
  return l;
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

TStanLacznosci::TStanLacznosci() : w_(std::make_unique<TWczytane>()) {}
TStanLacznosci::~TStanLacznosci() = default;

void TStanLacznosci::Porzuc() { *w_ = TWczytane{}; }

// ---- "numery rozkazów" ----------------------------------------------------------------------

void TStanLacznosci::ZapiszNumery(TZapisStrumienia& s, const TObiektyLacznosci& o) const {
  for (size_t i : KolejnoscNumerow) s.Integer(o.NumeryRozkazow[i]);
}

bool TStanLacznosci::WczytajNumery(TOdczytStrumienia& s) {
  w_->Numery.reset();
  return Czytaj(blad_, [&] {
    std::array<int32_t, 6> n{};
    for (size_t i : KolejnoscNumerow) n[i] = s.Integer();
    w_->Numery = n;
  });
}

// ---- "łączność" -----------------------------------------------------------------------------

void TStanLacznosci::ZapiszLacznosc(TZapisStrumienia& s, const TObiektyLacznosci& o) const {
  const TTelefon& tel = o.Telefon;
  const TRadio& radio = o.Radio;
  for (const int32_t* v : LicznikiRadia(radio)) s.Integer(*v);
  for (const TLiniaTel& l : tel.LinieTel) {
    s.Boolean(l.Wlaczona);
    s.Boolean(l.Wywolanie);
    s.Boolean(l.Rozmowa);
    s.Integer(l.Kolejka());
    for (size_t i = 0; i < l.Tekst.size(); ++i) {
      s.String(l.Mowca[i]);
      s.String(l.Tekst[i]);
      s.Boolean(l.Wzywa[i]);
      s.String(l.Numer[i]);
      s.String(l.TekstPowt[i]);
      s.Boolean(l.DoPowt[i]);
    }
    s.Integer(l.CzasMowy);
    s.Integer(l.CzasDzwonienia);
  }
  s.String(tel.OstatniaWypowiedz);
  s.Boolean(tel.PrzyciskKoniec);
  s.Integer(static_cast<int32_t>(tel.ParyPowt.size()));
  for (const TParaPowt& p : tel.ParyPowt) {
    s.String(p.Klucz);
    s.ShortString(p.Wartosc, RozmiarKrotkiegoTekstu);
  }
  s.Integer(static_cast<int32_t>(tel.ZgloszoneAwrbl.size()));
  for (uint8_t t : tel.ZgloszoneAwrbl) s.Byte(t);
  // The phone box's two "typed in by the user" flags: the number field and the time field.
  s.Boolean(tel.Edit1.Zmieniony);
  s.Boolean(o.SkrzynkaTel.Edit2Zmieniony);
  // The trains passing through the station, which nothing in the program puts on the list.
  s.Integer(0);
  s.Integer(static_cast<int32_t>(o.SkrzynkaTel.KmPowrotu.size()));
  for (const TKmPowrotu& k : o.SkrzynkaTel.KmPowrotu) {
    s.String(k.Numer);
    s.String(k.Km);
    s.Integer(k.Czas);
  }
  s.Integer(static_cast<int32_t>(radio.PunktyZgloszen.size()));
  for (const TPunktZgloszenia& p : radio.PunktyZgloszen) {
    s.Integer(p.Punkt);
    s.Integer(p.SygnalPunktu);
    s.Integer(p.Odliczanie);
    s.ShortString(p.NumerPociagu, RozmiarKrotkiegoTekstu);
    s.ShortString(p.NazwaSygnalu, RozmiarKrotkiegoTekstu);
    s.Boolean(p.Ksztaltowy);
    s.Boolean(p.PodwojnyZew);
    s.Boolean(p.Zawsze);
    s.Zera(ZapasPunktu);
  }
  ZapiszListeRadia(s, radio.KontaktyRadiowe);
  ZapiszListeRadia(s, o.RozkazyPisemne.ZapowiedzianeO);
  ZapiszListeRadia(s, o.RozkazyPisemne.ZapowiedzianeS);
  ZapiszListeRadia(s, o.RozkazyPisemne.ZapowiedzianeN);
  // The radio's flag byte, which the program does not use.
  s.Byte(0);
  s.Integer(static_cast<int32_t>(o.Komunikaty.size()));
  for (const TKomunikat& k : o.Komunikaty) {
    s.String(k.Tytul);
    s.String(k.Tekst);
  }
}

bool TStanLacznosci::WczytajLacznosc(TOdczytStrumienia& s, const TZakresySygnalow& sygnaly) {
  w_->Lacznosc.reset();
  return Czytaj(blad_, [&] {
    TCzytnikStanu c(s);
    TWczytane::TLacznosc d;
    for (int32_t& v : d.LicznikiRadia) v = c.Integer();
    // The shortest call tone; the tone states above 10000 belong to another tone.
    const int32_t czasZew = d.LicznikiRadia[IndeksCzasuZew];
    if (czasZew < 0 || czasZew > 10000) throw TOdmowaStanu("najkrótszy sygnał zewu " + std::to_string(czasZew));
    for (TLiniaTel& l : d.Linie) {
      l.Wlaczona = c.Flaga();
      l.Wywolanie = c.Flaga();
      l.Rozmowa = c.Flaga();
      const size_t n = static_cast<size_t>(c.Licznik(MinRozmiarZdania));
      for (auto* v : {&l.Mowca, &l.Tekst, &l.Numer, &l.TekstPowt}) v->resize(n);
      l.DoPowt.resize(n);
      l.Wzywa.resize(n);
      for (size_t i = 0; i < n; ++i) {
        l.Mowca[i] = c.Tekst();
        l.Tekst[i] = c.Tekst();
        l.Wzywa[i] = c.Flaga();
        l.Numer[i] = c.Tekst();
        l.TekstPowt[i] = c.Tekst();
        l.DoPowt[i] = c.Flaga();
      }
      l.CzasMowy = c.Odliczanie();
      l.CzasDzwonienia = c.Odliczanie();
    }
    d.OstatniaWypowiedz = c.Tekst();
    d.PrzyciskKoniec = c.Flaga();
    for (int32_t i = 0, n = c.Licznik(MinRozmiarPary); i < n; ++i) {
      std::string klucz = c.Tekst();
      std::string wartosc = c.KrotkiTekst();
      // The list holds each pair once, whatever the case of its letters.
      if (!d.ParyPowt.Dodaj(klucz, wartosc)) throw TOdmowaStanu("powtórzona para listy powtórzeń");
    }
    d.ZgloszoneAwrbl.resize(static_cast<size_t>(c.Licznik(1)));
    for (uint8_t& t : d.ZgloszoneAwrbl) t = c.Byte();
    d.Edit1Zmieniony = c.Flaga();
    d.Edit2Zmieniony = c.Flaga();
    if (c.Licznik(MinRozmiarPrzejazdu) != 0) throw TOdmowaStanu("niepusta lista pociągów przejeżdżających");
    d.KmPowrotu.resize(static_cast<size_t>(c.Licznik(MinRozmiarKmPowrotu)));
    for (TKmPowrotu& k : d.KmPowrotu) {
      k.Numer = c.Tekst();
      k.Km = c.Tekst();
      k.Czas = c.Odliczanie();
    }
    d.PunktyZgloszen.resize(static_cast<size_t>(c.Licznik(RozmiarPunktu)));
    for (TPunktZgloszenia& p : d.PunktyZgloszen) {
      p.Punkt = c.Integer();
      p.SygnalPunktu = c.Integer();
      p.Odliczanie = c.Integer();
      p.NumerPociagu = c.KrotkiTekst();
      p.NazwaSygnalu = c.KrotkiTekst();
      p.Ksztaltowy = c.Flaga();
      p.PodwojnyZew = c.Flaga();
      p.Zawsze = c.Flaga();
      c.Zera(ZapasPunktu);
      const size_t tablica = p.Ksztaltowy ? sygnaly.Ksztaltowe : sygnaly.Swietlne;
      if (p.SygnalPunktu < 0 || static_cast<size_t>(p.SygnalPunktu) >= tablica)
        throw TOdmowaStanu("punkt zgłoszeń przy nieistniejącym semaforze " + std::to_string(p.SygnalPunktu));
    }
    d.KontaktyRadiowe = CzytajListeRadia(c);
    d.ZapowiedzianeO = CzytajListeRadia(c);
    d.ZapowiedzianeS = CzytajListeRadia(c);
    d.ZapowiedzianeN = CzytajListeRadia(c);
    if (c.Byte() != 0) throw TOdmowaStanu("znacznik radiotelefonu różny od zera");
    d.Komunikaty.resize(static_cast<size_t>(c.Licznik(MinRozmiarKomunikatu)));
    for (TKomunikat& k : d.Komunikaty) {
      k.Tytul = c.Tekst();
      k.Tekst = c.Tekst();
    }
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

void TStanLacznosci::ZapiszFormularze(TZapisStrumienia& s, const TObiektyLacznosci& o) const {
  s.String(o.Telefon.Edit1.Tekst);
  s.String(o.SkrzynkaTel.Edit2);
  s.String(o.SkrzynkaTel.Edit3);
  s.String(o.SkrzynkaTel.Edit4);
  s.String(o.Radio.NumerRadia);
  const std::vector<TWierszRozmowy>& rozmowy = o.Telefon.Rozmowy;
  ZapiszTekstLogu(s, rozmowy.size(), [&](size_t i) { return rozmowy[i].Pogrubione + rozmowy[i].Tekst; });
  const std::vector<TLiniaRadia>& radio = o.Radio.Log;
  ZapiszTekstLogu(s, radio.size(), [&](size_t i) -> const std::string& { return radio[i].Tekst; });
}

bool TStanLacznosci::WczytajFormularze(TOdczytStrumienia& s) {
  w_->Formularze.reset();
  return Czytaj(blad_, [&] {
    TCzytnikStanu c(s);
    TWczytane::TFormularze f;
    for (std::string* t : {&f.Edit1, &f.Edit2, &f.Edit3, &f.Edit4, &f.Edit5}) *t = c.Tekst();
    // The file keeps the logs' plain text; the bold speakers, the grey headings and the red
    // ALARM are found again in it.
    for (std::string& w : WierszeLogu(c.Tekst())) f.Rozmowy.push_back(WierszRozmowyZTekstu(std::move(w)));
    for (std::string& w : WierszeLogu(c.Tekst())) f.LogRadia.push_back(LiniaRadiaZTekstu(std::move(w)));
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
