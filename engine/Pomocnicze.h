#pragma once
// Small helpers of the engine: the number and name fields of the layout text, bounding boxes and
// the bit operations on 32-bit flag masks.
#include <cstdint>
#include <string>
#include <string_view>

namespace lumo {

// A number of the layout text: "," or "." as the decimal separator; a text that is not a number
// (or does not fit a Single) reads as 0.
float CzytajLiczbe(std::string_view tekst);
// The text, or an empty text when it is "none" and noneIsEmpty is set.
std::string CzytajNazwe(std::string_view tekst, bool noneIsEmpty);
// False only when the text does not convert under the same rule as CzytajLiczbe.
bool JestLiczba(std::string_view tekst);
// A gradient in per mille as the along-track share of gravity, m/s^2.
float CzytajSpadek(std::string_view tekst);

// Value of an unset bounding-box coordinate.
constexpr float RamkaPusta = -100000.0f;
// Grows the box to hold (x, y); an unset box (MinX at RamkaPusta) becomes that point; the point
// (RamkaPusta, RamkaPusta) resets the box to unset.
void PoszerzRamke(float& minX, float& minY, float& maxX, float& maxY, float x, float y);

// Bits of a flag mask are numbered 1 to 32; bit n has the value 2^(n-1). Bit 0 counts as set.
bool BitUstawiony(int32_t maska, int n);
void UstawBit(int32_t& maska, int n);
void KasujBit(int32_t& maska, int n);

// A lamp whose shown code changed is dark this long, ms: its timer is set to this and counts down.
constexpr uint16_t CzasLampy = 500;
// A light signal's check is held this long after its condition ends, ms: its hold counter is set
// to this and counts down.
constexpr uint16_t CzasTrzymania = 1000;

// The light-signal types the layout lights from their pending indication (below 10, and 20 to
// 59): their lamps show what that indication composes whenever no delay is running.
constexpr bool LampyZeWskazania(int typ) { return typ < 10 || (typ >= 20 && typ <= 59); }

}  // namespace lumo
