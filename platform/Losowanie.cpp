/*
 * Keeps one 32-bit state that every draw advances by one step, so a draw of either kind shifts
 * those after it.
 */
#include "platform/Losowanie.h"

#include <chrono>

namespace lumo {

namespace {

// A 32-bit linear congruential generator: small, fast, and the same on every machine.
uint32_t ziarno = 0;
bool ustalone = false;

uint32_t Krok() {
  ziarno = ziarno * 134775813u + 1u;
  return ziarno;
}

}  // namespace

int32_t Random(int32_t n) {
  // Stepped before the check, so n = 0 also moves the sequence on.
  uint32_t s = Krok();
  if (n <= 0) return 0;
  // The high half of the product scales the state: 0x80000000 with n = 10 gives 5.
  return static_cast<int32_t>((uint64_t(s) * uint32_t(n)) >> 32);
}

double Random() { return Krok() / 4294967296.0; }

void Randomize() {
  if (ustalone) return;
  auto t = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  ziarno = static_cast<uint32_t>(t) ^ static_cast<uint32_t>(uint64_t(t) >> 32);
}

void UstalLosowanie(uint32_t z) {
  ziarno = z;
  ustalone = true;
}

void ZwolnijLosowanie() {
  ustalone = false;
  Randomize();
}

uint32_t ZiarnoLosowania() { return ziarno; }

void UstawZiarnoLosowania(uint32_t z) { ziarno = z; }

}  // namespace lumo
