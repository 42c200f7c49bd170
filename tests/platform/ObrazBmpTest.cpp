// A picture written as a bitmap file: its headers and its rows, bottom row first, padded.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lumo
