#pragma once
// Large pictures drawn whole at once (the terrain's picture, remade at each change of the view's
// size) in memory the system may back with 2 MiB pages: a picture of two megabytes is then filled
// after one or two page faults, not five hundred, each of which costs microseconds on a virtual
// machine. Where the system has no such pages to give, the memory is ordinary pages as before. A
// picture of a megabyte or more takes whole large pages: up to 2 MiB more than its bytes.
#include <QImage>
#include <QSize>

namespace lumo {

// A picture of `rozmiar` pixels and `format`, its contents undefined as QImage(size, format)
// leaves them; an empty size gives a null picture. It is an ordinary QImage in every other
// respect (copies share it until written, as always).
QImage NowyDuzyObraz(QSize rozmiar, QImage::Format format);

}  // namespace lumo
