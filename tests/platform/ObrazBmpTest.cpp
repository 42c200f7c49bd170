// A picture written as a bitmap file: its headers and its rows, bottom row first, padded.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ObrazBmp.h"

namespace lumo {
namespace {

uint32_t Liczba(const std::vector<uint8_t>& b, size_t o, int bajty) {
  uint32_t v = 0;
  for (int i = bajty - 1; i >= 0; --i) v = (v << 8) | b[o + i];
  return v;
}

TEST(ObrazBmp, HeadersAndRowsBottomUpPadded) {
  Bitmap24 bmp(3, 2, KolorRGB(1, 2, 3));
  bmp.UstawPiksel(0, 0, KolorRGB(255, 0, 0));   // top left red
  bmp.UstawPiksel(2, 1, KolorRGB(0, 0, 255));   // bottom right blue
  const std::vector<uint8_t> b = ObrazBmp(bmp);
  // Rows of 9 bytes padded to 12: 54 + 24 bytes.
  ASSERT_EQ(b.size(), 78u);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(Liczba(b, 2, 4), 78u);
  EXPECT_EQ(Liczba(b, 10, 4), 54u);
  EXPECT_EQ(Liczba(b, 14, 4), 40u);
  EXPECT_EQ(Liczba(b, 18, 4), 3u);
  EXPECT_EQ(Liczba(b, 22, 4), 2u);
  EXPECT_EQ(Liczba(b, 26, 2), 1u);
  EXPECT_EQ(Liczba(b, 28, 2), 24u);
  EXPECT_EQ(Liczba(b, 30, 4), 0u);
  EXPECT_EQ(Liczba(b, 34, 4), 24u);
  // The first row in the file is the picture's bottom row: blue at its right end (B, G, R).
  EXPECT_EQ(b[54 + 6], 255);
  EXPECT_EQ(b[54 + 8], 0);
  EXPECT_EQ(b[54 + 0], 3);  // the background, blue byte first
  EXPECT_EQ(b[54 + 9], 0);  // padding
  // The second is the top row: red at its left end.
  EXPECT_EQ(b[66 + 0], 0);
  EXPECT_EQ(b[66 + 2], 255);
}

TEST(ObrazBmp, EmptyPictureIsHeadersOnly) {
  const std::vector<uint8_t> b = ObrazBmp(Bitmap24());
  ASSERT_EQ(b.size(), 54u);
  EXPECT_EQ(Liczba(b, 18, 4), 0u);
}

void Wpisz(std::vector<uint8_t>& b, size_t o, uint32_t v, int bajty) {
  for (int i = 0; i < bajty; ++i) b[o + i] = static_cast<uint8_t>(v >> (8 * i));
}

TEST(ObrazBmp, ReadBackBottomUpAndTopDown) {
  Bitmap24 bmp(5, 3, KolorRGB(9, 8, 7));  // odd width: rows carry padding
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) bmp.UstawPiksel(x, y, KolorRGB(uint8_t(x * 50), uint8_t(y * 80), uint8_t(x + y)));
  const std::vector<uint8_t> b = ObrazBmp(bmp);
  auto odczyt = CzytajBmp(b.data(), b.size());
  ASSERT_TRUE(odczyt);
  EXPECT_TRUE(*odczyt == bmp);
  // The same rows stored top row first, as a negative height says.
  std::vector<uint8_t> odGory = b;
  Wpisz(odGory, 22, static_cast<uint32_t>(-3), 4);
  for (int y = 0; y < 3; ++y) std::copy_n(b.begin() + 54 + (2 - y) * 16, 16, odGory.begin() + 54 + y * 16);
  odczyt = CzytajBmp(odGory.data(), odGory.size());
  ASSERT_TRUE(odczyt);
  EXPECT_TRUE(*odczyt == bmp);
  // Whatever a file keeps in its rows' padding, the picture's padding is zero.
  std::vector<uint8_t> zDopelnieniem = b;
  for (int y = 0; y < 3; ++y) std::fill_n(zDopelnieniem.begin() + 54 + y * 16 + 15, 1, uint8_t(0xAB));
  odczyt = CzytajBmp(zDopelnieniem.data(), zDopelnieniem.size());
  ASSERT_TRUE(odczyt);
  EXPECT_TRUE(*odczyt == bmp);
}

TEST(ObrazBmp, OtherFormsAndShortFilesAreNotRead) {
  const std::vector<uint8_t> b = ObrazBmp(Bitmap24(5, 3));
  struct {
    const char* nazwa;
    size_t miejsce;
    uint32_t wartosc;
    int bajty;
  } zmiany[] = {
      {"not a bitmap", 1, 'X', 1},       {"32 bits", 28, 32, 2},       {"compressed", 30, 1, 4},
      {"no width", 18, 0, 4},            {"no height", 22, 0, 4},      {"huge width", 18, 1u << 30, 4},
      {"pixels past the end", 10, 70, 4}, {"short information header", 14, 12, 4},
  };
  for (const auto& z : zmiany) {
    SCOPED_TRACE(z.nazwa);
    std::vector<uint8_t> zle = b;
    Wpisz(zle, z.miejsce, z.wartosc, z.bajty);
    EXPECT_FALSE(CzytajBmp(zle.data(), zle.size()));
  }
  EXPECT_FALSE(CzytajBmp(b.data(), b.size() - 1));
  EXPECT_FALSE(CzytajBmp(b.data(), 53));
  EXPECT_FALSE(CzytajBmp(nullptr, 0));
}

}  // namespace
}  // namespace lumo
