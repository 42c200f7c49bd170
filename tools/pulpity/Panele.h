#pragma once
// The four built-in panels: each a layout text and the pictures it is drawn on.
#include <QImage>
#include <string>

#include "tools/pulpity/Uklad.h"

namespace lumo::pulpity {

struct TPanel {
  TTekstUkladu tekst;
  QImage tlo;      // the background (sets the panel's size)
  QImage dodatki;  // animation frames, plates and caps (empty when the panel has none)
};

TPanel PanelKTE();     // the telephone set, 250 x 344
TPanel PanelRadio();   // the train-radio set, 229 x 73
TPanel PanelERP5();    // the level-crossing monitoring panel, 123 x 232
TPanel PanelPulpit();  // the station's control desk, 1559 x 571

// The colour the host replaces with the window's button face on the radio and crossing panels.
inline const QColor KolorOkna(0, 255, 128);

}  // namespace lumo::pulpity
