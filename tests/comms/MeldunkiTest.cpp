// Train movement reports: the drivers' call records a timetabled train arms at a reporting point
// before a signal at stop, and the announcement of trains to the posts by point.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "comms/Meldunki.h"
#include "engine/TSRK.h"
#include "platform/Losowanie.h"

namespace lumo {
namespace {

// A call record of reporting point n before the given signal.
TPunktMeldunku Punkt(int32_t n, int32_t sygnal = 0) {
  TPunktMeldunku p;
  p.Punkt = n;
  p.SygnalPunktu = sygnal;
  return p;
}

class StacjaTestowa : public IStacjaMeldunkow {
 public:
  bool PociagRozkladowy(const std::string& numer) override { return numer == "12345"; }
  bool WKontakcieRadiowym(const std::string& numer) override { return numer == kontakt; }
  void ZblizaniePociagu(TOdbiorcaZblizania p, const std::string& numer, int32_t tor) override {
    zblizania.emplace_back(p, numer, tor);
  }
  std::string kontakt;
  std::vector<std::tuple<TOdbiorcaZblizania, std::string, int32_t>> zblizania;
};

class Meldunki : public ::testing::Test {
 protected:
  void SetUp() override {
    UstalLosowanie(11);
    srk.WczytajUklad({"track 0 0 333.333333 0 666.666667 0 1000 0 0 -1 0 0",
                      "signall A 0 0.9 0 3 0 2 zpcpb 100"});
    for (int i = 0; i < 20; ++i) m.PunktyZgloszen.push_back(Punkt(3));
    m.PunktyZgloszen.push_back(Punkt(4));
  }
  void TearDown() override { ZwolnijLosowanie(); }
  void Zezwol() {
    srk.UstawSygnalSw(0, true, true, false, false, false, false, false, false, false, false, false);
    srk.OdswiezSygnalSw(0, true);
  }
  int Uzbrojone() const {
    int ile = 0;
    for (const TPunktMeldunku& p : m.PunktyZgloszen) ile += p.Odliczanie != 0;
    return ile;
  }

  TSRK srk{[] { return int64_t{0}; }};
  StacjaTestowa stacja;
  TMeldunkiJazdy m{srk, stacja};
};

TEST_F(Meldunki, ATimetabledTrainBeforeASignalAtStopArmsSevenCallsInTen) {
  ASSERT_FALSE(m.SygnalZezwala(0, false));
  m.SRK1Jazda(&srk, 3, 60, "12345");
  const int ile = Uzbrojone();
  EXPECT_GT(ile, 8);
  EXPECT_LT(ile, 20);
  bool wstecz = false, naprzod = false;
  for (const TPunktMeldunku& p : m.PunktyZgloszen) {
    if (p.Odliczanie == 0) continue;
    EXPECT_EQ(p.Punkt, 3);
    EXPECT_EQ(p.NumerPociagu, "12345");
    EXPECT_GE(std::abs(p.Odliczanie), 1);
    EXPECT_LE(std::abs(p.Odliczanie), 3000);
    (p.Odliczanie < 0 ? wstecz : naprzod) = true;
  }
  EXPECT_TRUE(wstecz && naprzod);  // a call tone first, or straight to speech
  EXPECT_EQ(m.PunktyZgloszen.back().Odliczanie, 0);  // another point's record

  // An armed record is not armed again.
  std::vector<int32_t> przed;
  for (const TPunktMeldunku& p : m.PunktyZgloszen) przed.push_back(p.Odliczanie);
  for (TPunktMeldunku& p : m.PunktyZgloszen) p.NumerPociagu.clear();
  m.SRK1Jazda(&srk, 3, 60, "12345");
  for (size_t i = 0; i < przed.size(); ++i)
    if (przed[i] != 0) {
      EXPECT_EQ(m.PunktyZgloszen[i].Odliczanie, przed[i]);
      EXPECT_EQ(m.PunktyZgloszen[i].NumerPociagu, "");
    }
}

TEST_F(Meldunki, NoCallIsArmedWhenTheSignalLetsThroughOrTheTrainIsNotOneToCall) {
  struct Przypadek {
    const char* numer;
    float v;
    bool zezwala;
    const char* kontakt;
    bool manewr;
  };
  const Przypadek przypadki[] = {
      {"12345", 60, true, "", false},       // the signal lets it through
      {"12345", 0, false, "", false},       // standing
      {"12345", -40, false, "", false},     // running away
      {"12345a", 60, false, "", false},     // not in the timetable
      {"12345", 60, false, "12345", false}, // in radio contact
      {"12345", 60, false, "", true},       // a shunting movement
  };
  for (const Przypadek& p : przypadki) {
    SetUp();
    m.PunktyZgloszen.clear();
    for (int i = 0; i < 20; ++i) m.PunktyZgloszen.push_back(Punkt(3));
    stacja.kontakt = p.kontakt;
    if (p.zezwala) Zezwol();
    if (p.manewr) {
      ASSERT_EQ(srk.DodajSklad("12345", "Lok,4,1", "", "", 0, 500, false, false, true, 0, 0, -1), 0);
    }
    m.SRK1Jazda(&srk, 3, p.v, p.numer);
    EXPECT_EQ(Uzbrojone(), 0) << p.numer << " " << p.v;
  }
  // A record armed whatever the signal shows.
  SetUp();
  stacja.kontakt.clear();
  Zezwol();
  m.PunktyZgloszen[0].Zawsze = true;
  m.SRK1Jazda(&srk, 3, 60, "12345");
  EXPECT_GE(m.PunktyZgloszen[0].Odliczanie, 1);
  EXPECT_LE(m.PunktyZgloszen[0].Odliczanie, 3000);
}

TEST_F(Meldunki, TrainsRunningTowardsAPostAreAnnouncedByPoint) {
  using enum TOdbiorcaZblizania;
  stacja.kontakt = "777";  // in radio contact: no call, but announced all the same
  for (int32_t punkt = 0; punkt <= 12; ++punkt) m.SRK1Jazda(&srk, punkt, 50, "777");
  m.SRK1Jazda(&srk, 1, 0, "778");
  m.SRK1Jazda(&srk, 2, -50, "779");
  const std::vector<std::tuple<TOdbiorcaZblizania, std::string, int32_t>> oczekiwane = {
      {TestowoW, "777", 0},   {TestowoZ, "777", 1},   {TestowoZ, "777", 2},
      {Wilamowice, "777", 4}, {Wilamowice, "777", 3}, {PostSKPTW, "777", 0},
      {PostSKPTW, "777", 1}};
  EXPECT_EQ(stacja.zblizania, oczekiwane);
}

}  // namespace
}  // namespace lumo
