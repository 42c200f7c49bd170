/*
 * Makes, shows, reports and repairs the simulated faults of the station's elements. A list and
 * line, or a registry index, is resolved to an entry of the registry in Zaleznosci, whose kind and
 * index select the engine or desk call. OdswiezElement reads the state back into the flags of the
 * lists, and Zmiana tells the listener. Krok drives both the random trials and the fitter, who
 * works through ZgloszoneUsterki from the front. UtworzListy has to size the flags first, since
 * lines beyond them are skipped.
 */
#include "app/core/Usterki.h"

#include <algorithm>
#include <cmath>

#include "app/core/TStacja.h"
#include "engine/TSRK.h"
#include "interlocking/TZaleznosci.h"
#include "panel/Pulpit.h"
#include "platform/Losowanie.h"

namespace lumo {

namespace {

constexpr const char* TytulUsterek = "Usterki";
constexpr const char* TytulMontera = "Monter USRK";

// The dialog list an element of a kind is listed in; 0 for none.
int32_t ListaRodzaju(int32_t rodzaj) {
  switch (rodzaj) {
    case ElZwrotnica:
    case ElWykolejnica: return ListaNapedow;
    case ElObwod: return ListaObwodow;
    case ElSygnal: return ListaSygnalow;
    case ElBrak: return 0;
    default: return ListaInnych;
  }
}

// Whether an element of a kind is looked up on a list line (heading lines are not).
bool RodzajListy(int32_t rodzaj, int32_t lista) {
  switch (lista) {
    case ListaNapedow: return rodzaj == ElZwrotnica || rodzaj == ElWykolejnica;
    case ListaObwodow: return rodzaj == ElObwod;
    case ListaSygnalow: return rodzaj == ElSygnal;
    // Depends on the numeric order of the kinds: one numbered below ElPulpit is not found on this
    // list.
    case ListaInnych: return rodzaj >= ElPulpit && rodzaj != ElBrak;
    default: return false;
  }
}

// The fitter works from 07:12 to 15:00.
bool GodzinyPracy(double czas) {
  // Drops the whole days: 2.5 leaves 0.5, which is noon and within the hours.
  const double pora = czas - std::floor(czas);
  return pora > 0.3 && pora < 0.625;
}

}  // namespace

TUsterki::TUsterki(TStacja& stacja) : s_(stacja) {}

void TUsterki::Zmiana() {
  if (OnZmiana) OnZmiana();
}

// The flags are sized to the names before the refresh at the end fills them. Reports are cleared
// because they hold line numbers, which may mean something else in the new lists.
void TUsterki::UtworzListy() {
  const auto& nazwy = s_.Zaleznosci->ListyNazw;
  for (int i = 0; i < 4; ++i) {
    TListaUsterek& l = Listy[i];
    l.Nazwy = nazwy[i];
    const size_t n = l.Nazwy.size();
    l.Usterka.assign(n, 0);
    l.Symulacja.assign(n, 0);
    l.BezKontroli.assign(n, 0);
    l.Wybrana = 0;
  }
  // Selects the first line that is not a heading; if there is none, the selection stays at 0.
  TListaUsterek& inne = Lista(ListaInnych);
  for (size_t i = 0; i < inne.Nazwy.size(); ++i)
    if (!Naglowek(inne.Nazwy[i])) {
      inne.Wybrana = static_cast<int32_t>(i);
      break;
    }
  ZgloszoneUsterki.clear();
  CzasPlombowania = 0;
  OdswiezUsterki();
}

const TElementStacji* TUsterki::Element(int32_t indeks) const {
  const auto& r = s_.Zaleznosci->RejestrElementow;
  if (indeks < 0 || indeks >= static_cast<int32_t>(r.size())) return nullptr;
  return &r[indeks];
}

// With list -1 the line is itself a registry index, as ProbyUsterek passes it. Otherwise the first
// entry of a fitting kind on that line is taken, and -1 means that no element is there.
int32_t TUsterki::IndeksRejestru(int32_t lista, int32_t linia) const {
  const auto& r = s_.Zaleznosci->RejestrElementow;
  if (lista == -1) return Element(linia) ? linia : -1;
  for (size_t i = 0; i < r.size(); ++i)
    if (RodzajListy(r[i].Rodzaj, lista) && r[i].PozycjaNaLiscie == linia) return static_cast<int32_t>(i);
  return -1;
}

// ---- Faults made, reported and repaired ---------------------------------------------------

void TUsterki::ZadajUsterke(int32_t lista, int32_t linia) {
  // An unresolved line gives index -1 and then null, so headings and bad lines end here without a
  // refresh.
  const TElementStacji* e = Element(IndeksRejestru(lista, linia));
  if (!e) return;
  TSRK& srk = *s_.SRK1;
  const int32_t n = e->Indeks;
  switch (e->Rodzaj) {
    case ElZwrotnica:
      // One draw in five goes to ZwPrzekorbuj, two to ZwUsterka1 and two to ZwUsterka2.
      switch (Random(5)) {
        case 0: srk.ZwPrzekorbuj(n); break;
        case 1:
        case 2: srk.ZwUsterka1(n); break;
        default: srk.ZwUsterka2(n); break;
      }
      break;
    case ElWykolejnica:
      if (Random(2) == 0) srk.WkUsterka1(n);
      else srk.WkUsterka2(n);
      break;
    case ElObwod:
      // Two faults in three are a permanent false occupancy, the third an intermittent one.
      if (Random(3) != 0) srk.ItUstawUsterke(n);
      else srk.ItUstawUsterke2(n);
      break;
    case ElSygnal:
    case ElSygnalInny: srk.PrzepalZarowke(n, -1); break;
    case ElEon:
      if (Random(2) == 0) srk.EonUstawUsterke1(n, true);
      else srk.EonUstawUsterke2(n, true);
      break;
    case ElSygnalDrogowy: srk.UsterkaSD(n, -1); break;
    case ElRogatka:
      if (Random(2) == 0) srk.UsterkaRg1(n);
      else srk.UsterkaRg2(n);
      break;
    case ElPulpit:
      if (n == 0) s_.Pulpit->WylosujUsterke();
      break;
    default: break;
  }
  OdswiezUsterki();
}

void TUsterki::NaprawUsterke(int32_t lista, int32_t linia) {
  const TElementStacji* e = Element(IndeksRejestru(lista, linia));
  if (!e) return;
  TSRK& srk = *s_.SRK1;
  const int32_t n = e->Indeks;
  switch (e->Rodzaj) {
    case ElZwrotnica:
      // The entry does not say which fault was made, so both repairs are called.
      srk.ZwKasujPrzekorbowanie(n);
      srk.ZwNaprawUsterki(n);
      break;
    case ElWykolejnica: srk.WkNaprawUsterki(n); break;
    case ElObwod: srk.ItNapraw(n); break;
    case ElSygnal:
    case ElSygnalInny: srk.NaprawZarowki(n); break;
    case ElEon:
      srk.EonUstawUsterke1(n, false);
      srk.EonUstawUsterke2(n, false);
      break;
    case ElSygnalDrogowy: srk.NaprawSD(n); break;
    case ElRogatka: srk.NaprawRg(n); break;
    case ElPulpit:
      if (n == 0) s_.Pulpit->NaprawUsterki();
      break;
    default: break;
  }
  OdswiezUsterki();
}

// With BezzwlUsuwUst the repair is immediate and no report is queued. Otherwise a line already
// waiting is ignored, the "pulpit" line is repaired at once, and the rest join the end of the
// fitter's queue.
void TUsterki::ZglosUsterke(int32_t lista, int32_t linia) {
  if (s_.Ustawienia.BezzwlUsuwUst) {
    NaprawUsterke(lista, linia);
    s_.Pulpit->ZaplombujWszystkie();
    return;
  }
  const std::pair<int32_t, int32_t> zgloszenie{lista, linia};
  if (std::find(ZgloszoneUsterki.begin(), ZgloszoneUsterki.end(), zgloszenie) != ZgloszoneUsterki.end())
    return;
  if (!PoprawnaLista(lista)) return;
  const TListaUsterek& l = Lista(lista);
  if (linia < 0 || linia >= static_cast<int32_t>(l.Nazwy.size()) || l.Nazwy[linia].empty()) return;
  const std::string& nazwa = l.Nazwy[linia];
  if (nazwa == "pulpit") {
    NaprawUsterke(lista, linia);
    s_.DodajKomunikat(TytulUsterek, "Wymieniono żarówkę w pulpicie.");
    return;
  }
  ZgloszoneUsterki.push_back(zgloszenie);
  // Rounds up to whole tens of minutes, a pass lasting about a second on average: 600 passes give
  // 10 minutes, 601 give 20, and 0 gives 0.
  const int32_t minuty = (s_.CzasNaprawy + 599) / 600 * 10;
  s_.DodajKomunikat(TytulUsterek, "Zgłoszono usterkę: " + nazwa +
                                      ". Przybliżony czas usunięcia usterki: " +
                                      std::to_string(minuty) + " min.");
  Zmiana();
}

void TUsterki::ZadajUtrateKontroli(int32_t linia, bool wylacz) {
  const TElementStacji* e = Element(IndeksRejestru(ListaNapedow, linia));
  if (!e) return;
  TSRK& srk = *s_.SRK1;
  const auto zwrotnica = [&](int32_t n) { wylacz ? srk.ZwUtrataKontroli(n) : srk.ZwPrzywrocKontrole(n); };
  const auto wykolejnica = [&](int32_t n) { wylacz ? srk.WkUtrataKontroli(n) : srk.WkPrzywrocKontrole(n); };
  // The search on ListaNapedow finds only two kinds, so the other branch is always ElWykolejnica.
  if (e->Rodzaj == ElZwrotnica) zwrotnica(e->Indeks);
  else wykolejnica(e->Indeks);
  // A coupled partner must change together with its element. PartnerWk chooses the engine call
  // because the partner may be of the other kind; a negative Partner means none.
  if (e->Partner >= 0) {
    if (e->PartnerWk) wykolejnica(e->Partner);
    else zwrotnica(e->Partner);
  }
  OdswiezUsterki();
}

void TUsterki::ZadajZajetoscFalszywa(int32_t linia, bool wlacz) {
  const TElementStacji* e = Element(IndeksRejestru(ListaObwodow, linia));
  if (!e) return;
  s_.SRK1->ItZajetoscFalszywa(e->Indeks, wlacz);
  OdswiezUsterki();
}

// ---- The lines' state -----------------------------------------------------------------------

void TUsterki::OdswiezElement(const TElementStacji& e) {
  const int32_t lista = ListaRodzaju(e.Rodzaj);
  if (lista == 0 || e.PozycjaNaLiscie < 0) return;
  TListaUsterek& l = Lista(lista);
  const auto i = static_cast<size_t>(e.PozycjaNaLiscie);
  // Also covers a refresh made before the lists are built, when there are no flags to write to.
  if (i >= l.Usterka.size()) return;
  const TSRK& srk = *s_.SRK1;
  const int32_t n = e.Indeks;
  bool usterka = false, symulacja = false, bezKontroli = false;
  switch (e.Rodzaj) {
    case ElZwrotnica:
      usterka = srk.ZwPrzekorbowana(n) || srk.ZwMaUsterke(n) || srk.ZwMaUsterke12(n);
      bezKontroli = !srk.ZwMaKontrole(n);
      break;
    case ElWykolejnica:
      usterka = srk.WkMaUsterke(n) || srk.WkMaUsterke12(n);
      bezKontroli = !srk.WkMaKontrole(n);
      break;
    case ElObwod:
      usterka = srk.ItMaUsterke(n);
      symulacja = srk.ItUsterka(n);
      break;
    case ElSygnal:
    case ElSygnalInny: usterka = srk.JestPrzepalonaZarowka(n); break;
    case ElEon: usterka = srk.EonUsterka1(n) || srk.EonUsterka2(n); break;
    case ElSygnalDrogowy: usterka = srk.UsterkaSDA(n) || srk.UsterkaSDB(n); break;
    case ElRogatka: usterka = srk.AwariaRg(n); break;
    case ElPulpit: usterka = n == 0 && s_.Pulpit->JestUsterka(); break;
    default: break;
  }
  l.Usterka[i] = usterka;
  l.Symulacja[i] = symulacja;
  l.BezKontroli[i] = bezKontroli;
}

void TUsterki::OdswiezUsterki() {
  for (const TElementStacji& e : s_.Zaleznosci->RejestrElementow) OdswiezElement(e);
  Zmiana();
}

// Reads the element afresh before answering, so the result does not rest on an old flag. No change
// is announced.
bool TUsterki::UsterkaLinii(int32_t lista, int32_t linia) {
  if (!PoprawnaLista(lista)) return false;
  if (const TElementStacji* e = Element(IndeksRejestru(lista, linia))) OdswiezElement(*e);
  const TListaUsterek& l = Lista(lista);
  return linia >= 0 && linia < static_cast<int32_t>(l.Usterka.size()) && l.Usterka[linia];
}

void TUsterki::Napraw(int32_t lista) {
  if (!PoprawnaLista(lista)) return;
  const int32_t linia = Lista(lista).Wybrana;
  if (UsterkaLinii(lista, linia)) ZglosUsterke(lista, linia);
}

// The list is held by reference, so when an immediate repair refreshes the flags, the following
// lines are tested on their new state.
void TUsterki::NaprawWszystkie() {
  OdswiezUsterki();
  for (int32_t lista : {ListaNapedow, ListaInnych, ListaObwodow, ListaSygnalow}) {
    const TListaUsterek& l = Lista(lista);
    for (int32_t i = 0; i < static_cast<int32_t>(l.Usterka.size()); ++i)
      if (l.Usterka[i]) ZglosUsterke(lista, i);
  }
}

void TUsterki::LosowaUsterka() {
  const int32_t lista = Random(4) + 1;
  const TListaUsterek& l = Lista(lista);
  const auto n = static_cast<int32_t>(l.Nazwy.size());
  if (n == 0) return;
  int32_t linia = Random(n);
  // Ten redraws at most, so a list made only of headings cannot hold the loop; if a heading is
  // still drawn, no fault is made.
  for (int proba = 0; proba < 10 && Naglowek(l.Nazwy[linia]); ++proba) linia = Random(n);
  if (!Naglowek(l.Nazwy[linia])) ZadajUsterke(lista, linia);
}

std::string TUsterki::SlowoStanu(const TListaUsterek& l, int32_t linia, bool& czerwone) {
  czerwone = true;
  if (linia < 0 || linia >= static_cast<int32_t>(l.Nazwy.size())) return {};
  const std::string& nazwa = l.Nazwy[linia];
  const auto flaga = [linia](const std::vector<uint8_t>& f) {
    return linia < static_cast<int32_t>(f.size()) && f[linia];
  };
  if (Naglowek(nazwa)) return {};
  // The order sets the priority: a circuit with both flags shows "usterka", not "symulacja".
  if (flaga(l.Usterka)) return "usterka";
  if (flaga(l.Symulacja)) return "symulacja";
  if (flaga(l.BezKontroli)) return "bezp. n.";
  czerwone = false;
  // The word agrees with the name's gender in Polish: neuter here, feminine for names with " tor
  // ", masculine for the rest.
  if (nazwa == "sterowanie" || nazwa == "zasilanie") return "sprawne";
  if (nazwa.find(" tor ") != std::string::npos) return "sprawna";
  return "sprawny";
}

// ---- The cycle ----------------------------------------------------------------------------

// A pass every 0.5 to 1.5 simulated seconds, as many as the step's simulated time holds: the
// fitter's countdown is in passes, and the time he announces is in simulated minutes at any
// speed of the simulation.
void TUsterki::Krok(int32_t dt) {
  int32_t& odstep = s_.OdstepProb;
  // The overshoot carries over. With 200 left and a step of 1000 the interval is -800; a draw of
  // 700 makes it -100 and one pass runs, then a draw of 900 makes it 800 and a second pass ends
  // the loop. Each draw adds at least 500, so the loop finishes.
  odstep = std::max(0, odstep) - std::max(0, dt);
  while (odstep <= 0) {
    odstep += Random(1000) + 500;
    ProbyUsterek();
    if (!ZgloszoneUsterki.empty())
      PracaMontera();
    else
      BezczynnoscMontera();
  }
}

void TUsterki::ProbyUsterek() {
  // With faults switched off no draw is made: there is nothing to try.
  if (s_.Ustawienia.Usterki == 0) return;
  const auto& r = s_.Zaleznosci->RejestrElementow;
  for (size_t i = 0; i < r.size(); ++i)
    for (const TSzansaUsterki& sz : SzanseUsterek)
      if (r[i].Rodzaj == sz.Rodzaj && s_.LosujUsterke(sz.Szansa))
        ZadajUsterke(-1, static_cast<int32_t>(i));
}

void TUsterki::PracaMontera() {
  int32_t& czas = s_.CzasNaprawy;
  // Falls by one per pass only while reports wait; the front report is handled in the pass that
  // reaches 0.
  czas = std::max(0, czas - 1);
  if (czas != 0) return;
  const auto [lista, linia] = ZgloszoneUsterki.front();
  // A fault put right meanwhile by other means leaves the fitter nothing to report.
  if (UsterkaLinii(lista, linia)) {
    const std::string nazwa = Lista(lista).Nazwy[linia];
    NaprawUsterke(lista, linia);
    s_.DodajKomunikat(TytulMontera, "Usunięto usterkę: " + nazwa);
  }
  // The report leaves the queue even if its fault was already gone, otherwise it would block those
  // behind it.
  ZgloszoneUsterki.erase(ZgloszoneUsterki.begin());
  // The next report waits 120 to 359 passes, about two to six minutes.
  czas = Random(240) + 120;
  // The countdown to sealing starts only when the last report is done, and it runs only in idle
  // passes, so a new report suspends it.
  if (ZgloszoneUsterki.empty()) CzasPlombowania = Random(120) + 120;
  Zmiana();
}

void TUsterki::BezczynnoscMontera() {
  int32_t& czas = s_.CzasNaprawy;
  // Idle passes lengthen the wait for the next report. In working hours values above 2000 are cut
  // by up to 499 a pass, which holds the wait near that level; at other times it may grow to about
  // 5500 before a cut of up to 1999.
  czas += 1;
  // The order of the tests matters: a countdown already at 0 is not lowered further, and the desk
  // is sealed only in the pass that reaches 0. The message appears only if ZaplombujWszystkie
  // returns true.
  if (CzasPlombowania > 0 && --CzasPlombowania == 0 && s_.Pulpit->ZaplombujWszystkie())
    s_.DodajKomunikat(TytulMontera, "Założono plomby na pulpicie.");
  if (GodzinyPracy(s_.SRK1->Czas())) {
    if (czas > 2000) czas -= Random(500);
  } else if (czas > 5500) {
    czas -= Random(2000);
  }
}

}  // namespace lumo
