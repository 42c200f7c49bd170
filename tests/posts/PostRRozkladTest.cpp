// The post's timetable lines, and its trains started, drawn late or early, waiting and handed
// to a track.
#include "posts/PostRTestowy.h"

namespace lumo {
namespace {

using namespace testy;

using PostRRozklad = PostRTest;

TPoc Wczytaj(TPosterunekTestowy& t, const TLiniaRozkladu& l) {
  t.Post.FPociagi.clear();
  t.Post.WczytajRozklad({l.Tekst()}, "");
  EXPECT_EQ(t.Post.FPociagi.size(), 1u);
  return t.Post.FPociagi.empty() ? TPoc{} : t.Post.FPociagi[0];
}

TEST_F(PostRRozklad, DayRangesBecomeListsOfDays) {
  TPosterunekTestowy t;
  struct {
    const char* dni;
    const char* lista;
  } przypadki[] = {{"1-5", ",1,2,3,4,5,"}, {"6-7", ",6,7,"}, {"1,3,5-7", ",1,3,5,6,7,"},
                   {"2", ",2,"},           {"1-7", ",1,2,3,4,5,6,7,"}, {"7-1", ",7-1,"}};
  for (const auto& p : przypadki) {
    TLiniaRozkladu l;
    l.Dni = p.dni;
    EXPECT_EQ(Wczytaj(t, l).Dni, p.lista) << p.dni;
  }
}

TEST_F(PostRRozklad, FieldsOfALine) {
  TPosterunekTestowy t("1,3,1,1,1;2,4,1,1,1");
  TLiniaRozkladu l;
  l.Tory = "2,1";
  l.Szl = "1";
  l.Godz = "6:05";
  l.VWyj = "-70";
  l.Kurs = "80";
  l.Wczesniej = "10";
  l.Pozniej = "30";
  l.Odchylka = "-4";
  l.Pole9 = "25";
  l.Numer = "ROJ_1";
  l.Kategoria = "2";
  l.ZSkladu = "54321";
  l.Pole13 = "x";
  l.Zestaw = "SN_84";
  l.Odj2 = "12:30";
  const TPoc p = Wczytaj(t, l);
  EXPECT_EQ(p.ListaTorow, (std::vector<int32_t>{4, 3}));
  EXPECT_TRUE(p.Szl);
  EXPECT_NEAR(p.CzasStartu, (6 * 60 + 5 - (4 + 5 + 5)) / 1440.0, 1e-12);
  EXPECT_FALSE(p.PoPolnocy);
  EXPECT_EQ(p.VWyj, 70);
  EXPECT_EQ(p.ProcKurs, 80);
  EXPECT_EQ(p.ProcWczesniej, 10);
  EXPECT_EQ(p.ProcPozniej, 30);
  EXPECT_EQ(p.Odchylka, -4);
  EXPECT_EQ(p.Pole9, 25);
  EXPECT_EQ(p.Numer, "ROJ_1");
  EXPECT_EQ(p.Kategoria, 2);
  EXPECT_EQ(p.ZSkladu, "54321");
  EXPECT_EQ(p.Pole13, 0);
  EXPECT_EQ(p.Zestaw, "SN 84");
  EXPECT_EQ(p.Stops, "");
  EXPECT_EQ(p.Wait4, "none");
  EXPECT_EQ(p.Odj2, "12:30");
  EXPECT_EQ(p.Dzien, -1);
  l.VWyj = "x";
  l.ZSkladu = "none";
  l.Odj2 = "none";
  const TPoc q = Wczytaj(t, l);
  EXPECT_EQ(q.VWyj, 40);
  EXPECT_EQ(q.ZSkladu, "0");
  EXPECT_EQ(q.Odj2, "00:00");
}

TEST_F(PostRRozklad, EarlyMorningTrainStartsTheDayBefore) {
  TPosterunekTestowy t;  // CzasPrzej 5
  TLiniaRozkladu l;
  l.Godz = "00:09";
  l.Odchylka = "-20";
  const TPoc p = Wczytaj(t, l);
  EXPECT_NEAR(p.CzasStartu, (23 * 60 + 39) / 1440.0, 1e-12);
  EXPECT_TRUE(p.PoPolnocy);
  EXPECT_EQ(p.Dni, ",7,1,2,3,4,5,6,");
  l.Odchylka = "-2000";
  l.Godz = "23:00";
  const TPoc q = Wczytaj(t, l);
  EXPECT_EQ(q.Odchylka, -1430);
  EXPECT_NEAR(q.CzasStartu, (23 * 60 - (720 + 5 + 5)) / 1440.0, 1e-12);
}

// A train whose start, its lead taken off, falls on midnight itself starts at 00:00 of its own
// days, however the sum of its hours and minutes rounds: not at 24:00 of the day before, which
// for a Monday train lies past Sunday's end.
TEST_F(PostRRozklad, ATrainStartingAtMidnightStartsOnItsOwnDay) {
  TPosterunekTestowy t;  // CzasPrzej 5
  TLiniaRozkladu l;
  l.Dni = "1";
  for (const auto& [godzina, odchylka] : {std::pair{"01:04", "-54"}, {"00:10", "0"}, {"02:13", "-123"}, {"05:55", "-345"}}) {
    l.Godz = godzina;
    l.Odchylka = odchylka;
    const TPoc p = Wczytaj(t, l);
    EXPECT_EQ(p.CzasStartu, 0.0) << godzina;
    EXPECT_FALSE(p.PoPolnocy) << godzina;
    EXPECT_EQ(p.Dni, ",1,") << godzina;
  }
}

TEST_F(PostRRozklad, LabelSectionsBlankLinesAndForeignTracks) {
  TPosterunekTestowy t;
  TLiniaRozkladu a, b, c, obcy;
  a.Numer = "A";
  b.Numer = "B";
  c.Numer = "C";
  obcy.Numer = "X";
  obcy.Tory = "9";
  t.Post.WczytajRozklad({a.Tekst(), "label B", "", b.Tekst(), obcy.Tekst(), "   ", "label C", c.Tekst()}, "B");
  ASSERT_EQ(t.Post.FPociagi.size(), 1u);
  EXPECT_EQ(t.Post.FPociagi[0].Numer, "B");
  EXPECT_EQ(t.Log, (std::vector<std::string>{"Błąd wczytywania rozkładu jazdy pociągu X"}));
  // Without a label every line but the labels is read; lines add to the trains already there.
  t.Post.WczytajRozklad({a.Tekst(), "label B", c.Tekst()}, "");
  EXPECT_EQ(t.Post.FPociagi.size(), 3u);
}

TEST_F(PostRRozklad, BadNumberDropsItsLineAndKeepsTheRestSorted) {
  TPosterunekTestowy t;
  TLiniaRozkladu poznym, wczesny, zly, kolejny;
  poznym.Godz = "18:00";
  poznym.Numer = "P";
  wczesny.Godz = "07:00";
  wczesny.Numer = "W";
  zly.Numer = "Z";
  zly.Kurs = "sto";
  kolejny.Numer = "K";
  try {
    t.Post.WczytajRozklad({poznym.Tekst(), wczesny.Tekst(), zly.Tekst(), kolejny.Tekst()}, "");
    FAIL() << "no error";
  } catch (const TBladRozkladuPosterunku& e) {
    EXPECT_STREQ(e.what(), "Błąd przy wczytywaniu rozkładu jazdy pociągu Z.");
  }
  ASSERT_EQ(t.Post.FPociagi.size(), 2u);
  EXPECT_EQ(t.Post.FPociagi[0].Numer, "W");
  EXPECT_EQ(t.Post.FPociagi[1].Numer, "P");
  // A short line and a time that is not one, or not one of a day, fail the same way.
  TLiniaRozkladu poza, ujemna;
  poza.Godz = "25:10";
  ujemna.Godz = "-1:30";
  for (const std::string& linia : {std::string("1 0 1-7 08:00 60 100"), std::string("1 0 1-7 8h 60 100 0 0 -3 0 N 3"),
                                   poza.Tekst(), ujemna.Tekst()}) {
    TPosterunekTestowy u;
    EXPECT_THROW(u.Post.WczytajRozklad({linia}, ""), TBladRozkladuPosterunku) << linia;
    EXPECT_TRUE(u.Post.FPociagi.empty());
  }
}

// The trains in order of their start, those starting together in the order of their lines, each
// whole record with its train.
TEST_F(PostRRozklad, TrainsInOrderOfStartEqualStartsAsRead) {
  TPosterunekTestowy t;
  const std::pair<const char*, const char*> linie[] = {{"A", "10:00"}, {"B", "08:00"}, {"C", "10:00"},
                                                      {"D", "06:00"}, {"E", "08:00"}, {"F", "10:00"}};
  std::vector<std::string> tekst;
  for (const auto& [numer, godzina] : linie) {
    TLiniaRozkladu l;
    l.Numer = numer;
    l.Godz = godzina;
    l.Zestaw = std::string("Z_") + numer;
    tekst.push_back(l.Tekst());
  }
  t.Post.WczytajRozklad(tekst, "");
  std::string kolejnosc;
  for (const TPoc& p : t.Post.FPociagi) {
    kolejnosc += p.Numer;
    EXPECT_EQ(p.Zestaw, "Z " + p.Numer);
  }
  EXPECT_EQ(kolejnosc, "DBEACF");
}

// The post run over the start of one train at 08:00 on day 1, with its reports recorded.
struct TStart {
  TPosterunekTestowy t;
  std::vector<std::string> Raporty;
  TStart(const TLiniaRozkladu& l) {
    t.Post.WczytajRozklad({l.Tekst()}, "");
    t.Post.OnKursowanie = [this](TPostR*, const std::string& n, int32_t d, bool k) {
      Raporty.push_back("kurs " + n + " " + std::to_string(d) + (k ? " tak" : " nie"));
    };
    t.Post.OnOpoznienie = [this](TPostR*, const std::string& n, int32_t d, int32_t m) {
      Raporty.push_back("opoz " + n + " " + std::to_string(d) + " " + std::to_string(m));
    };
    t.Post.OnTelOpoznienie = [this](TPostR*, const std::string& n, int32_t m) {
      Raporty.push_back("tel " + n + " " + std::to_string(m));
    };
  }
  void Przejdz(double od, double doo) {
    t.Post.UstawCzas(od);
    t.Post.Krok(doo);
  }
};

TEST_F(PostRRozklad, OnlyDelaysAboveTenMinutesArePhonedRoundedToFive) {
  struct {
    int32_t opoznienie;
    const char* telefon;  // empty: not phoned
  } przypadki[] = {{10, ""}, {11, "10"}, {13, "15"}, {12, "10"}};
  for (const auto& p : przypadki) {
    TLiniaRozkladu l;
    l.Pozniej = "100";
    l.Pole9 = std::to_string(p.opoznienie);
    l.Godz = "08:00";
    bool znaleziony = false;
    // The seed whose draw gives the whole largest delay.
    for (uint32_t ziarno = 1; ziarno < 20000 && !znaleziony; ++ziarno) {
      UstalLosowanie(ziarno);
      TStart s(l);
      const double start = s.t.Post.FPociagi[0].CzasStartu;
      s.Przejdz(start - Sekunda, start);
      const std::string opoz = "opoz 12345 0 " + std::to_string(p.opoznienie);
      if (std::find(s.Raporty.begin(), s.Raporty.end(), opoz) == s.Raporty.end()) continue;
      znaleziony = true;
      std::vector<std::string> oczekiwane = {"kurs 12345 0 tak"};
      if (*p.telefon) oczekiwane.push_back(std::string("tel 12345 ") + p.telefon);
      oczekiwane.push_back(opoz);
      EXPECT_EQ(s.Raporty, oczekiwane) << p.opoznienie;
      // The train waits its lead and its delay before it is due.
      ASSERT_EQ(s.t.Post.FOczekujace.size(), 1u);
      // (already counting up by the part of the window after its start)
      EXPECT_NEAR(s.t.Post.FOczekujace[0].Licznik, -(p.opoznienie + 3 + 5 + 5) * 60000, 1000);
      EXPECT_EQ(s.t.Post.FPociagi[0].Licznik, 10000);
    }
    EXPECT_TRUE(znaleziony) << p.opoznienie;
  }
}

// The line is taken whether or not anybody listens to the delay report: a begun call (0), which
// the post ends with its own "koniec" after the dispatcher's.
TEST_F(PostRRozklad, ALargeDelayTakesTheLineWithOrWithoutAListener) {
  TLiniaRozkladu l;
  l.Pozniej = "100";
  l.Pole9 = "600";
  for (const bool sluchacz : {true, false}) {
    UstalLosowanie(3);
    TStart s(l);
    if (!sluchacz) s.t.Post.OnTelOpoznienie = nullptr;
    int konce = 0;
    s.t.Post.OnTelKoniec = [&](TPostR*) { ++konce; };
    ASSERT_EQ(s.t.Post.FKoniec, -2);
    const double start = s.t.Post.FPociagi[0].CzasStartu;
    s.Przejdz(start - Sekunda, start);
    ASSERT_EQ(s.Raporty.back().rfind("opoz 12345 0 ", 0), 0u);
    const int32_t opoznienie = std::stoi(s.Raporty.back().substr(13));
    ASSERT_GT(opoznienie, 10) << "the seed draws a large delay";
    EXPECT_EQ(s.t.Post.FKoniec, 0) << sluchacz;
    // A begun call waits for the dispatcher, however long.
    s.t.Do(start + 10 * Minuta);
    EXPECT_EQ(s.t.Post.FKoniec, 0);
    EXPECT_EQ(konce, 0);
    s.t.Post.TelKoniec();
    s.t.Do(start + 10 * Minuta + 5 * Sekunda);
    EXPECT_EQ(s.t.Post.FKoniec, -2);
    EXPECT_EQ(konce, 1) << sluchacz;
  }
}

TEST_F(PostRRozklad, CategoryTwoDelaysAreNotPhoned) {
  TLiniaRozkladu l;
  l.Pozniej = "100";
  l.Pole9 = "600";
  l.Kategoria = "2";
  TStart s(l);
  const double start = s.t.Post.FPociagi[0].CzasStartu;
  s.Przejdz(start - Sekunda, start);
  ASSERT_EQ(s.Raporty.size(), 2u);  // runs, and its delay
  EXPECT_EQ(s.Raporty[1].rfind("opoz", 0), 0u);
}

TEST_F(PostRRozklad, StartsOnceInItsWindowOnItsDays) {
  TLiniaRozkladu l;
  l.Dni = "2,7";
  TStart s(l);
  const double start = s.t.Post.FPociagi[0].CzasStartu;
  s.Przejdz(0.0, 7.0);
  EXPECT_EQ(s.Raporty, (std::vector<std::string>{"kurs 12345 1 tak", "kurs 12345 6 tak"}));
  // Over midnight the day reported is the day of the run: Sunday's start is Monday's train.
  TLiniaRozkladu n;
  n.Godz = "00:09";
  n.Odchylka = "-20";
  n.Dni = "1";
  TStart m(n);
  m.Przejdz(6.0 + start, 6.999);
  EXPECT_EQ(m.Raporty, (std::vector<std::string>{"kurs 12345 0 tak"}));
}

TEST_F(PostRRozklad, RunningDrawFollowsExtraTrafficLevel) {
  TLiniaRozkladu l;
  l.Kurs = "50";
  TStart s(l);
  s.t.Post.PrDod = 0;
  s.Przejdz(0.0, 1.0);
  EXPECT_EQ(s.Raporty, (std::vector<std::string>{"kurs 12345 0 nie"}));
  EXPECT_EQ(s.t.Ile("Odwołano uruchomienie 12345"), 1);
  EXPECT_TRUE(s.t.Post.FOczekujace.empty());
  // No delay at all with the delay level at zero.
  TLiniaRozkladu d;
  d.Pozniej = "100";
  d.Wczesniej = "100";
  d.Pole9 = "30";
  TStart z(d);
  z.t.Post.PrOp = 0;
  z.Przejdz(0.0, 1.0);
  EXPECT_EQ(z.Raporty, (std::vector<std::string>{"kurs 12345 0 tak"}));
}

TEST_F(PostRRozklad, WaitingTrainTakesItsTrackWhenDueAndIsDroppedAfterTwelveHours) {
  TPosterunekTestowy t("1,0,1,1,1;2,1,1,1,1");
  TLiniaRozkladu l;
  l.Tory = "1,2";
  t.Post.WczytajRozklad({l.Tekst()}, "");
  const double start = t.Post.FPociagi[0].CzasStartu;
  t.Post.UstawCzas(start - Sekunda);
  t.Post.FTorySzlaku[0].ZMK = true;  // the first choice is closed
  t.Do(start + Minuta);
  ASSERT_EQ(t.Post.FOczekujace.size(), 1u);
  // Due at 08:00; taken onto a track WyprzZPoz (2) minutes before.
  t.Do(8.0 / 24 - 2 * Minuta - Sekunda);
  EXPECT_TRUE(t.Post.FTorySzlaku[1].Pociagi.empty());
  t.Do(8.0 / 24 - 2 * Minuta + Sekunda);
  ASSERT_EQ(t.Post.FTorySzlaku[1].Pociagi.size(), 1u);
  EXPECT_EQ(t.Ile("Dodano 12345 do kolejki dostępu do toru 2 [1]"), 1);
  EXPECT_TRUE(t.Post.FOczekujace.empty() || t.Post.FOczekujace[0].PoPolnocy);

  // With every track closed, the train waits 12 hours and is then dropped.
  TPosterunekTestowy u;
  u.Post.WczytajRozklad({l.Tekst()}, "");
  u.Post.FTorySzlaku[0].ZMK = true;
  u.Post.UstawCzas(start - Sekunda);
  u.Do(start + 12.0 / 24 + 20 * Minuta);
  EXPECT_EQ(u.Ile("Usuwanie 12345 z kolejki - zbyt długi czas oczekiwania"), 1);
  EXPECT_TRUE(u.Post.FOczekujace.empty());
}

TEST_F(PostRRozklad, FullPostTakesNoMoreTrains) {
  TPosterunekTestowy t;
  t.Post.Pojemnosc = 1;
  TLiniaRozkladu a, b;
  a.Numer = "A";
  b.Numer = "B";
  b.Godz = "08:01";
  t.Post.WczytajRozklad({a.Tekst(), b.Tekst()}, "");
  t.Post.UstawCzas(7.0 / 24);
  t.Post.FTorySzlaku[0].Txt[6] = "x";  // nothing leaves
  t.Do(9.0 / 24);
  ASSERT_EQ(t.Post.FTorySzlaku[0].Pociagi.size(), 1u);
  EXPECT_EQ(t.Post.FTorySzlaku[0].Pociagi[0].Numer, "A");
  EXPECT_EQ(t.Post.FOczekujace.size(), 1u);
}

TEST_F(PostRRozklad, TrainTakesOverTheConsistOfAnArrivedTrain) {
  TPosterunekTestowy t;
  TLiniaRozkladu l;
  l.Numer = "20001";
  l.ZSkladu = "10001";
  l.Pole13 = "15";
  std::vector<std::string> raporty;
  t.Post.OnKursowanie = [&](TPostR*, const std::string& n, int32_t d, bool) {
    raporty.push_back(n + " " + std::to_string(d));
  };
  t.Post.WczytajRozklad({l.Tekst()}, "");
  t.Post.UstawCzas(7.0 / 24);
  t.Post.FTorySzlaku[0].Txt[6] = "x";
  t.Do(9.0 / 24);
  // Not due without its consist; its reports wait for it.
  EXPECT_TRUE(raporty.empty());
  EXPECT_TRUE(t.Post.FTorySzlaku[0].Pociagi.empty());
  t.Post.PrzyjazdPociagu(" 10 001", 0);
  ASSERT_EQ(t.Post.FPrzyjete.size(), 1u);
  EXPECT_EQ(t.Post.FPrzyjete[0].Numer, "10001");
  t.Do(9.0 / 24 + Sekunda);
  EXPECT_EQ(t.Ile("Przejście składu 10001 na 20001"), 1);
  EXPECT_EQ(raporty, (std::vector<std::string>{"20001 0"}));
  // Due no sooner than the turnaround of 15 minutes, so on its track 2 minutes before that.
  ASSERT_EQ(t.Post.FOczekujace.size(), 1u);
  EXPECT_NEAR(t.Post.FOczekujace[0].Licznik, -15 * 60000, 30000);  // whole minutes
  t.Do(9.0 / 24 + 12 * Minuta);
  EXPECT_TRUE(t.Post.FTorySzlaku[0].Pociagi.empty());
  t.Do(9.0 / 24 + 14 * Minuta);
  EXPECT_EQ(t.Post.FTorySzlaku[0].Pociagi.size(), 1u);
  EXPECT_TRUE(t.Post.FPrzyjete.empty());
  // A train that no timetable train takes over changes no list.
  t.Post.PrzyjazdPociagu("777", 0);
  EXPECT_TRUE(t.Post.FPrzyjete.empty());
}

}  // namespace
}  // namespace lumo
