#include "platform/Bitmap24.h"

#include <cstring>

namespace lumo {

Bitmap24::Bitmap24(int szerokosc, int wysokosc, TKolor tlo) { ZmienRozmiar(szerokosc, wysokosc, tlo); }

void Bitmap24::ZmienRozmiar(int szerokosc, int wysokosc, TKolor tlo) {
  if (szerokosc <= 0 || wysokosc <= 0) {
    w_ = h_ = stride_ = 0;
    dane_.clear();
    return;
  }
  w_ = szerokosc;
  h_ = wysokosc;
  stride_ = (w_ * 3 + 3) & ~3;
  dane_.assign(size_t(stride_) * size_t(h_), 0);
  Wypelnij(tlo);
}

TKolor Bitmap24::Piksel(int x, int y) const {
  if (!Wewnatrz(x, y)) return 0;
  const uint8_t* p = Wiersz(y) + x * 3;
  return KolorRGB(p[2], p[1], p[0]);
}

void Bitmap24::UstawPiksel(int x, int y, TKolor c) {
  if (!Wewnatrz(x, y)) return;
  uint8_t* p = Wiersz(y) + x * 3;
  p[0] = Niebieski(c);
  p[1] = Zielony(c);
  p[2] = Czerwony(c);
}

void Bitmap24::Wypelnij(TKolor c) {
  if (Pusty()) return;
  // One row is filled pixel by pixel, the others are copies of it; the row padding stays zero.
  uint8_t* w0 = Wiersz(0);
  for (int x = 0; x < w_; ++x) {
    w0[x * 3] = Niebieski(c);
    w0[x * 3 + 1] = Zielony(c);
    w0[x * 3 + 2] = Czerwony(c);
  }
  for (int y = 1; y < h_; ++y) std::memcpy(Wiersz(y), w0, size_t(w_) * 3);
}

}  // namespace lumo
