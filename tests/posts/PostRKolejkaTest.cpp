// The post's queue of pending actions, its telephone line and the telegrams it repeats back.
#include <algorithm>

#include "posts/PostRTestowy.h"

namespace lumo {
namespace {

using namespace testy;

using PostRKolejka = PostRTest;

TEST_F(PostRKolejka, RepeatedActionOnlyMovesItsTime) {
  TPostR p;
  p.DodajZdarzenie(2, 3000);
  p.DodajZdarzenie(2, 5000);
  ASSERT_EQ(p.FZdarzenia.size(), 1u);
  EXPECT_EQ(p.FZdarzenia[0].Opoznienie, 5000);
  // One question for the number, whatever track it names.
  p.DodajZdarzenie(4, 1000, "1");
  p.DodajZdarzenie(4, 2000, "2");
  ASSERT_EQ(p.FZdarzenia.size(), 2u);
  EXPECT_EQ(p.FZdarzenia[1].S1, "2");
  // Other kinds differ by their first text; texts compare exactly.
  p.DodajZdarzenie(9, 1000, "1");
  p.DodajZdarzenie(9, 1000, "2");
  p.DodajZdarzenie(7, 1000, "a", "b");
  p.DodajZdarzenie(7, 1000, "a", "B");
  EXPECT_EQ(p.FZdarzenia.size(), 6u);
  // A new action waits at least 1 ms; one already queued takes the delay as given.
  p.DodajZdarzenie(12, 0, "x");
  EXPECT_EQ(p.FZdarzenia.back().Opoznienie, 1);
  p.DodajZdarzenie(12, -5, "x");
  EXPECT_EQ(p.FZdarzenia.back().Opoznienie, -5);
  // Texts are cut to 128 characters.
  p.DodajZdarzenie(33, 1, std::string(200, 'z'));
  EXPECT_EQ(p.FZdarzenia.back().S1.size(), 128u);
}

TEST_F(PostRKolejka, LineStates) {
  TPostR p;
  p.TelKoniec();
  EXPECT_EQ(p.FKoniec, -2);
  p.Dzwon();
  EXPECT_EQ(p.FKoniec, -2);
  ASSERT_EQ(p.FZdarzenia.size(), 1u);
  EXPECT_EQ(p.FZdarzenia[0].Rodzaj, 1);
  EXPECT_GE(p.FZdarzenia[0].Opoznienie, 4000);
  EXPECT_LT(p.FZdarzenia[0].Opoznienie, 6000);
  p.ZajmijLinie(false);
  EXPECT_EQ(p.FKoniec, 0);
  p.RozpocznijRozmowe();
  p.PodtrzymajLinie();
  EXPECT_GE(p.FKoniec, 4000);
  p.ZajmijLinie(false);  // a running hang-up is not cancelled by a confirmation
  EXPECT_GT(p.FKoniec, 0);
  p.ZajmijLinie(true);
  EXPECT_EQ(p.FKoniec, -1);
  p.TelKoniec();
  EXPECT_GE(p.FKoniec, 3000);
  EXPECT_LT(p.FKoniec, 4000);
  p.Dzwon();
  EXPECT_EQ(p.FKoniec, 0);
}

TEST_F(PostRKolejka, HeldTrainReportJoinsAPendingCallOrMakesItsOwn) {
  TPostR p;
  p.ZglosZatrzymanie("123");
  ASSERT_EQ(p.FZdarzenia.size(), 4u);
  std::vector<int32_t> rodzaje;
  for (const TZdarzenie& z : p.FZdarzenia) rodzaje.push_back(z.Rodzaj);
  EXPECT_EQ(rodzaje, (std::vector<int32_t>{27, 35, 38, 36}));
  EXPECT_EQ(p.FZdarzenia[2].S1, "123");
  for (size_t i = 1; i < 4; ++i) EXPECT_GT(p.FZdarzenia[i].Opoznienie, p.FZdarzenia[i - 1].Opoznienie);

  TPostR q;
  q.DodajZdarzenie(25, 20000, "123", "1");
  q.ZglosZatrzymanie("123");
  ASSERT_EQ(q.FZdarzenia.size(), 2u);
  EXPECT_EQ(q.FZdarzenia[1].Rodzaj, 38);
  EXPECT_GE(q.FZdarzenia[1].Opoznienie, 21000);
  EXPECT_LT(q.FZdarzenia[1].Opoznienie, 22000);
}

TEST_F(PostRKolejka, RepeatBackText) {
  TPostR p;
  p.DodajPowtTel("12345", "dpoz12345");
  p.DodajPowtTel("manewr", "x");
  p.DodajPowtTel("12345", "DPOZ12345");  // already there
  p.DodajPowtTel("12345", "zpoz12345");
  p.DodajPowtTel("a|b", "y");
  p.DodajPowtTel("3,5", "z");
  EXPECT_EQ(p.FPowtTel.size(), 5u);
  EXPECT_EQ(p.TekstPowtTel(), "12345, 3,5|manewr a&$b");
  p.UsunPowtTel("");
  EXPECT_EQ(p.FPowtTel.size(), 5u);
  p.UsunPowtTel("DPOZ12345");
  EXPECT_EQ(p.FPowtTel.size(), 4u);
  p.CzyscPowtTel();
  EXPECT_EQ(p.TekstPowtTel(), "|");
  TPostR q;
  for (const char* k : {"12345", "manewr", "12345"}) q.DodajPowtTel(k, std::string("t") + k + "x");
  EXPECT_EQ(q.TekstPowtTel(), "12345|manewr");
}

// A post with one track and its events counted.
struct TKolejkaTestowa : TPosterunekTestowy {
  std::vector<std::string> Zdarzenia;
  TKolejkaTestowa() : TPosterunekTestowy("1,0,1,1,1") {
    Post.UstawCzas(1.0);
    Post.OnTelCoWyjechalo = [this](TPostR*) { Zdarzenia.push_back("cowyj"); };
    Post.OnUstawR2K = [this](TPostR*, const std::string& tor, bool wpr, bool dwutor, const std::string&,
                             const std::string&) {
      Zdarzenia.push_back("r2k " + tor + (wpr ? " wpr" : " odw") + (dwutor ? " 2" : " 1"));
    };
    Post.OnBLPo = [this](TPostR*, int32_t n) { Zdarzenia.push_back("blpo " + std::to_string(n)); };
  }
  int32_t Opoznienie(int32_t rodzaj, const std::string& s2) const {
    for (const TZdarzenie& z : Post.FZdarzenia)
      if (z.Rodzaj == rodzaj && z.S2 == s2) return z.Opoznienie;
    return -1;
  }
};

TEST_F(PostRKolejka, AnnouncementsCountDownOneAfterAnother) {
  TKolejkaTestowa k;
  k.Post.DodajZdarzenie(11, 10000, "n5", "A");
  k.Post.DodajZdarzenie(11, 10000, "n5", "B");
  k.Post.DodajZdarzenie(11, 30000, "n5", "C");
  k.Do(1.0 + 2 * Sekunda);
  EXPECT_EQ(k.Opoznienie(11, "A"), 8000);
  EXPECT_EQ(k.Opoznienie(11, "B"), 8000);
  EXPECT_EQ(k.Opoznienie(11, "C"), 30000);
}

TEST_F(PostRKolejka, WhatLeftIsAskedAtMostOncePerHalfMinute) {
  TKolejkaTestowa k;
  k.Post.DodajZdarzenie(10, 1000, "0");
  k.Do(1.0 + 2 * Sekunda);
  EXPECT_EQ(k.Zdarzenia, (std::vector<std::string>{"cowyj"}));
  EXPECT_EQ(k.Post.FKoniec, 0);
  k.Post.DodajZdarzenie(10, 1000, "0");
  k.Do(1.0 + 25 * Sekunda);
  EXPECT_EQ(k.Zdarzenia.size(), 1u);  // the marker keeps it silent
  k.Do(1.0 + 40 * Sekunda);
  k.Post.DodajZdarzenie(10, 1000, "0");
  k.Do(1.0 + 45 * Sekunda);
  EXPECT_EQ(k.Zdarzenia.size(), 2u);
  // A track with a known train asks nothing.
  k.Do(1.0 + 90 * Sekunda);
  k.Post.FTorySzlaku[0].NrUser = "999";
  k.Post.DodajZdarzenie(10, 1000, "0");
  k.Do(1.0 + 95 * Sekunda);
  EXPECT_EQ(k.Zdarzenia.size(), 2u);
}

// A train the post sent towards the station is asked after ("Co z pociągiem …?") once its time
// is out, unless the station telephoned its arrival ("Przyjazd") first; a question what left
// ("Co wyjechało?") still to come is dropped by the station's departure report ("Odjazd").
TEST_F(PostRKolejka, TheQuestionsAfterATrainGoWithTheStationsReports) {
  for (const bool przyjazd : {false, true}) {
    SCOPED_TRACE(przyjazd);
    TKolejkaTestowa k;
    std::vector<std::string> coZ;
    k.Post.OnTelCoZ = [&](TPostR*, const std::string& n) { coZ.push_back(n); };
    k.Post.FTorySzlaku[0].NrUser = "12345";
    k.Post.FTorySzlaku[0].CzasCoZ = 60000;
    if (przyjazd) k.Post.TelPrzyjazd("12345", false);
    k.Do(1.0 + 61 * Sekunda);
    EXPECT_EQ(coZ, przyjazd ? std::vector<std::string>{} : std::vector<std::string>{"12345"});
  }
  for (const bool odjazd : {false, true}) {
    SCOPED_TRACE(odjazd);
    TKolejkaTestowa k;
    k.Post.DodajZdarzenie(10, 5000, "0");
    if (odjazd) k.Post.TelOdjazd("54321", "", false);
    k.Do(1.0 + 6 * Sekunda);
    EXPECT_EQ(k.Zdarzenia, odjazd ? std::vector<std::string>{} : std::vector<std::string>{"cowyj"});
  }
}

TEST_F(PostRKolejka, TwoWayRunningIsNotCancelledUnderATrain) {
  TKolejkaTestowa k;
  k.Post.DodajZdarzenie(22, 1000, "0", "wpr2");
  k.Do(1.0 + 2 * Sekunda);
  EXPECT_TRUE(k.Post.FTorySzlaku[0].R2K);
  EXPECT_GE(k.Post.FTorySzlaku[0].CzasTrybu, 8000 - 1000);
  k.Post.FTorySzlaku[0].Zgloszone = {"555"};
  k.Post.DodajZdarzenie(22, 1000, "0", "odw");
  k.Do(1.0 + 25 * Sekunda);
  EXPECT_TRUE(k.Post.FTorySzlaku[0].R2K);
  EXPECT_EQ(k.Post.FZdarzenia.size(), 1u);  // retrying every 10 s
  k.Post.FTorySzlaku[0].Zgloszone.clear();
  k.Do(1.0 + 40 * Sekunda);
  EXPECT_FALSE(k.Post.FTorySzlaku[0].R2K);
  EXPECT_EQ(k.Zdarzenia, (std::vector<std::string>{"r2k 1 wpr 2", "r2k 1 odw 1"}));
}

TEST_F(PostRKolejka, ConfirmationKeepsTheHangUpRunningOtherSpeechReopensTheLine) {
  TKolejkaTestowa k;
  int zrozum = 0, jakiTor = 0;
  k.Post.OnTelZrozum = [&](TPostR*) { ++zrozum; };
  k.Post.OnTelJakiTor = [&](TPostR*) { ++jakiTor; };
  k.Post.FKoniec = 4500;
  k.Post.DodajZdarzenie(2, 500);
  k.Do(1.0 + Sekunda);
  EXPECT_EQ(zrozum, 1);
  EXPECT_GT(k.Post.FKoniec, 0);
  k.Post.DodajZdarzenie(5, 500);
  k.Do(1.0 + 2 * Sekunda);
  EXPECT_EQ(jakiTor, 1);
  EXPECT_EQ(k.Post.FKoniec, -1);
  // Unassigned, a speaking kind neither speaks nor touches the line.
  k.Post.FKoniec = -2;
  k.Post.DodajZdarzenie(6, 500, "1");
  k.Do(1.0 + 3 * Sekunda);
  EXPECT_EQ(k.Post.FKoniec, -2);
  EXPECT_TRUE(k.Post.FZdarzenia.empty());
}

TEST_F(PostRKolejka, EntryIsFoundAgainWhenItsHandlerChangesTheQueue) {
  TKolejkaTestowa k;
  int odblokowania = 0;
  // The host takes the block off and tells the post, which asks again while the line is not free.
  k.Post.OnBLoWbl = [&](TPostR* p, int32_t n) {
    ++odblokowania;
    p->BlokadaOWbl(n);
  };
  k.Post.DodajZdarzenie(4, 50000, "1");
  k.Post.DodajZdarzenie(9, 500, "0");
  k.Do(1.0 + Sekunda);
  EXPECT_EQ(odblokowania, 1);
  ASSERT_EQ(k.Post.FZdarzenia.size(), 1u);
  EXPECT_EQ(k.Post.FZdarzenia[0].Rodzaj, 9);
  EXPECT_GE(k.Post.FZdarzenia[0].Opoznienie, 9000);
  k.Do(1.0 + 5 * Sekunda);
  EXPECT_EQ(odblokowania, 1);
  // With the line shown in use nothing is asked again; the finished entry is gone even though
  // the handler moved it within the queue.
  k.Post.OnSprMW = [](TPostR*, int32_t) { return true; };
  k.Post.FZdarzenia = {{4, 50000, "1", "", ""}, {9, 500, "0", "", ""}};
  k.Do(1.0 + 6 * Sekunda);
  EXPECT_EQ(odblokowania, 2);
  EXPECT_TRUE(k.Post.FZdarzenia.empty());
  k.Do(1.0 + 8 * Sekunda);
  EXPECT_EQ(odblokowania, 2);
}

TEST_F(PostRKolejka, TrackOrdersNeedAValidTrack) {
  TKolejkaTestowa k;
  // Track orders want a track in use; block actions only a number (the host knows its devices).
  for (const char* s1 : {"x", "7", "-1", ""}) {
    k.Post.DodajZdarzenie(3, 1, s1);
    k.Post.DodajZdarzenie(19, 1, s1, "wpr");
    k.Post.DodajZdarzenie(30, 1, s1, "1");
  }
  k.Do(1.0 + Sekunda);
  EXPECT_EQ(k.Zdarzenia, (std::vector<std::string>{"blpo -1", "blpo 7"}));
  EXPECT_FALSE(k.Post.FTorySzlaku[0].ZMK);
  EXPECT_TRUE(k.Post.FZdarzenia.empty());
  k.Zdarzenia.clear();
  k.Post.DodajZdarzenie(3, 1, "0");
  k.Post.DodajZdarzenie(19, 1, "0", "wpr");
  k.Do(1.0 + 2 * Sekunda);
  EXPECT_EQ(k.Zdarzenia, (std::vector<std::string>{"blpo 0"}));
  EXPECT_TRUE(k.Post.FTorySzlaku[0].ZMK);
}

TEST_F(PostRKolejka, ReopenedTrackTakesBackItsTrains) {
  TPosterunekTestowy t("1,0,1,1,1;2,1,1,1,1");
  TPoc a, b, c;
  a.Numer = "A";
  a.ListaTorow = {0, 1};
  b.Numer = "B";
  b.ListaTorow = {0, 1};
  b.Flagi[F2] = true;  // already asked on track 2: stays
  c.Numer = "C";
  c.ListaTorow = {1};
  a.Flagi[F1] = true;
  t.Post.FTorySzlaku[1].Pociagi = {a, b, c};
  t.Post.UstawCzas(1.0);
  t.Post.DodajZdarzenie(20, 1, "0", "odw");
  t.Do(1.0 + Sekunda);
  ASSERT_EQ(t.Post.FTorySzlaku[0].Pociagi.size(), 1u);
  EXPECT_EQ(t.Post.FTorySzlaku[0].Pociagi[0].Numer, "A");
  EXPECT_FALSE(t.Post.FTorySzlaku[0].Pociagi[0].Flagi[F1]);
  EXPECT_EQ(t.Post.FTorySzlaku[1].Pociagi.size(), 2u);
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

TEST(NazwiskaDyzurnych, EveryOperatorHasASurnameOfHisOwn) {
  TPostR p;
  std::vector<std::string> nazwiska;
  for (int32_t i = 0; i < TPostR::LiczbaDyzurnych; ++i) {
    p.FDyzurny = i;
    nazwiska.push_back(p.NazwiskoDyzurnego());
    EXPECT_FALSE(nazwiska.back().empty()) << i;
  }
  std::sort(nazwiska.begin(), nazwiska.end());
  EXPECT_EQ(std::adjacent_find(nazwiska.begin(), nazwiska.end()), nazwiska.end());
  p.NowyDyzurny();
  EXPECT_GE(p.FDyzurny, 0);
  EXPECT_LT(p.FDyzurny, TPostR::LiczbaDyzurnych);
}

}  // namespace
}  // namespace lumo
