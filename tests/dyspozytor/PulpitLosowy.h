#pragma once
// Seeded randomized work at the desk, watched by the safety monitor: routes pressed (often a
// few hundred ms after another), cancelled and released by hand, points thrown with and
// without their auxiliary buttons, substitute signals, block buttons, circuits occupied and
// freed, and light engines put in front of the route signals to be driven on by their drivers.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "MonitorZaleznosci.h"

namespace lumo {

struct TWynikPulpituLosowego {
  int Akcje = 0;
  int64_t Tiki = 0;
  int Pociagi = 0;                // engines put on the layout
  int UstawionePrzebiegi = 0;     // times a route became set
  std::vector<std::string> Ustalenia;  // the monitor's findings
  std::array<int, LiczbaRodzajowUstalen> Liczby{};
  std::vector<std::string> Dziennik;   // the actions, one line each, with the findings among them
};

// `akcje` actions from the seed `ziarno` on the built-in data in `dane`.
TWynikPulpituLosowego PulpitLosowy(const std::string& dane, uint32_t ziarno, int akcje);

}  // namespace lumo
