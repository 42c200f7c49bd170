#pragma once
// Pictures in and out of Bitmap24 through Qt's image codecs (PNG, BMP and the rest Qt reads).
#include <QImage>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/Bitmap24.h"

namespace lumo {

std::optional<Bitmap24> WczytajObraz(std::span<const uint8_t> dane);
std::optional<Bitmap24> WczytajObrazZPliku(const std::string& sciezka);
// The format follows the file's extension (".bmp", ".png").
bool ZapiszObraz(const Bitmap24& bmp, const std::string& sciezka);
Bitmap24 ObrazNaBitmape(const QImage& img);
// A QImage that shares the bitmap's pixels (valid while the bitmap lives and is not resized).
QImage BitmapaJakoObraz(const Bitmap24& bmp);

}  // namespace lumo
