#pragma once
// The families of the windows laid out in fixed pixels (the written orders' blanks, their strip,
// the crossing's warning), asked for by name: the free families cut to the same widths as Arial,
// Times New Roman and Courier New (Liberation, which scripts/deps.sh installs) first, the family
// the layout was measured in after it, for a machine that has that one instead. The families are
// looked for by the names fonts are installed under; only for the first do fontconfig's
// substitutes (Liberation Sans for Arial) answer too. So a later family is found only where a font
// of that very name is installed: Arial after a missing family gives fontconfig's default sans,
// wider than these, though Arial asked for alone gives its Liberation twin.
// The timetable sheet's Verdana has no such twin; its widths are measured in whatever the machine
// gives for it where they are used, so it is asked for as it is.
#include <QStringList>

namespace lumo {

inline QStringList KrojBezszeryfowy() { return {QStringLiteral("Liberation Sans"), QStringLiteral("Arial")}; }
inline QStringList KrojSzeryfowy() { return {QStringLiteral("Liberation Serif"), QStringLiteral("Times New Roman")}; }
inline QStringList KrojStalejSzerokosci() {
  return {QStringLiteral("Liberation Mono"), QStringLiteral("Courier New")};
}

}  // namespace lumo
