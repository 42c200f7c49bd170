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

// Writes ahead the heap's pages the program has not written yet, outside the ticks that would:
// from where PrzygotujSterte found the heap up to ZapasSterty past the start of the heap's free top
// (the heap grown first where it ends sooner), at most `najwiecej` bytes a call (0: only looks).
// On a virtual machine the first write of a page the system has never handed out before costs
// tens of microseconds, a 2 MiB page up to several milliseconds: a tick that took a fresh block of
// the heap, or one reserved long before and never written, paid it there, 5 to 9 ms in the
// window's longest ticks. Gives the bytes still to write. Nothing is written before
// PrzygotujSterte has readied the heap, where it does nothing, or where the system cannot write
// pages ahead; a heap given back to the system at its top is written again as it grows there.
// From the program's main thread, between ticks.
size_t PrzygotujStronySterty(size_t najwiecej);
inline constexpr size_t ZapasSterty = size_t(4) << 20;

}  // namespace lumo
