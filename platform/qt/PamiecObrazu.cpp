#include "platform/qt/PamiecObrazu.h"

#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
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

// The picture's bytes from a mapping of their own that starts on a large page's boundary. Whole
// large pages are asked for; a tail of more than half of one is rounded up to a whole one (at most
// a megabyte unused), a smaller tail is left to ordinary pages.
uchar* Przydziel(size_t bajty, TObszar*& obszar) {
  const auto strona = size_t(sysconf(_SC_PAGESIZE));
  size_t dlugosc = (bajty + strona - 1) / strona * strona;
  const size_t reszta = dlugosc % DuzaStrona;
  if (reszta > DuzaStrona / 2) dlugosc += DuzaStrona - reszta;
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
    // Below a large page's worth, ordinary memory serves as well.
    if (bajty >= DuzaStrona / 2) {
      TObszar* obszar = nullptr;
      if (uchar* dane = Przydziel(bajty, obszar))
        return QImage(dane, rozmiar.width(), rozmiar.height(), wiersz, format, Zwolnij, obszar);
    }
  }
#endif
  return QImage(rozmiar, format);
}

}  // namespace lumo
