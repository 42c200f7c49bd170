// Route A into track 3, worked from the desk: set, locked, its signal cleared, refused, released.
#include "Nastawnia.h"

namespace lumo {
namespace {

using pulpit::Przycisk;
constexpr const char* DoToru3 = "1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+ wk2+";

class PrzebiegA : public Nastawnia {
 protected:
  void SetUp() override {
    Nastawnia::SetUp();
    Przestaw(DoToru3);
    ASSERT_TRUE(WPolozeniu(DoToru3));
  }
};

TEST_F(PrzebiegA, UstawionyPoTrzymaniuZamknietyPo500msSygnalZezwala) {
  const int A = Przycisk("A");
  Wcisnij(A);
  Czekaj(290);
  EXPECT_EQ(Flaga("A", TZaleznosci::Ustawiony), 0);
  Czekaj(10);
  EXPECT_EQ(Flaga("A", TZaleznosci::Ustawiony), 1);
  PuscLewy(A);
  // the pick-up counts from the tick that set the route, that tick's 10 ms included
  Czekaj(480);
  EXPECT_EQ(Flaga("A", TZaleznosci::Zamkniety), 0);
  Czekaj(10);
  EXPECT_EQ(Flaga("A", TZaleznosci::Zamkniety), 1);
  // the signal shows proceed 1200 ms after the lock, the desk's repeater lamps follow it
  EXPECT_TRUE(E().SygnalKc(Sg("A")));
  int ms = 0;
  while (!E().SygnalKpz(Sg("A")) && ms < 3000) {
    Tick();
    ms += 10;
  }
  EXPECT_NEAR(ms, 1200, 20);
  EXPECT_TRUE(P().LampyS()[pulpit::LampaS("Az")].stan % 2 == 1);
  EXPECT_FALSE(P().LampyS()[pulpit::LampaS("Ac")].stan % 2 == 1);
  // the repeaters copy A once it shows: ISpA 400 ms later, ToA 600 ms later
  auto pokazuje = [&](const char* s) { return E().SygnalKpz(Sg(s)); };
  Czekaj(380);
  EXPECT_FALSE(pokazuje("ISpA"));
  Czekaj(40);
  EXPECT_TRUE(pokazuje("ISpA"));
  EXPECT_FALSE(pokazuje("ToA"));
  Czekaj(200);
  EXPECT_TRUE(pokazuje("ToA"));
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

TEST_F(PrzebiegA, NieUstawiaSieGdyObwodZajety) {
  Zajmij("Iz51");
  Nacisnij(Przycisk("A"), 400);
  Czekaj(600);
  EXPECT_EQ(Flaga("A", TZaleznosci::Ustawiony), 0);
  EXPECT_EQ(Flaga("A", TZaleznosci::Zamkniety), 0);
  EXPECT_TRUE(E().SygnalKc(Sg("A")));
  // freed, the same press sets it
  Zajmij("Iz51", false);
  Nacisnij(Przycisk("A"), 400);
  EXPECT_EQ(Flaga("A", TZaleznosci::Ustawiony), 1);
}

// A train from the line towards Testowo Wschodnie runs in on the cleared signal into track 3; the
// route drops behind it when it has left Iz51 for track 3, and A can be set anew into track 1a.
TEST_F(PrzebiegA, PociagWjezdzaIZwalniaPrzebieg) {
  Nacisnij(Przycisk("A"), 400);
  Czekaj(2000);
  ASSERT_TRUE(E().SygnalKpz(Sg("A")));
  ASSERT_EQ(E().WprowadzSklad("12345", "SM42,4,1,węglarka,4,0", "", "", "", false, false, false,
                              false, 0, 60, 60, -1),
            0);
  bool wjechal = false, zwolniony = false, wItA = false;
  int ms = 0;
  for (; ms < 600000 && !zwolniony; ms += 10) {
    Tick();
    if (!E().ItWolna(Ob("ItA"))) {
      wItA = true;
      // the train is past A: the route is no longer set and A shows stop behind it
      EXPECT_EQ(Flaga("A", TZaleznosci::Ustawiony), 0);
    }
    if (Flaga("A", TZaleznosci::Wjechal)) wjechal = true;
    if (wjechal && !Flaga("A", TZaleznosci::Zamkniety)) {
      zwolniony = true;
      // released only once Iz51 is behind the train and track 3 under it
      EXPECT_TRUE(E().ItWolna(Ob("Iz51")));
      EXPECT_FALSE(E().ItWolna(Ob("It3")));
    }
  }
  ASSERT_TRUE(wItA);
  ASSERT_TRUE(wjechal);
  ASSERT_TRUE(zwolniony) << "po " << ms << " ms";
  Czekaj(100);
  EXPECT_EQ(Flaga("A", TZaleznosci::Wjechal), 0);
  EXPECT_EQ(Flaga("A", TZaleznosci::Zwolnienie), 0);
  EXPECT_TRUE(E().SygnalKc(Sg("A")));
  // the points are free again: into track 1a behind the train
  Przestaw("51+");
  ASSERT_TRUE(WPolozeniu("51+"));
  Nacisnij(Przycisk("A"), 400);
  Czekaj(600);
  EXPECT_EQ(Flaga("A", TZaleznosci::Ustawiony), 1);
  EXPECT_EQ(Flaga("A", TZaleznosci::Zamkniety), 1);
}

}  // namespace
}  // namespace lumo
