#include "app/ui/ZasobyQt.h"

#include <QByteArray>
#include <QResource>

namespace lumo {

std::optional<std::vector<uint8_t>> TZasobyQt::Czytaj(const std::string& nazwa) const {
  auto b = CzytajBajty(nazwa);
  if (!b) return std::nullopt;
  return std::vector<uint8_t>(b->begin(), b->end());
}

std::optional<TBajty> TZasobyQt::CzytajBajty(const std::string& nazwa) const {
  if (nazwa.empty() || nazwa.find('/') != std::string::npos) return std::nullopt;
  for (const char* rozszerzenie : {"", ".txt", ".png", ".bmp", ".wav", ".sav"}) {
    const QResource zasob(QStringLiteral(":/dane/") + QString::fromStdString(nazwa) +
                          QString::fromLatin1(rozszerzenie));
    // A folder has no bytes of its own.
    if (!zasob.isValid() || !zasob.data()) continue;
    // Embedded uncompressed, the bytes lie in the program's read-only data for as long as it runs.
    if (zasob.compressionAlgorithm() == QResource::NoCompression)
      return TBajty::Trwale(reinterpret_cast<const uint8_t*>(zasob.data()), size_t(zasob.size()));
    const QByteArray bajty = zasob.uncompressedData();
    const auto* p = reinterpret_cast<const uint8_t*>(bajty.constData());
    return TBajty(std::vector<uint8_t>(p, p + bajty.size()));
  }
  return std::nullopt;
}

}  // namespace lumo
