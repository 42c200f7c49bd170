#pragma once
// Runs a piece of a test in a child process (fork), so that the rights it gives up, the limits it
// sets and the file systems it mounts never reach the test itself.
#include <sys/wait.h>
#include <unistd.h>

#include <exception>
#include <functional>
#include <string>

namespace lumo {

// Runs `f` in a child process and answers what it returned ("" when it found nothing wrong).
inline std::string WDziecku(const std::function<std::string()>& f) {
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

}  // namespace lumo
