// Light signals and arm or disc signals.
#include "engine/TSRK.h"

namespace lumo {

void TSRK::UstawSygnalSw(int32_t n, bool zapalony, bool f1, bool f2, bool f3, bool f4, bool f5,
                         bool f6, bool f7, bool f8, bool f9, bool w24) {
  // Will compose the nine lamp codes from the lamp layout and the flags and show them.
}

void TSRK::UstawWskazanieSw(int32_t n, const std::array<int32_t, 9>& kody, int32_t zrodlo1,
                            int32_t zrodlo2) {
  // Will store the lamp codes and flash phases and refresh the signal's lamps and checks.
}

void TSRK::UstawWskazanieKs(int32_t n, const std::array<int32_t, 3>& kody, int32_t zrodlo1,
                            int32_t zrodlo2) {
  // Will store the lamp codes and flash phases of the arm signal and refresh its lamps.
}

}  // namespace lumo
