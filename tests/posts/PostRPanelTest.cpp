// The post's debug panel, drawn on the recording canvas.
#include <algorithm>

#include "platform/Canvas.h"
#include "posts/PostRTestowy.h"

namespace lumo {
namespace {

using namespace testy;

using PostRPanel = PostRTest;
using TOp = TKanwaZapisujaca::TOperacja;
using TRodzaj = TKanwaZapisujaca::TRodzaj;

// Only a whole-string match counts, so a found text also proves that nothing was appended to it.
// The result points into the canvas's own list of operations and is null when no text matches;
// don't use it after the canvas is cleared.
const TOp* Tekst(const TKanwaZapisujaca& k, const std::string& t) {
  for (const TOp& o : k.operacje)
    if (o.rodzaj == TRodzaj::Tekst && o.tekst == t) return &o;
  return nullptr;
}

// Matches a fragment, so a check that a train is absent doesn't depend on the times printed after
// its number.
bool ZawieraTekst(const TKanwaZapisujaca& k, const std::string& fragment) {
  return std::any_of(k.operacje.begin(), k.operacje.end(),
                     [&](const TOp& o) { return o.rodzaj == TRodzaj::Tekst && o.tekst.find(fragment) != std::string::npos; });
}

TEST_F(PostRPanel, HeaderShowsTheOperatorAndTheLineOnlyDuringACall) {
  TPostR p;
  p.FDyzurny = 0;
  TKanwaZapisujaca k(640, 480);
  p.RysujStan(k, "Testowo W.");
  const TOp* tytul = Tekst(k, "Testowo W.");
  ASSERT_NE(tytul, nullptr);
  EXPECT_TRUE(tytul->czcionka.pogrubiona);
  const TOp* nazwisko = Tekst(k, " (" + p.NazwiskoDyzurnego() + ")");
  ASSERT_NE(nazwisko, nullptr);
  EXPECT_FALSE(nazwisko->czcionka.pogrubiona);
  // The title's 10 characters at 6 pixels each, after a margin of 5, put the surname at x = 65.
  EXPECT_EQ(nazwisko->punkty[0], (TPunkt{6 * 10 + 5, 5}));
  // An empty timetable: its heading alone.
  EXPECT_NE(Tekst(k, "rozkład"), nullptr);
  // Without clearing, texts of the first drawing would still be found. The pointers taken above
  // are not used past this point.
  k.Wyczysc();
  p.FKoniec = 4200;
  p.RysujStan(k, "Testowo W.");
  EXPECT_NE(Tekst(k, " (" + p.NazwiskoDyzurnego() + ") FKoniec=4200"), nullptr);
}

TEST_F(PostRPanel, ClosedTrackLampIsRedEvenWhenHalted) {
  TPostR p;
  p.UstawTory("1,0,1,1,1");
  p.FTorySzlaku[0].ZMK = true;
  p.FTorySzlaku[0].WWP = true;
  p.FTorySzlaku[0].TZP = true;
  TKanwaZapisujaca k(640, 480);
  // Taken before drawing, to compare with the brush left afterwards.
  const TPedzel pedzel = k.Pedzel();
  p.RysujStan(k, "x");
  // Track column 0 begins at x0 = -10: lamps at x0 + 15.
  std::vector<const TOp*> lampy;
  // Lamps are collected in drawing order, which the indices below rely on.
  for (const TOp& o : k.operacje)
    if (o.rodzaj == TRodzaj::Elipsa && o.punkty[0].x == 5) lampy.push_back(&o);
  ASSERT_EQ(lampy.size(), 3u);
  EXPECT_EQ(lampy[0]->pedzel.kolor, KolorRGB(192, 192, 192));  // R2K
  EXPECT_EQ(lampy[1]->pedzel.kolor, KolorRGB(255, 255, 0));    // TZP
  EXPECT_EQ(lampy[2]->pedzel.kolor, KolorRGB(255, 0, 0));      // ZMK
  EXPECT_EQ(lampy[2]->punkty[0].y, 20 + 138);
  // The brush is the caller's again.
  EXPECT_EQ(k.Pedzel(), pedzel);
}

TEST_F(PostRPanel, TracksThatDoNotFitStartANewRow) {
  TPostR p;
  p.UstawTory("1,0,1,1,1;2,1,1,1,1;3,2,1,1,1");
  // Columns are 128 wide: two take 256 of the 300 pixels, a third would need 384.
  TKanwaZapisujaca k(300, 700);  // two columns across
  p.RysujStan(k, "x");
  const TOp* t1 = Tekst(k, "tor 1 [0]");
  const TOp* t2 = Tekst(k, "tor 2 [1]");
  const TOp* t3 = Tekst(k, "tor 3 [2]");
  ASSERT_TRUE(t1 && t2 && t3);
  EXPECT_EQ(t1->punkty[0], (TPunkt{5, 22}));
  EXPECT_EQ(t2->punkty[0], (TPunkt{128 + 5, 22}));
  // The third track returns to the first column, one row of 230 lower: y = 252.
  EXPECT_EQ(t3->punkty[0], (TPunkt{5, 22 + 230}));
  // The lists follow in the next columns.
  const TOp* z = Tekst(k, "zdarzenia");
  ASSERT_NE(z, nullptr);
  EXPECT_EQ(z->punkty[0], (TPunkt{128 + 5, 252}));
}

TEST_F(PostRPanel, ListsAndTimetableAroundNow) {
  TPosterunekTestowy t;
  std::vector<std::string> linie;
  for (int h = 1; h <= 22; ++h) {
    TLiniaRozkladu l;
    // The leading zero keeps every hour at two digits, from 01:00 to 22:00.
    l.Godz = (h < 10 ? "0" : "") + std::to_string(h) + ":00";
    l.Numer = "R" + std::to_string(h);
    linie.push_back(l.Tekst());
  }
  t.Post.WczytajRozklad(linie, "");
  // Days count from 0 for Monday, so 3.0 is Thursday's midnight and 12/24 adds half a day.
  t.Post.UstawCzas(3.0 + 12.0 / 24);  // Thursday noon
  t.Post.DodajZdarzenie(13, 5400, "0", "abc");
  t.Post.FTorySzlaku[0].Zgloszone = {"Z1", "Z2"};
  TKanwaZapisujaca k(640, 480);
  t.Post.RysujStan(k, "x");
  // The 5400 ms left are shown as 5 s.
  EXPECT_NE(Tekst(k, "m=13 t=5s n=0 bd=abc"), nullptr);
  EXPECT_NE(Tekst(k, "Z2"), nullptr);
  // Start times are 13 minutes before the trains' times: 11:47 is the nearest to noon, the list
  // begins six trains before it.
  EXPECT_FALSE(ZawieraTekst(k, "R5 o="));
  const TOp* pierwszy = Tekst(k, "R6 o=05:47/06:00");
  ASSERT_NE(pierwszy, nullptr);
  EXPECT_EQ(pierwszy->czcionka.kolor, KolorRGB(128, 128, 128));  // already gone
  // At noon R12 has passed its start at 11:47 and has just reached its timetable time, while R13
  // starts only at 12:47.
  const TOp* biezacy = Tekst(k, "R12 o=11:47/12:00");
  ASSERT_NE(biezacy, nullptr);
  EXPECT_EQ(biezacy->czcionka.kolor, KolorRGB(0, 0, 255));  // under way
  const TOp* nastepny = Tekst(k, "R13 o=12:47/13:00");
  ASSERT_NE(nastepny, nullptr);
  EXPECT_EQ(nastepny->czcionka.kolor, KolorRGB(0, 0, 0));
}

}  // namespace
}  // namespace lumo
