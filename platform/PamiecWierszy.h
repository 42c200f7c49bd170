#pragma once
// The state file's bytes of a log's lines kept from one save to the next. A log grows by a few
// lines between two autosaves and holds thousands by the week's end; encoding it whole at every
// save was most of the autosave's tick. The kept lines are checked against the log as it stands
// (their UTF-8 compared with the text they were encoded from, which costs a fraction of encoding
// it), and only the lines from the first that differs on are encoded again: a log cut, cleared,
// loaded or changed anywhere gives exactly the bytes an encoding of the whole would give.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RosnacaTablica.h"
#include "platform/Strumien.h"
#include "platform/Tekst.h"

namespace lumo {

class TPamiecWierszy {
 public:
  // How the lines lie in the file: one String of the lines joined by a separator, or each line
  // a String of its own (the log's count is written by the caller).
  enum class TUklad { Tekst, Lista };

  TPamiecWierszy(TUklad uklad, std::string_view miedzy = {}) : uklad_(uklad), miedzy_(miedzy) {}

  // Writes lines [0, n) to `s`, line i's pieces handed by wiersz(i, dopisz) to dopisz, each a whole
  // UTF-8 text: the bytes of String over the joined text (Tekst), or of a String a line (Lista).
  // The first `pewne` lines are known to be as the last Zapisz was given them: not checked again.
  template <class F>
  void Zapisz(TZapisStrumienia& s, size_t n, F&& wiersz, size_t pewne = 0) {
    Obetnij(Zgodnych(n, wiersz, pewne));
    for (size_t i = konceZrodla_.size(); i < n; ++i) Dopisz(i, wiersz);
    if (uklad_ == TUklad::Tekst) {
      if (bajty_.size() > 0x7FFFFFFF) throw std::length_error("string too long for the state file");
      s.Integer(static_cast<int32_t>(bajty_.size()));
    }
    s.Surowe(bajty_.data(), bajty_.size());
  }

  size_t Wierszy() const { return konceZrodla_.size(); }

 private:
  // The kept lines, from the first, that the log still holds as they were.
  template <class F>
  size_t Zgodnych(size_t n, F& wiersz, size_t pewne) const {
    const size_t kept = std::min(n, konceZrodla_.size());
    const size_t od = std::min(pewne, kept);
    size_t poczatek = od == 0 ? 0 : konceZrodla_[od - 1];
    for (size_t i = od; i < kept; ++i) {
      const size_t koniec = konceZrodla_[i];
      size_t p = poczatek;
      bool rowny = true;
      wiersz(i, [&](std::string_view t) {
        if (!rowny) return;
        rowny = t.size() <= koniec - p && std::memcmp(zrodlo_.data() + p, t.data(), t.size()) == 0;
        p += t.size();
      });
      if (!rowny || p != koniec) return i;
      poczatek = koniec;
    }
    return kept;
  }

  // Keeps the first n lines (and nothing a line cut short by a failure left behind them).
  void Obetnij(size_t n) {
    zrodlo_.resize(n == 0 ? 0 : konceZrodla_[n - 1]);
    bajty_.resize(n == 0 ? 0 : konceBajtow_[n - 1]);
    konceZrodla_.resize(n);
    konceBajtow_.resize(n);
  }

  template <class F>
  void Dopisz(size_t i, F& wiersz) {
    size_t dlugosc = 0;
    if (uklad_ == TUklad::Tekst) {
      if (i > 0) DopiszBajty(miedzy_);
    } else {
      dlugosc = bajty_.size();
      bajty_.resize(bajty_.size() + 4);
    }
    const size_t tresc = bajty_.size();
    wiersz(i, [&](std::string_view t) {
      zrodlo_.append(t);
      const size_t b = bajty_.size();
      bajty_.resize(b + t.size());
      bajty_.resize(b + Utf8NaCp1250(t, bajty_.data() + b));
    });
    if (uklad_ == TUklad::Lista) {
      const size_t n = bajty_.size() - tresc;
      if (n > 0x7FFFFFFF) throw std::length_error("string too long for the state file");
      const int32_t d = static_cast<int32_t>(n);
      std::memcpy(bajty_.data() + dlugosc, &d, 4);
    }
    konceZrodla_.push_back(zrodlo_.size());
    konceBajtow_.push_back(bajty_.size());
  }

  void DopiszBajty(std::string_view utf8) {
    const size_t b = bajty_.size();
    bajty_.resize(b + utf8.size());
    bajty_.resize(b + Utf8NaCp1250(utf8, bajty_.data() + b));
  }

  TUklad uklad_;
  std::string miedzy_;
  // Grown in place where it can be: these reach megabytes over a week.
  TRosnacaTablica<char> zrodlo_;         // the kept lines' UTF-8, one after another
  TRosnacaTablica<char> bajty_;          // their bytes in the file
  TRosnacaTablica<size_t> konceZrodla_;  // where each kept line's UTF-8 ends
  TRosnacaTablica<size_t> konceBajtow_;  // where its bytes end
};

}  // namespace lumo
