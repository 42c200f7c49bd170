#include "platform/Pliki.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <string_view>

namespace lumo {

std::optional<std::vector<uint8_t>> CzytajPlik(const std::string& sciezka, uint64_t najwiecej, bool* zaDuzy) {
  if (zaDuzy) *zaDuzy = false;
  // Not blocking: a named pipe given as a file would otherwise hold the program until a writer
  // comes; it is refused below like any other file that is not a regular one.
  int fd = ::open(sciezka.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  auto zaDuzyPlik = [&] {
    ::close(fd);
    if (zaDuzy) *zaDuzy = true;
    return std::nullopt;
  };
  if (uint64_t(st.st_size) > najwiecej) return zaDuzyPlik();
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
    // A file that grows while it is read is held to the same bound.
    if (dane.size() + size_t(n) > najwiecej) return zaDuzyPlik();
    dane.insert(dane.end(), bufor, bufor + n);
  }
  ::close(fd);
  return dane;
}

std::optional<std::string> CzytajPlikTekstowy(const std::string& sciezka, uint64_t najwiecej, bool* zaDuzy) {
  auto d = CzytajPlik(sciezka, najwiecej, zaDuzy);
  if (!d) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(d->data()), d->size());
}

namespace {

// The temporary file of a save: the target's name, this mark, and mkstemp's six characters.
constexpr std::string_view ZnakTymczasowego = ".lumo-";
constexpr size_t LosowychZnakow = 6;

bool JestTymczasowym(std::string_view plik, std::string_view nazwa) {
  if (plik.size() <= ZnakTymczasowego.size() + LosowychZnakow) return false;
  const size_t dlugoscNazwy = plik.size() - ZnakTymczasowego.size() - LosowychZnakow;
  if (!nazwa.empty() && plik.substr(0, dlugoscNazwy) != nazwa) return false;
  if (dlugoscNazwy == 0 || plik.substr(dlugoscNazwy, ZnakTymczasowego.size()) != ZnakTymczasowego) return false;
  for (char c : plik.substr(plik.size() - LosowychZnakow))
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string KatalogPliku(const std::string& sciezka) {
  const size_t ukosnik = sciezka.find_last_of('/');
  return ukosnik == std::string::npos ? "." : ukosnik == 0 ? "/" : sciezka.substr(0, ukosnik);
}

std::string NazwaPliku(const std::string& sciezka) {
  const size_t ukosnik = sciezka.find_last_of('/');
  return ukosnik == std::string::npos ? sciezka : sciezka.substr(ukosnik + 1);
}

TBladZapisu BladZapisu(int blad) {
  switch (blad) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // the file-size limit: the file does not fit either
      return TBladZapisu::BrakMiejsca;
    default:
      return TBladZapisu::Inny;
  }
}

TBladZapisu BladKatalogu(int blad) {
  switch (blad) {
    case EACCES:
    case EPERM:
    case EROFS:
      return TBladZapisu::KatalogBezPrawZapisu;
    default:
      return BladZapisu(blad);
  }
}

// Six characters for a temporary file's name, letters and digits.
std::string LosoweZnaki() {
  static constexpr char Znaki[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  uint8_t los[LosowychZnakow];
  if (::getrandom(los, sizeof los, GRND_NONBLOCK) != ssize_t(sizeof los)) {
    // No entropy yet (early at boot): the clock and a counter still make a name no other save
    // of this process takes, and a name taken by anyone else is only tried again.
    static std::atomic<uint64_t> licznik{0};
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    uint64_t x = uint64_t(t.tv_nsec) ^ (uint64_t(t.tv_sec) << 30) ^ (uint64_t(::getpid()) << 20) ^
                 (licznik.fetch_add(1) * 0x9E3779B97F4A7C15u);
    for (uint8_t& b : los) {
      b = uint8_t(x);
      x = (x >> 8) | (x << 56);
    }
  }
  std::string w(LosowychZnakow, '\0');
  for (size_t i = 0; i < LosowychZnakow; ++i) w[i] = Znaki[los[i] % (sizeof Znaki - 1)];
  return w;
}

// A new temporary file beside the target, created with `tryb` (less what the umask or the
// folder's default ACL takes) and locked by this save. The lock tells a cleaner of abandoned files
// that someone is writing it; a cleaner that took the file in the moment before the lock has
// unlinked it, so the file is made again, as it is under a name some other file took meanwhile.
int NowyTymczasowy(const std::string& sciezka, mode_t tryb, std::string& nazwa, TBladZapisu& blad) {
  for (int proba = 0; proba < 100; ++proba) {
    nazwa = sciezka + std::string(ZnakTymczasowego) + LosoweZnaki();
    const int fd = ::open(nazwa.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, tryb);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      blad = BladKatalogu(errno);
      return -1;
    }
    struct stat st;
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
    ::close(fd);
  }
  blad = TBladZapisu::Inny;
  return -1;
}

// A link the kernel would not follow either (its protected_symlinks): one in a folder that is
// sticky and writable by anyone, owned neither by this user nor by the folder's owner. Such a
// folder (/tmp) is where another user can plant a link under the name a save is going to, to have
// the save replace or make a file of his choosing with this user's rights.
bool DowiazanieObce(const std::string& dowiazanie, const struct stat& st) {
  if (st.st_uid == ::geteuid()) return false;
  struct stat k;
  if (::stat(KatalogPliku(dowiazanie).c_str(), &k) != 0) return true;
  return (k.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH) && k.st_uid != st.st_uid;
}

// Where a save of `sciezka` goes: the file at the end of the symbolic links that stand in its
// place (a link's relative target counts from the link's own folder), or the path itself when
// no link stands there. Nothing when the links go round in a loop or cannot be read, or when one
// of them is another's in a shared folder (`obce` is then that link).
std::optional<std::string> CelZapisu(const std::string& sciezka, std::string& obce) {
  std::string p = sciezka;
  for (int krok = 0; krok < 40; ++krok) {
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
    if (DowiazanieObce(p, st)) {
      obce = p;
      return std::nullopt;
    }
    std::string cel(size_t(st.st_size > 0 ? st.st_size : 4095) + 1, '\0');
    const ssize_t n = ::readlink(p.c_str(), cel.data(), cel.size());
    if (n < 0 || size_t(n) >= cel.size()) return std::nullopt;
    cel.resize(size_t(n));
    if (cel.empty()) return std::nullopt;
    const size_t ukosnik = p.find_last_of('/');
    p = cel.front() == '/' || ukosnik == std::string::npos ? cel : p.substr(0, ukosnik + 1) + cel;
  }
  return std::nullopt;
}

}  // namespace

TWynikZapisu ZapiszPlik(const std::string& sciezkaPodana, const void* dane, size_t n) {
  // Through a link the file it leads to is saved; replacing the link by a file of its own would
  // leave that file with the old contents.
  std::string obce;
  const std::optional<std::string> cel = CelZapisu(sciezkaPodana, obce);
  if (!cel) return obce.empty() ? TWynikZapisu(TBladZapisu::Inny) : TWynikZapisu(TBladZapisu::DowiazanieObce, obce);
  const std::string& sciezka = *cel;
  const std::string katalog = KatalogPliku(sciezka);
  // In a folder that takes no new file nothing can be saved, whatever the file's own mode: the
  // folder is what the user has to mend.
  if (TylkoDoOdczytu(sciezka))
    return {::faccessat(AT_FDCWD, katalog.c_str(), W_OK | X_OK, AT_EACCESS) != 0 ? TBladZapisu::KatalogBezPrawZapisu
                                                                               : TBladZapisu::PlikTylkoDoOdczytu};
  // What an earlier save of this file left behind goes first: on a full disk it may be the room
  // this save needs.
  UsunPorzuconeTymczasowe(katalog, NazwaPliku(sciezka));
  // The temporary file sits beside the target so the rename stays within one file system.
  // A file replaced keeps its mode, and its copy is private until it has it; a new file gets the
  // rights any new file of the user gets (what his umask leaves), as he would expect of it.
  std::string wzor;
  TBladZapisu blad = TBladZapisu::Brak;
  struct stat st;
  const bool byl = ::stat(sciezka.c_str(), &st) == 0;
  const int fd = NowyTymczasowy(sciezka, byl ? 0600 : 0666, wzor, blad);
  if (fd < 0) return {blad};
  if (byl && ::fchmod(fd, st.st_mode & 07777) != 0) blad = TBladZapisu::Inny;
  const char* p = static_cast<const char*>(dane);
  size_t zostalo = n;
  // A page at a time: a write of the whole file at once has the kernel look for runs of free
  // pages as long as it for its cache, and where memory is cut up (beside another program's disk
  // writes) it moves pages about to make them, this process's own among them, stalling its
  // other threads - the simulation's tick while an autosave is being written.
  const size_t kawalek = static_cast<size_t>(std::max(4096L, ::sysconf(_SC_PAGESIZE)));
  while (blad == TBladZapisu::Brak && zostalo > 0) {
    ssize_t w = ::write(fd, p, std::min(zostalo, kawalek));
    if (w < 0) {
      if (errno == EINTR) continue;
      blad = BladZapisu(errno);
      break;
    }
    p += w;
    zostalo -= size_t(w);
  }
  if (blad == TBladZapisu::Brak && ::fsync(fd) != 0) blad = BladZapisu(errno);
  if (blad == TBladZapisu::Brak && ::rename(wzor.c_str(), sciezka.c_str()) != 0) blad = BladKatalogu(errno);
  if (blad != TBladZapisu::Brak) ::unlink(wzor.c_str());
  // Closing drops the lock, only once the temporary name is gone.
  if (::close(fd) != 0 && blad == TBladZapisu::Brak) blad = BladZapisu(errno);
  if (blad != TBladZapisu::Brak) return {blad};
  // The rename is only an entry in the folder: the folder is flushed too, so that after a power
  // loss the name leads to the new file and not to nothing. The file itself is whole either way,
  // so a folder that cannot be flushed does not make the save a failure.
  const int fdk = ::open(katalog.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fdk >= 0) {
    ::fsync(fdk);
    ::close(fdk);
  }
  return {};
}

int UsunPorzuconeTymczasowe(const std::string& katalog, const std::string& nazwa) {
  DIR* d = ::opendir(katalog.c_str());
  if (!d) return 0;
  const int fdk = ::dirfd(d);
  int usunietych = 0;
  while (const dirent* e = ::readdir(d)) {
    if (!JestTymczasowym(e->d_name, nazwa)) continue;
    struct stat st;
    if (::fstatat(fdk, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
      continue;
    const int fd = ::openat(fdk, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    // Locked: a save is writing it. Unlocked, it is the same file still standing under the name
    // (not one made anew since the look above) and nobody can be writing it any more.
    struct stat sf;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &sf) == 0 && sf.st_dev == st.st_dev &&
        sf.st_ino == st.st_ino && sf.st_nlink > 0 && ::unlinkat(fdk, e->d_name, 0) == 0)
      ++usunietych;
    ::close(fd);
  }
  ::closedir(d);
  return usunietych;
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
