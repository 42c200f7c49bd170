#pragma once
// Picking under a world point (the nearest switch, derailer, signals, barrier, placed D1 sign and
// track, and the train with the coupling gap or train end the point marks), and the portable D1
// signs the dispatcher places on a track from the plan view.
#include "planview/Silnik.h"

namespace lumo {

// Answers of one search; -1 (t: -1.0) where nothing qualifies.
struct TWybor {
  int Zwrotnica = -1;
  int Wykolejnica = -1;
  int SygnalKs = -1;        // arm or disc signal
  int SygnalSw = -1;        // light signal
  int SygnalDrogowy = -1;   // road signal of a level crossing
  int Rogatka = -1;         // barrier
  int Sklad = -1;           // train
  int Odstep = -1;          // the vehicle that follows the coupling gap the point marks
  int Koniec = -1;          // 0 the train's first end, 1 its last end, where it meets another train
  int Tor = -1;
  int Wskaznik = -1;        // a placed D1 sign
  float T = -1.0f;          // position on the track, 0.0001 .. 0.9999
};

// Everything under the world point (x, y).
TWybor ZnajdzElement(const TSRK& srk, float x, float y);

// Appends a D1 sign at position t of track `tor` (a track outside the table places nothing).
void PostawD1(TSRK& srk, int tor, float t);
// Removes a placed D1 sign (the last sign takes its index); a sign of the layout, or an index
// outside the table, is left alone.
void UsunD1(TSRK& srk, int wskaznik);

}  // namespace lumo
