#pragma once
// Whether a test can look at the C library's heap settings: not where the library has none, nor
// where a checking allocator (AddressSanitizer) keeps a heap of its own.

namespace lumo {

// Why the heap settings cannot be tested here; "" when they can.
inline const char* BezUstawienSterty() {
#if !defined(__GLIBC__) || defined(__SANITIZE_ADDRESS__)
  return "the C library's heap settings are not there (or a checking allocator stands in)";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return "a checking allocator stands in for the C library's heap";
#endif
#endif
  return "";
}

}  // namespace lumo
