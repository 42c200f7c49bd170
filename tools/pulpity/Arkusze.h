#pragma once
// The pictures shared by the panels: the dlight sheet "SZD", the slight and counter-digit sheet, the
// seals "PLOMBY", the hand pictures and cursors, and the plates and caps of the control desk.
#include <QColor>
#include <QImage>

namespace lumo::pulpity {

// Colours of the slight sheet: column c of a row is the lamp in colour c (dark in cell 2c, lit in
// cell 2c + 1).
enum KolorLampki { Czerwona = 0, Zielona = 1, Zolta = 2, Biala = 3, Niebieska = 4 };
// Rows of the slight sheet: round signal lamps, small round lamps, square device lamps.
enum WierszLampki { LampkaSygnalowa = 0, LampkaMala = 3, LampkaKwadratowa = 7 };

// Kinds (rows) of "SZD": a full straight lens across the module, a quarter of a diagonal from the
// left middle to the top middle, a half straight lens from the left edge to the middle, and a round
// lamp in the middle of the module.
enum RodzajModulu { ProstaPelna = 0, Skos = 1, ProstaPolowa = 5, LampaOkragla = 6 };
// Orientations used with them (the panel's picture transforms).
enum Orientacja {
  BezZmian = 0,
  Obrot180 = 2,
  OdbiciePoziome = 4,
  OdbiciePionowe = 6,
};

QImage ArkuszSZD();       // 185 x 555
QImage ArkuszLampek();    // the slight cells and the counter digits
QImage ArkuszPlomb();     // 250 x 31
QImage RekaWcisnieta();   // BHANDPULL, 17 x 23, pure red transparent
QImage RekaWyciagnieta(); // BHANDPUSH, 17 x 23
struct TKursor {
  QImage obraz;  // 32 x 32 with alpha
  int x = 0, y = 0;  // hot spot
};
TKursor KursorWcisniecia();  // CHANDPUSH
TKursor KursorWyciagniecia();  // CHANDPULL
// The plates and caps of the control desk (its extras picture): nine plates 95 x 52 at (95k, 0),
// four caps 11 x 11 at (855, 11r); pure blue is transparent.
QImage TabliczkiIKapturki();

// The colour of a lit lamp of the slight sheet.
QColor KolorSwiatla(int kolumna);

}  // namespace lumo::pulpity
