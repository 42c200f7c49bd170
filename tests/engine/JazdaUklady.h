#pragma once
// Small layouts and a fixture for the tests of the drivers, the driving and the traction.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/TSRK.h"
#include "platform/Losowanie.h"

namespace lumo::testy {

// A line through a small station, along x: track 0 is the entry boundary track from x = 300 back
// to x = 0 (a train enters 30 m from its inner end and runs towards x = 300); track 1 the approach
// 300..1300 with the home signal A (line given) 5 m before its end; track 2 the station track
// 1300..1800; track 3 the exit boundary track 1800..2100. Circuits 0 to 3 in the same order.
inline std::vector<std::string> UkladLinii(
    const std::string& sygnal = "signall A 1 0.995 0 3 0 2 zpcpb 100") {
  return {
      "track 300 0 200 0 100 0 0 0 0 -1 0 0",
      "track 300 0 633.333333 0 966.666667 0 1300 0 1 -1 0 0",
      "track 1300 0 1466.666667 0 1633.333333 0 1800 0 2 -1 0 0",
      "track 1800 0 1900 0 2000 0 2100 0 3 -1 0 0",
      "boundary 0 -1 0",
      "boundary 3 -1 0",
      sygnal,
  };
}

// A straight track from x = 0 to x = 2000 (circuit 0) with the given further lines; both ends are
// dead ends.
inline std::vector<std::string> UkladProstyDlugi(const std::vector<std::string>& dalej = {}) {
  std::vector<std::string> w = {"track 0 0 666.666667 0 1333.333333 0 2000 0 0 -1 0 0"};
  w.insert(w.end(), dalej.begin(), dalej.end());
  return w;
}

// The engine on a fake clock; one call of Krok with Tempo 1 simulates the real gap given.
class SilnikTest : public ::testing::Test {
 protected:
  void SetUp() override { UstalLosowanie(7); }
  void TearDown() override { ZwolnijLosowanie(); }

  void Wczytaj(const std::vector<std::string>& uklad) {
    srk.WczytajUklad(uklad);
    srk.Tempo = 1.0f;  // reading a layout stops the clock
  }
  // One sub-step of ms simulated milliseconds (at most 300).
  void PodKrok(int32_t ms = 250) {
    teraz += ms;
    srk.Krok();
  }
  // Sub-steps of 250 ms for s simulated seconds.
  void Sekundy(double s) {
    for (int i = 0; i < static_cast<int>(s * 4 + 0.5); ++i) PodKrok(250);
  }
  // Runs 250 ms sub-steps until the predicate holds, at most s simulated seconds; true when it
  // held.
  template <typename Warunek>
  bool Az(Warunek w, double s) {
    for (int i = 0; i < static_cast<int>(s * 4 + 0.5); ++i) {
      if (w()) return true;
      PodKrok(250);
    }
    return w();
  }
  TTrain& S(int32_t n = 0) { return srk.FSklady[n]; }

  int64_t teraz = 1000;
  TSRK srk{[this] { return teraz; }};
};

}  // namespace lumo::testy
