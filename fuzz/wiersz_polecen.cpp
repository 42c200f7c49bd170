// The program's command line: the input is the arguments, separated by zero bytes, read as the
// system's text. Whatever they are, the answer is one of three: start (nothing printed), print
// help or version and end with 0, or refuse in the program's words and end with 2.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstring>

#include "app/ui/Program.h"
#include "fuzz/Sprawdz.h"

using namespace lumo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  QStringList argumenty{QStringLiteral("lumo")};
  const char* p = reinterpret_cast<const char*>(dane);
  size_t od = 0;
  for (size_t i = 0; i <= rozmiar; ++i)
    if (i == rozmiar || p[i] == '\0') {
      argumenty << QString::fromLocal8Bit(p + od, qsizetype(i - od));
      od = i + 1;
    }
  const TWierszPolecen w = CzytajWierszPolecen(argumenty);
  if (w.Uruchom) {
    LUMO_SPRAWDZ(w.Kod == 0 && w.Wyjscie.isEmpty() && w.Bledy.isEmpty());
  } else if (w.Kod == 0) {
    LUMO_SPRAWDZ(w.Bledy.isEmpty());
    LUMO_SPRAWDZ(w.Wyjscie.startsWith(QStringLiteral("Użycie: lumo")) ||
                 w.Wyjscie == QStringLiteral("lumo %1\n").arg(WersjaProgramu()));
  } else {
    LUMO_SPRAWDZ(w.Kod == 2 && w.Wyjscie.isEmpty());
    LUMO_SPRAWDZ(w.Bledy.startsWith(QStringLiteral("lumo: ")) &&
                 w.Bledy.endsWith(QStringLiteral("\nPomoc: lumo --help\n")));
  }
  return 0;
}
