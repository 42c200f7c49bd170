#pragma once
// Trackside signs.
#include "planview/MiejsceElementu.h"

namespace lumo {

// Every sign of FWskazniki standing on a track of layer `warstwa` near the view: kinds 0, 1 and 2
// always, the markers 3 to 9 only in debug drawing (dotted), and in debug drawing a label each.
void RysujWskazniki(TWidokPlanu& w, const TSRK& srk, int warstwa);

}  // namespace lumo
