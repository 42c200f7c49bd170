#pragma once
// The event log: lines of text kept in memory, each stamped with the simulated time and a
// category, and the debug window's filtered view of them.
#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/LinieZapisu.h"

namespace lumo {

// The event log's lines (the save re-checks only those after the first unchanged since it).
using TLinieLogu = TLinieZapisu<std::string>;

// "HH:MM:SS" of the simulated clock, ".", its milliseconds without leading zeros, ": [",
// the category, "] " and the text: 06:00:01.500: [TSRK] ...
std::string LiniaLogu(double czas, std::string_view kategoria, std::string_view tekst);

// The debug window's filter: an empty filter passes everything; otherwise the filter must occur
// in the line, both taken in lower case (Polish letters included).
bool PasujeDoFiltra(std::string_view linia, std::string_view filtr);

// The detail a failure report gives of an error: " (klasa wyjątku: "<class>", komunikat:
// "<message>")"; empty when there is no error of the usual class to tell of.
std::string OpisWyjatku(const std::exception* wyjatek);

}  // namespace lumo
