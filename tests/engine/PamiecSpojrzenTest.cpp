// A standing driver keeps his look while nothing within its reach changes: each case holds a
// train before something that stops it long enough for its looks to be kept, then changes that
// one thing the way the rest of the program may (an operation, or a table written directly), and
// the driver must see it in the very next sub-step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "JazdaUklady.h"
#include "engine/TSRK.h"

namespace lumo {
namespace {

using testy::SilnikTest;

void Zielony(TSRK& srk, int32_t n) {
  srk.UstawSygnalSw(n, true, true, false, false, false, true, false, false, false, false, false);
}

TWskaznik D1(uint16_t tor, float t) {
  TWskaznik w;
  w.Tor = tor;
  w.T = t;
  w.Rodzaj = 2;
  w.Kod = 0;
  return w;
}

const std::vector<std::string> ZwrotnicaISygnal = {
    "track -500 0 -333.333333 0 -166.666667 0 0 0 0 -1 0 0",
    "switch Z1 0 0 10 0 20 0 30 0 20 3 30 3 1 -1 2000 0 0 0",
    "track 30 0 196.666667 0 363.333333 0 530 0 2 -1 0 0",
    "signall S 1 0.2 0 3 0 2 zpcpb 100",
};

struct TPrzypadek {
  const char* nazwa;
  std::vector<std::string> uklad;
  float pozycja;                          // of the driven train on track 0, m
  std::function<void(TSRK&)> przeszkoda;  // what holds the train
  std::function<void(TSRK&)> zmiana;      // what clears its way
};

TEST_F(SilnikTest, AStandingDriverSeesAChangeWithinHisLookInTheNextSubStep) {
  const std::vector<TPrzypadek> przypadki = {
      {"the signal clears", testy::UkladProstyDlugi({"signall S 0 0.5 0 3 0 2 zpcpb 100"}), 900,
       [](TSRK&) {}, [](TSRK& s) { Zielony(s, 0); }},
      {"a D1 sign before the signal taken away",
       testy::UkladProstyDlugi({"signall S 0 0.5 0 3 0 2 zpcpb 100"}), 900,
       [](TSRK& s) {
         Zielony(s, 0);
         s.FWskazniki.push_back(D1(0, 0.48f));
       },
       [](TSRK& s) { s.FWskazniki.pop_back(); }},
      {"the train standing before the signal taken away",
       testy::UkladProstyDlugi({"signall S 0 0.5 0 3 0 2 zpcpb 100"}), 900,
       [](TSRK& s) {
         Zielony(s, 0);
         s.DodajSklad("B", "Lok,4,1", "", "", 0, 970, false, false, false, 0, 0, -1);
       },
       [](TSRK& s) { s.UsunSklad(1); }},
      {"the blade thrown onto the route", ZwrotnicaISygnal, 400,
       [](TSRK& s) {
         Zielony(s, 0);
         s.FZwrotnice[0].Polozenie = 1.0f;
       },
       [](TSRK& s) { s.FZwrotnice[0].Polozenie = 0.0f; }},
  };
  for (const TPrzypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    Wczytaj(p.uklad);
    ASSERT_EQ(srk.DodajSklad("A", "Lok,4,1", "", "", 0, p.pozycja, false, false, false, 0, 0, -1), 0);
    p.przeszkoda(srk);
    Sekundy(5);
    ASSERT_EQ(S().Predkosc, 0.0f);
    ASSERT_EQ(S().PredkoscOdroczona, 0.0f) << "the driver must stand before the change";
    p.zmiana(srk);
    PodKrok();
    EXPECT_GT(S().PredkoscOdroczona, 0.0f);
    EXPECT_EQ(S().RuszSygnal, 1);
  }
}

}  // namespace
}  // namespace lumo
