#pragma once
// The engine as the plan view reads it.
#include "engine/TSRK.h"
