// The crossing monitoring panel on its own: the clicks of lamp 'K', the pending 'LW' count, and
// the road-signal lamps kept in the record's slots.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "interlocking/StanUZK.h"
#include "panel/Pulpit.h"
#include "platform/Czas.h"
#include "platform/Losowanie.h"

namespace lumo {
namespace {

std::vector<std::string> UkladERP5() {
  std::ifstream f(std::string(LUMO_DATA_DIR) + "/ERP5.txt");
  std::vector<std::string> w;
  for (std::string l; std::getline(f, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    w.push_back(l);
  }
  return w;
}

struct PanelUZK : ::testing::Test {
  TStanUZK rec;
  TPulpit panel;
  double czas = 0.5;
  std::vector<int> grane, zatrzymane;
  void SetUp() override {
    UstalLosowanie(3);
    TloPulpitu(rec, panel, UkladERP5(), 50, KolorRGB(240, 240, 240));
  }
  void TearDown() override { ZwolnijLosowanie(); }
  void Krok(int32_t dt, float tempo) {
    czas += dt / 86400000.0;
    MigajLampki(rec, panel, dt, czas, tempo, TFaleUZK{}, [this](int n) { grane.push_back(n); },
                [this](int n) { zatrzymane.push_back(n); });
  }
};

// Each change of 'K' clicks, "erp1" lit and "erp2" dark, only at x1 or slower.
TEST_F(PanelUZK, LampKClicksOnlyAtX1OrSlower) {
  rec.UstawUZK(true, false, czas);
  for (int i = 0; i < 240; ++i) Krok(10, 1.0f);
  ASSERT_GE(grane.size(), 3u);
  for (size_t i = 1; i < grane.size(); ++i) EXPECT_NE(grane[i], grane[i - 1]);
  for (int n : grane) EXPECT_TRUE(n == 9 || n == 10);
  grane.clear();
  for (int i = 0; i < 240; ++i) Krok(10, 2.0f);
  EXPECT_TRUE(grane.empty());
}

// A pending 'LW' count waits until both the warning and the fault have ended.
TEST_F(PanelUZK, PendingLWCountWaitsForQuiet) {
  panel.NapnijLicznik(0);
  const int32_t lw = panel.Liczniki()[0].wartosc;
  rec.zliczenie = true;
  rec.UstawUZK(true, true, czas);
  Krok(10, 1.0f);
  rec.UstawUZK(false, true, czas);
  Krok(10, 1.0f);
  EXPECT_TRUE(rec.zliczenie);
  rec.UstawUZK(false, false, czas);
  Krok(10, 1.0f);
  EXPECT_FALSE(rec.zliczenie);
  EXPECT_NE(panel.Liczniki()[0].wartosc, lw);
}

TEST(StanUZK, RoadSignalLampsKeptBySlot) {
  TStanUZK r;
  r.Sloty[0].Sygnaly = "8,9";
  r.Sloty[2].Sygnaly = "4,x,9";
  r.ZapamietajSygnDrogK1(1, true, 9);
  EXPECT_TRUE(r.Sloty[0].K1[1]);
  EXPECT_TRUE(r.Zmieniony) << "slot 1 is the current one";
  r.Zmieniony = false;
  r.ZapamietajSygnDrogK2(3, true, 9);
  EXPECT_TRUE(r.Sloty[2].K2[2]);
  EXPECT_FALSE(r.Zmieniony);
  // Slots out of range, empty slots and negative signals are ignored.
  for (int slot : {0, 2, 9}) r.ZapamietajSygnDrogK1(slot, true, 8);
  r.ZapamietajSygnDrogK1(1, true, -1);
  EXPECT_FALSE(r.Sloty[0].K1[0]);
  EXPECT_FALSE(r.Zmieniony);
}

}  // namespace
}  // namespace lumo
