#pragma once
// Axle sensors, as a small triangle beside the track, and level-crossing barriers, as a housing
// with a boom that turns with the barrier's state.
#include "planview/Plan.h"

namespace lumo {

// Every sensor of FCzujniki on a track of layer `warstwa` near the view; a sensor not marked
// visible only in debug drawing.
void RysujCzujniki(TWidokPlanu& w, const TSRK& srk, int warstwa);
// Every barrier of FRogatki on layer `warstwa` near the view, with its name from scale 5 (always
// in debug drawing).
void RysujRogatki(TWidokPlanu& w, const TSRK& srk, int warstwa);

}  // namespace lumo
