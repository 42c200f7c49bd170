// The automatic level crossing on its own: barrier and signal timings, the sensor logics, the
// supervision and the monitoring report, stepped with simulated milliseconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "posts/TSSP.h"

namespace lumo {
namespace {

// A crossing whose drives and reports are written down as they come.
struct Przejazd {
  TSSP d;
  int32_t czas = 0;
  std::vector<std::string> zdarzenia;
  std::vector<TRaportUZK> raporty;
  std::vector<bool> swieci = std::vector<bool>(10, false);

  Przejazd() {
    d.OnSterRg = [this](TSSP*, int32_t n, bool zmk) { Zapisz("rg" + std::to_string(n) + (zmk ? "+" : "-")); };
    d.OnSterSD = [this](TSSP*, int32_t n, bool zmk) {
      if (n >= 0 && n < 10) swieci[n] = zmk;
      Zapisz("sd" + std::to_string(n) + (zmk ? "+" : "-"));
    };
    d.OnSterDzw = [this](TSSP*, bool dzw) { Zapisz(dzw ? "dzw+" : "dzw-"); };
    d.OnUZK = [this](TSSP*, const TRaportUZK& r) { raporty.push_back(r); };
  }
  void Zapisz(const std::string& co) { zdarzenia.push_back(std::to_string(czas) + ":" + co); }
  void Krok(int32_t dt) {
    czas += dt;
    d.Krok(dt);
  }
  void Czekaj(int32_t ms, int32_t dt = 10) {
    for (int32_t t = 0; t < ms; t += dt) Krok(dt);
  }
  bool Bylo(const std::string& co) const {
    for (const auto& z : zdarzenia)
      if (z == co) return true;
    return false;
  }
  // The configuration of the crossing at km 69.708.
  void JakKM69708() {
    d.Typ = 1;
    d.OpoznToP = 3.0f;
    d.SygnD = "8,9";
    d.Czujniki1 = "12,14,16";
    d.Czujniki2 = "15,11,13";
  }
};

TEST(TSSP, TimersOfBothBarrierGroupsAndOfOneGroup) {
  struct Przypadek {
    const char* P;
    const char* L;
    int32_t zmkP, zmkL, koniec, otwL, otwP, zgas;
  };
  for (const Przypadek& p : {Przypadek{"2,3", "4,5", 8001, 16001, 24101, 1, 8001, 16101},
                             Przypadek{"2,3", "", 8001, 0, 16101, 1, 1, 8101}}) {
    TSSP d;
    d.RogatkiP = p.P;
    d.RogatkiL = p.L;
    d.RozpocznijZamykanie();
    EXPECT_EQ(d.ZmkP, p.zmkP) << p.L;
    EXPECT_EQ(d.ZmkL, p.zmkL) << p.L;
    EXPECT_EQ(d.KoniecRuchu, p.koniec) << p.L;
    d.RozpocznijOtwieranie();
    EXPECT_EQ(d.OtwL, p.otwL) << p.L;
    EXPECT_EQ(d.OtwP, p.otwP) << p.L;
    EXPECT_EQ(d.ZgasSygn, p.zgas) << p.L;
    EXPECT_EQ(d.ZmkP + d.ZmkL + d.KoniecRuchu, 0);
  }
}

// A warning on a crossing with both groups: the barriers go down and up group after group at the
// times the timers give, and the road signals go off only when the last group is up.
TEST(TSSP, BarrierGroupsMoveInTurnAndSignalsFollow) {
  Przejazd p;
  p.d.RogatkiP = "2,3";
  p.d.RogatkiL = "4,5";
  p.d.SygnD = "4";
  p.d.Tory[0].w = 1;
  p.Krok(1);  // the warning starts
  EXPECT_TRUE(p.Bylo("1:sd4+"));
  EXPECT_TRUE(p.Bylo("1:dzw+"));
  p.Czekaj(8000, 1);
  EXPECT_FALSE(p.Bylo("8001:rg2+"));
  p.Krok(1);
  EXPECT_TRUE(p.Bylo("8002:rg2+") && p.Bylo("8002:rg3+"));
  EXPECT_TRUE(p.d.Zamykanie());
  p.Czekaj(8000, 1);
  EXPECT_TRUE(p.Bylo("16002:rg4+") && p.Bylo("16002:rg5+"));
  p.Czekaj(8100, 1);
  EXPECT_TRUE(p.d.Zamkniety());
  EXPECT_FALSE(p.d.Zamykanie());
  p.d.Tory[0].w = 0;
  p.Krok(1);  // the opening starts: L first, a millisecond later
  EXPECT_TRUE(p.d.Otwieranie());
  p.Krok(1);
  EXPECT_TRUE(p.Bylo(std::to_string(p.czas) + ":rg4-"));
  const int32_t otwarcieL = p.czas;
  p.Czekaj(8000, 1);
  EXPECT_TRUE(p.Bylo(std::to_string(otwarcieL + 8000) + ":rg2-"));
  EXPECT_TRUE(p.swieci[4]);
  p.Czekaj(8100, 1);
  EXPECT_FALSE(p.swieci[4]);
  EXPECT_FALSE(p.d.Ostrzeganie());
}

// A train over track 1 of the crossing at km 69.708 eastwards: the first outer sensor starts the
// warning, the crossing sensor stops the bell, and the road signals go off a millisecond after
// the warning ends, 5 s after the last axle at the crossing.
TEST(TSSP, TrainBySignOfSpeedWarnsAndEnds) {
  Przejazd p;
  p.JakKM69708();
  p.Krok(10);
  for (int os = 0; os < 4; ++os) p.d.CzujnikZadzialal(12, 20.0f);
  EXPECT_TRUE(p.swieci[8] && p.swieci[9]);
  EXPECT_EQ(p.d.Dzwonek, 1);
  EXPECT_EQ(p.d.Tory[0].KierP, 1);
  p.Czekaj(30000);
  EXPECT_EQ(p.d.Dzwonek, 1) << "the train has not reached the crossing yet";
  for (int os = 0; os < 4; ++os) p.d.CzujnikZadzialal(14, 20.0f);
  EXPECT_EQ(p.d.Dzwonek, 0);
  EXPECT_TRUE(p.swieci[8]);
  p.Czekaj(4990);
  EXPECT_TRUE(p.d.Ostrzeganie());
  p.Krok(10);  // 5000 ms after the last axle: the request ends and the opening starts
  EXPECT_TRUE(p.d.Ostrzeganie());
  EXPECT_EQ(p.d.ZgasSygn, 1);
  p.Krok(1);
  EXPECT_FALSE(p.swieci[8] || p.swieci[9]);
  EXPECT_FALSE(p.d.Ostrzeganie());
  // Without barriers the movement flags never rise.
  for (const TRaportUZK& r : p.raporty) EXPECT_FALSE(r.zamyk || r.otwier || r.zmk);
}

TEST(TSSP, SignOfSpeedEdgeCases) {
  Przejazd p;
  p.JakKM69708();
  // A speed of exactly 0 at an outer sensor only restarts its timer.
  p.d.CzujnikZadzialal(12, 0.0f);
  EXPECT_EQ(p.d.Tory[0].w, 0);
  EXPECT_EQ(p.d.Tory[0].Czujnik[0], 5000);
  // A train of track 2 westwards starts at sensor 13 with negative speed.
  p.Czekaj(6000);
  p.d.CzujnikZadzialal(13, -15.0f);
  EXPECT_EQ(p.d.Tory[1].KierN, 1);
  EXPECT_EQ(p.d.Tory[1].w, 1);
  // An unknown sensor changes nothing but still steps the device.
  p.Krok(10);
  const std::string przed = p.d.TekstUZK;
  p.d.CzujnikZadzialal(99, 10.0f);
  EXPECT_EQ(p.d.TekstUZK, przed);
}

TEST(TSSP, SensorOrderFollowingTrainFromTheOtherEnd) {
  Przejazd p;
  p.d.Typ = 0;
  p.d.Czujniki1 = "1,2,3";
  p.d.CzujnikZadzialal(1, 0);
  p.d.CzujnikZadzialal(2, 0);
  p.Czekaj(5010);
  EXPECT_EQ(p.d.Tory[0].w, 0);
  EXPECT_EQ(p.d.Tory[0].KierP, 1) << "dirP stays after the train has passed";
  // The first axle of a train from the last sensor only clears dirP; while its timer runs,
  // further axles start no warning.
  p.d.CzujnikZadzialal(3, 0);
  EXPECT_EQ(p.d.Tory[0].KierP, 0);
  EXPECT_EQ(p.d.Tory[0].w, 0);
  p.d.CzujnikZadzialal(3, 0);
  EXPECT_EQ(p.d.Tory[0].w, 0);
  p.Czekaj(5010);
  p.d.CzujnikZadzialal(3, 0);
  EXPECT_EQ(p.d.Tory[0].KierN, 1);
  EXPECT_EQ(p.d.Tory[0].w, 1);
}

// Axle counting: an axle backing out past the first sensor with an empty section makes the count
// invalid, raises the sensor faults and holds the request until the reset.
TEST(TSSP, AxleCountingInvalidCountHoldsUntilReset) {
  Przejazd p;
  p.d.Typ = 5;
  p.d.Czujniki1 = "1,2,3,4";
  p.Krok(10);
  p.d.CzujnikZadzialal(1, -5.0f);
  EXPECT_EQ(p.d.Tory[0].Osie[0], TSSP::OsieNiewazne);
  EXPECT_EQ(p.d.Tory[0].w, 1);
  EXPECT_EQ(p.d.UsterkaCz1, 0) << "gathered at the start of the next step";
  p.Krok(10);
  EXPECT_EQ(p.d.UsterkaCz1, 1);
  EXPECT_EQ(p.d.UsterkaCz2, 1);
  EXPECT_EQ(p.d.UstCt, "1,2");
  EXPECT_FALSE(p.raporty.back().it11);
  p.Czekaj(20000);
  EXPECT_TRUE(p.d.Ostrzeganie());
  p.d.Zeruj();
  p.Czekaj(20);
  EXPECT_FALSE(p.d.Ostrzeganie());
  EXPECT_EQ(p.d.UstCt, "");
  // A two-axle train through: the first section starts the warning, the crossing section ends the
  // approach, leaving it ends the request; the last section only clears the direction.
  auto os = [&](int s) {
    p.d.CzujnikZadzialal(s, 10.0f);
    p.d.CzujnikZadzialal(s, 10.0f);
  };
  os(1);
  EXPECT_TRUE(p.d.Ostrzeganie());
  p.d.CzujnikZadzialal(2, 10.0f);
  EXPECT_EQ(p.d.Tory[0].Zblizanie, 0);
  p.d.CzujnikZadzialal(2, 10.0f);
  EXPECT_EQ(p.d.Tory[0].w, 1);
  os(3);
  EXPECT_EQ(p.d.Tory[0].w, 0);
  os(4);
  EXPECT_EQ(p.d.Tory[0].KierP, 0);
  EXPECT_EQ(p.d.UstCt, "");
  p.Krok(10);
  EXPECT_FALSE(p.d.Ostrzeganie());
}

// A sensor fault of a place the track's list does not have adds no number: the fault text never
// reads past the list.
TEST(TSSP, SensorFaultBeyondTheListNamesNoSensor) {
  Przejazd p;
  p.JakKM69708();
  p.d.Tory[0].UstCz[3] = 1;  // a fourth sensor on a three-sensor track
  p.d.Tory[1].UstCz[2] = 1;
  p.Krok(10);
  EXPECT_EQ(p.d.UsterkaCz1, 1);
  EXPECT_EQ(p.d.UstCt, "13");
  EXPECT_EQ(p.d.Ust1, 1);
}

// A road signal that stays dark while the crossing warns is reported once the scans have kept
// finding it for three seconds; a bulb fault at once at the next scan.
TEST(TSSP, DarkRoadSignalConfirmedAfterThreeSeconds) {
  Przejazd p;
  p.JakKM69708();
  p.d.OnSprSygnDrog = [](TSSP*, int32_t n) { return n != 9; };
  bool zarowkaB = false;
  p.d.OnSprUsterkaSDB = [&](TSSP*, int32_t n) { return zarowkaB && n == 8; };
  int skany = 0;
  p.d.OnSprUsterkaSDA = [&](TSSP*, int32_t) {
    ++skany;
    return false;
  };
  p.Czekaj(2000);
  EXPECT_EQ(skany, 2 * 2);
  p.d.Tory[0].w = 1;
  p.Czekaj(2000);
  EXPECT_EQ(p.d.UsterkaSD, 0);
  p.Czekaj(2000);
  EXPECT_EQ(p.d.UsterkaSD, 1);
  EXPECT_EQ(p.d.UstSDA, "9");
  EXPECT_EQ(p.d.UstSDB, "9");
  EXPECT_TRUE(p.raporty.back().ust1);
  zarowkaB = true;
  p.Czekaj(1000);
  EXPECT_EQ(p.d.UstSDB, "8,9") << "each scan lists the signals in their order";
  // At most one scan per three steps, however long the steps.
  skany = 0;
  for (int i = 0; i < 9; ++i) p.Krok(5000);
  EXPECT_EQ(skany, 3 * 2);
}

// A warning that comes back while the barriers rise closes them again at once with fresh
// timers; the open timers are dropped.
TEST(TSSP, WarningAgainWhileBarriersRise) {
  Przejazd p;
  p.d.RogatkiP = "2";
  p.d.RogatkiL = "3";
  p.d.Tory[0].w = 1;
  p.Czekaj(30000);
  p.d.Tory[0].w = 0;
  p.Czekaj(100);
  ASSERT_GT(p.d.OtwP, 0);
  p.d.Tory[1].w = 1;
  p.Krok(10);
  EXPECT_EQ(p.d.Zamykany, 1);
  EXPECT_EQ(p.d.OtwP, 0);
  EXPECT_EQ(p.d.OtwL, 0);
  EXPECT_EQ(p.d.ZmkP, 8001);
}

// The discs of track 2 are scanned only when track 2 has sensors; a faulty disc is a category-2
// fault and puts the discs of a warning track to aspect 2 after their delay.
TEST(TSSP, DiscsScannedPerTrackAndDriven) {
  for (bool dwaTory : {false, true}) {
    Przejazd p;
    p.d.Typ = 1;
    p.d.OpoznToP = 3.0f;
    p.d.Czujniki1 = "1,2,3";
    if (dwaTory) p.d.Czujniki2 = "4,5,6";
    std::vector<int32_t> pytane;
    p.d.OnSprUsterkaToPb = [&](TSSP*, int32_t n) {
      pytane.push_back(n);
      return n == 2;
    };
    p.d.OnSprUsterkaToPp = [](TSSP*, int32_t) { return false; };
    std::vector<std::string> tarcze;
    p.d.OnSterToPP = [&](TSSP*, int32_t tor, int32_t osp) {
      tarcze.push_back(std::to_string(p.czas) + ":" + std::to_string(tor) + "=" + std::to_string(osp));
    };
    p.Czekaj(1000);
    EXPECT_EQ(pytane, dwaTory ? (std::vector<int32_t>{1, 2, 3, 4}) : (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(p.d.UstToPb, "2");
    EXPECT_EQ(p.d.Ust2, 1);
    p.d.CzujnikZadzialal(1, 10.0f);
    p.Czekaj(3010);
    ASSERT_EQ(tarcze.size(), 1u);
    EXPECT_EQ(tarcze[0], "4010:1=2") << "3001 ms after the warning started";
  }
}

TEST(TSSP, FirstStepReportsAndNumberLists) {
  Przejazd p;
  p.Krok(10);
  ASSERT_EQ(p.raporty.size(), 1u);
  EXPECT_EQ(p.d.TekstUZK, "0000000,,,,,,-1-1-1-1-1-1");
  p.Krok(10);
  EXPECT_EQ(p.raporty.size(), 1u) << "nothing changed";
  EXPECT_EQ(TSSP::Liczby("8,9"), (std::vector<int32_t>{8, 9}));
  EXPECT_EQ(TSSP::Liczby("8, 9,x,,-3"), (std::vector<int32_t>{8, -3}));
  EXPECT_TRUE(TSSP::Liczby("").empty());
}

}  // namespace
}  // namespace lumo
