// The state file of the whole station: its frame, the host's sections, a save followed by a load
// giving the same bytes, refused files leaving the running simulation exactly as it was, start
// states, and the atomic write.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>

#include "Stanowisko.h"
#include "app/core/Autozapis.h"
#include "app/core/Ewidencja.h"
#include "app/core/StanSymulacji.h"
#include "app/core/Usterki.h"
#include "dyspozytor/Dzien.h"
#include "engine/TSRK.h"
#include "interlocking/Rejestr.h"
#include "interlocking/StanUZK.h"
#include "interlocking/TablicePrzebiegow.h"
#include "interlocking/TZaleznosci.h"
#include "planview/StanWidoku.h"
#include "platform/Losowanie.h"
#include "platform/Czas.h"
#include "platform/Pliki.h"
#include "posts/TPostR.h"

namespace lumo {
namespace {

const std::string Znacznik = "lumo_tf_11";

// Where each stretch of a file lies, by writing them one by one.
struct TMiejsce {
  std::string Nazwa;
  size_t Od = 0, Do = 0;
};
std::vector<TMiejsce> Miejsca(TStacja& s) {
  std::vector<TMiejsce> m;
  size_t poz = 4 + Znacznik.size();
  for (const TOdcinekStanu& o : OdcinkiStanu()) {
    TZapisStrumienia z;
    o.Zapisz(s, z);
    m.push_back({o.Nazwa, poz, poz + z.Rozmiar()});
    poz += z.Rozmiar();
  }
  return m;
}
const TMiejsce& Miejsce(const std::vector<TMiejsce>& m, const std::string& nazwa) {
  for (const TMiejsce& x : m)
    if (x.Nazwa == nazwa) return x;
  throw std::logic_error("no section " + nazwa);
}

// The section where two files first differ, "" when they are the same.
std::string RoznicaSekcji(TStacja& s, const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a == b) return "";
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  for (const TMiejsce& m : Miejsca(s))
    if (i >= m.Od && i < m.Do) return m.Nazwa + " +" + std::to_string(i - m.Od);
  return "byte " + std::to_string(i);
}

void WpiszInt(std::vector<uint8_t>& p, size_t poz, int32_t v) { std::memcpy(&p[poz], &v, 4); }

// A station worked by the scripted dispatcher for a while: trains on the lines and at the
// platforms, routes, blocks, calls, running records. Made once, brought to x1 and saved.
class StanSymulacji : public Stanowisko {
 protected:
  static void SetUpTestSuite() {
    const fs::path katalog = fs::temp_directory_path() / ("lumo_stan_ruch_" + std::to_string(::getpid()));
    TDzien d(LUMO_DATA_DIR, katalog, 20240611, "1 05:00");
    d.Uruchom(200);
    d.S().Button2Click();
    ruch_ = d.S().ZapiszStan();
    ZwolnijLosowanie();
  }
  static std::vector<uint8_t> Ruch() { return ruch_; }

  // A fresh station that has loaded the busy one, without the load's log line.
  TStacja& ZRuchem() {
    TStacja& s = Utworz();
    Zapisz("ruch.sav", Ruch());
    EXPECT_TRUE(s.WczytajStanSymulacji(Plik("ruch.sav"), true)) << s.BladWczytania;
    s.LinieLogu.pop_back();  // "Wczytano stan symulacji"
    return s;
  }

  std::string Plik(const std::string& nazwa) const { return (Katalog() / nazwa).string(); }
  void Zapisz(const std::string& nazwa, const std::vector<uint8_t>& dane) const {
    ASSERT_TRUE(ZapiszPlik(Plik(nazwa), dane));
  }

  // Loads a file that must be refused: the report names `sekcja` (or is the bad-file text), is
  // logged under "ERR" and queued, nothing is logged as loaded, and once the report's own log line
  // and message are taken away the simulation saves to the very bytes it saved before.
  void Odrzucony(const std::vector<uint8_t>& plik, const std::string& sekcja) {
    TStacja& s = *stacja;
    const std::vector<uint8_t> przed = s.ZapiszStan();
    const size_t logu = s.LinieLogu.size(), komunikatow = s.KolejkaKomunikatow.size();
    Zapisz("zly.sav", plik);
    EXPECT_FALSE(s.WczytajStanSymulacji(Plik("zly.sav"), true));
    if (sekcja.empty())
      EXPECT_EQ(s.BladWczytania, "Nieprawidłowy plik.");
    else
      EXPECT_EQ(s.BladWczytania.rfind("Wystąpił błąd podczas odczytu stanu: " + sekcja, 0), 0u) << s.BladWczytania;
    ASSERT_EQ(s.LinieLogu.size(), logu + 1);
    EXPECT_NE(s.LinieLogu.back().find("[ERR] " + s.BladWczytania), std::string::npos);
    ASSERT_EQ(s.KolejkaKomunikatow.size(), komunikatow + 1);
    EXPECT_EQ(s.KolejkaKomunikatow.back().Tekst, s.BladWczytania);
    EXPECT_FALSE(s.SRK1->PetlaZablokowana());
    s.LinieLogu.pop_back();
    s.KolejkaKomunikatow.pop_back();
    EXPECT_EQ(s.ZapiszStan(), przed);
  }

 private:
  static inline std::vector<uint8_t> ruch_;
};

TEST_F(StanSymulacji, FileBeginsAndEndsWithTheMagicAndEmptyStringTakesFourZeroBytes) {
  TStacja& s = Utworz();
  const std::vector<uint8_t> p = s.ZapiszStan();
  std::vector<uint8_t> znacznik = {10, 0, 0, 0};
  znacznik.insert(znacznik.end(), Znacznik.begin(), Znacznik.end());
  ASSERT_GT(p.size(), 2 * znacznik.size());
  EXPECT_TRUE(std::equal(znacznik.begin(), znacznik.end(), p.begin()));
  EXPECT_TRUE(std::equal(znacznik.begin(), znacznik.end(), p.end() - znacznik.size()));

  // "ustawienia": 18 fixed bytes, the followed train's text (none yet: four zero bytes), the
  // surname, 13 fixed bytes.
  const TMiejsce u = Miejsce(Miejsca(s), "ustawienia");
  EXPECT_EQ(u.Do - u.Od, 18 + 4 + 4 + s.Ustawienia.Nazwisko.size() + 13);
  EXPECT_EQ(std::vector<uint8_t>(p.begin() + u.Od + 18, p.begin() + u.Od + 22), std::vector<uint8_t>(4, 0));
  // "dźwięk" is 41 bytes, "USRK" 174 + 84 + 4, "USRK - indywidualne" 1 + 1 + 28.
  const auto m = Miejsca(s);
  EXPECT_EQ(Miejsce(m, "dźwięk").Do - Miejsce(m, "dźwięk").Od, 41u);
  EXPECT_EQ(Miejsce(m, "USRK").Do - Miejsce(m, "USRK").Od, 174u + 84 + 4);
  EXPECT_EQ(Miejsce(m, "USRK - indywidualne").Do - Miejsce(m, "USRK - indywidualne").Od, 30u);
  EXPECT_EQ(m.back().Do + 4 + Znacznik.size(), p.size());
}

TEST_F(StanSymulacji, ABusyStationSavedAndLoadedSavesToTheSameBytes) {
  const std::vector<uint8_t> ruch = Ruch();
  // Into a fresh station, which then gives back every byte it took ...
  TStacja& s = Utworz();
  Zapisz("ruch.sav", ruch);
  ASSERT_TRUE(s.WczytajStanSymulacji(Plik("ruch.sav"), true)) << s.BladWczytania;
  // The load's own log line is the one thing added.
  EXPECT_NE(s.LinieLogu.back().find("[APP] Wczytano stan symulacji " + Plik("ruch.sav")), std::string::npos);
  s.LinieLogu.pop_back();
  EXPECT_EQ(RoznicaSekcji(s, s.ZapiszStan(), ruch), "");
  EXPECT_TRUE(s.BladWczytania.empty());
  // ... and a save and load of its own changes nothing either.
  s.ZapiszStanSymulacji(Plik("drugi.sav"));
  ASSERT_TRUE(s.WczytajStanSymulacji(Plik("drugi.sav"), true));
  s.LinieLogu.pop_back();  // "Wczytano stan symulacji"
  EXPECT_EQ(s.ZapiszStan(), *CzytajPlik(Plik("drugi.sav")));
  EXPECT_FALSE(Ruch().empty());
}

TEST_F(StanSymulacji, ALoadTakesTheSettingsViewTimetableAndRecordsAndFinishesAsAfterStartUp) {
  TStacja& s = Utworz();
  Zapisz("ruch.sav", Ruch());
  // What the busy station had that a fresh one has not.
  TStacja& t = s;
  const size_t zapisow = t.Ewidencja->Zapisy.size();
  t.Ustawienia.Nazwisko = "Nowak";
  t.TrackBar1.UstawPozycje(6);
  ASSERT_TRUE(t.WczytajStanSymulacji(Plik("ruch.sav"), true));
  EXPECT_EQ(t.Ustawienia.Nazwisko, NazwiskoDomyslne);
  EXPECT_EQ(t.Ustawienia.Usterki, 0);  // the dispatcher's run has random faults off
  EXPECT_NE(t.Ewidencja->Zapisy.size(), zapisow);
  EXPECT_GT(t.SRK1->Czas(), Godzin(6.5));
  EXPECT_GT(t.SRK1->LiczbaSkladow(), 0);
  // The speed comes back at x1, autosave counts from the loaded clock, and the start entries do
  // not ask to save for a minute.
  EXPECT_EQ(t.TrackBar1.Pozycja(), PozycjaTempaX1);
  EXPECT_EQ(t.SRK1->Tempo, 1.0f);
  EXPECT_EQ(t.NiedawnoZapisano, 60000);
  EXPECT_EQ(t.MinutaAutozapisu, MinutaTygodnia(t.SRK1->Czas()));
  // A loaded station runs on.
  for (int i = 0; i < 200; ++i) Tick();
  EXPECT_FALSE(t.SRK1->PetlaZablokowana());
}

TEST_F(StanSymulacji, ALoadedStationRunsOnAsTheOneThatWasSaved) {
  // The busy station saved at T and run on for three simulated minutes ...
  TStacja& a = ZRuchem();
  const std::vector<uint8_t> przy = a.ZapiszStan();
  const uint32_t ziarno = ZiarnoLosowania();
  const auto dalej = [this] {
    for (int i = 0; i < 18000; ++i) Tick();
  };
  dalej();
  const std::vector<uint8_t> poA = a.ZapiszStan();
  // ... and a fresh station that loads T and runs on the same way: the same bytes.
  TStacja& b = Utworz();
  Zapisz("przy.sav", przy);
  ASSERT_TRUE(b.WczytajStanSymulacji(Plik("przy.sav"), true));
  b.LinieLogu.pop_back();
  UstawZiarnoLosowania(ziarno);
  dalej();
  EXPECT_EQ(RoznicaSekcji(b, b.ZapiszStan(), poA), "");
  EXPECT_NE(poA, przy);
}

// A file whose light signal shows stop while its indication gives proceed (as a file may have it)
// loads drawing nothing from the random generator, as a file that agrees with itself does: the
// engine's lamps take the indication and report it, and the desk's repeaters and the interlocking
// follow the report without bulb trials or fault draws.
TEST_F(StanSymulacji, ALoadDrawsNothingThoughASignalsLampsStandAgainstItsIndication) {
  const int32_t a = IndeksElementu(ElSygnal, "A");
  for (const bool przeciw : {false, true}) {
    SCOPED_TRACE(przeciw ? "lamps against the indication" : "lamps as the indication lights");
    TStacja& s = Utworz();
    for (int i = 0; i < 10; ++i) Tick();
    ASSERT_NE(s.Ustawienia.Usterki, 0);
    TSygnalSw& sygnal = s.SRK1->FSygnalySw[a];
    const std::array<uint8_t, 9> lampy = sygnal.FlagiLamp;
    ASSERT_EQ(sygnal.Opoznienie, 0);
    // The pending indication's f1: proceed, which the lamps lit at stop do not show.
    if (przeciw) sygnal.Flagi[1] = true;
    Zapisz("lampy.sav", s.ZapiszStan());
    const uint32_t ziarno = ZiarnoLosowania();
    ASSERT_TRUE(s.WczytajStanSymulacji(Plik("lampy.sav"), true)) << s.BladWczytania;
    EXPECT_EQ(ZiarnoLosowania(), ziarno);
    EXPECT_EQ(s.SRK1->FSygnalySw[a].FlagiLamp != lampy, przeciw);
  }
}

// The timetable's texts are written from the bytes the save before kept of them: texts changed,
// trains gone and trains moved since give the bytes a station saving them the first time gives.
TEST_F(StanSymulacji, ATimetableChangedSinceTheLastSaveIsSavedAsItStands) {
  const auto zmien = [](TStacja& s) {
    ASSERT_GT(s.PociagiRozkladu.size(), 6u);
    s.PociagiRozkladu[1].Uwagi += " ż";
    s.PociagiRozkladu[2].Numer.back() ^= 1;  // as long, one byte other
    s.IndeksRozkladu[3].Postoje = "Łódź";
    std::swap(s.PociagiRozkladu[4], s.PociagiRozkladu[5]);
    s.PociagiRozkladu.pop_back();
  };
  TStacja& s = Utworz();
  s.ZapiszStan();
  zmien(s);
  const std::vector<uint8_t> p = s.ZapiszStan();
  const TMiejsce m = Miejsce(Miejsca(s), "rozkład");
  TStacja& t = Utworz();
  zmien(t);
  TZapisStrumienia z;
  ZapiszRozkladStanu(t, z);
  EXPECT_EQ(std::vector<uint8_t>(p.begin() + m.Od, p.begin() + m.Do), z.Dane());
}

TEST_F(StanSymulacji, HostSectionsComeBackThroughTheFile) {
  TStacja& s = Utworz();
  s.Widok->WidokX = 12.5f;
  s.Widok->WidokSkala = 2.0f;
  s.Widok->TekstSkladu = "Ł 12345";
  s.Widok->SledzenieSkladu = true;
  s.WidokRozkladu = 1;
  s.Ustawienia.ZapisujCo = 7;
  s.Pauza1Click();  // paused from x1
  s.DefektNaZadanie = true;
  s.DalejRASP = true;
  s.StronyRASP[2] = {"strona trzecia", "druga linia"};
  s.StanUZK->AktualnySlot = 3;
  s.StanUZK->czasUsterki = 4321;
  s.Usterki->ZgloszoneUsterki = {{2, 3}, {1, 0}};
  s.GrajaceFale[7] = 1;
  s.Ewidencja->Filtr = {3, 7, "12345"};
  // E's Sz lit with 1.5 s of its countdown left: the desk never counts down a dark one.
  s.Zaleznosci->CzasySz[4] = 1500;
  s.SRK1->UstawZezwolenieSw(tablice::Trasy[4].Sygnal, true, false, -1);
  const std::vector<uint8_t> p = s.ZapiszStan();
  Zapisz("a.sav", p);

  Utworz();
  TStacja& t = *stacja;
  ASSERT_TRUE(t.WczytajStanSymulacji(Plik("a.sav"), true)) << t.BladWczytania;
  EXPECT_EQ(t.Widok->WidokX, 12.5f);
  EXPECT_EQ(t.Widok->WidokSkala, 2.0f);
  EXPECT_EQ(t.Widok->TekstSkladu, "Ł 12345");
  EXPECT_TRUE(t.Widok->SledzenieSkladu);
  EXPECT_EQ(t.PozycjaPrzedPauza, PozycjaTempaX1);
  EXPECT_TRUE(t.PauzaZaznaczona);
  EXPECT_EQ(t.TrackBar1.Pozycja(), 0);  // saved standing, loaded standing
  EXPECT_EQ(t.SRK1->Tempo, 0.0f);
  EXPECT_EQ(t.WidokRozkladu, 1);
  EXPECT_EQ(t.Ustawienia.ZapisujCo, 7);
  EXPECT_TRUE(t.DefektNaZadanie);
  EXPECT_TRUE(t.DalejRASP);
  EXPECT_EQ(t.RASPMemo, (std::vector<std::string>{"strona trzecia", "druga linia"}));
  EXPECT_EQ(t.StanUZK->czasUsterki, 4321);
  EXPECT_EQ(t.Usterki->ZgloszoneUsterki, (std::vector<std::pair<int32_t, int32_t>>{{2, 3}, {1, 0}}));
  EXPECT_EQ(t.GrajaceFale[7], 1);
  EXPECT_EQ(t.Ewidencja->Filtr.Numer, "12345");
  EXPECT_EQ(t.Zaleznosci->CzasySz[4], 1500);
  EXPECT_TRUE(t.SRK1->SygnalSz(tablice::Trasy[4].Sygnal));
  t.LinieLogu.pop_back();
  EXPECT_EQ(t.ZapiszStan(), p);
}

TEST_F(StanSymulacji, EverySectionCutShortIsRefusedNamingItAndChangesNothing) {
  TStacja& s = ZRuchem();
  const std::vector<uint8_t> ruch = Ruch();
  const auto miejsca = Miejsca(s);
  for (const TMiejsce& m : miejsca) {
    for (size_t ciecie : {m.Od + 1, (m.Od + m.Do) / 2, m.Do - 1}) {
      if (ciecie <= m.Od || ciecie >= m.Do) continue;
      SCOPED_TRACE(m.Nazwa + " cut at " + std::to_string(ciecie - m.Od));
      Odrzucony(std::vector<uint8_t>(ruch.begin(), ruch.begin() + static_cast<long>(ciecie)), m.Nazwa);
      // From the first neighbouring post to the crossing keeper the report suspects the timetable.
      const bool posterunek = m.Nazwa == "Wilamowice" || m.Nazwa == "Vezuzu" || m.Nazwa == "TestowoW" ||
                              m.Nazwa == "TestowoZ" || m.Nazwa == "PostSKPTW";
      EXPECT_EQ(s.BladWczytania.find("Błąd może być spowodowany modyfikacją pliku rozkładu") != std::string::npos,
                posterunek);
    }
  }
  // Cut in the trailer, or missing it altogether.
  Odrzucony(std::vector<uint8_t>(ruch.begin(), ruch.end() - 3), "niewłaściwa struktura pliku");
  Odrzucony(std::vector<uint8_t>(ruch.begin(), ruch.end() - 14), "niewłaściwa struktura pliku");
  // The detail names the error's class and message.
  EXPECT_NE(s.BladWczytania.find(" (klasa wyjątku: \"lumo::TBladStrumienia\", komunikat: \"Nieoczekiwany koniec pliku stanu.\")"),
            std::string::npos)
      << s.BladWczytania;
}

TEST_F(StanSymulacji, CorruptedCountsAndIndicesAreRefusedNamingTheirSection) {
  TStacja& s = ZRuchem();
  const std::vector<uint8_t> ruch = Ruch();
  const auto m = Miejsca(s);
  const size_t ustawienia = Miejsce(m, "ustawienia").Od, log = Miejsce(m, "debuglog").Od;
  const size_t rozklad = Miejsce(m, "rozkład").Od, usterki = Miejsce(m, "usterki, przyciski").Od;
  const size_t uzk = Miejsce(m, "USRK - indywidualne").Od;
  // The running records' count within "rozkład".
  const size_t zapisy = [&] {
    TZapisStrumienia w;
    ZapiszRozkladStanu(s, w);
    // The count of the running records stands 4 + 72 n + 4 + 4 + 4 + 4 + filter-text bytes from
    // the end of the section.
    const size_t n = s.Ewidencja->Zapisy.size();
    return w.Rozmiar() - (4 + 72 * n + 16 + s.Ewidencja->Filtr.Numer.size());
  }();
  ASSERT_GT(s.Ewidencja->Zapisy.size(), 0u);

  struct TUszkodzenie {
    const char* Sekcja;
    std::function<void(std::vector<uint8_t>&)> Zmien;
  };
  const TUszkodzenie uszkodzenia[] = {
      {"", [](auto& p) { p[5] = 'x'; }},
      {"", [](auto& p) { WpiszInt(p, 0, 0x7fffffff); }},
      {"ustawienia", [&](auto& p) { WpiszInt(p, ustawienia + 18, 0x7fffffff); }},
      {"ustawienia", [&](auto& p) { WpiszInt(p, ustawienia + 12, 10); }},  // pause position past the slider
      {"ustawienia", [&](auto& p) { p[ustawienia + 16] = 2; }},            // a flag that is neither 0 nor 1
      {"ustawienia", [&](auto& p) { p[Miejsce(m, "ustawienia").Do - 1] = 11; }},  // a level past 10
      {"debuglog", [&](auto& p) { WpiszInt(p, log, 0x7fffffff); }},
      {"debuglog", [&](auto& p) { WpiszInt(p, log, -1); }},
      {"rozkład", [&](auto& p) { WpiszInt(p, rozklad, 0x10000000); }},
      {"rozkład", [&](auto& p) { WpiszInt(p, rozklad + zapisy, 0x7fffffff); }},
      {"rozkład", [&](auto& p) { WpiszInt(p, rozklad + zapisy + 4, 100000); }},  // a train past the timetable
      {"rozkład", [&](auto& p) { p[rozklad + zapisy + 4 + 12] = 7; }},            // day 7
      {"usterki, przyciski", [&](auto& p) { WpiszInt(p, usterki + 12, 0x7fffffff); }},
      // The fault timers: the trial interval, the fitter's time and the seal time, each past what
      // the fault cycle counts without overflow.
      {"usterki, przyciski", [&](auto& p) { WpiszInt(p, usterki, INT32_MIN); }},
      {"usterki, przyciski", [&](auto& p) { WpiszInt(p, usterki + 4, 0x7fffffff); }},
      {"usterki, przyciski", [&](auto& p) { WpiszInt(p, usterki + 4, -1); }},
      {"usterki, przyciski", [&](auto& p) { WpiszInt(p, usterki + 8, INT32_MIN); }},
      {"usterki, przyciski", [&](auto& p) {
         // a reported fault in list 5: the list count made 1 over the first 8 bytes of what follows
         std::vector<uint8_t> r(8);
         WpiszInt(r, 0, 5);
         p.insert(p.begin() + static_cast<long>(usterki + 16), r.begin(), r.end());
         WpiszInt(p, usterki + 12, s.Usterki->ZgloszoneUsterki.empty() ? 1 : int32_t(s.Usterki->ZgloszoneUsterki.size() + 1));
       }},
      {"usterki, przyciski", [&](auto& p) {
         // the traction defect request unlike the one of "debuglog"
         p[usterki + 16 + 8 * s.Usterki->ZgloszoneUsterki.size()] ^= 1;
       }},
      {"usterki, przyciski", [&](auto& p) {
         // the monitoring record's page 9
         p[usterki + 16 + 8 * s.Usterki->ZgloszoneUsterki.size() + 1] = 9;
       }},
      {"USRK - indywidualne", [&](auto& p) { WpiszInt(p, uzk + 2 + 8 + 16, 7); }},  // fault variant 7
      {"niewłaściwa struktura pliku", [](auto& p) { p.push_back(0); }},
      {"niewłaściwa struktura pliku", [](auto& p) { p[p.size() - 1] = 'X'; }},
  };
  for (const TUszkodzenie& u : uszkodzenia) {
    SCOPED_TRACE(u.Sekcja);
    std::vector<uint8_t> p = ruch;
    u.Zmien(p);
    Odrzucony(p, u.Sekcja);
  }
}

TEST_F(StanSymulacji, MissingFileIsRefusedInTheProgramsWords) {
  TStacja& s = Utworz();
  const std::vector<uint8_t> przed = s.ZapiszStan();
  EXPECT_FALSE(s.WczytajStanSymulacji(Plik("brak.sav"), true));
  EXPECT_EQ(s.BladWczytania, "Nie można odczytać pliku „" + Plik("brak.sav") + "”.");
  EXPECT_FALSE(s.WczytajStanSymulacji("START9", false));
  // Two reports logged and queued, nothing else.
  s.LinieLogu.resize(s.LinieLogu.size() - 2);
  s.KolejkaKomunikatow.resize(s.KolejkaKomunikatow.size() - 2);
  EXPECT_EQ(s.ZapiszStan(), przed);
}

TEST_F(StanSymulacji, AStartStateKeepsTheUsersSettingsAndViewAndTrimsTheRecords) {
  TStacja& s = Utworz();
  Zapisz("ruch.sav", Ruch());
  s.Ustawienia.Nazwisko = "Nowak";
  s.Ustawienia.Glosnosc = 3;
  s.Widok->WidokX = 99.0f;
  s.Ewidencja->Filtr = {4, 8, "555"};
  s.TrackBar1.UstawPozycje(3);
  ASSERT_TRUE(s.WczytajStanSymulacji(Plik("ruch.sav"), false)) << s.BladWczytania;
  EXPECT_EQ(s.Ustawienia.Nazwisko, "Nowak");
  EXPECT_EQ(s.Ustawienia.Glosnosc, 3);
  EXPECT_EQ(s.Widok->WidokX, 99.0f);
  EXPECT_EQ(s.Ewidencja->Filtr.Numer, "555");
  EXPECT_EQ(s.Ewidencja->Filtr.Rodzaj, 4);
  // The speed stays where the user has it.
  EXPECT_EQ(s.TrackBar1.Pozycja(), 3);
  EXPECT_EQ(s.SRK1->Tempo, 2.0f);
  // Only the running records that took a report stay, none selected, gone over at the next tick.
  for (const TZapisRuchu& z : s.Ewidencja->Zapisy) {
    EXPECT_TRUE(z.Aktywny);
    EXPECT_FALSE(z.Wybrany);
  }
  EXPECT_EQ(s.Ewidencja->OdswiezSEPE, 1);
  EXPECT_TRUE(WLogu("[APP] Wczytano stan symulacji " + Plik("ruch.sav")));
}

TEST_F(StanSymulacji, SavingIsAtomicAndARead_onlyFileIsRefused) {
  TStacja& s = Utworz();
  const std::string plik = Plik("stan.sav");
  s.ZapiszStanSymulacji(plik);
  EXPECT_EQ(*CzytajPlik(plik), s.ZapiszStan());
  // A read-only file stays as it was, and the user is told why.
  for (int i = 0; i < 100; ++i) Tick();
  const std::vector<uint8_t> stary = *CzytajPlik(plik);
  ASSERT_EQ(::chmod(plik.c_str(), 0444), 0);
  try {
    s.ZapiszStanSymulacji(plik);
    ADD_FAILURE() << "a read-only file was written";
  } catch (const TBladZapisuStanu& e) {
    EXPECT_EQ(std::string(e.what()), "Plik „" + plik + "” jest tylko do odczytu; stanu symulacji nie zapisano.");
  }
  EXPECT_EQ(*CzytajPlik(plik), stary);
  ::chmod(plik.c_str(), 0644);
  // A folder that is not there.
  const std::string brak = Plik("nie/ma/stan.sav");
  EXPECT_THROW(s.ZapiszStanSymulacji(brak), TBladZapisuStanu);
  // Nothing half-written is left beside the file.
  size_t plikow = 0;
  for (const auto& e : fs::directory_iterator(Katalog())) plikow += e.path().filename() != "lumo.ini";
  EXPECT_EQ(plikow, 1u);
  // The hourglass shows while the file is written and is taken away after.
  std::vector<bool> klepsydra;
  s.OnKlepsydra = [&](bool z) { klepsydra.push_back(z); };
  s.ZapiszStanSymulacji(plik);
  s.WczytajStanSymulacji(plik, true);
  EXPECT_EQ(klepsydra, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace lumo
