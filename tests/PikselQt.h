#pragma once
// The colour of one pixel of a Qt picture, as the canvas interface names colours.
#include <QImage>

#include "platform/Canvas.h"

namespace lumo::testy {

inline TKolor Piksel(const QImage& o, int x, int y) {
  const QRgb c = o.pixel(x, y);
  return KolorRGB(uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c)));
}

}  // namespace lumo::testy
