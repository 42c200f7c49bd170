// Switches and derailers: drives thrown inside the step, end-position reports, drive-group
// currents, wheels in the way, cranking, clamps, faults, coupled pairs, indices out of range.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DziennikSilnika.h"
#include "engine/TSRK.h"
#include "platform/Losowanie.h"

namespace lumo {
namespace {

// Track 0 ends at the common point (0, 0) of switch 0 (group 0, 2000 ms); branch A runs straight
// on as track 1, branch B bends away to track 2. With `para`, switch 1 is its coupled partner.
std::vector<std::string> Rozjazd(bool para = false, const std::string& czas = "2000") {
  std::vector<std::string> l = {
      "track -30 0 -20 0 -10 0 0 0 0 -1 0 0",
      "switch Z1 0 0 10 0 20 0 30 0 20 3 30 3 1 " + std::string(para ? "1" : "-1") + " " + czas +
          " 0 0 0",
      "track 30 0 40 0 50 0 60 0 2 -1 0 0",
      "track 30 3 40 3 50 3 60 3 3 -1 0 0",
  };
  if (para) l.push_back("switch Z2 100 0 110 0 120 0 130 0 120 3 130 3 4 0 " + czas + " 0 0 0");
  return l;
}

class Zwrotnice : public testy::DziennikSilnika {
 protected:
  Zwrotnice() : DziennikSilnika(500000) {}
  void SetUp() override {
    UstalLosowanie(11);
    srk.OnKnZwM = [this](TSRK*, int32_t n, bool pl, bool mi) {
      Zapisz("KnZwM " + std::to_string(n) + " " + B(pl) + B(mi));
    };
    srk.OnKnZw = [this](TSRK*, int32_t n, bool pl, bool mi, bool bkn) {
      Zapisz("KnZw " + std::to_string(n) + " " + B(pl) + B(mi) + B(bkn));
    };
    srk.OnKnWkM = [this](TSRK*, int32_t n, bool pl, bool mi) {
      Zapisz("KnWkM " + std::to_string(n) + " " + B(pl) + B(mi));
    };
    srk.OnKnWk = [this](TSRK*, int32_t n, bool pl, bool mi, bool bkn) {
      Zapisz("KnWk " + std::to_string(n) + " " + B(pl) + B(mi) + B(bkn));
    };
    srk.OnZmianaPN = [this](TSRK*, int32_t g, int32_t i) {
      Zapisz("PN " + std::to_string(g) + " " + std::to_string(i));
    };
    srk.OnStopZw = [this](TSRK*, int32_t n) { Zapisz("StopZw " + std::to_string(n)); };
    srk.OnStopWk = [this](TSRK*, int32_t n) { Zapisz("StopWk " + std::to_string(n)); };
    srk.OnBlokZw = [this](TSRK*, int32_t) {
      if (blokady++ == 0) pierwszaBlokada = czas;
    };
    srk.OnPrzecZw = [this](TSRK*, int32_t n) { Zapisz("PrzecZw " + std::to_string(n)); };
    srk.OnPrzekorbowanaZw = [this](TSRK*, int32_t n) {
      Zapisz("PrzekorbowanaZw " + std::to_string(n));
    };
    srk.OnPrzekorbowanaWk = [this](TSRK*, int32_t n) {
      Zapisz("PrzekorbowanaWk " + std::to_string(n));
    };
    srk.OnRozpZw = [this](TSRK*, int32_t n) { Zapisz("RozpZw " + std::to_string(n)); };
    srk.OnRuchZw = [this](TSRK*, int32_t n, float pol, bool rz) {
      EXPECT_FALSE(rz);
      ruchy.push_back({n, pol});
    };
    srk.OnRuchWk = [this](TSRK*, int32_t n, float pol, bool rz) {
      EXPECT_FALSE(rz);
      ruchy.push_back({n, pol});
    };
  }
  void TearDown() override { ZwolnijLosowanie(); }

  // Loads the layout, lets the first sub-step report the start state and forgets it.
  void Czytaj(const std::vector<std::string>& linie) {
    srk.WczytajUklad(linie);
    srk.Tempo = 1.0f;
    Uplyw(10);
    zdarzenia.clear();
    ruchy.clear();
  }
  int blokady = 0;
  int64_t pierwszaBlokada = -1;
};

TEST_F(Zwrotnice, StartStateIsReportedOnceDetectedInPlus) {
  srk.WczytajUklad(Rozjazd());
  srk.Tempo = 1.0f;
  Uplyw(50);
  EXPECT_EQ(Teksty(), (std::vector<std::string>{"KnZwM 0 10", "KnZw 0 100"}));
  EXPECT_TRUE(srk.ZwWPlusie(0));
  EXPECT_FALSE(srk.ZwWMinusie(0));
  EXPECT_TRUE(srk.ZwPolozeniePlus(0));
  EXPECT_EQ(srk.ZwRodzajNapedu(0), 2);
}

TEST_F(Zwrotnice, ThrowTakesItsTimeWithReportsAndCurrentsInOrder) {
  Czytaj(Rozjazd());
  srk.UstawFlageNapedu(0);
  const int64_t t0 = czas;
  srk.ZwMinus(0);
  EXPECT_TRUE(srk.ZwZadanyMinus(0));
  EXPECT_FALSE(srk.ZwZadanyPlus(0));
  EXPECT_TRUE(srk.ZwNapedPracowal(0));
  Uplyw(2500);
  // Detection goes at once, the inrush current 10 for 150 ms, then 3 while running; the blade
  // leaves plus, reaches minus after the throw time and is detected there 200 ms later.
  EXPECT_EQ(Teksty(), (std::vector<std::string>{"KnZw 0 000", "PN 0 10", "KnZwM 0 00", "PN 0 3",
                                                 "PN 0 0", "KnZwM 0 01", "KnZw 0 010"}));
  EXPECT_EQ(Kiedy("KnZw 0 000") - t0, 10);
  EXPECT_EQ(Kiedy("PN 0 10") - t0, 10);
  EXPECT_EQ(Kiedy("PN 0 3") - t0, 150);
  const int64_t koniec = Kiedy("PN 0 0");
  EXPECT_GE(koniec - t0, 2000);
  EXPECT_LE(koniec - t0, 2010);
  EXPECT_EQ(Kiedy("KnZwM 0 01"), koniec + 10);
  EXPECT_EQ(Kiedy("KnZw 0 010"), koniec + 210);
  // The blade moves a 200th of its travel per 10 ms, steadily, to exactly 1.0.
  ASSERT_GE(ruchy.size(), 200u);
  for (size_t i = 1; i < ruchy.size(); ++i) EXPECT_GT(ruchy[i].pol, ruchy[i - 1].pol);
  EXPECT_NEAR(ruchy[0].pol, 0.005f, 1e-6);
  EXPECT_EQ(ruchy.back().pol, 1.0f);
  EXPECT_TRUE(srk.ZwWMinusie(0));
  EXPECT_FALSE(srk.ZwNapedPracowal(0));

  // Back to plus the same way.
  zdarzenia.clear();
  srk.ZwPlus(0);
  Uplyw(2500);
  EXPECT_EQ(Teksty(), (std::vector<std::string>{"KnZw 0 000", "PN 0 10", "KnZwM 0 00", "PN 0 3",
                                                 "PN 0 0", "KnZwM 0 10", "KnZw 0 100"}));
}

TEST_F(Zwrotnice, CoupledPairIsWorkedThroughItsLowerIndexWithPairCurrents) {
  Czytaj(Rozjazd(true));
  srk.UstawFlageNapedu(0);
  srk.ZwMinus(1);  // the higher index works the pair's lower record
  EXPECT_EQ(srk.FZwrotnice[0].Kierunek, 1);
  EXPECT_EQ(srk.FZwrotnice[1].Kierunek, 255);
  EXPECT_TRUE(srk.ZwZadanyMinus(1));
  Uplyw(100);
  EXPECT_EQ(srk.FZwrotnice[1].Polozenie, srk.FZwrotnice[0].Polozenie);
  Uplyw(2400);
  const std::vector<std::string> prady = {"PN 0 13", "PN 0 5", "PN 0 0"};
  std::vector<std::string> pn;
  for (const auto& t : Teksty())
    if (t.rfind("PN", 0) == 0) pn.push_back(t);
  EXPECT_EQ(pn, prady);
  // Only the lower switch reports, for both.
  for (const auto& t : Teksty()) EXPECT_EQ(t.find(" 1 "), std::string::npos) << t;
  EXPECT_TRUE(srk.ZwWMinusie(1));
  EXPECT_EQ(srk.FZwrotnice[1].Polozenie, 1.0f);
  for (const Ruch& r : ruchy) EXPECT_EQ(r.n, 0);
}

// The report of one group's current reaches the host before the next group is summed: what its
// handler changed counts there at once (here it takes the second group's power away).
TEST_F(Zwrotnice, GroupsAfterACurrentReportAreSummedAsItsHandlerLeftThem) {
  Czytaj({"switch Z1 0 0 10 0 20 0 30 0 20 3 30 3 1 -1 2000 0 0 0",
          "switch Z2 100 0 110 0 120 0 130 0 120 3 130 3 2 -1 2000 1 0 0"});
  srk.UstawFlageNapedu(0);
  srk.UstawFlageNapedu(1);
  const auto zapisz = srk.OnZmianaPN;
  srk.OnZmianaPN = [&](TSRK* e, int32_t g, int32_t i) {
    zapisz(e, g, i);
    if (g == 0) srk.KasujFlageNapedu(1);
  };
  srk.ZwMinus(0);
  srk.ZwMinus(1);
  Uplyw(100);
  EXPECT_EQ(Kiedy("PN 0 10"), Kiedy("StopZw 1") - 10);
  for (const auto& t : Teksty()) EXPECT_EQ(t.rfind("PN 1", 0), std::string::npos) << t;
}

// A switch standing still for long is still watched: a field of its record written directly, by
// no command, shows in the next reports.
TEST_F(Zwrotnice, ASwitchAtRestReportsAFieldWrittenDirectly) {
  struct TPrzypadek {
    const char* opis;
    void (*zmien)(TZwrotnica&);
    std::vector<std::string> meldunki;
  };
  const TPrzypadek przypadki[] = {
      {"detection fault", [](TZwrotnica& z) { z.Usterka2 = true; }, {"KnZw 0 000"}},
      {"blade between the ends", [](TZwrotnica& z) { z.Polozenie = 0.5f; }, {"KnZwM 0 00", "KnZw 0 000"}},
      {"commanded both ways", [](TZwrotnica& z) { z.ZadanyMinus = true; }, {"KnZw 0 000"}},
  };
  for (const TPrzypadek& p : przypadki) {
    Czytaj(Rozjazd());
    Uplyw(2000);
    EXPECT_TRUE(Teksty().empty()) << p.opis;
    p.zmien(srk.FZwrotnice[0]);
    Uplyw(10);
    EXPECT_EQ(Teksty(), p.meldunki) << p.opis;
  }
}

TEST_F(Zwrotnice, CommandToTheSideItStandsOnReportsAgainWithoutMoving) {
  Czytaj(Rozjazd());
  srk.UstawFlageNapedu(0);
  srk.ZwPlus(0);
  Uplyw(500);
  EXPECT_EQ(Teksty(), (std::vector<std::string>{"KnZwM 0 10"}));
  EXPECT_TRUE(ruchy.empty());
  EXPECT_TRUE(srk.ZwWPlusie(0));
}

TEST_F(Zwrotnice, WithoutPowerTheRunIsDroppedButCrankingGoesOn) {
  Czytaj(Rozjazd());
  srk.ZwMinus(0);  // group 0 has no power
  Uplyw(10);
  EXPECT_EQ(Teksty(), (std::vector<std::string>{"KnZw 0 000", "StopZw 0"}));
  EXPECT_TRUE(ruchy.empty());
  EXPECT_EQ(srk.FZwrotnice[0].Kierunek, 255);

  zdarzenia.clear();
  srk.ZwKorbujMinus(0);
  EXPECT_TRUE(srk.ZwKorbowana(0));
  Uplyw(45000);
  EXPECT_NEAR(srk.FZwrotnice[0].Polozenie, 0.5f, 1e-3);
  // An electric command does not take over a cranked motion.
  srk.ZwPlus(0);
  EXPECT_EQ(srk.FZwrotnice[0].Kierunek, 1);
  Uplyw(45100);
  EXPECT_EQ(srk.FZwrotnice[0].Polozenie, 1.0f);
  EXPECT_FALSE(srk.ZwKorbowana(0));
  EXPECT_NE(Kiedy("PrzekorbowanaZw 0"), -1);
  EXPECT_EQ(Kiedy("StopZw 0"), -1);
  // A cranked motion draws no current.
  for (const auto& t : Teksty()) EXPECT_EQ(t.rfind("PN", 0), std::string::npos) << t;
}

TEST_F(Zwrotnice, WheelsOnABranchBlockTheDriveAndOverloadItAfterAbout26s) {
  Czytaj(Rozjazd());
  srk.UstawFlageNapedu(0);
  // Five axles back from track 1 onto branch A; the last stands at t = 0.4.
  ASSERT_EQ(srk.DodajSklad("1", "A,5,1", "", "", 1, 2, false, false, false, 0, 0, -1), 0);
  ASSERT_EQ(srk.FSklady[0].Osie[4].Rodzaj, 2);
  ASSERT_NEAR(srk.FSklady[0].Osie[4].T, 0.4f, 1e-5);
  srk.ZwMinus(0);
  Uplyw(1000);
  EXPECT_NEAR(srk.FZwrotnice[0].Polozenie, srk.FSklady[0].Osie[4].T, 1e-6);
  EXPECT_GT(blokady, 0);
  EXPECT_TRUE(srk.FZwrotnice[0].Zablokowana);
  EXPECT_EQ(zdarzenia.back().tekst, "PN 0 12");
  const int pierwsze = blokady;
  // Every sub-step pushes again; the thermal cut-out comes once after about 26 s.
  Uplyw(30000);
  EXPECT_EQ(blokady - pierwsze, 3000);
  const int64_t przec = Kiedy("PrzecZw 0");
  EXPECT_GT(przec - pierwszaBlokada, 25900);
  EXPECT_LT(przec - pierwszaBlokada, 26100);
  int ile = 0;
  for (const auto& t : Teksty()) ile += t == "PrzecZw 0";
  EXPECT_EQ(ile, 1);
  EXPECT_EQ(srk.FZwrotnice[0].Kierunek, 1);

  // With the train gone the blade runs on to minus.
  srk.UsunSklad(0);
  Uplyw(2000);
  EXPECT_EQ(srk.FZwrotnice[0].Polozenie, 1.0f);
  EXPECT_TRUE(srk.ZwWMinusie(0));
}

TEST_F(Zwrotnice, ClampBlocksTheDriveAndRefusesCranking) {
  Czytaj(Rozjazd());
  srk.UstawFlageNapedu(0);
  srk.ZwZalozSpone(0);
  EXPECT_TRUE(srk.FZwrotnice[0].Spona);
  srk.ZwKorbujMinus(0);
  EXPECT_FALSE(srk.ZwKorbowana(0));
  srk.ZwMinus(0);
  Uplyw(100);
  EXPECT_EQ(srk.FZwrotnice[0].Polozenie, 0.0f);
  EXPECT_EQ(blokady, 10);
  EXPECT_EQ(zdarzenia.back().tekst, "PN 0 12");
  srk.ZwZdejmijSpone(0);
  Uplyw(2500);
  EXPECT_TRUE(srk.ZwWMinusie(0));
  // A blade between its ends takes no clamp.
  srk.ZwPlus(0);
  Uplyw(500);
  srk.ZwZalozSpone(0);
  EXPECT_FALSE(srk.FZwrotnice[0].Spona);
}

TEST_F(Zwrotnice, ClampIsSetOnTheGivenSwitchAndItsPartner) {
  Czytaj(Rozjazd(true));
  srk.ZwZalozSpone(1);
  EXPECT_TRUE(srk.FZwrotnice[0].Spona);
  EXPECT_TRUE(srk.FZwrotnice[1].Spona);
  srk.ZwZdejmijSpone(0);
  EXPECT_FALSE(srk.FZwrotnice[0].Spona);
  EXPECT_FALSE(srk.FZwrotnice[1].Spona);
}

TEST_F(Zwrotnice, FaultsTrailingAndLossOfControlTakeTheDetectionAway) {
  Czytaj(Rozjazd());
  srk.UstawFlageNapedu(0);
  // Fault 1 drops an electric run.
  srk.ZwUsterka1(0);
  srk.ZwMinus(0);
  Uplyw(10);
  EXPECT_NE(Kiedy("StopZw 0"), -1);
  EXPECT_TRUE(srk.ZwMaUsterke12(0));
  srk.ZwNaprawUsterki(0);
  EXPECT_FALSE(srk.ZwMaUsterke(0));
  srk.ZwPlus(0);
  Uplyw(300);
  EXPECT_TRUE(srk.ZwWPlusie(0));

  // Fault 2 and trailing each take the detection of both ends.
  zdarzenia.clear();
  srk.ZwUsterka2(0);
  Uplyw(10);
  EXPECT_EQ(Teksty(), (std::vector<std::string>{"KnZw 0 000"}));
  srk.ZwNaprawUsterki(0);
  Uplyw(10);
  srk.ZwRozpruj(0);
  srk.ZwRozpruj(0);  // once only
  Uplyw(10);
  EXPECT_EQ(Teksty(), (std::vector<std::string>{"KnZw 0 000", "KnZw 0 100", "RozpZw 0",
                                                 "KnZw 0 000"}));
  EXPECT_TRUE(srk.ZwRozpruta(0));
  srk.ZwNaprawRozprucie(0);
  Uplyw(10);
  EXPECT_TRUE(srk.ZwWPlusie(0));

  // Fault 3 stops a cranked motion too.
  srk.ZwKorbujMinus(0);
  Uplyw(900);
  srk.ZwUsterka3(0);
  const float p = srk.FZwrotnice[0].Polozenie;
  Uplyw(1000);
  EXPECT_EQ(srk.FZwrotnice[0].Polozenie, p);
  EXPECT_FALSE(srk.ZwKorbowana(0));
  srk.ZwNaprawUsterki(0);

  // An electric command does not take over a cranked motion.
  srk.ZwKorbujPlus(0);
  Uplyw(300);
  srk.ZwMinus(0);
  EXPECT_EQ(srk.FZwrotnice[0].Kierunek, 0);
  srk.ZwPlus(0);
  Uplyw(1000);
  EXPECT_TRUE(srk.ZwWPlusie(0));

  // Loss of control: later commands set only the commanded flags; after 10 s without either
  // end the switch is reported without control.
  zdarzenia.clear();
  srk.ZwUtrataKontroli(0);
  EXPECT_FALSE(srk.ZwMaKontrole(0));
  EXPECT_TRUE(srk.ZwPolozeniePlus(0));
  srk.ZwMinus(0);
  EXPECT_EQ(srk.FZwrotnice[0].Kierunek, 255);
  EXPECT_TRUE(srk.ZwZadanyMinus(0));
  EXPECT_FALSE(srk.ZwBezKontroli(0));
  Uplyw(9000);
  EXPECT_FALSE(srk.ZwBezKontroli(0));
  Uplyw(1100);
  EXPECT_TRUE(srk.ZwBezKontroli(0));
  EXPECT_EQ(zdarzenia.back().tekst, "KnZw 0 001");
  srk.ZwPrzywrocKontrole(0);
  srk.ZwMinus(0);
  Uplyw(2500);
  EXPECT_TRUE(srk.ZwWMinusie(0));
  EXPECT_FALSE(srk.ZwBezKontroli(0));
}

TEST_F(Zwrotnice, OverCrankingNarrowsTheReachUntilCleared) {
  Czytaj(Rozjazd());
  srk.UstawFlageNapedu(0);
  UstalLosowanie(5);
  const float a = std::min(1.0f, static_cast<float>(Random(100)) / 100.0f + 0.2f);
  UstalLosowanie(5);
  srk.ZwPrzekorbuj(0);
  EXPECT_FLOAT_EQ(srk.FZwrotnice[0].PrzekorbowanieA, a);
  EXPECT_EQ(srk.FZwrotnice[0].PrzekorbowanieB, 1.0f);
  EXPECT_EQ(srk.ZwPrzekorbowana(0), a != 1.0f);
  ASSERT_LT(a, 1.0f) << "choose another seed";
  srk.ZwMinus(0);
  Uplyw(3000);
  EXPECT_FLOAT_EQ(srk.FZwrotnice[0].Polozenie, a);
  EXPECT_TRUE(srk.FZwrotnice[0].Zablokowana);
  srk.ZwKasujPrzekorbowanie(0);
  EXPECT_FALSE(srk.ZwPrzekorbowana(0));
  Uplyw(2500);
  EXPECT_TRUE(srk.ZwWMinusie(0));
}

TEST_F(Zwrotnice, SwitchWithoutItsOwnDriveIsDetectedByItsBladeAlone) {
  Czytaj({"switch Z 0 0 10 0 20 0 30 0 20 3 30 3 -1 -1 1000 -1 0 0"});
  EXPECT_EQ(srk.ZwRodzajNapedu(0), 1);
  srk.ZwMinus(0);  // moves, but sets no commanded flags
  EXPECT_FALSE(srk.ZwZadanyMinus(0));
  Uplyw(1300);
  EXPECT_TRUE(srk.ZwWMinusie(0));
  EXPECT_FALSE(srk.ZwBezKontroli(0));
  srk.ZwZalozSpone(0);
  srk.ZwPlus(0);  // refused under the clamp
  EXPECT_EQ(srk.FZwrotnice[0].Kierunek, 255);
}

TEST_F(Zwrotnice, ThrowTimeZeroThrowsAtOnce) {
  Czytaj(Rozjazd(false, "0"));
  srk.UstawFlageNapedu(0);
  srk.ZwMinus(0);
  Uplyw(10);
  EXPECT_EQ(srk.FZwrotnice[0].Polozenie, 1.0f);
  Uplyw(300);
  EXPECT_TRUE(srk.ZwWMinusie(0));
}

TEST_F(Zwrotnice, TrailingASwitchSetAgainstTheTrainPushesTheBladeOver) {
  std::vector<float> przez;
  std::vector<std::string> inne;
  srk.OnRuchZw = [&](TSRK*, int32_t, float pol, bool rz) {
    if (rz) przez.push_back(pol);
  };
  srk.OnUszkodzenieZw = [&](TSRK*, int32_t n) { inne.push_back("Uszk " + std::to_string(n)); };
  for (const char* czasPrzestawienia : {"2000", "-2000"}) {
    przez.clear();
    inne.clear();
    Czytaj(Rozjazd(false, czasPrzestawienia));
    srk.UstawFlageNapedu(0);
    srk.ZwMinus(0);
    Uplyw(2500);
    ASSERT_TRUE(srk.ZwWMinusie(0));
    srk.ZwZalozSpone(0);
    // Two axles on track 1, run back over branch A, which the blade is not set for.
    ASSERT_EQ(srk.DodajSklad("1", "A,2,1", "", "", 1, 10, false, false, false, 0, 0, -1), 0);
    zdarzenia.clear();
    for (int i = 0; i < 50; ++i) {
      for (size_t k = 0; k < 2; ++k) srk.PrzesunOs(srk.FSklady[0].Osie[k], 0, k, 10, -1.0f, true);
      Uplyw(10);
    }
    ASSERT_EQ(srk.FSklady[0].Osie[1].Rodzaj, 1);
    ASSERT_EQ(srk.FSklady[0].Osie[1].Element, 0);
    // The first wheels push the blade along with them, down to plus.
    ASSERT_FALSE(przez.empty());
    for (size_t i = 1; i < przez.size(); ++i) EXPECT_LT(przez[i], przez[i - 1]);
    EXPECT_EQ(przez.back(), 0.0f);
    EXPECT_TRUE(srk.ZwPolozeniePlus(0));
    EXPECT_FALSE(srk.FZwrotnice[0].Spona);
    // The blade stands at plus, but the switch is still commanded to minus: no detection.
    EXPECT_EQ(Teksty(), (std::vector<std::string>{"KnZwM 0 00", "KnZw 0 000", "KnZwM 0 10"}));
    EXPECT_FALSE(srk.ZwWPlusie(0));
    // A switch laid out with a negative throw time is damaged by its first trailing.
    const bool uszkodzona = czasPrzestawienia[0] == '-';
    EXPECT_EQ(srk.ZwMaUsterke(0), uszkodzona);
    EXPECT_EQ(inne.size(), uszkodzona ? 1u : 0u);
    srk.ZwPlus(0);
    Uplyw(300);
    EXPECT_EQ(srk.ZwWPlusie(0), !uszkodzona) << czasPrzestawienia;
  }
}

TEST_F(Zwrotnice, TrailingStopsARunningDrive) {
  Czytaj(Rozjazd());
  srk.UstawFlageNapedu(0);
  srk.ZwMinus(0);
  Uplyw(2500);
  // The second axle stands on branch A at t 26/30.
  ASSERT_EQ(srk.DodajSklad("1", "A,2,1", "", "", 1, 1, false, false, false, 0, 0, -1), 0);
  srk.OnRuchZw = [](TSRK*, int32_t, float, bool) {};
  srk.ZwPlus(0);
  Uplyw(200);  // the blade is on its way to plus, at 0.9
  zdarzenia.clear();
  TOs& os = srk.FSklady[0].Osie[1];
  srk.PrzesunOs(os, 0, 1, 10, -2.0f, true);  // to t 0.8, below the blade
  EXPECT_EQ(Teksty(), (std::vector<std::string>{"StopZw 0"}));
  EXPECT_EQ(blokady, 1);
  EXPECT_EQ(srk.FZwrotnice[0].Kierunek, 255);
  EXPECT_NEAR(srk.FZwrotnice[0].Polozenie, 0.8f, 1e-5);
  EXPECT_EQ(srk.FZwrotnice[0].Polozenie, os.T);
}

// A derailer on track 0 (group 0, 2000 ms); derailer 1 has its end positions swapped.
std::vector<std::string> Wykolejnice() {
  return {
      "track 0 0 10 0 20 0 30 0 0 -1 0 0",
      "derailer W1 0 0.5 0 0 0 -1 2000 0",
      "derailer W2 0 0.2 0 0 1 -1 2000 0",
  };
}

TEST_F(Zwrotnice, DerailerThrowsOffAndOnWithItsReports) {
  Czytaj(Wykolejnice());
  EXPECT_TRUE(srk.WkWPlusie(0));
  EXPECT_TRUE(srk.WkWPlusie(1));
  EXPECT_TRUE(srk.WkPolozeniePlus(1));
  EXPECT_EQ(srk.FWykolejnice[1].Polozenie, 1.0f);
  srk.UstawFlageNapedu(0);
  srk.WkMinus(0);
  Uplyw(2500);
  EXPECT_EQ(Teksty(), (std::vector<std::string>{"KnWk 0 000", "PN 0 7", "KnWkM 0 00", "PN 0 4",
                                                 "PN 0 0", "KnWkM 0 01", "KnWk 0 010"}));
  EXPECT_EQ(srk.FWykolejnice[0].Polozenie, 1.0f);
  EXPECT_TRUE(srk.WkWMinusie(0));
  EXPECT_TRUE(srk.WkZadanyMinus(0));

  // The swapped derailer goes to its second position, blade 0.0, and reports it as 1 - blade.
  zdarzenia.clear();
  ruchy.clear();
  srk.WkMinus(1);
  EXPECT_TRUE(srk.FWykolejnice[1].ZadanyPlus);
  Uplyw(2500);
  EXPECT_EQ(srk.FWykolejnice[1].Polozenie, 0.0f);
  EXPECT_TRUE(srk.WkWMinusie(1));
  EXPECT_TRUE(srk.WkPolozenieMinus(1));
  ASSERT_FALSE(ruchy.empty());
  EXPECT_NEAR(ruchy.front().pol, 0.005f, 1e-6);
  EXPECT_EQ(ruchy.back().pol, 1.0f);
  EXPECT_EQ(zdarzenia.back().tekst, "KnWk 1 010");

  // Back on by type; the swapped one is commanded to its blade 1.0.
  srk.WkUstawWgTypu(1);
  EXPECT_TRUE(srk.WkZadanyPlus(1));
  EXPECT_TRUE(srk.FWykolejnice[1].ZadanyMinus);
  srk.WkPlus(0);
  srk.WkPlus(1);
  Uplyw(2500);
  EXPECT_TRUE(srk.WkWPlusie(0));
  EXPECT_TRUE(srk.WkWPlusie(1));
  EXPECT_EQ(srk.FWykolejnice[0].Polozenie, 0.0f);
  EXPECT_EQ(srk.FWykolejnice[1].Polozenie, 1.0f);
}

TEST_F(Zwrotnice, DerailerFaultsCrankingAndLossOfControl) {
  Czytaj(Wykolejnice());
  srk.WkKorbujMinus(0);  // no power needed
  EXPECT_TRUE(srk.WkKorbowana(0));
  Uplyw(90100);
  EXPECT_NE(Kiedy("PrzekorbowanaWk 0"), -1);
  EXPECT_TRUE(srk.WkPolozenieMinus(0));
  srk.UstawFlageNapedu(0);
  srk.WkUsterka1(0);
  srk.WkPlus(0);
  Uplyw(10);
  EXPECT_NE(Kiedy("StopWk 0"), -1);
  EXPECT_TRUE(srk.WkMaUsterke(0));
  srk.WkNaprawUsterki(0);
  srk.WkPlus(0);
  Uplyw(100);
  zdarzenia.clear();
  srk.WkUtrataKontroli(0);
  EXPECT_EQ(Teksty(), (std::vector<std::string>{"StopWk 0"}));
  EXPECT_FALSE(srk.WkMaKontrole(0));
  srk.WkPrzywrocKontrole(0);
  srk.WkRozpruj(0);
  EXPECT_TRUE(srk.WkRozpruta(0));
  srk.WkNaprawRozprucie(0);
  EXPECT_FALSE(srk.WkRozpruta(0));
}

TEST_F(Zwrotnice, IndexOutOfRangeDoesNothing) {
  Czytaj(Rozjazd());
  for (int32_t n : {-1, 1, 65535}) {
    srk.ZwPlus(n);
    srk.ZwMinus(n);
    srk.ZwNaPlus(n);
    srk.ZwNaMinus(n);
    srk.ZwKasujPlus(n);
    srk.ZwKasujMinus(n);
    srk.ZwKorbujPlus(n);
    srk.ZwKorbujMinus(n);
    srk.ZwZalozSpone(n);
    srk.ZwZdejmijSpone(n);
    srk.ZwPrzekorbuj(n);
    srk.ZwKasujPrzekorbowanie(n);
    srk.ZwRozpruj(n);
    srk.ZwNaprawRozprucie(n);
    srk.ZwUtrataKontroli(n);
    srk.ZwPrzywrocKontrole(n);
    srk.ZwUsterka1(n);
    srk.ZwUsterka2(n);
    srk.ZwUsterka3(n);
    srk.ZwNaprawUsterki(n);
    srk.WkPlus(n);
    srk.WkMinus(n);
    srk.WkKorbujPlus(n);
    srk.WkRozpruj(n);
    srk.WkUtrataKontroli(n);
    srk.WkUsterka1(n);
    srk.WkUstawWgTypu(n);
    srk.UstawFlageNapedu(n);
    srk.KasujFlageNapedu(n);
    EXPECT_EQ(srk.ZwRodzajNapedu(n), -1);
    EXPECT_EQ(srk.WkRodzajNapedu(n), -1);
    for (bool b : {srk.ZwPrzekorbowana(n), srk.ZwNapedPracowal(n), srk.ZwKorbowana(n),
                   srk.ZwRozpruta(n), srk.ZwMaKontrole(n), srk.ZwMaUsterke(n),
                   srk.ZwMaUsterke12(n), srk.ZwWPlusie(n), srk.ZwWMinusie(n),
                   srk.ZwBezKontroli(n), srk.ZwPolozeniePlus(n), srk.ZwPolozenieMinus(n),
                   srk.ZwZadanyPlus(n), srk.ZwZadanyMinus(n), srk.WkWPlusie(n),
                   srk.WkMaKontrole(n), srk.WkZadanyPlus(n), srk.WkPolozeniePlus(n)})
      EXPECT_FALSE(b) << n;
  }
  Uplyw(100);
  EXPECT_TRUE(zdarzenia.empty());
  EXPECT_TRUE(srk.ZwWPlusie(0));
  EXPECT_FALSE(srk.FNapedy[0].Flaga);
}

TEST_F(Zwrotnice, PartnerOutsideTheTableCountsAsNone) {
  for (const char* para : {"7", "-3"}) {
    Czytaj({std::string("switch Z 0 0 10 0 20 0 30 0 20 3 30 3 -1 ") + para + " 1000 0 0 0"});
    srk.UstawFlageNapedu(0);
    srk.ZwMinus(0);
    srk.ZwZalozSpone(0);  // blade at plus: the clamp goes on this switch alone
    EXPECT_TRUE(srk.FZwrotnice[0].Spona) << para;
    srk.ZwZdejmijSpone(0);
    Uplyw(1300);
    EXPECT_TRUE(srk.ZwWMinusie(0)) << para;
    EXPECT_EQ(zdarzenia.back().tekst, "KnZw 0 010") << para;
    EXPECT_NE(Kiedy("PN 0 20"), -1) << para;  // a single switch: 20000 / 1000
  }
}

}  // namespace
}  // namespace lumo
