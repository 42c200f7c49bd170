// The host's paperwork: the running records stepped in the section "SEPE" and fed by the posts'
// reports, the timetable sheet's rows and their HTML export, and the trains the dispatcher calls
// in outside the timetable.
//
// A called-in train reaches the neighbour that must run it by the same path as every timetable
// train: the host writes the train as a timetable line of that neighbour's code and hands the
// line to the post's own timetable reader, so the post takes it up, announces and sends it like
// any other.
#include <algorithm>

#include "app/core/EksportHtml.h"
#include "app/core/Ewidencja.h"
#include "app/core/KomunikatZapisu.h"
#include "app/core/TStacja.h"
#include "app/core/Ustawienia.h"
#include "engine/TSRK.h"
#include "platform/Liczby.h"
#include "platform/Pliki.h"
#include "platform/Tekst.h"
#include "posts/PostRPosterunki.h"
#include "posts/TPostR.h"

namespace lumo {

namespace {

constexpr const char* BladGodziny = "Wprowadź poprawną godzinę.";
constexpr const char* BladNumeru = "Wprowadź poprawny numer.";

// An arriving train's number is a field of the neighbours' timetable lines and a part of its
// vehicle's name in the consist: blanks or control characters would split the line, a comma or a
// bracket the consist, "none" reads there as no number, and the neighbours keep 64 characters of
// it (the train would come in under another name than the station's timetable gives).
bool NumerDoRozkladu(const std::string& t) {
  if (t.empty() || t == "none" || DlugoscZnakow(t) > 64) return false;
  for (unsigned char c : t)
    if (c <= ' ' || c == 0x7f || c == ',' || c == '[' || c == ']') return false;
  return true;
}

bool JestGodzina(const std::string& t) {
  double d = 0;
  return CzytajGodzine(ObetnijBiale(t), d);
}

double GodzinaLub(const std::string& t, double domyslna) {
  double d = 0;
  return CzytajGodzine(ObetnijBiale(t), d) ? d : domyslna;
}

std::string Zajety(const std::string& numer) { return "Numer " + numer + " jest już zajęty."; }

int32_t Kierunek(int32_t k) {
  return std::clamp<int32_t>(k, 0, static_cast<int32_t>(KierunkiDodatkowe.size()) - 1);
}

}  // namespace

void TStacja::UtworzEwidencje() {
  Ewidencja = std::make_unique<TEwidencja>(PociagiRozkladu, IndeksRozkladu);
  Ewidencja->OnLog = [this](const std::string& t) { DodajLog("SEPE", t); };
  Ewidencja->OnCzas = [this] { return SRK1->Czas(); };
  // The posts report whether their trains run and how late; the siding post reports no delays.
  for (TPostR* p : Posterunki()) {
    p->OnKursowanie = [this](TPostR*, const std::string& numer, int32_t d, bool k) {
      Ewidencja->UstawKursowanie(numer, d, k);
    };
    if (p != VEZUZU.get())
      p->OnOpoznienie = [this](TPostR*, const std::string& numer, int32_t d, int32_t t) {
        Ewidencja->PotwierdzOpoznienie(numer, d, t);
      };
  }
  // The station's own confirmations: a train renumbered at the platform (arrival) and a train
  // handed to a neighbouring station at its boundary (departure); the renumbering also marks the
  // new number as running.
  PotwierdzP = [this](const std::string& numer) { Ewidencja->PotwierdzP(numer); };
  PotwierdzO = [this](const std::string& numer, const std::string& kod) { Ewidencja->PotwierdzO(numer, kod); };
  UstawKursowanie = [this](const std::string& numer, int32_t d, bool k) { Ewidencja->UstawKursowanie(numer, d, k); };
}

std::vector<TWierszArkusza> TStacja::WierszeArkuszaRozkladu() const { return WierszeArkusza(PociagiRozkladu); }

bool TStacja::EksportujRozklad(const std::string& plik) {
  const std::string strona = StronaEksportu(WierszeArkuszaRozkladu(), UwagiRozkladu().Uwagi);
  const TWynikZapisu w = ZapiszPlik(plik, strona.data(), strona.size());
  if (w) return true;
  // A read-only file is the user's choice: it stays as it is, and he is told why.
  DodajKomunikat("Eksport rozkładu", KomunikatZapisu(w, plik, "rozkładu"));
  return false;
}

bool TStacja::NumerZajety(const std::string& numer, bool zSilnikiem) const {
  if (zSilnikiem) {
    for (int32_t i = 0; i < SRK1->LiczbaSkladow(); ++i)
      if (RowneBezWielkosci(SRK1->NazwaSkladu(i), numer)) return true;
  }
  for (const TPociagRozkladu& p : PociagiRozkladu)
    if (RowneBezWielkosci(p.Numer, numer)) return true;
  for (const TIndeksRozkladu& ix : IndeksRozkladu)
    if (RowneBezWielkosci(ix.Numer, numer) || RowneBezWielkosci(ix.NowyNumer, numer)) return true;
  return false;
}

TDanePrzyjazdu TStacja::PrzygotujPrzyjazd(TWpisDodatkowy wpis) const {
  const TOpisWpisu& o = OpisWpisu(wpis);
  TDanePrzyjazdu d;
  if (o.Rodzaje.size() > 1)
    for (const char* r : o.Rodzaje) d.Rodzaje.emplace_back(r);
  d.Rodzaj = d.RodzajPowrotu = o.Rodzaje[0];
  auto wolny = [this](int32_t n) {
    while (NumerZajety(std::to_string(n), true)) n += 2;
    return std::to_string(n);
  };
  d.Numer = wolny(o.PierwszyNieparzysty);
  d.NumerPowrotu = wolny(o.PierwszyParzysty);
  const double czas = SRK1->Czas();
  d.Godzina = ProponowanaGodzina(czas, 120);
  d.GodzinaPowrotu = ProponowanaGodzina(czas, 240);
  d.Zamkniety = false;
  d.TorZamkniety = "1";
  d.Powrot = true;
  return d;
}

std::string TStacja::SprawdzPrzyjazd(TDanePrzyjazdu& d) const {
  d.Kierunek = Kierunek(d.Kierunek);
  d.KierunekPowrotu = Kierunek(d.KierunekPowrotu);
  d.Numer = ObetnijBiale(d.Numer);
  d.NumerPowrotu = ObetnijBiale(d.NumerPowrotu);
  if (!JestGodzina(d.Godzina)) return BladGodziny;
  if (d.Powrot && !JestGodzina(d.GodzinaPowrotu)) return BladGodziny;
  if (!NumerDoRozkladu(d.Numer)) return BladNumeru;
  if (d.Powrot && !TekstJestCalkowita(d.NumerPowrotu)) return BladNumeru;
  if (NumerZajety(d.Numer, true)) return Zajety(d.Numer);
  if (NumerZajety(d.NumerPowrotu, true)) return Zajety(d.NumerPowrotu);
  // One number for both ways would make two timetable trains of one name.
  if (d.Powrot && RowneBezWielkosci(d.Numer, d.NumerPowrotu)) return Zajety(d.NumerPowrotu);
  return "";
}

void TStacja::DodajPrzyjazd(TWpisDodatkowy wpis, const TDanePrzyjazdu& d) {
  const TOpisWpisu& o = OpisWpisu(wpis);
  const double czas = SRK1->Czas();
  const double przyjazd = GodzinaLub(d.Godzina, GodzinaLub(ProponowanaGodzina(czas, 120), 0));
  const double powrot = GodzinaLub(d.GodzinaPowrotu, GodzinaLub(ProponowanaGodzina(czas, 240), 0));
  const int32_t dzien = DzienNajblizszy(czas, przyjazd);
  const int32_t dzienPowrotu = (dzien + (powrot < przyjazd ? 1 : 0)) % 7;
  const TKierunekDodatkowy& k = KierunkiDodatkowe[Kierunek(d.Kierunek)];
  // The kind is one of the entry's own, by which a loaded state tells the entry again.
  auto rodzajWpisu = [&o](const std::string& r) {
    for (const char* w : o.Rodzaje)
      if (r == w) return r;
    return std::string(o.Rodzaje[0]);
  };
  const std::string rodzaj = d.Rodzaje.empty() ? o.Rodzaje[0] : rodzajWpisu(d.Rodzaj);
  if (!d.Zamkniety) {
    PociagiRozkladu.push_back(PociagPrzyjezdzajacy(rodzaj, d.Numer, dzien, przyjazd, k));
    IndeksRozkladu.push_back(IndeksPrzyjazdu(d.Numer));
    const std::string linia = LiniaPosterunku(o, rodzaj, d.Numer, dzien, przyjazd, k);
    for (size_t i = 0; i < KodyPosterunkow.size(); ++i)
      if (k.Kod == std::string_view(KodyPosterunkow[i])) LiniePosterunkow[i].push_back(linia);
    const auto posterunki = Posterunki();
    for (size_t i = 0; i < PosterunkiStacji.size(); ++i)
      if (PosterunkiStacji[i].Kod == k.Kod) posterunki[i]->WczytajRozklad({linia}, "");
    DodajLog("SEPE", "Dodano do rozkładu " + d.Numer);
  }
  if (d.Powrot) {
    const TKierunekDodatkowy& kp = KierunkiDodatkowe[Kierunek(d.KierunekPowrotu)];
    const std::string rodzajPowrotu = d.Rodzaje.empty() ? o.Rodzaje[0] : d.RodzajPowrotu;
    PociagiRozkladu.push_back(
        PociagOdjezdzajacy(rodzajPowrotu, d.NumerPowrotu, dzienPowrotu, powrot, kp, kp.Stacja));
    DodajLog("SEPE", "Dodano do rozkładu " + d.NumerPowrotu);
  }
}

TDaneOdjazdu TStacja::PrzygotujOdjazd() const {
  TDaneOdjazdu d;
  int32_t n = 993012;
  while (NumerZajety(std::to_string(n), false)) n += 2;
  d.Numer = std::to_string(n);
  d.Godzina = ProponowanaGodzina(SRK1->Czas(), 60);
  d.Stacja = KierunkiDodatkowe[0].Stacja;
  return d;
}

std::string TStacja::SprawdzOdjazd(TDaneOdjazdu& d) const {
  d.Kierunek = Kierunek(d.Kierunek);
  d.Numer = ObetnijBiale(d.Numer);
  if (!JestGodzina(d.Godzina)) return BladGodziny;
  if (!TekstJestCalkowita(d.Numer)) return BladNumeru;
  if (NumerZajety(d.Numer, false)) return Zajety(d.Numer);
  return "";
}

void TStacja::DodajOdjazd(const TDaneOdjazdu& d) {
  const double czas = SRK1->Czas();
  const double godzina = GodzinaLub(d.Godzina, GodzinaLub(ProponowanaGodzina(czas, 120), 0));
  const int32_t dzien = DzienNajblizszy(czas, godzina);
  const TKierunekDodatkowy& k = KierunkiDodatkowe[Kierunek(d.Kierunek)];
  PociagiRozkladu.push_back(PociagOdjezdzajacy(d.Rodzaj, d.Numer, dzien, godzina, k, d.Stacja));
  DodajLog("SEPE", "Dodano do rozkładu " + d.Numer);
}

}  // namespace lumo
