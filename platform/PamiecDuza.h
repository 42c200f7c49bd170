#pragma once
// Memory for large pictures written whole at once (a panel's background, the terrain's picture)
// that the system may back with 2 MiB pages: two megabytes are then written after one or two page
// faults, not five hundred, each of which costs microseconds on a virtual machine. Where the
// system has no such pages to give, the memory is ordinary pages. A block takes whole large pages:
// up to 2 MiB more than its bytes, so only blocks of a megabyte or more are taken this way.
#include <cstddef>
#include <cstdint>

namespace lumo {

// Bytes below which ordinary memory serves as well.
inline constexpr size_t ProgPamieciDuzej = size_t(1) << 20;

struct TPamiecDuza {
  uint8_t* bajty = nullptr;  // nullptr: none given (too small, another system, or refused)
  size_t dlugosc = 0;        // what ZwolnijPamiecDuza gives back
};

// A block of at least `bajty` bytes starting on a large page's boundary, its contents zero; none
// below ProgPamieciDuzej or where the system refuses (the caller then takes ordinary memory).
TPamiecDuza PrzydzielPamiecDuza(size_t bajty);
void ZwolnijPamiecDuza(const TPamiecDuza& p);

// Readies the program's heap before the window is built: it grows in steps of 32 MiB the system
// may back with 2 MiB pages, blocks up to 32 MiB come from it, and what is freed stays in it. The
// window's start writes some 7 MiB of fresh blocks (widgets, texts, tables, the window's own
// picture): on ordinary pages over a thousand page faults, each microseconds on a virtual machine;
// on large pages three or four. The threshold stays where it is set (the C library would
// otherwise raise it to the size of the largest block freed): a state file's load or save, blocks
// of some megabytes, is served from the heap and gives them back to it for the next one. This is
// the program's one setting of its heap. Call it once, first thing, from the program's main
// thread; it does nothing where the C library has no such settings or a checking allocator stands
// in for it.
void PrzygotujSterte();

}  // namespace lumo
