// The saves the host makes by itself: the autosave every few simulated minutes and the start file
// of the start-file creation mode, both into the saves folder.
#include <gtest/gtest.h>

#include <set>

#include "Stanowisko.h"
#include "app/core/Autozapis.h"
#include "engine/TSRK.h"
#include "platform/Czas.h"

namespace lumo {
namespace {

std::vector<int32_t> MinutyZapisow(int32_t co, int32_t start, int32_t minut) {
  std::vector<int32_t> w;
  int32_t ostatnia = start;
  for (int32_t m = start; m < start + minut; ++m) {
    const int32_t mt = m % MinutTygodnia;
    if (AutozapisNalezny(co, mt, ostatnia)) {
      ostatnia = mt;
      w.push_back(mt);
    }
  }
  return w;
}

TEST(Autozapis, SavesInTheMinutesItsPeriodGivesAndKeepsOnPastTheHour) {
  // 7: minutes 0, 7, ..., 56 of each hour, the gap across the full hour 4 minutes.
  std::vector<int32_t> co7;
  for (int32_t h : {0, 60})
    for (int32_t m = 0; m < 60; m += 7) co7.push_back(h + m);
  co7.push_back(120);
  co7.erase(co7.begin());  // not in the minute of the start
  EXPECT_EQ(MinutyZapisow(7, 0, 121), co7);
  EXPECT_EQ(MinutyZapisow(15, 3, 60), (std::vector<int32_t>{15, 30, 45, 60}));
  // An hour or more goes on saving after its first save.
  EXPECT_EQ(MinutyZapisow(60, 10, 240), (std::vector<int32_t>{60, 120, 180, 240}));
  EXPECT_EQ(MinutyZapisow(90, 0, 300), (std::vector<int32_t>{90, 180, 270}));
  // Round the end of the week into Monday.
  EXPECT_EQ(MinutyZapisow(15, MinutTygodnia - 20, 40), (std::vector<int32_t>{MinutTygodnia - 15, 0, 15}));
  EXPECT_TRUE(MinutyZapisow(0, 0, 1000).empty());
  EXPECT_TRUE(MinutyZapisow(-5, 0, 1000).empty());
}

TEST(Autozapis, FileNamesOfTheAutosaveAndTheStartFile) {
  EXPECT_EQ(NazwaAutozapisu(KodujCzas(6, 5, 0)), "stan0605.sav");
  EXPECT_EQ(NazwaAutozapisu(3 + KodujCzas(23, 59, 59, 400)), "stan2359.sav");
  EXPECT_EQ(NazwaPlikuStartowego(5 + KodujCzas(18, 0, 0)), "so1800.sav");
  const char* dni[] = {"pn", "wt", "sr", "cz", "pt", "so", "nd"};
  for (int d = 0; d < 7; ++d) EXPECT_EQ(NazwaStartowa(d + KodujCzas(7, 30, 0)), std::string(dni[d]) + "0730");
  EXPECT_EQ(MinutaTygodnia(6 + KodujCzas(23, 59, 0)), MinutTygodnia - 1);
}

TEST(Autozapis, StartFileMomentIsMetOnceAndRoundTheWeek) {
  const double s = 1.0 / 86400;
  const double z = 5 + KodujCzas(18, 0, 0);
  EXPECT_TRUE(CelBlisko(z - 30 * s, z, 60 * s));
  EXPECT_FALSE(CelBlisko(z - 30 * s, z, 10 * s));
  EXPECT_FALSE(CelBlisko(z, z, 60 * s));
  EXPECT_TRUE(CelOsiagniety(z - s, z, z));
  EXPECT_FALSE(CelOsiagniety(z, z + s, z));
  // Monday 00:00: near from Sunday night, met when the clock comes round.
  EXPECT_TRUE(CelBlisko(7 - 5 * s, 0, 10 * s));
  EXPECT_TRUE(CelOsiagniety(-s, s, 0));  // the tick's start lies before the clock came round
  EXPECT_FALSE(CelOsiagniety(s, 2 * s, 0));
  // A moment just before the week's end, met after the clock came round.
  EXPECT_TRUE(CelOsiagniety(-2 * s, s, 7 - s));
}

std::set<std::string> Pliki(const fs::path& folder) {
  std::set<std::string> w;
  if (fs::is_directory(folder))
    for (const auto& p : fs::directory_iterator(folder)) w.insert(p.path().filename().string());
  return w;
}

TEST_F(Stanowisko, AutosaveAtFivePastSixWritesItsFileInTheSavesFolder) {
  Ustawienia("[Ustawienia]\r\nZapisujCo=5\r\n[Debugowanie]\r\nStart=1 06:00\r\n");
  TStacja& s = Utworz();
  s.TrackBar1.UstawPozycje(9);
  while (s.SRK1->Czas() < KodujCzas(6, 11, 0)) Tick();
  s.DokonczZapis();
  // Not in the minute of the start; at 06:05 and 06:10.
  EXPECT_EQ(Pliki(Katalog() / "autozapis"), (std::set<std::string>{"stan0605.sav", "stan0610.sav"}));
  EXPECT_FALSE(s.SRK1->PetlaZablokowana());
  // A state file of that moment.
  ASSERT_TRUE(s.WczytajStanSymulacji((Katalog() / "autozapis" / "stan0605.sav").string(), true)) << s.BladWczytania;
  EXPECT_EQ(CzasKrotki(s.SRK1->Czas()), "06:05");
}

TEST_F(Stanowisko, AutosaveOfAnHourKeepsSavingEveryHour) {
  Ustawienia("[Ustawienia]\r\nZapisujCo=60\r\n[Debugowanie]\r\nStart=1 00:30\r\n");
  TStacja& s = Utworz();
  s.TrackBar1.UstawPozycje(9);
  while (s.SRK1->Czas() < KodujCzas(3, 0, 30)) Tick();
  s.DokonczZapis();
  EXPECT_EQ(Pliki(Katalog() / "autozapis"),
            (std::set<std::string>{"stan0100.sav", "stan0200.sav", "stan0300.sav"}));
}

// Logged, and told in a message box as any failed save is, once: nothing more is tried until the
// user switches autosave on again, and then, the folder still not there, told once more.
TEST_F(Stanowisko, AutosaveWithoutItsFolderIsSwitchedOffLoggedAndTold) {
  { std::ofstream(Katalog() / "plik") << "x"; }
  folderZapisow = (Katalog() / "plik").string();  // "autozapis" would have to be made in a file
  Ustawienia("[Ustawienia]\r\nZapisujCo=1\r\n");
  TStacja& s = Utworz();
  s.KolejkaKomunikatow.clear();
  int wylaczono = 0;
  s.OnWylaczonoAutozapis = [&] { ++wylaczono; };
  s.TrackBar1.UstawPozycje(9);
  const TKomunikat komunikat{"Autozapis", "Nie można utworzyć katalogu „" + (Katalog() / "plik" / "autozapis").string() +
                                              "”; autozapis wyłączono. Symulacja działa dalej."};
  while (s.SRK1->Czas() < KodujCzas(0, 3, 0)) Tick();
  EXPECT_TRUE(WLogu("[ERR] Nie można utworzyć katalogu autozapis."));
  EXPECT_EQ(s.Ustawienia.ZapisujCo, 0);
  EXPECT_EQ(wylaczono, 1);  // tried once, then off for the rest of the run
  EXPECT_EQ(s.KolejkaKomunikatow, std::vector<TKomunikat>{komunikat});
  EXPECT_FALSE(s.SRK1->PetlaZablokowana());
  s.Ustawienia.ZapisujCo = 1;
  while (s.SRK1->Czas() < KodujCzas(0, 6, 0)) Tick();
  EXPECT_EQ(wylaczono, 2);
  EXPECT_EQ(s.KolejkaKomunikatow, (std::vector<TKomunikat>{komunikat, komunikat}));
}

// The start-file creation mode runs at speed towards Saturday 18:00, comes down to real time and
// below before it, and saves "so1800.sav" in the saves folder at that moment.
TEST_F(Stanowisko, StartFileForSaturdayEveningIsSavedAtItsMoment) {
  Ustawienia("[Debugowanie]\r\nStart=6 17:58\r\nZapis=6 18:00\r\n");
  TStacja& s = Utworz();
  const double cel = 5 + KodujCzas(18, 0, 0);
  ASSERT_EQ(s.CzasZapisuStartowego, cel);
  s.KolejkaKomunikatow.clear();
  s.TrackBar1.UstawPozycje(9);
  float tempoPrzed = 100;
  while (s.CzasZapisuStartowego != -1.0 && s.SRK1->Czas() < cel + 0.01) {
    tempoPrzed = s.SRK1->Tempo;
    Tick();
  }
  EXPECT_EQ(s.CzasZapisuStartowego, -1.0);
  EXPECT_LE(tempoPrzed, 0.5f);  // the last tick before the moment ran at x0.5
  EXPECT_LT(s.SRK1->Czas() - cel, 0.02 / 86400);
  EXPECT_EQ(s.TrackBar1.Pozycja(), 2);
  ASSERT_EQ(s.KolejkaKomunikatow.size(), 1u);
  EXPECT_EQ(s.KolejkaKomunikatow[0], (TKomunikat{"Tworzenie pliku startowego", "Zapisano stan do pliku so1800.sav."}));
  // Once: the mode is over.
  const fs::path kopia = Katalog() / "kopia.sav";
  fs::rename(Katalog() / "so1800.sav", kopia);
  for (int i = 0; i < 200; ++i) Tick();
  EXPECT_FALSE(fs::exists(Katalog() / "so1800.sav"));
  // A state file of that moment.
  ASSERT_TRUE(s.WczytajStanSymulacji(kopia.string(), true)) << s.BladWczytania;
  EXPECT_EQ(DzienTygodnia(s.SRK1->Czas()), 5);
  EXPECT_EQ(CzasKrotki(s.SRK1->Czas()), "18:00");
}

}  // namespace
}  // namespace lumo
