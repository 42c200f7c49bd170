#include "comms/ParyPowt.h"

#include "platform/Tekst.h"

namespace lumo {

bool TParyPowt::Dodaj(const std::string& klucz, const std::string& wartosc) {
  const std::string w = ObetnijZnaki(wartosc, 16);
  // Folding every letter to capitals compares as the case-blind comparison does; the key's length
  // goes first so that no key and value can run into another pair's.
  const std::string k = NaWielkie(klucz);
  if (!znane_.insert(std::to_string(k.size()) + ':' + k + NaWielkie(w)).second) return false;
  pary_.push_back({klucz, w});
  return true;
}

void TParyPowt::Wyczysc() {
  pary_.clear();
  znane_.clear();
}

}  // namespace lumo
