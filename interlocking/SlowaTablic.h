#pragma once
// The words of a table's text, split at any of the given separators.
#include <array>
#include <string_view>
#include <vector>

namespace lumo::tablice {

inline std::vector<std::string_view> Slowa(std::string_view s, std::string_view separatory = " ") {
  // The separators as a table of bytes: the tables' texts run to thousands of bytes at start, and
  // searching the separators' text for every byte was a search a byte.
  std::array<bool, 256> separator{};
  for (char c : separatory) separator[static_cast<unsigned char>(c)] = true;
  auto jest = [&separator](char c) { return separator[static_cast<unsigned char>(c)]; };
  std::vector<std::string_view> w;
  size_t p = 0;
  while (p < s.size()) {
    while (p < s.size() && jest(s[p])) ++p;
    size_t k = p;
    while (k < s.size() && !jest(s[k])) ++k;
    if (k > p) w.push_back(s.substr(p, k - p));
    p = k;
  }
  return w;
}

}  // namespace lumo::tablice
