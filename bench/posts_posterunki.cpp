// The four neighbouring posts stepped over one simulated day at x100 (each 10 ms tick is a
// simulated second), with a timetable of a train every 20 minutes per post and the station's side
// answering at once: line free, permission given, the train past the post's boundary.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Losowanie.h"
#include "posts/PostRPosterunki.h"
#include "posts/TPostR.h"

namespace {

using namespace lumo;

struct TPosterunekBench {
  TPostR Post;
  std::vector<int32_t> Przejechane;  // slots whose train passes the detector in the next tick
  int Wyjazdy = 0;
};

std::unique_ptr<TPosterunekBench> Utworz(const TOpisPosterunku& opis) {
  auto b = std::make_unique<TPosterunekBench>();
  TPostR& p = b->Post;
  UstawPosterunek(p, opis);
  std::vector<std::string> tory;
  for (const TTor& t : p.FTorySzlaku)
    if (t.Uzyty) tory.push_back(t.Nazwa);
  std::vector<std::string> linie;
  for (int m = 20, i = 0; m < 24 * 60; m += 20, ++i) {
    char godz[8];
    std::snprintf(godz, sizeof godz, "%02d:%02d", m / 60, m % 60);
    linie.push_back(tory[i % tory.size()] + " 0 1-7 " + godz + " 60 100 20 40 -3 15 " + std::to_string(30000 + i) +
                    " " + std::to_string(1 + i % 5) + " none 0 0 EP07_4xA none none none");
  }
  p.WczytajRozklad(linie, "");
  TPosterunekBench* q = b.get();
  p.OnSprMO = [](TPostR*, int32_t) { return true; };
  p.OnSprOP = [](TPostR*, int32_t) { return true; };
  p.OnTelZPoz = [q](TPostR*, const std::string& numer, const std::string&, bool) {
    for (TTor& t : q->Post.FTorySzlaku)
      for (TPoc& c : t.Pociagi)
        if (c.Numer == numer) c.Flagi[F1] = true;
  };
  p.OnWyjazd = [q](TPostR*, int32_t nt, int32_t, const std::string&, const std::string&, const std::string&,
                   const std::string&, const std::string&, bool, bool, float) {
    ++q->Wyjazdy;
    q->Przejechane.push_back(nt);
  };
  return b;
}

void BM_CzteryPosterunkiDoba(benchmark::State& st) {
  UstalLosowanie(20);
  int wyjazdy = 0;
  for (auto _ : st) {
    st.PauseTiming();
    std::vector<std::unique_ptr<TPosterunekBench>> posty;
    for (const TOpisPosterunku& o : PosterunkiStacji) posty.push_back(Utworz(o));
    st.ResumeTiming();
    for (int s = 1; s <= 86400; ++s) {
      const double teraz = s / 86400.0;
      for (auto& b : posty) {
        for (int32_t n : b->Przejechane) {
          b->Post.ZmianaEON(n, false);
          b->Post.ZmianaEON(n, true);
          // The train's arrival at the station is reported at once.
          b->Post.FTorySzlaku[n].NrUser.clear();
        }
        b->Przejechane.clear();
        b->Post.Krok(teraz);
      }
    }
    wyjazdy = 0;
    for (auto& b : posty) wyjazdy += b->Wyjazdy;
  }
  ZwolnijLosowanie();
  st.counters["odjazdy"] = wyjazdy;
  st.counters["kroki_na_s"] = benchmark::Counter(86400.0 * 4, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CzteryPosterunkiDoba)->Unit(benchmark::kMillisecond);

}  // namespace
