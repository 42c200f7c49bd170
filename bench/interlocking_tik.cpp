// The interlocking's share of one main-procedure tick on the built-in station: standing idle,
// with three routes locked, and with a train running in over route A and releasing it. The
// counters give the time spent in the interlocking per tick (its tick and its handlers of the
// engine's reports) beside the whole tick's time. Besides, single reactions: to a circuit's
// change, the signal pass alone, and the pass after a load.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>
#include <string>

#include "app/core/TStacja.h"
#include "engine/TSRK.h"
#include "interlocking/NazwyPulpitu.h"
#include "interlocking/TablicePrzebiegow.h"
#include "interlocking/TabliceZwrotnic.h"
#include "interlocking/TZaleznosci.h"
#include "panel/Pulpit.h"
#include "platform/Losowanie.h"
#include "platform/Zasoby.h"

namespace lumo {
namespace {

using Zegar = std::chrono::steady_clock;

struct THost {
  int64_t teraz = 0;
  TZasobyKatalogu zasoby{LUMO_DATA_DIR};
  std::unique_ptr<TStacja> stacja;
  int64_t ns = 0;  // time inside the interlocking
  Zegar::time_point poczatekUSRK;

  THost() {
    UstalLosowanie(1);
    TKonfiguracjaStacji k;
    k.Zasoby = &zasoby;
    k.Zegar = [this] { return teraz; };
    stacja = std::make_unique<TStacja>(std::move(k));
    stacja->FormCreate();
    stacja->KolejkaKomunikatow.clear();
    Tik(10);
  }
  // Every report of the engine that the interlocking handles, and its own tick, are timed.
  void Mierz() {
    TSRK& s = *stacja->SRK1;
    auto owin = [this](auto& zdarzenie) {
      auto staly = zdarzenie;
      zdarzenie = [this, staly](auto... a) {
        const auto t0 = Zegar::now();
        staly(a...);
        ns += std::chrono::duration_cast<std::chrono::nanoseconds>(Zegar::now() - t0).count();
      };
    };
    owin(s.OnZmianaIt);
    owin(s.OnKnSygnSw);
    owin(s.OnKnZw);
    owin(s.OnKnZwM);
    owin(s.OnKnWk);
    owin(s.OnKnWkM);
    owin(s.OnStopZw);
    stacja->PrzedSekcja = [this](const std::string& sekcja) {
      if (sekcja == "USRK") poczatekUSRK = Zegar::now();
      if (sekcja == "widok")
        ns += std::chrono::duration_cast<std::chrono::nanoseconds>(Zegar::now() - poczatekUSRK).count();
    };
  }
  void Tik(int ms) {
    for (int t = 0; t < ms; t += 10) {
      teraz += 10;
      stacja->Krok();
    }
  }
  void Mysz(bool prawy, bool w_dol, int n) {
    const TPrzycisk& p = stacja->Pulpit->Przyciski().at(n);
    const TPunktPulpitu c = TPulpit::PozycjaSiatki(p.x, p.y);
    const auto b = prawy ? TPrzyciskMyszy::Prawy : TPrzyciskMyszy::Lewy;
    w_dol ? stacja->Pulpit->MouseDown(b, c.x, c.y) : stacja->Pulpit->MouseUp(b, c.x, c.y);
  }
  void Trzymaj(bool prawy, int n, int ms) {
    Mysz(prawy, true, n);
    Tik(ms);
    Mysz(prawy, false, n);
  }
  void Przestaw(const std::string& polozenia) {
    std::istringstream we(polozenia);
    for (std::string p; we >> p;) {
      const std::string nazwa = p.substr(0, p.size() - 1);
      for (const tablice::TPrzyciskZwrotnicy& z : tablice::PrzyciskiZwrotnic)
        if (z.A == nazwa) Trzymaj(p.back() == '-', z.Przycisk, 1000);
    }
    Tik(5000);
  }
  void Ustaw(const char* trasa) { Trzymaj(false, tablice::Trasy[tablice::Trasa(trasa)].Start, 400); }
};

void Pomiar(benchmark::State& stan, THost& h) {
  h.Mierz();
  h.ns = 0;
  const auto t0 = Zegar::now();
  int64_t tiki = 0;
  for (auto _ : stan) {
    h.Tik(10);
    ++tiki;
  }
  const double calosc = std::chrono::duration_cast<std::chrono::nanoseconds>(Zegar::now() - t0).count();
  stan.counters["zaleznosci_ns"] = double(h.ns) / double(tiki);
  stan.counters["tik_ns"] = calosc / double(tiki);
  stan.counters["udzial_%"] = 100.0 * double(h.ns) / calosc;
}

void BM_Spoczynek(benchmark::State& stan) {
  THost h;
  Pomiar(stan, h);
}

// Routes A, J8 and M set and locked, their signals at proceed; false when they are not.
bool TrzyPrzebiegi(THost& h) {
  h.Przestaw("1- 2- 6- 7- 51- 21+ 25+ 28ab- 28cd- 30- wk12+ wk13+ 23ab+ 23cd+ 24+ 26ab+ 27ab+ 27cd+ 29cd+");
  h.Ustaw("A");
  h.Ustaw("J8");
  h.Ustaw("M");
  h.Tik(3000);
  const TZaleznosci& z = *h.stacja->Zaleznosci;
  return z.FlagiPrzebiegow[0][1] && z.FlagiPrzebiegow[9][1] && z.FlagiPrzebiegow[13][1];
}

void BM_TrzyPrzebiegiZamkniete(benchmark::State& stan) {
  THost h;
  if (!TrzyPrzebiegi(h)) {
    stan.SkipWithError("przebiegi nie zamknięte");
    return;
  }
  Pomiar(stan, h);
}

// The pass after a load, over three locked routes: on the state as it stands the barriers and the
// desk's indications are worked out again from the engine and change nothing, the route logic runs
// once and changes nothing, and all 48 signals are commanded; with route B's set flag put in
// against its conditions (as a file could have it) the logic drops it, tells the line blocks, and
// runs once more to see that nothing else follows.
void BM_PoWczytaniuStanu(benchmark::State& stan) {
  THost h;
  if (!TrzyPrzebiegi(h)) {
    stan.SkipWithError("przebiegi nie zamknięte");
    return;
  }
  TZaleznosci& z = *h.stacja->Zaleznosci;
  const bool zdejmij = stan.range(0) != 0;
  for (auto _ : stan) {
    if (zdejmij) z.FlagiPrzebiegow[tablice::Trasa("B")][TZaleznosci::Ustawiony] = 1;
    z.PoWczytaniuStanu();
  }
  if (z.FlagiPrzebiegow[tablice::Trasa("B")][TZaleznosci::Ustawiony]) stan.SkipWithError("B nie zdjęty");
}

// The whole run of a train from the line over route A into track 3, tick by tick.
void BM_PociagZwalniaPrzebieg(benchmark::State& stan) {
  THost h;
  h.Przestaw("1- 2- 6- 7- 51-");
  h.Ustaw("A");
  h.Tik(3000);
  h.stacja->SRK1->WprowadzSklad("12345", "SM42,4,1,węglarka,4,0", "", "", "", false, false, false,
                                false, 0, 60, 60, -1);
  Pomiar(stan, h);
  if (h.stacja->Zaleznosci->FlagiPrzebiegow[0][1]) stan.SkipWithError("przebieg nie zwolniony");
}

// One reaction to a track-circuit change: trailing check, every indication of the desk, the
// route logic, re-arming and the release step (what a passing train costs per circuit).
void BM_ReakcjaNaZmianeObwodu(benchmark::State& stan) {
  THost h;
  TZaleznosci& z = *h.stacja->Zaleznosci;
  for (auto _ : stan) z.SRK1ZmianaIt(h.stacja->SRK1.get(), -1, false);
}

// The signal pass alone: all 48 signals commanded.
void BM_WskazaniaSemaforow(benchmark::State& stan) {
  THost h;
  TZaleznosci& z = *h.stacja->Zaleznosci;
  for (auto _ : stan) z.WskazaniaSemaforow();
}

BENCHMARK(BM_Spoczynek);
BENCHMARK(BM_ReakcjaNaZmianeObwodu);
BENCHMARK(BM_WskazaniaSemaforow);
BENCHMARK(BM_PoWczytaniuStanu)->Arg(0)->Arg(1);
BENCHMARK(BM_TrzyPrzebiegiZamkniete);
BENCHMARK(BM_PociagZwalniaPrzebieg)->Iterations(40000);

}  // namespace
}  // namespace lumo
