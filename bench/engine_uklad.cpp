// Costs of the engine on the built-in layout "UTR": one step (Krok) with 0, 10 and 30 trains
// standing, at Tempo 1 (one 10 ms sub-step) and at Tempo 100 (four sub-steps of 250 ms), the
// trains led by a locomotive with its driver or, to set the drivers' share apart, cuts of wagons
// only; and one train of 40 axles pushed 1 km with events along a route set through the west or
// the east throat.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <utility>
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

// A locomotive with its driver and four wagons, or five braked wagons: 20 axles, 95 m.
const char* const SkladPostojowy = "SM42,4,1,w,4,0,w,4,0,w,4,0,w,4,0";
const char* const SkladWagonow = "w,4,0,w,4,0,w,4,0,w,4,0,w,4,0";
// A locomotive and nine wagons: 40 axles, 195 m.
const char* const SkladPrzejazdu = "SM42,4,1,w,4,0,w,4,0,w,4,0,w,4,0,w,4,0,w,4,0,w,4,0,w,4,0,w,4,0";

// Places `ile` trains, each whole on one visible track of a circuit at least 140 m long, in the
// order of the track table: the station tracks first, then the lines. Their drivers have no
// speed to take and no departure time, so they stand.
bool PostawSklady(lumo::TSRK& srk, int ile, bool zMaszynista) {
  int postawione = 0;
  for (size_t i = 0; i < srk.FTory.size() && postawione < ile; ++i) {
    const lumo::TOdcinek& t = srk.FTory[i];
    if (t.Izolacja < 0 || t.Warstwa < 0 || t.Dlugosc < 140.0f) continue;
    const int32_t n = srk.DodajSklad("P" + std::to_string(postawione + 1),
                                     zMaszynista ? SkladPostojowy : SkladWagonow, "", "",
                                     static_cast<int32_t>(i), t.Dlugosc - 20.0f, false, true,
                                     false, 0.0f, 0.0f, -1.0f);
    if (n < 0) return false;
    ++postawione;
  }
  return postawione == ile;
}

// The distance the first axles of all trains moved from where they were (m).
double Przesuniecie(const lumo::TSRK& srk, const std::vector<std::pair<float, float>>& start) {
  double d = 0.0;
  for (size_t n = 0; n < start.size() && n < srk.FSklady.size(); ++n)
    d += std::hypot(srk.FSklady[n].Osie[0].X - start[n].first,
                    srk.FSklady[n].Osie[0].Y - start[n].second);
  return d;
}

// One step of the engine. Arguments: trains standing, Tempo, trains with a driver (1) or wagons
// only (0).
void BM_KrokUkladu(benchmark::State& stan) {
  lumo::UstalLosowanie(1);
  int64_t teraz = 0;
  lumo::TSRK srk([&teraz] { return teraz; });
  srk.WczytajUklad(Uklad());
  if (srk.FTory.empty()) {
    stan.SkipWithError("brak data/UTR.txt");
    return;
  }
  if (!PostawSklady(srk, static_cast<int>(stan.range(0)), stan.range(2) != 0)) {
    stan.SkipWithError("za mało miejsc na składy");
    return;
  }
  srk.Tempo = static_cast<float>(stan.range(1));
  // Settle: the start reports of every device and the drivers' first look along the line.
  for (int i = 0; i < 100; ++i) {
    teraz += 10;
    srk.Krok();
  }
  std::vector<std::pair<float, float>> start;
  for (const lumo::TTrain& s : srk.FSklady) start.emplace_back(s.Osie[0].X, s.Osie[0].Y);
  for (auto _ : stan) {
    teraz += 10;
    srk.Krok();
  }
  benchmark::DoNotOptimize(srk.FCzas);
  stan.counters["sklady"] = static_cast<double>(srk.LiczbaSkladow());
  // 0 shows that the trains stood through the whole run
  stan.counters["przesuniecie_m"] = Przesuniecie(srk, start);
  lumo::ZwolnijLosowanie();
}
BENCHMARK(BM_KrokUkladu)
    ->ArgNames({"sklady", "tempo", "maszynisci"})
    ->Args({0, 1, 0})
    ->Args({10, 1, 1})
    ->Args({30, 1, 1})
    ->Args({30, 1, 0})
    ->Args({0, 100, 0})
    ->Args({10, 100, 1})
    ->Args({30, 100, 1})
    ->Args({30, 100, 0})
    ->Unit(benchmark::kMicrosecond);

struct TTrasaGardla {
  const char* sygnal;                // the start signal: the train's first axle stands at it
  std::vector<const char*> pozycje;  // the route's switches
  std::vector<const char*> wolne;    // signals passed on the way, shown at proceed
};
// West: entry B on track 2 of the line from Testowo Zachodnie over the diagonal of switch 8 and
// the double slip 9 into track 6. East: exit J6 from track 6 down the ladder of double slips 22,
// 26 and 27 and over 28ab to switch 30 onto main track 2b and on past R.
const TTrasaGardla Trasy[] = {
    {"B", {"1+", "2+", "3+", "4+", "5+", "6+", "7+", "8-", "9cd-", "9ab-", "10+", "11+"}, {"B"}},
    {"J6", {"22ab-", "22cd-", "26ab+", "26cd-", "27cd+", "28ab+", "30+"}, {"J6", "R"}},
};

int32_t Sygnal(const lumo::TSRK& srk, const std::string& nazwa) {
  for (size_t i = 0; i < srk.FSygnalySw.size(); ++i)
    if (srk.FSygnalySw[i].Nazwa == nazwa && srk.FSygnalySw[i].Typ < 10) return static_cast<int32_t>(i);
  return -1;
}

int32_t Zwrotnica(const lumo::TSRK& srk, const std::string& nazwa) {
  for (size_t i = 0; i < srk.FZwrotnice.size(); ++i)
    if (srk.FZwrotnice[i].Nazwa == nazwa) return static_cast<int32_t>(i);
  return -1;
}

// One train pushed 1 km at 80 km/h in sub-steps of 300 ms (6.67 m), every axle moved with events
// as the step's second pass moves it. Argument: 0 west throat, 1 east throat.
void BM_PrzejazdGardla(benchmark::State& stan) {
  lumo::UstalLosowanie(1);
  int64_t teraz = 0;
  lumo::TSRK srk([&teraz] { return teraz; });
  srk.WczytajUklad(Uklad());
  const TTrasaGardla& trasa = Trasy[stan.range(0)];
  const int32_t sygnal = Sygnal(srk, trasa.sygnal);
  if (sygnal < 0) {
    stan.SkipWithError("brak sygnału początkowego");
    return;
  }
  // The route is set by the points' own drives.
  for (int32_t g = 0; g < static_cast<int32_t>(srk.FNapedy.size()); ++g) srk.UstawFlageNapedu(g);
  for (const std::string p : trasa.pozycje) {
    const int32_t z = Zwrotnica(srk, p.substr(0, p.size() - 1));
    if (z < 0) {
      stan.SkipWithError("brak zwrotnicy");
      return;
    }
    if (p.back() == '+') srk.ZwPlus(z);
    else srk.ZwMinus(z);
  }
  srk.Tempo = 1.0f;
  for (int i = 0; i < 300; ++i) {
    teraz += 10;
    srk.Krok();
  }
  for (const std::string p : trasa.pozycje) {
    const int32_t z = Zwrotnica(srk, p.substr(0, p.size() - 1));
    if (!(p.back() == '+' ? srk.ZwWPlusie(z) : srk.ZwWMinusie(z))) {
      stan.SkipWithError("zwrotnica nie przestawiona");
      return;
    }
  }
  for (const char* w : trasa.wolne)
    srk.UstawSygnalSw(Sygnal(srk, w), true, true, false, false, false, true, false, false, false,
                      false, false);

  const lumo::TSygnalSw& s = srk.FSygnalySw[sygnal];
  const float pozycja = s.T * srk.FTory[s.Tor].Dlugosc;
  const float krok = 80.0f / 3.6f * 0.3f;
  int64_t przejazdy = 0, obwody = 0;
  srk.OnPrzejZw = [&przejazdy](lumo::TSRK*, int32_t, float) { ++przejazdy; };
  srk.OnZmianaIt = [&obwody](lumo::TSRK*, int32_t, bool) { ++obwody; };
  bool wykolejony = false;
  int32_t obwodCzola = -1;
  for (auto _ : stan) {
    stan.PauseTiming();
    const int32_t n = srk.DodajSklad("1", SkladPrzejazdu, "", "", s.Tor, pozycja, s.Odwrotnie,
                                     false, false, 80.0f, 80.0f, -1.0f);
    przejazdy = obwody = 0;
    stan.ResumeTiming();
    for (float droga = 0; droga < 1000.0f; droga += krok)
      for (size_t k = 0; k < srk.FSklady[n].Osie.size(); ++k)
        srk.PrzesunOs(srk.FSklady[n].Osie[k], n, static_cast<int32_t>(k), 300, krok, true);
    stan.PauseTiming();
    for (const lumo::TOs& os : srk.FSklady[n].Osie) wykolejony = wykolejony || os.Rodzaj == 0;
    const lumo::TOs& czolo = srk.FSklady[n].Osie[0];
    obwodCzola = czolo.Rodzaj == 1 ? srk.FTory[czolo.Element].Izolacja : -1;
    benchmark::DoNotOptimize(srk.FSklady[n].Osie[0].X);
    srk.UsunSklad(n);
    stan.ResumeTiming();
  }
  if (wykolejony) stan.SkipWithError("skład zszedł z sieci");
  stan.counters["przejazdy_zwrotnic"] = static_cast<double>(przejazdy);
  stan.counters["zmiany_obwodow"] = static_cast<double>(obwody);
  // where the run ended: the circuit under the first axle
  stan.counters["obwod_czola"] = static_cast<double>(obwodCzola);
  lumo::ZwolnijLosowanie();
}
BENCHMARK(BM_PrzejazdGardla)->ArgName("wschod")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
