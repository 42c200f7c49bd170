// A large picture made and painted whole, as the terrain view does at the window's first tick and
// at each change of its size, and as a panel or the timetable sheet does when its page is first
// shown: in ordinary memory (QImage's own) and in memory the system may back with 2 MiB pages
// (NowyDuzyObraz). The cost is almost all first touches of fresh memory, so each run reports the
// page faults it took besides its time.
//
// Side by side in one run (load 9, 8 cores shared by 8 builds and tests), the mean of 8 pictures
// each made in fresh memory: 784 x 590 (the terrain in bench/app_start's offscreen window) 5.2-7.7 ms
// and 453 page faults in ordinary memory, 0.20-3.0 ms and 1 fault on large pages; 1024 x 590 (the
// terrain in the designed 1024 x 700 window) 6.6-7.0 ms and 591 faults, 0.29-4.2 ms and 2; 1100 x
// 820 (about a desk) 9.9-10.6 ms and 881 faults, 0.29-0.45 ms and 2. The slower large-page runs are
// the system making a large page free first. A picture made again after the last one was freed
// reuses that ordinary memory: 0.07-0.20 ms in ordinary memory, 0.13-0.29 ms on large pages,
// which the system clears whole.
//
// In the window's start (bench/app_start under perf stat, load 9-12): 5,170-5,390 page faults
// before, 4,670-4,700 after; showing every page once (LUMO_START_OBRAZ): 19,610-19,660 before,
// 12,850-12,860 after. Instructions to the first tick under callgrind: 130.05 M before, 130.11 M
// after (the mappings' system calls): what goes is the system's time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QImage>
#include <utility>
#include <vector>

#include "platform/qt/PamiecObrazu.h"

namespace {

long BledyStron() {
  rusage r{};
  getrusage(RUSAGE_SELF, &r);
  return r.ru_minflt;
}

// `trzymaj`: every picture made stays until the run ends, so each one lies in memory nobody touched
// before, as the first one at the start does; otherwise each goes before the next is made, as when
// a view is made again at a new size (ordinary memory is then the last one's, reused).
template <class Nowy>
void Maluj(benchmark::State& s, Nowy nowy, bool trzymaj) {
  const QSize rozmiar(int(s.range(0)), int(s.range(1)));
  std::vector<QImage> trzymane;
  long bledy = 0;
  for (auto _ : s) {
    const long przed = BledyStron();
    QImage obraz = nowy(rozmiar);
    obraz.fill(0xFFFFFFu);
    benchmark::DoNotOptimize(obraz.constBits());
    bledy += BledyStron() - przed;
    if (trzymaj) trzymane.push_back(std::move(obraz));
  }
  s.counters["bledy_stron"] = benchmark::Counter(double(bledy), benchmark::Counter::kAvgIterations);
}

QImage Zwykly(QSize r) { return QImage(r, QImage::Format_RGB32); }
QImage Duzy(QSize r) { return lumo::NowyDuzyObraz(r, QImage::Format_RGB32); }

void BM_PierwszyObrazZwykly(benchmark::State& s) { Maluj(s, Zwykly, true); }
void BM_PierwszyObrazDuzy(benchmark::State& s) { Maluj(s, Duzy, true); }
void BM_KolejnyObrazZwykly(benchmark::State& s) { Maluj(s, Zwykly, false); }
void BM_KolejnyObrazDuzy(benchmark::State& s) { Maluj(s, Duzy, false); }

void Rozmiary(benchmark::internal::Benchmark* b, int n) {
  b->Args({784, 590})->Args({1024, 590})->Args({1100, 820})->Unit(benchmark::kMicrosecond)->Iterations(n);
}
void Pierwsze(benchmark::internal::Benchmark* b) { Rozmiary(b, 8); }
void Kolejne(benchmark::internal::Benchmark* b) { Rozmiary(b, 50); }
BENCHMARK(BM_PierwszyObrazZwykly)->Apply(Pierwsze);
BENCHMARK(BM_PierwszyObrazDuzy)->Apply(Pierwsze);
BENCHMARK(BM_KolejnyObrazZwykly)->Apply(Kolejne);
BENCHMARK(BM_KolejnyObrazDuzy)->Apply(Kolejne);

}  // namespace
