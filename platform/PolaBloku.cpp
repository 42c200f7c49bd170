/*
 * Holds the out-of-line parts of the block writer and reader: handing a field's description to the
 * map, and the reader's checks, whose refusals all end in one throwing function.
 */
#include "platform/PolaBloku.h"

#include <stdexcept>

#include "platform/Tekst.h"

namespace lumo {

// Uses mapa_ unchecked, so callers test it for null first.
void TZapisBloku::Opisz(const void* adres, size_t od, size_t rozmiar, IMapaPol::TRodzaj rodzaj, bool calkowita,
                        bool zeZnakiem, bool ograniczona, double min, double max) {
  IMapaPol::TPole p;
  p.Od = od;
  p.Rozmiar = rozmiar;
  p.Rodzaj = rodzaj;
  p.Calkowita = calkowita;
  p.ZeZnakiem = zeZnakiem;
  p.Ograniczona = ograniczona;
  p.Min = min;
  p.Max = max;
  p.Adres = adres;
  mapa_->Pole(p);
}

// A handler that returns instead of throwing still ends in TBladStrumienia, so code after a
// refusal never runs.
void TOdczytBloku::Zglos(const std::string& tekst) const {
  if (odmowa_) odmowa_(tekst);
  throw TBladStrumienia(tekst);
}

void TOdczytBloku::Odmowa(std::string_view co) const { Zglos(std::string(co) + " w bloku " + blok_ + "."); }

void TOdczytBloku::Przekoduj(std::string_view cp1250, std::string& v) const {
  if (!Cp1250NaUtf8Scisle(cp1250, v)) Odmowa("Nieprawidłowy tekst");
}

void TOdczytBloku::Krotki(int rozmiar, std::string& v) {
  // A string[255] at the most: its length byte and 255 characters, as the writer allows.
  uint8_t pole[256];
  // Checked before reading, since a larger size would overrun pole.
  if (rozmiar < 2 || rozmiar > 256)
    throw std::invalid_argument("short string field of " + std::to_string(rozmiar) + " bytes");
  const size_t n = static_cast<size_t>(rozmiar);
  s_.Surowe(pole, n);
  // With rozmiar 65 the length may reach 64; a length of 3 leaves bytes 4 to 64 to be zero.
  const size_t dl = pole[0];
  if (dl > n - 1) Odmowa("Nieprawidłowy tekst");
  for (size_t i = 1 + dl; i < n; ++i)
    if (pole[i] != 0) Odmowa("Niezerowe bajty wypełnienia");
  Przekoduj(std::string_view(reinterpret_cast<const char*>(pole + 1), dl), v);
}

void TOdczytBloku::Zera(size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (s_.Byte() != 0) Odmowa("Niezerowe bajty wypełnienia");
}

}  // namespace lumo
