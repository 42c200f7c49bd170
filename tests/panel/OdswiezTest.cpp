// The tick: needles, blinking animations, the repaint and the first tick's report.
#include <gtest/gtest.h>

#include <cmath>

#include "PulpitTestowy.h"

namespace lumo {
namespace {

using namespace test;

constexpr TKolor Czerwona = KolorRGB(255, 0, 0);  // colour value 255

TEST(Odswiez, NeedleCoversAFifthOfTheWayEachTickAndStopsExactly) {
  TPulpit p;
  Przygotuj(p);
  // Box 60 x 60 at (20, 30), pivot (30, 30): the needle turns about (50, 60).
  p.WczytajUklad({"gauge 20 30 60 60 30 30 25 1 255 0 90 1 -1 -1"});
  int maluj = 0;
  p.OnMaluj = [&](TPulpit*) { ++maluj; };
  p.Odswiez(10, ZegarMs(0));  // -1 jumps to the first target, 0: pointing right
  EXPECT_EQ(p.Mierniki()[0].wartosc, 0.0f);
  EXPECT_EQ(p.Tlo().Piksel(60, 60), Czerwona);
  EXPECT_EQ(p.Tlo().Piksel(60, 62), Szary);

  p.UstawMiernik(0, 1.0f);
  double oczekiwana = 0;
  int tikow = 0;
  while (p.Mierniki()[0].wartosc != 1.0f && tikow < 100) {
    const float przed = p.Mierniki()[0].wartosc;
    p.Odswiez(10, ZegarMs(0));
    ++tikow;
    if (std::fabs(przed - 1.0) >= 0.01) {
      oczekiwana = przed + (1.0 - przed) * 0.2;
      EXPECT_NEAR(p.Mierniki()[0].wartosc, oczekiwana, 1e-6);
    }
  }
  EXPECT_EQ(p.Mierniki()[0].wartosc, 1.0f);
  EXPECT_EQ(tikow, 22);  // 0.8^21 is the first power below 0.01, the next tick snaps
  // Pointing up now; the old needle was wiped by the clean box.
  EXPECT_EQ(p.Tlo().Piksel(50, 40), Czerwona);
  EXPECT_EQ(p.Tlo().Piksel(60, 60), Szary);
  // At rest nothing is drawn and nothing repainted.
  const int m = maluj;
  p.Odswiez(10, ZegarMs(0));
  EXPECT_EQ(maluj, m);

  // dt above 50 T goes straight to the target; so does a speed of 0.
  p.UstawMiernik(0, 0.5f);
  p.Odswiez(60, ZegarMs(0));
  EXPECT_EQ(p.Mierniki()[0].wartosc, 0.5f);
  TPulpit q;
  Przygotuj(q);
  q.WczytajUklad({"gauge 20 30 60 60 30 30 25 1 255 0 90 0 -1 -1"});
  q.Odswiez(1, ZegarMs(0));
  q.UstawMiernik(0, 0.25f);
  q.Odswiez(1, ZegarMs(0));
  EXPECT_EQ(q.Mierniki()[0].wartosc, 0.25f);
  q.UstawMiernik(0, 2.5f);
  EXPECT_EQ(q.Mierniki()[0].cel, 1.0f);
  q.UstawMiernik(0, -1.0f);
  EXPECT_EQ(q.Mierniki()[0].cel, 0.0f);
  q.UstawMiernik(0, 0.5f);
  q.UstawMiernik(0, std::nanf(""));
  EXPECT_EQ(q.Mierniki()[0].cel, 0.0f);
}

TEST(Odswiez, ArrowNeedleAndOverlay) {
  TPulpit p;
  Przygotuj(p);
  Bitmap24 dodatki(60, 60, Bialy);
  dodatki.UstawPiksel(40, 2, KolorRGB(1, 2, 3));  // overlay pixel at box (40, 2)
  p.UstawDodatki(dodatki);
  p.WczytajUklad({"gauge 20 30 60 60 30 30 25 -1 255 0 90 1 0 0"});
  p.Odswiez(10, ZegarMs(0));
  // The shaft reaches len - 6 = 19 px; the head is the polygon B = (67, 60), (70, 61), the tip
  // (73, 60), (70, 59): filled, with its edges drawn as segments.
  EXPECT_EQ(p.Tlo().Piksel(69, 60), Czerwona);
  EXPECT_EQ(p.Tlo().Piksel(70, 60), Czerwona);
  EXPECT_EQ(p.Tlo().Piksel(73, 60), Czerwona);
  EXPECT_EQ(p.Tlo().Piksel(70, 61), Czerwona);
  // Between the two edges near the tip, blended twice: red 193, green 40.
  EXPECT_EQ(p.Tlo().Piksel(71, 60), KolorRGB(193, 40, 40));
  EXPECT_EQ(p.Tlo().Piksel(75, 60), Szary);
  EXPECT_EQ(p.Tlo().Piksel(70, 63), Szary);
  // The overlay goes on top with white transparent.
  EXPECT_EQ(p.Tlo().Piksel(60, 32), KolorRGB(1, 2, 3));
  EXPECT_EQ(p.Tlo().Piksel(61, 32), Szary);
}

TEST(Odswiez, AnimationsBlinkAtTheirRate) {
  TPulpit p;
  Przygotuj(p);
  Bitmap24 dodatki(8, 4, KolorRGB(0, 0, 50));
  for (int y = 0; y < 4; ++y)
    for (int x = 4; x < 8; ++x) dodatki.UstawPiksel(x, y, KolorRGB(0, 50, 0));
  p.UstawDodatki(dodatki);
  p.WczytajUklad({"animation 10 10 4 4 0 0 2 0 0", "animation 20 10 4 4 0 0 2 0 0",
                  "animation 30 10 4 4 0 0 1 0 0"});
  p.UruchomAnimacje(0, false, 0);
  p.UruchomAnimacje(1, true, 0);
  p.UruchomAnimacje(2, false, 0);
  int zmian[3] = {0, 0, 0};
  int poprzednia[3] = {0, 0, 0};
  for (int ms = 0; ms < 1000; ++ms) {
    p.Odswiez(1, ZegarMs(ms));
    for (int n = 0; n < 3; ++n) {
      const int k = p.Animacje()[n].klatka;
      if (k != poprzednia[n]) ++zmian[n];
      poprzednia[n] = k;
    }
    if (ms == 250) {
      EXPECT_EQ(p.Animacje()[0].klatka, 1);
      EXPECT_EQ(p.Tlo().Piksel(11, 11), KolorRGB(0, 50, 0));
    }
    if (ms == 750) {
      EXPECT_EQ(p.Animacje()[0].klatka, 0);
      EXPECT_EQ(p.Tlo().Piksel(11, 11), KolorRGB(0, 0, 50));
    }
  }
  EXPECT_EQ(zmian[0], 2);
  EXPECT_EQ(zmian[1], 4);
  EXPECT_EQ(zmian[2], 0);  // one frame never blinks
}

TEST(Odswiez, FirstTickReportsEveryLatchingButtonOnce) {
  TPulpit p;
  Przygotuj(p);
  TZdarzenia z;
  z.Podlacz(p);
  p.WczytajUklad({"button 0 0 6 5 0 1", "button 3 0 0 5 0 1", "button 6 0 7 5 0 0",
                  "button 9 0 6 5 0 0"});
  p.Odswiez(10, ZegarMs(0));
  EXPECT_EQ(z.Tekst(), "W0 Y2 Y3");
  EXPECT_FALSE(p.PierwszyTakt());
  z.Czysc();
  p.Odswiez(10, ZegarMs(10));
  EXPECT_EQ(z.Tekst(), "");
  // A new layout reports again.
  p.WczytajUklad({"button 0 0 7 5 0 1"});
  EXPECT_TRUE(p.PierwszyTakt());
  p.Odswiez(10, ZegarMs(20));
  EXPECT_EQ(z.Tekst(), "W0");
}

TEST(Odswiez, RepaintsOnlyWhatWasDrawnAndDrawsTheHeldHands) {
  TPulpit p;
  Przygotuj(p);
  TKlawisze k;
  p.UstawKlawisze(&k);
  p.WczytajUklad({"button 3 3 0 5 0 0", "slight 9 0 0 0 0"});
  int maluj = 0;
  p.OnMaluj = [&](TPulpit*) { ++maluj; };
  p.Odswiez(10, ZegarMs(0));
  EXPECT_EQ(maluj, 1);  // the load drew
  p.Odswiez(10, ZegarMs(10));
  EXPECT_EQ(maluj, 1);
  p.ZapalSLight(0);
  p.Odswiez(10, ZegarMs(20));
  EXPECT_EQ(maluj, 2);
  // A held button's hand is drawn again before each repaint (the lamp near it may cover it).
  const TPunktPulpitu c = TPulpit::PozycjaSiatki(3, 3);
  p.MouseDown(TPrzyciskMyszy::Lewy, c.x, c.y);
  k.shift = true;
  p.MouseUp(TPrzyciskMyszy::Lewy, c.x, c.y);
  ASSERT_TRUE(p.Przyciski()[0].trzymany);
  Bitmap24& tlo = p.Tlo();
  tlo.UstawPiksel(c.x - 12 + 5, c.y - 1 + 5, Szary);
  p.ZaznaczOdswiezenie();
  p.Odswiez(10, ZegarMs(30));
  EXPECT_EQ(p.Tlo().Piksel(c.x - 12 + 5, c.y - 1 + 5), KolorReki);
}

}  // namespace
}  // namespace lumo
