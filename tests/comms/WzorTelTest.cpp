// The phrase builder over its whole vocabulary, the tense of the time, shunting numbers and the
// error of an unknown code.
#include <gtest/gtest.h>

#include <set>

#include "comms/WzorTel.h"
#include "platform/Czas.h"
#include "platform/Losowanie.h"

namespace lumo {
namespace {

// Checks the exact Polish sentence that WzorTel builds from a phrase code and its fields.
// Przypadki supplies a table of cases, made with P, that is run at this fixed clock because the
// tense depends on the time. Further tests take the edges: drawn wordings, times across midnight,
// shunting numbers and an unknown code. Wordings are drawn from the seeded generator, so the calls
// made since seeding decide which variant comes out. MsGodziny, which reads a time of day, is
// tested on its own without the fixture.
const double Zegar = KodujCzas(10, 0, 0);  // Monday 10:00

// A sentence passes if it equals any entry of Mozliwe, so a code with fixed wording should list
// just one; a spare entry would let a wrong sentence through.
struct TPrzypadek {
  TPolaTel Pola;
  std::vector<std::string> Mozliwe;  // more than one: the code draws its wording
};

// Fields other than Kod keep their defaults, so a case made this way, such as P("koniec"), shows
// the wording with nothing filled in.
TPolaTel P(std::string kod) {
  TPolaTel p;
  p.Kod = std::move(kod);
  return p;
}
// The callable edits the fields in place before they are returned. It must take TPolaTel by
// reference; by value, its changes would be lost with the copy.
template <class F>
TPolaTel P(std::string kod, F f) {
  TPolaTel p = P(std::move(kod));
  f(p);
  return p;
}

// Each phrase code needs a case here, or EveryCodeWordedFromItsFields fails. Expected tenses hold
// for a clock of 10:00: "10:01" gives the future "odjedzie", "9:58" the past "przyjechał". Some
// rows also pin down clean-up of the input: the number ",12,34," is spoken as "12, 34", without
// the empty items at its ends.
std::vector<TPrzypadek> Przypadki() {
  return {
      {P("sluch", [](TPolaTel& p) { p.Nazwa = "Wilamowice"; p.Nazwa2 = "Kowal"; }),
       {"Wilamowice, Kowal, słucham.", "Wilamowice, Kowal, proszę.", "Wilamowice, Kowal."}},
      {P("przedst", [](TPolaTel& p) { p.Nazwa = "Testowo Zachodnie"; p.Nazwa2 = "Nowak"; }), {"Testowo Zachodnie, Nowak."}},
      {P("koniec"), {"Koniec."}},
      {P("ok", [](TPolaTel& p) { p.Numer = ",12,34,"; }), {"Przyjąłem, 12, 34.", "Zrozumiałem, 12, 34."}},
      {P("zpoz", [](TPolaTel& p) { p.Numer = "12345"; p.Tor = "2"; p.Zamkniety = true; }),
       {"Czy droga dla pociągu 12345 po zamkniętym torze numer 2 jest wolna?"}},
      {P("zpozkm", [](TPolaTel& p) { p.Numer = "12345"; }), {"Czy droga dla pociągu 12345 do kilometra i z powrotem jest wolna?"}},
      {P("dpoz", [](TPolaTel& p) { p.Numer = "manewr"; p.Tor = "2"; }), {"Dla manewrów na tor szlakowy numer 2 droga jest wolna."}},
      {P("czekac"), {"Czekać."}},
      {P("odj", [](TPolaTel& p) { p.Numer = "12345"; p.Godz = "10:01"; p.Tor = "1"; }),
       {"Pociąg 12345 odjedzie o godzinie 10:01 po torze numer 1."}},
      {P("odje", [](TPolaTel& p) { p.Numer = "12345"; p.Km = "kilometra 3 i z powrotem"; }),
       {"Pociąg 12345 odjedzie do kilometra 3 i z powrotem."}},
      {P("przyj", [](TPolaTel& p) { p.Numer = "12345"; p.Godz = "9:58"; }), {"Pociąg 12345 przyjechał o godzinie 9:58."}},
      {P("przej", [](TPolaTel& p) { p.Numer = "777"; p.Przez = "Wilamowice"; p.Godz = "10:30"; }),
       {"Pociąg 777 przejedzie przez Wilamowice o 10:30."}},
      {P("stoj", [](TPolaTel& p) { p.Numer = "12345"; p.BrakDojscia = "54321"; }), {"Stój pociąg 12345, brak dojścia 54321."}},
      {P("zatrzmc", [](TPolaTel& p) { p.Numer = "manewr"; p.Tor = "1"; }), {"Zatrzymać manewry na tor szlakowy numer 1."}},
      {P("zatrz", [](TPolaTel& p) { p.Numer = "12345"; }), {"Pociąg 12345 zatrzymany."}},
      {P("wwp", [](TPolaTel& p) { p.Tor = "1"; p.Powod = "awarii"; p.Godz = "11:00"; }),
       {"Nie wyprawiać pociągów po torze numer 1 z powodu awarii od 11:00 aż do odwołania."}},
      {P("owwp"), {"Wstrzymanie wyprawienia pociągów odwołuję."}},
      {P("wtzp", [](TPolaTel& p) { p.Tor = "2"; p.Od = "A"; p.Do = "B"; }),
       {"Wprowadzam telefoniczne zapowiadanie pociągów po torze numer 2 od A do B."}},
      {P("otzp", [](TPolaTel& p) { p.Godz = "10:05"; }), {"O 10:05 odwołuję telefoniczne zapowiadanie pociągów po torze szlakowym."}},
      {P("wr2k1", [](TPolaTel& p) { p.Tor = "1"; p.Od = "A"; p.Do = "B"; p.Numer = "12"; p.Godz = "9:00"; }),
       {"Od A do B wprowadzam ruch jednotorowy dwukierunkowy po torze numer 1, po którym ostatni pociąg 12 odjechał o 9:00."}},
      {P("wr2k2", [](TPolaTel& p) { p.Tor = "1"; }), {"Przy czynnych obu torach wprowadzam ruch dwukierunkowy po torze numer 1."}},
      {P("or2k", [](TPolaTel& p) { p.Tor = "1, 2"; }), {"Przywracam ruch dwutorowy po torach numer 1, 2."}},
      {P("pwr2k1"), {"Wprowadzić ruch jednotorowy dwukierunkowy po torze szlakowym."}},
      {P("pwr2k2", [](TPolaTel& p) { p.Tor = "lewy"; }), {"Przy czynnych obu torach wprowadzić ruch dwukierunkowy po torze lewy."}},
      {P("por2k"), {"Przywrócić ruch dwutorowy."}},
      {P("zmk", [](TPolaTel& p) { p.Tor = "1"; p.Od = "A"; p.Do = "B"; p.Powod = "robót"; }),
       {"Tor numer 1 od A do B zamknięty z powodu robót."}},
      {P("ozmk", [](TPolaTel& p) { p.Godz = "12:00"; }), {"Tor szlakowy otwarty o 12:00."}},
      {P("zmkp", [](TPolaTel& p) { p.Numer = "manewr 3"; }), {"Zamknij przejazd na 3 jazdy manewrowe."}},
      {P("otwp"), {"Otwórz przejazd."}},
      {P("nieprzej", [](TPolaTel& p) { p.Numer = "5"; }), {"Pociąg 5 nie przejechał."}},
      {P("wjedzie", [](TPolaTel& p) { p.Numer = "12345"; p.Godz = "10:20"; p.Tor = "1"; }),
       {"Pociąg 12345 wjedzie o 10:20 po torze numer 1."}},
      {P("wskp", [](TPolaTel& p) { p.Tor = "1"; }), {"Wprowadzam zgłaszanie sygnałów końca pociągu na torze szlakowym numer 1."}},
      {P("oskp"), {"Odwołuję zgłaszanie sygnałów końca pociągu."}},
      {P("jakinr"), {"Jaki numer?"}},
      {P("coz", [](TPolaTel& p) { p.Numer = "12345"; }), {"Co z pociągiem 12345?"}},
      {P("jakitor"), {"Jaki tor?"}},
      {P("cowyj"), {"Co wyjechało?"}},
      {P("opozn", [](TPolaTel& p) { p.Numer = "12345"; p.Minuty = "15"; }), {"12345 opóźniony około 15 minut."}},
      {P("nmwypbd", [](TPolaTel& p) { p.Numer = "1"; p.BrakDojscia = "2"; }), {"Nie mogę wyprawić 1, brak dojścia 2."}},
      {P("zblok"), {"Zablokuj blok początkowy."}},
      {P("nmpwyj", [](TPolaTel& p) { p.Numer = "1"; }), {"Nie mogę wyprawić pociągu 1."}},
      {P("przyjzskp", [](TPolaTel& p) { p.Numer = "1"; }), {"Pociąg 1 przyjechał z sygnałem końca pociągu."}},
      {P("przyjbskp", [](TPolaTel& p) { p.Numer = "1"; }), {"Pociąg 1 przyjechał bez sygnału końca pociągu."}},
      {P("zmkty"), {"Przejazd zamknięty."}},
      {P("awrrgsd"), {"Usterka urządzeń na przejeździe."}},
      {P("awrsem", [](TPolaTel& p) { p.Sygnal = "S3"; }), {"Usterka semafora odstępowego S3."}},
      {P("awrbl", [](TPolaTel& p) { p.Tor = "2"; }), {"Blokada liniowa w torze numer 2 działa nieprawidłowo."}},
      {P("wogrssp", [](TPolaTel& p) { p.Km = "1,044"; }),
       {"Wprowadzam ograniczenie prędkości do 20 km/h w kilometrze 1,044 z powodu usterki SSP."}},
      {P("oogrssp", [](TPolaTel& p) { p.Km = "1,044"; p.Tor = "1"; }),
       {"Odwołuję ograniczenie prędkości w kilometrze 1,044 na torze numer 1."}},
  };
}

// The fixed seed makes each test draw the same wordings on every run, whichever tests ran before
// it.
class WzorTelTest : public ::testing::Test {
 protected:
  void SetUp() override { UstalLosowanie(12345); }
  void TearDown() override { ZwolnijLosowanie(); }
};

TEST_F(WzorTelTest, EveryCodeWordedFromItsFields) {
  const auto przypadki = Przypadki();
  std::set<std::string> kody;
  for (const TPrzypadek& p : przypadki) kody.insert(p.Pola.Kod);
  // The set counts a code once however many cases it has. Equal sizes, together with the loop
  // below finding each of the builder's codes, mean that the table and the vocabulary match: a
  // code added to either side alone fails here.
  ASSERT_EQ(kody.size(), static_cast<size_t>(LiczbaWzorowTel()));
  for (int i = 0; i < LiczbaWzorowTel(); ++i) EXPECT_TRUE(kody.count(std::string(KodWzoruTel(i)))) << KodWzoruTel(i);

  std::vector<std::string> pierwsze;
  for (const TPrzypadek& p : przypadki) {
    const std::string s = WzorTel(p.Pola, Zegar);
    // Kept in table order for the replay below, which compares the sentences index by index.
    pierwsze.push_back(s);
    EXPECT_NE(std::find(p.Mozliwe.begin(), p.Mozliwe.end(), s), p.Mozliwe.end()) << p.Pola.Kod << ": " << s;
  }
  // The same seed words the same variants.
  UstalLosowanie(12345);
  // SetUp used this same seed, so the second pass must repeat the first draw for draw. That holds
  // only while both passes make the same calls in the same order; an extra drawing call before the
  // first loop would shift the variants.
  for (size_t i = 0; i < przypadki.size(); ++i) EXPECT_EQ(WzorTel(przypadki[i].Pola, Zegar), pierwsze[i]);
}

TEST_F(WzorTelTest, RandomVariantsAllOccur) {
  std::set<std::string> sluch, ok;
  // Enough draws for each variant to turn up. Comparing whole sets also rules out a wording that
  // is not listed, and with no names given the answer stands alone with a capital letter.
  for (int i = 0; i < 200; ++i) {
    sluch.insert(WzorTel(P("sluch"), Zegar));
    ok.insert(WzorTel(P("ok"), Zegar));
  }
  EXPECT_EQ(sluch, (std::set<std::string>{"Słucham.", "Proszę.", "Tak."}));
  EXPECT_EQ(ok, (std::set<std::string>{"Przyjąłem.", "Zrozumiałem."}));
}

TEST_F(WzorTelTest, TenseFollowsTheClockAndWrapsAtHalfADay) {
  // The comparison is by whole minutes: at 10:00:30 the time 10:00 is still the present.
  // Differences over half a day are taken the other way round: at 0:05 the time 23:50 looks 1425
  // minutes ahead but counts as 15 minutes ago, and at 23:55 the time 0:10 counts as 15 minutes
  // ahead. An empty or unreadable time gives the past tense with no hour.
  struct {
    double zegar;
    const char* godz;
    const char* zdanie;
  } tabela[] = {
      {KodujCzas(10, 0, 30), "10:01", "Pociąg 1 odjedzie o godzinie 10:01."},
      {KodujCzas(10, 0, 30), "10:00", "Pociąg 1 odjeżdża o godzinie 10:00."},
      {KodujCzas(10, 0, 30), "9:59", "Pociąg 1 odjechał o godzinie 9:59."},
      {KodujCzas(10, 0, 30), "", "Pociąg 1 odjechał."},
      {KodujCzas(10, 0, 30), "abc", "Pociąg 1 odjechał."},
      {KodujCzas(0, 5, 0), "23:50", "Pociąg 1 odjechał o godzinie 23:50."},
      {KodujCzas(23, 55, 0), "0:10", "Pociąg 1 odjedzie o godzinie 0:10."},
  };
  for (const auto& t : tabela) {
    TPolaTel p = P("odj");
    p.Numer = "1";
    p.Godz = t.godz;
    EXPECT_EQ(WzorTel(p, t.zegar), t.zdanie) << t.godz;
  }
}

TEST_F(WzorTelTest, ShuntingRunsOfTheCrossing) {
  // The count may follow "manewr" with or without a space and in either case of letters. It also
  // picks the Polish form: 1 "jazdę", 3 "jazdy", 5 "jazd". A missing or non-numeric count leaves
  // the plain order to close.
  const std::pair<const char*, const char*> tabela[] = {
      {"manewr 3", "Zamknij przejazd na 3 jazdy manewrowe."},
      {"manewr1", "Zamknij przejazd na 1 jazdę manewrową."},
      {"MANEWR5", "Zamknij przejazd na 5 jazd manewrowych."},
      {"manewr", "Zamknij przejazd."},
      {"manewrx", "Zamknij przejazd."},
  };
  for (const auto& [numer, zdanie] : tabela) {
    TPolaTel p = P("zmkp");
    p.Numer = numer;
    EXPECT_EQ(WzorTel(p, Zegar), zdanie) << numer;
  }
  // Elsewhere the rest of a shunting number is the track when none is given.
  TPolaTel p = P("dpoz");
  // Tor is left at its default, so the 2 left after "manewr" is spoken as the track number.
  p.Numer = "manewr2";
  EXPECT_EQ(WzorTel(p, Zegar), "Dla manewrów na tor szlakowy numer 2 droga jest wolna.");
}

TEST_F(WzorTelTest, UnknownCodeIsLoggedAndRaised) {
  // Declared outside the try block so that what the callback logged can still be read after the
  // exception.
  std::vector<std::string> log;
  try {
    WzorTel(P("xyz"), Zegar, [&](const std::string& k, const std::string& t) { log.push_back(k + "|" + t); });
    // Reached only if WzorTel returns normally; without it a missing exception would skip the
    // message check unnoticed.
    FAIL() << "no exception";
  } catch (const TBladWzoruTel& e) {
    EXPECT_STREQ(e.what(),
                 "Błąd przy wywołaniu WzorTel: nieprawidłowy wzór \"xyz\". Proszę o kontakt i opis okoliczności "
                 "wystąpienia błędu.");
  }
  EXPECT_EQ(log, std::vector<std::string>{"ERR|Nieprawidłowy wzór telefonogramu: xyz"});
  // No log callback is passed here, so the exception must come without one.
  EXPECT_THROW(WzorTel(P("Sluch"), Zegar), TBladWzoruTel);  // codes are case-sensitive
}

TEST(MsGodzinyTest, TimesOfDay) {
  // Milliseconds since midnight: 10:20 is 620 minutes, or 37200000 ms.
  EXPECT_EQ(MsGodziny("10:20"), (10 * 60 + 20) * 60000);
  EXPECT_EQ(MsGodziny("0:05:30"), 5 * 60000 + 30000);
  // -1 marks text that is no time of day; 0 could not, as it is midnight's own value. The rejected
  // forms cover an hour or minute past its range, a missing part, too many parts and trailing
  // characters.
  for (const char* zle : {"", "abc", "24:00", "10:60", "10", "10:", ":10", "1:2:3:4", "10:20x"})
    EXPECT_EQ(MsGodziny(zle), -1) << zle;
}

}  // namespace
}  // namespace lumo
