#include "platform/Pliki.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace lumo {

std::optional<std::vector<uint8_t>> CzytajPlik(const std::string& sciezka) {
  // Not blocking: a named pipe given as a file would otherwise hold the program until a writer
  // comes; it is refused below like any other file that is not a regular one.
  int fd = ::open(sciezka.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  std::vector<uint8_t> dane;
  dane.reserve(size_t(st.st_size));
  uint8_t bufor[65536];
  for (;;) {
    ssize_t n = ::read(fd, bufor, sizeof bufor);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    dane.insert(dane.end(), bufor, bufor + n);
  }
  ::close(fd);
  return dane;
}

std::optional<std::string> CzytajPlikTekstowy(const std::string& sciezka) {
  auto d = CzytajPlik(sciezka);
  if (!d) return std::nullopt;
  return std::string(d->begin(), d->end());
}

bool ZapiszPlik(const std::string& sciezka, const void* dane, size_t n) {
  if (TylkoDoOdczytu(sciezka)) return false;
  // The temporary file sits beside the target so the rename stays within one file system.
  std::string wzor = sciezka + ".XXXXXX";
  int fd = ::mkstemp(wzor.data());
  if (fd < 0) return false;
  struct stat st;
  mode_t tryb = ::stat(sciezka.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0644;
  bool ok = ::fchmod(fd, tryb) == 0;
  const char* p = static_cast<const char*>(dane);
  size_t zostalo = n;
  while (ok && zostalo > 0) {
    ssize_t w = ::write(fd, p, zostalo);
    if (w < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += w;
    zostalo -= size_t(w);
  }
  if (ok && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(wzor.c_str(), sciezka.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(wzor.c_str());
    return false;
  }
  // The rename is only an entry in the folder: the folder is flushed too, so that after a power
  // loss the name leads to the new file and not to nothing. The file itself is whole either way,
  // so a folder that cannot be flushed does not make the save a failure.
  const size_t ukosnik = sciezka.find_last_of('/');
  const std::string katalog = ukosnik == std::string::npos ? "." : ukosnik == 0 ? "/" : sciezka.substr(0, ukosnik);
  const int fdk = ::open(katalog.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fdk >= 0) {
    ::fsync(fdk);
    ::close(fdk);
  }
  return true;
}

bool TylkoDoOdczytu(const std::string& sciezka) {
  struct stat st;
  if (::stat(sciezka.c_str(), &st) != 0) return false;
  if (::access(sciezka.c_str(), W_OK) != 0) return errno != ENOENT;
  return st.st_uid == ::geteuid() && (st.st_mode & S_IWUSR) == 0;
}

bool JestKatalog(const std::string& sciezka) {
  struct stat st;
  return ::stat(sciezka.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool UtworzKatalog(const std::string& sciezka) {
  if (::mkdir(sciezka.c_str(), 0777) == 0) return true;
  return errno == EEXIST && JestKatalog(sciezka);
}

std::vector<std::string> PodzielNaLinie(const std::string& tekst) {
  std::vector<std::string> linie;
  size_t a = 0;
  while (a < tekst.size()) {
    size_t b = tekst.find('\n', a);
    size_t koniec = b == std::string::npos ? tekst.size() : b;
    size_t k = koniec;
    if (b != std::string::npos && k > a && tekst[k - 1] == '\r') --k;
    linie.emplace_back(tekst, a, k - a);
    if (b == std::string::npos) break;
    a = b + 1;
  }
  return linie;
}

}  // namespace lumo
