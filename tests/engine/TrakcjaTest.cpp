// The second pass over the trains: traction against resistance, the start of traction and its
// defects, derailment, restrictions of written orders, the reaction countdowns and their reports,
// the power of electric units and the boundary mark.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "JazdaUklady.h"
#include "engine/TSRK.h"

namespace lumo {
namespace {

using testy::SilnikTest;

struct Rozruch {
  int32_t n;
  bool e;
  float f, m;
};

TEST_F(SilnikTest, TractionOfALightEngineAndOfAHeavyTrainAt10) {
  struct Przypadek {
    const char* sklad;
    float v;           // the speed after it, km/h
    float f, m;        // reported at the start of traction
  };
  // SM42: 4 axles, 100 t, 1500 kW. Alone it would accelerate above 1 m/s^2 and is held at 1,
  // with the force that gives; with 40 axles of wagons (400 t) it pulls 286.6 kN against 22.3 kN.
  const Przypadek przypadki[] = {
      {"SM42,4,1", 10.9f, 103.0274f, 100},
      {"SM42,4,1,w,4,0,w,4,0,w,4,0,w,4,0,w,4,0,w,4,0,w,4,0,w,4,0,w,4,0,w,4,0", 10.4747f,
       286.5553f, 500},
  };
  for (const Przypadek& p : przypadki) {
    Wczytaj(testy::UkladProstyDlugi());
    std::vector<Rozruch> rozruchy;
    srk.OnRozruch = [&](TSRK*, int32_t n, bool e, float f, float m, bool&, bool&) {
      rozruchy.push_back({n, e, f, m});
    };
    ASSERT_EQ(srk.DodajSklad("A", p.sklad, "", "", 0, 1000, false, false, false, 10, 40, -1), 0);
    PodKrok();
    EXPECT_NEAR(S().Predkosc, p.v, 0.0005f);
    ASSERT_EQ(rozruchy.size(), 1u);
    EXPECT_FALSE(rozruchy[0].e);
    EXPECT_NEAR(rozruchy[0].f, p.f, 0.001f);
    EXPECT_FLOAT_EQ(rozruchy[0].m, p.m);
    // Traction stays on up to the target: its start is reported once.
    ASSERT_TRUE(Az([&] { return S().Predkosc == 40.0f; }, 120));
    EXPECT_EQ(rozruchy.size(), 1u);
  }
}

TEST_F(SilnikTest, ADriverWhoStoodIdleNeedsAbout15sBeforeHeTakesPower) {
  Wczytaj(testy::UkladProstyDlugi());
  int rozruchy = 0;
  srk.OnRozruch = [&](TSRK*, int32_t, bool, float, float, bool&, bool&) { ++rozruchy; };
  ASSERT_EQ(srk.DodajSklad("A", "SM42,4,1", "", "", 0, 1000, false, false, false, 0, 40, -1), 0);
  Sekundy(12);
  EXPECT_EQ(S().Predkosc, 0.0f);
  ASSERT_TRUE(Az([&] { return S().Predkosc > 0.0f; }, 8));
  Sekundy(1);
  EXPECT_EQ(rozruchy, 1);
}

TEST_F(SilnikTest, ADefectAtTheStartMarksADrivingVehicleAndIsReportedLater) {
  Wczytaj(testy::UkladProstyDlugi());
  srk.OnRozruch = [](TSRK*, int32_t, bool, float, float, bool&, bool& defekt) { defekt = true; };
  std::vector<bool> defekty;
  srk.OnDefekt = [&](TSRK*, int32_t, bool sprawny) { defekty.push_back(sprawny); };
  ASSERT_EQ(srk.DodajSklad("A", "SM42[1k],4,1,w,4,0", "", "", 0, 1000, false, false, false, 0, 40,
                           -1),
            0);
  ASSERT_TRUE(Az([&] { return S().OdlDefekt != 0; }, 30));
  const std::string& nazwa = S().Pojazdy[0];
  EXPECT_EQ(nazwa.rfind("SM42 (zdefekt.)[1k]|", 0), 0u) << nazwa;
  EXPECT_EQ(S().Pojazdy[1], "w");
  EXPECT_GE(S().OdlDefekt, 9750);
  // A defective engine has a twentieth of its power: 75 kW cannot lift 100 t of engine and 40 t of
  // wagons beyond walking pace in the next 20 s, where the sound engine would be near 40 km/h.
  Sekundy(20);
  EXPECT_LT(S().Predkosc, 15.0f);
  EXPECT_EQ(defekty, std::vector<bool>{false});  // no sound driving vehicle is left
}

TEST_F(SilnikTest, NeighbouringAxlesOffTheirSpacingLeaveTheRails) {
  for (float przesuniecie : {0.1f, 0.2f}) {
    Wczytaj(testy::UkladProstyDlugi());
    ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 1000, false, false, false, 20, 20, -1), 0);
    std::vector<int32_t> wykolejone;
    srk.OnWykolejenie = [&](TSRK*, int32_t n) { wykolejone.push_back(n); };
    S().Osie.back().T -= przesuniecie / 2000.0f;  // the last axle is held back
    PodKrok();  // the axles move to where their positions on the track put them
    PodKrok();  // the spacing is found wrong: the pair leaves the rails
    PodKrok();  // and the train counts as derailed
    const bool zeszly = przesuniecie > 0.15f;
    EXPECT_EQ(S().Osie[3].Rodzaj == 0, zeszly) << przesuniecie;
    EXPECT_EQ(S().Osie[2].Rodzaj == 0, zeszly) << przesuniecie;
    EXPECT_EQ(S().Osie[1].Rodzaj, 1) << przesuniecie;
    EXPECT_EQ(S().Wykolejony, zeszly) << przesuniecie;
    EXPECT_EQ(wykolejone.size(), zeszly ? 1u : 0u) << przesuniecie;
    if (zeszly) {
      EXPECT_EQ(S().PredkoscZadana, 0.0f);
      EXPECT_GE(S().OdlZglosWykol, 9500);
    }
  }
}

TEST_F(SilnikTest, AStandingTrainWithoutATargetIsNotMovedButItsCountdownsRun) {
  Wczytaj(testy::UkladProstyDlugi());
  ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 1000, false, false, false, 0, 0, -1), 0);
  int rozruchy = 0;
  srk.OnRozruch = [&](TSRK*, int32_t, bool, float, float, bool&, bool&) { ++rozruchy; };
  int wywolania = 0;
  srk.OnZglosRadio = [&](TSRK*, int32_t) { ++wywolania; };
  S().OdlZglosRadio = 1000;
  const TOs przed = S().Osie[0];
  Sekundy(2);
  EXPECT_EQ(wywolania, 1);
  EXPECT_EQ(S().Osie[0].T, przed.T);
  EXPECT_EQ(rozruchy, 0);  // no traction was taken
}

// A speed no train reaches (a damaged state file or layout) moves a train no further in a
// sub-step than a fast one goes, so the step's cost does not grow with the number read.
TEST_F(SilnikTest, AnImpossibleSpeedMovesATrainNoFurtherThanAFastOneInASubStep) {
  for (const float v : {2.0e6f, -2.0e6f}) {
    SCOPED_TRACE(v);
    Wczytaj(testy::UkladProstyDlugi());
    ASSERT_EQ(srk.DodajSklad("A", "W,4,0", "", "", 0, 1000, false, false, false, v, 0, -1), 0);
    const float przed = S().Osie[0].X;
    PodKrok(250);
    const float droga = S().Osie[0].X - przed;
    EXPECT_GT(std::fabs(droga), 50.0f);
    EXPECT_LE(std::fabs(droga), 100.5f);
    EXPECT_EQ(droga > 0, v > 0);
  }
}

TEST_F(SilnikTest, ARestrictionOfSpeed0StopsAShuntingMovementBeforeIt) {
  Wczytaj(testy::UkladProstyDlugi());
  ASSERT_EQ(srk.DodajSklad("M", "Lok,4,1", "", "", 0, 1000, false, false, true, 20, 20, -1), 0);
  S().Kilometr = 10.0f;
  S().Ograniczenia.push_back({10.1f, 10.1f, 0.0f, 1, 0, 0});
  ASSERT_TRUE(Az([&] { return S().Predkosc == 0.0f; }, 60));
  EXPECT_EQ(S().PredkoscZadana, 0.0f);
  EXPECT_EQ(S().Ograniczenia[0].Napotkane, 1);
  EXPECT_LT(S().Kilometr, 10.1f);
  EXPECT_GT(S().Kilometr, 10.08f);
  EXPECT_NEAR(S().Osie[0].X, 1000.0f + (S().Kilometr - 10.0f) * 1000.0f, 0.05f);
}

TEST_F(SilnikTest, ADerailmentReportDueDuringAnotherDriversReportWaitsForTheRadioGap) {
  Wczytaj(testy::UkladProstyDlugi());
  ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 500, false, false, false, 0, 0, -1), 0);
  ASSERT_EQ(srk.DodajSklad("B", "Lok,4,1", "", "", 0, 1500, false, false, false, 0, 0, -1), 1);
  std::vector<std::pair<int32_t, double>> zgloszenia;
  srk.OnZglosWykol = [&](TSRK* s, int32_t n) {
    zgloszenia.push_back({n, s->Czas() * 86400.0});
  };
  for (int32_t n : {0, 1}) {
    S(n).Wykolejony = true;
    S(n).OdlZglosWykol = 1000;
  }
  Sekundy(15);
  ASSERT_EQ(zgloszenia.size(), 2u);
  EXPECT_EQ(zgloszenia[0].first, 0);
  EXPECT_EQ(zgloszenia[1].first, 1);
  EXPECT_NEAR(zgloszenia[1].second - zgloszenia[0].second, 10.0, 0.3);
}

TEST_F(SilnikTest, AnOrderTakesEffectAndItsSignalsJoinThePermissions) {
  Wczytaj(testy::UkladProstyDlugi());
  ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 1000, false, false, false, 0, 0, -1), 0);
  S().Dozwolone = ",C,";
  S().DozwoloneNowe = ",A,B,";
  S().OdlRozkazu = 500;
  S().OdlZglosRadio = 5000;
  PodKrok();
  EXPECT_EQ(S().PoRozkazie, 0);
  PodKrok();
  EXPECT_EQ(S().Dozwolone, ",C,A,B,");
  EXPECT_EQ(S().DozwoloneNowe, "");
  EXPECT_EQ(S().PoRozkazie, 1);
  EXPECT_EQ(S().CzasKary, -15000);
  EXPECT_EQ(S().OdlZglosRadio, 0);
}

TEST_F(SilnikTest, TheDriversRadioAnswersAndReadBack) {
  Wczytaj(testy::UkladProstyDlugi());
  ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 1000, false, false, false, 0, 0, -1), 0);
  std::vector<std::string> zdarzenia;
  srk.OnPotwRadio = [&](TSRK*, int32_t) { zdarzenia.push_back("potw"); };
  srk.OnZglosRadio = [&](TSRK*, int32_t) { zdarzenia.push_back("zglos"); };
  srk.OnPowtorzRadio = [&](TSRK*, int32_t, const std::string& t) { zdarzenia.push_back(t); };
  S().OdlZglosRadio = 3000;  // answered by the confirmation before it falls due
  S().OdlPotwRadio = 1000;
  S().OdlPowtorzRadio = 2000;
  S().TrescPowtorzenia = "Rozkaz S numer 5.";
  Sekundy(5);
  EXPECT_EQ(zdarzenia, (std::vector<std::string>{"potw", "Rozkaz S numer 5."}));
  EXPECT_EQ(S().TrescPowtorzenia, "");
}

TEST_F(SilnikTest, AnElectricUnitNeedsTheWireAndSaysSoEverySecond) {
  for (bool drut : {false, true}) {
    Wczytaj({std::string("track 0 0 666.666667 0 1333.333333 0 2000 0 0 -1 0 ") + (drut ? "1" : "0")});
    int koniecSieci = 0;
    std::vector<Rozruch> rozruchy;
    srk.OnKoniecSieci = [&](TSRK*, int32_t) { ++koniecSieci; };
    srk.OnRozruch = [&](TSRK*, int32_t n, bool e, float f, float m, bool&, bool&) {
      rozruchy.push_back({n, e, f, m});
    };
    ASSERT_EQ(srk.DodajSklad("E", "EN57,6,2", "", "", 0, 1000, false, false, false, 0, 40, -1), 0);
    EXPECT_EQ(S().Stan, 3);
    Sekundy(30);
    if (drut) {
      EXPECT_GT(S().Predkosc, 0.0f);
      EXPECT_EQ(koniecSieci, 0);
      ASSERT_EQ(rozruchy.size(), 1u);
      EXPECT_TRUE(rozruchy[0].e);
    } else {
      EXPECT_EQ(S().Predkosc, 0.0f);
      EXPECT_GE(koniecSieci, 29);
      EXPECT_LE(koniecSieci, 31);
    }
  }
}

TEST_F(SilnikTest, ATimedStopEndsWhenItsMinutesRunOutAndOneOfNoMinutesAtOnce) {
  for (float minuty : {0.05f, 0.0f}) {
    Wczytaj(testy::UkladProstyDlugi());
    ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 1000, false, false, false, 0, 0, -1), 0);
    S().Polecenia.push_back({10.2f, minuty, -30.0f});  // reached: stand, then run back at 30
    PodKrok();
    EXPECT_EQ(S().Polecenia.size(), minuty > 0 ? 1u : 0u) << minuty;
    Sekundy(3);
    EXPECT_TRUE(S().Polecenia.empty()) << minuty;
    EXPECT_FLOAT_EQ(S().PredkoscZadana, -30.0f);
    EXPECT_EQ(S().KierunekJazdy, -1);
  }
}

TEST_F(SilnikTest, ATrippedSupplyAtTheStartFlickersTheNextCircuitAhead) {
  Wczytaj({"track 0 0 33.333333 0 66.666667 0 100 0 0 -1 0 1",
           "track 100 0 133.333333 0 166.666667 0 200 0 1 -1 0 1",
           "track 200 0 233.333333 0 266.666667 0 300 0 2 -1 0 1"});
  srk.OnRozruch = [](TSRK*, int32_t, bool, float, float, bool& wygas, bool&) { wygas = true; };
  // A unit on the far half of track 1: the supply trips on the circuit beyond that end.
  ASSERT_EQ(srk.DodajSklad("E", "EN57,6,2", "", "", 1, 90, false, false, false, 10, 40, -1), 0);
  PodKrok();
  EXPECT_GE(srk.FIzolacje[2].Migotanie, 1000 - 250);
  EXPECT_LT(srk.FIzolacje[2].Migotanie, 5000);
  EXPECT_TRUE(srk.FIzolacje[2].KoniecPoZwolnieniu);
  EXPECT_EQ(srk.FIzolacje[0].Migotanie, 0);
}

TEST_F(SilnikTest, TheSubstituteSignalPermissionRunsDownTo1NeverTo0) {
  Wczytaj(testy::UkladProstyDlugi());
  ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, 1000, false, false, false, 0, 0, -1), 0);
  S().CzasAktywnosci = 1815000;
  S().OdlJazdyNaSz = 5000;
  Sekundy(10);
  EXPECT_EQ(S().OdlJazdyNaSz, 1);
}

TEST_F(SilnikTest, ALinkedBoundaryTakesTheTrainAsItsHeadRunsOntoIt) {
  std::vector<std::string> uklad = testy::UkladLinii();
  uklad[5] = "boundary 3 7 0";
  Wczytaj(uklad);
  srk.UstawSygnalSw(0, true, true, false, false, false, true, false, false, false, false, false);
  ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 2, 480, false, false, false, 40, 40, -1), 0);
  // The train leaves in the sub-step that marks it; it is seen as it goes.
  TTrain wyjezdza;
  srk.OnZmianaNrSk = [&](TSRK*, int32_t z, int32_t na) {
    if (na == -1) wyjezdza = srk.FSklady[z];
  };
  ASSERT_TRUE(Az([&] { return srk.LiczbaSkladow() == 0; }, 10));
  EXPECT_EQ(wyjezdza.Granica, 1);
  EXPECT_EQ(wyjezdza.Osie[0].Element, 3);
  EXPECT_EQ(wyjezdza.Osie.back().Element, 2);  // the rest of the train is still in the station
  EXPECT_NEAR(wyjezdza.OdlegloscWGranicy, wyjezdza.Osie[0].X - 1800.0f, 0.01f);
}

}  // namespace
}  // namespace lumo
