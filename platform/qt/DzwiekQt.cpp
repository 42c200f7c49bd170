#include "platform/qt/DzwiekQt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace lumo {

float WzmocnienieLiniowe(int setneDb) {
  if (setneDb <= -10000) return 0.0f;
  if (setneDb >= 0) return 1.0f;
  return static_cast<float>(std::pow(10.0, setneDb / 2000.0));
}

namespace {

// The service's clips lie in a folder of its own under the temporary folder, "lumo-dzwieki-" and
// six characters. A lock on the file ".blokada" in it says the service is still alive: a folder
// whose lock anybody can take was left by a program that never came to remove it (killed, or
// ended by a fault), and the next service removes it.
constexpr const char* ZnakKataloguDzwiekow = "lumo-dzwieki-";
constexpr const char* PlikBlokady = ".blokada";

bool JestKatalogiemDzwiekow(const char* nazwa) {
  const size_t znak = std::strlen(ZnakKataloguDzwiekow);
  if (std::strncmp(nazwa, ZnakKataloguDzwiekow, znak) != 0 || std::strlen(nazwa) != znak + 6) return false;
  return std::all_of(nazwa + znak, nazwa + znak + 6, [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

}  // namespace

int UsunPorzuconeKatalogiDzwiekow(const std::string& katalog) {
  DIR* d = ::opendir(katalog.c_str());
  if (!d) return 0;
  const int fdk = ::dirfd(d);
  int usunietych = 0;
  while (const dirent* e = ::readdir(d)) {
    if (!JestKatalogiemDzwiekow(e->d_name)) continue;
    struct stat st;
    if (::fstatat(fdk, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
      continue;
    const int fdd = ::openat(fdk, e->d_name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fdd < 0) continue;
    // A folder without the lock file is being made (or came from a program that kept no lock):
    // it stays.
    const int fdb = ::openat(fdd, PlikBlokady, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    ::close(fdd);
    if (fdb < 0) continue;
    struct stat sb;
    if (::flock(fdb, LOCK_EX | LOCK_NB) == 0 && ::fstat(fdb, &sb) == 0 && sb.st_nlink > 0) {
      std::error_code blad;
      if (std::filesystem::remove_all(std::filesystem::path(katalog) / e->d_name, blad) > 0 && !blad) ++usunietych;
    }
    ::close(fdb);
  }
  ::closedir(d);
  return usunietych;
}

namespace {

// A clip's name becomes a file name: only plain letters, digits and "_" pass.
bool NazwaPliku(const std::string& nazwa) {
  if (nazwa.empty() || nazwa.size() > 64) return false;
  return std::all_of(nazwa.begin(), nazwa.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// The sound module, opened once for the whole program and never closed: Qt's libraries it
// brings keep objects of their own for as long as the program runs. Null when it is not there.
IOdtwarzaczDzwiekow* (*WejscieModulu())() {
#ifdef LUMO_MODUL_DZWIEKU
  static IOdtwarzaczDzwiekow* (*wejscie)() = [] {
    using TWejscie = IOdtwarzaczDzwiekow* (*)();
    // Installed, the module lies in the program's library folder; run from the build, where the
    // build made it.
    QStringList miejsca;
    if (QCoreApplication::instance())
      miejsca << QCoreApplication::applicationDirPath() + QStringLiteral("/" LUMO_MODUL_DZWIEKU_INSTALACJI);
    miejsca << QStringLiteral(LUMO_MODUL_DZWIEKU_BUDOWY);
    for (const QString& m : miejsca) {
      if (!QFile::exists(m)) continue;
      if (void* modul = ::dlopen(QFile::encodeName(m).constData(), RTLD_NOW | RTLD_LOCAL))
        return reinterpret_cast<TWejscie>(::dlsym(modul, LUMO_WEJSCIE_MODULU_DZWIEKU));
    }
    return TWejscie{};
  }();
  return wejscie;
#else
  return nullptr;
#endif
}

}  // namespace

struct TUslugaDzwiekuQt::TDane {
  // A clip added before the player was opened: its samples wait here for the player.
  struct TKlip {
    std::string nazwa;
    TBajty wav;
    float glosnosc = 1.0f;
  };

  // The lock on the folder's ".blokada", held while the service lives. Declared before the
  // folder, it is let go only once the folder is gone, so that no sweep finds it half removed.
  struct TBlokada {
    int fd = -1;
    ~TBlokada() {
      if (fd >= 0) ::close(fd);
    }
  };

  TBlokada blokada;
  std::unique_ptr<QTemporaryDir> katalog;
  // Declared after the folder: it goes first, letting its reads of the clips' files end.
  std::unique_ptr<IOdtwarzaczDzwiekow> odtwarzacz;
  std::vector<TKlip> czekajace;
  TCichaUslugaDzwieku cisza;  // answers for everything while the service is silent
  bool otwarta = false;       // the player has been looked for
  bool cicha = true;

  TKlip* Czekajacy(const std::string& nazwa) {
    for (TKlip& k : czekajace)
      if (k.nazwa == nazwa) return &k;
    return nullptr;
  }

  // The clip's samples into a file of the folder, handed to the player; false when the file
  // cannot be written.
  bool Przekaz(const std::string& nazwa, const TBajty& wav) {
    QString sciezka = katalog->filePath(QString::fromStdString(nazwa) + QStringLiteral(".wav"));
    QFile plik(sciezka);
    if (!plik.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    bool zapisany = plik.write(reinterpret_cast<const char*>(wav.data()), static_cast<qint64>(wav.size())) ==
                    static_cast<qint64>(wav.size());
    plik.close();
    if (!zapisany) return false;
    odtwarzacz->DodajKlip(nazwa, sciezka.toStdString());
    return true;
  }

  void Otworz();
};

// The audio output and Qt Multimedia are looked for when the first sound is due (or when the
// window has made its first tick): opening them costs the program's start more than all else it
// does with sound, and nothing sounds before. The clips added until then wait for it here.
void TUslugaDzwiekuQt::TDane::Otworz() {
  if (otwarta) return;
  otwarta = true;
  try {
    std::vector<TKlip> klipy = std::move(czekajace);
    czekajace.clear();
    if (!QCoreApplication::instance()) return;
    auto wejscie = WejscieModulu();
    if (!wejscie) return;
    odtwarzacz.reset(wejscie());
    if (!odtwarzacz) return;
    // Another service's sweep may take the folder in the moment before it is locked: then it is
    // made again.
    for (int proba = 0; proba < 8 && blokada.fd < 0; ++proba) {
      katalog = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/") +
                                                QString::fromLatin1(ZnakKataloguDzwiekow) + QStringLiteral("XXXXXX"));
      if (!katalog->isValid()) break;
      const std::string plikBlokady = katalog->filePath(QString::fromLatin1(PlikBlokady)).toStdString();
      const int fd = ::open(plikBlokady.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd < 0) continue;
      struct stat st;
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0)
        blokada.fd = fd;
      else
        ::close(fd);
    }
    if (blokada.fd < 0) {
      odtwarzacz.reset();
      return;
    }
    cicha = false;
    // A clip whose file cannot be written stays silent, as one the player could not read does.
    for (const TKlip& k : klipy)
      if (Przekaz(k.nazwa, k.wav)) odtwarzacz->UstawGlosnosc(k.nazwa, k.glosnosc);
  } catch (...) {
    odtwarzacz.reset();
    cicha = true;
  }
}

TUslugaDzwiekuQt::TUslugaDzwiekuQt() : d_(std::make_unique<TDane>()) {
  try {
    UsunPorzuconeKatalogiDzwiekow(QDir::tempPath().toStdString());
  } catch (...) {
  }
}

TUslugaDzwiekuQt::~TUslugaDzwiekuQt() = default;

void TUslugaDzwiekuQt::Otworz() { d_->Otworz(); }

bool TUslugaDzwiekuQt::Cicha() const {
  d_->Otworz();
  return d_->cicha;
}

bool TUslugaDzwiekuQt::DodajKlip(const std::string& nazwa, const TBajty& wav) {
  if (d_->otwarta && d_->cicha) return d_->cisza.DodajKlip(nazwa, wav);
  if (!NazwaPliku(nazwa) || wav.empty()) return false;
  try {
    if (!d_->otwarta) {
      // Kept for the player; the silent service takes it too, should no player be found.
      d_->cisza.DodajKlip(nazwa, wav);
      TDane::TKlip* k = d_->Czekajacy(nazwa);
      if (!k) k = &d_->czekajace.emplace_back();
      k->nazwa = nazwa;
      k->wav = wav;
      return true;
    }
    return d_->Przekaz(nazwa, wav);
  } catch (...) {
    return false;
  }
}

void TUslugaDzwiekuQt::Graj(const std::string& nazwa, bool petla) {
  d_->Otworz();
  if (d_->cicha) return d_->cisza.Graj(nazwa, petla);
  try {
    d_->odtwarzacz->Graj(nazwa, petla);
  } catch (...) {
  }
}

void TUslugaDzwiekuQt::Zatrzymaj(const std::string& nazwa) {
  // Before the player is open nothing sounds: only the silent service's record changes.
  if (!d_->otwarta || d_->cicha) return d_->cisza.Zatrzymaj(nazwa);
  try {
    d_->odtwarzacz->Zatrzymaj(nazwa);
  } catch (...) {
  }
}

void TUslugaDzwiekuQt::UstawGlosnosc(const std::string& nazwa, int setneDb) {
  if (!d_->otwarta) {
    d_->cisza.UstawGlosnosc(nazwa, setneDb);
    if (TDane::TKlip* k = d_->Czekajacy(nazwa)) k->glosnosc = WzmocnienieLiniowe(setneDb);
    return;
  }
  if (d_->cicha) return d_->cisza.UstawGlosnosc(nazwa, setneDb);
  try {
    d_->odtwarzacz->UstawGlosnosc(nazwa, WzmocnienieLiniowe(setneDb));
  } catch (...) {
  }
}

bool TUslugaDzwiekuQt::Gra(const std::string& nazwa) const { return Grajace(nazwa) > 0; }

int TUslugaDzwiekuQt::Grajace(const std::string& nazwa) const {
  if (!d_->otwarta || d_->cicha) return d_->cisza.Gra(nazwa) ? 1 : 0;
  try {
    return d_->odtwarzacz->Grajace(nazwa);
  } catch (...) {
    return 0;
  }
}

}  // namespace lumo
