// The timetable sheet's rows and their HTML export.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "Stanowisko.h"
#include "app/core/ArkuszRozkladu.h"
#include "app/core/EksportHtml.h"
#include "platform/Pliki.h"

namespace lumo {
namespace {

TPociagRozkladu Pociag(const std::string& numer) {
  TPociagRozkladu p;
  p.Arkusz = true;
  p.Numer = numer;
  p.KategoriaBezPrzewoznika = "ROPJ";
  p.KodOd = "tz";
  p.KodDo = "sl";
  p.OdjazdS = "05:15";
  p.Przyjazd = "05:20";
  p.Tor = "1a";
  p.PostojPrzecinek = "1";
  p.Odjazd = "05:21";
  p.PrzyjazdS = "05:28";
  p.Od = "Testowo Zachodnie";
  p.Do = "Wilamowice";
  p.DniIUwagi = "(1)-(5) 1)";
  return p;
}

bool Zawiera(const std::string& s, const std::string& w) { return s.find(w) != std::string::npos; }

TEST(ArkuszRozkladu, RowsOfTheSheetTrainsWithNumbersInTheirParityColumnAndShortStationNames) {
  std::vector<TPociagRozkladu> p = {Pociag("23101"), Pociag("23102"), Pociag("TK1"), Pociag("5")};
  p[2].KodOd = "none";
  p[2].KodDo = "wi";
  p[3].Arkusz = false;
  const std::vector<TWierszArkusza> w = WierszeArkusza(p);
  ASSERT_EQ(w.size(), 3u);  // the fourth train is not on the sheet
  EXPECT_EQ(w[0].Komorki[kNieparz], "23101");
  EXPECT_EQ(w[0].Komorki[kParz], "");
  EXPECT_EQ(w[1].Komorki[kParz], "23102");
  EXPECT_EQ(w[2].Komorki[kParz], "TK1");  // not a number: even
  EXPECT_EQ(w[0].Komorki[kZ], "TZ");
  EXPECT_EQ(w[0].Komorki[kDo], "Śl");
  EXPECT_EQ(w[2].Komorki[kZ], "");
  EXPECT_EQ(w[2].Komorki[kDo], "wi");
  EXPECT_EQ(w[0].Komorki[kRelacja], "Testowo Zachodnie - Wilamowice");
  EXPECT_EQ(w[0].Komorki[kUwagi], "(1)-(5) 1)");
  EXPECT_EQ(SkrotStacji("TF"), "TF");
  EXPECT_EQ(LinieUwagi("jeden\\dwa"), (std::vector<std::string>{"jeden", "dwa"}));
  // The sheet's columns at a width of 1000 pixels.
  EXPECT_EQ(SzerokoscKolumny(KolumnyArkusza[kRelacja], 1000), 318);
  EXPECT_EQ(LewaKolumny(KolumnyArkusza[kUwagi], 1000), 861);
}

TEST(EksportHtml, PageInIso88592WithEmptyCellsColouredRowsAndEveryTextEscaped) {
  std::vector<TPociagRozkladu> p = {Pociag("23101"), Pociag("23102")};
  p[1].Kolor = 0x0080FF;  // red 255, green 128, blue 0
  p[1].Od = "Śląsk <b>&";
  p[1].DniIUwagi = "\"x\"";
  const std::string s = StronaEksportu(WierszeArkusza(p), {"ąŚ <b>& rok\\drugi"});
  EXPECT_TRUE(Zawiera(s, "<meta http-equiv=\"Content-type\" content=\"text/html; charset=iso-8859-2\">"));
  EXPECT_TRUE(Zawiera(s, "<meta name=\"Generator\" content=\"LUMO\">"));
  EXPECT_TRUE(Zawiera(s, "<title>Rozk\xB3" "ad jazdy</title>"));
  // The odd train's "parz." cell and the even train's "nieparz." cell are empty.
  EXPECT_TRUE(Zawiera(s, "<tr><td align=center>ROPJ</td><td>23101</td><td>&nbsp;</td>"));
  EXPECT_TRUE(Zawiera(s, "<td align=center style=\"border-left: solid 1px #000000\">05:20</td>"));
  EXPECT_FALSE(Zawiera(s, "></td>"));
  const std::string styl = " style=\"color: #FF8000\"";
  EXPECT_TRUE(Zawiera(s, "<tr><td align=center" + styl + ">ROPJ</td><td" + styl + ">&nbsp;</td><td" + styl +
                             ">23102</td>"));
  EXPECT_TRUE(Zawiera(s, "<td align=center style=\"border-left: solid 1px #000000; color: #FF8000\">05:28</td>"));
  // ą (0xB9 in cp1250) is 0xB1 and Ś (0x8C) 0xA6 in ISO-8859-2; markup in a text is escaped.
  EXPECT_TRUE(Zawiera(s, "\xA6l\xB1sk &lt;b&gt;&amp; - Wilamowice"));
  EXPECT_TRUE(Zawiera(s, "&quot;x&quot;"));
  EXPECT_TRUE(Zawiera(s, "uwagi:<br><br>\r\n1) \xB1\xA6 &lt;b&gt;&amp; rok drugi<br>\r\n</body></html>"));
  EXPECT_FALSE(Zawiera(s, "\xB9"));
  EXPECT_FALSE(Zawiera(s, "<b>"));
  // With no remarks the page ends after the table.
  EXPECT_TRUE(Zawiera(StronaEksportu(WierszeArkusza(p), {}), "</table><br>\r\n</body></html>"));
}

TEST(EksportHtml, FileNameGetsHtmlWithTheFirstFilterUnlessItNamesHtm) {
  struct {
    const char* nazwa;
    bool pierwszy;
    const char* wynik;
  } przypadki[] = {
      {"rozklad", true, "rozklad.html"}, {"rozklad.htm", true, "rozklad.htm"},
      {"R.HTML", true, "R.HTML"},        {"rozklad", false, "rozklad"},
  };
  for (const auto& p : przypadki) EXPECT_EQ(NazwaPlikuEksportu(p.nazwa, p.pierwszy), p.wynik) << p.nazwa;
}

// The built-in timetable exported by the host and read back by an HTML parser: a well-formed page
// with a row for every train of the sheet.
TEST_F(Stanowisko, BuiltInTimetableExportReadsBackWithEveryTrain) {
  TStacja& s = Utworz();
  const std::string plik = (Katalog() / "rozklad.html").string();
  ASSERT_TRUE(s.EksportujRozklad(plik));
  const std::string skrypt = std::string(LUMO_DATA_DIR) + "/../tests/app/core/sprawdz_html.py";
  const std::string wynik = (Katalog() / "numery.txt").string();
  if (std::system("python3 --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  ASSERT_EQ(std::system(("python3 '" + skrypt + "' '" + plik + "' > '" + wynik + "'").c_str()), 0);
  std::ifstream f(wynik);
  std::vector<std::string> numery;
  for (std::string l; std::getline(f, l);) numery.push_back(l);
  std::vector<std::string> oczekiwane;
  for (const TPociagRozkladu& p : s.PociagiRozkladu)
    if (p.Arkusz) oczekiwane.push_back(p.Numer);
  EXPECT_GT(oczekiwane.size(), 100u);
  EXPECT_EQ(numery, oczekiwane);
  // A folder in place of the file: the export fails and says so.
  EXPECT_FALSE(s.EksportujRozklad(Katalog().string()));
  ASSERT_FALSE(s.KolejkaKomunikatow.empty());
  EXPECT_EQ(s.KolejkaKomunikatow.back().Tytul, "Eksport rozkładu");
  // A read-only page from before is not replaced, and the message says why.
  const auto przed = CzytajPlik(plik);
  ASSERT_EQ(::chmod(plik.c_str(), 0444), 0);
  EXPECT_FALSE(s.EksportujRozklad(plik));
  EXPECT_EQ(CzytajPlik(plik), przed);
  EXPECT_EQ(s.KolejkaKomunikatow.back().Tekst,
            "Plik „" + plik + "” jest tylko do odczytu; rozkładu nie zapisano.");
}

}  // namespace
}  // namespace lumo
