// Conflicting movements worked from the desk: two routes that can meet never stand at proceed
// together, whichever is pressed first and however soon after the other; an auxiliary button
// never moves the points of a locked route.
#include <string>

#include "Nastawnia.h"

namespace lumo {
namespace {

using pulpit::Przycisk;

// Two routes with the points both need, and what each needs beside them (codes of
// Nastawnia::Przygotuj).
struct TPara {
  const char* nazwa;
  const char* a;
  const char* b;
  const char* polozenia;
  const char* przygotowanie;
};

class Wykluczenia : public Nastawnia {
 protected:
  void Przygotuj(const TPara& p) {
    ASSERT_NO_FATAL_FAILURE(Nastawnia::Przygotuj(p.przygotowanie));
    Przestaw(p.polozenia);
    ASSERT_TRUE(WPolozeniu(p.polozenia));
  }
  // '1_2' pressed and held with 'piz1_2' pulled and held.
  void PlusZPomocniczym() {
    Wyciagnij(Przycisk("piz1_2"));
    Czekaj(500);
    Wcisnij(Przycisk("1_2"));
    Czekaj(1000);
    PuscLewy(Przycisk("1_2"));
    PuscPrawy(Przycisk("piz1_2"));
    Czekaj(3000);
  }
  bool Zajeta(const char* t) const { return Flaga(t, TZaleznosci::Ustawiony) || Flaga(t, TZaleznosci::Zamkniety); }
  bool Zezwala(const char* t) { return !E().SygnalKc(tablice::Trasy[Tr(t)].Sygnal); }
  // Runs ms of time and tells whether both signals ever showed proceed at once.
  bool ObaZezwalaja(const char* a, const char* b, int ms) {
    bool oba = false;
    for (int t = 0; t < ms; t += 10) {
      Tick();
      oba = oba || (Zezwala(a) && Zezwala(b));
    }
    return oba;
  }
};

// Head-on: an entry from the west and P from the east into one station track; the entries from
// Wilamowice against a route running onto their track or out onto their line.
const TPara Czolowe[] = {
    {"A_P_tor2a", "A", "P", "1- 2- 4+ 5+ 6+ 7+ 8+ 9cd+ 11+ wk2+ 22ab+ 23ab+ 24+ 26ab+ 26cd+ 27cd+ 28ab+ 30+", ""},
    {"A_P_tor4", "A", "P", "1+ 2+ 3+ 8+ 9cd+ 9ab+ 11+ wk1+ wk2+ 22ab- 22cd+ 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+", ""},
    {"A_P_tor6", "A", "P", "1+ 2+ 3+ 8+ 9cd+ 9ab- 10+ 11+ wk1+ wk2+ 22ab- 22cd- 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+", ""},
    {"C_P_tor2a", "C", "P", "1+ 2+ 4- 5- 6+ 7+ 8+ 9cd+ 22ab+ 23ab+ 24+ 26ab+ 26cd+ 27cd+ 28ab+ 30+", ""},
    {"L_T_tor1b", "L", "T", "22ab+ 23ab+ 24+ 26ab- 26cd+ 27ab+ 27cd- 29cd+", "rg op"},
    {"J8_W_tor2b", "J8", "W", "21+ 25+ 28ab- 28cd- 30- wk12+ wk13+", "rg"},
    {"S_T_linia", "S", "T", "", "rg op mo"},
};

// The first route set and cleared, the second pressed after it: the second never sets.
class Czolowo : public Wykluczenia, public ::testing::WithParamInterface<std::tuple<TPara, bool>> {};

TEST_P(Czolowo, DrugiPrzebiegNieUstawiaSie) {
  const auto& [p, odwrotnie] = GetParam();
  ASSERT_NO_FATAL_FAILURE(Przygotuj(p));
  const char* pierwszy = odwrotnie ? p.b : p.a;
  const char* drugi = odwrotnie ? p.a : p.b;
  Nacisnij(tablice::Trasy[Tr(pierwszy)].Start, 400);
  Czekaj(2000);
  ASSERT_TRUE(Zajeta(pierwszy));
  ASSERT_TRUE(Zezwala(pierwszy));
  Nacisnij(tablice::Trasy[Tr(drugi)].Start, 400);
  EXPECT_FALSE(ObaZezwalaja(pierwszy, drugi, 3000));
  EXPECT_FALSE(Zajeta(drugi));
  EXPECT_TRUE(Zajeta(pierwszy));
  EXPECT_TRUE(Zezwala(pierwszy));
}

INSTANTIATE_TEST_SUITE_P(Pary, Czolowo, ::testing::Combine(::testing::ValuesIn(Czolowe), ::testing::Bool()),
                         [](const auto& i) {
                           return std::string(std::get<0>(i.param).nazwa) + (std::get<1>(i.param) ? "_odwrotnie" : "");
                         });

// Two conflicting routes whose points agree, pressed close together: the second press comes
// while the first route is set but not yet locked.
const TPara Wyscigi[] = {
    {"A_D3", "A", "D3", "1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+ wk2+", "mo"},
    {"K_P", "K", "P", "22ab- 22cd+ 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+", ""},
};

class Wyscig : public Wykluczenia, public ::testing::WithParamInterface<std::tuple<TPara, bool, int>> {};

TEST_P(Wyscig, NajwyzejJedenUstawiony) {
  const auto& [p, odwrotnie, odstep] = GetParam();
  ASSERT_NO_FATAL_FAILURE(Przygotuj(p));
  const int pierwszy = tablice::Trasy[Tr(odwrotnie ? p.b : p.a)].Start;
  const int drugi = tablice::Trasy[Tr(odwrotnie ? p.a : p.b)].Start;
  Wcisnij(pierwszy);
  Czekaj(odstep);
  Wcisnij(drugi);
  Czekaj(400);
  PuscLewy(pierwszy);
  PuscLewy(drugi);
  EXPECT_FALSE(ObaZezwalaja(p.a, p.b, 3000));
  // one of them, not none: the press was good for one route
  EXPECT_EQ(Zajeta(p.a) + Zajeta(p.b), 1);
  EXPECT_EQ(Zezwala(p.a) + Zezwala(p.b), 1);
}

INSTANTIATE_TEST_SUITE_P(Pary, Wyscig,
                         ::testing::Combine(::testing::ValuesIn(Wyscigi), ::testing::Bool(),
                                            ::testing::Values(0, 100, 300, 600)),
                         [](const auto& i) {
                           return std::string(std::get<0>(i.param).nazwa) + (std::get<1>(i.param) ? "_odwrotnie_" : "_") +
                                  std::to_string(std::get<2>(i.param)) + "ms";
                         });

// Route A into track 3 locked and clear: '1_2' pressed with 'piz1_2' pulled and held moves
// nothing; the auxiliary button stands in for occupied circuits only.
TEST_F(Wykluczenia, PomocniczyNieZwalniaZwrotnicPrzebiegu) {
  const char* doToru3 = "1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+ wk2+";
  Przestaw(doToru3);
  Nacisnij(Przycisk("A"), 400);
  Czekaj(2000);
  ASSERT_EQ(Flaga("A", TZaleznosci::Zamkniety), 1);
  ASSERT_TRUE(Zezwala("A"));
  PlusZPomocniczym();
  EXPECT_TRUE(WPolozeniu("1- 2-"));
  EXPECT_EQ(Flaga("A", TZaleznosci::Zamkniety), 1);
  EXPECT_TRUE(Zezwala("A"));
  // with no route over them, the same hands throw the points over an occupied circuit
  Pociagnij(Przycisk("A"), 400);
  Pociagnij(Przycisk("za"), 1500);
  Czekaj(600);
  ASSERT_EQ(Flaga("A", TZaleznosci::Zamkniety), 0);
  Zajmij("Iz1");
  PlusZPomocniczym();
  EXPECT_TRUE(WPolozeniu("1+ 2+"));
}

}  // namespace
}  // namespace lumo
