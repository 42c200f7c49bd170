// The level crossing at km 69.708, its monitoring panel and the station's edges, through the host
// on the built-in scenario with a fake clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Stanowisko.h"
#include "comms/ObslugaPrzejazdu.h"
#include "engine/TSRK.h"
#include "interlocking/Krawedzie.h"
#include "interlocking/StanUZK.h"
#include "interlocking/TZaleznosci.h"
#include "panel/Pulpit.h"
#include "planview/Kolory.h"
#include "planview/Plan.h"
#include "planview/SygnalyDrogowe.h"
#include "platform/Canvas.h"
#include "platform/Czas.h"
#include "posts/TBLC.h"
#include "posts/TPostR.h"
#include "posts/TSSP.h"

namespace lumo {
namespace {

class Przejazd : public Stanowisko {
 protected:
  void SetUp() override {
    Stanowisko::SetUp();
    Utworz();
  }
  TSRK& E() { return *stacja->SRK1; }
  TSSP& K() { return *stacja->KM_69_708; }
  TStanUZK& U() { return *stacja->StanUZK; }
  TPulpit& P() { return *stacja->erp5p; }
  void Czekaj(int ms) {
    for (int t = 0; t < ms; t += 10) Tick();
  }
  int32_t MsSym() const { return MsDoby(stacja->SRK1->Czas()); }
  bool SwiecS(int n) { return P().LampyS()[n].stan % 2 != 0; }
  bool SdWlaczony(int n) { return E().FSygnalizacjeDrogowe[n].ZalA; }
};

// A train on track 1 towards the station: the first sensor with positive speed switches road
// signals 8 and 9 on, the terrain view shows them flashing, and they go dark 5 s after the last
// axle has passed the crossing sensor 14 (1 ms after the warning ends).
TEST_F(Przejazd, TrainOverTrack1SwitchesRoadSignals) {
  // Each axle over a sensor, with the simulated time it passed.
  std::vector<std::pair<int32_t, float>> osie12;
  int32_t ostatnia14 = -1;
  auto dalej = E().OnCzujnik;
  E().OnCzujnik = [&](TSRK* e, int32_t n, float v) {
    if (n == 12) osie12.push_back({MsSym(), v});
    if (n == 14) ostatnia14 = MsSym();
    dalej(e, n, v);
  };
  // What the terrain view paints of the two road signals, tick by tick.
  std::vector<TKolor> lampy;
  stacja->OnRysujWidok = [&](TStacja*, const std::function<void(ICanvas&)>&) {
    TKanwaZapisujaca k(800, 800);
    TWidokPlanu w(k, -900, 2, 10, E().FCzas, false);
    RysujSygnalyDrogowe(w, E(), 0);
    lampy.clear();
    for (const auto& o : k.operacje)
      if (o.rodzaj == TKanwaZapisujaca::TRodzaj::Elipsa) lampy.push_back(o.pedzel.kolor);
  };

  const TCzujnik& c = E().FCzujniki[12];
  const float dl = E().DlugoscToru(c.Tor);
  const float poz = c.Odwrotnie ? c.T * dl + 100 : c.T * dl - 100;
  ASSERT_GE(E().DodajSklad("TEST", "SM42,4,1,węglarka,4,0", "", "", c.Tor, poz, c.Odwrotnie, false, false,
                           40, 40, -1),
            0);
  ASSERT_FALSE(SdWlaczony(8));
  int32_t wlaczone = -1;
  for (int ms = 0; ms < 60000 && wlaczone < 0; ms += 10) {
    Tick();
    if (E().FSygnalizacjeDrogowe[8].SwiatloA) wlaczone = MsSym();
  }
  ASSERT_GE(wlaczone, 0) << "road signals never came on";
  ASSERT_FALSE(osie12.empty());
  EXPECT_GT(osie12.front().second, 0.0f);
  EXPECT_TRUE(SdWlaczony(9));
  EXPECT_TRUE(K().Ostrzeganie());
  EXPECT_EQ(K().Tory[0].KierP, 1);
  EXPECT_TRUE(U().Sloty[0].K1[0] && U().Sloty[0].K1[1]) << "the monitoring heard of the lamps";
  // The next tick's painting shows them: four lamps, each red or grey as its flasher says; over
  // a second each lamp has been both. The device's report of the warning has reached the panel.
  Tick();
  EXPECT_TRUE(U().ostrzeganie);
  ASSERT_EQ(lampy.size(), 4u);
  std::vector<int> czerwone(4, 0);
  for (int i = 0; i < 100; ++i) {
    for (int l = 0; l < 4; ++l) {
      EXPECT_TRUE(lampy[l] == KoloryPlanu::Czerwien || lampy[l] == KoloryPlanu::Szary);
      czerwone[l] += lampy[l] == KoloryPlanu::Czerwien;
    }
    Tick();
  }
  for (int l = 0; l < 4; ++l) EXPECT_TRUE(czerwone[l] > 10 && czerwone[l] < 90) << l;

  // Run on until the device has stopped warning; the signals are commanded off in that step.
  int32_t koniec = -1;
  for (int ms = 0; ms < 300000 && koniec < 0; ms += 10) {
    Tick();
    if (!K().Ostrzeganie()) koniec = MsSym();
  }
  ASSERT_GE(koniec, 0) << "the warning never ended";
  ASSERT_GE(ostatnia14, 0);
  EXPECT_FALSE(SdWlaczony(8));
  EXPECT_FALSE(SdWlaczony(9));
  // 5000 ms of the crossing sensor's timer, then one more step for the 1-ms opening.
  EXPECT_GE(koniec - ostatnia14, 5000);
  EXPECT_LE(koniec - ostatnia14, 5020);
  Tick();
  for (TKolor k : lampy) EXPECT_EQ(k, KoloryPlanu::Szary);
  EXPECT_FALSE(U().ostrzeganie);
}

// 'K' at rest: lit, dark for 2 s once in every 120 s, each change clicking at x1.
TEST_F(Przejazd, PanelLampKDarkTwoSecondsEveryTwoMinutes) {
  std::vector<int32_t> zmiany;
  bool poprzednio = SwiecS(0);
  int ciemnoMs = 0;
  for (int ms = 0; ms < 240000; ms += 10) {
    Tick();
    const bool teraz = SwiecS(0);
    if (!teraz) ciemnoMs += 10;
    if (teraz != poprzednio) zmiany.push_back(ms);
    poprzednio = teraz;
  }
  ASSERT_EQ(zmiany.size(), 4u);
  EXPECT_EQ(ciemnoMs, 4000);
  EXPECT_EQ(zmiany[2] - zmiany[0], 120000);
  EXPECT_EQ(zmiany[1] - zmiany[0], 2000);
  EXPECT_TRUE(SwiecS(1)) << "'U' lit at rest";
}

// While the crossing warns, 'K' blinks with a 1200 ms period, lit for the first 600 ms counted
// from the phase taken at the warning's start.
TEST_F(Przejazd, PanelLampKBlinksWhileWarning) {
  Czekaj(100);
  K().Tory[0].w = 1;
  Czekaj(20);
  ASSERT_TRUE(U().ostrzeganie);
  for (int ms = 0; ms < 3600; ms += 10) {
    Tick();
    const int32_t m = MsDoby(E().Czas()) % 60000;
    EXPECT_EQ(SwiecS(0), (U().faza + m) % 1200 < 600) << m;
  }
}

// A fault: 'K' out at once; after 6 s 'U' out and 'LU' armed; after more than 120 s the bell
// rings until the bell switch is set; when the fault ends 'LU' counts one and the bell rings again
// until the switch is cleared. "W" acknowledges the fault and 'LW' counts when all is quiet.
TEST_F(Przejazd, PanelFaultArmsCountersAndRings) {
  Czekaj(100);
  K().UstawUstSys();
  Czekaj(20);
  ASSERT_TRUE(U().usterka);
  EXPECT_FALSE(SwiecS(0));
  Czekaj(5900);
  EXPECT_TRUE(SwiecS(1));
  Czekaj(100);
  EXPECT_FALSE(SwiecS(1));
  EXPECT_TRUE(P().Liczniki()[1].napiety);
  Czekaj(113900);
  EXPECT_EQ(stacja->GrajaceFale[11], 0);
  Czekaj(200);
  EXPECT_EQ(stacja->GrajaceFale[11], 1) << "more than 120 s of fault rings the bell";
  stacja->ObslugaPrzejazdu->WcisnietoERP(&P(), 3);  // "oD"
  Czekaj(20);
  EXPECT_EQ(stacja->GrajaceFale[11], 0);
  // "W" during the fault: 'LW' armed, the device reset, its system fault cleared.
  const int32_t lw = P().Liczniki()[0].wartosc, lu = P().Liczniki()[1].wartosc;
  stacja->ObslugaPrzejazdu->WcisnietoERP(&P(), 0);
  EXPECT_TRUE(P().Liczniki()[0].napiety);
  EXPECT_FALSE(K().UstSys());
  Czekaj(30);
  EXPECT_FALSE(U().usterka);
  EXPECT_EQ(stacja->GrajaceFale[11], 1) << "the switch set with no fault rings";
  stacja->ObslugaPrzejazdu->WcisnietoERP(&P(), 2);  // "wD"
  Czekaj(20);
  EXPECT_EQ(stacja->GrajaceFale[11], 0);
  EXPECT_NE(P().Liczniki()[1].wartosc, lu);
  EXPECT_NE(P().Liczniki()[0].wartosc, lw);
}

// The keyed corners of the panel take the button-face colour when the panel is prepared.
TEST_F(Przejazd, PanelCornersTakeButtonFace) {
  dekoduj = [](std::span<const uint8_t>) {
    Bitmap24 b(130, 240);
    b.Wypelnij(KolorRGB(0, 255, 128));
    for (int x = 0; x < 130; ++x) b.UstawPiksel(x, 120, KolorRGB(10, 10, 10));  // a bar between
    return std::optional<Bitmap24>(b);
  };
  Utworz();
  const Bitmap24& tlo = stacja->erp5p->Tlo();
  EXPECT_EQ(tlo.Piksel(1, 1), KolorPowierzchniPrzycisku);
  EXPECT_EQ(tlo.Piksel(121, 230), KolorPowierzchniPrzycisku);
  EXPECT_EQ(tlo.Piksel(5, 120), KolorRGB(10, 10, 10));
}

// A train leaving towards Testowo Zachodnie over detector 3: TestowoZ hears of slot 1 and BLC2Z
// of its end 2, with the log lines under "TZ"; detectors 1 and 2 log for the keeper.
TEST_F(Przejazd, BoundaryDetector3ReachesTestowoZAndBLC2Z) {
  stacja->Ustawienia.Logowanie = true;
  TKrawedzieStacji& kr = *stacja->Krawedzie;
  std::vector<int32_t> skp;
  kr.OnZmianaEONSKP = [&](int32_t tor, bool, bool, bool, bool, const std::string&) { skp.push_back(tor); };
  TBLC& b = *stacja->BLC2Z;
  Czekaj(100);
  skp.clear();
  ASSERT_EQ(b.Z[2], 0);
  // The end block's control pressed at Testowo Zachodnie: the occupied detector picks up W.
  b.dKo[2] = 1;
  kr.SRK1ZmianaEON(&E(), 3, true, true, false, true);  // the first half entered
  EXPECT_TRUE(WLogu("[TZ] Eon2-ZIt2"));
  EXPECT_EQ(b.W[2], 1);
  EXPECT_EQ(b.dKo[2], 0);
  EXPECT_EQ(stacja->TestowoZ->FTorySzlaku[1].EON, true);
  kr.SRK1ZmianaEON(&E(), 3, false, false, true, false);  // the first half left, the second not
  EXPECT_TRUE(WLogu("[TZ] Eon2-Stw2"));
  EXPECT_EQ(b.Z[2], 1);
  kr.SRK1ZmianaEON(&E(), 3, true, false, true, true);  // both free: only the station is told
  EXPECT_EQ(stacja->TestowoZ->FTorySzlaku[1].EON, false);
  kr.SRK1ZmianaEON(&E(), 2, true, true, true, true);
  EXPECT_TRUE(WLogu("[SKPTW] Eon2-Skp"));
  EXPECT_EQ(skp, std::vector<int32_t>{1});
}

// The siding's zone, detector 5: VEZUZU follows it on its slot 5, so that a train it sent and
// that has cleared its end lets it send the next one.
TEST_F(Przejazd, BoundaryDetector5ReachesVEZUZU) {
  stacja->Ustawienia.Logowanie = true;
  TKrawedzieStacji& kr = *stacja->Krawedzie;
  TTor& t = stacja->VEZUZU->FTorySzlaku.at(5);
  t.Tryb = 4;  // a train sent towards the station
  kr.SRK1ZmianaEON(&E(), 5, true, true, false, true);  // the first half entered
  EXPECT_TRUE(WLogu("[TM] Eon1-ZIt2"));
  EXPECT_TRUE(t.EON);
  EXPECT_EQ(t.Tryb, 4);
  kr.SRK1ZmianaEON(&E(), 5, false, false, true, false);
  EXPECT_TRUE(WLogu("[TM] Eon1-Stw2"));
  kr.SRK1ZmianaEON(&E(), 5, true, false, true, true);  // both halves free: the train is gone
  EXPECT_FALSE(t.EON);
  EXPECT_EQ(t.Tryb, 0) << "the post may send again";
}

// A train driven out over the zone of detector 3 on the engine: entering its first half tells
// BLC2Z of the occupied line and logs "Eon2-ZIt2"; leaving the first half for the second logs
// "Eon2-Stw2"; TestowoZ follows the zone on its slot 1.
TEST_F(Przejazd, TrainDrivenOverDetector3) {
  stacja->Ustawienia.Logowanie = true;
  Czekaj(100);
  const TEon& eon = E().FEony[3];
  ASSERT_TRUE(eon.W1 && eon.W2);
  ASSERT_GE(E().DodajSklad("TEST", "SM42,4,1,węglarka,4,0", "", "", eon.Tor, 2, false, false, false, 40, 40,
                           -1),
            0);
  Tick();
  EXPECT_TRUE(WLogu("[TZ] Eon2-ZIt2"));
  EXPECT_TRUE(stacja->TestowoZ->FTorySzlaku[1].EON);
  for (int ms = 0; ms < 120000 && !WLogu("[TZ] Eon2-Stw2"); ms += 10) Tick();
  EXPECT_TRUE(WLogu("[TZ] Eon2-Stw2"));
  EXPECT_TRUE(eon.W1);
  EXPECT_FALSE(eon.W2);
  EXPECT_TRUE(stacja->TestowoZ->FTorySzlaku[1].EON) << "the second half still holds the train";
}

// Barriers 2 to 5 closed set RogatkiZamkniete; any of them rising clears it.
TEST_F(Przejazd, BarriersClosedSetTheFlag) {
  for (int n = 2; n <= 5; ++n) E().SterujRgWl(n);
  Czekaj(7000);
  EXPECT_EQ(stacja->Zaleznosci->RogatkiZamkniete, 1);
  E().SterujRgWyl(4);
  Czekaj(100);
  EXPECT_EQ(stacja->Zaleznosci->RogatkiZamkniete, 0);
}

}  // namespace
}  // namespace lumo
