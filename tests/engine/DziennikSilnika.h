#pragma once
// A fixture of the engine's device tests: the engine on a fake clock stepped in sub-steps of
// 10 ms, with a journal of the events a test listens to (the simulated time and a text each) and
// of the moves the devices report.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/TSRK.h"

namespace lumo::testy {

class DziennikSilnika : public ::testing::Test {
 protected:
  // The fake real-time clock starts at start ms.
  explicit DziennikSilnika(int64_t start = 0) : teraz(start) {}

  static std::string B(bool b) { return b ? "1" : "0"; }
  void Zapisz(const std::string& s) { zdarzenia.push_back({czas, s}); }
  // ms of simulated time (at Tempo 1) in 10 ms sub-steps.
  void Uplyw(int32_t ms) {
    for (int32_t i = 0; i < ms; i += 10) {
      teraz += 10;
      czas += 10;
      srk.Krok();
    }
  }
  // The time of the first event with this text, -1 when none.
  int64_t Kiedy(const std::string& s) const {
    for (const auto& z : zdarzenia)
      if (z.tekst == s) return z.czas;
    return -1;
  }
  std::vector<std::string> Teksty() const {
    std::vector<std::string> t;
    for (const auto& z : zdarzenia) t.push_back(z.tekst);
    return t;
  }

  struct Zdarzenie {
    int64_t czas;
    std::string tekst;
  };
  struct Ruch {
    int32_t n;
    float pol;
  };
  int64_t teraz;
  int64_t czas = 0;  // simulated ms stepped by Uplyw
  TSRK srk{[this] { return teraz; }};
  std::vector<Zdarzenie> zdarzenia;
  std::vector<Ruch> ruchy;
};

}  // namespace lumo::testy
