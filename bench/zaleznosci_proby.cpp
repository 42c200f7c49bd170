// The interlocking's trials under the safety monitor, headless: seeded randomized desk runs and
// the ordered pairs of route variants, with their actions, trials, ticks, CPU time and findings
// as counters. The ranges come from the environment so that a script can share them among
// processes:
//   LUMO_ZIARNA=od:do   seeds of the randomized runs (default 1:4), LUMO_AKCJE actions a run
//                       (default 300);
//   LUMO_PARY=od:do     ordered pairs by number (default 0:10; the pairs of two variants of one
//                       route are left out of the numbering);
//   LUMO_PROBY_RAPORT   a file the findings are written to, with each run's actions;
//   LUMO_DROZNIK=1      the randomized runs with the line blocks and the crossing keeper as the
//                       program has them (TOtoczenie::JakWProgramie), not opened for every route.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>

#include "dyspozytor/ParyPrzebiegow.h"
#include "dyspozytor/PulpitLosowy.h"
#include "dyspozytor/Trasy.h"

namespace lumo {
namespace {

std::pair<int, int> Zakres(const char* zmienna, int od, int doN) {
  if (const char* z = std::getenv(zmienna)) {
    const std::string s(z);
    const size_t p = s.find(':');
    if (p != std::string::npos) return {std::atoi(s.substr(0, p).c_str()), std::atoi(s.substr(p + 1).c_str())};
  }
  return {od, doN};
}

std::ofstream Raport() {
  std::ofstream f;
  if (const char* p = std::getenv("LUMO_PROBY_RAPORT")) f.open(p, std::ios::app);
  return f;
}

void PulpityLosowe(benchmark::State& stan) {
  const auto [od, doN] = Zakres("LUMO_ZIARNA", 1, 4);
  const char* a = std::getenv("LUMO_AKCJE");
  const int akcje = a ? std::atoi(a) : 300;
  const char* d = std::getenv("LUMO_DROZNIK");
  const TOtoczenie otoczenie = d && std::string(d) == "1" ? TOtoczenie::JakWProgramie : TOtoczenie::Otwarte;
  for (auto _ : stan) {
    std::ofstream raport = Raport();
    double akcjeRazem = 0, tiki = 0, ustalenia = 0, przebiegi = 0, zUstaleniami = 0;
    std::array<double, LiczbaRodzajowUstalen> rodzaje{};
    for (int z = od; z < doN; ++z) {
      const TWynikPulpituLosowego w = PulpitLosowy(LUMO_DATA_DIR, static_cast<uint32_t>(z), akcje, otoczenie);
      akcjeRazem += w.Akcje;
      tiki += static_cast<double>(w.Tiki);
      ustalenia += static_cast<double>(w.Ustalenia.size());
      przebiegi += w.UstawionePrzebiegi;
      zUstaleniami += !w.Ustalenia.empty();
      for (int k = 0; k < LiczbaRodzajowUstalen; ++k) rodzaje[k] += w.Liczby[k];
      if (raport && !w.Ustalenia.empty()) {
        raport << "== ziarno " << z << "\n";
        for (const std::string& l : w.Dziennik) raport << l << "\n";
      }
    }
    stan.counters["ziarna"] = doN - od;
    stan.counters["akcje"] = akcjeRazem;
    stan.counters["tiki"] = tiki;
    stan.counters["przebiegi"] = przebiegi;
    stan.counters["ustalenia"] = ustalenia;
    stan.counters["ziarna_z_ustaleniami"] = zUstaleniami;
    constexpr const char* nazwy[] = {"u_sygnal", "u_polozenia", "u_obwod", "u_zwrotnica", "u_kolizja", "u_naprzeciw", "u_rogatki"};
    for (int k = 0; k < LiczbaRodzajowUstalen; ++k) stan.counters[nazwy[k]] = rodzaje[k];
  }
}
BENCHMARK(PulpityLosowe)->Unit(benchmark::kSecond)->Iterations(1);

void ParyPrzebiegow(benchmark::State& stan) {
  const auto [od, doN] = Zakres("LUMO_PARY", 0, 10);
  std::vector<std::pair<int, int>> pary;
  const std::vector<TWariantTrasy>& w = WariantyTrasy();
  for (int a = 0; a < static_cast<int>(w.size()); ++a)
    for (int b = 0; b < static_cast<int>(w.size()); ++b)
      if (w[a].Trasa != w[b].Trasa) pary.push_back({a, b});
  for (auto _ : stan) {
    std::ofstream raport = Raport();
    double liczba = 0, proby = 0, przepalone = 0, tiki = 0, koliduja = 0, bledy = 0, zBledami = 0, razem = 0, zgodne = 0;
    for (int i = od; i < doN && i < static_cast<int>(pary.size()); ++i) {
      const TWynikPary p = SprawdzPare(LUMO_DATA_DIR, pary[i].first, pary[i].second);
      ++liczba;
      proby += p.Proby;
      przepalone += p.Przepalone;
      tiki += static_cast<double>(p.Tiki);
      koliduja += p.Koliduja;
      zgodne += p.ZgodnePolozenia;
      razem += !p.Koliduja && p.ZgodnePolozenia && p.PierwszySam && p.DrugiSam;
      bledy += static_cast<double>(p.Bledy.size());
      zBledami += !p.Bledy.empty();
      if (raport)
        for (const std::string& b : p.Bledy) raport << "para " << i << ": " << b << "\n";
    }
    stan.counters["pary"] = liczba;
    stan.counters["wszystkie_pary"] = static_cast<double>(pary.size());
    stan.counters["proby"] = proby;
    stan.counters["proby_z_przepalona_zarowka"] = przepalone;
    stan.counters["tiki"] = tiki;
    stan.counters["kolidujace"] = koliduja;
    stan.counters["zgodne_polozenia"] = zgodne;
    stan.counters["do_ustawienia_razem"] = razem;
    stan.counters["bledy"] = bledy;
    stan.counters["pary_z_bledami"] = zBledami;
  }
}
BENCHMARK(ParyPrzebiegow)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace lumo
