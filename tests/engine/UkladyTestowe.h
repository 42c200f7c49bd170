#pragma once
// Small layout texts for the engine's tests.
#include <string>
#include <vector>

namespace lumo::testy {

// A straight line: track 0 is a boundary track running from x = 100 back to x = 0 (its start is
// the inner end); tracks 1 and 2 continue from x = 100 to 130 and 130 to 160. Circuits 0, 1, 2.
inline std::vector<std::string> UkladProsty() {
  return {
      "track 100 0 66.6666667 0 33.3333333 0 0 0 0 -1 0 0",
      "track 100 0 110 0 120 0 130 0 1 -1 0 0",
      "track 130 0 140 0 150 0 160 0 2 -1 0 1",
      "boundary 0 -1 0",
  };
}

// A switch: track 0 ends at the common point (0, 0); branch A runs straight to (30, 0) and goes on
// as track 1, branch B bends to (30, 3) and goes on as track 2. Circuits 0, 1 (switch), 2, 3.
inline std::vector<std::string> UkladRozjazd() {
  return {
      "track -30 0 -20 0 -10 0 0 0 0 -1 0 0",
      "switch Z1 0 0 10 0 20 0 30 0 20 3 30 3 1 -1 2000 0 0 0",
      "track 30 0 40 0 50 0 60 0 2 -1 0 0",
      "track 30 3 40 3 50 3 60 3 3 -1 0 0",
  };
}

// A loop of four quarter circles of radius 20 round (0, 0), all on circuit 0.
inline std::vector<std::string> UkladPetla() {
  return {
      "track 20 0 20 11.046 11.046 20 0 20 0 -1 0 0",
      "track 0 20 -11.046 20 -20 11.046 -20 0 0 -1 0 0",
      "track -20 0 -20 -11.046 -11.046 -20 0 -20 0 -1 0 0",
      "track 0 -20 11.046 -20 20 -11.046 20 0 0 -1 0 0",
  };
}

}  // namespace lumo::testy
