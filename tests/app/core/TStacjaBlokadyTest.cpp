// The station's five line blocks through the host on the built-in scenario: stepped by the main
// procedure, shown on the desk with their lamps, counters, bell and alarm-lamp requests, and
// answering from the engine.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Stanowisko.h"
#include "comms/ObslugaBlokad.h"
#include "engine/TSRK.h"
#include "interlocking/TZaleznosci.h"
#include "panel/Pulpit.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"

namespace lumo {
namespace {

class Blokady : public Stanowisko {
 protected:
  void SetUp() override {
    Stanowisko::SetUp();
    Utworz();
  }
  // Simulated milliseconds at x1, in 10-ms ticks.
  void Czekaj(int ms) {
    for (int t = 0; t < ms; t += 10) Tick();
  }
  // A desk dlight's colour: the one it blinks in, or the one it is about to show when its colour
  // delay still runs.
  int KolorD(int n) const {
    const TLampaD& l = stacja->Pulpit->LampyD()[n];
    if (l.miga) return l.kolorMigania;
    return l.opoznienie > 0 ? l.kolorOczekujacy : l.kolor;
  }
  bool MigaD(int n) const { return stacja->Pulpit->LampyD()[n].miga; }
  bool SwiecS(int n) const { return stacja->Pulpit->LampyS()[n].stan % 2 != 0; }
  bool MigaS(int n) const { return stacja->Pulpit->LampyS()[n].miga; }
  int Licznik(int n) const { return stacja->Pulpit->Liczniki()[n].wartosc; }
};

// At rest every device shows its resting state on the desk's lamps.
TEST_F(Blokady, DeskShowsEveryDeviceAtRest) {
  Czekaj(100);
  // BLC1W: permission (dlight 3) at the station, Pwl (4) dark.
  EXPECT_EQ(KolorD(3), 1);
  EXPECT_EQ(KolorD(4), 0);
  // BLC1Z: its permission rests at Testowo Zachodnie; end block (0) at rest, dKo lamp (113) dark.
  EXPECT_EQ(stacja->BLC1Z->Poz[1], 0.0f);
  EXPECT_TRUE(stacja->BLC1Z->SprOP2());
  EXPECT_EQ(KolorD(0), 1);
  EXPECT_FALSE(SwiecS(113));
  // BLC2Z: start block (1) at rest, Pwl (2) dark.
  EXPECT_EQ(KolorD(1), 1);
  EXPECT_EQ(KolorD(2), 0);
  // BLC1L: start, permission, end block (15, 16, 17) at rest; Pwl, dKo, dSKP dark.
  EXPECT_EQ(KolorD(15), 1);
  EXPECT_EQ(KolorD(16), 1);
  EXPECT_EQ(KolorD(17), 1);
  EXPECT_EQ(KolorD(26), 0);
  EXPECT_FALSE(SwiecS(139));
  EXPECT_FALSE(SwiecS(138));
  // EAP2L: both arrows and Pwl dark, its slights dark.
  EXPECT_EQ(KolorD(13), 0);
  EXPECT_EQ(KolorD(69), 0);
  EXPECT_EQ(KolorD(14), 0);
  for (int s : {133, 134, 135}) EXPECT_FALSE(SwiecS(s)) << s;
  for (int slot = 0; slot < 8; ++slot) {
    EXPECT_EQ(stacja->Zaleznosci->ZadaniaDzwonka[slot], 0) << slot;
    EXPECT_EQ(stacja->Zaleznosci->ZadaniaLampki[slot], 0) << slot;
  }
}

// The permission towards Testowo Wschodnie given from the desk travels to the neighbour's end;
// the bell and the alarm lamp are asked for while it travels, and the lamps follow.
TEST_F(Blokady, PermissionOfBLC1WShowsAndRingsWhileItTravels) {
  Czekaj(100);
  stacja->BLC1W->Poz1();
  Czekaj(10);
  EXPECT_EQ(KolorD(4), 2) << "Pwl complete at once";
  Czekaj(300);
  EXPECT_EQ(KolorD(3), 2) << "the permission leaves the station";
  EXPECT_EQ(stacja->Zaleznosci->ZadaniaDzwonka[1], 1);
  EXPECT_EQ(stacja->Zaleznosci->ZadaniaLampki[1], 1);
  Czekaj(4000);
  EXPECT_TRUE(stacja->BLC1W->SprOP2());
  EXPECT_EQ(stacja->Zaleznosci->ZadaniaDzwonka[1], 0);
  EXPECT_EQ(stacja->Zaleznosci->ZadaniaLampki[1], 0);
  EXPECT_EQ(KolorD(3), 2) << "the permission is away";
  EXPECT_EQ(KolorD(4), 0) << "Pwl cleared once it arrived";
}

// The auxiliary end block of BLC1Z arms its counter; the track change that uses the request
// completes it, once.
TEST_F(Blokady, AuxiliaryEndBlockArmsThenCompletesTheCounter) {
  Czekaj(100);
  const int przed = Licznik(21);
  stacja->BLC1Z->dKo1();
  Czekaj(10);
  EXPECT_TRUE(SwiecS(113));
  EXPECT_TRUE(stacja->Pulpit->Liczniki()[21].napiety);
  EXPECT_EQ(Licznik(21), przed);
  stacja->BLC1Z->ZmObw1();
  Czekaj(10);
  EXPECT_FALSE(SwiecS(113));
  EXPECT_EQ(Licznik(21), przed + 1);
  EXPECT_EQ(stacja->BLC1Z->W[1], 1);
  Czekaj(1000);
  EXPECT_EQ(Licznik(21), przed + 1);
}

// Wilamowice asks for the permission on track 2: the desk rings and shows the request; the
// station gives it and the EAP's arrow turns.
TEST_F(Blokady, EapRequestRingsThenPermissionGiven) {
  Czekaj(100);
  ASSERT_TRUE(stacja->EAP2L->Wbl2());
  Czekaj(10);
  EXPECT_EQ(stacja->Zaleznosci->ZadaniaDzwonka[2], 1);
  EXPECT_EQ(KolorD(13), 1) << "the request lights the arrow";
  EXPECT_TRUE(MigaD(13));
  EXPECT_EQ(stacja->Zaleznosci->ZadaniaLampki[2], 0) << "the EAP has no alarm-lamp request";
  stacja->EAP2L->Poz1();
  Czekaj(10);
  EXPECT_EQ(stacja->Zaleznosci->ZadaniaDzwonka[2], 0);
  EXPECT_TRUE(SwiecS(134)) << "permission running";
  Czekaj(4000);
  EXPECT_FALSE(SwiecS(134));
  EXPECT_TRUE(stacja->EAP2L->SprMO2());
  EXPECT_EQ(stacja->EAP2L->Dp[1], 1);
}

// Each device with an auxiliary end block: the request lights its lamp and arms its counter, the
// track change that uses it completes the counter once, and the keeper's report lights the keeper
// lamp.
TEST_F(Blokady, AuxiliaryEndBlockCountersAndKeeperLamps) {
  TBLC& z1 = *stacja->BLC1Z;
  TBLC& l1 = *stacja->BLC1L;
  TEap& l2 = *stacja->EAP2L;
  struct Przypadek {
    const char* nazwa;
    int licznik, lampaDKo, lampaSKP;
    std::function<void()> dKo1, ZmObw1, BLSKP1;
  };
  const Przypadek przypadki[] = {
      {"BLC1Z", 21, 113, -1, [&] { z1.dKo1(); }, [&] { z1.ZmObw1(); }, [&] { z1.BLSKP1(); }},
      {"BLC1L", 11, 139, 138, [&] { l1.dKo1(); }, [&] { l1.ZmObw1(); }, [&] { l1.BLSKP1(); }},
      {"EAP2L", 25, 133, 135, [&] { l2.dKo1(); }, [&] { l2.ZmObw1(); }, [&] { l2.BLSKP1(); }}};
  Czekaj(100);
  // The permissions of the Wilamowice lines given away, as after a train announced from there.
  l1.Poz[1] = 0.0f;
  l1.Poz[2] = 1.0f;
  l2.Dp[1] = 1;
  l2.Lzs[1] = 1;
  Czekaj(10);
  for (const Przypadek& p : przypadki) {
    const int przed = Licznik(p.licznik);
    p.dKo1();
    Czekaj(10);
    EXPECT_TRUE(SwiecS(p.lampaDKo)) << p.nazwa;
    EXPECT_TRUE(stacja->Pulpit->Liczniki()[p.licznik].napiety) << p.nazwa;
    p.ZmObw1();
    Czekaj(10);
    EXPECT_FALSE(SwiecS(p.lampaDKo)) << p.nazwa;
    EXPECT_EQ(Licznik(p.licznik), przed + 1) << p.nazwa;
    p.BLSKP1();
    Czekaj(10);
    if (p.lampaSKP >= 0) {
      EXPECT_TRUE(SwiecS(p.lampaSKP)) << p.nazwa;
    }
    EXPECT_EQ(Licznik(p.licznik), przed + 1) << p.nazwa;
  }
  // The lines without an auxiliary end block lamp or counter leave every counter alone.
  std::vector<int32_t> liczniki;
  for (const TLicznik& l : stacja->Pulpit->Liczniki()) liczniki.push_back(l.wartosc);
  stacja->BLC1W->Poz[1] = 0.0f;
  stacja->BLC1W->dKo1();
  stacja->BLC2Z->Poz[1] = 0.0f;
  stacja->BLC2Z->dKo1();
  Czekaj(10);
  stacja->BLC1W->ZmObw1();
  stacja->BLC2Z->ZmObw1();
  Czekaj(10);
  std::vector<int32_t> potem;
  for (const TLicznik& l : stacja->Pulpit->Liczniki()) potem.push_back(l.wartosc);
  EXPECT_EQ(potem, liczniki);
}

// The devices step with the simulated time of the tick: at x4 the permission of BLC1W arrives at
// the neighbour's end after a quarter of the real time.
TEST_F(Blokady, DevicesStepInSimulatedTime) {
  Czekaj(100);
  stacja->TrackBar1.UstawPozycje(4);
  ASSERT_EQ(stacja->Tempo(), 4.0f);
  stacja->BLC1W->Poz1();
  Czekaj(1000);
  EXPECT_FALSE(stacja->BLC1W->SprOP2());
  Czekaj(100);
  EXPECT_TRUE(stacja->BLC1W->SprOP2());
}

TEST_F(Blokady, QueriesAnswerFromTheEngine) {
  TObslugaBlokad& h = *stacja->ObslugaBlokad;
  const TSRK& srk = *stacja->SRK1;
  for (int i = 0; i < LiczbaUrzadzenBlokowych; ++i) {
    const auto u = static_cast<TUrzadzenieBlokowe>(i);
    EXPECT_FALSE(h.SprSz2(u)) << i;
    EXPECT_EQ(h.SprKc1(u), srk.SygnalKc(ZapytaniaBlokad[i].Sygnal1)) << i;
  }
  // BLC2Z's far end asks the arm signal: exactly one of the two answers holds, at stop and clear.
  EXPECT_NE(h.SprKc2(TUrzadzenieBlokowe::BLC2Z), h.SprKpz2(TUrzadzenieBlokowe::BLC2Z));
  stacja->SRK1->UstawKs(1, 1, 0);
  Czekaj(3000);
  EXPECT_NE(stacja->SRK1->PolozenieKs(1), 0);
  EXPECT_FALSE(h.SprKc2(TUrzadzenieBlokowe::BLC2Z));
  EXPECT_TRUE(h.SprKpz2(TUrzadzenieBlokowe::BLC2Z));
  // No substitute signal is lit at the start: the start block is not held back by one.
  EXPECT_FALSE(h.SprSzWyj1(TUrzadzenieBlokowe::BLC1W));
  stacja->SRK1->UstawZezwolenieSw(5, true, false, -1);
  EXPECT_TRUE(h.SprSzWyj1(TUrzadzenieBlokowe::BLC1Z));
  EXPECT_FALSE(h.SprSzWyj1(TUrzadzenieBlokowe::BLC1L));
}

}  // namespace
}  // namespace lumo
