#pragma once
// The program's one random generator. It is seeded from the high-resolution clock when the engine,
// each post and the main window are created, and again before some draws during the run
// (`Randomize`). A test fixes the seed with `UstalLosowanie`, which also turns the re-seeding off,
// so every run with the same inputs gives the same result.
#include <cstdint>

namespace lumo {

// A whole number from 0 to n - 1; Random(0) and negative n give 0.
int32_t Random(int32_t n);
// A number in [0, 1).
double Random();
// Seed from the high-resolution clock (does nothing while the seed is fixed).
void Randomize();
// Fix the seed and switch re-seeding off (tests and reproducible runs).
void UstalLosowanie(uint32_t ziarno);
// Switch back to normal behaviour (re-seeds at once).
void ZwolnijLosowanie();
// The generator's current state, to save or compare.
uint32_t ZiarnoLosowania();
void UstawZiarnoLosowania(uint32_t ziarno);

}  // namespace lumo
