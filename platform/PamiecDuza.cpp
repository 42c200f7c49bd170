#include "platform/PamiecDuza.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#endif

// A checking allocator (AddressSanitizer) keeps a heap of its own: the C library's settings would
// not reach it.
#if defined(__SANITIZE_ADDRESS__)
#define LUMO_STERTA_SPRAWDZANA 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMO_STERTA_SPRAWDZANA 1
#endif
#endif

namespace lumo {

#if defined(__linux__)
namespace {
constexpr size_t DuzaStrona = size_t(2) << 20;
}

// A mapping of its own holding whole large pages: a tail of ordinary pages would be faulted page by
// page again at every new picture, where ordinary memory freed by the last one would be reused.
TPamiecDuza PrzydzielPamiecDuza(size_t bajty) {
  if (bajty < ProgPamieciDuzej || bajty > (size_t(1) << 40)) return {};
  const size_t dlugosc = (bajty + DuzaStrona - 1) / DuzaStrona * DuzaStrona;
  // Mapped larger by a page's worth, then the parts before the boundary and after the end given back.
  void* p = mmap(nullptr, dlugosc + DuzaStrona, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return {};
  const auto adres = reinterpret_cast<uintptr_t>(p);
  const uintptr_t poczatek = (adres + DuzaStrona - 1) & ~(uintptr_t(DuzaStrona) - 1);
  if (poczatek > adres) munmap(p, poczatek - adres);
  const uintptr_t koniec = poczatek + dlugosc, koniecMapy = adres + dlugosc + DuzaStrona;
  if (koniecMapy > koniec) munmap(reinterpret_cast<void*>(koniec), koniecMapy - koniec);
  auto* b = reinterpret_cast<uint8_t*>(poczatek);
  // Only a hint: without large pages to give the memory stays as it is.
  madvise(b, dlugosc, MADV_HUGEPAGE);
  return {b, dlugosc};
}

void ZwolnijPamiecDuza(const TPamiecDuza& p) {
  if (p.bajty) munmap(p.bajty, p.dlugosc);
}

#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33) && !defined(LUMO_STERTA_SPRAWDZANA)
namespace {
// The heap's pages below this address have been written, by the program or ahead of it; 0: the
// heap was not readied, or the system cannot write pages ahead.
uintptr_t zapisanaDo = 0;
uintptr_t strona = 4096;
}  // namespace

void PrzygotujSterte() {
  constexpr size_t Krok = size_t(32) << 20;
  mallopt(M_MMAP_THRESHOLD, int(Krok));
  mallopt(M_TRIM_THRESHOLD, int(2 * Krok));
  mallopt(M_TOP_PAD, int(Krok));
  // One block larger than the free end of the heap makes it grow now, by the step; freed, it is the
  // free end again. volatile: the compiler would drop a block that is freed unused.
  const auto poczatek = reinterpret_cast<uintptr_t>(sbrk(0));
  void* volatile blok = malloc(mallinfo2().keepcost + (size_t(1) << 20));
  free(blok);
  const auto koniec = reinterpret_cast<uintptr_t>(sbrk(0));
  const uintptr_t od = (poczatek + DuzaStrona - 1) & ~(uintptr_t(DuzaStrona) - 1);
  const uintptr_t doKonca = koniec & ~(uintptr_t(DuzaStrona) - 1);
  // Only a hint, as for the pictures; where the heap could not grow this way there is nothing to mark.
  if (doKonca > od) madvise(reinterpret_cast<void*>(od), doKonca - od, MADV_HUGEPAGE);
  // What lies below the break as it was had been written before the program's main began.
  strona = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  zapisanaDo = poczatek & ~(strona - 1);
}

size_t PrzygotujStronySterty(size_t najwiecej) {
  if (zapisanaDo == 0) return 0;
  auto koniec = reinterpret_cast<uintptr_t>(sbrk(0));
  // The top given back to the system is fresh again when the heap grows there.
  zapisanaDo = std::min(zapisanaDo, koniec & ~(strona - 1));
  // keepcost: the free top of the main heap, which ends at the break.
  const size_t wolnyKoniec = mallinfo2().keepcost;
  const uintptr_t cel = koniec - wolnyKoniec + ZapasSterty;
  if (cel <= zapisanaDo) return 0;
  if (najwiecej == 0) return cel - zapisanaDo;
  if (cel > koniec) {
    // Grown now, as PrzygotujSterte grows it, rather than by the tick that would need it.
    void* volatile blok = malloc(wolnyKoniec + ZapasSterty);
    free(blok);
    koniec = reinterpret_cast<uintptr_t>(sbrk(0));
  }
  const uintptr_t doKonca = std::min({cel, koniec, zapisanaDo + najwiecej});
  if (doKonca <= zapisanaDo) return cel - zapisanaDo;
  // Pages written as a write would, their contents left as they are (zero, or the program's).
  if (madvise(reinterpret_cast<void*>(zapisanaDo), doKonca - zapisanaDo, MADV_POPULATE_WRITE) != 0) {
    zapisanaDo = 0;
    return 0;
  }
  zapisanaDo = (doKonca + strona - 1) & ~(strona - 1);
  return cel > zapisanaDo ? cel - zapisanaDo : 0;
}
#else
void PrzygotujSterte() {}
size_t PrzygotujStronySterty(size_t) { return 0; }
#endif
#else
TPamiecDuza PrzydzielPamiecDuza(size_t) { return {}; }
void PrzygotujSterte() {}
size_t PrzygotujStronySterty(size_t) { return 0; }
void ZwolnijPamiecDuza(const TPamiecDuza&) {}
#endif

}  // namespace lumo
