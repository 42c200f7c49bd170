#include <gtest/gtest.h>

#include <algorithm>

#include "Stanowisko.h"
#include "engine/TSRK.h"
#include "planview/StanWidoku.h"
#include "planview/Uklady.h"
#include "platform/Canvas.h"

namespace lumo {
namespace {

using TRodzaj = TKanwaZapisujaca::TRodzaj;

// One straight track 600 units long along the x axis, and nothing else: the view's tests do not
// depend on the built-in layout.
class TJedenTor : public IZasoby {
 public:
  std::optional<std::vector<uint8_t>> Czytaj(const std::string& nazwa) const override {
    if (nazwa != "UTR") return std::nullopt;
    const std::string t = "track -300 0 -100 0 100 0 300 0 0 -1 0 1\r\n";
    return std::vector<uint8_t>(t.begin(), t.end());
  }
};

class WidokStacji : public Stanowisko {
 protected:
  TStacja& Start() {
    zasoby = &tor_;
    TStacja& s = Utworz();
    zasoby = nullptr;
    s.KolejkaKomunikatow.clear();
    s.OnZmianaWidoku = [this] { ++zmiany; };
    s.OnSprFokusListySkladow = [this] { return fokus; };
    return s;
  }
  // A locomotive at `d` units along the track.
  int Lokomotywa(const std::string& nazwa, float d) {
    return stacja->SRK1->DodajSklad(nazwa, "SM42-111,4,1", "", "", 0, d, false, false, false, 0, 0, -1);
  }
  // The window's side: while `pokazana`, a recording canvas of 400 x 300 is lent for each picture.
  void Okno() {
    stacja->OnRysujWidok = [this](TStacja*, const std::function<void(ICanvas&)>& maluj) {
      if (!pokazana) return;
      kanwa.Wyczysc();
      maluj(kanwa);
      ++obrazy;
    };
  }
  TStanWidoku& w() { return *stacja->Widok; }
  bool Napis(const std::string& t) const {
    return std::any_of(kanwa.operacje.begin(), kanwa.operacje.end(),
                       [&](const auto& o) { return o.rodzaj == TRodzaj::Tekst && o.tekst == t; });
  }
  bool OdcinekRamki(int x1, int y1, int x2, int y2) const {
    return std::any_of(kanwa.operacje.begin(), kanwa.operacje.end(), [&](const auto& o) {
      return o.rodzaj == TRodzaj::Linia && o.punkty[0] == TPunkt{x1, y1} && o.punkty[1] == TPunkt{x2, y2};
    });
  }

  TKanwaZapisujaca kanwa{400, 300};
  bool pokazana = true, fokus = false;
  int obrazy = 0, zmiany = 0;

 private:
  TJedenTor tor_;
};

TEST_F(WidokStacji, ViewSectionKeepsTheTrainListAndPaintsOnlyWhileThePageIsShown) {
  TStacja& s = Start();
  ASSERT_EQ(s.SRK1->FTory.size(), 1u);
  EXPECT_EQ(w().WidokX, -37.5f);
  EXPECT_EQ(w().WidokSkala, 5.0f);
  Okno();
  Lokomotywa("101", 100);
  Tick();
  EXPECT_EQ(w().ListaSkladow, std::vector<std::string>{"101"});
  EXPECT_GT(zmiany, 0);
  EXPECT_EQ(obrazy, 1);
  // The frame on the outer pixels and the centre cross.
  EXPECT_TRUE(OdcinekRamki(0, 0, 0, 299));
  EXPECT_TRUE(OdcinekRamki(399, 299, 399, 0));
  EXPECT_TRUE(OdcinekRamki(190, 150, 211, 150));

  // Another page shown: no picture, the list still follows the trains.
  pokazana = false;
  Lokomotywa("102", 300);
  Tick();
  EXPECT_EQ(obrazy, 1);
  EXPECT_EQ(w().ListaSkladow, (std::vector<std::string>{"101", "102"}));

  // The user in the train box holds the list for 5 s of real time, even with the simulation
  // stopped.
  s.Button1Click();
  fokus = true;
  w().ComboBox1Click();
  Lokomotywa("103", 500);
  for (int i = 0; i < 499; ++i) Tick();
  EXPECT_EQ(w().ListaSkladow.size(), 2u);
  Tick();
  EXPECT_EQ(w().ListaSkladow.size(), 3u);
}

TEST_F(WidokStacji, FollowedTrainCentresTheViewAndDebugModeShowsTheHostsFrameRate) {
  TStacja& s = Start();
  Okno();
  const int n = Lokomotywa("12345", 200);
  ASSERT_GE(n, 0);
  w().TekstSkladu = "12345";
  w().ComboBox1Change();
  EXPECT_TRUE(w().SledzenieSkladu);
  s.SRK1->Debugmode = true;
  for (int i = 0; i < 10; ++i) Tick();
  float x, y;
  s.SRK1->PozycjaSkladu(x, y, n, 2);
  EXPECT_FLOAT_EQ(w().WidokX, x);
  EXPECT_FLOAT_EQ(w().WidokY, y);
  EXPECT_EQ(w().OpisPredkosci, "v = 0 km/h");
  // Ten ticks 10 ms apart: the frame rate the host counted.
  EXPECT_TRUE(Napis("100 FPS"));
  w().Button41Click();
  Tick();
  EXPECT_EQ(w().WidokX, -37.5f);
  EXPECT_EQ(w().OpisPredkosci, "");
}

TEST_F(WidokStacji, TrainMenuFollowsItsTrainThroughRenumberingAndIsDisabledWhenItGoes) {
  TStacja& s = Start();
  Lokomotywa("A", 100);
  Lokomotywa("B", 300);
  const int c = Lokomotywa("C", 500);
  ASSERT_EQ(c, 2);
  // The menu's entries need their actions; one is enough to see them switched off.
  w().AkcjeSkladu[mNazwa] = [] {};
  // Right click on C at the view's centre; C is moving, so the tick would rework the entries
  // when it stops.
  s.Button1Click();  // stopped: nothing moves while the test sets speeds by hand
  s.SRK1->PozycjaSkladu(w().WidokX, w().WidokY, c, 4);
  s.SRK1->FSklady[c].Predkosc = 10;
  ASSERT_TRUE(w().PaintBox1MouseUp(true, 400, 300, 800, 600));
  ASSERT_EQ(w().Menu, TRodzajMenu::Sklad);
  ASSERT_EQ(w().WybranySklad, c);
  EXPECT_TRUE(w().PozycjeMenu[mNazwa].Wlaczona);
  EXPECT_EQ(w().PozycjeMenu[mNazwa].Podpis, "C");

  // A goes: C moves into its slot and the menu goes with it.
  s.SRK1->UsunSklad(0);
  EXPECT_EQ(w().WybranySklad, 0);
  EXPECT_EQ(s.SRK1->NazwaSkladu(0), "C");
  EXPECT_TRUE(w().PozycjeMenu[mNazwa].Wlaczona);

  // C goes: the menu has no train and every entry is off, and stays off in the ticks after.
  zmiany = 0;
  s.SRK1->UsunSklad(0);
  EXPECT_EQ(w().WybranySklad, -1);
  EXPECT_EQ(s.SRK1->NazwaSkladu(0), "B");
  EXPECT_GT(zmiany, 0);
  for (int i = 0; i < 3; ++i) Tick();
  for (const TPozycjaMenu& p : w().PozycjeMenu) EXPECT_FALSE(p.Wlaczona) << p.Podpis;

  // A division of the menu's train switches the menu off as well; of another train, not.
  s.SRK1->FSklady[0].Predkosc = 0;
  s.SRK1->PozycjaSkladu(w().WidokX, w().WidokY, 0, 4);
  ASSERT_TRUE(w().PaintBox1MouseUp(true, 400, 300, 800, 600));
  ASSERT_EQ(w().WybranySklad, 0);
  s.SRK1->OnRozlacz(s.SRK1.get(), 1);
  EXPECT_EQ(w().WybranySklad, 0);
  EXPECT_TRUE(w().PozycjeMenu[mNazwa].Wlaczona);
  s.SRK1->OnRozlacz(s.SRK1.get(), 0);
  EXPECT_EQ(w().WybranySklad, -1);
  EXPECT_FALSE(w().PozycjeMenu[mNazwa].Wlaczona);
}

TEST_F(WidokStacji, SwitchMenuCranksAndClampsThroughTheEngine) {
  TStacja& s = Start();
  s.Button1Click();  // stopped: the drives stay where the menu leaves them
  TSRK& srk = *s.SRK1;
  // An electric switch 50 units off the track, and an electric derailer on the track at x = 0.
  testy::DodajZwrotnice(srk, "5", 0, 50);
  srk.FZwrotnice[0].Naped = 3;
  TWykolejnica wk;
  wk.T = 0.5f;
  wk.Naped = 3;
  srk.FWykolejnice.push_back(wk);
  w().WidokX = 0, w().WidokY = 50, w().WidokSkala = 5;
  auto klik = [&](float y) { return w().PaintBox1MouseUp(true, 400, 300 - int((y - 50) * 5), 800, 600); };
  auto wlaczona = [&](int i) { return w().PozycjeMenu[i].Wlaczona; };

  // The switch: the clamp's two entries and cranking; no throw while the interlocking refuses.
  ASSERT_TRUE(klik(50));
  ASSERT_EQ(w().Menu, TRodzajMenu::Zwrotnica);
  EXPECT_FALSE(wlaczona(mPlus));
  EXPECT_FALSE(wlaczona(mMinus));
  for (int i : {mKorbowaniePlus, mKorbowanieMinus, mZalozSpone, mZdejmijSpone}) EXPECT_TRUE(wlaczona(i)) << i;
  w().WybierzPozycjeMenu(mZalozSpone);
  EXPECT_TRUE(srk.FZwrotnice[0].Spona);
  w().WybierzPozycjeMenu(mKorbowanieMinus);  // refused under the clamp
  EXPECT_FALSE(srk.ZwKorbowana(0));
  w().WybierzPozycjeMenu(mZdejmijSpone);
  EXPECT_FALSE(srk.FZwrotnice[0].Spona);
  w().WybierzPozycjeMenu(mKorbowanieMinus);
  EXPECT_TRUE(srk.ZwKorbowana(0));
  EXPECT_EQ(srk.FZwrotnice[0].Kierunek, 1);
  // With the interlocking's word, "Plus" throws it.
  w().MoznaPrzestawicZwEl = [] { return true; };
  ASSERT_TRUE(klik(50));
  ASSERT_TRUE(wlaczona(mPlus));
  w().WybierzPozycjeMenu(mPlus);
  EXPECT_TRUE(srk.FZwrotnice[0].ZadanyPlus);

  // The derailer: cranking, but no clamp.
  ASSERT_TRUE(klik(0));
  ASSERT_EQ(w().WybranaWykolejnica, 0);
  EXPECT_FALSE(wlaczona(mZalozSpone));
  EXPECT_FALSE(wlaczona(mPlus));
  ASSERT_TRUE(wlaczona(mKorbowanieMinus));
  w().WybierzPozycjeMenu(mKorbowanieMinus);
  EXPECT_TRUE(srk.WkKorbowana(0));
  // A hand-driven derailer offers neither.
  srk.FWykolejnice[0].Naped = -2;
  ASSERT_TRUE(klik(0));
  EXPECT_FALSE(wlaczona(mKorbowaniePlus));
  EXPECT_FALSE(wlaczona(mKorbowanieMinus));
}

}  // namespace
}  // namespace lumo
