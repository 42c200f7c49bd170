// The guide to the train routes, data/PRZEBIEGI.md, is what the interlocking's route table gives:
// the file in the repository never drifts from the program, and every variant, condition and
// target is told in words.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "interlocking/TablicePrzebiegow.h"
#include "tools/przebiegi/TabelaPrzebiegow.h"

namespace lumo {
namespace {

std::string Plik(const std::string& sciezka) {
  std::ifstream f(sciezka, std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

// The line of the guide that starts with `poczatek` after the heading of the route's section.
std::string WierszTrasy(const std::string& md, const std::string& trasa, const std::string& poczatek) {
  const size_t sekcja = md.find("\n## Route " + trasa + ":");
  if (sekcja == std::string::npos) return "";
  const size_t w = md.find("\n" + poczatek, sekcja);
  const size_t nastepna = md.find("\n## Route ", sekcja + 1);
  if (w == std::string::npos || (nastepna != std::string::npos && w > nastepna)) return "";
  return md.substr(w + 1, md.find('\n', w + 1) - w - 1);
}

TEST(TabelaPrzebiegow, FileMatchesTheInterlockingTables) {
  const std::string zapisany = Plik(LUMO_DATA_DIR "/PRZEBIEGI.md");
  EXPECT_TRUE(zapisany == TabelaPrzebiegowMd())
      << "data/PRZEBIEGI.md differs from the interlocking's route table: write it again with\n"
         "    cmake --build build --target przebiegi\n"
         "and commit it";
}

TEST(TabelaPrzebiegow, EveryConditionAndTargetIsToldInWords) {
  for (const tablice::TWariant& w : tablice::Warianty) {
    SCOPED_TRACE(std::string(w.Trasa) + ": " + std::string(w.Obwody));
    EXPECT_FALSE(CelWariantu(w).empty());
    std::stringstream warunki{std::string(w.Warunki)};
    for (std::string x; std::getline(warunki, x, ';');) {
      while (!x.empty() && x.front() == ' ') x.erase(0, 1);
      if (!x.empty()) {
        EXPECT_FALSE(OpisWarunkuPrzebiegu(x).empty()) << x;
      }
    }
  }
  // Something the guide has no words for is not passed off as known.
  EXPECT_TRUE(OpisWarunkuPrzebiegu("BLC9X.SprMO1").empty());
  EXPECT_TRUE(OpisWarunkuPrzebiegu("nieznany_przycisk lub ustawiony").empty());
}

TEST(TabelaPrzebiegow, EachRouteHasItsSectionAndEachVariantItsRow) {
  const std::string md = TabelaPrzebiegowMd();
  for (const tablice::TTrasa& t : tablice::Trasy) {
    SCOPED_TRACE(std::string(t.Nazwa));
    EXPECT_NE(md.find("\n## Route " + std::string(t.Nazwa) + ":"), std::string::npos);
    int warianty = 0;
    for (const tablice::TWariant& w : tablice::Warianty) warianty += w.Trasa == t.Nazwa;
    for (int n = 1; n <= warianty; ++n) EXPECT_NE(WierszTrasy(md, std::string(t.Nazwa), "| " + std::to_string(n) + " |"), "");
    EXPECT_EQ(WierszTrasy(md, std::string(t.Nazwa), "| " + std::to_string(warianty + 1) + " |"), "");
  }
  // Rows as a reader checks them against the desk: points apart from derailers, the knobs that
  // throw them, the circuits, the routes the conflict table keeps it from standing with (by row
  // where only some of a route's keep it out), the conditions in words.
  struct TPrzypadek {
    const char* Trasa;
    const char* Wiersz;
    const char* Zawiera;
  };
  const TPrzypadek przypadki[] = {
      {"A", "| 1 |",
       "| 1 | track 3 | `1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+` | `wk2+` | `1/2- 4/5+ 6/7- 51- 8/9cd+ 11+` | "
       "`Iz1 Iz2 Iz5 Iz6 Iz7 Iz51 ItA It3` | `D3` | – |"},
      // head-on with P only where P runs into track 2a; F follows it out
      {"A", "| 5 |", "| `Iz1 Iz2 Iz5 Iz6 Iz8 ItA It2a` | `F`, `P` (row 10) | – |"},
      {"P", "| 10 |", "| `22ab+ 23ab+ 26ab+ 28ab+` | `Iz24 Iz26 Iz28 Iz30 It2a` | `A` (rows 5, 6), `B` (row 3), `C` (row 3), `L` |"},
      // the hand-written column named O, which is never set
      {"J6", "| 1 |", "| `Iz22 Iz26 Iz27 It1b` | `T` |"},
      {"D3", "| 1 |", "| line to Testowo Wschodnie |"},
      {"D3", "| 1 |", "block BLC1W (to Testowo Wschodnie) lets a train out"},
      {"D3", "| 4 |", "\"no\" on the panel 1Z (`BLC1Z_no`) pressed before (its lamp lit; the route uses it up), or the route already set"},
      {"B", "| 1 |", "\"np\" on the panel 2Z (`BLC2Z_np`) pulled before (its lamp lit; it stays given) |"},
      {"J8", "| 1 |", "| `21+ 25+ 28ab- 28cd- 30-` | `wk12+ wk13+` | `21+ 25+ 28ab- 28cd- wk13+` |"},
      {"S", "| 1 |", "| Wilamowice, track 1 | – | – | – | `ItT It1c` | `T` |"},
      {"S", "| 1 |", "the barriers of the keeper's crossing (Posterunek SKP) down"},
      {"T", "| 1 |", "| track 1b |"},
      {"R", "| 1 |", "\"no\" on the panel 2L (`EAPO2L_no`) pressed before (its lamp lit; the route uses it up)"},
      {"T", "| 1 |", "\"np\" on the panel 1L (`BLCO1L_np`) pulled before (its lamp lit; it stays given) |"},
      {"W", "| 1 |", "approach circuit ItW free, or the route already set"},
  };
  for (const TPrzypadek& p : przypadki) {
    SCOPED_TRACE(std::string(p.Trasa) + " " + p.Wiersz);
    EXPECT_NE(WierszTrasy(md, p.Trasa, p.Wiersz).find(p.Zawiera), std::string::npos) << WierszTrasy(md, p.Trasa, p.Wiersz);
  }
  EXPECT_NE(md.find("The interlocking never sets this route"), std::string::npos);  // O
}

// Every point and derailer a route needs is named by the desk's knob that moves it, each knob once
// a row: a variant that asked one knob both ways could never be set from the desk.
TEST(TabelaPrzebiegow, EveryPointIsNamedByItsKnob) {
  for (const tablice::TWariant& w : tablice::Warianty) {
    SCOPED_TRACE(std::string(w.Trasa) + ": " + std::string(w.Polozenia));
    std::stringstream przyciski{PrzyciskiWariantu(w)};
    std::set<std::string> nazwy;
    for (std::string p; przyciski >> p;) {
      EXPECT_EQ(p.find('?'), std::string::npos) << p;
      EXPECT_TRUE(nazwy.insert(p.substr(0, p.size() - 1)).second) << p << " asked both ways";
    }
  }
  // The points and derailers no knob is labelled with.
  const std::pair<const char*, const char*> bezWlasnego[] = {
      {"2", "1/2"},   {"24", "23ab"}, {"26cd", "22ab"}, {"27cd", "26ab"}, {"29cd", "27ab"},
      {"30", "28ab"}, {"wk1", "3"},   {"wk2", "11"},    {"wk11", "21"},   {"wk12", "25"},
  };
  for (const auto& [element, przycisk] : bezWlasnego) EXPECT_EQ(PrzyciskZwrotnicy(element), przycisk) << element;
  EXPECT_EQ(PrzyciskZwrotnicy("wk13"), "wk13");
  EXPECT_EQ(PrzyciskZwrotnicy("40"), "") << "a hand-worked switch of the yard";
}

}  // namespace
}  // namespace lumo
