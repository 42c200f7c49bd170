#pragma once
// What a fuzz target checks beyond "no crash": a failed check stops the run with a message, so
// libFuzzer keeps the input and the replay program fails its test.
#include <cstdio>
#include <cstdlib>

#define LUMO_SPRAWDZ(warunek)                                                             \
  do {                                                                                    \
    if (!(warunek)) {                                                                     \
      std::fprintf(stderr, "%s:%d: sprawdzenie nie powiodło się: %s\n", __FILE__, __LINE__, \
                   #warunek);                                                             \
      std::abort();                                                                       \
    }                                                                                     \
  } while (0)
