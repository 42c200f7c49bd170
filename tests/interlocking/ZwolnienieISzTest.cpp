// The artificial release of a locked route and the substitute signal.
#include "Nastawnia.h"

namespace lumo {
namespace {

using pulpit::Przycisk;

class ZamknietyA : public Nastawnia {
 protected:
  void SetUp() override {
    Nastawnia::SetUp();
    Przestaw("1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+ wk2+");
    Nacisnij(Przycisk("A"), 400);
    Czekaj(600);
    ASSERT_EQ(Flaga("A", TZaleznosci::Zamkniety), 1);
  }
};

TEST_F(ZamknietyA, SztuczneZwolnienieTrzymaneSekunde) {
  Zajmij("Iz1");  // even with a train on the route
  const int za = Przycisk("za");
  Wyciagnij(za);
  Czekaj(1380);
  EXPECT_EQ(Flaga("A", TZaleznosci::Ustawiony), 0);  // cancelled at the first expiry
  EXPECT_EQ(Flaga("A", TZaleznosci::Zamkniety), 1);
  // 100 ms hold, 800 ms re-arm, 500 ms drop, each counted from the tick that began it
  Czekaj(20);
  EXPECT_EQ(Flaga("A", TZaleznosci::Zamkniety), 0);
  EXPECT_EQ(Flaga("A", TZaleznosci::Wjechal), 0);
  EXPECT_EQ(Flaga("A", TZaleznosci::Zwolnienie), 0);
  PuscPrawy(za);
}

TEST_F(ZamknietyA, SztuczneZwolnieniePuszczonePo500msNicNieZwalnia) {
  Pociagnij(Przycisk("za"), 500);
  Czekaj(3000);
  EXPECT_EQ(Flaga("A", TZaleznosci::Zamkniety), 1);
  EXPECT_TRUE(Z().ListaOdpadan.empty());
}

TEST_F(ZamknietyA, WyciagniecieStartuZadaZwolnienia) {
  Pociagnij(Przycisk("A"), 200);
  EXPECT_EQ(Flaga("A", TZaleznosci::Ustawiony), 0);
  EXPECT_EQ(Flaga("A", TZaleznosci::Zwolnienie), 1);
  EXPECT_EQ(Flaga("A", TZaleznosci::Zamkniety), 1);  // locked until released
  // while the release is asked for, the route cannot be set again
  Nacisnij(Przycisk("A"), 400);
  EXPECT_EQ(Flaga("A", TZaleznosci::Ustawiony), 0);
  Czekaj(1300);
  EXPECT_TRUE(E().SygnalKc(Sg("A")));
}

TEST_F(Nastawnia, SygnalZastepczyNa90Sekund) {
  const int szd3 = Przycisk("szd3");
  const int licznik = pulpit::Licznik("SzD3");
  const int32_t przed = P().Liczniki()[licznik].wartosc;
  Pociagnij(szd3, 400);
  EXPECT_TRUE(E().SygnalSz(Sg("D3")));
  EXPECT_FALSE(E().SygnalSzWyj(Sg("D3")));
  EXPECT_GT(Z().CzasySz[Tr("D3")], 89000);
  // pulled again within the 90 s: the countdown is not restarted
  Czekaj(10000);
  Pociagnij(szd3, 400);
  EXPECT_LT(Z().CzasySz[Tr("D3")], 80000);
  Czekaj(79000);
  EXPECT_TRUE(E().SygnalSz(Sg("D3")));
  Czekaj(1000);
  EXPECT_FALSE(E().SygnalSz(Sg("D3")));
  EXPECT_EQ(P().Liczniki()[licznik].wartosc, przed + 1);
  EXPECT_EQ(Z().CzasySz[Tr("D3")], 0);
  // the desk's white lamp followed the signal
  Czekaj(500);
  EXPECT_EQ(P().LampyS()[pulpit::LampaS("D3b")].miga, false);
}

TEST_F(Nastawnia, WcisniecieZapalonegoSzGasiGoWNastepnymTakcie) {
  const int szd3 = Przycisk("szd3");
  Pociagnij(szd3, 400);
  Czekaj(1000);
  ASSERT_TRUE(E().SygnalSz(Sg("D3")));
  EXPECT_TRUE(P().LampyS()[pulpit::LampaS("D3b")].miga);
  Wcisnij(szd3);
  Czekaj(290);
  EXPECT_TRUE(E().SygnalSz(Sg("D3")));
  EXPECT_GT(Z().CzasySz[Tr("D3")], 80000);
  // the press leaves 1 ms, which the tick's Sz timers count off at once
  Czekaj(10);
  EXPECT_EQ(Z().CzasySz[Tr("D3")], 0);
  Czekaj(10);
  EXPECT_FALSE(E().SygnalSz(Sg("D3")));
  PuscLewy(szd3);
  // pressed while dark: nothing
  Nacisnij(szd3, 400);
  EXPECT_EQ(Z().CzasySz[Tr("D3")], 0);
}

TEST_F(Nastawnia, SzD3ZBlokadaLiniiZuzywaZnacznikBLC1Z_no) {
  const int32_t ciemna = P().LampyS()[pulpit::LampaS("BLC1Z_no")].stan;
  Nacisnij(Przycisk("BLC1Z_no"), 400);
  ASSERT_EQ(Z().ZnacznikiBlokad[TZaleznosci::ZnBLC1Z_no], 1);
  EXPECT_NE(P().LampyS()[pulpit::LampaS("BLC1Z_no")].stan, ciemna);
  const int32_t przed = P().Liczniki()[pulpit::Licznik("BLC1Z_no")].wartosc;
  Pociagnij(Przycisk("szd3"), 400);
  EXPECT_TRUE(E().SygnalSzWyj(Sg("D3")));
  EXPECT_EQ(Z().ZnacznikiBlokad[TZaleznosci::ZnBLC1Z_no], 0);
  EXPECT_EQ(P().LampyS()[pulpit::LampaS("BLC1Z_no")].stan, ciemna);
  EXPECT_EQ(P().Liczniki()[pulpit::Licznik("BLC1Z_no")].wartosc, przed + 1);
}

}  // namespace
}  // namespace lumo
