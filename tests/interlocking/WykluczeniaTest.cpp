// Conflicting movements worked from the desk: two routes that can meet never stand at proceed
// together, whichever is pressed first and however soon after the other; nothing the dispatcher
// does with the point buttons moves the points of a locked route.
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

// A locked, clear route holds its points whatever the dispatcher does with their buttons; once
// it is released the same hands move them.
struct TZwrotnicaPrzebiegu {
  const char* nazwa;
  const char* trasa;
  const char* polozenia;
  const char* przycisk;    // pressed (to plus) with its auxiliary button pulled, or pulled
  const char* pomocniczy;  // nullptr: pulled alone
  const char* obwod;       // occupied while the route is gone, for the auxiliary button to stand in
  const char* zostaja;     // the points that must not move while the route is locked
  const char* potem;       // where they lie once the route is gone
};

const TZwrotnicaPrzebiegu ZwrotnicePrzebiegow[] = {
    // the auxiliary button stands in for occupied circuits only
    {"A_pomocniczy", "A", "1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+ wk2+", "1_2", "piz1_2", "Iz1", "1- 2-", "1+ 2+"},
    // P into track 2a runs straight over 23ab and 24, which the button's own list of routes
    // does not name
    {"P_23ab_24", "P", "22ab+ 23ab+ 24+ 26ab+ 26cd+ 27cd+ 28ab+ 30+", "23ab_24", nullptr, nullptr, "23ab+ 24+",
     "23ab- 24-"},
};

class ZwrotnicaPrzebiegu : public Wykluczenia, public ::testing::WithParamInterface<TZwrotnicaPrzebiegu> {
 protected:
  void Przestaw(const TZwrotnicaPrzebiegu& z) {
    if (z.pomocniczy) {
      Wyciagnij(pulpit::Indeks(pulpit::Przyciski, z.pomocniczy));
      Czekaj(500);
      Wcisnij(pulpit::Indeks(pulpit::Przyciski, z.przycisk));
      Czekaj(1000);
      PuscLewy(pulpit::Indeks(pulpit::Przyciski, z.przycisk));
      PuscPrawy(pulpit::Indeks(pulpit::Przyciski, z.pomocniczy));
    } else {
      Pociagnij(pulpit::Indeks(pulpit::Przyciski, z.przycisk), 1000);
    }
    Czekaj(3000);
  }
};

TEST_P(ZwrotnicaPrzebiegu, NieRuszaSiePodZamknietym) {
  const TZwrotnicaPrzebiegu& z = GetParam();
  const tablice::TTrasa& t = tablice::Trasy[Tr(z.trasa)];
  Nastawnia::Przestaw(z.polozenia);
  Nacisnij(t.Start, 400);
  Czekaj(2000);
  ASSERT_EQ(Flaga(z.trasa, TZaleznosci::Zamkniety), 1);
  ASSERT_TRUE(Zezwala(z.trasa));
  Przestaw(z);
  EXPECT_TRUE(WPolozeniu(z.zostaja));
  EXPECT_EQ(Flaga(z.trasa, TZaleznosci::Zamkniety), 1);
  EXPECT_TRUE(Zezwala(z.trasa));
  Pociagnij(t.Start, 400);
  Pociagnij(t.Zwolnienie, 1500);
  Czekaj(600);
  ASSERT_EQ(Flaga(z.trasa, TZaleznosci::Zamkniety), 0);
  if (z.obwod) Zajmij(z.obwod);
  Przestaw(z);
  EXPECT_TRUE(WPolozeniu(z.potem));
}

INSTANTIATE_TEST_SUITE_P(Przypadki, ZwrotnicaPrzebiegu, ::testing::ValuesIn(ZwrotnicePrzebiegow),
                         [](const auto& i) { return std::string(i.param.nazwa); });

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

// A route holds its points from the moment it is set, not only once it has locked half a second
// later: a point button that acts in between leaves the points alone, and the route locks and
// clears over them. `opoznienie` is how long after the route's button the point's button is
// pressed; both act after their hold time, the point's inside that half second.
class PrzedZamknieciem : public Wykluczenia, public ::testing::WithParamInterface<int> {};

TEST_P(PrzedZamknieciem, ZwrotnicaNieRuszaSie) {
  Przestaw("1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+ wk2+");
  const int trasa = tablice::Trasy[Tr("A")].Start, zwrotnica = Przycisk("1_2");
  const int opoznienie = GetParam();
  for (int t = 0; t < 1500; t += 10) {
    if (t == 0) Wcisnij(trasa);
    if (t == 400) PuscLewy(trasa);
    if (t == opoznienie) Wcisnij(zwrotnica);
    if (t == opoznienie + 400) PuscLewy(zwrotnica);
    Tick();
  }
  Czekaj(3000);
  EXPECT_TRUE(WPolozeniu("1- 2-"));
  EXPECT_EQ(Flaga("A", TZaleznosci::Ustawiony), 1);
  EXPECT_EQ(Flaga("A", TZaleznosci::Zamkniety), 1);
  EXPECT_TRUE(Zezwala("A"));
}

INSTANTIATE_TEST_SUITE_P(Opoznienia, PrzedZamknieciem, ::testing::Values(100, 200, 300, 400),
                         [](const auto& i) { return std::to_string(i.param) + "ms"; });

// K into track 1b, locked and clear; a light engine sent out of track 2b on P's substitute signal
// runs over 27cd lying for K and trails it. K now lies in none of its variants: it is not known
// which way its train will go, and it holds every point any of them names. 27ab, which only its
// variants into track 1b name, stays where K's train needs it.
TEST_F(Wykluczenia, RozprutaPodPrzebiegiemTrzymaWszystkieJegoZwrotnice) {
  ASSERT_NO_FATAL_FAILURE(Nastawnia::Przygotuj(""));
  Przestaw("22ab- 22cd+ 23ab+ 24+ 26ab- 26cd- 27ab+ 27cd- 28cd- 29cd+ 28ab+ 30+");
  Nacisnij(tablice::Trasy[Tr("K")].Start, 400);
  Czekaj(2000);
  ASSERT_EQ(Flaga("K", TZaleznosci::Zamkniety), 1);
  ASSERT_TRUE(Zezwala("K"));
  Pociagnij(tablice::Trasy[Tr("P")].PrzyciskSz, 400);
  const TSygnalSw& p = E().FSygnalySw[tablice::Trasy[Tr("P")].Sygnal];
  const float dl = E().DlugoscToru(p.Tor);
  const float poz = p.Odwrotnie ? p.T * dl + 60 : p.T * dl - 60;
  ASSERT_GE(E().DodajSklad("LOK", "SM42,4,1", "", "", p.Tor, poz, p.Odwrotnie, false, false, 20, 20, -1), 0);
  for (int ms = 0; ms < 120000 && !E().ZwRozpruta(Zw("26ab")); ms += 10) Tick();
  ASSERT_TRUE(E().ZwRozpruta(Zw("26ab")));
  for (int ms = 0; ms < 120000 && !(E().ItWolna(Ob("Iz27")) && E().ItWolna(Ob("Iz29"))); ms += 10) Tick();
  ASSERT_EQ(Flaga("K", TZaleznosci::Zamkniety), 1);
  Pociagnij(Przycisk("27ab_29cd"), 1000);
  Czekaj(3000);
  EXPECT_TRUE(WPolozeniu("27ab+ 29cd+"));
}

}  // namespace
}  // namespace lumo
