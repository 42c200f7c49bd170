#pragma once
// The engine's 10 ms timer put to sleep while time stands and nothing is due (TStacja::
// NicNieNalezy) for half a second of ticks, and woken by whatever the user does in the program
// (a key, the mouse, a window shown or resized). Waking makes one tick at once, before the user's
// action reaches its widget, so the engine measures its next step from that moment as it would
// from the tick the running timer would have made: a slider moved off stop gives the next tick a
// step of 10 ms, never the whole time slept.
//
// At real time or slower with no train moving, the timer wakes only at each tenth of a simulated
// second (at most every 100 ms) and makes up the ticks since the last one, each standing for its
// own moment 10 ms after the one before: the simulation takes the same steps as under a timer
// that never slept, and the clock's seconds and the desk's blinking come on time. A train that
// moves, a faster speed or the user's action brings the 10 ms timer back (the user's action
// after the ticks due before it are made up).
#include <QObject>
#include <cstdint>
#include <functional>

class QTimer;

namespace lumo {

class TStacja;

// The engine's clock in the window: the clock given, except while made-up ticks run, when it
// stands at the moment the tick stands for. It remembers what it last told the engine, which is
// where the engine's next step starts.
class TZegarTikow {
 public:
  explicit TZegarTikow(std::function<int64_t()> zrodlo) : zrodlo_(std::move(zrodlo)) {}
  int64_t operator()() {
    ostatnio_ = naTik_ ? tik_ : zrodlo_();
    return ostatnio_;
  }
  int64_t Zrodlo() const { return zrodlo_(); }
  int64_t Ostatnio() const { return ostatnio_; }
  void Ustaw(int64_t t) {
    tik_ = t;
    naTik_ = true;
  }
  void Zwolnij() { naTik_ = false; }

 private:
  std::function<int64_t()> zrodlo_;
  int64_t ostatnio_ = 0, tik_ = 0;
  bool naTik_ = false;
};

class TUsypianieSilnika : public QObject {
 public:
  // `tik`: the window's tick, as the timer makes it; `zegar`: the engine's clock. Watches the whole
  // application's events.
  TUsypianieSilnika(QTimer& timer, TStacja& stacja, TZegarTikow& zegar, std::function<void()> tik, QObject* rodzic);

  // The timer's tick: one, or the ticks made up since the last one while the timer wakes seldom.
  void Tik();
  // After every tick of the timer: counts the quiet ticks and stops the timer after enough, and
  // sets how often it wakes.
  void PoTiku();
  // Ticks at once and starts the timer again, when it sleeps; makes up the ticks due, when it
  // wakes seldom, and brings the 10 ms timer back.
  void Obudz();
  bool Uspiony() const { return uspiony_; }
  bool Rzadko() const { return rzadko_; }
  // While a made-up tick runs: another one follows it in the same wake, so what it would show is
  // never seen (the time due already reaches past the next tick's moment).
  bool NastepnyNadrobiony() const { return nastepnyNadrobiony_; }
  // Called once a wake has made up its ticks: for what a made-up tick left unshown, the last tick
  // having ended the wake without showing it (the engine took no more).
  std::function<void()> PoNadrobieniu;

  // The quiet ticks before the timer stops.
  static constexpr int CichychTikow = 50;
  // The timer's length, and the most it sleeps while it wakes seldom.
  static constexpr int OkresMs = 10;
  static constexpr int NajdluzszySenMs = 100;
  // The most ticks one wake makes up: those of two of the longest sleeps.
  static constexpr int NajwiecejNadrobionych = 2 * NajdluzszySenMs / OkresMs;

 protected:
  bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

 private:
  // Real time or slower, not a single step, the engine's loop free and no train moving.
  bool Spokojnie() const;
  void Nadrob();
  // Real milliseconds to the next tenth of a simulated second.
  int DoNastepnegoMs() const;

  QTimer& timer_;
  TStacja& stacja_;
  TZegarTikow& zegar_;
  std::function<void()> tik_;
  int cichych_ = 0, spokojnych_ = 0;
  bool uspiony_ = false;
  bool rzadko_ = false;
  bool nadrabia_ = false;
  bool nastepnyNadrobiony_ = false;
};

}  // namespace lumo
