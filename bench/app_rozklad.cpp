// The built-in timetable: reading its 228 lines into the index and the train records (as the host
// does at creation), selecting each neighbouring station's lines, and preparing the sheet's
// remarks.
#include <benchmark/benchmark.h>

#include "app/core/Rozklad.h"
#include "platform/Pliki.h"
#include "platform/Tekst.h"

namespace lumo {
namespace {

std::vector<std::string> Linie() {
  auto t = CzytajPlikTekstowy(std::string(LUMO_DATA_DIR) + "/ROZKLAD.txt");
  return t ? PodzielNaLinie(*t) : std::vector<std::string>{};
}

void BM_CzytajRozklad(benchmark::State& stan) {
  const std::vector<std::string> linie = Linie();
  for (auto _ : stan) {
    TWynikRozkladu w = CzytajRozklad(linie);
    benchmark::DoNotOptimize(w.Rozklad->Indeks.data());
  }
  stan.SetItemsProcessed(stan.iterations() * static_cast<int64_t>(linie.size()));
}

void BM_RozkladyPosterunkow(benchmark::State& stan) {
  const std::vector<std::string> linie = Linie();
  for (auto _ : stan) benchmark::DoNotOptimize(RozkladyPosterunkow(linie));
}

void BM_PrzygotujUwagi(benchmark::State& stan) {
  const TRozklad r = *CzytajRozklad(Linie()).Rozklad;
  for (auto _ : stan) {
    std::vector<TPociagRozkladu> pociagi = r.Pociagi;
    TUwagiRozkladu u = PrzygotujUwagi(pociagi, [](const std::string& s) { return 7 * DlugoscZnakow(s); });
    benchmark::DoNotOptimize(u.Uwagi.data());
  }
}

BENCHMARK(BM_CzytajRozklad)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RozkladyPosterunkow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrzygotujUwagi)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumo
