// The engine's block of the state file on the built-in layout with 30 trains with drivers (the
// mixed run, after 20 simulated seconds: trains running and standing): writing the block, and
// reading it into a staged copy and committing it. One iteration is one block; the counters give
// the block's size in bytes and the trains it holds.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/TSRK.h"
#include "platform/Losowanie.h"
#include "platform/Strumien.h"
#include "tests/engine/RuchUTR.h"

namespace {

using lumo::testy::TRuchUTR;

constexpr int Pociagi = 30;
constexpr int Rozgrzewka = 20;

std::unique_ptr<TRuchUTR> Ruch() {
  lumo::UstalLosowanie(11);
  auto ruch = std::make_unique<TRuchUTR>(Pociagi, TRuchUTR::Rodzaj::Mieszany);
  for (int i = 0; i < Rozgrzewka; ++i) ruch->Tik();
  lumo::ZwolnijLosowanie();
  return ruch;
}

void Liczniki(benchmark::State& state, const TRuchUTR& ruch, size_t bajty) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bajty));
  state.counters["bajty"] = static_cast<double>(bajty);
  state.counters["sklady"] = static_cast<double>(ruch.srk->FSklady.size());
}

void BM_ZapiszStan(benchmark::State& state) {
  const auto ruch = Ruch();
  size_t bajty = 0;
  for (auto _ : state) {
    lumo::TZapisStrumienia s;
    ruch->srk->ZapiszStan(s);
    bajty = s.Rozmiar();
    benchmark::DoNotOptimize(s.Dane().data());
  }
  Liczniki(state, *ruch, bajty);
}

void BM_WczytajStan(benchmark::State& state) {
  const auto ruch = Ruch();
  lumo::TZapisStrumienia z;
  ruch->srk->ZapiszStan(z);
  const std::vector<uint8_t> blok = z.Dane();
  for (auto _ : state) {
    lumo::TOdczytStrumienia s(blok);
    if (!ruch->srk->WczytajStan(s)) state.SkipWithError("block refused");
    ruch->srk->ZatwierdzStan();
  }
  Liczniki(state, *ruch, blok.size());
}

BENCHMARK(BM_ZapiszStan)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WczytajStan)->Unit(benchmark::kMicrosecond);

}  // namespace
