// The engine's block of the state file: the run-time state of every element table and every
// train, written and read by one list of fields. The block holds nothing of the layout itself, so
// it reads only into an engine that has read the same layout; the lengths of the tables at its
// head tell. A block is read into a staged copy and takes the running engine's place only when
// the host commits the whole file, so a damaged file leaves the simulation as it was.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/TSRK.h"
#include "platform/Strumien.h"
#include "platform/Tekst.h"

namespace lumo {

// Everything a block sets: the clock and whole copies of the tables it fills. The records'
// static fields come from the engine's own tables, the run-time fields from the block.
struct TSRK::TStanWczytany {
  double FCzas = 0.0;
  float Tempo = 0.0f;
  bool Debugmode = false;
  std::vector<TZwrotnica> FZwrotnice;
  std::vector<TWykolejnica> FWykolejnice;
  std::vector<TSygnalSw> FSygnalySw;
  std::vector<TSygnalKs> FSygnalyKs;
  std::vector<TWskaznik> FWskazniki;
  std::vector<TCzujnik> FCzujniki;
  std::vector<THamulec> FHamulce;
  std::vector<TRadar> FRadary;
  std::vector<TDetektor> FDetektory;
  std::vector<TObrotnica> FObrotnice;
  std::vector<TPrzesuwnica> FPrzesuwnice;
  std::vector<TIzolacjaTorowa> FIzolacje;
  std::vector<TEon> FEony;
  std::vector<float> FWartosciTorow;
  std::vector<TRogatka> FRogatki;
  std::vector<TSygnalizacjaDrogowa> FSygnalizacjeDrogowe;
  std::vector<TNaped> FNapedy;
  std::vector<TTrain> FSklady;
};

namespace {

// A string[64] field: its length byte and 64 character bytes.
constexpr int PoleTekstu = 65;
// Bytes of the raw records and of the smallest vehicle and train.
constexpr size_t RozmiarWskaznika = 12;
constexpr size_t RozmiarOsi = 32;
constexpr size_t RozmiarOgraniczenia = 16;
constexpr size_t RozmiarPolecenia = 12;
constexpr size_t RozmiarPojazdu = PoleTekstu + 2;
// A train's fixed fields with its five counts, one axle and one vehicle (a train has at least
// one of each).
constexpr size_t RozmiarSkladu = (1 + 5 * PoleTekstu + 2) + (4 + RozmiarOsi) + 12 * 4 +
                                 (5 + PoleTekstu + 16 + 2) + (2 + 4 + 7 * 2) + 4 +
                                 (4 * 2 + 4 + 2 + 2 * 4 + 2 * PoleTekstu + 4 * 4 + 2 + 4) + 2 * 4 +
                                 (4 + 2 * 2 + 4) + (4 + 4) + (4 + RozmiarPojazdu);
static_assert(RozmiarSkladu == 797);
// Signs of this kind are placed by the dispatcher while the simulation runs.
constexpr uint8_t RodzajD1 = 2;

const char* const kFlaga = "Nieprawidłowa wartość logiczna w bloku silnika.";
const char* const kTekst = "Nieprawidłowy tekst w bloku silnika.";
const char* const kWypelnienie = "Niezerowe bajty wypełnienia w bloku silnika.";
const char* const kInnyUklad = "Blok silnika należy do innego układu torów.";
const char* const kTorWskaznika = "Wskaźnik na torze spoza układu w bloku silnika.";
const char* const kBezOsi = "Skład bez osi w bloku silnika.";
const char* const kElementOsi = "Oś składu na elemencie spoza układu w bloku silnika.";
const char* const kOsiePojazdow = "Osie pojazdów nie zgadzają się z osiami składu w bloku silnika.";
const char* const kGranica = "Granica składu spoza układu w bloku silnika.";
const char* const kLiczba = "Liczba spoza zakresu w bloku silnika.";
const char* const kZegar = "Zegar lub tempo symulacji spoza zakresu w bloku silnika.";

// No number the engine keeps comes near this: positions and lengths are metres of one layout,
// speeds km/h, angles degrees, times days or seconds, the empty frame -100000. A larger one (or
// one that is not a number at all) could only come from a damaged file, and the step would
// overflow on it turning it into whole milliseconds, steps or positions.
constexpr double NajwiekszaLiczba = 1e7;

// The two directions of one list of fields: the writer takes each field's value, the reader
// fills it, refusing what no writer gives (a flag other than 0 or 1, non-zero padding, a text
// that would not be written back as it stands), so an accepted block is written back byte for
// byte.
class TPisarz {
 public:
  static constexpr bool Odczyt = false;
  explicit TPisarz(TZapisStrumienia& s) : s_(s) {}
  void Word(uint16_t v) { s_.Word(v); }
  void SmallInt(int16_t v) { s_.SmallInt(v); }
  void Byte(uint8_t v) { s_.Byte(v); }
  void ShortInt(int8_t v) { s_.Byte(static_cast<uint8_t>(v)); }
  void Boolean(bool v) { s_.Boolean(v); }
  void Integer(int32_t v) { s_.Integer(v); }
  void Single(float v) { s_.Single(v); }
  void Double(double v) { s_.Double(v); }
  void Tekst64(const std::string& v) { s_.ShortString(v, PoleTekstu); }
  void Tekst(const std::string& v) { s_.String(v); }
  void Wypelnienie(size_t n) { s_.Zera(n); }
  // A static field the block carries: the layout's own value.
  void Stale(uint16_t v) { s_.Word(v); }
  void Licznik(size_t n, size_t) { s_.Integer(static_cast<int32_t>(n)); }

 private:
  TZapisStrumienia& s_;
};

class TCzytelnik {
 public:
  static constexpr bool Odczyt = true;
  explicit TCzytelnik(TOdczytStrumienia& s) : s_(s) {}
  void Word(uint16_t& v) { v = s_.Word(); }
  void SmallInt(int16_t& v) { v = s_.SmallInt(); }
  void Byte(uint8_t& v) { v = s_.Byte(); }
  void ShortInt(int8_t& v) { v = static_cast<int8_t>(s_.Byte()); }
  void Boolean(bool& v) {
    const uint8_t b = s_.Byte();
    if (b > 1) throw TBladStrumienia(kFlaga);
    v = b != 0;
  }
  void Integer(int32_t& v) { v = s_.Integer(); }
  void Single(float& v) {
    v = s_.Single();
    if (!(std::fabs(v) <= NajwiekszaLiczba)) throw TBladStrumienia(kLiczba);
  }
  void Double(double& v) {
    v = s_.Double();
    if (!(std::fabs(v) <= NajwiekszaLiczba)) throw TBladStrumienia(kLiczba);
  }
  void Tekst64(std::string& v) {
    std::array<uint8_t, PoleTekstu> pole;
    s_.Surowe(pole.data(), pole.size());
    const size_t n = pole[0];
    if (n > PoleTekstu - 1) throw TBladStrumienia(kTekst);
    if (std::any_of(pole.begin() + 1 + static_cast<std::ptrdiff_t>(n), pole.end(),
                    [](uint8_t b) { return b != 0; }))
      throw TBladStrumienia(kWypelnienie);
    v = Tekst(std::string_view(reinterpret_cast<const char*>(pole.data() + 1), n));
  }
  void Tekst(std::string& v) { v = Tekst(s_.StringBajty()); }
  void Wypelnienie(size_t n) {
    for (size_t i = 0; i < n; ++i)
      if (s_.Byte() != 0) throw TBladStrumienia(kWypelnienie);
  }
  void Stale(uint16_t& v) {
    if (s_.Word() != v) throw TBladStrumienia(kInnyUklad);
  }
  // A list's count, refused when its items could not fit in the bytes left.
  size_t Licznik(size_t, size_t minRozmiar) { return static_cast<size_t>(s_.Licznik(minRozmiar)); }

 private:
  static std::string Tekst(std::string_view cp1250) {
    std::string utf8 = Cp1250NaUtf8(cp1250);
    if (Utf8NaCp1250(utf8) != cp1250) throw TBladStrumienia(kTekst);
    return utf8;
  }
  TOdczytStrumienia& s_;
};

// A list of items: its count, then each item. The reader sizes the list to the count it read.
template <class K, class V, class F>
void Lista(K& k, V& v, size_t minRozmiar, F pola) {
  if constexpr (K::Odczyt) v.assign(k.Licznik(0, minRozmiar), {});
  else k.Licznik(v.size(), minRozmiar);
  for (auto& x : v) pola(x);
}

// ---------------------------------------------------------------- the records' run-time fields

template <class K, class Z>
void PolaZwrotnicy(K& k, Z& z) {
  k.Word(z.LicznikPrzeciazenia);
  k.Byte(z.OpoznienieStartu);
  k.Single(z.Polozenie);
  k.Single(z.ZasiegA);
  k.Single(z.ZasiegB);
  k.Single(z.PrzekorbowanieA);
  k.Single(z.PrzekorbowanieB);
  k.Byte(z.Kierunek);
  for (auto* f : {&z.Korbowanie, &z.Zablokowana, &z.NapedPracowal, &z.Rozpruta, &z.Spona,
                  &z.Kontrola, &z.ZadanyPlus, &z.ZadanyMinus})
    k.Boolean(*f);
  k.Word(z.CzasBezKontroli);
  for (auto* f : {&z.WykrytyPlus, &z.WykrytyMinus, &z.NieWykryty, &z.DokladniePlus,
                  &z.DokladnieMinus, &z.Usterka1, &z.Usterka2, &z.Usterka3})
    k.Boolean(*f);
  k.Word(z.CzasUstalania);
}

template <class K, class W>
void PolaWykolejnicy(K& k, W& w) {
  k.Byte(w.OpoznienieStartu);
  k.Single(w.Polozenie);
  k.Byte(w.Kierunek);
  for (auto* f : {&w.Korbowanie, &w.NapedPracowal, &w.Rozpruta, &w.Kontrola, &w.ZadanyPlus,
                  &w.ZadanyMinus})
    k.Boolean(*f);
  k.Word(w.CzasBezKontroli);
  for (auto* f : {&w.WykrytyPierwszy, &w.WykrytyDrugi, &w.NieWykryty, &w.DokladniePierwszy,
                  &w.DokladnieDrugi, &w.Usterka1, &w.Usterka2, &w.Usterka3})
    k.Boolean(*f);
  k.Word(w.CzasUstalania);
}

template <class K, class S>
void PolaSygnaluSw(K& k, S& s) {
  for (auto& x : s.FlagiLamp) k.Byte(x);
  for (auto& x : s.KodyLamp) k.Byte(x);
  for (auto& x : s.Przepalone) k.Boolean(x);
  for (auto& x : s.CzasyLamp) k.Word(x);
  k.Integer(s.Opoznienie);
  for (auto& x : s.Flagi) k.Boolean(x);
  // The hold counters, the aspect speed, then the two flash phases.
  for (size_t i = 2; i < s.Liczniki.size(); ++i) k.Word(s.Liczniki[i]);
  k.Word(s.PredkoscObrazu);
  k.Word(s.Liczniki[0]);
  k.Word(s.Liczniki[1]);
  for (auto& x : s.Powiazania) k.SmallInt(x);
  k.Stale(s.Bramka);
}

template <class K, class S>
void PolaSygnaluKs(K& k, S& s) {
  for (auto& x : s.Bajty) k.Byte(x);
  for (auto& x : s.CzasyLamp) k.Word(x);
  k.Word(s.SlowoA);
  k.Word(s.CzasRuchu);
  for (auto& x : s.Bajty2) k.Byte(x);
  k.Single(s.Polozenie);
  k.ShortInt(s.Cel);
  k.Word(s.SlowoB);
  for (auto& x : s.Fazy) k.Word(x);
  for (auto& x : s.Powiazania) k.SmallInt(x);
  k.Stale(s.Bramka);
}

// A sign placed at run time, as its raw 12-byte record.
template <class K, class W>
void PolaWskaznika(K& k, W& w) {
  k.Word(w.Tor);
  k.Wypelnienie(2);
  k.Single(w.T);
  k.Boolean(w.Odwrotnie);
  k.Boolean(w.NaTorze);
  k.Wypelnienie(2);
}

// An axle, as its raw 32-byte record.
template <class K, class O>
void PolaOsi(K& k, O& os) {
  k.Word(os.Element);
  k.Wypelnienie(2);
  k.Single(os.T);
  k.Boolean(os.Odwrotnie);
  k.Byte(os.Rodzaj);
  k.Wypelnienie(2);
  k.Single(os.X);
  k.Single(os.Y);
  k.Single(os.Kat);
  k.Single(os.KatRysunku);
  k.ShortInt(os.Warstwa);
  k.Wypelnienie(3);
}

template <class K, class O>
void PolaOgraniczenia(K& k, O& o) {
  k.Single(o.Od);
  k.Single(o.Do);
  k.Single(o.Predkosc);
  k.Byte(o.CzoloTylko);
  k.Byte(o.Napotkane);
  k.Byte(o.Aktywne);
  k.Wypelnienie(1);
}

template <class K, class P>
void PolaPolecenia(K& k, P& p) {
  k.Single(p.Znacznik);
  k.Single(p.Minuty);
  k.Single(p.Wartosc);
}

// The vehicles: name, axles and kind of each, and from the second on the uncoupling countdown of
// the coupling before it.
template <class K, class S>
void PolaPojazdow(K& k, S& s) {
  if constexpr (K::Odczyt) {
    const size_t n = k.Licznik(0, RozmiarPojazdu);
    s.Pojazdy.assign(n, {});
    s.OsiePojazdow.assign(n, 0);
    s.RodzajePojazdow.assign(n, 0);
    s.CzasyOdprzegu.assign(n > 0 ? n - 1 : 0, 0);
    for (size_t i = 0; i < n; ++i) {
      k.Tekst64(s.Pojazdy[i]);
      k.Byte(s.OsiePojazdow[i]);
      k.Byte(s.RodzajePojazdow[i]);
      if (i > 0) k.SmallInt(s.CzasyOdprzegu[i - 1]);
    }
  } else {
    // The four lists grow and shrink together; should one ever fall short, its missing entries
    // are written as zeros rather than read past its end.
    auto z = [](const auto& v, size_t i) {
      using T = std::decay_t<decltype(v[0])>;
      return i < v.size() ? v[i] : T{};
    };
    const size_t n = s.Pojazdy.size();
    k.Licznik(n, RozmiarPojazdu);
    for (size_t i = 0; i < n; ++i) {
      k.Tekst64(s.Pojazdy[i]);
      k.Byte(static_cast<uint8_t>(z(s.OsiePojazdow, i)));
      k.Byte(static_cast<uint8_t>(z(s.RodzajePojazdow, i)));
      if (i > 0) k.SmallInt(static_cast<int16_t>(z(s.CzasyOdprzegu, i - 1)));
    }
  }
}

template <class K, class S>
void PolaSkladu(K& k, S& s) {
  k.ShortInt(s.KierunekJazdy);
  for (auto* t : {&s.Nazwa, &s.Postoje, &s.Oczekiwanie, &s.Opis3, &s.Opis4}) k.Tekst64(*t);
  k.Word(s.OdlWygasl);
  Lista(k, s.Osie, RozmiarOsi, [&](auto& os) { PolaOsi(k, os); });
  for (auto* f : {&s.Predkosc, &s.PredkoscZadana, &s.PredkoscOdroczona, &s.LimitToru1,
                  &s.LimitToru2, &s.LimitPredkosci, &s.Vmax, &s.CzasOdjazdu, &s.Kilometr,
                  &s.Przesuniecie, &s.Przyspieszenie, &s.Opoznienie})
    k.Single(*f);
  k.Boolean(s.Wykolejony);
  k.Boolean(s.Manewr);
  k.Boolean(s.HamujDoZadanej);
  k.Byte(s.FlagaDocisnij);
  k.Byte(s.FlagaOdrzuc);
  k.Tekst64(s.SygnalManewru);
  for (auto* f : {&s.NaSygnaleRozkazu, &s.NaSygnaleRozkazuTyl, &s.Minal40, &s.StojPrzedW4,
                  &s.GotowDoOdjazdu})
    k.Byte(*f);
  k.Boolean(s.WRozruchu);
  for (auto* f : {&s.UwagaW5, &s.RuszManewr, &s.RuszSygnal, &s.CzekaPrzedSBL, &s.PoRozkazie,
                  &s.Pomin390, &s.MinalSBL, &s.StojPrzedW5, &s.Ogr20W5, &s.KilometrMaleje,
                  &s.Stan, &s.Czuwanie})
    k.Byte(*f);
  k.Word(s.Granica);
  k.Single(s.OdlegloscWGranicy);
  for (auto* f : {&s.OdlHamowania, &s.OdlPoOdprzegu, &s.BlokadaManewrowa, &s.BlokadaSygnalowa,
                  &s.OdlZglosRadio, &s.OdlPotwRadio, &s.OdlPowtorzRadio})
    k.Word(*f);
  k.Tekst(s.TrescPowtorzenia);
  for (auto* f : {&s.OdlKoniecSieci, &s.OdlZglosWykol, &s.OdlDefekt, &s.OdlZglosStop}) k.Word(*f);
  k.Integer(s.CzasKary);
  k.Word(s.CzasPostoju);
  k.Integer(s.CzasOdroczenia);
  k.Integer(s.MaskaSygnalow);
  k.Tekst64(s.Dozwolone);
  k.Tekst64(s.DozwoloneNowe);
  for (auto* f : {&s.OdlRozkazu, &s.OdlNakazu, &s.Odstep, &s.OdlDyktowania}) k.Integer(*f);
  k.Word(s.OdlJazdyNaSz);
  k.Integer(s.CzasPredkosci);
  k.Single(s.PredkoscPoCzasie);
  k.Single(s.PredkoscWarunkowa);
  for (auto* f : {&s.Ogr20, &s.Ogr30, &s.ZwolnienieOgr30, &s.BezUwagiW5}) k.Byte(*f);
  k.SmallInt(s.RampaGotowosci);
  k.SmallInt(s.RampaKierunku);
  k.Integer(s.CzasAktywnosci);
  Lista(k, s.Ograniczenia, RozmiarOgraniczenia, [&](auto& o) { PolaOgraniczenia(k, o); });
  Lista(k, s.Polecenia, RozmiarPolecenia, [&](auto& p) { PolaPolecenia(k, p); });
  PolaPojazdow(k, s);
}

// ---------------------------------------------------------------- the block after its lengths

// The signs placed at run time: the run of D1 signs at the end of the sign table.
size_t PoczatekD1(const std::vector<TWskaznik>& w) {
  size_t i = w.size();
  while (i > 0 && w[i - 1].Rodzaj == RodzajD1) --i;
  return i;
}

// E is the engine when writing, the staged copy when reading: both name the same fields alike.
template <class K, class E>
void PolaBloku(K& k, E& e) {
  k.Double(e.FCzas);
  k.Single(e.Tempo);
  k.Boolean(e.Debugmode);
  for (auto& z : e.FZwrotnice) PolaZwrotnicy(k, z);
  for (auto& w : e.FWykolejnice) PolaWykolejnicy(k, w);
  for (auto& s : e.FSygnalySw) PolaSygnaluSw(k, s);
  for (auto& s : e.FSygnalyKs) PolaSygnaluKs(k, s);
  if constexpr (K::Odczyt) {
    // The signs placed before go; the stored ones follow the layout's own signs.
    const size_t stale = PoczatekD1(e.FWskazniki);
    e.FWskazniki.resize(stale);
    const size_t n = k.Licznik(0, RozmiarWskaznika);
    e.FWskazniki.reserve(stale + n);
    for (size_t i = 0; i < n; ++i) {
      TWskaznik w;
      PolaWskaznika(k, w);
      w.Rodzaj = RodzajD1;
      w.Przesuniecie = w.Wartosc = w.Wartosc2 = 0.0f;
      w.Nazwa = "wD1";
      w.Kod = 0;
      e.FWskazniki.push_back(std::move(w));
    }
  } else {
    const size_t od = PoczatekD1(e.FWskazniki);
    k.Licznik(e.FWskazniki.size() - od, RozmiarWskaznika);
    for (size_t i = od; i < e.FWskazniki.size(); ++i) PolaWskaznika(k, e.FWskazniki[i]);
  }
  for (auto& c : e.FCzujniki) {
    k.Tekst64(c.OstatniSklad);
    k.Byte(c.OstatniKierunek);
  }
  for (auto& h : e.FHamulce) {
    k.Single(h.Zastosowanie);
    k.Single(h.OstatniaPredkosc);
  }
  for (auto& r : e.FRadary) k.Single(r.OstatniaPredkosc);
  for (auto& d : e.FDetektory) k.Single(d.Zajetosc);
  for (auto& o : e.FObrotnice) {
    k.Single(o.Kat);
    k.Single(o.KatCel);
    k.Single(o.Predkosc);
  }
  for (auto& p : e.FPrzesuwnice) {
    k.Single(p.Polozenie);
    k.Single(p.Cel);
    k.Single(p.Predkosc);
  }
  for (auto& iz : e.FIzolacje) {
    k.Word(iz.Osie);
    k.Word(iz.Migotanie);
    for (auto* f : {&iz.Symulowana, &iz.Usterka, &iz.KoniecPoZwolnieniu, &iz.Wolny}) k.Boolean(*f);
  }
  for (auto& z : e.FEony) {
    for (auto* f : {&z.W1, &z.W2, &z.Usterka1, &z.Usterka2}) k.Boolean(*f);
    k.Tekst64(z.Zajmujacy);
  }
  for (auto& w : e.FWartosciTorow) k.Single(w);
  for (auto& r : e.FRogatki) {
    k.Single(r.Polozenie);
    k.Byte(r.Sterowanie);
    for (auto* f : {&r.Usterka1, &r.Usterka2, &r.Zamknieta, &r.Otwarta}) k.Boolean(*f);
  }
  for (auto& s : e.FSygnalizacjeDrogowe) {
    k.Word(s.FazaA);
    k.Word(s.FazaB);
    for (auto* f : {&s.ZalA, &s.ZalB, &s.UsterkaA, &s.UsterkaB, &s.SwiatloA, &s.SwiatloB,
                    &s.PoprzednieA, &s.PoprzednieB})
      k.Boolean(*f);
  }
  for (auto& n : e.FNapedy) {
    k.Boolean(n.Flaga);
    k.Integer(n.Prad);
    k.Integer(n.PoprzedniPrad);
  }
  Lista(k, e.FSklady, RozmiarSkladu, [&](auto& s) { PolaSkladu(k, s); });
}

// The tables whose lengths head the block, in their order there.
template <class E>
std::array<size_t, 16> DlugosciTablic(const E& e) {
  return {e.FZwrotnice.size(),  e.FWykolejnice.size(), e.FSygnalySw.size(),  e.FSygnalyKs.size(),
          e.FCzujniki.size(),   e.FHamulce.size(),     e.FRadary.size(),     e.FDetektory.size(),
          e.FObrotnice.size(),  e.FPrzesuwnice.size(), e.FIzolacje.size(),   e.FEony.size(),
          e.FWartosciTorow.size(), e.FRogatki.size(),  e.FSygnalizacjeDrogowe.size(),
          e.FNapedy.size()};
}

// Whether an axle's element lies in the layout: a track, a switch branch, or (off the rails) the
// element it left.
bool ElementOsi(const TOs& os, size_t tory, size_t zwrotnice) {
  switch (os.Rodzaj) {
    case 0: return os.Element < std::max(tory, zwrotnice);
    case 1: return os.Element < tory;
    case 2:
    case 3: return os.Element < zwrotnice;
    default: return false;
  }
}

}  // namespace

// ---------------------------------------------------------------- writing, reading, committing

void TSRK::ZapiszStan(TZapisStrumienia& s) const {
  for (const size_t n : DlugosciTablic(*this)) s.Integer(static_cast<int32_t>(n));
  TPisarz p(s);
  PolaBloku(p, *this);
}

bool TSRK::WczytajStan(TOdczytStrumienia& s) {
  FWczytany.reset();
  // A block of another layout is refused at its first length that differs.
  for (const size_t n : DlugosciTablic(*this))
    if (static_cast<int64_t>(s.Integer()) != static_cast<int64_t>(n)) return false;

  auto st = std::make_shared<TStanWczytany>();
  st->FZwrotnice = FZwrotnice;
  st->FWykolejnice = FWykolejnice;
  st->FSygnalySw = FSygnalySw;
  st->FSygnalyKs = FSygnalyKs;
  st->FWskazniki = FWskazniki;
  st->FCzujniki = FCzujniki;
  st->FHamulce = FHamulce;
  st->FRadary = FRadary;
  st->FDetektory = FDetektory;
  st->FObrotnice = FObrotnice;
  st->FPrzesuwnice = FPrzesuwnice;
  st->FIzolacje = FIzolacje;
  st->FEony = FEony;
  st->FWartosciTorow = FWartosciTorow;
  st->FRogatki = FRogatki;
  st->FSygnalizacjeDrogowe = FSygnalizacjeDrogowe;
  st->FNapedy = FNapedy;
  TCzytelnik c(s);
  PolaBloku(c, *st);

  // The clock lies within the week and the speed within the slider's range, as the step keeps them.
  if (!(st->FCzas >= 0.0 && st->FCzas < 7.0) || !(st->Tempo >= 0.0f && st->Tempo <= 100.0f))
    throw TBladStrumienia(kZegar);
  // What the block points at must lie in this layout: the step indexes the tables by it.
  for (size_t i = PoczatekD1(st->FWskazniki); i < st->FWskazniki.size(); ++i)
    if (st->FWskazniki[i].Tor >= FTory.size()) throw TBladStrumienia(kTorWskaznika);
  for (const TTrain& t : st->FSklady) {
    if (t.Osie.empty()) throw TBladStrumienia(kBezOsi);
    for (const TOs& os : t.Osie)
      if (!ElementOsi(os, FTory.size(), FZwrotnice.size())) throw TBladStrumienia(kElementOsi);
    // Every vehicle has axles and together they are the train's: dividing a train hands each
    // part the axles of its vehicles.
    size_t osie = 0;
    for (const uint8_t o : t.OsiePojazdow) {
      if (o == 0) throw TBladStrumienia(kOsiePojazdow);
      osie += o;
    }
    if (osie != t.Osie.size()) throw TBladStrumienia(kOsiePojazdow);
    if (t.Granica != 65535 && t.Granica >= FGranice.size()) throw TBladStrumienia(kGranica);
  }
  FWczytany = std::move(st);
  return true;
}

void TSRK::ZatwierdzStan() {
  if (!FWczytany) return;
  const std::shared_ptr<TStanWczytany> st = std::move(FWczytany);
  FWczytany.reset();
  // The bridge tracks are moved from the bridges' present positions, so first.
  UstawMosty(st->FObrotnice, st->FPrzesuwnice);
  FCzas = st->FCzas;
  Tempo = st->Tempo;
  Debugmode = st->Debugmode;
  FZwrotnice.swap(st->FZwrotnice);
  FWykolejnice.swap(st->FWykolejnice);
  FSygnalySw.swap(st->FSygnalySw);
  FOdliczaniaSw.clear();
  FSygnalyKs.swap(st->FSygnalyKs);
  FWskazniki.swap(st->FWskazniki);
  FCzujniki.swap(st->FCzujniki);
  FHamulce.swap(st->FHamulce);
  FRadary.swap(st->FRadary);
  FDetektory.swap(st->FDetektory);
  FObrotnice.swap(st->FObrotnice);
  FPrzesuwnice.swap(st->FPrzesuwnice);
  FIzolacje.swap(st->FIzolacje);
  FEony.swap(st->FEony);
  FWartosciTorow.swap(st->FWartosciTorow);
  FRogatki.swap(st->FRogatki);
  FSygnalizacjeDrogowe.swap(st->FSygnalizacjeDrogowe);
  FNapedy.swap(st->FNapedy);
  FSklady.swap(st->FSklady);

  // What the engine keeps beside the stored fields belongs to the state just replaced: the
  // devices and train ends by element, the kept looks and the picture they are checked against,
  // the zones' last pass.
  FKonceTorow.clear();
  FKonceZwrotnic.clear();
  FKonceDotkniete.clear();
  FKonceAktualne = false;
  FObraz.reset();
  FPamiecSkanow.clear();
  FZmianyElementow.clear();
  FUrzadzeniaPewne = false;
  ZbudujUrzadzeniaTorow();
  FStanEon.clear();
  FEonBrudne = true;
  FKolizjaWPrzebiegu = false;
  // The gap between two drivers' reports is not part of the block: a loaded simulation starts
  // with none, whatever the engine did before.
  FPrzerwaRadia = 0;
  // The time spent loading is not simulated.
  FOstatniTick = FZegar();
}

}  // namespace lumo
