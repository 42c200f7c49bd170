#pragma once
// Reading the communications' sections of the state file strictly: a value is taken only in the
// one form the writer gives it (flags 0 or 1, short strings with their unused bytes zero, texts
// that code page 1250 writes back byte for byte, reserved bytes zero), so whatever is accepted
// is saved again as the very same bytes. A value in any other form is not this program's and
// refuses the section with TOdmowaStanu; the stream's own refusals (the file ends early, a count
// or a length runs past the end) stay TBladStrumienia.
#include <stdexcept>

#include "platform/PolaBloku.h"
#include "platform/Strumien.h"

namespace lumo {

class TOdmowaStanu : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A reader of a field list for these sections: its refusals are TOdmowaStanu, naming the block.
TOdczytBloku CzytnikLacznosci(TOdczytStrumienia& s, const char* blok);

// The short strings of the main window's sections: a length byte and a 16-byte field.
inline constexpr int RozmiarKrotkiegoTekstu = 17;

}  // namespace lumo
