#pragma once
// Lamp colours of the plan view and the two flashers that drive them from the simulated clock.
// Every signal, road signal and barrier drawing takes its lamp colours from here.
#include <cstddef>
#include <cstdint>

#include "platform/Bitmap24.h"

namespace lumo {

// The fixed colours of the plan view ($00BBGGRR).
namespace KoloryPlanu {
constexpr TKolor Bialy = 0xFFFFFF;
constexpr TKolor Czarny = 0x000000;
constexpr TKolor Szary = 0xC0C0C0;  // a lamp out, a track without a circuit in debug drawing
constexpr TKolor SzaryToru = 0xA0A0A0;  // tracks not drawn black
constexpr TKolor Ciemny = 0x808080;  // couplings, dark indicators
constexpr TKolor Czerwien = 0x0000FF;
constexpr TKolor Zielen = 0x80FF00;  // R 0, G 255, B 128
constexpr TKolor Pomaranczowy = 0x00A0FF;  // R 255, G 160, B 0
constexpr TKolor Blekit = 0xFF8000;  // R 0, G 128, B 255
constexpr TKolor JasnaCzerwien = 0x8080FF;
constexpr TKolor Pudlo = 0xE0E0E0;  // train bodies
constexpr TKolor LampaBiala = 0xC0FFFF;  // a train's white lamp (brush)
constexpr TKolor LampaBialaObwodka = 0x80E0FF;
}  // namespace KoloryPlanu

// Millisecond of the clock (days) within its second (0..999) and within its minute (0..59999).
int MsSekundy(double czas);
int MsMinuty(double czas);

// The colour of a lamp from its code 0..14 at the clock `czas`. Codes 2, 4 and 6 flash with `faza`,
// code 9 with `faza9` (ms within the second); `ciemna` forces the lamp out. Codes 10..13 are markers
// and come back as the number itself (RysujLampe draws 11..13 as striped discs).
TKolor KolorLampy(double czas, int kod, int faza, int faza9, bool ciemna);

// A red flasher of `czestotliwosc` flashes per minute, shifted by `faza` ms. A rate of 0 or below,
// or one so high that its period rounds to 0, gives a steady red lamp.
TKolor KolorMigania(double czas, int faza, int czestotliwosc);

}  // namespace lumo
