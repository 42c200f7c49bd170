#pragma once
// The program as a desktop program: its version (set once, in CMake), its command line and the
// folders it writes to.
#include <QString>
#include <QStringList>

#include "app/core/Foldery.h"

namespace lumo {

// The version of this build, as CMake's project gives it.
QString WersjaProgramu();

// What the command line asks for: to start, or to print a text and end with a code.
struct TWierszPolecen {
  bool Uruchom = true;
  int Kod = 0;            // the exit code when not starting
  QString Wyjscie;        // for the standard output (help, version)
  QString Bledy;          // for the standard error (an option or argument not understood)
};
// `argumenty` as QCoreApplication::arguments() gives them, the program's name first. Qt's own
// options (-platform, -style, ...) have been taken out by QApplication before.
TWierszPolecen CzytajWierszPolecen(const QStringList& argumenty);

// What the program sets on its application object before it makes its window: its name, version
// and icon, and Qt's own texts in Polish.
void UstawProgram();

// The folders of the running program (app/core/Foldery.h): it knows the folder the build put it in.
TFoldery FolderyProgramu();

}  // namespace lumo
