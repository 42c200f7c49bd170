// Trains called in outside the timetable: the dialogs' proposals and checks, the timetable trains
// they append, and the neighbour that takes the arriving train up.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "Stanowisko.h"
#include "app/core/Ewidencja.h"
#include "engine/TSRK.h"
#include "platform/Pliki.h"
#include "posts/TPostR.h"

namespace lumo {
namespace {

const TPociagRozkladu* Znajdz(const TStacja& s, const std::string& numer) {
  for (const TPociagRozkladu& p : s.PociagiRozkladu)
    if (p.Numer == numer) return &p;
  return nullptr;
}

// A light engine called in from Testowo Zachodnie for 10:40, without a return.
TDanePrzyjazdu WezwijLokomotyweZTestowa(TStacja& s) {
  TDanePrzyjazdu d = s.PrzygotujPrzyjazd(TWpisDodatkowy::LokomotywaSpalinowa);
  d.Kierunek = 1;  // Testowo Zachodnie
  d.Godzina = "10:40";
  d.Powrot = false;
  EXPECT_EQ(s.SprawdzPrzyjazd(d), "");
  s.DodajPrzyjazd(TWpisDodatkowy::LokomotywaSpalinowa, d);
  return d;
}

TEST_F(Stanowisko, ArrivalDialogProposesFreeNumbersAndTimesAndChecksInOrder) {
  Ustawienia("[Debugowanie]\r\nStart=7 23:00\r\n");
  TStacja& s = Utworz();
  // A train of the first odd number in the engine: the next one is proposed.
  ASSERT_GE(s.SRK1->DodajSklad("993011", "EU07-1[vm=80],4,1", "", "", 0, 30.0f, true, true, false, 0, 0, 0), 0);
  TDanePrzyjazdu d = s.PrzygotujPrzyjazd(TWpisDodatkowy::LokomotywaElektryczna);
  EXPECT_EQ(d.Numer, "993013");
  EXPECT_EQ(d.NumerPowrotu, "993012");
  EXPECT_EQ(d.Rodzaje, (std::vector<std::string>{"LPEc", "LTEc"}));
  EXPECT_EQ(d.Godzina, "01:00");  // Sunday 23:00 plus two hours
  EXPECT_EQ(d.GodzinaPowrotu, "03:00");
  EXPECT_TRUE(d.Powrot);
  EXPECT_TRUE(s.PrzygotujPrzyjazd(TWpisDodatkowy::Drezyna).Rodzaje.empty());
  EXPECT_EQ(s.PrzygotujPrzyjazd(TWpisDodatkowy::Drezyna).Numer, "602511");
  // Without the engine the number is free; the timetable's own numbers are not.
  EXPECT_FALSE(s.NumerZajety("993011", false));
  EXPECT_TRUE(s.NumerZajety("993011", true));
  EXPECT_TRUE(s.NumerZajety("23101", false));

  struct {
    void (*zmien)(TDanePrzyjazdu&);
    const char* blad;
  } przypadki[] = {
      {[](TDanePrzyjazdu& d) { d.Godzina = "25:00"; }, "Wprowadź poprawną godzinę."},
      {[](TDanePrzyjazdu& d) { d.GodzinaPowrotu = "x"; }, "Wprowadź poprawną godzinę."},
      {[](TDanePrzyjazdu& d) { d.Powrot = false, d.GodzinaPowrotu = "x"; }, ""},
      {[](TDanePrzyjazdu& d) { d.Numer = " "; }, "Wprowadź poprawny numer."},
      {[](TDanePrzyjazdu& d) { d.NumerPowrotu = "12a"; }, "Wprowadź poprawny numer."},
      {[](TDanePrzyjazdu& d) { d.Powrot = false, d.NumerPowrotu = "12a"; }, ""},
      {[](TDanePrzyjazdu& d) { d.Numer = "993011"; }, "Numer 993011 jest już zajęty."},
      {[](TDanePrzyjazdu& d) { d.NumerPowrotu = "23102"; }, "Numer 23102 jest już zajęty."},
      {[](TDanePrzyjazdu& d) { d.Kierunek = -1; }, ""},
      // One number for both ways would name two timetable trains alike.
      {[](TDanePrzyjazdu& d) { d.NumerPowrotu = d.Numer; }, "Numer 993013 jest już zajęty."},
  };
  for (const auto& p : przypadki) {
    TDanePrzyjazdu k = d;
    p.zmien(k);
    EXPECT_EQ(s.SprawdzPrzyjazd(k), p.blad);
    EXPECT_GE(k.Kierunek, 0);
  }
  // Arrival 01:00 entered on Sunday at 23:00: Monday; the return at 03:00 the same Monday.
  d.Kierunek = 1;
  d.KierunekPowrotu = 2;
  ASSERT_EQ(s.SprawdzPrzyjazd(d), "");
  const size_t trains = s.PociagiRozkladu.size(), index = s.IndeksRozkladu.size();
  s.DodajPrzyjazd(TWpisDodatkowy::LokomotywaElektryczna, d);
  ASSERT_EQ(s.PociagiRozkladu.size(), trains + 2);
  ASSERT_EQ(s.IndeksRozkladu.size(), index + 1);
  const TPociagRozkladu& a = s.PociagiRozkladu[trains];
  EXPECT_EQ(a.Numer, "993013");
  EXPECT_EQ(a.Dni, (std::vector<uint8_t>{0}));
  EXPECT_EQ(a.KodOd, "tz");
  EXPECT_EQ(a.OdjazdS, "00:54");
  EXPECT_EQ(a.Przyjazd, "01:00");
  EXPECT_TRUE(a.Konczy && !a.Rozpoczyna && a.Lista && !a.Arkusz);
  EXPECT_EQ(a.Od, "Testowo Zachodnie");
  EXPECT_EQ(a.Do, "Davorov Evuzadove");
  EXPECT_EQ(a.KategoriaBezPrzewoznika, "LPE");
  EXPECT_EQ(a.Przewoznik, "PKP CARGO - towarowe");
  EXPECT_EQ(a.Typ, "Pociąg dodatkowy");
  EXPECT_EQ(a.RodzajRozkladu, "Indywidualny");
  EXPECT_TRUE(s.IndeksRozkladu.back().Przyjezdza);
  const TPociagRozkladu& b = s.PociagiRozkladu[trains + 1];
  EXPECT_EQ(b.Numer, "993012");
  EXPECT_EQ(b.KodDo, "wi");
  EXPECT_EQ(b.Odjazd, "03:00");
  EXPECT_EQ(b.PrzyjazdS, "03:07");
  EXPECT_EQ(b.Dni, (std::vector<uint8_t>{0}));
  EXPECT_TRUE(WLogu("[SEPE] Dodano do rozkładu 993013"));
  EXPECT_TRUE(WLogu("[SEPE] Dodano do rozkładu 993012"));
  // The arriving train's line went to Testowo Zachodnie alone.
  auto ma = [](const TPostR& p, const std::string& numer) {
    return std::any_of(p.FPociagi.begin(), p.FPociagi.end(), [&](const TPoc& c) { return c.Numer == numer; });
  };
  EXPECT_TRUE(ma(*s.TestowoZ, "993013"));
  EXPECT_FALSE(ma(*s.Wilamowice, "993013"));
  EXPECT_FALSE(ma(*s.TestowoZ, "993012"));
}

TEST_F(Stanowisko, UnplannedDepartureGetsTheNextFreeEvenNumberAndLeavesOnItsDay) {
  Ustawienia("[Debugowanie]\r\nStart=3 10:10\r\n");
  TStacja& s = Utworz();
  TDaneOdjazdu d = s.PrzygotujOdjazd();
  EXPECT_EQ(d.Numer, "993012");
  EXPECT_EQ(d.Godzina, "11:00");
  EXPECT_EQ(d.Rodzaj, "LMEc");
  d.Numer = "x1";
  EXPECT_EQ(s.SprawdzOdjazd(d), "Wprowadź poprawny numer.");
  d.Numer = "23102";
  EXPECT_EQ(s.SprawdzOdjazd(d), "Numer 23102 jest już zajęty.");
  d.Numer = "993012";
  d.Godzina = "09:00";  // earlier than the clock: tomorrow
  d.Stacja = "Wilamowice";
  d.Kierunek = 2;
  ASSERT_EQ(s.SprawdzOdjazd(d), "");
  s.DodajOdjazd(d);
  const TPociagRozkladu* p = Znajdz(s, "993012");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Dni, (std::vector<uint8_t>{3}));
  EXPECT_TRUE(p->Rozpoczyna);
  EXPECT_EQ(p->KodDo, "wi");
  EXPECT_EQ(p->Do, "Wilamowice");
  EXPECT_EQ(p->Kategoria, "LMEc");
  EXPECT_EQ(s.PrzygotujOdjazd().Numer, "993014");
}

// A light engine called in from Testowo Zachodnie: its record runs at once, and the neighbour takes
// it up from its own timetable and queues it for its track towards the station.
TEST_F(Stanowisko, CalledInTrainIsTakenUpByItsPostAndQueuedForItsTrack) {
  Ustawienia("[Debugowanie]\r\nStart=2 10:10\r\n");
  TStacja& s = Utworz();
  const TDanePrzyjazdu d = WezwijLokomotyweZTestowa(s);
  const TPoc* c = nullptr;
  for (const TPoc& p : s.TestowoZ->FPociagi)
    if (p.Numer == d.Numer) c = &p;
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Zestaw, "SM42-" + d.Numer + "[vm=70],4,1");
  EXPECT_EQ(c->Dni, ",2,");
  EXPECT_EQ(c->ZSkladu, "0");
  s.TrackBar1.UstawPozycje(9);
  const double koniec = s.SRK1->Czas() + 30.0 / 1440;
  while (s.SRK1->Czas() < koniec) Tick();
  EXPECT_TRUE(WLogu("[TZ] Dodano " + d.Numer + " do listy FOdjazd"));
  EXPECT_TRUE(WLogu("[TZ] Dodano " + d.Numer + " do kolejki dostępu do toru 1"));
  EXPECT_TRUE(WLogu("[SEPE] Dodawanie do bazy " + d.Numer + " d=1"));
  // Its running record is there, running.
  bool kursuje = false;
  for (const TZapisRuchu& z : s.Ewidencja->Zapisy)
    if (s.PociagiRozkladu[z.Pociag].Numer == d.Numer) kursuje = z.Kursuje;
  EXPECT_TRUE(kursuje);
}

// The same train runs: Testowo Zachodnie sends it without asking by telephone once its block lets
// it, the train enters the layout at the boundary under its number and comes to a stand at the
// station's entry signal C, which shows stop with no route set.
TEST_F(Stanowisko, CalledInTrainStartsAtItsPostAndReachesTheEntrySignal) {
  Ustawienia("[Debugowanie]\r\nStart=2 10:10\r\n");
  TStacja& s = Utworz();
  const TDanePrzyjazdu d = WezwijLokomotyweZTestowa(s);
  ASSERT_FALSE(s.SRK1->IstniejeSklad(d.Numer));
  // Runs the station fast until the predicate holds or the simulated minutes pass.
  auto az = [&](const std::function<bool()>& warunek, double minut) {
    const double koniec = s.SRK1->Czas() + minut / 1440.0;
    while (!warunek()) {
      if (s.SRK1->Czas() > koniec) return false;
      s.TrackBar1.UstawPozycje(9);
      Tick(20);
    }
    return true;
  };
  ASSERT_TRUE(az([&] { return s.SRK1->IstniejeSklad(d.Numer); }, 60));
  const int n = s.SRK1->ZnajdzSklad(d.Numer);
  ASSERT_GE(n, 0);
  int32_t c = -1;
  for (size_t i = 0; i < s.SRK1->FSygnalySw.size(); ++i)
    if (s.SRK1->FSygnalySw[i].Nazwa == "C") c = static_cast<int32_t>(i);
  ASSERT_GE(c, 0);
  int stoi = 0;
  ASSERT_TRUE(az([&] {
    stoi = s.SRK1->PredkoscSkladu(n) == 0 ? stoi + 1 : 0;
    return stoi > 100;  // three minutes standing
  }, 30));
  EXPECT_EQ(s.SRK1->FSklady[n].Osie.front().Element, s.SRK1->FSygnalySw[c].Tor);
  EXPECT_TRUE(s.SRK1->SygnalKc(c));
}

// Each neighbouring post's timetable as it runs it: its trains in order, with what the timetable
// line made of each.
std::array<std::vector<std::string>, 4> RozkladyPosterunkow(const TStacja& s) {
  std::array<std::vector<std::string>, 4> r;
  const auto posterunki = s.Posterunki();
  for (size_t i = 0; i < posterunki.size(); ++i)
    for (const TPoc& p : posterunki[i]->FPociagi)
      r[i].push_back(fmt::format("{} {} {} {} {} {}", p.Numer, p.Dni, p.CzasStartu, p.Zestaw, p.VWyj,
                                 fmt::join(p.ListaTorow, ",")));
  return r;
}

// A save made a minute after trains were called in, of every kind and from every direction, and
// two for one neighbour in the order against their hand-over: loaded into the program that made
// it and into a fresh one, whose neighbours then run what the maker's ran; a start state loads
// after it in both and gives the neighbours back the timetable they were built with.
TEST_F(Stanowisko, ASaveAfterTrainsWereCalledInLoadsAnywhereAndAStartStateLoadsAfterIt) {
  struct TWezwanie {
    TWpisDodatkowy Wpis;
    int32_t Kierunek;
    bool Pozniej;  // four hours on, where the dialog proposes two
  };
  struct TPrzypadek {
    const char* Nazwa;
    std::vector<TWezwanie> Wezwania;
  };
  using enum TWpisDodatkowy;
  const TPrzypadek przypadki[] = {
      {"electric engine from Testowo Wschodnie", {{LokomotywaElektryczna, 0, false}}},
      {"diesel engine from Testowo Zachodnie", {{LokomotywaSpalinowa, 1, false}}},
      {"draisine from Wilamowice", {{Drezyna, 2, false}}},
      {"catenary train from Testowo Zachodnie", {{PociagSieciowy, 1, false}}},
      {"two from Wilamowice, the later first", {{LokomotywaElektryczna, 2, true}, {Drezyna, 2, false}}},
  };
  const TStacja& wbudowana = Utworz();
  const auto linieWbudowane = wbudowana.LiniePosterunkow;
  const auto rozkladyWbudowane = RozkladyPosterunkow(wbudowana);
  const std::string plik = (Katalog() / "wezwane.sav").string();
  // A start state in a program that loaded the save: its neighbours as they were built.
  auto startowy = [&](TStacja& s) {
    ASSERT_TRUE(s.WczytajStanSymulacji("START1", false)) << s.BladWczytania;
    EXPECT_EQ(s.LiniePosterunkow, linieWbudowane);
    EXPECT_EQ(RozkladyPosterunkow(s), rozkladyWbudowane);
  };
  for (const TPrzypadek& c : przypadki) {
    SCOPED_TRACE(c.Nazwa);
    TStacja& s = Utworz();
    for (const TWezwanie& w : c.Wezwania) {
      TDanePrzyjazdu d = s.PrzygotujPrzyjazd(w.Wpis);
      d.Kierunek = w.Kierunek;
      if (w.Pozniej) d.Godzina = ProponowanaGodzina(s.SRK1->Czas(), 240);
      ASSERT_EQ(s.SprawdzPrzyjazd(d), "");
      s.DodajPrzyjazd(w.Wpis, d);
    }
    for (int i = 0; i < 6000; ++i) Tick();
    s.ZapiszStanSymulacji(plik);
    const std::vector<uint8_t> zapis = *CzytajPlik(plik);
    const auto linie = s.LiniePosterunkow;
    const auto rozklady = RozkladyPosterunkow(s);
    ASSERT_NE(rozklady, rozkladyWbudowane);
    ASSERT_TRUE(s.WczytajStanSymulacji(plik, true)) << s.BladWczytania;
    startowy(s);

    // A fresh program; a copy that ends short is refused and leaves its neighbours as built.
    TStacja& t = Utworz();
    ASSERT_TRUE(ZapiszPlik(plik + ".krotki", std::vector<uint8_t>(zapis.begin(), zapis.end() - 1)));
    EXPECT_FALSE(t.WczytajStanSymulacji(plik + ".krotki", true));
    EXPECT_EQ(t.LiniePosterunkow, linieWbudowane);
    EXPECT_EQ(RozkladyPosterunkow(t), rozkladyWbudowane);
    ASSERT_TRUE(t.WczytajStanSymulacji(plik, true)) << t.BladWczytania;
    EXPECT_EQ(t.LiniePosterunkow, linie);
    EXPECT_EQ(RozkladyPosterunkow(t), rozklady);
    t.LinieLogu.pop_back();  // "Wczytano stan symulacji"
    EXPECT_EQ(t.ZapiszStan(), zapis);
    startowy(t);
  }
}

// A save whose timetable no longer names the neighbour a called-in train came from: the post's
// block counts a train the loaded timetable does not give it, and the load is refused at that
// block, also by the program that made it and still holds the train.
TEST_F(Stanowisko, ASaveWhoseCalledInTrainLostItsNeighbourIsRefusedAtThePostsBlock) {
  TStacja& s = Utworz();
  TDanePrzyjazdu d = s.PrzygotujPrzyjazd(TWpisDodatkowy::Drezyna);
  d.Kierunek = 2;  // Wilamowice; the return goes to Testowo Wschodnie
  ASSERT_EQ(s.SprawdzPrzyjazd(d), "");
  s.DodajPrzyjazd(TWpisDodatkowy::Drezyna, d);
  const std::string plik = (Katalog() / "wezwane.sav").string();
  s.ZapiszStanSymulacji(plik);
  std::vector<uint8_t> zapis = *CzytajPlik(plik);
  // The arriving train's code of origin is the file's last two-letter text "wi".
  const std::vector<uint8_t> wi = {2, 0, 0, 0, 'w', 'i'};
  const auto kod = std::find_end(zapis.begin(), zapis.end(), wi.begin(), wi.end());
  ASSERT_NE(kod, zapis.end());
  kod[5] = 'x';
  ASSERT_TRUE(ZapiszPlik(plik, zapis));
  const std::vector<uint8_t> przed = s.ZapiszStan();
  EXPECT_FALSE(s.WczytajStanSymulacji(plik, true));
  EXPECT_EQ(s.BladWczytania.rfind("Wystąpił błąd podczas odczytu stanu: Wilamowice. ", 0), 0u) << s.BladWczytania;
  EXPECT_NE(s.BladWczytania.find("modyfikacją pliku rozkładu"), std::string::npos);
  // Its report logged and queued, nothing else.
  s.LinieLogu.pop_back();
  s.KolejkaKomunikatow.pop_back();
  EXPECT_EQ(s.ZapiszStan(), przed);
}

}  // namespace
}  // namespace lumo
