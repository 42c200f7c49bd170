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
#include "platform/PolaBloku.h"
#include "platform/Strumien.h"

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
// Signs of this kind are placed by the dispatcher while the simulation runs.
constexpr uint8_t RodzajD1 = 2;

const char* const kInnyUklad = "Blok silnika należy do innego układu torów.";
const char* const kTorWskaznika = "Wskaźnik na torze spoza układu w bloku silnika.";
const char* const kBezOsi = "Skład bez osi w bloku silnika.";
const char* const kElementOsi = "Oś składu na elemencie spoza układu w bloku silnika.";
const char* const kOsiePojazdow = "Osie pojazdów nie zgadzają się z osiami składu w bloku silnika.";
const char* const kGranica = "Granica składu spoza układu w bloku silnika.";
const char* const kZegar = "Zegar lub tempo symulacji spoza zakresu w bloku silnika.";

// No number the engine keeps comes near this: positions and lengths are metres of one layout,
// speeds km/h, angles degrees, times days or seconds, the empty frame -100000. A larger one (or
// one that is not a number at all) could only come from a damaged file, and the step would
// overflow on it turning it into whole milliseconds, steps or positions.
constexpr double NajwiekszaLiczba = 1e7;

// ---------------------------------------------------------------- the records' run-time fields

template <class K, class Z>
void PolaZwrotnicy(K& k, Z& z) {
  k(z.LicznikPrzeciazenia);
  k(z.OpoznienieStartu);
  k(z.Polozenie);
  k(z.ZasiegA);
  k(z.ZasiegB);
  k(z.PrzekorbowanieA);
  k(z.PrzekorbowanieB);
  k(z.Kierunek);
  for (auto* f : {&z.Korbowanie, &z.Zablokowana, &z.NapedPracowal, &z.Rozpruta, &z.Spona,
                  &z.Kontrola, &z.ZadanyPlus, &z.ZadanyMinus})
    k(*f);
  k(z.CzasBezKontroli);
  for (auto* f : {&z.WykrytyPlus, &z.WykrytyMinus, &z.NieWykryty, &z.DokladniePlus,
                  &z.DokladnieMinus, &z.Usterka1, &z.Usterka2, &z.Usterka3})
    k(*f);
  k(z.CzasUstalania);
}

template <class K, class W>
void PolaWykolejnicy(K& k, W& w) {
  k(w.OpoznienieStartu);
  k(w.Polozenie);
  k(w.Kierunek);
  for (auto* f : {&w.Korbowanie, &w.NapedPracowal, &w.Rozpruta, &w.Kontrola, &w.ZadanyPlus,
                  &w.ZadanyMinus})
    k(*f);
  k(w.CzasBezKontroli);
  for (auto* f : {&w.WykrytyPierwszy, &w.WykrytyDrugi, &w.NieWykryty, &w.DokladniePierwszy,
                  &w.DokladnieDrugi, &w.Usterka1, &w.Usterka2, &w.Usterka3})
    k(*f);
  k(w.CzasUstalania);
}

// The timers hold no more than the engine ever sets them to: a lamp's dark time, a check's hold
// and, for the pending indication, the longest delay its callers give (`opoznienie`). A longer one
// would keep a lamp dark, a check held or the lamps against their indication for up to a minute.
template <class K, class S>
void PolaSygnaluSw(K& k, S& s, int32_t opoznienie) {
  for (auto& x : s.FlagiLamp) k(x);
  for (auto& x : s.KodyLamp) k(x);
  for (auto& x : s.Przepalone) k(x);
  for (auto& x : s.CzasyLamp) k.W(x, 0, CzasLampy);
  k.W(s.Opoznienie, 0, opoznienie);
  for (auto& x : s.Flagi) k(x);
  // The hold counters, the aspect speed, then the two flash phases.
  for (size_t i = 2; i < s.Liczniki.size(); ++i) k.W(s.Liczniki[i], 0, CzasTrzymania);
  k(s.PredkoscObrazu);
  k(s.Liczniki[0]);
  k(s.Liczniki[1]);
  for (auto& x : s.Powiazania) k(x);
  k.Stala(s.Bramka, kInnyUklad);
}

// A lamp's dark time as for a light signal; the pending indication's delay (no operation of the
// engine arms one, but a block may carry it) no longer than a light signal's may be.
template <class K, class S>
void PolaSygnaluKs(K& k, S& s, int32_t opoznienie) {
  for (auto& x : s.Bajty) k(x);
  for (auto& x : s.CzasyLamp) k.W(x, 0, CzasLampy);
  k.W(s.SlowoA, 0, static_cast<uint16_t>(std::min<int32_t>(opoznienie, 65535)));
  k(s.CzasRuchu);
  for (auto& x : s.Bajty2) k(x);
  k(s.Polozenie);
  k(s.Cel);
  k(s.SlowoB);
  for (auto& x : s.Fazy) k(x);
  for (auto& x : s.Powiazania) k(x);
  k.Stala(s.Bramka, kInnyUklad);
}

// A sign placed at run time, as its raw 12-byte record.
template <class K, class W>
void PolaWskaznika(K& k, W& w) {
  k(w.Tor);
  k.Zera(2);
  k(w.T);
  k(w.Odwrotnie);
  k(w.NaTorze);
  k.Zera(2);
}

// An axle, as its raw 32-byte record.
template <class K, class O>
void PolaOsi(K& k, O& os) {
  k(os.Element);
  k.Zera(2);
  k(os.T);
  k(os.Odwrotnie);
  k(os.Rodzaj);
  k.Zera(2);
  k(os.X);
  k(os.Y);
  k(os.Kat);
  k(os.KatRysunku);
  k(os.Warstwa);
  k.Zera(3);
}

template <class K, class O>
void PolaOgraniczenia(K& k, O& o) {
  k(o.Od);
  k(o.Do);
  k(o.Predkosc);
  k(o.CzoloTylko);
  k(o.Napotkane);
  k(o.Aktywne);
  k.Zera(1);
}

template <class K, class P>
void PolaPolecenia(K& k, P& p) {
  k(p.Znacznik);
  k(p.Minuty);
  k(p.Wartosc);
}

// One vehicle: its name, axles and kind, and from the second on the uncoupling countdown of the
// coupling before it.
template <class K, class S>
void PolaPojazdu(K& k, S& s, size_t i) {
  k.Krotki(PoleTekstu, s.Pojazdy[i]);
  k(s.OsiePojazdow[i]);
  k(s.RodzajePojazdow[i]);
  if (i > 0) k(s.CzasyOdprzegu[i - 1]);
}

// The vehicles, kept as four lists that grow and shrink together; a train has at least one.
template <class K, class S>
void PolaPojazdow(K& k, S& s) {
  // The least vehicle is the first, which has no coupling before it.
  const size_t najmniejszy = NajmniejszyWpis<TTrain>(
      [](TTrain& t) {
        t.Pojazdy.resize(1);
        t.OsiePojazdow.resize(1);
        t.RodzajePojazdow.resize(1);
      },
      [](auto& k, auto& t, size_t i) { PolaPojazdu(k, t, i); });
  const size_t n = k.Licznik(s.Pojazdy.size(), najmniejszy, 1);
  if constexpr (K::Odczyt) {
    s.Pojazdy.assign(n, {});
    s.OsiePojazdow.assign(n, 0);
    s.RodzajePojazdow.assign(n, 0);
    s.CzasyOdprzegu.assign(n > 0 ? n - 1 : 0, 0);
  } else if (s.OsiePojazdow.size() < n || s.RodzajePojazdow.size() < n ||
             s.CzasyOdprzegu.size() + 1 < n) {
    // Should one list ever fall short, its missing entries are written as zeros rather than read
    // past its end.
    TTrain t;
    t.Pojazdy = s.Pojazdy;
    t.OsiePojazdow = s.OsiePojazdow;
    t.RodzajePojazdow = s.RodzajePojazdow;
    t.CzasyOdprzegu = s.CzasyOdprzegu;
    t.OsiePojazdow.resize(std::max(n, t.OsiePojazdow.size()), 0);
    t.RodzajePojazdow.resize(std::max(n, t.RodzajePojazdow.size()), 0);
    t.CzasyOdprzegu.resize(std::max(n, t.CzasyOdprzegu.size() + 1) - 1, 0);
    for (size_t i = 0; i < n; ++i) PolaPojazdu(k, t, i);
    return;
  }
  for (size_t i = 0; i < n; ++i) PolaPojazdu(k, s, i);
}

// `przyspieszenie` bounds what the layout's gradients, retarders and radars left on the train in
// its last sub-step, for its next to take; a retarder only ever slows it.
template <class K, class S>
void PolaSkladu(K& k, S& s, float przyspieszenie) {
  k(s.KierunekJazdy);
  for (auto* t : {&s.Nazwa, &s.Postoje, &s.Oczekiwanie, &s.Opis3, &s.Opis4}) k.Krotki(PoleTekstu, *t);
  k(s.OdlWygasl);
  // A train has at least one axle.
  Lista(k, s.Osie, [](auto& k, auto& os) { PolaOsi(k, os); }, 1);
  for (auto* f : {&s.Predkosc, &s.PredkoscZadana, &s.PredkoscOdroczona, &s.LimitToru1,
                  &s.LimitToru2, &s.LimitPredkosci, &s.Vmax, &s.CzasOdjazdu, &s.Kilometr,
                  &s.Przesuniecie})
    k(*f);
  k.W(s.Przyspieszenie, -przyspieszenie, przyspieszenie);
  k.W(s.Opoznienie, 0.0f, static_cast<float>(NajwiekszaLiczba));
  k(s.Wykolejony);
  k(s.Manewr);
  k(s.HamujDoZadanej);
  k(s.FlagaDocisnij);
  k(s.FlagaOdrzuc);
  k.Krotki(PoleTekstu, s.SygnalManewru);
  for (auto* f : {&s.NaSygnaleRozkazu, &s.NaSygnaleRozkazuTyl, &s.Minal40, &s.StojPrzedW4,
                  &s.GotowDoOdjazdu})
    k(*f);
  k(s.WRozruchu);
  for (auto* f : {&s.UwagaW5, &s.RuszManewr, &s.RuszSygnal, &s.CzekaPrzedSBL, &s.PoRozkazie,
                  &s.Pomin390, &s.MinalSBL, &s.StojPrzedW5, &s.Ogr20W5, &s.KilometrMaleje,
                  &s.Stan, &s.Czuwanie})
    k(*f);
  k(s.Granica);
  k(s.OdlegloscWGranicy);
  for (auto* f : {&s.OdlHamowania, &s.OdlPoOdprzegu, &s.BlokadaManewrowa, &s.BlokadaSygnalowa,
                  &s.OdlZglosRadio, &s.OdlPotwRadio, &s.OdlPowtorzRadio})
    k(*f);
  k.Tekst(s.TrescPowtorzenia);
  for (auto* f : {&s.OdlKoniecSieci, &s.OdlZglosWykol, &s.OdlDefekt, &s.OdlZglosStop}) k(*f);
  k(s.CzasKary);
  k(s.CzasPostoju);
  k(s.CzasOdroczenia);
  k(s.MaskaSygnalow);
  k.Krotki(PoleTekstu, s.Dozwolone);
  k.Krotki(PoleTekstu, s.DozwoloneNowe);
  for (auto* f : {&s.OdlRozkazu, &s.OdlNakazu, &s.Odstep, &s.OdlDyktowania}) k(*f);
  k(s.OdlJazdyNaSz);
  k(s.CzasPredkosci);
  k(s.PredkoscPoCzasie);
  k(s.PredkoscWarunkowa);
  for (auto* f : {&s.Ogr20, &s.Ogr30, &s.ZwolnienieOgr30, &s.BezUwagiW5}) k(*f);
  k(s.RampaGotowosci);
  k(s.RampaKierunku);
  k(s.CzasAktywnosci);
  Lista(k, s.Ograniczenia, [](auto& k, auto& o) { PolaOgraniczenia(k, o); });
  Lista(k, s.Polecenia, [](auto& k, auto& p) { PolaPolecenia(k, p); });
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
// `opoznienie` is the longest delay of a signal's pending indication, `przyspieszenie` the most
// the layout leaves on a train (PrzyspieszenieUkladu).
template <class K, class E>
void PolaBloku(K& k, E& e, int32_t opoznienie, float przyspieszenie) {
  k(e.FCzas);
  k(e.Tempo);
  k(e.Debugmode);
  for (auto& z : e.FZwrotnice) PolaZwrotnicy(k, z);
  for (auto& w : e.FWykolejnice) PolaWykolejnicy(k, w);
  for (auto& s : e.FSygnalySw) PolaSygnaluSw(k, s, opoznienie);
  for (auto& s : e.FSygnalyKs) PolaSygnaluKs(k, s, opoznienie);
  // The signs placed at run time; reading, the signs placed before go and the stored ones follow
  // the layout's own signs.
  const auto pola = [](auto& k, auto& w) { PolaWskaznika(k, w); };
  const size_t od = PoczatekD1(e.FWskazniki);
  const size_t n = k.Licznik(e.FWskazniki.size() - od, NajmniejszyRekord<TWskaznik>(pola), 0);
  if constexpr (K::Odczyt) {
    e.FWskazniki.resize(od);
    e.FWskazniki.reserve(od + n);
    for (size_t i = 0; i < n; ++i) {
      TWskaznik w;
      pola(k, w);
      w.Rodzaj = RodzajD1;
      w.Przesuniecie = w.Wartosc = w.Wartosc2 = 0.0f;
      w.Nazwa = "wD1";
      w.Kod = 0;
      e.FWskazniki.push_back(std::move(w));
    }
  } else {
    for (size_t i = od; i < e.FWskazniki.size(); ++i) pola(k, e.FWskazniki[i]);
  }
  for (auto& c : e.FCzujniki) {
    k.Krotki(PoleTekstu, c.OstatniSklad);
    k(c.OstatniKierunek);
  }
  for (auto& h : e.FHamulce) {
    k.W(h.Zastosowanie, 0.0f, static_cast<float>(NajwiekszaLiczba));
    k(h.OstatniaPredkosc);
  }
  for (auto& r : e.FRadary) k(r.OstatniaPredkosc);
  for (auto& d : e.FDetektory) k(d.Zajetosc);
  for (auto& o : e.FObrotnice) {
    k(o.Kat);
    k(o.KatCel);
    k(o.Predkosc);
  }
  for (auto& p : e.FPrzesuwnice) {
    k(p.Polozenie);
    k(p.Cel);
    k(p.Predkosc);
  }
  for (auto& iz : e.FIzolacje) {
    k(iz.Osie);
    k(iz.Migotanie);
    for (auto* f : {&iz.Symulowana, &iz.Usterka, &iz.KoniecPoZwolnieniu, &iz.Wolny}) k(*f);
  }
  for (auto& z : e.FEony) {
    for (auto* f : {&z.W1, &z.W2, &z.Usterka1, &z.Usterka2}) k(*f);
    k.Krotki(PoleTekstu, z.Zajmujacy);
  }
  for (auto& w : e.FWartosciTorow) k(w);
  for (auto& r : e.FRogatki) {
    // The boom lies between raised and lowered; its drive raises (0), lowers (1) or stands (255).
    k.W(r.Polozenie, 0.0f, 1.0f);
    k(r.Sterowanie);
    k.Sprawdz(r.Sterowanie <= 1 || r.Sterowanie == 255);
    for (auto* f : {&r.Usterka1, &r.Usterka2, &r.Zamknieta, &r.Otwarta}) k(*f);
  }
  for (auto& s : e.FSygnalizacjeDrogowe) {
    k(s.FazaA);
    k(s.FazaB);
    for (auto* f : {&s.ZalA, &s.ZalB, &s.UsterkaA, &s.UsterkaB, &s.SwiatloA, &s.SwiatloB,
                    &s.PoprzednieA, &s.PoprzednieB})
      k(*f);
  }
  for (auto& n : e.FNapedy) {
    k(n.Flaga);
    k(n.Prad);
    k(n.PoprzedniPrad);
  }
  Lista(k, e.FSklady, [przyspieszenie](auto& k, auto& s) { PolaSkladu(k, s, przyspieszenie); });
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

// A train's speed changes by what the gradients, retarders and radars of the tracks under it give
// in a sub-step; a layout with none of them gives nothing, and any number the block may hold
// otherwise.
float PrzyspieszenieUkladu(const TSRK& e) {
  const auto zero = [](const auto& t) { return t.Przyspieszenie == 0.0f; };
  const bool brak = std::all_of(e.FSpadki.begin(), e.FSpadki.end(), zero) &&
                    std::all_of(e.FHamulce.begin(), e.FHamulce.end(), zero) &&
                    std::all_of(e.FRadary.begin(), e.FRadary.end(), zero);
  return brak ? 0.0f : static_cast<float>(NajwiekszaLiczba);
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
  TZapisBloku k(s);
  PolaBloku(k, *this, NajdluzszeOpoznienie(), PrzyspieszenieUkladu(*this));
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
  TOdczytBloku k(s, "silnika", NajwiekszaLiczba);
  PolaBloku(k, *st, NajdluzszeOpoznienie(), PrzyspieszenieUkladu(*this));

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

const std::vector<TSygnalSw>& TSRK::SygnalySwWczytane() const { return FWczytany ? FWczytany->FSygnalySw : FSygnalySw; }

bool TSRK::RogatkaPodnoszonaWczytana(int32_t n) const {
  const std::vector<TRogatka>& t = FWczytany ? FWczytany->FRogatki : FRogatki;
  return n >= 0 && n < static_cast<int32_t>(t.size()) && t[static_cast<size_t>(n)].Sterowanie == 0;
}

int32_t TSRK::NajdluzszeOpoznienie() const { return std::max<int32_t>(NajdluzszeOpoznienieSygnalu, 1); }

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

void TSRK::PoWczytaniuStanu() {
  UzgodnijSygnalyKs();
  UzgodnijSygnalySw();
}

}  // namespace lumo
