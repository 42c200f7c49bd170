#pragma once
// A 24-bit picture as a Windows bitmap file (".bmp"): the 14-byte file header, the 40-byte
// information header and the rows bottom-up, each padded to a multiple of 4 bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Bitmap24.h"

namespace lumo {

std::vector<uint8_t> ObrazBmp(const Bitmap24& bmp);
// Written whole to a temporary file and renamed into place; false when it cannot be written.
bool ZapiszBmp(const Bitmap24& bmp, const std::string& sciezka);
// The picture of a bitmap file in that form (24 bits, no compression, its rows bottom-up or
// top-down), taken row by row as it lies; nothing for any other form or a file cut short.
std::optional<Bitmap24> CzytajBmp(const uint8_t* dane, size_t rozmiar);

}  // namespace lumo
