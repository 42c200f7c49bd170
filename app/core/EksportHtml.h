#pragma once
// The timetable sheet exported as an HTML page in ISO-8859-2: the sheet's rows and its general
// remarks. Every text taken from the timetable is escaped, so a user's timetable can put no markup
// into the page.
#include <string>
#include <string_view>
#include <vector>

#include "app/core/ArkuszRozkladu.h"

namespace lumo {

// <, >, & and " as their entities.
std::string EscapujHtml(std::string_view tekst);

// One line of the page as it goes into the file: an empty cell reads ">&nbsp;</td>", then the
// text in ISO-8859-2 bytes.
std::string NaIso88592(std::string_view linia);

// The page's lines, each already in ISO-8859-2.
std::vector<std::string> LinieEksportu(const std::vector<TWierszArkusza>& wiersze,
                                       const std::vector<std::string>& uwagi);

// The whole file: the lines joined with line breaks.
std::string StronaEksportu(const std::vector<TWierszArkusza>& wiersze,
                           const std::vector<std::string>& uwagi);

// The name the save dialog's choice is written to: with the first filter and no ".htm" in the
// name (in lower case), ".html" is appended.
std::string NazwaPlikuEksportu(const std::string& nazwa, bool pierwszyFiltr);

}  // namespace lumo
