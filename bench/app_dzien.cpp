// A simulated day, a week and a weekend at the station headless at x100, worked by the scripted
// dispatcher: simulated seconds per CPU second, the worst tick of the main procedure, the
// resident memory after day 1, day 2 and at the end with the heap in use at the end and the part
// of it the logs hold (the heap readied first, as the program's start readies it), and the run's
// trains and delays. The report of the run is written to the
// file named by LUMO_DZIEN_RAPORT when it is set.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <string>

#include "app/core/TStacja.h"
#include "bench/Pamiec.h"
#include "comms/Telefon.h"
#include "dyspozytor/Dzien.h"
#include "dyspozytor/Obserwator.h"

namespace lumo {
namespace {

using bench::PamiecRezydentna;
using bench::StertaWUzyciu;

// The bytes a text keeps on the heap beside its record: none while it fits in the record.
double Znaki(const std::string& t) {
  return t.capacity() > std::string().capacity() ? static_cast<double>(t.capacity() + 1) : 0.0;
}

// The MiB the logs kept for the whole run hold: the event log, the debug window's copy of it and
// the telephone log, each line's record and its characters.
double PamiecLogow(const TStacja& s) {
  double b = 0;
  for (const std::string& l : s.LinieLogu) b += sizeof(l) + Znaki(l);
  for (const std::string& l : s.WidokLogu) b += sizeof(l) + Znaki(l);
  for (const TWierszRozmowy& w : s.Telefon->Rozmowy) b += sizeof(w) + Znaki(w.Pogrubione) + Znaki(w.Tekst);
  return b / (1024.0 * 1024.0);
}

double CzasProcesora() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

std::filesystem::path Katalog() {
  return std::filesystem::temp_directory_path() / ("lumo_bench_dzien_" + std::to_string(::getpid()));
}

// Runs `dni` whole days from 00:00 of the day `dzienTygodnia` (1 Monday .. 7 Sunday) and reports
// the figures as counters.
void Dni(benchmark::State& stan, int dni, int dzienTygodnia = 1) {
  bench::SterteJakProgram();
  for (auto _ : stan) {
    TDzien d(LUMO_DATA_DIR, Katalog(), 20240611, std::to_string(dzienTygodnia) + " 00:00");
    const double poczatek = (dzienTygodnia - 1) * 1440.0;  // minutes of the week at the start
    double najgorszyTik = 0;
    const double cpu0 = CzasProcesora();
    const auto sciana0 = std::chrono::steady_clock::now();
    double pamiecPoDniu1 = 0, pamiecPoDniu2 = 0;
    for (int dzien = 0; dzien < dni; ++dzien) {
      const double koniec = (dzien + 1) * 1440.0;
      while (d.Minuty() < koniec) {
        const auto t0 = std::chrono::steady_clock::now();
        d.Tik();
        najgorszyTik = std::max(najgorszyTik, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
      }
      if (dzien == 0) pamiecPoDniu1 = PamiecRezydentna();
      if (dzien == 1) pamiecPoDniu2 = PamiecRezydentna();
    }
    const double cpu = CzasProcesora() - cpu0;
    const double sciana = std::chrono::duration<double>(std::chrono::steady_clock::now() - sciana0).count();
    const TObserwator& o = d.Obserwator();
    int pociagi = 0, zOpoznieniem = 0;
    double sumaOpoznien = 0, maxOpoznienie = 0;
    for (const TPrzejazdPociagu& p : o.Przejazdy()) {
      if (p.Wjechal < 0) continue;
      ++pociagi;
      const TPociagRozkladu* r = o.Rozkladowy(p.Numer);
      if (!r || p.Odjechal < 0) continue;
      const double plan = TObserwator::MinutyOdjazdu(*r, p.Odjechal);
      if (plan < 0) continue;
      const double opoznienie = std::max(0.0, p.Odjechal - plan);
      ++zOpoznieniem;
      sumaOpoznien += opoznienie;
      maxOpoznienie = std::max(maxOpoznienie, opoznienie);
    }
    stan.counters["sym_s_na_s_CPU"] = d.Minuty() * 60.0 / cpu;
    stan.counters["sciana_s"] = sciana;
    stan.counters["najgorszy_tik_ms"] = najgorszyTik;
    stan.counters["RSS_dzien1_MiB"] = pamiecPoDniu1;
    if (dni > 1) stan.counters["RSS_dzien2_MiB"] = pamiecPoDniu2;
    stan.counters["RSS_koniec_MiB"] = PamiecRezydentna();
    stan.counters["sterta_MiB"] = StertaWUzyciu();
    stan.counters["pociagi_na_stacji"] = pociagi;
    stan.counters["sr_opoznienie_odj_min"] = zOpoznieniem ? sumaOpoznien / zOpoznieniem : 0;
    stan.counters["max_opoznienie_odj_min"] = maxOpoznienie;
    stan.counters["naruszenia"] = static_cast<double>(o.Naruszenia().size());
    // The timetable's trains due from 00:10 (a train handed over before the run began is not
    // there) to an hour before the end that did not run to it.
    const std::vector<std::string> bledy = o.SprawdzRozklad(poczatek + 10, poczatek + dni * 1440.0 - 60);
    stan.counters["bledy_rozkladu"] = static_cast<double>(bledy.size());
    // What the host keeps for the whole run: the event log and the conversation logs.
    stan.counters["linie_logu"] = static_cast<double>(d.S().LinieLogu.size());
    stan.counters["wiersze_telefonu"] = static_cast<double>(d.S().Telefon->Rozmowy.size());
    stan.counters["logi_MiB"] = PamiecLogow(d.S());
    if (const char* plik = std::getenv("LUMO_DZIEN_RAPORT")) {
      std::ofstream f(plik, std::ios::binary);
      f << d.Raport();
      for (const std::string& n : o.Naruszenia()) f << "! " << n << "\n";
      for (const std::string& b : bledy) f << "? " << b << "\n";
    }
  }
}

void BM_Dzien(benchmark::State& stan) { Dni(stan, 1); }
void BM_Tydzien(benchmark::State& stan) { Dni(stan, 7); }
// Saturday and Sunday, whose timetable is the weekend's, up to Monday 00:00.
void BM_Weekend(benchmark::State& stan) { Dni(stan, 2, 6); }

BENCHMARK(BM_Dzien)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Tydzien)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_Weekend)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace lumo
