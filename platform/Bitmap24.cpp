/*
 * Sizes, fills, copies and compares the picture's bytes. Resizing and copy assignment go through
 * Przydziel, which sets width, height and stride and calls NoweDane when the byte count changes;
 * the caller must then write every byte, padding included. Padding is kept zero because equality
 * compares whole buffers, so code writing through Wiersz or Dane has to leave it alone.
 */
#include "platform/Bitmap24.h"

#include <cstring>

#include "platform/PamiecDuza.h"
#include <utility>

namespace lumo {

Bitmap24::Bitmap24(int szerokosc, int wysokosc, TKolor tlo) { ZmienRozmiar(szerokosc, wysokosc, tlo); }

Bitmap24 Bitmap24::DoZapisania(int szerokosc, int wysokosc) {
  Bitmap24 b;
  b.Przydziel(szerokosc, wysokosc);
  b.ZerujDopelnienie();
  return b;
}

void TZwalniaczObrazu::operator()(uint8_t* p) const {
  if (duza)
    ZwolnijPamiecDuza({p, duza});
  else
    delete[] p;
}

// Reads Rozmiar(), so height and stride must be set first. The large block's length travels in the
// deleter, where 0 selects delete[] for the ordinary allocation.
void Bitmap24::NoweDane() {
  const TPamiecDuza duza = PrzydzielPamiecDuza(Rozmiar());
  if (duza.bajty)
    dane_ = std::unique_ptr<uint8_t[], TZwalniaczObrazu>(duza.bajty, TZwalniaczObrazu{duza.dlugosc});
  else
    dane_ = std::unique_ptr<uint8_t[], TZwalniaczObrazu>(new uint8_t[Rozmiar()]);
}

Bitmap24::Bitmap24(const Bitmap24& o) : w_(o.w_), h_(o.h_), stride_(o.stride_) {
  if (o.dane_) {
    NoweDane();
    std::memcpy(dane_.get(), o.dane_.get(), Rozmiar());
  }
}

Bitmap24::Bitmap24(Bitmap24&& o) noexcept
    : w_(std::exchange(o.w_, 0)), h_(std::exchange(o.h_, 0)), stride_(std::exchange(o.stride_, 0)),
      dane_(std::move(o.dane_)) {}

Bitmap24& Bitmap24::operator=(const Bitmap24& o) {
  if (this == &o) return *this;
  if (!o.dane_) {
    w_ = h_ = stride_ = 0;
    dane_.reset();
    return *this;
  }
  // A target with the same byte count keeps its buffer; the copy then brings the source's padding
  // along with its pixels.
  Przydziel(o.w_, o.h_);
  std::memcpy(dane_.get(), o.dane_.get(), Rozmiar());
  return *this;
}

Bitmap24& Bitmap24::operator=(Bitmap24&& o) noexcept {
  w_ = std::exchange(o.w_, 0);
  h_ = std::exchange(o.h_, 0);
  stride_ = std::exchange(o.stride_, 0);
  dane_ = std::move(o.dane_);
  return *this;
}

bool Bitmap24::operator==(const Bitmap24& o) const {
  if (w_ != o.w_ || h_ != o.h_) return false;
  return Rozmiar() == 0 || std::memcmp(dane_.get(), o.dane_.get(), Rozmiar()) == 0;
}

void Bitmap24::Przydziel(int szerokosc, int wysokosc) {
  if (szerokosc <= 0 || wysokosc <= 0) {
    w_ = h_ = stride_ = 0;
    dane_.reset();
    return;
  }
  // Taken before the fields change, as Rozmiar() is computed from them. Only byte counts are
  // compared: going from 4x2 to 8x1 stays at 24 bytes and keeps the buffer, old pixels included.
  const size_t bylo = dane_ ? Rozmiar() : 0;
  w_ = szerokosc;
  h_ = wysokosc;
  // Rounded up to a multiple of 4: width 5 needs 15 bytes and gets a stride of 16.
  stride_ = (w_ * 3 + 3) & ~3;
  if (!dane_ || Rozmiar() != bylo) NoweDane();
}

void Bitmap24::ZmienRozmiar(int szerokosc, int wysokosc, TKolor tlo) {
  Przydziel(szerokosc, wysokosc);
  if (Pusty()) return;
  // Colour 0 is all zero bytes, so one memset covers pixels and padding together.
  if (tlo == 0) {
    std::memset(dane_.get(), 0, Rozmiar());
    return;
  }
  ZerujDopelnienie();
  Wypelnij(tlo);
}

void Bitmap24::ZerujDopelnienie() {
  const size_t piksele = size_t(w_) * 3, dopelnienie = size_t(stride_) - piksele;
  if (dopelnienie > 0)
    for (int y = 0; y < h_; ++y) std::memset(Wiersz(y) + piksele, 0, dopelnienie);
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
  // One row is filled pixel by pixel, the others are copies of it; the row padding is left as it is.
  uint8_t* w0 = Wiersz(0);
  for (int x = 0; x < w_; ++x) {
    w0[x * 3] = Niebieski(c);
    w0[x * 3 + 1] = Zielony(c);
    w0[x * 3 + 2] = Czerwony(c);
  }
  for (int y = 1; y < h_; ++y) std::memcpy(Wiersz(y), w0, size_t(w_) * 3);
}

}  // namespace lumo
