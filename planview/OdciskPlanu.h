#pragma once
// The print of a terrain painting: everything the painting reads that can change while the
// simulation runs, gathered without working out a single figure. Two paintings with equal prints
// make the same canvas calls, so a view that keeps the print of the picture it shows need not
// draw again while the print stays the same.
//
// What it holds: the canvas size and the view; the count of layouts read and the length and place
// of every table the painting reads (the static fields change only with them); the bridge tracks
// with their bridges; the fields a state file brings back besides (where derailers and signs stand,
// the parent or gantry of a light signal); switch blades and clamps, derailer positions, the lamp
// codes and dark lamps of signals with the colour of each flashing lamp at the clock, arm
// positions, road-signal lamps, barrier booms; and of each train its name, axles, vehicles,
// couplings being worked and head and tail lamps. Debug drawing labels nearly every field of the
// engine: in debug mode no print is taken.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "planview/Silnik.h"

namespace lumo {

class TOdciskPlanu {
 public:
  // Takes the print of a painting of a canvas W x H centred on (cx, cy) at `skala` pixels per
  // world unit; none in debug mode.
  void Zbierz(const TSRK& srk, float cx, float cy, float skala, int W, int H);
  // Whether a print was taken (not in debug mode, nor before the first).
  bool Pewny() const { return pewny_; }
  void Zapomnij() {
    pewny_ = false;
    n_ = 0;
  }
  // Equal prints: both taken, and the same. A missing print equals nothing.
  bool operator==(const TOdciskPlanu& o) const {
    return pewny_ && o.pewny_ && n_ == o.n_ && std::memcmp(dane_.data(), o.dane_.data(), n_) == 0;
  }
  size_t Rozmiar() const { return n_; }

 private:
  // Appended field by field into a buffer kept from print to print (it grows only while the
  // simulation gains trains, vehicles or signs).
  template <typename T>
  void Dodaj(const T& v) {
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
    if (dane_.size() - n_ < sizeof v) Powieksz(sizeof v);
    std::memcpy(dane_.data() + n_, &v, sizeof v);
    n_ += sizeof v;
  }
  void Powieksz(size_t ile);
  void Bajty(const void* p, size_t ile);
  void Dodaj(const std::string& s);
  template <typename T>
  void Tablica(const std::vector<T>& t) {
    Dodaj(uint64_t(t.size()));
    Dodaj(reinterpret_cast<uintptr_t>(t.data()));
  }
  void Tor(const TOdcinek& o);
  void Miejsce(uint16_t tor, float t, bool odwrotnie, bool naTorze);

  std::vector<uint8_t> dane_;
  size_t n_ = 0;  // bytes of the print in dane_
  bool pewny_ = false;
};

}  // namespace lumo
