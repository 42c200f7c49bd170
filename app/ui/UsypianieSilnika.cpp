#include "app/ui/UsypianieSilnika.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include "app/core/TStacja.h"

namespace lumo {

TUsypianieSilnika::TUsypianieSilnika(QTimer& timer, TStacja& stacja, std::function<void()> tik, QObject* rodzic)
    : QObject(rodzic), timer_(timer), stacja_(stacja), tik_(std::move(tik)) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

void TUsypianieSilnika::PoTiku() {
  if (!stacja_.NicNieNalezy()) {
    cichych_ = 0;
    return;
  }
  if (++cichych_ < CichychTikow) return;
  timer_.stop();
  uspiony_ = true;
}

void TUsypianieSilnika::Obudz() {
  cichych_ = 0;
  if (!uspiony_) return;
  uspiony_ = false;
  timer_.start();
  tik_();
}

bool TUsypianieSilnika::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
  switch (zdarzenie->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::FocusIn:
    case QEvent::WindowStateChange:
    case QEvent::ApplicationStateChange:
      Obudz();
      break;
    case QEvent::Show:
    case QEvent::Resize:
      // A window's own; a widget inside one changes its size in any tick.
      if (obiekt->isWidgetType() && static_cast<QWidget*>(obiekt)->isWindow()) Obudz();
      break;
    default:
      break;
  }
  return QObject::eventFilter(obiekt, zdarzenie);
}

}  // namespace lumo
