// The crossing keeper stepped in one tick of 10 ms, as the main procedure's section "AI" steps it:
// idle, and busy with both lists full of announced trains, the crossing closing and actions queued.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Losowanie.h"
#include "posts/TPostD.h"

namespace lumo {
namespace {

void Posterunek(TPostD& p) {
  p.SetTory("1,2");
  p.SetRogatkiL("4,5");
  p.SetRogatkiP("2,3");
  p.SetSygnD("4,5,6,7");
  p.OnSterRg = p.OnSterSD = [](TPostD*, int32_t, bool) {};
  p.OnLog = [](TPostD*, const std::string&) {};
}

void BM_PostDKrokSpoczynek(benchmark::State& state) {
  UstalLosowanie(1);
  TPostD p;
  Posterunek(p);
  double czas = 0.5;
  for (auto _ : state) {
    p.Krok(10, czas);
    czas += 10.0 / 86400000.0;
  }
  ZwolnijLosowanie();
}
BENCHMARK(BM_PostDKrokSpoczynek);

void BM_PostDKrokPelny(benchmark::State& state) {
  UstalLosowanie(1);
  TPostD p;
  Posterunek(p);
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    p.DodajPociagP(std::to_string(1000 + i), "1", 30.0f + i, true);
    p.DodajPociagN(std::to_string(5000 + i), "2", 30.0f + i, true);
  }
  p.ZamknijPrzejazd();
  double czas = 0.5;
  for (auto _ : state) {
    p.Krok(10, czas);
    czas += 10.0 / 86400000.0;
  }
  state.counters["pociagi"] = static_cast<double>(p.FListaP.size() + p.FListaN.size());
  ZwolnijLosowanie();
}
BENCHMARK(BM_PostDKrokPelny)->Arg(5)->Arg(50);

}  // namespace
}  // namespace lumo
