#include "app/ui/KoniecLogu.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <memory>

namespace lumo {

void TrzymajKoniecLogu(QAbstractScrollArea* log) {
  QScrollBar* s = log->verticalScrollBar();
  // Whether the view stood at its end before the range changed: a range that grows under a view
  // at its end takes the view along; one the user scrolled up stays where he put it.
  auto naKoncu = std::make_shared<bool>(true);
  QObject::connect(s, &QScrollBar::valueChanged, log, [s, naKoncu](int v) { *naKoncu = v >= s->maximum(); });
  QObject::connect(s, &QScrollBar::rangeChanged, log, [s, naKoncu](int, int max) {
    // A range that shrank to where the view stands (a log emptied to be written anew) leaves it
    // at its end, though a view scrolled to the top saw its value unchanged.
    if (s->value() >= max) *naKoncu = true;
    if (*naKoncu) s->setValue(max);
  });
}

}  // namespace lumo
