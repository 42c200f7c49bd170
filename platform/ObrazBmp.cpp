#include "platform/ObrazBmp.h"

#include <cstring>

#include "platform/Pliki.h"

namespace lumo {

namespace {

void Dopisz(std::vector<uint8_t>& b, uint32_t v, int bajty) {
  for (int i = 0; i < bajty; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

std::vector<uint8_t> ObrazBmp(const Bitmap24& bmp) {
  const int w = bmp.Pusty() ? 0 : bmp.Szerokosc(), h = bmp.Pusty() ? 0 : bmp.Wysokosc();
  const uint32_t wiersz = (static_cast<uint32_t>(w) * 3 + 3) / 4 * 4;
  const uint32_t piksele = wiersz * static_cast<uint32_t>(h);
  constexpr uint32_t naglowki = 14 + 40;
  std::vector<uint8_t> b;
  b.reserve(naglowki + piksele);
  b.push_back('B');
  b.push_back('M');
  Dopisz(b, naglowki + piksele, 4);
  Dopisz(b, 0, 4);          // reserved
  Dopisz(b, naglowki, 4);   // where the pixels begin
  Dopisz(b, 40, 4);
  Dopisz(b, static_cast<uint32_t>(w), 4);
  Dopisz(b, static_cast<uint32_t>(h), 4);  // positive: bottom row first
  Dopisz(b, 1, 2);          // planes
  Dopisz(b, 24, 2);         // bits per pixel
  Dopisz(b, 0, 4);          // no compression
  Dopisz(b, piksele, 4);
  Dopisz(b, 3780, 4);       // 96 pixels per inch
  Dopisz(b, 3780, 4);
  Dopisz(b, 0, 4);
  Dopisz(b, 0, 4);
  const size_t poczatek = b.size();
  b.resize(poczatek + piksele, 0);
  for (int y = 0; y < h; ++y)
    std::memcpy(b.data() + poczatek + static_cast<size_t>(h - 1 - y) * wiersz, bmp.Wiersz(y),
                static_cast<size_t>(w) * 3);
  return b;
}

bool ZapiszBmp(const Bitmap24& bmp, const std::string& sciezka) {
  return static_cast<bool>(ZapiszPlik(sciezka, ObrazBmp(bmp)));
}

}  // namespace lumo
