// The line-block handlers' wiring: each device's questions reach the element its row names, its
// indications reach the desk's request slots, and its route changes reach the route logic.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "comms/ObslugaBlokad.h"
#include "engine/TSRK.h"
#include "panel/Pulpit.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"

namespace lumo {
namespace {

// The rest of the station, recording what the handlers ask and set.
struct StacjaZapisujaca : IStacjaBlokad {
  std::vector<int32_t> przebiegi, przyciski, odswiezone;
  std::vector<std::pair<TPosterunekBlokady, int32_t>> semafory;
  int wywolaniaPrzebiegow = 0;
  std::array<int, 8> dzwonki{}, lampki{};
  bool odpowiedz = false;

  bool FlagaPrzebiegu(int32_t k) override {
    przebiegi.push_back(k);
    return odpowiedz;
  }
  bool PrzyciskWyciagnietyDosc(int32_t n) override {
    przyciski.push_back(n);
    return odpowiedz;
  }
  bool StanSemWj(TPosterunekBlokady p, int32_t tor) override {
    semafory.emplace_back(p, tor);
    return odpowiedz;
  }
  void Przebiegi() override { ++wywolaniaPrzebiegow; }
  void OdswiezTrzymane(int32_t n) override { odswiezone.push_back(n); }
  void UstawZadanieDzwonka(int32_t slot, bool b) override { dzwonki.at(slot) = b ? 1 : -1; }
  void UstawZadanieLampki(int32_t slot, bool b) override { lampki.at(slot) = b ? 1 : -1; }
};

class Obsluga : public ::testing::Test {
 protected:
  Obsluga() { h.Podlacz(BLC1W, BLC1Z, BLC2Z, BLC1L, EAP2L); }
  TSRK srk;
  TPulpit pulpit;
  StacjaZapisujaca s;
  TObslugaBlokad h{srk, pulpit, s};
  TBLC BLC1W, BLC1Z, BLC2Z, BLC1L;
  TEap EAP2L;
};

TEST_F(Obsluga, EachDeviceAsksItsOwnRouteAndNeighbour) {
  for (auto* f : {&BLC1W.OnSprS1, &BLC1Z.OnSprS1, &BLC2Z.OnSprS1, &BLC1L.OnSprS1}) (*f)(nullptr);
  EAP2L.OnSprS1(nullptr);
  EXPECT_EQ(s.przebiegi, (std::vector<int32_t>{0, 2, 1, 19, 20}));
  for (auto* f : {&BLC1W.OnSprS2, &BLC1Z.OnSprS2, &BLC2Z.OnSprS2, &BLC1L.OnSprS2}) (*f)(nullptr);
  EAP2L.OnSprS2(nullptr);
  using P = TPosterunekBlokady;
  const std::vector<std::pair<P, int32_t>> oczekiwane = {
      {P::TestowoW, 0}, {P::TestowoZ, 2}, {P::TestowoZ, 1}, {P::Wilamowice, 3}, {P::Wilamowice, 4}};
  EXPECT_EQ(s.semafory, oczekiwane);
  for (auto* f : {&BLC1W.OnSprSz2, &BLC1Z.OnSprSz2, &BLC2Z.OnSprSz2, &BLC1L.OnSprSz2})
    EXPECT_FALSE((*f)(nullptr));
  EXPECT_FALSE(EAP2L.OnSprSz2(nullptr));
}

TEST_F(Obsluga, OnlyTheWilamowiceLinesAskTheKeeper) {
  EXPECT_FALSE(BLC1W.OnSprdSKP1);
  EXPECT_FALSE(BLC1Z.OnSprdSKP1);
  EXPECT_FALSE(BLC2Z.OnSprdSKP1);
  ASSERT_TRUE(BLC1L.OnSprdSKP1);
  ASSERT_TRUE(EAP2L.OnSprdSKP1);
  s.odpowiedz = true;
  EXPECT_TRUE(BLC1L.OnSprdSKP1(nullptr));
  EXPECT_TRUE(EAP2L.OnSprdSKP1(nullptr));
  EXPECT_EQ(s.przyciski, (std::vector<int32_t>{104, 131}));
  // The far ends' own keeper questions and EAP2L's far-end indications stay unassigned.
  EXPECT_FALSE(BLC1L.OnSprdSKP2);
  EXPECT_FALSE(EAP2L.OnSprdSKP2);
  EXPECT_FALSE(EAP2L.OnKontrola2);
  EXPECT_FALSE(BLC1W.OnKontrola2);
  EXPECT_TRUE(BLC1Z.OnKontrola2);
}

TEST_F(Obsluga, FirstStepsReachTheRouteLogicAndTheRequestSlots) {
  BLC1W.Krok(10);
  BLC1Z.Krok(10);
  BLC2Z.Krok(10);
  BLC1L.Krok(10);
  EAP2L.Krok(10);
  EXPECT_EQ(s.wywolaniaPrzebiegow, 5);
  EXPECT_EQ(s.odswiezone, (std::vector<int32_t>(5, -1)));
  // Slot 1: the Testowo lines, slot 2: Wilamowice; all quiet. EAP2L sets no alarm lamp.
  EXPECT_EQ(s.dzwonki[1], -1);
  EXPECT_EQ(s.dzwonki[2], -1);
  EXPECT_EQ(s.lampki[1], -1);
  EXPECT_EQ(s.lampki[2], -1);
  for (int slot : {0, 3, 4, 5, 6, 7}) EXPECT_EQ(s.dzwonki[slot] | s.lampki[slot], 0) << slot;
  // The Wilamowice EAP rings slot 2 on a request; BLC1L's travel rings and lights slot 2.
  EAP2L.Wbl2();
  EAP2L.Krok(10);
  EXPECT_EQ(s.dzwonki[2], 1);
  EXPECT_EQ(s.lampki[2], -1);
  BLC1L.Poz1();
  for (int i = 0; i < 30; ++i) BLC1L.Krok(10);
  EXPECT_EQ(s.dzwonki[2], 1);
  EXPECT_EQ(s.lampki[2], 1);
  EXPECT_EQ(s.dzwonki[1], -1);
}

}  // namespace
}  // namespace lumo
