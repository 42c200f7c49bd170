#include "platform/Strumien.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/Tekst.h"

namespace lumo {

static_assert(std::endian::native == std::endian::little, "the state file is little endian");

namespace {

const char* const kKoniec = "Nieoczekiwany koniec pliku stanu.";
const char* const kDlugoscTekstu = "Nieprawidłowa długość tekstu w pliku stanu.";
const char* const kLiczbaElementow = "Nieprawidłowa liczba elementów w pliku stanu.";

void SprawdzRozmiarPola(int rozmiar) {
  if (rozmiar < 2 || rozmiar > 256)
    throw std::invalid_argument("short string field of " + std::to_string(rozmiar) + " bytes");
}

}  // namespace

void TZapisStrumienia::Powieksz(size_t n) {
  // Within the room the vector has (a buffer handed back, or one Dane() cut to its bytes), it is
  // lengthened a page at a time: zeroing the whole room at once would cost a save a second pass
  // over bytes it then writes anyway. Beyond it, it doubles.
  const size_t potrzeba = n_ + n;
  if (potrzeba <= dane_.capacity())
    dane_.resize(std::min(dane_.capacity(), std::max(potrzeba, dane_.size() + 4096)));
  else
    dane_.resize(std::max({potrzeba, 2 * dane_.size(), size_t(256)}));
}

void TZapisStrumienia::StringBajty(std::string_view bajty) {
  if (bajty.size() > 0x7FFFFFFF) throw std::length_error("string too long for the state file");
  Integer(static_cast<int32_t>(bajty.size()));
  Surowe(bajty.data(), bajty.size());
}

void TZapisStrumienia::String(std::string_view utf8) {
  // Converted straight into the buffer behind a length filled in afterwards: no text of its own
  // for every string of the file.
  const size_t poczatek = n_;
  char* tekst = reinterpret_cast<char*>(Miejsce(4 + utf8.size()) + 4);
  n_ = poczatek + 4 + Utf8NaCp1250(utf8, tekst);
  KoniecStringu(poczatek);
}

size_t TZapisStrumienia::PoczatekStringu() {
  const size_t poczatek = n_;
  Integer(0);
  return poczatek;
}

void TZapisStrumienia::DopiszDoStringu(std::string_view utf8) {
  const size_t n = n_;
  char* tekst = reinterpret_cast<char*>(Miejsce(utf8.size()));
  n_ = n + Utf8NaCp1250(utf8, tekst);
}

void TZapisStrumienia::KoniecStringu(size_t poczatek) {
  const size_t n = n_ - poczatek - 4;
  if (n > 0x7FFFFFFF) throw std::length_error("string too long for the state file");
  const int32_t dlugosc = static_cast<int32_t>(n);
  std::memcpy(dane_.data() + poczatek, &dlugosc, 4);
}

void TZapisStrumienia::ShortString(std::string_view utf8, int rozmiar) {
  SprawdzRozmiarPola(rozmiar);
  const size_t pole = size_t(rozmiar - 1);
  if (utf8.size() <= pole) {
    // A character takes no more bytes in cp1250 than in UTF-8: a text that fits its field as
    // UTF-8 is converted straight into it.
    uint8_t* p = Miejsce(size_t(rozmiar));
    const size_t n = Utf8NaCp1250(utf8, reinterpret_cast<char*>(p + 1));
    p[0] = static_cast<uint8_t>(n);
    std::memset(p + 1 + n, 0, pole - n);
    return;
  }
  // cp1250 has one byte per character, so a cut by bytes is a cut at a character boundary.
  std::string b = Utf8NaCp1250(utf8);
  const size_t n = std::min(b.size(), pole);
  Byte(static_cast<uint8_t>(n));
  Surowe(b.data(), n);
  Zera(pole - n);
}

void TOdczytStrumienia::Wymagaj(size_t n) const {
  if (n > Pozostalo()) throw TBladStrumienia(kKoniec);
}

void TOdczytStrumienia::Surowe(void* p, size_t n) {
  Wymagaj(n);
  if (n) std::memcpy(p, p_ + pos_, n);
  pos_ += n;
}

void TOdczytStrumienia::Pomin(size_t n) {
  Wymagaj(n);
  pos_ += n;
}

std::string TOdczytStrumienia::StringBajty() { return std::string(StringWidok()); }

std::string_view TOdczytStrumienia::StringWidok() {
  int32_t n = Integer();
  if (n < 0 || size_t(n) > Pozostalo()) throw TBladStrumienia(kDlugoscTekstu);
  const std::string_view s(reinterpret_cast<const char*>(p_ + pos_), size_t(n));
  pos_ += size_t(n);
  return s;
}

std::string TOdczytStrumienia::String() { return Cp1250NaUtf8(StringBajty()); }

std::string TOdczytStrumienia::ShortString(int rozmiar) {
  SprawdzRozmiarPola(rozmiar);
  Wymagaj(size_t(rozmiar));
  const uint8_t* pole = p_ + pos_;
  size_t n = std::min<size_t>(pole[0], size_t(rozmiar - 1));
  pos_ += size_t(rozmiar);
  return Cp1250NaUtf8(std::string_view(reinterpret_cast<const char*>(pole + 1), n));
}

int32_t TOdczytStrumienia::Licznik(size_t minRozmiarElementu) {
  int32_t n = Integer();
  if (minRozmiarElementu == 0) minRozmiarElementu = 1;
  if (n < 0 || size_t(n) > Pozostalo() / minRozmiarElementu) throw TBladStrumienia(kLiczbaElementow);
  return n;
}

}  // namespace lumo
