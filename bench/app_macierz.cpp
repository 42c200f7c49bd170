// The timetable from any start and any seed: the station headless at x100, worked by the scripted
// dispatcher and watched by the observer, from 00:00 of each day of the week and from each of the
// four start states, for each seed asked for. Each run goes in a process of its own (the program
// has one random generator), at most `-j` at a time and niced, and gives one line as it ends:
//
//   start  seed  trains  findings  timetable-errors  worst-delay  first finding
//
// trains: the trains that reached a station track; findings: the observer's; timetable errors:
// the timetable's trains due in the run (from 10 minutes after a midnight start, an hour and a
// half after a start state's moment, to an hour before the end) that did not run to it, and the
// lines whose sent and received counts disagree; worst delay: the greatest departure delay in
// minutes. The first finding is the observer's first, else the first timetable error.
//
// Over its last 22 hours (the whole run when shorter) each run calls in twelve extra trains, every
// "Przyślij…" entry of "Narzędzia" from every direction, arriving an hour past the run's end, so
// the neighbours carry them through every save after and the dispatcher never meets them; and
// every 4 simulated hours and at its end it loads its latest autosave into a freshly started
// program with its defaults. A refused load is a timetable error, listed before the timetable's.
//
//   app_macierz [--starty 1,2,..,7,START1,..] [--ziarna 1-10|1,5,7] [--godziny H] [--usterki]
//               [--ruch-max] [-j N] [--raporty DIR]
//
// Default: every start, seeds 1 to 10, a whole week each, faults off, delays and extra traffic at
// their defaults. --usterki runs with random faults at the settings' default level, --ruch-max
// with extra traffic at its maximum. --raporty writes, for each run with a finding or an error,
// the observer's report, the findings (with the trains it allowed to wait for the fitter), the
// dispatcher's diary and the event log to DIR.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/TStacja.h"
#include "app/core/Ustawienia.h"
#include "dyspozytor/Dyspozytor.h"
#include "dyspozytor/Dzien.h"
#include "dyspozytor/Macierz.h"
#include "dyspozytor/Obserwator.h"

#if defined(__SANITIZE_ADDRESS__)
#define LUMO_MACIERZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMO_MACIERZ_ASAN 1
#endif
#endif
#ifdef LUMO_MACIERZ_ASAN
#include <sanitizer/lsan_interface.h>
#endif

namespace lumo {
namespace {

struct TOpcje {
  std::vector<std::string> Starty;
  std::vector<uint32_t> Ziarna;
  double Godziny = 7 * 24;
  bool Usterki = false, RuchMax = false;
  int Zadania = 4;
  std::string Raporty;
};

std::vector<std::string> Podziel(const std::string& s) {
  std::vector<std::string> w;
  std::stringstream ss(s);
  for (std::string x; std::getline(ss, x, ',');)
    if (!x.empty()) w.push_back(x);
  return w;
}

std::vector<uint32_t> Ziarna(const std::string& s) {
  std::vector<uint32_t> w;
  for (const std::string& x : Podziel(s)) {
    const size_t k = x.find('-');
    if (k == std::string::npos) {
      w.push_back(static_cast<uint32_t>(std::stoul(x)));
    } else {
      for (uint32_t z = std::stoul(x.substr(0, k)); z <= std::stoul(x.substr(k + 1)); ++z) w.push_back(z);
    }
  }
  return w;
}

// The folder of the run of that start and seed in the process `pid`.
std::filesystem::path KatalogPrzebiegu(const std::string& start, uint32_t ziarno, pid_t pid) {
  return std::filesystem::temp_directory_path() /
         ("lumo_macierz_" + start + "_" + std::to_string(ziarno) + "_" + std::to_string(pid));
}

// One run: its line, and its files when asked for and anything was found.
std::string Przebieg(const TOpcje& op, const std::string& start, uint32_t ziarno) {
  const auto katalog = KatalogPrzebiegu(start, ziarno, ::getpid());
  TPoziomyDnia poziomy;
  if (op.Usterki) poziomy.Usterki = TUstawienia{}.Usterki;
  if (op.RuchMax) poziomy.RuchDod = 10;
  const auto pliki = [&](TDzien& d, const TWynikPrzebiegu& w) {
    if (op.Raporty.empty() || w.Dobry()) return;
    const std::filesystem::path r = std::filesystem::path(op.Raporty) / (start + "_" + std::to_string(ziarno));
    std::filesystem::create_directories(r);
    std::ofstream(r / "raport.txt") << d.Raport();
    std::ofstream n(r / "ustalenia.txt");
    for (const std::string& x : w.Ustalenia) n << "! " << x << "\n";
    for (const std::string& x : w.Bledy) n << "? " << x << "\n";
    for (const std::string& x : d.Obserwator().Oczekiwania()) n << "~ " << x << "\n";
    std::ofstream dz(r / "dyspozytor.txt");
    for (const std::string& x : d.Dyspozytor().Dziennik) dz << x << "\n";
    std::ofstream l(r / "log.txt");
    for (const std::string& x : d.S().LinieLogu) l << x << "\n";
  };
  const TWynikPrzebiegu w = lumo::Przebieg(LUMO_DATA_DIR, katalog, start, ziarno, op.Godziny, poziomy, pliki);
  return w.Wiersz();
}

int Uruchom(const TOpcje& op) {
  struct TZadanie {
    std::string Start;
    uint32_t Ziarno;
  };
  std::vector<TZadanie> kolejka;
  for (const std::string& s : op.Starty)
    for (uint32_t z : op.Ziarna) kolejka.push_back({s, z});
  std::cout << "# start\tziarno\tpociągi\tustalenia\tbłędy rozkładu\tmax opóźn. min\tpierwsze ustalenie\n" << std::flush;
  // Each child writes its line into a pipe of its own; the parent prints it as the child ends.
  struct TDziecko {
    int Rura;
    TZadanie Zadanie;
  };
  std::map<pid_t, TDziecko> dzieci;
  size_t nastepne = 0;
  int nieudane = 0;
  while (nastepne < kolejka.size() || !dzieci.empty()) {
    while (nastepne < kolejka.size() && static_cast<int>(dzieci.size()) < op.Zadania) {
      int rura[2];
      if (pipe(rura) != 0) return 2;
      const TZadanie z = kolejka[nastepne++];
      const pid_t pid = fork();
      if (pid == 0) {
        close(rura[0]);
        const std::string w = Przebieg(op, z.Start, z.Ziarno) + "\n";
        if (write(rura[1], w.data(), w.size()) < 0) _exit(3);
#ifdef LUMO_MACIERZ_ASAN
        // _exit passes over the leak check a sanitized program makes as it ends: the run makes it
        // here, once the simulation is gone, and a leak fails the run.
        if (__lsan_do_recoverable_leak_check() != 0) _exit(4);
#endif
        _exit(0);
      }
      close(rura[1]);
      dzieci[pid] = {rura[0], z};
    }
    int status = 0;
    const pid_t pid = wait(&status);
    if (pid < 0) break;
    auto it = dzieci.find(pid);
    if (it == dzieci.end()) continue;
    std::string w;
    char bufor[4096];
    for (ssize_t n; (n = read(it->second.Rura, bufor, sizeof bufor)) > 0;) w.append(bufor, static_cast<size_t>(n));
    close(it->second.Rura);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      ++nieudane;
      w += "# proces " + std::to_string(pid) + " zakończył się błędem\n";
      // A run that ended without finishing leaves its folder behind; a finished one took it away.
      std::error_code e;
      std::filesystem::remove_all(KatalogPrzebiegu(it->second.Zadanie.Start, it->second.Zadanie.Ziarno, pid), e);
    }
    dzieci.erase(it);
    std::cout << w << std::flush;
  }
  return nieudane == 0 ? 0 : 1;
}

}  // namespace
}  // namespace lumo

int main(int argc, char** argv) {
  lumo::TOpcje op;
  op.Starty = {"1", "2", "3", "4", "5", "6", "7", "START1", "START2", "START3", "START4"};
  op.Ziarna = lumo::Ziarna("1-10");
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto wartosc = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "brak wartości dla " << a << "\n";
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--starty") op.Starty = lumo::Podziel(wartosc());
    else if (a == "--ziarna") op.Ziarna = lumo::Ziarna(wartosc());
    else if (a == "--godziny") op.Godziny = std::stod(wartosc());
    else if (a == "--usterki") op.Usterki = true;
    else if (a == "--ruch-max") op.RuchMax = true;
    else if (a == "-j") op.Zadania = std::max(1, std::stoi(wartosc()));
    else if (a == "--raporty") op.Raporty = wartosc();
    else {
      std::cerr << "nieznana opcja " << a << "\n";
      return 2;
    }
  }
  // The machine is shared: the runs give way to everything else on it.
  setpriority(PRIO_PROCESS, 0, 10);
  return lumo::Uruchom(op);
}
