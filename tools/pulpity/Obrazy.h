#pragma once
// Drawing helpers of the panel picture generator: canvases, fonts, the white-keyed sprites of the
// lamp sheets and animation frames, and PNG output.
//
// The panels copy lamp cells and animation frames with pure white as the transparent colour, so a
// sheet must hold pure white exactly where nothing is to be drawn and never anywhere else. Shapes are
// therefore painted antialiased on a transparent sprite and then laid onto the sheet: a pixel at
// least half covered becomes opaque (blended over the colour the sprite is meant to sit on), the
// rest stays pure white.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <string>

namespace lumo::pulpity {

// A canvas of the given size filled with one colour (32-bit with alpha, not premultiplied).
QImage Plotno(int w, int h, QColor tlo = QColor(255, 255, 255));
// A fully transparent sprite.
QImage Duszek(int w, int h);
// A painter with antialiasing on (text and shapes).
void UstawMalarza(QPainter& p);

// A sans-serif font of a size given in pixels (the pictures do not depend on the screen's dpi).
QFont Czcionka(double piksele, bool gruba = false, bool waska = true);

// Lays the sprite onto `cel` at (x, y) as described above; `podklad` is the colour the sprite's
// half-covered edge pixels are blended with. No pixel written is pure white.
void NalozNaBiel(QImage& cel, const QImage& duszek, int x, int y, QColor podklad);

// Pure white pixels of `cel` become `kolor` (a picture that is not keyed must not carry stray
// transparent white where lamp cells land; used for backgrounds).
void UsunCzystaBiel(QImage& cel, QColor kolor = QColor(254, 254, 254));

// Writes the picture as a 24-bit PNG (alpha dropped) or, with `alfa`, as 32-bit with alpha.
// Throws std::runtime_error when the file cannot be written.
void ZapiszPng(const QImage& obraz, const std::string& sciezka, bool alfa = false);

// Text helpers: a line centred on (x, y), or left-aligned with its vertical middle at y.
void TekstSrodek(QPainter& p, double x, double y, const QString& tekst);
void TekstOdLewej(QPainter& p, double x, double y, const QString& tekst);
void TekstOdPrawej(QPainter& p, double x, double y, const QString& tekst);

// A round glass lamp lens: a dark rim and a body; when lit, the colour with a bright core.
void RysujKloszOkragly(QPainter& p, QPointF srodek, double promien, QColor kolor, bool swieci);

// Shades a colour by a factor (below 1 darker, above 1 lighter), clamped.
QColor Odcien(QColor c, double k);

}  // namespace lumo::pulpity
