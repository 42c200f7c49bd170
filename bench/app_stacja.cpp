// The headless host on the built-in data: one tick of the main procedure at x1 and at x100, and
// the start-up from nothing to the first tick.
//
// The start under callgrind (--toggle-collect='*BM_StartDoPierwszegoTiku*'
// --benchmark_filter=BM_StartDoPierwszegoTiku --benchmark_min_time=0.001), two builds side by side
// at load 25-30: 37.45 M instructions, then 31.57 M with level curves measured along their one
// moving coordinate, clock texts written by hand, the tables' words split by a table of bytes,
// the timetable's fields taken as they lie in the line, texts taken whole and integers read once
// (the layout 10.69 M where 11.45 M, the timetable 5.69 M where 7.72 M, the neighbours' lines
// 0.84 M where 1.20 M, the interlocking's tables 3.71 M where 4.44 M). CPU medians of the
// benchmark's own 9 repetitions, six turns each, old and new in turn at load 30-36: 16.4 ms and
// 15.8 ms, the pairs' ratio 1.01 -- at that load the time does not tell the two apart.
// Then, two builds side by side at load 15: 31.09 M, then 28.11 M with the timetable's fields
// taken as views into the line (a line without a quote split at blanks alone), each neighbouring
// station's lines picked out as the timetable is read, the lines moved into the host, a single
// range of running days expanded at once and a carrier's code looked for only when the category
// holds its letters: choosing and reading the timetable 3.33 M where 5.48 M (the reading alone
// 2.98 M where 5.02 M), picking out the neighbours' lines nothing where 0.84 M; the neighbours'
// own reading of their lines (2.22 M, most of it their sorting of whole train records) and the
// sheet's remarks (0.41 M) as they were.
// Beside the same old build at load 15, 28.31 M with the layout's lines split
// into views of their fields, its plain numbers and integers read at once, a switch's branch B
// measured only when its control polygon leaves room to be over the limit, a curve's x and y
// summed side by side and the ends' weld groups kept in one array (the layout 7.91 M where
// 10.69 M: its tracks 2.46 M where 2.90 M, switches 0.55 M where 1.12 M, welding 0.41 M where
// 0.72 M). Of the layout's 7.91 M, 2.67 M are the interlocking's answers to the circuits and
// light signals the reader reports, and 1.04 M the hundred hypot of each curve's length.
// Beside the same old build at load 13-14, 28.28 M with the register's
// names looked up as numbers among their kind's entries alone, the desk's names in lists sorted
// when the program is built, the tables' words handed over one by one and the points'
// indications checking the locked routes without function wrappers: the interlocking's tables
// 1.65 M where 3.71 M, the points' indications refreshed 90 times before the first tick 1.84 M
// where 2.40 M (the 45 refreshes the layout's circuits ask for 1.01 M where 1.29 M).
// All four together, with the neighbours' trains sorted through their indices: 21.42 M. A
// reader of the layout's plain numbers and integers of its own, beside the one every reader
// shares, saved 0.62 M of them; it was taken out again as a second copy of that reader's own
// short way (22.05 M).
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
