#include "app/ui/ZasobyQt.h"

#include <QFile>

namespace lumo {

std::optional<std::vector<uint8_t>> TZasobyQt::Czytaj(const std::string& nazwa) const {
  if (nazwa.empty() || nazwa.find('/') != std::string::npos) return std::nullopt;
  for (const char* rozszerzenie : {"", ".txt", ".png", ".bmp", ".wav", ".sav"}) {
    QFile plik(QStringLiteral(":/dane/") + QString::fromStdString(nazwa) +
               QString::fromLatin1(rozszerzenie));
    if (!plik.open(QIODevice::ReadOnly)) continue;
    QByteArray bajty = plik.readAll();
    return std::vector<uint8_t>(bajty.begin(), bajty.end());
  }
  return std::nullopt;
}

}  // namespace lumo
