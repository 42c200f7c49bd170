// The telephone lines: calls, introductions, the pace of speaking, hanging up, the repeat-back.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "comms/Telefon.h"
#include "platform/Czas.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"
#include "posts/TPostR.h"

namespace lumo {
namespace {

class TStacjaTestowa : public IStacjaTelefonu {
 public:
  double Czas() override { return KodujCzas(10, 0, 0); }
  void ObnizTempo() override { ++obnizenia; }
  void GrajDzwiek(int n) override { grajace.insert(n); }
  void ZatrzymajDzwiek(int n) override { grajace.erase(n); }
  void MigajLampka(int l) override { lampy[l] = 'm'; }
  void ZapalLampke(int l) override { lampy[l] = 'z'; }
  void ZgasLampke(int l) override { lampy[l] = '-'; }
  bool PowiadomOWywolaniu() override { return powiadom; }
  void DodajKomunikat(const std::string& t, const std::string& x) override { komunikaty.push_back(t + ": " + x); }
  void Dzwon(int linia) override { dzwonione.push_back(linia); }
  bool BezPowtTel() override { return false; }
  bool BezTelKoniec() override { return false; }
  void DodajLog(const std::string&, const std::string&) override {}

  int obnizenia = 0;
  std::set<int> grajace;
  std::map<int, char> lampy;
  bool powiadom = false;
  std::vector<std::string> komunikaty;
  std::vector<int> dzwonione;
};

class TelefonTest : public ::testing::Test {
 protected:
  void SetUp() override { UstalLosowanie(7); }
  void TearDown() override { ZwolnijLosowanie(); }
  // The texts of the log's spoken lines.
  std::vector<std::string> Wypowiedzi() const {
    std::vector<std::string> w;
    for (const TWierszRozmowy& r : tel.Rozmowy)
      if (!r.Szary && !r.Pogrubione.empty()) w.push_back(r.Pogrubione.substr(8) + r.Tekst);
    return w;
  }
  void Wcisnij(int linia) { tel.PulpitTelWcisn(PierwszyKlawiszLinii + linia); }
  // Runs the section until nothing is left to say on the line; returns the ms it took.
  int32_t Mow(int linia, int32_t limit = 60000) {
    int32_t t = 0;
    while (tel.LinieTel[linia].Kolejka() > 0 && t < limit) {
      tel.Krok(10);
      t += 10;
    }
    return t;
  }

  TStacjaTestowa st;
  TTelefon tel{st};
  TPostR post;
};

TEST_F(TelefonTest, PartiesOfTheLines) {
  const std::map<int, std::string> strony = {
      {0, "VEZUZU"}, {3, "Posterunek SKP"}, {5, "Testowo Wschodnie"}, {6, "Testowo Zachodnie"}, {9, "Wilamowice"}};
  for (int i = 0; i < LiczbaLiniiTel; ++i) EXPECT_EQ(tel.LinieTel[i].Nazwa, strony.count(i) ? strony.at(i) : "");
  Wcisnij(1);  // a line without a party: its key does nothing
  EXPECT_FALSE(tel.LinieTel[1].Wlaczona);
}

TEST_F(TelefonTest, CallIsIntroducedRingsAndIsSpokenAtItsPace) {
  tel.PrzedstawSie(6, "TZ", "Testowo Zachodnie", &post, "Czy droga dla pociągu 12345 jest wolna?", "12345", "",
                   false, true, false);
  // A second call before the answer gets no introduction of its own.
  tel.PrzedstawSie(6, "TZ", "Testowo Zachodnie", &post, "Co wyjechało?", "", "", false, true, false);
  const TLiniaTel& l = tel.LinieTel[6];
  ASSERT_EQ(l.Kolejka(), 3);
  EXPECT_EQ(l.Tekst[0], "Testowo Zachodnie, " + post.NazwiskoDyzurnego() + ".");
  EXPECT_TRUE(l.Wywolanie);
  EXPECT_EQ(st.lampy[6], 'm');
  EXPECT_TRUE(st.grajace.count(FalaDzwonka));
  EXPECT_GE(l.CzasMowy, 4000);
  EXPECT_LT(l.CzasMowy, 6000);

  // Nothing is said until the conversation is open.
  tel.Krok(10000);
  EXPECT_TRUE(tel.Rozmowy.empty());
  Wcisnij(6);
  EXPECT_FALSE(l.Wywolanie);
  EXPECT_EQ(st.lampy[6], 'z');
  EXPECT_FALSE(st.grajace.count(FalaDzwonka));
  tel.OtworzRozmowe(6);
  EXPECT_EQ(tel.Rozmowy.back().Tekst, "");
  EXPECT_EQ(tel.Rozmowy[0].Tekst, "Rozmowa z: Testowo Zachodnie");
  EXPECT_TRUE(tel.Rozmowy[0].Szary);

  // The introduction after its 4..6 s, then the request after 100 ms a character of the
  // introduction plus less than a second.
  const int32_t czas = l.CzasMowy;
  for (int32_t t = 0; t + 10 < czas; t += 10) tel.Krok(10);
  EXPECT_EQ(Wypowiedzi().size(), 0u);
  tel.Krok(10);
  ASSERT_EQ(Wypowiedzi().size(), 1u);
  const std::string przedst = "Testowo Zachodnie, " + post.NazwiskoDyzurnego() + ".";
  EXPECT_EQ(tel.Rozmowy.back().Pogrubione, "[10:00] TZ:");
  EXPECT_GE(l.CzasMowy, DlugoscZnakow(przedst) * 100);
  EXPECT_LT(l.CzasMowy, DlugoscZnakow(przedst) * 100 + 1000);
  Mow(6);
  EXPECT_EQ(Wypowiedzi(), (std::vector<std::string>{"TZ: " + przedst, "TZ: Czy droga dla pociągu 12345 jest wolna?",
                                                    "TZ: Co wyjechało?"}));
  EXPECT_EQ(tel.Edit1.Tekst, "12345");  // the number is offered to the phone box
  EXPECT_GT(st.obnizenia, 0);
}

TEST_F(TelefonTest, HangingUpDropsRemarksAndRingsAgainLater) {
  // A call waits on the line; inside the conversation a remark joins it.
  tel.KolejkujTel(9, "Wi", "Pociąg 1 odjechał.", "", "", false, true, false);
  Wcisnij(9);
  tel.OtworzRozmowe(9);
  tel.KolejkujTel(9, "Wi", "Uwaga.", "", "", false, false, false);
  tel.DodajParePowt("12345", "");
  ASSERT_EQ(tel.LinieTel[9].Kolejka(), 2);
  tel.PrzyciskKoniec = true;
  Wcisnij(9);
  const TLiniaTel& l = tel.LinieTel[9];
  EXPECT_FALSE(l.Rozmowa);
  EXPECT_FALSE(tel.PrzyciskKoniec);
  EXPECT_TRUE(tel.ParyPowt.empty());
  ASSERT_EQ(l.Kolejka(), 1);
  EXPECT_EQ(l.Tekst[0], "Pociąg 1 odjechał.");
  EXPECT_GE(l.CzasDzwonienia, 60000);
  EXPECT_LT(l.CzasDzwonienia, 300000);
  const int32_t doDzwonka = l.CzasDzwonienia;
  tel.Krok(doDzwonka - 1);
  EXPECT_FALSE(l.Wywolanie);
  tel.Krok(1);
  EXPECT_TRUE(l.Wywolanie);
}

TEST_F(TelefonTest, DuplicatesAreDroppedAndNotWrittenTwice) {
  tel.KolejkujTel(5, "TW", "Jaki numer?", "", "", false, true, false);
  tel.KolejkujTel(5, "TW", "Jaki numer?", "", "", false, true, false);
  EXPECT_EQ(tel.LinieTel[5].Kolejka(), 1);
  // Without a call or a conversation a remark is dropped.
  tel.KolejkujTel(0, "TM", "Uwaga.", "", "", false, false, false);
  EXPECT_EQ(tel.LinieTel[0].Kolejka(), 0);
  tel.DodajWypowiedz("TW", "Tak.");
  tel.DodajWypowiedz("TW", "Tak.");
  EXPECT_EQ(tel.Rozmowy.size(), 1u);
  EXPECT_FALSE(tel.DyzurnyMowil);
  tel.DodajWypowiedz("TF", "Koniec.");
  EXPECT_TRUE(tel.DyzurnyMowil);
}

TEST_F(TelefonTest, TwoLinesBlinkWithTheirOwnBell) {
  Wcisnij(5);
  Wcisnij(6);
  EXPECT_TRUE(tel.KilkaLinii);
  EXPECT_TRUE(st.grajace.count(FalaKilkuLinii));
  EXPECT_EQ(st.lampy[5], 'm');
  EXPECT_EQ(st.lampy[6], 'm');
  // The ringing keys do nothing to the posts with two lines in.
  tel.PulpitTelWcisn(PrzyciskDzwonienia1);
  EXPECT_TRUE(st.dzwonione.empty());
  Wcisnij(6);
  EXPECT_FALSE(st.grajace.count(FalaKilkuLinii));
  EXPECT_EQ(st.lampy[5], 'z');
  EXPECT_EQ(st.lampy[6], '-');
  tel.PulpitTelWcisn(PrzyciskDzwonienia2);
  EXPECT_EQ(st.dzwonione, std::vector<int>{5});
  EXPECT_TRUE(st.grajace.count(FalaPrzerywacza));
  tel.PulpitTelZwoln(PrzyciskDzwonienia2);
  EXPECT_FALSE(st.grajace.count(FalaPrzerywacza));
}

TEST_F(TelefonTest, CallNoticeOnlyWhenTheStationAsksForIt) {
  tel.ZgloszenieTel(9);
  EXPECT_TRUE(st.komunikaty.empty());
  st.powiadom = true;
  tel.ZgloszenieTel(5);
  EXPECT_EQ(st.komunikaty, std::vector<std::string>{"Telefon: Testowo Wschodnie żąda połączenia."});
  tel.ZgloszenieTel(25);  // outside the set: nothing
  EXPECT_EQ(st.komunikaty.size(), 1u);
}

TEST_F(TelefonTest, RepeatBackOfItemsAndSentences) {
  tel.DodajParePowt("12345", "");
  tel.DodajParePowt("10:15", "");
  tel.DodajParePowt("Pociąg 12345 odjechał.", "");
  tel.DodajParePowt("pociąg 12345 ODJECHAŁ.", "");  // the same without regard to case
  tel.DodajParePowt("A|B", "");
  const std::string tekst = tel.ZbierzPary();
  EXPECT_EQ(tekst, "12345, 10:15|Pociąg 12345 odjechał. A&$B");
  const std::string p = tel.Powtorzenie(tekst);
  EXPECT_TRUE(p == "Przyjąłem, 12345, 10:15. Powtarzam: Pociąg 12345 odjechał. A|B" ||
              p == "Zrozumiałem, 12345, 10:15. Powtarzam: Pociąg 12345 odjechał. A|B")
      << p;
  const std::string pusty = tel.Powtorzenie("|");
  EXPECT_TRUE(pusty == "Przyjąłem." || pusty == "Zrozumiałem.") << pusty;
  EXPECT_EQ(tel.Powtorzenie("|Tor zamknięty.|x"), "Powtarzam: Tor zamknięty.x");
}

// The repeat-back list keeps each pair once, its letters' case aside (Polish ones too), compares
// the value as cut to 16 characters, and tells a key from its value; cleared, it hears anew.
TEST_F(TelefonTest, RepeatBackListKeepsEachPairOnce) {
  TParyPowt& l = tel.ParyPowt;
  struct {
    const char* klucz;
    const char* wartosc;
    bool dodana;
  } tabela[] = {
      {"Tor zamknięty.", "", true},
      {"TOR ZAMKNIĘTY.", "", false},
      {"tor zamknięty.", "zmk", true},  // the same sentence under another value
      {"Tor Zamknięty.", "ZMK", false},
      {"23102", "odj23102-abcdefgh", true},
      {"23102", "ODJ23102-ABCDEFGX", false},  // the same once cut to 16 characters
      {"ab", "c", true},
      {"a", "bc", true},  // key and value do not run into one another
  };
  for (const auto& t : tabela) {
    const size_t przed = l.size();
    tel.DodajParePowt(t.klucz, t.wartosc);
    EXPECT_EQ(l.size(), przed + (t.dodana ? 1 : 0)) << t.klucz << " / " << t.wartosc;
  }
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0].Klucz, "Tor zamknięty.");  // in the order heard, as first heard
  EXPECT_EQ(l[1].Klucz, "tor zamknięty.");
  EXPECT_EQ(l[2].Wartosc, "odj23102-abcdefg");
  // A key heard under two values is repeated back once.
  EXPECT_EQ(tel.ZbierzPary(), "23102|Tor zamknięty. ab a");
  tel.WyczyscListe();
  EXPECT_TRUE(l.empty());
  tel.DodajParePowt("TOR ZAMKNIĘTY.", "");
  EXPECT_EQ(l.size(), 1u);
}

TEST_F(TelefonTest, PostsRepeatBackText) {
  post.DodajPowtTel("12345", "");
  post.DodajPowtTel("manewr", "");
  EXPECT_EQ(post.TekstPowtTel(), "12345|manewr");
}

TEST_F(TelefonTest, LineBlockFaultsReportedOnce) {
  EXPECT_TRUE(tel.DodajAwrbl(2));
  EXPECT_FALSE(tel.DodajAwrbl(2));
  tel.UsunAwrbl(2);
  EXPECT_TRUE(tel.DodajAwrbl(2));
}

}  // namespace
}  // namespace lumo
