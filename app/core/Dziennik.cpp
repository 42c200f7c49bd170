#include "app/core/Dziennik.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <typeinfo>

#include "platform/Czas.h"
#include "platform/Tekst.h"

namespace lumo {

std::string LiniaLogu(double czas, std::string_view kategoria, std::string_view tekst) {
  // One reading of the clock for both the time and the milliseconds, so that a line never shows
  // the seconds of one millisecond and the milliseconds of the next.
  int32_t ms = MsDoby(czas);
  int32_t s = ms / 1000;
  return fmt::format("{:02}:{:02}:{:02}.{}: [{}] {}", s / 3600, s / 60 % 60, s % 60, ms % 1000,
                     kategoria, tekst);
}

bool PasujeDoFiltra(std::string_view linia, std::string_view filtr) {
  if (filtr.empty()) return true;
  // Folding keeps the number of characters, and a character takes at most four bytes: a filter
  // of more bytes than that is longer than the line. Said here, a long filter costs every new
  // line of the log nothing.
  if (filtr.size() > 4 * linia.size()) return false;
  return NaMale(linia).find(NaMale(filtr)) != std::string::npos;
}

std::string OpisWyjatku(const std::exception* wyjatek) {
  if (!wyjatek) return {};
  const char* surowa = typeid(*wyjatek).name();
  int stan = 0;
  char* czytelna = abi::__cxa_demangle(surowa, nullptr, nullptr, &stan);
  const std::string klasa = (stan == 0 && czytelna) ? czytelna : surowa;
  std::free(czytelna);
  return fmt::format(" (klasa wyjątku: \"{}\", komunikat: \"{}\")", klasa, wyjatek->what());
}

}  // namespace lumo
