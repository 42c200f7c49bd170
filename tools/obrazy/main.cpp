// Writes a picture of the scenario (PNG, as it is kept in data/) as the plain 24-bit bitmap the
// program carries: what the program would decode at start is done here once, at build time.
//   lumo_obraz_bmp <picture.png> <picture.bmp>
#include <cstdio>

#include "platform/ObrazBmp.h"
#include "platform/qt/ObrazyQt.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "użycie: %s <obraz.png> <obraz.bmp>\n", argv[0]);
    return 2;
  }
  const auto obraz = lumo::WczytajObrazZPliku(argv[1]);
  if (!obraz) {
    std::fprintf(stderr, "%s: nie można odczytać obrazu\n", argv[1]);
    return 1;
  }
  if (!lumo::ZapiszBmp(*obraz, argv[2])) {
    std::fprintf(stderr, "%s: nie można zapisać obrazu\n", argv[2]);
    return 1;
  }
  return 0;
}
