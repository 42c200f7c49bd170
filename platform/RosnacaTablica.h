#pragma once
// An array of plain values that grows at its end by reallocation: a block the C library maps on
// its own (past the threshold the program sets, platform/PamiecDuza.h) is grown by remapping its
// pages, and one in the heap in place where the heap has room after it, not copied into fresh
// memory. A log's kept bytes grow to megabytes over a
// week; a std::string doubling there copied half a megabyte into pages touched for the first time
// inside one autosave's tick, each costing a fault, and on a virtual machine a fault is tens of
// microseconds.
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>
#include <utility>

namespace lumo {

template <class T>
class TRosnacaTablica {
  static_assert(std::is_trivially_copyable_v<T>, "values moved by reallocation");

 public:
  TRosnacaTablica() = default;
  ~TRosnacaTablica() { std::free(p_); }
  TRosnacaTablica(const TRosnacaTablica& o) { append(o.p_, o.n_); }
  TRosnacaTablica(TRosnacaTablica&& o) noexcept
      : p_(std::exchange(o.p_, nullptr)), n_(std::exchange(o.n_, 0)), pojemnosc_(std::exchange(o.pojemnosc_, 0)) {}
  TRosnacaTablica& operator=(TRosnacaTablica o) noexcept {
    std::swap(p_, o.p_);
    std::swap(n_, o.n_);
    std::swap(pojemnosc_, o.pojemnosc_);
    return *this;
  }

  // Never null, as a string's is not: an empty array gives a place of its own.
  T* data() { return p_ ? p_ : Pusta(); }
  const T* data() const { return p_ ? p_ : Pusta(); }
  size_t size() const { return n_; }
  bool empty() const { return n_ == 0; }
  T& operator[](size_t i) { return p_[i]; }
  const T& operator[](size_t i) const { return p_[i]; }

  // Shortens, or lengthens with zeros.
  void resize(size_t n) {
    if (n > n_) {
      Rezerwuj(n);
      std::memset(static_cast<void*>(p_ + n_), 0, (n - n_) * sizeof(T));
    }
    n_ = n;
  }
  void push_back(const T& v) {
    Rezerwuj(n_ + 1);
    p_[n_++] = v;
  }
  void append(const T* v, size_t n) {
    if (n == 0) return;
    Rezerwuj(n_ + n);
    std::memcpy(static_cast<void*>(p_ + n_), v, n * sizeof(T));
    n_ += n;
  }
  void append(std::basic_string_view<T> v)
    requires std::is_same_v<T, char>
  {
    append(v.data(), v.size());
  }

 private:
  void Rezerwuj(size_t n) {
    if (n <= pojemnosc_) return;
    size_t nowa = pojemnosc_ < 64 ? 64 : pojemnosc_ * 2;
    if (nowa < n) nowa = n;
    void* p = std::realloc(p_, nowa * sizeof(T));
    if (!p) throw std::bad_alloc();
    p_ = static_cast<T*>(p);
    pojemnosc_ = nowa;
  }

  static T* Pusta() {
    static T pusta{};
    return &pusta;
  }

  T* p_ = nullptr;
  size_t n_ = 0;
  size_t pojemnosc_ = 0;
};

}  // namespace lumo
