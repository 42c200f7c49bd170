#pragma once
// The station's train routes as the interlocking knows them: the route rows with their buttons,
// the variants under which a route may be set, the exit routes the line blocks are told of and
// the paths along which a passing train releases a locked route. Positions read "4+" for switch
// 4 detected in plus, "wk1-" for derailer wk1 detected in its second end position.
#include <array>
#include <string_view>

#include "interlocking/NazwyPulpitu.h"

namespace lumo::tablice {

using namespace std::string_view_literals;

// A route row: the route is named by its start signal.
struct TTrasa {
  std::string_view Nazwa;
  int Sygnal;       // engine index of the start signal
  int Start;        // start button
  int Zwolnienie;   // artificial release button; -1: none
  int PrzyciskSz;   // substitute-signal button
  int LicznikSz;    // its counter
};

inline constexpr std::array<TTrasa, 21> Trasy = {{
    {"A", 0, pulpit::Przycisk("A"), pulpit::Przycisk("za"), pulpit::Przycisk("sza"), pulpit::Licznik("sza")},
    {"B", 22, pulpit::Przycisk("B"), pulpit::Przycisk("zb"), pulpit::Przycisk("szb"), pulpit::Licznik("szb")},
    {"C", 23, pulpit::Przycisk("C"), pulpit::Przycisk("zc"), pulpit::Przycisk("szc"), pulpit::Licznik("szc")},
    {"D3", 3, pulpit::Przycisk("D3"), pulpit::Przycisk("zd3"), pulpit::Przycisk("szd3"), pulpit::Licznik("SzD3")},
    {"E", 4, pulpit::Przycisk("E"), pulpit::Przycisk("ze"), pulpit::Przycisk("sze"), pulpit::Licznik("SzE")},
    {"F", 5, pulpit::Przycisk("F"), pulpit::Przycisk("zf"), pulpit::Przycisk("szf"), pulpit::Licznik("SzF")},
    {"G", 6, pulpit::Przycisk("G"), pulpit::Przycisk("zg"), pulpit::Przycisk("szg"), pulpit::Licznik("SzG")},
    {"H6", 7, pulpit::Przycisk("H6"), pulpit::Przycisk("zh6"), pulpit::Przycisk("szh6"), pulpit::Licznik("SzH6")},
    {"H8", 8, pulpit::Przycisk("H8"), pulpit::Przycisk("zh8"), pulpit::Przycisk("szh8"), pulpit::Licznik("SzH8")},
    {"J8", 32, pulpit::Przycisk("J8"), pulpit::Przycisk("zj8"), pulpit::Przycisk("szj8"), pulpit::Licznik("szj8")},
    {"J6", 33, pulpit::Przycisk("J6"), pulpit::Przycisk("zj6"), pulpit::Przycisk("szj6"), pulpit::Licznik("szj6")},
    {"K", 34, pulpit::Przycisk("K"), pulpit::Przycisk("zk"), pulpit::Przycisk("szk"), pulpit::Licznik("szk")},
    {"L", 35, pulpit::Przycisk("L"), pulpit::Przycisk("zl"), pulpit::Przycisk("szl"), pulpit::Licznik("szl")},
    {"M", 36, pulpit::Przycisk("M"), pulpit::Przycisk("zm"), pulpit::Przycisk("szm"), pulpit::Licznik("szm")},
    {"N3", 37, pulpit::Przycisk("N3"), pulpit::Przycisk("zn3"), pulpit::Przycisk("szn3"), pulpit::Licznik("szn3")},
    // O is never set, and its release button 'zo' does nothing.
    {"O", 38, pulpit::Przycisk("O"), -1, pulpit::Przycisk("szo"), pulpit::Licznik("SzO")},
    {"P", 39, pulpit::Przycisk("P"), pulpit::Przycisk("zp"), pulpit::Przycisk("szp"), pulpit::Licznik("SzP")},
    {"R", 40, pulpit::Przycisk("R"), pulpit::Przycisk("zr"), pulpit::Przycisk("szr"), pulpit::Licznik("SzR")},
    {"S", 41, pulpit::Przycisk("S"), pulpit::Przycisk("zs"), pulpit::Przycisk("szs"), pulpit::Licznik("SzS")},
    {"T", 42, pulpit::Przycisk("T"), pulpit::Przycisk("zt"), pulpit::Przycisk("szt"), pulpit::Licznik("SzT")},
    {"W", 43, pulpit::Przycisk("W"), pulpit::Przycisk("zw"), pulpit::Przycisk("szw"), pulpit::Licznik("SzW")},
}};

constexpr int Trasa(std::string_view nazwa) {
  for (int i = 0; i < int(Trasy.size()); ++i)
    if (Trasy[i].Nazwa == nazwa) return i;
  return -1;
}

// A variant of a route: the switches and derailers must lie as listed, the circuits must be
// free, no route that conflicts with it may be set or locked (the conflict table worked out from
// these variants, TablicaKolizji.h; the "excluded by" column is the station's original list,
// kept as a record and no longer read), and the further conditions hold:
//   "ItC wolny lub ustawiony"  the approach circuit is free, or the route is already set;
//   "BLC1Z.SprMP1", "BLC1W.SprMO1" ...  the named device answers True;
//   "BLC2Z_np", "BLC1Z_no lub ustawiony" ...  the block flag is set (or the route already is);
//   "rogatki"  the crossing's barriers are closed;
//   "28cd nie w minusie".
struct TWariant {
  std::string_view Trasa;
  std::string_view Wykluczona;
  std::string_view Polozenia;
  std::string_view Obwody;
  std::string_view Warunki;
};

// Entries that differ from the station's original route table, where the original could not
// hold on the track plan, are marked "mended" with the original entry.
inline constexpr TWariant Warianty[] = {
    {"A", "D3", "1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz7 Iz51 ItA It3", ""},
    {"A", "D3", "1- 2- 3- 4+ 5+ 6- 7- 51- 8+ 9cd+ wk1-", "Iz1 Iz2 Iz5 Iz6 Iz7 Iz51 ItA It3", ""},
    {"A", "E", "1- 2- 4+ 5+ 6- 7- 51+ 8+ 9cd+ 11+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz7 Iz51 ItA It1a", ""},
    {"A", "E", "1- 2- 3- 4+ 5+ 6- 7- 51+ 8+ 9cd+ wk1-", "Iz1 Iz2 Iz5 Iz6 Iz7 Iz51 ItA It1a", ""},
    {"A", "F", "1- 2- 4+ 5+ 6+ 7+ 8+ 9cd+ 11+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz8 ItA It2a", ""},
    {"A", "F", "1- 2- 3- 4+ 5+ 6+ 7+ 8+ 9cd+ wk1-", "Iz1 Iz2 Iz5 Iz6 Iz8 ItA It2a", ""},
    {"A", "G", "1+ 2+ 3+ 8+ 9cd+ 9ab+ 11+ wk1+ wk2+", "Iz1 Iz3 Iz9 ItA It4a It4b", ""},
    {"A", "G", "1- 2- 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab+ 11+ wk1+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz8 Iz9 ItA It4b", ""},
    {"A", "H6", "1+ 2+ 3+ 8+ 9cd+ 9ab- 10+ 11+ wk1+ wk2+", "Iz1 Iz3 Iz9 Iz10 ItA It4a It6", ""},
    {"A", "H6", "1- 2- 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10+ 11+ wk1+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 ItA It6", ""},
    {"A", "H8", "1+ 2+ 3+ 8+ 9cd+ 9ab- 10- 11+ 21+ 25+ 28cd+ wk1+ wk2+ wk11+ wk12+", "Iz1 Iz3 Iz9 Iz10 Iz11 ItA It4a It8", ""},
    // mended: the route ends in track 8 (It8), not It6
    {"A", "H8", "1- 2- 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10- 11+ 21+ 25+ 28cd+ wk1+ wk2+ wk11+ wk12+", "Iz1 Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 Iz11 ItA It8", ""},
    {"B", "D3", "1+ 2+ 4+ 5+ 6- 7- 51- 8+ 9cd+", "Iz2 Iz5 Iz6 Iz7 Iz51 ItB It3", "BLC2Z_np"},
    {"B", "E", "1+ 2+ 4+ 5+ 6- 7- 51+ 8+ 9cd+", "Iz2 Iz5 Iz6 Iz7 Iz51 ItB It1a", "BLC2Z_np"},
    {"B", "F", "1+ 2+ 4+ 5+ 6+ 7+ 8+ 9cd+", "Iz2 Iz5 Iz6 Iz8 ItB It2a", "BLC2Z_np"},
    // mended: over 8-, 9cd-, 9ab+ the route enters track 4 at It4b (original: It4a)
    {"B", "G", "1+ 2+ 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab+ 11+ wk1+ wk2+", "Iz2 Iz5 Iz6 Iz8 Iz9 ItB It4b", "BLC2Z_np"},
    {"B", "H6", "1+ 2+ 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10+ 11+ wk1+ wk2+", "Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 ItB It6", "BLC2Z_np"},
    {"B", "H8", "1+ 2+ 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10- 11+ 21+ 25+ 28cd+ wk1+ wk2+ wk11+ wk12+", "Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 Iz11 ItB It8", "BLC2Z_np"},
    // mended: over 51- the route ends in track 3 (It3; original: It1a)
    {"C", "D3", "4+ 5+ 6+ 7+ 51-", "Iz4 Iz7 Iz51 It3", "ItC wolny lub ustawiony; BLC1Z.SprMP1"},
    {"C", "E", "4+ 5+ 6+ 7+ 51+", "Iz4 Iz7 Iz51 It1a", "ItC wolny lub ustawiony; BLC1Z.SprMP1"},
    {"C", "F", "1+ 2+ 4- 5- 6+ 7+ 8+ 9cd+", "Iz4 Iz5 Iz6 Iz8 It2a", "ItC wolny lub ustawiony; BLC1Z.SprMP1"},
    // mended: It4b for It4a, as B into track 4
    {"C", "G", "1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab+ 11+ wk1+ wk2+", "Iz4 Iz5 Iz6 Iz8 Iz9 It4b", "ItC wolny lub ustawiony; BLC1Z.SprMP1"},
    {"C", "H6", "1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab- 10+ 11+ wk1+ wk2+", "Iz4 Iz5 Iz6 Iz8 Iz9 Iz10 It6", "ItC wolny lub ustawiony; BLC1Z.SprMP1"},
    {"C", "H8", "1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab- 10- 11+ 21+ 25+ 28cd+ wk1+ wk2+ wk11+ wk12+", "Iz4 Iz5 Iz6 Iz8 Iz9 Iz10 Iz11 It8", "ItC wolny lub ustawiony; BLC1Z.SprMP1"},
    {"D3", "A", "1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz7 Iz51 ItA 22 23", "BLC1W.SprMO1"},
    {"D3", "A", "1- 2- 3- 4+ 5+ 6- 7- 51- 8+ 9cd+ wk1-", "Iz1 Iz2 Iz5 Iz6 Iz7 Iz51 ItA 22 23", "BLC1W.SprMO1"},
    {"D3", "B", "1+ 2+ 4+ 5+ 6- 7- 51- 8+ 9cd+", "Iz2 Iz5 Iz6 Iz7 Iz51 ItB It2Z", "BLC2Z.SprMO1"},
    {"D3", "C", "4+ 5+ 6+ 7+ 51-", "Iz4 Iz7 Iz51 ItC It1Z", "BLC1Z_no lub ustawiony"},
    {"E", "A", "1- 2- 4+ 5+ 6- 7- 51+ 8+ 9cd+ 11+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz7 Iz51 ItA 22 23", "BLC1W.SprMO1"},
    {"E", "A", "1- 2- 3- 4+ 5+ 6- 7- 51+ 8+ 9cd+ wk1-", "Iz1 Iz2 Iz5 Iz6 Iz7 Iz51 ItA 22 23", "BLC1W.SprMO1"},
    // mended: Iz7 added (6- and 7- lie on the path)
    {"E", "B", "1+ 2+ 4+ 5+ 6- 7- 51+ 8+ 9cd+", "Iz2 Iz5 Iz6 Iz7 Iz51 ItB It2Z", "BLC2Z.SprMO1"},
    {"E", "C", "4+ 5+ 6+ 7+ 51+", "Iz4 Iz7 Iz51 ItC It1Z", "BLC1Z_no lub ustawiony"},
    // mended: F towards A was set without the single line's permission
    {"F", "A", "1- 2- 4+ 5+ 6+ 7+ 8+ 9cd+ 11+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz8 ItA 22 23", "BLC1W.SprMO1"},
    {"F", "A", "1- 2- 3- 4+ 5+ 6+ 7+ 8+ 9cd+ wk1-", "Iz1 Iz2 Iz5 Iz6 Iz8 ItA 22 23", "BLC1W.SprMO1"},
    // mended: 8+ 9cd+ for 51+, the switches of the path its circuits describe
    {"F", "B", "1+ 2+ 4+ 5+ 6+ 7+ 8+ 9cd+", "Iz2 Iz5 Iz6 Iz8 ItB It2Z", "BLC2Z.SprMO1"},
    {"F", "C", "1+ 2+ 4- 5- 6+ 7+ 8+ 9cd+", "Iz4 Iz5 Iz6 Iz8 ItC It1Z", "BLC1Z_no lub ustawiony"},
    {"G", "A", "1+ 2+ 3+ 8+ 9cd+ 9ab+ 11+ wk1+ wk2+", "Iz1 Iz3 Iz9 ItA It4a 22 23", "BLC1W.SprMO1"},
    {"G", "A", "1- 2- 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab+ 11+ wk1+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz8 Iz9 ItA 22 23", "BLC1W.SprMO1"},
    {"G", "B", "1+ 2+ 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab+ 11+ wk1+ wk2+", "Iz2 Iz5 Iz6 Iz8 Iz9 ItB It2Z", "BLC2Z.SprMO1"},
    // mended: towards C no device of line A (BLC1W.SprMO1) is asked
    {"G", "C", "1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab+ 11+ wk1+ wk2+", "Iz4 Iz5 Iz6 Iz8 Iz9 ItC It1Z", "BLC1Z_no lub ustawiony"},
    {"H6", "A", "1+ 2+ 3+ 8+ 9cd+ 9ab- 10+ 11+ wk1+ wk2+", "Iz1 Iz3 Iz9 Iz10 ItA It4a 22 23", "BLC1W.SprMO1"},
    {"H6", "A", "1- 2- 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10+ 11+ wk1+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 ItA 22 23", "BLC1W.SprMO1"},
    {"H6", "B", "1+ 2+ 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10+ 11+ wk1+ wk2+", "Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 ItB It2Z", "BLC2Z.SprMO1"},
    {"H6", "C", "1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab- 10+ 11+ wk1+ wk2+", "Iz4 Iz5 Iz6 Iz8 Iz9 Iz10 ItC It1Z", "BLC1Z_no lub ustawiony"},
    {"H8", "A", "1+ 2+ 3+ 8+ 9cd+ 9ab- 10- 11+ wk1+ wk2+", "Iz1 Iz3 Iz9 Iz10 Iz11 ItA It4a 22 23", "BLC1W.SprMO1"},
    // mended: Iz11, the first switch after H8, added
    {"H8", "A", "1- 2- 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10- 11+ wk1+ wk2+", "Iz1 Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 Iz11 ItA 22 23", "BLC1W.SprMO1"},
    // mended: Iz11 added
    {"H8", "B", "1+ 2+ 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10- 11+ wk1+ wk2+", "Iz2 Iz5 Iz6 Iz8 Iz9 Iz10 Iz11 ItB It2Z", "BLC2Z.SprMO1"},
    {"H8", "C", "1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab- 10- 11+ wk1+ wk2+", "Iz4 Iz5 Iz6 Iz8 Iz9 Iz10 Iz11 ItC It1Z", "BLC1Z_no lub ustawiony"},
    {"J8", "P W", "21+ 25+ 28ab- 28cd- 30- wk12+ wk13+", "Iz21 Iz25 Iz28 Iz30 It2b", ""},
    {"J6", "O T", "22ab- 22cd- 23ab+ 24+ 26ab- 26cd- 27ab+ 27cd- 29cd+ wk13+", "Iz22 Iz26 Iz27 It1b", "28cd nie w minusie"},
    {"J6", "P W", "22ab- 22cd- 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+", "Iz22 Iz26 Iz30 It2b", "28cd nie w minusie"},
    {"J6", "O T", "22ab- 22cd- 23ab+ 24+ 26ab- 26cd- 27ab+ 27cd- 28cd- 29cd+", "Iz22 Iz26 Iz27 It1b", ""},
    {"J6", "P W", "21+ 22ab+ 22cd- 26cd+ 28ab- 28cd+ 30- wk11+ wk13+", "Iz22 Iz28 Iz30 It2b", ""},
    {"J6", "P W", "22ab+ 22cd- 25- 26cd+ 28ab- 28cd+ 30- wk12- wk13+", "Iz22 Iz28 Iz30 It2b", ""},
    {"J6", "P W", "22ab- 22cd- 26ab+ 26cd- 27cd+ 28ab+ 28cd- 30+", "Iz22 Iz26 Iz30 It2b", ""},
    {"K", "O T", "22ab- 22cd+ 23ab+ 24+ 26ab- 26cd- 27ab+ 27cd- 29cd+ wk13+", "Iz22 Iz26 Iz27 It1b", "28cd nie w minusie"},
    {"K", "P W", "22ab- 22cd+ 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+", "Iz22 Iz26 Iz30 It2b", "28cd nie w minusie"},
    {"K", "O T", "22ab- 22cd+ 23ab+ 24+ 26ab- 26cd- 27ab+ 27cd- 28cd- 29cd+", "Iz22 Iz26 Iz27 It1b", ""},
    {"K", "P W", "21+ 22ab+ 22cd+ 26cd+ 28ab- 28cd+ 30- wk11+ wk13+", "Iz22 Iz28 Iz30 It2b", ""},
    {"K", "P W", "22ab+ 22cd+ 25- 26cd+ 28ab- 28cd+ 30- wk12- wk13+", "Iz22 Iz28 Iz30 It2b", ""},
    {"K", "P W", "22ab- 22cd+ 26ab+ 26cd- 27cd+ 28ab+ 28cd- 30+", "Iz22 Iz26 Iz30 It2b", ""},
    {"L", "O T", "22ab+ 23ab+ 24+ 26ab- 26cd+ 27ab+ 27cd- 29cd+", "Iz24 Iz26 Iz27 It1b", ""},
    {"L", "P W", "22ab+ 23ab+ 24+ 26ab+ 26cd+ 27cd+ 28ab+ 30+", "Iz24 Iz26 Iz28 Iz30 It2b", ""},
    {"M", "O T", "23ab+ 23cd+ 24+ 26ab+ 27ab+ 27cd+ 29cd+", "Iz23 Iz27 It1b", ""},
    {"M", "P W", "22ab+ 23ab- 23cd+ 24- 26ab+ 26cd+ 27ab+ 27cd+ 28ab+ 29cd+ 30+", "Iz23 Iz24 Iz26 Iz28 Iz30 It2b", ""},
    {"N3", "O T", "23ab+ 23cd- 24+ 26ab+ 27ab+ 27cd+ 29cd+", "Iz23 Iz27 It1b", ""},
    {"N3", "P W", "22ab+ 23ab- 23cd- 24- 26ab+ 26cd+ 27ab+ 27cd+ 28ab+ 29cd+ 30+", "Iz23 Iz24 Iz26 Iz28 Iz30 It2b", ""},
    // P into tracks 4 and 6. mended: over 22cd+ the route runs into track 4 (It4b), whose exit K
    // it must exclude, over 22cd- into track 6 (It6); the original gave J6 and It2b or It6 to all
    {"P", "K", "22ab- 22cd+ 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+", "Iz22 Iz26 Iz30 It4b", "28cd nie w minusie"},
    {"P", "J6", "22ab- 22cd- 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+", "Iz22 Iz26 Iz30 It6", "28cd nie w minusie"},
    {"P", "K", "21+ 22ab+ 22cd+ 26cd+ 28ab- 28cd+ 30- wk11+ wk13+", "Iz22 Iz28 Iz30 It4b", ""},
    {"P", "J6", "21+ 22ab+ 22cd- 26cd+ 28ab- 28cd+ 30- wk11+ wk13+", "Iz22 Iz28 Iz30 It6", ""},
    {"P", "K", "22ab+ 22cd+ 25- 26cd+ 28ab- 28cd+ 30- wk12- wk13+", "Iz22 Iz28 Iz30 It4b", ""},
    {"P", "J6", "22ab+ 22cd- 25- 26cd+ 28ab- 28cd+ 30- wk12- wk13+", "Iz22 Iz28 Iz30 It6", ""},
    {"P", "K", "22ab- 22cd+ 26ab+ 26cd- 27cd+ 28ab+ 28cd- 30+", "Iz22 Iz26 Iz30 It4b", ""},
    {"P", "J6", "22ab- 22cd- 26ab+ 26cd- 27cd+ 28ab+ 28cd- 30+", "Iz22 Iz26 Iz30 It6", ""},
    {"P", "J8", "21+ 25+ 28ab- 28cd- 30- wk12+ wk13+", "Iz21 Iz25 Iz28 Iz30 It8", ""},
    {"P", "L", "22ab+ 23ab+ 24+ 26ab+ 26cd+ 27cd+ 28ab+ 30+", "Iz24 Iz26 Iz28 Iz30 It2a", ""},
    {"R", "W", "", "ItW It2c", "rogatki; EAPO2L_no lub ustawiony; EAP2L.SprMO1"},
    {"S", "", "", "ItT It1c", "BLC1L.SprMO1; rogatki"},
    {"T", "S", "", "It1b It1c", "rogatki; ItT wolny lub ustawiony; BLC1L.SprMP1; BLCO1L_np"},
    {"W", "R", "", "Iz30 It2b It2c", "rogatki; ItW wolny lub ustawiony; EAP2L.SprMP1"},
};

// The order in which the routes are evaluated; O is never set.
inline constexpr std::string_view KolejnoscPrzebiegow = "A B C D3 E F G H6 H8 J8 J6 K L M N3 P R S T W";

// Routes that consume the flag 'BLC1Z_no' when they become set towards C, with the positions
// that make them so.
struct TTrasaPolozenia {
  std::string_view Trasa;
  std::string_view Polozenia;
};
inline constexpr TTrasaPolozenia DoC[] = {
    {"D3", "7+ 6+"}, {"E", "7+ 6+"}, {"F", "4- 5-"}, {"G", "4- 5- 7+ 6+ 8- 9cd- 9ab+"},
    {"H6", "4- 5- 7+ 6+ 8- 9cd- 9ab- 10+"}, {"H8", "4- 5- 7+ 6+ 8- 9cd- 9ab- 10-"},
};
// Exit routes towards B (told to BLC2Z) and towards A (told to BLC1W).
inline constexpr TTrasaPolozenia WyjazdNaB[] = {
    {"D3", "7- 6- 1+ 2+"}, {"E", "7- 6- 1+ 2+"}, {"F", "1+ 2+ 4+ 5+"},
    {"G", "8- 9cd- 4+ 5+ 1+ 2+"}, {"H6", "9ab- 10+ 8- 9cd- 4+ 5+ 1+ 2+"},
    {"H8", "9ab- 10- 8- 9cd- 4+ 5+ 1+ 2+"},
};
// mended: F towards A, and H6 and H8 towards A through 1- and 2-, were not told: the block
// never learnt of the train and the neighbour never took it in.
inline constexpr TTrasaPolozenia WyjazdNaA[] = {
    {"D3", "1- 2- 7- 6-"}, {"E", "1- 2- 7- 6-"}, {"F", "1- 2- 4+ 5+ 6+ 7+ 8+ 9cd+"},
    {"G", "8+ 9cd+"}, {"G", "1- 2- 8- 9cd-"},
    {"H6", "1+ 2+ 8+ 9cd+ 9ab- 10+"}, {"H6", "1- 2- 8- 9cd- 9ab- 10+"},
    {"H8", "1+ 2+ 8+ 9cd+ 9ab- 10-"}, {"H8", "1- 2- 8- 9cd- 9ab- 10-"},
};

// The paths along which a passing train releases a locked route: the positions, the route's
// first section and the next one; tried in order.
struct TSciezka {
  std::string_view Trasa;
  std::string_view Polozenia;
  std::string_view Pierwszy;
  std::string_view Nastepny;
};
inline constexpr TSciezka Sciezki[] = {
    {"A", "1- 2- 6- 7- 51+", "Iz51", "It1a"},
    {"A", "1- 2- 6+ 7+ 8+ 9cd+", "Iz8", "It2a"},
    {"A", "1- 2- 6- 7- 51-", "Iz51", "It3"},
    {"A", "1+ 2+ 8+ 9cd+ 9ab+", "Iz9", "It4b"},
    {"A", "1- 2- 6+ 7+ 8- 9cd- 9ab+", "Iz9", "It4b"},
    {"A", "1+ 2+ 8+ 9cd+ 9ab- 10+", "Iz10", "It6"},
    {"A", "1- 2- 6+ 7+ 8- 9cd- 9ab- 10+", "Iz10", "It6"},
    {"A", "1+ 2+ 9ab- 10-", "Iz11", "It8"},
    {"A", "1- 2- 6+ 7+ 8- 9cd- 9ab- 10-", "Iz11", "It8"},
    {"B", "6- 7- 51+", "Iz51", "It1a"},
    {"B", "6+ 7+ 8+ 9cd+", "Iz8", "It2a"},
    {"B", "6- 7- 51-", "Iz51", "It3"},
    // mended: the train enters It4b after the slip (original: It4a)
    {"B", "6+ 7+ 8- 9cd- 9ab+", "Iz9", "It4b"},
    {"B", "6+ 7+ 8- 9cd- 9ab- 10+", "Iz10", "It6"},
    {"B", "6+ 7+ 8- 9cd- 9ab- 10-", "Iz11", "It8"},
    {"C", "4+ 5+ 51+", "Iz51", "It1a"},
    {"C", "4- 5- 6+ 7+ 8+ 9cd+", "Iz8", "It2a"},
    {"C", "4+ 5+ 51-", "Iz51", "It3"},
    // mended: It4b, as B's
    {"C", "4- 5- 6+ 7+ 8- 9cd- 9ab+", "Iz9", "It4b"},
    {"C", "4- 5- 6+ 7+ 8- 9cd- 9ab- 10+", "Iz10", "It6"},
    {"C", "4- 5- 6+ 7+ 8- 9cd- 9ab- 10-", "Iz11", "It8"},
    {"D3", "6+ 7+", "Iz4", "ItC"},
    {"D3", "6- 7- 1+ 2+", "Iz2", "ItB"},
    {"D3", "1- 2- 6- 7-", "Iz1", "ItA"},
    {"E", "6+ 7+", "Iz4", "ItC"},
    {"E", "6- 7- 1+ 2+", "Iz2", "ItB"},
    {"E", "1- 2- 6- 7-", "Iz1", "ItA"},
    {"F", "4- 5-", "Iz4", "ItC"},
    {"F", "1+ 2+ 4+ 5+", "Iz2", "ItB"},
    {"F", "1- 2- 4+ 5+", "Iz1", "ItA"},
    {"G", "4- 5- 6+ 7+ 8- 9cd- 9ab+", "Iz4", "ItC"},
    {"G", "8- 9cd- 4+ 5+ 1+ 2+", "Iz2", "ItB"},
    {"G", "8+ 9cd+", "Iz1", "ItA"},
    {"G", "1- 2- 8- 9cd-", "Iz1", "ItA"},
    {"H6", "4- 5- 6+ 7+ 8- 9cd- 9ab- 10+", "Iz4", "ItC"},
    {"H6", "9ab- 10+ 8- 9cd- 4+ 5+ 1+ 2+", "Iz2", "ItB"},
    {"H6", "1+ 2+ 8+ 9cd+ 9ab- 10+", "Iz1", "ItA"},
    {"H6", "1- 2- 8- 9cd-", "Iz1", "ItA"},
    {"H8", "4- 5- 6+ 7+ 8- 9cd- 9ab- 10-", "Iz4", "ItC"},
    {"H8", "9ab- 10- 8- 9cd- 4+ 5+ 1+ 2+", "Iz2", "ItB"},
    {"H8", "1+ 2+ 8+ 9cd+ 9ab- 10-", "Iz1", "ItA"},
    {"H8", "1- 2- 6+ 7+ 8- 9cd- 9ab- 10-", "Iz1", "ItA"},
    {"J8", "", "Iz30", "It2b"},
    {"J6", "22ab- 26cd- 26ab+ 27cd+", "Iz30", "It2b"},
    {"J6", "22ab+ 26cd+", "Iz30", "It2b"},
    {"J6", "26ab- 27cd- 22ab- 26cd-", "Iz27", "It1b"},
    {"K", "26ab+ 27cd+", "Iz30", "It2b"},
    {"K", "22ab+ 26cd+", "Iz30", "It2b"},
    {"K", "26ab- 27cd-", "Iz27", "It1b"},
    {"L", "26ab+ 27cd+", "Iz30", "It2b"},
    {"L", "26ab- 27cd-", "Iz27", "It1b"},
    {"M", "23ab- 24-", "Iz30", "It2b"},
    {"M", "23ab+ 24+", "Iz27", "It1b"},
    {"N3", "23ab- 24-", "Iz30", "It2b"},
    // mended: N3 towards track 1b had no path and was never released by a train
    {"N3", "23ab+ 24+", "Iz27", "It1b"},
    // mended: over 28ab+ and 30+ only; without them a train standing on It2a released P set
    // into track 8 under the train running in; and over 26cd+, which leads onto 2a, or P set
    // into track 4 or 6 (26cd-) was released the same way
    {"P", "26ab+ 26cd+ 27cd+ 28ab+ 30+", "Iz24", "It2a"},
    {"P", "28ab- 30- 28cd+ 22cd+", "Iz22", "It4b"},
    {"P", "22ab- 26cd- 28ab+ 30+ 22cd+", "Iz22", "It4b"},
    {"P", "28ab- 30- 28cd+ 22cd-", "Iz22", "It6"},
    {"P", "22ab- 26cd- 28ab+ 30+ 22cd-", "Iz22", "It6"},
    {"P", "28ab- 30- 28cd-", "Iz21", "It8"},
    {"R", "", "It2c", "ItW"},
    {"S", "", "It1c", "ItT"},
    // mended: the entries from Wilamowice had no path and stayed locked behind every train
    {"T", "", "It1c", "It1b"},
    {"W", "", "It2c", "It2b"},
};

// The line-block inputs of the circuits at the station's ends: the device, and the station-side
// circuit that must be occupied when the line circuit becomes free.
struct TWejscieBlokady {
  std::string_view Obwod;
  int Urzadzenie;  // TUrzadzenieBlokowe
  std::string_view ObwodStacyjny;
};

}  // namespace lumo::tablice
