// The window's tick on the built-in data, offscreen: the engine's step with the main procedure,
// the terrain painted into the view's own picture and the picture shown, at 1280 x 800 and at
// 1920 x 1080; and the same tick with the control desk's page in front (no terrain painted);
// the terrain at x100 with trains running, and paused; the idle window's wakes at x1.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <memory>

#include "app/core/Tempo.h"
#include "app/ui/TForm1.h"
#include "app/ui/UsypianieSilnika.h"
#include "bench/GlownaQt.h"
#include "engine/TSRK.h"
#include "planview/StanWidoku.h"
#include "platform/Losowanie.h"
#include "platform/Zasoby.h"

namespace lumo {
namespace {

struct TOkno {
  int64_t teraz = 0;
  TZasobyKatalogu zasoby{LUMO_DATA_DIR};
  std::unique_ptr<TForm1> okno;
  TOkno(int w, int h, int strona) {
    UstalLosowanie(1);
    TKonfiguracjaStacji k;
    k.Zasoby = &zasoby;
    k.Zegar = [this] { return teraz; };
    okno = std::make_unique<TForm1>(std::move(k));
    // The benchmark drives the ticks itself; no message box is ever shown.
    okno->TimerSilnika->stop();
    okno->Timer1->stop();
    okno->Stacja().KolejkaKomunikatow.clear();
    okno->resize(w, h);
    okno->PageControl1->setCurrentIndex(strona);
    okno->show();
    QApplication::processEvents();
  }
};

void Tik(benchmark::State& stan, int w, int h, int strona) {
  TOkno o(w, h, strona);
  for (auto _ : stan) {
    o.teraz += 10;
    o.okno->Stacja().Krok();
    QApplication::processEvents();
  }
}

// The terrain in front at x100 with two light engines running on the main tracks, one followed
// (nearly every tick shows something new), and the same window paused (nothing changes).
void TikZPociagami(benchmark::State& stan, int pozycja) {
  TOkno o(1280, 800, 0);
  TStacja& s = o.okno->Stacja();
  s.SRK1->DodajSklad("SM42-1", "SM42-111,4,1", "", "", 37, 5, false, false, false, 40, 40, -1);
  s.SRK1->DodajSklad("SM42-2", "SM42-111,4,1", "", "", 121, 5, false, false, false, 40, 40, -1);
  s.Widok->TekstSkladu = "SM42-1";
  s.Widok->SledzenieSkladu = true;
  s.TrackBar1.UstawPozycje(pozycja);
  for (auto _ : stan) {
    o.teraz += 10;
    s.Krok();
    QApplication::processEvents();
  }
}
void BM_TikZTerenemX100ZPociagami(benchmark::State& s) { TikZPociagami(s, 9); }
void BM_TikZTerenemPauza(benchmark::State& s) { TikZPociagami(s, 0); }
BENCHMARK(BM_TikZTerenemX100ZPociagami)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_TikZTerenemPauza)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_TikZTerenem1280(benchmark::State& s) { Tik(s, 1280, 800, 0); }
void BM_TikZTerenem1920(benchmark::State& s) { Tik(s, 1920, 1080, 0); }
void BM_TikZPulpitem1280(benchmark::State& s) { Tik(s, 1280, 800, 1); }

BENCHMARK(BM_TikZTerenem1280)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TikZTerenem1920)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TikZPulpitem1280)->Unit(benchmark::kMicrosecond);

// The idle ticks again, a fixed number of them, for counting instructions under callgrind (the
// counts do not depend on the machine's load): the terrain at x1 with no trains, the same paused,
// the desk's page at x1.
void BM_Bezczynnosc(benchmark::State& stan, int strona, int pozycja) {
  TOkno o(1280, 800, strona);
  o.okno->Stacja().TrackBar1.UstawPozycje(pozycja);
  for (int i = 0; i < 10; ++i) {
    o.teraz += 10;
    o.okno->Stacja().Krok();
    QApplication::processEvents();
  }
  for (auto _ : stan) {
    o.teraz += 10;
    o.okno->Stacja().Krok();
    QApplication::processEvents();
  }
}
void BM_BezczynnyTerenX1(benchmark::State& s) { BM_Bezczynnosc(s, 0, PozycjaTempaX1); }
void BM_BezczynnyTerenPauza(benchmark::State& s) { BM_Bezczynnosc(s, 0, 0); }
void BM_BezczynnyPulpitX1(benchmark::State& s) { BM_Bezczynnosc(s, 1, PozycjaTempaX1); }
BENCHMARK(BM_BezczynnyTerenX1)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_BezczynnyTerenPauza)->Unit(benchmark::kMicrosecond)->Iterations(500);
BENCHMARK(BM_BezczynnyPulpitX1)->Unit(benchmark::kMicrosecond)->Iterations(500);

// The terrain at x1 with no trains as the window's timer drives it once it wakes seldom: one
// iteration is a wake every 100 ms that makes up its ten ticks; fixed in number for callgrind too.
void BM_BezczynnyTerenX1Budzenia(benchmark::State& stan) {
  TOkno o(1280, 800, 0);
  o.okno->Stacja().TrackBar1.UstawPozycje(PozycjaTempaX1);
  TUsypianieSilnika& u = *o.okno->Usypianie;
  auto budz = [&](int ms) {
    o.teraz += ms;
    u.Tik();
    u.PoTiku();
    QApplication::processEvents();
  };
  for (int i = 0; i < 2 * TUsypianieSilnika::CichychTikow && !u.Rzadko(); ++i) budz(10);
  if (!u.Rzadko()) stan.SkipWithError("the timer never came to wake seldom");
  for (auto _ : stan) budz(100);
}
BENCHMARK(BM_BezczynnyTerenX1Budzenia)->Unit(benchmark::kMicrosecond)->Iterations(100);

}  // namespace
}  // namespace lumo

int main(int argc, char** argv) { return lumo::GlownaBenchmarkuQt(argc, argv); }
