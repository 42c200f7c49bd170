#include "Dyspozytor.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <unordered_map>

#include "Obserwator.h"
#include "Trasy.h"
#include "app/core/Autozapis.h"
#include "app/core/Ewidencja.h"
#include "app/core/TStacja.h"
#include "app/core/Usterki.h"
#include "comms/FrazyRadiowe.h"
#include "comms/Radio.h"
#include "comms/SkrzynkaTel.h"
#include "comms/Telefon.h"
#include "engine/TSRK.h"
#include "interlocking/Rejestr.h"
#include "interlocking/SlowaTablic.h"
#include "interlocking/TZaleznosci.h"
#include "interlocking/TablicePrzebiegow.h"
#include "interlocking/TabliceZwrotnic.h"
#include "panel/Pulpit.h"
#include "planview/StanWidoku.h"
#include "posts/TEap.h"

namespace lumo {

namespace {

// A station track: the circuit a train stands on there, and its exit signals west and east.
struct TTorStacji {
  const char* Tor;
  const char* Obwod;
  const char* Zachod;
  const char* Wschod;
};
constexpr std::array<TTorStacji, 6> ToryStacji = {{
    {"1a", "It1a", "E", "M"},
    {"2a", "It2a", "F", "L"},
    {"3", "It3", "D3", "N3"},
    {"4", "It4b", "G", "K"},
    {"6", "It6", "H6", "J6"},
    {"8", "It8", "H8", "J8"},
}};

// The station tracks' circuits by engine index, looked up in the register once: a train's
// axles are matched against them every tick.
constexpr std::array<int, ToryStacji.size()> ObwodyToryStacji = [] {
  std::array<int, ToryStacji.size()> o{};
  for (size_t i = 0; i < ToryStacji.size(); ++i) o[i] = IndeksElementu(ElObwod, ToryStacji[i].Obwod);
  return o;
}();

const TTorStacji* TorStacji(const std::string& tor) {
  for (const TTorStacji& t : ToryStacji)
    if (tor == t.Tor) return &t;
  return nullptr;
}

// An entry route is set only while its approach circuit is free: a train already standing at
// the home signal is called in on the substitute signal over points the dispatcher lays by
// hand, and the desk is kept for it alone until it is in. The entry from the single line has no
// approach circuit of its own: the train stands at its home signal on the line.
struct TPodejscie {
  const char* Trasa;
  const char* Obwod;
  const char* Linia;      // the line's circuit before the approach
  const char* Pomocniczy; // the auxiliary end block that lets the block take a train in on it
};
constexpr std::array<TPodejscie, 3> Podejscia = {{{"C", "ItC", "It1Z", "BLC1Z_dko"},
                                                   {"T", "ItT", "It1L", "BLCO1L_dko"},
                                                   {"W", "ItW", "It2L", "EAPO2L_dko"}}};

bool MaPodejscie(const std::string& trasa) {
  for (const TPodejscie& q : Podejscia)
    if (trasa == q.Trasa) return true;
  return false;
}

// The pseudo-route of a departure into the siding, and the desk's key of an arrival from it.
constexpr const char* Bocznica = "bocznica";
const std::string WjazdZBocznicy = "z bocznicy";

// Seconds as minutes.
constexpr double Sek(double s) { return s / 60.0; }

// The line-block buttons a route calls for: the end block once an entry has run in, the start
// block once a departure has run out onto the line (by the line circuit the route covers).
struct TBlokPoPrzebiegu {
  const char* Trasa;    // "" any route covering the circuit
  const char* Obwod;
  const char* Przycisk;
};
constexpr std::array<TBlokPoPrzebiegu, 5> BlokiPoPrzebiegu = {{
    {"C", "", "BLC1Z_ko"},
    {"T", "", "BLCO1L_ko"},
    {"W", "", "EAPO2L_ko"},
    {"", "ItB", "BLC2Z_po"},
    {"S", "", "BLCO1L_po"},
}};

// A post's question the dispatcher answers (the log's own lines are the dispatcher's).
// A circuit's engine index by its name, as the register gives it, from a table made once: the
// dispatcher asks for the circuits of every train's way at every look.
int IndeksObwodu(std::string_view nazwa) {
  static const std::unordered_map<std::string_view, int> indeks = [] {
    std::unordered_map<std::string_view, int> m;
    for (const TOpisElementu& e : ElementyStacji)
      if (e.Rodzaj == ElObwod) m.emplace(e.Nazwa, IndeksElementu(ElObwod, e.Nazwa));
    for (std::string_view n : {"22", "23"}) m.emplace(n, IndeksElementu(ElObwod, n));
    return m;
  }();
  const auto i = indeks.find(nazwa);
  return i == indeks.end() ? -1 : i->second;
}

bool JestPytaniem(const TWierszRozmowy& w) {
  return w.Pogrubione.find("TF:") == std::string::npos &&
         (w.Tekst.find("Czy droga") != std::string::npos || w.Tekst.find("Co z pociągiem") != std::string::npos ||
          w.Tekst.find("Co wyjechało") != std::string::npos);
}

// The routes out that run over the keeper's crossing.
bool PrzezPrzejazd(const std::string& trasa) { return trasa == "S" || trasa == "R"; }

}  // namespace

TDyspozytor::TDyspozytor(TStacja& s) : s_(s) {
  zamkniete_.assign(tablice::Trasy.size(), 0);
  ostatniCzas_ = s_.SRK1->Czas();
}

double TDyspozytor::Teraz() const { return (s_.SRK1->Czas() + 7.0 * tygodnie_) * 1440.0; }

void TDyspozytor::Zapisz(const std::string& tekst) {
  // A try repeated while the station refuses it is written once.
  if (tekst == ostatniWpis_) return;
  ostatniWpis_ = tekst;
  Dziennik.push_back(MinutyTekst(Teraz()) + " " + tekst);
}

void TDyspozytor::Krok() {
  // The simulated time comes round to Monday 00:00 after Sunday: the dispatcher's own times
  // (tries, turns, delays) run on past it.
  const double czas = s_.SRK1->Czas();
  if (czas < ostatniCzas_ - 3.5) ++tygodnie_;
  ostatniCzas_ = czas;
  // The dispatcher keeps the speed up: every call and every spoken sentence brings it down. In
  // the last minute before the moment of a start file the start-file mode has the slider.
  const bool celBlisko = s_.CzasZapisuStartowego != -1.0 &&
                         CelBlisko(s_.SRK1->Czas(), s_.CzasZapisuStartowego, 61.0 / 86400.0);
  if (s_.TrackBar1.Pozycja() != 9 && !celBlisko) s_.TrackBar1.UstawPozycje(9);
  s_.KolejkaKomunikatow.clear();
  if (Teraz() >= nastepneUsterki_ || Teraz() < nastepneUsterki_ - 10) {
    nastepneUsterki_ = Teraz() + 5;
    Usterki();
  }
  SluchajRadia();
  Mysz();
  Telefon();
  Rozprucia();
  Blokady();
  if (Teraz() >= nastepnyPrzeglad_ || Teraz() < nastepnyPrzeglad_ - 60) {
    nastepnyPrzeglad_ = Teraz() + Sek(2);
    Pociagi();
    Niesprawne();
  }
}

void TDyspozytor::Mysz() {
  TPulpit& p = *s_.Pulpit;
  if (trzymany_ >= 0) {
    if (Teraz() < puscO_) return;
    const TPrzycisk& b = p.Przyciski().at(trzymany_);
    const auto c = TPulpit::PozycjaSiatki(b.x, b.y);
    p.MouseUp(wyciagniety_ ? TPrzyciskMyszy::Prawy : TPrzyciskMyszy::Lewy, c.x, c.y);
    trzymany_ = -1;
    return;
  }
  if (mysz_.empty()) return;
  const TRuchMyszy r = mysz_.front();
  mysz_.pop_front();
  const TPrzycisk& b = p.Przyciski().at(r.Przycisk);
  const auto c = TPulpit::PozycjaSiatki(b.x, b.y);
  // Ctrl only for the moment the button is taken.
  struct TCtrl : IKlawisze {
    bool Ctrl() override { return true; }
    bool Shift() override { return false; }
    bool K() override { return false; }
  } ctrl;
  if (r.Ctrl) p.UstawKlawisze(&ctrl);
  p.MouseDown(r.Wyciagnij ? TPrzyciskMyszy::Prawy : TPrzyciskMyszy::Lewy, c.x, c.y);
  if (r.Ctrl) p.UstawKlawisze(nullptr);
  trzymany_ = r.Przycisk;
  wyciagniety_ = r.Wyciagnij;
  puscO_ = Teraz() + Sek(r.Ms / 1000.0);
}

// ---- Faults ---------------------------------------------------------------------------------

void TDyspozytor::Usterki() {
  // Every faulty line of the faults dialog not yet reported goes to the fitter, as the user
  // reports it there.
  TUsterki& u = *s_.Usterki;
  u.OdswiezUsterki();
  for (int32_t lista : {ListaNapedow, ListaInnych, ListaObwodow, ListaSygnalow}) {
    const TListaUsterek& l = u.Lista(lista);
    for (int32_t i = 0; i < static_cast<int32_t>(l.Usterka.size()); ++i) {
      if (!l.Usterka[i]) continue;
      const std::pair<int32_t, int32_t> k{lista, i};
      if (std::find(u.ZgloszoneUsterki.begin(), u.ZgloszoneUsterki.end(), k) != u.ZgloszoneUsterki.end()) continue;
      u.ZglosUsterke(lista, i);
      Zapisz("usterka zgłoszona: " + l.Nazwy[static_cast<size_t>(i)]);
    }
  }
  // A point drive that ran against a fault blew its setting fuse, and the point and its partner
  // lost their control: the dialog shows them "bezp. n." and no route over them comes. Once the
  // drive has no fault (repaired, or never had one), the fuse is put back ("Wł.").
  const TListaUsterek& napedy = u.Lista(ListaNapedow);
  for (int32_t i = 0; i < static_cast<int32_t>(napedy.Usterka.size()); ++i) {
    if (!napedy.BezKontroli[i] || napedy.Usterka[i]) continue;
    const std::string nazwa = napedy.Nazwy[static_cast<size_t>(i)];
    u.ZadajUtrateKontroli(i, false);
    Zapisz("bezpiecznik nastawczy włączony: " + nazwa);
  }
}

// ---- Trailed points ---------------------------------------------------------------------------

void TDyspozytor::Rozprucia() {
  // A pair taken for trailed (its blades forced by a train, or the detection's fault as a train
  // ran over it) no longer shows where it lies: its lamp lights, the bell rings, and no route
  // over it comes. Nobody but the dispatcher resets it, with the pair's sealed reset button, once
  // the desk shows no train on its circuits; a reset that did not take is tried again a little
  // later.
  for (const tablice::TPrzyciskZwrotnicy& b : tablice::PrzyciskiZwrotnic) {
    if (b.Reset < 0 || b.LampaResetu < 0) continue;
    const TLampaS& lampa = s_.Pulpit->LampyS().at(static_cast<size_t>(b.LampaResetu));
    if (lampa.stan % 2 == 0 && !lampa.miga) continue;
    bool wolne = true;
    for (std::string_view o : tablice::Slowa(b.ObwodyResetu)) wolne = wolne && TorWolny(std::string(o));
    const std::string klucz = "kr " + std::string(b.Resetuje);
    auto proba = proby_.find(klucz);
    if (!wolne || !MyszWolna() || (proba != proby_.end() && Teraz() < proba->second)) continue;
    // Its seal broken with Ctrl.
    mysz_.push_back({b.Reset, true, 600, true});
    proby_[klucz] = Teraz() + Sek(20);
    Zapisz("rozprucie skasowane: " + std::string(b.Resetuje));
  }
}

// ---- Trains ---------------------------------------------------------------------------------

TDyspozytor::TPlan TDyspozytor::Zaplanuj(const std::string& numer) const {
  TPlan p;
  p.Numer = numer;
  const TPociagRozkladu* r = nullptr;
  for (const TPociagRozkladu& q : s_.PociagiRozkladu)
    if (q.Numer == numer) r = &q;
  // A number taken on here has only its index line: its way on is the train's it was before.
  bool przemianowany = false;
  if (!r)
    for (const TIndeksRozkladu& w : s_.IndeksRozkladu)
      if (w.Minus && w.NowyNumer == numer)
        for (const TPociagRozkladu& q : s_.PociagiRozkladu)
          if (q.Numer == w.Numer) r = &q, przemianowany = true;
  if (!r) return p;
  float odjazdIndeksu = -1;
  for (const TIndeksRozkladu& w : s_.IndeksRozkladu)
    if (w.Numer == numer) {
      if (w.Postoje.find('1') != std::string::npos) p.Postoj = true;
      if (w.Odjazd >= 0) odjazdIndeksu = w.Odjazd;
    }
  const TTorStacji* t = TorStacji(r->Tor);
  if (!t) return p;
  p.Tor = t->Obwod;
  if (r->KodOd == "tz") p.Wjazd = {{"C", t->Obwod}};
  if (r->KodOd == "tw") p.Wjazd = {{"A", t->Obwod}};
  if (r->KodOd == "wi") p.Wjazd = {{"W", "It2b"}, {"P", t->Obwod}};
  p.Konczy = r->Konczy;
  if (przemianowany) {
    // It is already in; only its way out is left.
    p.Wjazd.clear();
    p.NaStacji = true;
  }
  if (r->KodOd == "tm") p.ZBocznicy = true;
  if (r->KodDo == "tm") {
    // Into the siding by hand: no route leads there. VEZUZU hears of it when it leaves.
    p.Wyjazd = {{Bocznica, "It22"}};
    p.Zgloszony = true;
  }
  if (r->KodDo == "tz") p.Wyjazd = {{t->Zachod, "ItB"}};
  if (r->KodDo == "tw") p.Wyjazd = {{t->Zachod, "ItA"}};
  if (r->KodDo == "wi") {
    if (std::string(t->Wschod) == "J8")
      p.Wyjazd = {{t->Wschod, "It2b"}, {"R", "ItW"}};
    else
      p.Wyjazd = {{t->Wschod, "It1b"}, {"S", "ItT"}};
  }
  // A train that stops, or one that starts here (it has no way in), leaves at its time.
  if (p.Postoj || (p.Wjazd.empty() && !przemianowany)) p.Odjazd = TObserwator::MinutyOdjazdu(*r, Teraz());
  // A number taken on here passing through keeps the train at its exit signal until the number's
  // time, whatever the signal shows: an exit set as soon as the train takes the number, maybe an
  // hour early, would keep the exit's points from every other train for as long.
  if (przemianowany && odjazdIndeksu >= 0) {
    p.Odjazd = std::floor(Teraz() / 1440.0) * 1440.0 + odjazdIndeksu * 1440.0;
    if (p.Odjazd - Teraz() > 720) p.Odjazd -= 1440;
    if (Teraz() - p.Odjazd > 720) p.Odjazd += 1440;
  }
  return p;
}

std::string TDyspozytor::NumerWyjazdu(const std::string& numer) const {
  // A train that changes its number passing through leaves under its new one.
  for (const TIndeksRozkladu& w : s_.IndeksRozkladu)
    if (w.Numer == numer && w.Minus && !w.NowyNumer.empty()) return w.NowyNumer;
  return numer;
}

bool TDyspozytor::EapWolna() const {
  const TEap& b = *s_.EAP2L;
  for (int k : {1, 2})
    if (b.Dp[k] || b.Op[k] || b.Wbl[k] || b.Zp[k] || b.W[k] || b.Z[k] || b.Lzs[k]) return false;
  return true;
}

namespace {

// The line tracks whose block takes a train in as arrived only from its approach circuit's
// changes: the telephone line, the neighbour's name of the track, the entry over it.
struct TLiniaZapowiadania {
  int Linia;
  const char* Tor;
  const char* Wjazd;
  const char* Podejscie;
  const char* KoniecBloku;  // the end block's button
};
constexpr std::array<TLiniaZapowiadania, 2> LinieZapowiadania = {{
    {9, "2", "W", "ItW", "EAPO2L_ko"},  // Wilamowice, the relay block
    {6, "1", "C", "ItC", "BLC1Z_ko"},   // Testowo Zachodnie, the semi-automatic block
}};

}  // namespace

bool TDyspozytor::WDrodze(int linia) const {
  for (const TLiniaZapowiadania& l : LinieZapowiadania) {
    if (l.Linia != linia) continue;
    for (const auto& [numer, p] : plany_)
      if (!p.NaStacji && !p.Wjazd.empty() && p.Wjazd.front().first == l.Wjazd) return true;
  }
  if (linia == 9)
    for (const auto& [numer, od] : zezwoloneWi_)
      if (Teraz() - od < 15) return true;
  return false;
}

void TDyspozytor::PozwolenieWi(const std::string& numer) {
  zezwoloneWi_[numer] = Teraz();
  if (!Zapowiadane(9)) ++pozwolenieEap_;
}

bool TDyspozytor::BlokadaCzeka(int linia) const {
  const TPulpit& pulpit = *s_.Pulpit;
  if (linia == 9) {
    // The relay block: the permission given (steady red), the end block dark.
    const TLampaD& prz = pulpit.LampyD().at(pulpit::LampaD("EAPO2L_prz"));
    const TLampaS& ko = pulpit.LampyS().at(pulpit::LampaS("EAPO2L_ko"));
    return !prz.miga && prz.kolor == 2 && !ko.miga && ko.stan % 2 == 0 && pozwolenieEap_ == 0 && !Pozwolenie(9);
  }
  // The semi-automatic block: its end block due (red).
  const TLampaD& ko = pulpit.LampyD().at(pulpit::LampaD("BLC1Z_ko"));
  return !ko.miga && ko.kolor == 2;
}

bool TDyspozytor::BlokadaWSpoczynku(int linia) const {
  if (linia == 9) return EapWolna();
  const TLampaD& ko = s_.Pulpit->LampyD().at(pulpit::LampaD("BLC1Z_ko"));
  return ko.kolor == 1 && !ko.miga;
}

void TDyspozytor::Zapowiadanie() {
  for (const TLiniaZapowiadania& l : LinieZapowiadania) {
    TZapowiadanie& z = zapowiadanie_[l.Linia];
    if (!z.Wlaczone) {
      // The block shows a train on its way to us, or the permission for one given, with no train
      // of the neighbour's to come and the approach free: the train came in while the approach
      // showed a train (a fault), so the block never saw it arrive and holds the line for good,
      // and the neighbour sends nothing under it. Some minutes so, trains are announced by
      // telephone instead; the next one's run over the approach ends the block's cycle.
      if (!BlokadaCzeka(l.Linia) || !TorWolny(l.Podejscie) || WDrodze(l.Linia)) {
        z.BezPociaguOd = -1;
        continue;
      }
      if (z.BezPociaguOd < 0) {
        z.BezPociaguOd = Teraz();
        z.KoniecDany = false;
      }
      // The end block is tried once more first: a train in whose end block was never given.
      if (!z.KoniecDany && Teraz() - z.BezPociaguOd >= 2 && MyszWolna()) {
        z.KoniecDany = true;
        Nacisnij(pulpit::Indeks(pulpit::Przyciski, l.KoniecBloku), 300);
        Zapisz(std::string("blokada: ") + l.KoniecBloku + " ponownie, nie ma pociągu w drodze");
      }
      if (Teraz() - z.BezPociaguOd < 5) continue;
      z.Wlaczone = true;
      z.BezPociaguOd = -1;
      Zadzwon({l.Linia, true, 12, "", "", l.Tor});  // "Zapowiadanie tel."
      Zapisz(fmt::format("telefon {}: zapowiadanie telefoniczne na torze {}", l.Linia, l.Tor));
      continue;
    }
    // The block at rest again, and no train under the announcement still to come in or to be
    // told of: back to the block.
    if (BlokadaWSpoczynku(l.Linia) && !WDrodze(l.Linia) && z.Przyjazdy.empty() &&
        (l.Linia != 9 || (!Pozwolenie(9) && odlozoneWi_.empty()))) {
      z.Wlaczone = false;
      Zadzwon({l.Linia, true, 13, "", "", l.Tor});  // "Odwołaj"
      Zapisz(fmt::format("telefon {}: odwołanie zapowiadania telefonicznego na torze {}", l.Linia, l.Tor));
    }
  }
}

bool TDyspozytor::TorWolny(const std::string& obwod) const {
  const int o = IndeksObwodu(obwod);
  return o >= 0 && s_.SRK1->ItWolna(o);
}

bool TDyspozytor::Poloz(const std::string& klucz, int r, const std::string& cel) {
  const TSRK& e = *s_.SRK1;
  const TWariantTrasy* najlepszy = nullptr;
  size_t brak = 0;
  for (const TWariantTrasy& w : WariantyTrasy()) {
    if (w.Trasa != r || !w.Obejmuje(cel)) continue;
    size_t n = 0;
    for (const TPolozenieWariantu& p : w.Polozenia) n += !p.Lezy(e);
    if (!najlepszy || n < brak) najlepszy = &w, brak = n;
  }
  return najlepszy && Poloz(klucz, najlepszy->Polozenia);
}

bool TDyspozytor::Poloz(const std::string& klucz, const std::vector<TPolozenieWariantu>& polozenia) {
  const TSRK& e = *s_.SRK1;
  for (const TPolozenieWariantu& p : polozenia) {
    if (p.Lezy(e)) continue;
    for (const tablice::TPrzyciskZwrotnicy& b : tablice::PrzyciskiZwrotnic)
      if (b.A == p.Nazwa || b.B == p.Nazwa) {
        // Each next point taken gives the turn its twenty seconds again, up to two minutes: a
        // route that must throw back many points of the route before cannot lay them all in
        // twenty seconds, and two such routes each undo the other's points turn after turn. A
        // point that does not take ends the turn twenty seconds after it was thrown.
        if (klucz == biezacaTrasa_ && p.Nazwa != biezacaZwrotnica_) {
          biezacaZwrotnica_ = p.Nazwa;
          biezacaDo_ = std::max(biezacaDo_, std::min(biezacaOd_ + 2.0, Teraz() + Sek(20)));
        }
        if (p.Plus) Nacisnij(b.Przycisk, 600);
        else Pociagnij(b.Przycisk, 600);
        proby_[klucz] = Teraz() + Sek(3);
        return false;
      }
    return false;  // a point no button throws
  }
  return true;
}

bool TDyspozytor::Dziala(int r) const {
  // Set, or locked with its train on it. Locked with the signal back at stop before the train
  // came (a condition dropped: the barriers rose) it must be set again with its button.
  const auto& f = s_.Zaleznosci->FlagiPrzebiegow[r];
  return f[TZaleznosci::Ustawiony] || (f[TZaleznosci::Zamkniety] && f[TZaleznosci::Wjechal]);
}

bool TDyspozytor::Ustawiony(const std::string& numer, const std::string& trasa) const {
  const int r = tablice::Trasa(trasa);
  if (r < 0 || !Dziala(r)) return false;
  auto it = wlasciciel_.find(trasa);
  return it != wlasciciel_.end() && it->second == numer;
}

bool TDyspozytor::Ustaw(const std::string& numer, const std::string& trasa, const std::string& cel) {
  const int r = tablice::Trasa(trasa);
  if (r < 0) return false;
  if (Dziala(r)) return true;
  // Still locked for the train before, which has not yet run over it: pressed now, it would pass
  // for this train's once that one is on it.
  if (auto w = wlasciciel_.find(trasa); s_.Zaleznosci->FlagiPrzebiegow[r][TZaleznosci::Zamkniety] &&
                                        w != wlasciciel_.end() && w->second != numer)
    return false;
  auto it = proby_.find(trasa);
  if (it != proby_.end() && Teraz() < it->second) return false;
  if (!MyszWolna()) return false;
  // One route at a time: two routes over the same points would throw them back and forth for
  // ever. A route that does not come within its time gives the others their turn.
  if (!biezacaTrasa_.empty() && biezacaTrasa_ != trasa && Teraz() < biezacaDo_) return false;
  // A route whose points all came to lie just as its turn ran out is pressed all the same: given
  // up then, the next route would throw them back, and this one them again, turn after turn.
  bool polozona = false;
  for (const TWariantTrasy& w : WariantyTrasy())
    polozona = polozona || (w.Trasa == r && w.Obejmuje(cel) && w.Polozone(*s_.SRK1));
  if (biezacaTrasa_ == trasa && Teraz() >= biezacaDo_ && (biezacaWcisnieta_ || !polozona)) {
    biezacaTrasa_.clear();
    // Its points lay and it still did not come: something else holds it (the line block, a
    // track). Laid again every turn, its points would undo those of the route that can come.
    bool zwrotnice = false;
    for (const TWariantTrasy& w : WariantyTrasy()) zwrotnice = zwrotnice || (w.Trasa == r && !w.Polozenia.empty());
    proby_[trasa] = Teraz() + (biezacaWcisnieta_ && zwrotnice ? 2.0 : Sek(30));
    return false;
  }
  if (biezacaTrasa_ != trasa) {
    biezacaTrasa_ = trasa;
    biezacaOd_ = Teraz();
    biezacaDo_ = Teraz() + Sek(20);
    biezacaWcisnieta_ = false;
    biezacaZwrotnica_.clear();
  }
  if (!Poloz(trasa, r, cel)) return false;
  Nacisnij(tablice::Trasy[r].Start, 400);
  biezacaWcisnieta_ = true;
  wlasciciel_[trasa] = numer;
  Zapisz("przebieg " + trasa + " do " + cel + " dla " + numer);
  proby_[trasa] = Teraz() + Sek(5);
  return false;
}

void TDyspozytor::Pociagi() {
  const TSRK& e = *s_.SRK1;
  const TZaleznosci& z = *s_.Zaleznosci;
  if (const int r = tablice::Trasa(biezacaTrasa_);
      r >= 0 && (z.FlagiPrzebiegow[r][TZaleznosci::Ustawiony] || z.FlagiPrzebiegow[r][TZaleznosci::Zamkniety]))
    biezacaTrasa_.clear();
  std::set<std::string> obecne;
  for (int32_t i = 0; i < e.LiczbaSkladow(); ++i) {
    const TTrain& t = e.FSklady[i];
    if (t.Osie.empty()) continue;
    obecne.insert(t.Nazwa);
    auto it = plany_.find(t.Nazwa);
    if (it == plany_.end()) {
      it = plany_.emplace(t.Nazwa, Zaplanuj(t.Nazwa)).first;
      zezwoloneTm_.erase(t.Nazwa);
      zezwoloneWi_.erase(t.Nazwa);
      TPlan& n = it->second;
      // The same consist under a new number: the routes set for it stay its own, and a train
      // that only changed its number on the way goes on where it was.
      // The old number is known by the timetable, not by the consist's place in the engine's
      // list: a train leaving the layout in the same look moves every consist after it.
      for (const TIndeksRozkladu& w : s_.IndeksRozkladu) {
        const std::string& stary = w.Numer;
        auto sp = plany_.find(stary);
        if (w.NowyNumer != t.Nazwa || stary.empty() || sp == plany_.end() || e.IstniejeSklad(stary)) continue;
        for (auto& [trasa, kto] : wlasciciel_)
          if (kto == stary) kto = t.Nazwa;
        if (!w.Minus) continue;
        const TPlan& o = sp->second;
        n.EtapWyjazdu = o.EtapWyjazdu;
        n.Zgloszony = o.Zgloszony;
        n.Zapowiedziany = o.Zapowiedziany;
        n.Zadano = o.Zadano;
        n.ZapytajO = o.ZapytajO;
        n.Zezwolono = o.Zezwolono;
      }
      // An arrival from Wilamowice passes the keeper's crossing: he is told it will come in.
      if (!n.Wjazd.empty() && n.Wjazd.front().first == "W" && !zapowiedzianeDroznikowi_.count(t.Nazwa))
        Zadzwon({3, true, 7, t.Nazwa, MinutyTekst(Teraz() + 2).substr(2), "2"});
    }
    TPlan& p = it->second;
    for (const TOs& o : t.Osie) {
      int obwod = -1;
      if (o.Rodzaj == 1) obwod = e.FTory[o.Element].Izolacja;
      else if (o.Rodzaj == 2 || o.Rodzaj == 3) obwod = e.FZwrotnice[o.Element].Izolacja;
      for (const int s : ObwodyToryStacji)
        if (obwod >= 0 && obwod == s) p.NaStacji = true;
    }
    if (p.NaStacji) byly_[t.Nazwa] = Teraz();
    // In from the single line or from the siding: the post that sent it hears of the arrival,
    // or it keeps its line for the train and refuses it to the next one ("brak dojścia").
    if (p.NaStacji && !p.Doszedl && ((!p.Wjazd.empty() && p.Wjazd.front().first == "A") || p.ZBocznicy)) {
      p.Doszedl = true;
      Zadzwon({p.ZBocznicy ? 0 : 5, true, 7, t.Nazwa, MinutyTekst(Teraz()).substr(2), ""});
    }
    // So too under telephone announcement: no block tells the post the line is clear, and it
    // sends nothing more until it hears.
    for (const TLiniaZapowiadania& l : LinieZapowiadania) {
      if (p.Wjazd.empty() || p.Wjazd.front().first != l.Wjazd) continue;
      TZapowiadanie& z = zapowiadanie_[l.Linia];
      if (z.Wlaczone && !p.NaStacji) z.Przyjazdy.insert(t.Nazwa);
      if (p.NaStacji && z.Przyjazdy.erase(t.Nazwa))
        Zadzwon({l.Linia, true, 7, t.Nazwa, MinutyTekst(Teraz()).substr(2), ""});
    }
    // A stage is done once its route is set for this train: another train's route of the
    // same name does not count.
    auto ustawiony = [&](const std::string& trasa) { return Ustawiony(t.Nazwa, trasa); };
    if (p.Konczy && p.NaStacji && t.Predkosc == 0.0f) Przemianuj(i);
    // A train from the siding is in once it stands on track 4: the points are the desk's again.
    if (p.ZBocznicy && p.NaStacji && t.Predkosc == 0.0f) Zwolnij(WjazdZBocznicy);
    if (p.ZBocznicy && !p.NaStacji) ZBocznicy(p, i);
    bool wjazdGotowy = true;
    // A train called in on the substitute signal is seen in before anything else.
    if (p.Zastepczy >= 0 && p.EtapWjazdu < p.Wjazd.size() &&
        Zastepczy(p, i, p.Wjazd[p.EtapWjazdu].first, p.Wjazd[p.EtapWjazdu].second))
      ++p.EtapWjazdu;
    // The entry went back to stop in front of the train (the barriers rose before it came): it
    // is called in as though it had come too early.
    if (!p.NaStacji && p.Zastepczy < 0 && p.EtapWjazdu > 0 && t.Predkosc == 0.0f && NaPodejsciu(i, p.Wjazd[0].first)) {
      const int r0 = tablice::Trasa(p.Wjazd[0].first);
      if (!z.FlagiPrzebiegow[r0][TZaleznosci::Ustawiony] && !e.SygnalSz(tablice::Trasy[r0].Sygnal)) {
        p.EtapWjazdu = 0;
        p.Zaciety = true;
      }
    }
    // Nearing its entry while the entry shows no proceed, not yet set or gone back to stop in
    // front of it (the keeper lifted the barriers): the block takes the train as arrived only
    // with the auxiliary end block given before the train runs onto the approach.
    if (!p.NaStacji && !p.Wjazd.empty() && !NaPodejsciu(i, p.Wjazd[0].first) &&
        !z.FlagiPrzebiegow[tablice::Trasa(p.Wjazd[0].first)][TZaleznosci::Ustawiony])
      PrzedPodejsciem(p, i, p.Wjazd[0].first);
    if (!p.NaStacji) {
      // A route of its way in that went back to stop in front of it, standing short of its
      // signal, is taken up again (a circuit of it showed a train as it came): past the first,
      // or the first when no approach circuit tells the train at its home signal (the entry
      // from the single line).
      if (t.Predkosc == 0.0f)
        for (size_t k = p.Wjazd.empty() || MaPodejscie(p.Wjazd[0].first) ? 1 : 0;
             k < p.EtapWjazdu && k < p.Wjazd.size(); ++k)
          if (ZacietaPrzed(i, p.Wjazd[k].first)) {
            p.EtapWjazdu = k;
            break;
          }
      // A stage is done too once the train runs over its route, set for it and locked: in on the
      // substitute signal, the route shows neither set nor entered, and pressing its button
      // again then would only wait to set it anew behind the train.
      while (!p.Zaciety && p.EtapWjazdu < p.Wjazd.size() &&
             (ustawiony(p.Wjazd[p.EtapWjazdu].first) || NaZamknietej(i, p.Wjazd[p.EtapWjazdu].first)))
        ++p.EtapWjazdu;
      ObejdzWjazd(p, i);
      if (p.EtapWjazdu < p.Wjazd.size()) {
        wjazdGotowy = false;
        // Into a station track only while it is free.
        const auto& [trasa, cel] = p.Wjazd[p.EtapWjazdu];
        bool stacyjny = false;
        for (const TTorStacji& s : ToryStacji) stacyjny = stacyjny || cel == s.Obwod;
        if (p.Zastepczy >= 0) {
        } else if (p.Zaciety || NaPodejsciu(i, trasa)) {
          if (Zastepczy(p, i, trasa, cel)) ++p.EtapWjazdu;
        } else {
          if ((!stacyjny || (TorWolny(cel) && !TrasaDoToru(cel, trasa) && !TorZatrzymany(p, cel))) &&
              (p.EtapWjazdu == 0 || Kolejny(i, p.Wjazd[p.EtapWjazdu - 1].second)) &&
              ((p.EtapWjazdu == 0 && MaPodejscie(trasa)) || !ZastepczyPrzedZacieta(i, trasa)))
            Ustaw(t.Nazwa, trasa, cel);
        }
      }
    }
    if (p.Wyjazd.empty() || p.Konczy) continue;
    // A train that stops leaves at its time from a stand; one that runs through has its way out
    // set as soon as its way in is.
    // Once its departure has begun it goes on, moving or not: its first route out set for it
    // begins it, though the train may be moving off before the next look.
    bool pora = p.EtapWyjazdu > 0 || ustawiony(p.Wyjazd.front().first);
    if (!pora && p.Odjazd >= 0)
      pora = p.NaStacji && t.Predkosc == 0.0f && Teraz() >= p.Odjazd - Sek(30) &&
             // Out of the siding it runs as a shunting movement: its way on is set once it has
             // come to a stand at the end of track 4, whole on the track.
             (!p.ZBocznicy || NaObwodzie(i, "It4b", true));
    else if (!pora)
      pora = p.NaStacji || (wjazdGotowy && !p.Wjazd.empty());
    if (!pora) continue;
    if (p.Zapowiedziany && t.Predkosc == 0.0f && !s_.Zaleznosci->RogatkiZamkniete && Teraz() - p.Droznik > 3 &&
        (NaObwodzie(i, "It1b", false) || NaObwodzie(i, "It2b", false))) {
      // Standing before the exit towards the crossing with the barriers up: the keeper took
      // another train for this one and is told of it again.
      p.Droznik = Teraz();
      Zadzwon({3, true, 6, NumerWyjazdu(t.Nazwa), MinutyTekst(Teraz()).substr(2), p.Wyjazd.back().first == "S" ? "1" : "2"});
    }
    if (!p.Zapowiedziany && (p.Wyjazd.back().first == "S" || p.Wyjazd.back().first == "R")) {
      p.Zapowiedziany = true;
      Zadzwon({3, true, 6, NumerWyjazdu(t.Nazwa), MinutyTekst(Teraz()).substr(2), p.Wyjazd.back().first == "S" ? "1" : "2"});
    }
    if (p.Zadano && p.ZapytajO >= 0 && Teraz() >= p.ZapytajO) {
      p.Zadano = false;
      p.ZapytajO = -1;
    }
    // The single line to Testowo Wschodnie: its block's permission is asked for first, and not
    // before the permission of the train before, just taken in there, has been given back by
    // the block: granted in between, the block was left with no train coming at the far end,
    // and Testowo Wschodnie never cleared its entry for the train.
    if (!p.Zadano && p.Wyjazd.back().second == "ItA" && Teraz() >= jednotorowyWolnyOd_) {
      p.Zadano = true;
      Zadzwon({5, true, 2, NumerWyjazdu(t.Nazwa), MinutyTekst(Teraz() + 1).substr(2), ""});
    }
    // Towards Testowo Wschodnie only once the line is its: a departure told before the
    // permission counts against that very permission there.
    if (!p.Zgloszony && (p.Wyjazd.back().second != "ItA" || p.EtapWyjazdu >= p.Wyjazd.size())) {
      // The next station hears of the departure, on the line's track.
      p.Zgloszony = true;
      const std::string& ostatnia = p.Wyjazd.back().first;
      const int linia = ostatnia == "S" || ostatnia == "R" ? 9 : p.Wyjazd.back().second == "ItA" ? 5 : 6;
      const std::string tor = ostatnia == "R" ? "2" : ostatnia == "S" ? "1" : linia == 6 ? "2" : "";
      TRozmowa r{linia, true, 6, NumerWyjazdu(t.Nazwa), MinutyTekst(Teraz() + 1).substr(2), tor};
      wyprawione_[linia] = r;
      Zadzwon(r);
    }
    ObejdzWyjazd(p, i);
    // A route of its way out that went back to stop in front of it, standing, is set again.
    if (t.Predkosc == 0.0f)
      for (size_t k = 0; k < p.EtapWyjazdu; ++k) {
        const int r = tablice::Trasa(p.Wyjazd[k].first);
        auto w = wlasciciel_.find(p.Wyjazd[k].first);
        // Not one left locked behind it: the train has run over that one.
        auto za = pozostawione_.find(p.Wyjazd[k].first);
        if (za != pozostawione_.end() && za->second.Przejechal) continue;
        if (r >= 0 && z.FlagiPrzebiegow[r][TZaleznosci::Zamkniety] && !Dziala(r) && w != wlasciciel_.end() &&
            w->second == t.Nazwa) {
          p.EtapWyjazdu = k;
          break;
        }
      }
    while (p.EtapWyjazdu < p.Wyjazd.size() && ustawiony(p.Wyjazd[p.EtapWyjazdu].first)) ++p.EtapWyjazdu;
    if (p.EtapWyjazdu < p.Wyjazd.size() && p.Wyjazd[p.EtapWyjazdu].first == Bocznica)
      NaBocznice(p, i);
    else if (p.EtapWyjazdu < p.Wyjazd.size() && (p.EtapWyjazdu == 0 || Kolejny(i, p.Wyjazd[p.EtapWyjazdu - 1].second)) &&
             // The exit over the keeper's crossing only once he has heard of this train: barriers
             // down for another train rise behind that one, the signal falls in front of this one,
             // and the line block, which saw it clear, refuses it again.
             (!PrzezPrzejazd(p.Wyjazd[p.EtapWyjazdu].first) || odjazdyDroznikowi_.count(NumerWyjazdu(t.Nazwa))) &&
             // Onto the single line only with Testowo Wschodnie's permission on the telephone:
             // its post does not take in a train it did not let onto the line.
             (p.Wyjazd.back().second != "ItA" || p.Zezwolono) && CelWolny(i, p.Wyjazd[p.EtapWyjazdu].second) &&
             !ZastepczyPrzedZacieta(i, p.Wyjazd[p.EtapWyjazdu].first))
      Ustaw(t.Nazwa, p.Wyjazd[p.EtapWyjazdu].first, p.Wyjazd[p.EtapWyjazdu].second);
  }
  for (auto it = zJednotorowego_.begin(); it != zJednotorowego_.end();) {
    auto p = plany_.find(it->first);
    if (p != plany_.end()) it->second.Widziany = true;
    // In, or gone, or never sent after all (the neighbour dropped it): the track is free of it.
    const bool koniec = p != plany_.end() ? p->second.NaStacji : it->second.Widziany || Teraz() - it->second.Od > 30;
    it = koniec ? zJednotorowego_.erase(it) : std::next(it);
  }
  for (auto it = plany_.begin(); it != plany_.end();) {
    if (obecne.count(it->first)) {
      ++it;
      continue;
    }
    // Gone into the siding: its points are free again.
    Zwolnij(std::string(Bocznica) + " " + it->first);
    // Taken in at Testowo Wschodnie: the single line's permission goes back there, so that the
    // neighbour's block, which still shows the train in, is cleared for the next one.
    // A train that only took a new number here is still on its way out: the line stays its.
    bool przemianowany = false;
    for (const TIndeksRozkladu& w : s_.IndeksRozkladu)
      przemianowany = przemianowany || (w.Numer == it->first && !w.NowyNumer.empty() && obecne.count(w.NowyNumer));
    if (!przemianowany && !it->second.Wyjazd.empty() && it->second.Wyjazd.back().second == "ItA" &&
        it->second.EtapWyjazdu > 0) {
      Pozniej(20, "BLC1W_lpwl", true);
      Pozniej(30, "BLC1W_poz");
      jednotorowyWolnyOd_ = Teraz() + 1.5;
    }
    // Gone from the station's area: the same number runs again the next day, and the keeper
    // must hear of that train as well.
    zapowiedzianeDroznikowi_.erase(it->first);
    odjazdyDroznikowi_.erase(it->first);
    it = plany_.erase(it);
  }
}

bool TDyspozytor::ZacietaPrzed(int32_t sklad, const std::string& trasa) const {
  const TSRK& e = *s_.SRK1;
  const int r = tablice::Trasa(trasa);
  if (r < 0 || !s_.Zaleznosci->FlagiPrzebiegow[r][TZaleznosci::Zamkniety] || Dziala(r)) return false;
  auto w = wlasciciel_.find(trasa);
  if (w == wlasciciel_.end() || w->second != e.FSklady[sklad].Nazwa) return false;
  bool polozony = false;
  for (const TWariantTrasy& v : WariantyTrasy()) {
    if (v.Trasa != r || !v.Polozone(e)) continue;
    polozony = true;
    for (const std::string& o : v.NazwyObwodow)
      if (NaObwodzie(sklad, o, false)) return false;
  }
  return polozony;
}

bool TDyspozytor::NaZamknietej(int32_t sklad, const std::string& trasa) const {
  const TSRK& e = *s_.SRK1;
  const int r = tablice::Trasa(trasa);
  if (r < 0 || !s_.Zaleznosci->FlagiPrzebiegow[r][TZaleznosci::Zamkniety]) return false;
  auto w = wlasciciel_.find(trasa);
  if (w == wlasciciel_.end() || w->second != e.FSklady[sklad].Nazwa) return false;
  for (const TWariantTrasy& v : WariantyTrasy())
    if (v.Trasa == r && v.Polozone(e))
      for (const std::string& o : v.NazwyObwodow)
        if (NaObwodzie(sklad, o, false)) return true;
  return false;
}

bool TDyspozytor::ZastepczyPrzedZacieta(int32_t sklad, const std::string& trasa) {
  const TSRK& e = *s_.SRK1;
  const int r = tablice::Trasa(trasa);
  if (r < 0 || !ZacietaPrzed(sklad, trasa)) {
    zaciete_.erase(trasa);
    return false;
  }
  const tablice::TTrasa& t = tablice::Trasy[static_cast<size_t>(r)];
  // Moving off on it: its button is left alone.
  if (e.SygnalSz(t.Sygnal)) return true;
  if (e.FSklady[sklad].Predkosc != 0.0f) return false;
  // Its button is pressed again first: a condition that only dropped for a while brings it
  // back so. A route whose first circuit showed a train and went free again counts as used
  // and stays locked: the train runs over it on the substitute signal, and releases it.
  double& od = zaciete_.try_emplace(trasa, Teraz()).first->second;
  if (Teraz() - od < 1.0) return false;
  // Its way free, and over the keeper's crossing only with the barriers down.
  for (const TWariantTrasy& v : WariantyTrasy())
    if (v.Trasa == r && v.Polozone(e))
      for (int o : v.Obwody)
        if (!e.ItWolna(o)) return true;
  if (PrzezPrzejazd(trasa) && !s_.Zaleznosci->RogatkiZamkniete) return true;
  auto proba = proby_.find("sz " + trasa);
  if (!MyszWolna() || (proba != proby_.end() && Teraz() < proba->second)) return true;
  Pociagnij(t.PrzyciskSz, 1500);
  proby_["sz " + trasa] = Teraz() + 2;
  naZastepczym_.insert(trasa);
  Zapisz("sygnał zastępczy " + trasa + " dla " + e.FSklady[sklad].Nazwa + ", przebieg zamknięty przed nim");
  return true;
}

void TDyspozytor::PrzedPodejsciem(TPlan& p, int32_t sklad, const std::string& trasa) {
  // A train nearing the approach with its entry not showing proceed may have to be called in on
  // the substitute signal, which the line block does not see: its auxiliary end block is given
  // before the train runs onto the approach, so the block takes the train as arrived.
  if (p.Pomocniczy) return;
  for (const TPodejscie& q : Podejscia)
    if (trasa == q.Trasa && NaObwodzie(sklad, q.Linia, false) && MyszWolna()) {
      Pociagnij(pulpit::Indeks(pulpit::Przyciski, q.Pomocniczy), 600);
      p.Pomocniczy = true;
      Zapisz(std::string("blokada: pomocniczy koniec ") + q.Pomocniczy + " dla " + p.Numer);
    }
}

bool TDyspozytor::NaObwodzie(int32_t sklad, const std::string& obwod, bool wszystkie) const {
  const TSRK& e = *s_.SRK1;
  const int o = IndeksObwodu(obwod);
  bool jakas = false, kazda = true;
  for (const TOs& x : e.FSklady[sklad].Osie) {
    int iz = -1;
    if (x.Rodzaj == 1) iz = e.FTory[x.Element].Izolacja;
    else if (x.Rodzaj == 2 || x.Rodzaj == 3) iz = e.FZwrotnice[x.Element].Izolacja;
    jakas = jakas || iz == o;
    kazda = kazda && iz == o;
  }
  return wszystkie ? jakas && kazda : jakas;
}

bool TDyspozytor::Zarezerwuj(const std::string& klucz, double minut) {
  if (!biezacaTrasa_.empty() && biezacaTrasa_ != klucz && Teraz() < biezacaDo_) return false;
  if (biezacaTrasa_ != klucz) {
    biezacaTrasa_ = klucz;
    biezacaOd_ = Teraz();
    biezacaDo_ = Teraz() + minut;
    biezacaZwrotnica_.clear();
  }
  return true;
}

void TDyspozytor::Zwolnij(const std::string& klucz) {
  if (biezacaTrasa_ == klucz) biezacaTrasa_.clear();
}

bool TDyspozytor::Kolejny(int32_t sklad, const std::string& obwod) const {
  return TorWolny(obwod) || NaObwodzie(sklad, obwod, false);
}

namespace {

// The line's first sections beyond the circuit a way out leads to.
struct TSzlak {
  const char* Cel;
  std::array<const char*, 2> Obwody;
};
constexpr std::array<TSzlak, 4> Szlaki = {{
    {"ItT", {"It1L", nullptr}}, {"ItW", {"It2L", nullptr}}, {"ItB", {"It2Z", nullptr}}, {"ItA", {"22", "23"}}}};

}  // namespace

bool TDyspozytor::NaDrodzeZa(int32_t sklad, int r, const std::string& cel, bool naSzlak) const {
  const TSRK& e = *s_.SRK1;
  TWzgledem g;
  if (!Wzgledem(sklad, tablice::Trasy[r].Sygnal, g)) return false;
  const TOs& a = *g.Glowa;
  int glowa = -1;
  if (a.Rodzaj == 1) glowa = e.FTory[a.Element].Izolacja;
  else if (a.Rodzaj == 2 || a.Rodzaj == 3) glowa = e.FZwrotnice[a.Element].Izolacja;
  // Onto the line nothing but the line the block gave this train lies ahead of it: anywhere on
  // the route's way, or on the line's first sections beyond it.
  if (naSzlak)
    for (const TSzlak& z : Szlaki)
      if (cel == z.Cel)
        for (const char* o : z.Obwody)
          if (o && NaObwodzie(sklad, o, false)) return true;
  // Elsewhere its head on the way, short of the track the route leads to: there the next signal
  // of its way stands, and a train may wait at it.
  for (const TWariantTrasy& w : WariantyTrasy()) {
    if (w.Trasa != r || !w.Polozone(e)) continue;
    if (!naSzlak && glowa != IndeksObwodu(cel) && std::find(w.Obwody.begin(), w.Obwody.end(), glowa) != w.Obwody.end())
      return true;
    if (naSzlak)
      for (const std::string& o : w.NazwyObwodow)
        if (NaObwodzie(sklad, o, false)) return true;
  }
  return false;
}

bool TDyspozytor::CelWolny(int32_t sklad, const std::string& cel) const {
  if (!Kolejny(sklad, cel)) return false;
  for (const TSzlak& z : Szlaki)
    if (cel == z.Cel)
      for (const char* o : z.Obwody)
        if (o && !TorWolny(o) && !NaObwodzie(sklad, o, false)) return false;
  return true;
}

bool TDyspozytor::NaPodejsciu(int32_t sklad, const std::string& trasa) const {
  for (const TPodejscie& q : Podejscia)
    if (trasa == q.Trasa) return NaObwodzie(sklad, q.Obwod, false);
  return false;
}

bool TDyspozytor::Wzgledem(int32_t sklad, int32_t sygnal, TWzgledem& w) const {
  const TSRK& e = *s_.SRK1;
  const TTrain& t = e.FSklady[sklad];
  // Where the signal stands on its track, and which way its trains run.
  const TSygnalSw& g = e.FSygnalySw[sygnal];
  const TOdcinek& o = e.FTory[g.Tor];
  const float dx = o.X3 - o.X0, dy = o.Y3 - o.Y0, d = std::hypot(dx, dy);
  if (d <= 0 || t.Osie.empty()) return false;
  const float sx = o.X0 + g.T * dx, sy = o.Y0 + g.T * dy;
  const float kx = (g.Odwrotnie ? -dx : dx) / d, ky = (g.Odwrotnie ? -dy : dy) / d;
  const auto wzdluz = [&](const TOs& a) { return (a.X - sx) * kx + (a.Y - sy) * ky; };
  // Its head is the end further along the signal's way: the tail of a train that ran on under
  // the signal and stands beyond it is no train at the signal.
  const bool przodem = wzdluz(t.Osie.front()) > wzdluz(t.Osie.back());
  w.Glowa = przodem ? &t.Osie.front() : &t.Osie.back();
  w.Dalej = wzdluz(*w.Glowa);
  w.Obok = std::fabs((w.Glowa->X - sx) * ky - (w.Glowa->Y - sy) * kx);
  return true;
}

int TDyspozytor::PrzyZgaslymWyjezdzie(const TPlan& p, int32_t sklad, int& trasa) const {
  const TSRK& e = *s_.SRK1;
  const TTrain& t = e.FSklady[sklad];
  if (t.Predkosc != 0.0f || t.Osie.empty()) return 0;
  for (size_t k = 0; k < p.Wyjazd.size(); ++k) {
    const auto& [nazwa, cel] = p.Wyjazd[k];
    const int r = tablice::Trasa(nazwa);
    auto w = wlasciciel_.find(nazwa);
    if (r < 0 || w == wlasciciel_.end() || w->second != t.Nazwa ||
        !s_.Zaleznosci->FlagiPrzebiegow[r][TZaleznosci::Zamkniety])
      continue;
    const int32_t sygnal = tablice::Trasy[r].Sygnal;
    TWzgledem g;
    if (!e.SygnalKc(sygnal) || e.SygnalSz(sygnal) || !Wzgledem(sklad, sygnal, g)) continue;
    if (g.Obok <= 2 && g.Dalej >= -30 && g.Dalej <= 40) {
      trasa = r;
      return g.Dalej < 0 ? -1 : 1;
    }
    // A driver who saw the exit fall in front of him as he ran up to it stops some way past it:
    // from 16 km/h fifteen metres and more, from 40 km/h well out among the route's points or on
    // the line, too far from the signal to take its substitute signal (2).
    if (g.Dalej > 15 && NaDrodzeZa(sklad, r, cel, k + 1 == p.Wyjazd.size())) {
      trasa = r;
      return 2;
    }
  }
  return 0;
}

void TDyspozytor::ObejdzWyjazd(TPlan& p, int32_t sklad) {
  // The exit went to stop in front of the train as it started (a circuit beyond it showed a train
  // for a moment, and the interlocking took it for this one running in): the route stays locked,
  // the line block, which saw the exit clear, refuses it again, and the driver stands at the
  // signal or, braking, just past it. The route left locked behind it is released by hand once
  // it has gone.
  int r = -1;
  const int gdzie = PrzyZgaslymWyjezdzie(p, sklad, r);
  if (!Przepusc(p.Zgasl, p.Obejscie, sklad, r, gdzie, "wyjazd")) return;
  // The block takes no start block while the substitute signal shows: given after the route's
  // release, it may have been refused; again once the signal is out. After a radio order it is
  // given once the train is out on the line.
  for (const char* przycisk : BlokiTrasy(r))
    for (double za : gdzie == 2 ? std::array{60.0, 120.0} : std::array{100.0, 160.0}) Pozniej(za, przycisk);
}

int TDyspozytor::PrzyZgaslymWjezdzie(const TPlan& p, int32_t sklad, int& trasa) const {
  const TSRK& e = *s_.SRK1;
  const TTrain& t = e.FSklady[sklad];
  if (p.NaStacji || p.Zastepczy >= 0 || t.Predkosc != 0.0f || t.Osie.empty()) return 0;
  for (const auto& [nazwa, cel] : p.Wjazd) {
    const int r = tablice::Trasa(nazwa);
    auto w = wlasciciel_.find(nazwa);
    if (r < 0 || w == wlasciciel_.end() || w->second != t.Nazwa) continue;
    const int32_t sygnal = tablice::Trasy[r].Sygnal;
    TWzgledem g;
    if (!e.SygnalKc(sygnal) || e.SygnalSz(sygnal) || !Wzgledem(sklad, sygnal, g) || g.Dalej <= 0) continue;
    // On the route's way, locked for it or, behind a train run that far, released already.
    if (!NaDrodzeZa(sklad, r, cel, false)) continue;
    trasa = r;
    return g.Obok <= 2 && g.Dalej <= 40 ? 1 : 2;
  }
  return 0;
}

void TDyspozytor::ObejdzWjazd(TPlan& p, int32_t sklad) {
  // The entry went to stop in front of the train as it ran up to it (a circuit of the route
  // showed a train for a moment), too near for the driver, who stopped with his head past the
  // signal: the route, which has seen its train, stays locked for it or is released behind it as
  // it ran on, and nobody sends the train on but the dispatcher.
  int r = -1;
  const int gdzie = PrzyZgaslymWjezdzie(p, sklad, r);
  if (Przepusc(p.ZgaslWjazd, p.ObejscieWjazdu, sklad, r, gdzie, "wjazd") && gdzie != 2)
    naZastepczym_.insert(std::string(tablice::Trasy[r].Nazwa));
}

bool TDyspozytor::Przepusc(double& zgasl, double& obejscie, int32_t sklad, int r, int gdzie, const char* co) {
  if (gdzie == 0) {
    zgasl = -1;
    return false;
  }
  // Two minutes on it is sent on as past a failed signal, on the substitute signal (a driver just
  // past the signal still takes it). One who ran far past it sees the signal no more: he is told
  // by radio to go on, the way he was running, over the points its route laid for it.
  if (zgasl < 0) zgasl = Teraz();
  if (Teraz() - zgasl < 2 || (obejscie >= 0 && Teraz() - obejscie < 2) || !MyszWolna()) return false;
  obejscie = Teraz();
  const std::string& nazwa = s_.SRK1->FSklady[sklad].Nazwa;
  const std::string trasa(tablice::Trasy[r].Nazwa);
  if (gdzie == 2) {
    Radio(nazwa, prNakazJazdy);
    Zapisz("nakaz jazdy dla " + nazwa + ": " + co + " " + trasa + " zgasł przed nim");
    return true;
  }
  Pociagnij(tablice::Trasy[r].PrzyciskSz, 1500);
  Zapisz("sygnał zastępczy " + trasa + " dla " + nazwa + ": " + co + " zgasł przed nim" +
         (gdzie > 0 ? " (za sygnałem)" : ""));
  return true;
}

bool TDyspozytor::Zastepczy(TPlan& p, int32_t sklad, const std::string& trasa, const std::string& cel) {
  const TSRK& e = *s_.SRK1;
  const std::string klucz = "Sz " + p.Numer;
  if (p.Zastepczy >= 0) {
    // In once the whole train is on the track, or it has come to a stand there.
    const bool naCelu = NaObwodzie(sklad, cel, false);
    if (NaObwodzie(sklad, cel, true) || (naCelu && e.FSklady[sklad].Predkosc == 0.0f) || Teraz() - p.Zastepczy > 10) {
      Zwolnij(klucz);
      p.Zastepczy = -1;
      p.Zaciety = false;
      // No route was locked to be released: the line's end block is given by hand, again a
      // little later should the substitute signal or the train's tail still hold it.
      for (const TBlokPoPrzebiegu& b : BlokiPoPrzebiegu)
        if (trasa == b.Trasa)
          for (double za : {20.0, 60.0, 120.0}) Pozniej(za, b.Przycisk);
      return true;
    }
    // The signal went out before the train passed it: it is given again.
    const int r = tablice::Trasa(trasa);
    if (NaPodejsciu(sklad, trasa) && !e.SygnalSz(tablice::Trasy[r].Sygnal) && MyszWolna()) {
      Pociagnij(tablice::Trasy[r].PrzyciskSz, 1500);
      Zapisz("sygnał zastępczy " + trasa + " ponownie dla " + p.Numer);
    }
    return false;
  }
  // Only to a train that has come to a stand at the signal: the substitute signal goes out after
  // 90 seconds, and a train still running up to the signal might find it out, at stop.
  if (e.FSklady[sklad].Predkosc != 0.0f) return false;
  // Only onto a free circuit: the train before may still stand between the home signal and its
  // track, waiting for that track; nor onto a track another train's route leads into.
  if (!TorWolny(cel) || TrasaDoToru(cel, trasa) || TorZatrzymany(p, cel)) return false;
  // From Wilamowice the train passes the keeper's crossing: only once the barriers are down.
  if ((trasa == "W" || trasa == "T") && !s_.Zaleznosci->RogatkiZamkniete) {
    // The keeper lifted them, taking another train for this one: he hears of it again.
    if (Teraz() - p.Droznik > 3) {
      p.Droznik = Teraz();
      Zadzwon({3, true, 7, p.Numer, MinutyTekst(Teraz() + 1).substr(2), trasa == "W" ? "2" : "1"});
    }
    return false;
  }
  if (!MyszWolna() || !Zarezerwuj(klucz, 12)) return false;
  auto it = proby_.find(klucz);
  if (it != proby_.end() && Teraz() < it->second) return false;
  const int r = tablice::Trasa(trasa);
  if (!Poloz(klucz, r, cel)) return false;
  Pociagnij(tablice::Trasy[r].PrzyciskSz, 1500);
  p.Zastepczy = Teraz();
  // The substitute signal locks nothing: the points laid for it are kept by the desk staying
  // this train's until it is in (or given up after ten minutes), however long it took to lay them,
  // so that no other route throws them in front of it.
  biezacaDo_ = std::max(biezacaDo_, Teraz() + 11);
  Zapisz("sygnał zastępczy " + trasa + " do " + cel + " dla " + p.Numer);
  return false;
}

// ---- Consists going on as other trains --------------------------------------------------------

void TDyspozytor::Przemianuj(int32_t sklad) {
  TSRK& e = *s_.SRK1;
  const std::string stary = e.FSklady[sklad].Nazwa;
  for (const TIndeksRozkladu& w : s_.IndeksRozkladu) {
    if (w.Numer != stary || w.Minus || w.NowyNumer.empty() || e.IstniejeSklad(w.NowyNumer)) continue;
    for (const TIndeksRozkladu& n : s_.IndeksRozkladu) {
      if (n.Numer != w.NowyNumer || n.Odjazd < 0) continue;
      double odjazd = std::floor(Teraz() / 1440.0) * 1440.0 + n.Odjazd * 1440.0;
      if (odjazd - Teraz() > 720) odjazd -= 1440;
      if (Teraz() - odjazd > 720) odjazd += 1440;
      // The consist takes its new number some minutes before it leaves, as the user does with
      // the train menu's rename.
      if (Teraz() < odjazd - 10) return;
      const std::string nowy = w.NowyNumer;
      auto pytanie = s_.PytajONazweSkladu;
      s_.PytajONazweSkladu = [&nowy](std::string& nazwa) {
        nazwa = nowy;
        return true;
      };
      s_.Widok->WybranySklad = sklad;
      s_.Nazwa1Click();
      s_.PytajONazweSkladu = pytanie;
      Zapisz("zmiana numeru " + stary + " na " + nowy);
      return;
    }
  }
}

// ---- The siding VEZUZU ------------------------------------------------------------------------

// Track 4's line runs on straight over the slips 22 and 28 into the siding, past its derailer.
const std::vector<TPolozenieWariantu>& TDyspozytor::DrogaBocznicy() {
  static const std::vector<TPolozenieWariantu> d = CzytajPolozenia("22cd+ 22ab+ 28cd+ 28ab+ wk13-");
  return d;
}

bool TDyspozytor::DrogaBocznicyPodTrasa() const {
  for (const TWariantTrasy& w : WariantyTrasy()) {
    const auto& f = s_.Zaleznosci->FlagiPrzebiegow[static_cast<size_t>(w.Trasa)];
    if (!(f[TZaleznosci::Ustawiony] || f[TZaleznosci::Zamkniety]) || !w.Polozone(*s_.SRK1)) continue;
    if (w.Obejmuje("Iz22") || w.Obejmuje("Iz28")) return true;
    for (const TPolozenieWariantu& a : w.Polozenia)
      for (const TPolozenieWariantu& b : DrogaBocznicy())
        if (a.Nazwa == b.Nazwa) return true;
  }
  return false;
}

void TDyspozytor::NaBocznice(TPlan& p, int32_t sklad) {
  const TSRK& e = *s_.SRK1;
  const std::string klucz = std::string(Bocznica) + " " + p.Numer;
  const tablice::TTrasa& k = tablice::Trasy[tablice::Trasa("K")];
  // Not while another train's route is set over the slips: the substitute signal leads across
  // that route, which falls to stop in front of its train as this one runs over the slip, and
  // the desk is not kept waiting for points that route holds.
  const bool podTrasa = DrogaBocznicyPodTrasa();
  if (p.Bocznica >= 0) {
    // The substitute signal went out before the train passed it: it is given again.
    if (NaObwodzie(sklad, "It4b", true) && !e.SygnalSz(k.Sygnal) && !podTrasa && MyszWolna()) {
      Pociagnij(k.PrzyciskSz, 1500);
      Zapisz("sygnał zastępczy K ponownie dla " + p.Numer);
    }
    return;
  }
  if (podTrasa) {
    Zwolnij(klucz);
    return;
  }
  // The substitute signal lasts 90 s: it is given to a train standing at K, not to one still
  // running in over its entry, which may reach the signal after it has gone out and pass it at
  // stop.
  if (e.FSklady[sklad].Predkosc != 0.0f || !NaObwodzie(sklad, "It4b", false)) return;
  if (!MyszWolna() || !Zarezerwuj(klucz, 15)) return;
  auto it = proby_.find(klucz);
  if (it != proby_.end() && Teraz() < it->second) return;
  if (!Poloz(klucz, DrogaBocznicy())) return;
  Pociagnij(k.PrzyciskSz, 1500);
  p.Bocznica = Teraz();
  Zadzwon({0, true, 6, p.Numer, MinutyTekst(Teraz() + 1).substr(2), "1"});
  Zapisz("sygnał zastępczy K na bocznicę dla " + p.Numer);
}

void TDyspozytor::ZBocznicy(TPlan& p, int32_t sklad) {
  // The siding's train stops at the shunting signal Tm22, which no route clears: once its way
  // onto track 4 is laid, the driver is told by radio to pass it.
  if (!BocznicaGotowaNaWjazd() || s_.SRK1->FSklady[sklad].Predkosc != 0.0f) return;
  if (p.Manewr >= 0 && Teraz() - p.Manewr < 1.5) return;
  p.Manewr = Teraz();
  Radio(p.Numer, prNakazJazdy);
}

void TDyspozytor::SluchajRadia() {
  const auto& log = s_.Radio->Log;
  if (radioPrzejrzane_ > log.size()) radioPrzejrzane_ = 0;
  for (; radioPrzejrzane_ < log.size(); ++radioPrzejrzane_) {
    const std::string& w = log[radioPrzejrzane_].Tekst;
    bool staje = false;
    for (std::string_view f : DefektNiesprawny) staje = staje || w.find(f) != std::string::npos;
    // "[time] train: words"
    const size_t od = w.find("] "), dwukropek = od == std::string::npos ? od : w.find(": ", od + 2);
    if (staje && dwukropek != std::string::npos) {
      niesprawne_[w.substr(od + 2, dwukropek - od - 2)] = {Teraz(), -1};
      Zapisz("radio: " + w.substr(od + 2, dwukropek - od - 2) + " nie pojedzie dalej");
    }
  }
  // Once the single line is clear again, Wilamowice's trains kept for it are let come.
  if (!wstrzymaneTw_.empty() && !JednotorowyZajetyNiesprawnym()) {
    for (const std::string& n : wstrzymaneTw_) odlozoneWi_.push_back(n);
    wstrzymaneTw_.clear();
  }
}

bool TDyspozytor::JednotorowyZajetyNiesprawnym() const {
  const TSRK& e = *s_.SRK1;
  for (size_t i = 0; i < e.FSklady.size(); ++i) {
    if (e.FSklady[i].Osie.empty() || !niesprawne_.count(e.FSklady[i].Nazwa)) continue;
    for (const char* o : {"ItA", "22", "23"})
      if (NaObwodzie(static_cast<int32_t>(i), o, false)) return true;
  }
  return false;
}

void TDyspozytor::Radio(const std::string& numer, int polecenie, const std::string& sygnal) {
  TRadio& r = *s_.Radio;
  r.NumerRadia = numer;
  auto pytanie = s_.PytajONazweSygnalu;
  s_.PytajONazweSygnalu = [&sygnal](std::string& nazwa) {
    nazwa = sygnal;
    return true;
  };
  r.Polecenie(static_cast<TPolecenieRadia>(polecenie));
  s_.PytajONazweSygnalu = pytanie;
  Zapisz("radio " + numer + ": " + std::string(PrzyciskiRadia[polecenie].Podpis) + (sygnal.empty() ? "" : " " + sygnal));
}

void TDyspozytor::Niesprawne() {
  const TSRK& e = *s_.SRK1;
  for (auto it = niesprawne_.begin(); it != niesprawne_.end();) {
    const int32_t n = e.ZnajdzSklad(it->first);
    TNiesprawny& z = it->second;
    // Kept until it leaves the layout (where its vehicles are put right): a new stop for the same
    // cause comes with a new report.
    if (n < 0 || e.FSklady[n].Osie.empty()) {
      it = niesprawne_.erase(it);
      continue;
    }
    ++it;
    // A minute for the driver to stop and say what is wrong (he reports as he brakes); an order
    // not taken is given again.
    if (e.FSklady[n].Predkosc != 0.0f || Teraz() - z.Zgloszony < 1 || (z.Nakaz >= 0 && Teraz() - z.Nakaz < 5) ||
        !DrogaWolnaPrzed(n))
      continue;
    z.Nakaz = Teraz();
    Radio(e.FSklady[n].Nazwa, prNakazJazdy);
    Zapisz("nakaz jazdy dla " + e.FSklady[n].Nazwa + ": pojazd trakcyjny niesprawny");
  }
}

bool TDyspozytor::DrogaWolnaPrzed(int32_t sklad) const {
  const TSRK& e = *s_.SRK1;
  const TTrain& t = e.FSklady[sklad];
  if (t.KierunekJazdy == 0) return false;
  const TOs& os = t.KierunekJazdy > 0 ? t.Osie.front() : t.Osie.back();
  const bool wstecz = os.Odwrotnie != (t.KierunekJazdy < 0);
  TSRK::TSigRec r;
  // Beyond this a driver starting weakly sees what comes in time to stop at it.
  constexpr float Zasieg = 400.0f;
  e.SkanujDroge(r, os.Rodzaj, 0, Zasieg, os.T, os.Element, wstecz, false, false, false);
  for (size_t i = 0; i < r.Liczba(); ++i)
    if (r.Odleglosci[i] <= Zasieg && (r.Kody[i] == 0 || r.Kody[i] == 800 || r.Nazwy[i] == "WK")) return false;
  return true;
}

bool TDyspozytor::BocznicaGotowaNaWjazd() {
  // The way from the siding onto track 4, laid while the track is free and no train on its way
  // in is bound for it; the desk is kept for it until the train stands on the track. A train
  // let onto a track another one is bound for would stand behind that one, short of the
  // track's end, or hold the track that one waits for.
  // A point that did not take (it is locked, or its circuit taken) is tried again a little
  // later, as every other point: pressed at each look it would keep the mouse from the desk's
  // other work, the auxiliary end block of a train nearing the home signal among it.
  bool zajety = !TorWolny("It4b");
  // Once the siding's train has been told to come, the track is its own: a train bound for it
  // that turns up meanwhile waits for it (giving the way up then would let that train's entry
  // be set into the track the siding's train is running onto).
  if (!BocznicaWjezdza())
    for (const auto& [numer, p] : plany_)
      zajety = zajety || (!p.NaStacji && !p.ZBocznicy && !p.Wjazd.empty() && p.Wjazd.back().second == "It4b");
  for (const TWariantTrasy& w : WariantyTrasy()) {
    const auto& f = s_.Zaleznosci->FlagiPrzebiegow[static_cast<size_t>(w.Trasa)];
    if ((f[TZaleznosci::Ustawiony] || f[TZaleznosci::Zamkniety]) && w.Polozone(*s_.SRK1))
      zajety = zajety || w.Obejmuje("It4b");
  }
  // Nor are the points thrown by hand, nor the train let over the slips, under another train's
  // route.
  zajety = zajety || DrogaBocznicyPodTrasa();
  if (zajety) {
    Zwolnij(WjazdZBocznicy);
    return false;
  }
  if (!MyszWolna() || !Zarezerwuj(WjazdZBocznicy, 15)) return false;
  if (auto it = proby_.find(WjazdZBocznicy); it != proby_.end() && Teraz() < it->second) return false;
  return Poloz(WjazdZBocznicy, DrogaBocznicy());
}

bool TDyspozytor::BocznicaWjezdza() const {
  for (const auto& [numer, p] : plany_)
    if (p.ZBocznicy && p.Manewr >= 0 && !p.NaStacji) return true;
  return false;
}

bool TDyspozytor::TorZatrzymany(const TPlan& p, const std::string& obwod) const {
  // Track 4 while the siding's train, told to come, runs onto it from the other end.
  if (obwod == "It4b" && !p.ZBocznicy && BocznicaWjezdza()) return true;
  // A track a train from Testowo Wschodnie is coming to over the single line, for a train that
  // will leave over that line: standing there it would wait for the line, and the train on the
  // line for the track, for ever.
  if (!p.Wyjazd.empty() && p.Wyjazd.back().second == "ItA")
    for (const auto& [numer, z] : zJednotorowego_)
      if (numer != p.Numer && z.Tor == obwod) return true;
  return false;
}

// ---- Line blocks ----------------------------------------------------------------------------

void TDyspozytor::Pozniej(double sekund, const char* przycisk, bool wyciagnij) {
  opoznione_.push_back({Teraz() + Sek(sekund), przycisk, wyciagnij});
}

// The entries from Wilamowice are not released by their train. Once a train has run in under
// the route (onto its first circuit behind the signal) and then clear of it (its approach and
// every circuit but the track it stands on free), the dispatcher pulls the route's artificial
// release; the end block follows from the route's release as after any entry. A route that
// went back to stop before its train came stays locked: the train is called in on the
// substitute signal, and the line is not given back before it is in.
namespace {
struct TZwolnienieWjazdu {
  const char* Trasa;
  const char* Przycisk;
  std::array<const char*, 3> Wolne;  // the approach, the route's first circuit, and the overlap (or null)
  const char* Tor;                    // the track the train runs in to
};
constexpr std::array<TZwolnienieWjazdu, 2> ZwolnieniaWjazdow = {{
    {"T", "zt", {"ItT", "It1c", nullptr}, "It1b"},
    {"W", "zw", {"ItW", "It2c", "Iz30"}, "It2b"},
}};
}  // namespace

void TDyspozytor::ZwolnijWjazdyZWilamowic() {
  const TZaleznosci& z = *s_.Zaleznosci;
  for (const TZwolnienieWjazdu& q : ZwolnieniaWjazdow) {
    const auto& f = z.FlagiPrzebiegow[tablice::Trasa(q.Trasa)];
    bool& wjechal = wjechalyWjazdy_[q.Trasa];
    if (!f[TZaleznosci::Zamkniety]) {
      wjechal = false;
      continue;
    }
    if (!TorWolny(q.Wolne[1])) wjechal = true;
    if (!wjechal || f[TZaleznosci::Ustawiony] || !MyszWolna()) continue;
    bool wolne = true;
    for (const char* o : q.Wolne) wolne = wolne && (!o || TorWolny(o));
    // Nor while the train's way on over the route's overlap is clear, nor while a train still
    // moves on the track it ran in to: it may run onto the overlap while the release takes.
    for (int32_t i = 0; wolne && i < s_.SRK1->LiczbaSkladow(); ++i)
      if (!s_.SRK1->FSklady[i].Osie.empty() && s_.SRK1->FSklady[i].Predkosc != 0.0f && NaObwodzie(i, q.Tor, false))
        wolne = false;
    const int r = tablice::Trasa(q.Trasa);
    for (const TWariantTrasy& w : WariantyTrasy()) {
      if (!wolne) break;
      if (w.Trasa == r || !z.FlagiPrzebiegow[static_cast<size_t>(w.Trasa)][TZaleznosci::Ustawiony] ||
          !w.Polozone(*s_.SRK1))
        continue;
      for (const char* o : q.Wolne) wolne = wolne && !(o && w.Obejmuje(o));
    }
    auto proba = proby_.find(q.Przycisk);
    if (!wolne || (proba != proby_.end() && Teraz() < proba->second)) continue;
    // Its seal broken with Ctrl, held past the release's two stages; tried again a little later
    // should it not take.
    mysz_.push_back({pulpit::Indeks(pulpit::Przyciski, q.Przycisk), true, 1500, true});
    proby_[q.Przycisk] = Teraz() + Sek(20);
    Zapisz(std::string("zwolnienie sztuczne ") + q.Trasa);
  }
}

bool TDyspozytor::Ustepuje(const std::string& numer) const {
  const TPociagRozkladu* x = nullptr;
  for (const TPociagRozkladu& q : s_.PociagiRozkladu)
    if (q.Numer == numer) x = &q;
  if (!x) return false;
  // Twenty minutes at most: its post counts it due from the moment it may leave early, and
  // holds the trains behind it as long.
  if (auto u = ustepujeOd_.find(numer); u != ustepujeOd_.end() && Teraz() - u->second > 20 && Teraz() - u->second < 720)
    return false;
  // The timetable's minute nearest to now.
  const auto pora = [this](const std::string& godzina) {
    const double m = MinutyGodziny(godzina);
    if (m < 0) return -1.0;
    double w = std::floor(Teraz() / 1440.0) * 1440.0 + m;
    if (w - Teraz() > 720) w -= 1440;
    if (Teraz() - w > 720) w += 1440;
    return w;
  };
  // Early enough that it would come in well before its time.
  const double przyjazd = pora(x->Przyjazd);
  if (przyjazd < 0 || przyjazd - Teraz() <= 15) return false;
  for (const TPociagRozkladu& y : s_.PociagiRozkladu) {
    // A train of the same post comes after this one whatever the station does: the post sends
    // its trains in its own order.
    if (&y == x || y.Tor != x->Tor || y.KodOd.empty() || y.KodOd == x->KodOd) continue;
    const double py = pora(y.Przyjazd);
    // Due before it, and not so long ago that it may no longer come.
    if (py < 0 || py >= przyjazd || py < Teraz() - 60) continue;
    // Only a train the running records show as running that day: a catalogue train not called
    // for that day never comes.
    const int dzien = static_cast<int>(std::floor(py / 1440.0)) % 7;
    const auto indeks = static_cast<int32_t>(&y - s_.PociagiRozkladu.data());
    bool kursuje = false;
    for (const TZapisRuchu& z : s_.Ewidencja->Zapisy)
      kursuje = kursuje || (z.Pociag == indeks && z.Dzien == dzien && z.Kursuje && !z.NieKursuje);
    if (!kursuje) continue;
    auto b = byly_.find(y.Numer);
    if (b == byly_.end() || b->second < py - 720) return true;
  }
  return false;
}

// A route stays locked behind its train when its release relay sticks, or when a circuit of it
// showed a train where there was none as the train ran over (faults): the release along the track
// needs each circuit seen freed in turn. Once its own train has been off the route's way (its
// points, or the section it leaves the station by) for half a minute, no other train is on the
// route and its way shows free, the dispatcher pulls its artificial release, as he would at the
// desk, where the route still shows locked over empty track.
namespace {
// The route's way: its point circuits and the first section of each path its train releases it
// along.
bool NaDrodzeTrasy(const TWariantTrasy& w, size_t k) {
  if (w.Zwrotnicowy(w.Obwody[k])) return true;
  const std::string_view trasa = tablice::Trasy[static_cast<size_t>(w.Trasa)].Nazwa;
  for (const tablice::TSciezka& s : tablice::Sciezki)
    if (s.Trasa == trasa && s.Pierwszy == w.NazwyObwodow[k]) return true;
  return false;
}

// The circuits under train n's axles, each once; an axle on no circuit, or off the track, gives
// -1. A train is matched against every circuit of every route's way: its axles are walked once.
void ObwodySkladu(const TSRK& e, int32_t n, std::vector<int>& obwody) {
  obwody.clear();
  for (const TOs& x : e.FSklady[n].Osie) {
    int iz = -1;
    if (x.Rodzaj == 1) iz = e.FTory[x.Element].Izolacja;
    else if (x.Rodzaj == 2 || x.Rodzaj == 3) iz = e.FZwrotnice[x.Element].Izolacja;
    if (std::find(obwody.begin(), obwody.end(), iz) == obwody.end()) obwody.push_back(iz);
  }
}
}  // namespace

void TDyspozytor::ZwolnijPozostawione() {
  const TSRK& e = *s_.SRK1;
  const TZaleznosci& z = *s_.Zaleznosci;
  std::vector<int> obwodySkladu;
  for (size_t r = 0; r < tablice::Trasy.size(); ++r) {
    const tablice::TTrasa& t = tablice::Trasy[r];
    const std::string trasa(t.Nazwa);
    if (t.Zwolnienie < 0 || trasa == "T" || trasa == "W") continue;
    const auto& f = z.FlagiPrzebiegow[r];
    auto kto = wlasciciel_.find(trasa);
    if (!f[TZaleznosci::Zamkniety] || kto == wlasciciel_.end()) {
      pozostawione_.erase(trasa);
      continue;
    }
    const TWariantTrasy* wariant = nullptr;
    for (const TWariantTrasy& w : WariantyTrasy())
      if (!wariant && w.Trasa == static_cast<int>(r) && w.Polozone(e)) wariant = &w;
    TPozostawiona& p = pozostawione_[trasa];
    // A pair of its way taken for trailed as the train ran over it shows no position until it is
    // reset: the train is still watched along the way the route was set over, and the route is
    // released only once its points show again where they lie.
    const bool polozona = wariant != nullptr;
    if (wariant) p.Wariant = wariant;
    else wariant = p.Wariant;
    if (!wariant) continue;
    bool naDrodze = false, inny = false;
    for (int32_t i = 0; i < e.LiczbaSkladow(); ++i) {
      if (e.FSklady[i].Osie.empty()) continue;
      const bool wlasny = e.FSklady[i].Nazwa == kto->second;
      ObwodySkladu(e, i, obwodySkladu);
      for (size_t k = 0; k < wariant->Obwody.size(); ++k) {
        if (std::find(obwodySkladu.begin(), obwodySkladu.end(), wariant->Obwody[k]) == obwodySkladu.end())
          continue;
        if (!wlasny) inny = true;
        else if (NaDrodzeTrasy(*wariant, k)) naDrodze = true;
      }
    }
    if (naDrodze) p.Przejechal = true;
    // A circuit of its way that still shows a train, though none is there, is not taken for
    // empty: the route waits for the fitter.
    bool wolna = true;
    for (size_t k = 0; k < wariant->Obwody.size(); ++k)
      wolna = wolna && (!NaDrodzeTrasy(*wariant, k) || e.ItWolna(wariant->Obwody[k]));
    // The line's start block does not wait for him: its train has run off the route's way onto
    // the line, its exit back at stop. Given only with the route's release, it would come after
    // the train had run up to the next station's entry, which that station clears only for a
    // train not yet standing in front of it.
    if (!wolna && p.Przejechal && !naDrodze && !inny && polozona && !f[TZaleznosci::Ustawiony] && !p.Blok) {
      p.Blok = true;
      for (const char* przycisk : BlokiTrasy(static_cast<int>(r))) {
        if (!std::string_view(przycisk).ends_with("_po")) continue;
        Zapisz(std::string("blokada: ") + przycisk + " przed zwolnieniem " + trasa + " za " + kto->second);
        for (double za : {5.0, 30.0}) Pozniej(za, przycisk);
      }
    }
    if (f[TZaleznosci::Ustawiony] || !p.Przejechal || naDrodze || inny || !wolna || !polozona) {
      p.WolnaOd = -1;
      continue;
    }
    if (p.WolnaOd < 0) p.WolnaOd = Teraz();
    auto proba = proby_.find("z " + trasa);
    if (Teraz() - p.WolnaOd < 0.5 || !MyszWolna() || (proba != proby_.end() && Teraz() < proba->second)) continue;
    mysz_.push_back({t.Zwolnienie, true, 1500, true});
    proby_["z " + trasa] = Teraz() + Sek(20);
    Zapisz("zwolnienie sztuczne " + trasa + " za " + kto->second);
  }
}

bool TDyspozytor::ZBocznicyWDrodze() const {
  for (const auto& [numer, p] : plany_)
    if (p.ZBocznicy && !p.Doszedl) return true;
  // Its line is the permitted train's from the moment the permission is given, though the train
  // shows up only a minute or two later; a quarter of an hour without it, VEZUZU has kept it.
  for (const auto& [numer, od] : zezwoloneTm_)
    if (Teraz() - od < 15) return true;
  return false;
}

bool TDyspozytor::NaBocznicyWDrodze() const {
  for (const auto& [numer, p] : plany_)
    if (!p.Wyjazd.empty() && p.Wyjazd.back().first == Bocznica) return true;
  if (etap_ != 0 && biezaca_.Linia == 0 && biezaca_.Wychodzaca && biezaca_.Kod == 6) return true;
  for (const TRozmowa& r : rozmowy_)
    if (r.Linia == 0 && r.Wychodzaca && r.Kod == 6) return true;
  return false;
}

bool TDyspozytor::TrasaDoToru(const std::string& obwod, const std::string& pomin) const {
  const TZaleznosci& z = *s_.Zaleznosci;
  const int bez = tablice::Trasa(pomin);
  for (const TWariantTrasy& w : WariantyTrasy()) {
    if (w.Trasa == bez) continue;
    const auto& f = z.FlagiPrzebiegow[static_cast<size_t>(w.Trasa)];
    if ((f[TZaleznosci::Ustawiony] || f[TZaleznosci::Zamkniety]) && w.Obejmuje(obwod) && w.Polozone(*s_.SRK1))
      return true;
  }
  return false;
}

bool TDyspozytor::Pozwolenie(int linia) const {
  if (etap_ != 0 && biezaca_.Linia == linia && biezaca_.Wychodzaca && biezaca_.Kod == 4) return true;
  for (const TRozmowa& r : rozmowy_)
    if (r.Linia == linia && r.Wychodzaca && r.Kod == 4) return true;
  return false;
}

bool TDyspozytor::CzekaNaJednotorowy(const std::string& obwod, const std::string& pomin) const {
  for (const auto& [numer, p] : plany_)
    if (numer != pomin && !obwod.empty() && p.Tor == obwod && !p.Konczy && p.EtapWyjazdu == 0 && !p.Wyjazd.empty() &&
        p.Wyjazd.back().second == "ItA")
      return true;
  return false;
}

void TDyspozytor::ZezwolonoNaJednotorowy(const std::string& numer) {
  zJednotorowego_[numer] = {Zaplanuj(numer).Tor, Teraz(), false};
}

bool TDyspozytor::OdjazdNaJednotorowy() const {
  for (const auto& [numer, p] : plany_)
    if (!p.Wyjazd.empty() && p.Wyjazd.back().second == "ItA" && (p.EtapWyjazdu > 0 || p.Zezwolono)) return true;
  return false;
}

std::vector<const char*> TDyspozytor::BlokiTrasy(int r) const {
  const std::string trasa(tablice::Trasy[r].Nazwa);
  std::vector<const char*> w;
  for (const TBlokPoPrzebiegu& b : BlokiPoPrzebiegu) {
    bool pasuje = trasa == b.Trasa;
    if (std::string(b.Trasa).empty())
      for (const TWariantTrasy& v : WariantyTrasy())
        if (v.Trasa == r && v.Obejmuje(b.Obwod) && v.Polozone(*s_.SRK1)) pasuje = true;
    if (pasuje) w.push_back(b.Przycisk);
  }
  return w;
}

void TDyspozytor::Blokady() {
  const TZaleznosci& z = *s_.Zaleznosci;
  ZwolnijWjazdyZWilamowic();
  ZwolnijPozostawione();
  for (size_t r = 0; r < tablice::Trasy.size(); ++r) {
    const uint8_t teraz = z.FlagiPrzebiegow[r][TZaleznosci::Zamkniety];
    if (zamkniete_[r] && !teraz) {
      // Run over on the substitute signal: the block refuses its button while that signal still
      // shows (a minute and a half), and takes it after.
      const bool naZastepczym = naZastepczym_.erase(std::string(tablice::Trasy[r].Nazwa)) > 0;
      for (const char* przycisk : BlokiTrasy(static_cast<int>(r))) {
        Pozniej(15, przycisk);
        if (naZastepczym)
          for (double za : {100.0, 160.0}) Pozniej(za, przycisk);
      }
    }
    zamkniete_[r] = teraz;
  }
  if (!odlozoneTm_.empty() && !ZBocznicyWDrodze() && !NaBocznicyWDrodze() && !Pozwolenie(0) && !Ustepuje(odlozoneTm_.front())) {
    Zadzwon({0, true, 4, odlozoneTm_.front(), "", ""});
    odlozoneTm_.pop_front();
  }
  // One permission put off at a time on each line: the next waits until the one before has been
  // given and its train is on its way.
  if (!odlozoneTw_.empty() && !OdjazdNaJednotorowy() && Teraz() >= jednotorowyWolnyOd_ && !Pozwolenie(5) &&
      !CzekaNaJednotorowy(Zaplanuj(odlozoneTw_.front()).Tor, odlozoneTw_.front()) && !Ustepuje(odlozoneTw_.front())) {
    Zadzwon({5, true, 4, odlozoneTw_.front(), "", ""});
    odlozoneTw_.pop_front();
  }
  Zapowiadanie();
  // Under telephone announcement the line is free once the train before is in.
  const bool liniaWiWolna =
      Zapowiadane(9) ? !ZWilamowicWDrodze() : pozwolenieEap_ == 0 && EapWolna() && TorWolny("ItW");
  if (!odlozoneWi_.empty() && liniaWiWolna && !Pozwolenie(9) && !Ustepuje(odlozoneWi_.front())) {
    Zadzwon({9, true, 4, odlozoneWi_.front(), "", ""});
    odlozoneWi_.pop_front();
  }
  // Each permission promised on the telephone is given once the block asks for it: a second
  // train Wilamowice asked for in the same call asks through the block again once the first is
  // in, and the block keeps them apart.
  if (pozwolenieEap_ > 0 && Teraz() >= eapPonownieOd_ && TorWolny("ItW")) {
    const TLampaD& prosba = s_.Pulpit->LampyD().at(pulpit::LampaD("EAPO2L_prz"));
    if (prosba.miga && prosba.kolorMigania == 1) {
      --pozwolenieEap_;
      eapPonownieOd_ = Teraz() + 0.5;
      Nacisnij(pulpit::Przycisk("EAPO2L_poz"), 300);
      Zapisz("blokada: pozwolenie EAP");
    }
  }
  // The relay block's end block lamp flashes while the block waits for it: long after the
  // train came in, a press that was refused (the keeper had not yet reported the train past his
  // crossing) is made again, three times five minutes apart, then every quarter of an hour while
  // it still flashes: the block refuses it for as long as the entry's red lamp is out, until the
  // fitter has put it in.
  if (s_.Pulpit->LampyS().at(pulpit::LampaS("EAPO2L_ko")).miga) {
    if (koEapOd_ < 0) {
      koEapOd_ = Teraz();
      koEapRazy_ = 0;
    }
    if (Teraz() - koEapOd_ > (koEapRazy_ < 3 ? 5 : 15) && MyszWolna()) {
      koEapOd_ = Teraz();
      ++koEapRazy_;
      Nacisnij(pulpit::Przycisk("EAPO2L_ko"), 300);
      Zapisz("blokada: EAPO2L_ko ponownie");
    }
  } else {
    koEapOd_ = -1;
  }
  for (auto it = opoznione_.begin(); it != opoznione_.end();) {
    // The single line's permission is not given back to Testowo Wschodnie once the next train
    // towards it has been let onto the line: the block would take it from under that train's
    // exit. Before that the permission goes back, and comes again with the telephone's.
    if (Teraz() >= it->Czas && std::string(it->Przycisk).rfind("BLC1W_", 0) == 0 && OdjazdNaJednotorowy()) {
      Zapisz(std::string("blokada: ") + it->Przycisk + " wstrzymany, odjazd na Testowo Wschodnie");
      it = opoznione_.erase(it);
      continue;
    }
    if (Teraz() >= it->Czas) {
      const int n = pulpit::Indeks(pulpit::Przyciski, it->Przycisk);
      if (it->Wyciagnij) Pociagnij(n, 600);
      else Nacisnij(n, 300);
      Zapisz(std::string("blokada: ") + it->Przycisk);
      it = opoznione_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- Telephone ------------------------------------------------------------------------------

void TDyspozytor::Telefon() {
  TTelefon& tel = *s_.Telefon;
  TSkrzynkaTel& box = *s_.SkrzynkaTel;
  const double teraz = Teraz();
  switch (etap_) {
    case 0: {
      for (int l = 0; l < LiczbaLiniiTel; ++l)
        if (tel.LinieTel[l].Wywolanie && !tel.LinieTel[l].Nazwa.empty()) {
          biezaca_ = TRozmowa{};
          biezaca_.Linia = l;
          tel.PulpitTelWcisn(PierwszyKlawiszLinii + l);
          logOd_ = tel.Rozmowy.size();
          box.PrzyciskTel(0);  // "Słucham"
          etap_ = 2;
          etapOd_ = teraz;
          return;
        }
      if (rozmowy_.empty()) return;
      biezaca_ = rozmowy_.front();
      rozmowy_.pop_front();
      tel.PulpitTelWcisn(PierwszyKlawiszLinii + biezaca_.Linia);
      tel.PulpitTelWcisn(PrzyciskDzwonienia1);
      tel.PulpitTelZwoln(PrzyciskDzwonienia1);
      logOd_ = tel.Rozmowy.size();
      etap_ = 1;
      etapOd_ = teraz;
      return;
    }
    case 1: {
      const TLiniaTel& l = tel.LinieTel[biezaca_.Linia];
      if (l.Rozmowa || l.Kolejka() > 0) {
        if (!l.Rozmowa) box.PrzyciskTel(0);  // takes the line
        etap_ = 2;
        etapOd_ = teraz;
      } else if (teraz - etapOd_ > 2) {
        // Nobody answers: put it down and try again later.
        tel.PulpitTelWcisn(PierwszyKlawiszLinii + biezaca_.Linia);
        rozmowy_.push_back(biezaca_);
        etap_ = 0;
      }
      return;
    }
    case 2: {
      const TLiniaTel& l = tel.LinieTel[biezaca_.Linia];
      if (l.Kolejka() > 0) {
        etapOd_ = teraz;
        return;
      }
      if (teraz - etapOd_ < Sek(6)) return;
      // VEZUZU's question waits a little for the way from the siding onto track 4 to be laid,
      // but not long: the other posts and the keeper need the telephone too.
      if (biezaca_.Linia == 0 && !biezaca_.Wychodzaca && Wypowiedz().find("Czy droga") != std::string::npos &&
          !BocznicaGotowaNaWjazd() && teraz - etapOd_ < 2)
        return;
      Odpowiedz();
      // A question answered: those the post asked after it in the same breath come next.
      if (const size_t q = Pytanie(); !biezaca_.Wychodzaca && q != std::string::npos)
        odpowiedzOd_ = q + 1;
      else
        odpowiedzOd_ = tel.Rozmowy.size();
      etap_ = 3;
      etapOd_ = teraz;
      return;
    }
    case 3: {
      const TLiniaTel& l = tel.LinieTel[biezaca_.Linia];
      if (l.Kolejka() > 0) {
        etapOd_ = teraz;
        return;
      }
      if (teraz - etapOd_ < Sek(8)) return;
      // The single line's permission refused: asked again a little later; granted: the train
      // may be sent onto the line. Read before any question the post asked in the same call.
      if (biezaca_.Wychodzaca && biezaca_.Kod == 2) {
        bool odmowa = false;
        for (size_t k = odpowiedzOd_; k < tel.Rozmowy.size(); ++k)
          odmowa = odmowa || tel.Rozmowy[k].Tekst.find("Stój pociąg ") != std::string::npos;
        for (auto& [numer, plan] : plany_)
          if (NumerWyjazdu(numer) == biezaca_.Numer) {
            if (odmowa) plan.ZapytajO = teraz + 2;
            plan.Zezwolono = !odmowa;
            Zapisz(fmt::format("telefon {}: {} dla {}", biezaca_.Linia, odmowa ? "odmowa" : "zezwolenie", biezaca_.Numer));
          }
        biezaca_.Kod = 0;
      }
      // The post asked something more in the same call: it is answered before hanging up.
      for (size_t k = odpowiedzOd_; k < tel.Rozmowy.size(); ++k) {
        if (!JestPytaniem(tel.Rozmowy[k])) continue;
        biezaca_.Wychodzaca = false;
        logOd_ = k;
        etap_ = 2;
        etapOd_ = teraz - Sek(6);
        return;
      }
      if (tel.PrzyciskKoniec) box.PrzyciskTel(0);  // "Koniec"
      if (l.Wlaczona) tel.PulpitTelWcisn(PierwszyKlawiszLinii + biezaca_.Linia);
      etap_ = 0;
      return;
    }
  }
}

size_t TDyspozytor::Pytanie() const {
  const TTelefon& tel = *s_.Telefon;
  for (size_t i = logOd_; i < tel.Rozmowy.size(); ++i)
    if (JestPytaniem(tel.Rozmowy[i])) return i;
  return std::string::npos;
}

std::string TDyspozytor::Wypowiedz() const {
  const TTelefon& tel = *s_.Telefon;
  if (const size_t q = Pytanie(); q != std::string::npos) return tel.Rozmowy[q].Tekst;
  std::string ostatnie;
  for (size_t i = logOd_; i < tel.Rozmowy.size(); ++i)
    if (!tel.Rozmowy[i].Tekst.empty()) ostatnie = tel.Rozmowy[i].Tekst;
  return ostatnie;
}

void TDyspozytor::Odpowiedz() {
  TTelefon& tel = *s_.Telefon;
  TSkrzynkaTel& box = *s_.SkrzynkaTel;
  if (biezaca_.Wychodzaca) {
    // Both sides rang at once and the post asked first: its question is answered, and the call
    // is made again after.
    if (Pytanie() != std::string::npos) {
      rozmowy_.push_front(biezaca_);
      biezaca_.Wychodzaca = false;
    }
  }
  if (biezaca_.Wychodzaca) {
    tel.Edit1.Tekst = biezaca_.Numer;
    box.Edit2 = biezaca_.Godz;
    box.Edit2Zmieniony = true;
    box.Edit4 = biezaca_.Tor;
    box.PrzyciskTel(biezaca_.Kod);
    if (biezaca_.Linia == 0 && biezaca_.Kod == 4) zezwoloneTm_[biezaca_.Numer] = Teraz();
    if (biezaca_.Linia == 3 && biezaca_.Kod == 6) odjazdyDroznikowi_.insert(biezaca_.Numer);
    if (biezaca_.Linia == 5 && biezaca_.Kod == 4) {
      Nacisnij(pulpit::Przycisk("BLC1W_poz"), 300);
      ZezwolonoNaJednotorowy(biezaca_.Numer);
    }
    if (biezaca_.Linia == 9 && biezaca_.Kod == 4) {
      PozwolenieWi(biezaca_.Numer);
      if (zapowiedzianeDroznikowi_.insert(biezaca_.Numer).second)
        Zadzwon({3, true, 7, biezaca_.Numer, MinutyTekst(Teraz() + 2).substr(2), "2"});
    }
    Zapisz(fmt::format("telefon {}: {} {}", biezaca_.Linia, biezaca_.Kod, biezaca_.Numer));
    return;
  }
  const std::string ostatnie = Wypowiedz();
  if (ostatnie.find("Co wyjechało") != std::string::npos) {
    auto it = wyprawione_.find(biezaca_.Linia);
    if (it != wyprawione_.end()) {
      tel.Edit1.Tekst = it->second.Numer;
      box.Edit2 = it->second.Godz;
      box.Edit2Zmieniony = true;
      box.Edit4 = it->second.Tor;
      box.PrzyciskTel(6);  // "Odjazd"
      Zapisz(fmt::format("telefon {}: wyjechał {}", biezaca_.Linia, it->second.Numer));
      return;
    }
  }
  if (const size_t k = ostatnie.find("Co z pociągiem "); k != std::string::npos) {
    // The post asks after the train it sent: its arrival is reported once it is in.
    std::string numer = ostatnie.substr(k + std::string("Co z pociągiem ").size());
    numer = numer.substr(0, numer.find_first_of("? "));
    auto it = plany_.find(numer);
    if (it == plany_.end() || it->second.NaStacji) {
      tel.Edit1.Tekst = numer;
      box.Edit2 = MinutyTekst(Teraz()).substr(2);
      box.Edit2Zmieniony = true;
      box.PrzyciskTel(7);  // "Przyjazd"
      Zapisz(fmt::format("telefon {}: przyjazd {}", biezaca_.Linia, numer));
    } else {
      box.PrzyciskTel(1);  // "Przyjąłem"
      Zapisz(fmt::format("telefon {}: {} jeszcze jedzie", biezaca_.Linia, numer));
    }
    return;
  }
  if (const size_t k = ostatnie.find("dla pociągu "); ostatnie.find("Czy droga") != std::string::npos) {
    // The train asked about by its number: the box's number field holds the last one heard,
    // which is another train's when the post asked twice.
    if (k != std::string::npos) {
      const std::string numer = ostatnie.substr(k + std::string("dla pociągu ").size());
      tel.Edit1.Tekst = numer.substr(0, numer.find_first_of("? "));
    }
    // A train early for its station track, which the timetable gives to another train first,
    // waits at its post: let in now, it would stand on the track while that one waits at the
    // home signal. Its permission is given by telephone once that one is in, or at its own time.
    const bool ustepuje = Ustepuje(tel.Edit1.Tekst);
    if (ustepuje) {
      auto [u, nowy] = ustepujeOd_.try_emplace(tel.Edit1.Tekst, Teraz());
      if (Teraz() - u->second > 720) u->second = Teraz();  // the same number on another day
      Zapisz(fmt::format("telefon {}: {} ustępuje na torze", biezaca_.Linia, tel.Edit1.Tekst));
    }
    if (biezaca_.Linia == 0 &&
        (ustepuje || ZBocznicyWDrodze() || NaBocznicyWDrodze() || !odlozoneTm_.empty() || Pozwolenie(0))) {
      // The siding's train before is still on its way in: VEZUZU would take this permission
      // while its line is not clear, drop it, and never ask again. It is given by telephone
      // once that train's arrival has been told. So too while a train of ours bound for the
      // siding has yet to go into it: told of it after it has set its exit, VEZUZU takes the
      // exit back and the permission with it and never asks again, or its train meets ours on
      // the siding's way.
      odlozoneTm_.push_back(tel.Edit1.Tekst);
      Zapisz(fmt::format("telefon 0: zezwolenie dla {} później", tel.Edit1.Tekst));
      return;
    }
    if (biezaca_.Linia == 5 && (ustepuje || OdjazdNaJednotorowy() || !odlozoneTw_.empty() || Pozwolenie(5) ||
                                CzekaNaJednotorowy(Zaplanuj(tel.Edit1.Tekst).Tor, tel.Edit1.Tekst))) {
      // Our own train has the single line: Testowo Wschodnie, which waits for it, would answer
      // that it cannot send and never ask again. The permission is given by telephone once that
      // train is in there. So too while a train of ours that has yet to leave over the line
      // stands on, or is bound for, the station track the train asked about is bound for: each
      // would wait for the other.
      odlozoneTw_.push_back(tel.Edit1.Tekst);
      Zapisz(fmt::format("telefon 5: zezwolenie dla {} później", tel.Edit1.Tekst));
      return;
    }
    if (biezaca_.Linia == 9 && JednotorowyZajetyNiesprawnym()) {
      const TPlan q = Zaplanuj(tel.Edit1.Tekst);
      if (!q.Wyjazd.empty() && q.Wyjazd.back().second == "ItA") {
        if (wstrzymaneTw_.insert(tel.Edit1.Tekst).second)
          Zapisz(fmt::format("telefon 9: {} czeka, szlak do tw zajęty", tel.Edit1.Tekst));
        return;
      }
    }
    const bool wiZajeta = Zapowiadane(9) ? ZWilamowicWDrodze()
                                          : pozwolenieEap_ > 0 || !EapWolna() || !TorWolny("ItW");
    if (biezaca_.Linia == 9 && (ustepuje || wiZajeta || !odlozoneWi_.empty() || Pozwolenie(9))) {
      // The relay block still serves the train before: Wilamowice would ask it for this one
      // while it cannot answer, and never again. The permission is given by telephone once the
      // block is free. So too while the approach from Wilamowice shows a train (a fault, with
      // the block free): the block takes a train as arrived only from that circuit's changes, so
      // a train let in over it, on the substitute signal, would leave the block with Wilamowice's
      // permission given for good, and Wilamowice would send nothing more. Under telephone
      // announcement the line is free once the train before is in.
      odlozoneWi_.push_back(tel.Edit1.Tekst);
      Zapisz(fmt::format("telefon 9: zezwolenie dla {} później", tel.Edit1.Tekst));
      return;
    }
    box.PrzyciskTel(4);  // "Danie poz."
    if (biezaca_.Linia == 0) zezwoloneTm_[tel.Edit1.Tekst] = Teraz();
    // The line block's permission goes with the telephone's. The relay block towards
    // Wilamowice takes it only once the other end has asked for it: it is given when the
    // request lamp flashes.
    if (biezaca_.Linia == 9) {
      PozwolenieWi(tel.Edit1.Tekst);
      // The train will pass the keeper's crossing: he hears of it now, to have the barriers
      // down before it reaches the station's entry.
      if (zapowiedzianeDroznikowi_.insert(tel.Edit1.Tekst).second)
        Zadzwon({3, true, 7, tel.Edit1.Tekst, MinutyTekst(Teraz() + 2).substr(2), "2"});
    }
    if (biezaca_.Linia == 5) {
      Nacisnij(pulpit::Przycisk("BLC1W_poz"), 300);
      ZezwolonoNaJednotorowy(tel.Edit1.Tekst);
    }
    Zapisz(fmt::format("telefon {}: zezwolenie dla {}", biezaca_.Linia, tel.Edit1.Tekst));
  } else {
    box.PrzyciskTel(1);  // "Przyjąłem"
    Zapisz(fmt::format("telefon {}: przyjąłem ({})", biezaca_.Linia, ostatnie));
  }
}

}  // namespace lumo
