#pragma once
// Painting of the whole terrain: decorations, tracks, switches, trackside devices, signals and
// trains, layer by layer, each table in index order. The drawing only reads the engine.
#include "planview/Silnik.h"
#include "planview/Widok.h"

namespace lumo {

// Paints the engine's terrain onto the canvas at its present size, centred on (cx, cy) at `skala`
// pixels per world unit, at the engine's clock and debug mode.
void RysujPlan(const TSRK& srk, ICanvas& bmp, float cx, float cy, float skala);
// The same in a frame the caller made.
void RysujPlan(TWidokPlanu& w, const TSRK& srk);

// The drawing layer of a train: the highest layer of its axles, -1 without axles.
int WarstwaSkladu(const TTrain& s);
// The world point and heading of a position on a plain track.
void PolozenieNaTorze(const TSRK& srk, uint16_t tor, float t, bool odwrotnie, float& x, float& y,
                      float& kat);

}  // namespace lumo
