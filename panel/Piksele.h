#pragma once
// Pixel work on 24-bit pictures that is not tied to the panel: copies (opaque and with a
// transparent key colour), flips and quarter turns, the lamp brightness shift, the antialiased
// segment, polygon fill and flood fill. Everything clips to the pictures, so no call reads or
// writes outside them whatever the coordinates.
#include <vector>

#include "platform/Bitmap24.h"

namespace lumo {

struct TPunktPulpitu {
  int x = 0;
  int y = 0;
  bool operator==(const TPunktPulpitu&) const = default;
};

// A rectangle of a picture: x, y its top-left pixel, w x h pixels.
struct TObszarPulpitu {
  int x = 0, y = 0, w = 0, h = 0;
  bool Pusty() const { return w <= 0 || h <= 0; }
  bool operator==(const TObszarPulpitu&) const = default;
};
// The common part of two rectangles (empty when they do not meet).
TObszarPulpitu Przeciecie(const TObszarPulpitu& a, const TObszarPulpitu& b);

// Opaque copy of the w x h rectangle at (sx, sy) of `zrodlo` to (dx, dy) of `cel`; pixels outside
// either picture are skipped.
void KopiujProstokat(const Bitmap24& zrodlo, int sx, int sy, int w, int h, Bitmap24& cel, int dx,
                     int dy);

// The same, leaving the destination alone where the source pixel has the colour `klucz`.
void KopiujZKluczem(const Bitmap24& zrodlo, int sx, int sy, int w, int h, Bitmap24& cel, int dx,
                    int dy, TKolor klucz);

// A lamp cell: the n x n square at (sx, sy) of `zrodlo`, turned as `orientacja` says (0 as it
// is; 1 a quarter clockwise, 2 a half, 3 a quarter counter-clockwise; 4, 5, 6, 7 the same after a
// left-right mirror, 6 being thus the top-bottom mirror; any other value as 0), every byte of a
// pixel not pure white moved by `przesuniecie` and kept within 0..254 (so never the white of
// transparency), and put at (dx, dy) of `cel` leaving the background where the cell is white.
// Parts of the square outside `zrodlo` are white. One pass with no picture of the cell made on
// the way: the lamps are drawn hundreds of times at a panel's load and whenever they change.
void RysujKomorke(const Bitmap24& zrodlo, int sx, int sy, int n, int orientacja, int przesuniecie,
                  Bitmap24& cel, int dx, int dy);

// A byte between the source's `s` (mask byte 0) and the target's `d` (mask byte 255), in
// proportion to the mask byte `m`: s + (d - s) * m / 255 to the nearest integer. That quotient
// never falls on a half, its fraction being a multiple of 1/255, so no rule for halves is needed;
// 255 * 255 added before the division keeps the dividend positive, and taken off after.
inline uint8_t Przenikaj(uint8_t s, uint8_t d, uint8_t m) {
  const unsigned k = unsigned((int(d) - s) * m + 255 * 255 + 127);
  return uint8_t(s + int(k / 255) - 255);
}

// A segment of width w with round ends, antialiased over one pixel and blended into the picture.
// A zero-length segment draws nothing.
void RysujOdcinek(Bitmap24& bmp, TKolor kolor, float x1, float y1, float x2, float y2, float w);
// The same segment, touching only the pixels inside `obszar`: each of them gets exactly what the
// whole segment gives it.
void RysujOdcinek(Bitmap24& bmp, TKolor kolor, float x1, float y1, float x2, float y2, float w,
                  const TObszarPulpitu& obszar);

// Fills the polygon through the points (even-odd rule). Pixel (x, y) is filled when its centre
// (x + 0.5, y + 0.5) lies inside, so a polygon drawn without a pen leaves out its right and bottom
// edges, like every filled shape of the program.
void WypelnijWielokat(Bitmap24& bmp, const std::vector<TPunktPulpitu>& punkty, TKolor kolor);

// Replaces the 4-connected area of colour `powierzchnia` that contains (x, y) with `kolor`;
// nothing happens when (x, y) lies outside the picture or has another colour.
void WypelnijPowierzchnie(Bitmap24& bmp, int x, int y, TKolor powierzchnia, TKolor kolor);

}  // namespace lumo
