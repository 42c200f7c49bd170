// The real program under a file-size limit below its state file's size (ulimit -f): the save
// that passes the limit fails with EFBIG instead of the signal ending the program, its temporary
// file goes, no file takes the target's name, and the program runs on. (The user's message for
// a write that does not fit is shown headless in the saves' failure tests.)
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace lumo {
namespace {

namespace fs = std::filesystem;

bool Zyje(pid_t pid) {
  int status = 0;
  return ::waitpid(pid, &status, WNOHANG) == 0;
}

TEST(LimitPliku, TheProgramSurvivesASavePastTheLimitAndLeavesNothingHalfWritten) {
  const fs::path katalog = fs::temp_directory_path() / ("lumo_limit_pliku_" + std::to_string(::getpid()));
  fs::remove_all(katalog);
  fs::create_directories(katalog);
  // The program beside its own settings file keeps everything in that folder: a link of its own
  // there (a copy where the folders lie on different file systems).
  std::error_code blad;
  fs::create_hard_link(LUMO_PROGRAM, katalog / "lumo", blad);
  if (blad) fs::copy_file(LUMO_PROGRAM, katalog / "lumo");
  // The start-file creation mode: the state is saved on its own five simulated seconds in.
  std::ofstream(katalog / "lumo.ini", std::ios::binary) << "[Debugowanie]\r\nStart=1 05:00\r\nZapis=1 05:00:05\r\n";

  const int obserwator = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(obserwator, 0);
  ASSERT_GE(::inotify_add_watch(obserwator, katalog.c_str(), IN_CREATE | IN_DELETE | IN_MOVED_TO), 0);

  // Everything the child needs is made before the fork: it only calls what is safe there.
  // Its temporary folder is the test's too: the clips' folder of the program killed at the end
  // goes with the test's folder. A choice of the user's folders the test was started with would
  // take the program away from its own.
  std::vector<std::string> srodowisko{"HOME=" + katalog.string(), "TMPDIR=" + katalog.string(),
                                      "QT_QPA_PLATFORM=offscreen"};
  for (char** z = environ; *z; ++z) {
    const std::string_view w(*z);
    if (!w.starts_with("HOME=") && !w.starts_with("TMPDIR=") && !w.starts_with("QT_QPA_PLATFORM=") &&
        !w.starts_with("LUMO_FOLDERY="))
      srodowisko.emplace_back(w);
  }
  std::vector<char*> envp;
  for (std::string& z : srodowisko) envp.push_back(z.data());
  envp.push_back(nullptr);
  const std::string program = (katalog / "lumo").string(), folder = katalog.string();
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The limit and the default action of its signal, as a shell's "ulimit -f 64" leaves them.
    ::signal(SIGXFSZ, SIG_DFL);
    const rlimit r{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &r);
    if (::chdir(folder.c_str()) != 0) ::_exit(126);
    ::execle(program.c_str(), "lumo", static_cast<char*>(nullptr), envp.data());
    ::_exit(127);
  }

  // The temporary file of the start file appears and goes again; nothing is renamed into place.
  std::string tymczasowy;
  bool usuniety = false, przemianowany = false;
  const auto koniec = std::chrono::steady_clock::now() + std::chrono::seconds(180);
  while (!usuniety && Zyje(pid) && std::chrono::steady_clock::now() < koniec) {
    alignas(inotify_event) char bufor[4096];
    const ssize_t n = ::read(obserwator, bufor, sizeof bufor);
    if (n <= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      continue;
    }
    for (ssize_t i = 0; i < n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(bufor + i);
      const std::string nazwa = e->len ? e->name : "";
      if ((e->mask & IN_CREATE) && nazwa.find(".sav.lumo-") != std::string::npos) tymczasowy = nazwa;
      if ((e->mask & IN_DELETE) && !tymczasowy.empty() && nazwa == tymczasowy) usuniety = true;
      if ((e->mask & IN_MOVED_TO) && nazwa.ends_with(".sav")) przemianowany = true;
      i += ssize_t(sizeof(inotify_event) + e->len);
    }
  }
  ::close(obserwator);
  EXPECT_FALSE(tymczasowy.empty()) << "no save was begun";
  EXPECT_TRUE(usuniety) << "the temporary file " << tymczasowy << " stayed";
  EXPECT_FALSE(przemianowany);
  // It runs on past the failed save.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  int status = 0;
  const bool zyje = ::waitpid(pid, &status, WNOHANG) == 0;
  EXPECT_TRUE(zyje) << (WIFSIGNALED(status) ? "ended by signal " + std::to_string(WTERMSIG(status))
                                            : "ended with code " + std::to_string(WEXITSTATUS(status)));
  if (zyje) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  for (const auto& e : fs::directory_iterator(katalog))
    EXPECT_FALSE(e.path().filename().string().find(".sav") != std::string::npos) << e.path();
  fs::remove_all(katalog);
}

}  // namespace
}  // namespace lumo
