#pragma once
// The guide to the station's train routes, data/PRZEBIEGI.md, written from the interlocking's own
// route tables (interlocking/TablicePrzebiegow.h): every route with the button that sets it, and
// each of its variants with the points and derailers it needs and their positions, the track
// circuits that must be free, the route that must not be locked with it and the line-block and
// crossing conditions. A test keeps the file in the repository equal to what this writes.
#include <string>
#include <string_view>

namespace lumo {

namespace tablice {
struct TWariant;
}

// The whole of data/PRZEBIEGI.md.
std::string TabelaPrzebiegowMd();

// A further condition of the route table in words; empty when the guide has no words for it (it
// is then shown as the table writes it).
std::string OpisWarunkuPrzebiegu(std::string_view warunek);
// The track or line a variant leads into, in words; empty when none of its circuits tells.
std::string CelWariantu(const tablice::TWariant& wariant);

}  // namespace lumo
