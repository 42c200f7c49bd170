#pragma once
// Bytes handed on as they lie: either a view of bytes that live as long as the program does (the
// resources built into it), or bytes of their own. A reader that only reads takes either alike,
// and the built-in ones are never copied on the way.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lumo {

class TBajty {
 public:
  TBajty() = default;
  TBajty(std::vector<uint8_t> wlasne) : wlasne_(std::move(wlasne)) {}
  // Bytes that stay where they are, unchanged, until the program ends.
  static TBajty Trwale(const uint8_t* dane, size_t rozmiar) {
    TBajty b;
    b.trwale_ = dane;
    b.rozmiar_ = rozmiar;
    return b;
  }

  const uint8_t* data() const { return trwale_ ? trwale_ : wlasne_.data(); }
  size_t size() const { return trwale_ ? rozmiar_ : wlasne_.size(); }
  bool empty() const { return size() == 0; }
  const uint8_t* begin() const { return data(); }
  const uint8_t* end() const { return data() + size(); }
  operator std::span<const uint8_t>() const { return {data(), size()}; }

 private:
  const uint8_t* trwale_ = nullptr;
  size_t rozmiar_ = 0;
  std::vector<uint8_t> wlasne_;
};

}  // namespace lumo
