// What the sound layer costs at start-up: reading and checking one clip, and the whole wave list
// of fifteen clips read from the scenario and handed to a service that keeps nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/Dzwiek.h"
#include "platform/Zasoby.h"
#include "sound/DXWaveList.h"
#include "sound/Wave.h"

namespace {

void BM_CzytajWave(benchmark::State& st) {
  const std::vector<uint8_t> plik = *lumo::TZasobyKatalogu(LUMO_DATA_DIR).Czytaj("kte1");
  for (auto _ : st) benchmark::DoNotOptimize(lumo::ZapiszWave(lumo::CzytajWave(plik)));
  st.SetBytesProcessed(int64_t(st.iterations()) * int64_t(plik.size()));
}
BENCHMARK(BM_CzytajWave);

void BM_ListaFal(benchmark::State& st) {
  const lumo::TZasobyKatalogu zasoby(LUMO_DATA_DIR);
  for (auto _ : st) {
    lumo::TCichaUslugaDzwieku cisza;
    lumo::TDXWaveList lista(cisza, zasoby);
    benchmark::DoNotOptimize(lista.Items.Count());
  }
}
BENCHMARK(BM_ListaFal)->Unit(benchmark::kMillisecond);

}  // namespace
