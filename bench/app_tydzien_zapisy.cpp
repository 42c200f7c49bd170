// A simulated week at the station headless at x100, worked by the scripted dispatcher, with an
// autosave every 15 simulated minutes and every tenth autosave loaded back in the running
// simulation's place. Run by hand (under the sanitizers in build-sanitize/ too): the counters give
// the saves and loads made, the loads refused, the loads that did not give back what was saved,
// the "[ERR]" lines of the log, the day's checks day by day, and the resident memory after day 2
// and after day 7 with the heap in use at the end (the heap readied first, as the program's start
// readies it). The day-by-day findings and the run's report
// (one line a train, as the day's benchmark writes it) go to the file named by
// LUMO_TYDZIEN_RAPORT when it is set, the week's last state to the file named by
// LUMO_TYDZIEN_STAN (for bench/app_stan's LUMO_STAN). The run starts at Monday 00:00 on the day's tests' seed;
// LUMO_TYDZIEN_START ("6 00:00": Saturday midnight, as the settings' "Start" gives it) and
// LUMO_TYDZIEN_ZIARNO start it elsewhere or draw otherwise, for a soak over other courses.
// LUMO_TYDZIEN_KOPIE names a folder that gets a copy of every autosave, numbered in the run's
// order (the autosave folder keeps only a day's): two builds that must simulate the same compare
// them file by file. Each is then waited for after its tick, outside the ticks timed.
//
// On the run's last day the dispatcher calls in a train an hour, twelve of them, from 01:00: every
// kind of "Narzędzia"'s "Przyślij…" from every direction, with the dialog's proposals but the
// arrival, an hour past the run's end, so the neighbours carry the trains through every save after
// without the run meeting them. Every tenth autosave is also loaded into a freshly started program
// (wczytania_w_nowym, wczytania_w_nowym_odrzucone, the refusals on stderr). LUMO_TYDZIEN_BEZ_DODATKOWYCH=1
// calls in none: the autosaves of the week as it ran before trains could be called in.
//
// The main procedure's tick is timed over the whole week: tik_* and tik_autozapisu_* are the
// program's figures, the wall time of the host's Krok alone (the scripted dispatcher's and the
// observer's looks left out), their median, 99th percentile and maximum, over all ticks and over
// the ticks that made an autosave (serialised in the tick, written by the autosave's own thread).
// tik_cpu_* and tik_autozapisu_cpu_* are the processor time of the whole tick, the dispatcher's
// and the observer's looks with it (not the program's alone: it tells what a quiet machine would
// take, with no wait for a processor). Every tenth tick (100 ms at x100) the heap's pages not yet
// written are written ahead outside the ticks timed, as the window's timers write them between
// ticks (strony_sterty_ms: its processor time). The longest ticks are listed on stderr with their
// processor time, page faults and the times the thread gave up the processor or had it taken
// away, and the longest one's processor time and count of the latter are counters: a tick far
// longer on the wall than in processor time, taken off the processor, waited for another
// process's turn, whatever the program did. The loads of every tenth autosave lie outside the
// ticks timed. zapis_w_watku_wolajacego_* is the time a whole save takes written in the
// caller's thread (serialise, write, flush to the disk, rename), timed at every tenth autosave,
// where the run saves the tick's end: what a tick that wrote its autosave itself took on top of
// its own work. Run it beside another program's disk
// writes to see the tick unchanged by them. The fake clock gives an autosave far less real time
// than the program gives it (9 s at x100); one still being written a simulated minute before the
// next is waited for outside the ticks timed, and counted.
//
// An autosave is written in the middle of its tick, before the neighbouring posts, the
// interlocking, the telephone and the rest of the tick have moved on; and a loaded file starts at
// x1. Going on from the autosave itself would run the rest of the week on another course than the
// day's run (the tick's remaining work is done a tick later, and its random draws fall
// differently), so its checks would tell about another week. So the autosave is loaded and must
// give back, byte for byte, what was saved; then the state of the tick's end, saved just before,
// is loaded in its place and the run goes on at the speed it had: the simulation that goes on is
// a loaded one, and its course is the day's run's, so the day's checks mean what they mean there.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/Autozapis.h"
#include "app/core/TStacja.h"
#include "bench/Czasy.h"
#include "bench/Pamiec.h"
#include "dyspozytor/Dzien.h"
#include "dyspozytor/Obserwator.h"
#include "engine/TSRK.h"
#include "platform/Czas.h"
#include "platform/Pliki.h"

namespace lumo {
namespace {

using bench::BledyStronWatku;
using bench::CzasWatku;
using bench::PamiecRezydentna;
using bench::Percentyle;
using bench::PrzelaczeniaWatku;
using bench::TPrzelaczenia;
using bench::StertaWUzyciu;
using bench::StronySterty;

// The day's checks, as the day's tests make them, over the minutes [od, doMinuty): the observer's
// findings made since `ustalenOd`, the timetable's trains due then that did not run to it, and
// the lines whose trains sent and received disagree. One text a failure.
std::vector<std::string> SprawdzDzien(const TObserwator& o, size_t ustalenOd, double od, double doMinuty) {
  std::vector<std::string> w;
  for (size_t i = ustalenOd; i < o.Naruszenia().size(); ++i) w.push_back("! " + o.Naruszenia()[i]);
  for (const std::string& b : o.SprawdzRozklad(od, doMinuty)) w.push_back("? " + b);
  for (size_t k = 0; k < KodyPosterunkow.size(); ++k) {
    if (o.WyslanePrzezPost[k] != o.OdebraneOdPostu[k])
      w.push_back("# " + std::string(KodyPosterunkow[k]) + ": wysłanych " + std::to_string(o.WyslanePrzezPost[k]) +
                  ", odebranych " + std::to_string(o.OdebraneOdPostu[k]));
    if (o.WyslaneDoPostu[k] != o.PrzyjetePrzezPost[k])
      w.push_back("# do " + std::string(KodyPosterunkow[k]) + ": oddanych " + std::to_string(o.WyslaneDoPostu[k]) +
                  ", przyjętych " + std::to_string(o.PrzyjetePrzezPost[k]));
  }
  return w;
}

// One of the week's longest ticks of the main procedure, with what tells whose time it was: the
// processor time of the whole tick, its page faults, and the times the thread gave up the
// processor of its own accord or was taken off it.
struct TNajdluzszyTik {
  int64_t Ns, Cpu, Bledy;
  TPrzelaczenia Przelaczenia;
  double Czas;
  bool Autozapis;
};
constexpr size_t IleNajdluzszych = 8;

void ZapamietajNajdluzszy(std::vector<TNajdluzszyTik>& n, const TNajdluzszyTik& t) {
  if (n.size() == IleNajdluzszych && t.Ns <= n.back().Ns) return;
  n.insert(std::upper_bound(n.begin(), n.end(), t, [](const auto& a, const auto& b) { return a.Ns > b.Ns; }), t);
  if (n.size() > IleNajdluzszych) n.pop_back();
}

void WypiszNajdluzsze(const std::vector<TNajdluzszyTik>& n) {
  std::fprintf(stderr, "Najdłuższe tiki programu (Krok gospodarza; procesor: cały tik z dyspozytorem):\n");
  for (const TNajdluzszyTik& t : n)
    std::fprintf(stderr, "  %s %s  %.2f ms, procesor %.2f ms, błędy stron %lld, oddał procesor %lld, odebrano mu %lld%s\n",
                 KodDnia(DzienTygodnia(t.Czas)), CzasDlugi(t.Czas).c_str(), t.Ns / 1e6, t.Cpu / 1e6,
                 static_cast<long long>(t.Bledy), static_cast<long long>(t.Przelaczenia.Dobrowolne),
                 static_cast<long long>(t.Przelaczenia.Wymuszone), t.Autozapis ? ", autozapis" : "");
}

// Loads the file in the running simulation's place as the user does, then puts back what the
// load gives of its own: the speed a loaded file starts at and its log line.
bool WczytajWMiejsce(TStacja& s, const std::string& plik) {
  const int pozycja = s.TrackBar1.Pozycja();
  if (!s.WczytajStanSymulacji(plik, true)) return false;
  s.LinieLogu.pop_back();
  s.TrackBar1.UstawPozycje(pozycja);
  return true;
}

void BM_TydzienZZapisami(benchmark::State& stan) {
  bench::SterteJakProgram();
  for (auto _ : stan) {
    const std::filesystem::path katalog =
        std::filesystem::temp_directory_path() / ("lumo_bench_tydzien_" + std::to_string(::getpid()));
    const char* start = std::getenv("LUMO_TYDZIEN_START");
    const char* ziarno = std::getenv("LUMO_TYDZIEN_ZIARNO");
    const char* kopie = std::getenv("LUMO_TYDZIEN_KOPIE");
    if (kopie) std::filesystem::create_directories(kopie);
    TDzien d(LUMO_DATA_DIR, katalog, ziarno ? static_cast<uint32_t>(std::stoul(ziarno)) : 20240611,
             start ? start : "1 00:00");
    TStacja& s = d.S();
    s.Ustawienia.ZapisujCo = 15;
    const char* bezDodatkowych = std::getenv("LUMO_TYDZIEN_BEZ_DODATKOWYCH");
    const bool dodatkowe = !bezDodatkowych || std::string(bezDodatkowych) != "1";
    // An hour past the run's end, which falls at the time of day it started at.
    const std::string godzinaDodatkowych = CzasNaTekst(std::fmod(s.SRK1->Czas() + 1.0 / 24, 1.0));
    int zapisow = 0, wczytan = 0, odrzuconych = 0, niezgodnych = 0;
    int wezwanych = 0, wczytanWNowym = 0, odrzuconychWNowym = 0;
    double pamiecDzien2 = 0;
    std::vector<std::string> raport;
    size_t ustalenPrzed = 0;
    std::vector<int64_t> tiki, tikiZapisu, zapisySynchroniczne, tikiCpu, tikiZapisuCpu, bledyZapisu;
    int zaleglych = 0;
    int64_t cpuStronSterty = 0;
    tiki.reserve(7 * 86400);
    std::vector<TNajdluzszyTik> najdluzsze;
    const std::string koniecTiku = (katalog / "koniec_tiku.sav").string();
    for (int dzien = 0; dzien < 7; ++dzien) {
      const double koniec = (dzien + 1) * 1440.0;
      while (d.Minuty() < koniec && !s.SRK1->PetlaZablokowana()) {
        if (dodatkowe && dzien == 6 && wezwanych < 12 && d.Minuty() >= 6 * 1440.0 + 60 * (wezwanych + 1)) {
          if (!WezwijDodatkowy(s, wezwanych, godzinaDodatkowych))
            raport.push_back("! nie wezwano pociągu " + std::to_string(wezwanych));
          ++wezwanych;
        }
        const int32_t minuta = s.MinutaAutozapisu;
        // The fake clock runs the 900 ticks between two autosaves in a few tens of milliseconds,
        // where the program has 9 s of real time at x100: the autosave before is given its time
        // here, outside the ticks timed, once the next one is a simulated minute away.
        if (s.ZapisWToku() && (MinutaTygodnia(s.SRK1->Czas()) + 1) % s.Ustawienia.ZapisujCo == 0) {
          ++zaleglych;
          s.DokonczZapis();
        }
        const int64_t bledy0 = BledyStronWatku();
        const TPrzelaczenia p0 = PrzelaczeniaWatku();
        const int64_t cpu0 = CzasWatku();
        d.Tik();
        const int64_t cpu = CzasWatku() - cpu0;
        const int64_t bledy = BledyStronWatku() - bledy0;
        const TPrzelaczenia p1 = PrzelaczeniaWatku();
        tiki.push_back(d.NsKroku());
        tikiCpu.push_back(cpu);
        if (tiki.size() % 10 == 0) {
          const int64_t cpuStron = CzasWatku();
          StronySterty();
          cpuStronSterty += CzasWatku() - cpuStron;
        }
        ZapamietajNajdluzszy(najdluzsze, {d.NsKroku(), cpu, bledy,
                                          {p1.Dobrowolne - p0.Dobrowolne, p1.Wymuszone - p0.Wymuszone},
                                          s.SRK1->Czas(), s.MinutaAutozapisu != minuta});
        if (s.MinutaAutozapisu == minuta) continue;
        tikiZapisu.push_back(d.NsKroku());
        tikiZapisuCpu.push_back(cpu);
        bledyZapisu.push_back(bledy);
        ++zapisow;
        const std::string plik = (katalog / "autozapis" / NazwaAutozapisu(s.SRK1->Czas())).string();
        if (kopie) {
          s.DokonczZapis();
          char numer[16];
          std::snprintf(numer, sizeof numer, "%04d_", zapisow);
          std::filesystem::copy_file(plik, std::filesystem::path(kopie) / (numer + NazwaAutozapisu(s.SRK1->Czas())),
                                     std::filesystem::copy_options::overwrite_existing);
        }
        if (zapisow % 10 != 0) continue;
        s.DokonczZapis();
        const auto t0 = std::chrono::steady_clock::now();
        s.ZapiszStanSymulacji(koniecTiku);
        zapisySynchroniczne.push_back(
            std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - t0).count());
        ++wczytan;
        if (!WczytajWMiejsce(s, plik)) {
          ++odrzuconych;
          raport.push_back("! " + plik + ": " + s.BladWczytania);
        } else if (s.ZapiszStan() != CzytajPlik(plik)) {
          ++niezgodnych;
          raport.push_back("! " + plik + ": wczytany stan zapisuje się inaczej");
        }
        ++wczytanWNowym;
        if (const std::string blad = WczytajWNowym(LUMO_DATA_DIR, katalog / "nowy", plik); !blad.empty()) {
          ++odrzuconychWNowym;
          std::fprintf(stderr, "W nowym programie odrzucony %s: %s\n", plik.c_str(), blad.c_str());
          raport.push_back("! " + plik + " w nowym programie: " + blad);
        }
        if (!WczytajWMiejsce(s, koniecTiku)) raport.push_back("! " + koniecTiku + ": " + s.BladWczytania);
      }
      if (dzien == 1) pamiecDzien2 = PamiecRezydentna();
      // The trains due from ten minutes after the start (those handed over before the run began
      // are not there) up to an hour before the day's end; those of the day's last hour are
      // checked with the next day, and the week's last hour not at all, as in the day's run.
      const TObserwator& o = d.Obserwator();
      const std::vector<std::string> bledy =
          SprawdzDzien(o, ustalenPrzed, dzien == 0 ? 10 : dzien * 1440.0 - 60, koniec - 60);
      ustalenPrzed = o.Naruszenia().size();
      raport.push_back("dzień " + std::to_string(dzien + 1) + ": " +
                       (bledy.empty() ? "sprawdzenia dnia spełnione" : "niespełnionych " + std::to_string(bledy.size())));
      for (const std::string& b : bledy) raport.push_back("  " + b);
      stan.counters["dzien" + std::to_string(dzien + 1) + "_niespelnione"] = static_cast<double>(bledy.size());
    }
    int err = 0;
    for (const std::string& l : s.LinieLogu) err += l.find("[ERR]") != std::string::npos;
    stan.counters["godziny_symulacji"] = d.Minuty() / 60.0;
    stan.counters["autozapisy"] = zapisow;
    stan.counters["wczytania"] = wczytan;
    stan.counters["wczytania_odrzucone"] = odrzuconych;
    stan.counters["wczytania_niezgodne"] = niezgodnych;
    stan.counters["wezwane_dodatkowe"] = wezwanych;
    stan.counters["wczytania_w_nowym"] = wczytanWNowym;
    stan.counters["wczytania_w_nowym_odrzucone"] = odrzuconychWNowym;
    stan.counters["linie_ERR"] = err;
    stan.counters["petla_zablokowana"] = s.SRK1->PetlaZablokowana();
    stan.counters["RSS_dzien2_MiB"] = pamiecDzien2;
    stan.counters["RSS_dzien7_MiB"] = PamiecRezydentna();
    stan.counters["sterta_MiB"] = StertaWUzyciu();
    // Autosaves still being written a simulated minute before the next one (the fake clock's).
    stan.counters["autozapisy_dokonczone_przed_nastepnym"] = zaleglych;
    stan.counters["strony_sterty_ms"] = cpuStronSterty / 1e6;
    Percentyle(stan, "tik", tiki);
    Percentyle(stan, "tik_cpu", tikiCpu);
    Percentyle(stan, "tik_autozapisu_cpu", tikiZapisuCpu);
    Percentyle(stan, "tik_autozapisu", tikiZapisu);
    Percentyle(stan, "zapis_w_watku_wolajacego", zapisySynchroniczne);
    // The page faults of the ticks that autosaved: unlike the times, the same from run to run
    // whatever the machine's load.
    if (!bledyZapisu.empty()) {
      std::sort(bledyZapisu.begin(), bledyZapisu.end());
      stan.counters["tik_autozapisu_bledy_stron_p99"] = bledyZapisu[bledyZapisu.size() * 99 / 100];
      stan.counters["tik_autozapisu_bledy_stron_max"] = bledyZapisu.back();
    }
    // The longest tick's own processor time and the times it was taken off the processor: a
    // tick far longer on the wall than in processor time, taken off it, waited for another
    // process, whatever the program did.
    if (!najdluzsze.empty()) {
      stan.counters["tik_max_procesor_ms"] = najdluzsze.front().Cpu / 1e6;
      stan.counters["tik_max_odebrany_procesor"] = static_cast<double>(najdluzsze.front().Przelaczenia.Wymuszone);
    }
    WypiszNajdluzsze(najdluzsze);
    if (const char* plik = std::getenv("LUMO_TYDZIEN_STAN")) s.ZapiszStanSymulacji(plik);
    if (const char* plik = std::getenv("LUMO_TYDZIEN_RAPORT")) {
      std::ofstream f(plik, std::ios::binary);
      for (const std::string& l : raport) f << l << "\n";
      f << d.Raport();
    }
  }
}

BENCHMARK(BM_TydzienZZapisami)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace lumo
