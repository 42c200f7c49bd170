#pragma once
// The settings file in private-profile style: sections and keys found without regard to case,
// the caller's default for a missing key or file, values kept byte for byte, comments and order
// kept when writing, CRLF line ends. Values cross into the program as UTF-8: a value that is
// valid UTF-8 is taken as it is, anything else is read as cp1250; written values are cp1250.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Pliki.h"

namespace lumo {

class TPlikIni {
 public:
  explicit TPlikIni(std::string sciezka);
  ~TPlikIni();
  TPlikIni(const TPlikIni&) = delete;
  TPlikIni& operator=(const TPlikIni&) = delete;

  // True when the file existed and was read.
  bool Wczytany() const;
  // The file is past NajwiekszyPlikUstawien: it was not read (every key reads as missing), and
  // Zachowaj leaves it as it is rather than put the few keys written in its place.
  bool ZaDuzy() const;

  std::string CzytajTekst(const std::string& sekcja, const std::string& klucz,
                          const std::string& domyslny) const;
  // As a profile reads an integer: the default when the key is missing, else the leading
  // (signed) decimal digits of the value, 0 when there are none.
  int32_t CzytajCalkowita(const std::string& sekcja, const std::string& klucz, int32_t domyslna) const;
  bool JestKlucz(const std::string& sekcja, const std::string& klucz) const;

  void ZapiszTekst(const std::string& sekcja, const std::string& klucz, const std::string& wartosc);
  void ZapiszCalkowita(const std::string& sekcja, const std::string& klucz, int32_t wartosc);
  // Writes the whole file (temporary file renamed into place); false, with the reason, on failure.
  TWynikZapisu Zachowaj();

 private:
  struct Impl;
  std::unique_ptr<Impl> d_;
};

}  // namespace lumo
