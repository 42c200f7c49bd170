#pragma once
// Which train routes conflict, worked out once from the route variants rather than written by
// hand. Two variants of different routes conflict when they ask for one switch or derailer in
// different positions, or when they share a track circuit: one the variant asks free or its
// approach circuit (so two movements onto one track or one line from opposite ends always
// share one). Routes that follow one another in the same direction, the first ending at the
// second's start signal, may share circuits (the first's overlap beyond that signal): they do
// not conflict by their circuits.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace lumo::kolizje {

using namespace std::string_view_literals;

// Where a route starts: the track circuit before its start signal and the way the route leads.
// A route whose variant runs onto that track the same way ends at this route's start signal.
struct TPoczatekTrasy {
  std::string_view Trasa;
  std::string_view Tor;
  bool NaWschod;
};

inline constexpr std::array<TPoczatekTrasy, 21> PoczatkiTras = {{
    {"A", "ItA", true},   {"B", "ItB", true},   {"C", "ItC", true},   {"D3", "It3", false},
    {"E", "It1a", false}, {"F", "It2a", false}, {"G", "It4b", false}, {"H6", "It6", false},
    {"H8", "It8", false}, {"J8", "It8", true},  {"J6", "It6", true},  {"K", "It4b", true},
    {"L", "It2a", true},  {"M", "It1a", true},  {"N3", "It3", true},  {"O", "It1b", false},
    {"P", "It2b", false}, {"R", "It2b", true},  {"S", "It1b", true},  {"T", "ItT", false},
    {"W", "ItW", false},
}};

// How two variants conflict.
enum class TKolizja : uint8_t {
  Brak,       // they may stand set together
  Polozenia,  // one element in different positions: they never stand set together anyway
  Obwody,     // a shared circuit with the points agreeing: only the interlocking keeps them apart
};

struct TTablicaKolizji {
  // Variants numbered as in tablice::Warianty; the route of each.
  std::vector<int> Trasa;
  // [v1][v2], symmetric; Brak on the diagonal and between variants of one route.
  std::vector<std::vector<TKolizja>> Kolizja;
  // [v][r]: variant v ends at route r's start signal, running the same way.
  std::vector<std::array<bool, 21>> KonczySieNa;
  // [r1][r2]: some variant of r1 conflicts with some variant of r2.
  std::array<std::array<bool, 21>, 21> Przebiegi{};
};

// The table, computed at its first use.
const TTablicaKolizji& TablicaKolizji();

// Whether variants v1 and v2 (indexes into tablice::Warianty) conflict.
bool WariantyKolidujace(int v1, int v2);
// Whether routes r1 and r2 (route numbers 0 to 20) conflict in some of their variants. Which
// variants stand depends on the points: the interlocking's `KolidujaTeraz` answers that.
bool PrzebiegiKolidujace(int r1, int r2);

}  // namespace lumo::kolizje
