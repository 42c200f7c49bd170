#pragma once
// Every ordered pair of route variants on the built-in station, tried from the desk: the points
// laid for both (where the two agree), the first route pressed, and the second pressed 0 to
// 600 ms after it in 100 ms steps; then again with a light engine sent in on the first route and
// the second pressed 0 to 600 ms after the engine passed the first's signal. A pair whose
// variants conflict must never have both signals at proceed; a pair that does not conflict must
// stand set, locked and cleared together wherever each alone sets. A pair whose variants want a
// point or derailer differently is tried with the second pressed at once only, as its variant
// cannot lie whenever it is pressed. The safety monitor watches every tick.
#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

struct TWynikPary {
  int Pierwszy = -1, Drugi = -1;  // variants (rows of the route variant table)
  bool Koliduja = false;          // the conflict table names the pair
  bool ZgodnePolozenia = true;    // no point or derailer lies differently for the two
  bool PierwszySam = false, DrugiSam = false;  // each alone sets, locked and cleared, here
  int Proby = 0;
  int64_t Tiki = 0;
  std::vector<std::string> Bledy;  // both at proceed, or not standing together; the monitor's findings
};

// The number of variants of the table.
int LiczbaWariantow();
// The ordered pair of variants, each of a different route; `opoznienia` the delays tried (ms).
TWynikPary SprawdzPare(const std::string& dane, int pierwszy, int drugi,
                       const std::vector<int>& opoznienia = {0, 100, 200, 300, 400, 500, 600});

}  // namespace lumo
