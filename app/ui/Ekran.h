#pragma once
// The room a window of the program has on its screen, and the scrolling of a window that needs
// more.
#include <QSize>

class QScreen;
class QScrollArea;
class QWidget;

namespace lumo {

// The screen `okno` stands on, else the primary one; null with no screen at all.
const QScreen* EkranOkna(const QWidget& okno);

// The screen's free area (the desktop's panels left out) less room for the frame a window manager
// draws round a window: the largest window seen whole there, frame and all. Unbounded with no
// screen.
QSize MiejsceNaOkno(const QScreen* ekran);

// `tresc` in a frameless scroll area that fills `okno`: all of it where the window is large enough,
// scrolled where it is smaller.
QScrollArea* ObszarPrzewijany(QWidget& okno, QWidget* tresc);

}  // namespace lumo
