// Number and name fields of the layout text, bounding boxes, bits of flag masks.
#include "engine/Pomocnicze.h"

#include <cmath>
#include <limits>

#include "platform/Liczby.h"

namespace lumo {

float CzytajLiczbe(std::string_view tekst) {
  const double v = TekstNaLiczbe(tekst);
  // A value a Single cannot hold would poison every length and position computed from it.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return 0.0f;
  return static_cast<float>(v);
}

std::string CzytajNazwe(std::string_view tekst, bool noneIsEmpty) {
  // The match is exact and case-sensitive, so "None" or a padded "none" is kept as a name.
  if (noneIsEmpty && tekst == "none") return {};
  return std::string(tekst);
}

bool JestLiczba(std::string_view tekst) { return TekstJestLiczba(tekst); }

float CzytajSpadek(std::string_view tekst) {
  const double g = CzytajLiczbe(tekst);
  // The arctangent turns rise over run into an angle and the sine takes its along-track part: 10
  // per mille gives about 0.0981, and a negative gradient keeps its sign.
  return static_cast<float>(9.81 * std::sin(std::atan(g / 1000.0)));
}

void PoszerzRamke(float& minX, float& minY, float& maxX, float& maxY, float x, float y) {
  if (x == RamkaPusta && y == RamkaPusta) {
    minX = minY = maxX = maxY = RamkaPusta;
    return;
  }
  // Without this case the unset value would stay as the minimum and stretch the box out to
  // -100000.
  if (minX == RamkaPusta) {
    minX = maxX = x;
    minY = maxY = y;
    return;
  }
  if (x < minX) minX = x;
  if (x > maxX) maxX = x;
  if (y < minY) minY = y;
  if (y > maxY) maxY = y;
}

namespace {
// Needs n from 1 to 32, which callers check first, as other shifts are undefined; the unsigned one
// lets n = 32 reach the top bit.
uint32_t WartoscBitu(int n) { return uint32_t{1} << (n - 1); }
}  // namespace

bool BitUstawiony(int32_t maska, int n) {
  if (n == 0) return true;
  if (n < 0 || n > 32) return false;
  return (static_cast<uint32_t>(maska) & WartoscBitu(n)) != 0;
}

void UstawBit(int32_t& maska, int n) {
  if (n < 1 || n > 32) return;
  maska = static_cast<int32_t>(static_cast<uint32_t>(maska) | WartoscBitu(n));
}

// Bit 0 is ignored here, so BitUstawiony still reports it set afterwards.
void KasujBit(int32_t& maska, int n) {
  if (n < 1 || n > 32) return;
  maska = static_cast<int32_t>(static_cast<uint32_t>(maska) & ~WartoscBitu(n));
}

}  // namespace lumo
