#include <QApplication>
#include <QIcon>
#include <cstdio>

#include "app/ui/Program.h"
#include "app/ui/TForm1.h"

int main(int argc, char** argv) {
  // The command line is read before the window system is asked for, so --help and --version
  // answer without a display.
  QStringList argumenty;
  for (int i = 0; i < argc; ++i) argumenty << QString::fromLocal8Bit(argv[i]);
  const lumo::TWierszPolecen w = lumo::CzytajWierszPolecen(argumenty);
  if (!w.Uruchom) {
    std::fputs(w.Wyjscie.toLocal8Bit().constData(), stdout);
    std::fputs(w.Bledy.toLocal8Bit().constData(), stderr);
    return w.Kod;
  }
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lumo"));
  QApplication::setApplicationVersion(lumo::WersjaProgramu());
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/lumo.png")));
  lumo::TForm1 okno;
  okno.show();
  return app.exec();
}
