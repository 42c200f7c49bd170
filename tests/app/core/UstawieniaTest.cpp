/*
 * Checks how station settings survive a trip through an INI file and how start keys of the form
 * "day hh:mm" become fractions of a day. The fixture gives a test its own temporary folder, writes
 * raw text there and reads it back into a fresh settings object. The override test has a strict
 * order: settings are read, CzytajCzasyStartowe changes them in place and fills the override
 * record, and that same record goes to ZapiszUstawienia so the file keeps the user's values. The
 * time key tests work on strings in memory and need no folder.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/core/Ustawienia.h"
#include "platform/Ini.h"
#include "platform/Pliki.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

class UstawieniaPlik : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name in the path keeps tests of this fixture apart, and clearing the folder first
    // removes what an interrupted run may have left behind.
    katalog_ = fs::temp_directory_path() /
               ("lumo_ustawienia_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(katalog_);
    fs::create_directories(katalog_);
    sciezka_ = (katalog_ / "lumo.ini").string();
  }
  // Runs after a failed ASSERT too; the recursive removal also copes with the test that puts a
  // folder at the file's path.
  void TearDown() override { fs::remove_all(katalog_); }
  void Zapisz(const std::string& tresc) {
    // Binary mode keeps the \r\n in the test strings as written on platforms that translate line
    // ends.
    std::ofstream f(sciezka_, std::ios::binary);
    f << tresc;
  }
  // Starts from a newly constructed object, so a key absent from the file shows up as its default
  // rather than as a value from an earlier read.
  TUstawienia Czytaj() {
    TUstawienia u;
    TPlikIni ini(sciezka_);
    WczytajUstawienia(ini, u);
    return u;
  }
  // The literals pin the defaults themselves: changing one in TUstawienia fails here. Only
  // Nazwisko is compared with a fresh object.
  static void OczekujDomyslnych(const TUstawienia& u) {
    TUstawienia d;
    EXPECT_EQ(u.Nazwisko, d.Nazwisko);
    EXPECT_EQ(u.ZapisujCo, 15);
    EXPECT_FALSE(u.BezzwlUsuwUst);
    EXPECT_TRUE(u.PotwTel);
    EXPECT_FALSE(u.BezTelKoniec);
    EXPECT_FALSE(u.BezPowtTel);
    EXPECT_EQ(u.Glosnosc, 10);
    EXPECT_FALSE(u.WylDzw);
    EXPECT_EQ(u.Usterki, 5);
    EXPECT_EQ(u.RuchDod, 5);
    EXPECT_EQ(u.Opoznienia, 5);
    EXPECT_TRUE(u.Logowanie);
    EXPECT_FALSE(u.DebugTSRK);
    EXPECT_EQ(u.Start, "");
    EXPECT_EQ(u.Zapis, "");
    EXPECT_EQ(u.Rozklad, "");
  }
  fs::path katalog_;
  std::string sciezka_;
};

TEST_F(UstawieniaPlik, MissingEmptyGarbledOrUnreadableFileGivesTheDefaults) {
  SCOPED_TRACE("missing");
  // Has to come before the first Zapisz, while the folder is still empty.
  OczekujDomyslnych(Czytaj());
  {
    SCOPED_TRACE("empty");
    Zapisz("");
    OczekujDomyslnych(Czytaj());
  }
  {
    SCOPED_TRACE("garbled");
    std::string smieci;
    // 7919 is odd, so the sequence runs through each of the 256 byte values, NUL and line ends
    // included, 16 times in 4096 steps, and is the same on each run.
    for (int i = 0; i < 4096; ++i) smieci += static_cast<char>((i * 7919 + 13) % 256);
    Zapisz(smieci + "\n[Ustawienia\nGlosnosc\n=3\n\x01\x02[]=");
    OczekujDomyslnych(Czytaj());
  }
  {
    SCOPED_TRACE("values that are not numbers");
    Zapisz("[Ustawienia]\r\nGlosnosc=abc\r\nZapisujCo=\r\nPotwTel=tak\r\nUsterki=5x\r\n");
    OczekujDomyslnych(Czytaj());
  }
  {
    SCOPED_TRACE("unreadable: a folder where the file should be");
    // The file from the previous case must go first, since a directory cannot be created over a
    // regular file.
    fs::remove(sciezka_);
    fs::create_directories(sciezka_);
    OczekujDomyslnych(Czytaj());
  }
}

TEST_F(UstawieniaPlik, WrittenSettingsReadBackAndStartZapisRozkladAreNeverWritten) {
  // The file starts with a comment and two keys that u leaves empty, so a write that rebuilt the
  // file from u would lose them. The numbers and flags set below differ from the defaults, so
  // reading them back proves they were written.
  Zapisz("; moje uwagi\r\n[Debugowanie]\r\nStart=3 08:30\r\nRozklad=/tmp/r.txt\r\n");
  TUstawienia u;
  u.Nazwisko = "Żółkiewski";
  u.ZapisujCo = 7;
  u.BezzwlUsuwUst = true;
  u.PotwTel = false;
  u.BezTelKoniec = true;
  u.BezPowtTel = true;
  u.Glosnosc = 3;
  u.WylDzw = true;
  u.Usterki = 0;
  u.RuchDod = 9;
  u.Opoznienia = 1;
  u.Logowanie = false;
  u.DebugTSRK = true;
  u.Zapis = "1 00:00";  // held in memory, must not reach the file
  ASSERT_TRUE(ZapiszUstawienia(sciezka_, u, TNadpisaniaStartowe{}));

  TUstawienia r = Czytaj();
  EXPECT_EQ(r.Nazwisko, "Żółkiewski");
  EXPECT_EQ(r.ZapisujCo, 7);
  EXPECT_TRUE(r.BezzwlUsuwUst);
  EXPECT_FALSE(r.PotwTel);
  EXPECT_TRUE(r.BezTelKoniec);
  EXPECT_TRUE(r.BezPowtTel);
  EXPECT_EQ(r.Glosnosc, 3);
  EXPECT_TRUE(r.WylDzw);
  EXPECT_EQ(r.Usterki, 0);
  EXPECT_EQ(r.RuchDod, 9);
  EXPECT_EQ(r.Opoznienia, 1);
  EXPECT_FALSE(r.Logowanie);
  EXPECT_TRUE(r.DebugTSRK);
  // What the user keeps in the file himself stays as it was.
  EXPECT_EQ(r.Start, "3 08:30");
  EXPECT_EQ(r.Rozklad, "/tmp/r.txt");
  EXPECT_EQ(r.Zapis, "");
  // The comment line is invisible to the settings reader, so the raw text is searched for it.
  auto tekst = CzytajPlikTekstowy(sciezka_);
  ASSERT_TRUE(tekst);
  EXPECT_NE(tekst->find("; moje uwagi"), std::string::npos);
}

// The clamp must work on the full integer before any narrowing: 260 cut to a byte would be 4, a
// valid level, instead of the expected 10, and -1 would become 255 and clamp to 10 instead of 0.
TEST_F(UstawieniaPlik, LevelsAreClampedAsWholeNumbers) {
  struct {
    const char* wartosc;
    int poziom;
  } przypadki[] = {{"260", 10}, {"300", 10}, {"11", 10}, {"10", 10}, {"7", 7},
                   {"0", 0},    {"-1", 0},   {"-300", 0}, {"2147483647", 10}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.wartosc);
    Zapisz(std::string("[Ustawienia]\r\nGlosnosc=") + p.wartosc + "\r\nUsterki=" + p.wartosc +
           "\r\nRuchDod=" + p.wartosc + "\r\nOpoznienia=" + p.wartosc + "\r\n");
    TUstawienia u = Czytaj();
    EXPECT_EQ(u.Glosnosc, p.poziom);
    EXPECT_EQ(u.Usterki, p.poziom);
    EXPECT_EQ(u.RuchDod, p.poziom);
    EXPECT_EQ(u.Opoznienia, p.poziom);
  }
  EXPECT_EQ(PrzytnijPoziom(260), 10);
  EXPECT_EQ(PrzytnijPoziom(-256), 0);
}

TEST_F(UstawieniaPlik, StartFileOverridesStayInMemoryWhenTheSettingsAreWrittenBack) {
  Zapisz(
      "[Ustawienia]\r\nUsterki=7\r\nRuchDod=2\r\nOpoznienia=8\r\nZapisujCo=30\r\nBezTelKoniec=1\r\n"
      "BezPowtTel=1\r\n[Debugowanie]\r\nLogowanie=1\r\nZapis=6 18:00\r\n");
  TUstawienia u = Czytaj();
  TNadpisaniaStartowe nad;
  TCzasyStartowe cz = CzytajCzasyStartowe(u, nad);
  ASSERT_TRUE(nad.Aktywne);
  // Day 6 counts as 5 whole days and 18:00 is 18/24 = 0.75, which gives 5.75.
  EXPECT_DOUBLE_EQ(cz.CzasZapisuStartowego, 5.75);
  EXPECT_EQ(u.Usterki, 0);
  EXPECT_EQ(u.RuchDod, 10);
  EXPECT_EQ(u.Opoznienia, 0);
  EXPECT_EQ(u.ZapisujCo, 0);
  EXPECT_FALSE(u.Logowanie);
  EXPECT_FALSE(u.BezTelKoniec);
  EXPECT_FALSE(u.BezPowtTel);

  // The override had set this to 0, so 3 marks a later change and must reach the file. Usterki,
  // RuchDod and ZapisujCo still hold the overrides 0, 10 and 0, and the file must keep 7, 2 and
  // 30.
  u.Opoznienia = 3;  // changed by the user in the dialog: that one is his to keep
  ASSERT_TRUE(ZapiszUstawienia(sciezka_, u, nad));
  TUstawienia r = Czytaj();
  EXPECT_EQ(r.Usterki, 7);
  EXPECT_EQ(r.RuchDod, 2);
  EXPECT_EQ(r.Opoznienia, 3);
  EXPECT_EQ(r.ZapisujCo, 30);
  EXPECT_TRUE(r.Logowanie);
  EXPECT_TRUE(r.BezTelKoniec);
  EXPECT_TRUE(r.BezPowtTel);
}

// Values count days from midnight of day 1, so "3 08:30" is 2 + 8.5/24, about 2.354. A row tells
// apart a usable day (jest), a usable time as well (pelny) and a reported error (blad); a key can
// be ignored without an error.
TEST(KluczCzasu, DayAndTimeKeys) {
  const double h = 1.0 / 24;
  struct {
    const char* tekst;
    bool jest, pelny, blad;
    double wartosc;
  } przypadki[] = {
      {"3 08:30", true, true, false, 2 + 8.5 * h},
      {"3x08:30", true, true, false, 2 + 8.5 * h},
      {"1 00:00", true, true, false, 0},
      {"7 23:59:30", true, true, false, 6 + (23 * 3600 + 59 * 60 + 30) / 86400.0},
      {"3 99:99", true, false, false, 2},  // not a time: the day alone, at midnight
      {"5 ala ma", true, false, false, 4},
      {"0 08:30", false, false, false, -1},  // day 0: no day at all, no effect
      {"8 08:30", false, false, true, -1},  // would put the clock at day 7
      {"9 12:00", false, false, true, -1},
      {"x 08:30", false, false, false, -1},  // not a day: no effect
      {"3 8", false, false, false, -1},      // too short
      {"", false, false, false, -1},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.tekst);
    TKluczCzasu k = CzytajKluczCzasu(p.tekst, "Start");
    EXPECT_EQ(k.Jest, p.jest);
    EXPECT_EQ(k.Pelny, p.pelny);
    EXPECT_EQ(!k.Blad.empty(), p.blad);
    if (p.jest) {
      // The tolerance is in days, so 1e-9 is under a tenth of a millisecond.
      EXPECT_NEAR(k.Wartosc, p.wartosc, 1e-9);
    }
    if (p.blad) {
      EXPECT_NE(k.Blad.find("„Start”"), std::string::npos);
    }
  }
}

TEST(KluczCzasu, DescriptionAndStartFileMode) {
  TUstawienia u;
  u.Start = "3 08:30";
  TNadpisaniaStartowe nad;
  TCzasyStartowe cz = CzytajCzasyStartowe(u, nad);
  EXPECT_EQ(cz.Opis, "start od 3 08:30");
  EXPECT_NEAR(cz.CzasStartu, 2 + 8.5 / 24, 1e-9);
  EXPECT_EQ(cz.CzasZapisuStartowego, -1);
  // A start time alone leaves the overrides off, so the fault level keeps its default 5.
  EXPECT_FALSE(nad.Aktywne);
  EXPECT_EQ(u.Usterki, 5);

  u = TUstawienia{};
  u.Start = "1 06:00";
  u.Zapis = "1 07:00";
  cz = CzytajCzasyStartowe(u, nad);
  EXPECT_EQ(cz.Opis, "start od 1 06:00, automatyczny zapis o 1 07:00");
  EXPECT_TRUE(nad.Aktywne);

  // A "Zapis" with the day alone sets the moment but neither the mode's overrides nor a description.
  u = TUstawienia{};
  // The previous call left Aktywne set, so both the record and the settings are renewed before
  // checking that this key does not activate it.
  nad = TNadpisaniaStartowe{};
  u.Zapis = "2 pózno";
  cz = CzytajCzasyStartowe(u, nad);
  EXPECT_EQ(cz.CzasZapisuStartowego, 1);
  EXPECT_EQ(cz.Opis, "");
  EXPECT_FALSE(nad.Aktywne);
  EXPECT_EQ(u.Usterki, 5);

  u = TUstawienia{};
  u.Start = "8 06:00";
  u.Zapis = "9 06:00";
  cz = CzytajCzasyStartowe(u, nad);
  EXPECT_EQ(cz.CzasStartu, -1);
  EXPECT_EQ(cz.CzasZapisuStartowego, -1);
  // Each rejected key adds its own error, Start's before Zapis's, hence index 1 below.
  ASSERT_EQ(cz.Bledy.size(), 2u);
  EXPECT_NE(cz.Bledy[1].Tekst.find("„Zapis”"), std::string::npos);
}

TEST(SciezkaUstawien, WritingCreatesTheConfigFolder) {
  fs::path baza = fs::temp_directory_path() / "lumo_xdg_test";
  // The folder name is fixed, so leftovers must go first; otherwise an existing folder would hide
  // a failure to create the two missing levels.
  fs::remove_all(baza);
  std::string sciezka = (baza / "lumo" / "lumo.ini").string();
  TUstawienia u;
  u.Glosnosc = 4;
  ASSERT_TRUE(ZapiszUstawienia(sciezka, u, TNadpisaniaStartowe{}));
  TPlikIni ini(sciezka);
  TUstawienia r;
  WczytajUstawienia(ini, r);
  EXPECT_EQ(r.Glosnosc, 4);
  fs::remove_all(baza);
}

}  // namespace
}  // namespace lumo
