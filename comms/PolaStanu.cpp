/*
 * Builds the field-list reader whose refusals surface as TOdmowaStanu, thrown by a function that
 * never returns.
 */
#include "comms/PolaStanu.h"

namespace lumo {

namespace {

[[noreturn]] void OdmowaStanu(const std::string& tekst) { throw TOdmowaStanu(tekst); }

}  // namespace

TOdczytBloku CzytnikLacznosci(TOdczytStrumienia& s, const char* blok) {
  return TOdczytBloku(s, blok, 0.0, OdmowaStanu);
}

}  // namespace lumo
