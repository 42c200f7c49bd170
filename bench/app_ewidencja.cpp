// The running records on the built-in timetable: a tick of the section "SEPE" between full
// refreshes, a full refresh with the records of the day in place, and the timetable's HTML page.
#include <benchmark/benchmark.h>

#include "app/core/ArkuszRozkladu.h"
#include "app/core/EksportHtml.h"
#include "app/core/Ewidencja.h"
#include "app/core/Rozklad.h"
#include "platform/Losowanie.h"
#include "platform/Pliki.h"
#include "platform/Tekst.h"

namespace lumo {
namespace {

TRozklad Rozklad() {
  auto t = CzytajPlikTekstowy(std::string(LUMO_DATA_DIR) + "/ROZKLAD.txt");
  return *CzytajRozklad(PodzielNaLinie(*t)).Rozklad;
}

// The records of Wednesday noon, after the first refreshes.
struct TStan {
  TRozklad r = Rozklad();
  double czas = 2.5;
  TEwidencja e{r.Pociagi, r.Indeks};
  TStan() {
    UstalLosowanie(1);
    e.OnCzas = [this] { return czas; };
    e.Krok(1);
    e.Krok(1);
  }
};

void BM_SEPEKrok(benchmark::State& stan) {
  TStan s;
  for (auto _ : stan) {
    s.e.OdswiezSEPE = 1000000;
    s.e.Krok(10);
  }
  stan.counters["zapisy"] = static_cast<double>(s.e.Zapisy.size());
}

void BM_SEPEPelneOdswiezenie(benchmark::State& stan) {
  TStan s;
  for (auto _ : stan) {
    s.e.OdswiezSEPE = 1;
    s.e.Krok(1);
  }
  stan.counters["zapisy"] = static_cast<double>(s.e.Zapisy.size());
}

void BM_EksportHtml(benchmark::State& stan) {
  const TRozklad r = Rozklad();
  std::vector<std::string> uwagi = {"Przewóz rowerów", "ładunek: kontenery"};
  for (auto _ : stan) {
    std::string s = StronaEksportu(WierszeArkusza(r.Pociagi), uwagi);
    benchmark::DoNotOptimize(s.data());
  }
}

BENCHMARK(BM_SEPEKrok)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SEPEPelneOdswiezenie)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EksportHtml)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumo
