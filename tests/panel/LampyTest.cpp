// Lamps: the nine switch operations, blinking, the colour delay, the bulb trial, bulb faults
// and the composite indications.
#include <gtest/gtest.h>

#include "PulpitTestowy.h"
#include "platform/Losowanie.h"

namespace lumo {
namespace {

using namespace test;

// slight 0: ordinary at (10, 10); slight 1: special, starts at 11, at (124, 10);
// dlight 0: kind 1 at (77, 1); dlight 1: kind 12; group 0: two lamps of kind 2 at (1, 77) and
// (39, 77); group 1: no lamps.
const char* const Uklad =
    "slight 0 0 0 0 0\n"
    "slight 9 0 1 8 0\n"
    "dlight 2 0 1 0 0\n"
    "dlight 4 0 12 0 0\n"
    "dlightgroup 2 0 2 2 0 0 1 2 2 0 0\n"
    "dlightgroup 0\n";

class Lampy : public ::testing::Test {
 protected:
  void SetUp() override {
    UstalLosowanie(12345);
    Przygotuj(p);
    p.WczytajUklad(Wiersze(Uklad));
    p.OnUsterka = [this](TPulpit*) { ++usterki; };
    p.OnMaluj = [this](TPulpit*) { ++maluj; };
  }
  void TearDown() override { ZwolnijLosowanie(); }
  // The pixel one in from the top-left corner of a lamp's cell.
  TKolor SLight(int n) {
    const TPunktPulpitu s = TPulpit::PozycjaSiatki(p.LampyS()[n].x, p.LampyS()[n].y);
    return p.Tlo().Piksel(s.x - 6, s.y - 6);
  }
  TKolor DLight(const TLampaD& l) {
    const TPunktPulpitu s = TPulpit::PozycjaModulu(l.x, l.y);
    return p.Tlo().Piksel(s.x + 1, s.y + 1);
  }
  // A lit dlight cell carries the lamp's brightness offset.
  static TKolor Jasniej(TKolor k, int o) {
    return KolorRGB(Czerwony(k) + o, Zielony(k) + o, Niebieski(k) + o);
  }
  TPulpit p;
  int usterki = 0;
  int maluj = 0;
};

// A host that decodes no pictures gives its panels no lamp sheets; what they draw then is what a
// sheet of nothing but white (transparent) would draw: the background as it was, the same areas
// told to be painted again.
TEST(LampyBezArkusza, DrawWhatAWhiteSheetDraws) {
  std::string uklad;
  for (int o = 0; o < 8; ++o) {
    uklad += "slight " + std::to_string(2 * o) + " 0 1 2 " + std::to_string(o) + "\n";
    uklad += "dlight " + std::to_string(2 * o) + " 2 " + std::to_string(o + 10) + " 0 " + std::to_string(o) + "\n";
  }
  uklad += "dlightgroup 2 0 5 2 1 3 2 5 2 0 4\n";
  struct TPanel {
    TPulpit p;
    int maluj = 0;
  } bialy, bez;
  for (TPanel* t : {&bialy, &bez}) {
    Przygotuj(t->p);
    if (t == &bialy) {
      t->p.UstawPodswKn(Bitmap24(260, 130, Bialy));
      t->p.UstawPodswSz(Bitmap24(185, 555, Bialy));
    } else {
      t->p.UstawPodswKn(Bitmap24());
      t->p.UstawPodswSz(Bitmap24());
    }
    t->p.OnMaluj = [t](TPulpit*) { ++t->maluj; };
    t->p.WczytajUklad(Wiersze(uklad));
  }
  ASSERT_EQ(bialy.p.LampyD().size(), 8u);
  for (int krok = 0; krok < 6; ++krok) {
    for (TPanel* t : {&bialy, &bez}) {
      for (int n = 0; n < 8; ++n) {
        if (krok % 3 == 0) t->p.ZgasSLight(n);
        else if (krok % 3 == 1) t->p.ZapalSLight(n);
        else t->p.MigajSLight(n, krok);
        t->p.ZapalDLight(n, (krok + n) % 4);
      }
      t->p.ZapalDLightGroup(0, krok % 3);
      t->p.Odswiez(500, ZegarMs(100 * krok));
    }
    SCOPED_TRACE(krok);
    ASSERT_EQ(bez.maluj, bialy.maluj);
    const auto zmiany = bez.p.ZabierzZmiany();
    ASSERT_EQ(zmiany, bialy.p.ZabierzZmiany());
    if (krok > 0) {
      ASSERT_FALSE(zmiany.empty());
    }
    ASSERT_EQ(bez.p.Tlo().Szerokosc(), bialy.p.Tlo().Szerokosc());
    for (int y = 0; y < bialy.p.Tlo().Wysokosc(); ++y)
      for (int x = 0; x < bialy.p.Tlo().Szerokosc(); ++x)
        ASSERT_EQ(bez.p.Tlo().Piksel(x, y), bialy.p.Tlo().Piksel(x, y)) << x << "," << y;
  }
}

TEST_F(Lampy, SharedRules) {
  EXPECT_EQ(TPulpit::WidokSLight(5, 1, false), 4);
  EXPECT_EQ(TPulpit::WidokSLight(5, 0, false), 5);
  EXPECT_EQ(TPulpit::WidokSLight(4, 255, false), 4);
  EXPECT_EQ(TPulpit::WidokSLight(11, 0x20, true), 0);  // bulb 11 div 2 + 1 = 6
  EXPECT_EQ(TPulpit::WidokSLight(11, 0x1F, true), 11);
  EXPECT_EQ(TPulpit::WidokDLight(2, 2), 0);
  EXPECT_EQ(TPulpit::WidokDLight(1, 2), 1);
  EXPECT_EQ(TPulpit::WidokDLight(0, 0), 0);
  for (int m = 0; m < 256; ++m) ASSERT_TRUE(TPulpit::BitUsterki(uint8_t(m), 0));
  EXPECT_TRUE(TPulpit::BitUsterki(0x80, 8));
  EXPECT_FALSE(TPulpit::BitUsterki(0xFF, 9));
  uint8_t m = 0;
  TPulpit::UstawBitUsterki(m, 3);
  TPulpit::UstawBitUsterki(m, 3);
  TPulpit::UstawBitUsterki(m, 0);
  TPulpit::UstawBitUsterki(m, 12);
  EXPECT_EQ(m, 4);
}

TEST_F(Lampy, BlinkPhase) {
  for (int ms = 0; ms < 1000; ++ms) {
    p.Odswiez(0, ZegarMs(ms));
    const bool zapalona = (ms >= 701) || (ms <= 199);
    ASSERT_EQ(p.FazaMigania(700, false), zapalona) << ms;
  }
  // At double rate each half lasts 250 ms: phase 500 is lit for 2m - 1000 in (0, 500) and for
  // 2m in (-500, 0) or (500, 1000).
  int zmian = 0;
  bool poprzednio = false;
  for (int ms = 0; ms < 1000; ++ms) {
    p.Odswiez(0, ZegarMs(ms));
    const bool teraz = p.FazaMigania(500, true);
    if (ms > 0 && teraz != poprzednio) ++zmian;
    poprzednio = teraz;
  }
  EXPECT_EQ(zmian, 3);
}

TEST_F(Lampy, DlightWaitsOutTheColourDelay) {
  // Before the first tick a switch-on shows at once.
  p.ZapalDLight(0, 1);
  EXPECT_EQ(p.LampyD()[0].kolor, 1);
  EXPECT_EQ(DLight(p.LampyD()[0]), Jasniej(KolorSz(1, 1), -16));
  p.Odswiez(10, ZegarMs(0));
  maluj = 0;

  p.ZapalDLight(0, 2);
  EXPECT_EQ(p.LampyD()[0].kolor, 0);
  EXPECT_EQ(p.LampyD()[0].kolorOczekujacy, 2);
  EXPECT_EQ(DLight(p.LampyD()[0]), KolorSz(0, 1));  // dark at once
  p.Odswiez(10, ZegarMs(10));
  p.Odswiez(10, ZegarMs(20));
  EXPECT_EQ(p.LampyD()[0].kolor, 0);
  p.ZapalDLight(0, 2);  // asked again while waiting: the delay starts over
  EXPECT_EQ(p.LampyD()[0].opoznienie, 30);
  p.Odswiez(10, ZegarMs(30));
  p.Odswiez(10, ZegarMs(40));
  EXPECT_EQ(p.LampyD()[0].kolor, 0);
  const int przed = maluj;
  p.Odswiez(10, ZegarMs(50));
  EXPECT_EQ(p.LampyD()[0].kolor, 2);
  EXPECT_EQ(DLight(p.LampyD()[0]), Jasniej(KolorSz(2, 1), -16));
  // Drawn in this tick, shown by the next one's repaint.
  EXPECT_EQ(maluj, przed);
  EXPECT_TRUE(p.DoOdswiezenia());
  p.Odswiez(10, ZegarMs(60));
  EXPECT_EQ(maluj, przed + 1);
  EXPECT_FALSE(p.DoOdswiezenia());

  // Off is at once and ends a wait.
  p.ZapalDLight(0, 3);
  p.ZgasDLight(0);
  EXPECT_EQ(p.LampyD()[0].opoznienie, 0);
  EXPECT_EQ(p.LampyD()[0].kolorOczekujacy, 0);
  EXPECT_EQ(DLight(p.LampyD()[0]), KolorSz(0, 1));

  // Kinds 12 and above do not light or blink.
  p.ZapalDLight(1, 2);
  p.MigajDLight(1, 2, -1);
  EXPECT_EQ(p.LampyD()[1].kolor, 0);
  EXPECT_EQ(p.LampyD()[1].opoznienie, 0);
  EXPECT_FALSE(p.LampyD()[1].miga);
  // Indices out of range and colour 0 for blinking are ignored; colours are clamped.
  p.ZapalDLight(-1, 2);
  p.ZapalDLight(2, 2);
  p.MigajDLight(0, 0, -1);
  EXPECT_FALSE(p.LampyD()[0].miga);
  p.ZapalDLight(0, 9);
  EXPECT_EQ(p.LampyD()[0].kolorOczekujacy, 4);
}

TEST_F(Lampy, SlightsOnOffAndBlinking) {
  p.Odswiez(10, ZegarMs(0));
  p.ZapalSLight(0);
  EXPECT_EQ(p.LampyS()[0].stan, 1);
  EXPECT_EQ(SLight(0), KolorKn(1, 0));
  // A second switch-on changes nothing and makes no bulb trial.
  const uint32_t ziarno = ZiarnoLosowania();
  p.ZapalSLight(0);
  EXPECT_EQ(ZiarnoLosowania(), ziarno);
  p.ZgasSLight(0);
  EXPECT_EQ(SLight(0), KolorKn(0, 0));

  // A special lamp with the starts-at-11 flag shows column 11, and 0 when switched off.
  p.ZapalSLight(1);
  EXPECT_EQ(p.LampyS()[1].stan, 11);
  EXPECT_EQ(SLight(1), KolorKn(11, 1));
  p.ZgasSLight(1);
  EXPECT_EQ(p.LampyS()[1].stan, 0);
  EXPECT_EQ(SLight(1), KolorKn(0, 1));

  // Blinking with phase 700: lit from 701 to 199, dark from 200 to 700.
  p.MigajSLight(0, 700);
  p.MigajSLight(1, 700);
  p.MigajSLight(0, 100);  // already blinking: keeps its phase
  EXPECT_EQ(p.LampyS()[0].faza, 700);
  p.Odswiez(10, ZegarMs(800));
  EXPECT_EQ(p.LampyS()[0].stan, 1);
  EXPECT_EQ(SLight(0), KolorKn(1, 0));
  EXPECT_EQ(p.LampyS()[1].stan, 11);
  p.Odswiez(10, ZegarMs(300));
  EXPECT_EQ(p.LampyS()[0].stan, 0);
  EXPECT_EQ(SLight(0), KolorKn(0, 0));
  EXPECT_EQ(p.LampyS()[1].stan, 0);  // a special lamp goes dark as state 0
  // Steady light ends the blinking.
  p.ZapalSLight(0);
  EXPECT_FALSE(p.LampyS()[0].miga);
  EXPECT_EQ(p.LampyS()[0].stan, 1);
  // Phase -1: the clock's millisecond plus 500, so the lamp starts with half a second dark.
  p.ZgasSLight(0);
  p.Odswiez(10, ZegarMs(250));
  p.MigajSLight(0, -1);
  EXPECT_EQ(p.LampyS()[0].faza, 750);
  p.Odswiez(10, ZegarMs(260));
  EXPECT_EQ(p.LampyS()[0].stan, 0);
  p.Odswiez(10, ZegarMs(751));
  EXPECT_EQ(p.LampyS()[0].stan, 1);
}

TEST_F(Lampy, GroupsSwitchEveryElementAndBlinkTogether) {
  const auto& g = p.GrupyLamp()[0];
  p.Odswiez(10, ZegarMs(0));
  p.ZapalDLightGroup(0, 2);
  EXPECT_EQ(g.kolor, 0);
  for (int t = 10; t <= 30; t += 10) p.Odswiez(10, ZegarMs(t));
  EXPECT_EQ(g.kolor, 2);
  EXPECT_EQ(DLight(g.elementy[0]), Jasniej(KolorSz(2, 2), TPulpit::OdchylkaJasnosci(3)));
  EXPECT_EQ(DLight(g.elementy[1]), Jasniej(KolorSz(2, 2), TPulpit::OdchylkaJasnosci(4)));
  p.MigajDLightGroup(0, 1, 700);
  p.Odswiez(10, ZegarMs(300));
  EXPECT_EQ(g.kolor, 0);
  EXPECT_EQ(DLight(g.elementy[1]), KolorSz(0, 2));
  p.Odswiez(10, ZegarMs(900));
  EXPECT_EQ(g.kolor, 1);
  EXPECT_EQ(DLight(g.elementy[0]), Jasniej(KolorSz(1, 2), TPulpit::OdchylkaJasnosci(3)));
  p.ZgasDLightGroup(0);
  EXPECT_FALSE(g.miga);
  EXPECT_EQ(DLight(g.elementy[0]), KolorSz(0, 2));
  // The empty group takes every operation quietly.
  p.ZapalDLightGroup(1, 2);
  p.MigajDLightGroup(1, 2, -1);
  p.Odswiez(40, ZegarMs(950));
}

TEST_F(Lampy, BulbTrialFailsOnlyAfterTheFirstTick) {
  p.PrUst = 1.0f;
  const uint32_t ziarno = ZiarnoLosowania();
  p.ZapalSLight(0);  // the first tick has not run: the draw is made, the bulb holds
  EXPECT_NE(ZiarnoLosowania(), ziarno);
  EXPECT_EQ(p.LampyS()[0].usterki, 0);
  EXPECT_EQ(usterki, 0);
  p.ZgasSLight(0);
  p.Odswiez(10, ZegarMs(0));
  p.ZapalSLight(0);
  EXPECT_EQ(p.LampyS()[0].usterki, 1);
  EXPECT_EQ(usterki, 1);
  EXPECT_EQ(SLight(0), KolorKn(0, 0));  // lit, but its bulb shows dark
  p.ZapalDLight(0, 2);
  EXPECT_EQ(p.LampyD()[0].usterki, 2);
  p.ZapalDLightGroup(0, 1);
  EXPECT_EQ(p.GrupyLamp()[0].elementy[0].usterki, 1);
  EXPECT_EQ(p.GrupyLamp()[0].elementy[1].usterki, 1);
  EXPECT_EQ(usterki, 4);
}

TEST_F(Lampy, BulbTrialDrawsBelowAMillionTimesTheProbability) {
  p.Odswiez(10, ZegarMs(0));
  p.PrUst = 5e-05f;
  // The same generator run by hand says which switch-ons must fail: r < 50.
  UstalLosowanie(777);
  int oczekiwane = 0;
  for (int i = 0; i < 200000; ++i)
    if (Random(1000000) < 50) ++oczekiwane;
  UstalLosowanie(777);
  for (int i = 0; i < 200000; ++i) {
    p.ZapalSLight(0);
    p.ZgasSLight(0);
  }
  EXPECT_GT(oczekiwane, 0);
  EXPECT_EQ(usterki, oczekiwane);
  // With no probability nothing ever fails.
  p.PrUst = 0;
  usterki = 0;
  for (int i = 0; i < 1000; ++i) {
    p.ZapalDLight(0, 1 + i % 4);
    p.ZgasDLight(0);
  }
  EXPECT_EQ(usterki, 0);
}

TEST_F(Lampy, BulbFaultsDarkenTheirColourUntilRepaired) {
  p.Odswiez(10, ZegarMs(0));
  p.OpSz = 0;
  p.ZapalDLight(0, 2);
  p.UszkodzDLight(0, 2);
  EXPECT_EQ(usterki, 1);
  EXPECT_EQ(DLight(p.LampyD()[0]), KolorSz(0, 1));
  p.ZapalDLight(0, 1);
  EXPECT_EQ(DLight(p.LampyD()[0]), Jasniej(KolorSz(1, 1), -16));
  // Bulb 0 cannot fail, but the event still comes.
  const TLampaD przed = p.LampyD()[0];
  p.UszkodzDLight(0, 0);
  EXPECT_EQ(usterki, 2);
  EXPECT_EQ(p.LampyD()[0].usterki, przed.usterki);
  EXPECT_TRUE(p.JestUsterka());

  p.ZapalSLight(0);
  p.UszkodzSLight(0, 9);  // state 9: bulb 5
  EXPECT_EQ(p.LampyS()[0].usterki, 0x10);
  EXPECT_EQ(SLight(0), KolorKn(0, 0));

  p.NaprawUsterki();
  EXPECT_FALSE(p.JestUsterka());
  EXPECT_EQ(SLight(0), KolorKn(1, 0));
  EXPECT_EQ(DLight(p.LampyD()[0]), Jasniej(KolorSz(1, 1), -16));
  EXPECT_EQ(usterki, 3);
}

TEST_F(Lampy, RandomFaultPicksOnlyLampsThatShowLight) {
  p.Odswiez(10, ZegarMs(0));
  p.WylosujUsterke();
  EXPECT_EQ(usterki, 0);
  EXPECT_FALSE(p.JestUsterka());

  // One lit ordinary slight (four bulbs that darken it) and one lit dlight of colour 3 (one):
  // draw i < 4 fails the slight, i = 4 the dlight.
  p.OpSz = 0;
  int slight = 0;
  for (uint32_t z = 1; z <= 60; ++z) {
    p.NaprawUsterki();
    p.ZapalSLight(0);
    p.ZapalDLight(0, 3);
    UstalLosowanie(z);
    const int i = Random(5);
    UstalLosowanie(z);
    p.WylosujUsterke();
    if (i < 4) {
      ++slight;
      ASSERT_NE(p.LampyS()[0].usterki, 0) << z;
      ASSERT_EQ(p.LampyD()[0].usterki, 0) << z;
    } else {
      ASSERT_EQ(p.LampyS()[0].usterki, 0) << z;
      ASSERT_EQ(p.LampyD()[0].usterki, 4) << z;
    }
  }
  EXPECT_GT(slight, 30);
  EXPECT_LT(slight, 60);
}

TEST_F(Lampy, GroupFaultPicksAnElementAndAnEmptyGroupIsLeftAlone) {
  p.Odswiez(10, ZegarMs(0));
  const uint32_t ziarno = ZiarnoLosowania();
  p.UszkodzDLightGroup(1, -1, 2);
  EXPECT_EQ(ZiarnoLosowania(), ziarno);  // no random pick
  EXPECT_EQ(usterki, 0);
  p.UszkodzDLightGroup(0, 7, 2);  // outside the group: a random element
  EXPECT_EQ(usterki, 1);
  const auto& e = p.GrupyLamp()[0].elementy;
  EXPECT_EQ((e[0].usterki == 2) + (e[1].usterki == 2), 1);
}

// A panel with two lamps of each kind for the composite indications.
const char* const UkladZlozony =
    "slight 0 0 0 0 0\nslight 3 0 0 0 0\nslight 6 0 0 0 0\nslight 9 0 0 0 0\nslight 12 0 0 0 0\n"
    "dlight 0 1 1 0 0\ndlight 1 1 1 0 0\ndlight 2 1 1 0 0\ndlight 3 1 1 0 0\n"
    "dlightgroup 1 0 3 2 0 0\ndlightgroup 1 1 3 2 0 0\ndlightgroup 1 2 3 2 0 0\n";

TEST(Zlozone, SwitchIndication) {
  TPulpit p;
  Przygotuj(p);
  p.WczytajUklad(Wiersze(UkladZlozony));
  p.Odswiez(10, ZegarMs(0));
  p.OpSz = 0;
  // A steady colour as itself, a blinking one as minus its blink colour.
  auto kolor = [&](int n) {
    const TLampaD& l = p.LampyD()[n];
    return l.miga ? -l.kolorMigania : l.kolor;
  };
  auto grupa = [&](int n) {
    const TGrupaLamp& g = p.GrupyLamp()[n];
    return g.miga ? -g.kolorMigania : g.kolor;
  };
  // In plus, f and a set: the plus lamp in colour 4, the groups dark.
  p.UstawZwrotnice(0, 1, 2, 0, 1, true, false, true, true, false, false, false, false);
  EXPECT_EQ(kolor(0), 4);
  EXPECT_EQ(kolor(1), 0);
  EXPECT_EQ(grupa(0), 0);
  // Not free: colour 2 on the plus lamp and the common and plus groups.
  p.UstawZwrotnice(0, 1, 2, 0, 1, true, false, false, false, false, false, false, false);
  EXPECT_EQ(kolor(0), 2);
  EXPECT_EQ(grupa(0), 2);
  EXPECT_EQ(grupa(1), 2);
  EXPECT_EQ(grupa(2), 0);
  // Locked in a route: colour 1.
  p.UstawZwrotnice(0, 1, 2, 0, 1, false, true, false, true, true, false, false, false);
  EXPECT_EQ(kolor(1), 1);
  EXPECT_EQ(grupa(0), 1);
  EXPECT_EQ(grupa(1), 0);
  EXPECT_EQ(grupa(2), 1);
  // Trailed: everything given blinks in colour 2, whatever else is passed.
  p.UstawZwrotnice(0, 1, -1, 0, 1, true, false, true, true, true, true, false, false);
  EXPECT_EQ(kolor(0), -2);
  EXPECT_EQ(kolor(1), -2);
  EXPECT_EQ(grupa(0), -2);
  EXPECT_EQ(grupa(1), -2);
  EXPECT_EQ(grupa(2), 1);  // -1: left alone
  EXPECT_EQ(p.LampyD()[0].faza, 0);
  // w: the position lamps blink in colour 1.
  p.UstawZwrotnice(-1, -1, -1, 0, 1, true, false, true, true, false, false, true, false);
  EXPECT_EQ(kolor(0), -1);
  EXPECT_EQ(kolor(1), -1);
  // Plus and minus together show neither position.
  p.UstawZwrotnice(-1, -1, -1, 0, 1, true, true, true, false, false, false, false, false);
  EXPECT_EQ(kolor(0), 0);
  EXPECT_EQ(kolor(1), 0);
  p.ZapalSLight(0);
  p.ZapalSLight(1);
  p.UstawZwrotnice(-1, -1, -1, 0, 1, true, true, true, false, false, false, false, true);
  EXPECT_EQ(p.LampyS()[0].stan, 0);
  EXPECT_EQ(p.LampyS()[1].stan, 0);
  p.UstawZwrotnice(-1, -1, -1, 0, 1, false, true, true, false, false, false, false, true);
  EXPECT_EQ(p.LampyS()[1].stan, 1);

  p.UstawDLightGroup(2, false, false);
  EXPECT_EQ(grupa(2), 2);
  p.UstawDLightGroup(2, true, true);
  EXPECT_EQ(grupa(2), 1);
  p.UstawDLightGroup(2, true, false);
  EXPECT_EQ(grupa(2), 0);
}

TEST(Zlozone, SignalBlockAndAutomaticBlockPanels) {
  TPulpit p;
  Przygotuj(p);
  p.WczytajUklad(Wiersze(UkladZlozony));
  p.Odswiez(10, ZegarMs(0));
  p.OpSz = 0;
  auto s = [&](int n) { return p.LampyS()[n].miga ? -1 : p.LampyS()[n].stan; };
  auto d = [&](int n) {
    const TLampaD& l = p.LampyD()[n];
    return l.miga ? -l.kolorMigania : l.kolor;
  };
  p.UstawSygnal(0, 1, 2, 300, true, false, false, true);
  EXPECT_EQ(s(0), 1);
  EXPECT_EQ(s(1), 0);
  EXPECT_EQ(s(2), -1);  // m blinks s3 even with b3 False
  EXPECT_EQ(p.LampyS()[2].faza, 300);

  p.UstawBLC(0, 1, 2, 3, 0, 1, 2, true, false, true, false, false, true, false);
  EXPECT_EQ(d(0), 2);
  EXPECT_EQ(d(1), 1);
  EXPECT_EQ(d(2), 2);
  EXPECT_EQ(d(3), 0);
  EXPECT_EQ(s(0), 0);
  EXPECT_EQ(s(1), 1);
  EXPECT_EQ(s(2), 0);

  // b1 False and b2 True: d1 in colour 2 (b2 wins); d3 lit in colour 1, blinking.
  p.UstawEAP(0, 1, 2, 0, 1, 2, 3, 4, false, true, false, true, true, false, true, true, false,
             false, true, false, true);
  EXPECT_EQ(d(0), 2);
  EXPECT_EQ(d(1), 2);
  EXPECT_EQ(d(2), -1);
  EXPECT_EQ(s(0), 1);
  EXPECT_EQ(s(1), 0);
  EXPECT_EQ(s(2), -1);
  EXPECT_EQ(s(3), 0);
  EXPECT_EQ(s(4), 1);
  p.UstawEAP(0, 1, 2, 0, 1, 2, 3, 4, false, false, true, false, false, false, false, false,
             false, true, false, false, false);
  EXPECT_EQ(d(0), 0);
  EXPECT_EQ(d(2), 0);
  EXPECT_EQ(s(2), 1);
}

}  // namespace
}  // namespace lumo
