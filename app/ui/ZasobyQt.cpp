#include "app/ui/ZasobyQt.h"

#include <QFile>

namespace lumo {

std::optional<std::vector<uint8_t>> TZasobyQt::Czytaj(const std::string& nazwa) const {
  if (nazwa.empty() || nazwa.find('/') != std::string::npos) return std::nullopt;
  for (const char* rozszerzenie : {"", ".txt", ".png", ".bmp", ".wav", ".sav"}) {
    QFile plik(QStringLiteral(":/dane/") + QString::fromStdString(nazwa) +
               QString::fromLatin1(rozszerzenie));
    if (!plik.open(QIODevice::ReadOnly)) continue;
    const QByteArray bajty = plik.readAll();
    // Taken as bytes, so the copy is one block's, not a conversion of each char.
    const auto* p = reinterpret_cast<const uint8_t*>(bajty.constData());
    return std::vector<uint8_t>(p, p + bajty.size());
  }
  return std::nullopt;
}

}  // namespace lumo
