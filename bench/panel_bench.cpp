// The control panel at the size of the main desk (1559 x 571) with about 500 elements, generated
// here: the cost of one tick (blinking lamps, a moving needle), of composing the picture the
// view shows (with and without plates), and of loading the layout (every element drawn once).
//
// Lamp cells drawn in one pass from the sheet (read along its rows, white passed over eight
// pixels at a time, no work picture per lamp), seals blended through their mask in integers,
// the text's tokens taken as the stretches they are: two builds side by side under callgrind at
// load 9-15, BM_WczytajUklad 16.96 M -> 8.49 M instructions a load; a redrawn module lamp
// (BM_TaktMiganie, lit, with its brightness shift) 69.5 K -> 44.2 K, a seals' refresh around it
// 38.5 K -> 24.5 K. The window's start (bench/app_start, to the first tick): the four panels'
// loading 13.55 M -> 6.59 M (TPulpit::WczytajUklad 11.51 M -> 4.59 M: the static drawing
// 5.73 M -> 2.15 M, the buttons' backgrounds with the seals 4.03 M -> 1.50 M, the text 1.74 M ->
// 0.93 M), the whole start 141.89 M -> 133.48 M; the headless start (bench/app_stacja
// BM_StartDoPierwszegoTiku, no pictures: only the text) 31.09 M -> 30.27 M.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "panel/Pulpit.h"

#ifdef LUMO_PANEL_BENCH_QT
#include <QImage>
#include <QPainter>

#include "platform/qt/ObrazyQt.h"
#endif

namespace lumo {
namespace {

Bitmap24 Tlo() {
  Bitmap24 b(1559, 571);
  for (int y = 0; y < b.Wysokosc(); ++y)
    for (int x = 0; x < b.Szerokosc(); ++x)
      b.UstawPiksel(x, y, KolorRGB(uint8_t(60 + x % 40), uint8_t(70 + y % 30), 90));
  return b;
}

Bitmap24 Arkusz(int w, int h, int komorka) {
  Bitmap24 b(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool brzeg = x % komorka == 0 || y % komorka == 0;
      b.UstawPiksel(x, y, brzeg ? 0xFFFFFF : KolorRGB(uint8_t(x * 7), uint8_t(y * 3), 120));
    }
  return b;
}

// The counts of the station's desk: 178 buttons (97 of type 0, 9 of 1, 9 of 2, 63 sealed of
// type 5), 163 slights, 34 counters, 74 dlights, 56 groups with 101 lamps, 2 gauges.
std::vector<std::string> Uklad() {
  std::vector<std::string> w;
  auto d = [](int v) { return std::to_string(v); };
  for (int i = 0; i < 178; ++i) {
    const int typ = i < 97 ? 0 : i < 106 ? 1 : i < 115 ? 2 : 5;
    w.push_back("button " + d(1 + (i % 40) * 3) + " " + d(1 + (i / 40) * 3) + " " + d(typ) +
                " 5 0 0 'p" + d(i) + "'");
  }
  for (int i = 0; i < 163; ++i)
    w.push_back("slight " + d(2 + (i % 40) * 3) + " " + d(15 + (i / 40) * 3) + " " +
                d((i % 3) * 3) + " " + d(i % 5) + " " + d(i % 8) + " ''");
  for (int i = 0; i < 34; ++i)
    w.push_back("counter " + d(i % 40) + " " + d(11 + i / 40) + " 0 " + d(i * 37) + " ''");
  for (int i = 0; i < 74; ++i)
    w.push_back("dlight " + d(i % 40) + " " + d(12 + i / 40) + " " + d((i % 4) < 2 ? i % 4 : 5) +
                " " + d(i % 2) + " " + d(i % 8) + " ''");
  int e = 0;
  for (int g = 0; g < 56; ++g) {
    const int ile = g < 45 ? 2 : 1;
    std::string l = "dlightgroup " + d(ile);
    for (int k = 0; k < ile; ++k, ++e)
      l += " " + d(e % 40) + " " + d(1 + e / 40) + " 6 0 " + d(e % 4);
    w.push_back(l + " ''");
  }
  w.push_back("gauge 764 60 67 67 51 51 35 2 0 180 90 1 -1 -1 'V'");
  w.push_back("gauge 670 59 67 67 51 51 35 2 0 180 90 1 -1 -1 'A'");
  return w;
}

struct TDesk {
  TPulpit p;
  TDesk() {
    p.UstawTlo(Tlo());
    p.UstawPodswKn(Arkusz(260, 130, 13));
    p.UstawPodswSz(Arkusz(185, 555, 37));
    p.UstawDodatki(Arkusz(900, 60, 95));
    p.UstawPlomby(Arkusz(250, 31, 25));
    p.WczytajUklad(Uklad());
    p.Odswiez(10, 0.0);
  }
};

void BM_TaktSpoczynek(benchmark::State& st) {
  TDesk d;
  double czas = 0.1;
  for (auto _ : st) {
    czas += 10 / 86400000.0;
    d.p.Odswiez(10, czas);
  }
}
BENCHMARK(BM_TaktSpoczynek);

// A busy desk: a fifth of the lamps blink, both needles move every tick.
void BM_TaktMiganie(benchmark::State& st) {
  TDesk d;
  d.p.OpSz = 0;
  for (int n = 0; n < 163; n += 5) d.p.MigajSLight(n, -1);
  for (int n = 0; n < 74; n += 5) d.p.MigajDLight(n, 1 + n % 4, -1);
  for (int n = 0; n < 56; n += 5) d.p.MigajDLightGroup(n, 2, -1);
  double czas = 0.1;
  int i = 0;
  for (auto _ : st) {
    czas += 10 / 86400000.0;
    if (++i % 2 == 0) {
      d.p.UstawMiernik(0, (i % 100) / 100.0f);
      d.p.UstawMiernik(1, 1.0f - (i % 100) / 100.0f);
    }
    d.p.Odswiez(10, czas);
  }
}
BENCHMARK(BM_TaktMiganie);

void BM_ObrazBezTabliczek(benchmark::State& st) {
  TDesk d;
  for (auto _ : st) benchmark::DoNotOptimize(d.p.Obraz().Dane());
}
BENCHMARK(BM_ObrazBezTabliczek);

// With plates the picture is a copy of the background with the plates and cords on top.
void BM_ObrazZTabliczkami(benchmark::State& st) {
  TDesk d;
  for (int k = 0; k < 4; ++k) d.p.DodajTabliczke(100 + 300 * k, 150, 95, 52, 95 * k, 0, 10, 5);
  for (int k = 0; k < 4; ++k) d.p.DodajTabliczke(120 + 38 * k, 40, 11, 11, 855, 0, 0, 0);
  for (auto _ : st) benchmark::DoNotOptimize(d.p.Obraz().Dane());
}
BENCHMARK(BM_ObrazZTabliczkami);

#ifdef LUMO_PANEL_BENCH_QT
// What the view does on a repaint: the panel's picture, wrapped without a copy, drawn whole
// onto a window-sized surface.
void BM_MalowanieQt(benchmark::State& st) {
  TDesk d;
  QImage ekran(d.p.Szerokosc(), d.p.Wysokosc(), QImage::Format_RGB32);
  for (auto _ : st) {
    QPainter p(&ekran);
    p.drawImage(0, 0, BitmapaJakoObraz(d.p.Obraz()));
  }
}
BENCHMARK(BM_MalowanieQt);
#endif

// A fresh panel each time: the gauge store of a panel grows with every layout read into it.
void BM_WczytajUklad(benchmark::State& st) {
  const auto uklad = Uklad();
  const Bitmap24 tlo = Tlo(), kn = Arkusz(260, 130, 13), sz = Arkusz(185, 555, 37),
                 plomby = Arkusz(250, 31, 25);
  for (auto _ : st) {
    st.PauseTiming();
    auto p = std::make_unique<TPulpit>();
    p->UstawTlo(tlo);
    p->UstawPodswKn(kn);
    p->UstawPodswSz(sz);
    p->UstawPlomby(plomby);
    st.ResumeTiming();
    p->WczytajUklad(uklad);
  }
}
BENCHMARK(BM_WczytajUklad);

// One tall gauge box followed by many small ones: the store of clean boxes is made once, not copied
// whole again for every gauge behind the tall one.
void BM_WczytajUkladWieluMiernikow(benchmark::State& st) {
  std::vector<std::string> uklad = {"gauge 0 0 1000 8000 5 5 10 1 0 0 90 1 -1 -1"};
  for (int i = 0; i < 100; ++i) uklad.push_back("gauge 0 0 1 1 5 5 10 1 0 0 90 1 -1 -1");
  const Bitmap24 tlo = Tlo();
  for (auto _ : st) {
    st.PauseTiming();
    auto p = std::make_unique<TPulpit>();
    p->UstawTlo(tlo);
    st.ResumeTiming();
    p->WczytajUklad(uklad);
  }
}
BENCHMARK(BM_WczytajUkladWieluMiernikow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lumo
