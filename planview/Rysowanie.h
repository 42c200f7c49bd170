#pragma once
// The shapes RysujPlan draws record by record; the frame has already tested the record's layer
// and visibility.
#include <array>
#include <cstdint>

#include "planview/Plan.h"

namespace lumo {

// Decorations.
void RysujWielokat(TWidokPlanu& w, const TPolygon& p);
void RysujOkrag(TWidokPlanu& w, const TCircle& c);
void RysujLamana(TWidokPlanu& w, const TPolyline& l);
void RysujBezier(TWidokPlanu& w, const TBezier& b);
void RysujTekst(TWidokPlanu& w, const TText& t);

// Tracks and switches.
void RysujTor(TWidokPlanu& w, const TSRK& srk, int i);
void RysujZwrotnice(TWidokPlanu& w, const TSRK& srk, int i);

// The head and tail lamps of a train: front right, front left, rear right, rear left ("front"
// the end of its first axle), all out while it has no driver at work.
enum class TLampaSkladu : uint8_t { Zgaszona, Biala, Czerwona };
using TLampySkladu = std::array<TLampaSkladu, 4>;
TLampySkladu LampySkladu(const TTrain& s);

// Trains: pass 0 the body and couplings, pass 1 the head and tail lamps, pass 2 the labels.
void RysujSkladPudlo(TWidokPlanu& w, const TSRK& srk, int i);
void RysujSkladLampy(TWidokPlanu& w, const TSRK& srk, int i);
void RysujSkladNapisy(TWidokPlanu& w, const TSRK& srk, int i);

// A colour of the layout (an Integer) as the canvas takes it.
inline TKolor KolorUkladu(int32_t k) { return TKolor(k) & 0xFFFFFF; }

}  // namespace lumo
