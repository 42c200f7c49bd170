#pragma once
// The engine as the plan view reads it. The engine's outline point of decorations and the
// canvas's pixel point are both named TPunkt; the plan view sees the engine's one as
// TPunktSilnika so that both headers fit in one translation unit. Every plan-view file includes
// the engine through this header only.
#define TPunkt TPunktSilnika
#include "engine/TSRK.h"
#undef TPunkt
