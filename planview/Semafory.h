#pragma once
// Arm and disc signals (FSygnalyKs), and the drawing primitives the light signals share with
// them: the lamp disc, the slash indicator of the W24 lamp, the warning plate and the placement on
// a signal gantry.
#include <cstdint>
#include <string>

#include "planview/MiejsceElementu.h"

namespace lumo {

// ---- The live state of an arm or disc signal, as the engine keeps it ----
// Lamp k (1..3): its shown colour code, and whether it is drawn dark (its lamp timer runs).
int KodLampyKs(const TSygnalKs& s, int k);
bool CiemnaLampaKs(const TSygnalKs& s, int k);
// The flash phase of codes 2, 4 and 6, and that of code 9 (ms within the simulated second).
int FazaKs(const TSygnalKs& s);
int Faza9Ks(const TSygnalKs& s);
// The aspect code the drivers read, as a signed number (shown in debug labels).
int ZnakKs(const TSygnalKs& s);
// The colour lamp k shows at the clock `czas`.
TKolor KolorLampyKs(double czas, const TSygnalKs& s, int k);

// ---- Shared primitives (local points of the signal's frame m) ----
// The point (u, v) of a part turned by `kat` about the pivot at p = `os`: at 0 the part keeps its
// drawn position; a growing angle turns its right-hand end toward the mast's top.
TPq Obrocony(double os, double kat, double u, double v);
// A disc of radius 0.6 at (p, q) filled with `kolor`, outlined with the current pen; its pixel
// box runs from the centre less Round(0.6 s) to the centre plus Floor(0.6 s) + 1.
void TarczaLampy(TWidokPlanu& w, const TMiejsce& m, double p, double q, TKolor kolor);
// A circle of radius r about (p, q) in the current pen and brush; its pixel box runs from the
// centre less Floor(r s) to the centre plus Ceil(r s) + 1.
void Okrag(TWidokPlanu& w, const TMiejsce& m, double p, double q, double r);
// The slash indicator at p0: a black square 0.8 by 0.8 with a stroke, white while its lamp shows
// code 10 (`swieci`), dark grey otherwise. Leaves the pen black, width 1, and the brush black.
void WskaznikUkosny(TWidokPlanu& w, const TMiejsce& m, double p0, bool swieci);
// The warning plate: a black rectangle 1.7 long and 1.2 wide from p0, shifted across by q0, with
// four white triangles pointing at its centre. Leaves the brush white.
void TablicaOstrzegawcza(TWidokPlanu& w, const TMiejsce& m, double p0, double q0);
// The place of a signal hung on gantry g: `przesuniecie` units out along the beam (its sign
// chooses the facing), its own local point p = `doBelki` lying on the beam.
TMiejsce NaBramce(const TBramka& g, double przesuniecie, double doBelki);
// A decimal for debug labels: at most four decimal places, no trailing zeros.
std::string LiczbaEtykiety(double x);

// ---- The arm and disc signals ----
// One signal's drawing state while its shape is drawn.
struct TRysSemafora {
  TWidokPlanu& w;
  const TSygnalKs& s;
  const TSRK& srk;
  TMiejsce m;        // base point and heading; the gantry types replace them
  int T = 0;         // type 0..255 after the cross flag is taken off
  bool krzyz = false;
  int V = 0;         // lamp variant
  double pos = 0;    // arm position -2..2
};

// The shape of type r.T (0..13): types 0 to 5 arm signals, 6 to 9 discs, 10 to 13 plates and
// boards. Gantry types move r.m onto their gantry, which the caller has checked exists. Leaves
// the pen black, width 1.
void KsztaltSemafora(TRysSemafora& r);

// Every arm or disc signal on layer `warstwa` near the view: its shape, plate and label. A signal
// naming a gantry that does not exist is skipped.
void RysujSemafory(TWidokPlanu& w, const TSRK& srk, int warstwa);

}  // namespace lumo
