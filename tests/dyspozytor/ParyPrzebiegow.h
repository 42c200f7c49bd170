#pragma once
// Every ordered pair of route variants on the built-in station, tried from the desk: the points
// laid for both (where the two agree), the first route pressed, and the second pressed 0 to
// 600 ms after it in 100 ms steps; then again with a light engine sent in on the first route and
// the second pressed 0 to 600 ms after the engine passed the first's signal. The pair is judged
// by every variant the laid points give each route, as the interlocking goes by them: one that
// conflicts must never have both signals at proceed; one that does not must stand set, locked and
// cleared together wherever each alone sets (not asked where a bulb of either signal burnt in the
// trial, or where the engine stands on a circuit of every variant of the second). A pair whose
// variants want a point or derailer differently is tried with the second pressed at once only,
// as its variant cannot lie whenever it is pressed. The safety monitor watches every tick.
#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

struct TWynikPary {
  int Pierwszy = -1, Drugi = -1;  // variants (rows of the route variant table)
  bool Koliduja = false;          // the conflict table names a pair of the variants the two lie in
  bool ZgodnePolozenia = true;    // no point or derailer lies differently for the two
  bool PierwszySam = false, DrugiSam = false;  // each alone sets, locked and cleared, here
  int Proby = 0;
  int Przepalone = 0;             // trials not judged: a bulb of either signal burnt in them
  int64_t Tiki = 0;
  std::vector<std::string> Bledy;  // both at proceed, or not standing together; the monitor's findings
};

// The number of variants of the table.
int LiczbaWariantow();
// The ordered pair of variants, each of a different route; `opoznienia` the delays tried (ms).
TWynikPary SprawdzPare(const std::string& dane, int pierwszy, int drugi,
                       const std::vector<int>& opoznienia = {0, 100, 200, 300, 400, 500, 600});

}  // namespace lumo
