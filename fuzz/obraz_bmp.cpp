// Fuzz target of the 24-bit bitmap reader (pictures in a data folder beside the program): any
// bytes are either refused or read into a picture that the file's bytes can hold, and that writes
// back and reads again to the same pixels.
#include <cstddef>
#include <cstdint>

#include "platform/ObrazBmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  const auto bmp = lumo::CzytajBmp(dane, rozmiar);
  if (!bmp) return 0;
  if (bmp->Szerokosc() <= 0 || bmp->Wysokosc() <= 0 ||
      static_cast<size_t>(bmp->Szerokosc()) * 3 * static_cast<size_t>(bmp->Wysokosc()) > rozmiar)
    __builtin_trap();
  const std::vector<uint8_t> zapis = lumo::ObrazBmp(*bmp);
  const auto znowu = lumo::CzytajBmp(zapis.data(), zapis.size());
  if (!znowu || !(*znowu == *bmp)) __builtin_trap();
  return 0;
}
