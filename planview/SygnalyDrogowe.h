#pragma once
// Road signals of level crossings: a post with one, two or four lamps that flash red in step
// with the simulated clock while their group is switched on.
#include "planview/Plan.h"

namespace lumo {

// The colour of a lamp of road signal s at the clock `czas`: red while its flasher (shifted by
// `faza`) is in the lit half of its period, light grey in the other half and while it is off.
TKolor KolorLampyDrogowej(double czas, const TSygnalizacjaDrogowa& s, bool zapalona, uint16_t faza);

// Every road signal of FSygnalizacjeDrogowe on layer `warstwa` near the view, with its name above
// scale 5 (always in debug drawing).
void RysujSygnalyDrogowe(TWidokPlanu& w, const TSRK& srk, int warstwa);

}  // namespace lumo
