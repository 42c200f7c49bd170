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

// How the station's surroundings answer the desk.
enum class TOtoczenie : int8_t {
  // The line blocks' neighbours give their permission whenever asked and the keeper's barriers
  // are lowered behind his back (TNastawniaProby::OtworzLinie): every route can be set wherever
  // the station's own conditions allow it.
  Otwarte,
  // As the program has them: the line blocks answer from their own state, and the keeper is told
  // to close or open his crossing, as the telephone tells him, and works his barriers by his own
  // rules, so that the monitor sees what he does under the routes over his crossing.
  JakWProgramie,
};

// `akcje` actions from the seed `ziarno` on the built-in data in `dane`.
TWynikPulpituLosowego PulpitLosowy(const std::string& dane, uint32_t ziarno, int akcje,
                                   TOtoczenie otoczenie = TOtoczenie::Otwarte);

}  // namespace lumo
