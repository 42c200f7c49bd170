#pragma once
// The event log: lines of text kept in memory, each stamped with the simulated time and a
// category, and the debug window's filtered view of them.
#include <algorithm>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// The event log's lines. Read as a vector; changed only through the operations below, which keep
// count of how many of the first lines have stayed as they were since the last save's mark, so
// the save re-checks only those after them (the log holds tens of thousands of lines by the
// week's end and grows at its end).
class TLinieLogu {
 public:
  operator const std::vector<std::string>&() const { return l_; }
  const std::vector<std::string>& Linie() const { return l_; }
  size_t size() const { return l_.size(); }
  bool empty() const { return l_.empty(); }
  const std::string& operator[](size_t i) const { return l_[i]; }
  const std::string& back() const { return l_.back(); }
  auto begin() const { return l_.begin(); }
  auto end() const { return l_.end(); }
  friend bool operator==(const TLinieLogu& a, const std::vector<std::string>& b) { return a.l_ == b; }

  void push_back(std::string linia) { l_.push_back(std::move(linia)); }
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
  TLinieLogu& operator=(std::vector<std::string>&& linie) {
    const size_t n = std::min(linie.size(), l_.size());
    size_t rowne = 0;
    while (rowne < n && linie[rowne] == l_[rowne]) ++rowne;
    Przytnij(rowne);
    l_ = std::move(linie);
    return *this;
  }

  // How many first lines are as they stood at the last mark; a mark now.
  size_t Niezmienione() const { return std::min(niezmienione_, l_.size()); }
  void Oznacz() { niezmienione_ = l_.size(); }

 private:
  void Przytnij(size_t n) { niezmienione_ = std::min(niezmienione_, n); }

  std::vector<std::string> l_;
  size_t niezmienione_ = 0;
};

// "HH:MM:SS" of the simulated clock, ".", its milliseconds without leading zeros, ": [",
// the category, "] " and the text: 06:00:01.500: [TSRK] ...
std::string LiniaLogu(double czas, std::string_view kategoria, std::string_view tekst);

// The debug window's filter: an empty filter passes everything; otherwise the filter must occur
// in the line, both taken in lower case (Polish letters included).
bool PasujeDoFiltra(std::string_view linia, std::string_view filtr);

// The detail a failure report gives of an error: " (klasa wyjątku: "<class>", komunikat:
// "<message>")"; empty when there is no error of the usual class to tell of.
std::string OpisWyjatku(const std::exception* wyjatek);

}  // namespace lumo
