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
BENCHMARK(BM_KrokWRuchu)->Name("BM_KrokWRuchuStale")->Arg(30)->Iterations(2 * KrokiNaUklad)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
