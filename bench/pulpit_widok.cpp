// The station's desk (the built-in 1559 x 571 panel) shown by its Qt view, offscreen: one lamp
// changed and shown, and a repaint of the whole desk. Side by side with the way the view worked
// before it kept its own 32-bit copy: the whole 24-bit picture drawn on every repaint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "app/core/TStacja.h"
#include "app/ui/PulpitWidget.h"
#include "bench/GlownaQt.h"
#include "panel/Pulpit.h"
#include "platform/Losowanie.h"
#include "platform/Zasoby.h"
#include "platform/qt/ObrazyQt.h"

namespace lumo {
namespace {

// The host, headless, with the built-in desk loaded.
struct TStanowisko {
  TZasobyKatalogu zasoby{LUMO_DATA_DIR};
  std::unique_ptr<TStacja> stacja;
  TStanowisko() {
    UstalLosowanie(1);
    TKonfiguracjaStacji k;
    k.Zasoby = &zasoby;
    k.Zegar = [] { return int64_t(0); };
    k.DekodujObraz = [](std::span<const uint8_t> d) { return WczytajObraz(d); };
    stacja = std::make_unique<TStacja>(std::move(k));
    stacja->FormCreate();
  }
  TPulpit& Pulpit() { return *stacja->Pulpit; }
};

// The view as it was: every repaint draws the panel's whole 24-bit picture.
class TDawnyWidok : public QWidget {
 public:
  explicit TDawnyWidok(TPulpit& p) : p_(p) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(p.Szerokosc(), p.Wysokosc());
    p_.OnMaluj = [this](TPulpit*) { repaint(); };
  }
  ~TDawnyWidok() override { p_.OnMaluj = nullptr; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawImage(0, 0, BitmapaJakoObraz(p_.Obraz()));
  }

 private:
  TPulpit& p_;
};

// Counts the paintings a view gets.
struct TLicznikMalowan : QObject {
  long ile = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++ile;
    return false;
  }
};

// One lamp goes on and off, each change shown at once.
// A view of the desk, shown.
template <typename Widok>
struct TNaEkranie {
  TStanowisko s;
  TPulpit& p = s.Pulpit();
  Widok w{p};
  TNaEkranie() {
    w.show();
    QApplication::processEvents();
  }
};

template <typename Widok>
void Lampa(benchmark::State& st) {
  TNaEkranie<Widok> e;
  TPulpit& p = e.p;
  auto& w = e.w;
  TLicznikMalowan licznik;
  w.installEventFilter(&licznik);
  bool zapalona = false;
  for (auto _ : st) {
    zapalona = !zapalona;
    if (zapalona) p.ZapalSLight(0);
    else p.ZgasSLight(0);
    p.Paint();
  }
  st.counters["malowania"] = benchmark::Counter(double(licznik.ile), benchmark::Counter::kAvgIterations);
}

// The whole desk repainted (the window uncovered, say): nothing new on the desk.
template <typename Widok>
void Calosc(benchmark::State& st) {
  TNaEkranie<Widok> e;
  for (auto _ : st) e.w.repaint();
}

// Everything on the desk drawn anew (its picture handed out for writing) and shown.
void BM_WszystkoNoweWidok(benchmark::State& st) {
  TNaEkranie<PulpitWidget> e;
  for (auto _ : st) {
    e.p.Tlo();
    e.p.Paint();
  }
}

void BM_LampaWidok(benchmark::State& st) { Lampa<PulpitWidget>(st); }
void BM_LampaDawnyWidok(benchmark::State& st) { Lampa<TDawnyWidok>(st); }
void BM_CaloscWidok(benchmark::State& st) { Calosc<PulpitWidget>(st); }
void BM_CaloscDawnyWidok(benchmark::State& st) { Calosc<TDawnyWidok>(st); }

BENCHMARK(BM_LampaWidok)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LampaDawnyWidok)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaloscWidok)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CaloscDawnyWidok)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WszystkoNoweWidok)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lumo

int main(int argc, char** argv) { return lumo::GlownaBenchmarkuQt(argc, argv); }
