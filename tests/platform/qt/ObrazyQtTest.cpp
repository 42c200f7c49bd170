/*
 * Saves small generated bitmaps to disk and reads them back, then gives the decoder pictures it
 * has to convert and bytes it has to refuse. Wzor supplies pixels whose colours tell their place,
 * and Zakoduj encodes a QImage in memory, so the depth test needs no files. Crc32 completes a
 * hand-built PNG header that claims a huge size. The last test checks that a QImage made from a
 * bitmap uses the bitmap's own rows.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>

#include "platform/TymczasowyKatalog.h"
#include "platform/Pliki.h"
#include "platform/qt/ObrazyQt.h"

namespace lumo {
namespace {

// At the sizes used here red reaches 6 * 40 = 240 and green 3 * 30 = 90, so no channel wraps and
// no two pixels match. A flipped or channel-swapped picture therefore compares unequal.
Bitmap24 Wzor(int w, int h) {
  Bitmap24 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.UstawPiksel(x, y, KolorRGB(uint8_t(x * 40), uint8_t(y * 30), uint8_t(x * y)));
  return b;
}

std::vector<uint8_t> Zakoduj(const QImage& img, const char* format) {
  QByteArray bajty;
  QBuffer bufor(&bajty);
  bufor.open(QIODevice::WriteOnly);
  EXPECT_TRUE(img.save(&bufor, format));
  return std::vector<uint8_t>(bajty.begin(), bajty.end());
}

TEST(ObrazyQt, ZapisIOdczytPngIBmp) {
  TTymczasowyKatalog k;
  const Bitmap24 b = Wzor(5, 3);  // odd width: rows carry padding
  for (const char* nazwa : {"stan.bmp", "stan.png", "STAN.BMP"}) {
    SCOPED_TRACE(nazwa);
    ASSERT_TRUE(ZapiszObraz(b, k / nazwa));
    auto odczyt = WczytajObrazZPliku(k / nazwa);
    ASSERT_TRUE(odczyt);
    EXPECT_TRUE(*odczyt == b);
  }
  // The file is what its extension says.
  EXPECT_EQ(CzytajPlikTekstowy(k / "stan.bmp")->substr(0, 2), "BM");
  EXPECT_EQ(CzytajPlikTekstowy(k / "stan.png")->substr(1, 3), "PNG");
  EXPECT_FALSE(ZapiszObraz(b, k / "stan.jpg"));
  EXPECT_FALSE(ZapiszObraz(b, k / "stan"));
  EXPECT_FALSE(ZapiszObraz(Bitmap24(), k / "pusty.png"));
  EXPECT_FALSE(ZapiszObraz(b, k / "brak/stan.png"));
}

TEST(ObrazyQt, DowolnaGlebiaKolorow) {
  // Indexed (palette) BMP, 1-bit PNG and PNG with alpha all come in as plain colours.
  QImage paleta(4, 2, QImage::Format_Indexed8);
  paleta.setColorTable({qRgb(255, 0, 0), qRgb(0, 128, 255)});
  paleta.fill(0);
  paleta.setPixel(3, 1, 1);
  QImage mono(9, 2, QImage::Format_Mono);
  mono.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
  mono.fill(0);
  // Nine one-bit pixels need a second byte in each row, and x = 8 is the one pixel in it, so a
  // decoder that stops after the first byte misses it.
  mono.setPixel(8, 1, 1);
  QImage alfa(2, 2, QImage::Format_ARGB32);
  alfa.fill(qRgba(10, 20, 30, 255));
  struct {
    const char* nazwa;
    std::vector<uint8_t> dane;
    int x, y;
    TKolor kolor, inny;
  } przypadki[] = {
      {"paleta bmp", Zakoduj(paleta, "BMP"), 3, 1, KolorRGB(0, 128, 255), KolorRGB(255, 0, 0)},
      {"mono png", Zakoduj(mono, "PNG"), 8, 1, KolorRGB(0, 0, 0), KolorRGB(255, 255, 255)},
      {"alfa png", Zakoduj(alfa, "PNG"), 1, 1, KolorRGB(10, 20, 30), KolorRGB(10, 20, 30)},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    auto b = WczytajObraz(p.dane);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Piksel(p.x, p.y), p.kolor);
    EXPECT_EQ(b->Piksel(0, 0), p.inny);
  }
}

TEST(ObrazyQt, NieobrazyNieSaWczytywane) {
  EXPECT_FALSE(WczytajObraz({}));
  EXPECT_FALSE(WczytajObraz(std::vector<uint8_t>{'B', 'M', 1, 2, 3}));
  EXPECT_FALSE(WczytajObraz(std::vector<uint8_t>(100, 0x89)));
  EXPECT_FALSE(WczytajObrazZPliku("/nie/ma/takiego.png"));
}

uint32_t Crc32(const uint8_t* p, size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // The subtraction gives all ones when the low bit is set and zero otherwise, so the polynomial
    // is applied only for a set bit.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// The scenario's pictures cut short or garbled, and a picture whose header claims 65535 × 65535
// pixels: each is refused or read as some picture, never a crash, and never gigabytes.
TEST(ObrazyQt, DamagedPicturesAreRefusedOrReadWithoutHarm) {
  const std::vector<uint8_t> szd = *CzytajPlik(std::string(LUMO_DATA_DIR) + "/SZD.png");
  ASSERT_TRUE(WczytajObraz(szd));
  std::vector<uint8_t> obciety(szd.begin(), szd.begin() + szd.size() / 2);
  std::vector<uint8_t> zepsuty = szd;
  // The 8-byte signature and the 25-byte IHDR chunk fill bytes 0 to 32, so starting at 40 leaves
  // the declared size readable and damages what follows.
  for (size_t i = 40; i < zepsuty.size(); i += 5) zepsuty[i] ^= 0xA5;
  for (const auto& b : {obciety, zepsuty, std::vector<uint8_t>(szd.begin(), szd.begin() + 33)}) {
    const auto obraz = WczytajObraz(b);
    if (obraz) {
      EXPECT_LE(int64_t(obraz->Szerokosc()) * obraz->Wysokosc(), 185 * 555);
    }
  }
  // The signature, then an IHDR chunk of 65535 × 65535 pixels, 8-bit RGB, with its checksum.
  std::vector<uint8_t> ogromny = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 8, 2, 0, 0, 0};
  // The checksum covers the chunk's type and data but not its length: skip 8 + 4 bytes, then take
  // 4 + 13 = 17. With a correct value the header cannot be refused for its checksum.
  const uint32_t crc = Crc32(ogromny.data() + 12, 17);
  for (int k = 3; k >= 0; --k) ogromny.push_back(uint8_t(crc >> (8 * k)));
  ogromny.insert(ogromny.end(), {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82});
  EXPECT_FALSE(WczytajObraz(ogromny));
}

TEST(ObrazyQt, ObrazDzieliPikseleZBitmapa) {
  Bitmap24 b = Wzor(7, 4);
  QImage img = BitmapaJakoObraz(b);
  EXPECT_EQ(img.constBits(), b.Dane());
  EXPECT_EQ(img.bytesPerLine(), b.Krok());
  // Written after img was made: the change shows through img because both use one buffer, where a
  // copy would keep the old colour.
  b.UstawPiksel(6, 3, KolorRGB(1, 2, 3));
  EXPECT_EQ(img.pixel(6, 3), qRgb(1, 2, 3));
  EXPECT_TRUE(ObrazNaBitmape(img) == b);
  EXPECT_TRUE(BitmapaJakoObraz(Bitmap24()).isNull());
}

}  // namespace
}  // namespace lumo
