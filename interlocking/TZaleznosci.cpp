// The interlocking's state, its register and reset, and the tables compiled from their texts.
#include "interlocking/TZaleznosci.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/TSRK.h"
#include "interlocking/NazwyPulpitu.h"
#include "interlocking/SlowaTablic.h"
#include "interlocking/Tabele.h"
#include "interlocking/TablicePrzebiegow.h"
#include "interlocking/TabliceSemaforow.h"
#include "interlocking/TabliceZwrotnic.h"
#include "panel/Pulpit.h"

namespace lumo {

namespace {

using tablice::Slowa;

std::string_view Przytnij(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

[[noreturn]] void Blad(std::string_view co, std::string_view nazwa) {
  throw std::logic_error("Tablice zależności: nieznany element (" + std::string(co) + ") „" +
                         std::string(nazwa) + "”.");
}

TPolozenie Element(std::string_view nazwa) {
  TPolozenie p;
  int32_t i = IndeksElementu(ElZwrotnica, nazwa);
  if (i < 0) {
    i = IndeksElementu(ElWykolejnica, nazwa);
    p.Wk = true;
  }
  if (i < 0) Blad("zwrotnica", nazwa);
  p.N = static_cast<int16_t>(i);
  return p;
}

// "4+", "-4", "+wk1", "wk1-".
TPolozenie Polozenie(std::string_view s) {
  bool plus;
  if (s.front() == '+' || s.front() == '-') {
    plus = s.front() == '+';
    s.remove_prefix(1);
  } else if (s.back() == '+' || s.back() == '-') {
    plus = s.back() == '+';
    s.remove_suffix(1);
  } else {
    Blad("położenie", s);
  }
  TPolozenie p = Element(s);
  p.Plus = plus;
  return p;
}

// The entries are kept: counted first, they take one block of the size they need.
int LiczbaSlow(std::string_view s, std::string_view separatory) {
  int n = 0;
  tablice::KazdeSlowo(s, separatory, [&n](std::string_view) { ++n; });
  return n;
}

TPolozenia Polozenia(std::string_view s) {
  TPolozenia w;
  w.reserve(LiczbaSlow(s, " ,()"));
  tablice::KazdeSlowo(s, " ,()", [&w](std::string_view t) { w.push_back(Polozenie(t)); });
  return w;
}

int Obwod(std::string_view n) {
  const int i = IndeksElementu(ElObwod, n);
  if (i < 0) Blad("obwód", n);
  return i;
}

std::vector<int> Obwody(std::string_view s) {
  std::vector<int> w;
  w.reserve(LiczbaSlow(s, " "));
  tablice::KazdeSlowo(s, " ", [&w](std::string_view t) { w.push_back(Obwod(t)); });
  return w;
}

int Sygnal(std::string_view n) {
  const int i = IndeksElementu(ElSygnal, n);
  if (i < 0) Blad("semafor", n);
  return i;
}

int NumerTrasy(std::string_view n) {
  const int i = tablice::Trasa(n);
  if (i < 0) Blad("przebieg", n);
  return i;
}

// "A; C(4-, 5-); A unless 3- wk1-" or "H8 -1 -2; A"; "never" for none.
TZamkniecia Zamkniecia(std::string_view s) {
  TZamkniecia w;
  if (Przytnij(s) == "never") return w;
  w.reserve(LiczbaSlow(s, ";"));
  tablice::KazdeSlowo(s, ";", [&w](std::string_view wpis) {
    // The entry's first word is its route, the rest positions; none, the entry is empty.
    TZamkniecieTrasy z;
    bool trasa = false, chyba = false;
    tablice::KazdeSlowo(wpis, " ,()", [&](std::string_view t) {
      if (!trasa) {
        z.Trasa = NumerTrasy(t);
        trasa = true;
      } else if (t == "unless") {
        chyba = true;
      } else {
        (chyba ? z.Chyba : z.Przy).push_back(Polozenie(t));
      }
    });
    if (trasa) w.push_back(std::move(z));
  });
  return w;
}

int Urzadzenie(std::string_view n) {
  constexpr std::string_view nazwy[] = {"BLC1W", "BLC1Z", "BLC2Z", "BLC1L", "EAP2L"};
  for (int i = 0; i < 5; ++i)
    if (nazwy[i] == n) return i;
  Blad("urządzenie blokowe", n);
}

int Znacznik(std::string_view n) {
  constexpr std::string_view nazwy[] = {"BLC2Z_np", "BLCO1L_np", "EAPO2L_no", "BLC1Z_no"};
  for (int i = 0; i < 4; ++i)
    if (nazwy[i] == n) return i;
  return -1;
}

int Nazwana(std::span<const pulpit::TNazwaNaLiscie> lista, std::string_view nazwa,
            std::string_view co) {
  if (nazwa.empty()) return -1;
  const int i = pulpit::Szukaj(lista, nazwa);
  if (i < 0) Blad(co, nazwa);
  return i;
}

}  // namespace

TZaleznosci::TTabele::TTabele() {
  CzytajWarianty();
  CzytajKolejnoscISciezki();
  CzytajPrzyciskiZwrotnic();
  CzytajKontrole();
  CzytajSemafory();
  CzytajLampy();
  CzytajPrzyciskiTras();
}

namespace {

// The desk's buttons up to the last one a table names.
int LiczbaPrzyciskow() { return static_cast<int>(pulpit::Przycisk("wk13")) + 1; }

}  // namespace

void TZaleznosci::TTabele::CzytajWarianty() {
  // Route variants and their further conditions.
  for (const tablice::TWariant& w : tablice::Warianty) {
    TWariant c;
    c.Trasa = NumerTrasy(w.Trasa);
    c.Polozenia = Polozenia(w.Polozenia);
    c.Obwody = Obwody(w.Obwody);
    tablice::KazdeSlowo(w.Warunki, ";", [&c](std::string_view war) { CzytajWarunek(c, Przytnij(war)); });
    WariantyTrasy[c.Trasa].push_back(static_cast<int>(Warianty.size()));
    Warianty.push_back(std::move(c));
  }
}

void TZaleznosci::TTabele::CzytajWarunek(TWariant& c, std::string_view war) {
  const auto t = Slowa(war);
  if (war == "rogatki") {
    c.Rogatki = true;
  } else if (war == "28cd nie w minusie") {
    c.Bez28cdWMinusie = true;
  } else if (t.size() == 4 && t[1] == "wolny" && t[3] == "ustawiony") {
    c.Podejscie = Obwod(t[0]);
  } else if (Znacznik(t[0]) >= 0) {
    c.Znacznik = Znacznik(t[0]);
    c.ZnacznikLubUstawiony = t.size() == 3 && t[2] == "ustawiony";
  } else if (war.size() > 7 && war.substr(war.size() - 7) == ".SprMO1") {
    c.MO1.push_back(TUrzadzenieBlokowe(Urzadzenie(war.substr(0, war.size() - 7))));
  } else if (war.size() > 7 && war.substr(war.size() - 7) == ".SprMP1") {
    c.MP1.push_back(TUrzadzenieBlokowe(Urzadzenie(war.substr(0, war.size() - 7))));
  } else {
    Blad("warunek", war);
  }
}

void TZaleznosci::TTabele::CzytajKolejnoscISciezki() {
  using namespace tablice;
  KazdeSlowo(KolejnoscPrzebiegow, " ", [this](std::string_view t) { Kolejnosc.push_back(NumerTrasy(t)); });
  for (const auto& d : tablice::DoC) DoC.push_back({NumerTrasy(d.Trasa), Polozenia(d.Polozenia)});
  for (const auto& d : WyjazdNaB) NaB.push_back({NumerTrasy(d.Trasa), Polozenia(d.Polozenia)});
  for (const auto& d : WyjazdNaA) NaA.push_back({NumerTrasy(d.Trasa), Polozenia(d.Polozenia)});
  for (const auto& s : tablice::Sciezki)
    Sciezki[NumerTrasy(s.Trasa)].push_back({Polozenia(s.Polozenia), Obwod(s.Pierwszy), Obwod(s.Nastepny)});
}

void TZaleznosci::TTabele::CzytajPrzyciskiZwrotnic() {
  const int przyciski = LiczbaPrzyciskow();
  PrzyciskZwrotnicy.assign(przyciski, -1);
  ResetZwrotnicy.assign(przyciski, -1);
  PomocniczyZwrotnicy.assign(przyciski, -1);
  for (const auto& p : tablice::PrzyciskiZwrotnic) {
    TPrzyciskZwrotnicy c;
    c.Przycisk = p.Przycisk;
    c.A = Element(p.A);
    c.MaB = !p.B.empty();
    if (c.MaB) c.B = Element(p.B);
    c.Blokuja = Zamkniecia(p.Blokuja);
    c.Obwody = Obwody(p.Obwody);
    c.Pomocniczy = p.Pomocniczy;
    c.Reset = p.Reset;
    c.Resetuje = Element(p.Resetuje);
    c.ObwodyResetu = Obwody(p.ObwodyResetu);
    c.LampaResetu = p.LampaResetu;
    const int r = static_cast<int>(Zwrotnice.size());
    PrzyciskZwrotnicy[c.Przycisk] = r;
    ResetZwrotnicy[c.Reset] = r;
    PomocniczyZwrotnicy[c.Pomocniczy] = r;
    Zwrotnice.push_back(std::move(c));
  }
}

void TZaleznosci::TTabele::CzytajKontrole() {
  using namespace tablice;
  for (const auto& k : KontroleZwrotnic) {
    TKontrola c;
    c.G1 = Nazwana(pulpit::PosortowaneGrupyLamp, k.G1, "grupa lamp");
    c.G2 = Nazwana(pulpit::PosortowaneGrupyLamp, k.G2, "grupa lamp");
    c.G3 = Nazwana(pulpit::PosortowaneGrupyLamp, k.G3, "grupa lamp");
    c.Slight = k.Slight;
    c.L1 = Nazwana(pulpit::PosortowaneLampyD, k.L1, "lampa");
    using TLista = std::span<const pulpit::TNazwaNaLiscie>;
    c.L2 = Nazwana(k.Slight ? TLista(pulpit::PosortowaneLampyS) : TLista(pulpit::PosortowaneLampyD),
                   k.L2, "lampa");
    c.Plus = Polozenia(k.Plus);
    c.Minus = Polozenia(k.Minus);
    c.Obwod = Obwod(k.Obwod);
    c.Zamkniecie = Zamkniecia(k.Zamkniecie);
    c.Rozpruta = Element(k.Rozpruta);
    Kontrole.push_back(std::move(c));
  }
  for (const auto& k : tablice::KontroleObwodow)
    KontroleObwodow.push_back({Nazwana(pulpit::PosortowaneGrupyLamp, k.Grupa, "grupa lamp"),
                               Obwod(k.Obwod), Zamkniecia(k.Zamkniecie)});
  for (const auto& g : GrupyRozprucia) {
    TGrupaRozprucia c;
    for (std::string_view e : Slowa(g.Elementy)) c.Elementy.push_back(Element(e));
    c.Obwody = Obwody(g.Obwody);
    c.Przycisk = g.Przycisk;
    c.Pomocniczy = g.Pomocniczy;
    c.Rozpruty = Element(g.Rozpruty);
    c.Lampa = g.Lampa;
    Rozprucia.push_back(std::move(c));
  }
  NastepcyZw.assign(64, {});
  for (const auto& n : Nastepstwa) {
    const TPolozenie z = Element(n.Zwrotnica);
    NastepcyZw[z.N] = {Element(n.Partner), n.TakzeMinus, true};
  }
}

void TZaleznosci::TTabele::CzytajSemafory() {
  using namespace tablice;
  const auto manewrowe = Slowa(SemaforyManewrowe);
  for (std::string_view n : Slowa(KolejnoscSemaforow)) {
    TSemafor c;
    c.Sygnal = Sygnal(n);
    for (size_t i = 0; i < manewrowe.size(); ++i)
      if (manewrowe[i] == n) c.Manewrowy = static_cast<int>(i);
    for (const TPowtarzacz& p : Powtarzacze)
      if (p.Nazwa == n) {
        c.Glowny = Sygnal(p.Glowny);
        c.Opoznienie = p.Opoznienie;
      }
    for (const TSemaforGlowny& g : SemaforyGlowne)
      if (g.Nazwa == n) {
        CzytajSemaforGlowny(c, g);
        break;
      }
    Semafory.push_back(std::move(c));
  }
}

void TZaleznosci::TTabele::CzytajSemaforGlowny(TSemafor& c, const tablice::TSemaforGlowny& g) {
  c.Trasa = NumerTrasy(g.Nazwa);
  for (std::string_view r : Slowa(g.Predkosc, ";")) {
    const auto t = Slowa(r, " :");
    const int klasa = t[0] == "v1" ? -1 : t[0] == "100" ? 10 : t[0] == "60" ? 6 : 4;
    if (t[0] != "v1" && t[0] != "100" && t[0] != "60" && t[0] != "40") Blad("prędkość", t[0]);
    TKlasa k{klasa, {}};
    for (size_t i = 1; i < t.size(); ++i) k.Polozenia.push_back(Polozenie(t[i]));
    c.Predkosc.push_back(std::move(k));
  }
  for (std::string_view r : Slowa(g.Nastepny, ";")) {
    const auto t = Slowa(r, " :");
    if (t[0] == "stale") {
      c.Staly = true;
      c.StalaKlasa = std::stoi(std::string(t[1]));
      continue;
    }
    TNastepny k{Sygnal(t[0]), {}};
    for (size_t i = 1; i < t.size(); ++i) k.Polozenia.push_back(Polozenie(t[i]));
    c.Nastepne.push_back(std::move(k));
  }
  c.MaW = !g.W.empty();
  c.W = Polozenia(g.W);
}

void TZaleznosci::TTabele::CzytajLampy() {
  Lampy.assign(64, {});
  for (const tablice::TLampySemafora& l : tablice::LampySemaforow) {
    TLampy& c = Lampy[Sygnal(l.Semafor)];
    c.S1 = Nazwana(pulpit::PosortowaneLampyS, l.S1, "lampka");
    c.S2 = Nazwana(pulpit::PosortowaneLampyS, l.S2, "lampka");
    c.S3 = Nazwana(pulpit::PosortowaneLampyS, l.S3, "lampka");
    c.Rodzaj = static_cast<int>(l.Rodzaj);
  }
}

void TZaleznosci::TTabele::CzytajPrzyciskiTras() {
  const int przyciski = LiczbaPrzyciskow();
  TrasaPrzycisku.assign(przyciski, -1);
  TrasaZwolnienia.assign(przyciski, -1);
  TrasaSz.assign(przyciski, -1);
  for (int r = 0; r < LiczbaPrzebiegow; ++r) {
    const tablice::TTrasa& t = tablice::Trasy[r];
    TrasaPrzycisku[t.Start] = r;
    if (t.Zwolnienie >= 0) TrasaZwolnienia[t.Zwolnienie] = r;
    TrasaSz[t.PrzyciskSz] = r;
  }
}

TZaleznosci::TZaleznosci(TSRK& srk, TPulpit& pulpit) : SRK1(srk), Pulpit(pulpit), T(new TTabele) {}

TZaleznosci::~TZaleznosci() { delete T; }

uint8_t& TZaleznosci::Flaga(int32_t offset) {
  if (offset < LiczbaPrzebiegow * 4) return FlagiPrzebiegow[offset / 4][offset % 4];
  offset -= LiczbaPrzebiegow * 4;
  return FlagiManewrowe[offset / 3][offset % 3];
}

bool TZaleznosci::FlagaUstawiana(int32_t offset) const {
  if (!PoprawnaFlaga(offset) || offset >= LiczbaPrzebiegow * 4) return false;
  return std::find(T->Kolejnosc.begin(), T->Kolejnosc.end(), offset / 4) != T->Kolejnosc.end();
}

bool TZaleznosci::FlagaOpozniana(int32_t offset) const {
  return FlagaUstawiana(offset) && offset % 4 == Zamkniety;
}

// ---- Register and reset ------------------------------------------------------------------------

void TZaleznosci::DodajElement(int32_t rodzaj, const std::string& nazwa, int32_t indeks,
                               int32_t partner, bool partnerWk) {
  TElementStacji e{rodzaj, nazwa, indeks, partner, -1, partnerWk};
  if (rodzaj != ElBrak) {
    const int lista = rodzaj == ElZwrotnica || rodzaj == ElWykolejnica ? 0
                      : rodzaj == ElObwod                              ? 1
                      : rodzaj == ElSygnal                             ? 2
                                                                       : 3;
    e.PozycjaNaLiscie = static_cast<int32_t>(ListyNazw[lista].size());
    ListyNazw[lista].push_back(nazwa);
  }
  RejestrElementow.push_back(std::move(e));
}

bool TZaleznosci::JestElement(int32_t rodzaj, int32_t indeks) const {
  for (const TElementStacji& e : RejestrElementow)
    if (e.Rodzaj == rodzaj && e.Indeks == indeks) return true;
  return false;
}

void TZaleznosci::ZerujZaleznosci() {
  for (auto& f : FlagiPrzebiegow) f.fill(0);
  for (auto& f : FlagiManewrowe) f.fill(0);
  CzasySz.fill(0);
  ZnacznikiBlokad.fill(0);
  SRK1.UstawFlageNapedu(1);
  SRK1.UstawFlageNapedu(2);
  for (auto& l : ListyNazw) l.clear();
  RejestrElementow.clear();
  for (const TOpisElementu& e : ElementyStacji)
    DodajElement(e.Rodzaj, std::string(e.Nazwa), e.Indeks, e.Partner, e.PartnerWk);
}

// ---- Small helpers -------------------------------------------------------------------------

bool TZaleznosci::Spelnione(const TPolozenia& p) const {
  for (const TPolozenie& e : p) {
    const bool ok = e.Wk ? (e.Plus ? SRK1.WkWPlusie(e.N) : SRK1.WkWMinusie(e.N))
                         : (e.Plus ? SRK1.ZwWPlusie(e.N) : SRK1.ZwWMinusie(e.N));
    if (!ok) return false;
  }
  return true;
}

bool TZaleznosci::Wolny(int obwod) const { return SRK1.ItWolna(obwod); }

bool TZaleznosci::Wolne(const std::vector<int>& obwody) const {
  for (int o : obwody)
    if (!SRK1.ItWolna(o)) return false;
  return true;
}

bool TZaleznosci::Blokada(TUrzadzenieBlokowe u, TOperacjaBlokowa op) {
  return OnBlokada ? OnBlokada(u, op) : false;
}

bool TZaleznosci::SprMO1(TUrzadzenieBlokowe u) const { return OnSprMO1 ? OnSprMO1(u) : false; }

bool TZaleznosci::SprMP1(TUrzadzenieBlokowe u) const { return OnSprMP1 ? OnSprMP1(u) : true; }

bool TZaleznosci::Losuj(float p) const { return OnLosujUsterke ? OnLosujUsterke(p) : false; }

void TZaleznosci::OdswiezUsterki() {
  if (OnOdswiezUsterki) OnOdswiezUsterki();
}

}  // namespace lumo
