#pragma once
// What every trackside device painter of the plan view shares: where an element standing on a
// track (or beside it, or on a gantry) is, its shape points in its local frame, and the label
// placed behind it.
#include <cstdint>
#include <string>
#include <vector>

#include "planview/Plan.h"

namespace lumo {

// A point of an element's local frame: p along its heading, q across it, positive to the right
// (world units).
struct TPq {
  double p = 0, q = 0;
};

// An element's place: its local frame's origin (world units) and heading, with the heading's
// cosine and sine worked out once for all of its shape points.
struct TMiejsce {
  double x = 0, y = 0, kat = 0;
  double c = 1, s = 0;
};
TMiejsce Miejsce(double x, double y, double kat);

// The drawing layer of track `tor`; false when the table holds no such track, and then the
// element standing on it is not drawn.
bool WarstwaToru(const TSRK& srk, uint16_t tor, int& warstwa);
// The drawing layer of a signal: its gantry's when it hangs on one (`naBramce`), else its
// track's; false when that gantry or track does not exist.
bool WarstwaSygnalu(const TSRK& srk, bool naBramce, uint16_t bramka, uint16_t tor, int& warstwa);
// The world point and heading of a track position (TSRK.PolozenieOsi; an element not on a track
// stands at the origin).
TMiejsce MiejsceNaTorze(const TSRK& srk, uint16_t tor, float t, bool odwrotnie, bool naTorze);
// The foot of a signal beside its track: the track position moved `przesuniecie` units to the
// right of its heading, the heading kept.
TMiejsce MiejsceObokToru(const TSRK& srk, uint16_t tor, float t, bool odwrotnie, bool naTorze,
                         double przesuniecie);

// The world point and the pixel of a local point.
TPunktPlanu PunktSwiata(const TMiejsce& m, double p, double q);
TPunkt PunktEkranu(const TWidokPlanu& w, const TMiejsce& m, double p, double q);
std::vector<TPunkt> PunktyEkranu(const TWidokPlanu& w, const TMiejsce& m, const std::vector<TPq>& pq);
// Canvas MoveTo/LineTo between two local points (no range test, no clipping).
void KreskaObr(TWidokPlanu& w, const TMiejsce& m, TPq a, TPq b);
// A polygon of local points, filled with the current brush and outlined with the current pen.
void WielokatObr(TWidokPlanu& w, const TMiejsce& m, const std::vector<TPq>& pq);

// The label that stands behind an element: its centre about k pixels from the anchor pixel
// (ax, ay) against the heading, k = 11 + (w/2 - 6) cos^2(kat), w the text's width. The text is
// drawn with the brush in force as its background.
void EtykietaZaElementem(TWidokPlanu& w, int64_t ax, int64_t ay, double kat, const std::string& tekst);

}  // namespace lumo
