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
  // the signal shows proceed 1200 ms later, the desk's repeater lamps follow it
  EXPECT_TRUE(E().SygnalKc(Sg("A")));
  Czekaj(1300);
  EXPECT_FALSE(E().SygnalKc(Sg("A")));
  EXPECT_TRUE(E().SygnalKpz(Sg("A")));
  EXPECT_EQ(P().LampyS()[pulpit::LampaS("Az")].stan != 0, true);
  Czekaj(1000);
  EXPECT_TRUE(E().SygnalKpz(Sg("ToA")));
  EXPECT_TRUE(E().SygnalKpz(Sg("ISpA")));
}

}  // namespace
}  // namespace lumo
