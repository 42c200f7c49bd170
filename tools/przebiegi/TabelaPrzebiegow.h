#pragma once
// The guide to the station's train routes, data/PRZEBIEGI.md, written from the interlocking's own
// route tables (interlocking/TablicePrzebiegow.h): every route with the button that sets it, the
// point buttons with what each moves, and each route's variants with the points and derailers it
// needs and their positions, the buttons that throw them, the track circuits that must be free,
// the routes its conflict table keeps it from standing with (interlocking/TablicaKolizji.h) and
// the line-block and crossing conditions. A test keeps the file in the repository equal to what
// this writes.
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
// The point buttons that throw a variant's points, by the labels the desk shows, each with the
// position it gives ("1/2- 4/5+ 11+"): once each, in the order of the variant's elements. An
// element no button moves shows as "?".
std::string PrzyciskiWariantu(const tablice::TWariant& wariant);
// The label of the point button that moves a switch or derailer ("23ab" for 24); empty for an
// element no button moves.
std::string_view PrzyciskZwrotnicy(std::string_view element);

}  // namespace lumo
