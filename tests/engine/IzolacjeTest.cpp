// Track circuits (axles entering and leaving, simulated, permanent and intermittent false
// occupancy), EON zones, radars, retarders and occupancy detectors, indices out of range.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "DziennikSilnika.h"
#include "engine/TSRK.h"
#include "platform/Losowanie.h"

namespace lumo {
namespace {

// Three straight 30 m tracks in a row along x, on circuits 0, 1 and 2; an EON zone on track 1,
// an occupancy detector on track 2, a retarder and a radar on track 0.
std::vector<std::string> Linia() {
  return {
      "track 0 0 10 0 20 0 30 0 0 -1 0 0",
      "track 30 0 40 0 50 0 60 0 1 -1 0 0",
      "track 60 0 70 0 80 0 90 0 2 -1 0 0",
      "eon 1",
      "occdetector 2",
      "brake 0 5 0",
      "radar 0 0",
  };
}

class Izolacje : public testy::DziennikSilnika {
 protected:
  Izolacje() : DziennikSilnika(1000) {}
  void SetUp() override {
    UstalLosowanie(3);
    srk.OnZmianaIt = [this](TSRK*, int32_t n, bool w) { it.push_back({czas, n, w}); };
    srk.OnZmianaEON = [this](TSRK*, int32_t n, bool pw1, bool pw2, bool w1, bool w2) {
      eon.push_back(std::to_string(n) + " " + B(pw1) + B(pw2) + " " + B(w1) + B(w2));
    };
    srk.OnRadar = [this](TSRK*, int32_t n, float v) { radary.push_back({n, v}); };
    srk.OnRadarHam = [this](TSRK*, int32_t n, float v) { hamulce.push_back({n, v}); };
    srk.OnZajTorK = [this](TSRK*, int32_t n, float z) { detektory.push_back({n, z}); };
    srk.WczytajUklad(Linia());
    srk.Tempo = 1.0f;
    Uplyw(10);
    it.clear();
    eon.clear();
    detektory.clear();
  }
  void TearDown() override { ZwolnijLosowanie(); }

  // Moves every axle of train n by d metres, as the step's second pass does.
  void Jedz(int32_t n, float d) {
    auto& osie = srk.FSklady[n].Osie;
    for (size_t k = 0; k < osie.size(); ++k)
      srk.PrzesunOs(osie[k], n, static_cast<int32_t>(k), 10, d, true);
  }
  int32_t Dodaj(const std::string& nazwa, const std::string& sklad, int32_t tor, float poz) {
    return srk.DodajSklad(nazwa, sklad, "", "", tor, poz, false, false, false, 0, 0, -1);
  }

  struct Zmiana {
    int64_t czas;
    int32_t n;
    bool wolny;
    bool operator==(const Zmiana& o) const { return n == o.n && wolny == o.wolny; }
  };
  std::vector<Zmiana> it;
  std::vector<std::string> eon;
  std::vector<std::pair<int32_t, float>> radary, hamulce, detektory;
};

TEST_F(Izolacje, LoadingReportsEveryCircuitFreeOnce) {
  TSRK s{[] { return int64_t{0}; }};
  std::vector<std::pair<int32_t, bool>> z;
  s.OnZmianaIt = [&](TSRK*, int32_t n, bool w) { z.push_back({n, w}); };
  s.WczytajUklad(Linia());
  EXPECT_EQ(z, (std::vector<std::pair<int32_t, bool>>{{0, true}, {1, true}, {2, true}}));
}

TEST_F(Izolacje, CircuitsReportOccupiedAndFreeAsAxlesEnterAndLeave) {
  ASSERT_EQ(Dodaj("1", "A,3,1", 0, 25), 0);  // axles at 25, 20 and 15 m
  EXPECT_EQ(srk.FIzolacje[0].Osie, 3);
  EXPECT_FALSE(srk.ItWolna(0));
  ASSERT_EQ(it.size(), 1u);
  EXPECT_EQ(it[0], (Zmiana{0, 0, false}));
  it.clear();
  // 1 m every 10 ms: the head reaches circuit 1 after 5 m, the tail leaves circuit 0 after 15 m,
  // the head reaches circuit 2 after 35 m and the tail leaves circuit 1 after 45 m.
  for (int i = 0; i < 50; ++i) {
    Jedz(0, 1.0f);
    Uplyw(10);
  }
  ASSERT_EQ(it.size(), 4u);
  EXPECT_EQ(it[0], (Zmiana{0, 1, false}));
  EXPECT_EQ(it[1], (Zmiana{0, 0, true}));
  EXPECT_EQ(it[2], (Zmiana{0, 2, false}));
  EXPECT_EQ(it[3], (Zmiana{0, 1, true}));
  EXPECT_EQ(it[1].czas - it[0].czas, 100);
  EXPECT_EQ(it[3].czas - it[2].czas, 100);
  EXPECT_TRUE(srk.ItWolna(0));
  EXPECT_TRUE(srk.ItWolna(1));
  EXPECT_EQ(srk.FIzolacje[2].Osie, 3);
}

TEST_F(Izolacje, SimulatedOccupancyOverlaysTheAxles) {
  ASSERT_EQ(Dodaj("1", "A,3,1", 1, 25), 0);
  it.clear();
  srk.ItZajetoscFalszywa(1, true);
  EXPECT_EQ(srk.FIzolacje[1].Osie, 10003);
  EXPECT_TRUE(srk.ItUsterka(1));
  EXPECT_FALSE(srk.ItMaUsterke(1));
  srk.UsunSklad(0);
  EXPECT_EQ(srk.FIzolacje[1].Osie, 10000);
  Uplyw(10);
  EXPECT_TRUE(it.empty());
  srk.ItZajetoscFalszywa(1, false);
  EXPECT_EQ(srk.FIzolacje[1].Osie, 0);
  EXPECT_FALSE(srk.ItUsterka(1));
  ASSERT_EQ(it.size(), 1u);
  EXPECT_EQ(it[0], (Zmiana{0, 1, true}));

  // On a free circuit it is reported at once.
  it.clear();
  srk.ItZajetoscFalszywa(0, true);
  ASSERT_EQ(it.size(), 1u);
  EXPECT_EQ(it[0], (Zmiana{0, 0, false}));
}

TEST_F(Izolacje, PermanentFaultHoldsTheCircuitUntilRepaired) {
  srk.ItUstawUsterke(0);
  ASSERT_EQ(it.size(), 1u);
  EXPECT_EQ(it[0], (Zmiana{0, 0, false}));
  EXPECT_TRUE(srk.ItMaUsterke(0));
  srk.ItZajetoscFalszywa(0, true);
  srk.ItZajetoscFalszywa(0, false);  // the fault still holds it
  EXPECT_EQ(srk.FIzolacje[0].Osie, 10000);
  Uplyw(100);
  EXPECT_EQ(it.size(), 1u);
  srk.ItNapraw(0);
  EXPECT_EQ(srk.FIzolacje[0].Osie, 0);
  EXPECT_FALSE(srk.ItMaUsterke(0));
  ASSERT_EQ(it.size(), 2u);
  EXPECT_EQ(it[1], (Zmiana{0, 0, true}));

  // A repair under simulated occupancy leaves the circuit held by the simulation.
  srk.ItZajetoscFalszywa(1, true);
  srk.ItUstawUsterke(1);
  srk.ItNapraw(1);
  EXPECT_EQ(srk.FIzolacje[1].Osie, 10000);
  EXPECT_TRUE(srk.ItUsterka(1));
}

TEST_F(Izolacje, IntermittentFaultAlternatesOccupiedAndFreePhases) {
  srk.ItUstawUsterke2(2);
  EXPECT_TRUE(srk.ItMaUsterke(2));
  Uplyw(120000);
  ASSERT_GT(it.size(), 30u);
  EXPECT_EQ(it[0].czas, czas - 120000 + 10);  // the first toggle comes in the next sub-step
  int zajete = 0, wolne = 0;
  for (size_t i = 0; i < it.size(); ++i) {
    EXPECT_EQ(it[i].n, 2);
    EXPECT_EQ(it[i].wolny, i % 2 == 1);
    if (i + 1 == it.size()) break;
    const int64_t faza = it[i + 1].czas - it[i].czas;
    EXPECT_GE(faza, 250);
    if (it[i].wolny) {
      EXPECT_LE(faza, 2000);
      ++wolne;
    } else {
      EXPECT_LE(faza, 5000);
      ++zajete;
    }
  }
  EXPECT_GT(zajete, 10);
  EXPECT_GT(wolne, 10);
  // Repaired, the circuit is free for good.
  srk.ItNapraw(2);
  it.clear();
  Uplyw(20000);
  EXPECT_TRUE(srk.ItWolna(2));
  for (const Zmiana& z : it) EXPECT_TRUE(z.wolny);
  EXPECT_LE(it.size(), 1u);
}

TEST_F(Izolacje, BriefLossOfShuntOccupiesOnceAndEndsAtItsRelease) {
  // What a train's traction start arms on its circuit.
  TIzolacjaTorowa& iz = srk.FIzolacje[2];
  iz.Migotanie = static_cast<uint16_t>(1000 + Random(4000));
  iz.KoniecPoZwolnieniu = true;
  const int64_t start = czas;
  Uplyw(30000);
  ASSERT_EQ(it.size(), 2u);
  EXPECT_EQ(it[0], (Zmiana{0, 2, false}));
  EXPECT_EQ(it[1], (Zmiana{0, 2, true}));
  EXPECT_GE(it[0].czas - start, 1000);
  EXPECT_LE(it[0].czas - start, 5000);
  EXPECT_GE(it[1].czas - it[0].czas, 250);
  EXPECT_LE(it[1].czas - it[0].czas, 5000);
  EXPECT_EQ(iz.Migotanie, 0);
  EXPECT_FALSE(iz.KoniecPoZwolnieniu);
}

TEST_F(Izolacje, EonZoneReportsTheHalvesAndTheOccupyingTrain) {
  // Loading: the first pass found both halves free.
  EXPECT_TRUE(srk.EonWolny1(0));
  EXPECT_TRUE(srk.EonWolny2(0));
  ASSERT_EQ(Dodaj("12345", "A,2,1", 1, 8), 0);  // axles at 8 and 3 m of the 30 m track
  Uplyw(10);
  EXPECT_EQ(eon, (std::vector<std::string>{"0 11 01"}));
  EXPECT_EQ(srk.NazwaEon(0), "12345");
  Jedz(0, 10.0f);  // axles at 18 and 13 m: one in each half
  Uplyw(10);
  Jedz(0, 20.0f);  // both beyond the track
  Uplyw(10);
  EXPECT_EQ(eon, (std::vector<std::string>{"0 11 01", "0 01 00", "0 00 11"}));
  EXPECT_EQ(srk.NazwaEon(0), "");

  // A fault holds its half not free with no train there.
  eon.clear();
  srk.EonUstawUsterke2(0, true);
  EXPECT_TRUE(srk.EonUsterka2(0));
  Uplyw(100);
  EXPECT_EQ(eon, (std::vector<std::string>{"0 11 10"}));
  EXPECT_FALSE(srk.EonWolny2(0));
  srk.EonUstawUsterke2(0, false);
  Uplyw(10);
  EXPECT_TRUE(srk.EonWolny2(0));
}

TEST_F(Izolacje, RadarsReportTheRecordedSpeedOnce) {
  srk.FRadary[0].OstatniaPredkosc = 36.0f;  // as the axle mover records a passing train
  srk.FHamulce[0].OstatniaPredkosc = -18.0f;
  Uplyw(50);
  ASSERT_EQ(radary.size(), 1u);
  EXPECT_EQ(radary[0].first, 0);
  EXPECT_FLOAT_EQ(radary[0].second, 0.278f * 36.0f);
  ASSERT_EQ(hamulce.size(), 1u);
  EXPECT_FLOAT_EQ(hamulce[0].second, 0.278f * -18.0f);
  EXPECT_EQ(srk.FRadary[0].OstatniaPredkosc, 0.0f);
}

TEST_F(Izolacje, OccupancyDetectorReportsTheFreeLengthAhead) {
  // The first sub-step after loading finds the track free: the whole length.
  srk.WczytajUklad(Linia());
  srk.Tempo = 1.0f;
  Uplyw(10);
  ASSERT_EQ(detektory.size(), 1u);
  EXPECT_NEAR(detektory[0].second, 30.0f, 1e-3);
  detektory.clear();
  ASSERT_EQ(Dodaj("B", "A,2,1", 2, 20), 0);  // axles at 20 and 15 m: t 0.667 and 0.5
  Uplyw(10);
  ASSERT_EQ(detektory.size(), 1u);
  EXPECT_EQ(detektory[0].first, 0);
  EXPECT_NEAR(detektory[0].second, 15.0f, 1e-3);
  Uplyw(100);
  EXPECT_EQ(detektory.size(), 1u);
  srk.UsunSklad(0);
  Uplyw(10);
  ASSERT_EQ(detektory.size(), 2u);
  EXPECT_NEAR(detektory[1].second, 30.0f, 1e-3);
}

TEST_F(Izolacje, IndexOutOfRangeDoesNothing) {
  for (int32_t n : {-1, 3, 1000}) {
    srk.ItZajetoscFalszywa(n, true);
    srk.ItUstawUsterke(n);
    srk.ItUstawUsterke2(n);
    srk.ItNapraw(n);
    srk.OdswiezIzolacje(n);
    EXPECT_FALSE(srk.ItWolna(n));
    EXPECT_FALSE(srk.ItUsterka(n));
    EXPECT_FALSE(srk.ItMaUsterke(n));
  }
  for (int32_t n : {-1, 1}) {
    srk.EonUstawUsterke1(n, true);
    srk.EonUstawUsterke2(n, true);
    EXPECT_FALSE(srk.EonWolny1(n));
    EXPECT_FALSE(srk.EonWolny2(n));
    EXPECT_FALSE(srk.EonUsterka1(n));
    EXPECT_FALSE(srk.EonUsterka2(n));
    EXPECT_EQ(srk.NazwaEon(n), "");
  }
  Uplyw(100);
  EXPECT_TRUE(it.empty());
  EXPECT_TRUE(eon.empty());
}

}  // namespace
}  // namespace lumo
