#pragma once
// Coupled pairs of switches or derailers. A pair is worked through its lower index: that record
// holds the pair's drive state, and every blade move is copied to the partner.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace lumo {

// Element n lies outside its table.
template <typename T>
bool PozaTablica(const std::vector<T>& tab, int32_t n) {
  return n < 0 || n >= static_cast<int32_t>(tab.size());
}

// The partner of element n (in its table), or -1 when it has none or names one outside the table.
template <typename T>
int32_t PartnerPary(const std::vector<T>& tab, int32_t n) {
  const int32_t p = tab[n].Para;
  return (p < 0 || p >= static_cast<int32_t>(tab.size()) || p == n) ? -1 : p;
}

// The index through which element n is worked: the lower index of its pair; -1 out of range.
template <typename T>
int32_t GlownyPary(const std::vector<T>& tab, int32_t n) {
  if (PozaTablica(tab, n)) return -1;
  const int32_t p = PartnerPary(tab, n);
  return p < 0 ? n : std::min(n, p);
}

}  // namespace lumo
