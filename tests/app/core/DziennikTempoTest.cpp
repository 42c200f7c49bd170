/*
 * Checks three pieces behind the log window and the tempo slider: how a log line is written and
 * matched against a filter, how many leading lines a log reports as unchanged since its last mark,
 * and how slider positions become speed factors, labels and change reports. The tests build their
 * objects directly, with no station running. The log test carries one log through its whole table,
 * so there the order of the steps matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/Dziennik.h"
#include "app/core/Tempo.h"

namespace lumo {
namespace {

// Whole days plus the fraction of a day: 06:00:01.500 on day 0 is 21601 / 86400 + 500 / 86400000.
double Czas(int dzien, int h, int m, int s, int ms) {
  return dzien + ((h * 60 + m) * 60 + s) / 86400.0 + ms / 86400000.0;
}

// Milliseconds are a plain number after the dot, not a decimal fraction: 7 ms prints as ".7" and
// 40 ms as ".40". The day is left out, as the rows for days 3 and 6 show.
TEST(LiniaLogu, TimeMillisecondsWithoutLeadingZerosCategoryAndText) {
  struct {
    double czas;
    const char* oczekiwana;
  } przypadki[] = {
      {Czas(0, 6, 0, 1, 500), "06:00:01.500: [TSRK] Zdalne zablokowanie"},
      {Czas(0, 0, 0, 0, 7), "00:00:00.7: [TSRK] Zdalne zablokowanie"},
      {Czas(0, 0, 0, 0, 0), "00:00:00.0: [TSRK] Zdalne zablokowanie"},
      {Czas(3, 23, 59, 59, 999), "23:59:59.999: [TSRK] Zdalne zablokowanie"},
      {Czas(6, 12, 5, 9, 40), "12:05:09.40: [TSRK] Zdalne zablokowanie"},
  };
  for (const auto& p : przypadki) EXPECT_EQ(LiniaLogu(p.czas, "TSRK", "Zdalne zablokowanie"), p.oczekiwana);
  EXPECT_EQ(LiniaLogu(0.25, "ERR", "Błąd ąę"), "06:00:00.0: [ERR] Błąd ąę");
}

TEST(LiniaLogu, FilterIgnoresCaseOfPolishLettersToo) {
  std::string linia = "06:00:00.0: [ERR] Nie można ZAPISAĆ stanu";
  EXPECT_TRUE(PasujeDoFiltra(linia, ""));
  EXPECT_TRUE(PasujeDoFiltra(linia, "err"));
  EXPECT_TRUE(PasujeDoFiltra(linia, "zapisać"));
  EXPECT_TRUE(PasujeDoFiltra(linia, "MOŻNA"));
  EXPECT_FALSE(PasujeDoFiltra(linia, "SEPE"));
  // A filter longer than the line cannot match.
  EXPECT_FALSE(PasujeDoFiltra(linia, linia + linia));
  EXPECT_TRUE(PasujeDoFiltra("ŻÓŁĆ", "żółć"));
}

// The log's count of first lines unchanged since the last mark never claims a line that did
// change: each change is made to what the one before left, a mark after every other one.
TEST(LinieLogu, UnchangedFirstLinesNeverCountALineThatChanged) {
  // Each step relies on the lines its predecessor left; reordering them changes what is tested.
  const std::vector<std::pair<const char*, std::function<void(TLinieLogu&)>>> zmiany = {
      {"lines added", [](TLinieLogu& l) { for (const char* t : {"a", "b", "c", "d"}) l.push_back(t); }},
      {"last dropped", [](TLinieLogu& l) { l.pop_back(); }},
      {"dropped, another in its place", [](TLinieLogu& l) { l.pop_back(); l.push_back("x"); }},
      {"cut to one", [](TLinieLogu& l) { l.resize(1); }},
      {"grown again", [](TLinieLogu& l) { for (const char* t : {"b", "c", "d"}) l.push_back(t); }},
      {"loaded, second line differs", [](TLinieLogu& l) { l = std::vector<std::string>{"a", "B", "c", "d", "e"}; }},
      {"loaded, the same lines", [](TLinieLogu& l) { l = std::vector<std::string>{"a", "B", "c", "d", "e"}; }},
      {"cleared", [](TLinieLogu& l) { l.clear(); }},
      {"one after the clear", [](TLinieLogu& l) { l.push_back("z"); }},
  };
  TLinieLogu l;
  std::vector<std::string> przyZnaku = l;
  bool znak = false;
  for (const auto& [opis, zmiana] : zmiany) {
    zmiana(l);
    // The true count of equal leading lines, found by comparison with the copy taken at the mark.
    size_t rowne = 0;
    while (rowne < std::min(l.size(), przyZnaku.size()) && l[rowne] == przyZnaku[rowne]) ++rowne;
    // Reporting fewer is allowed: after the cut to "a" and regrowth to a, b, c, d, two lines equal
    // the marked a, b, x, though the second was removed in between.
    EXPECT_LE(l.Niezmienione(), rowne) << opis;
    // Appending and a load of the same lines keep what was unchanged.
    if (std::string_view(opis) == "lines added" || std::string_view(opis) == "loaded, the same lines") {
      EXPECT_EQ(l.Niezmienione(), rowne) << opis;
    }
    // Marks follow the first, third and later odd steps, so the even steps' changes accumulate
    // with the next one's.
    if ((znak = !znak)) {
      l.Oznacz();
      przyZnaku = l;
      EXPECT_EQ(l.Niezmienione(), l.size()) << opis;
    }
  }
}

TEST(Tempo, FactorsAndLabelsOfEveryPosition) {
  const float wsp[] = {0, 0.5f, 1, 2, 4, 8, 16, 32, 64, 100};
  const char* etykiety[] = {"0x", "0,5x", "1x", "2x", "4x", "8x", "16x", "32x", "64x", "100x"};
  // Both tables need an entry for each position up to the highest; raising that constant means
  // extending them.
  for (int p = 0; p <= NajwyzszaPozycjaTempa; ++p) {
    EXPECT_EQ(WspolczynnikTempa(p), wsp[p]) << p;
    EXPECT_EQ(EtykietaTempa(p), etykiety[p]) << p;
  }
}

TEST(Tempo, SliderReportsEachActualChangeOnceAndAtOnce) {
  TSuwakTempa s;
  std::vector<int> zmiany;
  s.OnZmiana = [&](int p) { zmiany.push_back(p); };
  EXPECT_EQ(s.Pozycja(), 2);
  s.UstawPozycje(2);  // no change, no report
  s.UstawPozycje(5);
  s.UstawPozycje(5);
  s.UstawPozycje(42);  // clamped to 9
  s.UstawPozycje(-3);  // clamped to 0
  EXPECT_EQ(zmiany, (std::vector<int>{5, 9, 0}));
}

}  // namespace
}  // namespace lumo
