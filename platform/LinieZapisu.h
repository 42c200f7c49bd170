#pragma once
// A log's lines that keep count of how many of the first have stayed as they were since the
// last save's mark, so the save re-checks only those after them (a log holds thousands of lines
// by the week's end and grows at its end). Read as a vector; changed only through the operations
// below, each of which lowers the count to what it may have changed.
#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

namespace lumo {

template <class T>
class TLinieZapisu {
 public:
  operator const std::vector<T>&() const { return l_; }
  const std::vector<T>& Linie() const { return l_; }
  size_t size() const { return l_.size(); }
  bool empty() const { return l_.empty(); }
  const T& operator[](size_t i) const { return l_[i]; }
  const T& back() const { return l_.back(); }
  auto begin() const { return l_.begin(); }
  auto end() const { return l_.end(); }
  friend bool operator==(const TLinieZapisu& a, const std::vector<T>& b) { return a.l_ == b; }

  void push_back(T linia) { l_.push_back(std::move(linia)); }
  void pop_back() {
    l_.pop_back();
    Przytnij(l_.size());
  }
  void resize(size_t n) {
    l_.resize(n);
    Przytnij(n);
  }
  void clear() {
    l_.clear();
    Przytnij(0);
  }
  // Lines of a load: those equal to the lines standing count as unchanged.
  TLinieZapisu& operator=(std::vector<T>&& linie) {
    const size_t n = std::min(linie.size(), l_.size());
    size_t rowne = 0;
    while (rowne < n && linie[rowne] == l_[rowne]) ++rowne;
    Przytnij(rowne);
    l_ = std::move(linie);
    return *this;
  }

  // How many first lines are as they stood at the last mark.
  size_t Niezmienione() const { return std::min(niezmienione_, l_.size()); }
  // The same for the mark `znak` given by Oznacz: none when a mark was made since (by another
  // save, whose kept bytes are not the caller's).
  size_t Niezmienione(uint64_t znak) const { return znak == znak_ ? Niezmienione() : 0; }
  // A mark now; what it answers tells this mark from any other of any log. The mark is the
  // saves' bookkeeping, not the lines: a save that only reads the lines makes it.
  uint64_t Oznacz() const {
    niezmienione_ = l_.size();
    static std::atomic<uint64_t> znaki{0};
    return znak_ = ++znaki;
  }

 private:
  void Przytnij(size_t n) { niezmienione_ = std::min(niezmienione_, n); }

  std::vector<T> l_;
  mutable size_t niezmienione_ = 0;
  mutable uint64_t znak_ = 0;
};

}  // namespace lumo
