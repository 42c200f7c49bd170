#pragma once
// Signal gantries: a foot, a mast and a beam, and optionally a second mast under the beam's far
// end. The signals hung on a gantry are drawn with the signals.
#include "planview/Plan.h"

namespace lumo {

// Every gantry of FBramki on layer `warstwa` within 50 units (or the view's reach) of the view
// centre; in debug drawing each with its index as a label.
void RysujBramki(TWidokPlanu& w, const TSRK& srk, int warstwa);

}  // namespace lumo
