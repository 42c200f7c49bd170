#pragma once
// The engine's 10 ms timer put to sleep while time stands and nothing is due (TStacja::
// NicNieNalezy) for half a second of ticks, and woken by whatever the user does in the program
// (a key, the mouse, a window shown or resized). Waking makes one tick at once, before the user's
// action reaches its widget, so the engine measures its next step from that moment as it would
// from the tick the running timer would have made: a slider moved off stop gives the next tick a
// step of 10 ms, never the whole time slept.
#include <QObject>
#include <functional>

class QTimer;

namespace lumo {

class TStacja;

class TUsypianieSilnika : public QObject {
 public:
  // `tik`: the window's tick, as the timer makes it. Watches the whole application's events.
  TUsypianieSilnika(QTimer& timer, TStacja& stacja, std::function<void()> tik, QObject* rodzic);

  // After every tick of the timer: counts the quiet ticks and stops the timer after enough.
  void PoTiku();
  // Ticks at once and starts the timer again, when it sleeps.
  void Obudz();
  bool Uspiony() const { return uspiony_; }

  // The quiet ticks before the timer stops.
  static constexpr int CichychTikow = 50;

 protected:
  bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

 private:
  QTimer& timer_;
  TStacja& stacja_;
  std::function<void()> tik_;
  int cichych_ = 0;
  bool uspiony_ = false;
};

}  // namespace lumo
