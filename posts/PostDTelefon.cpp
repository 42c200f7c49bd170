// The crossing keeper's telephone inputs: what the dispatcher says changes the keeper's lists and
// flags at once, and the keeper's answer goes into the queue with a delay.
#include <algorithm>
#include <cmath>

#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"
#include "posts/TPostD.h"

namespace lumo {

namespace {

// Turns the dispatcher's calls into changes of the keeper's lists and into queued replies.
// CzasDojazdu decides what a call may do to a record: above 0 the train is on its way, 0 means it
// is counted in FLPoc, so ObnizLPoc goes with its removal, and -2 means it has passed and awaits
// confirmation. DodajPociag enters a train, TelZatrzymany takes out one that has not passed, and
// TelPrzyjazd one that has. Track orders take effect later, through events queued by RozkazToru.
// The length below matches the 64 characters the state block keeps for a number and for the held
// list.
constexpr int DlugoscKrotka = 64;

// The last record matching, or -1.
template <typename F>
int32_t Ostatni(const std::vector<TPocD>& lista, F pasuje) {
  for (size_t i = lista.size(); i-- > 0;)
    if (pasuje(lista[i])) return static_cast<int32_t>(i);
  return -1;
}

}  // namespace

void TPostD::Dzwon() {
  if (FKoniec == -1 || FKoniec > 0) FKoniec = 0;
  FNieznanyDodany = false;
  for (std::vector<TPocD>* lista : {&FListaP, &FListaN})
    for (TPocD& r : *lista) r.Nieznany = false;
  DodajZdarzenie(ZdTelZglos, 4000 + Random(2000), "", "");
  // A ring that announces nothing makes the keeper expect an unknown train from N; a second ring
  // early in that wait turns it towards P.
  if (!FJestSemOds) {
    // With 27000 left of the 30000, a second ring gives -27000. At 25000 or less, or once
    // negative, another ring changes nothing.
    if (FNieznany > 25000) FNieznany = -FNieznany;
    else if (FNieznany == 0) FNieznany = 30000;
  }
}

void TPostD::DodajPociagP(const std::string& numer, const std::string& tor, float dodatek, bool odp) {
  DodajPociag(FListaP, FListaN, numer, tor, dodatek, odp, true);
}

void TPostD::DodajPociagN(const std::string& numer, const std::string& tor, float dodatek, bool odp) {
  DodajPociag(FListaN, FListaP, numer, tor, dodatek, odp, false);
}

void TPostD::DodajPociag(std::vector<TPocD>& lista, std::vector<TPocD>& druga, const std::string& numerDany,
                         std::string tor, float dodatek, bool odp, bool kierunekP) {
  PodtrzymajLinie();
  const std::string numer = NormalizujTekst(numerDany);
  tor = NormalizujTekst(tor);
  FNieznany = 0;
  UsunNieznane();
  // 1. A train announced the other way round leaves the other list.
  const int32_t k = Ostatni(druga, [&](const TPocD& r) {
    return RowneBezWielkosci(r.Numer, numer) && r.CzasDojazdu >= 0;
  });
  // A record at -2 is not matched above, so a train that has already passed the other way keeps
  // waiting for its confirmation.
  if (k >= 0) {
    Loguj("Korekta kierunku " + druga[k].Numer);
    if (druga[k].CzasDojazdu == 0) ObnizLPoc();
    UsunRekord(druga, k);
  }
  // 2.-4. The track.
  const std::string& domyslny = kierunekP ? DomyslnyTorP : DomyslnyTorN;
  if (tor.empty()) {
    if (!domyslny.empty()) tor = domyslny;
    else if (ListaTorow.size() == 1) tor = ListaTorow[0].Nazwa;
  }
  const int32_t t = IndeksToru(tor, false);
  // The direction has already been corrected by now, so a call refused for its track can still
  // remove the train from the other list. Without odp the refusal is silent.
  if (t == -1 && (FJestSemOds || WymogPodaniaToru)) {
    if (odp) DodajZdarzenie(ZdTelJakiTor, LosoweOpoznienie(), "", "");
    return;
  }
  // 5.-8. The record, new or announced again.
  int32_t i = Ostatni(lista, [&](const TPocD& r) { return r.Numer == numer; });
  if (i < 0) {
    Loguj(kierunekP ? "Dodawanie pociągu " + numer + " do listy P" : "Dodawanie " + numer + " do listy N");
    TPocD r;
    r.Numer = ObetnijZnaki(numer, DlugoscKrotka);
    // Any value above 0 will do here: it lets the new record through the test below, which works
    // out the real time.
    r.CzasDojazdu = 1;
    r.CzasOkna = 0;
    r.Nieznany = false;
    lista.push_back(r);
    i = static_cast<int32_t>(lista.size()) - 1;
    ZapamietajPociag(numer);
  }
  // Taken only after push_back, which may move the records and leave an earlier reference
  // dangling.
  TPocD& r = lista[i];
  r.Tor = t;
  // A train at 0 or -2 keeps its state when announced again; only its track and CzasCoZ are
  // renewed.
  if (r.CzasDojazdu > 0) {
    const double opoznienie = kierunekP ? OpoznienieP : OpoznienieN;
    // A delay of 3 with dodatek 0.5 gives 210000. The floor of 1 keeps a zero or negative sum from
    // reading as a train already at the crossing.
    r.CzasDojazdu = std::max<int32_t>(1, Round32((opoznienie + static_cast<double>(dodatek)) * 60000.0));
  }
  // The keeper's question falls due 18 minutes after the expected arrival, plus the random part.
  r.CzasCoZ = r.CzasDojazdu + 1080000 + Random(300000);
  if (odp) DodajZdarzenie(ZdTelZrozum, LosoweOpoznienie(), "", "");
}

void TPostD::TelOdjazd() {
  FNieznany = 0;
  UsunNieznane();
  DodajZdarzenie(ZdTelZrozum, LosoweOpoznienie(), "", "");
}

void TPostD::TelZatrzymac(const std::string& numerDany) {
  FNieznany = 0;
  UsunNieznane();
  // Held numbers are stored in lower case, and TelDPoz lowers its number the same way before it
  // looks there.
  const std::string numer = NaMale(NormalizujTekst(numerDany));
  // Only whole numbers go into the held list: a number cut at the list's end would hold another
  // train whose number begins the same way.
  if (!JestZatrzymany(numer)) {
    const std::string nowa = FZatrzymane + "," + numer;
    if (DlugoscZnakow(nowa) <= DlugoscKrotka) FZatrzymane = nowa;
  }
  DodajZdarzenie(ZdTelZrozum, LosoweOpoznienie(), "", "");
}

void TPostD::TelDPoz(const std::string& numerDany) {
  PodtrzymajLinie();
  FNieznany = 0;
  UsunNieznane();
  const std::string numer = NaMale(NormalizujTekst(numerDany));
  if (JestZatrzymany(numer)) {
    // The held list is not touched here; the release waits in the queue, so until that event the
    // train still counts as held.
    DodajZdarzenie(ZdZwolnijZatrzymany, 9000 + Random(2000), numer, "");
    DodajZdarzenie(ZdTelZrozum, LosoweOpoznienie(), "", "");
  } else {
    DodajZdarzenie(ZdTelJakiNr, LosoweOpoznienie(), "", "");
  }
}

void TPostD::TelPrzyjazd(const std::string& numerDany, bool odp) {
  PodtrzymajLinie();
  FNieznany = 0;
  UsunNieznane();
  const std::string numer = NormalizujTekst(numerDany);
  auto minal = [&](const TPocD& r) { return RowneBezWielkosci(r.Numer, numer) && r.CzasDojazdu == -2; };
  for (std::vector<TPocD>* lista : {&FListaP, &FListaN}) {
    const int32_t i = Ostatni(*lista, minal);
    if (i < 0) continue;
    Loguj("Telefoniczne potwierdzenie przyjazdu " + (*lista)[i].Numer);
    // No reason is taken off FLPoc here, unlike in TelZatrzymany, because a record at -2 is past
    // the crossing.
    UsunRekord(*lista, i);
    if (odp) DodajZdarzenie(ZdTelZrozum, LosoweOpoznienie(), "", "");
    return;
  }
  if (!odp) return;
  // A train already confirmed on some track is acknowledged again instead of being asked about.
  const bool potwierdzony = std::any_of(ListaTorow.begin(), ListaTorow.end(), [&](const TTorD& t) {
    return RowneBezWielkosci(t.Potwierdzony, numer);
  });
  DodajZdarzenie(potwierdzony ? ZdTelZrozum : ZdTelJakiNr, LosoweOpoznienie(), "", "");
}

void TPostD::TelZatrzymany(const std::string& numerDany) {
  PodtrzymajLinie();
  FNieznany = 0;
  UsunNieznane();
  const std::string numer = NormalizujTekst(numerDany);
  auto oczekiwany = [&](const TPocD& r) { return RowneBezWielkosci(r.Numer, numer) && r.CzasDojazdu >= 0; };
  for (std::vector<TPocD>* lista : {&FListaP, &FListaN}) {
    const int32_t i = Ostatni(*lista, oczekiwany);
    if (i < 0) continue;
    // The count must follow the record: a stopped train that was already a reason for closing
    // would otherwise keep the barriers down.
    if ((*lista)[i].CzasDojazdu == 0) ObnizLPoc();
    Loguj("Zgłoszenie zatrzymania " + (*lista)[i].Numer);
    UsunRekord(*lista, i);
    DodajZdarzenie(ZdTelZrozum, LosoweOpoznienie(), "", "");
    return;
  }
  // A train the keeper has had in his lists lately is acknowledged, as one already confirmed is;
  // any other number makes him ask.
  const bool znany = std::any_of(FHistoria.begin(), FHistoria.end(),
                                 [&](const std::string& h) { return RowneBezWielkosci(h, numer); });
  DodajZdarzenie(znany ? ZdTelZrozum : ZdTelJakiNr, LosoweOpoznienie(), "", "");
}

void TPostD::RozkazToru(int32_t rodzaj, const std::string& torDany, bool wl, float czas) {
  PodtrzymajLinie();
  FNieznany = 0;
  const int32_t t = IndeksToru(NormalizujTekst(torDany), true);
  const int32_t d = std::max<int32_t>(1, Round32(static_cast<double>(czas) * 60000.0));
  // The sign carries on or off and the number is the track index plus one, since index 0 could not
  // carry a sign: track 0 on is 1, track 2 off is -3.
  const std::string s1 = std::to_string(wl ? t + 1 : -(t + 1));
  if (t >= 0) {
    DodajZdarzenie(rodzaj, d, s1, "");
  } else if (rodzaj == ZdSKPToru) {
    // Without a track of the post, this one kind of order applies to the post as a whole, and the
    // text is then a plain 1 or 0.
    DodajZdarzenie(ZdSKP, d, wl ? "1" : "0", "");
  } else {
    // The question takes the place of the acknowledgement, and no order is queued.
    DodajZdarzenie(ZdTelJakiTor, LosoweOpoznienie(), "", "");
    return;
  }
  DodajZdarzenie(ZdTelZrozum, LosoweOpoznienie(), "", "");
}

void TPostD::TelTZP(const std::string& tor, bool wl, float czas) { RozkazToru(ZdTZP, tor, wl, czas); }
void TPostD::TelR2K(const std::string& tor, bool wl, float czas) { RozkazToru(ZdR2K, tor, wl, czas); }
void TPostD::TelZMK(const std::string& tor, bool wl, float czas) { RozkazToru(ZdZMK, tor, wl, czas); }
void TPostD::TelSKP(const std::string& tor, bool wl, float czas) { RozkazToru(ZdSKPToru, tor, wl, czas); }

void TPostD::KorektaToru(const std::string& numerDany, int32_t tor) {
  if (tor < 0 || tor >= static_cast<int32_t>(ListaTorow.size())) return;
  const std::string numer = NormalizujTekst(numerDany);
  // Only the N list is searched, and the correction ends at the first record whose track really
  // changes.
  for (TPocD& r : FListaN)
    if (RowneBezWielkosci(r.Numer, numer) && r.Tor != tor) {
      r.Tor = tor;
      Loguj("Korekta toru dla " + numer);
      return;
    }
}

}  // namespace lumo
