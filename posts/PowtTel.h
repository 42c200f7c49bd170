#pragma once

#include <string>

namespace lumo {

// A telegram a post repeats back, tagged so that it can be withdrawn.
struct TPowtTel {
  std::string Klucz;
  std::string Znacznik;  // up to 16 characters
  bool operator==(const TPowtTel&) const = default;
};

}  // namespace lumo
