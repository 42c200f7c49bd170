// The crossing keeper on a fake clock with a fixed seed, configured as the station's post
// "Posterunek SKP": two tracks "1" and "2", one barrier group with barriers 2, 3 going down first,
// 4, 5 second, and road signals 4 to 7.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "posts/TPostD.h"

namespace lumo {
namespace {

// Records one order the crossing keeper gave to a barrier or a road signal, so tests can check
// what was moved, in which order and when. The fixture below fills the list from the keeper's
// callbacks while its Krok advances a simulated clock; most tests announce trains or give orders,
// step the time, then look at these records, the log and the keeper's own queue. The time is that
// of the step's end, because the fixture moves its clock before it steps the keeper.
struct TSterowanie {
  int32_t czas;  // ms since the fixture's start
  bool rogatka;  // barrier (else road signal)
  int32_t n;
  bool zmk;
};

class PostD : public ::testing::Test {
 protected:
  void SetUp() override {
    // With a fixed seed the keeper's random delays, such as the 13 to 18 seconds before the fault
    // check, repeat from run to run. TearDown lets the generator go again, so the seed does not
    // reach into other tests.
    UstalLosowanie(424242);
    p.SetTory("1,2");
    p.NumGl = 0;
    p.SetRogatkiL("4,5");
    p.SetRogatkiP("2,3");
    p.SetSygnD("4,5,6,7");
    p.OnLog = [this](TPostD*, const std::string& m) { log.push_back(m); };
    p.OnSterRg = [this](TPostD*, int32_t n, bool zmk) { ster.push_back({czas, true, n, zmk}); };
    p.OnSterSD = [this](TPostD*, int32_t n, bool zmk) { ster.push_back({czas, false, n, zmk}); };
    // Times are fractions of a day, so this is ten o'clock. The longest run here lasts about
    // twenty minutes and so stays clear of the shift changes at six and eighteen.
    p.UstawCzas(10.0 / 24);
  }
  void TearDown() override { ZwolnijLosowanie(); }

  // Simulated time in steps of dt.
  void Krok(int32_t ms, int32_t dt = 100) {
    // Steps are whole, so a time that is no multiple of dt is rounded up. The clock time handed
    // over is derived from czas (86400000 ms make a day), which keeps the two in agreement.
    for (int32_t t = 0; t < ms; t += dt) {
      czas += dt;
      p.Krok(dt, 10.0 / 24 + czas / 86400000.0);
    }
  }
  bool WLogu(const std::string& tekst) const { return std::find(log.begin(), log.end(), tekst) != log.end(); }
  // Gives the numbers in the order they were commanded. When kiedy is passed it receives the time
  // of the last match; with no match it is left as it was.
  std::vector<int32_t> Sterowane(bool rogatka, bool zmk, int32_t* kiedy = nullptr) const {
    std::vector<int32_t> n;
    for (const TSterowanie& s : ster)
      if (s.rogatka == rogatka && s.zmk == zmk) {
        n.push_back(s.n);
        if (kiedy) *kiedy = s.czas;
      }
    return n;
  }
  // Returns the first queued action of this kind, or null. The pointer leads into the keeper's own
  // queue, so it must be used before a step or an order changes that queue.
  const TZdarzenieD* Zdarzenie(int32_t rodzaj) const {
    for (const TZdarzenieD& z : p.FZdarzenia)
      if (z.Rodzaj == rodzaj) return &z;
    return nullptr;
  }
  // A train through the crossing's detector in direction P: the first half taken, both, the first
  // freed (the passage), the second freed (cleared).
  void PrzejazdP(const std::string& numer, int32_t tor) {
    // The order of the four calls is the train's movement. The fifth and sixth arguments swap
    // between the second and third call, where the train stops taking the detector's halves and
    // starts freeing them.
    p.ZmianaEON(0, tor, 0, true, true, false, true, numer);
    p.ZmianaEON(0, tor, 0, false, true, false, false, numer);
    p.ZmianaEON(0, tor, 0, false, false, true, false, numer);
    p.ZmianaEON(0, tor, 0, true, false, true, true, numer);
  }

  TPostD p;
  int32_t czas = 0;
  std::vector<std::string> log;
  std::vector<TSterowanie> ster;
  // Times at which the fault check was asked; filled only by a test that installs its own
  // OnSprAwrRgSD.
  std::vector<int32_t> sprawdzenia;
};

// ---------------------------------------------------------------- property texts

TEST_F(PostD, TrackTextMarksBlockSignalTracksAndTelephoneAnnouncement) {
  TPostD d;
  // The empty item between the two commas makes no track. One star sets SemOds, two set TZP as
  // well, and a single starred track is enough to set FJestSemOds.
  d.SetTory("A*,,B**,C");
  ASSERT_EQ(d.ListaTorow.size(), 3u);
  EXPECT_EQ(d.ListaTorow[0].Nazwa, "A");
  EXPECT_TRUE(d.ListaTorow[0].SemOds);
  EXPECT_FALSE(d.ListaTorow[0].TZP);
  EXPECT_EQ(d.ListaTorow[1].Nazwa, "B");
  EXPECT_TRUE(d.ListaTorow[1].SemOds);
  EXPECT_TRUE(d.ListaTorow[1].TZP);
  EXPECT_FALSE(d.ListaTorow[2].SemOds);
  EXPECT_TRUE(d.FJestSemOds);
  EXPECT_FALSE(p.FJestSemOds);
}

TEST_F(PostD, GroupTextsKeepEmptyGroupsAndSkipWhatIsNoNumber) {
  // Semicolons part the groups and commas the numbers. The written form keeps the items that were
  // skipped as numbers, but shows an empty group as a space.
  struct {
    const char* tekst;
    std::vector<std::vector<int32_t>> grupy;
    const char* zapisany;
  } const przypadki[] = {
      {"4;;5", {{4}, {}, {5}}, "4; ;5"},
      {"4,x,5", {{4, 5}}, "4,x,5"},
      {"4,-1", {{4}}, "4,-1"},
      {"", {{}}, " "},
  };
  for (const auto& c : przypadki) {
    TPostD d;
    d.SetRogatkiL(c.tekst);
    EXPECT_EQ(d.FRogatkiL, c.grupy) << c.tekst;
    EXPECT_EQ(d.RogatkiL(), c.zapisany) << c.tekst;
    // There is one counter for each group, an empty group included, so the counter's index stays
    // equal to the group's index.
    EXPECT_EQ(d.FLPoc.size(), c.grupy.size()) << c.tekst;
  }
  EXPECT_EQ(p.FLPoc.size(), 1u);
  EXPECT_EQ(p.FSygnD, (std::vector<std::vector<int32_t>>{{4, 5, 6, 7}}));
}

TEST_F(PostD, QueriesAnswerTheirDefaultsAndTrackLookups) {
  EXPECT_TRUE(p.SprMKP(0));
  EXPECT_FALSE(p.SprMKN(0));
  EXPECT_FALSE(p.SprMPP(1));
  p.ListaTorow[1].ZMK = true;
  EXPECT_TRUE(p.ZnajdzTor(" 2 "));
  EXPECT_FALSE(p.ZnajdzTor(""));  // two tracks: an empty name means none
  TPostD jeden;
  jeden.SetTory("7");
  jeden.ListaTorow[0].TZP = true;
  EXPECT_TRUE(jeden.ZnajdzTorTZP(""));
  EXPECT_EQ(p.NazwiskoDyzurnego(), NazwiskaDroznikow[p.FDyzurny]);
}

TEST_F(PostD, ShiftChangesAtSixAndEighteenOnly) {
  TPostD d;
  // FDyzurny is set to -1, which no shift gives, so any other value after the step proves a
  // change. The step has zero length, leaving only the clock interval to cause it.
  auto krok = [&](double od, double doCzasu) {
    d.UstawCzas(od);
    d.FDyzurny = -1;
    d.Krok(0, doCzasu);
    return d.FDyzurny != -1;
  };
  const double s = 1.0 / 86400;
  // A step that ends exactly on the hour counts as crossing it. The next case uses day 2, showing
  // that only the fraction of the day matters.
  EXPECT_TRUE(krok(0.25 - s, 0.25));
  EXPECT_TRUE(krok(2.75 - s, 2.75));
  EXPECT_FALSE(krok(1 - 60 * s, 1 + 60 * s));
  EXPECT_FALSE(krok(0, 0.5));  // no previous step yet
}

// ---------------------------------------------------------------- the crossing

TEST_F(PostD, AnnouncedTrainClosesTheCrossingPassesAndOpensIt) {
  p.OnSprAwrRgSD = [this](TPostD*, int32_t) {
    sprawdzenia.push_back(czas);
    return false;
  };
  std::vector<std::string> przejechal;
  p.OnTelPrzejechalP = [&](TPostD*, const std::string& n, const std::string& t) { przejechal.push_back(n + "/" + t); };
  p.DodajPociagP("12345", "1", 0, true);
  Krok(100);
  EXPECT_EQ(p.FLPoc[0], 1);
  EXPECT_TRUE(WLogu("12345 dojeżdża do posterunku"));
  EXPECT_TRUE(WLogu("Zamykanie przejazdu 0"));
  int32_t kiedy = -1;
  EXPECT_EQ(Sterowane(false, true, &kiedy), (std::vector<int32_t>{4, 5, 6, 7}));
  EXPECT_EQ(kiedy, 100);
  // The step that counted the approach is the closing's first 100 ms.
  Krok(7800);
  EXPECT_TRUE(Sterowane(true, true).empty());
  Krok(100);
  EXPECT_EQ(Sterowane(true, true, &kiedy), (std::vector<int32_t>{2, 3}));
  EXPECT_EQ(kiedy, 8000);
  Krok(7900);
  EXPECT_EQ(Sterowane(true, true).size(), 2u);
  Krok(100);
  EXPECT_EQ(Sterowane(true, true, &kiedy), (std::vector<int32_t>{2, 3, 4, 5}));
  EXPECT_EQ(kiedy, 16000);
  const TZdarzenieD* kontrola = Zdarzenie(ZdAwariaRgSD);
  ASSERT_NE(kontrola, nullptr);
  EXPECT_GE(kontrola->Opoznienie, 13000);
  EXPECT_LT(kontrola->Opoznienie, 18000);
  Krok(20000);
  ASSERT_EQ(sprawdzenia.size(), 1u);
  // The upper bound is inclusive here although the drawn delay is below 18000: the action fires in
  // the step where its time runs out, so 17950 ms is seen at 18000.
  EXPECT_GE(sprawdzenia[0] - 16000, 13000);
  EXPECT_LE(sprawdzenia[0] - 16000, 18000);

  PrzejazdP("12345", 0);
  EXPECT_EQ(przejechal, (std::vector<std::string>{"12345/1"}));
  EXPECT_TRUE(WLogu("12345 przejechał"));
  EXPECT_TRUE(p.FListaP.empty());
  EXPECT_EQ(p.FLPoc[0], 0);
  ASSERT_NE(Zdarzenie(ZdBLSKPP), nullptr);
  EXPECT_EQ(Zdarzenie(ZdBLSKPP)->S2, "1");

  // Drops the closing orders, so what is found below comes from the opening alone. Opening takes
  // 8000 ms against 16000 for closing: all barriers rise in its first step and the road signals go
  // out at its end.
  ster.clear();
  const int32_t przed = czas;
  Krok(100);
  EXPECT_EQ(Sterowane(true, false, &kiedy), (std::vector<int32_t>{2, 3, 4, 5}));
  EXPECT_EQ(kiedy, przed + 100);
  EXPECT_TRUE(WLogu("Otwieranie przejazdu 0"));
  Krok(7800);
  EXPECT_TRUE(Sterowane(false, false).empty());
  Krok(100);
  EXPECT_EQ(Sterowane(false, false, &kiedy), (std::vector<int32_t>{4, 5, 6, 7}));
  EXPECT_EQ(kiedy, przed + 8000);
  EXPECT_EQ(p.FStanRg[0], 0);
}

TEST_F(PostD, ClosedCrossingStaysWhileATrainIsDueWithinAMinute) {
  p.ZamknijPrzejazd();
  p.ZamknijPrzejazd();
  // An order to close counts as 10000 in the group's counter and repeating it adds nothing, while
  // each train at the crossing counts as 1. The two can therefore be told apart and taken back
  // separately.
  EXPECT_EQ(p.FLPoc[0], 10000);
  Krok(17000);
  EXPECT_EQ(p.FStanRg[0], p.T2());
  // Half a minute away. The open order removes the 10000, but the crossing stays shut with a
  // counter of 0 until the train's approach raises it to 1.
  p.DodajPociagN("777", "2", 0.5f, false);
  p.OtworzPrzejazd();
  EXPECT_EQ(p.FLPoc[0], 0);
  const TZdarzenieD* odp = Zdarzenie(ZdTelNiePrzejechal);
  ASSERT_NE(odp, nullptr);
  EXPECT_EQ(odp->S1, "777");
  Krok(10000);
  EXPECT_EQ(p.FStanRg[0], p.T2());  // due in 20 s: held closed
  Krok(20000);
  EXPECT_EQ(p.FLPoc[0], 1);
  EXPECT_EQ(p.FStanRg[0], p.T2());
}

TEST_F(PostD, OpeningWithNoTrainListedAcknowledges) {
  p.ZamknijPrzejazd();
  // Emptied so that the one action counted below can only come from the order to open.
  p.FZdarzenia.clear();
  p.OtworzPrzejazd();
  EXPECT_EQ(p.FLPoc[0], 0);
  ASSERT_EQ(p.FZdarzenia.size(), 1u);
  EXPECT_EQ(p.FZdarzenia[0].Rodzaj, ZdTelZrozum);
}

TEST_F(PostD, ShuntingOrderAddsOnlyWithAMaskForEveryGroup) {
  TPostD d;
  d.SetRogatkiP("1;2");
  // The mask has one character per group. A mask of one character does not cover two groups, so
  // the whole order is ignored, even for the group it does name.
  d.ZamknijPrzejazdManewr("1", 3);
  EXPECT_EQ(d.FLPoc, (std::vector<int32_t>{0, 0}));
  // Only the second group is marked, and a count of -3 is added as 3.
  d.ZamknijPrzejazdManewr("01", -3);
  EXPECT_EQ(d.FLPoc, (std::vector<int32_t>{0, 3}));
}

TEST_F(PostD, PermissionKeepsTheGroupClosedInSlicesOfSixSeconds) {
  int pytania = 0;
  bool zezwolenie = true;
  p.OnSprUtw = [&](TPostD*, int32_t) {
    ++pytania;
    return zezwolenie;
  };
  p.ZamknijPrzejazdManewr("1", 1);
  Krok(16000);
  // Takes away the shunting order by hand, leaving the permission as the only reason to stay
  // closed. The question is put just when nothing else holds the group.
  p.FLPoc[0] = 0;
  Krok(100);
  EXPECT_EQ(pytania, 1);
  // A granted answer puts the timer 6000 ms above T2, and it must run down to T2 before the next
  // question. A refusal sends it below T1 in the same step, skipping the time between T2 and T1.
  EXPECT_EQ(p.FStanRg[0], p.T2() + 6000);
  Krok(5900);
  EXPECT_EQ(pytania, 1);
  Krok(100);
  EXPECT_EQ(pytania, 2);
  zezwolenie = false;
  Krok(6000);
  EXPECT_EQ(pytania, 3);
  EXPECT_LT(p.FStanRg[0], p.T1());
}

TEST_F(PostD, OneLongStepRaisesEveryClosingTransitionInOrder) {
  p.ZamknijPrzejazd();
  // One step spans the whole closing, so the road signals, the first barriers and the second ones
  // must all be commanded from it, 4 + 2 + 2 orders. The keeper is stepped directly, so the
  // fixture's clock does not move.
  p.Krok(20000, 0.5);
  ASSERT_EQ(ster.size(), 8u);
  EXPECT_FALSE(ster[0].rogatka);
  EXPECT_TRUE(ster[4].rogatka);
  EXPECT_EQ(ster[4].n, 2);
  EXPECT_EQ(ster[7].n, 5);
  EXPECT_NE(Zdarzenie(ZdAwariaRgSD), nullptr);
}

TEST_F(PostD, ClosingThatLosesItsReasonTurnsBack) {
  p.ZamknijPrzejazd();
  // Ten seconds lies between the two barrier times: 2 and 3 have been ordered down, 4 and 5 not
  // yet.
  Krok(10000);
  EXPECT_EQ(Sterowane(true, true), (std::vector<int32_t>{2, 3}));
  p.OtworzPrzejazd();
  // The timer runs back from 10 s: below 8 s every barrier goes up, the second ones too.
  Krok(2000);
  EXPECT_TRUE(Sterowane(true, false).empty());
  Krok(100);
  EXPECT_EQ(Sterowane(true, false), (std::vector<int32_t>{2, 3, 4, 5}));
  Krok(7800);
  EXPECT_TRUE(Sterowane(false, false).empty());
  Krok(100);
  EXPECT_EQ(Sterowane(false, false), (std::vector<int32_t>{4, 5, 6, 7}));
  EXPECT_EQ(p.FStanRg[0], 0);
}

TEST_F(PostD, FaultFoundAtTheCheckIsReportedOnce) {
  int zgloszenia = 0;
  p.OnSprAwrRgSD = [](TPostD*, int32_t) { return true; };
  p.OnTelAwrRgSD = [&](TPostD*, int32_t g) {
    EXPECT_EQ(g, 0);
    ++zgloszenia;
  };
  // The check is queued and carried out twice with the fault still present. FAwariaZgloszona
  // remembers the first report and holds back the second.
  for (int i = 0; i < 2; ++i) {
    p.DodajZdarzenie(ZdAwariaRgSD, 0, "0", "");
    Krok(100);
  }
  EXPECT_EQ(zgloszenia, 1);
  EXPECT_TRUE(p.FAwariaZgloszona);
  EXPECT_EQ(p.FKoniec, 0);  // the keeper took the idle line to speak
}

// ---------------------------------------------------------------- trains and the telephone

TEST_F(PostD, TwoRingsWithoutAnnouncementGiveAnUnknownTrainFromP) {
  // The 30 seconds run from the first ring, not the second: 3000 + 26900 is one step short of it.
  // Two rings mean direction P and a single one direction N.
  p.Dzwon();
  Krok(3000);
  p.Dzwon();
  Krok(26900);
  EXPECT_TRUE(p.FListaP.empty());
  EXPECT_TRUE(p.FListaN.empty());
  Krok(100);
  ASSERT_EQ(p.FListaP.size(), 1u);
  EXPECT_EQ(p.FListaP[0].Numer, "nieznany");
  EXPECT_EQ(p.FListaP[0].CzasOkna, 20 * 60000 - 100);  // its window counts in the same step
  EXPECT_TRUE(WLogu("Dodano nieznany pociąg do listy, kierunek P"));
  // With no delay it reaches the crossing in the step it is made.
  EXPECT_EQ(p.FListaP[0].CzasDojazdu, 0);
  EXPECT_EQ(p.FLPoc[0], 1);
}

TEST_F(PostD, OneRingGivesAnUnknownTrainFromNAndAnAnnouncementCancelsIt) {
  p.Dzwon();
  Krok(30000);
  ASSERT_EQ(p.FListaN.size(), 1u);
  EXPECT_TRUE(p.FListaN[0].Nieznany);
  // The dispatcher rings again and announces a train: the invented one goes, the real one stays.
  p.FNieznanyDodany = true;
  p.DodajPociagP("4321", "", 2, true);
  EXPECT_TRUE(p.FListaN.empty());
  EXPECT_EQ(p.FLPoc[0], 0);
  ASSERT_EQ(p.FListaP.size(), 1u);
  EXPECT_EQ(p.FListaP[0].Tor, -1);  // two tracks, no default, no track required
  // Delays are announced in minutes and kept in milliseconds: 2 x 60000.
  EXPECT_EQ(p.FListaP[0].CzasDojazdu, 120000);
  EXPECT_TRUE(WLogu("Dodawanie pociągu 4321 do listy P"));
}

TEST_F(PostD, AnnouncementTheOtherWayMovesTheTrainAndTakesBackItsApproach) {
  p.DodajPociagN("99", "1", 0, false);
  Krok(100);
  EXPECT_EQ(p.FLPoc[0], 1);
  p.DodajPociagP("99", "1", 5, false);
  EXPECT_TRUE(WLogu("Korekta kierunku 99"));
  // The train had already reached the crossing from N and counted there. Moving it to P takes that
  // count back, as its new approach lasts five minutes and will count again at its end.
  EXPECT_EQ(p.FLPoc[0], 0);
  EXPECT_TRUE(p.FListaN.empty());
  ASSERT_EQ(p.FListaP.size(), 1u);
  EXPECT_EQ(p.FListaP[0].CzasDojazdu, 300000);
}

TEST_F(PostD, RequiredTrackUnknownMakesTheKeeperAskForIt) {
  p.WymogPodaniaToru = true;
  p.DodajPociagP("55", "9", 0, true);
  EXPECT_TRUE(p.FListaP.empty());
  ASSERT_EQ(p.FZdarzenia.size(), 1u);
  EXPECT_EQ(p.FZdarzenia[0].Rodzaj, ZdTelJakiTor);
}

TEST_F(PostD, RepeatBackTextJoinsNumbersThenTexts) {
  for (const char* k : {"12", "abc", "12", "7", "x|y"}) p.DodajPowtTel(k, "");
  // Numbers are joined by a comma and a space, texts by a space, with a bar between the two parts.
  // A bar inside a text is written as &$ so that it cannot be taken for the separator.
  EXPECT_EQ(p.TekstPowtTel(), "12, 7|abc x&$y");
  p.DodajPowtTel("ABC", "");
  EXPECT_EQ(p.FPowtTel.size(), 4u);  // same key and tag without regard to case: not added
  p.DodajPowtTel("odj1", "ODJ1");
  p.UsunPowtTel("odj1");
  EXPECT_EQ(p.FPowtTel.size(), 4u);
  p.CzyscPowtTel();
  EXPECT_EQ(p.TekstPowtTel(), "|");
}

TEST_F(PostD, AddingTheSameActionTwiceKeepsOneWithTheLastDelay) {
  p.DodajZdarzenie(ZdTelZrozum, 5000, "", "");
  // An action with the same kind and texts is not queued again; its delay is replaced, even by a
  // shorter one.
  p.DodajZdarzenie(ZdTelZrozum, 2000, "", "");
  ASSERT_EQ(p.FZdarzenia.size(), 1u);
  EXPECT_EQ(p.FZdarzenia[0].Opoznienie, 2000);
}

TEST_F(PostD, LineIsHeldWhileTheKeeperStillHasSomethingToSay) {
  struct {
    int32_t opoznienie;
    bool trzymana;
  } const przypadki[] = {{12000, true}, {16000, false}};
  for (const auto& c : przypadki) {
    TPostD d;
    d.FKoniec = 5000;
    d.DodajZdarzenie(ZdTelZrozum, c.opoznienie, "", "");
    d.Krok(100, 0.5);
    if (c.trzymana) {
      EXPECT_GE(d.FKoniec, 4000) << c.opoznienie;
    } else {
      EXPECT_EQ(d.FKoniec, 4900) << c.opoznienie;
    }
  }
  TPostD d;
  d.FKoniec = 3000;
  // Passing false leaves a running countdown alone, while true stops it at -1. TelKoniec then
  // starts the closing countdown, and once that has run out OnTelKoniec is called and FKoniec
  // rests at -2.
  d.ZajmijLinie(false);
  EXPECT_EQ(d.FKoniec, 3000);
  d.ZajmijLinie(true);
  EXPECT_EQ(d.FKoniec, -1);
  bool koniec = false;
  d.OnTelKoniec = [&](TPostD*) { koniec = true; };
  d.TelKoniec();
  d.Krok(4000, 0.5);
  EXPECT_TRUE(koniec);
  EXPECT_EQ(d.FKoniec, -2);
}

TEST_F(PostD, HeldListReleasesWholeItems) {
  p.TelZatrzymac("101");
  p.TelZatrzymac(" 202");
  p.TelZatrzymac("101");
  // Each number is stored with a comma before it, its outer spaces removed and repeats left out.
  // Whole items are compared, so 20 is not found inside 202.
  EXPECT_EQ(p.FZatrzymane, ",101,202");
  p.DodajZdarzenie(ZdZwolnijZatrzymany, 0, "101", "");
  Krok(100);
  EXPECT_EQ(p.FZatrzymane, ",202");
  EXPECT_TRUE(p.JestZatrzymany("202"));
  EXPECT_FALSE(p.JestZatrzymany("20"));
  p.FZdarzenia.clear();
  p.TelDPoz("303");
  EXPECT_NE(Zdarzenie(ZdTelJakiNr), nullptr);
}

// A long hold list never takes a cut number, which would then hold another train.
TEST_F(PostD, HeldListKeepsOnlyWholeNumbersWithinItsLength) {
  for (int i = 0; i < 10; ++i) p.TelZatrzymac(std::to_string(10000 + i));  // 10 x 6 characters
  EXPECT_EQ(p.FZatrzymane.size(), 60u);
  // With its comma this number needs 6 characters, which would make 66, and it is refused whole.
  // The shorter one below needs 4 and still fits at 64.
  p.TelZatrzymac("12345");
  EXPECT_EQ(p.FZatrzymane.size(), 60u);
  EXPECT_FALSE(p.JestZatrzymany("123"));
  EXPECT_FALSE(p.JestZatrzymany("12345"));
  p.TelZatrzymac("123");
  EXPECT_EQ(p.FZatrzymane.size(), 64u);
  EXPECT_TRUE(p.JestZatrzymany("123"));
  EXPECT_FALSE(p.JestZatrzymany("12"));
}

TEST_F(PostD, BlockSignalForAHeldTrainWaitsUntilItIsReleased) {
  TPostD d;
  d.SetTory("1*");
  d.SetRogatkiP("1");
  std::vector<bool> podane;
  d.OnSprMPP = [](TPostD*, int32_t) { return true; };
  d.OnSemOdsP = [&](TPostD*, int32_t n, bool w) {
    EXPECT_EQ(n, 0);
    podane.push_back(w);
  };
  d.TelZatrzymac("101");
  d.FZdarzenia.clear();
  d.DodajZdarzenie(ZdSemOds, 0, "00p,101", "");
  // The action is due in the first step, but its text names held train 101, so it stays in the
  // queue instead of being carried out or dropped.
  for (int i = 0; i < 5; ++i) d.Krok(1000, 0.5);
  EXPECT_TRUE(podane.empty());
  ASSERT_NE(std::find_if(d.FZdarzenia.begin(), d.FZdarzenia.end(), [](const TZdarzenieD& z) { return z.Rodzaj == ZdSemOds; }),
            d.FZdarzenia.end());
  d.DodajZdarzenie(ZdZwolnijZatrzymany, 0, "101", "");
  // Two steps leave room for the release and then for the waiting signal. The single true recorded
  // shows that it was given once.
  d.Krok(1000, 0.5);
  d.Krok(1000, 0.5);
  EXPECT_EQ(podane, (std::vector<bool>{true}));
  EXPECT_EQ(d.ListaTorow[0].StanSemOds, 1);
}

TEST_F(PostD, TrackOrdersTakeEffectAfterTheirTime) {
  p.TelZMK("2", true, 1);
  p.TelSKP("", true, 0);
  // Orders carry their delay in minutes. The one for track 2 is a step short of its minute, while
  // the one with delay 0 has already taken effect.
  Krok(59900);
  EXPECT_FALSE(p.ListaTorow[1].ZMK);
  EXPECT_TRUE(p.FSKP);
  Krok(100);
  EXPECT_TRUE(p.ListaTorow[1].ZMK);
  p.FZdarzenia.clear();
  p.TelTZP("9", true, 0);
  EXPECT_NE(Zdarzenie(ZdTelJakiTor), nullptr);
}

TEST_F(PostD, HeldAtTheStationTakesTheTrainOffTheCrossing) {
  p.DodajPociagP("600", "1", 0, false);
  Krok(100);
  EXPECT_EQ(p.FLPoc[0], 1);
  p.TelZatrzymany("600");
  EXPECT_TRUE(WLogu("Zgłoszenie zatrzymania 600"));
  EXPECT_EQ(p.FLPoc[0], 0);
  EXPECT_TRUE(p.FListaP.empty());
  // Asked again about a train he has had, the keeper acknowledges; about another, he asks.
  p.FZdarzenia.clear();
  // The train is no longer on either list, yet its number is still recognised, so the keeper
  // acknowledges instead of asking which train is meant.
  p.TelZatrzymany("600");
  EXPECT_NE(Zdarzenie(ZdTelZrozum), nullptr);
  p.FZdarzenia.clear();
  p.TelZatrzymany("601");
  EXPECT_NE(Zdarzenie(ZdTelJakiNr), nullptr);
}

TEST_F(PostD, TrainThatNeverComesIsGivenUpAfterItsWindow) {
  p.Dzwon();
  Krok(30000);
  ASSERT_EQ(p.FListaN.size(), 1u);
  p.Dzwon();             // the unknown train becomes an ordinary one
  p.ZamknijPrzejazd();  // and the crossing is closed by order meanwhile
  EXPECT_EQ(p.FLPoc[0], 10001);
  // The window of twenty minutes has been counting since the train was added, so it ends within
  // this run. Giving the train up takes away only its own 1 and leaves the 10000 of the closing
  // order.
  Krok(20 * 60000);
  EXPECT_TRUE(WLogu("Odwołanie nieprzyjeżdżającego pociągu nieznany"));
  EXPECT_EQ(p.FLPoc[0], 10000);
}

// ---------------------------------------------------------------- the debug view

bool MaTekst(const TKanwaZapisujaca& k, const std::string& t) {
  // Only text operations are compared, and the whole drawn string must match, not a part of it.
  return std::any_of(k.operacje.begin(), k.operacje.end(), [&](const TKanwaZapisujaca::TOperacja& o) {
    return o.rodzaj == TKanwaZapisujaca::TRodzaj::Tekst && o.tekst == t;
  });
}

TEST_F(PostD, DebugViewShowsTheGroupTracksListsAndQueue) {
  TKanwaZapisujaca k(640, 260);
  p.RysujStan(k, "Post. SKP");
  for (const char* t : {"Post. SKP", "przejazd 1", "RgL: 4,5", "RgP: 2,3", "SygnD: 4,5,6,7", "LPoc: 0",
                        "Stan: 0", "tor 1 [0]", "tor 2 [1]", "--> kierunek P", "<-- kierunek N", "zdarzenia"})
    EXPECT_TRUE(MaTekst(k, t)) << t;
  EXPECT_TRUE(MaTekst(k, " (" + p.NazwiskoDyzurnego() + ")"));

  p.ZamknijPrzejazd();
  p.DodajPociagP("12345", "1", 3, false);
  p.FKoniec = 4200;
  // The canvas keeps what was drawn before, so without clearing it a text from the first view
  // could satisfy the checks on the second.
  k.Wyczysc();
  p.RysujStan(k, "Post. SKP");
  // The 10000 of the closing order is not shown as a number: the view prints the trains' count, 0
  // here, and adds z.
  EXPECT_TRUE(MaTekst(k, "LPoc: 0z"));
  EXPECT_TRUE(MaTekst(k, " (" + p.NazwiskoDyzurnego() + ") FKoniec=4200"));
  EXPECT_TRUE(MaTekst(k, "12345 tor 0 t=180000 coz=" + std::to_string(p.FListaP[0].CzasCoZ)));
  EXPECT_TRUE(MaTekst(k, "m=2 t=" + std::to_string(Round(p.FZdarzenia[0].Opoznienie / 1000.0)) + "s n="));
}

}  // namespace
}  // namespace lumo
