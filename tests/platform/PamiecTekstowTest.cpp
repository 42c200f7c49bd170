#include "platform/PamiecTekstow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Strumien.h"

namespace lumo {

namespace {

// A record with two runs of texts apart, as a timetable train has, a number between them.
struct TRekord {
  std::string a, b, c, d;
  int32_t liczba = 0;
};

constexpr std::array<std::string TRekord::*, 3> Pierwsze = {&TRekord::a, &TRekord::b, &TRekord::c};
constexpr std::array<std::string TRekord::*, 1> Drugie = {&TRekord::d};

// What a save without kept bytes writes.
std::vector<uint8_t> Wzor(const std::vector<TRekord>& v) {
  TZapisStrumienia s;
  for (const TRekord& r : v) {
    for (auto p : Pierwsze) s.String(r.*p);
    s.Integer(r.liczba);
    s.String(r.d);
  }
  return s.Zabierz();
}

std::vector<uint8_t> Zapisz(TPamiecTekstow& p, const std::vector<TRekord>& v) {
  TZapisStrumienia s;
  p.Zacznij();
  for (const TRekord& r : v) {
    p.Zapisz(s, r, Pierwsze);
    s.Integer(r.liczba);
    p.Zapisz(s, r, Drugie);
  }
  p.Zakoncz();
  return s.Zabierz();
}

TEST(PamiecTekstow, EverySaveGivesTheBytesOfAFreshEncodingHoweverTheRecordsChanged) {
  // Each change is made to the records the previous one left, and a save follows each.
  const std::vector<std::pair<const char*, std::function<void(std::vector<TRekord>&)>>> zmiany = {
      {"first records", [](auto& v) { v = {{"12345", "Łódź", "", "TW", 1}, {"", "", "", "", 2}, {"ż", "ó", "ł", "ć", 3}}; }},
      {"nothing", [](auto&) {}},
      {"a number only", [](auto& v) { v[0].liczba = 9; }},
      {"a letter in a middle record", [](auto& v) { v[2].b = "ę"; }},
      {"the second run only", [](auto& v) { v[1].d = "WI"; }},
      {"a text moved to the next field", [](auto& v) { v[0] = {"1234", "5Łódź", "", "TW", 9}; }},
      {"a text as long, one byte other", [](auto& v) { v[0].a = "1235"; }},
      {"the first record dropped", [](auto& v) { v.erase(v.begin()); }},
      {"two added", [](auto& v) {
         v.push_back({"a", "b", "c", "d", 4});
         v.push_back({"€", "\xF0\x9F\x98\x80", "x", "", 5});  // no cp1250 for the second: '?'
       }},
      {"order turned", [](auto& v) { std::swap(v.front(), v.back()); }},
      {"cleared", [](auto& v) { v.clear(); }},
      {"one after the clear", [](auto& v) { v.push_back({"Ś", "", "", "", 6}); }},
  };
  TPamiecTekstow p;
  std::vector<TRekord> v;
  for (const auto& [opis, zmiana] : zmiany) {
    zmiana(v);
    EXPECT_EQ(Zapisz(p, v), Wzor(v)) << opis;
  }
}

}  // namespace
}  // namespace lumo
