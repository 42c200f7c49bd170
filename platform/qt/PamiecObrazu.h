#pragma once
// Large pictures drawn whole at once (the terrain's picture, remade at each change of the view's
// size; the panels' and the timetable sheet's) in the memory of platform/PamiecDuza.h: a picture
// of a megabyte or more on large pages where the system gives them, ordinary memory otherwise.
#include <QImage>
#include <QSize>

namespace lumo {

// A picture of `rozmiar` pixels and `format`, its contents undefined as QImage(size, format)
// leaves them; an empty size gives a null picture. It is an ordinary QImage in every other
// respect (copies share it until written, as always).
QImage NowyDuzyObraz(QSize rozmiar, QImage::Format format);

}  // namespace lumo
