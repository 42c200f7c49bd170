#include <QApplication>
#include <csignal>
#include <cstdio>

#include "app/core/TStacja.h"
#include "app/ui/KomunikatyQt.h"
#include "app/ui/Aplikacja.h"
#include "app/ui/Program.h"
#include "app/ui/TForm1.h"
#include "platform/PamiecDuza.h"

int main(int argc, char** argv) {
  // A save past the file-size limit (ulimit -f) would end the program on the signal the system
  // sends for it; ignored, the write fails with EFBIG and the save tells the user there is no room.
  std::signal(SIGXFSZ, SIG_IGN);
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
  lumo::PrzygotujSterte();
  // Qt's messages go to the event log from the start (no sound server, no runtime folder: the
  // terminal stays quiet).
  lumo::PrzechwycKomunikatyQt();
  lumo::TAplikacja app(argc, argv);
  lumo::UstawProgram();
  lumo::TForm1 okno;
  lumo::TStacja& stacja = okno.Stacja();
  lumo::PrzekazKomunikatyQt([&stacja](const std::string& tekst) { stacja.DodajLog("APP", tekst); });
  okno.show();
  const int kod = app.exec();
  lumo::PrzekazKomunikatyQt({});
  return kod;
}
