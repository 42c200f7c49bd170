// Points worked from the desk, their lamps, and points trailed by a train.
#include "Nastawnia.h"

namespace lumo {
namespace {

using pulpit::Przycisk;

class Zwrotnice : public Nastawnia {
 protected:
  // The colour a lamp shows, or will show once its delay has run.
  int Kolor(const char* lampa) const {
    const TLampaD& l = stacja->Pulpit->LampyD()[pulpit::Indeks(pulpit::LampyD, lampa)];
    return l.opoznienie > 0 ? l.kolorOczekujacy : l.kolor;
  }
  bool Zapalona(const char* lampa) const {
    const TLampaS& l = stacja->Pulpit->LampyS()[pulpit::Indeks(pulpit::LampyS, lampa)];
    return l.stan != stan0_[pulpit::Indeks(pulpit::LampyS, lampa)];
  }
  void SetUp() override {
    Nastawnia::SetUp();
    for (const TLampaS& l : P().LampyS()) stan0_.push_back(l.stan);
  }
  std::vector<int32_t> stan0_;
};

TEST_F(Zwrotnice, LampyParyIdaZaIglicami) {
  Z().OdswiezKontroleZwrotnic(false);
  EXPECT_EQ(Kolor("1knp"), 4);
  EXPECT_EQ(Kolor("2knp"), 4);
  EXPECT_EQ(Kolor("1knm"), 0);
  // switch 1 stands commanded to plus: the first expiry only cancels that, the button held on
  // throws the pair 600 ms later
  Wyciagnij(Przycisk("1_2"));
  Czekaj(310);
  EXPECT_FALSE(E().ZwZadanyPlus(Zw("1")));
  EXPECT_TRUE(E().ZwWPlusie(Zw("1")) == false);
  Czekaj(600);
  PuscPrawy(Przycisk("1_2"));
  // on the way: neither end shows
  Czekaj(500);
  EXPECT_FALSE(E().ZwPolozeniePlus(Zw("1")) || E().ZwPolozenieMinus(Zw("1")));
  EXPECT_EQ(Kolor("1knp"), 0);
  EXPECT_EQ(Kolor("1knm"), 0);
  Czekaj(3000);
  EXPECT_TRUE(E().ZwWMinusie(Zw("1")));
  EXPECT_TRUE(E().ZwWMinusie(Zw("2")));
  EXPECT_EQ(Kolor("1knm"), 4);
  EXPECT_EQ(Kolor("2knm"), 4);
  EXPECT_EQ(Kolor("1knp"), 0);
  // occupied, the position lamp and the branch group show it
  Zajmij("Iz1");
  EXPECT_EQ(Kolor("1knm"), 2);
}

TEST_F(Zwrotnice, ZablokowanaPrzebiegiemIZajetymObwodem) {
  Przestaw("1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+ wk2+");
  Nacisnij(Przycisk("A"), 400);
  Czekaj(600);
  ASSERT_EQ(Flaga("A", TZaleznosci::Zamkniety), 1);
  EXPECT_EQ(Kolor("1knm"), 1);  // locked in the route
  Nacisnij(Przycisk("1_2"), 1000);
  Czekaj(3000);
  EXPECT_TRUE(E().ZwWMinusie(Zw("1")));  // route A holds it
  // 29ab belongs to no route: only its circuit holds it; 'piz29ab' pulled lets it go
  Zajmij("Iz29");
  Pociagnij(Przycisk("29ab"), 1000);
  Czekaj(3000);
  EXPECT_TRUE(E().ZwWPlusie(Zw("29ab")));
  Wyciagnij(Przycisk("piz29ab"));
  Wyciagnij(Przycisk("29ab"));
  Czekaj(1000);
  PuscPrawy(Przycisk("29ab"));
  PuscPrawy(Przycisk("piz29ab"));
  Czekaj(3000);
  EXPECT_TRUE(E().ZwWMinusie(Zw("29ab")));
}

// How long a point knob must be held, as the route guide and the README tell the user: points
// lying the other way take about a second (0.3 s only takes back the command they lie under, and
// their lamps go dark; the knob held on throws them 0.6 s later); points lying the knob's way
// take 0.3 s and stay. A knob let go in between leaves them dark where they lie, and the next
// 0.3 s throws them.
TEST_F(Zwrotnice, CzasTrzymaniaPrzyciskuZwrotnicy) {
  const int n = Przycisk("1_2");
  struct TPrzypadek {
    bool wyciagniety;  // to minus: the other way from where 1 and 2 lie
    int ms;
    bool ciemne;  // both position lamps dark, nothing moved
    bool wMinusie;
  };
  const TPrzypadek przypadki[] = {
      {false, 300, false, false}, {false, 600, false, false}, {false, 1000, false, false},
      {true, 300, true, false},   {true, 600, true, false},   {true, 890, true, false},
      {true, 900, false, true},   {true, 1000, false, true},
  };
  for (const TPrzypadek& p : przypadki) {
    SCOPED_TRACE(std::string(p.wyciagniety ? "pulled " : "pressed ") + std::to_string(p.ms) + " ms");
    Nacisnij(n, 1000);  // back in plus, commanded there, whatever the last case left
    Czekaj(3000);
    ASSERT_TRUE(E().ZwWPlusie(Zw("1")) && E().ZwWPlusie(Zw("2")) && E().ZwZadanyPlus(Zw("1")));
    p.wyciagniety ? Pociagnij(n, p.ms) : Nacisnij(n, p.ms);
    Czekaj(3000);
    if (p.ciemne) {
      EXPECT_EQ(Kolor("1knp"), 0);
      EXPECT_EQ(Kolor("1knm"), 0);
      EXPECT_TRUE(E().ZwPolozeniePlus(Zw("1")));
      EXPECT_FALSE(E().ZwZadanyPlus(Zw("1")) || E().ZwZadanyMinus(Zw("1")));
    } else {
      EXPECT_EQ(E().ZwWMinusie(Zw("1")) && E().ZwWMinusie(Zw("2")), p.wMinusie);
      EXPECT_EQ(E().ZwWPlusie(Zw("1")) && E().ZwWPlusie(Zw("2")), !p.wMinusie);
      EXPECT_EQ(Kolor(p.wMinusie ? "1knm" : "1knp"), 4);
    }
  }
  // Left dark by a hold too short, the points go with the next 0.3 s.
  Pociagnij(n, 300);
  Czekaj(3000);
  EXPECT_TRUE(E().ZwWMinusie(Zw("1")) && E().ZwWMinusie(Zw("2")));
  EXPECT_EQ(Kolor("1knm"), 4);
}

// A train leaving track 1a westwards on a substitute signal runs over switch 51: set for track 3
// it is trailed (bell, 'kr51' lit); lying for track 1a it is not.
class Rozprucie : public Zwrotnice, public ::testing::WithParamInterface<bool> {};

TEST_P(Rozprucie, PociagPrzezZwrotniceUstawionaPrzeciwko) {
  const bool przeciwko = GetParam();
  if (przeciwko) Przestaw("51-");
  Pociagnij(Przycisk("sze"), 400);
  ASSERT_GE(Lokomotywa("LOK", Sg("E"), 60, 20), 0);
  for (int ms = 0; ms < 120000 && E().ItWolna(Ob("Iz7")); ms += 10) Tick();
  Czekaj(2000);
  EXPECT_EQ(E().ZwRozpruta(Zw("51")), przeciwko);
  EXPECT_EQ(Z().ZadaniaDzwonka[0], przeciwko);
  EXPECT_EQ(Zapalona("kr51"), przeciwko);
  EXPECT_EQ(S().GrajaceFale[7], przeciwko);
  if (!przeciwko) return;
  // 'kr51' pulled once the train has gone: the trailing is reset and the bell stops
  for (int ms = 0; ms < 120000 && !E().ItWolna(Ob("Iz51")); ms += 10) Tick();
  Pociagnij(Przycisk("kr51"), 400);
  EXPECT_FALSE(E().ZwRozpruta(Zw("51")));
  EXPECT_FALSE(Zapalona("kr51"));
  Czekaj(20);
  EXPECT_EQ(S().GrajaceFale[7], 0);
}

INSTANTIATE_TEST_SUITE_P(Zwrotnica51, Rozprucie, ::testing::Bool());

}  // namespace
}  // namespace lumo
