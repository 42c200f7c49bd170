#pragma once
// The brightness offsets of module lamps and the pictures of seals, both drawn from one function
// of an ordinal. gcc works the C library's sines and cosines out in constant expressions, so
// there the panel keeps their values for the ordinals it uses in tables the compiler fills;
// clang cannot, and its builds (the fuzz targets, the clang sanitized build) fill the same
// tables from the same expressions as the program starts. Called at run time the expressions go
// to the C library either way.
#include <cstdint>

#if defined(__GNUC__) && !defined(__clang__)
#define LUMO_JASNOSC_W_KOMPILACJI 1
#define LUMO_JASNOSC constexpr
#else
#define LUMO_JASNOSC_W_KOMPILACJI 0
#define LUMO_JASNOSC inline
#endif

namespace lumo::jasnosc {

// x rounded to an integer, half to even. Exact for the small values below, in constant
// expressions as at run time.
constexpr long double DoParzystej(long double x) {
  const int64_t calosc = int64_t(x);  // towards zero
  const long double reszta = x - (long double)calosc;
  const bool nieparzysta = calosc % 2 != 0;
  if (reszta > 0.5L || (reszta == 0.5L && nieparzysta)) return (long double)(calosc + 1);
  if (reszta < -0.5L || (reszta == -0.5L && nieparzysta)) return (long double)(calosc - 1);
  return (long double)calosc;
}

// The raw brightness value of ordinal n, before the fold into the allowed range. Integer
// arithmetic on n wraps at 32 bits; the rest is in extended precision, rounded half to even.
LUMO_JASNOSC long double Surowa(int32_t n) {
  auto roz = [n](int32_t k) { return (long double)int32_t(uint32_t(n) - uint32_t(k)); };
  const long double a = (__builtin_sinl(roz(10)) / 2 + 0.5L) * 0.6L + 0.2L;
  const long double b = (__builtin_cosl(roz(13) / 2.642L) * 0.2L + a) * 0.6L + 0.2L;
  const long double s = __builtin_sinl(roz(11) * 2.12L);
  const long double c = (__builtin_cosl(s * s * (roz(8) * 3.132L)) * 0.2L + b) * 0.6L + 0.2L;
  const long double d = __builtin_sinl(roz(16) * 1.8L) * 0.2L;
  return DoParzystej((__builtin_cosl(roz(8) * 7.3L) * d + c - 0.5L) * 90);
}

// A module lamp's brightness offset, folded into -20..20.
LUMO_JASNOSC int32_t Odchylka(int32_t n) {
  const int32_t r = int32_t(Surowa(n));
  if (r < -20) return -40 - r;
  if (r > 20) return 40 - r;
  return r;
}

// Which of the five seal pictures ordinal n shows.
LUMO_JASNOSC int32_t Klatka(int32_t n) {
  const int32_t m = int32_t(uint32_t(n) * 38515u);
  int32_t r = int32_t(Surowa(m));
  if (r < -15) r = -30 - r;
  if (r > 15) r = 30 - r;
  return r < 0 ? -r % 5 : r % 5;
}

}  // namespace lumo::jasnosc
