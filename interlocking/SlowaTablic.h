#pragma once
// The words of a table's text, split at any of the given separators.
#include <string_view>
#include <vector>

namespace lumo::tablice {

inline std::vector<std::string_view> Slowa(std::string_view s, std::string_view separatory = " ") {
  std::vector<std::string_view> w;
  size_t p = 0;
  while (p < s.size()) {
    while (p < s.size() && separatory.find(s[p]) != std::string_view::npos) ++p;
    size_t k = p;
    while (k < s.size() && separatory.find(s[k]) == std::string_view::npos) ++k;
    if (k > p) w.push_back(s.substr(p, k - p));
    p = k;
  }
  return w;
}

}  // namespace lumo::tablice
