// Trains: consist text, creation axle by axle, entry points, removal, finding, accessors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "UkladyTestowe.h"
#include "engine/TSRK.h"
#include "platform/Losowanie.h"

namespace lumo {
namespace {

class Sklady : public ::testing::Test {
 protected:
  void SetUp() override {
    UstalLosowanie(7);
    srk.OnLog = [this](TSRK*, const std::string& m) { log.push_back(m); };
    srk.OnZmianaIt = [this](TSRK*, int32_t n, bool w) { zmianyIt.push_back({n, w}); };
    srk.OnZmianaNrSk = [this](TSRK*, int32_t z, int32_t na) { numery.push_back({z, na}); };
    srk.OnWykolejenie = [this](TSRK*, int32_t n) { wykolejenia.push_back(n); };
    srk.OnPrzejZw = [this](TSRK*, int32_t n, float v) { przejazdy.push_back({n, v}); };
  }
  void TearDown() override { ZwolnijLosowanie(); }

  void Czytaj(const std::vector<std::string>& linie) {
    srk.WczytajUklad(linie);
    zmianyIt.clear();
  }
  int32_t Dodaj(const std::string& nazwa, const std::string& sklad, int32_t tor, float poz,
                bool odwr = false, float v = 0) {
    return srk.DodajSklad(nazwa, sklad, "", "", tor, poz, odwr, false, false, v, v, -1);
  }
  // Sum of the axle counts of all circuits.
  int SumaOsi() const {
    int s = 0;
    for (const auto& iz : srk.FIzolacje) s += iz.Osie;
    return s;
  }

  TSRK srk{[] { return int64_t{0}; }};
  std::vector<std::string> log;
  std::vector<std::pair<int32_t, bool>> zmianyIt;
  std::vector<std::pair<int32_t, int32_t>> numery;
  std::vector<int32_t> wykolejenia;
  std::vector<std::pair<int32_t, float>> przejazdy;
};

TEST_F(Sklady, ConsistWithAndWithoutTrailingComma) {
  Czytaj(testy::UkladProsty());
  for (const std::string sklad : {"A,4,1,B,2,0", "A,4,1,B,2,0,"}) {
    const int32_t n = Dodaj("1", sklad, 1, 29);
    ASSERT_GE(n, 0) << sklad;
    const TTrain& s = srk.FSklady[n];
    ASSERT_EQ(s.Pojazdy.size(), 2u) << sklad;
    EXPECT_EQ(TSRK::NazwaPojazdu(s.Pojazdy[0]), "A");
    EXPECT_EQ(s.Pojazdy[1], "B");
    EXPECT_EQ(s.OsiePojazdow, (std::vector<uint8_t>{4, 2}));
    EXPECT_EQ(s.RodzajePojazdow, (std::vector<uint8_t>{1, 0}));
    EXPECT_EQ(s.CzasyOdprzegu.size(), 1u);
    EXPECT_EQ(s.Osie.size(), 6u);
    EXPECT_EQ(s.Stan, 2);
    srk.UsunSklad(n);
  }
}

TEST_F(Sklady, ConsistItemsAreReadAsTheyStand) {
  Czytaj(testy::UkladProsty());
  // A missing last kind is a wagon; items past a multiple of three are ignored; axle counts are
  // at least 2 and at most 255.
  int32_t n = srk.DodajSklad("1", "A,1,2,B,300", "", "", 0, 90, true, true, false, 0, 0, 0);
  ASSERT_GE(n, 0);
  EXPECT_EQ(srk.FSklady[n].OsiePojazdow, (std::vector<uint8_t>{2, 255}));
  EXPECT_EQ(srk.FSklady[n].RodzajePojazdow, (std::vector<uint8_t>{2, 0}));
  EXPECT_EQ(srk.FSklady[n].Stan, 3);
  EXPECT_EQ(srk.FSklady[n].Osie.size(), 257u);
  n = srk.DodajSklad("2", "W,2,0,X", "", "", 2, 20, false, true, false, 0, 0, 0);
  ASSERT_GE(n, 0);
  EXPECT_EQ(srk.FSklady[n].Pojazdy.size(), 1u);
  EXPECT_EQ(srk.FSklady[n].Stan, 1);
  EXPECT_TRUE(srk.SkladMaWagony(n));
  EXPECT_FALSE(srk.SkladLuzny(n));
}

TEST_F(Sklady, AConsistThatDoesNotConvertAddsNoTrain) {
  Czytaj(testy::UkladProsty());
  const char* zle[] = {"A,x,1", "A,4,1,B,2,zero", "", "A", "A,4,1,B,,0", "A,4.5,1"};
  for (const char* sklad : zle) {
    EXPECT_EQ(Dodaj("1", sklad, 1, 20), -1) << sklad;
  }
  EXPECT_EQ(srk.LiczbaSkladow(), 0);
  EXPECT_EQ(SumaOsi(), 0);
  EXPECT_TRUE(zmianyIt.empty());
  EXPECT_EQ(log.size(), std::size(zle));
  EXPECT_EQ(Dodaj("1", "A,4,1", -1, 20), -1);
  EXPECT_EQ(Dodaj("1", "A,4,1", 3, 20), -1);
  EXPECT_EQ(srk.LiczbaSkladow(), 0);
}

TEST_F(Sklady, NoTrainOnATrackOfNoLength) {
  Czytaj({"track 5 5 5 5 5 5 5 5 0 -1 0 0"});
  EXPECT_EQ(Dodaj("1", "A,4,1", 0, 0), -1);
  EXPECT_EQ(srk.LiczbaSkladow(), 0);
  EXPECT_EQ(srk.FIzolacje[0].Osie, 0);
}

TEST_F(Sklady, AxlesStandFiveMetresApartAcrossJoints) {
  Czytaj(testy::UkladProsty());
  // Six axles from 12 m into track 1 backwards: three on track 1, three carried onto track 0.
  const int32_t n = Dodaj("1", "A,4,1,B,2,0", 1, 12);
  ASSERT_EQ(n, 0);
  const auto& osie = srk.FSklady[n].Osie;
  const float x[] = {112, 107, 102, 97, 92, 87};
  for (int k = 0; k < 6; ++k) {
    EXPECT_NEAR(osie[k].X, x[k], 1e-3) << k;
    EXPECT_EQ(osie[k].Rodzaj, 1);
    EXPECT_EQ(osie[k].Element, k < 3 ? 1 : 0) << k;
  }
  // Track 0 runs the other way: its axles stand near its start, against its t.
  EXPECT_NEAR(osie[3].T, 0.03f, 1e-4);
  EXPECT_TRUE(osie[3].Odwrotnie);
  EXPECT_FALSE(osie[0].Odwrotnie);
  // Every axle heads along +x; on track 0 that is its own heading turned by pi.
  for (const TOs& o : osie) EXPECT_NEAR(std::cos(o.Kat), 1.0f, 1e-5);
  EXPECT_NEAR(osie[4].Kat, 2 * 3.14159265f, 1e-4);
  EXPECT_EQ(osie[4].KatRysunku, 2 * 3.14159265f);
  EXPECT_EQ(srk.FIzolacje[0].Osie, 3);
  EXPECT_EQ(srk.FIzolacje[1].Osie, 3);
  EXPECT_EQ(srk.FIzolacje[2].Osie, 0);
  // Each circuit newly occupied is reported once.
  ASSERT_EQ(zmianyIt.size(), 2u);
  EXPECT_EQ(zmianyIt[0], std::make_pair(0, false));
  EXPECT_EQ(zmianyIt[1], std::make_pair(1, false));
  EXPECT_FALSE(srk.FSklady[n].Wykolejony);
  EXPECT_TRUE(wykolejenia.empty());
}

TEST_F(Sklady, AxlesBeyondADeadEndDerail) {
  Czytaj(testy::UkladProsty());
  // Track 2 ends at x = 160 with nothing beyond: reversed axles from 26 m run past it.
  const int32_t n = Dodaj("1", "A,4,1", 2, 26, true);
  ASSERT_EQ(n, 0);
  const auto& osie = srk.FSklady[n].Osie;
  EXPECT_EQ(osie[0].Rodzaj, 1);
  EXPECT_EQ(osie[1].Rodzaj, 0);
  EXPECT_EQ(osie[3].Rodzaj, 0);
  EXPECT_NEAR(osie[1].X, 160.0f, 1.0f);
  EXPECT_TRUE(srk.FSklady[n].Wykolejony);
  EXPECT_EQ(wykolejenia, (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(srk.FIzolacje[2].Osie, 1);
}

TEST_F(Sklady, BoundaryTrackKeepsAxlesPastItsEnd) {
  Czytaj({"track 0 0 10 0 20 0 30 0 0 -1 0 0", "boundary 0 -1 0"});
  const int32_t n = srk.WprowadzSklad("77", "A,4,1,B,4,0", "", "", "", false, false, true, false,
                                      0, 200, 80, 0.5f);
  ASSERT_EQ(n, 0);
  const auto& osie = srk.FSklady[n].Osie;
  ASSERT_EQ(osie.size(), 8u);
  for (const TOs& o : osie) {
    EXPECT_EQ(o.Rodzaj, 1);
    EXPECT_TRUE(o.Odwrotnie);
  }
  EXPECT_NEAR(osie[7].T, (30.0f + 35.0f) / 30.0f, 1e-4);
  EXPECT_EQ(srk.FIzolacje[0].Osie, 8);
  // The entry speed is capped at the train's maximum; pc2 marks the train.
  EXPECT_EQ(srk.FSklady[n].Vmax, 120.0f);
  EXPECT_EQ(srk.FSklady[n].Predkosc, 120.0f);
  EXPECT_EQ(srk.FSklady[n].PredkoscZadana, 80.0f);
  EXPECT_EQ(srk.FSklady[n].BezUwagiW5, 1);
  EXPECT_EQ(srk.FSklady[n].Oczekiwanie, "none");
  EXPECT_EQ(srk.FSklady[n].CzasAktywnosci, 1815000);
  EXPECT_EQ(srk.FSklady[n].RampaGotowosci, -3000);
  EXPECT_EQ(srk.WprowadzSklad("78", "A,4,1", "", "", "", false, false, false, false, 1, 0, 0, 0),
            -1);
}

TEST_F(Sklady, TrainsAroundALoop) {
  Czytaj(testy::UkladPetla());
  const float obwod = srk.FTory[0].Dlugosc + srk.FTory[1].Dlugosc + srk.FTory[2].Dlugosc +
                      srk.FTory[3].Dlugosc;
  // 20 axles, 95 m from the first to the last, wrap backwards over three joints.
  const int32_t n = Dodaj("P", "A,20,1", 1, 10);
  ASSERT_EQ(n, 0);
  const auto& osie = srk.FSklady[n].Osie;
  for (const TOs& o : osie) {
    EXPECT_EQ(o.Rodzaj, 1);
    EXPECT_NEAR(std::hypot(o.X, o.Y), 20.0f, 0.5f);
  }
  EXPECT_EQ(osie[0].Element, 1);
  EXPECT_EQ(osie[3].Element, 0);
  EXPECT_EQ(osie[19].Element, 2);
  EXPECT_GT(obwod, 95.0f);
  EXPECT_EQ(srk.FIzolacje[0].Osie, 20);
  EXPECT_EQ(srk.FSklady[n].CzasAktywnosci, 0);
}

TEST_F(Sklady, AxlesCrossASwitchBothWays) {
  Czytaj(testy::UkladRozjazd());
  // From track 1 backwards through branch A onto track 0.
  int32_t n = Dodaj("1", "A,8,1", 1, 4, false, 20);
  ASSERT_EQ(n, 0);
  const auto& a = srk.FSklady[n].Osie;
  EXPECT_EQ(a[0].Rodzaj, 1);
  EXPECT_EQ(a[0].Element, 1);
  EXPECT_EQ(a[1].Rodzaj, 2);
  EXPECT_EQ(a[1].Element, 0);
  EXPECT_NEAR(a[1].X, 29.0f, 1e-3);
  EXPECT_NEAR(a[1].T, 29.0f / 30.0f, 1e-4);
  EXPECT_FALSE(a[1].Odwrotnie);
  EXPECT_EQ(a[7].Rodzaj, 1);
  EXPECT_EQ(a[7].Element, 0);
  EXPECT_NEAR(a[7].X, -1.0f, 1e-3);
  EXPECT_EQ(srk.FIzolacje[1].Osie, 6);
  // Leaving the switch at its common point reports the passage (against the switch: -|v|).
  ASSERT_EQ(przejazdy.size(), 1u);
  EXPECT_EQ(przejazdy[0].first, 0);
  EXPECT_EQ(przejazdy[0].second, -20.0f);
  // From track 0 forwards into the switch: placed on branch A whatever the blade.
  srk.FZwrotnice[0].Polozenie = 0.5f;
  przejazdy.clear();
  n = Dodaj("2", "A,2,1", 0, 35, true, 10);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(srk.FSklady[n].Osie[0].Rodzaj, 2);
  EXPECT_NEAR(srk.FSklady[n].Osie[0].X, 5.0f, 1e-3);
  EXPECT_EQ(srk.FSklady[n].Osie[1].Rodzaj, 2);
  EXPECT_NEAR(srk.FSklady[n].Osie[1].X, 10.0f, 1e-3);
  // Each axle entering at the common point reports the passage (along the switch: +|v|).
  EXPECT_EQ(przejazdy, (std::vector<std::pair<int32_t, float>>{{0, 10.0f}, {0, 10.0f}}));
  // From the track beyond branch B back onto branch B.
  n = Dodaj("3", "A,2,1", 2, 2);
  EXPECT_EQ(srk.FSklady[n].Osie[1].Rodzaj, 3);
  EXPECT_NEAR(srk.FSklady[n].Osie[1].Y, 3.0f, 0.1f);
}

TEST_F(Sklady, RemovalMovesTheLastTrainAndRenumbers) {
  Czytaj(testy::UkladProsty());
  for (int i = 0; i < 5; ++i) ASSERT_EQ(Dodaj(std::to_string(i), "A,2,1", 1, 5 + 6 * i), i);
  EXPECT_EQ(srk.FIzolacje[1].Osie, 10);
  zmianyIt.clear();
  srk.UsunSklad(2);
  EXPECT_EQ(numery, (std::vector<std::pair<int32_t, int32_t>>{{2, -1}, {4, 2}}));
  EXPECT_EQ(srk.LiczbaSkladow(), 4);
  EXPECT_EQ(srk.NazwaSkladu(2), "4");
  EXPECT_EQ(srk.FIzolacje[1].Osie, 8);
  numery.clear();
  srk.UsunSklad(3);
  EXPECT_EQ(numery, (std::vector<std::pair<int32_t, int32_t>>{{3, -1}}));
  srk.UsunSklad(7);
  srk.UsunSklad(-1);
  EXPECT_EQ(srk.LiczbaSkladow(), 3);
  EXPECT_TRUE(zmianyIt.empty());
  while (srk.LiczbaSkladow() > 0) srk.UsunSklad(0);
  EXPECT_EQ(srk.FIzolacje[1].Osie, 0);
  ASSERT_EQ(zmianyIt.size(), 1u);
  EXPECT_EQ(zmianyIt[0], std::make_pair(1, true));
}

TEST_F(Sklady, FindingByName) {
  Czytaj(testy::UkladProsty());
  Dodaj("12", "ST44-1234,6,1", 1, 5);
  Dodaj("112", "EU07,4,1", 1, 15);
  EXPECT_EQ(srk.ZnajdzSklad("12"), 0);
  EXPECT_EQ(srk.ZnajdzSklad("112"), 1);
  srk.ZmienNazweSkladu(0, "3120");
  EXPECT_EQ(srk.ZnajdzSklad("12"), 1);  // both contain it: the higher index wins
  EXPECT_EQ(srk.ZnajdzSklad("st44-1234"), 0);  // a vehicle, its driver suffix left out
  EXPECT_EQ(srk.ZnajdzSklad("eu0"), 1);
  EXPECT_EQ(srk.ZnajdzSklad("999"), -1);
  EXPECT_EQ(srk.ZnajdzSklad(""), -1);
  srk.ZmienNazweSkladu(1, "Łódź Kaliska");
  EXPECT_EQ(srk.ZnajdzSklad("ŁÓDŹ KALISKA"), 1);
  EXPECT_TRUE(srk.IstniejeSklad("łódź kaliska"));
  EXPECT_FALSE(srk.IstniejeSklad("łódź"));
  // The radio finds only trains with a driver, by driving vehicles.
  Dodaj("W1", "wagon,4,0", 2, 25);
  EXPECT_EQ(srk.ZnajdzSklad("wagon"), 2);
  EXPECT_EQ(srk.ZnajdzSkladRadio("wagon"), -1);
  EXPECT_EQ(srk.ZnajdzSkladRadio("EU07"), 1);
}

TEST_F(Sklady, DriversGetTheirSuffixAndOrdersAreNumbered) {
  Czytaj(testy::UkladProsty());
  const int32_t n = Dodaj("1", "SM42-101,4,1,wagon,4,0", 1, 25);
  const std::string& lok = srk.FSklady[n].Pojazdy[0];
  EXPECT_EQ(TSRK::NazwaPojazdu(lok), "SM42-101");
  EXPECT_NE(lok.find('|'), std::string::npos);
  EXPECT_EQ(srk.FSklady[n].Pojazdy[1], "wagon");
  EXPECT_EQ(srk.FSklady[n].Vmax, 90.0f);

  std::string nowa, nazwisko, odp;
  int32_t numer = 0;
  TSRK::MaszynistaRozkaz("SU45|5;10;20;30", 0, nowa, nazwisko, numer, odp);
  EXPECT_EQ(nowa, "SU45|5;11;20;30");
  EXPECT_EQ(numer, 11);
  EXPECT_FALSE(nazwisko.empty());
  EXPECT_EQ(odp, ". Maszynista " + nazwisko + ", numer rozkazu 11.");
  TSRK::MaszynistaRozkaz("SU45|5;10;100;30", 1, nowa, nazwisko, numer, odp);
  EXPECT_EQ(numer, 1);
  EXPECT_EQ(nowa, "SU45|5;10;1;30");
  TSRK::MaszynistaRozkaz("SU45|999;1;2;3", 7, nowa, nazwisko, numer, odp);
  EXPECT_EQ(nowa, "SU45|292;1;2;3");
  EXPECT_EQ(numer, -1);
  EXPECT_EQ(odp, ".");
  // The suffix starts at the first "|" met after three ";" counted from the end.
  EXPECT_EQ(TSRK::NazwaPojazdu("A|B;1|2;3;4"), "A");
  EXPECT_EQ(TSRK::NazwaPojazdu("A|x|1;2;3;4"), "A|x");
  EXPECT_EQ(TSRK::NazwaPojazdu("A|1;2"), "A|1;2");
  // Every surname of the table is there.
  for (int idx = 0; idx < 293; ++idx) {
    TSRK::MaszynistaRozkaz("X|" + std::to_string(idx) + ";1;1;1", 2, nowa, nazwisko, numer, odp);
    EXPECT_FALSE(nazwisko.empty()) << idx;
  }
}

TEST_F(Sklady, MaximumSpeedFromClassesAndTags) {
  Czytaj(testy::UkladProsty());
  struct P {
    const char* sklad;
    float vmax;
  } przypadki[] = {{"wagon,4,0", 120}, {"SM42,4,1", 90}, {"SM42,4,1,x[vm=70],4,0", 70},
                   {"EU07,4,1,x[vm=0],4,0", 120}, {"SM04,4,1,Ty2,4,0", 30},
                   {"y[vm=45,4,0", 45}};
  for (const P& p : przypadki) {
    const int32_t n = Dodaj("1", p.sklad, 1, 25);
    ASSERT_GE(n, 0);
    EXPECT_EQ(srk.FSklady[n].Vmax, p.vmax) << p.sklad;
    srk.UsunSklad(n);
  }
}

TEST_F(Sklady, AccessorsAndTheirOutOfRangeAnswers) {
  Czytaj(testy::UkladProsty());
  const int32_t n = Dodaj("1", "A,2,1,B,2,0", 1, 25, false, -30);
  float x = -1, y = -1;
  srk.PozycjaSkladu(x, y, n, 4);  // 4 axles: the mean of axles 1 and 2
  EXPECT_NEAR(x, 117.5f, 1e-3);
  srk.PozycjaSkladu(x, y, n, 1);
  EXPECT_NEAR(x, 110.0f, 1e-3);
  srk.FSklady[n].RampaKierunku = -5;
  srk.PozycjaSkladu(x, y, n, 2);
  EXPECT_NEAR(x, 110.0f, 1e-3);
  srk.PozycjaSkladu(x, y, n, 3);
  EXPECT_NEAR(x, 125.0f, 1e-3);
  x = y = -7;
  srk.PozycjaSkladu(x, y, 5, 0);
  EXPECT_EQ(x, -7.0f);
  EXPECT_EQ(srk.PredkoscSkladu(n), 30.0f);
  EXPECT_TRUE(srk.SkladZMaszynista(n));
  EXPECT_FALSE(srk.TestSkladuB(n));
  EXPECT_FALSE(srk.SygnalKoncaPociagu(n));
  srk.FSklady[n].RampaGotowosci = 2000;
  EXPECT_TRUE(srk.TestSkladuB(n));
  srk.UstawOpisSkladu(n, "1,2", 0.25f, "S1");
  EXPECT_EQ(srk.FSklady[n].Postoje, "1,2");
  EXPECT_EQ(srk.FSklady[n].Oczekiwanie, "S1");
  srk.ZmienNazweSkladu(n, "55");
  EXPECT_GE(srk.FSklady[n].OdlPoOdprzegu, 8000);
  EXPECT_LT(srk.FSklady[n].OdlPoOdprzegu, 15000);
  EXPECT_FALSE(srk.SkladUkryty(n));
  EXPECT_FALSE(srk.TorUkryty(2));
  EXPECT_TRUE(srk.SkladUkryty(9));
  EXPECT_TRUE(srk.TorUkryty(9));
  EXPECT_TRUE(srk.TorUkryty(-1));
  EXPECT_EQ(srk.DlugoscToru(9), 0.0f);
  EXPECT_NEAR(srk.DlugoscToru(0), 100.0f, 1e-3);
  EXPECT_EQ(srk.NazwaSkladu(9), "");
  EXPECT_FALSE(srk.SkladZMaszynista(-1));
  EXPECT_EQ(srk.PredkoscSkladu(9), 0.0f);
  const int32_t w = srk.DodajSklad("2", "w,2,0", "", "", 2, 25, false, false, false, 0, 0, 0);
  EXPECT_TRUE(srk.SkladLuzny(w));
  srk.ZahamujOdprzeg(w);
  EXPECT_FALSE(srk.SkladLuzny(w));
  srk.ZahamujOdprzeg(99);
  srk.ZmienNazweSkladu(99, "x");
  srk.WkolejSklad(99);
}

TEST_F(Sklady, ReRailingPutsEveryAxleBackAndKeepsCircuitCounts) {
  Czytaj(testy::UkladProsty());
  const int32_t n = Dodaj("1", "A,4,1,B,2,0", 1, 25);
  ASSERT_EQ(n, 0);
  // Throw the whole train off the track beside track 2.
  TTrain& s = srk.FSklady[n];
  int k = 0;
  for (TOs& o : s.Osie) {
    o.Rodzaj = 0;
    o.T = -1;
    o.X = 155.0f - 5.0f * k++;
    o.Y = 2.0f;
    o.Kat = 0.0f;
  }
  s.Wykolejony = true;
  srk.FIzolacje[1].Osie = 0;
  zmianyIt.clear();
  srk.WkolejSklad(n);
  for (const TOs& o : s.Osie) EXPECT_NE(o.Rodzaj, 0);
  EXPECT_FALSE(s.Wykolejony);
  EXPECT_EQ(SumaOsi(), 6);
  // The train steps 5 m away and back when nothing is near it.
  EXPECT_NEAR(s.Osie[2].X, 145.0f, 0.6f);
  srk.UsunSklad(n);
  EXPECT_EQ(SumaOsi(), 0);
}

TEST_F(Sklady, ReRailingMovesAwayFromAnotherTrain) {
  Czytaj(testy::UkladProsty());
  Dodaj("stoi", "A,2,1", 1, 10);  // axles at x = 110 and 105
  const int32_t n = Dodaj("1", "B,2,1", 2, 10);
  TTrain& s = srk.FSklady[n];
  // Knock it off right on top of the other train.
  for (TOs& o : s.Osie) {
    o.Rodzaj = 0;
    o.X = 108.0f;
    o.Y = 0.5f;
  }
  s.Osie[1].X = 103.0f;
  srk.FIzolacje[2].Osie = 0;
  srk.WkolejSklad(n);
  const auto& inny = srk.FSklady[0].Osie;
  for (const TOs& o : s.Osie) {
    EXPECT_EQ(o.Rodzaj, 1);
    for (const TOs& p : inny) EXPECT_GT(std::hypot(o.X - p.X, o.Y - p.Y), 4.9f);
  }
  EXPECT_EQ(SumaOsi(), 4);
}

// Re-railing searches a track a metre at a time, but no more than ten thousand points on one
// track: on a 90 km track it still finds the stretch nearest to the train.
TEST_F(Sklady, ReRailingOnAVeryLongTrackLandsNearTheTrain) {
  Czytaj({"track 0 0 30000 0 60000 0 90000 0 0 -1 0 0"});
  const int32_t n = Dodaj("1", "A,2,1", 0, 100);
  ASSERT_EQ(n, 0);
  TTrain& s = srk.FSklady[n];
  for (TOs& o : s.Osie) {
    o.Rodzaj = 0;
    o.X = 45003.0f;
    o.Y = 4.0f;
    o.Kat = 0.0f;
  }
  srk.WkolejSklad(n);
  for (const TOs& o : s.Osie) {
    EXPECT_EQ(o.Rodzaj, 1);
    EXPECT_NEAR(o.Y, 0.0f, 0.01f);
  }
  // The anchor lands within half a sampling step (4.5 m) of the nearest point; the other axle
  // stands 5 m from it, and the clearance steps move the train by 5 m at most.
  EXPECT_NEAR(s.Osie[0].X, 45003.0f, 15.0f);
}

}  // namespace
}  // namespace lumo
