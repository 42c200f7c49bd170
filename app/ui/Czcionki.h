#pragma once
// The families of the windows laid out in fixed pixels (the written orders' blanks, their strip,
// the crossing's warning), asked for by name: the free families cut to the same widths as Arial,
// Times New Roman and Courier New (Liberation, which scripts/deps.sh installs) first, the family
// the layout was measured in after it, for a machine that has that one instead. The first family
// must be one the machine has: for a missing first family fontconfig hands over its default sans,
// wider than these, and the rest of the list is then never looked at.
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
