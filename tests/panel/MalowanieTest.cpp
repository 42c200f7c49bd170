// Painting: grid positions, lamp cells, counters, plates and cords, checked on the pixels.
#include <gtest/gtest.h>

#include "PulpitTestowy.h"

namespace lumo {
namespace {

using namespace test;

TEST(Malowanie, GridPositions) {
  EXPECT_EQ(TPulpit::PozycjaSiatki(0, 0), (TPunktPulpitu{10, 10}));
  EXPECT_EQ(TPulpit::PozycjaSiatki(1, 0).x, 20);
  EXPECT_EQ(TPulpit::PozycjaSiatki(2, 0).x, 30);
  EXPECT_EQ(TPulpit::PozycjaSiatki(3, 0).x, 48);
  EXPECT_EQ(TPulpit::PozycjaSiatki(-56, 7), (TPunktPulpitu{56, 96}));
  EXPECT_EQ(TPulpit::PozycjaModulu(0, 0), (TPunktPulpitu{1, 1}));
  EXPECT_EQ(TPulpit::PozycjaModulu(2, -56), (TPunktPulpitu{77, 56}));
}

// One dlight of the given kind at module (0, 0), drawn in colour c.
Bitmap24 Dlight(const std::string& linia, int c, bool losowe = true) {
  TPulpit p;
  Przygotuj(p, Bialy, 80, 80);
  p.LosoweSz = losowe;
  p.WczytajUklad({linia});
  p.Odswiez(10, ZegarMs(0));
  TLampaD l = p.LampyD()[0];
  p.RysujDLight(l, c);
  return p.Tlo();
}

TEST(Malowanie, DlightCellsByKindColourAndAlternateFlag) {
  // Kind 13 in colour 1 comes from (111, 444): the sheet's column 3, row 12.
  Bitmap24 t = Dlight("dlight 0 0 13 0 0", 1);
  EXPECT_EQ(t.Piksel(1, 1), Znacznik);
  EXPECT_EQ(t.Piksel(2, 2), KolorSz(3, 12));
  EXPECT_EQ(Dlight("dlight 0 0 17 0 0", 2).Piksel(2, 2), KolorSz(4, 14));
  // Kind 18 and above is never drawn.
  EXPECT_EQ(Dlight("dlight 0 0 18 0 0", 1).Piksel(2, 2), Bialy);
  // Colour 1 of an alternate lamp is column 3; without the flag column 1.
  EXPECT_EQ(Dlight("dlight 0 0 4 1 0", 1, false).Piksel(2, 2), KolorSz(3, 4));
  EXPECT_EQ(Dlight("dlight 0 0 4 0 0", 1, false).Piksel(2, 2), KolorSz(1, 4));
  // A lit lamp of kinds 0..11 carries its brightness offset (ordinal 1: -16), dark ones do not.
  const TKolor k = KolorSz(2, 4);
  EXPECT_EQ(Dlight("dlight 0 0 4 0 0", 2).Piksel(2, 2),
            KolorRGB(Czerwony(k) - 16, Zielony(k) - 16, Niebieski(k) - 16));
  EXPECT_EQ(Dlight("dlight 0 0 4 0 0", 0).Piksel(2, 2), KolorSz(0, 4));
  // The white corner is transparent.
  EXPECT_EQ(Dlight("dlight 0 0 4 0 0", 2).Piksel(37, 37), Bialy);
}

TEST(Malowanie, EightOrientationsOfALampCell) {
  // Where the cell's top-left marker and its white bottom-right corner end up (cell offsets).
  struct {
    int orientacja;
    TPunktPulpitu znacznik;
  } przypadki[] = {{0, {0, 0}},  {1, {36, 0}},  {2, {36, 36}}, {3, {0, 36}},
                   {4, {36, 0}}, {5, {36, 36}}, {6, {0, 36}},  {7, {0, 0}}};
  for (const auto& p : przypadki) {
    const Bitmap24 t = Dlight("dlight 0 0 2 0 " + std::to_string(p.orientacja), 0);
    EXPECT_EQ(t.Piksel(1 + p.znacznik.x, 1 + p.znacznik.y), Znacznik) << p.orientacja;
    EXPECT_EQ(t.Piksel(1 + 36 - p.znacznik.x, 1 + 36 - p.znacznik.y), Bialy) << p.orientacja;
  }
}

TEST(Malowanie, CounterWheelsAndTheirHalfTurns) {
  // The first column of each wheel's slot shows the glyph's first column: x = 144 + 4d, and row
  // 110 for a normal glyph, 107 for a half-turned one.
  auto licznik = [](const std::string& linia, bool napnij) {
    TPulpit p;
    Przygotuj(p, Bialy, 100, 100);
    p.WczytajUklad({linia});
    if (napnij) p.NapnijLicznik(0);
    return p.Tlo();
  };
  const TPunktPulpitu c = TPulpit::PozycjaModulu(0, 0);
  {
    const Bitmap24 t = licznik("counter 0 0 0 12345", false);
    const int cyfry[] = {1, 2, 3, 4, 5};
    for (int j = 0; j < 5; ++j)
      EXPECT_EQ(t.Piksel(c.x + 8 + 4 * j, c.y + 13), KolorCyfry(144 + 4 * cyfry[j], 110)) << j;
    EXPECT_EQ(t.Piksel(c.x + 8 + 20, c.y + 13 + 6), KolorCyfry(144 + 4 * 5 + 4, 116));
  }
  {
    const Bitmap24 t = licznik("counter 0 0 0 199", true);
    const int cyfry[] = {0, 0, 1, 9, 9};
    const bool pol[] = {false, false, true, true, true};
    for (int j = 0; j < 5; ++j)
      EXPECT_EQ(t.Piksel(c.x + 8 + 4 * j, c.y + 13),
                KolorCyfry(144 + 4 * cyfry[j], pol[j] ? 107 : 110))
          << j;
  }
  {
    // Type 3: four wheels, 5 px apart, at (cx + 8, cy + 15); type 4: six wheels at (cx + 6, cy + 9).
    const Bitmap24 t3 = licznik("counter 0 0 3 1234567", false);
    EXPECT_EQ(t3.Piksel(c.x + 8, c.y + 15), KolorCyfry(144 + 4 * 4, 110));
    EXPECT_EQ(t3.Piksel(c.x + 8 + 15, c.y + 15), KolorCyfry(144 + 4 * 7, 110));
    const Bitmap24 t4 = licznik("counter 0 0 4 1234567", false);
    EXPECT_EQ(t4.Piksel(c.x + 6, c.y + 9), KolorCyfry(144 + 4 * 2, 110));
    EXPECT_EQ(t4.Piksel(c.x + 6 + 20, c.y + 9), KolorCyfry(144 + 4 * 7, 110));
  }
  {
    // Type 2: the next digits' lower rows above, the previous digits' upper rows below; they
    // overlap the main strip's first and last rows.
    const Bitmap24 t = licznik("counter 0 0 2 90", false);
    EXPECT_EQ(t.Piksel(c.x + 8 + 12, c.y + 16), KolorCyfry(144 + 4 * 9, 111));
    EXPECT_EQ(t.Piksel(c.x + 8 + 12, c.y + 15), KolorCyfry(144 + 4 * 0, 116));
    EXPECT_EQ(t.Piksel(c.x + 8 + 12, c.y + 11), KolorCyfry(144 + 4 * 0, 112));
    EXPECT_EQ(t.Piksel(c.x + 8 + 16, c.y + 11), KolorCyfry(144 + 4 * 1, 112));
    EXPECT_EQ(t.Piksel(c.x + 8 + 12, c.y + 21), KolorCyfry(144 + 4 * 8, 110));
    EXPECT_EQ(t.Piksel(c.x + 8 + 16, c.y + 25), KolorCyfry(144 + 4 * 9, 114));
    EXPECT_EQ(t.Piksel(c.x + 8 + 16, c.y + 26), Bialy);
  }
}

TEST(Malowanie, PlatesSkipPureBlueAreClippedAndHangOnTheNearestButton) {
  TPulpit p;
  Przygotuj(p, Bialy, 120, 100);
  Bitmap24 dodatki(40, 20, KolorRGB(0, 0, 255));
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 30; ++x) dodatki.UstawPiksel(x, y, KolorRGB(10, 120, 30));
  p.UstawDodatki(dodatki);
  // A button at fine (3, 3): centre (48, 48), radius 5.
  p.WczytajUklad({"button 3 3 0 5 0 0"});
  int maluj = 0;
  p.OnMaluj = [&](TPulpit*) { ++maluj; };
  EXPECT_EQ(&p.Obraz(), &p.Tlo());  // no plates: the background itself

  // Hanging point (33 + 30 div 2, 70 - 20) = (48, 50): 2.2 px from (47, 47).
  p.DodajTabliczke(33, 70, 30, 15, 0, 0, 3, 2);
  p.DodajTabliczke(110, 0, 30, 15, 0, 0, 0, 0);  // partly off the panel
  const Bitmap24& o = p.Obraz();
  EXPECT_EQ(o.Piksel(40, 75), KolorRGB(10, 120, 30));
  EXPECT_EQ(o.Piksel(40, 82), Bialy);  // pure blue in the picture: background shows
  EXPECT_EQ(o.Piksel(119, 5), KolorRGB(10, 120, 30));
  // Cords: from (36, 72) to (47 - 3, 44) and from (59, 72) to (50, 44), black at width 0.5.
  EXPECT_EQ(o.Piksel(44, 44), KolorRGB(64, 64, 64));
  EXPECT_EQ(o.Piksel(50, 44), KolorRGB(64, 64, 64));
  EXPECT_EQ(o.Piksel(47, 44), Bialy);
  EXPECT_NE(o.Piksel(39, 60), Bialy);
  // The background itself never gets the plates.
  EXPECT_EQ(p.Tlo().Piksel(40, 75), Bialy);

  // A plate with cord x 0 hangs on nothing.
  TPulpit q;
  Przygotuj(q, Bialy, 120, 100);
  q.UstawDodatki(dodatki);
  q.WczytajUklad({"button 3 3 0 5 0 0"});
  q.DodajTabliczke(33, 70, 30, 15, 0, 0, 0, 2);
  EXPECT_EQ(q.Obraz().Piksel(44, 44), Bialy);

  // A cap (11 x 11) on the button makes the cords go round it: k = Round(6 * 0.6) = 4.
  TPulpit r;
  Przygotuj(r, Bialy, 120, 100);
  r.UstawDodatki(dodatki);
  r.WczytajUklad({"button 3 3 0 5 0 0"});
  r.DodajTabliczke(42, 42, 11, 11, 0, 0, 0, 0);
  r.DodajTabliczke(33, 70, 30, 15, 0, 0, 3, 2);
  EXPECT_EQ(r.Obraz().Piksel(43, 43), KolorRGB(2, 30, 8));  // a quarter of the cap's colour
  EXPECT_EQ(r.Obraz().Piksel(44, 44), KolorRGB(10, 120, 30));
  // A larger plate over the button: nothing to hang on.
  TPulpit s;
  Przygotuj(s, Bialy, 120, 100);
  s.UstawDodatki(dodatki);
  s.WczytajUklad({"button 3 3 0 5 0 0"});
  s.DodajTabliczke(40, 40, 20, 12, 0, 0, 0, 0);
  s.DodajTabliczke(33, 70, 30, 15, 0, 0, 3, 2);
  EXPECT_EQ(s.Obraz().Piksel(39, 60), Bialy);
  EXPECT_EQ(maluj, 0);  // composing is not a repaint request
  p.Paint();
  EXPECT_EQ(maluj, 1);
}

}  // namespace
}  // namespace lumo
