// The crossing keeper and the interlocking on the built-in scenario: the exit route S towards
// Wilamowice over the keeper's crossing can be set only once the keeper has closed his barriers
// for a train announced to him; the train passes, the keeper reports it and opens. The routes
// over his crossing keep his barriers down until their train has passed it, also once taken back
// in front of a train that can no longer stop, and after a load whatever the file's flag says.
#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "Nastawnia.h"
#include "app/core/PrzebiegiPrzejazdu.h"
#include "comms/ObslugaPosterunkuD.h"
#include "comms/SkrzynkaTel.h"
#include "comms/Telefon.h"
#include "platform/Pliki.h"
#include "platform/Czas.h"
#include "posts/TPostD.h"

namespace lumo {
namespace {

// A light engine running up to the signal of a route over the crossing that is taken back in
// front of it, by its button or by its release button.
struct TJazdaPoOdwolaniu {
  const char* Nazwa;
  float Odleglosc;  // m from the engine's head to the signal
  float Predkosc;   // km/h
  bool PrzyciskiemZwolnienia;  // the route's release button pulled and held, not its start button
  bool Dojezdza;    // the engine cannot stop short of the signal and runs onto the crossing
};

class PrzejazdDroznika : public Nastawnia {
 protected:
  void SetUp() override {
    Nastawnia::SetUp();
    stacja->PrzedstawSieD = [this](const TWypowiedzD& w) { mowa.push_back(w); };
    // The line block towards Wilamowice gives its permission (its answer to the interlocking is
    // wired with the line blocks).
    Z().OnSprMO1 = [](TUrzadzenieBlokowe) { return true; };
  }
  TPostD& D() { return *stacja->PostSKPTW; }
  bool CzekajNaLog(const std::string& tekst, int ms) {
    for (int t = 0; t < ms && !WLogu(tekst); t += 10) Tick();
    return WLogu(tekst);
  }
  // The train on its way out, just past S, runs over the crossing.
  bool WypuscPociag(const char* numer) {
    const TOdcinek& strefa = E().FTory[E().FEony[1].Tor];
    int32_t tor = -1;
    for (size_t i = 0; i < E().FTory.size(); ++i)
      if (E().FTory[i].Y3 == 0 && std::abs(E().FTory[i].X3 - strefa.X0) < 0.01f) tor = static_cast<int32_t>(i);
    return tor >= 0 && E().DodajSklad(numer, "SM42-111,4,1", "", "", tor, 150, false, false, false, 40, 40, -1) >= 0;
  }
  // Every barrier of the crossing down.
  bool Opuszczone() {
    for (int r = 2; r <= 5; ++r)
      if (!E().StanRg(r)) return false;
    return true;
  }
  // The keeper asked to close his crossing, and once he has, the route set over it (readied first
  // as Przygotuj reads it): locked, its signal clear.
  void UstawPrzezZamkniety(const char* trasa, const char* przygotowanie) {
    const tablice::TTrasa& t = tablice::Trasy[Tr(trasa)];
    D().ZamknijPrzejazd();
    for (int ms = 0; ms < 30000 && !Z().RogatkiZamkniete; ms += 10) Tick();
    ASSERT_EQ(Z().RogatkiZamkniete, 1);
    ASSERT_NO_FATAL_FAILURE(Przygotuj(przygotowanie));
    Nacisnij(t.Start, 400);
    Czekaj(2000);
    ASSERT_EQ(Flaga(trasa, TZaleznosci::Zamkniety), 1);
    ASSERT_TRUE(E().SygnalKpz(t.Sygnal));
  }
  // The route set over the closed crossing, the keeper told he may open, and a light engine "LOK1"
  // running up to its signal, still clear, as the ride has it; lok is the engine's index.
  void DoOdwolania(const char* trasa, const char* przygotowanie, const TJazdaPoOdwolaniu& j, int32_t& lok) {
    ASSERT_NO_FATAL_FAILURE(UstawPrzezZamkniety(trasa, przygotowanie));
    D().OtworzPrzejazd();
    Czekaj(10000);
    ASSERT_EQ(Z().RogatkiZamkniete, 1);
    lok = Lokomotywa("LOK1", tablice::Trasy[Tr(trasa)].Sygnal, j.Odleglosc, j.Predkosc);
    ASSERT_GE(lok, 0);
  }
  // The route taken back as the ride has it: its release button pulled and held, or its start
  // button pulled.
  void Odwolaj(const char* trasa, const TJazdaPoOdwolaniu& j) {
    const tablice::TTrasa& t = tablice::Trasy[Tr(trasa)];
    if (j.PrzyciskiemZwolnienia) Pociagnij(t.Zwolnienie, 1500);
    else Pociagnij(t.Start, 400);
  }
  // The saved state written to a file and loaded into a freshly started program.
  void WczytajWNowym(const std::vector<uint8_t>& plik) {
    const std::string sciezka = (Katalog() / "odwolanie.sav").string();
    ASSERT_TRUE(ZapiszPlik(sciezka, plik));
    stacja.reset();
    Utworz();
    Tick();
    ASSERT_TRUE(S().WczytajStanSymulacji(sciezka, true)) << S().BladWczytania;
  }
  std::vector<TWypowiedzD> mowa;
};

// Lines of the telephone log said by the given speaker and containing the text.
int WypowiedziTel(const TTelefon& tel, const std::string& mowca, const std::string& tekst) {
  int n = 0;
  for (const TWierszRozmowy& w : tel.Rozmowy)
    if (w.Pogrubione.find(" " + mowca + ":") != std::string::npos && w.Tekst.find(tekst) != std::string::npos) ++n;
  return n;
}

TEST_F(PrzejazdDroznika, RouteSWaitsForTheKeepersBarriers) {
  const tablice::TTrasa& s = tablice::Trasy[Tr("S")];
  Nacisnij(s.Start, 400);
  EXPECT_EQ(Flaga("S", TZaleznosci::Ustawiony), 0);
  EXPECT_EQ(Z().RogatkiZamkniete, 0);

  // The dispatcher announces the departure to the keeper half a minute ahead, with trains on
  // track 1 announced by telephone (the phone box's sentences come with the telephone).
  D().TelTZP("1", true, 0);
  D().DodajPociagP("12345", "1", 0.5f, true);
  ASSERT_TRUE(CzekajNaLog("Zamykanie przejazdu 0", 31000));
  Czekaj(21000);
  EXPECT_EQ(Z().RogatkiZamkniete, 0);  // the second barriers are still on their way down
  Czekaj(1200);
  ASSERT_EQ(Z().RogatkiZamkniete, 1);

  Nacisnij(s.Start, 400);
  EXPECT_EQ(Flaga("S", TZaleznosci::Ustawiony), 1);
  Czekaj(1900);
  EXPECT_EQ(Flaga("S", TZaleznosci::Zamkniety), 1);
  EXPECT_TRUE(E().SygnalKpz(s.Sygnal));

  ASSERT_TRUE(WypuscPociag("12345"));
  mowa.clear();
  ASSERT_TRUE(CzekajNaLog("12345 przejechał", 60000));
  ASSERT_EQ(mowa.size(), 1u);
  EXPECT_EQ(mowa[0].Kod, "przyjzskp");
  EXPECT_EQ(mowa[0].Numer, "12345");
  ASSERT_TRUE(CzekajNaLog("Otwieranie przejazdu 0", 60000));
  Czekaj(100);
  EXPECT_EQ(Z().RogatkiZamkniete, 0);
  Czekaj(6100);
  for (int r = 2; r <= 5; ++r) EXPECT_TRUE(E().FRogatki[r].Otwarta) << r;
}

TEST_F(PrzejazdDroznika, TheKeeperTalksOverLine3) {
  TTelefon& tel = *stacja->Telefon;
  TSkrzynkaTel& box = *stacja->SkrzynkaTel;
  const tablice::TTrasa& s = tablice::Trasy[Tr("S")];
  D().TelTZP("1", true, 0);  // trains on track 1 are announced by telephone

  // The dispatcher switches line 3 in and rings; the keeper answers within 4..6 s and introduces
  // himself.
  ASSERT_EQ(tel.LinieTel[LiniaPosterunkuD].Nazwa, NazwaPosterunkuD);
  tel.PulpitTelWcisn(PierwszyKlawiszLinii + LiniaPosterunkuD);
  tel.PulpitTelWcisn(PrzyciskDzwonienia1);
  tel.PulpitTelZwoln(PrzyciskDzwonienia1);
  for (int t = 0; t < 15000 && WypowiedziTel(tel, SkrotPosterunkuD, NazwaPosterunkuD) == 0; t += 10) Tick();
  ASSERT_TRUE(tel.LinieTel[LiniaPosterunkuD].Rozmowa);
  EXPECT_EQ(WypowiedziTel(tel, SkrotPosterunkuD, NazwaPosterunkuD), 1);

  // The departure of 12345 on track 1 a minute from now, said from the phone box: the sentence goes
  // into the log as the dispatcher's and the keeper expects the train and will repeat it back.
  tel.Edit1.Tekst = "12345";
  box.Edit2 = CzasKrotki(E().Czas() + 1.0 / 1440.0);
  box.Edit2Zmieniony = true;
  box.Edit4 = "1";
  box.PrzyciskTel(6);
  EXPECT_EQ(WypowiedziTel(tel, MowcaDyzurnego, "12345"), 1);
  EXPECT_TRUE(box.Edit4.empty());
  EXPECT_NE(D().TekstPowtTel().find("12345"), std::string::npos);
  // The dispatcher hangs up by switching the line out.
  tel.PulpitTelWcisn(PierwszyKlawiszLinii + LiniaPosterunkuD);
  EXPECT_FALSE(tel.LinieTel[LiniaPosterunkuD].Rozmowa);

  // The keeper closes his crossing in time for the train, and route S can be set over it.
  ASSERT_TRUE(CzekajNaLog("Zamykanie przejazdu 0", 70000));
  for (int t = 0; t < 30000 && Z().RogatkiZamkniete == 0; t += 10) Tick();
  ASSERT_EQ(Z().RogatkiZamkniete, 1);
  Nacisnij(s.Start, 400);
  EXPECT_EQ(Flaga("S", TZaleznosci::Ustawiony), 1);

  // The train passes; the keeper reports it on line 3 and the report reaches the telephone log
  // once the dispatcher has the line.
  ASSERT_TRUE(WypuscPociag("12345"));
  ASSERT_TRUE(CzekajNaLog("12345 przejechał", 60000));
  // The keeper calls: the line rings until the dispatcher switches it in and answers.
  for (int t = 0; t < 10000 && !tel.LinieTel[LiniaPosterunkuD].Wywolanie; t += 10) Tick();
  ASSERT_TRUE(tel.LinieTel[LiniaPosterunkuD].Wywolanie);
  EXPECT_EQ(WypowiedziTel(tel, SkrotPosterunkuD, "12345"), 0);
  tel.PulpitTelWcisn(PierwszyKlawiszLinii + LiniaPosterunkuD);
  box.PrzyciskTel(0);
  ASSERT_TRUE(tel.LinieTel[LiniaPosterunkuD].Rozmowa);
  for (int t = 0; t < 30000 && WypowiedziTel(tel, SkrotPosterunkuD, "12345") == 0; t += 10) Tick();
  EXPECT_EQ(WypowiedziTel(tel, SkrotPosterunkuD, "12345"), 1);
  ASSERT_TRUE(CzekajNaLog("Otwieranie przejazdu 0", 60000));
}

// The crossing lies on the circuits under the keeper's two detectors; the routes whose variants
// need them are the exits towards Wilamowice and the entries from there.
TEST_F(PrzejazdDroznika, TheLayoutTellsWhichRoutesRunOverTheCrossing) {
  ASSERT_TRUE(stacja->PrzebiegiPrzejazdu);
  const TPrzebiegiPrzejazdu& p = *stacja->PrzebiegiPrzejazdu;
  std::vector<int32_t> obwody = p.Obwody();
  std::sort(obwody.begin(), obwody.end());
  std::vector<int32_t> oczekiwane = {Ob("It1c"), Ob("It2c")};
  std::sort(oczekiwane.begin(), oczekiwane.end());
  EXPECT_EQ(obwody, oczekiwane);
  std::map<std::string, std::vector<int32_t>> trasy;
  for (const TPrzebiegiPrzejazdu::TTrasa& t : p.Trasy()) trasy[std::string(tablice::Trasy[t.Numer].Nazwa)] = t.Obwody;
  const std::map<std::string, std::vector<int32_t>> wzor = {
      {"R", {Ob("It2c")}}, {"S", {Ob("It1c")}}, {"T", {Ob("It1c")}}, {"W", {Ob("It2c")}}};
  EXPECT_EQ(trasy, wzor);
}

// A route over the crossing, what it needs beside the barriers (as Przygotuj reads it), the
// crossing's circuit its train runs over and the circuit it runs on to past the crossing.
struct TPrzebiegPrzezPrzejazd {
  const char* Trasa;
  const char* Przygotuj;
  const char* Przejazd;
  const char* Dalej;
};

const TPrzebiegPrzezPrzejazd PrzebiegiPrzezPrzejazd[] = {
    {"S", "", "It1c", "ItT"},
    {"R", "eo", "It2c", "ItW"},
    // The entries stay locked after their trains until released by hand: that holds nothing.
    {"T", "op", "It1c", "It1b"},
    {"W", "", "It2c", "It2b"},
};

class BarieryPodPrzebiegiem : public PrzejazdDroznika,
                              public ::testing::WithParamInterface<TPrzebiegPrzezPrzejazd> {};

// The dispatcher has the keeper close his crossing, sets the route over it and lets the keeper
// open before the train comes: the barriers stay down and the signal clear, also while the train
// is on the crossing; once it is past, the keeper lifts them.
TEST_P(BarieryPodPrzebiegiem, StayDownUntilTheTrainHasPassedTheCrossing) {
  const TPrzebiegPrzezPrzejazd& p = GetParam();
  const tablice::TTrasa& t = tablice::Trasy[Tr(p.Trasa)];
  ASSERT_NO_FATAL_FAILURE(UstawPrzezZamkniety(p.Trasa, p.Przygotuj));

  D().OtworzPrzejazd();
  Czekaj(30000);
  EXPECT_EQ(Z().RogatkiZamkniete, 1);
  EXPECT_EQ(Flaga(p.Trasa, TZaleznosci::Ustawiony), 1);
  EXPECT_TRUE(E().SygnalKpz(t.Sygnal));

  Zajmij(p.Przejazd);
  Czekaj(30000);
  EXPECT_EQ(Z().RogatkiZamkniete, 1);
  EXPECT_FALSE(WLogu("Otwieranie przejazdu"));

  Zajmij(p.Dalej);
  Zajmij(p.Przejazd, false);
  for (int ms = 0; ms < 10000 && Z().RogatkiZamkniete; ms += 10) Tick();
  EXPECT_EQ(Z().RogatkiZamkniete, 0);
  EXPECT_TRUE(WLogu("Otwieranie przejazdu 0"));
}

INSTANTIATE_TEST_SUITE_P(Trasy, BarieryPodPrzebiegiem, ::testing::ValuesIn(PrzebiegiPrzezPrzejazd),
                         [](const auto& i) { return std::string(i.param.Trasa); });

// S cleared over the closed crossing, the keeper told he may open, and a light engine running
// up to S; the dispatcher then takes S back. An engine that cannot stop short of S runs past it
// onto the crossing's circuit: the barriers stay down while it runs, and while it stands there.
// One that can stop short of S lets the keeper open.
const TJazdaPoOdwolaniu OdwolaniaS[] = {
    {"Pulled60m63", 60, 63, false, true},
    {"Released60m63", 60, 63, true, true},
    {"Pulled120m90", 120, 90, false, true},
    {"Pulled200m40", 200, 40, false, false},
};

class OdwolanieS : public PrzejazdDroznika, public ::testing::WithParamInterface<TJazdaPoOdwolaniu> {};

TEST_P(OdwolanieS, TheBarriersStayDownUntilTheEngineStandsShortOfSOrHasPassed) {
  const TJazdaPoOdwolaniu& p = GetParam();
  int32_t n = -1;
  ASSERT_NO_FATAL_FAILURE(DoOdwolania("S", "", p, n));
  Odwolaj("S", p);
  // Until the engine stands, and half a minute after.
  int podniesione = 0, stoi = 0;
  for (int ms = 0; ms < 120000 && stoi < 30000; ms += 10) {
    Tick();
    podniesione += !Opuszczone();
    stoi = E().PredkoscSkladu(n) == 0.0f ? stoi + 10 : 0;
  }
  ASSERT_GE(stoi, 30000) << "the engine never stood";
  const bool naPrzejezdzie = !E().ItWolna(Ob("It1c"));
  EXPECT_EQ(naPrzejezdzie, p.Dojezdza) << "the engine stands on the crossing's circuit";
  if (p.Dojezdza) {
    EXPECT_EQ(podniesione, 0) << "ms with a barrier up";
    EXPECT_FALSE(WLogu("Otwieranie przejazdu"));
  } else {
    EXPECT_FALSE(Opuszczone());
    EXPECT_TRUE(WLogu("Otwieranie przejazdu 0"));
  }
}

// The hold outlives a save: the state saved just after S was taken back, with the engine still
// running, and loaded into a freshly started program.
class OdwolanieSZapisane : public OdwolanieS {};

TEST_P(OdwolanieSZapisane, TheHoldIsLoadedWithTheState) {
  int32_t n = -1;
  ASSERT_NO_FATAL_FAILURE(DoOdwolania("S", "", GetParam(), n));
  Odwolaj("S", GetParam());
  Czekaj(200);
  ASSERT_NO_FATAL_FAILURE(WczytajWNowym(S().ZapiszStan()));
  n = E().ZnajdzSklad("LOK1");
  ASSERT_GE(n, 0);
  ASSERT_GT(E().PredkoscSkladu(n), 0.0f);
  int podniesione = 0;
  for (int ms = 0; ms < 90000; ms += 10) {
    Tick();
    podniesione += !Opuszczone();
  }
  EXPECT_EQ(E().PredkoscSkladu(n), 0.0f);
  EXPECT_FALSE(E().ItWolna(Ob("It1c")));
  EXPECT_EQ(podniesione, 0) << "ms with a barrier up";
}

INSTANTIATE_TEST_SUITE_P(Odwolania, OdwolanieS, ::testing::ValuesIn(OdwolaniaS),
                         [](const auto& i) { return std::string(i.param.Nazwa); });

std::vector<TJazdaPoOdwolaniu> Trzymane() {
  std::vector<TJazdaPoOdwolaniu> w;
  std::copy_if(std::begin(OdwolaniaS), std::end(OdwolaniaS), std::back_inserter(w),
               [](const auto& p) { return p.Dojezdza; });
  return w;
}

INSTANTIATE_TEST_SUITE_P(Odwolania, OdwolanieSZapisane, ::testing::ValuesIn(Trzymane()),
                         [](const auto& i) { return std::string(i.param.Nazwa); });

// Each route over the crossing cleared over the closed crossing, the keeper told he may open, and
// a light engine running up to its signal; the route is then taken back, by its button or by its
// release button, and the state saved at once with the keeper's flag 0 (as a program that kept no
// hold after a route was taken back saved it, or one byte changed). Loaded into a freshly started
// program, the engine that cannot stop short of the signal must find every barrier down while it
// is on the crossing's circuit; one that stops short lets the keeper open. The rides are those of
// S's and one more: the faster one, with the route released.
const TJazdaPoOdwolaniu DalszeJazdyPoOdwolaniu[] = {{"Released120m90", 120, 90, true, true}};

struct TOdwolanieBezFlagi {
  TPrzebiegPrzezPrzejazd Przebieg;
  TJazdaPoOdwolaniu Jazda;
};

std::vector<TOdwolanieBezFlagi> OdwolaniaBezFlagi() {
  std::vector<TOdwolanieBezFlagi> w;
  for (const TPrzebiegPrzezPrzejazd& p : PrzebiegiPrzezPrzejazd) {
    for (const TJazdaPoOdwolaniu& j : OdwolaniaS) w.push_back({p, j});
    for (const TJazdaPoOdwolaniu& j : DalszeJazdyPoOdwolaniu) w.push_back({p, j});
  }
  return w;
}

void PrintTo(const TOdwolanieBezFlagi& o, std::ostream* w) { *w << o.Przebieg.Trasa << " " << o.Jazda.Nazwa; }

class OdwolanieBezFlagi : public PrzejazdDroznika, public ::testing::WithParamInterface<TOdwolanieBezFlagi> {};

TEST_P(OdwolanieBezFlagi, TheEngineFindsTheBarriersDownOnTheCrossing) {
  const TPrzebiegPrzezPrzejazd& p = GetParam().Przebieg;
  const TJazdaPoOdwolaniu& j = GetParam().Jazda;
  int32_t n = -1;
  ASSERT_NO_FATAL_FAILURE(DoOdwolania(p.Trasa, p.Przygotuj, j, n));
  Odwolaj(p.Trasa, j);
  Czekaj(200);
  ASSERT_EQ(Flaga(p.Trasa, TZaleznosci::Ustawiony), 0);

  std::vector<uint8_t> plik = S().ZapiszStan();
  // The keeper's flag, the second byte of its section, after the barriers' flag.
  const size_t flaga = Sekcja("USRK - indywidualne") + 1;
  ASSERT_EQ(plik[flaga], S().FlagaUtwSKP ? 1 : 0);
  if (j.Dojezdza) {
    ASSERT_EQ(plik[flaga], 1);  // the hold the byte carries
  }
  plik[flaga] = 0;
  ASSERT_NO_FATAL_FAILURE(WczytajWNowym(plik));
  n = E().ZnajdzSklad("LOK1");
  ASSERT_GE(n, 0);
  ASSERT_GT(E().PredkoscSkladu(n), 0.0f);

  // Until the engine stands, and half a minute after.
  const int32_t przejazd = Ob(p.Przejazd);
  int otwarte = 0, stoi = 0;
  bool wjechal = false;
  for (int ms = 0; ms < 120000 && stoi < 30000; ms += 10) {
    Tick();
    const bool naPrzejezdzie = !E().ItWolna(przejazd);
    wjechal = wjechal || naPrzejezdzie;
    otwarte += naPrzejezdzie && !Opuszczone();
    stoi = E().PredkoscSkladu(n) == 0.0f ? stoi + 10 : 0;
  }
  ASSERT_GE(stoi, 30000) << "the engine never stood";
  EXPECT_EQ(wjechal, j.Dojezdza) << "the engine ran onto the crossing's circuit";
  EXPECT_EQ(otwarte, 0) << "ms on the crossing's circuit with a barrier up";
  if (!j.Dojezdza) {
    EXPECT_FALSE(Opuszczone());
    EXPECT_TRUE(WLogu("Otwieranie przejazdu 0"));
  }
}

INSTANTIATE_TEST_SUITE_P(Odwolania, OdwolanieBezFlagi, ::testing::ValuesIn(OdwolaniaBezFlagi()), [](const auto& i) {
  return std::string(i.param.Przebieg.Trasa) + i.param.Jazda.Nazwa;
});

}  // namespace
}  // namespace lumo
