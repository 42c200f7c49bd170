#pragma once
// Numbers read from and written for people. Never depends on the C or Qt locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace lumo {

// A number with "," or "." as the decimal separator (optional blanks around it, a sign, digits,
// an exponent). A text that is not a number gives the default.
double TekstNaLiczbeDef(std::string_view s, double domyslna);
// The same with 0 as the default: how the layout text, the timetable and the order fields read numbers.
inline double TekstNaLiczbe(std::string_view s) { return TekstNaLiczbeDef(s, 0.0); }
// False when the text does not read as a number.
bool TekstJestLiczba(std::string_view s);

// An integer (optional blanks, sign, decimal digits or "$" and hexadecimal digits) that fits
// Int32; anything else gives the default.
int32_t TekstNaCalkowitaDef(std::string_view s, int32_t domyslna);
bool TekstJestCalkowita(std::string_view s);
// The integer, or none when the text is not one: the two above in one reading.
std::optional<int32_t> TekstNaCalkowita(std::string_view s);

// Round to the nearest integer, halves to even.
int64_t Round(double x);
inline int32_t Round32(double x) { return static_cast<int32_t>(Round(x)); }
// Truncation toward zero.
int64_t Trunc(double x);

// A number for people: the shortest plain decimal text of x rounded to `miejsc` decimal places,
// with "," as the decimal separator and trailing zeros dropped (3 -> "3", 0.5 -> "0,5").
std::string LiczbaNaTekst(double x, int miejsc = 4);
// The same with a chosen separator (the transfer text writes ".").
std::string LiczbaNaTekstZSeparatorem(double x, int miejsc, char separator);
// Fixed number of decimal places with "," (FormatFloat('0.00')).
std::string LiczbaStalaNaTekst(double x, int miejsc);

}  // namespace lumo
