#pragma once
// The words of a table's text, split at any of the given separators.
#include <array>
#include <string_view>
#include <vector>

namespace lumo::tablice {

// Hands each word to `f` in order, keeping none: a reader that turns each word into an entry at
// once needs no list of them.
template <typename F>
void KazdeSlowo(std::string_view s, std::string_view separatory, F&& f) {
  // The separators as a table of bytes: the tables' texts run to thousands of bytes at start, and
  // searching the separators' text for every byte was a search a byte.
  std::array<bool, 256> separator{};
  for (char c : separatory) separator[static_cast<unsigned char>(c)] = true;
  auto jest = [&separator](char c) { return separator[static_cast<unsigned char>(c)]; };
  size_t p = 0;
  while (p < s.size()) {
    while (p < s.size() && jest(s[p])) ++p;
    size_t k = p;
    while (k < s.size() && !jest(s[k])) ++k;
    if (k > p) f(s.substr(p, k - p));
    p = k;
  }
}

inline std::vector<std::string_view> Slowa(std::string_view s, std::string_view separatory = " ") {
  std::vector<std::string_view> w;
  // No text has more words than half its bytes, rounded up: the list takes one block, where
  // growing it word by word took a new one at the 1st, 2nd, 3rd, 5th, 9th word.
  w.reserve((s.size() + 1) / 2);
  KazdeSlowo(s, separatory, [&w](std::string_view t) { w.push_back(t); });
  return w;
}

}  // namespace lumo::tablice
