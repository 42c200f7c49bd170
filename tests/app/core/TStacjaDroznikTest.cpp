// The crossing-keeper post through the host on the built-in scenario: stepped by the main
// procedure, its barriers and road signals worked in the engine, its detectors fed by the engine's
// EON zones at the crossing, and what the keeper says handed to the telephone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Stanowisko.h"
#include "comms/ObslugaPosterunkuD.h"
#include "engine/TSRK.h"
#include "posts/TBLC.h"
#include "posts/TPostD.h"

namespace lumo {
namespace {

constexpr int32_t Rogatki[] = {2, 3, 4, 5};
constexpr int32_t SygnalizatoryDrogowe[] = {4, 5, 6, 7};

class Droznik : public Stanowisko {
 protected:
  void SetUp() override {
    Stanowisko::SetUp();
    Utworz();
    stacja->PrzedstawSieD = [this](const TWypowiedzD& w) { mowa.push_back(w); };
  }
  TPostD& p() { return *stacja->PostSKPTW; }
  TSRK& srk() { return *stacja->SRK1; }
  void Czekaj(int ms) {
    for (int t = 0; t < ms; t += 10) Tick();
  }
  // Ticks until the log holds the text; false when it did not come within `ms`.
  bool CzekajNaLog(const std::string& tekst, int ms) {
    for (int t = 0; t < ms; t += 10) {
      if (WLogu(tekst)) return true;
      Tick();
    }
    return WLogu(tekst);
  }
  bool WszystkieRogatki(bool zamkniete) {
    for (int32_t r : Rogatki)
      if (srk().StanRg(r) != zamkniete) return false;
    return true;
  }
  bool SygnalizatorySwieca() {
    for (int32_t s : SygnalizatoryDrogowe) {
      bool a = false, b = false;
      srk().StanSygnDrog(s, a, b);
      if (!a && !b) return false;
    }
    return true;
  }
  // The track of line track `y` (0 or 5) that ends where the keeper's zone begins.
  int32_t TorPrzedStrefa(float y) {
    const TOdcinek& strefa = srk().FTory[srk().FEony[y == 0 ? 1 : 2].Tor];
    for (size_t i = 0; i < srk().FTory.size(); ++i) {
      const TOdcinek& t = srk().FTory[i];
      if (t.Y3 == y && std::abs(t.X3 - strefa.X0) < 0.01f && t.X0 < t.X3) return static_cast<int32_t>(i);
    }
    return -1;
  }
  // The track of line track `y` that begins where the keeper's zone ends (towards Wilamowice).
  int32_t TorZaStrefa(float y) {
    const TOdcinek& strefa = srk().FTory[srk().FEony[y == 0 ? 1 : 2].Tor];
    for (size_t i = 0; i < srk().FTory.size(); ++i) {
      const TOdcinek& t = srk().FTory[i];
      if (t.Y0 == y && std::abs(t.X0 - strefa.X3) < 0.01f && t.X0 < t.X3) return static_cast<int32_t>(i);
    }
    return -1;
  }
  std::vector<TWypowiedzD> mowa;
};

TEST_F(Droznik, PostIsTheStationsKeeperWithItsCrossing) {
  EXPECT_EQ(p().Tory(), "1,2");
  EXPECT_EQ(p().FRogatkiP, (std::vector<std::vector<int32_t>>{{2, 3}}));
  EXPECT_EQ(p().FRogatkiL, (std::vector<std::vector<int32_t>>{{4, 5}}));
  EXPECT_EQ(p().FSygnD, (std::vector<std::vector<int32_t>>{{4, 5, 6, 7}}));
  EXPECT_FALSE(p().FJestSemOds);
  // Events the post leaves unwired keep the keeper silent there.
  EXPECT_FALSE(p().OnTelPrzejechalN);
  EXPECT_FALSE(p().OnBLSKPP);
  EXPECT_FALSE(p().OnTelCoZ);
  EXPECT_FALSE(p().OnTelZamkniety);
  EXPECT_TRUE(p().OnTelPrzejechalP);
  EXPECT_TRUE(p().OnBLSKPN);
}

// A departure towards Wilamowice announced to the keeper a minute ahead: he closes his crossing in
// the engine before the train comes, reports the train passing with its end-of-train signal (trains
// on track 1 are announced by telephone), and opens again.
TEST_F(Droznik, DepartureAnnouncedClosesTheCrossingBeforeTheTrainAndOpensAfterIt) {
  p().TelTZP("1", true, 0);
  p().DodajPociagP("12345", "1", 1.0f, true);
  Czekaj(5000);
  ASSERT_FALSE(mowa.empty());
  EXPECT_TRUE(mowa.back().Powtorzenie);  // the keeper acknowledges
  ASSERT_TRUE(CzekajNaLog("12345 dojeżdża do posterunku", 60000));
  EXPECT_TRUE(WLogu("Zamykanie przejazdu 0"));
  Czekaj(100);
  EXPECT_TRUE(SygnalizatorySwieca());
  EXPECT_FALSE(WszystkieRogatki(true));
  // The second barriers go down 16 s after the road signals came on, in their 6 s.
  Czekaj(21000);
  EXPECT_FALSE(WszystkieRogatki(true));
  Czekaj(1200);
  EXPECT_TRUE(WszystkieRogatki(true));

  EXPECT_TRUE(p().ListaTorow[0].TZP);
  const int32_t tor = TorPrzedStrefa(0);
  ASSERT_GE(tor, 0);
  ASSERT_GE(srk().DodajSklad("12345", "SM42-111,4,1", "", "", tor, 150, false, false, false, 40, 40, -1), 0);
  mowa.clear();
  ASSERT_TRUE(CzekajNaLog("12345 przejechał", 60000));
  EXPECT_TRUE(WLogu("Eon1-Skp"));
  EXPECT_TRUE(p().FListaP.empty());
  EXPECT_TRUE(srk().SygnalKoncaPociagu(srk().ZnajdzSklad("12345")));
  ASSERT_EQ(mowa.size(), 1u);
  EXPECT_EQ(mowa[0].Kod, "przyjzskp");
  EXPECT_EQ(mowa[0].Numer, "12345");
  EXPECT_TRUE(mowa[0].F1 && mowa[0].F2);

  ASSERT_TRUE(CzekajNaLog("Otwieranie przejazdu 0", 60000));
  Czekaj(6100);
  EXPECT_TRUE(WszystkieRogatki(false));
  Czekaj(2000);
  EXPECT_FALSE(SygnalizatorySwieca());
}

// A train that has shown its end-of-train signal long enough passes in silence on a track where
// trains are not announced by telephone.
TEST_F(Droznik, TrainWithItsEndSignalPassesUnreported) {
  p().DodajPociagP("777", "1", 0.0f, false);
  Czekaj(23000);
  const int32_t tor = TorPrzedStrefa(0);
  ASSERT_GE(tor, 0);
  ASSERT_GE(srk().DodajSklad("777", "SM42-111,4,1", "", "", tor, 150, false, false, false, 40, 40, -1), 0);
  ASSERT_TRUE(CzekajNaLog("777 przejechał", 60000));
  EXPECT_TRUE(srk().SygnalKoncaPociagu(srk().ZnajdzSklad("777")));
  for (const TWypowiedzD& w : mowa) EXPECT_NE(w.Kod.rfind("przyj", 0), 0u) << w.Kod;
}

// An arrival from Wilamowice passes the keeper in his direction N: in silence on the telephone, but
// with his end-of-train report to the line block of track 1.
TEST_F(Droznik, ArrivalPassingReportsItsEndSignalToTheLineBlock) {
  p().DodajPociagN("888", "1", 0.0f, false);
  Czekaj(23000);
  const int32_t tor = TorZaStrefa(0);
  ASSERT_GE(tor, 0);
  ASSERT_GE(srk().DodajSklad("888", "SM42-111,4,1", "", "", tor, 100, true, false, false, 40, 40, -1), 0);
  ASSERT_TRUE(CzekajNaLog("888 przejechał", 60000));
  EXPECT_TRUE(p().FListaN.empty());
  for (const TWypowiedzD& w : mowa) EXPECT_NE(w.Kod.rfind("przyj", 0), 0u) << w.Kod;
  ASSERT_TRUE(srk().SygnalKoncaPociagu(srk().ZnajdzSklad("888")));
  EXPECT_TRUE(CzekajNaLog("blc1lskp", 11000));
  EXPECT_FALSE(WLogu("blc2lskp"));
}

TEST_F(Droznik, KeeperAnswersARingAndHangsUp) {
  p().Dzwon();
  Czekaj(6000);
  ASSERT_EQ(mowa.size(), 1u);
  EXPECT_EQ(mowa[0].Kod, "sluch");
  EXPECT_EQ(mowa[0].Nazwa, "Posterunek SKP");
  EXPECT_EQ(mowa[0].Nazwisko, p().NazwiskoDyzurnego());
  EXPECT_TRUE(mowa[0].Otwiera);
  p().RozpocznijRozmowe();
  p().TelKoniec();
  Czekaj(4100);
  ASSERT_EQ(mowa.size(), 2u);
  EXPECT_EQ(mowa[1].Kod, "koniec");
  EXPECT_EQ(p().FKoniec, -2);
}

// With "no goodbye on the telephone" the keeper hangs up without a word; nothing else changes.
TEST_F(Droznik, KeeperHangsUpSilentlyWithoutGoodbyes) {
  stacja->Ustawienia.BezTelKoniec = true;
  p().Dzwon();
  Czekaj(6000);
  p().RozpocznijRozmowe();
  p().TelKoniec();
  Czekaj(4100);
  ASSERT_EQ(mowa.size(), 1u);
  EXPECT_EQ(mowa[0].Kod, "sluch");
  EXPECT_EQ(p().FKoniec, -2);
}

TEST_F(Droznik, FaultOfTheCrossingIsReportedAtTheCheck) {
  srk().UsterkaRg2(3);
  p().ZamknijPrzejazd();
  Czekaj(16000 + 18000 + 100);
  bool zgloszona = false;
  for (const TWypowiedzD& w : mowa) zgloszona = zgloszona || w.Kod == "awrrgsd";
  EXPECT_TRUE(zgloszona);
  EXPECT_TRUE(p().FAwariaZgloszona);
}

}  // namespace
}  // namespace lumo
