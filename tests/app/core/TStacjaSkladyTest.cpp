// The host's handling of trains: the hand-over at the line boundaries, the random faults of a
// start of traction, the train menu's coupling entries, the renumbering of the timetable index,
// and the movement reports of the reporting points.
#include <string>
#include <utility>
#include <vector>

#include "Stanowisko.h"
#include "comms/Radio.h"
#include "engine/TSRK.h"
#include "planview/StanWidoku.h"
#include "posts/TPostD.h"
#include "posts/TPostR.h"

namespace lumo {
namespace {

TEST_F(Stanowisko, ATrainLeavingAtABoundaryIsHandedToItsStationWithItsCode) {
  TStacja& s = Utworz();
  std::vector<std::pair<std::string, std::string>> potwierdzenia;
  s.PotwierdzO = [&](const std::string& numer, const std::string& kod) {
    potwierdzenia.emplace_back(numer, kod);
  };
  // A train of Testowo Zachodnie's timetable that takes over the consist of an arriving one.
  std::string przejmowany;
  for (const TPoc& p : s.TestowoZ->FPociagi)
    if (p.ZSkladu != "0") przejmowany = p.ZSkladu;
  ASSERT_FALSE(przejmowany.empty());

  TSRK& e = *s.SRK1;
  const int32_t tor = e.FGranice[2].Tor;
  const int32_t n = e.DodajSklad(przejmowany, "SM42,4,1,W,4,0", "", "", tor,
                                 e.DlugoscToru(tor) - 10, false, false, false, 40, 40, -1);
  ASSERT_GE(n, 0);
  for (int i = 0; i < 300 && e.IstniejeSklad(przejmowany); ++i) Tick();
  EXPECT_FALSE(e.IstniejeSklad(przejmowany));
  EXPECT_EQ(potwierdzenia, (std::vector<std::pair<std::string, std::string>>{{przejmowany, "tz"}}));
  ASSERT_FALSE(s.TestowoZ->FPrzyjete.empty());
  EXPECT_EQ(s.TestowoZ->FPrzyjete.back().Numer, przejmowany);

  // Boundary 6 belongs to no station.
  potwierdzenia.clear();
  const size_t przyjete = s.TestowoZ->FPrzyjete.size();
  s.SRK1Przyjazd(&e, 6, przejmowany, "");
  EXPECT_TRUE(potwierdzenia.empty());
  EXPECT_EQ(s.TestowoZ->FPrzyjete.size(), przyjete);
}

TEST_F(Stanowisko, AStartOfTractionDrawsItsFaultsAndTakesARequestedDefectOnce) {
  TStacja& s = Utworz();
  bool wygas = true, defekt = true;
  s.SRK1Rozruch(s.SRK1.get(), 0, true, 0, 100, wygas, defekt);
  EXPECT_FALSE(wygas);
  EXPECT_FALSE(defekt);
  s.DefektNaZadanie = true;
  s.SRK1Rozruch(s.SRK1.get(), 0, true, 0, 100, wygas, defekt);
  EXPECT_TRUE(defekt);
  EXPECT_FALSE(s.DefektNaZadanie);
  s.SRK1Rozruch(s.SRK1.get(), 0, true, 0, 100, wygas, defekt);
  EXPECT_FALSE(defekt);
  // A certain chance holds at the built-in level and never at level 0.
  EXPECT_TRUE(s.LosujUsterke(1.0f));
  s.UstawUsterki(0);
  EXPECT_FALSE(s.LosujUsterke(1.0f));
}

TEST_F(Stanowisko, TheTrainMenuUncouplesAndCouplesAgain) {
  TStacja& s = Utworz();
  s.Button1Click();  // stopped: nothing moves but what the menu does
  TSRK& e = *s.SRK1;
  const int32_t n = e.DodajSklad("5555", "SM42,4,1,W,4,0,W,4,0", "", "", 150, 100, false, false,
                                 false, 0, 0, -1);
  ASSERT_GE(n, 0);
  TStanWidoku& w = *s.Widok;
  w.WybranySklad = n;
  w.MiejsceRozlaczenia = 1;
  s.Rozcz1Click();  // the shunter goes to work
  EXPECT_GE(e.FSklady[n].CzasyOdprzegu[0], 15000);
  EXPECT_EQ(e.LiczbaSkladow(), n + 1);

  EXPECT_EQ(w.WybranySklad, -1);  // each command ends the menu's pick
  w.WybranySklad = n;
  w.MiejsceRozlaczenia = 2;
  s.Rozczodhamowane1Click();  // at once
  ASSERT_EQ(e.LiczbaSkladow(), n + 2);
  EXPECT_EQ(w.WybranySklad, -1);  // the menu no longer knows which part it meant
  EXPECT_EQ(e.NazwaSkladu(n), "MANEWR 1");
  EXPECT_EQ(e.NazwaSkladu(n + 1), "WAGONY OD 5555");

  // The two parts stand one axle spacing apart: "Połącz" at the locomotive's last end joins them.
  w.WybranySklad = n;
  w.StronaLaczenia = 1;
  s.Pocz1Click();
  ASSERT_EQ(e.LiczbaSkladow(), n + 1);
  EXPECT_EQ(e.FSklady[n].Osie.size(), 12u);
  EXPECT_EQ(e.NazwaSkladu(n), "MANEWR 2");
}

TEST_F(Stanowisko, TheTimetableIndexFollowsItsTrainThroughRenumbering) {
  TStacja& s = Utworz();
  ASSERT_GE(s.IndeksRozkladu.size(), 2u);
  TSRK& e = *s.SRK1;
  ASSERT_GE(e.DodajSklad("A", "W,4,0", "", "", 150, 100, false, false, false, 0, 0, -1), 0);
  const int32_t b = e.DodajSklad("B", "W,4,0", "", "", 150, 200, false, false, false, 0, 0, -1);
  s.IndeksRozkladu[0].Sklad = b;
  s.IndeksRozkladu[1].Sklad = b - 1;
  e.UsunSklad(b - 1);
  EXPECT_EQ(s.IndeksRozkladu[0].Sklad, b - 1);
  EXPECT_EQ(s.IndeksRozkladu[1].Sklad, -1);
}

TEST_F(Stanowisko, ReportingPointsArmTheDriversCallsAndAnnounceTrainsToThePosts) {
  TStacja& s = Utworz();
  TSRK& e = *s.SRK1;
  // The radio's call records are the ones the program speaks from: the home signal A's stands at
  // point 3. Its signal at stop, a timetabled train passing the point arms it seven times in ten.
  const TPunktZgloszenia* a = nullptr;
  for (const TPunktZgloszenia& p : s.Radio->PunktyZgloszen)
    if (p.Punkt == 3) a = &p;
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->NazwaSygnalu, "A");
  int uzbrojone = 0;
  for (size_t i = 0; i < s.IndeksRozkladu.size() && uzbrojone == 0; ++i) {
    const std::string& numer = s.IndeksRozkladu[i].Numer;
    e.OnJazda(&e, 3, 60, numer);
    if (a->Odliczanie != 0) {
      ++uzbrojone;
      EXPECT_EQ(a->NumerPociagu, numer.substr(0, 16));
    }
  }
  EXPECT_GT(uzbrojone, 0);
  // A train the timetable does not know arms nothing.
  for (TPunktZgloszenia& p : s.Radio->PunktyZgloszen) p.Odliczanie = 0;
  for (int i = 0; i < 20; ++i) e.OnJazda(&e, 3, 60, "4321");
  EXPECT_EQ(a->Odliczanie, 0);

  // Point 1 lies on Testowo Zachodnie's track 1: the station hears the train approach.
  e.OnJazda(&e, 1, 60, "4321");
  EXPECT_TRUE(WLogu("Zbliżanie się pociągu 4321 1"));
}

// The keeper lists a train towards his crossing on the track the dispatcher named; the station's
// exits towards the crossing tell him the track it really took (point 9 the first, 10 the second).
TEST_F(Stanowisko, ATrainLeavingTowardsTheCrossingCorrectsTheTrackOnTheKeepersList) {
  TStacja& s = Utworz();
  TSRK& e = *s.SRK1;
  TPostD& d = *s.PostSKPTW;
  const auto tor = [&](const std::string& numer) {
    for (const TPocD& r : d.FListaN)
      if (r.Numer == numer) return r.Tor;
    return -9;
  };
  d.DodajPociagN("24120", "2", 0, false);
  d.DodajPociagN("24122", "1", 0, false);
  ASSERT_EQ(tor("24120"), 1);
  ASSERT_EQ(tor("24122"), 0);
  e.OnJazda(&e, 9, 40, "24120");
  EXPECT_EQ(tor("24120"), 0);
  e.OnJazda(&e, 10, 40, "24122");
  EXPECT_EQ(tor("24122"), 1);
  // A standing train corrects nothing.
  e.OnJazda(&e, 10, 0, "24120");
  EXPECT_EQ(tor("24120"), 0);
}

}  // namespace
}  // namespace lumo
