#pragma once
// Simulated date-time: a double in days, kept within [0, 7) so the week repeats (0 = Monday 00:00).
#include <cstdint>
#include <string>

namespace lumo {

constexpr double MsNaDobe = 86400000.0;

// Milliseconds of the day (0 .. 86399999), rounded to the nearest millisecond.
int32_t MsDoby(double dni);
// The long time text "HH:MM:SS", zero padded.
std::string CzasDlugi(double dni);
// The short time text "HH:MM".
std::string CzasKrotki(double dni);
// The day of the simulated week: 0 Monday .. 6 Sunday (whole days of the clock, wrapped into the week).
int DzienTygodnia(double dni);
// A clock wrapped into [0, 7).
double NormujTydzien(double dni);
// Encode hours, minutes, seconds, milliseconds as a fraction of a day.
double KodujCzas(int h, int m, int s, int ms = 0);
// Day codes of the week on screen ("Pn" .. "Nd") and in start-file names ("pn" .. "nd").
const char* KodDnia(int dzien);
const char* KodDniaPliku(int dzien);

// Real time in milliseconds from a monotonic clock.
int64_t ZegarRzeczywistyMs();

}  // namespace lumo
