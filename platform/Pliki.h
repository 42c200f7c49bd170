#pragma once
// Whole-file reading and writing. Writing goes to a temporary file renamed into place, so a failed
// write never leaves a half-written file where the old one stood.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumo {

// The whole file, or nothing when it is missing, not a regular file or unreadable.
std::optional<std::vector<uint8_t>> CzytajPlik(const std::string& sciezka);
std::optional<std::string> CzytajPlikTekstowy(const std::string& sciezka);
// False when the file could not be written or stands read-only (see TylkoDoOdczytu).
bool ZapiszPlik(const std::string& sciezka, const void* dane, size_t n);
inline bool ZapiszPlik(const std::string& sciezka, const std::vector<uint8_t>& dane) {
  return ZapiszPlik(sciezka, dane.data(), dane.size());
}
// The file exists and may not be written: no write permission for this user, or, for a file of
// this user's own, its owner's write bit cleared (which counts even for the superuser).
bool TylkoDoOdczytu(const std::string& sciezka);
bool JestKatalog(const std::string& sciezka);
// Creates one folder level; true when the folder exists afterwards (made now or already there).
bool UtworzKatalog(const std::string& sciezka);

// Splits a text into lines on LF, dropping CR before it; a final empty line is not kept.
std::vector<std::string> PodzielNaLinie(const std::string& tekst);

}  // namespace lumo
