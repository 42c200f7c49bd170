#pragma once
// Runs a piece of a test in a child process (fork), so that the rights it gives up, the limits it
// sets and the file systems it mounts never reach the test itself. Fork while the test has a
// single thread: a thread running at the fork may hold a lock the child then waits on forever.
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

namespace lumo {

struct TDziecko {
  pid_t Pid = -1;
  int Rura = -1;
};

// Starts `f` in a child process; the test goes on beside it until ZakonczDziecko.
inline TDziecko UruchomDziecko(const std::function<std::string()>& f) {
  int rura[2];
  if (::pipe(rura) != 0) return {};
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
  return {pid, rura[0]};
}

// Waits for the child and answers what `f` returned ("" when it found nothing wrong).
inline std::string ZakonczDziecko(const TDziecko& d) {
  if (d.Pid < 0) return "pipe";
  std::string w;
  char b[512];
  for (ssize_t n; (n = ::read(d.Rura, b, sizeof b)) > 0;) w.append(b, size_t(n));
  ::close(d.Rura);
  int status = 0;
  ::waitpid(d.Pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) w += " (the child did not end well)";
  return w;
}

inline std::string WDziecku(const std::function<std::string()>& f) { return ZakonczDziecko(UruchomDziecko(f)); }

}  // namespace lumo
