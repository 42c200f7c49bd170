#include "platform/Zasoby.h"

#include "platform/Pliki.h"

namespace lumo {

std::optional<std::string> IZasoby::CzytajTekst(const std::string& nazwa) const {
  auto d = Czytaj(nazwa);
  if (!d) return std::nullopt;
  return std::string(d->begin(), d->end());
}

std::optional<std::vector<uint8_t>> TZasobyKatalogu::Czytaj(const std::string& nazwa) const {
  // A resource lives inside the folder: a name that could leave it is not one.
  if (nazwa.empty() || nazwa.front() == '/' || nazwa.find("..") != std::string::npos) return std::nullopt;
  static const char* const rozszerzenia[] = {"", ".txt", ".png", ".bmp", ".wav", ".sav"};
  for (const char* r : rozszerzenia) {
    if (auto d = CzytajPlik(katalog_ + "/" + nazwa + r)) return d;
  }
  return std::nullopt;
}

}  // namespace lumo
