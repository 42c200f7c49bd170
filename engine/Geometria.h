#pragma once
// Plane geometry of the layout: cubic Bezier curves (tracks, switch branches, decorations),
// their length and arc radius, the plane rotation, and the world-to-screen transforms of the plan
// view. Angles are radians from the x axis towards the y axis; the screen's y grows downwards.
#include <cstdint>

namespace lumo {

// One coordinate of the cubic Bezier curve p0, c1, c2, p3 at t.
float Bezier(float p0, float c1, float c2, float p3, float t);

// Length of the curve: the sum of the straight distances between the points at t = k / 100 and
// (k + 1) / 100, k = 0 .. 99.
float DlugoscKrzywej(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);

// Arc radius of a curve from its end points A, B and the direction angles of its end tangents
// (kat1 at A, kat2 at B): the normals through A and B are intersected and the radius is the mean
// distance from the crossing to A and B. Parallel tangents, or a radius of 10000 or more, give 0.
float PromienLuku(float ax, float ay, float kat1, float bx, float by, float kat2);
// The same for a Bezier curve, its end tangents taken along its control arms (P0 -> C1, C2 -> P3).
float PromienKrzywej(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3);

// The vector (x, y) turned by kat.
float ObrotX(float x, float y, float kat);
float ObrotY(float x, float y, float kat);

// Screen x (y) of a world x (y) for a view w (h) pixels wide (high), centred on (cx, cy), at s
// pixels per metre.
int64_t EkranX(uint16_t w, float x, float cx, float cy, float s);
int64_t EkranY(uint16_t h, float y, float cx, float cy, float s);
// Screen x (y) of the point (px, py) moved by the offset (r, q) turned by kat - pi/2.
int64_t EkranXObr(uint16_t w, float r, float q, float px, float py, float kat, float cx, float cy,
                  float s);
int64_t EkranYObr(uint16_t h, float r, float q, float px, float py, float kat, float cx, float cy,
                  float s);

}  // namespace lumo
