// Saves that meet a fault: killed at any moment, a full disk, a folder without write rights. The
// file on disk is always a whole one (the old or the new), and a save the user did not ask for
// that fails costs that file only: the simulation runs on. Each fault is made in a child process
// (fork), so the limits and the lost rights never reach the test itself.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <random>
#include <thread>

#include "Stanowisko.h"
#include "app/core/MenuSymulacji.h"
#include "engine/TSRK.h"
#include "platform/Czas.h"
#include "platform/Pliki.h"

namespace lumo {
namespace {

// Runs `f` in a child process and answers what it found wrong ("" when nothing).
std::string WDziecku(const std::function<std::string()>& f) {
  int rura[2];
  if (::pipe(rura) != 0) return "pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(rura[0]);
    std::string w;
    try {
      w = f();
    } catch (const std::exception& e) {
      w = std::string(" threw: ") + e.what();
    }
    (void)!::write(rura[1], w.data(), w.size());
    ::_exit(0);
  }
  ::close(rura[1]);
  std::string w;
  char b[512];
  for (ssize_t n; (n = ::read(rura[0], b, sizeof b)) > 0;) w.append(b, size_t(n));
  ::close(rura[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) w += " (the child did not end well)";
  return w;
}

std::vector<uint8_t> Bajty(const fs::path& p) { return CzytajPlik(p.string()).value_or(std::vector<uint8_t>{}); }

class ZapisAwarie : public Stanowisko {
 protected:
  // A station with autosave every 15 minutes, run at x100 up to just before 00:15, with the
  // file of 00:15 already standing from an earlier run (the previous file).
  TStacja& DoAutozapisu() {
    Ustawienia("[Ustawienia]\r\nZapisujCo=15\r\n");
    TStacja& s = Utworz();
    s.TrackBar1.UstawPozycje(9);
    while (s.SRK1->Czas() < KodujCzas(0, 14, 50)) Tick();
    fs::create_directories(Katalog() / "autozapis");
    poprzedni = s.ZapiszStan();
    EXPECT_TRUE(ZapiszPlik(Plik().string(), poprzedni));
    return s;
  }
  fs::path Plik() const { return Katalog() / "autozapis" / "stan0015.sav"; }

  // In the child: ticks through two autosaves (00:15 and 00:30), both failing, and answers what
  // differs from a simulation that runs on, keeps the previous file and tells the user once.
  std::string PrzezNieudaneAutozapisy() {
    TStacja& s = *stacja;
    std::string w;
    s.KolejkaKomunikatow.clear();
    while (s.SRK1->Czas() < KodujCzas(0, 31, 0) && !s.SRK1->PetlaZablokowana()) Tick();
    if (s.SRK1->PetlaZablokowana()) w += " the loop stopped;";
    if (s.SRK1->Czas() < KodujCzas(0, 31, 0)) w += " the clock stood;";
    if (Bajty(Plik()) != poprzedni) w += " the previous file changed;";
    if (fs::exists(Katalog() / "autozapis" / "stan0030.sav")) w += " a file of 00:30 exists;";
    if (s.KolejkaKomunikatow.size() != 1 || s.KolejkaKomunikatow[0].Tytul != "Autozapis" ||
        s.KolejkaKomunikatow[0].Tekst.find(Plik().string()) == std::string::npos)
      w += " not one message \"Autozapis\" naming the file;";
    int bledow = 0;
    for (const std::string& l : s.LinieLogu)
      bledow += l.find("[ERR]") != std::string::npos && l.find("stanu symulacji") != std::string::npos;
    if (bledow != 2) w += " not two lines logged (" + std::to_string(bledow) + ");";
    if (WLogu("wykolejenie")) w += " the failure path ran;";
    // The menu's save to the same place reports its failure and keeps the file too.
    TMenuSymulacji menu(s);
    menu.PlikStanu = Plik().string();
    const size_t komunikatow = s.KolejkaKomunikatow.size();
    if (menu.Zapiszstansymulacji1Click()) w += " the menu's save reported success;";
    if (s.KolejkaKomunikatow.size() != komunikatow + 1) w += " the menu's save told nothing;";
    if (Bajty(Plik()) != poprzedni) w += " the menu's save changed the file;";
    return w;
  }

  std::vector<uint8_t> poprzedni;
};

// A save killed at random moments, from before its first byte to after its rename: the file is
// the old one or the new one, whole, and either loads.
TEST_F(ZapisAwarie, SaveKilledAtAnyMomentLeavesTheOldFileOrTheNewOneWhole) {
  TStacja& s = DoAutozapisu();
  const std::vector<uint8_t> stary = poprzedni;
  const double czasStary = s.SRK1->Czas();
  for (int i = 0; i < 50; ++i) Tick();
  const double czasNowy = s.SRK1->Czas();
  const std::vector<uint8_t> nowy = s.ZapiszStan();
  ASSERT_NE(stary, nowy);
  const std::string plik = Plik().string();

  // How long a child takes from its fork to the end of its save.
  auto Dziecko = [&] {
    const pid_t pid = ::fork();
    if (pid == 0) {
      try {
        s.ZapiszStanSymulacji(plik);
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    return pid;
  };
  const auto t0 = std::chrono::steady_clock::now();
  int status = 0;
  ::waitpid(Dziecko(), &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto trwanie = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);

  std::mt19937 los(34);
  std::uniform_int_distribution<int64_t> chwila(0, trwanie.count() * 5 / 4);
  int starych = 0, nowych = 0, rozdartych = 0, odrzuconych = 0;
  constexpr int Zabitych = 200;
  for (int i = 0; i < Zabitych; ++i) {
    ASSERT_TRUE(ZapiszPlik(plik, stary));
    const pid_t pid = Dziecko();
    std::this_thread::sleep_for(std::chrono::microseconds(chwila(los)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    const std::vector<uint8_t> jest = Bajty(Plik());
    if (jest == stary) ++starych;
    else if (jest == nowy) ++nowych;
    else ++rozdartych;
    // A save killed before its rename leaves its temporary file behind: the saved file is whole.
    for (const auto& e : fs::directory_iterator(Katalog() / "autozapis"))
      if (e.path() != Plik()) fs::remove(e.path());
  }
  // Either file, completely written, loads: the station takes the clock it was saved at.
  for (const std::vector<uint8_t>* jaki : {&stary, &nowy}) {
    ASSERT_TRUE(ZapiszPlik(plik, *jaki));
    TStacja& t = *stacja;
    t.SRK1->Tempo = 0;
    if (!t.WczytajStanSymulacji(plik, true)) ++odrzuconych;
    EXPECT_EQ(t.BladWczytania, "");
    EXPECT_EQ(t.SRK1->Czas(), jaki == &stary ? czasStary : czasNowy);
  }
  EXPECT_EQ(rozdartych, 0);
  EXPECT_EQ(odrzuconych, 0);
  EXPECT_EQ(starych + nowych, Zabitych);
  // Killed in every part of the save: some before the rename, some after it.
  EXPECT_GT(starych, 0);
  EXPECT_GT(nowych, 0);
  std::cout << "saves killed: " << Zabitych << ", old file whole: " << starych << ", new file whole: " << nowych
            << ", torn: " << rozdartych << ", refused loads: " << odrzuconych << " (a save takes "
            << trwanie.count() << " us)\n";
}

// The disk fills up: a file-size limit below the state file's size.
TEST_F(ZapisAwarie, FullDiskKeepsThePreviousFileAndTheSimulationRuns) {
  DoAutozapisu();
  EXPECT_EQ(WDziecku([&] {
              ::signal(SIGXFSZ, SIG_IGN);
              const rlimit r{4096, 4096};
              if (::setrlimit(RLIMIT_FSIZE, &r) != 0) return std::string("setrlimit");
              return PrzezNieudaneAutozapisy();
            }),
            "");
}

// The saves folder without write rights; the superuser gives his rights up in the child.
TEST_F(ZapisAwarie, FolderWithoutWriteRightsKeepsThePreviousFileAndTheSimulationRuns) {
  DoAutozapisu();
  fs::permissions(Katalog() / "autozapis", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(WDziecku([&] {
              if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return std::string("setuid");
              return PrzezNieudaneAutozapisy();
            }),
            "");
  fs::permissions(Katalog() / "autozapis", fs::perms::owner_all);
}

// The start file cannot be written: the user is told, the mode stays on for the moment's next
// coming, and the simulation runs on.
TEST_F(ZapisAwarie, StartFileThatCannotBeWrittenIsReportedAndTheSimulationRuns) {
  Ustawienia("[Debugowanie]\r\nStart=6 17:59\r\nZapis=6 18:00\r\n");
  folderZapisow = (Katalog() / "zapisy").string();
  fs::create_directories(*folderZapisow);
  fs::permissions(*folderZapisow, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                      fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  TStacja& s = Utworz();
  const double cel = s.CzasZapisuStartowego;
  EXPECT_EQ(WDziecku([&] {
              if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return std::string("setuid");
              std::string w;
              s.KolejkaKomunikatow.clear();
              s.TrackBar1.UstawPozycje(9);
              while (s.SRK1->Czas() < cel + KodujCzas(0, 0, 30) && !s.SRK1->PetlaZablokowana()) Tick();
              if (s.SRK1->PetlaZablokowana()) w += " the loop stopped;";
              if (s.CzasZapisuStartowego != cel) w += " the mode ended;";
              if (fs::exists(fs::path(*folderZapisow) / "so1800.sav")) w += " the file exists;";
              if (s.KolejkaKomunikatow.size() != 1 || s.KolejkaKomunikatow[0].Tytul != "Tworzenie pliku startowego" ||
                  s.KolejkaKomunikatow[0].Tekst.find("Nie można zapisać") == std::string::npos)
                w += " not one message of the failure;";
              return w;
            }),
            "");
  fs::permissions(*folderZapisow, fs::perms::owner_all);
}

}  // namespace
}  // namespace lumo
