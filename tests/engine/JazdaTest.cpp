// The driving pass: the looks along the line, braking before a stop, starting at a proceed
// aspect, stopping points, automatic block signals at stop, the line kilometre and the driver's
// reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JazdaUklady.h"
#include "engine/TSRK.h"

namespace lumo {
namespace {

using testy::SilnikTest;

void Czerwony(TSRK& srk, int32_t n) {
  srk.UstawSygnalSw(n, true, false, false, false, false, false, false, false, false, false, false);
}
void Zielony(TSRK& srk, int32_t n) {
  srk.UstawSygnalSw(n, true, true, false, false, false, true, false, false, false, false, false);
}

bool MaLinie(const TTrain& s, const std::string& poczatek) {
  for (const std::string& l : s.LinieDebug)
    if (l.rfind(poczatek, 0) == 0) return true;
  return false;
}

// What the driver saw is read from his debug lines, which only debug mode builds; the same step
// without debug mode leaves both trains exactly where and as fast as they are with it.
TEST_F(SilnikTest, AStandingTrainLooksBothWaysAMovingOneOnlyAhead) {
  std::vector<std::pair<float, float>> bezDebugu;
  for (bool debug : {false, true}) {
    Wczytaj(testy::UkladProstyDlugi({"signall P 0 0.6 0 3 0 2 zpcpb 100",
                                     "signall Q 0 0.4 1 3 0 2 zpcpb 100"}));
    srk.Debugmode = debug;
    ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 1000, false, false, false, 0, 0, -1), 0);
    ASSERT_EQ(srk.DodajSklad("B", "Lok,4,1", "", "", 0, 1500, false, false, false, 30, 30, -1), 1);
    PodKrok();
    for (int n = 0; n < 2; ++n) {
      if (!debug) {
        EXPECT_TRUE(S(n).LinieDebug.empty());
        bezDebugu.emplace_back(S(n).Predkosc, S(n).Osie[0].T);
      } else {
        EXPECT_EQ(S(n).Predkosc, bezDebugu[n].first);
        EXPECT_EQ(S(n).Osie[0].T, bezDebugu[n].second);
      }
    }
  }
  EXPECT_TRUE(MaLinie(S(0), "[o=1] P s=0 d=200"));
  EXPECT_TRUE(MaLinie(S(0), "[o=-1] Q s=0 d=-185"));  // measured from the last axle
  EXPECT_FALSE(MaLinie(S(1), "[o=-1]"));
}

// The attention timer after a "wW5" runs in every look: a standing train looks both ways, so its
// timer runs twice as fast as a moving train's. A timer counting up runs the same way.
TEST_F(SilnikTest, TheAttentionTimerRunsInEachLookDirection) {
  struct Przypadek {
    float v;
    int32_t odstep, poKroku;
  };
  const Przypadek przypadki[] = {{0, 5000, 4500}, {30, 5000, 4750}, {0, -5000, -4500},
                                 {30, -5000, -4750}, {0, 300, 0}};
  for (const Przypadek& p : przypadki) {
    Wczytaj(testy::UkladProstyDlugi());
    ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 1000, false, false, false, p.v, p.v, -1),
              0);
    S().Odstep = p.odstep;
    PodKrok();
    EXPECT_EQ(S().Odstep, p.poKroku) << p.v << " " << p.odstep;
  }
}

// A train at speed v with a signal at stop d metres ahead: after one look, does the driver set his
// target to the stop, and does he brake at once?
struct Hamowanie {
  float v, odleglosc;
  bool cel, hamuj;
};

TEST_F(SilnikTest, BrakingMarginsBelowAtAndAbove7AndAHalf) {
  const float d5 = TSRK::DrogaHamowania(5, 0), d75 = TSRK::DrogaHamowania(7.5f, 0),
              d40 = TSRK::DrogaHamowania(40, 0);
  const Hamowanie przypadki[] = {
      {5, d5 + 3.0f - 0.05f, true, false},    {5, d5 + 3.0f + 0.05f, false, false},
      {7.5f, d75 + 6.5f - 0.05f, true, false}, {7.5f, d75 + 6.5f + 0.05f, false, false},
      {7.5f, d75 + 1.5f - 0.05f, true, true},  {7.5f, d75 + 1.5f + 0.05f, true, false},
      {40, d40 + 10.0f - 0.05f, true, false},  {40, d40 + 10.0f + 0.05f, false, false},
      {40, d40 + 5.0f - 0.05f, true, true},    {40, d40 + 5.0f + 0.05f, true, false},
  };
  for (const Hamowanie& p : przypadki) {
    Wczytaj(testy::UkladProstyDlugi({"signall S 0 0.5 0 3 0 2 zpcpb 100"}));
    ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 1000 - p.odleglosc, false, false, false,
                             p.v, p.v, -1),
              0);
    PodKrok();
    EXPECT_EQ(S().PredkoscZadana == 0.0f, p.cel) << p.v << " km/h at " << p.odleglosc << " m";
    EXPECT_EQ(S().HamujDoZadanej, p.hamuj) << p.v << " km/h at " << p.odleglosc << " m";
  }
}

TEST_F(SilnikTest, AProceedAspectStartsAStandingTrainAfter8To10sAtMost40OverASwitch) {
  for (bool zwrotnica : {false, true}) {
    if (zwrotnica)
      Wczytaj({"track -500 0 -333.333333 0 -166.666667 0 0 0 0 -1 0 0",
               "switch Z1 0 0 10 0 20 0 30 0 20 3 30 3 1 -1 2000 0 0 0",
               "track 30 0 196.666667 0 363.333333 0 530 0 2 -1 0 0",
               "signall S 1 0.2 0 3 0 2 zpcpb 100"});
    else
      Wczytaj(testy::UkladProstyDlugi({"signall S 0 0.5 0 3 0 2 zpcpb 100"}));
    Zielony(srk, 0);
    const float poz = zwrotnica ? 400.0f : 900.0f;
    ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, poz, false, false, false, 0, 0, -1), 0);
    PodKrok();
    EXPECT_FLOAT_EQ(S().PredkoscOdroczona, zwrotnica ? 40.0f : 100.0f);
    EXPECT_GE(S().CzasOdroczenia, 8000);
    EXPECT_LT(S().CzasOdroczenia, 10000);
    EXPECT_EQ(S().RuszSygnal, 1);
    ASSERT_TRUE(Az([&] { return S().PredkoscZadana != 0.0f; }, 11));
    EXPECT_TRUE(Az([&] { return S().Predkosc > 0.0f; }, 30));
  }
}

TEST_F(SilnikTest, AtAnAutomaticBlockSignalAtStopTheDriverWaitsThenPassesAt20) {
  Wczytaj(testy::UkladProstyDlugi({"signall SBL1 0 0.5 0 3 0 12 zpc 100"}));
  ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 700, false, false, false, 40, 40, -1), 0);
  // It stops before the signal...
  ASSERT_TRUE(Az([&] { return S().Predkosc == 0.0f; }, 60));
  EXPECT_LT(S().Osie[0].X, 1000.0f);
  EXPECT_GT(S().Osie[0].X, 980.0f);
  // Standing, it notes the signal; at its next look it starts to wait.
  PodKrok();
  EXPECT_EQ(S().CzekaPrzedSBL, 1);
  PodKrok();
  // ...waits 10 to 12 s, and runs past it on sight at no more than 20 km/h, unpunished.
  EXPECT_GE(S().CzasOdroczenia, 10000);
  EXPECT_LT(S().CzasOdroczenia, 12000);
  EXPECT_FLOAT_EQ(S().PredkoscOdroczona, 20.0f);
  EXPECT_FLOAT_EQ(S().LimitPredkosci, 20.0f);
  float vMax = 0;
  ASSERT_TRUE(Az([&] {
    vMax = std::max(vMax, S().Predkosc);
    return S().Osie[0].X > 1010.0f;
  }, 120));
  EXPECT_LE(vMax, 20.0f);
  EXPECT_EQ(S().OdlHamowania, 0);
  EXPECT_EQ(S().CzekaPrzedSBL, 0);
}

TEST_F(SilnikTest, ATrainStopsAtAStoppingPointOnItsListAndDepartsAtTheSignsSpeed) {
  // A "wW4" of value 5 at x 1000 with the departure speed 30.
  Wczytaj(testy::UkladProstyDlugi({"sign 0 0.5 0 2 0 5 30"}));
  ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "1,5", "", 0, 600, false, false, false, 40, 40, -1), 0);
  std::vector<int32_t> gotowe;
  srk.OnGotow = [&](TSRK*, int32_t n) { gotowe.push_back(n); };
  ASSERT_TRUE(Az([&] { return S(0).Predkosc == 0.0f; }, 60));
  EXPECT_GT(S(0).Osie[0].X, 990.0f);
  EXPECT_LT(S(0).Osie[0].X, 1000.0f);
  PodKrok();
  EXPECT_EQ(S(0).StojPrzedW4, 1);
  EXPECT_EQ(S(0).GotowDoOdjazdu, 1);
  PodKrok();
  // 15 to 30 s later it reports ready and sets off at 30 km/h.
  EXPECT_FLOAT_EQ(S(0).PredkoscOdroczona, 30.0f);
  EXPECT_GE(S(0).CzasOdroczenia, 15000 - 250);
  ASSERT_TRUE(Az([&] { return !gotowe.empty(); }, 31));
  EXPECT_EQ(gotowe, std::vector<int32_t>{0});
  float vMax = 0;
  ASSERT_TRUE(Az([&] {
    vMax = std::max(vMax, S(0).Predkosc);
    return S(0).Osie[0].X > 1300.0f;
  }, 120));
  EXPECT_FLOAT_EQ(vMax, 30.0f);
  EXPECT_EQ(S(0).StojPrzedW4, 0);
  // A train that does not stop here runs through at its speed.
  Wczytaj(testy::UkladProstyDlugi({"sign 0 0.5 0 2 0 5 30"}));
  ASSERT_EQ(srk.DodajSklad("B", "Lok,4,1", "1,2", "", 0, 600, false, false, false, 40, 40, -1), 0);
  float vMin = 40;
  ASSERT_TRUE(Az([&] {
    vMin = std::min(vMin, S(0).Predkosc);
    return S(0).Osie[0].X > 1010.0f;
  }, 60));
  EXPECT_FLOAT_EQ(vMin, 40.0f);
}

TEST_F(SilnikTest, AKilometrePostGivesTheLineKilometreOfTheFirstAxle) {
  struct Slup {
    const char* linia;
    float km;
    uint8_t maleje;
  };
  for (const Slup& p : {Slup{"sign 0 0.6 0 2 9 12.5 0", 12.3f, 0},
                        Slup{"sign 0 0.6 1 2 9 12.5 0", 12.7f, 1}}) {
    Wczytaj(testy::UkladProstyDlugi({p.linia}));
    ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 1000, false, false, false, 36, 36, -1), 0);
    PodKrok();
    // Set from the post 200 m ahead, then moved on with the train by 2.5 m.
    EXPECT_NEAR(S().Kilometr, p.km + (p.maleje ? -0.0025f : 0.0025f), 0.0005f) << p.linia;
    EXPECT_EQ(S().KilometrMaleje, p.maleje) << p.linia;
  }
}

TEST_F(SilnikTest, ADarkSignalIsReportedOnceWhenTheDriverComesUpToIt) {
  Wczytaj(testy::UkladProstyDlugi({"signall D 0 0.5 0 3 0 2 zpcpb 100"}));
  srk.PrzepalZarowke(0, 2);  // the red lamp
  std::vector<std::string> zgloszone;
  srk.OnCiemny = [&](TSRK*, int32_t n, const std::string& sem) { zgloszone.push_back(sem); };
  ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 950, false, false, false, 20, 20, -1), 0);
  ASSERT_TRUE(Az([&] { return S().Predkosc == 0.0f; }, 60));
  EXPECT_EQ(zgloszone, std::vector<std::string>{"D"});
  EXPECT_EQ(S().Opis4, "D");
  EXPECT_LT(S().Osie[0].X, 1000.0f);
}

TEST_F(SilnikTest, ADriverToldToPassASignalAtStopSaysWhenTheSubstituteSignalMayBeGiven) {
  Wczytaj(testy::UkladProstyDlugi({"signall S 0 0.5 0 3 0 2 zpcpb 100"}));
  int zgloszenia = 0;
  srk.OnMoznaPodawacSz = [&](TSRK*, int32_t) { ++zgloszenia; };
  ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 950, false, false, false, 0, 0, -1), 0);
  PodKrok();
  EXPECT_EQ(zgloszenia, 0);
  S().OdlJazdyNaSz = 1;  // he has confirmed the order and waits at the signal
  PodKrok();
  EXPECT_EQ(zgloszenia, 1);
  EXPECT_EQ(S().OdlJazdyNaSz, 0);
}

TEST_F(SilnikTest, ASignalGoingBackToStopBeforeTheTrainIsReportedAfter5To8s) {
  Wczytaj(testy::UkladProstyDlugi({"signall S 0 0.5 0 3 0 2 zpcpb 100"}));
  Zielony(srk, 0);
  std::vector<std::string> wygasle;
  double kiedy = 0;
  srk.OnWygasl = [&](TSRK* s, int32_t, const std::string& sem) {
    wygasle.push_back(sem);
    kiedy = s->Czas() * 86400.0;
  };
  ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 400, false, false, false, 60, 60, -1), 0);
  Sekundy(2);
  EXPECT_EQ(S().Opis3, "S");
  Czerwony(srk, 0);
  const double zmiana = srk.Czas() * 86400.0;
  Sekundy(10);
  EXPECT_EQ(wygasle, std::vector<std::string>{"S"});
  EXPECT_GE(kiedy - zmiana, 5.0);
  EXPECT_LE(kiedy - zmiana, 8.3);
  EXPECT_EQ(S().Opis3, "");
}

}  // namespace
}  // namespace lumo
