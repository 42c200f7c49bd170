#pragma once
// The station's five line-block devices, named once for the interlocking that drives them and the
// handlers that answer their questions: the relay blocks towards Testowo Wschodnie (BLC1W),
// Testowo Zachodnie (BLC1Z, BLC2Z) and Wilamowice (BLC1L), and the automatic block towards
// Wilamowice (EAP2L), in the order the main procedure steps them.
#include <cstdint>

namespace lumo {

enum class TUrzadzenieBlokowe : int8_t { BLC1W, BLC1Z, BLC2Z, BLC1L, EAP2L };
inline constexpr int LiczbaUrzadzenBlokowych = 5;

}  // namespace lumo
