// Reading panel-layout texts: tokens, keywords, sections, first values, seals at load, and the
// refusal of malformed texts.
#include <gtest/gtest.h>

#include <cmath>

#include "PulpitTestowy.h"
#include "panel/Jasnosc.h"

namespace lumo {
namespace {

using namespace test;

TEST(Uklad, BrightnessOffsetsAndSealPicturesFollowTheirOrdinal) {
  EXPECT_EQ(TPulpit::OdchylkaJasnosci(1), -16);
  EXPECT_EQ(TPulpit::OdchylkaJasnosci(2), -8);
  EXPECT_EQ(TPulpit::OdchylkaJasnosci(5), 12);
  EXPECT_EQ(TPulpit::OdchylkaJasnosci(8), -17);
  EXPECT_EQ(TPulpit::KlatkaPlomby(1), 1);
  EXPECT_EQ(TPulpit::KlatkaPlomby(3), 4);
  EXPECT_EQ(TPulpit::KlatkaPlomby(4), 3);
  for (int n = -300; n < 300; ++n) {
    ASSERT_GE(TPulpit::OdchylkaJasnosci(n), -20);
    ASSERT_LE(TPulpit::OdchylkaJasnosci(n), 20);
    ASSERT_GE(TPulpit::KlatkaPlomby(n), 0);
    ASSERT_LE(TPulpit::KlatkaPlomby(n), 4);
  }
}

// The panel keeps these for the usual ordinals in tables (filled by the compiler where it can);
// they must be what the C library's extended-precision functions give when worked out at run
// time.
TEST(Uklad, BrightnessTablesAgreeWithTheFunctionWorkedOutAtRunTime) {
  for (int32_t n = -50; n < 1100; ++n) {
    volatile int32_t v = n;  // keeps the compiler from working the expected value out itself
    const int32_t wprost = v;
    ASSERT_EQ(TPulpit::OdchylkaJasnosci(n), jasnosc::Odchylka(wprost)) << n;
    ASSERT_EQ(TPulpit::KlatkaPlomby(n), jasnosc::Klatka(wprost)) << n;
  }
}

// The raw brightness is rounded half to even, in constant expressions as at run time.
TEST(Uklad, BrightnessIsRoundedHalfToEven) {
  const struct {
    long double x, wynik;
  } przypadki[] = {{0.5L, 0}, {1.5L, 2}, {2.5L, 2}, {-0.5L, 0}, {-1.5L, -2}, {-2.5L, -2},
                   {2.4999L, 2}, {2.5001L, 3}, {-2.5001L, -3}, {-0.4L, 0}, {89.7L, 90}, {-90.2L, -90}};
  for (const auto& c : przypadki) {
    volatile long double x = c.x;
    EXPECT_EQ(jasnosc::DoParzystej(x), c.wynik) << double(c.x);
  }
  static_assert(jasnosc::DoParzystej(2.5L) == 2 && jasnosc::DoParzystej(-3.5L) == -4);
}

TEST(Uklad, ElementsAreNumberedByKindAndGetTheirFirstValues) {
  TPulpit p;
  Przygotuj(p);
  p.WczytajUklad(Wiersze(
      "// a comment line 'with quotes'\n"
      "button 0 0 0 5 0 1 'Tm3'\n"
      "slight 1 0 2 1 0 'x y'\n"
      "button 3 0 6 5 0 0 'A'\n"
      "button 6 0 7 5 0 01 'B'\n"
      "button 9 0 6 5 0 true\n"
      "button 12 0 6 5 0 1\n"
      "button\t15 0 0 5 0 0\n"
      "dlightgroup 2 0 2 0 0 0 1 2 0 1 0 'G'\n"
      "dlight 3 2 1 0 0 'D'\n"
      "slight 4 0 1 8 0 'S'\n"
      "counter 0 4 0 17\n"
      "animation 300 10 20 20 0 0 2 0 5\n"
      "animation 300 40 20 20 0 0 3 1 -4\n"
      "lever 10 200 50 20\n"
      "Button 0 0 0 5 0 0\n"));
  ASSERT_EQ(p.Przyciski().size(), 5u);  // the tab line and "Button" are comments
  EXPECT_TRUE(p.Przyciski()[0].wcisniety);
  EXPECT_FALSE(p.Przyciski()[0].wyciagniety);
  // Type 6 not pressed starts pulled; type 7 also sealed; only "1" is true.
  EXPECT_TRUE(p.Przyciski()[1].wyciagniety);
  EXPECT_FALSE(p.Przyciski()[1].zaplombowany);
  EXPECT_TRUE(p.Przyciski()[2].wyciagniety);
  EXPECT_TRUE(p.Przyciski()[2].zaplombowany);
  EXPECT_FALSE(p.Przyciski()[3].wcisniety);
  EXPECT_TRUE(p.Przyciski()[4].wcisniety);
  ASSERT_EQ(p.LampyS().size(), 2u);
  EXPECT_EQ(p.LampyS()[0].stan, 2);
  EXPECT_FALSE(p.LampyS()[0].specjalna);
  EXPECT_TRUE(p.LampyS()[1].specjalna);
  EXPECT_TRUE(p.LampyS()[1].od11);
  EXPECT_EQ(p.LampyS()[1].stan, 0);
  // Group elements are not dlights, but they take the lamp ordinals first.
  ASSERT_EQ(p.LampyD().size(), 1u);
  ASSERT_EQ(p.GrupyLamp().size(), 1u);
  ASSERT_EQ(p.GrupyLamp()[0].elementy.size(), 2u);
  EXPECT_TRUE(p.GrupyLamp()[0].elementy[1].alternatywna);
  EXPECT_EQ(p.GrupyLamp()[0].elementy[0].odchylka, TPulpit::OdchylkaJasnosci(1));
  EXPECT_EQ(p.GrupyLamp()[0].elementy[1].odchylka, TPulpit::OdchylkaJasnosci(2));
  EXPECT_EQ(p.LampyD()[0].odchylka, TPulpit::OdchylkaJasnosci(3));
  EXPECT_EQ(p.Liczniki()[0].wartosc, 17);
  // Start frames are clamped into the animation.
  EXPECT_EQ(p.Animacje()[0].klatka, 1);
  EXPECT_EQ(p.Animacje()[1].klatka, 0);
  EXPECT_EQ(p.Dzwignie().size(), 1u);
  EXPECT_TRUE(p.PierwszyTakt());

  // A slight is drawn dark at once, from column 2 x column of its row.
  const TPunktPulpitu s = TPulpit::PozycjaSiatki(1, 0);
  EXPECT_EQ(p.Tlo().Piksel(s.x - 7, s.y - 7), Znacznik);
  EXPECT_EQ(p.Tlo().Piksel(s.x - 6, s.y - 6), KolorKn(2, 2));
  EXPECT_EQ(p.Tlo().Piksel(s.x + 5, s.y + 5), Szary);  // the white corner is transparent
  // A dlight is drawn in colour 0 without its brightness offset.
  const TPunktPulpitu d = TPulpit::PozycjaModulu(3, 2);
  EXPECT_EQ(p.Tlo().Piksel(d.x + 1, d.y + 1), KolorSz(0, 1));
}

TEST(Uklad, SectionsReadOnlyTheirOwnLines) {
  const auto tekst = Wiersze(
      "button 0 0 0 5 0 0\n"
      "label A\n"
      "button 3 0 0 5 0 0\n"
      "button 6 0 0 5 0 0\n"
      "label B\n"
      "button 9 0 0 5 0 0\n");
  TPulpit p;
  Przygotuj(p);
  p.WczytajUklad(tekst, "B");
  ASSERT_EQ(p.Przyciski().size(), 1u);
  EXPECT_EQ(p.Przyciski()[0].x, 9);
  p.WczytajUklad(tekst, "A");
  EXPECT_EQ(p.Przyciski().size(), 2u);
  // Without a section every line is read and "label" lines change nothing, even bare ones.
  p.WczytajUklad(tekst);
  EXPECT_EQ(p.Przyciski().size(), 4u);
  p.WczytajUklad({"label", "button 0 0 0 5 0 0"});
  EXPECT_EQ(p.Przyciski().size(), 1u);
  // With a section a "label" line needs its name.
  EXPECT_THROW(p.WczytajUklad({"label", "button 0 0 0 5 0 0"}, "A"), TBladUkladu);
}

// A line is cut at spaces, except inside a quoted stretch, and the quotes stay in the token:
// the section name is the token after "label" as it stands.
TEST(Uklad, QuotedStretchesKeepTheirSpacesAndQuotes) {
  const struct {
    std::string etykieta, sekcja;
  } przypadki[] = {
      {"label 'A B'", "'A B'"},
      {"label   A   ", "A"},
      {"label x'y z'w  'v'", "x'y z'w"},       // a quote inside a token, a second token after it
      {"label \"it's\" q", "\"it's\""},       // the other quote inside does not close it
      {"label 'to the end  ", "'to the end  "},  // a quote left open runs to the line's end
      {"label ''", "''"},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.etykieta);
    TPulpit p;
    Przygotuj(p);
    p.WczytajUklad({"button 0 0 0 5 0 0", c.etykieta, "button 3 0 0 5 0 0", "label Z",
                    "button 6 0 0 5 0 0"},
                   c.sekcja);
    ASSERT_EQ(p.Przyciski().size(), 1u);
    EXPECT_EQ(p.Przyciski()[0].x, 3);
  }
  // A quoted stretch is one field: the group's lamp fields come after it, so it has too few.
  TPulpit p;
  Przygotuj(p);
  EXPECT_THROW(p.WczytajUklad({"dlightgroup 1 '0 0 0 0' 0"}), TBladUkladu);
  p.WczytajUklad({"dlightgroup 1 0 0 0 0 0 'a b c d e'"});
  EXPECT_EQ(p.GrupyLamp().size(), 1u);
}

TEST(Uklad, MalformedTextIsRefusedAndLeavesThePanelAsItWas) {
  TPulpit p;
  Przygotuj(p);
  p.WczytajUklad(Wiersze("button 0 0 5 5 0 0\nslight 4 0 1 0 0\ncounter 2 2 0 5\n"));
  p.Odswiez(10, ZegarMs(0));
  p.ZapalSLight(0);
  const Bitmap24 tlo = p.Tlo();
  const std::vector<std::string> zle[] = {
      {"button 3 0 0 5 0 0", "", "slight 1 1 1 1 1"},       // an empty line
      {"button 3 0 0 5 0 0", "   "},                         // blanks only
      {"button 3 0 0 5 0 0", "slight 1 1 1 1"},             // too few fields
      {"button 3 0 zero 5 0 0"},                             // not an integer
      {"dlightgroup 2 1 1 0 0 0"},                           // a group short of its elements
      {"dlightgroup -1"},                                    // a negative element count
      {"gauge 1 2 3 4 5 6 7 8 9 10 11 12 13"},               // one field short
      {"animation 0 0 10 10 0 0 2 0 1.5"},                   // a fraction where an integer goes
  };
  for (const auto& t : zle) {
    EXPECT_THROW(p.WczytajUklad(t), TBladUkladu) << t.back();
    EXPECT_EQ(p.Przyciski().size(), 1u);
    EXPECT_EQ(p.LampyS().size(), 1u);
    EXPECT_EQ(p.LampyS()[0].stan, 1);
    EXPECT_FALSE(p.PierwszyTakt());
    EXPECT_TRUE(p.Tlo() == tlo);
  }
  // The message says where and what.
  try {
    p.WczytajUklad({"button 3 0 0 5 0 0", "slight 1 1"});
    FAIL();
  } catch (const TBladUkladu& e) {
    EXPECT_NE(std::string(e.what()).find("wiersz 2"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("slight"), std::string::npos) << e.what();
  }
  // A number field of a gauge that is no number reads as 0 and is no error.
  p.WczytajUklad({"gauge 1 2 3 4 5 6 dlugo 8 9 10 11 12 -1 -1"});
  EXPECT_EQ(p.Mierniki()[0].dlugosc, 0);
  // A text of comments only leaves every table empty and draws nothing.
  const Bitmap24 przed = p.Tlo();
  p.WczytajUklad({"// nothing", "'quoted' words"});
  EXPECT_TRUE(p.Przyciski().empty());
  EXPECT_TRUE(p.Mierniki().empty());
  EXPECT_TRUE(p.Tlo() == przed);
}

TEST(Uklad, GaugeNumbersAndTheGrowingGaugeStore) {
  TPulpit p;
  Przygotuj(p);
  p.WczytajUklad({"gauge 20 30 67 67 51 51 34,5 2 255 180 90.0 1 -1 -1 'V'",
                  "gauge 100 30 40 50 20 20 35.5 -1 0 0 90 0 -1 -1"});
  ASSERT_EQ(p.Mierniki().size(), 2u);
  const TMiernik& v = p.Mierniki()[0];
  EXPECT_EQ(v.dlugosc, 34);  // 34.5 rounds to even
  EXPECT_EQ(p.Mierniki()[1].dlugosc, 36);
  EXPECT_FLOAT_EQ(v.katPoczatkowy, float(3.14159265358979));
  EXPECT_FLOAT_EQ(v.katKoncowy, float(3.14159265358979 / 2));
  EXPECT_EQ(v.kolor, 255);
  EXPECT_EQ(v.wartosc, -1.0f);
  EXPECT_EQ(v.magazynX, 0);
  EXPECT_EQ(p.Mierniki()[1].magazynX, 67);
  // A second text empties the tables but its gauges go after the old boxes.
  p.WczytajUklad({"gauge 0 0 10 10 5 5 4 1 0 0 90 1 -1 -1"});
  ASSERT_EQ(p.Mierniki().size(), 1u);
  EXPECT_EQ(p.Mierniki()[0].magazynX, 107);
  // Boxes so large that their clean backgrounds could not be kept are a malformed text.
  for (const char* zly : {"gauge 0 0 100000 100000 5 5 4 1 0 0 90 1 -1 -1",
                          "gauge 0 0 2000000000 10 5 5 4 1 0 0 90 1 -1 -1"}) {
    EXPECT_THROW(p.WczytajUklad({"gauge 0 0 10 10 5 5 4 1 0 0 90 1 -1 -1", zly}), TBladUkladu)
        << zly;
    ASSERT_EQ(p.Mierniki().size(), 1u);
    EXPECT_EQ(p.Mierniki()[0].magazynX, 107);
  }
}

// Integers near the Int32 limits once overflowed in the arithmetic of drawing and refreshing
// (a frame count of -2147483648 minus one). Every field is checked where it is read: out of its
// range the line is malformed, refused with its number, and the panel is left as it was.
TEST(Uklad, FieldsOutOfTheirRangeMakeTheLineMalformed) {
  TPulpit p;
  Przygotuj(p);
  p.WczytajUklad({"button 3 0 0 5 0 0"});
  const std::vector<std::string> zle = {
      "animation 0 0 1 1 0 0 -2147483648 0 0",  // the frame count
      "animation 0 0 1 1 0 0 2 2147483647 0",
      "animation 0 0 2147483647 1 0 0 2 0 0",
      "button 2147483647 0 0 5 0 0",
      "button 0 0 0 -2147483648 0 0",
      "slight -2147483648 0 1 1 0",
      "slight 0 0 2147483647 1 0",
      "dlight 0 -2147483648 0 0 0",
      "dlightgroup 1 0 0 0 0 2147483647",
      "counter 2147483647 0 0 0",
      "gauge 0 0 10 10 -2147483648 5 4 1 0 0 90 1 -1 -1",
      "gauge 0 0 10 10 5 5 1e38 1 0 0 90 1 -1 -1",  // the needle's length
      "gauge 0 0 10 10 5 5 4 1 0 0 1e39 1 -1 -1",   // an angle beyond a float
      "gauge 0 0 10 10 5 5 4 1 0 0 90 1 2147483647 -1",
      "lever 0 0 -2147483648 1",
      "button 32768 0 0 5 0 0",
  };
  for (const std::string& zly : zle) {
    try {
      p.WczytajUklad({"slight 1 1 1 1 0", zly});
      ADD_FAILURE() << zly;
    } catch (const TBladUkladu& e) {
      EXPECT_NE(std::string(e.what()).find("wiersz 2"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("poza zakresem"), std::string::npos) << e.what();
    }
    ASSERT_EQ(p.Przyciski().size(), 1u);
    EXPECT_TRUE(p.LampyS().empty());
  }
  // The ends of the range read; a counter's reading and a needle's colour keep the whole Int32,
  // as their arithmetic wraps on purpose.
  p.WczytajUklad({"animation -32767 32767 3 3 0 0 32767 2 32766",
                  "counter 0 0 0 2147483647", "gauge 0 0 10 10 5 5 4 1 -2147483648 0 90 1 -1 -1"});
  ASSERT_EQ(p.Animacje().size(), 1u);
  EXPECT_EQ(p.Animacje()[0].klatka, 32766);
  p.NapnijLicznik(0);
  p.ZliczLicznik(0);
  EXPECT_EQ(p.Liczniki()[0].wartosc, -2147483647 - 1);
  p.UstawMiernik(0, 0.5f);
  p.Odswiez(10, ZegarMs(10));
  EXPECT_EQ(p.Mierniki()[0].kolor, -2147483647 - 1);
}

TEST(Uklad, SealsAreDrawnAtLoadInTheFramesOfTheirOrdinals) {
  // Four buttons: the ordinals start at 4 mod 5 + 1 = 5 and count only the sealed round
  // buttons of radius 5.
  const int k5 = TPulpit::KlatkaPlomby(5), k6 = TPulpit::KlatkaPlomby(6);
  // On a dark background 0 and 1 become 2, 3 and 4 become 4, and 2 goes by the next ordinal.
  auto ciemna = [](int f, int nastepny) {
    return f <= 1 ? 2 : f >= 3 ? 4 : (nastepny % 2 != 0 ? 4 : 2);
  };
  for (const bool ciemne : {false, true}) {
    TPulpit p;
    const TKolor tlo = ciemne ? Szary : Jasny;
    Przygotuj(p, tlo);
    p.WczytajUklad({"button 3 3 5 5 0 0", "button 6 3 0 5 0 0", "button 9 3 4 5 0 0",
                    "button 12 3 5 6 0 0"});
    const auto& b = p.Przyciski();
    const int f0 = ciemne ? ciemna(k5, 6) : k5;
    EXPECT_EQ(b[0].klatkaPlomby, f0);
    EXPECT_EQ(b[1].klatkaPlomby, 0);
    EXPECT_EQ(b[2].klatkaPlomby, ciemne ? ciemna(k6, 7) : k6);
    EXPECT_EQ(b[3].klatkaPlomby, 0);  // radius 6: sealed, but no seal picture
    // The seal's left part covers the background, its right part leaves it.
    const TPunktPulpitu c = TPulpit::PozycjaSiatki(3, 3);
    EXPECT_EQ(p.Tlo().Piksel(c.x - 13 + 3, c.y - 7 + 10), KolorPlomby(f0));
    EXPECT_EQ(p.Tlo().Piksel(c.x - 13 + 20, c.y - 7 + 10), tlo);
    // Column 12 is blended half and half, per byte, rounded.
    const uint8_t s = Czerwony(KolorPlomby(f0)), t = Czerwony(tlo);
    const int pol = int(std::nearbyint(s + (t - s) * 128 / 255.0));
    EXPECT_EQ(Czerwony(p.Tlo().Piksel(c.x - 13 + 12, c.y - 7 + 10)), pol);
    const TPunktPulpitu c3 = TPulpit::PozycjaSiatki(12, 3);
    EXPECT_EQ(p.Tlo().Piksel(c3.x - 13 + 3, c3.y - 7 + 10), tlo);
  }
}

}  // namespace
}  // namespace lumo
