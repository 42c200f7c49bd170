#pragma once
// The program's application object. Qt's event loop cannot pass an exception on: one let out of
// a handler (a slot, a timer, a paint, a dialog's button) would end the program there and lose
// the running shift. notify() catches it around every event's dispatch and hands it to
// OnWyjatek (the main window: "error.sav" and a message, as after a failure of the main
// procedure); without a receiver it goes to the standard error. Either way the program goes on.
#include <QApplication>
#include <exception>
#include <functional>

namespace lumo {

class TAplikacja : public QApplication {
 public:
  TAplikacja(int& argc, char** argv);
  bool notify(QObject* odbiorca, QEvent* zdarzenie) override;

  // The exception (nullptr: one of no standard class) caught around an event's dispatch.
  std::function<void(const std::exception*)> OnWyjatek;
  // The running program's application object, or nullptr when it is another one (a test's).
  static TAplikacja* Biezaca();

 private:
  void Wyjatek(const std::exception* e);
};

}  // namespace lumo
