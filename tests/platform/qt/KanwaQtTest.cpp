#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QImage>
#include <algorithm>
#include <set>
#include <vector>
#include <utility>

#include "platform/qt/KanwaQt.h"

namespace lumo {
namespace {

constexpr TKolor kBialy = 0xFFFFFF;
constexpr TKolor kCzarny = 0x000000;
constexpr TKolor kCzerwony = KolorRGB(255, 0, 0);
constexpr TKolor kNiebieski = KolorRGB(0, 0, 255);

using TPiksele = std::set<std::pair<int, int>>;

// A white picture to draw on, and questions about its pixels afterwards.
class Kanwa : public ::testing::Test {
 protected:
  Kanwa() : obraz(40, 30, QImage::Format_RGB32) { obraz.fill(Qt::white); }

  TKolor Kolor(int x, int y) const {
    QRgb c = obraz.pixel(x, y);
    return KolorRGB(qRed(c), qGreen(c), qBlue(c));
  }
  TPiksele Inne(TKolor tlo = kBialy) const {
    TPiksele w;
    for (int y = 0; y < obraz.height(); ++y)
      for (int x = 0; x < obraz.width(); ++x)
        if (Kolor(x, y) != tlo) w.insert({x, y});
    return w;
  }
  QRect Ramka(const TPiksele& p) const {
    QRect r;
    for (auto [x, y] : p) r = r.united(QRect(x, y, 1, 1));
    return r;
  }

  QImage obraz;
};

TEST_F(Kanwa, LiniaPomijaOstatniPikselWKazdymKierunku) {
  struct {
    int x1, y1, x2, y2;
  } linie[] = {
      {2, 5, 10, 5},  {10, 5, 2, 5},  {5, 2, 5, 20},  {5, 20, 5, 2},  {1, 1, 9, 9},   {9, 9, 1, 1},
      {14, 1, 6, 9},  {6, 9, 14, 1},  {1, 1, 13, 5},  {13, 5, 1, 1},  {3, 2, 7, 25},  {7, 25, 3, 2},
      {0, 0, 1, 0},   {30, 3, 29, 4},
  };
  for (const auto& l : linie) {
    SCOPED_TRACE(testing::Message() << "(" << l.x1 << "," << l.y1 << ")-(" << l.x2 << "," << l.y2 << ")");
    obraz.fill(Qt::white);
    {
      TKanwaQt k(obraz);
      k.UstawPioro({kCzarny, 1, TStylPiora::Ciagly});
      k.Linia(l.x1, l.y1, l.x2, l.y2);
    }
    TPiksele p = Inne();
    EXPECT_EQ(Kolor(l.x1, l.y1), kCzarny);
    EXPECT_EQ(Kolor(l.x2, l.y2), kBialy);
    EXPECT_EQ(int(p.size()), std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1)));
    // The pixels step one at a time and stay inside the box of the two end points.
    for (auto [x, y] : p) {
      EXPECT_TRUE(x >= std::min(l.x1, l.x2) && x <= std::max(l.x1, l.x2)) << x << "," << y;
      EXPECT_TRUE(y >= std::min(l.y1, l.y2) && y <= std::max(l.y1, l.y2)) << x << "," << y;
    }
    // Every pixel touches the next one.
    std::vector<std::pair<int, int>> kolejne(p.begin(), p.end());
    std::sort(kolejne.begin(), kolejne.end(), [&](auto a, auto b) {
      return std::abs(a.first - l.x1) + std::abs(a.second - l.y1) < std::abs(b.first - l.x1) + std::abs(b.second - l.y1);
    });
    for (size_t i = 1; i < kolejne.size(); ++i) {
      EXPECT_LE(std::abs(kolejne[i].first - kolejne[i - 1].first), 1);
      EXPECT_LE(std::abs(kolejne[i].second - kolejne[i - 1].second), 1);
    }
  }
}

TEST_F(Kanwa, ZadanyPrzykladPoziomejLinii) {
  {
    TKanwaQt k(obraz);
    k.Linia(2, 5, 10, 5);
  }
  for (int x = 0; x < 40; ++x) EXPECT_EQ(Kolor(x, 5), x >= 2 && x <= 9 ? kCzarny : kBialy) << x;
  EXPECT_EQ(Inne().size(), 8u);
}

TEST_F(Kanwa, LamanaIPozycjaPiora) {
  {
    TKanwaQt k(obraz);
    k.Lamana({{1, 1}, {8, 1}, {8, 8}, {3, 8}});
    k.PrzesunDo(20, 20);
    k.LiniaDo(25, 20);
    k.LiniaDo(25, 15);
  }
  TPiksele p = Inne();
  EXPECT_EQ(Kolor(8, 1), kCzarny);  // inner corners are drawn
  EXPECT_EQ(Kolor(8, 8), kCzarny);
  EXPECT_EQ(Kolor(3, 8), kBialy);   // the very last point is not
  EXPECT_EQ(Kolor(25, 20), kCzarny);
  EXPECT_EQ(Kolor(25, 15), kBialy);
  EXPECT_EQ(p.size(), size_t(7 + 7 + 5 + 5 + 5));
}

TEST_F(Kanwa, LinieDalekoPozaObrazem) {
  {
    TKanwaQt k(obraz);
    k.Linia(-2147483647, 10, 2147483647, 10);
    k.Linia(-2147483647, -2147483647, 2147483647, 2147483647);  // passes (0,0) .. (29,29)
    k.Linia(5, -100000, 5, 100000);
    k.Linia(-50, -50, -10, -10);
  }
  TPiksele p = Inne();
  EXPECT_EQ(p.size(), size_t(40 + 30 - 1 + 30 - 2));
  EXPECT_EQ(Kolor(0, 10), kCzarny);
  EXPECT_EQ(Kolor(39, 10), kCzarny);
}

TEST_F(Kanwa, StylePiora) {
  {
    TKanwaQt k(obraz);
    k.UstawPioro({kCzarny, 1, TStylPiora::Brak});
    k.Linia(0, 1, 30, 1);
    k.Prostokat(0, 3, 10, 8);  // white brush, no outline: nothing changes on white
    k.UstawPioro({kCzarny, 1, TStylPiora::Kropki});
    k.Linia(0, 10, 30, 10);
    k.UstawPioro({kCzerwony, 3, TStylPiora::Ciagly});
    k.Linia(5, 20, 30, 20);
  }
  for (int x = 0; x < 40; ++x) EXPECT_EQ(Kolor(x, 1), kBialy);
  // Dotted: three on, three off.
  for (int x = 0; x < 30; ++x) EXPECT_EQ(Kolor(x, 10), x % 6 < 3 ? kCzarny : kBialy) << x;
  // A wide pen is as wide as asked.
  EXPECT_EQ(Kolor(15, 19), kCzerwony);
  EXPECT_EQ(Kolor(15, 20), kCzerwony);
  EXPECT_EQ(Kolor(15, 21), kCzerwony);
  EXPECT_EQ(Kolor(15, 22), kBialy);
  EXPECT_EQ(Kolor(15, 18), kBialy);
}

TEST_F(Kanwa, ProstokatWPudelkuBezPrawejIDolnejKrawedzi) {
  {
    TKanwaQt k(obraz);
    k.UstawPedzel({kNiebieski, true});
    k.Prostokat(0, 0, 10, 10);
  }
  EXPECT_EQ(Ramka(Inne()), QRect(0, 0, 10, 10));
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(Kolor(i, 0), kCzarny);
    EXPECT_EQ(Kolor(9, i), kCzarny);
    EXPECT_EQ(Kolor(i, 9), kCzarny);
    EXPECT_EQ(Kolor(0, i), kCzarny);
  }
  EXPECT_EQ(Kolor(10, 5), kBialy);
  EXPECT_EQ(Kolor(5, 10), kBialy);
  for (int y = 1; y < 9; ++y)
    for (int x = 1; x < 9; ++x) EXPECT_EQ(Kolor(x, y), kNiebieski);

  // A clear brush leaves the inside; reversed corners give the same box.
  obraz.fill(Qt::white);
  {
    TKanwaQt k(obraz);
    k.UstawPedzel({kNiebieski, false});
    k.Prostokat(15, 12, 5, 2);
  }
  EXPECT_EQ(Ramka(Inne()), QRect(5, 2, 10, 10));
  EXPECT_EQ(Inne().size(), 36u);
}

TEST_F(Kanwa, WypelnijProstokat) {
  {
    TKanwaQt k(obraz);
    k.UstawPedzel({kCzerwony, true});
    k.WypelnijProstokat(2, 3, 7, 5);
    k.UstawPedzel({kNiebieski, false});
    k.WypelnijProstokat(20, 20, 30, 30);
  }
  EXPECT_EQ(Ramka(Inne()), QRect(2, 3, 5, 2));
  EXPECT_EQ(Inne(kCzerwony).size(), size_t(40 * 30 - 10));
}

TEST_F(Kanwa, ElipsaWPudelku) {
  for (bool pioro : {true, false}) {
    SCOPED_TRACE(pioro ? "outline" : "fill only");
    obraz.fill(Qt::white);
    {
      TKanwaQt k(obraz);
      k.UstawPioro({kCzarny, 1, pioro ? TStylPiora::Ciagly : TStylPiora::Brak});
      k.UstawPedzel({kNiebieski, true});
      k.Elipsa(3, 4, 23, 18);
    }
    EXPECT_EQ(Ramka(Inne()), QRect(3, 4, 20, 14));
    EXPECT_EQ(Kolor(13, 11), kNiebieski);
    EXPECT_EQ(Kolor(3, 4), kBialy);  // corners of the box stay
  }
}

TEST_F(Kanwa, ElipsaDotykaKazdegoBokuPudelkaINieWychodziPoza) {
  // Flat and narrow boxes too: the picture fills exactly the box, whatever its proportions.
  const std::pair<int, int> rozmiary[] = {{14, 4}, {12, 2}, {9, 4}, {13, 5}, {4, 11}, {6, 3}, {25, 7}, {1, 5}, {7, 1}};
  for (bool pioro : {true, false}) {
    for (auto [w, h] : rozmiary) {
      SCOPED_TRACE(testing::Message() << w << "x" << h << (pioro ? " outline" : " fill only"));
      obraz.fill(Qt::white);
      {
        TKanwaQt k(obraz);
        k.UstawPioro({kCzarny, 1, pioro ? TStylPiora::Ciagly : TStylPiora::Brak});
        k.UstawPedzel({kNiebieski, true});
        k.Elipsa(5, 6, 5 + w, 6 + h);
      }
      const TPiksele p = Inne();
      EXPECT_EQ(Ramka(p), QRect(5, 6, w, h));
      // Symmetric about the box's centre.
      for (auto [x, y] : p) EXPECT_TRUE(p.count({2 * 5 + w - 1 - x, 2 * 6 + h - 1 - y})) << x << "," << y;
    }
  }
}

TEST_F(Kanwa, ElipsaKropkowana) {
  // A thin dotted outline is dotted all round, inside the same box as a solid one.
  auto Obrys = [&](TStylPiora styl) {
    obraz.fill(Qt::white);
    {
      TKanwaQt k(obraz);
      k.UstawPioro({kCzarny, 1, styl});
      k.UstawPedzel({kBialy, false});
      k.Elipsa(2, 2, 30, 24);
    }
    return Inne();
  };
  const TPiksele ciagla = Obrys(TStylPiora::Ciagly);
  const TPiksele kropki = Obrys(TStylPiora::Kropki);
  ASSERT_FALSE(kropki.empty());
  EXPECT_EQ(Ramka(ciagla), QRect(2, 2, 28, 22));
  EXPECT_LT(kropki.size(), ciagla.size() * 2 / 3);
  EXPECT_GT(kropki.size(), ciagla.size() / 3);
  EXPECT_TRUE(Ramka(ciagla).contains(Ramka(kropki)));
  // Every dot lies on the outline, give or take a pixel.
  for (auto [x, y] : kropki) {
    bool blisko = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) blisko = blisko || ciagla.count({x + dx, y + dy});
    EXPECT_TRUE(blisko) << x << "," << y;
  }
}

TEST_F(Kanwa, WielokatParzystoNieparzysty) {
  // A five-pointed star drawn in one stroke: its centre is crossed twice, so it stays empty.
  const std::vector<TPunkt> gwiazda = {{20, 1}, {31, 28}, {3, 11}, {37, 11}, {9, 28}};
  {
    TKanwaQt k(obraz);
    k.UstawPioro({kCzarny, 1, TStylPiora::Ciagly});
    k.UstawPedzel({kCzerwony, true});
    k.Wielokat(gwiazda);
  }
  EXPECT_EQ(Kolor(20, 16), kBialy);  // centre
  EXPECT_EQ(Kolor(20, 6), kCzerwony);  // top point
  for (const auto& p : gwiazda) EXPECT_EQ(Kolor(p.x, p.y), kCzarny) << p.x << "," << p.y;

  // Fill alone: a square polygon covers its box less the right and bottom edges.
  obraz.fill(Qt::white);
  {
    TKanwaQt k(obraz);
    k.UstawPioro({kCzarny, 1, TStylPiora::Brak});
    k.UstawPedzel({kCzerwony, true});
    k.Wielokat({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  }
  EXPECT_EQ(Ramka(Inne()), QRect(0, 0, 10, 10));
  EXPECT_EQ(Inne().size(), 100u);
}

TEST_F(Kanwa, Tekst) {
  // The canvas's own family, which resolves to Liberation Sans where scripts/deps.sh set the
  // machine up: a family it lacks could fall back to a monospace one, whose bold is no wider.
  TCzcionka f;
  f.rozmiar = 10;
  f.kolor = kCzerwony;
  int w, h, wPogrubiony, hDuzy;
  {
    TKanwaQt k(obraz);
    k.UstawCzcionke(f);
    k.UstawPedzel({kNiebieski, true});
    w = k.SzerokoscTekstu("Łódź");
    h = k.WysokoscTekstu("Łódź");
    k.Tekst(2, 2, "Łódź");
    TCzcionka g = f;
    g.pogrubiona = true;
    k.UstawCzcionke(g);
    wPogrubiony = k.SzerokoscTekstu("Łódź");
    g.rozmiar = 20;
    k.UstawCzcionke(g);
    hDuzy = k.WysokoscTekstu("Łódź");
  }
  ASSERT_GT(w, 10);
  ASSERT_GT(h, 8);
  EXPECT_GT(wPogrubiony, w);
  EXPECT_GT(hDuzy, h);
  // The opaque background fills exactly the text's box; the glyphs are in the font's colour.
  TPiksele p = Inne();
  EXPECT_EQ(Ramka(p), QRect(2, 2, w, h));
  EXPECT_EQ(Kolor(2, 2), kNiebieski);
  size_t czerwone = 0;
  for (auto [x, y] : p) czerwone += Kolor(x, y) == kCzerwony;
  EXPECT_GT(czerwone, 10u);
  // No antialiasing: only the two colours.
  for (auto [x, y] : p) ASSERT_TRUE(Kolor(x, y) == kCzerwony || Kolor(x, y) == kNiebieski);

  // A clear background leaves the box; so does a clear brush.
  for (int tryb = 0; tryb < 2; ++tryb) {
    obraz.fill(Qt::white);
    {
      TKanwaQt k(obraz);
      k.UstawCzcionke(f);
      k.UstawPedzel({kNiebieski, tryb == 1});
      k.UstawTloTekstu(tryb == 1);
      k.Tekst(2, 2, "Łódź");
    }
    for (auto [x, y] : Inne()) ASSERT_EQ(Kolor(x, y), kCzerwony);
    EXPECT_FALSE(Inne().empty());
  }
}

// Texts named in the Windows families (the terrain's "Arial", a layout's own text records) are
// measured and drawn in the free families of the same widths, which scripts/deps.sh installs.
TEST(KanwaCzcionki, WindowsFamiliesMeasureAsTheirLiberationTwins) {
  const struct {
    const char* nazwa;
    const char* blizniak;
  } pary[] = {{"Arial", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"}, {"Courier New", "Liberation Mono"}};
  QImage obraz(10, 10, QImage::Format_RGB32);
  TKanwaQt k(obraz);
  const std::string t = "Davorov Evuzadove 12345 [0] typ=E, łączenie...";
  const auto miara = [&](const char* nazwa, int rozmiar, bool gruba) {
    TCzcionka f;
    f.nazwa = nazwa;
    f.rozmiar = rozmiar;
    f.pogrubiona = gruba;
    k.UstawCzcionke(f);
    return std::pair(k.SzerokoscTekstu(t), k.WysokoscTekstu(t));
  };
  for (const auto& p : pary) {
    SCOPED_TRACE(p.nazwa);
    ASSERT_TRUE(QFontDatabase::hasFamily(QString::fromLatin1(p.blizniak)))
        << p.blizniak << " is not installed here (scripts/deps.sh installs it: fonts-liberation2)";
    for (int rozmiar : {7, 8, 10})
      for (bool gruba : {false, true})
        EXPECT_EQ(miara(p.nazwa, rozmiar, gruba), miara(p.blizniak, rozmiar, gruba)) << rozmiar << " pt, bold " << gruba;
  }
}

TEST_F(Kanwa, PikselIZakonczenie) {
  TKanwaQt k(obraz);
  k.Piksel(3, 4, kCzerwony);
  k.Piksel(-1, 4, kCzerwony);
  k.Piksel(40, 4, kCzerwony);
  k.Zakoncz();
  k.Linia(0, 0, 20, 0);  // after the end nothing is drawn and nothing fails
  k.Tekst(0, 0, "x");
  EXPECT_EQ(Inne(), (TPiksele{{3, 4}}));
  EXPECT_EQ(Kolor(3, 4), kCzerwony);
  EXPECT_EQ(k.Szerokosc(), 40);
  EXPECT_EQ(k.Wysokosc(), 30);
}

TEST(KanwaNaBitmapie, RysujeWFormacieBitmap24) {
  // The panels' pictures are blue-green-red rows; the canvas draws on them the same way.
  QImage obraz(12, 6, QImage::Format_BGR888);
  obraz.fill(Qt::white);
  {
    TKanwaQt k(obraz);
    k.UstawPioro({KolorRGB(10, 200, 30), 1, TStylPiora::Ciagly});
    k.Linia(1, 2, 9, 2);
  }
  EXPECT_EQ(obraz.pixel(1, 2), qRgb(10, 200, 30));
  EXPECT_EQ(obraz.pixel(8, 2), qRgb(10, 200, 30));
  EXPECT_EQ(obraz.pixel(9, 2), qRgb(255, 255, 255));
  EXPECT_EQ(obraz.constScanLine(2)[3], 30);  // blue byte first
}

// A drawing of every kind of shape, thin and wide pens, dots, fills and text, with the pen and
// brush changed between the calls.
void Rysunek(TKanwaQt& k) {
  k.UstawPedzel({KolorRGB(250, 250, 240), true});
  k.WypelnijProstokat(-5, -5, 100, 100);
  k.UstawPioro({KolorRGB(200, 0, 0), 1, TStylPiora::Ciagly});
  k.Linia(-20, 3, 70, 41);
  k.Lamana({{2, 2}, {50, 9}, {30, 40}, {-3, 12}});
  k.UstawPioro({KolorRGB(0, 120, 0), 1, TStylPiora::Kropki});
  k.Linia(60, 0, 0, 44);
  k.UstawPedzel({KolorRGB(10, 20, 200), true});
  k.Wielokat({{5, 30}, {25, 20}, {40, 44}, {12, 40}});
  k.Elipsa(30, 5, 58, 21);
  k.UstawPioro({KolorRGB(90, 60, 30), 4, TStylPiora::Ciagly});
  k.Elipsa(2, 20, 20, 34);
  k.Prostokat(44, 26, 58, 40);
  k.UstawCzcionke({"Arial", 8, false, false, false, false, KolorRGB(255, 0, 255)});
  k.Tekst(8, 2, "Ab");
  // After the text the wide pen draws in its own colour again.
  k.Linia(3, 44, 56, 44);
  k.UstawPedzel({0, false});
  k.UstawPioro({KolorRGB(0, 0, 0), 1, TStylPiora::Ciagly});
  k.Prostokat(1, 1, 59, 47);
  k.Piksel(30, 30, KolorRGB(1, 2, 3));
}

TEST(KanwaFormaty, ThirtyTwoBitTwentyFourBitAndOtherPicturesGetTheSamePixels) {
  QImage wzor(60, 48, QImage::Format_RGB32);
  {
    TKanwaQt k(wzor);
    Rysunek(k);
  }
  // The wide pen after the text: its colour, not the text's.
  EXPECT_EQ(wzor.pixel(30, 44), qRgb(90, 60, 30));
  for (QImage::Format f : {QImage::Format_ARGB32_Premultiplied, QImage::Format_BGR888, QImage::Format_RGB888}) {
    QImage o(60, 48, f);
    {
      TKanwaQt k(o);
      Rysunek(k);
    }
    int rozne = 0;
    for (int y = 0; y < o.height(); ++y)
      for (int x = 0; x < o.width(); ++x) rozne += o.pixel(x, y) != wzor.pixel(x, y);
    EXPECT_EQ(rozne, 0) << "format " << int(f);
  }
}

// A picture shared with a copy is parted from it before the canvas writes into it.
TEST(KanwaFormaty, APictureSharedWithACopyIsDrawnAloneWithoutTheCopy) {
  QImage obraz(20, 10, QImage::Format_RGB32);
  obraz.fill(Qt::white);
  const QImage kopia = obraz;
  {
    TKanwaQt k(obraz);
    k.UstawPioro({0, 1, TStylPiora::Ciagly});
    k.Linia(0, 5, 20, 5);
  }
  EXPECT_EQ(obraz.pixel(10, 5), qRgb(0, 0, 0));
  EXPECT_EQ(kopia.pixel(10, 5), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace lumo
