// Counters, animation frames and plates.
#include <gtest/gtest.h>

#include "PulpitTestowy.h"

namespace lumo {
namespace {

using namespace test;

TEST(Elementy, CounterCountsOnlyWhenArmed) {
  TPulpit p;
  Przygotuj(p);
  p.WczytajUklad({"counter 0 0 0 41"});
  p.ZliczLicznik(0);
  EXPECT_EQ(p.Liczniki()[0].wartosc, 41);
  p.NapnijLicznik(0);
  p.NapnijLicznik(0);
  EXPECT_TRUE(p.Liczniki()[0].napiety);
  const TPunktPulpitu c = TPulpit::PozycjaModulu(0, 0);
  // Armed: the units wheel half turned.
  EXPECT_EQ(p.Tlo().Piksel(c.x + 8 + 16, c.y + 13), KolorCyfry(144 + 4 * 1, 107));
  p.ZliczLicznik(0);
  p.ZliczLicznik(0);
  EXPECT_EQ(p.Liczniki()[0].wartosc, 42);
  EXPECT_FALSE(p.Liczniki()[0].napiety);
  EXPECT_EQ(p.Tlo().Piksel(c.x + 8 + 16, c.y + 13), KolorCyfry(144 + 4 * 2, 110));
  p.NapnijLicznik(5);
  p.ZliczLicznik(-1);
}

TEST(Elementy, FramesAreClampedStopTheBlinkingAndComeFromTheirArrangement) {
  TPulpit p;
  Przygotuj(p);
  // Frame k of the sheet is filled with colour (k, 80, 0); arrangement 2: two frames a row.
  Bitmap24 dodatki(8, 8);
  for (int k = 0; k < 4; ++k)
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 4; ++i)
        dodatki.UstawPiksel(4 * (k % 2) + i, 4 * (k / 2) + j, KolorRGB(uint8_t(k), 80, 0));
  p.UstawDodatki(dodatki);
  p.WczytajUklad({"animation 10 10 4 4 0 0 2 0 0", "animation 20 10 4 4 0 0 4 2 3",
                  "animation 30 10 4 4 0 0 2 1 0"});
  EXPECT_EQ(p.Tlo().Piksel(21, 11), KolorRGB(3, 80, 0));  // start frame 3 of a 2-wide sheet
  p.Odswiez(10, ZegarMs(0));
  p.UstawKlatke(0, 7);
  EXPECT_EQ(p.Animacje()[0].klatka, 1);
  EXPECT_EQ(p.Tlo().Piksel(11, 11), KolorRGB(1, 80, 0));
  p.UstawKlatke(0, -3);
  EXPECT_EQ(p.Animacje()[0].klatka, 0);
  EXPECT_EQ(p.Tlo().Piksel(11, 11), KolorRGB(0, 80, 0));
  p.UstawKlatke(1, 2);
  EXPECT_EQ(p.Tlo().Piksel(21, 11), KolorRGB(2, 80, 0));
  p.ZapalAnimacje(2);  // one above the other: frame 1 is (0, 4), colour 2 in this sheet
  EXPECT_EQ(p.Tlo().Piksel(31, 11), KolorRGB(2, 80, 0));
  p.ZgasAnimacje(2);
  EXPECT_EQ(p.Tlo().Piksel(31, 11), KolorRGB(0, 80, 0));

  // The same frame on a still animation draws nothing.
  p.Odswiez(10, ZegarMs(0));
  p.UstawKlatke(0, 0);
  EXPECT_FALSE(p.DoOdswiezenia());
  // On a blinking one it stops it and draws.
  p.UruchomAnimacje(0, false, 0);
  EXPECT_EQ(p.Animacje()[0].tryb, 1);
  p.UstawKlatke(0, 0);
  EXPECT_EQ(p.Animacje()[0].tryb, 0);
  EXPECT_TRUE(p.DoOdswiezenia());
  // A blinking frame in a 2-wide sheet comes from the same place as a set one.
  p.UruchomAnimacje(1, true, -1);
  EXPECT_EQ(p.Animacje()[1].faza, 500);
  p.Odswiez(10, ZegarMs(300));  // double rate: 2 x 300 = 600 lies in the lit half after 500
  EXPECT_EQ(p.Animacje()[1].klatka, 1);
  EXPECT_EQ(p.Tlo().Piksel(21, 11), KolorRGB(1, 80, 0));
}

TEST(Elementy, PlatesAreFoundLastFirstAndCountCaps) {
  TPulpit p;
  Przygotuj(p);
  p.DodajTabliczke(10, 10, 20, 20, 0, 0, 0, 0);
  p.DodajTabliczke(25, 25, 11, 11, 0, 0, 0, 0);
  EXPECT_EQ(p.ZnajdzTabliczke(27, 27), 1);
  EXPECT_EQ(p.ZnajdzTabliczke(10, 30), 0);  // edges belong to the plate
  EXPECT_EQ(p.ZnajdzTabliczke(36, 36), 1);
  EXPECT_EQ(p.ZnajdzTabliczke(37, 36), -1);
  EXPECT_EQ(p.PokrycieTabliczkami(27, 27), 2);
  EXPECT_EQ(p.PokrycieTabliczkami(33, 33), 1);
  EXPECT_EQ(p.PokrycieTabliczkami(50, 50), 0);
  p.UsunTabliczke(1);
  EXPECT_EQ(p.ZnajdzTabliczke(27, 27), 0);
  p.UsunTabliczke(1);
  p.UsunTabliczke(-1);
  EXPECT_EQ(p.Tabliczki().size(), 1u);
  // A new layout takes the plates away.
  p.WczytajUklad({"lever 0 0 5 5"});
  EXPECT_TRUE(p.Tabliczki().empty());
}

}  // namespace
}  // namespace lumo
