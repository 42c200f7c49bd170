#include "app/ui/UsypianieSilnika.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "app/core/TStacja.h"
#include "engine/TSRK.h"
#include "platform/Czas.h"

namespace lumo {

TUsypianieSilnika::TUsypianieSilnika(QTimer& timer, TStacja& stacja, TZegarTikow& zegar, std::function<void()> tik,
                                     QObject* rodzic)
    : QObject(rodzic), timer_(timer), stacja_(stacja), zegar_(zegar), tik_(std::move(tik)) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

void TUsypianieSilnika::Tik() {
  if (rzadko_)
    Nadrob();
  else
    tik_();
}

void TUsypianieSilnika::PoTiku() {
  if (!Spokojnie()) {
    spokojnych_ = 0;
    if (rzadko_) {
      rzadko_ = false;
      timer_.setInterval(OkresMs);
    }
  } else if (rzadko_ || ++spokojnych_ >= CichychTikow) {
    rzadko_ = true;
    timer_.setInterval(DoNastepnegoMs());
  }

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
  spokojnych_ = 0;
  if (rzadko_) {
    Nadrob();
    rzadko_ = false;
    timer_.setInterval(OkresMs);
  }
  if (!uspiony_) return;
  uspiony_ = false;
  timer_.start();
  tik_();
}

bool TUsypianieSilnika::Spokojnie() const {
  const TStacja& s = stacja_;
  const TSRK& srk = *s.SRK1;
  // The messages have a timer of their own, and an open box takes the user's events, which wake
  // this one.
  if (!(srk.Tempo > 0.0f && srk.Tempo <= 1.0f) || srk.KrokTrwa() || srk.PetlaZablokowana() || s.KrokPojedynczy)
    return false;
  for (int32_t n = 0; n < srk.LiczbaSkladow(); ++n)
    if (srk.PredkoscSkladu(n) != 0.0f) return false;
  return true;
}

void TUsypianieSilnika::Nadrob() {
  if (nadrabia_) return;
  nadrabia_ = true;
  // Each tick the running timer would have made, 10 ms after the one before, up to now. A tick the
  // engine did not take (its loop blocked, a step already running) ends it. After a stall far
  // longer than the sleep (the machine suspended, the process stopped) the rest goes in one
  // ordinary tick, as the running timer's next tick would take it, rather than a flood of ticks.
  int tikow = 0;
  while (zegar_.Zrodlo() - zegar_.Ostatnio() >= OkresMs) {
    if (++tikow > NajwiecejNadrobionych) {
      zegar_.Zwolnij();
      tik_();
      break;
    }
    const int64_t chwila = zegar_.Ostatnio() + OkresMs;
    zegar_.Ustaw(chwila);
    // The clock only moves on: time due past the next moment now is due after this tick too.
    nastepnyNadrobiony_ = zegar_.Zrodlo() - chwila >= OkresMs;
    tik_();
    nastepnyNadrobiony_ = false;
    if (zegar_.Ostatnio() != chwila) break;
  }
  zegar_.Zwolnij();
  nadrabia_ = false;
  if (PoNadrobieniu) PoNadrobieniu();
}

int TUsypianieSilnika::DoNastepnegoMs() const {
  const TSRK& srk = *stacja_.SRK1;
  // The simulated milliseconds a tick moves the clock, and those to the next tenth of a second.
  const int64_t krok = std::max<int64_t>(1, std::llround(OkresMs * static_cast<double>(srk.Tempo)));
  const int64_t reszta = 100 - std::llround(srk.Czas() * MsNaDobe) % 100;
  const int64_t tikow = std::clamp<int64_t>((reszta + krok - 1) / krok, 1, NajdluzszySenMs / OkresMs);
  const int64_t za = zegar_.Ostatnio() + tikow * OkresMs - zegar_.Zrodlo();
  return static_cast<int>(std::clamp<int64_t>(za, 1, NajdluzszySenMs));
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
