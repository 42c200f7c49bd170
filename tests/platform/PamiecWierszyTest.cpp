#include "platform/PamiecWierszy.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Strumien.h"

namespace lumo {
namespace {

// A log line of two pieces, as the telephone's (the time and speaker, then what was said).
struct TLinia {
  std::string a, b;
};

// What a save without kept bytes writes: one String of the joined text, or a String a line.
std::vector<uint8_t> Wzor(TPamiecWierszy::TUklad uklad, const std::vector<TLinia>& log) {
  TZapisStrumienia s;
  if (uklad == TPamiecWierszy::TUklad::Tekst) {
    std::string t;
    for (size_t i = 0; i < log.size(); ++i) t += (i ? "\r\n" : "") + log[i].a + log[i].b;
    s.String(t);
  } else {
    for (const TLinia& l : log) s.String(l.a + l.b);
  }
  return s.Zabierz();
}

std::vector<uint8_t> Zapisz(TPamiecWierszy& p, const std::vector<TLinia>& log, size_t pewne = 0) {
  TZapisStrumienia s;
  p.Zapisz(s, log.size(), [&](size_t i, const auto& dopisz) {
    dopisz(log[i].a);
    dopisz(log[i].b);
  }, pewne);
  return s.Zabierz();
}

TEST(PamiecWierszy, EverySaveGivesTheBytesOfTheWholeLogHoweverItChanged) {
  // Each change is made to the log the previous one left, and a save follows each.
  const std::vector<std::pair<const char*, std::function<void(std::vector<TLinia>&)>>> zmiany = {
      {"first lines", [](auto& l) { l = {{"[06:00] Wilamowice:", " Zapytanie"}, {"", ""}, {"ż", "ółć"}}; }},
      {"nothing", [](auto&) {}},
      {"appended", [](auto& l) { l.push_back({"[06:01] Dyżurny:", " Zgoda"}); }},
      {"last replaced by one as long", [](auto& l) { l.back() = {"[06:01] Dyżurny:", " Zgoda!"}; }},
      {"last dropped, another added", [](auto& l) { l.pop_back(); l.push_back({"[06:02] Dyżurny:", " Nie"}); }},
      {"a middle line's letter", [](auto& l) { l[2].b = "ółę"; }},
      {"a line's text moved between its pieces", [](auto& l) { l[0] = {"[06:00] Wilamowice: ", "Zapytanie"}; }},
      {"first lines cut, as many added", [](auto& l) {
         l.erase(l.begin(), l.begin() + 2);
         l.push_back({"a", ""});
         l.push_back({"", "b"});
       }},
      {"cleared", [](auto& l) { l.clear(); }},
      {"one line after the clear", [](auto& l) { l.push_back({"Ś", ""}); }},
      {"many added", [](auto& l) {
         for (int i = 0; i < 200; ++i) l.push_back({"[07:" + std::to_string(i) + "]", " łódź"});
       }},
      // Past the size the C library maps on its own, where the kept bytes grow by remapping.
      {"a week's lines added", [](auto& l) {
         for (int i = 0; i < 6000; ++i) l.push_back({"[08:" + std::to_string(i) + "] Testowo:", std::string(90, 'z') + "ąę"});
       }},
      {"cut to a few, then grown again", [](auto& l) {
         l.resize(3);
         for (int i = 0; i < 4000; ++i) l.push_back({"[09:" + std::to_string(i) + "]", std::string(70, 'y') + "ś"});
       }},
  };
  // Saved with nothing known of the lines, and told how many first lines are as last saved.
  for (const bool znane : {false, true})
  for (const auto uklad : {TPamiecWierszy::TUklad::Tekst, TPamiecWierszy::TUklad::Lista}) {
    TPamiecWierszy p(uklad, "\r\n");
    std::vector<TLinia> log, poprzedni;
    for (const auto& [opis, zmiana] : zmiany) {
      zmiana(log);
      size_t pewne = 0;
      while (znane && pewne < std::min(log.size(), poprzedni.size()) && log[pewne].a == poprzedni[pewne].a &&
             log[pewne].b == poprzedni[pewne].b)
        ++pewne;
      EXPECT_EQ(Zapisz(p, log, pewne), Wzor(uklad, log))
          << opis << (uklad == TPamiecWierszy::TUklad::Tekst ? " (text)" : " (list)") << (znane ? " (known)" : "");
      EXPECT_EQ(p.Wierszy(), log.size()) << opis;
      poprzedni = log;
    }
  }
}

}  // namespace
}  // namespace lumo
