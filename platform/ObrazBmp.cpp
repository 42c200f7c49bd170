/*
 * Builds a bitmap file's bytes in memory from a picture and parses such bytes back, with header
 * numbers stored lowest byte first. Writing has a single layout, while reading also takes rows
 * stored top-down. The reader checks the header against the size of the data before it creates the
 * picture.
 */
#include "platform/ObrazBmp.h"

#include <cstring>

#include "platform/Pliki.h"

namespace lumo {

namespace {

void Dopisz(std::vector<uint8_t>& b, uint32_t v, int bajty) {
  for (int i = 0; i < bajty; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint32_t Liczba(const uint8_t* b, size_t o, int bajty) {
  uint32_t v = 0;
  for (int i = bajty - 1; i >= 0; --i) v = (v << 8) | b[o + i];
  return v;
}

}  // namespace

std::vector<uint8_t> ObrazBmp(const Bitmap24& bmp) {
  // An empty picture gives the 54 header bytes alone, which CzytajBmp refuses because the width is
  // 0.
  const int w = bmp.Pusty() ? 0 : bmp.Szerokosc(), h = bmp.Pusty() ? 0 : bmp.Wysokosc();
  // Rounded up to a multiple of 4: a width of 5 takes 15 bytes of pixels and 1 of padding.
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
  // The zeros stay as the padding, since the copy below fills just w * 3 bytes of each row.
  b.resize(poczatek + piksele, 0);
  for (int y = 0; y < h; ++y)
    std::memcpy(b.data() + poczatek + static_cast<size_t>(h - 1 - y) * wiersz, bmp.Wiersz(y),
                static_cast<size_t>(w) * 3);
  return b;
}

std::optional<Bitmap24> CzytajBmp(const uint8_t* dane, size_t rozmiar) {
  constexpr size_t naglowki = 14 + 40;
  if (!dane || rozmiar < naglowki || dane[0] != 'B' || dane[1] != 'M') return std::nullopt;
  const uint32_t poczatek = Liczba(dane, 10, 4), naglowek = Liczba(dane, 14, 4);
  const int32_t w = static_cast<int32_t>(Liczba(dane, 18, 4)), h = static_cast<int32_t>(Liczba(dane, 22, 4));
  if (naglowek < 40 || Liczba(dane, 26, 2) != 1 || Liczba(dane, 28, 2) != 24 || Liczba(dane, 30, 4) != 0)
    return std::nullopt;
  // Far past any picture of the program, and within what the sizes below can hold.
  constexpr int32_t Najwiecej = 1 << 15;
  // The lower bound on h also keeps the negation below from overflowing.
  if (w <= 0 || w > Najwiecej || h == 0 || h < -Najwiecej || h > Najwiecej) return std::nullopt;
  const int wysokosc = h < 0 ? -h : h;
  const size_t wiersz = (static_cast<size_t>(w) * 3 + 3) / 4 * 4;
  // The start is compared with the size before the subtraction, which is unsigned and would wrap.
  // Dividing by the row length counts whole rows, so the last one must have its padding too.
  if (poczatek < 14 + naglowek || poczatek > rozmiar || (rozmiar - poczatek) / wiersz < size_t(wysokosc))
    return std::nullopt;
  // Every row is written from the file; the file's padding is not taken, the picture's stays zero.
  Bitmap24 bmp = Bitmap24::DoZapisania(w, wysokosc);
  // A negative height marks rows stored top-down, which keep their order; otherwise the file's
  // first row becomes the picture's last.
  for (int y = 0; y < wysokosc; ++y)
    std::memcpy(bmp.Wiersz(h < 0 ? y : wysokosc - 1 - y), dane + poczatek + size_t(y) * wiersz, size_t(w) * 3);
  return bmp;
}

bool ZapiszBmp(const Bitmap24& bmp, const std::string& sciezka) {
  return static_cast<bool>(ZapiszPlik(sciezka, ObrazBmp(bmp)));
}

}  // namespace lumo
