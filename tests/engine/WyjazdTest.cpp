// Trains leaving at the line boundaries: the consist text, the transfer text, the events and the
// compaction of the train table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "JazdaUklady.h"
#include "engine/TSRK.h"

namespace lumo {
namespace {

using testy::SilnikTest;

TEST(TekstPrzekazania, TextFieldsAndCheckNumber) {
  const std::pair<const char*, const char*> pola[] = {
      {"", "none"}, {"A B_C", "A_B\\_C"}, {"__", "\\_\\_"}, {"1234", "1234"}};
  for (const auto& [z, na] : pola) EXPECT_EQ(TSRK::PoleTekstowe(z), na) << z;
  const std::pair<uint64_t, const char*> liczby[] = {
      {2000, "1000"}, {2007, "007"}, {1000, "1000"}, {0, "000"}, {42, "042"}, {5512, "512"}};
  for (const auto& [suma, tekst] : liczby) EXPECT_EQ(TSRK::LiczbaKontrolna(suma), tekst) << suma;
}

TEST(TekstPrzekazania, WholeLineSumsTheSingleByteCodes) {
  TTrain s;
  s.Nazwa = "A B_C";
  s.OdlegloscWGranicy = 1.25f;
  s.Stan = 2;
  s.Predkosc = 12.5f;
  s.PredkoscZadana = 3.0f;
  s.Pojazdy = {"Śląsk"};
  s.OsiePojazdow = {4};
  s.RodzajePojazdow = {1};
  // "Śląsk" counts three single-byte letters of code page 1250, not its UTF-8 bytes.
  EXPECT_EQ(TSRK::TekstPrzekazania(s, 7),
            "pc1 A_B\\_C 7 1.25 2 12.5 3 0 -1 0"
            " 0 0"
            " 0 0 0 0 0 0 0 0"
            " 0 0 0 0"
            " none none none"
            " 0 0 0 -1 0 0"
            " 0 0"
            " 1 4 1 Śląsk"
            " 901 pc5");
}

struct Przyjazd {
  int32_t n;
  std::string num, sett;
};

class Wyjazd : public SilnikTest {
 protected:
  void SetUp() override {
    SilnikTest::SetUp();
    srk.OnPrzyjazd = [this](TSRK*, int32_t n, const std::string& num, const std::string& sett) {
      zdarzenia.push_back("przyjazd " + std::to_string(n) + " " + num);
      przyjazdy.push_back({n, num, sett});
    };
    srk.OnZmianaNrSk = [this](TSRK*, int32_t z, int32_t na) {
      zdarzenia.push_back(std::to_string(z) + "->" + std::to_string(na));
    };
    srk.OnZmianaIt = [this](TSRK*, int32_t n, bool wolny) {
      if (wolny) wolne.push_back(n);
    };
  }
  // A train standing on the exit boundary track 3, its vehicles in the order given, running out
  // forwards (vehicle 0 first) or backwards (the last vehicle first).
  int32_t NaGranicy(const std::string& nazwa, bool wstecz) {
    return srk.DodajSklad(nazwa, "Lok,4,1,W1,4,0,W2,2,0", "", "", 3, wstecz ? 230 : 280, wstecz,
                          false, false, wstecz ? -30 : 30, wstecz ? -30 : 30, -1);
  }
  std::vector<std::string> zdarzenia;
  std::vector<Przyjazd> przyjazdy;
  std::vector<int32_t> wolne;
};

TEST_F(Wyjazd, APlainBoundaryReportsTheVehiclesInTheOrderTheyRunAndFreesTheCircuit) {
  for (bool wstecz : {false, true}) {
    Wczytaj(testy::UkladLinii());
    przyjazdy.clear();
    wolne.clear();
    ASSERT_EQ(NaGranicy("A", wstecz), 0);
    const std::vector<std::string> p = S().Pojazdy;
    ASSERT_TRUE(Az([&] { return srk.LiczbaSkladow() == 0; }, 2));
    ASSERT_EQ(przyjazdy.size(), 1u);
    EXPECT_EQ(przyjazdy[0].n, 1);
    EXPECT_EQ(przyjazdy[0].num, "A");
    const std::string lok = p[0] + ",4,1";
    EXPECT_EQ(przyjazdy[0].sett, wstecz ? "W2,2,0,W1,4,0," + lok : lok + ",W1,4,0,W2,2,0");
    EXPECT_EQ(srk.FIzolacje[3].Osie, 0);
    EXPECT_EQ(wolne, std::vector<int32_t>{3});

    // The neighbour sends the same consist back in: the same vehicles, the driver kept.
    const int32_t z = srk.WprowadzSklad("B", przyjazdy[0].sett, "", "", "", false, false, false,
                                        false, 0, 0, 0, -1);
    ASSERT_EQ(z, 0);
    std::vector<std::string> oczekiwane = p;
    if (wstecz) std::reverse(oczekiwane.begin(), oczekiwane.end());
    EXPECT_EQ(S().Pojazdy, oczekiwane);
  }
}

TEST_F(Wyjazd, ALeavingTrainIsRenumberedAwayBeforeItIsHandedOver) {
  Wczytaj(testy::UkladLinii());
  ASSERT_EQ(srk.DodajSklad("X", "W,4,0", "", "", 2, 100, false, false, false, 0, 0, -1), 0);
  ASSERT_EQ(NaGranicy("A", false), 1);
  ASSERT_EQ(srk.DodajSklad("Z", "W,4,0", "", "", 2, 300, false, false, false, 0, 0, -1), 2);
  PodKrok();
  EXPECT_EQ(zdarzenia, (std::vector<std::string>{"1->-1", "2->1", "przyjazd 1 A"}));
  ASSERT_EQ(srk.LiczbaSkladow(), 2);
  EXPECT_EQ(srk.NazwaSkladu(1), "Z");

  // The only train leaves: a single renumbering.
  Wczytaj(testy::UkladLinii());
  zdarzenia.clear();
  ASSERT_EQ(NaGranicy("A", true), 0);
  PodKrok();
  EXPECT_EQ(zdarzenia, (std::vector<std::string>{"0->-1", "przyjazd 1 A"}));
}

TEST_F(Wyjazd, OfTwoTrainsLeavingTogetherTheOneMovedIntoTheFreedSlotLeavesInTheNextSubStep) {
  Wczytaj(testy::UkladLinii());
  // A runs out over the entry boundary (track 0 runs back to x = 0), C over the exit boundary.
  ASSERT_EQ(srk.DodajSklad("A", "W,4,0", "", "", 0, 290, false, false, false, 20, 0, -1), 0);
  ASSERT_EQ(srk.DodajSklad("B", "W,4,0", "", "", 2, 100, false, false, false, 0, 0, -1), 1);
  ASSERT_EQ(srk.DodajSklad("C", "W,4,0", "", "", 3, 290, false, false, false, 20, 0, -1), 2);
  PodKrok();
  EXPECT_EQ(zdarzenia, (std::vector<std::string>{"0->-1", "2->0", "przyjazd 0 A"}));
  EXPECT_EQ(srk.NazwaSkladu(0), "C");
  zdarzenia.clear();
  PodKrok();
  EXPECT_EQ(zdarzenia, (std::vector<std::string>{"0->-1", "1->0", "przyjazd 1 C"}));
  EXPECT_EQ(srk.NazwaSkladu(0), "B");
}

TEST_F(Wyjazd, ALinkedBoundaryWritesItsTransferTextOrHandsTheTrainOverPlainly) {
  std::vector<std::string> uklad = testy::UkladLinii();
  uklad[5] = "boundary 3 7 0";
  std::vector<std::string> teksty;
  for (bool odbiorca : {true, false}) {
    Wczytaj(uklad);
    przyjazdy.clear();
    srk.OnPrzyjazdMulti = nullptr;
    if (odbiorca)
      srk.OnPrzyjazdMulti = [&](TSRK*, int32_t n, const std::string& t) {
        EXPECT_EQ(n, 1);
        teksty.push_back(t);
      };
    ASSERT_EQ(NaGranicy("Os 12_3", false), 0);
    S().Odstep = 5;
    ASSERT_TRUE(Az([&] { return srk.LiczbaSkladow() == 0; }, 2));
    if (odbiorca) {
      ASSERT_EQ(teksty.size(), 1u);
      EXPECT_EQ(teksty[0].rfind("pc1 Os_12\\_3 7 ", 0), 0u) << teksty[0];
      // The driver's warning after the line was given ("BezUwagiW5") is the last flag.
      EXPECT_NE(teksty[0].find(" 0 0 0 0 0 0 0 1 "), std::string::npos) << teksty[0];
      EXPECT_EQ(teksty[0].substr(teksty[0].size() - 4), " pc5");
      EXPECT_TRUE(przyjazdy.empty());
    } else {
      // Nobody takes the transfer text: the train is not lost, it goes over as at a plain boundary.
      ASSERT_EQ(przyjazdy.size(), 1u);
      EXPECT_EQ(przyjazdy[0].n, 1);
      EXPECT_EQ(przyjazdy[0].num, "Os 12_3");
    }
  }
}

TEST_F(Wyjazd, AMarkThatNamesNoBoundaryRemovesTheTrainWithoutAHandOver) {
  Wczytaj(testy::UkladLinii());
  ASSERT_EQ(srk.DodajSklad("A", "W,4,0", "", "", 2, 100, false, false, false, 0, 0, -1), 0);
  S().Granica = 9;
  PodKrok();
  EXPECT_EQ(srk.LiczbaSkladow(), 0);
  EXPECT_TRUE(przyjazdy.empty());
  EXPECT_EQ(zdarzenia, std::vector<std::string>{"0->-1"});
  EXPECT_EQ(srk.FIzolacje[2].Osie, 0);
}

}  // namespace
}  // namespace lumo
