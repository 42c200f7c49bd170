#pragma once
// The binary stream of the state file: little endian, no padding between items.
// Strings are an Int32 length and that many cp1250 bytes; short strings are their whole fixed
// field (length byte first, unused bytes zero); raw records are written whole with padding zeroed.
// The reader never trusts the file: a count or length that runs past the bytes left is refused
// with `TBladStrumienia` before anything is allocated.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lumo {

class IMapaPol;

class TBladStrumienia : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TZapisStrumienia {
 public:
  TZapisStrumienia() = default;
  // Writes into a buffer taken over from an earlier stream: its bytes go, the room it had stays.
  // The old bytes are written over as the stream goes, never cleared first.
  explicit TZapisStrumienia(std::vector<uint8_t>&& bufor) : dane_(std::move(bufor)) {}

  void Integer(int32_t v) { Surowe(&v, 4); }
  void Cardinal(uint32_t v) { Surowe(&v, 4); }
  void Word(uint16_t v) { Surowe(&v, 2); }
  void SmallInt(int16_t v) { Surowe(&v, 2); }
  void Byte(uint8_t v) { Surowe(&v, 1); }
  void Boolean(bool v) { Byte(v ? 1 : 0); }
  void Single(float v) { Surowe(&v, 4); }
  void Double(double v) { Surowe(&v, 8); }
  // A UTF-8 text written as Int32 length + cp1250 bytes.
  void String(std::string_view utf8);
  // The same for bytes that are already cp1250 (or binary).
  void StringBajty(std::string_view bajty);
  // A short string field of `rozmiar` bytes (17, 33, 65 or 129): length byte, the cp1250 text cut
  // to rozmiar - 1 bytes, zeros after it.
  void ShortString(std::string_view utf8, int rozmiar);
  // A String written in pieces, for a text too long to be joined in memory first: PoczatekStringu
  // writes a length to be filled in and gives its place, DopiszDoStringu adds UTF-8 text, and
  // KoniecStringu fills the length in. The bytes are those of String over the joined text when
  // no character is split between two pieces.
  size_t PoczatekStringu();
  void DopiszDoStringu(std::string_view utf8);
  void KoniecStringu(size_t poczatek);
  // Raw bytes as they are.
  void Surowe(const void* p, size_t n) {
    if (n) std::memcpy(Miejsce(n), p, n);
  }
  // n zero bytes (padding).
  void Zera(size_t n) {
    if (n) std::memset(Miejsce(n), 0, n);
  }

  const std::vector<uint8_t>& Dane() const {
    dane_.resize(n_);
    return dane_;
  }
  std::vector<uint8_t> Zabierz() {
    dane_.resize(n_);
    n_ = 0;
    return std::move(dane_);
  }
  size_t Rozmiar() const { return n_; }
  // The bytes written from `od` on.
  std::span<const uint8_t> Zapisane(size_t od) const { return {dane_.data() + od, n_ - od}; }

  // Where the block writers on this stream tell what each field is and where it lies
  // (platform/PolaBloku.h); none by default.
  void UstawMape(IMapaPol* mapa) { mapa_ = mapa; }
  IMapaPol* Mapa() const { return mapa_; }

 private:
  // Room for n more bytes, taken as written: a state file is hundreds of thousands of small
  // items, and growing the vector item by item (insert, resize) cost more than the items did.
  uint8_t* Miejsce(size_t n) {
    if (dane_.size() - n_ < n) Powieksz(n);
    uint8_t* p = dane_.data() + n_;
    n_ += n;
    return p;
  }
  void Powieksz(size_t n);

  // The written bytes are the first n_; what lies beyond is room, left from an earlier stream or
  // zeroed by the vector's growth, and never handed out.
  mutable std::vector<uint8_t> dane_;
  size_t n_ = 0;
  IMapaPol* mapa_ = nullptr;
};

class TOdczytStrumienia {
 public:
  TOdczytStrumienia(const uint8_t* p, size_t n) : p_(p), n_(n) {}
  explicit TOdczytStrumienia(const std::vector<uint8_t>& v) : p_(v.data()), n_(v.size()) {}

  int32_t Integer() { return Wartosc<int32_t>(); }
  uint32_t Cardinal() { return Wartosc<uint32_t>(); }
  uint16_t Word() { return Wartosc<uint16_t>(); }
  int16_t SmallInt() { return Wartosc<int16_t>(); }
  uint8_t Byte() { return Wartosc<uint8_t>(); }
  bool Boolean() { return Byte() != 0; }
  float Single() { return Wartosc<float>(); }
  double Double() { return Wartosc<double>(); }
  // Int32 length + cp1250 bytes, as UTF-8. A length of 0 reads as empty; a negative length, or
  // one that runs past the end, is refused.
  std::string String();
  // The same, the bytes as they are.
  std::string StringBajty();
  // The same bytes where they lie in the stream's buffer, valid while it is.
  std::string_view StringWidok();
  // A short string field of `rozmiar` bytes, as UTF-8 (length byte clamped to the field).
  std::string ShortString(int rozmiar);
  void Surowe(void* p, size_t n);
  void Pomin(size_t n);
  // A list count: refused when negative or when `minRozmiarElementu` bytes per item (at least 1)
  // would run past the end of the stream.
  int32_t Licznik(size_t minRozmiarElementu = 1);

  size_t Pozostalo() const { return n_ - pos_; }
  size_t Pozycja() const { return pos_; }
  bool Koniec() const { return pos_ >= n_; }

 private:
  template <class T>
  T Wartosc() {
    T v;
    Surowe(&v, sizeof v);
    return v;
  }
  void Wymagaj(size_t n) const;

  const uint8_t* p_;
  size_t n_;
  size_t pos_ = 0;
};

}  // namespace lumo
