#pragma once
// What the dispatcher has heard on the telephone and must repeat back: (key, value) pairs in the
// order heard, each pair once whatever the case of its letters. A conversation may go on for a
// long time before the dispatcher repeats it back, so the pairs heard are also kept as
// case-folded keys in a hashed set: a new pair costs what its own text costs, not what the whole
// conversation does.
#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

namespace lumo {

struct TParaPowt {
  std::string Klucz;
  std::string Wartosc;
};

class TParyPowt {
 public:
  // Adds the pair, its value cut to 16 characters, unless it was heard already; true when added.
  bool Dodaj(const std::string& klucz, const std::string& wartosc);
  void Wyczysc();

  bool empty() const { return pary_.empty(); }
  size_t size() const { return pary_.size(); }
  const TParaPowt& operator[](size_t i) const { return pary_[i]; }
  std::vector<TParaPowt>::const_iterator begin() const { return pary_.begin(); }
  std::vector<TParaPowt>::const_iterator end() const { return pary_.end(); }

 private:
  std::vector<TParaPowt> pary_;
  std::unordered_set<std::string> znane_;  // the pairs heard, folded (see Dodaj)
};

}  // namespace lumo
