#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/TStacja.h"
#include "engine/TSRK.h"
#include "platform/Losowanie.h"
#include "platform/Zasoby.h"
#include "sound/DXWaveList.h"
#include "sound/NagrywanieDzwieku.h"

namespace lumo {
namespace {

using Linie = std::vector<std::string>;

// The host on the built-in data with a sound service that writes down what reaches it; no
// settings file, so the program's default levels hold.
class StacjaZDzwiekiem : public ::testing::Test {
 protected:
  void SetUp() override {
    UstalLosowanie(29);
    TKonfiguracjaStacji k;
    k.Zasoby = &zasoby_;
    k.Zegar = [this] { return teraz; };
    k.Dzwiek = &dzwiek;
    stacja = std::make_unique<TStacja>(std::move(k));
    stacja->FormCreate();
  }
  void TearDown() override {
    stacja.reset();
    ZwolnijLosowanie();
  }
  // Every clip of the list given the same volume, in the list's order.
  static Linie GlosnoscWszystkich(int setneDb) {
    Linie l;
    for (const TFala& f : ListaFal) l.push_back(std::string("glosnosc ") + f.Nazwa + " " + std::to_string(setneDb));
    return l;
  }

  int64_t teraz = 1000;
  TNagrywajacaUslugaDzwieku dzwiek;
  std::unique_ptr<TStacja> stacja;

 private:
  TZasobyKatalogu zasoby_{LUMO_DATA_DIR};
};

TEST_F(StacjaZDzwiekiem, StartsWithEveryClipLoadedAtTheSettingsVolume) {
  TStacja& s = *stacja;
  ASSERT_EQ(s.DXWaveList1->Items.Count(), 15);
  for (TWaveCollectionItem& k : s.DXWaveList1->Items) EXPECT_TRUE(k.Initialized) << k.Name << ": " << k.Blad;
  // Loaded first at full level, then the start-up applies the settings' level 10.
  Linie oczekiwane;
  for (const TFala& f : ListaFal) {
    oczekiwane.push_back(std::string("dodaj ") + f.Nazwa);
    oczekiwane.push_back(std::string("glosnosc ") + f.Nazwa + " 0");
  }
  for (const std::string& l : GlosnoscWszystkich(0)) oczekiwane.push_back(l);
  EXPECT_EQ(dzwiek.Zapis, oczekiwane);
}

TEST_F(StacjaZDzwiekiem, PlayAndStopByNumberReachTheServiceAndKeepThePlayingFlags) {
  TStacja& s = *stacja;
  dzwiek.Zabierz();
  s.GrajDzwiek(7);   // the line block's bell: looped
  s.GrajDzwiek(7);   // asked again: starts again
  s.GrajDzwiek(4);   // the radio's click: once
  s.GrajDzwiek(9);
  s.GrajDzwiek(15);  // past the list: nothing
  s.GrajDzwiek(-1);
  s.ZatrzymajDzwiek(99);
  EXPECT_EQ(s.GrajaceFale[7], 1);
  EXPECT_EQ(s.GrajaceFale[4], 0);  // a single play leaves no flag
  EXPECT_EQ(s.GrajaceFale[9], 0);
  s.ZatrzymajDzwiek(7);
  s.ZatrzymajDzwiek(4);
  EXPECT_EQ(s.GrajaceFale[7], 0);
  EXPECT_EQ(dzwiek.Zabierz(), (Linie{"graj dzw petla", "graj dzw petla", "graj trzask raz", "graj erp1 raz",
                                     "zatrzymaj dzw", "zatrzymaj trzask"}));
}

TEST_F(StacjaZDzwiekiem, TheVolumeTheStopAndTheSoundMenuReachEveryClip) {
  TStacja& s = *stacja;
  dzwiek.Zabierz();
  s.UstawGlosnosc(5);
  EXPECT_EQ(dzwiek.Zabierz(), GlosnoscWszystkich(-1250));
  s.Dwik1Click();  // "Dźwięk" cleared: silence
  EXPECT_EQ(dzwiek.Zabierz(), GlosnoscWszystkich(-10000));
  s.Dwik1Click();  // set again: the level before
  EXPECT_EQ(dzwiek.Zabierz(), GlosnoscWszystkich(-1250));
  s.Button1Click();  // "Stop": a standing simulation is silent
  EXPECT_EQ(dzwiek.Zabierz(), GlosnoscWszystkich(-10000));
  s.Button2Click();  // "1x"
  EXPECT_EQ(dzwiek.Zabierz(), GlosnoscWszystkich(-1250));
  // A clip started while silent keeps the volume of the moment it was given.
  s.GrajDzwiek(5);
  EXPECT_EQ(s.DXWaveList1->Items.GetItem(5).Volume, -1250);
}

TEST_F(StacjaZDzwiekiem, ABrokenSoundSystemChangesNothingButTheSound) {
  TStacja& s = *stacja;
  dzwiek.Awaria = true;
  // The clips are asked for and fail; the host goes on, flags and levels as they would be.
  EXPECT_NO_THROW(s.GrajDzwiek(0));
  EXPECT_NO_THROW(s.UstawGlosnosc(3));
  EXPECT_NO_THROW(s.ZatrzymajDzwiek(0));
  EXPECT_NO_THROW(s.GrajDzwiek(3));
  EXPECT_EQ(s.GrajaceFale[3], 1);
  EXPECT_EQ(s.Ustawienia.Glosnosc, 3);
  for (int i = 0; i < 100; ++i) {
    teraz += 10;
    EXPECT_NO_THROW(s.Krok());
  }
  EXPECT_GT(s.SRK1->Czas(), 0.0);
}

}  // namespace
}  // namespace lumo
