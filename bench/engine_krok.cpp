// The engine's step at speed x100 (a tick of 1000 simulated ms, four sub-steps of 250 ms) on the
// built-in layout with 1, 10, 30 and 60 trains with drivers, all running (every signal at proceed)
// or all standing before signals at stop. One iteration is one step; every 60 steps the station
// is laid anew (untimed), so the trains stay on the open lines. items_per_second is simulated
// seconds per CPU second. Run with --benchmark_repetitions and read the medians.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/TSRK.h"
#include "platform/Losowanie.h"
#include "tests/engine/RuchUTR.h"

namespace {

using lumo::testy::TRuchUTR;

constexpr int KrokiNaUklad = 60;
constexpr int Rozgrzewka = 10;

void Krok(benchmark::State& state, TRuchUTR::Rodzaj rodzaj) {
  const int pociagi = static_cast<int>(state.range(0));
  lumo::UstalLosowanie(11);
  std::unique_ptr<TRuchUTR> ruch;
  int kroki = KrokiNaUklad;
  double wRuchu = 0;
  for (auto _ : state) {
    if (kroki == KrokiNaUklad) {
      state.PauseTiming();
      ruch = std::make_unique<TRuchUTR>(pociagi, rodzaj);
      for (int i = 0; i < Rozgrzewka; ++i) ruch->Tik();
      kroki = 0;
      state.ResumeTiming();
    }
    ruch->Tik();
    ++kroki;
    if (kroki == KrokiNaUklad) {
      int ruchome = 0;
      for (const lumo::TTrain& s : ruch->srk->FSklady) ruchome += s.Predkosc != 0.0f;
      wRuchu = ruchome;
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["w_ruchu"] = wRuchu;
  lumo::ZwolnijLosowanie();
}

void BM_KrokWRuchu(benchmark::State& state) { Krok(state, TRuchUTR::Rodzaj::WRuchu); }
void BM_KrokStojace(benchmark::State& state) { Krok(state, TRuchUTR::Rodzaj::Stojace); }

BENCHMARK(BM_KrokWRuchu)->Arg(1)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KrokStojace)->Arg(1)->Arg(10)->Arg(30)->Arg(60)->Unit(benchmark::kMicrosecond);
// The same 30 trains for a fixed number of steps (two layouts), so that two builds can be compared
// by their instruction counts under callgrind (--toggle-collect='lumo::TSRK::Krok()').
// 14 Dec 2026, the 140 steps: 293.17 M instructions before the axle moves made at once and the
// contact pass's boxes, 261.32 M after (-10.9 %); BM_KrokWRuchu/30 CPU medians of 11 alternate
// runs of 5, load 8-10: 165 us before, 158 us after. A day (app_dzien BM_Dzien): 24.63 G
// instructions before, 23.08 G after (-6.3 %).
BENCHMARK(BM_KrokWRuchu)->Name("BM_KrokWRuchuStale")->Arg(30)->Iterations(2 * KrokiNaUklad)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
