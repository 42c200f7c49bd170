#pragma once
// What a long headless run costs the process: resident memory and the heap in use, both in MiB.
// Set side by side they tell what the program holds from what the heap keeps free.
#include <malloc.h>
#include <unistd.h>

#include <fstream>

#include "platform/PamiecDuza.h"

namespace lumo::bench {

// The heap as the program readies it at its start, once, before the run builds anything: what a
// long run costs is then the program's own.
inline void SterteJakProgram() {
  static const bool gotowa = (PrzygotujSterte(), true);
  (void)gotowa;
}

// The heap's pages written ahead as the window's timers write them between ticks, a megabyte at a
// time: all there is to write, as a window that has ticked for a while has it.
inline void StronySterty() {
  while (PrzygotujStronySterty(size_t(1) << 20) > 0) {
  }
}

// Resident memory, from /proc/self/statm.
inline double PamiecRezydentna() {
  std::ifstream f("/proc/self/statm");
  long rozmiar = 0, rezydentna = 0;
  f >> rozmiar >> rezydentna;
  return rezydentna * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The heap's blocks in use, the big ones the allocator maps apart included.
inline double StertaWUzyciu() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<double>(m.uordblks + m.hblkhd) / (1024.0 * 1024.0);
}

}  // namespace lumo::bench
