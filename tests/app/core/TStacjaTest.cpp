#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <vector>

#include "Stanowisko.h"
#include "engine/TSRK.h"
#include "platform/Dzwiek.h"
#include "platform/Losowanie.h"
#include "platform/PamiecDuza.h"
#include "platform/Zasoby.h"
#include "tests/platform/UstawieniaSterty.h"
#include "tests/platform/WDziecku.h"

namespace lumo {
namespace {

const std::vector<std::string> KolejnoscSekcji = {
    "debug", "autozapis", "pulpit", "blokady", "SSP", "UZK", "AI", "USRK", "widok",
    "łączność telefoniczna", "radiotelefon", "AZN", "usterki", "SEPE"};

TEST_F(Stanowisko, StartsHeadlessOnTheBuiltInDataAndRunsASimulatedHour) {
  TStacja& s = Utworz();
  ASSERT_TRUE(s.Gotowy);
  EXPECT_EQ(s.SRK1->Tempo, 1.0f);
  EXPECT_TRUE(s.SRK1->OpKnSygn);  // the light signals' hold counters are in use
  EXPECT_EQ(s.SRK1->Czas(), 0.0);  // no "Start": Monday 00:00
  ASSERT_EQ(s.KolejkaKomunikatow.size(), 1u);
  EXPECT_EQ(s.KolejkaKomunikatow[0].Tytul, "ustawnazwisko");
  EXPECT_EQ(s.NiedawnoZapisano, 60000);
  if (fs::exists(fs::path(LUMO_DATA_DIR) / "UTR.txt"))
    EXPECT_FALSE(s.SRK1->FTory.empty());
  else
    EXPECT_TRUE(WLogu("[APP] Brak wbudowanego układu torów „UTR”"));

  // One second at x1 ...
  for (int i = 0; i < 100; ++i) Tick();
  EXPECT_NEAR(s.SRK1->Czas(), 1.0 / 86400, 1e-12);
  EXPECT_EQ(s.TekstCzasu, "00:00:01");
  EXPECT_EQ(s.KlatkiNaSekunde, 100);
  // ... then the rest of the hour at x100: every 10 ms tick is a simulated second.
  s.TrackBar1.UstawPozycje(9);
  EXPECT_EQ(s.SRK1->Tempo, 100.0f);
  for (int i = 0; i < 3599; ++i) Tick();
  EXPECT_NEAR(s.SRK1->Czas(), Godzin(1), 1e-9);
  EXPECT_EQ(s.TekstDnia, "Pn");
  EXPECT_EQ(s.TekstCzasu, "01:00:00");
  EXPECT_EQ(s.CzasTekst(), "01:00");
  EXPECT_EQ(s.NiedawnoZapisano, 0);
  EXPECT_FALSE(s.SRK1->PetlaZablokowana());
}

// The heap as the program readies it at its start stays so once the station is built: a state
// file's block of some megabytes is served from the heap, which grows for it once its free end is
// taken, not mapped apart. In a child process: the settings are the whole process's.
TEST_F(Stanowisko, TheHeapReadiedAtTheStartStaysSoOnceTheStationIsBuilt) {
  if (*BezUstawienSterty()) GTEST_SKIP() << BezUstawienSterty();
  EXPECT_EQ(WDziecku([&] {
              PrzygotujSterte();
              Utworz();
              constexpr size_t MiB = size_t(1) << 20;
              std::vector<void*> zajete;
              while (mallinfo2().keepcost >= 4 * MiB) zajete.push_back(std::malloc(MiB));
              const size_t osobno = mallinfo2().hblkhd;
              void* volatile blok = std::malloc(4 * MiB);
              const bool zSterty = mallinfo2().hblkhd == osobno;
              std::free(blok);
              for (void* z : zajete) std::free(z);
              return zSterty ? std::string() : std::string("a 4 MiB block mapped apart");
            }),
            "");
}

TEST_F(Stanowisko, MainProcedureRunsItsSectionsInOrderOnlyOnceReady) {
  TStacja& s = Utworz(false);
  std::vector<std::string> sekcje;
  s.PrzedSekcja = [&](const std::string& n) { sekcje.push_back(n); };
  s.SRK1->Tempo = 1.0f;
  Tick();
  EXPECT_TRUE(sekcje.empty());  // not ready yet: the ticks do nothing
  EXPECT_EQ(s.LicznikKlatek, 0);
  s.FormCreate();
  Tick();
  EXPECT_EQ(sekcje, KolejnoscSekcji);
}

TEST_F(Stanowisko, FailureInASectionBlocksTheLoopUntilTheDebugWindowUnblocksIt) {
  TStacja& s = Utworz();
  s.KolejkaKomunikatow.clear();
  bool awaria = true;
  int tiki = 0;
  s.PrzedSekcja = [&](const std::string& n) {
    if (n == "debug") ++tiki;
    if (n == "widok" && awaria) {
      awaria = false;
      throw std::runtime_error("awaria testowa");
    }
  };
  Tick();
  const std::string raport =
      "Nastąpiło wykolejenie programu w głównej procedurze czasowej, miejsce: widok (klasa "
      "wyjątku: \"std::runtime_error\", komunikat: \"awaria testowa\").";
  EXPECT_TRUE(s.SRK1->PetlaZablokowana());
  EXPECT_TRUE(WLogu("[ERR] " + raport));
  EXPECT_TRUE(WLogu("[TSRK] Zdalne zablokowanie głównej pętli"));
  // The state as the failure left it is in "error.sav" of the saves folder, and the report says so.
  const std::string plik = (Katalog() / "error.sav").string();
  EXPECT_TRUE(fs::is_regular_file(plik));
  EXPECT_TRUE(WLogu("[ERR] Zapisano stan do \"" + plik + "\""));
  ASSERT_EQ(s.KolejkaKomunikatow.size(), 1u);
  EXPECT_EQ(s.KolejkaKomunikatow[0].Tekst,
            raport + " Zapisano stan do pliku \"" + plik +
                "\". Proszę o kontakt i opis okoliczności wystąpienia błędu a także zachowanie pliku \"" +
                plik + "\" i w miarę możliwości najbliższego poprzedniego pliku zapisu stanu.");

  // Standing still: no section runs and the clock does not move, however long it waits.
  double czas = s.SRK1->Czas();
  for (int i = 0; i < 50; ++i) Tick();
  EXPECT_EQ(tiki, 1);
  EXPECT_EQ(s.SRK1->Czas(), czas);

  s.TrackBar1.UstawPozycje(0);
  s.OdblokujPetle();
  EXPECT_EQ(s.SRK1->Tempo, 1.0f);
  EXPECT_TRUE(WLogu("[TSRK] Doraźne odblokowanie głównej pętli"));
  Tick();
  EXPECT_EQ(tiki, 2);
  EXPECT_GT(s.SRK1->Czas(), czas);
  EXPECT_FALSE(s.SRK1->PetlaZablokowana());
}

// When "error.sav" cannot be written either, the report says the save failed, not that it was made.
TEST_F(Stanowisko, FailureWhoseCrashFileCannotBeWrittenSaysSo) {
  // The saves folder would have to be made inside a plain file.
  { std::ofstream(Katalog() / "plik") << "x"; }
  folderZapisow = (Katalog() / "plik" / "zapisy").string();
  TStacja& s = Utworz();
  s.KolejkaKomunikatow.clear();
  s.PrzedSekcja = [](const std::string& n) {
    if (n == "widok") throw std::runtime_error("awaria testowa");
  };
  Tick();
  EXPECT_TRUE(s.SRK1->PetlaZablokowana());
  EXPECT_TRUE(WLogu("[ERR] Nie można zapisać stanu"));
  EXPECT_FALSE(WLogu("Zapisano stan"));
  ASSERT_EQ(s.KolejkaKomunikatow.size(), 1u);
  const std::string& tekst = s.KolejkaKomunikatow[0].Tekst;
  EXPECT_NE(tekst.find(". Próba zapisu stanu nie powiodła się. Proszę o kontakt"), std::string::npos) << tekst;
  EXPECT_EQ(tekst.find("Zapisano"), std::string::npos);
}

TEST_F(Stanowisko, AFailureInsideTheEngineIsToldToTheUserOnce) {
  TStacja& s = Utworz();
  s.KolejkaKomunikatow.clear();
  ASSERT_FALSE(s.SRK1->FIzolacje.empty());
  s.SRK1->OnZmianaIt = [](TSRK*, int32_t, bool) { throw std::runtime_error("awaria silnika"); };
  s.SRK1->FIzolacje[0].Wolny = false;  // the next step reports it free, and the report fails
  s.SRK1->FIzolacje[0].Osie = 0;
  Tick();
  EXPECT_TRUE(s.SRK1->KrokTrwa());
  ASSERT_EQ(s.KolejkaKomunikatow.size(), 1u);
  EXPECT_EQ(s.KolejkaKomunikatow[0].Tytul, "Błąd");
  for (int i = 0; i < 5; ++i) Tick();  // standing still, and said only once
  EXPECT_EQ(s.KolejkaKomunikatow.size(), 1u);
}

TEST_F(Stanowisko, FailureWithoutAStandardExceptionNamesOnlyTheSection) {
  TStacja& s = Utworz();
  s.PrzedSekcja = [](const std::string& n) {
    if (n == "SEPE") throw 42;
  };
  Tick();
  EXPECT_TRUE(WLogu(
      "[ERR] Nastąpiło wykolejenie programu w głównej procedurze czasowej, miejsce: SEPE."));
  EXPECT_TRUE(s.SRK1->PetlaZablokowana());
}

TEST_F(Stanowisko, LinesLoggedDuringStartUpReachTheViewAfterTheFirstTick) {
  Ustawienia("[Debugowanie]\r\nStart=9 08:30\r\n");
  TStacja& s = Utworz();
  EXPECT_TRUE(s.OdswiezLog);
  EXPECT_TRUE(s.WidokLogu.empty());
  ASSERT_FALSE(s.LinieLogu.empty());
  Tick();
  EXPECT_FALSE(s.OdswiezLog);
  EXPECT_EQ(s.WidokLogu, s.LinieLogu);

  s.SRK1->UstawCzas(0.25 + 1.5 / 86400);
  s.SRK1->Loguj("komunikat silnika");
  EXPECT_EQ(s.WidokLogu.back(), "06:00:01.500: [TSRK] komunikat silnika");
  s.UstawFiltrLogu("ERR");
  for (const std::string& l : s.WidokLogu) EXPECT_NE(l.find("[ERR]"), std::string::npos);
  s.DodajLog("ERR", "druga");
  s.DodajLog("APP", "trzecia");
  EXPECT_EQ(s.WidokLogu.back().substr(s.WidokLogu.back().size() - 5), "druga");

  size_t ile = s.LinieLogu.size();
  s.UstawLogowanie(false);
  s.DodajLog("APP", "pominięta");
  s.SRK1->Loguj("pominięta");
  EXPECT_EQ(s.LinieLogu.size(), ile);
  s.WyczyscLog();
  EXPECT_TRUE(s.LinieLogu.empty());
  EXPECT_TRUE(s.WidokLogu.empty());
}

TEST_F(Stanowisko, StartUpMessagesFollowTheSettings) {
  struct {
    const char* ini;
    std::vector<std::string> tytuly;
    double czas;
  } przypadki[] = {
      {"", {"ustawnazwisko"}, 0},
      {"[Debugowanie]\r\nStart=3 08:30\r\n",
       {"Start od niestandardowej godziny", "ustawnazwisko"},
       2 + 8.5 / 24},
      {"[Debugowanie]\r\nStart=3 99:99\r\n", {"ustawnazwisko"}, 2},
      {"[Debugowanie]\r\nZapis=6 18:00\r\n", {"Tworzenie pliku startowego"}, 0},
      {"[Debugowanie]\r\nStart=8 08:30\r\n", {"Ustawienia", "ustawnazwisko"}, 0},
      {"[Ustawienia]\r\nNazwisko=Nowak\r\n", {}, 0},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.ini);
    Ustawienia(p.ini);
    TStacja& s = Utworz();
    std::vector<std::string> tytuly;
    for (const TKomunikat& k : s.KolejkaKomunikatow) tytuly.push_back(k.Tytul);
    EXPECT_EQ(tytuly, p.tytuly);
    EXPECT_NEAR(s.SRK1->Czas(), p.czas, 1e-12);
  }
  const std::vector<TKomunikat>& k = stacja->KolejkaKomunikatow;
  EXPECT_TRUE(k.empty());

  Ustawienia("[Debugowanie]\r\nStart=1 06:00\r\nZapis=1 07:00\r\n");
  TStacja& s = Utworz();
  ASSERT_EQ(s.KolejkaKomunikatow.size(), 1u);
  EXPECT_EQ(s.KolejkaKomunikatow[0].Tekst,
            "Program uruchomiony został w trybie tworzenia pliku startowego: start od 1 06:00, "
            "automatyczny zapis o 1 07:00.");
  EXPECT_NEAR(s.CzasZapisuStartowego, 7.0 / 24, 1e-12);
  EXPECT_EQ(s.Ustawienia.Usterki, 0);
  EXPECT_EQ(s.PrDod, 400);
  EXPECT_FALSE(s.Ustawienia.Logowanie);
  EXPECT_TRUE(s.LinieLogu.empty());
}

TEST_F(Stanowisko, OrderNumbersAreDrawnInTheirRanges) {
  TStacja& s = Utworz();
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(s.NumeryRozkazow[i * 2], 1);
    EXPECT_LE(s.NumeryRozkazow[i * 2], 299);
    EXPECT_GE(s.NumeryRozkazow[i * 2 + 1], 1);
    EXPECT_LE(s.NumeryRozkazow[i * 2 + 1], 1000000);
  }
  auto pierwsze = s.NumeryRozkazow;
  UstalLosowanie(20240611);
  EXPECT_EQ(Utworz().NumeryRozkazow, pierwsze);  // a fixed seed gives the same numbers
}

TEST_F(Stanowisko, LevelSettersClampAndGiveTheComponentsTheirNumbers) {
  for (const TFala& f : ListaFal) dzwiek.DodajKlip(f.Nazwa, {});
  TStacja& s = Utworz();
  struct {
    int64_t poziom;
    int32_t pr, glosnosc;
  } przypadki[] = {{0, 0, -10000}, {1, 4, -7290},  {5, 100, -1250},
                   {10, 400, 0},   {260, 400, 0},  {-5, 0, -10000}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.poziom);
    s.UstawUsterki(p.poziom);
    s.UstawOpoznienia(p.poziom);
    s.UstawRuchDod(p.poziom);
    s.UstawGlosnosc(p.poziom);
    EXPECT_EQ(s.PrOp, p.pr);
    EXPECT_EQ(s.PrDod, p.pr);
    EXPECT_EQ(s.GlosnoscFal, p.glosnosc);
    EXPECT_EQ(s.MenuDzwiek, s.Ustawienia.Glosnosc > 0);
    ASSERT_EQ(dzwiek.klipy.size(), ListaFal.size());
    for (const auto& k : dzwiek.klipy) EXPECT_EQ(k.glosnosc, p.glosnosc) << k.nazwa;
  }
  EXPECT_EQ(s.Ustawienia.Usterki, 0);
  EXPECT_EQ(s.Ustawienia.Glosnosc, 0);
}

TEST_F(Stanowisko, StopSilencesAndTheSoundMenuRestoresTheFormerLevel) {
  TStacja& s = Utworz();
  s.UstawGlosnosc(5);
  EXPECT_EQ(s.GlosnoscFal, -1250);
  s.Button1Click();  // "Stop"
  EXPECT_EQ(s.GlosnoscFal, -10000);
  s.Button2Click();  // "1x"
  EXPECT_EQ(s.GlosnoscFal, -1250);

  s.Dwik1Click();
  EXPECT_FALSE(s.MenuDzwiek);
  EXPECT_EQ(s.Ustawienia.Glosnosc, 0);
  s.Dwik1Click();
  EXPECT_TRUE(s.MenuDzwiek);
  EXPECT_EQ(s.Ustawienia.Glosnosc, 5);
  EXPECT_EQ(s.GlosnoscFal, -1250);
}

TEST_F(Stanowisko, SpeedSliderPauseAndSingleStep) {
  TStacja& s = Utworz();
  int zmiany = 0;
  s.OnZmianaTempa = [&] { ++zmiany; };

  s.TrackBar1.UstawPozycje(1);
  EXPECT_EQ(s.SRK1->Tempo, 0.5f);
  EXPECT_EQ(s.EtykietaTempaTekst, "0,5x");
  s.TrackBar1.UstawPozycje(0);
  EXPECT_EQ(s.SRK1->Tempo, 0.0f);
  EXPECT_EQ(s.EtykietaTempaTekst, "0x");
  EXPECT_EQ(zmiany, 2);

  // "Pauza" at a stop with no pause pending changes nothing but the mark.
  s.Pauza1Click();
  EXPECT_FALSE(s.PauzaZaznaczona);
  EXPECT_EQ(s.TrackBar1.Pozycja(), 0);
  // "Pauza" twice returns to the former speed.
  s.TrackBar1.UstawPozycje(6);
  s.Pauza1Click();
  EXPECT_TRUE(s.PauzaZaznaczona);
  EXPECT_EQ(s.TrackBar1.Pozycja(), 0);
  EXPECT_EQ(s.PozycjaPrzedPauza, 6);
  s.Button1Click();  // "Stop" while paused keeps the position to come back to
  EXPECT_EQ(s.PozycjaPrzedPauza, 6);
  s.Pauza1Click();
  EXPECT_FALSE(s.PauzaZaznaczona);
  EXPECT_EQ(s.TrackBar1.Pozycja(), 6);
  EXPECT_EQ(s.SRK1->Tempo, 16.0f);
  EXPECT_EQ(s.PozycjaPrzedPauza, 0);
  // Moving the slider while paused ends the pause.
  s.Pauza1Click();
  s.TrackBar1.UstawPozycje(3);
  EXPECT_FALSE(s.PauzaZaznaczona);
  EXPECT_EQ(s.PozycjaPrzedPauza, 0);

  // Lowering to x1 brings a faster speed down and leaves a slower one alone.
  s.TrackBar1.UstawPozycje(5);
  s.ObnizTempoDoX1();
  EXPECT_EQ(s.TrackBar1.Pozycja(), 2);
  s.TrackBar1.UstawPozycje(1);
  s.ObnizTempoDoX1();
  EXPECT_EQ(s.TrackBar1.Pozycja(), 1);

  // "Krok": exactly one tick at x1, then the simulation stands.
  s.TrackBar1.UstawPozycje(8);
  double czas = s.SRK1->Czas();
  s.Button60Click();
  EXPECT_EQ(s.SRK1->Tempo, 1.0f);
  Tick();
  EXPECT_EQ(s.TrackBar1.Pozycja(), 0);
  EXPECT_FALSE(s.KrokPojedynczy);
  EXPECT_NEAR(s.SRK1->Czas() - czas, 10 / 86400000.0, 1e-15);
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_NEAR(s.SRK1->Czas() - czas, 10 / 86400000.0, 1e-15);
}

TEST_F(Stanowisko, MessagesAreShownOneAtATimeAtNoMoreThanX1) {
  TStacja& s = Utworz();
  std::vector<std::string> pokazane;
  std::vector<int> pozycje;
  s.PokazKomunikat = [&](const TKomunikat& k) {
    pokazane.push_back(k.Tytul);
    pozycje.push_back(s.TrackBar1.Pozycja());
    s.Timer1Timer();  // the window's timer fires while a box is open: nothing more is shown
    if (k.Tytul == "A") s.DodajKomunikat("C", "dodany w trakcie");
  };
  std::string podane = "Zieliński";
  bool ok = true;
  s.PytajONazwisko = [&](std::string& n) {
    pokazane.push_back("ustawnazwisko");
    n = podane;
    return ok;
  };
  s.DodajKomunikat("A", "pierwszy");
  s.DodajKomunikat("B", "drugi");
  s.TrackBar1.UstawPozycje(5);
  s.Timer1Timer();
  EXPECT_EQ(pokazane, (std::vector<std::string>{"ustawnazwisko", "A", "B", "C"}));
  EXPECT_EQ(pozycje, (std::vector<int>{2, 2, 2}));
  EXPECT_TRUE(s.KolejkaKomunikatow.empty());
  EXPECT_EQ(s.Ustawienia.Nazwisko, "Zieliński");
  EXPECT_TRUE(s.OknoOk);

  // A slower speed stays; a surname dialog left without OK, or empty, gives the default surname.
  struct {
    std::string tekst;
    bool ok;
  } odpowiedzi[] = {{"Nowak", false}, {"", true}};
  for (const auto& o : odpowiedzi) {
    s.TrackBar1.UstawPozycje(1);
    podane = o.tekst;
    ok = o.ok;
    s.DodajKomunikat("ustawnazwisko", "");
    s.Timer1Timer();
    EXPECT_EQ(s.Ustawienia.Nazwisko, NazwiskoDomyslne);
    EXPECT_EQ(s.TrackBar1.Pozycja(), 1);
  }
}

TEST_F(Stanowisko, SettingsDialogWritesWhatItShouldAndStartKeysStay) {
  Ustawienia("[Debugowanie]\r\nStart=2 10:00\r\nZapis=2 11:00\r\nRozklad=plik.txt\r\n"
             "[Ustawienia]\r\nUsterki=7\r\n");
  TStacja& s = Utworz();
  EXPECT_EQ(s.Ustawienia.Usterki, 0);  // start-file mode
  s.UstawGlosnosc(3);
  s.UstawRuchDod(8);
  TDaneUstawien d;
  d.Nazwisko = "Wiśniewski";
  d.PotwTel = false;
  d.BezzwlUsuwUst = true;
  d.ZapisujStan = true;
  d.MinutyZapisu = "abc";  // not a number: autosave off
  ASSERT_TRUE(s.Button2ClickUstawien(d));
  EXPECT_EQ(s.Ustawienia.ZapisujCo, 0);
  EXPECT_EQ(s.GlosnoscPrzedWyl, 3);

  TStacja& r = Utworz();
  EXPECT_EQ(r.Ustawienia.Nazwisko, "Wiśniewski");
  EXPECT_FALSE(r.Ustawienia.PotwTel);
  EXPECT_TRUE(r.Ustawienia.BezzwlUsuwUst);
  EXPECT_EQ(r.Ustawienia.Glosnosc, 3);
  EXPECT_EQ(r.NadpisaniaStartowe.ZPliku.RuchDod, 8);  // changed in the dialog: written
  EXPECT_EQ(r.Ustawienia.Start, "2 10:00");
  EXPECT_EQ(r.Ustawienia.Rozklad, "plik.txt");
  // Still standing at the mode's values: the file keeps its own.
  EXPECT_EQ(r.NadpisaniaStartowe.ZPliku.Usterki, 7);
  EXPECT_EQ(r.NadpisaniaStartowe.ZPliku.ZapisujCo, 15);

  // A file that cannot be written is not reported as saved.
  fs::remove(PlikIni());
  fs::create_directories(PlikIni());
  EXPECT_FALSE(r.Button2ClickUstawien(d));

  d.ZapisujStan = false;
  d.MinutyZapisu = "20";
  r.Button1ClickUstawien(d);
  EXPECT_EQ(r.Ustawienia.ZapisujCo, 0);
  d.ZapisujStan = true;
  r.Button1ClickUstawien(d);
  EXPECT_EQ(r.Ustawienia.ZapisujCo, 20);
}

}  // namespace
}  // namespace lumo
