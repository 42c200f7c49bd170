#pragma once
// A 24-bit picture: rows of blue, green, red bytes, each row padded to a multiple of 4 bytes,
// top row first. The panels paint into it pixel by pixel; the Qt front wraps it without copying
// (QImage::Format_BGR888 with the same stride).
#include <cstddef>
#include <cstdint>
#include <memory>

namespace lumo {

// A colour as the pictures store it: $00BBGGRR (red in the low byte).
using TKolor = uint32_t;
constexpr TKolor KolorRGB(uint8_t r, uint8_t g, uint8_t b) {
  return TKolor(r) | (TKolor(g) << 8) | (TKolor(b) << 16);
}
constexpr uint8_t Czerwony(TKolor c) { return c & 0xFF; }
constexpr uint8_t Zielony(TKolor c) { return (c >> 8) & 0xFF; }
constexpr uint8_t Niebieski(TKolor c) { return (c >> 16) & 0xFF; }

// Gives a picture's bytes back as they were taken: a large picture's from memory of large pages.
struct TZwalniaczObrazu {
  size_t duza = 0;  // the large block's length; 0: ordinary memory
  void operator()(uint8_t* p) const;
};

class Bitmap24 {
 public:
  Bitmap24() = default;
  Bitmap24(int szerokosc, int wysokosc, TKolor tlo = 0xFFFFFF);
  // A picture whose every row the caller writes at once (a decoder copying rows in): its pixels
  // are not filled first, only the rows' padding is zero. Each byte is then written once.
  static Bitmap24 DoZapisania(int szerokosc, int wysokosc);
  Bitmap24(const Bitmap24& o);
  Bitmap24(Bitmap24&& o) noexcept;
  Bitmap24& operator=(const Bitmap24& o);
  Bitmap24& operator=(Bitmap24&& o) noexcept;

  int Szerokosc() const { return w_; }
  int Wysokosc() const { return h_; }
  int Krok() const { return stride_; }  // bytes per row
  bool Pusty() const { return w_ <= 0 || h_ <= 0; }
  void ZmienRozmiar(int szerokosc, int wysokosc, TKolor tlo = 0xFFFFFF);

  uint8_t* Wiersz(int y) { return dane_.get() + size_t(y) * stride_; }
  const uint8_t* Wiersz(int y) const { return dane_.get() + size_t(y) * stride_; }
  uint8_t* Dane() { return dane_.get(); }
  const uint8_t* Dane() const { return dane_.get(); }

  bool Wewnatrz(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  // Out of the picture: reading gives 0, writing does nothing.
  TKolor Piksel(int x, int y) const;
  void UstawPiksel(int x, int y, TKolor c);
  void Wypelnij(TKolor c);

  bool operator==(const Bitmap24& o) const;

 private:
  // The size set and the bytes allocated for it, not yet written (kept when the size stays).
  void Przydziel(int szerokosc, int wysokosc);
  void ZerujDopelnienie();
  size_t Rozmiar() const { return size_t(stride_) * size_t(h_); }

  int w_ = 0, h_ = 0, stride_ = 0;
  // Allocated without being filled: whoever sizes the picture writes every byte of it.
  std::unique_ptr<uint8_t[], TZwalniaczObrazu> dane_;
  // Bytes of the size set, from large pages when they are a megabyte or more.
  void NoweDane();
};

}  // namespace lumo
