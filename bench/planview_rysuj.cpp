// Painting the whole terrain at 1920 x 1080: at the initial view (-37.5, -24.8, scale 5) and
// zoomed out to the whole layout, on a real QImage through the Qt canvas and on the recording
// canvas (the plan view's own work without the painter). The built-in layout when it is there
// (data/UTR.txt), else a layout of the same make-up built here.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "planview/Plan.h"
#include "planview/StanWidoku.h"
#include "platform/qt/KanwaQt.h"

using namespace lumo;

namespace {

std::string Liczba(double x) { return std::to_string(x); }

// A long station: 271 tracks, 49 switches, 67 polygons, 18 Bezier lines, 8 polylines, 40 texts.
std::vector<std::string> UkladZastepczy() {
  std::vector<std::string> l;
  // Each straight piece is written as a cubic curve with its inner control points at one and two
  // thirds of the way: from x = -400 to -375 they fall at about -391.67 and -383.33.
  auto tor = [&](double x0, double y0, double x3, double y3, int it) {
    l.push_back("track " + Liczba(x0) + " " + Liczba(y0) + " " + Liczba(x0 + (x3 - x0) / 3) + " " +
                Liczba(y0 + (y3 - y0) / 3) + " " + Liczba(x0 + 2 * (x3 - x0) / 3) + " " +
                Liczba(y0 + 2 * (y3 - y0) / 3) + " " + Liczba(x3) + " " + Liczba(y3) + " " +
                std::to_string(it) + " -1 0 1");
  };
  // One counter numbers tracks and switches alike, so no number repeats: the rows take 0 to 269,
  // the single piece after them 270, the switches 271 to 319.
  int it = 0;
  for (int r = 0; r < 9; ++r)  // nine parallel tracks of 30 pieces, 25 units each
    for (int k = 0; k < 30; ++k) tor(-400 + 25.0 * k, -60 + 5.0 * r, -375 + 25.0 * k, -60 + 5.0 * r, it++);
  tor(-400, 0, -450, 10, it++);
  for (int z = 0; z < 49; ++z) {
    // Rows repeat every eight, not nine, because the diverging leg ends 5 units further on: from
    // the eighth row at y = -25 it reaches the ninth at -20, still among the tracks.
    const double x = -350 + 14.0 * z, y = -60 + 5.0 * (z % 8);
    l.push_back("switch " + std::to_string(z + 1) + " " + Liczba(x) + " " + Liczba(y) + " " + Liczba(x + 6.67) +
                " " + Liczba(y) + " " + Liczba(x + 13.33) + " " + Liczba(y) + " " + Liczba(x + 20) + " " +
                Liczba(y) + " " + Liczba(x + 13.33) + " " + Liczba(y + 5) + " " + Liczba(x + 20) + " " +
                Liczba(y + 5) + " " + std::to_string(it++) + " -1 3000 0 0 1");
  }
  for (int p = 0; p < 67; ++p) {
    const double x = -390 + 11.5 * p, y = (p % 2) ? -70 : -10;
    l.push_back("polygon 4 " + Liczba(x) + " " + Liczba(y) + " " + Liczba(x + 9) + " " + Liczba(y) + " " +
                Liczba(x + 9) + " " + Liczba(y + 6) + " " + Liczba(x) + " " + Liczba(y + 6) +
                " 0 12632256 0 0");
  }
  for (int b = 0; b < 18; ++b)
    l.push_back("bezier " + Liczba(-400 + 45.0 * b) + " 20 " + Liczba(-385 + 45.0 * b) + " 25 " +
                Liczba(-370 + 45.0 * b) + " 15 " + Liczba(-355 + 45.0 * b) + " 20 8421504 0 0 0 0");
  for (int p = 0; p < 8; ++p)
    l.push_back("polyline 3 " + Liczba(-400 + 100.0 * p) + " -80 " + Liczba(-350 + 100.0 * p) + " -80 " +
                Liczba(-350 + 100.0 * p) + " -90 4210752 0 1 0 0");
  for (int t = 0; t < 40; ++t)
    l.push_back("text Napis_" + std::to_string(t) + " " + Liczba(-390 + 20.0 * t) + " 30 0 Arial 10 0000 0 0");
  return l;
}

std::vector<std::string> Uklad() {
  std::ifstream f(std::string(LUMO_DATA_DIR) + "/UTR.txt");
  if (!f) return UkladZastepczy();
  std::vector<std::string> l;
  for (std::string s; std::getline(f, s);) {
    // getline cuts at the line feed only, so CRLF endings would leave a carriage return on the
    // last field.
    if (!s.empty() && s.back() == '\r') s.pop_back();
    l.push_back(s);
  }
  return l;
}

struct TSwiat {
  TSRK srk;
  // The bounds start inside out, so the first track replaces all four. They cover tracks only, not
  // drawings or texts.
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  TSwiat() {
    srk.WczytajUklad(Uklad());
    for (const TOdcinek& o : srk.FTory) {
      minX = std::min(minX, o.MinX), maxX = std::max(maxX, o.MaxX);
      minY = std::min(minY, o.MinY), maxY = std::max(maxY, o.MaxY);
    }
    // Ten standing trains of four vehicles on the longest tracks.
    std::vector<int> tory(srk.FTory.size());
    // Indices are sorted instead of the tracks, so FTory keeps its order and each entry still
    // serves as a track number for DodajSklad.
    for (size_t i = 0; i < tory.size(); ++i) tory[i] = int(i);
    std::sort(tory.begin(), tory.end(), [&](int a, int b) { return srk.FTory[a].Dlugosc > srk.FTory[b].Dlugosc; });
    for (int k = 0; k < 10 && k < int(tory.size()); ++k)
      srk.DodajSklad("P" + std::to_string(k), "EU07,4,1,wagon,4,0,wagon,4,0,wagon,4,0", "", "", tory[k],
                     srk.FTory[tory[k]].Dlugosc, false, false, false, 0, 0, -1);
  }
};

// Built on the first call and then shared; the benchmarks call it before their loops, which keeps
// loading out of the timing.
TSwiat& Swiat() {
  static TSwiat s;
  return s;
}

void Widok(float& cx, float& cy, float& s, bool calosc) {
  if (!calosc) {
    cx = -37.5f, cy = -24.8f, s = 5.0f;
    return;
  }
  const TSwiat& w = Swiat();
  cx = (w.minX + w.maxX) / 2, cy = (w.minY + w.maxY) / 2;
  // The smaller of the two fits is taken so that both dimensions go in: 3800 by 530 units gives
  // min(0.5, 2) = 0.5. Using 1900 and 1060 leaves 20 pixels spare each way, and the floor of 1
  // prevents division by zero on a flat layout.
  s = std::min(1900 / std::max(w.maxX - w.minX, 1.0f), 1060 / std::max(w.maxY - w.minY, 1.0f));
}

void BM_RysujPlanQImage(benchmark::State& st) {
  TSwiat& w = Swiat();
  TStanWidoku stan(w.srk);
  Widok(stan.WidokX, stan.WidokY, stan.WidokSkala, st.range(0));
  QImage obraz(1920, 1080, QImage::Format_RGB32);
  for (auto _ : st) {
    // The canvas is made anew in each pass, so its construction and destruction count in the
    // frame's time.
    TKanwaQt k(obraz);
    stan.Rysuj(k);
  }
  st.counters["skala"] = stan.WidokSkala;
}
BENCHMARK(BM_RysujPlanQImage)->Arg(0)->Arg(1)->ArgName("calosc")->Unit(benchmark::kMillisecond);

void BM_RysujPlanZapis(benchmark::State& st) {
  TSwiat& w = Swiat();
  float cx, cy, s;
  Widok(cx, cy, s, st.range(0));
  TKanwaZapisujaca k(1920, 1080);
  for (auto _ : st) {
    k.Wyczysc();
    RysujPlan(w.srk, k, cx, cy, s);
  }
  // Read once after the loop, so it describes the last pass and is not a sum over passes.
  st.counters["operacje"] = double(k.operacje.size());
}
BENCHMARK(BM_RysujPlanZapis)->Arg(0)->Arg(1)->ArgName("calosc")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform plugin while the application object is constructed, so the variable has
  // to be set before that. A value already in the environment wins.
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
