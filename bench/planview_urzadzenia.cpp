// Painting the whole terrain at 1920 x 1080 with every trackside device (signals, signs,
// derailers, sensors, gantries, barriers, road signals), at the initial view (-37.5, -24.8,
// scale 5) and zoomed out to the whole layout, on a real QImage; and the same terrain with its
// device tables emptied, for the devices' share of a frame. The built-in layout when it is there
// (data/UTR.txt), else a long station with the built-in layout's counts of every kind.
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "planview/Plan.h"
#include "platform/qt/KanwaQt.h"

using namespace lumo;

namespace {

std::string L(double x) { return std::to_string(x); }

// Nine parallel tracks of 30 pieces of 25 units (-400..350, y = -60..-20), 49 switches, the
// decorations; then 65 light signals, 3 arm signals, 15 signs, 17 sensors, 5 derailers, a
// gantry, 6 barriers and 10 road signals spread over the tracks.
std::vector<std::string> UkladZastepczy() {
  std::vector<std::string> l;
  auto tor = [&](double x0, double y0, double x3, double y3, int it) {
    l.push_back("track " + L(x0) + " " + L(y0) + " " + L(x0 + (x3 - x0) / 3) + " " + L(y0 + (y3 - y0) / 3) + " " +
                L(x0 + 2 * (x3 - x0) / 3) + " " + L(y0 + 2 * (y3 - y0) / 3) + " " + L(x3) + " " + L(y3) + " " +
                std::to_string(it) + " -1 0 1");
  };
  int it = 0;
  for (int r = 0; r < 9; ++r)
    for (int k = 0; k < 30; ++k) tor(-400 + 25.0 * k, -60 + 5.0 * r, -375 + 25.0 * k, -60 + 5.0 * r, it++);
  tor(-400, 0, -450, 10, it++);
  for (int z = 0; z < 49; ++z) {
    const double x = -350 + 14.0 * z, y = -60 + 5.0 * (z % 8);
    l.push_back("switch " + std::to_string(z + 1) + " " + L(x) + " " + L(y) + " " + L(x + 6.67) + " " + L(y) + " " +
                L(x + 13.33) + " " + L(y) + " " + L(x + 20) + " " + L(y) + " " + L(x + 13.33) + " " + L(y + 5) + " " +
                L(x + 20) + " " + L(y + 5) + " " + std::to_string(it++) + " -1 3000 0 0 1");
  }
  for (int p = 0; p < 67; ++p) {
    const double x = -390 + 11.5 * p, y = (p % 2) ? -70 : -10;
    l.push_back("polygon 4 " + L(x) + " " + L(y) + " " + L(x + 9) + " " + L(y) + " " + L(x + 9) + " " + L(y + 6) +
                " " + L(x) + " " + L(y + 6) + " 0 12632256 0 0");
  }
  for (int b = 0; b < 18; ++b)
    l.push_back("bezier " + L(-400 + 45.0 * b) + " 20 " + L(-385 + 45.0 * b) + " 25 " + L(-370 + 45.0 * b) +
                " 15 " + L(-355 + 45.0 * b) + " 20 8421504 0 0 0 0");
  for (int p = 0; p < 8; ++p)
    l.push_back("polyline 3 " + L(-400 + 100.0 * p) + " -80 " + L(-350 + 100.0 * p) + " -80 " +
                L(-350 + 100.0 * p) + " -90 4210752 0 1 0 0");

  // Devices: on track (row r, piece k) = 30 r + k at t; both directions.
  auto naTorze = [](int r, int k) { return std::to_string(30 * r + k); };
  const char* swiatla[] = {"2 zpcpb-pw", "3 zcb-w", "1 zpc", "57 nb", "57 zpcpbn", "32 zp", "102 zpcpb",
                           "61 4", "81 6", "3 zpcb-zp", "2 zpcb-w", "5 zp", "16 zpc-zpw"};
  l.push_back("gantry 0 -62 0 1 12 1 0");
  for (int s = 0; s < 65; ++s) {
    const int r = s % 9, k = (s * 7) % 30;
    const std::string typ = swiatla[s % 13];
    // Attached signals name the signal before them; gantry signals the gantry.
    const int ref = typ[0] == '5' && typ[1] == ' ' ? std::max(s - 1, 0) : 0;
    l.push_back("signall S" + std::to_string(s) + " " + naTorze(r, k) + " 0.5 " + std::to_string(s % 2) + " 3 " +
                std::to_string(ref) + " " + typ + " 100");
  }
  l.push_back("signalm A " + naTorze(0, 2) + " 0.5 0 3 0 3 5 0");
  l.push_back("signalm ToA " + naTorze(0, 1) + " 0.5 0 3 0 7 0 0");
  l.push_back("signalm ToK " + naTorze(1, 3) + " 0.5 0 3 0 6 0 0");
  for (int s = 0; s < 15; ++s)
    l.push_back("sign " + naTorze(s % 9, (s * 11) % 30) + " 0.3 0 -3 " + std::to_string(s % 3) + " 0 0");
  for (int s = 0; s < 17; ++s) l.push_back("sensor " + naTorze(s % 9, (s * 13) % 30) + " 0.7 0 1");
  l.push_back("derailer wk1 " + naTorze(2, 4) + " 0.2 0 0 0 -1 3000 -1");
  l.push_back("derailer wk2 " + naTorze(3, 6) + " 0.2 0 1 0 -1 3000 -1");
  l.push_back("derailer wk11 " + naTorze(4, 8) + " 0.2 0 2 0 3 3000 -1");
  l.push_back("derailer wk12 " + naTorze(4, 8) + " 0.4 0 2 0 2 3000 -1");
  l.push_back("derailer wk13 " + naTorze(5, 10) + " 0.2 0 3 0 -1 3000 -1");
  for (int b = 0; b < 6; ++b)
    l.push_back("barrier R" + std::to_string(b) + " " + L(-100 + 3.0 * b) + " " + (b % 2 ? "-15" : "-65") +
                " 1.5708 6 8000 0");
  for (int b = 0; b < 10; ++b)
    l.push_back("signalr D" + std::to_string(b) + " " + L(-110 + 3.0 * b) + " " + (b % 2 ? "-12" : "-68") + " " +
                (b % 2 ? "-1.5708" : "1.5708") + " " + std::to_string(b % 5) + " 0 60");
  return l;
}

std::vector<std::string> Uklad() {
  std::ifstream f(std::string(LUMO_DATA_DIR) + "/UTR.txt");
  if (!f) return UkladZastepczy();
  std::vector<std::string> l;
  for (std::string s; std::getline(f, s);) {
    if (!s.empty() && s.back() == '\r') s.pop_back();
    l.push_back(s);
  }
  return l;
}

// Signals lit with flashing and steady lamps, booms half down, crossings flashing: the costly
// case of every device.
void Ozyw(TSRK& srk) {
  for (size_t i = 0; i < srk.FSygnalySw.size(); ++i) {
    TSygnalSw& s = srk.FSygnalySw[i];
    for (int j = 0; j < 9; ++j) s.KodyLamp[j] = uint8_t((i + j) % 10);
    s.CzasyLamp = {};
  }
  for (TSygnalKs& s : srk.FSygnalyKs) s.Polozenie = 0.5f;
  for (TRogatka& r : srk.FRogatki) r.Polozenie = 0.5f;
  for (TSygnalizacjaDrogowa& d : srk.FSygnalizacjeDrogowe) d.ZalA = d.ZalB = d.SwiatloA = d.SwiatloB = true;
}

struct TSwiat {
  TSRK srk, bez;  // with the devices, and the same terrain without them
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  TSwiat() {
    const auto linie = Uklad();
    srk.WczytajUklad(linie);
    bez.WczytajUklad(linie);
    Ozyw(srk);
    bez.FSygnalySw.clear(), bez.FSygnalyKs.clear(), bez.FWskazniki.clear(), bez.FCzujniki.clear();
    bez.FWykolejnice.clear(), bez.FBramki.clear(), bez.FRogatki.clear(), bez.FSygnalizacjeDrogowe.clear();
    for (const TOdcinek& o : srk.FTory) {
      minX = std::min(minX, o.MinX), maxX = std::max(maxX, o.MaxX);
      minY = std::min(minY, o.MinY), maxY = std::max(maxY, o.MaxY);
    }
  }
};

TSwiat& Swiat() {
  static TSwiat s;
  return s;
}

void Rysuj(benchmark::State& st, TSRK& srk) {
  const TSwiat& w = Swiat();
  float cx = -37.5f, cy = -24.8f, s = 5.0f;
  if (st.range(0)) {
    cx = (w.minX + w.maxX) / 2, cy = (w.minY + w.maxY) / 2;
    s = std::min(1900 / std::max(w.maxX - w.minX, 1.0f), 1060 / std::max(w.maxY - w.minY, 1.0f));
  }
  QImage obraz(1920, 1080, QImage::Format_RGB32);
  for (auto _ : st) {
    srk.FCzas += 0.01 / 86400;  // the clock moves: flashing lamps change between frames
    TKanwaQt k(obraz);
    RysujPlan(srk, k, cx, cy, s);
  }
  st.counters["skala"] = s;
  st.counters["sygnaly"] = double(srk.FSygnalySw.size() + srk.FSygnalyKs.size());
}

void BM_PlanZUrzadzeniami(benchmark::State& st) { Rysuj(st, Swiat().srk); }
BENCHMARK(BM_PlanZUrzadzeniami)->Arg(0)->Arg(1)->ArgName("calosc")->Unit(benchmark::kMillisecond);

void BM_PlanBezUrzadzen(benchmark::State& st) { Rysuj(st, Swiat().bez); }
BENCHMARK(BM_PlanBezUrzadzen)->Arg(0)->Arg(1)->ArgName("calosc")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
