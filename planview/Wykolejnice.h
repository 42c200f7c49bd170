#pragma once
// Derailers: a black bar across the track while the derailer is not fully off the rail, beside
// the track when it is, and arrows showing to which side a vehicle is thrown; a coupled pair is
// one symbol.
#include "planview/Plan.h"

namespace lumo {

// Every derailer of FWykolejnice standing on a track of layer `warstwa` near the view, with its
// label above scale 5 (always in debug drawing).
void RysujWykolejnice(TWidokPlanu& w, const TSRK& srk, int warstwa);

}  // namespace lumo
