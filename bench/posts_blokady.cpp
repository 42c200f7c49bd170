// The station's five line blocks stepped in one tick of 10 ms, as the main procedure's section
// "blokady" steps them: at rest, and with every block position and timer running. Each device has
// its events assigned to cheap handlers, so the route snapshot and the indication texts are
// worked out every step as in the program.
#include <benchmark/benchmark.h>

#include <array>

#include "posts/TBLC.h"
#include "posts/TEap.h"

namespace lumo {
namespace {

struct Blokady {
  std::array<TBLC, 4> blc;
  TEap eap;
  int zdarzenia = 0;

  Blokady() {
    for (TBLC& b : blc) {
      b.TBlok = 2.0f;
      b.OnKontrola1 = [this](TBLC*, const TKontrolaBLC&) { ++zdarzenia; };
      b.OnZmObwS = [this](TBLC*) { ++zdarzenia; };
      b.OnSprKc1 = b.OnSprKpz1 = b.OnSprS1 = b.OnSprSz1 = b.OnSprSzWyj1 = [](TBLC*) { return false; };
    }
    blc[1].Odwr = true;
    eap.OnKontrola1 = [this](TEap*, const TKontrolaEap&) { ++zdarzenia; };
    eap.OnZmObwS = [this](TEap*) { ++zdarzenia; };
    Krok();
  }
  void Krok() {
    for (TBLC& b : blc) b.Krok(10);
    eap.Krok(10);
  }
  // Every position away from rest and travelling for good, the EAP's permission and end-block
  // timers running.
  void Zajmij() {
    for (TBLC& b : blc) {
      b.TBlok = 1e9f;
      b.Po[1] = -0.5f;
      b.Poz[1] = -0.5f;
      b.Ko[1] = 0.5f;
      b.Po[2] = 0.5f;
      b.Poz[2] = 0.5f;
      b.Ko[2] = -0.5f;
      b.Pwl[1] = b.Pwl[2] = 1;
    }
    eap.Wbl[2] = 1;
    eap.Poz[1] = 1000000000;
    eap.Zp[1] = 1000000000;
    eap.Pwl[2] = 2999;
  }
};

void BM_PiecBlokadWSpoczynku(benchmark::State& stan) {
  Blokady b;
  for (auto _ : stan) {
    b.Krok();
    benchmark::DoNotOptimize(b.zdarzenia);
  }
}
BENCHMARK(BM_PiecBlokadWSpoczynku);

void BM_PiecBlokadWRuchu(benchmark::State& stan) {
  Blokady b;
  b.Zajmij();
  for (auto _ : stan) {
    b.Krok();
    benchmark::DoNotOptimize(b.zdarzenia);
  }
}
BENCHMARK(BM_PiecBlokadWRuchu);

}  // namespace
}  // namespace lumo
