#include <gtest/gtest.h>

#include "TymczasowyKatalog.h"
#include "platform/Ini.h"
#include "platform/Pliki.h"

namespace lumo {
namespace {

class Ini : public ::testing::Test {
 protected:
  std::string Plik(const std::string& tresc) {
    const std::string p = k / "lumo.ini";
    EXPECT_TRUE(ZapiszPlik(p, tresc.data(), tresc.size()));
    return p;
  }
  TTymczasowyKatalog k;
};

TEST_F(Ini, BrakPlikuIBrakKluczaDajaDomyslne) {
  TPlikIni brak(k / "nie_ma.ini");
  EXPECT_FALSE(brak.Wczytany());
  EXPECT_EQ(brak.CzytajTekst("Ustawienia", "Nazwisko", "Kowalski"), "Kowalski");
  EXPECT_EQ(brak.CzytajCalkowita("Ustawienia", "Usterki", 5), 5);
  EXPECT_FALSE(brak.JestKlucz("Ustawienia", "Usterki"));

  TPlikIni ini(Plik("[Ustawienia]\r\nUsterki=3\r\n"));
  EXPECT_TRUE(ini.Wczytany());
  EXPECT_EQ(ini.CzytajCalkowita("Ustawienia", "Opoznienia", 7), 7);
  EXPECT_EQ(ini.CzytajCalkowita("Debugowanie", "Usterki", 7), 7);
  EXPECT_EQ(ini.CzytajTekst("Ustawienia", "Start", "brak"), "brak");
}

TEST_F(Ini, LiczbyJakProfil) {
  TPlikIni ini(Plik("[A]\r\n"
                    "a=12abc\r\nb=abc\r\nc=\r\nd=  -7\r\ne=+4\r\nf=3.9\r\ng=- 5\r\n"
                    "h=99999999999\r\ni=-99999999999\r\nj=0x1F\r\n"));
  struct {
    const char* klucz;
    int32_t wartosc;
  } przypadki[] = {{"a", 12}, {"b", 0},          {"c", 0},           {"d", -7}, {"e", 4},
                   {"f", 3},  {"g", 0},          {"h", INT32_MAX},   {"i", INT32_MIN},
                   {"j", 0},  {"brak", -1}};
  for (const auto& p : przypadki) EXPECT_EQ(ini.CzytajCalkowita("A", p.klucz, -1), p.wartosc) << p.klucz;
}

TEST_F(Ini, NazwyBezWzgleduNaWielkoscIWartosciBajtPoBajcie) {
  TPlikIni ini(Plik("[Ustawienia]\nNazwisko=Ma\xB3gorzata \x8Cwi\xEA\x63ka\nPusty=\n"
                    "Srednik=a;b # c\nUtf=Łódź\nDwa=1\nDwa=2\n"));
  EXPECT_EQ(ini.CzytajTekst("USTAWIENIA", "nazwisko", ""), "Małgorzata Święcka");  // cp1250 on disk
  EXPECT_EQ(ini.CzytajTekst("ustawienia", "UTF", ""), "Łódź");                     // already UTF-8
  EXPECT_EQ(ini.CzytajTekst("Ustawienia", "Pusty", "x"), "");
  EXPECT_EQ(ini.CzytajTekst("Ustawienia", "Srednik", ""), "a;b # c");
  EXPECT_EQ(ini.CzytajCalkowita("Ustawienia", "Dwa", 0), 1);  // the first line of a repeated key
}

TEST_F(Ini, PolskieLiteryBezWzgleduNaWielkosc) {
  // "[Łączność]" and "ŻÓŁW=1" in cp1250: found by any case of their letters, and a value written
  // under another case replaces the key's value instead of standing beside it as a second key
  const std::string p = Plik("[\xA3\xB9\x63zno\x9C\xE6]\r\n\xAF\xD3\xA3W=1\r\n");
  {
    TPlikIni ini(p);
    EXPECT_EQ(ini.CzytajTekst("łączność", "żółw", ""), "1");
    EXPECT_EQ(ini.CzytajTekst("ŁĄCZNOŚĆ", "Żółw", ""), "1");
    EXPECT_FALSE(ini.JestKlucz("Łączność", "Zolw"));
    ini.ZapiszTekst("ŁĄCZNOŚĆ", "żółw", "2");
    ASSERT_TRUE(ini.Zachowaj());
  }
  EXPECT_EQ(*CzytajPlikTekstowy(p), "[\xA3\xB9\x63zno\x9C\xE6]\r\n\xAF\xD3\xA3W=2\r\n");
  EXPECT_EQ(TPlikIni(p).CzytajTekst("Łączność", "ŻÓŁW", ""), "2");
}

TEST_F(Ini, ZapisZachowujeKomentarzeKolejnoscICrlf) {
  const std::string p = Plik(
      "; ustawienia symulatora\r\n"
      "\r\n"
      "[Ustawienia]\r\n"
      "; poziom usterek\r\n"
      "Usterki=5\r\n"
      "Nazwisko=Kowalski\r\n"
      "Opoznienia=2\r\n"
      "\r\n"
      "[Debugowanie]\r\n"
      "Logowanie=0\r\n"
      "; koniec pliku\r\n"
      "\r\n"
      ";Start=06:00\r\n");
  {
    TPlikIni ini(p);
    ini.ZapiszCalkowita("ustawienia", "USTERKI", 8);
    ini.ZapiszTekst("Ustawienia", "Nazwisko", "Żółkiewski");
    ini.ZapiszTekst("Debugowanie", "DebugTSRK", "1");
    ini.ZapiszTekst("Nowa", "Klucz", "a\r\nb");
    ASSERT_TRUE(ini.Zachowaj());
  }
  auto zapisany = CzytajPlikTekstowy(p);
  ASSERT_TRUE(zapisany);
  EXPECT_EQ(*zapisany,
            "; ustawienia symulatora\r\n"
            "\r\n"
            "[Ustawienia]\r\n"
            "\r\n"
            "; poziom usterek\r\n"
            "Usterki=8\r\n"
            "Nazwisko=\xAF\xF3\xB3kiewski\r\n"
            "Opoznienia=2\r\n"
            "\r\n"
            "[Debugowanie]\r\n"
            "Logowanie=0\r\n"
            "DebugTSRK=1\r\n"
            "\r\n"
            "[Nowa]\r\n"
            "Klucz=a  b\r\n"
            "\r\n"
            "; koniec pliku\r\n"
            "\r\n"
            ";Start=06:00\r\n");
  TPlikIni ponownie(p);
  EXPECT_EQ(ponownie.CzytajTekst("Ustawienia", "Nazwisko", ""), "Żółkiewski");
  EXPECT_EQ(ponownie.CzytajCalkowita("Ustawienia", "Usterki", 0), 8);
  EXPECT_EQ(ponownie.CzytajCalkowita("Debugowanie", "DebugTSRK", 0), 1);
}

TEST_F(Ini, PlikZSamychKomentarzy) {
  for (const char* tresc : {"; a\r\n\r\n; b\r\n", "\r\n; a\r\n\r\n; b"}) {
    const std::string p = Plik(tresc);
    TPlikIni ini(p);
    ini.ZapiszCalkowita("A", "x", 1);
    ASSERT_TRUE(ini.Zachowaj());
    EXPECT_EQ(CzytajPlikTekstowy(p), "; a\r\n\r\n; b\r\n\r\n[A]\r\nx=1\r\n");
  }
}

TEST_F(Ini, ZapisDoNowegoPliku) {
  const std::string p = k / "nowy.ini";
  TPlikIni ini(p);
  ini.ZapiszCalkowita("Ustawienia", "Glosnosc", -3);
  ASSERT_TRUE(ini.Zachowaj());
  EXPECT_EQ(CzytajPlikTekstowy(p), "[Ustawienia]\r\nGlosnosc=-3\r\n");
  TPlikIni wKatalogu(k / "brak/lumo.ini");
  wKatalogu.ZapiszCalkowita("A", "b", 1);
  EXPECT_FALSE(wKatalogu.Zachowaj());
}

// A typed value is one line on the disk and reads back as it was kept: Polish letters in cp1250,
// characters cp1250 lacks in UTF-8 (not as '?'), control characters as spaces.
TEST_F(Ini, TypedValuesReadBackAsKept) {
  const struct {
    std::string wpisany, naDysku, odczytany;
  } przypadki[] = {
      {"Żółć", "\xAF\xF3\xB3\xE6", "Żółć"},
      {"Żółw 🚂 駅長", "Żółw 🚂 駅長", "Żółw 🚂 駅長"},
      {std::string("a\r\n[B]\r\nc=1\t\x01\x7f", 15) + '\0' + "d", "a  [B]  c=1     d", "a  [B]  c=1     d"},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.naDysku);
    const std::string plik = k / "lumo.ini";
    {
      TPlikIni ini(plik);
      ini.ZapiszTekst("A", "w", p.wpisany);
      ASSERT_TRUE(ini.Zachowaj());
    }
    EXPECT_EQ(CzytajPlikTekstowy(plik), "[A]\r\nw=" + p.naDysku + "\r\n");
    TPlikIni ini(plik);
    EXPECT_EQ(ini.CzytajTekst("A", "w", ""), p.odczytany);
    EXPECT_FALSE(ini.JestKlucz("B", "c"));
  }
}

// A NUL byte once ended the reading: the keys after it were lost, and the next save deleted them
// from the disk. The line holding it is left out; everything else is read and kept.
TEST_F(Ini, NulBytePutsOutItsLineOnlyAndTheRestIsKept) {
  const std::string p = Plik(std::string("[Ustawienia]\nGlosnosc=3\nNazwisko=A\0B\nUsterki=7\n", 47));
  {
    TPlikIni ini(p);
    EXPECT_EQ(ini.CzytajCalkowita("Ustawienia", "Glosnosc", 0), 3);
    EXPECT_FALSE(ini.JestKlucz("Ustawienia", "Nazwisko"));
    EXPECT_EQ(ini.CzytajCalkowita("Ustawienia", "Usterki", 0), 7);
    ini.ZapiszCalkowita("Ustawienia", "Glosnosc", 4);
    ASSERT_TRUE(ini.Zachowaj());
  }
  EXPECT_EQ(*CzytajPlikTekstowy(p), "[Ustawienia]\r\nGlosnosc=4\r\nUsterki=7\r\n");

  // A comment that ends in NUL at the end of the file once made nothing saved after it readable.
  const std::string q = Plik(std::string("[Ustawienia]\nA=1\n#\0", 19));
  {
    TPlikIni ini(q);
    ini.ZapiszCalkowita("Ustawienia", "B", 2);
    ASSERT_TRUE(ini.Zachowaj());
  }
  TPlikIni ini(q);
  EXPECT_EQ(ini.CzytajCalkowita("Ustawienia", "A", 0), 1);
  EXPECT_EQ(ini.CzytajCalkowita("Ustawienia", "B", 0), 2);
}

// Saving writes no lone CR, so "[Ustawienia\r]" once became a second "[Ustawienia]" on save, and
// the old value won on the next read. The reader takes the text as a save writes it back: a
// save followed by a read gives back what was saved, and a second save changes no byte.
TEST_F(Ini, StrayCrInANameReadsAsTheNameItIsSavedAs) {
  const std::string p = Plik("[Ustawienia\r]\nNazwisko=Nowak\n");
  {
    TPlikIni ini(p);
    EXPECT_EQ(ini.CzytajTekst("Ustawienia", "Nazwisko", ""), "Nowak");
    ini.ZapiszTekst("Ustawienia", "Nazwisko", "Kowalski");
    ASSERT_TRUE(ini.Zachowaj());
  }
  const std::string zapis = *CzytajPlikTekstowy(p);
  EXPECT_EQ(zapis, "[Ustawienia]\r\nNazwisko=Kowalski\r\n");
  {
    TPlikIni ini(p);
    EXPECT_EQ(ini.CzytajTekst("Ustawienia", "Nazwisko", ""), "Kowalski");
    ASSERT_TRUE(ini.Zachowaj());
  }
  EXPECT_EQ(*CzytajPlikTekstowy(p), zapis);
}

// A section line without its "]" names no section. Kept, it ran its name on into the next line
// up to that key's "=", and every save wrote the file differently ("[Us[Ustawienia~" before "A=1"
// was saved as "[Us[Ustawienia~" and "A]", and so on). It is left out: saves agree byte for byte.
TEST_F(Ini, SectionLineWithoutItsBracketIsLeftOut) {
  const std::string p = Plik("[Us[Ustawienia~\nA=1\n[Okno]\nX=5\n");
  {
    TPlikIni ini(p);
    EXPECT_EQ(ini.CzytajCalkowita("", "A", 0), 1);
    EXPECT_EQ(ini.CzytajCalkowita("Okno", "X", 0), 5);
    ASSERT_TRUE(ini.Zachowaj());
  }
  const std::string zapis = *CzytajPlikTekstowy(p);
  EXPECT_EQ(zapis, "A=1\r\n\r\n[Okno]\r\nX=5\r\n");
  {
    TPlikIni ini(p);
    ASSERT_TRUE(ini.Zachowaj());
  }
  EXPECT_EQ(*CzytajPlikTekstowy(p), zapis);
}

// A file whose only line that is no comment is no key either (no "=") saved a blank line ahead of
// its comments, and the next save took it away again: now both saves write the same bytes.
TEST_F(Ini, CommentsAfterALineThatIsNoKeySaveTheSameEachTime) {
  const std::string p = Plik("Malgorzata\r\n\r\n; koniec\r\n");
  {
    TPlikIni ini(p);
    ASSERT_TRUE(ini.Zachowaj());
  }
  const std::string zapis = *CzytajPlikTekstowy(p);
  EXPECT_EQ(zapis, "; koniec\r\n");
  {
    TPlikIni ini(p);
    ASSERT_TRUE(ini.Zachowaj());
  }
  EXPECT_EQ(*CzytajPlikTekstowy(p), zapis);
}

// Lines a save would write otherwise are read as it will write them: a stray line that is no key
// ahead of the first comment once changed how that comment was saved the next time, and a comment
// line indented under another replaced it. Saves agree, and both comment lines stay.
TEST_F(Ini, StrayAndIndentedLinesReadAsTheyWillBeSaved) {
  const std::string p = Plik("smiec\n# poziom\n[Okno] reszta\nX=1\n# a\n  # b\n  Y = 2\n");
  {
    TPlikIni ini(p);
    EXPECT_EQ(ini.CzytajCalkowita("Okno", "Y", 0), 2);
    ASSERT_TRUE(ini.Zachowaj());
  }
  const std::string zapis = *CzytajPlikTekstowy(p);
  EXPECT_EQ(zapis, "# poziom\r\n\r\n[Okno]\r\nX=1\r\n\r\n# a\r\n# b\r\nY=2\r\n");
  {
    TPlikIni ini(p);
    ASSERT_TRUE(ini.Zachowaj());
  }
  EXPECT_EQ(*CzytajPlikTekstowy(p), zapis);
}

// An empty section without a name ("[]") was saved as blank lines at the top, which the next
// read dropped; blank lines ahead of a first comment kept it from being the file's own comment
// until a save took them away. Every file here is saved twice and must come out the same, the
// first time already.
TEST_F(Ini, NoBlankLinesAtTheTopOfASave) {
  const std::pair<std::string, std::string> przypadki[] = {
      {"\r\n\n[Ustawieni; bez nawiasu\n\n; a\nGlosnosc=3\n", "; a\r\n\r\nGlosnosc=3\r\n"},
      // A nameless section without keys is nothing but its comment, which stays where it stood.
      {"; plik\n\n[A]\n# c\n[]\n\n; koniec\n", "; plik\r\n\r\n[A]\r\n\r\n# c\r\n\r\n; koniec\r\n"},
      // A byte-order mark ahead of a key further down is no part of its name.
      {"[]\n\xEF\xBB\xBFGlosnosc=2\n", "Glosnosc=2\r\n"},
      {"[]\n\xEF\xBB\xBF\xEF\xBB\xBFGlosnosc=2\n", "Glosnosc=2\r\n"},
      // Nor is one behind the blanks that lead a line, or between them.
      {"[A]\n\t\t\xEF\xBB\xBFtart=1\n", "[A]\r\ntart=1\r\n"},
      {"[A]\n \xEF\xBB\xBF \xEF\xBB\xBFx=1\n", "[A]\r\nx=1\r\n"},
      // The comment of a nameless section comes out at the top, as the file's own comment.
      {"[B]\nz=1\n; k\n[]\nY=2\n", "; k\r\n\r\nY=2\r\n\r\n[B]\r\nz=1\r\n"},
      {"[A]\nx=1\n[]\n; koniec\n", "[A]\r\nx=1\r\n\r\n; koniec\r\n"},
      {"[]\n[A]\nx=1\n[]\ny=2\n", "y=2\r\n\r\n[A]\r\nx=1\r\n"},
  };
  for (const auto& [tresc, oczekiwany] : przypadki) {
    const std::string p = Plik(tresc);
    for (int raz = 0; raz < 2; ++raz) {
      TPlikIni ini(p);
      ASSERT_TRUE(ini.Zachowaj());
      EXPECT_EQ(*CzytajPlikTekstowy(p), oczekiwany) << tresc << " zapis " << raz + 1;
    }
  }
}

}  // namespace
}  // namespace lumo
