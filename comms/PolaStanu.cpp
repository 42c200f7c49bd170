#include "comms/PolaStanu.h"

#include <array>

#include "comms/FormularzeRozkazow.h"
#include "platform/Tekst.h"

namespace lumo {

namespace {

// The text as read, or a refusal when code page 1250 would not write it back as the same bytes
// (its five unassigned bytes).
std::string Przekoduj(std::string_view bajty) {
  std::string utf8 = Cp1250NaUtf8(bajty);
  if (Utf8NaCp1250(utf8) != bajty) throw TOdmowaStanu("tekst ze znakiem spoza strony kodowej 1250");
  return utf8;
}

[[noreturn]] void OdmowaStanu(const std::string& tekst) { throw TOdmowaStanu(tekst); }

}  // namespace

TOdczytBloku CzytnikLacznosci(TOdczytStrumienia& s, const char* blok) {
  return TOdczytBloku(s, blok, 0.0, OdmowaStanu);
}

bool TCzytnikStanu::Flaga() {
  const uint8_t b = s_.Byte();
  if (b > 1) throw TOdmowaStanu("znacznik o wartości " + std::to_string(b));
  return b == 1;
}

int32_t TCzytnikStanu::Odliczanie() {
  const int32_t v = s_.Integer();
  if (v < 0) throw TOdmowaStanu("ujemne odliczanie " + std::to_string(v));
  return v;
}

std::string TCzytnikStanu::Tekst() { return Przekoduj(s_.StringBajty()); }

std::string TCzytnikStanu::KrotkiTekst() {
  std::array<uint8_t, RozmiarKrotkiegoTekstu> pole;
  s_.Surowe(pole.data(), pole.size());
  const size_t n = pole[0];
  if (n > pole.size() - 1) throw TOdmowaStanu("krótki tekst o długości " + std::to_string(n));
  for (size_t i = 1 + n; i < pole.size(); ++i)
    if (pole[i] != 0) throw TOdmowaStanu("niezerowe bajty za krótkim tekstem");
  return Przekoduj(std::string_view(reinterpret_cast<const char*>(pole.data() + 1), n));
}

uint8_t TCzytnikStanu::Pozycja(int pozycji) {
  const uint8_t b = s_.Byte();
  if (b >= pozycji && b != BrakPozycji) throw TOdmowaStanu("pozycja listy " + std::to_string(b));
  return b;
}

void TCzytnikStanu::Zera(size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (s_.Byte() != 0) throw TOdmowaStanu("niezerowe bajty zapasowe");
}

}  // namespace lumo
