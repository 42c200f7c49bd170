// Trains driven by their drivers on the built-in layout: simulated seconds per CPU second with 1,
// 10 and 30 moving trains, the step run as at speed x100 (ticks of 1000 simulated ms, four
// sub-steps of 250 ms), and the worst tick met.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/TSRK.h"
#include "platform/Losowanie.h"
#include "platform/Pliki.h"
#include "platform/Zasoby.h"

namespace {

using namespace lumo;

// Every signal shows proceed, and the trains stand spread over the electrified running lines and
// station tracks (the sidings have derailers on the rail), each running along its track at
// 60 km/h.
std::unique_ptr<TSRK> Stacja(int pociagi, int64_t& zegar) {
  static const std::vector<std::string> linie = [] {
    TZasobyKatalogu zasoby(LUMO_DATA_DIR);
    const auto tekst = zasoby.CzytajTekst("UTR");
    return tekst ? PodzielNaLinie(*tekst) : std::vector<std::string>();
  }();
  auto srk = std::make_unique<TSRK>([&zegar] { return zegar; });
  srk->WczytajUklad(linie);
  for (int32_t i = 0; i < static_cast<int32_t>(srk->FSygnalySw.size()); ++i)
    srk->UstawSygnalSw(i, true, true, false, false, false, true, false, false, false, false, false);
  for (int32_t i = 0; i < static_cast<int32_t>(srk->FSygnalyKs.size()); ++i) srk->UstawKs(i, 1, 0);
  std::vector<int32_t> tory;
  for (int32_t i = 0; i < static_cast<int32_t>(srk->FTory.size()); ++i)
    if (srk->FTory[i].Dlugosc >= 150.0f && srk->FTory[i].Warstwa >= 0 && srk->FTory[i].Czarny)
      tory.push_back(i);
  // The longest first: the open lines, where a train runs on for minutes.
  std::stable_sort(tory.begin(), tory.end(), [&](int32_t a, int32_t b) {
    return srk->FTory[a].Dlugosc > srk->FTory[b].Dlugosc;
  });
  const size_t krok = std::max<size_t>(1, tory.size() / static_cast<size_t>(pociagi));
  for (int k = 0; k < pociagi && !tory.empty(); ++k) {
    const int32_t tor = tory[(k * krok) % tory.size()];
    srk->DodajSklad("P" + std::to_string(k), "SM42,4,1,w,4,0,w,4,0,w,4,0", "", "", tor,
                    85.0f, false, false, false, 60, 60, -1);
  }
  srk->Tempo = 100.0f;
  return srk;
}

void BM_JazdaNaUkladzie(benchmark::State& state) {
  const int pociagi = static_cast<int>(state.range(0));
  constexpr int Tikow = 60;  // one simulated minute per iteration
  UstalLosowanie(11);
  double najgorszyMs = 0, symulowane = 0, wRuchu = 0;
  int64_t zegar = 0;
  std::unique_ptr<TSRK> srk;
  for (auto _ : state) {
    state.PauseTiming();
    zegar = 0;
    srk = Stacja(pociagi, zegar);
    state.ResumeTiming();
    for (int i = 0; i < Tikow; ++i) {
      zegar += 10;  // 10 real ms at x100: 1000 simulated ms
      const auto t0 = std::chrono::steady_clock::now();
      srk->Krok();
      const auto t1 = std::chrono::steady_clock::now();
      najgorszyMs = std::max(najgorszyMs, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    symulowane += Tikow;
    state.PauseTiming();
    int ruch = 0;
    for (const TTrain& s : srk->FSklady) ruch += s.Predkosc != 0.0f;
    wRuchu += ruch;
    state.ResumeTiming();
  }
  state.counters["sym_s_na_s_CPU"] = benchmark::Counter(symulowane, benchmark::Counter::kIsRate);
  state.counters["najgorszy_tik_ms"] = najgorszyMs;
  state.counters["w_ruchu_na_koncu"] =
      benchmark::Counter(wRuchu, benchmark::Counter::kAvgIterations);
  ZwolnijLosowanie();
}
BENCHMARK(BM_JazdaNaUkladzie)->Arg(1)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

}  // namespace
