/*
 * Finds named resources as files of a folder, trying a fixed list of endings, and builds the byte
 * and text readers on top of the virtual Czytaj.
 */
#include "platform/Zasoby.h"

#include <filesystem>

#include "platform/Pliki.h"

namespace lumo {

std::optional<TBajty> IZasoby::CzytajBajty(const std::string& nazwa) const {
  auto d = Czytaj(nazwa);
  if (!d) return std::nullopt;
  return TBajty(std::move(*d));
}

std::optional<std::string> IZasoby::CzytajTekst(const std::string& nazwa) const {
  auto d = CzytajBajty(nazwa);
  if (!d) return std::nullopt;
  // The explicit size keeps zero bytes, and an empty resource gives an empty string, not nullopt.
  return std::string(reinterpret_cast<const char*>(d->data()), d->size());
}

namespace {

const char* const Rozszerzenia[] = {"", ".txt", ".png", ".bmp", ".wav", ".sav"};

// A resource lives inside the folder: a name that could leave it is not one.
bool NazwaZasobu(const std::string& nazwa) {
  // Two dots are refused anywhere, even in "a..b", while a subfolder such as "a/b" passes.
  return !nazwa.empty() && nazwa.front() != '/' && nazwa.find("..") == std::string::npos;
}

}  // namespace

std::optional<std::vector<uint8_t>> TZasobyKatalogu::Czytaj(const std::string& nazwa) const {
  if (!NazwaZasobu(nazwa)) return std::nullopt;
  for (const char* r : Rozszerzenia) {
    bool zaDuzy = false;
    if (auto d = CzytajPlik(katalog_ + "/" + nazwa + r, NajwiekszyZasob, &zaDuzy)) return d;
    if (zaDuzy) break;
  }
  return std::nullopt;
}

bool TZasobyKatalogu::ZaDuzy(const std::string& nazwa) const {
  if (!NazwaZasobu(nazwa)) return false;
  for (const char* r : Rozszerzenia) {
    std::error_code blad;
    const auto rozmiar = std::filesystem::file_size(katalog_ + "/" + nazwa + r, blad);
    // The first ending whose size can be read decides; a size equal to the bound is not too large.
    if (!blad) return rozmiar > NajwiekszyZasob;
  }
  return false;
}

}  // namespace lumo
