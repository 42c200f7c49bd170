// Costs of moving along the network and of the signals: a 40-axle train run 1 km with events
// over a line of 300 tracks and 50 switches (the joint search scans them all), and a step in
// which 65 light signals change their indication.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/TSRK.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"

namespace {

std::string L(double x) { return lumo::LiczbaNaTekstZSeparatorem(x, 3, '.'); }

// A straight line of 250 tracks of 30 m with 50 switches entered from their common point every
// fifth joint, branch A carrying the line on; 50 short side tracks beyond the branches B; sensors,
// signals and signs along it.
std::vector<std::string> Linia() {
  std::vector<std::string> w;
  double x = 0;
  int tor = 0, zw = 0;
  std::vector<std::string> zwrotnice, boczne;
  for (int k = 0; k < 250; ++k) {
    w.push_back("track " + L(x) + " 0 " + L(x + 10) + " 0 " + L(x + 20) + " 0 " + L(x + 30) +
                " 0 " + std::to_string(tor % 43) + " -1 0 0");
    ++tor;
    x += 30;
    if (k % 5 == 4 && zw < 50) {
      zwrotnice.push_back("switch Z" + std::to_string(zw) + " " + L(x) + " 0 " + L(x + 11) + " 0 " +
                          L(x + 22) + " 0 " + L(x + 33) + " 0 " + L(x + 22) + " 1.5 " + L(x + 33) +
                          " 3 " + std::to_string(zw % 43) + " -1 2000 0 0 0");
      boczne.push_back("track " + L(x + 33) + " 3 " + L(x + 43) + " 3 " + L(x + 53) + " 3 " +
                       L(x + 63) + " 3 " + std::to_string(zw % 43) + " -1 0 0");
      ++zw;
      x += 33;
    }
  }
  w.insert(w.end(), boczne.begin(), boczne.end());
  w.insert(w.end(), zwrotnice.begin(), zwrotnice.end());
  for (int i = 0; i < 17; ++i) w.push_back("sensor " + std::to_string(i * 14) + " 0.5 0 1");
  for (int i = 0; i < 65; ++i)
    w.push_back("signall S" + std::to_string(i) + " " + std::to_string(i * 3) + " 0.8 " +
                (i % 2 ? "1" : "0") + " 2.5 0 " + std::to_string(i % 3 == 0 ? 2 : 52) +
                " zpcpb-zpw 100");
  for (int i = 0; i < 3; ++i)
    w.push_back("signalm M" + std::to_string(i) + " " + std::to_string(i) + " 0.5 0 2 0 1 7 60");
  for (int i = 0; i < 15; ++i)
    w.push_back("sign " + std::to_string(i * 11) + " 0.3 0 2.5 5 60 0");
  return w;
}

// One train of a locomotive and nine four-axle wagons run 1 km forwards at 80 km/h in sub-steps
// of 300 ms (6.67 m), every axle moved with events as the second pass does.
void BM_PrzejazdKilometra(benchmark::State& stan) {
  lumo::UstalLosowanie(1);
  lumo::TSRK srk([] { return int64_t{0}; });
  srk.WczytajUklad(Linia());
  const std::string sklad =
      "SM42,4,1,w,4,0,w,4,0,w,4,0,w,4,0,w,4,0,w,4,0,w,4,0,w,4,0,w,4,0";
  const float krok = 80.0f / 3.6f * 0.3f;
  int64_t przejscia = 0;
  srk.OnPrzejZw = [&przejscia](lumo::TSRK*, int32_t, float) { ++przejscia; };
  for (auto _ : stan) {
    stan.PauseTiming();
    const int32_t n = srk.DodajSklad("1", sklad, "", "", 20, 29, false, false, false, 80, 80, -1);
    przejscia = 0;
    stan.ResumeTiming();
    for (float droga = 0; droga < 1000.0f; droga += krok)
      for (size_t k = 0; k < srk.FSklady[n].Osie.size(); ++k)
        srk.PrzesunOs(srk.FSklady[n].Osie[k], n, static_cast<int32_t>(k), 300, krok, true);
    stan.PauseTiming();
    benchmark::DoNotOptimize(srk.FSklady[n].Osie[0].X);
    srk.UsunSklad(n);
    stan.ResumeTiming();
  }
  stan.counters["przejazdy_zwrotnic"] = static_cast<double>(przejscia);
}
BENCHMARK(BM_PrzejazdKilometra)->Unit(benchmark::kMillisecond);

// One 10 ms step (every phase, no trains) in which all 65 light signals take a new indication
// and report it.
void BM_KrokZeZmianaWskazan(benchmark::State& stan) {
  int64_t teraz = 0;
  lumo::TSRK srk([&teraz] { return teraz; });
  srk.WczytajUklad(Linia());
  srk.OpKnSygn = true;
  srk.Tempo = 1.0f;
  bool wolna = false;
  for (auto _ : stan) {
    wolna = !wolna;
    for (int32_t i = 0; i < static_cast<int32_t>(srk.FSygnalySw.size()); ++i)
      srk.UstawParametrySw(i, true, wolna, false, false, false, wolna, false, false, false, false,
                           1, 65535);
    teraz += 10;
    srk.Krok();
  }
}
BENCHMARK(BM_KrokZeZmianaWskazan)->Unit(benchmark::kMicrosecond);

}  // namespace
