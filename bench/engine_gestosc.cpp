// The engine's step at x100 with n trains, each alone on a long straight track of its own (30 km,
// tracks 50 m apart, so no train is within another's look or reach): what a step costs per train
// when the trains do not see each other. Set beside engine_krok, where n trains share the built-in
// layout and each look meets more trains as n grows, it tells the cost of the engine's own work
// from the cost of what a denser layout gives each driver to see.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/TSRK.h"
#include "platform/Losowanie.h"

namespace {

constexpr int KrokiNaUklad = 60;
constexpr int Rozgrzewka = 10;
constexpr float Dlugosc = 30000.0f;

struct TOsobneTory {
  TOsobneTory(int pociagi, bool wRuchu) {
    std::vector<std::string> uklad;
    for (int k = 0; k < pociagi; ++k) {
      const std::string y = std::to_string(50 * k);
      uklad.push_back("track 0 " + y + " 10000 " + y + " 20000 " + y + " 30000 " + y + " " +
                      std::to_string(k) + " -1 0 0");
    }
    srk = std::make_unique<lumo::TSRK>([this] { return zegar; });
    srk->WczytajUklad(uklad);
    const float v = wRuchu ? 60.0f : 0.0f;
    for (int k = 0; k < pociagi; ++k)
      srk->DodajSklad("P" + std::to_string(k), "SM42,4,1,w,4,0,w,4,0,w,4,0", "", "", k, 85.0f,
                      false, false, false, v, v, -1);
    srk->Tempo = 100.0f;
  }
  void Tik() {
    zegar += 10;
    srk->Krok();
  }
  int64_t zegar = 0;
  std::unique_ptr<lumo::TSRK> srk;
};

void Krok(benchmark::State& state, bool wRuchu) {
  const int pociagi = static_cast<int>(state.range(0));
  lumo::UstalLosowanie(11);
  std::unique_ptr<TOsobneTory> ruch;
  int kroki = KrokiNaUklad;
  for (auto _ : state) {
    if (kroki == KrokiNaUklad) {
      state.PauseTiming();
      ruch = std::make_unique<TOsobneTory>(pociagi, wRuchu);
      for (int i = 0; i < Rozgrzewka; ++i) ruch->Tik();
      kroki = 0;
      state.ResumeTiming();
    }
    ruch->Tik();
    ++kroki;
  }
  int ruchome = 0;
  for (const lumo::TTrain& s : ruch->srk->FSklady) ruchome += s.Predkosc != 0.0f;
  state.counters["w_ruchu"] = ruchome;
  state.SetItemsProcessed(state.iterations());
  lumo::ZwolnijLosowanie();
}

void BM_OsobneWRuchu(benchmark::State& state) { Krok(state, true); }
void BM_OsobneStojace(benchmark::State& state) { Krok(state, false); }

BENCHMARK(BM_OsobneWRuchu)->Arg(1)->Arg(10)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OsobneStojace)->Arg(1)->Arg(10)->Arg(30)->Arg(60)->Arg(120)->Unit(benchmark::kMicrosecond);

}  // namespace
