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

namespace lumo::testy {

// A small layout with an entry in every table the engine's state block holds: a line from a
// boundary (track 0) over track 1 (electrified, with a derailer, a light signal, a sign and a
// sensor) to switch Z1, its branches as tracks 2 and 3 (an arm signal on 2), tracks 4 to 7 with a
// retarder, a radar, an occupancy detector and a warning zone, a turntable bridge (track 8) and a
// traverser bridge (track 9), a level crossing's barrier and road signal. The switch and the
// derailer have drive groups 0 and 1, tracks 0 and 1 track values 0 and 1, and the last sign is
// a D1 sign.
inline std::vector<std::string> UkladWszystkichTablic() {
  return {
      "track 100 0 66.6666667 0 33.3333333 0 0 0 0 0 0 0",
      "track 100 0 133.333333 0 166.666667 0 200 0 1 1 0 1",
      "switch Z1 200 0 210 0 220 0 230 0 220 3 230 3 2 -1 2000 0 0 0",
      "track 230 0 256.666667 0 283.333333 0 310 0 3 -1 0 0",
      "track 230 3 256.666667 3 283.333333 3 310 3 4 -1 0 0",
      "track 310 0 340 0 370 0 400 0 5 -1 0 0",
      "track 400 0 433.333333 0 466.666667 0 500 0 6 -1 0 0",
      "track 500 0 533.333333 0 566.666667 0 600 0 7 -1 0 0",
      "track 600 0 633.333333 0 666.666667 0 700 0 8 -1 0 0",
      "track -10 50 -3.3333333 50 3.3333333 50 10 50 9 -1 0 0",
      "track 100 50 106.666667 50 113.333333 50 120 50 10 -1 0 0",
      "boundary 0 -1 0",
      "derailer W1 1 0.5 0 0 0 -1 2000 1",
      "signall S1 1 0.8 0 3 0 2 zpcpb 100",
      "signalm M1 2 0.5 0 3 0 0 0 0",
      "sign 1 0.3 0 2 5 60 0",
      "sensor 1 0.6 0 1",
      "brake 4 5 0",
      "radar 5 0",
      "occdetector 6",
      "eon 7",
      "turntable 8",
      "traverser 9 0 5",
      "barrier R1 150 10 0 8 4000 0",
      "signalr D1 150 15 0 1 0",
      "sign 3 0.5 0 0 2 0 0",
  };
}

}  // namespace lumo::testy
