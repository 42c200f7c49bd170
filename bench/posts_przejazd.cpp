// The level crossing at km 69.708 and its monitoring panel in one 10-ms tick while the crossing
// warns: the device's step (sections "SSP") with its handlers answering as the engine would, and
// the panel's tick with the blinking lamp (section "UZK"). Separately and together.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "interlocking/StanUZK.h"
#include "panel/Pulpit.h"
#include "posts/TSSP.h"

namespace lumo {
namespace {

std::vector<std::string> UkladERP5() {
  std::ifstream f(std::string(LUMO_DATA_DIR) + "/ERP5.txt");
  std::vector<std::string> w;
  for (std::string l; std::getline(f, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    w.push_back(l);
  }
  return w;
}

struct Przejazd {
  TSSP d;
  TStanUZK rec;
  TPulpit panel;
  double czas = 0.25;
  int zdarzenia = 0;

  Przejazd() {
    d.Typ = 1;
    d.OpoznToP = 3.0f;
    d.SygnD = "8,9";
    d.Czujniki1 = "12,14,16";
    d.Czujniki2 = "15,11,13";
    d.OnSterSD = [this](TSSP*, int32_t, bool) { ++zdarzenia; };
    d.OnSprSygnDrog = [](TSSP*, int32_t) { return true; };
    d.OnSprUsterkaSDA = d.OnSprUsterkaSDB = [](TSSP*, int32_t) { return false; };
    d.OnUZK = [this](TSSP*, const TRaportUZK& r) { rec.UstawUZK(r.os, r.ust1 || r.ust2, czas); };
    TloPulpitu(rec, panel, UkladERP5(), 50, KolorRGB(240, 240, 240));
    d.Krok(10);
    // A train at the crossing for good: the warning holds.
    d.CzujnikZadzialal(12, 20.0f);
    d.CzujnikZadzialal(14, 20.0f);
    d.Tory[0].Czujnik[1] = 1000000000;
  }
  void KrokSSP() { d.Krok(10); }
  void KrokUZK() {
    czas += 10.0 / 86400000.0;
    MigajLampki(rec, panel, 10, czas, 1.0f, TFaleUZK{}, [this](int) { ++zdarzenia; }, [this](int) { ++zdarzenia; });
  }
};

void BM_SSPOstrzeganie(benchmark::State& st) {
  Przejazd p;
  for (auto _ : st) p.KrokSSP();
  if (!p.d.Ostrzeganie()) st.SkipWithError("no warning");
  benchmark::DoNotOptimize(p.zdarzenia);
}
BENCHMARK(BM_SSPOstrzeganie);

void BM_UZKOstrzeganie(benchmark::State& st) {
  Przejazd p;
  p.KrokSSP();
  for (auto _ : st) p.KrokUZK();
  if (!p.rec.ostrzeganie) st.SkipWithError("no warning");
  benchmark::DoNotOptimize(p.zdarzenia);
}
BENCHMARK(BM_UZKOstrzeganie);

void BM_SSPiUZKOstrzeganie(benchmark::State& st) {
  Przejazd p;
  for (auto _ : st) {
    p.KrokSSP();
    p.KrokUZK();
  }
  benchmark::DoNotOptimize(p.zdarzenia);
}
BENCHMARK(BM_SSPiUZKOstrzeganie);

}  // namespace
}  // namespace lumo
