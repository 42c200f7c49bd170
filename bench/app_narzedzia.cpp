// The main window's tools on the built-in data, offscreen: one pass of the fault cycle (every
// register entry's trial, the fitter's step) at fault level 10, the faults dialog's lists redrawn
// after a change, and the debug window's state picture drawn anew as each tick draws it while the
// window is shown (the largest picture, "Testowo W.", and the two line-block halves).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QRadioButton>
#include <QTimer>
#include <memory>

#include "app/core/Usterki.h"
#include "app/ui/TForm1.h"
#include "app/ui/TForm11.h"
#include "app/ui/TForm14.h"
#include "bench/GlownaQt.h"
#include "platform/Losowanie.h"
#include "platform/Zasoby.h"

namespace lumo {
namespace {

struct TOkno {
  int64_t teraz = 0;
  TZasobyKatalogu zasoby{LUMO_DATA_DIR};
  std::unique_ptr<TForm1> okno;
  TOkno() {
    UstalLosowanie(1);
    TKonfiguracjaStacji k;
    k.Zasoby = &zasoby;
    k.Zegar = [this] { return teraz; };
    okno = std::make_unique<TForm1>(std::move(k));
    okno->TimerSilnika->stop();
    okno->Timer1->stop();
    okno->Stacja().KolejkaKomunikatow.clear();
    okno->show();
    QApplication::processEvents();
  }
};

void BM_PrzebiegUsterek(benchmark::State& stan) {
  TOkno o;
  TStacja& s = o.okno->Stacja();
  s.UstawUsterki(10);
  for (auto _ : stan) {
    s.OdstepProb = 0;
    s.Usterki->Krok(10);
  }
}

void BM_ListyUsterek(benchmark::State& stan) {
  TOkno o;
  o.okno->Usterki1->trigger();
  for (auto _ : stan) {
    o.okno->Stacja().Usterki->OdswiezUsterki();
    o.okno->Form11->repaint();
  }
}

void ObrazStanu(benchmark::State& stan, int wybor) {
  TOkno o;
  o.okno->Debugowanie1->trigger();
  TForm14& f = *o.okno->Form14;
  f.RadioButtons[wybor]->setChecked(true);
  for (auto _ : stan) f.RysujStan();
}

void BM_ObrazStanuTestowoW(benchmark::State& s) { ObrazStanu(s, 0); }
void BM_ObrazStanuBlokadyTZ(benchmark::State& s) { ObrazStanu(s, 5); }

BENCHMARK(BM_PrzebiegUsterek)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListyUsterek)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ObrazStanuTestowoW)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ObrazStanuBlokadyTZ)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumo

int main(int argc, char** argv) { return lumo::GlownaBenchmarkuQt(argc, argv); }
