// A simulated week at the station headless at x100, worked by the scripted dispatcher, with an
// autosave every 15 simulated minutes and every tenth autosave loaded back in the running
// simulation's place before it goes on. Run by hand (under the sanitizers in build-sanitize/ too):
// the counters give the saves and loads made, the loads refused, the "[ERR]" lines of the log, the
// observer's findings and the timetable's trains that did not run, day by day, and the resident
// memory after day 2 and after day 7. The day-by-day findings are written to the file named by
// LUMO_TYDZIEN_RAPORT when it is set.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/Autozapis.h"
#include "app/core/TStacja.h"
#include "dyspozytor/Dzien.h"
#include "dyspozytor/Obserwator.h"
#include "engine/TSRK.h"

namespace lumo {
namespace {

// Resident memory in MiB, from /proc/self/statm.
double PamiecRezydentna() {
  std::ifstream f("/proc/self/statm");
  long rozmiar = 0, rezydentna = 0;
  f >> rozmiar >> rezydentna;
  return rezydentna * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_TydzienZZapisami(benchmark::State& stan) {
  for (auto _ : stan) {
    const std::filesystem::path katalog =
        std::filesystem::temp_directory_path() / ("lumo_bench_tydzien_" + std::to_string(::getpid()));
    TDzien d(LUMO_DATA_DIR, katalog, 20240611, "1 00:00");
    TStacja& s = d.S();
    s.Ustawienia.ZapisujCo = 15;
    int zapisow = 0, wczytan = 0, odrzuconych = 0;
    double pamiecDzien2 = 0;
    std::vector<std::string> raport;
    size_t naruszenPrzed = 0;
    for (int dzien = 0; dzien < 7; ++dzien) {
      const double koniec = (dzien + 1) * 1440.0;
      while (d.Minuty() < koniec && !s.SRK1->PetlaZablokowana()) {
        const int32_t minuta = s.MinutaAutozapisu;
        d.Tik();
        if (s.MinutaAutozapisu == minuta) continue;
        ++zapisow;
        if (zapisow % 10 != 0) continue;
        // The autosave just written takes the running simulation's place.
        const std::string plik = (katalog / "autozapis" / NazwaAutozapisu(s.SRK1->Czas())).string();
        ++wczytan;
        if (!s.WczytajStanSymulacji(plik, true)) {
          ++odrzuconych;
          raport.push_back("! " + plik + ": " + s.BladWczytania);
        }
      }
      if (dzien == 1) pamiecDzien2 = PamiecRezydentna();
      // The day's checks: what the observer found that day, and the trains due that day (from
      // ten minutes after the start to an hour before the day's end) that did not run.
      const TObserwator& o = d.Obserwator();
      const std::vector<std::string> bledy = o.SprawdzRozklad(dzien == 0 ? 10 : dzien * 1440.0, koniec - 60);
      const size_t naruszen = o.Naruszenia().size() - naruszenPrzed;
      raport.push_back("dzień " + std::to_string(dzien + 1) + ": ustaleń obserwatora " + std::to_string(naruszen) +
                       ", pociągów rozkładu, które nie przejechały " + std::to_string(bledy.size()));
      for (size_t i = naruszenPrzed; i < o.Naruszenia().size(); ++i) raport.push_back("  ! " + o.Naruszenia()[i]);
      for (const std::string& b : bledy) raport.push_back("  ? " + b);
      naruszenPrzed = o.Naruszenia().size();
      stan.counters["dzien" + std::to_string(dzien + 1) + "_ustalenia"] = static_cast<double>(naruszen);
      stan.counters["dzien" + std::to_string(dzien + 1) + "_bledy_rozkladu"] = static_cast<double>(bledy.size());
    }
    int err = 0;
    for (const std::string& l : s.LinieLogu) err += l.find("[ERR]") != std::string::npos;
    stan.counters["godziny_symulacji"] = d.Minuty() / 60.0;
    stan.counters["autozapisy"] = zapisow;
    stan.counters["wczytania"] = wczytan;
    stan.counters["wczytania_odrzucone"] = odrzuconych;
    stan.counters["linie_ERR"] = err;
    stan.counters["petla_zablokowana"] = s.SRK1->PetlaZablokowana();
    stan.counters["RSS_dzien2_MiB"] = pamiecDzien2;
    stan.counters["RSS_dzien7_MiB"] = PamiecRezydentna();
    if (const char* plik = std::getenv("LUMO_TYDZIEN_RAPORT")) {
      std::ofstream f(plik, std::ios::binary);
      for (const std::string& l : raport) f << l << "\n";
    }
  }
}

BENCHMARK(BM_TydzienZZapisami)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace lumo
