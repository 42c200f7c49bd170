#pragma once
// The operators on duty at a neighbouring station, drawn at every change of shift.
#include <array>
#include <string_view>

#include "posts/TPostR.h"

namespace lumo {

extern const std::array<std::string_view, TPostR::LiczbaDyzurnych> NazwiskaDyzurnych;

}  // namespace lumo
