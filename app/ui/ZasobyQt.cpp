#include "app/ui/ZasobyQt.h"

#include <QByteArray>
#include <QResource>

namespace lumo {

std::optional<std::vector<uint8_t>> TZasobyQt::Czytaj(const std::string& nazwa) const {
  if (nazwa.empty() || nazwa.find('/') != std::string::npos) return std::nullopt;
  for (const char* rozszerzenie : {"", ".txt", ".png", ".bmp", ".wav", ".sav"}) {
    const QResource zasob(QStringLiteral(":/dane/") + QString::fromStdString(nazwa) +
                          QString::fromLatin1(rozszerzenie));
    // A folder has no bytes of its own.
    if (!zasob.isValid() || !zasob.data()) continue;
    // Embedded uncompressed, the bytes are taken where they lie, in one copy; a compressed one
    // is unpacked first.
    if (zasob.compressionAlgorithm() == QResource::NoCompression) {
      const auto* p = reinterpret_cast<const uint8_t*>(zasob.data());
      return std::vector<uint8_t>(p, p + zasob.size());
    }
    const QByteArray bajty = zasob.uncompressedData();
    const auto* p = reinterpret_cast<const uint8_t*>(bajty.constData());
    return std::vector<uint8_t>(p, p + bajty.size());
  }
  return std::nullopt;
}

}  // namespace lumo
