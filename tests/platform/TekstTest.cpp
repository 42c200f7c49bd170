#include <gtest/gtest.h>

#include "platform/Tekst.h"

namespace lumo {
namespace {

struct TLitera {
  const char* utf8;
  unsigned char cp1250;
  unsigned char iso;
};

// Every Polish letter with its bytes in both code pages.
constexpr TLitera kPolskie[] = {
    {"ą", 0xB9, 0xB1}, {"ć", 0xE6, 0xE6}, {"ę", 0xEA, 0xEA}, {"ł", 0xB3, 0xB3}, {"ń", 0xF1, 0xF1},
    {"ó", 0xF3, 0xF3}, {"ś", 0x9C, 0xB6}, {"ź", 0x9F, 0xBC}, {"ż", 0xBF, 0xBF}, {"Ą", 0xA5, 0xA1},
    {"Ć", 0xC6, 0xC6}, {"Ę", 0xCA, 0xCA}, {"Ł", 0xA3, 0xA3}, {"Ń", 0xD1, 0xD1}, {"Ó", 0xD3, 0xD3},
    {"Ś", 0x8C, 0xA6}, {"Ź", 0x8F, 0xAC}, {"Ż", 0xAF, 0xAF},
};

TEST(Tekst, PolskieLiteryPrzezCp1250IIso) {
  for (const auto& l : kPolskie) {
    SCOPED_TRACE(l.utf8);
    EXPECT_EQ(Utf8NaCp1250(l.utf8), std::string(1, char(l.cp1250)));
    EXPECT_EQ(Cp1250NaUtf8(std::string(1, char(l.cp1250))), l.utf8);
    EXPECT_EQ(Utf8NaIso88592(l.utf8), std::string(1, char(l.iso)));
    EXPECT_EQ(ZnakCp1250([&] { size_t i = 0; return CzytajZnak(l.utf8, i); }()), l.cp1250);
  }
  // The six letters whose codes differ between the two code pages.
  int rozne = 0;
  for (const auto& l : kPolskie) rozne += l.cp1250 != l.iso;
  EXPECT_EQ(rozne, 6);
}

TEST(Tekst, CalyCp1250TamIZPowrotem) {
  std::string wszystkie;
  for (int b = 1; b < 256; ++b) wszystkie.push_back(char(b));
  std::string utf8 = Cp1250NaUtf8(wszystkie);
  EXPECT_TRUE(JestUtf8(utf8));
  std::string wstecz = Utf8NaCp1250(utf8);
  // The five unassigned bytes come back as '?'; every other byte comes back as it was.
  ASSERT_EQ(wstecz.size(), wszystkie.size());
  for (int b = 1; b < 256; ++b) {
    bool nieprzypisany = b == 0x81 || b == 0x83 || b == 0x88 || b == 0x90 || b == 0x98;
    EXPECT_EQ(static_cast<unsigned char>(wstecz[b - 1]), nieprzypisany ? '?' : b) << b;
  }
}

TEST(Tekst, ZnakiSpozaStronyKodowej) {
  EXPECT_EQ(Utf8NaCp1250("a€b"), "a\x80" "b");
  EXPECT_EQ(Utf8NaCp1250("日本"), "??");
  EXPECT_EQ(Utf8NaIso88592("€"), "?");
  EXPECT_EQ(Utf8NaCp1250("x\xFFy"), "x?y");  // malformed UTF-8
  EXPECT_EQ(Cp1250NaUtf8("\x81"), "\xEF\xBF\xBD");
}

// Plain ASCII goes over in blocks of eight bytes: a letter outside ASCII, a malformed byte or a
// character cp1250 has not, wherever it falls in or after a block, is converted as on its own,
// and the text written into a buffer is the same as the text made.
TEST(Tekst, Cp1250NiezalezniePodlozeniaWTekscie) {
  const std::pair<std::string, char> znaki[] = {{"ż", '\xBF'}, {"\xFF", '?'}, {"日", '?'}, {"Ł", '\xA3'}};
  for (const auto& [znak, bajt] : znaki) {
    for (size_t p = 0; p <= 20; ++p) {
      std::string utf8(20, 'a'), cp1250(20, 'a');
      utf8.insert(p, znak);
      cp1250.insert(p, 1, bajt);
      SCOPED_TRACE(utf8);
      EXPECT_EQ(Utf8NaCp1250(utf8), cp1250);
      std::string bufor(utf8.size(), '#');
      ASSERT_EQ(Utf8NaCp1250(utf8, bufor.data()), cp1250.size());
      EXPECT_EQ(bufor.substr(0, cp1250.size()), cp1250);
    }
  }
}

TEST(Tekst, JestUtf8) {
  EXPECT_TRUE(JestUtf8("zażółć gęślą jaźń"));
  EXPECT_TRUE(JestUtf8(""));
  EXPECT_TRUE(JestUtf8("\xEF\xBF\xBD"));       // U+FFFD written out is valid
  EXPECT_FALSE(JestUtf8("\xB9"));              // cp1250 "ą"
  EXPECT_FALSE(JestUtf8("\xC3"));              // cut short
  EXPECT_FALSE(JestUtf8("\xC0\xAF"));          // overlong
  EXPECT_FALSE(JestUtf8("\xED\xA0\x80"));      // surrogate
  EXPECT_FALSE(JestUtf8("\xF4\x90\x80\x80"));  // above U+10FFFF
  EXPECT_EQ(TekstUzytkownika("\xA3\xF3\x64\x9F"), "Łódź");
  EXPECT_EQ(TekstUzytkownika("Łódź"), "Łódź");
}

TEST(Tekst, LiczenieZnakow) {
  const std::string s = "Żółw źle ćwiczy";
  EXPECT_EQ(DlugoscZnakow(s), 15);
  EXPECT_EQ(DlugoscZnakow(""), 0);

  struct {
    int p, n;
    const char* wynik;
  } kopie[] = {
      {1, 4, "Żółw"}, {6, 3, "źle"}, {10, 100, "ćwiczy"}, {0, 2, "Żó"}, {-5, 1, "Ż"},
      {16, 1, ""},    {1, 0, ""},    {3, -1, ""},         {15, 1, "y"},
  };
  for (const auto& k : kopie) EXPECT_EQ(KopiujZnaki(s, k.p, k.n), k.wynik) << k.p << "," << k.n;

  EXPECT_EQ(PozycjaZnakow("źle", s), 6);
  EXPECT_EQ(PozycjaZnakow("ó", s), 2);
  EXPECT_EQ(PozycjaZnakow("y", s), 15);
  EXPECT_EQ(PozycjaZnakow("", s), 0);
  EXPECT_EQ(PozycjaZnakow("x", s), 0);
  EXPECT_EQ(PozycjaZnakow("czyy", s), 0);

  EXPECT_EQ(ObetnijZnaki(s, 3), "Żół");
  EXPECT_EQ(ObetnijZnaki(s, 0), "");
  EXPECT_EQ(ObetnijZnaki(s, 99), s);

  EXPECT_EQ(UsunZnaki(s, 5, 4), "Żółw ćwiczy");
  EXPECT_EQ(UsunZnaki(s, 1, 1), "ółw źle ćwiczy");
  EXPECT_EQ(UsunZnaki(s, 10, 99), "Żółw źle ");
  EXPECT_EQ(UsunZnaki(s, 0, 3), s);
  EXPECT_EQ(UsunZnaki(s, 16, 3), s);
}

TEST(Tekst, WielkoscLiter) {
  EXPECT_EQ(NaWielkie("zażółć gęślą jaźń"), "ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
  EXPECT_EQ(NaMale("ZAŻÓŁĆ GĘŚLĄ JAŹŃ"), "zażółć gęślą jaźń");
  // Other letters of the code page fold too; letters without a partner in it stay.
  EXPECT_EQ(NaWielkie("šťžľřůéäß"), "ŠŤŽĽŘŮÉÄß");
  EXPECT_EQ(NaMale("ŠŤŽĽŘŮÉÄ"), "šťžľřůéä");
  EXPECT_EQ(NaWielkie("µ×÷1_"), "µ×÷1_");

  // Every Polish letter pair.
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(NaWielkie(kPolskie[i].utf8), kPolskie[i + 9].utf8);
    EXPECT_EQ(NaMale(kPolskie[i + 9].utf8), kPolskie[i].utf8);
    EXPECT_TRUE(RowneBezWielkosci(kPolskie[i].utf8, kPolskie[i + 9].utf8));
  }

  EXPECT_TRUE(RowneBezWielkosci("ŁÓDŹ", "łódź"));
  EXPECT_FALSE(RowneBezWielkosci("ŁÓDŹ", "łodz"));
  EXPECT_FALSE(RowneBezWielkosci("abc", "abcd"));
  EXPECT_LT(PorownajBezWielkosci("abc", "ABCD"), 0);
  EXPECT_GT(PorownajBezWielkosci("abd", "ABC"), 0);
  EXPECT_EQ(PorownajBezWielkosci("MANEWR 1", "manewr 1"), 0);
}

TEST(Tekst, Obcinanie) {
  EXPECT_EQ(ObetnijBiale(" \t ab c\t "), "ab c");
  EXPECT_EQ(ObetnijBiale("\r\nab\n"), "\r\nab\n");
  EXPECT_EQ(ObetnijBiale("   "), "");
  EXPECT_EQ(Obetnij("\r\n ab c\x01"), "ab c");
  EXPECT_EQ(Obetnij("ąę "), "ąę");
}

TEST(Tekst, ZnakiUtf8) {
  const std::string s = "a\xC5\x82\xF0\x9F\x98\x80\xFF";
  size_t i = 0;
  EXPECT_EQ(CzytajZnak(s, i), U'a');
  EXPECT_EQ(CzytajZnak(s, i), U'ł');
  EXPECT_EQ(CzytajZnak(s, i), char32_t(0x1F600));
  EXPECT_EQ(CzytajZnak(s, i), char32_t(0xFFFD));
  EXPECT_EQ(i, s.size());
  std::string w;
  for (char32_t c : {U'a', U'ł', U'€', char32_t(0x1F600), char32_t(0xD800)}) DopiszZnak(w, c);
  EXPECT_EQ(w, "ał€\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

// Words are the runs between spaces, appended to what the list holds; a tab belongs to its run.
TEST(Tekst, SlowaMiedzySpacjami) {
  using W = std::vector<std::string_view>;
  const struct {
    std::string_view tekst;
    W slowa;
  } przypadki[] = {
      {"", {}},
      {"   ", {}},
      {"a", {"a"}},
      {"  ab  c d ", {"ab", "c", "d"}},
      {"a\tb c", {"a\tb", "c"}},
      {"„Dąb” 12", {"„Dąb”", "12"}},
  };
  for (const auto& c : przypadki) {
    W slowa{"x"};
    DopiszSlowa(c.tekst, slowa);
    W oczekiwane{"x"};
    oczekiwane.insert(oczekiwane.end(), c.slowa.begin(), c.slowa.end());
    EXPECT_EQ(slowa, oczekiwane) << c.tekst;
  }
}

}  // namespace
}  // namespace lumo
