#pragma once
// What the two kinds of line block share: the text by which they notice a changed indication
// set, and the pieces of their debug views.
#include <string>

namespace lumo {

class ICanvas;

// Appends one reported value the way the indication texts hold it: "-1" for true, "0" for false.
inline void DopiszWartosc(std::string& tekst, bool b) { tekst += b ? "-1" : "0"; }

// The debug view's header: caption 1 at the left, caption 2 centred on x = 100, caption 3 ending
// at x = 195, all bold; the font is normal again afterwards.
void RysujNaglowekBlokady(ICanvas& kanwa, const std::string& napis1, const std::string& napis2,
                          const std::string& napis3);
// A relay at (x, y) with its label at (x + 5, y): picked up, a red arrow pointing up; dropped, a
// black one pointing down. Font and pen are black again afterwards.
void RysujPrzekaznik(ICanvas& kanwa, int x, int y, const std::string& etykieta, bool wzbudzony);
// Only the arrow of a relay, as above.
void RysujStrzalke(ICanvas& kanwa, int x, int y, bool wGore);

}  // namespace lumo
