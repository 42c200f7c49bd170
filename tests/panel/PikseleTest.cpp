#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "panel/Piksele.h"
#include "panel/Pulpit.h"

namespace lumo {
namespace {

constexpr TKolor Bialy = 0xFFFFFF;

// A picture whose pixel (x, y) has its own colour.
Bitmap24 Wzor(int w, int h) {
  Bitmap24 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.UstawPiksel(x, y, KolorRGB(uint8_t(x), uint8_t(y), 9));
  return b;
}

// The plain picture operations a lamp cell was once drawn with, held here as the reference the
// one-pass drawing is checked against. Mirror images in place, left-right and top-bottom; quarter
// turns, clockwise and counter-clockwise (a W x H picture becomes H x W); the brightness shift of
// every pixel that is not pure white, each byte kept within 0..254.
void OdbijPoziomo(Bitmap24& bmp) {
  const int W = bmp.Szerokosc();
  for (int y = 0; y < bmp.Wysokosc(); ++y) {
    uint8_t* r = bmp.Wiersz(y);
    for (int x = 0; x < W / 2; ++x) {
      uint8_t* a = r + 3 * x;
      uint8_t* b = r + 3 * (W - 1 - x);
      std::swap(a[0], b[0]);
      std::swap(a[1], b[1]);
      std::swap(a[2], b[2]);
    }
  }
}

void OdbijPionowo(Bitmap24& bmp) {
  const int H = bmp.Wysokosc();
  const size_t n = size_t(3) * bmp.Szerokosc();
  std::vector<uint8_t> bufor(n);
  for (int y = 0; y < H / 2; ++y) {
    uint8_t* a = bmp.Wiersz(y);
    uint8_t* b = bmp.Wiersz(H - 1 - y);
    std::memcpy(bufor.data(), a, n);
    std::memcpy(a, b, n);
    std::memcpy(b, bufor.data(), n);
  }
}

void ObrocWPrawo(Bitmap24& bmp) {
  const int W = bmp.Szerokosc(), H = bmp.Wysokosc();
  if (bmp.Pusty()) return;
  Bitmap24 nowa(H, W);
  for (int y = 0; y < W; ++y) {
    uint8_t* d = nowa.Wiersz(y);
    for (int x = 0; x < H; ++x, d += 3) {
      const uint8_t* s = bmp.Wiersz(H - 1 - x) + 3 * y;
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
    }
  }
  bmp = std::move(nowa);
}

// A quarter turn counter-clockwise is one clockwise and a half turn.
void ObrocWLewo(Bitmap24& bmp) {
  ObrocWPrawo(bmp);
  OdbijPoziomo(bmp);
  OdbijPionowo(bmp);
}

void ZmienJasnosc(Bitmap24& bmp, int przesuniecie) {
  for (int y = 0; y < bmp.Wysokosc(); ++y) {
    uint8_t* p = bmp.Wiersz(y);
    for (int x = 0; x < bmp.Szerokosc(); ++x, p += 3) {
      if (int(p[0]) + p[1] + p[2] == 765) continue;
      for (int k = 0; k < 3; ++k) p[k] = uint8_t(std::min(254, std::max(p[k] + przesuniecie, 0)));
    }
  }
}

TEST(Piksele, CopiesClipToBothPicturesAndKeyedCopySkipsTheKey) {
  Bitmap24 zr = Wzor(10, 10);
  Bitmap24 cel(6, 6, Bialy);
  KopiujProstokat(zr, -2, 3, 10, 10, cel, 1, -1);
  // Destination (x, y) takes source (x - 3, y + 4); what lies left of the source or above the
  // destination is cut off.
  EXPECT_EQ(cel.Piksel(3, 0), KolorRGB(0, 4, 9));
  EXPECT_EQ(cel.Piksel(5, 5), KolorRGB(2, 9, 9));
  EXPECT_EQ(cel.Piksel(2, 0), Bialy);  // source column -1 does not exist
  EXPECT_EQ(cel.Piksel(0, 5), Bialy);

  Bitmap24 klucz(3, 1);
  klucz.UstawPiksel(0, 0, KolorRGB(1, 2, 3));
  klucz.UstawPiksel(1, 0, KolorRGB(255, 0, 0));
  klucz.UstawPiksel(2, 0, KolorRGB(4, 5, 6));
  Bitmap24 tlo(3, 1, KolorRGB(50, 50, 50));
  KopiujZKluczem(klucz, 0, 0, 3, 1, tlo, 0, 0, KolorRGB(255, 0, 0));
  EXPECT_EQ(tlo.Piksel(0, 0), KolorRGB(1, 2, 3));
  EXPECT_EQ(tlo.Piksel(1, 0), KolorRGB(50, 50, 50));
  EXPECT_EQ(tlo.Piksel(2, 0), KolorRGB(4, 5, 6));
}

TEST(Piksele, FlipsAndQuarterTurnsTakeTheRightPixels) {
  const Bitmap24 wzor = Wzor(5, 5);
  Bitmap24 b = wzor;
  OdbijPoziomo(b);
  EXPECT_EQ(b.Piksel(0, 2), wzor.Piksel(4, 2));
  b = wzor;
  OdbijPionowo(b);
  EXPECT_EQ(b.Piksel(1, 0), wzor.Piksel(1, 4));
  // Clockwise: pixel (x, y) takes column y of row W - 1 - x.
  b = wzor;
  ObrocWPrawo(b);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) ASSERT_EQ(b.Piksel(x, y), wzor.Piksel(y, 4 - x));
  // Counter-clockwise: column H - 1 - y of row x.
  b = wzor;
  ObrocWLewo(b);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) ASSERT_EQ(b.Piksel(x, y), wzor.Piksel(4 - y, x));
  // A picture that is not square turns whole.
  Bitmap24 p = Wzor(3, 2);
  ObrocWPrawo(p);
  ASSERT_EQ(p.Szerokosc(), 2);
  ASSERT_EQ(p.Wysokosc(), 3);
  EXPECT_EQ(p.Piksel(1, 0), KolorRGB(0, 0, 9));  // the top-left corner went to the top right
  EXPECT_EQ(p.Piksel(0, 2), KolorRGB(2, 1, 9));
}

TEST(Piksele, BrightnessShiftSparesWhiteAndStaysBelow255) {
  Bitmap24 b(3, 1);
  b.UstawPiksel(0, 0, Bialy);
  b.UstawPiksel(1, 0, KolorRGB(250, 100, 5));
  b.UstawPiksel(2, 0, KolorRGB(255, 255, 254));
  Bitmap24 c = b;
  ZmienJasnosc(b, 10);
  EXPECT_EQ(b.Piksel(0, 0), Bialy);
  EXPECT_EQ(b.Piksel(1, 0), KolorRGB(254, 110, 15));
  EXPECT_EQ(b.Piksel(2, 0), KolorRGB(254, 254, 254));
  ZmienJasnosc(c, -10);
  EXPECT_EQ(c.Piksel(1, 0), KolorRGB(240, 90, 0));
}

// The lamp cell the plain way: a white n x n picture, the sheet's square copied in, the
// brightness shifted, the picture turned, then copied over the background with white as the key.
void KomorkaWzorcowa(const Bitmap24& zrodlo, int sx, int sy, int n, int orientacja,
                     int przesuniecie, Bitmap24& cel, int dx, int dy) {
  if (n <= 0) return;
  Bitmap24 k(n, n, Bialy);
  KopiujProstokat(zrodlo, sx, sy, n, n, k, 0, 0);
  if (przesuniecie != 0) ZmienJasnosc(k, przesuniecie);
  switch (orientacja) {
    case 1: ObrocWPrawo(k); break;
    case 2: OdbijPoziomo(k); OdbijPionowo(k); break;
    case 3: ObrocWLewo(k); break;
    case 4: OdbijPoziomo(k); break;
    case 5: OdbijPoziomo(k); ObrocWPrawo(k); break;
    case 6: OdbijPionowo(k); break;
    case 7: OdbijPoziomo(k); ObrocWLewo(k); break;
    default: break;
  }
  KopiujZKluczem(k, 0, 0, n, n, cel, dx, dy, Bialy);
}

TEST(Piksele, CellDrawnInOnePassMatchesThePlainWay) {
  // A sheet of distinct colours with white pixels scattered over it and bytes near both ends of
  // the range, so that the key and the brightness limits all come into play.
  Bitmap24 arkusz(23, 19);
  for (int y = 0; y < arkusz.Wysokosc(); ++y)
    for (int x = 0; x < arkusz.Szerokosc(); ++x)
      arkusz.UstawPiksel(x, y, (x * 7 + y * 3) % 11 == 0 ? Bialy
                                                         : KolorRGB(uint8_t(x * 11), uint8_t(250 - y),
                                                                    uint8_t((x + y) % 3 == 0 ? 255 : 3 * y)));
  const Bitmap24 tlo = Wzor(30, 26);
  struct {
    int sx, sy, n, dx, dy;
  } prostokaty[] = {
      {2, 3, 13, 5, 4},      // all inside both pictures
      {0, 0, 1, 0, 0},       // a single pixel
      {10, 6, 13, 17, 13},   // the cell ends at the background's right and bottom edges
      {4, 2, 9, -3, -5},     // cut at the background's left and top
      {6, 5, 9, 25, 22},     // cut at its right and bottom
      {3, 4, 8, -8, 10},     // entirely left of the background
      {3, 4, 8, 40, 10},     // and right of it
      {-4, -3, 10, 6, 6},    // the square begins outside the sheet
      {17, 12, 10, 6, 6},    // and ends outside it
      {-5, -5, 37, -2, -4},  // larger than the sheet and cut on the background
      {40, 2, 5, 3, 3},      // wholly off the sheet: nothing drawn
      {1, 1, 0, 2, 2},       // an empty cell
      {1, 1, -3, 2, 2},
  };
  for (const auto& r : prostokaty)
    for (int orientacja = -1; orientacja <= 8; ++orientacja)
      for (int przesuniecie : {0, -20, 7, 20}) {
        SCOPED_TRACE(::testing::Message() << r.sx << "," << r.sy << " n " << r.n << " to " << r.dx
                                          << "," << r.dy << " orientation " << orientacja
                                          << " shift " << przesuniecie);
        Bitmap24 wzorzec = tlo, wynik = tlo;
        KomorkaWzorcowa(arkusz, r.sx, r.sy, r.n, orientacja, przesuniecie, wzorzec, r.dx, r.dy);
        RysujKomorke(arkusz, r.sx, r.sy, r.n, orientacja, przesuniecie, wynik, r.dx, r.dy);
        ASSERT_EQ(wynik, wzorzec);
      }
  // A cell taken from the picture it is drawn on, overlapping where it lands.
  Bitmap24 wzorzec = arkusz, wynik = arkusz;
  KomorkaWzorcowa(wzorzec, 2, 2, 12, 1, 5, wzorzec, 5, 4);
  RysujKomorke(wynik, 2, 2, 12, 1, 5, wynik, 5, 4);
  EXPECT_EQ(wynik, wzorzec);
}

TEST(Piksele, SegmentCoversItsWidthAndBlendsTheNextPixel) {
  Bitmap24 b(20, 12, Bialy);
  RysujOdcinek(b, 0, 2, 5, 8, 5, 1);
  for (int x = 2; x <= 8; ++x) EXPECT_EQ(b.Piksel(x, 5), 0u) << x;
  EXPECT_EQ(b.Piksel(1, 5), Bialy);
  EXPECT_EQ(b.Piksel(9, 5), Bialy);
  EXPECT_EQ(b.Piksel(5, 4), Bialy);
  EXPECT_EQ(b.Piksel(5, 6), Bialy);

  // Width 0.5 covers at most three quarters: 255 * 0.25 rounds to 64.
  Bitmap24 c(20, 12, Bialy);
  RysujOdcinek(c, 0, 3, 2, 3, 9, 0.5f);
  EXPECT_EQ(c.Piksel(3, 5), KolorRGB(64, 64, 64));
  EXPECT_EQ(c.Piksel(2, 5), Bialy);

  // A width-3 line half a pixel off the grid: one row inside on each side, the next blended.
  Bitmap24 d(20, 12, Bialy);
  RysujOdcinek(d, KolorRGB(0, 0, 200), 2, 5.5f, 15, 5.5f, 3);
  EXPECT_EQ(d.Piksel(8, 5), KolorRGB(0, 0, 200));
  EXPECT_EQ(d.Piksel(8, 6), KolorRGB(0, 0, 200));
  EXPECT_EQ(d.Piksel(8, 7), KolorRGB(128, 128, 228));  // t = 0.5: halves to even
  EXPECT_EQ(d.Piksel(8, 4), KolorRGB(128, 128, 228));
  EXPECT_EQ(d.Piksel(8, 8), Bialy);

  // Both ends at one point, or everything off the picture: nothing at all.
  Bitmap24 e(20, 12, Bialy);
  const Bitmap24 przed = e;
  RysujOdcinek(e, 0, 5, 5, 5, 5, 3);
  RysujOdcinek(e, 0, -10, -10, -3, -20, 2);
  RysujOdcinek(e, 0, 1e30f, 5, -1e30f, 5, 1);  // a far-away line crosses the picture
  EXPECT_EQ(e.Piksel(10, 5), 0u);
  e.UstawPiksel(10, 5, Bialy);
  for (int x = 0; x < 20; ++x) e.UstawPiksel(x, 5, Bialy);
  EXPECT_EQ(e, przed);
}

TEST(Piksele, PolygonLeavesOutRightAndBottomEdges) {
  Bitmap24 b(10, 10, Bialy);
  WypelnijWielokat(b, {{2, 2}, {6, 2}, {6, 6}, {2, 6}}, 0);
  int ile = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      if (b.Piksel(x, y) == 0) {
        ++ile;
        EXPECT_TRUE(x >= 2 && x <= 5 && y >= 2 && y <= 5) << x << "," << y;
      }
  EXPECT_EQ(ile, 16);
  // A triangle partly outside is clipped, not wrapped.
  Bitmap24 c(10, 10, Bialy);
  WypelnijWielokat(c, {{-20, -20}, {5, -20}, {5, 5}}, 0);
  EXPECT_EQ(c.Piksel(4, 0), 0u);
  EXPECT_EQ(c.Piksel(2, 2), 0u);  // centre (2.5, 2.5) lies on the slanted edge: inside
  EXPECT_EQ(c.Piksel(1, 2), Bialy);
  EXPECT_EQ(c.Piksel(4, 5), Bialy);
  EXPECT_EQ(c.Piksel(5, 0), Bialy);
}

TEST(Piksele, FloodFillReplacesOnlyTheConnectedArea) {
  const TKolor z = KolorRGB(0, 255, 128);
  Bitmap24 b(6, 6, z);
  // A wall in column 2 splits the picture; the pixels touch diagonally at (3, 0) / (2, 1) only.
  for (int y = 0; y < 6; ++y) b.UstawPiksel(2, y, 0);
  b.UstawPiksel(3, 1, 0);
  WypelnijPowierzchnie(b, 0, 0, z, Bialy);
  EXPECT_EQ(b.Piksel(1, 5), Bialy);
  EXPECT_EQ(b.Piksel(3, 0), z);
  EXPECT_EQ(b.Piksel(5, 5), z);
  WypelnijPowierzchnie(b, 2, 2, z, Bialy);  // a wall pixel: another colour, nothing happens
  EXPECT_EQ(b.Piksel(2, 2), 0u);
  WypelnijPowierzchnie(b, 40, 2, z, Bialy);
}

// A seal laid over the background through its mask: each byte goes from the source (mask 0) to
// the target (mask 255) in proportion, rounded half to even; the two ends exactly.
TEST(Piksele, MaskedOverlayBlendsEachByteByItsMask) {
  const std::pair<uint8_t, uint8_t> pary[] = {{0, 255}, {255, 0}, {17, 200}, {200, 17}, {128, 128}, {1, 2}};
  for (const auto& [zr, cl] : pary) {
    SCOPED_TRACE(std::to_string(zr) + " -> " + std::to_string(cl));
    Bitmap24 zrodlo(256, 1, KolorRGB(zr, zr, zr)), cel(256, 1, KolorRGB(cl, cl, cl)), maska(256, 1);
    for (int m = 0; m < 256; ++m) maska.UstawPiksel(m, 0, KolorRGB(uint8_t(m), uint8_t(m), uint8_t(m)));
    TPulpit::NalozZMaska(0, 0, maska, cel, zrodlo, 1, 256, 0, 0, 0, 0);
    for (int m = 0; m < 256; ++m) {
      const auto w = uint8_t(std::nearbyint(zr + (double(cl) - zr) * m / 255.0));
      ASSERT_EQ(cel.Piksel(m, 0), KolorRGB(w, w, w)) << "mask " << m;
    }
    EXPECT_EQ(cel.Piksel(0, 0), KolorRGB(zr, zr, zr));
    EXPECT_EQ(cel.Piksel(255, 0), KolorRGB(cl, cl, cl));
  }
  // Every source, target and mask byte against the quotient worked out in floating point and
  // rounded half to even.
  Bitmap24 zrodla(256, 256), cele(256, 256), maski(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      zrodla.UstawPiksel(x, y, KolorRGB(uint8_t(x), uint8_t(x), uint8_t(x)));
      cele.UstawPiksel(x, y, KolorRGB(uint8_t(y), uint8_t(y), uint8_t(y)));
    }
  for (int mb = 0; mb < 256; ++mb) {
    maski.Wypelnij(KolorRGB(uint8_t(mb), uint8_t(mb), uint8_t(mb)));
    Bitmap24 wynik = cele;
    TPulpit::NalozZMaska(0, 0, maski, wynik, zrodla, 256, 256, 0, 0, 0, 0);
    for (int y = 0; y < 256; ++y)
      for (int x = 0; x < 256; ++x) {
        const auto w = uint8_t(std::nearbyint(x + (double(y) - x) * mb / 255.0));
        ASSERT_EQ(wynik.Piksel(x, y), KolorRGB(w, w, w)) << x << " -> " << y << " mask " << mb;
      }
  }
  // A box reaching out of the target on both sides blends only what lies in it.
  Bitmap24 zrodlo(256, 2, KolorRGB(0, 0, 0)), cel(10, 2, KolorRGB(255, 255, 255)), maska(256, 2);
  for (int m = 0; m < 256; ++m)
    for (int y = 0; y < 2; ++y) maska.UstawPiksel(m, y, KolorRGB(uint8_t(m), uint8_t(m), uint8_t(m)));
  TPulpit::NalozZMaska(0, 0, maska, cel, zrodlo, 5, 256, 0, 0, -1, -3);
  for (int x = 0; x < 10; ++x) {
    EXPECT_EQ(cel.Piksel(x, 0), KolorRGB(uint8_t(x + 3), uint8_t(x + 3), uint8_t(x + 3))) << x;
    EXPECT_EQ(cel.Piksel(x, 1), KolorRGB(255, 255, 255)) << x;
  }
}

}  // namespace
}  // namespace lumo
