// Button input: the nine button types, seals and Ctrl, latching, Shift-hold, pointer moves,
// levers, plates over buttons, hit tests and cursors.
#include <gtest/gtest.h>

#include "PulpitTestowy.h"
#include "platform/Losowanie.h"

namespace lumo {
namespace {

using namespace test;

constexpr auto Lewy = TPrzyciskMyszy::Lewy;
constexpr auto Prawy = TPrzyciskMyszy::Prawy;

class Przyciski : public ::testing::Test {
 protected:
  void Wczytaj(const std::vector<std::string>& tekst) {
    Przygotuj(p);
    p.UstawKlawisze(&k);
    p.WczytajUklad(tekst);
    z.Podlacz(p);
    p.OnDzwignia = [this](TPulpit*, int n, float x, float y, float xs, float ys) {
      dzwignie.push_back({float(n), x, y, xs, ys});
    };
    p.OnMaluj = [this](TPulpit*) { ++maluj; };
    p.OnKursor = [this](TPulpit*, int c) { kursor = c; };
    p.Odswiez(10, ZegarMs(0));
    z.Czysc();
  }
  TPunktPulpitu Srodek(int n) const {
    return TPulpit::PozycjaSiatki(p.Przyciski()[n].x, p.Przyciski()[n].y);
  }
  // A click of one mouse button on button n: down and up at its centre.
  void Klik(TPrzyciskMyszy b, int n) {
    const TPunktPulpitu c = Srodek(n);
    p.MouseDown(b, c.x, c.y);
    p.MouseUp(b, c.x, c.y);
  }
  TPulpit p;
  TKlawisze k;
  TZdarzenia z;
  std::vector<std::vector<float>> dzwignie;
  int maluj = 0;
  int kursor = KursorDomyslny;
};

TEST_F(Przyciski, EachTypeAnswersItsMouseButtons) {
  struct {
    int typ;
    bool ctrl;
    const char* lewy;   // events of a left click
    const char* prawy;  // events of a right click after it
  } przypadki[] = {
      {0, false, "W0 Z0", "Y0 Z0"}, {1, false, "W0 Z0", ""},   {2, false, "", "Y0 Z0"},
      {3, false, "", ""},           {3, true, "W0 Z0", "Y0 Z0"}, {4, false, "", ""},
      {4, true, "W0 Z0", ""},       {5, false, "", ""},         {5, true, "", "Y0 Z0"},
      {6, false, "W0", "Y0"},       {7, false, "", ""},         {7, true, "W0", "Y0"},
      {8, false, "W0 Z0", ""},
  };
  for (const auto& t : przypadki) {
    Wczytaj({"button 3 3 " + std::to_string(t.typ) + " 5 0 0"});
    k.ctrl = t.ctrl;
    const int m = maluj;
    Klik(Lewy, 0);
    EXPECT_EQ(z.Tekst(), t.lewy) << "type " << t.typ << (t.ctrl ? " with Ctrl" : "");
    EXPECT_EQ(maluj, m + 2);  // press and release repaint at once, even when nothing happened
    z.Czysc();
    Klik(Prawy, 0);
    EXPECT_EQ(z.Tekst(), t.prawy) << "type " << t.typ << (t.ctrl ? " with Ctrl" : "");
    EXPECT_FALSE(p.Wcisniety(0) && p.Wyciagniety(0));
  }
}

TEST_F(Przyciski, ATypeOutsideTheTableActsAsAPlainButton) {
  for (const char* typ : {"9", "-1", "300"}) {
    Wczytaj({std::string("button 3 3 ") + typ + " 5 0 0"});
    EXPECT_FALSE(p.Przyciski()[0].zaplombowany) << typ;
    Klik(Lewy, 0);
    EXPECT_EQ(z.Tekst(), "W0 Z0") << typ;
    z.Czysc();
    Klik(Prawy, 0);
    EXPECT_EQ(z.Tekst(), "Y0 Z0") << typ;
  }
}

TEST_F(Przyciski, CtrlBreaksTheSealOnceAndTheSealPictureGoes) {
  Wczytaj({"button 3 3 5 5 0 0", "button 6 3 7 5 0 0"});
  const TPunktPulpitu c = Srodek(0);
  const int f = p.Przyciski()[0].klatkaPlomby;
  EXPECT_EQ(p.Tlo().Piksel(c.x - 10, c.y + 3), KolorPlomby(f));
  Klik(Prawy, 0);
  EXPECT_EQ(z.Tekst(), "");
  EXPECT_TRUE(p.Przyciski()[0].zaplombowany);
  k.ctrl = true;
  Klik(Prawy, 0);
  EXPECT_EQ(z.Tekst(), "Y0 Z0");
  EXPECT_FALSE(p.Przyciski()[0].zaplombowany);
  EXPECT_EQ(p.Tlo().Piksel(c.x - 10, c.y + 3), Szary);  // the clean cell is back
  k.ctrl = false;
  z.Czysc();
  Klik(Prawy, 0);
  EXPECT_EQ(z.Tekst(), "Y0 Z0");

  // A latching sealed button: pressed twice gives one event, pulled afterwards no release.
  k.ctrl = true;
  Klik(Lewy, 1);
  k.ctrl = false;
  Klik(Lewy, 1);
  Klik(Prawy, 1);
  EXPECT_EQ(z.Tekst(), "Y0 Z0 W1 Y1");
  EXPECT_TRUE(p.Wyciagniety(1));
  EXPECT_EQ(kursor, KursorWskazujacy);

  // Re-sealing puts both seals back, with new random pictures; with every seal intact it does
  // nothing.
  UstalLosowanie(5);
  EXPECT_TRUE(p.ZaplombujWszystkie());
  ZwolnijLosowanie();
  EXPECT_TRUE(p.Przyciski()[0].zaplombowany);
  EXPECT_TRUE(p.Przyciski()[1].zaplombowany);
  // Dark background: only pictures 2 and 4 are used there.
  const int g = p.Przyciski()[0].klatkaPlomby;
  EXPECT_TRUE(g == 2 || g == 4) << g;
  EXPECT_EQ(p.Tlo().Piksel(c.x - 10, c.y + 3), KolorPlomby(g));
  const Bitmap24 tlo = p.Tlo();
  EXPECT_FALSE(p.ZaplombujWszystkie());
  EXPECT_TRUE(p.Tlo() == tlo);
}

TEST_F(Przyciski, ARectangularSealedButtonNeverWearsASealPicture) {
  Wczytaj({"button -100 -60 4 11 15 0"});
  const Bitmap24 tlo = p.Tlo();
  k.ctrl = true;
  Klik(Lewy, 0);
  EXPECT_EQ(z.Tekst(), "W0 Z0");
  EXPECT_TRUE(p.ZaplombujWszystkie());
  EXPECT_TRUE(p.Przyciski()[0].zaplombowany);
  EXPECT_TRUE(p.Tlo() == tlo);
}

TEST_F(Przyciski, ShiftHoldsOneButtonUntilAReleaseWithoutShift) {
  Wczytaj({"button 3 3 0 5 0 0", "button 6 3 0 5 0 0", "button 9 3 0 5 0 0"});
  const TPunktPulpitu a = Srodek(0);
  k.shift = true;
  Klik(Lewy, 0);
  EXPECT_TRUE(p.Przyciski()[0].trzymany);
  EXPECT_TRUE(p.Wcisniety(0));
  EXPECT_TRUE(p.JestTrzymany());
  EXPECT_EQ(p.Tlo().Piksel(a.x - 12 + 5, a.y - 1 + 5), KolorReki);
  // While one is held a second one is released normally, Shift or not.
  Klik(Lewy, 1);
  EXPECT_FALSE(p.Przyciski()[1].trzymany);
  k.shift = false;
  Klik(Prawy, 2);
  // Any release without Shift lets the held one go (lower index first), and its hand goes.
  EXPECT_EQ(z.Tekst(), "W0 W1 Z1 Y2 Z0 Z2");
  EXPECT_FALSE(p.Przyciski()[0].trzymany);
  EXPECT_EQ(p.Tlo().Piksel(a.x - 12 + 5, a.y - 1 + 5), Szary);

  // A pull held with Shift shows the other hand, 1 px higher; a new pull on it takes it over.
  z.Czysc();
  k.shift = true;
  Klik(Prawy, 0);
  EXPECT_TRUE(p.Przyciski()[0].trzymany);
  EXPECT_EQ(p.Tlo().Piksel(a.x - 12 + 5, a.y - 2 + 5), KolorReki);
  k.shift = false;
  p.MouseDown(Prawy, a.x, a.y);
  EXPECT_FALSE(p.Przyciski()[0].trzymany);
  p.MouseUp(Prawy, a.x, a.y);
  EXPECT_EQ(z.Tekst(), "Y0 Y0 Z0");

  // With DwaNaraz off nothing is ever held.
  p.DwaNaraz = false;
  k.shift = true;
  z.Czysc();
  Klik(Lewy, 0);
  EXPECT_EQ(z.Tekst(), "W0 Z0");
  EXPECT_FALSE(p.JestTrzymany());
}

TEST_F(Przyciski, PointerMovesReleaseSlideAndReportLevers) {
  Wczytaj({"button 3 3 0 5 0 0", "button 9 3 8 5 0 0", "button 15 3 6 5 0 0",
           "lever 200 200 50 20"});
  const TPunktPulpitu a = Srodek(0), c = Srodek(1), l = Srodek(2);
  p.MouseDown(Lewy, a.x, a.y);
  p.MouseDown(Lewy, l.x, l.y);
  EXPECT_EQ(kursor, KursorCHANDPUSH);
  p.WMMouseMove(FlagaLewy, 300, 5);  // off the button with the mouse button down
  EXPECT_EQ(z.Tekst(), "W0 W2 Z0");  // the latching one stays in
  EXPECT_EQ(kursor, KursorDomyslny);
  // Sliding onto a type-8 button with the left button alone presses it; with Shift or Ctrl as
  // well nothing happens.
  z.Czysc();
  p.WMMouseMove(FlagaLewy | FlagaShift, c.x, c.y);
  p.WMMouseMove(FlagaLewy | FlagaCtrl, c.x, c.y);
  p.WMMouseMove(FlagaLewy | FlagaPrawy, c.x, c.y);
  EXPECT_EQ(z.Tekst(), "");
  EXPECT_EQ(kursor, KursorWskazujacy);
  p.WMMouseMove(FlagaLewy, c.x, c.y);
  p.WMMouseMove(FlagaLewy, c.x, c.y);
  EXPECT_EQ(z.Tekst(), "W1");
  // A position left of the control (the mouse button holds the pointer) hits nothing.
  p.WMMouseMove(FlagaLewy, c.x - 65536 - 1000, c.y);
  EXPECT_EQ(z.Tekst(), "W1 Z1");

  // Levers: the position inside the box, on a press or a move with the left button alone.
  p.MouseDown(Lewy, 225, 210);
  p.WMMouseMove(FlagaLewy, 250, 220);
  p.WMMouseMove(0, 210, 205);
  p.WMMouseMove(FlagaLewy | FlagaShift, 210, 205);
  p.MouseDown(Prawy, 210, 205);
  ASSERT_EQ(dzwignie.size(), 2u);
  EXPECT_EQ(dzwignie[0], (std::vector<float>{0, 0.5f, 0.5f, 0, 0}));
  EXPECT_EQ(dzwignie[1], (std::vector<float>{0, 1, 1, 1, 1}));

  // Leaving the control releases what is in and not held; the latching one stays.
  z.Czysc();
  p.MouseDown(Lewy, a.x, a.y);
  p.CMMouseLeave();
  EXPECT_EQ(z.Tekst(), "W0 Z0");
  EXPECT_TRUE(p.Wcisniety(2));
  EXPECT_EQ(kursor, KursorDomyslny);
}

TEST_F(Przyciski, ALeverBoxWithoutWidthOrHeightReportsItsStart) {
  Wczytaj({"lever 10 20 0 0"});
  p.MouseDown(Lewy, 10, 20);
  ASSERT_EQ(dzwignie.size(), 1u);
  EXPECT_EQ(dzwignie[0], (std::vector<float>{0, 0, 0, -1, -1}));
}

TEST_F(Przyciski, PlatesCoverButtonsButNotLevers) {
  Wczytaj({"button 3 3 0 5 0 0", "button 3 3 1 5 0 0", "lever 40 40 20 20"});
  const TPunktPulpitu a = Srodek(0);
  // Two buttons under the pointer are both pressed, lower index first.
  Klik(Lewy, 0);
  EXPECT_EQ(z.Tekst(), "W0 W1 Z0 Z1");
  z.Czysc();
  p.DodajTabliczke(a.x - 10, a.y - 10, 20, 20, 0, 0, 0, 0);
  EXPECT_FALSE(p.WPrzycisku(0, a.x, a.y));
  Klik(Lewy, 0);
  EXPECT_EQ(z.Tekst(), "");
  EXPECT_EQ(dzwignie.size(), 2u);  // the lever under the plate still answers
  EXPECT_FALSE(p.NadPrzyciskiem(a.x + 25, a.y + 25));
  EXPECT_TRUE(p.NadPrzyciskiem(a.x, a.y));  // the lever's box
}

TEST_F(Przyciski, KDownStopsPullsAndQueriesGuardTheirIndex) {
  Wczytaj({"button 3 3 0 5 0 0"});
  k.k = true;
  const int m = maluj;
  Klik(Prawy, 0);
  EXPECT_EQ(z.Tekst(), "");
  EXPECT_EQ(maluj, m + 2);
  EXPECT_FALSE(p.Wcisniety(-1));
  EXPECT_FALSE(p.Wcisniety(1));
  EXPECT_FALSE(p.Wyciagniety(1));
  EXPECT_FALSE(p.WPrzycisku(1, 48, 48));
}

TEST_F(Przyciski, HitTestsAndSnappingToACentre) {
  Wczytaj({"button 3 3 0 5 0 0", "button -100 -60 1 11 15 0", "button 9 3 8 5 0 0"});
  // Round: distance from (47, 47) below the radius; the margin adds 5.
  EXPECT_TRUE(p.WPrzycisku(0, 51, 47));
  EXPECT_FALSE(p.WPrzycisku(0, 52, 47));
  EXPECT_TRUE(p.WPrzyciskuZZapasem(0, 56, 47));
  EXPECT_FALSE(p.WPrzyciskuZZapasem(0, 57, 47));
  // Rectangle 11 x 15 about (100, 60): x 95..105, y 53..67, edges included.
  EXPECT_TRUE(p.WPrzycisku(1, 95, 53));
  EXPECT_TRUE(p.WPrzycisku(1, 105, 67));
  EXPECT_FALSE(p.WPrzycisku(1, 106, 60));
  EXPECT_TRUE(p.WPrzyciskuZZapasem(1, 110, 72));
  EXPECT_TRUE(p.NadPrzyciskiem(110, 72));
  EXPECT_FALSE(p.NadPrzyciskiem(111, 72));

  int x = 50, y = 45;
  EXPECT_TRUE(p.SrodekPrzycisku(x, y));
  EXPECT_EQ((TPunktPulpitu{x, y}), (TPunktPulpitu{48, 48}));
  const TPunktPulpitu c = Srodek(2);
  x = c.x;
  y = c.y;
  EXPECT_FALSE(p.SrodekPrzycisku(x, y));  // type 8 is not a place for a cap
  x = 100;
  y = 60;
  EXPECT_FALSE(p.SrodekPrzycisku(x, y));
  EXPECT_EQ((TPunktPulpitu{x, y}), (TPunktPulpitu{100, 60}));
}

}  // namespace
}  // namespace lumo
