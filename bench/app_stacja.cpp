// The headless host on the built-in data: one tick of the main procedure at x1 and at x100, and
// the start-up from nothing to the first tick.
#include <benchmark/benchmark.h>

#include "app/core/TStacja.h"
#include "engine/TSRK.h"
#include "platform/Losowanie.h"
#include "platform/Zasoby.h"

namespace lumo {
namespace {

struct THost {
  int64_t teraz = 0;
  TZasobyKatalogu zasoby{LUMO_DATA_DIR};
  std::unique_ptr<TStacja> stacja;
  THost() {
    UstalLosowanie(1);
    TKonfiguracjaStacji k;
    k.Zasoby = &zasoby;
    k.Zegar = [this] { return teraz; };
    stacja = std::make_unique<TStacja>(std::move(k));
    stacja->FormCreate();
    stacja->KolejkaKomunikatow.clear();
  }
};

void TikGlownejProcedury(benchmark::State& stan, int pozycja) {
  THost h;
  h.stacja->TrackBar1.UstawPozycje(pozycja);
  for (auto _ : stan) {
    h.teraz += 10;
    h.stacja->Krok();
  }
}

void BM_TikX1(benchmark::State& stan) { TikGlownejProcedury(stan, 2); }
void BM_TikX100(benchmark::State& stan) { TikGlownejProcedury(stan, 9); }

void BM_StartDoPierwszegoTiku(benchmark::State& stan) {
  for (auto _ : stan) {
    THost h;
    h.teraz += 10;
    h.stacja->Krok();
    benchmark::DoNotOptimize(h.stacja->SRK1->Czas());
  }
}

BENCHMARK(BM_TikX1);
BENCHMARK(BM_TikX100);
BENCHMARK(BM_StartDoPierwszegoTiku)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumo
