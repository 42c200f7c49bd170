#pragma once
// The state file's bytes of records' texts kept from one save to the next. The timetable holds a
// few thousand short texts that a running simulation never changes, and encoding every one of
// them to cp1250 at every autosave was most of the autosave's serialisation. A record's run of
// texts is checked against the UTF-8 its kept bytes were encoded from (byte for byte, a fraction
// of the encoding's cost) and the kept bytes written when every text is as it was; a run with any
// text changed is encoded afresh and kept so. The bytes are always those String gives each text.
//
// The runs take their places in the order they are written in a save: the n-th run written is
// checked against what the n-th run of the last save was encoded from, so a list that changed its
// length or order costs a fresh encoding of the runs that moved, never a wrong byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Strumien.h"

namespace lumo {

class TPamiecTekstow {
 public:
  // A save begins: its first run takes the first place.
  void Zacznij() { nastepny_ = 0; }

  // Writes the texts r.*pola[0], r.*pola[1], .. as Strings into `s`.
  template <class R, size_t N>
  void Zapisz(TZapisStrumienia& s, const R& r, const std::array<std::string R::*, N>& pola) {
    if (nastepny_ == miejsca_.size()) miejsca_.emplace_back();
    TMiejsce& m = miejsca_[nastepny_++];
    bool zgodne = m.Zrodlo.size() == N;
    for (size_t i = 0; zgodne && i < N; ++i) zgodne = m.Zrodlo[i] == r.*pola[i];
    if (zgodne) {
      s.Surowe(m.Bajty.data(), m.Bajty.size());
      return;
    }
    // Emptied first: a write that fails half way leaves a place that matches nothing.
    m.Zrodlo.clear();
    const size_t od = s.Rozmiar();
    for (auto pole : pola) s.String(r.*pole);
    const std::span<const uint8_t> bajty = s.Zapisane(od);
    m.Bajty.assign(bajty.begin(), bajty.end());
    for (auto pole : pola) m.Zrodlo.push_back(r.*pole);
  }

  // A save ends: the places past its last run go.
  void Zakoncz() { miejsca_.resize(nastepny_); }

 private:
  struct TMiejsce {
    std::vector<std::string> Zrodlo;  // the texts as they stood, UTF-8
    std::vector<uint8_t> Bajty;       // their Strings in the file
  };
  std::vector<TMiejsce> miejsca_;
  size_t nastepny_ = 0;
};

}  // namespace lumo
