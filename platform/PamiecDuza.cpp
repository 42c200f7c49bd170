#include "platform/PamiecDuza.h"

#if defined(__linux__)
#include <sys/mman.h>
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
#else
TPamiecDuza PrzydzielPamiecDuza(size_t) { return {}; }
void ZwolnijPamiecDuza(const TPamiecDuza&) {}
#endif

}  // namespace lumo
