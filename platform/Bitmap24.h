#pragma once
// A 24-bit picture: rows of blue, green, red bytes, each row padded to a multiple of 4 bytes,
// top row first. The panels paint into it pixel by pixel; the Qt front wraps it without copying
// (QImage::Format_BGR888 with the same stride).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace lumo {

// A colour as the pictures store it: $00BBGGRR (red in the low byte).
using TKolor = uint32_t;
constexpr TKolor KolorRGB(uint8_t r, uint8_t g, uint8_t b) {
  return TKolor(r) | (TKolor(g) << 8) | (TKolor(b) << 16);
}
constexpr uint8_t Czerwony(TKolor c) { return c & 0xFF; }
constexpr uint8_t Zielony(TKolor c) { return (c >> 8) & 0xFF; }
constexpr uint8_t Niebieski(TKolor c) { return (c >> 16) & 0xFF; }

class Bitmap24 {
 public:
  Bitmap24() = default;
  Bitmap24(int szerokosc, int wysokosc, TKolor tlo = 0xFFFFFF);

  int Szerokosc() const { return w_; }
  int Wysokosc() const { return h_; }
  int Krok() const { return stride_; }  // bytes per row
  bool Pusty() const { return w_ <= 0 || h_ <= 0; }
  void ZmienRozmiar(int szerokosc, int wysokosc, TKolor tlo = 0xFFFFFF);

  uint8_t* Wiersz(int y) { return dane_.data() + size_t(y) * stride_; }
  const uint8_t* Wiersz(int y) const { return dane_.data() + size_t(y) * stride_; }
  uint8_t* Dane() { return dane_.data(); }
  const uint8_t* Dane() const { return dane_.data(); }

  bool Wewnatrz(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  // Out of the picture: reading gives 0, writing does nothing.
  TKolor Piksel(int x, int y) const;
  void UstawPiksel(int x, int y, TKolor c);
  void Wypelnij(TKolor c);

  bool operator==(const Bitmap24& o) const {
    return w_ == o.w_ && h_ == o.h_ && dane_ == o.dane_;
  }

 private:
  int w_ = 0, h_ = 0, stride_ = 0;
  std::vector<uint8_t> dane_;
};

}  // namespace lumo
