// The cost of the train-to-train contact pass with 30 trains on the built-in layout "UTR": all
// at rest (the wake test skips every pair), all awake and far apart (the coarse test), and all
// awake in 15 pairs whose ends touch (buffer contacts, the sample and axle windows each time).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/TSRK.h"
#include "platform/Losowanie.h"
#include "platform/Pliki.h"
#include "platform/Zasoby.h"

namespace {

std::vector<std::string> Uklad() {
  const auto tekst = lumo::TZasobyKatalogu(LUMO_DATA_DIR).CzytajTekst("UTR");
  return tekst ? lumo::PodzielNaLinie(*tekst) : std::vector<std::string>{};
}

// Two wagons, 8 axles, 35 m.
const char* const Sklad = "w,4,0,w,4,0";

enum Uklady { Uspione = 0, Rozproszone = 1, Pary = 2 };

// 30 trains on visible tracks of at least 200 m: one a track, or two a track with their ends
// 4.9 m apart (touching).
bool Postaw(lumo::TSRK& srk, int uklad) {
  int postawione = 0;
  for (size_t i = 0; i < srk.FTory.size() && postawione < 30; ++i) {
    const lumo::TOdcinek& t = srk.FTory[i];
    if (t.Warstwa < 0 || t.Dlugosc < 200.0f) continue;
    const int32_t tor = static_cast<int32_t>(i);
    srk.DodajSklad("K" + std::to_string(postawione), Sklad, "", "", tor, 100, false, false, false, 0, 0, -1);
    ++postawione;
    if (uklad == Pary && postawione < 30) {
      srk.DodajSklad("K" + std::to_string(postawione), Sklad, "", "", tor, 139.9f, false, false, false, 0, 0, -1);
      ++postawione;
    }
  }
  for (lumo::TTrain& s : srk.FSklady) s.Czuwanie = uklad == Uspione ? 0 : 20;
  return postawione == 30;
}

void BM_KontaktTrzydziestuSkladow(benchmark::State& stan) {
  lumo::UstalLosowanie(1);
  lumo::TSRK srk([] { return int64_t{0}; });
  srk.WczytajUklad(Uklad());
  if (!Postaw(srk, static_cast<int>(stan.range(0)))) {
    stan.SkipWithError("za mało długich torów w data/UTR.txt");
    return;
  }
  for (auto _ : stan) {
    srk.FazaKontaktu(250);
    benchmark::DoNotOptimize(srk.FSklady.data());
  }
  int kontakty = 0;
  for (const lumo::TTrain& s : srk.FSklady) kontakty += s.Przesuniecie != 0.0f;
  stan.counters["skladow_w_kontakcie"] = kontakty;
}
BENCHMARK(BM_KontaktTrzydziestuSkladow)
    ->Arg(Uspione)->Arg(Rozproszone)->Arg(Pary)->Unit(benchmark::kMicrosecond);

}  // namespace
