// A morning at the station headless: the built-in timetable from Monday 05:00 to 09:00 worked by
// the scripted dispatcher, with the checks over the whole run, and the run's report the same byte
// for byte when the run is repeated; the day from midnight to 14:00, which brings the consists
// that go on as other trains, the siding's traffic and the trains that change their number here;
// the weekend; and a train come an hour early that takes its number here.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <set>

#include "dyspozytor/Dyspozytor.h"
#include "dyspozytor/Dzien.h"
#include "dyspozytor/Obserwator.h"
#include "app/core/TStacja.h"
#include "app/core/Usterki.h"
#include "comms/Radio.h"
#include "engine/TSRK.h"
#include "interlocking/Rejestr.h"
#include "interlocking/TablicePrzebiegow.h"
#include "interlocking/TZaleznosci.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"
#include "posts/TPostR.h"

namespace lumo {
namespace {

constexpr uint32_t Ziarno = 20240611;

std::filesystem::path Katalog(const std::string& nazwa) {
  return std::filesystem::temp_directory_path() /
         ("lumo_dzien_" + nazwa + "_" + std::to_string(::getpid()));
}

std::string Lista(const std::vector<std::string>& w) {
  std::string s;
  for (const std::string& x : w) s += x + "\n";
  return s;
}

class PorannySzczyt : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dzien_ = new TDzien(LUMO_DATA_DIR, Katalog("szczyt"), Ziarno, "1 05:00");
    dzien_->Uruchom(240);
  }
  static void TearDownTestSuite() {
    delete dzien_;
    dzien_ = nullptr;
  }
  static TObserwator& O() { return dzien_->Obserwator(); }
  static TDzien* dzien_;
};
TDzien* PorannySzczyt::dzien_ = nullptr;

// The run went on: trains came from the neighbours, used the station's tracks and left it, and
// the dispatcher worked the desk and the telephone.
TEST_F(PorannySzczyt, TrainsRunThroughTheStation) {
  int wjechaly = 0, odjechaly = 0, oddane = 0;
  for (const TPrzejazdPociagu& p : O().Przejazdy()) {
    wjechaly += p.Wjechal >= 0;
    odjechaly += p.Odjechal >= 0;
    oddane += !p.Do.empty();
  }
  EXPECT_GE(wjechaly, 5) << dzien_->Raport();
  EXPECT_GE(odjechaly, 3) << dzien_->Raport();
  EXPECT_GE(oddane, 1) << dzien_->Raport();
  EXPECT_FALSE(dzien_->Dyspozytor().Dziennik.empty());
}

// No signal passed at stop, no route released under a train, no point thrown under a train, no
// crossing open when a train passes it, nothing derailed, no train sent, handed on or seen twice,
// none standing over an hour outside its stop, no "ERR" in the log, the loop never blocked, and
// the interlocking's safety monitor found nothing.
TEST_F(PorannySzczyt, SafetyHoldsOverTheWholeRun) {
  for (TNaruszenie r : {TNaruszenie::SygnalStoj, TNaruszenie::NagleHamowanie, TNaruszenie::PrzebiegPodPociagiem,
                        TNaruszenie::ZwrotnicaPodPociagiem, TNaruszenie::OtwartyPrzejazd,
                        TNaruszenie::Wykolejenie, TNaruszenie::Duplikat, TNaruszenie::Utkniecie,
                        TNaruszenie::BladWLogu, TNaruszenie::PetlaZablokowana, TNaruszenie::Zaleznosci})
    EXPECT_TRUE(O().Naruszenia(r).empty()) << Lista(O().Naruszenia(r));
  // The crossings were passed, so their check saw trains.
  EXPECT_GT(O().PrzejazdyPrzezPrzejazd[0], 0);
  EXPECT_GT(O().PrzejazdyPrzezPrzejazd[1], 0);
}

// Every train from Testowo Zachodnie and from Wilamowice due in the morning (those from Testowo
// Wschodnie are formed from consists the run started too late to see) was offered, entered,
// stopped where its timetable stops it, departed and was handed to its next post, and the
// trains that end here ended here.
TEST_F(PorannySzczyt, TrainsFromTheMainLineRunToTheirTimetable) {
  for (const char* post : {"tz", "wi"}) {
    const std::vector<std::string> bledy = O().SprawdzRozklad(5 * 60 + 30, 8 * 60 + 30, post);
    EXPECT_TRUE(bledy.empty()) << post << "\n" << Lista(bledy) << dzien_->Raport();
  }
  int pociagi = 0;
  for (const TPrzejazdPociagu& p : O().Przejazdy()) pociagi += p.Od == "tz" && p.Do == "wi";
  EXPECT_GE(pociagi, 4) << dzien_->Raport();
}

// Each post's trains sent reached the station, and each train the station handed on was taken
// up by its post, line by line.
TEST_F(PorannySzczyt, PostsCountsAgreeWithTheStation) {
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(O().WyslanePrzezPost[k], O().OdebraneOdPostu[k]) << "post " << k;
    EXPECT_EQ(O().WyslaneDoPostu[k], O().PrzyjetePrzezPost[k]) << "post " << k;
  }
  int wyslane = 0;
  for (int n : O().WyslanePrzezPost) wyslane += n;
  EXPECT_GT(wyslane, 0);
}

class PolowaDnia : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dzien_ = new TDzien(LUMO_DATA_DIR, Katalog("polowa"), Ziarno, "1 00:00");
    // To 14:00: a siding's train held by a random delay of over an hour, and then by the branch
    // shuttle standing on track 4, is still handed on to Testowo Zachodnie within the run.
    dzien_->Uruchom(14 * 60);
  }
  static void TearDownTestSuite() {
    delete dzien_;
    dzien_ = nullptr;
  }
  static TObserwator& O() { return dzien_->Obserwator(); }
  static const TPrzejazdPociagu* Pociag(const std::string& numer) {
    for (const TPrzejazdPociagu& p : O().Przejazdy())
      if (p.Numer == numer) return &p;
    return nullptr;
  }
  static TDzien* dzien_;
};
TDzien* PolowaDnia::dzien_ = nullptr;

// Nothing unsafe happened and nothing stood still, the posts' counts agree line by line, and
// every train of the timetable due by 11:00 ran to it, whichever post sent it.
TEST_F(PolowaDnia, EveryTrainRunsToItsTimetableSafely) {
  EXPECT_TRUE(O().Naruszenia().empty()) << Lista(O().Naruszenia());
  const std::vector<std::string> bledy = O().SprawdzRozklad(10, 11 * 60);
  EXPECT_TRUE(bledy.empty()) << Lista(bledy) << dzien_->Raport();
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(O().WyslanePrzezPost[k], O().OdebraneOdPostu[k]) << "post " << k;
    EXPECT_EQ(O().WyslaneDoPostu[k], O().PrzyjetePrzezPost[k]) << "post " << k;
    EXPECT_GT(O().WyslanePrzezPost[k], 0) << "post " << k;
    EXPECT_GT(O().WyslaneDoPostu[k], 0) << "post " << k;
  }
}

// A consist that ends here goes on under the number its timetable gives it (the branch shuttle
// turning on track 4, the regional train turning on track 3), and one that changes its number
// passing through leaves under the new one. The goods trains changing their number on track 6
// run on seven days in ten, as their post draws it, so whichever of the half day's two ran is
// checked, and at least one must have.
TEST_F(PolowaDnia, ConsistsGoOnUnderTheirNewNumbers) {
  struct TPrzypadek {
    const char* numer;
    const char* nowy;
    const char* tor;
    const char* doPostu;
  };
  auto sprawdz = [](const TPrzypadek& c, const TPrzejazdPociagu& p) {
    SCOPED_TRACE(c.numer);
    EXPECT_EQ(p.NowyNumer, c.nowy);
    EXPECT_EQ(p.Tor, c.tor);
    EXPECT_EQ(p.Do, c.doPostu);
  };
  const TPrzypadek zawsze[] = {{"24102", "24101", "4", "tw"}, {"23501", "23502", "3", "tz"}, {"24602", "24603", "2a", "tw"}};
  for (const TPrzypadek& c : zawsze) {
    const TPrzejazdPociagu* p = Pociag(c.numer);
    ASSERT_NE(p, nullptr) << c.numer << dzien_->Raport();
    sprawdz(c, *p);
  }
  const TPrzypadek przelotem[] = {{"446002", "446003", "6", "wi"}, {"446006", "446007", "6", "tw"}};
  int przejechaly = 0;
  for (const TPrzypadek& c : przelotem)
    if (const TPrzejazdPociagu* p = Pociag(c.numer)) {
      ++przejechaly;
      sprawdz(c, *p);
    }
  EXPECT_GT(przejechaly, 0) << dzien_->Raport();
}

// The siding VEZUZU: trains into it leave track 4 past the signal K on the substitute signal,
// and a train out of it, told by radio to go on past the siding's shunting signal, comes onto
// track 4 and goes on to Testowo Zachodnie.
TEST_F(PolowaDnia, TheSidingsTrainsRunInAndOut) {
  for (const char* numer : {"992001", "761001"}) {
    const TPrzejazdPociagu* p = Pociag(numer);
    ASSERT_NE(p, nullptr) << numer;
    EXPECT_EQ(p->Tor, "4") << numer;
    EXPECT_EQ(p->Do, "tm") << numer;
  }
  for (const char* numer : {"761002", "992002"}) {
    const TPrzejazdPociagu* z = Pociag(numer);
    ASSERT_NE(z, nullptr) << numer << "\n" << dzien_->Raport();
    EXPECT_EQ(z->Od, "tm") << numer;
    EXPECT_EQ(z->Tor, "4") << numer;
    EXPECT_EQ(z->Do, "tz") << numer;
    bool radio = false;
    for (const TLiniaRadia& l : dzien_->S().Radio->Log)
      radio = radio || l.Tekst.find(std::string(numer) + " można jechać.") != std::string::npos;
    EXPECT_TRUE(radio) << numer;
  }
}

// Saturday and Sunday run on the weekend's timetable: from Saturday midnight to Sunday 23:40
// nothing unsafe happens and nothing stands still, every train due ran to its timetable, and
// the posts' counts agree line by line.
TEST(Weekend, EveryTrainRunsToItsTimetableSafely) {
  TDzien d(LUMO_DATA_DIR, Katalog("weekend"), Ziarno, "6 00:00");
  d.Uruchom(2 * 1440 - 20);
  const TObserwator& o = d.Obserwator();
  EXPECT_TRUE(o.Naruszenia().empty()) << Lista(o.Naruszenia());
  const double sobota = 5 * 1440.0;
  const std::vector<std::string> bledy = o.SprawdzRozklad(sobota + 10, sobota + 2 * 1440 - 80);
  EXPECT_TRUE(bledy.empty()) << Lista(bledy) << d.Raport();
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(o.WyslanePrzezPost[k], o.OdebraneOdPostu[k]) << "post " << k;
    EXPECT_EQ(o.WyslaneDoPostu[k], o.PrzyjetePrzezPost[k]) << "post " << k;
  }
  int wjechaly = 0;
  for (const TPrzejazdPociagu& p : o.Przejazdy()) wjechaly += p.Wjechal >= 0;
  EXPECT_GT(wjechaly, 80) << d.Raport();
}

// Monday and Tuesday to 12:45: the trains from Testowo Zachodnie keep coming. On Tuesday at
// 11:15 one of them runs onto the line while the desk is kept for the siding's train, whose way
// waits on a point that does not take; it is called in on the substitute signal, and
// the line block takes it as arrived only by the auxiliary end block given before it reaches the
// home signal. Without it the block shows the line taken for good and the post sends no more.
TEST(Dzien, TrainsFromTheWestKeepComingWhileTheSidingsWayWaits) {
  TDzien d(LUMO_DATA_DIR, Katalog("zachod"), Ziarno, "1 00:00");
  d.Uruchom(1440 + 12 * 60 + 45);
  const TObserwator& o = d.Obserwator();
  EXPECT_TRUE(o.Naruszenia().empty()) << Lista(o.Naruszenia());
  const std::vector<std::string> bledy = o.SprawdzRozklad(10, 1440 + 12 * 60 + 30);
  EXPECT_TRUE(bledy.empty()) << Lista(bledy) << d.Raport();
  const TBLC& b = *d.S().BLC1Z;
  EXPECT_EQ(b.Ko[1], 0.0f);
  EXPECT_EQ(b.Po[2], 1.0f);
}

// A Monday morning from 05:00 to 09:00 under a fault: nothing unsafe happened and nothing stood
// still, the trains from the main line's posts (those from Testowo Wschodnie are formed from
// consists the run started too late to see) ran to their timetable, and every post's trains
// reached the station.
void SprawdzRanek(TDzien& d) {
  const TObserwator& o = d.Obserwator();
  EXPECT_TRUE(o.Naruszenia().empty()) << Lista(o.Naruszenia());
  for (const char* post : {"tz", "wi"}) {
    const std::vector<std::string> bledy = o.SprawdzRozklad(5 * 60 + 30, 8 * 60 + 30, post);
    EXPECT_TRUE(bledy.empty()) << post << "\n" << Lista(bledy) << d.Raport();
  }
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(o.WyslanePrzezPost[k], o.OdebraneOdPostu[k]) << "post " << k;
}

// Some line of the dispatcher's diary holds the text.
bool WDzienniku(TDzien& d, const std::string& tekst) {
  for (const std::string& w : d.Dyspozytor().Dziennik)
    if (w.find(tekst) != std::string::npos) return true;
  return false;
}

// Monday 05:00 to 09:00 with one of the interlocking's fault trials, the one whose chance lies in
// (od, doP), succeeding every time and every other failing; the morning's checks over the run. The
// number of times it struck.
int RanekZUsterka(const std::string& katalog, float od, float doP) {
  TDzien d(LUMO_DATA_DIR, Katalog(katalog), Ziarno, "1 05:00");
  int razy = 0;
  d.S().Zaleznosci->OnLosujUsterke = [&razy, od, doP](float p) {
    const bool ta = p > od && p < doP;
    razy += ta;
    return ta;
  };
  d.Uruchom(240);
  SprawdzRanek(d);
  return razy;
}

// Monday 05:00 to 09:00 with the release relay of every route sticking as its train clears it (a
// fault the fault level draws now and then, and no other fault): each route stays locked behind
// its train, and the dispatcher releases it by hand once the train is off its way, so the trains
// after it still run to their timetable, and nothing unsafe happens.
TEST(Dzien, RoutesLeftLockedBehindTheirTrainsAreReleasedByHand) {
  EXPECT_GT(RanekZUsterka("zawieszone", 0.0006f, 0.0007f), 10);
}

// Monday 05:00 to 09:00 with every train trailing each point it runs over from its set side (a
// fault the fault level draws now and then, and no other fault): the desk rings and shows the
// point trailed, it loses its detection, and the route over it, which its train can then no
// longer release, stays locked with its line's block. The dispatcher resets the trailing once no
// train stands on the point and releases the route by hand, so the trains after it still run to
// their timetable and nothing unsafe happens.
TEST(Dzien, PointsTrailedUnderTheirRouteAreResetAndTheRouteReleased) {
  EXPECT_GT(RanekZUsterka("rozpruta", 0.0f, 0.00002f), 10);
}

// Monday 05:00 to 09:00 with the approach from Wilamowice showing a train it does not have from
// 05:10 until the fitter's repair at 06:10, over the time 23102 (05:38) asks to come: the relay
// block takes a train as arrived only from that circuit's changes, so the train is not let in
// until it is repaired; let in on the substitute signal, it left the block with Wilamowice's
// permission given for good, and nothing more came from Wilamowice.
TEST(Dzien, NoTrainIsLetInFromWilamowiceWhileItsApproachShowsATrain) {
  TDzien d(LUMO_DATA_DIR, Katalog("itw"), Ziarno, "1 05:00");
  TSRK& e = *d.S().SRK1;
  const int32_t itw = IndeksElementu(ElObwod, "ItW");
  d.Uruchom(10);
  e.ItUstawUsterke(itw);
  d.Uruchom(60);
  ASSERT_FALSE(e.ItWolna(itw));
  e.ItNapraw(itw);
  d.Uruchom(170);
  SprawdzRanek(d);
}

// Monday morning: a light engine stands on the single line to Testowo Wschodnie, its only driving
// vehicle defective, and its driver says on the radio that he cannot go on. Wilamowice's train
// bound over that line (24602, due 09:12) is kept at Wilamowice: let in, it would stand on track
// 2a for good, and the train due onto that track after it (23110, 09:38) with it. That one comes
// in, and Wilamowice, which goes on sending, is not taken for a post gone silent.
TEST(Dzien, TrainsBoundOverASingleLineHeldByADefectiveTrainAreKeptAtTheirPost) {
  TDzien d(LUMO_DATA_DIR, Katalog("jednotorowy"), Ziarno, "1 08:30");
  TSRK& e = *d.S().SRK1;
  const int32_t n = d.PostawNiesprawny("99905", "22");
  ASSERT_GE(n, 0);
  ASSERT_TRUE(e.OnDefekt);
  e.OnDefekt(&e, n, false);
  d.Uruchom(100);
  ASSERT_GE(d.Minuty(), 100);
  const TObserwator& o = d.Obserwator();
  bool przyszedl = false, wjechal = false;
  for (const TPrzejazdPociagu& p : o.Przejazdy()) {
    przyszedl = przyszedl || p.Numer == "24602";
    wjechal = wjechal || (p.Numer == "23110" && p.Wjechal >= 0);
  }
  EXPECT_FALSE(przyszedl) << d.Raport();
  EXPECT_TRUE(wjechal) << d.Raport();
  EXPECT_TRUE(o.Naruszenia().empty()) << Lista(o.Naruszenia());
}

// Monday 05:00 to 09:00 with the points circuit Iz2 of the exit F showing a train it does not
// have from the moment 23102 (05:39) runs onto it towards Testowo Zachodnie until the fitter's
// repair twenty minutes later: the route stays locked behind the train for the fitter, but the
// line's start block is given as the train runs out onto the line, so Testowo Zachodnie clears its
// entry before the train stands in front of it, and takes it in. Given only with the route's
// release, it came once the train stood at that entry, which Testowo Zachodnie never clears for a
// train already there.
TEST(Dzien, StartBlockIsGivenWhileAFalseOccupancyHoldsTheExitRoute) {
  TDzien d(LUMO_DATA_DIR, Katalog("iz2"), Ziarno, "1 05:00");
  TSRK& e = *d.S().SRK1;
  const int32_t iz2 = IndeksElementu(ElObwod, "Iz2");
  const auto naIz2 = [&] {
    const int32_t n = e.ZnajdzSklad("23102");
    if (n < 0) return false;
    for (const TOs& x : e.FSklady[n].Osie)
      if ((x.Rodzaj == 2 || x.Rodzaj == 3) && e.FZwrotnice[x.Element].Izolacja == iz2) return true;
    return false;
  };
  while (d.Minuty() < 90 && !naIz2()) d.Tik();
  ASSERT_TRUE(naIz2()) << d.Raport();
  e.ItUstawUsterke(iz2);
  d.Uruchom(20);
  ASSERT_FALSE(e.ItWolna(iz2));
  e.ItNapraw(iz2);
  d.Uruchom(240 - d.Minuty());
  const auto& log = d.S().LinieLogu;
  EXPECT_TRUE(std::any_of(log.begin(), log.end(),
                          [](const std::string& l) { return l.find("[TZ] Przyjęto 23102") != std::string::npos; }))
      << d.Raport();
  SprawdzRanek(d);
}

// Monday 05:00 to 09:00 with an approach circuit showing a train it does not have for an hour
// from as a train nears it or runs over it: from Wilamowice just after the relay block gave the
// permission for 23102 (05:29), from Testowo Zachodnie as 23101 (05:16) comes. The train comes in
// while its approach shows a train the whole time, so the line block never takes it as arrived and
// holds the line for good, and the neighbour sends nothing under it. Trains are announced by
// telephone instead, the next one's run over the approach ends the block's cycle, and the
// announcement is called off again.
TEST(Dzien, TrainsAreAnnouncedByTelephoneWhileALineBlockHoldsATrainThatCameIn) {
  struct Przypadek {
    const char* Obwod;
    double Od;  // minutes after 05:00
  };
  for (const Przypadek& c : {Przypadek{"ItW", 31}, Przypadek{"ItW", 33}, Przypadek{"ItC", 17}}) {
    SCOPED_TRACE(std::string(c.Obwod) + " " + std::to_string(c.Od));
    TDzien d(LUMO_DATA_DIR, Katalog("zapowiadanie"), Ziarno, "1 05:00");
    TSRK& e = *d.S().SRK1;
    const int32_t it = IndeksElementu(ElObwod, c.Obwod);
    const bool wi = std::string(c.Obwod) == "ItW";
    d.Uruchom(c.Od);
    e.ItUstawUsterke(it);
    d.Uruchom(60);
    e.ItNapraw(it);
    const TEap& eap = *d.S().EAP2L;
    const TBLC& blc = *d.S().BLC1Z;
    bool spoczynek = false;
    for (double m = c.Od + 60; m < 240; ++m) {
      d.Uruchom(1);
      spoczynek = spoczynek || (wi ? !eap.Dp[1] && !eap.Op[2] : blc.Ko[1] == 0.0f);
    }
    SprawdzRanek(d);
    EXPECT_TRUE(spoczynek) << "the line block never came back to rest";
    const TPostR& post = wi ? *d.S().Wilamowice : *d.S().TestowoZ;
    for (const TTor& t : post.FTorySzlaku) EXPECT_FALSE(t.Uzyty && t.TZP) << t.Nazwa;
  }
}

// Monday 05:00 to 09:00 with the red lamp of the entry W from Wilamowice burning out as 23102
// (05:38) runs in under the signal at proceed: the signal goes back to stop dark, and the relay
// block refuses its end block while the desk cannot see the entry's red. The dispatcher reports
// the fault; once the fitter has put the lamp in, the end block is given, the block comes back to
// rest, and Wilamowice's trains after it come. Before, the end block was tried again three times
// in the quarter of an hour after the train came in and never after, and Wilamowice sent nothing
// more.
TEST(Dzien, TheEndBlockFromWilamowiceIsGivenOnceTheEntrysRedLampIsPutRight) {
  TDzien d(LUMO_DATA_DIR, Katalog("czerwone_w"), Ziarno, "1 05:00");
  TSRK& e = *d.S().SRK1;
  const TEap& eap = *d.S().EAP2L;
  const int32_t w = tablice::Trasy[tablice::Trasa("W")].Sygnal;
  std::array<uint8_t, 9> kody{};
  TSRK::TKontroleSw k{};
  e.LampySygnaluSw(w, kody, k);
  int32_t czerwona = -1;
  for (int32_t i = 0; i < 9; ++i)
    if (kody[i] == 1 || kody[i] == 2) czerwona = i;
  ASSERT_GE(czerwona, 0) << "W shows no red at 05:00";
  while (d.Minuty() < 90 && !eap.W[1]) d.Tik();
  ASSERT_TRUE(eap.W[1]) << d.Raport();
  e.PrzepalZarowke(w, czerwona);
  double naprawiona = -1;
  bool spoczynek = false;
  while (d.Minuty() < 240) {
    d.Uruchom(1);
    if (naprawiona < 0 && !e.JestPrzepalonaZarowka(w)) naprawiona = d.Minuty();
    spoczynek = spoczynek || (naprawiona >= 0 && !eap.Z[1] && !eap.Dp[1]);
  }
  // The lamp was out long enough for the end block's first tries to run out.
  ASSERT_GT(naprawiona, 60) << "the lamp was put in at minute " << naprawiona;
  EXPECT_TRUE(spoczynek) << "the relay block never came back to rest";
  EXPECT_TRUE(WDzienniku(d, "usterka zgłoszona: W"));
  SprawdzRanek(d);
}

// Monday from midnight to 12:30 with 761001 leaving Testowo Zachodnie late, so that it runs in
// towards the siding just as VEZUZU asks for 992002 (due 11:27): that permission waits until
// 761001 has gone into the siding. Given at once, VEZUZU sent 992002 out towards track 4 while
// 761001 was sent into the siding on the substitute signal K, and 761001 stood an hour on the
// siding's way; told of our train after it had set its exit, VEZUZU took the exit back with the
// permission, and never asked again.
TEST(Dzien, TheSidingsTrainWaitsForOursOnItsWayIntoTheSiding) {
  TDzien d(LUMO_DATA_DIR, Katalog("bocznica_w_drodze"), Ziarno, "1 00:00");
  TPostR& tz = *d.S().TestowoZ;
  bool opozniony = false;
  while (d.Minuty() < 600 && !opozniony) {
    for (TPoc& c : tz.FOczekujace)
      if (c.Numer == "761001" && !c.PoPolnocy) {
        c.Licznik -= 100 * 60000;
        opozniony = true;
      }
    if (!opozniony) d.Tik();
  }
  ASSERT_TRUE(opozniony) << "761001 is not on Testowo Zachodnie's list";
  d.Uruchom(750 - d.Minuty());
  const auto& log = d.S().LinieLogu;
  const auto wLogu = [&log](const std::string& tekst) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(tekst) != std::string::npos; });
  };
  EXPECT_TRUE(wLogu("[TM] Wypuszczono 992002")) << d.Raport();
  const TObserwator& o = d.Obserwator();
  EXPECT_TRUE(o.Naruszenia().empty()) << Lista(o.Naruszenia());
}

// Monday 05:00 to 09:00 with the first circuit of the exit S and of the entry P onto track 2a,
// and a point circuit of the entry A from the single line, showing a train for three seconds a
// second after each is set (as when a train's supply trips next to it, or a circuit flickers, a
// fault the fault level draws now and then): the signal falls to stop in front of the train, and
// the route, seen taken and free again, stays locked, its button no longer bringing it back. The
// dispatcher sends the train on by the substitute signal over the route, which the train then
// releases, so the trains still run to their timetable and nothing unsafe happens. The single
// line's train stands at its home signal out on the line, with no approach circuit to tell it
// there: the locked entry in front of it holds the throat's points for the trains of both ends.
TEST(Dzien, TrainsHeldByARouteUsedUpInFrontOfThemGoOnTheSubstituteSignal) {
  TDzien d(LUMO_DATA_DIR, Katalog("zuzyty"), Ziarno, "1 05:00");
  TSRK& e = *d.S().SRK1;
  const TZaleznosci& z = *d.S().Zaleznosci;
  struct TMigniecie {
    int Trasa, Obwod;
    bool Ustawiona = false;
    double Od = -1;
  };
  std::array<TMigniecie, 3> migniecia = {{{tablice::Trasa("S"), IndeksElementu(ElObwod, "It1c")},
                                          {tablice::Trasa("P"), IndeksElementu(ElObwod, "Iz24")},
                                          {tablice::Trasa("A"), IndeksElementu(ElObwod, "Iz6")}}};
  int razy = 0;
  while (d.Minuty() < 240) {
    d.Tik();
    for (TMigniecie& m : migniecia) {
      const bool u = z.FlagiPrzebiegow[m.Trasa][TZaleznosci::Ustawiony];
      if (u && !m.Ustawiona) m.Od = d.Minuty();
      m.Ustawiona = u;
      if (m.Od >= 0 && d.Minuty() - m.Od >= 1.0 / 60 && d.Minuty() - m.Od < 4.0 / 60 && !e.ItMaUsterke(m.Obwod)) {
        e.ItUstawUsterke2(m.Obwod);
        ++razy;
      }
      if (m.Od >= 0 && d.Minuty() - m.Od >= 4.0 / 60) {
        e.ItNapraw(m.Obwod);
        m.Od = -1;
      }
    }
  }
  EXPECT_GT(razy, 10);
  SprawdzRanek(d);
  // It was the substitute signal that took them on.
  EXPECT_TRUE(WDzienniku(d, "przebieg zamknięty przed nim"));
}

// Monday 05:00 to 09:00 with the setting fuse of the points 8 and 9cd out from 05:30 (as when a
// drive runs against a fault): they lose their control and stay where they lie, and no route
// that needs them the other way comes; nobody but the dispatcher puts the fuse back. He finds
// them "bezp. n." in the faults dialog at his next look and does, and the trains run to their
// timetable with nothing unsafe.
TEST(Dzien, ASettingFuseFoundOutIsPutBack) {
  TDzien d(LUMO_DATA_DIR, Katalog("bezpiecznik"), Ziarno, "1 05:00");
  TUsterki& u = *d.S().Usterki;
  const std::vector<std::string>& nazwy = u.Lista(ListaNapedow).Nazwy;
  const auto linia = static_cast<int32_t>(std::find(nazwy.begin(), nazwy.end(), "8") - nazwy.begin());
  ASSERT_LT(linia, static_cast<int32_t>(nazwy.size()));
  d.Uruchom(30);
  u.ZadajUtrateKontroli(linia, true);
  ASSERT_FALSE(d.S().SRK1->ZwMaKontrole(IndeksElementu(ElZwrotnica, "8")));
  d.Uruchom(210);
  EXPECT_TRUE(d.S().SRK1->ZwMaKontrole(IndeksElementu(ElZwrotnica, "8")));
  SprawdzRanek(d);
}

// Monday 05:00 to 09:00 with the supply tripping as every train starts (a fault the fault level
// draws now and then, and no other fault): the circuit ahead of its engine shows a train for a
// moment, and an exit the train is starting under goes to stop in front of it, the train standing
// short of the signal or, braking, just past it. The dispatcher sends it out on the exit's
// substitute signal and gives the line's start block once that is out: the trains after it still
// run to their timetable, every line's trains are taken in at the far end, and nothing unsafe
// happens.
TEST(Dzien, TrainsWhoseExitWentToStopAsTheyStartedAreSentOutPastIt) {
  TDzien d(LUMO_DATA_DIR, Katalog("wygasl"), Ziarno, "1 05:00");
  TSRK& e = *d.S().SRK1;
  const auto wlasny = e.OnRozruch;
  int wygasle = 0;
  e.OnRozruch = [&](TSRK* s, int32_t n, bool el, float f, float m, bool& wygas, bool& defekt) {
    wlasny(s, n, el, f, m, wygas, defekt);
    wygas = true;
    wygasle += el;
  };
  d.Uruchom(240);
  const TObserwator& o = d.Obserwator();
  EXPECT_GT(wygasle, 10);
  EXPECT_TRUE(o.Naruszenia().empty()) << Lista(o.Naruszenia()) << Lista(o.Oczekiwania());
  for (const char* post : {"tz", "wi"}) {
    const std::vector<std::string> bledy = o.SprawdzRozklad(5 * 60 + 30, 8 * 60 + 30, post);
    EXPECT_TRUE(bledy.empty()) << post << "\n" << Lista(bledy) << d.Raport();
  }
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(o.WyslanePrzezPost[k], o.OdebraneOdPostu[k]) << "post " << k;
    EXPECT_EQ(o.WyslaneDoPostu[k], o.PrzyjetePrzezPost[k]) << "post " << k;
  }
}

// Monday 05:00 to 09:00 with the first circuit of the exit S showing a train for three seconds
// as each train's head comes within six metres of the signal, the signal showing proceed (a
// circuit's flicker, a fault the fault level draws now and then): the exit falls in front of the
// driver, and one running up to it slowly stops short of it or some way past it, past the
// signal by more than fifteen metres at times, and tells the signal went out. The dispatcher
// sends him on by the exit's substitute signal, so the trains after it still run to their timetable and nothing unsafe
// happens.
TEST(Dzien, TrainsStoppedPastAnExitThatFellInFrontOfThemAreSentOn) {
  TDzien d(LUMO_DATA_DIR, Katalog("minal"), Ziarno, "1 05:00");
  TSRK& e = *d.S().SRK1;
  const int32_t sygnal = IndeksElementu(ElSygnal, "S");
  const int obwod = IndeksElementu(ElObwod, "It1c");
  ASSERT_GE(sygnal, 0);
  const TSygnalSw& g = e.FSygnalySw[static_cast<size_t>(sygnal)];
  float sx = 0, sy = 0, kat = 0;
  e.PolozenieOsi(TOs{g.Tor, g.T, g.Odwrotnie, 1}, sx, sy, kat);
  std::map<std::string, bool> migniete;
  double od = -1;
  int razy = 0;
  while (d.Minuty() < 240) {
    d.Tik();
    if (od >= 0 && d.Minuty() - od >= 3.0 / 60) {
      e.ItNapraw(obwod);
      od = -1;
    }
    if (od >= 0 || e.SygnalKc(sygnal)) continue;
    for (const TTrain& t : e.FSklady) {
      if (t.Osie.empty() || t.Predkosc == 0.0f || migniete[t.Nazwa]) continue;
      const TOs& glowa = t.Predkosc > 0 ? t.Osie.front() : t.Osie.back();
      if (std::hypot(glowa.X - sx, glowa.Y - sy) < 6.0f && e.ItWolna(obwod)) {
        migniete[t.Nazwa] = true;
        e.ItUstawUsterke2(obwod);
        od = d.Minuty();
        ++razy;
        break;
      }
    }
  }
  EXPECT_GT(razy, 3);
  SprawdzRanek(d);
  EXPECT_TRUE(WDzienniku(d, "(za sygnałem)"));
}

// Monday 05:00 to 09:00 with the first circuit beyond the exits towards Wilamowice (S and R)
// showing a train for three seconds as a train runs up to the exit at more than 30 km/h, the
// signal showing proceed (a circuit flicker the fault level draws now and then): the signal goes
// to stop too near for the driver, who runs on under it braking hard and comes to a stand across
// it or well beyond it, where he no longer sees it. The dispatcher tells him by radio to go on
// over the route still locked for him: the trains after him still run to their timetable, the
// line's trains are taken in at Wilamowice, and nothing unsafe happens. Two distances short of the
// signal at which the flicker comes: the train stands across the signal, or far out beyond it.
TEST(Dzien, TrainsThatRanPastAnExitGoneToStopInFrontOfThemAreToldToGoOn) {
  struct TPrzypadek {
    const char* Katalog;
    float Od, Do;  // how far short of the signal the head is when the circuit flickers (m)
  };
  for (const TPrzypadek& c : {TPrzypadek{"pod_wyjazdem", 0, 20}, TPrzypadek{"daleko", 25, 60}}) {
    SCOPED_TRACE(c.Katalog);
    TDzien d(LUMO_DATA_DIR, Katalog(c.Katalog), Ziarno, "1 05:00");
    TSRK& e = *d.S().SRK1;
    const TZaleznosci& z = *d.S().Zaleznosci;
    struct TWyjazd {
      int Trasa, Obwod;
      double Od = -1;
    };
    std::array<TWyjazd, 2> wyjazdy = {{{tablice::Trasa("S"), IndeksElementu(ElObwod, "It1c")},
                                       {tablice::Trasa("R"), IndeksElementu(ElObwod, "It2c")}}};
    std::set<std::string> zaskoczone;
    while (d.Minuty() < 240) {
      d.Tik();
      for (TWyjazd& w : wyjazdy) {
        if (w.Od >= 0 && d.Minuty() - w.Od >= 3.0 / 60) {
          e.ItNapraw(w.Obwod);
          w.Od = -1;
        }
        const int32_t sygnal = tablice::Trasy[w.Trasa].Sygnal;
        if (w.Od >= 0 || !z.FlagiPrzebiegow[w.Trasa][TZaleznosci::Ustawiony] || e.SygnalKc(sygnal)) continue;
        const TSygnalSw& g = e.FSygnalySw[sygnal];
        const TOdcinek& o = e.FTory[g.Tor];
        const float dx = o.X3 - o.X0, dy = o.Y3 - o.Y0, dl = std::hypot(dx, dy);
        const float sx = o.X0 + g.T * dx, sy = o.Y0 + g.T * dy;
        const float kx = (g.Odwrotnie ? -dx : dx) / dl, ky = (g.Odwrotnie ? -dy : dy) / dl;
        for (const TTrain& t : e.FSklady) {
          if (t.Osie.empty() || std::fabs(t.Predkosc) <= 30.0f || zaskoczone.count(t.Nazwa)) continue;
          const auto wzdluz = [&](const TOs& a) { return (a.X - sx) * kx + (a.Y - sy) * ky; };
          const TOs& a = wzdluz(t.Osie.front()) > wzdluz(t.Osie.back()) ? t.Osie.front() : t.Osie.back();
          const float glowa = wzdluz(a);
          if (std::fabs((a.X - sx) * ky - (a.Y - sy) * kx) > 2 || glowa < -c.Do || glowa > -c.Od) continue;
          zaskoczone.insert(t.Nazwa);
          e.ItUstawUsterke2(w.Obwod);
          w.Od = d.Minuty();
          break;
        }
      }
    }
    EXPECT_GE(zaskoczone.size(), 2u);
    SprawdzRanek(d);
    const TObserwator& o = d.Obserwator();
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(o.WyslaneDoPostu[k], o.PrzyjetePrzezPost[k]) << "post " << k;
    // It was the radio that sent them on, the driver beyond the signal.
    EXPECT_TRUE(WDzienniku(d, "nakaz jazdy dla")) << Lista(o.Oczekiwania());
  }
}

// Every driving vehicle of a train defective, its driver stops it and says on the radio he will go
// no further. Such a train still moves, weakly, and is put right where it leaves the layout.
// Monday morning: the first train towards Wilamowice, just out onto the line, is told by radio to
// go on, and the morning still runs to its timetable with nothing unsafe. A light engine standing
// on track 2a short of the exit F at stop is not: it would run up to the signal and past it.
TEST(Dzien, ATrainWhoseDriverCannotGoOnIsToldToWhereNothingAheadShowsStop) {
  const auto zepsuj = [](TSRK& e, int32_t n) {
    TTrain& t = e.FSklady[n];
    for (size_t k = 0; k < t.Pojazdy.size(); ++k)
      if (t.RodzajePojazdow[k] != 0) t.Pojazdy[k] += " (zdefekt.)";
    e.D2Stoj(n, false);
    t.OdlDefekt = 500;  // the driver's report, as after a defect while starting
  };
  {
    TDzien d(LUMO_DATA_DIR, Katalog("niesprawny_na_szlaku"), Ziarno, "1 05:00");
    TSRK& e = *d.S().SRK1;
    const auto naSzlaku = [&] { return d.CalyNaObwodzie("23101", "It1L"); };
    while (d.Minuty() < 60 && naSzlaku() < 0) d.Tik();
    ASSERT_GE(naSzlaku(), 0) << d.Raport();
    zepsuj(e, naSzlaku());
    d.Uruchom(240 - d.Minuty());
    EXPECT_TRUE(WDzienniku(d, "nakaz jazdy dla 23101: pojazd trakcyjny niesprawny"));
    EXPECT_LT(e.ZnajdzSklad("23101"), 0) << "23101 still on the layout";
    SprawdzRanek(d);
  }
  {
    TDzien d(LUMO_DATA_DIR, Katalog("niesprawny_przed_f"), Ziarno, "1 00:30");
    TSRK& e = *d.S().SRK1;
    const TSygnalSw& f = e.FSygnalySw[tablice::Trasy[tablice::Trasa("F")].Sygnal];
    const float dl = e.FTory[f.Tor].Dlugosc;
    const float x = f.Odwrotnie ? f.T * dl + 150 : f.T * dl - 150;
    const int32_t n = e.DodajSklad("99902", "SM42-111,4,1", "", "", f.Tor, x, f.Odwrotnie, false, false, 0, 0, -1);
    ASSERT_GE(n, 0);
    e.FSklady[n].KierunekJazdy = 1;
    const float x0 = e.FSklady[n].Osie.front().X;
    zepsuj(e, n);
    d.Uruchom(20);
    EXPECT_FALSE(WDzienniku(d, "nakaz jazdy dla 99902")) << Lista(d.Dyspozytor().Dziennik);
    EXPECT_EQ(e.FSklady[n].Osie.front().X, x0);
    EXPECT_TRUE(d.Obserwator().Naruszenia().empty()) << Lista(d.Obserwator().Naruszenia());
  }
}

// Tuesday 00:00 to 09:00 with a point circuit of the entry A from the single line showing a train
// for three seconds as a train's head comes within 20 to 60 metres of the signal, the entry showing
// proceed (a circuit flicker the fault level draws now and then): the signal goes to stop too near
// for the driver, who runs on under it braking and stands far past it, among the route's points
// or beyond them, short of his track; the route, which has seen its train, stays locked for it or
// has already been released behind it. The dispatcher tells him by radio to go on: the trains from
// the single line still come in, the trains after them run to their timetable, and nothing unsafe
// happens.
TEST(Dzien, TrainsStoppedPastAnEntryGoneToStopInFrontOfThemAreToldToGoOn) {
  TDzien d(LUMO_DATA_DIR, Katalog("za_wjazdem"), Ziarno, "2 00:00");
  TSRK& e = *d.S().SRK1;
  const TZaleznosci& z = *d.S().Zaleznosci;
  const int trasa = tablice::Trasa("A"), obwod = IndeksElementu(ElObwod, "Iz1");
  const int32_t sygnal = tablice::Trasy[trasa].Sygnal;
  const TSygnalSw& g = e.FSygnalySw[sygnal];
  const TOdcinek& o = e.FTory[g.Tor];
  const float dx = o.X3 - o.X0, dy = o.Y3 - o.Y0, dl = std::hypot(dx, dy);
  const float sx = o.X0 + g.T * dx, sy = o.Y0 + g.T * dy;
  const float kx = (g.Odwrotnie ? -dx : dx) / dl, ky = (g.Odwrotnie ? -dy : dy) / dl;
  const auto wzdluz = [&](const TOs& a) { return (a.X - sx) * kx + (a.Y - sy) * ky; };
  std::set<std::string> zaskoczone;
  double od = -1;
  while (d.Minuty() < 540) {
    d.Tik();
    if (od >= 0 && d.Minuty() - od >= 3.0 / 60) {
      e.ItNapraw(obwod);
      od = -1;
    }
    if (od >= 0 || !z.FlagiPrzebiegow[trasa][TZaleznosci::Ustawiony] || e.SygnalKc(sygnal)) continue;
    for (const TTrain& t : e.FSklady) {
      if (t.Osie.empty() || t.Predkosc == 0.0f || zaskoczone.count(t.Nazwa)) continue;
      const TOs& a = wzdluz(t.Osie.front()) > wzdluz(t.Osie.back()) ? t.Osie.front() : t.Osie.back();
      const float glowa = wzdluz(a);
      if (std::fabs((a.X - sx) * ky - (a.Y - sy) * kx) > 2 || glowa < -60 || glowa > -20) continue;
      zaskoczone.insert(t.Nazwa);
      e.ItUstawUsterke2(obwod);
      od = d.Minuty();
      break;
    }
  }
  EXPECT_GE(zaskoczone.size(), 3u);
  const TObserwator& ob = d.Obserwator();
  EXPECT_TRUE(ob.Naruszenia().empty()) << Lista(ob.Naruszenia());
  for (const char* post : {"tz", "wi", "tw"}) {
    const std::vector<std::string> bledy = ob.SprawdzRozklad(1440 + 60, 1440 + 8 * 60 + 30, post);
    EXPECT_TRUE(bledy.empty()) << post << "\n" << Lista(bledy) << d.Raport();
  }
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(ob.WyslanePrzezPost[k], ob.OdebraneOdPostu[k]) << "post " << k;
  EXPECT_TRUE(WDzienniku(d, "wjazd A zgasł przed nim")) << Lista(d.Dyspozytor().Dziennik);
}

// Monday 05:00 to 09:00 with a point taken for trailed as a train runs over it, every ten minutes
// at most (a fault the fault level draws now and then, and no other fault): the pair no longer
// shows where it lies, its lamp lights and the bell rings, no route over it comes, and the route
// the train ran in under stays locked behind it, its release along the track never seen. The
// dispatcher resets the trailing with the pair's button once the train is off the point, and
// releases the route left locked by hand: the trains after it still run to their timetable, and
// nothing unsafe happens.
TEST(Dzien, TrailedPointsAreResetAndTheRoutesLeftLockedReleased) {
  TDzien d(LUMO_DATA_DIR, Katalog("rozprucie"), Ziarno, "1 05:00");
  const TSRK& e = *d.S().SRK1;
  double ostatnie = -1e9;
  int rozprute = 0;
  d.S().Zaleznosci->OnLosujUsterke = [&](float p) {
    // The draw of a point run over is the speed over 16,000,000: the only one this small.
    const bool rozpruj = p < 2e-5f && d.Minuty() - ostatnie >= 10;
    if (rozpruj) ostatnie = d.Minuty();
    rozprute += rozpruj;
    return rozpruj;
  };
  d.Uruchom(240);
  EXPECT_GT(rozprute, 10);
  SprawdzRanek(d);
  for (size_t n = 0; n < e.FZwrotnice.size(); ++n) EXPECT_FALSE(e.FZwrotnice[n].Rozpruta) << n;
}

// The same fault met later: the pair 28ab/30 taken for trailed under the first train that runs in
// over the entry P, and the desk left alone until that train has passed the route's last point
// and stands on track 2a. The route never saw its train along the track and stays locked; the
// dispatcher, back at the desk, resets the pair and then releases the route by hand, and the
// trains after it still come in over it.
TEST(Dzien, ARouteWhosePointWasTrailedUnderItsTrainIsReleasedOnceThePointIsReset) {
  TDzien d(LUMO_DATA_DIR, Katalog("rozprucieP"), Ziarno, "1 05:00");
  const TSRK& e = *d.S().SRK1;
  TZaleznosci& z = *d.S().Zaleznosci;
  const auto& p = z.FlagiPrzebiegow[static_cast<size_t>(tablice::Trasa("P"))];
  const int iz24 = IndeksElementu(ElObwod, "Iz24"), iz30 = IndeksElementu(ElObwod, "Iz30");
  // Drawn as the train runs onto the pair, before anyone has seen it on the route's points.
  bool rozpruta = false;
  z.OnLosujUsterke = [&](float los) {
    const bool teraz = !rozpruta && los < 2e-5f && p[TZaleznosci::Zamkniety] && !e.ItWolna(iz30);
    rozpruta = rozpruta || teraz;
    return teraz;
  };
  while (d.Minuty() < 180 && !rozpruta) d.Tik();
  ASSERT_TRUE(e.ZwRozpruta(IndeksElementu(ElZwrotnica, "28ab")));
  d.DyspozytorCzynny(false);
  while (!(e.ItWolna(iz30) && e.ItWolna(iz24))) d.Tik();
  d.Uruchom(1);
  ASSERT_TRUE(p[TZaleznosci::Zamkniety]);
  d.DyspozytorCzynny(true);
  d.Uruchom(240 - d.Minuty());
  SprawdzRanek(d);
}

// A goods train that changes its number on track 6 passing through comes from Testowo Wschodnie
// an hour early, comes to a stand on the track before its exit is set, and takes its new number
// there. Its driver now stands at the exit signal until the new number's time whatever the signal
// shows: the exit is set only then, not at once, where it would hold the exit's points from every
// other train for the hour. The train leaves at its time and nothing unsafe happens.
TEST(Dzien, ATrainTakingItsNumberHereEarlyHasItsExitSetAtTheNumbersTime) {
  // A seed on which Testowo Wschodnie runs the train that Monday.
  TDzien d(LUMO_DATA_DIR, Katalog("wczesny"), 1, "1 08:20");
  d.Uruchom(5);  // past 08:23, when its post draws whether it runs
  TPoc* w = nullptr;
  for (TPoc& p : d.S().TestowoW->FOczekujace)
    if (p.Numer == "446002") w = &p;
  ASSERT_NE(w, nullptr) << "446002 not drawn to run";
  w->Licznik = -8 * 60000;  // due at 08:33, the earliest its post draws it for its 09:39
  const TSRK& e = *d.S().SRK1;
  const auto& przebiegi = d.S().Zaleznosci->FlagiPrzebiegow;
  const auto& wjazd = przebiegi[static_cast<size_t>(tablice::Trasa("A"))];
  const auto& wyjazd = przebiegi[static_cast<size_t>(tablice::Trasa("J6"))];
  // Its entry set, the desk is left alone until the train stands on the track under its new
  // number: it came in before its exit could be set.
  while (d.Obserwator().Teraz() < 9 * 60 && !(e.IstniejeSklad("446002") && wjazd[TZaleznosci::Ustawiony])) d.Tik();
  d.DyspozytorCzynny(false);
  while (d.Obserwator().Teraz() < 9 * 60 && !e.IstniejeSklad("446003")) d.Tik();
  d.DyspozytorCzynny(true);
  ASSERT_TRUE(e.IstniejeSklad("446003")) << d.Raport();
  ASSERT_FALSE(wyjazd[TZaleznosci::Ustawiony] || wyjazd[TZaleznosci::Zamkniety]);
  const double odjazd = 9 * 60 + 44;
  double wczesniej = -1;
  while (d.Obserwator().Teraz() < odjazd - 1) {
    d.Tik();
    if (wczesniej < 0 && (wyjazd[TZaleznosci::Ustawiony] || wyjazd[TZaleznosci::Zamkniety]))
      wczesniej = d.Obserwator().Teraz();
  }
  EXPECT_LT(wczesniej, 0) << "J6 set at " << MinutyTekst(wczesniej);
  d.Uruchom(20);
  const TPrzejazdPociagu* p = nullptr;
  for (const TPrzejazdPociagu& q : d.Obserwator().Przejazdy())
    if (q.Numer == "446002") p = &q;
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->NowyNumer, "446003");
  EXPECT_LT(p->Wjechal, odjazd - 45) << "not early";
  EXPECT_GE(p->Odjechal, odjazd - 1);
  EXPECT_LT(p->Odjechal, odjazd + 6) << d.Raport();
  EXPECT_TRUE(d.Obserwator().Naruszenia().empty()) << Lista(d.Obserwator().Naruszenia());
}

// A run whose station cannot be made (its timetable refused) throws, and takes the folder it made
// with it: a long series of runs given a wrong file would otherwise leave one behind each.
TEST(Dzien, ARunThatCannotStartLeavesNoFolder) {
  const std::filesystem::path katalog = Katalog("zly_rozklad"), rozklad = Katalog("zly_rozklad.txt");
  std::filesystem::remove_all(katalog);
  std::ofstream(rozklad) << "To nie jest rozkład jazdy.\n";
  EXPECT_THROW(TDzien(LUMO_DATA_DIR, katalog, Ziarno, "1 05:00", "Rozklad=" + rozklad.string()), TBladRozkladuJazdy);
  EXPECT_FALSE(std::filesystem::exists(katalog));
  std::filesystem::remove(rozklad);
}

// The same seed gives the same run: the report of a second run is the first one byte for byte.
TEST(Dzien, SameSeedSameReport) {
  std::string raporty[2];
  for (int i = 0; i < 2; ++i) {
    TDzien d(LUMO_DATA_DIR, Katalog("powtorka" + std::to_string(i)), Ziarno, "1 05:00");
    d.Uruchom(240);
    raporty[i] = d.Raport();
  }
  EXPECT_GT(std::count(raporty[0].begin(), raporty[0].end(), '\n'), 3);
  EXPECT_EQ(raporty[0], raporty[1]);
}

}  // namespace
}  // namespace lumo
