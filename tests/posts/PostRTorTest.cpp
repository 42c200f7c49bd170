// The track pass: departures towards the station, trains taken from it, closed tracks, the
// watch on the line block; and the notices the station gives the post.
#include <algorithm>

#include "posts/PostRTestowy.h"

namespace lumo {
namespace {

using namespace testy;

using PostRTor = PostRTest;

// A train due at 08:00 on the first track, already taken up for it.
TPoc Pociag(const std::string& numer, int32_t licznik, int32_t kategoria = 3) {
  TPoc p;
  p.Numer = numer;
  p.ListaTorow = {0};
  p.Licznik = licznik;
  p.Kategoria = kategoria;
  p.Odj2 = "00:00";
  return p;
}

// A post whose block answers the line free, with what it says recorded.
struct TOdjazdy : TPosterunekTestowy {
  std::vector<std::string> Zdarzenia;
  bool Wolna = true;
  explicit TOdjazdy(const std::string& tory) : TPosterunekTestowy(tory) {
    Post.UstawCzas(8.0 / 24);
    // The block has answered so before: no change of its answers starts a quiet period.
    for (TTor& t : Post.FTorySzlaku) {
      t.MO = true;
      t.MK = true;
    }
    Post.OnSprMO = [this](TPostR*, int32_t) { return Wolna; };
    Post.OnSprOP = [this](TPostR*, int32_t) { return Wolna; };
    Post.OnWyjazd = [this](TPostR*, int32_t nt, int32_t v, const std::string& numer, const std::string&,
                           const std::string&, const std::string&, const std::string& ogr, bool, bool, float odj2) {
      Zdarzenia.push_back("wyjazd " + std::to_string(nt) + " " + numer + " " + std::to_string(v) + " [" + ogr +
                          "] " + std::to_string(int(odj2)));
    };
    Post.OnTelZPoz = [this](TPostR*, const std::string& numer, const std::string& tor, bool) {
      Zdarzenia.push_back("zpoz " + numer + " " + tor);
    };
  }
  bool Ma(const std::string& z) const { return std::find(Zdarzenia.begin(), Zdarzenia.end(), z) != Zdarzenia.end(); }
};

TEST_F(PostRTor, TrainLeavesWithoutAskingOnAnOpenTrackAndReportsItsDeparture) {
  // Track 1 leads towards the station (kw), track 2 comes from it (kn); both with a block.
  TOdjazdy o("1,0,1,1,1;2,1,1,2,1");
  o.Post.FOgrSSP = {{"km 3,2", ""}, {"km 5", "2"}, {"km 7", "1,2"}};
  TPoc p = Pociag("4711", -20000);
  p.VWyj = 80;
  o.Post.FTorySzlaku[0].Pociagi = {p};
  o.Do(8.0 / 24 + 2 * Sekunda);
  const TTor& t = o.Post.FTorySzlaku[0];
  EXPECT_EQ(t.Tryb, 1);
  EXPECT_EQ(t.Wyp, "4711");
  EXPECT_TRUE(t.SemWyj);
  EXPECT_EQ(o.Ile("Podano wyjazd dla 4711"), 1);
  EXPECT_TRUE(o.Zdarzenia.empty());
  o.Do(8.0 / 24 + 62 * Sekunda);
  EXPECT_EQ(o.Zdarzenia, (std::vector<std::string>{"wyjazd 0 4711 80 [km 3,2;km 7] -1"}));
  EXPECT_EQ(t.Tryb, 4);
  EXPECT_EQ(t.NrUser, "4711");
  EXPECT_TRUE(t.Pociagi.empty());
  EXPECT_EQ(t.Txt[4], "4711");
  EXPECT_EQ(o.Ile("Wypuszczono 4711"), 1);
  // The departure call: ring, introduce, report, end.
  std::vector<int32_t> rodzaje;
  for (const TZdarzenie& z : o.Post.FZdarzenia) rodzaje.push_back(z.Rodzaj);
  std::sort(rodzaje.begin(), rodzaje.end());
  EXPECT_EQ(rodzaje, (std::vector<int32_t>{25, 27, 35, 36}));
  // The train clears the post's boundary: the track is idle again after 10 s.
  o.Post.ZmianaEON(0, false);
  o.Post.ZmianaEON(0, true);
  EXPECT_EQ(t.Tryb, 0);
  EXPECT_EQ(t.CzasTrybu, 10000);
}

TEST_F(PostRTor, TrainAsksPermissionWhenTheRulesSaySo) {
  struct {
    bool zzpoz, zzpozt;
    int32_t kategoria;
    bool pyta;
  } przypadki[] = {{false, false, 3, false}, {true, false, 5, true}, {false, true, 2, true},
                   {false, true, 3, true},   {false, true, 4, false}};
  for (const auto& c : przypadki) {
    TOdjazdy o("1,0,1,1,1;2,1,1,2,1");
    o.Post.ZZPoz = c.zzpoz;
    o.Post.ZZPozT = c.zzpozt;
    o.Post.FTorySzlaku[0].Pociagi = {Pociag("4711", -60000, c.kategoria)};
    o.Do(8.0 / 24 + 10 * Sekunda);
    const TPoc& p = o.Post.FTorySzlaku[0].Pociagi[0];
    EXPECT_EQ(p.Flagi[F2], c.pyta) << c.kategoria;
    EXPECT_EQ(p.Flagi[F1], !c.pyta) << c.kategoria;
    EXPECT_EQ(o.Ma("zpoz 4711 "), c.pyta) << c.kategoria;
  }
}

TEST_F(PostRTor, TrainMoreThanHalfAMinuteEarlyDoesNotGetItsExit) {
  TOdjazdy o("1,0,1,1,1;2,1,1,2,1");
  o.Post.FTorySzlaku[0].Pociagi = {Pociag("4711", -100000)};
  o.Do(8.0 / 24 + 60 * Sekunda);  // still 40 s early
  EXPECT_TRUE(o.Post.FTorySzlaku[0].Pociagi[0].Flagi[F1]);
  EXPECT_EQ(o.Post.FTorySzlaku[0].Tryb, 0);
  o.Do(8.0 / 24 + 80 * Sekunda);
  EXPECT_EQ(o.Post.FTorySzlaku[0].Tryb, 1);
}

TEST_F(PostRTor, ExitRunsOutWithoutItsTrainAndTheTrackRests) {
  TOdjazdy o("1,0,1,1,1;2,1,1,2,1");
  o.Post.FTorySzlaku[0].Pociagi = {Pociag("4711", 0)};
  o.Do(8.0 / 24 + 2 * Sekunda);
  ASSERT_EQ(o.Post.FTorySzlaku[0].Tryb, 1);
  o.Post.FTorySzlaku[0].Wyp = "inny";
  o.Do(8.0 / 24 + 62 * Sekunda);
  const TTor& t = o.Post.FTorySzlaku[0];
  EXPECT_EQ(t.Tryb, 0);
  EXPECT_TRUE(t.Wyp.empty());
  EXPECT_GT(t.CzasTrybu, 0);
  EXPECT_TRUE(o.Zdarzenia.empty());
}

TEST_F(PostRTor, WithoutTheHostTheTrainStillDepartsAndItsCallsAreQueued) {
  TOdjazdy o("1,0,1,1,1;2,1,1,2,1");
  o.Post.OnWyjazd = nullptr;
  o.Post.FTorySzlaku[0].Pociagi = {Pociag("4711", 0)};
  o.Do(8.0 / 24 + 62 * Sekunda);
  EXPECT_EQ(o.Post.FTorySzlaku[0].Tryb, 4);
  EXPECT_TRUE(o.Post.FTorySzlaku[0].Pociagi.empty());
  EXPECT_EQ(o.Post.FZdarzenia.size(), 4u);
}

TEST_F(PostRTor, DepartureTimeIsKeptEvenWhenTheCallWasMadeBeforehand) {
  // A track with no block sections phones its departure before the train leaves.
  TOdjazdy o("1,0,0,1,1;2,1,1,2,1");
  o.Post.FTorySzlaku[0].Pociagi = {Pociag("4711", 0)};
  o.Do(8.0 / 24 + 2 * Sekunda);
  ASSERT_TRUE(o.Post.FTorySzlaku[0].Pociagi[0].Flagi[F3]);
  o.Do(8.0 / 24 + 62 * Sekunda);
  ASSERT_EQ(o.Post.FTorySzlaku[0].Tryb, 4);
  EXPECT_EQ(o.Post.FTorySzlaku[0].Txt[5], CzasKrotki(o.Post.FOstatniCzas - 10 * Sekunda));
}

TEST_F(PostRTor, ClosedTrackGivesBackItsOrdinaryTrains) {
  TOdjazdy o("1,0,1,1,1;2,1,1,2,1");
  TPoc zwykly = Pociag("A", -600000), zapowiedziany = Pociag("B", -600000), zamkniety = Pociag("C", -600000);
  zapowiedziany.Flagi[F3] = true;
  zamkniety.ZMK = true;
  o.Post.FTorySzlaku[0].Pociagi = {zwykly, zapowiedziany, zamkniety};
  o.Post.FTorySzlaku[0].ZMK = true;
  o.Do(8.0 / 24 + Sekunda);
  ASSERT_EQ(o.Post.FTorySzlaku[0].Pociagi.size(), 1u);
  EXPECT_EQ(o.Post.FTorySzlaku[0].Pociagi[0].Numer, "C");
  ASSERT_EQ(o.Post.FOczekujace.size(), 2u);
  EXPECT_FALSE(o.Post.FOczekujace[0].Flagi[F3]);
  EXPECT_EQ(o.Ile("Tor 1 [0] zamknięty, przesunięto A do kolejki oczekujących"), 1);
  // B was announced: the post reports it held, in a call of its own.
  std::vector<int32_t> rodzaje;
  for (const TZdarzenie& z : o.Post.FZdarzenia)
    if (z.S1 == "B") rodzaje.push_back(z.Rodzaj);
  std::sort(rodzaje.begin(), rodzaje.end());
  EXPECT_EQ(rodzaje, (std::vector<int32_t>{37, 38}));
}

TEST_F(PostRTor, BlockClearingConfirmsTheTrainAndKeepsEightInHistory) {
  TOdjazdy o("1,0,2,1,1;2,1,1,2,1");
  bool zajety = false;
  o.Post.OnSprSZ = [&](TPostR*, int32_t) { return zajety; };
  double t = 8.0 / 24;
  for (int i = 0; i < 10; ++i) {
    o.Post.FTorySzlaku[0].NrUser = "N" + std::to_string(i);
    zajety = true;
    o.Do(t += 12 * Sekunda);
    zajety = false;
    o.Do(t += Sekunda);
    EXPECT_TRUE(o.Post.FTorySzlaku[0].NrUser.empty()) << i;
  }
  const TTor& tor = o.Post.FTorySzlaku[0];
  EXPECT_EQ(tor.Historia.size(), 8u);
  EXPECT_EQ(tor.Historia.front(), "N2");
  EXPECT_EQ(tor.Historia.back(), "N9");
  EXPECT_EQ(tor.Txt[2], "N9");  // two sections: the passage is to be confirmed
  EXPECT_EQ(o.Ile("Potwierdzenie zwolnienia toru przez N9 na podstawie wskazań blokady liniowej"), 1);
}

// A train of the station handed to the post: announced, entry given, arrived, taken.
TEST_F(PostRTor, TrainFromTheStationIsTakenIn) {
  TOdjazdy o("1,0,1,2,1");
  int32_t mp = -1;
  o.Post.OnSprMP = [&](TPostR*, int32_t) { return mp; };
  std::vector<std::string> sem;
  o.Post.OnSemWj = [&](TPostR*, int32_t nt, const std::string& nr, bool s) {
    sem.push_back(std::to_string(nt) + " " + nr + (s ? " on" : " off"));
  };
  o.Post.FTorySzlaku[0].Zgloszone = {"5555"};
  o.Post.ZblizaniePociagu("5555", 0);
  EXPECT_EQ(o.Post.FTorySzlaku[0].Tryb, 8);
  o.Do(8.0 / 24 + 11 * Sekunda);
  EXPECT_EQ(o.Post.FTorySzlaku[0].Tryb, 9);
  EXPECT_EQ(o.Ile("Podano wjazd dla 5555"), 1);
  EXPECT_EQ(sem, (std::vector<std::string>{"0 5555 on"}));
  // The train takes the detector before the signal and the block answers "may not accept": the
  // signal cleared for it stays clear until it has arrived.
  o.Post.ZmianaEON(0, false);
  mp = 0;
  o.Do(8.0 / 24 + 12 * Sekunda);
  EXPECT_EQ(o.Post.FTorySzlaku[0].Tryb, 9);
  EXPECT_EQ(sem, (std::vector<std::string>{"0 5555 on"}));
  o.Post.PrzyjazdPociagu("5555", 0);
  o.Post.ZmianaEON(0, true);
  EXPECT_EQ(o.Post.FTorySzlaku[0].Tryb, 11);
  o.Do(8.0 / 24 + 40 * Sekunda);
  EXPECT_EQ(o.Ile("Przyjęto 5555"), 1);
  EXPECT_TRUE(o.Post.FTorySzlaku[0].Zgloszone.empty());
  EXPECT_EQ(o.Post.FTorySzlaku[0].Tryb, 0);
}

TEST_F(PostRTor, EntryWaitsForTheBlockWhenItDoesNotLeaveItToTheDetector) {
  TOdjazdy o("1,0,1,2,1");
  int32_t mp = 0;
  o.Post.OnSprMP = [&](TPostR*, int32_t) { return mp; };
  o.Post.FTorySzlaku[0].Zgloszone = {"5555"};
  o.Post.ZapowiedzPociagu("5555", 0, false);
  o.Do(8.0 / 24 + 30 * Sekunda);
  EXPECT_EQ(o.Post.FTorySzlaku[0].Tryb, 8);
  mp = 1;
  o.Do(8.0 / 24 + 45 * Sekunda);
  EXPECT_EQ(o.Post.FTorySzlaku[0].Tryb, 9);
}

TEST_F(PostRTor, NoticesFromTheStation) {
  TPosterunekTestowy t("1,0,-1,0,2;2,1,12,2,1;3,3,1,1,1");
  EXPECT_TRUE(t.Post.StanSemWj(2));
  EXPECT_TRUE(t.Post.StanSemWj(40));
  // The block put on without a permission: 9 to 11 s, or |n| + 2 and more for long sections.
  t.Post.BlokadaWbl(0);
  EXPECT_EQ(t.Post.FTorySzlaku[0].TrybPoz, 2);
  EXPECT_GE(t.Post.FTorySzlaku[0].CzasPoz, 9000);
  EXPECT_LT(t.Post.FTorySzlaku[0].CzasPoz, 12000);
  ASSERT_EQ(t.Post.FZdarzenia.size(), 1u);
  EXPECT_EQ(t.Post.FZdarzenia[0].Rodzaj, 4);
  t.Post.BlokadaWbl(1);  // a kn track asks no number
  EXPECT_GE(t.Post.FTorySzlaku[1].CzasPoz, 14000);
  EXPECT_LT(t.Post.FTorySzlaku[1].CzasPoz, 17000);
  EXPECT_EQ(t.Post.FZdarzenia.size(), 1u);
  // Taken off: the number question goes even when nothing else is queued.
  t.Post.OnSprMW = [](TPostR*, int32_t) { return true; };
  t.Post.BlokadaOWbl(0);
  EXPECT_TRUE(t.Post.FZdarzenia.empty());
  t.Post.ZmianaEON(1, false);
  EXPECT_TRUE(t.Post.FTorySzlaku[1].EON);
  EXPECT_EQ(t.Post.FTorySzlaku[1].Tryb, 0);
  // Two approaches within seconds: the second announcement waits 25 s.
  t.Post.FTorySzlaku[3].Tryb = 1;
  t.Post.ZapowiedzPociagu("A", 3, true);
  t.Post.ZapowiedzPociagu("B", 3, true);
  std::vector<int32_t> opoznienia;
  for (const TZdarzenie& z : t.Post.FZdarzenia)
    if (z.Rodzaj == 11) opoznienia.push_back(z.Opoznienie);
  ASSERT_EQ(opoznienia.size(), 2u);
  EXPECT_GE(opoznienia[0], 10000);
  EXPECT_LE(opoznienia[0], 20000);
  EXPECT_EQ(opoznienia[1], 25000);
  EXPECT_EQ(t.Post.FTorySzlaku[3].Tryb, 2);
  // The train already on the section is not announced again.
  const size_t ile = t.Post.FZdarzenia.size();
  t.Post.FTorySzlaku[0].NrNaSzlaku = "777";
  t.Post.ZapowiedzPociagu(" 7 7 7 ", 0, true);
  EXPECT_EQ(t.Post.FZdarzenia.size(), ile);
  EXPECT_EQ(t.Post.FTorySzlaku[0].Tryb, 0);
  // An unnamed train is not taken for an empty field: the post still prepares to take it.
  t.Post.FTorySzlaku[0].NrNaSzlaku.clear();
  t.Post.FTorySzlaku[0].Zgloszone = {"888"};
  t.Post.ZapowiedzPociagu("", 0, false);
  EXPECT_EQ(t.Post.FTorySzlaku[0].Tryb, 8);
}

}  // namespace
}  // namespace lumo
