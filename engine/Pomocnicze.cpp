// Number and name fields of the layout text, bounding boxes, bits of flag masks.
#include "engine/Pomocnicze.h"

#include <cmath>
#include <limits>
#include <optional>

#include "platform/Liczby.h"

namespace lumo {

namespace {

// Fields of a sign and at most 15 digits with one separator ("-356.667"), the most of a layout:
// the digits make an integer a Double holds exactly and the separator's place a power of ten it
// holds exactly, so the one rounded division is the value the full reader gives, by the same
// division. Anything else is left to it.
std::optional<double> ProstaLiczba(std::string_view t) {
  static constexpr double PotegiDziesieciu[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  size_t i = 0;
  bool ujemna = false;
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
    ujemna = t[0] == '-';
    i = 1;
  }
  uint64_t mantysa = 0;
  int cyfr = 0, poPrzecinku = 0;
  bool przecinek = false;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    if (c >= '0' && c <= '9') {
      if (++cyfr > 15) return std::nullopt;
      mantysa = mantysa * 10 + static_cast<uint64_t>(c - '0');
      if (przecinek) ++poPrzecinku;
    } else if ((c == '.' || c == ',') && !przecinek) {
      przecinek = true;
    } else {
      return std::nullopt;
    }
  }
  if (cyfr == 0) return std::nullopt;
  const double v = static_cast<double>(mantysa) / PotegiDziesieciu[poPrzecinku];
  return ujemna ? -v : v;
}

}  // namespace

float CzytajLiczbe(std::string_view tekst) {
  if (const std::optional<double> v = ProstaLiczba(tekst)) return static_cast<float>(*v);
  const double v = TekstNaLiczbe(tekst);
  // A value a Single cannot hold would poison every length and position computed from it.
  if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return 0.0f;
  return static_cast<float>(v);
}

std::string CzytajNazwe(std::string_view tekst, bool noneIsEmpty) {
  if (noneIsEmpty && tekst == "none") return {};
  return std::string(tekst);
}

bool JestLiczba(std::string_view tekst) { return TekstJestLiczba(tekst); }

float CzytajSpadek(std::string_view tekst) {
  const double g = CzytajLiczbe(tekst);
  return static_cast<float>(9.81 * std::sin(std::atan(g / 1000.0)));
}

void PoszerzRamke(float& minX, float& minY, float& maxX, float& maxY, float x, float y) {
  if (x == RamkaPusta && y == RamkaPusta) {
    minX = minY = maxX = maxY = RamkaPusta;
    return;
  }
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

void KasujBit(int32_t& maska, int n) {
  if (n < 1 || n > 32) return;
  maska = static_cast<int32_t>(static_cast<uint32_t>(maska) & ~WartoscBitu(n));
}

}  // namespace lumo
