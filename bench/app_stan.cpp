// The state file of a full station: the morning worked by the scripted dispatcher, brought to
// thirty trains with the debug window's consist editor, then saved in memory, saved to disk
// (temporary file, fsync, rename) and loaded back (read, staged, put in place, finished). The
// file's size and the trains are reported as counters.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/core/TStacja.h"
#include "dyspozytor/Dzien.h"
#include "engine/TSRK.h"

namespace lumo {
namespace {

constexpr int Skladow = 30;

std::filesystem::path Katalog() {
  return std::filesystem::temp_directory_path() / ("lumo_bench_stan_" + std::to_string(::getpid()));
}

// Made once for every benchmark: building the morning takes longer than all of them.
TDzien& Dzien() {
  static TDzien* d = [] {
    auto* dzien = new TDzien(LUMO_DATA_DIR, Katalog(), 20240611, "1 05:00");
    dzien->Uruchom(200);
    TStacja& s = dzien->S();
    s.Button2Click();
    for (int i = 0; i < 100; ++i) dzien->Tik();
    // More trains, each on a track of its own across the layout.
    const int torow = static_cast<int>(s.SRK1->FTory.size());
    for (int i = 0; s.SRK1->LiczbaSkladow() < Skladow && i < torow; ++i) {
      s.PolaSkladu.Nazwa = "B" + std::to_string(i);
      s.PolaSkladu.Tor = std::to_string(i * 7 % torow);
      s.PolaSkladu.Pozycja = "1";
      s.UstawSkladDebug();
    }
    s.KolejkaKomunikatow.clear();
    return dzien;
  }();
  return *d;
}

void Liczniki(benchmark::State& stan, TStacja& s, size_t bajtow) {
  stan.counters["bajtow_pliku"] = static_cast<double>(bajtow);
  stan.counters["skladow"] = s.SRK1->LiczbaSkladow();
  stan.SetBytesProcessed(static_cast<int64_t>(stan.iterations() * bajtow));
}

void BM_ZapiszStanWPamieci(benchmark::State& stan) {
  TStacja& s = Dzien().S();
  size_t bajtow = 0;
  for (auto _ : stan) {
    std::vector<uint8_t> p = s.ZapiszStan();
    bajtow = p.size();
    benchmark::DoNotOptimize(p.data());
  }
  Liczniki(stan, s, bajtow);
}

void BM_ZapiszStanSymulacji(benchmark::State& stan) {
  TStacja& s = Dzien().S();
  const std::string plik = (Katalog() / "stan.sav").string();
  for (auto _ : stan) s.ZapiszStanSymulacji(plik);
  Liczniki(stan, s, std::filesystem::file_size(plik));
}

void BM_WczytajStanSymulacji(benchmark::State& stan) {
  TStacja& s = Dzien().S();
  const std::string plik = (Katalog() / "wczytaj.sav").string();
  s.ZapiszStanSymulacji(plik);
  for (auto _ : stan) {
    if (!s.WczytajStanSymulacji(plik, true)) {
      stan.SkipWithError(s.BladWczytania.c_str());
      break;
    }
    stan.PauseTiming();
    s.LinieLogu.pop_back();
    stan.ResumeTiming();
  }
  Liczniki(stan, s, std::filesystem::file_size(plik));
}

BENCHMARK(BM_ZapiszStanWPamieci)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZapiszStanSymulacji)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WczytajStanSymulacji)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumo
