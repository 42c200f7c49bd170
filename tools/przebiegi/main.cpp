// Writes data/PRZEBIEGI.md (or the file given as the argument) from the interlocking's route
// tables: `cmake --build build --target przebiegi`.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "tools/przebiegi/TabelaPrzebiegow.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("użycie: lumo_gen_przebiegi <plik.md>\n", stderr);
    return 2;
  }
  const std::string tekst = lumo::TabelaPrzebiegowMd();
  std::ofstream plik(argv[1], std::ios::binary | std::ios::trunc);
  plik << tekst;
  plik.close();
  if (!plik) {
    std::fprintf(stderr, "nie udało się zapisać %s\n", argv[1]);
    return 1;
  }
  std::printf("zapisano %s\n", argv[1]);
  return 0;
}
