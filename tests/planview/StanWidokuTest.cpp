#include <gtest/gtest.h>

#include "planview/Kolory.h"
#include "planview/StanWidoku.h"
#include "planview/Uklady.h"
#include "platform/Canvas.h"

namespace lumo {
namespace {

using namespace testy;
using R = TKanwaZapisujaca::TRodzaj;

struct StanWidoku : ::testing::Test {
  TSRK srk;
  TStanWidoku v{srk};
  // A right-button drag from y0 to y1 in one step.
  void Przeciagnij(int y0, int y1) {
    v.PaintBox1MouseMove(100, y0, false, false);
    v.PaintBox1MouseMove(100, y1, false, true);
  }
  std::vector<bool> Wlaczone() {
    std::vector<bool> w;
    for (auto& p : v.PozycjeMenu) w.push_back(p.Wlaczona);
    return w;
  }
  void WszystkieAkcje() {
    for (auto& a : v.AkcjeSkladu) a = [] {};
    for (auto& a : v.AkcjeZwrotnicy) a = [] {};
  }
};

TEST_F(StanWidoku, RightDragZoomsAndIsClamped) {
  v.WidokSkala = 5;
  Przeciagnij(100, 50);  // 50 pixels up doubles the scale
  EXPECT_FLOAT_EQ(v.WidokSkala, 10);
  EXPECT_TRUE(v.Powiekszono);
  v.PaintBox1MouseMove(100, 150, false, true);  // 100 down halves it
  EXPECT_FLOAT_EQ(v.WidokSkala, 5);
  v.PaintBox1MouseMove(100, 50, false, true);  // 100 up or more: 100
  EXPECT_FLOAT_EQ(v.WidokSkala, 100);
  v.PaintBox1MouseMove(100, 250, false, true);  // a jump of 200 moves nothing
  EXPECT_FLOAT_EQ(v.WidokSkala, 100);
  for (int i = 0; i < 20; ++i) v.PaintBox1MouseMove(100, 250 + 199 * (i + 1), false, true);
  EXPECT_FLOAT_EQ(v.WidokSkala, 0.05f);
  // The drag's release opens no menu and clears the flag; the next click may open one.
  DodajTor(srk, -100, 0, 100, 0);
  v.WidokSkala = 5;
  v.WidokX = v.WidokY = 0;
  EXPECT_FALSE(v.PaintBox1MouseUp(true, 200, 100, 400, 200));
  EXPECT_FALSE(v.Powiekszono);
  EXPECT_TRUE(v.PaintBox1MouseUp(true, 200, 100, 400, 200));
}

TEST_F(StanWidoku, LeftDragPansAndTheFirstStepAfterAMenuIsSwallowed) {
  v.WidokX = 0, v.WidokY = 0, v.WidokSkala = 10;
  v.PaintBox1MouseMove(100, 100, false, false);
  v.PaintBox1MouseMove(130, 80, true, false);
  EXPECT_FLOAT_EQ(v.WidokX, -3);  // the terrain follows the mouse
  EXPECT_FLOAT_EQ(v.WidokY, -2);
  v.MenuZamkniete = true;
  v.PaintBox1MouseMove(150, 80, true, false);
  EXPECT_FLOAT_EQ(v.WidokX, -3);
  EXPECT_FALSE(v.MenuZamkniete);
  v.PaintBox1MouseMove(160, 80, true, false);
  EXPECT_FLOAT_EQ(v.WidokX, -4);
  // Without a button only the point is remembered.
  v.PaintBox1MouseMove(10, 10, false, false);
  EXPECT_EQ(v.OstatniX, 10);
  EXPECT_FLOAT_EQ(v.WidokX, -4);
}

TEST_F(StanWidoku, CentreResetAndFollowedTrain) {
  v.WidokX = 100, v.WidokY = 7, v.WidokSkala = 42;
  v.SledzenieSkladu = true;
  v.Button41Click();
  EXPECT_FLOAT_EQ(v.WidokX, -37.5f);
  EXPECT_FLOAT_EQ(v.WidokY, -24.8f);
  EXPECT_FLOAT_EQ(v.WidokSkala, 5.0f);
  EXPECT_FALSE(v.SledzenieSkladu);
  // Typing a train number that exists checks the follow box at once.
  DodajSklad(srk, "54321", 30, 10, {{4, 1}});
  srk.FSklady[0].Predkosc = -41.6f;
  v.TekstSkladu = "999";
  v.ComboBox1Change();
  EXPECT_FALSE(v.SledzenieSkladu);
  EXPECT_EQ(v.OpoznienieListySkladow, 5000);
  v.TekstSkladu = "54321";
  v.ComboBox1Change();
  EXPECT_TRUE(v.SledzenieSkladu);
  // The next painting centres on the leading end and shows the speed.
  TKanwaZapisujaca k(300, 200);
  v.Rysuj(k);
  EXPECT_FLOAT_EQ(v.WidokX, 30);
  EXPECT_FLOAT_EQ(v.WidokY, 10);
  EXPECT_EQ(v.OpisPredkosci, "v = 42 km/h");
  srk.FSklady[0].RampaKierunku = -3000;  // the last axle leads
  v.Rysuj(k);
  EXPECT_FLOAT_EQ(v.WidokX, 15);
  v.SledzenieSkladu = false;
  v.Rysuj(k);
  EXPECT_EQ(v.OpisPredkosci, "");
}

TEST_F(StanWidoku, FrameAndCentreCross) {
  TKanwaZapisujaca k(301, 201);
  v.Rysuj(k);
  std::vector<std::array<int, 4>> linie;
  for (auto& o : k.operacje)
    if (o.rodzaj == R::Linia) linie.push_back({o.punkty[0].x, o.punkty[0].y, o.punkty[1].x, o.punkty[1].y});
  ASSERT_EQ(linie.size(), 6u);
  EXPECT_EQ(linie[0], (std::array<int, 4>{0, 0, 0, 200}));
  EXPECT_EQ(linie[3], (std::array<int, 4>{300, 0, 0, 0}));
  // 21 pixels each way, one longer on the right and bottom than on the left and top.
  EXPECT_EQ(linie[4], (std::array<int, 4>{140, 100, 161, 100}));
  EXPECT_EQ(linie[5], (std::array<int, 4>{150, 90, 150, 111}));
  // Debug figures.
  srk.Debugmode = true;
  v.LiczbaFPS = 97;
  v.WidokSkala = 2.5f;
  k.Wyczysc();
  v.Rysuj(k);
  std::vector<std::string> t;
  for (auto& o : k.operacje)
    if (o.rodzaj == R::Tekst) t.push_back(o.tekst);
  EXPECT_EQ(t, (std::vector<std::string>{"97 FPS", "cx = -37,5", "cy = -24,8", "scale = 2,5"}));
}

TEST_F(StanWidoku, TrainListFollowsTheTrainsUnlessTheUserIsTyping) {
  DodajSklad(srk, "1", 0, 0, {{2, 1}});
  DodajSklad(srk, "2", 50, 0, {{2, 1}}, 2, -1);  // hidden
  EXPECT_TRUE(v.OdswiezListeSkladow(10, false));
  EXPECT_EQ(v.ListaSkladow, (std::vector<std::string>{"1"}));
  EXPECT_FALSE(v.OdswiezListeSkladow(10, false));
  DodajSklad(srk, "3", 100, 0, {{2, 1}});
  v.ComboBox1Click();
  EXPECT_FALSE(v.OdswiezListeSkladow(4990, true));  // focus and the countdown still runs
  EXPECT_EQ(v.OpoznienieListySkladow, 10);
  EXPECT_TRUE(v.OdswiezListeSkladow(10, true));
  EXPECT_EQ(v.ListaSkladow, (std::vector<std::string>{"1", "3"}));
}

TEST_F(StanWidoku, TrainMenuEnableRules) {
  DodajTor(srk, -100, 0, 100, 0);
  const int n = DodajSklad(srk, "777", 10, 0, {{2, 1}, {2, 0}});  // axles 10, 5, 0, -5
  DodajSklad(srk, "888", -9, 0, {{2, 0}}, 0);                      // loose, meets the last axle
  v.WidokX = 0, v.WidokY = 0, v.WidokSkala = 10;
  auto klik = [&](float x, float y) {
    v.PaintBox1MouseDown(200 + int(x * 10), 100 - int(y * 10), 400, 200);
    return v.PaintBox1MouseUp(true, 200 + int(x * 10), 100 - int(y * 10), 400, 200);
  };
  // No action landed yet: the name heads the menu enabled, every other entry disabled.
  ASSERT_TRUE(klik(2.5f, 0));
  EXPECT_EQ(v.Menu, TRodzajMenu::Sklad);
  EXPECT_EQ(v.WybranySklad, n);
  EXPECT_EQ(v.PozycjeMenu[0].Podpis, "777");
  EXPECT_TRUE(v.PozycjeMenu[0].Wlaczona);
  EXPECT_EQ(v.PozycjeMenu[7].Podpis, "Rd1 „Nakaz jazdy”");
  EXPECT_TRUE(v.PozycjeMenu[1].Separator);
  for (size_t i = 1; i < v.PozycjeMenu.size(); ++i)
    EXPECT_FALSE(v.PozycjeMenu[i].Wlaczona) << v.PozycjeMenu[i].Podpis;
  EXPECT_TRUE(v.MenuZamkniete);
  // With every action: at a stand on the gap between the vehicles.
  WszystkieAkcje();
  ASSERT_TRUE(klik(2.5f, 0));
  EXPECT_EQ(v.MiejsceRozlaczenia, 1);
  std::vector<bool> stoi(21, true);
  stoi[1] = stoi[6] = false;         // separators
  stoi[2] = false;                   // no train end here
  stoi[5] = false;                   // not loose wagons
  EXPECT_EQ(Wlaczone(), stoi);
  EXPECT_FALSE(v.Ruch);
  // Moving: no uncoupling, no coupling, no written orders; "Rozłącz odhamowane" only while the
  // driver rests.
  v.MenuOtwarte = false;
  srk.FSklady[n].Predkosc = 20;
  ASSERT_TRUE(klik(2.5f, 0));
  EXPECT_TRUE(v.Ruch);
  auto w = Wlaczone();
  EXPECT_FALSE(w[mRozlacz]);
  EXPECT_FALSE(w[mRozlaczOdhamowane]);
  EXPECT_FALSE(w[mRozkazO] || w[mRozkazS] || w[mRozkazN]);
  EXPECT_TRUE(w[mRd1] && w[mManewrW5] && w[mOdwolaj]);
  srk.FSklady[n].RampaGotowosci = 3000;
  ASSERT_TRUE(klik(2.5f, 0));
  EXPECT_TRUE(Wlaczone()[mRozlaczOdhamowane]);
  // When the train stops while its menu is open, its entries are worked out again.
  srk.FSklady[n].Predkosc = 0;
  EXPECT_TRUE(v.OdswiezMenuSkladu());
  EXPECT_TRUE(Wlaczone()[mRozkazO]);
  EXPECT_FALSE(v.OdswiezMenuSkladu());
  v.MenuZamknieto();
  // At its last end, where train 888 meets it: coupling.
  ASSERT_TRUE(klik(-7, 0));
  EXPECT_EQ(v.WybranySklad, 1);  // the last train that qualifies
  EXPECT_EQ(v.StronaLaczenia, 0);
  w = Wlaczone();
  EXPECT_TRUE(w[mPolacz]);
  EXPECT_TRUE(w[mZahamujOdprzeg]);  // loose wagons
  EXPECT_FALSE(w[mRd1]);            // no driving vehicle
  // A mouse press clears the train of the open menu.
  v.PaintBox1MouseDown(0, 0, 400, 200);
  EXPECT_EQ(v.WybranySklad, -1);
}

TEST_F(StanWidoku, SwitchDerailerAndD1Menus) {
  DodajTor(srk, -100, 0, 100, 0);
  DodajZwrotnice(srk, "5", 0, 20);
  srk.FZwrotnice[0].Naped = 3;  // electric drive
  TWykolejnica wk;
  wk.T = 0.75f;  // at x = 50
  wk.Naped = -2;
  srk.FWykolejnice.push_back(wk);
  v.WidokX = 0, v.WidokY = 0, v.WidokSkala = 1;
  auto klik = [&](int x, int y) { return v.PaintBox1MouseUp(true, 200 + x, 100 - y, 400, 200); };
  WszystkieAkcje();
  // The interlocking refuses: "Plus" and "Minus" stay disabled; cranking and the clamp are there.
  ASSERT_TRUE(klik(0, 20));
  EXPECT_EQ(v.Menu, TRodzajMenu::Zwrotnica);
  EXPECT_EQ(v.WybranaZwrotnica, 0);
  EXPECT_EQ(Wlaczone(), (std::vector<bool>{false, false, false, true, true, true, true}));
  v.MoznaPrzestawicZwEl = [] { return true; };
  ASSERT_TRUE(klik(0, 20));
  EXPECT_EQ(Wlaczone(), (std::vector<bool>{true, true, false, true, true, true, true}));
  // A derailer with a hand drive: no clamp, no cranking, "Plus" by the hand-drive gate.
  ASSERT_TRUE(klik(50, 0));
  EXPECT_EQ(v.WybranaWykolejnica, 0);
  EXPECT_EQ(Wlaczone(), (std::vector<bool>{false, false, false, false, false, false, false}));
  v.MoznaPrzestawicWk0 = [] { return true; };
  ASSERT_TRUE(klik(50, 0));
  EXPECT_EQ(Wlaczone(), (std::vector<bool>{true, true, false, false, false, false, false}));
  // On a plain track: "Postaw D1", which places the sign; then on it: "Usuń D1".
  ASSERT_TRUE(klik(-30, 0));
  EXPECT_EQ(v.Menu, TRodzajMenu::D1);
  EXPECT_EQ(Wlaczone(), (std::vector<bool>{true, false}));
  v.WybierzPozycjeMenu(mPostawD1);
  ASSERT_EQ(srk.FWskazniki.size(), 1u);
  EXPECT_NEAR(srk.FWskazniki[0].T, 0.35, 1e-4);
  ASSERT_TRUE(klik(-30, 0));
  EXPECT_EQ(Wlaczone(), (std::vector<bool>{false, true}));
  v.WybierzPozycjeMenu(mPostawD1);  // disabled: nothing
  EXPECT_EQ(srk.FWskazniki.size(), 1u);
  v.WybierzPozycjeMenu(mUsunD1);
  EXPECT_TRUE(srk.FWskazniki.empty());
  // Empty terrain and hidden tracks open no menu.
  EXPECT_FALSE(klik(-30, 60));
  srk.FTory[0].Warstwa = -1;
  EXPECT_FALSE(klik(-30, 0));
  // A chosen action runs.
  int ile = 0;
  v.AkcjeZwrotnicy[mZalozSpone] = [&] { ++ile; };
  ASSERT_TRUE(klik(0, 20));
  v.WybierzPozycjeMenu(mZalozSpone);
  EXPECT_EQ(ile, 1);
}

TEST_F(StanWidoku, DebugWindowGetsThePickedTrack) {
  DodajTor(srk, 0, 0, 10, 0);
  v.WidokX = 0, v.WidokY = 0, v.WidokSkala = 10;
  std::string tor, poz;
  v.OnForm14Tor = [&](TStanWidoku*, const std::string& a, const std::string& b) { tor = a, poz = b; };
  v.PaintBox1MouseDown(225, 100, 400, 200);  // x = 2.5
  EXPECT_EQ(tor, "");  // the window is not shown
  v.OnSprForm14 = [] { return true; };
  v.PaintBox1MouseDown(225, 100, 400, 200);
  EXPECT_EQ(tor, "0");
  EXPECT_EQ(poz, "2,5");
}

}  // namespace
}  // namespace lumo
