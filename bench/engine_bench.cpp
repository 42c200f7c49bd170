// Engine costs: one step with no trains on a layout of the built-in station's size, reading a
// layout text of about 550 lines, and creating a train.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/TSRK.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"

namespace {

using lumo::LiczbaNaTekstZSeparatorem;

std::string L(double x) { return LiczbaNaTekstZSeparatorem(x, 3, '.'); }

// A layout with the built-in station's counts of elements: ten rows of chained 30 m tracks,
// switches, signals, signs, sensors, boundaries, zones, crossings and decorations.
std::vector<std::string> UkladSredni() {
  std::vector<std::string> w;
  // The counter runs on across the rows, 0 to 269, while the number written is its remainder by
  // 43, so the numbers 0 to 42 come round again about every one and a half rows.
  int tor = 0;
  for (int r = 0; r < 10; ++r)
    for (int k = 0; k < 27; ++k, ++tor) {
      const double x = k * 30.0, y = r * 10.0;
      // Four points 10 m apart at one height make a straight track. It ends at x + 30, exactly
      // where the next k starts, so the 27 tracks of a row join; rows lie 10 m apart and do not
      // meet.
      w.push_back("track " + L(x) + " " + L(y) + " " + L(x + 10) + " " + L(y) + " " + L(x + 20) +
                  " " + L(y) + " " + L(x + 30) + " " + L(y) + " " + std::to_string(tor % 43) +
                  " -1 0 " + (k % 2 ? "1" : "0"));
    }
  w.push_back("track 0 -10 10 -10 20 -5 30 0 0 -1 -1 0");
  // Seven by seven switches, starting at x = 900, clear of the rows, which end at 810. Each is 33
  // m long on a 40 m pitch, leaving 7 m between neighbours. An odd switch names the one before it
  // (switch 5 names 4), an even one writes -1.
  for (int i = 0; i < 49; ++i) {
    const double x = 900 + (i % 7) * 40.0, y = (i / 7) * 12.0;
    w.push_back("switch Z" + std::to_string(i) + " " + L(x) + " " + L(y) + " " + L(x + 11) + " " +
                L(y) + " " + L(x + 22) + " " + L(y) + " " + L(x + 33) + " " + L(y) + " " +
                L(x + 22) + " " + L(y + 1.5) + " " + L(x + 33) + " " + L(y + 3) + " " +
                std::to_string(i % 43) + " " + (i % 2 ? std::to_string(i - 1) : "-1") +
                " 2000 " + std::to_string(i % 29) + " 0 0");
  }
  for (int i = 0; i < 5; ++i)
    w.push_back("derailer W" + std::to_string(i) + " " + std::to_string(i * 3) + " 0.5 0 0 0 -1 2000 " +
                std::to_string(i));
  for (int i = 0; i < 15; ++i)
    w.push_back("sign " + std::to_string(i * 11) + " 0.3 0 2.5 " + std::to_string(i % 10) + " 60 0");
  for (int i = 0; i < 65; ++i)
    w.push_back("signall S" + std::to_string(i) + " " + std::to_string(i * 4) + " 0.8 " +
                (i % 2 ? "1" : "0") + " 2.5 0 " + std::to_string(i % 3 == 0 ? 2 : 52) + " zpcpb-p 100");
  for (int i = 0; i < 3; ++i)
    w.push_back("signalm M" + std::to_string(i) + " " + std::to_string(i) + " 0.5 0 2 0 1 1 0");
  for (int i = 0; i < 17; ++i)
    w.push_back("sensor " + std::to_string(i * 15) + " 0.5 0 1");
  for (int i = 0; i < 6; ++i) w.push_back("boundary " + std::to_string(i * 27) + " -1 0");
  for (int i = 0; i < 9; ++i) w.push_back("eon " + std::to_string(i * 30 + 5));
  for (int i = 0; i < 6; ++i)
    w.push_back("barrier R" + std::to_string(i) + " " + L(100 + i) + " 5 1.57 7 4000 1");
  for (int i = 0; i < 10; ++i)
    w.push_back("signalr SD" + std::to_string(i) + " " + L(100 + i) + " 6 1.57 " + std::to_string(i % 5) + " 1 60");
  for (int i = 0; i < 18; ++i)
    w.push_back("bezier " + L(i) + " -20 " + L(i + 10) + " -20 " + L(i + 20) + " -25 " + L(i + 30) +
                " -30 8421504 0.5 0 0 -1");
  // Each polygon is 7.5 m wide on a 10 m pitch, so none overlap. The heights repeat every three
  // points: -40, -42, -44, -40, -42, -44.
  for (int i = 0; i < 67; ++i) {
    std::string s = "polygon 6";
    for (int p = 0; p < 6; ++p) s += " " + L(i * 10 + p * 1.5) + " " + L(-40 - (p % 3) * 2.0);
    w.push_back(s + " 0 12632256 1 -2");
  }
  for (int i = 0; i < 8; ++i)
    w.push_back("polyline 4 " + L(i) + " -60 " + L(i + 5) + " -60 " + L(i + 10) + " -62 " +
                L(i + 15) + " -61 255 1 0.5 0 0");
  return w;
}

// The text is built once, outside the timing. Each pass reads into the same engine, so from the
// second pass on it already holds a layout.
void BM_CzytanieUkladu(benchmark::State& stan) {
  const std::vector<std::string> tekst = UkladSredni();
  lumo::TSRK srk([] { return int64_t{0}; });
  int pominiete = 0;
  // Set before the first reading so that its messages count too. Every log call adds one whatever
  // its text, and the sum runs over all iterations, not one reading.
  srk.OnLog = [&pominiete](lumo::TSRK*, const std::string&) { ++pominiete; };
  for (auto _ : stan) {
    srk.WczytajUklad(tekst);
    benchmark::DoNotOptimize(srk.FTory.data());
  }
  stan.counters["linie"] = static_cast<double>(tekst.size());
  stan.counters["elementy"] = static_cast<double>(
      srk.FTory.size() + srk.FZwrotnice.size() + srk.FWykolejnice.size() + srk.FWskazniki.size() +
      srk.FSygnalySw.size() + srk.FSygnalyKs.size() + srk.FCzujniki.size() + srk.FGranice.size() +
      srk.FEony.size() + srk.FRogatki.size() + srk.FSygnalizacjeDrogowe.size() +
      srk.FBeziery.size() + srk.FWielokaty.size() + srk.FLamane.size());
  stan.counters["pominiete"] = pominiete;
}
BENCHMARK(BM_CzytanieUkladu)->Unit(benchmark::kMicrosecond);

// One step of the 10 ms timer without trains: at x1 (one sub-step of 10 ms) and at x100 (four
// sub-steps of 250 ms).
void BM_KrokBezSkladow(benchmark::State& stan) {
  int64_t teraz = 0;
  // The engine reads this variable through a reference, so it must be declared before the engine
  // and outlive it.
  lumo::TSRK srk([&teraz] { return teraz; });
  srk.WczytajUklad(UkladSredni());
  srk.Tempo = static_cast<float>(stan.range(0));
  // The handler does nothing, so the figure holds no work of a listener.
  srk.OnTimer = [](lumo::TSRK*, int32_t, int32_t, double) {};
  for (auto _ : stan) {
    // The clock must move before each step, or the step would find no time passed.
    teraz += 10;
    srk.Krok();
  }
  stan.counters["tempo"] = static_cast<double>(stan.range(0));
}
BENCHMARK(BM_KrokBezSkladow)->Arg(1)->Arg(100);

// Creating a 30-axle train across several joints and removing it again.
void BM_DodajIUsunSklad(benchmark::State& stan) {
  lumo::UstalLosowanie(1);
  lumo::TSRK srk([] { return int64_t{0}; });
  srk.WczytajUklad(UkladSredni());
  for (auto _ : stan) {
    const int32_t n = srk.DodajSklad("1", "SM42,4,1,wagon,4,0,wagon,4,0,wagon,4,0,wagon,4,0,wagon,4,0,wagon,4,0,x,2,0",
                                     "", "", 100, 25, false, false, false, 0, 0, 0);
    // Removed in the same pass, so that every creation meets an empty layout; the time covers both
    // calls.
    srk.UsunSklad(n);
  }
}
BENCHMARK(BM_DodajIUsunSklad)->Unit(benchmark::kMicrosecond);

}  // namespace
