// Saves that meet a fault: killed at any moment, a full disk, a folder without write rights. The
// file on disk is always a whole one (the old or the new), and a save the user did not ask for
// that fails costs that file only: the simulation runs on. Each fault is made in a child process
// (fork), so the limits and the lost rights never reach the test itself.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <iostream>
#include <limits>
#include <random>
#include <thread>

#include "Stanowisko.h"
#include "app/core/KomunikatZapisu.h"
#include "app/core/MenuSymulacji.h"
#include "engine/TSRK.h"
#include "platform/Czas.h"
#include "platform/Pliki.h"
#include "tests/platform/WDziecku.h"

namespace lumo {
namespace {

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
  // differs from a simulation that runs on, keeps the previous file and tells the user once,
  // with `powod` (what stood in the way) in the message.
  std::string PrzezNieudaneAutozapisy(const std::string& powod) {
    TStacja& s = *stacja;
    std::string w;
    s.KolejkaKomunikatow.clear();
    while (s.SRK1->Czas() < KodujCzas(0, 31, 0) && !s.SRK1->PetlaZablokowana()) Tick();
    // The autosave of 00:30 may still be on its way to the disk.
    s.DokonczZapis();
    if (s.SRK1->PetlaZablokowana()) w += " the loop stopped;";
    if (s.SRK1->Czas() < KodujCzas(0, 31, 0)) w += " the clock stood;";
    if (Bajty(Plik()) != poprzedni) w += " the previous file changed;";
    if (fs::exists(Katalog() / "autozapis" / "stan0030.sav")) w += " a file of 00:30 exists;";
    if (s.KolejkaKomunikatow.size() != 1 || s.KolejkaKomunikatow[0].Tytul != "Autozapis" ||
        s.KolejkaKomunikatow[0].Tekst.find(powod) != 0)
      w += " not one message \"Autozapis\" saying: " + powod + ";";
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
    if (s.KolejkaKomunikatow.size() != komunikatow + 1 || s.KolejkaKomunikatow.back().Tekst.find(powod) != 0)
      w += " the menu's save did not say: " + powod + ";";
    if (Bajty(Plik()) != poprzedni) w += " the menu's save changed the file;";
    return w;
  }

  std::vector<uint8_t> poprzedni;
};

// The user is told what stood in the way; a bare name says which folder it meant, and a link not
// followed is named, which may be one further along than the file he chose.
TEST(KomunikatZapisu, SaysWhatStoodInTheWay) {
  const std::string tutaj = fs::current_path().string();
  const struct {
    TWynikZapisu blad;
    const char* plik;
    std::string tekst;
  } przypadki[] = {
      {{TBladZapisu::DowiazanieObce, "/tmp/stan.sav"}, "/z/stan.sav",
       "Dowiązanie symboliczne „/tmp/stan.sav” należy do innego użytkownika i leży w katalogu wspólnym; stanu symulacji nie zapisano."},
      {TBladZapisu::PlikTylkoDoOdczytu, "/z/stan.sav", "Plik „/z/stan.sav” jest tylko do odczytu; stanu symulacji nie zapisano."},
      {TBladZapisu::KatalogBezPrawZapisu, "/z/stan.sav", "Brak prawa zapisu w katalogu „/z”; stanu symulacji nie zapisano."},
      {TBladZapisu::KatalogBezPrawZapisu, "error.sav", "Brak prawa zapisu w katalogu „" + tutaj + "”; stanu symulacji nie zapisano."},
      {TBladZapisu::BrakMiejsca, "/z/stan.sav", "Brak miejsca na dysku na plik „/z/stan.sav”; stanu symulacji nie zapisano."},
      {TBladZapisu::Inny, "/z/stan.sav", "Nie można zapisać stanu symulacji do pliku „/z/stan.sav”."},
  };
  for (const auto& c : przypadki) EXPECT_EQ(KomunikatZapisu(c.blad, c.plik, "stanu symulacji"), c.tekst);
}

// A save killed at random moments, from before its first byte to after its rename: the file is
// the old one or the new one, whole, and either loads.
TEST_F(ZapisAwarie, SaveKilledAtAnyMomentLeavesTheOldFileOrTheNewOneWhole) {
  TStacja& s = DoAutozapisu();
  const std::vector<uint8_t> stary = poprzedni;
  const double czasStary = s.SRK1->Czas();
  for (int i = 0; i < 50; ++i) Tick();
  // The autosave of 00:15 finished first: the children are forked with its writer idle.
  s.DokonczZapis();
  const double czasNowy = s.SRK1->Czas();
  const std::vector<uint8_t> nowy = s.ZapiszStan();
  ASSERT_NE(stary, nowy);
  const std::string plik = Plik().string();

  // A child that saves the file; a traced one first stops for the test to take it in hand.
  auto Dziecko = [&](bool sledzony) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (sledzony && (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0 || ::raise(SIGSTOP) != 0)) ::_exit(2);
      try {
        s.ZapiszStanSymulacji(plik);
      } catch (...) {
        ::_exit(1);
      }
      ::_exit(0);
    }
    return pid;
  };
  // Lets a traced child run through `ile` stops at its system calls (each call's entry and its
  // exit) and kills it at the last of them; answers how many it passed, all of them when it
  // ended first, and -1 when it could not be traced.
  auto DoWywolania = [&](pid_t pid, int ile, int& st) {
    if (::waitpid(pid, &st, 0) != pid || !WIFSTOPPED(st)) return -1;
    if (::ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &st, 0);
      return -1;
    }
    int sygnal = 0, zatrzyman = 0;
    for (;;) {
      if (zatrzyman == ile) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &st, 0);
        return zatrzyman;
      }
      ::ptrace(PTRACE_SYSCALL, pid, nullptr, sygnal);
      if (::waitpid(pid, &st, 0) != pid) return -1;
      if (WIFEXITED(st) || WIFSIGNALED(st)) return zatrzyman;
      sygnal = 0;
      if (WSTOPSIG(st) == (SIGTRAP | 0x80)) ++zatrzyman;
      else sygnal = WSTOPSIG(st);  // a signal of its own, handed on
    }
  };

  // How long a child takes from its fork to the end of its save, and how many system call stops
  // the save makes.
  const auto t0 = std::chrono::steady_clock::now();
  int status = 0;
  ::waitpid(Dziecko(false), &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const auto trwanie = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
  ASSERT_TRUE(ZapiszPlik(plik, stary));
  const int wywolan = DoWywolania(Dziecko(true), std::numeric_limits<int>::max(), status);
  ASSERT_GT(wywolan, 0) << "the save could not be traced";
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

  std::mt19937 los(34);
  std::uniform_int_distribution<int64_t> chwila(0, trwanie.count() * 5 / 4);
  std::uniform_int_distribution<int> wywolanie(1, wywolan);
  int starych = 0, nowych = 0, rozdartych = 0, odrzuconych = 0;
  std::ptrdiff_t pozostawionych = 0;
  constexpr int Zabitych = 200;
  for (int i = 0; i < Zabitych; ++i) {
    ASSERT_TRUE(ZapiszPlik(plik, stary));
    // Most saves are killed at a random moment of their life. Every fourth is killed at a random
    // one of its system calls, as it makes it or as it returns: the file on disk changes at
    // those alone, and the write, the flush and the rename are a small share of the save's time
    // (its fork and its end take the most, and a disk held in memory flushes at once), so
    // random moments alone may all miss them.
    if (i % 4 != 3) {
      const pid_t pid = Dziecko(false);
      std::this_thread::sleep_for(std::chrono::microseconds(chwila(los)));
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
    } else {
      ASSERT_GE(DoWywolania(Dziecko(true), wywolanie(los), status), 0) << "the save could not be traced";
    }
    const std::vector<uint8_t> jest = Bajty(Plik());
    if (jest == stary) ++starych;
    else if (jest == nowy) ++nowych;
    else ++rozdartych;
    // A save killed before its rename leaves its temporary file behind; the next save of the
    // file (the next round's first line) takes it away.
    pozostawionych += std::distance(fs::directory_iterator(Katalog() / "autozapis"), fs::directory_iterator()) - 1;
  }
  ASSERT_TRUE(ZapiszPlik(plik, stary));
  std::vector<fs::path> zostaly;
  for (const auto& e : fs::directory_iterator(Katalog() / "autozapis")) zostaly.push_back(e.path());
  EXPECT_EQ(zostaly, std::vector<fs::path>{Plik()});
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
  EXPECT_GT(pozostawionych, 0);
  std::cout << "saves killed: " << Zabitych << ", old file whole: " << starych << ", new file whole: " << nowych
            << ", torn: " << rozdartych << ", refused loads: " << odrzuconych
            << ", temporary files left until the next save: " << pozostawionych << " (a save takes "
            << trwanie.count() << " us and " << wywolan << " system call stops)\n";
}

// A run killed while it autosaved left its temporary file under a name this run saves only a day
// later: it goes at this run's first autosave, and nothing else of the folder does.
TEST_F(ZapisAwarie, LeftoversOfAnEarlierRunGoAtTheFirstAutosave) {
  TStacja& s = DoAutozapisu();
  const fs::path folder = Katalog() / "autozapis";
  ASSERT_TRUE(ZapiszPlik((folder / "stan2345.sav.lumo-Ab12Cd").string(), "pol", 3));
  ASSERT_TRUE(ZapiszPlik((folder / "notatki.txt").string(), "x", 1));
  while (s.SRK1->Czas() < KodujCzas(0, 15, 10)) Tick();
  s.DokonczZapis();
  std::vector<std::string> pliki;
  for (const auto& e : fs::directory_iterator(folder)) pliki.push_back(e.path().filename().string());
  std::sort(pliki.begin(), pliki.end());
  EXPECT_EQ(pliki, (std::vector<std::string>{"notatki.txt", "stan0015.sav"}));
  EXPECT_NE(Bajty(Plik()), poprzedni);
}

// The disk fills up: a file-size limit below the state file's size.
TEST_F(ZapisAwarie, FullDiskKeepsThePreviousFileAndTheSimulationRuns) {
  DoAutozapisu();
  EXPECT_EQ(WDziecku([&] {
              ::signal(SIGXFSZ, SIG_IGN);
              const rlimit r{4096, 4096};
              if (::setrlimit(RLIMIT_FSIZE, &r) != 0) return std::string("setrlimit");
              return PrzezNieudaneAutozapisy("Brak miejsca na dysku na plik „" + Plik().string() + "”");
            }),
            "");
}

// The saves folder without write rights; the superuser gives his rights up in the child, and the
// folder and the file are that user's own, as a user's saves folder is: only the folder's write
// bit is off.
TEST_F(ZapisAwarie, FolderWithoutWriteRightsKeepsThePreviousFileAndTheSimulationRuns) {
  DoAutozapisu();
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown((Katalog() / "autozapis").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown(Plik().c_str(), 65534, 65534), 0);
  }
  fs::permissions(Katalog() / "autozapis", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_EQ(WDziecku([&] {
              if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return std::string("setuid");
              return PrzezNieudaneAutozapisy("Brak prawa zapisu w katalogu „" + (Katalog() / "autozapis").string() + "”");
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
                  s.KolejkaKomunikatow[0].Tekst.find("Brak prawa zapisu w katalogu „" + *folderZapisow + "”") != 0)
                w += " not one message of the failure;";
              return w;
            }),
            "");
  fs::permissions(*folderZapisow, fs::perms::owner_all);
}

}  // namespace
}  // namespace lumo
