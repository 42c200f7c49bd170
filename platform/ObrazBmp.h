#pragma once
// A 24-bit picture as a Windows bitmap file (".bmp"): the 14-byte file header, the 40-byte
// information header and the rows bottom-up, each padded to a multiple of 4 bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Bitmap24.h"

namespace lumo {

std::vector<uint8_t> ObrazBmp(const Bitmap24& bmp);
// Written whole to a temporary file and renamed into place; false when it cannot be written.
bool ZapiszBmp(const Bitmap24& bmp, const std::string& sciezka);

}  // namespace lumo
