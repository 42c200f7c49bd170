#pragma once
// Messages for the user: (title, text) pairs queued by every part of the program and shown one at
// a time by the main window's own timer, never from inside a simulation tick.
#include <string>

namespace lumo {

struct TKomunikat {
  std::string Tytul;
  std::string Tekst;
  bool operator==(const TKomunikat&) const = default;
};

// The entry that asks for the dispatcher's surname instead of showing a message box.
inline constexpr const char* TytulUstawNazwisko = "ustawnazwisko";

}  // namespace lumo
