#include "platform/qt/PamiecObrazu.h"

#include "platform/PamiecDuza.h"

namespace lumo {

namespace {

void Zwolnij(void* info) {
  auto* p = static_cast<TPamiecDuza*>(info);
  ZwolnijPamiecDuza(*p);
  delete p;
}

}  // namespace

QImage NowyDuzyObraz(QSize rozmiar, QImage::Format format) {
  if (!rozmiar.isEmpty() && format != QImage::Format_Invalid) {
    const int bity = QImage::toPixelFormat(format).bitsPerPixel();
    // Rows padded to 32 bits, as QImage lays out its own.
    const qsizetype wiersz = ((qsizetype(rozmiar.width()) * bity + 31) / 32) * 4;
    const TPamiecDuza pamiec = PrzydzielPamiecDuza(size_t(wiersz) * size_t(rozmiar.height()));
    if (pamiec.bajty) {
      auto* info = new TPamiecDuza(pamiec);
      QImage obraz(pamiec.bajty, rozmiar.width(), rozmiar.height(), wiersz, format, Zwolnij, info);
      if (!obraz.isNull()) return obraz;
      // A picture Qt would not make of these bytes never takes them over.
      Zwolnij(info);
    }
  }
  return QImage(rozmiar, format);
}

}  // namespace lumo
