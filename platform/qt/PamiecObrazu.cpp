#include "platform/qt/PamiecObrazu.h"

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace lumo {

namespace {

#if defined(__linux__)
constexpr size_t DuzaStrona = size_t(2) << 20;

struct TObszar {
  void* poczatek;
  size_t dlugosc;
};

void Zwolnij(void* info) {
  auto* o = static_cast<TObszar*>(info);
  munmap(o->poczatek, o->dlugosc);
  delete o;
}

// The picture's bytes from a mapping of their own that starts on a large page's boundary and
// holds whole large pages: a tail of ordinary pages would be faulted page by page again at every
// new picture, where ordinary memory freed by the last one would have been reused.
uchar* Przydziel(size_t bajty, TObszar*& obszar) {
  const size_t dlugosc = (bajty + DuzaStrona - 1) / DuzaStrona * DuzaStrona;
  // Mapped larger by a page's worth, then the parts before the boundary and after the end given back.
  void* p = mmap(nullptr, dlugosc + DuzaStrona, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  const auto adres = reinterpret_cast<uintptr_t>(p);
  const uintptr_t poczatek = (adres + DuzaStrona - 1) & ~(uintptr_t(DuzaStrona) - 1);
  if (poczatek > adres) munmap(p, poczatek - adres);
  const uintptr_t koniec = poczatek + dlugosc, koniecMapy = adres + dlugosc + DuzaStrona;
  if (koniecMapy > koniec) munmap(reinterpret_cast<void*>(koniec), koniecMapy - koniec);
  auto* bity = reinterpret_cast<uchar*>(poczatek);
  // Only a hint: without large pages to give the memory stays as it is.
  madvise(bity, dlugosc, MADV_HUGEPAGE);
  obszar = new TObszar{bity, dlugosc};
  return bity;
}
#endif

}  // namespace

QImage NowyDuzyObraz(QSize rozmiar, QImage::Format format) {
#if defined(__linux__)
  if (!rozmiar.isEmpty() && format != QImage::Format_Invalid) {
    const int bity = QImage::toPixelFormat(format).bitsPerPixel();
    // Rows padded to 32 bits, as QImage lays out its own.
    const qsizetype wiersz = ((qsizetype(rozmiar.width()) * bity + 31) / 32) * 4;
    const size_t bajty = size_t(wiersz) * size_t(rozmiar.height());
    // Below a megabyte, ordinary memory serves as well, and no more than half of the large pages
    // is left unused.
    if (bajty >= DuzaStrona / 2) {
      TObszar* obszar = nullptr;
      if (uchar* dane = Przydziel(bajty, obszar)) {
        QImage obraz(dane, rozmiar.width(), rozmiar.height(), wiersz, format, Zwolnij, obszar);
        if (!obraz.isNull()) return obraz;
        // A picture Qt would not make of these bytes never takes them over.
        Zwolnij(obszar);
      }
    }
  }
#endif
  return QImage(rozmiar, format);
}

}  // namespace lumo
