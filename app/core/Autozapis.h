#pragma once
// The clock arithmetic of saving on its own: when an autosave is due, the names of the autosave
// and start files, and how the start-file creation mode approaches and meets its moment of the
// week. The host's section "autozapis" (TStacjaAutozapis.cpp) acts on these answers.
#include <cstdint>
#include <string>

namespace lumo {

// The minutes of a week: 7 × 24 × 60.
inline constexpr int32_t MinutTygodnia = 10080;

// The whole minute of the week a clock (days) stands in, 0 .. 10079 (Monday 00:00 is 0).
int32_t MinutaTygodnia(double czas);

// Whether an autosave is due in minute `minuta` of the week, with the period `co` in minutes
// (0 or less: autosave off) and the last autosave (or start-up, or load) in minute `ostatnia`.
// A period shorter than an hour saves in the minutes of each hour it divides (7: minutes 0, 7,
// ..., 56 and again 0); an hour or longer counts the minutes of the week (60: every full hour,
// 90: 00:00, 01:30, 03:00 ...), so it keeps saving after its first save. Never twice in one
// minute.
bool AutozapisNalezny(int32_t co, int32_t minuta, int32_t ostatnia);

// "stanHHMM.sav": the autosave of the clock's hour and minute (06:05: "stan0605.sav").
std::string NazwaAutozapisu(double czas);
// The start file of the clock's day, hour and minute ("so1800.sav" for Saturday 18:00), without
// the extension in `NazwaStartowa` ("so1800").
std::string NazwaStartowa(double czas);
inline std::string NazwaPlikuStartowego(double czas) { return NazwaStartowa(czas) + ".sav"; }

// The start-file moment `cel` (days of the week) lies less than `okno` days ahead of the clock
// `czas`, in this week or the next.
bool CelBlisko(double czas, double cel, double okno);
// The clock crossed the moment `cel` in the tick that took it from `poprzedni` to `czas`; the
// moment of Monday 00:00 is also met when the week comes round.
bool CelOsiagniety(double poprzedni, double czas, double cel);

// The speed caps of the approach, tried in this order: above `PonadTempo`, with the moment less
// than `Sekund` simulated seconds ahead, the speed slider comes down to at most `Pozycja`.
struct TProgZblizania {
  float PonadTempo;
  int32_t Sekund;
  int32_t Pozycja;
};
inline constexpr TProgZblizania ProgiZblizania[] = {{8.0f, 60, 5}, {4.0f, 30, 4}, {1.0f, 10, 2}, {0.5f, 1, 1}};

}  // namespace lumo
