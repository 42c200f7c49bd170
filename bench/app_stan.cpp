// The state file of a full station: the morning worked by the scripted dispatcher, brought to
// thirty trains with the debug window's consist editor, then saved in memory, saved to disk
// (temporary file, fsync, rename) and loaded back (read, staged, put in place, finished). The
// file's size and the trains are reported as counters. LUMO_STAN=file.sav takes that state
// instead (at x100), e.g. the week's last one that bench/app_tydzien_zapisy writes. The heap is
// readied first, as the program's start readies it. BM_TikAutozapisuNaWolnymDysku runs the
// window's ticks in real time on a disk that takes 2 s for each file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/core/TStacja.h"
#include "bench/Czasy.h"
#include "bench/Pamiec.h"
#include "dyspozytor/Dzien.h"
#include "engine/TSRK.h"
#include "platform/Pliki.h"
#include "platform/Zasoby.h"

namespace lumo {
namespace {

constexpr int Skladow = 30;

std::filesystem::path Katalog() {
  return std::filesystem::temp_directory_path() / ("lumo_bench_stan_" + std::to_string(::getpid()));
}

// The run's folder (the morning's settings, two hundred autosaves of a full station, the files
// saved and loaded: a few hundred megabytes) goes as the run ends, and before the run is given
// up where it is given up here. The morning's host stays to the end of the process, so the
// folder is not left to it; every benchmark has finished its writes by then.
struct TKatalogBiegu {
  ~TKatalogBiegu() { Usun(); }
  static void Usun() {
    std::error_code e;
    std::filesystem::remove_all(Katalog(), e);
  }
} const katalogBiegu;

[[noreturn]] void Przerwij() {
  TKatalogBiegu::Usun();
  std::abort();
}

// Made once for every benchmark: building the morning takes longer than all of them.
TDzien& Dzien() {
  static TDzien* d = [] {
    bench::SterteJakProgram();
    auto* dzien = new TDzien(LUMO_DATA_DIR, Katalog(), 20240611, "1 05:00");
    dzien->Uruchom(200);
    TStacja& s = dzien->S();
    // A state given from outside (the week's last, from bench/app_tydzien_zapisy) in its place.
    if (const char* plik = std::getenv("LUMO_STAN")) {
      if (!s.WczytajStanSymulacji(plik, true)) Przerwij();
      s.TrackBar1.UstawPozycje(9);
      s.KolejkaKomunikatow.clear();
      return dzien;
    }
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

// As the autosave serialises in the tick: into the buffer the save before handed back.
void BM_ZapiszStanDoBufora(benchmark::State& stan) {
  TStacja& s = Dzien().S();
  std::vector<uint8_t> bufor;
  for (auto _ : stan) {
    bufor = s.ZapiszStan(std::move(bufor));
    benchmark::DoNotOptimize(bufor.data());
  }
  Liczniki(stan, s, bufor.size());
}

// The ticks that autosave, at x100 with an autosave every simulated minute: the state serialised
// in the tick, the file written by the autosave's own thread, which is given its time between two
// of them outside the ticks timed. Wall and processor time (median, 99th percentile, maximum),
// the same for the run's other ticks (the scripted dispatcher's and the observer's looks in the
// processor time);
// run it beside another program's disk writes to see what the tick waits on.
void BM_TikAutozapisu(benchmark::State& stan) {
  TDzien& d = Dzien();
  TStacja& s = d.S();
  const int32_t zapisujCo = s.Ustawienia.ZapisujCo;
  s.Ustawienia.ZapisujCo = 1;
  std::vector<int64_t> sciana, procesor, inneSciana, inneProcesor;
  for (auto _ : stan) {
    for (int n = 0; n < 200;) {
      const int32_t minuta = s.MinutaAutozapisu;
      const int64_t cpu0 = bench::CzasWatku();
      d.Tik();
      const int64_t cpu = bench::CzasWatku() - cpu0;
      if (s.MinutaAutozapisu == minuta) {
        inneSciana.push_back(d.NsKroku());
        inneProcesor.push_back(cpu);
        continue;
      }
      sciana.push_back(d.NsKroku());
      procesor.push_back(cpu);
      ++n;
      s.DokonczZapis();
    }
  }
  s.Ustawienia.ZapisujCo = zapisujCo;
  bench::Percentyle(stan, "tik_autozapisu", sciana);
  bench::Percentyle(stan, "tik_autozapisu_cpu", procesor);
  // The other ticks of the same run, for comparison.
  bench::Percentyle(stan, "tik", inneSciana);
  bench::Percentyle(stan, "tik_cpu", inneProcesor);
}

// The ticks of the window at x100, one every 10 ms of real time, an autosave every simulated
// minute (0.6 s), on a disk that takes 2 s for each file, as one that stops answering now and
// then: five files written. Wall and processor time of the ticks an autosave fell due in (handed
// over or put off), and of the others; the files written and the autosaves put off as counters.
void BM_TikAutozapisuNaWolnymDysku(benchmark::State& stan) {
  constexpr auto Zapis = std::chrono::seconds(2);
  constexpr int Plikow = 5;
  std::atomic<int> zapisanych{0};
  TZasobyKatalogu zasoby(LUMO_DATA_DIR);
  TKonfiguracjaStacji k;
  k.Zasoby = &zasoby;
  k.FolderZapisow = (Katalog() / "wolny_dysk").string();
  int64_t teraz = 1000;
  k.Zegar = [&teraz] { return teraz; };
  k.ZapisWTle = [&](const std::string& plik, const std::vector<uint8_t>& dane) {
    std::this_thread::sleep_for(Zapis);
    const TWynikZapisu w = ZapiszPlik(plik, dane);
    ++zapisanych;
    return w;
  };
  std::vector<int64_t> sciana, procesor, inneSciana, inneProcesor;
  for (auto _ : stan) {
    TStacja s(k);
    s.FormCreate();
    s.KolejkaKomunikatow.clear();
    s.TrackBar1.UstawPozycje(9);
    s.Ustawienia.ZapisujCo = 1;
    auto nastepny = std::chrono::steady_clock::now();
    while (zapisanych < Plikow) {
      nastepny += std::chrono::milliseconds(10);
      std::this_thread::sleep_until(nastepny);
      const int32_t minuta = s.MinutaAutozapisu;
      teraz += 10;
      const int64_t cpu0 = bench::CzasWatku();
      const auto t0 = std::chrono::steady_clock::now();
      s.Krok();
      const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count();
      const int64_t cpu = bench::CzasWatku() - cpu0;
      // A tick that waited is past its time: the next is timed from now on.
      nastepny = std::max(nastepny, std::chrono::steady_clock::now());
      (s.MinutaAutozapisu != minuta ? sciana : inneSciana).push_back(ns);
      (s.MinutaAutozapisu != minuta ? procesor : inneProcesor).push_back(cpu);
    }
    int odlozonych = 0;
    for (const std::string& l : s.LinieLogu) odlozonych += l.find("Autozapis odłożony") != std::string::npos;
    stan.counters["odlozonych"] = odlozonych;
    stan.counters["tikow_autozapisu"] = static_cast<double>(sciana.size());
    s.DokonczZapis();
  }
  stan.counters["zapisanych"] = zapisanych.load();
  bench::Percentyle(stan, "tik_autozapisu", sciana);
  bench::Percentyle(stan, "tik_autozapisu_cpu", procesor);
  bench::Percentyle(stan, "tik", inneSciana);
  bench::Percentyle(stan, "tik_cpu", inneProcesor);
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
BENCHMARK(BM_ZapiszStanDoBufora)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TikAutozapisu)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_TikAutozapisuNaWolnymDysku)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_ZapiszStanSymulacji)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WczytajStanSymulacji)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumo
