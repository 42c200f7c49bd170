#pragma once
// The frame every plan-view shape is drawn in: one painting of the terrain onto a canvas at a view
// centre (CX, CY) and a scale (pixels per world unit), with the projection of world and local points
// to pixels, the visibility tests, the line helpers (range limit, clipping, chords, dashes), the lamp
// disc and the pen, brush and font settings of a classic window canvas.
//
// Frames:
// - world: x, y in world units (the layout's metres), y up; headings in radians from +x, counter-clockwise;
// - screen: integer pixels, origin top left, y down; W and H the canvas size;
// - an element's local frame at (x, y) with heading a: p along the heading, q across it, positive to
//   the right; the world point is (x + p cos a + q sin a, y + p sin a - q cos a).
// Every projection rounds half to even, once, on the final screen value, to a 64-bit integer; the
// canvas gets them through Px, which keeps them inside a range the canvas handles.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/Canvas.h"

namespace lumo {

struct TPunktPlanu {
  double x = 0, y = 0;
};

class TWidokPlanu {
 public:
  // The canvas keeps its pen, brush and font between the calls of one painting.
  TWidokPlanu(ICanvas& kanwa, float cx, float cy, float skala, double czas, bool debugmode);

  ICanvas& Bmp;
  const int W, H;        // canvas size in pixels
  const float CX, CY;    // view centre, world units
  const float Skala;     // pixels per world unit
  const double Czas;     // the simulated clock (days) the lamps flash by
  const bool Debugmode;  // hidden layers, debug labels and markers

  // --- Projection, with the view's arguments spelled out ---
  static int64_t EkranX(uint16_t w, float x, float cx, float cy, float s);
  static int64_t EkranY(uint16_t h, float y, float cx, float cy, float s);
  static int64_t EkranXObr(uint16_t w, float x, float y, float a, float p, float q, float cx, float cy,
                           float s);
  static int64_t EkranYObr(uint16_t h, float x, float y, float a, float p, float q, float cx, float cy,
                           float s);
  // The vector (X, Y) turned by a.
  static float ObrotX(float x, float y, float a);
  static float ObrotY(float x, float y, float a);
  // One coordinate of a cubic Bezier curve at t.
  static double Bezier(double p0, double c0, double c1, double p1, double t);
  static TPunktPlanu Bezier(const TPunktPlanu& p0, const TPunktPlanu& c0, const TPunktPlanu& c1,
                            const TPunktPlanu& p1, double t);
  // The world point of the local point (p, q) of an element at (x, y) with heading a.
  static TPunktPlanu Lokalny(double x, double y, double a, double p, double q);

  // --- Projection at this view ---
  int64_t EkranX(double x) const;
  int64_t EkranY(double y) const;
  int64_t EkranXObr(double x, double y, double a, double p, double q) const;
  int64_t EkranYObr(double x, double y, double a, double p, double q) const;
  // A 64-bit screen coordinate made safe for the canvas (far points are pulled in, never wrapped).
  static int Px(int64_t v);

  // --- Visibility ---
  // The box (world units) grown by `margines` on every side overlaps the view; touching counts.
  bool WidocznyProstokat(float minX, float minY, float maxX, float maxY, int margines) const;
  // Max(Max(W, H) / s, k) world units.
  double Zasieg(double k) const;
  // The point lies strictly closer than Zasieg(k) to the view centre.
  bool WZasiegu(double x, double y, double k) const;
  // Euclidean distance of a world point from the view centre.
  double Odleglosc(double x, double y) const;
  // Exactly Odleglosc(x, y) < r, the square root taken only when the point lies too near the
  // circle for the squares to tell.
  bool BlizejNiz(double x, double y, double r) const;

  // --- Lines (the caller sets the pen) ---
  // Between two screen points, clipped to the canvas; nothing when the clipped ends coincide.
  void RysujLinie(int64_t xa, int64_t ya, int64_t xb, int64_t yb);
  // Between two world points, only when both lie closer than 5000 pixels to the view centre.
  void RysujLinieWZasiegu(const TPunktPlanu& a, const TPunktPlanu& b);
  // A cubic Bezier curve as n chords between the points at t = i / n, each drawn as
  // RysujLinieWZasiegu; every point is worked out once, not once for each chord it ends.
  void RysujCieciwy(const TPunktPlanu& p0, const TPunktPlanu& c0, const TPunktPlanu& c1,
                    const TPunktPlanu& p1, int64_t n);
  // A straight piece, solid (dash 0) or dashed: dashes and gaps `dash` units long, the pattern
  // shifted by `faza` (fraction of a period); `dlugosc` is the piece's length in world units.
  void RysujOdcinek(const TPunktPlanu& a, const TPunktPlanu& b, double dash, double dlugosc,
                    double faza);
  // A cubic Bezier curve, solid (chords) or dashed as RysujOdcinek, each dash one chord.
  void RysujLuk(const TPunktPlanu& p0, const TPunktPlanu& c0, const TPunktPlanu& c1,
                const TPunktPlanu& p1, double dash, double dlugosc, double faza);
  // Canvas MoveTo/LineTo between two world points, without range test or clipping.
  void Kreska(const TPunktPlanu& a, const TPunktPlanu& b);
  // The same between two local points of an element at (x, y) with heading a.
  void KreskaObr(double x, double y, double a, double p1, double q1, double p2, double q2);

  // --- Lamps ---
  // The lamp colour (KolorLampy) and the red flasher (KolorMigania) at this painting's clock.
  TKolor KolorLampy(int kod, int faza, int faza9, bool ciemna) const;
  TKolor KolorMigania(int faza, int czestotliwosc) const;
  // A lamp disc of radius r pixels centred at (X, Y), outlined with the current pen; markers 11, 12
  // and 13 are grey discs crossed by a white band turned by a (radians).
  void RysujLampe(int64_t x, int64_t y, double r, double a, TKolor kolor);

  // --- Canvas state, as a window canvas keeps it ---
  void KolorPiora(TKolor k);
  void SzerokoscPiora(int w);  // 0 draws one pixel wide, as 1
  void StylPiora(TStylPiora s);
  void KolorPedzla(TKolor k);
  // A clear brush fills nothing and leaves text without a background; a solid brush paints it.
  void PedzelPelny(bool pelny);
  void KolorCzcionki(TKolor k);
  void RozmiarCzcionki(int punkty);

  // --- Text ---
  void Tekst(int64_t x, int64_t y, const std::string& t);
  int SzerokoscTekstu(const std::string& t);
  int WysokoscTekstu(const std::string& t);
  // The label placement most shapes use: centred on X, its top 6 pixels above Y.
  void Etykieta(int64_t x, int64_t y, const std::string& t);
  // Canvas Rectangle / Ellipse with 64-bit corners.
  void Prostokat(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
  void Elipsa(int64_t x1, int64_t y1, int64_t x2, int64_t y2);
};

}  // namespace lumo
