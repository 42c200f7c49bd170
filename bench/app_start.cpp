// The program's start as a whole process: from exec to the first tick of the engine's timer in
// the shown window, then out at once. Run as the program is run (the embedded scenario, the
// settings and saves folders the program finds), timed from outside beside `lumo --version`:
//
//   /usr/bin/time -f '%U %S' build/bench/app_start
//   /usr/bin/time -f '%U %S' build/app/ui/lumo --version
//
// With -platform offscreen it needs no display. The settings should hold a surname, or the first
// tick is preceded by the question for it.
#include <QApplication>
#include <QIcon>
#include <QTimer>
#include <cstdlib>

#include "app/ui/Program.h"
#include "app/ui/TForm1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lumo"));
  QApplication::setApplicationVersion(lumo::WersjaProgramu());
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/lumo.png")));
  lumo::TForm1 okno;
  // Connected after the window's own handler, so it runs once the first tick has been made;
  // what the program does at its end is no part of its start.
  QObject::connect(okno.TimerSilnika, &QTimer::timeout, &app, [] { std::_Exit(0); });
  okno.show();
  return app.exec();
}
