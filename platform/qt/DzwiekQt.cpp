#include "platform/qt/DzwiekQt.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>

#ifdef LUMO_QT_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>
#endif

namespace lumo {

float WzmocnienieLiniowe(int setneDb) {
  if (setneDb <= -10000) return 0.0f;
  if (setneDb >= 0) return 1.0f;
  return static_cast<float>(std::pow(10.0, setneDb / 2000.0));
}

bool WczytywanieDzwiekowTrwa() {
  // Qt names the thread "QSampleCache::LoadingThread"; the kernel keeps its first 15 characters.
  std::error_code blad;
  for (const auto& watek : std::filesystem::directory_iterator("/proc/self/task", blad)) {
    std::ifstream plik(watek.path() / "comm");
    std::string nazwa;
    if (std::getline(plik, nazwa) && nazwa == "QSampleCache::L") return true;
  }
  return false;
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

#ifdef LUMO_QT_MULTIMEDIA

namespace {

// A clip's name becomes a file name: only plain letters, digits and "_" pass.
bool NazwaPliku(const std::string& nazwa) {
  if (nazwa.empty() || nazwa.size() > 64) return false;
  return std::all_of(nazwa.begin(), nazwa.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace

struct TUslugaDzwiekuQt::TDane {
  struct TKlip {
    QUrl zrodlo;
    float glosnosc = 1.0f;
    bool petlaGra = false;  // the looped effect was started and not stopped since
    // Never played: holds the clip's samples loaded from the start, so that the first play of
    // the loop or of a copy finds them ready instead of reading them then.
    std::unique_ptr<QSoundEffect> wzor;
    std::unique_ptr<QSoundEffect> petla;
    // Single plays; the front of the list is the copy started longest ago.
    std::vector<std::unique_ptr<QSoundEffect>> kopie;
  };

  // The lock on the folder's ".blokada", held while the service lives. Declared before the
  // folder, it is let go only once the folder is gone, so that no sweep finds it half removed.
  struct TBlokada {
    int fd = -1;
    ~TBlokada() {
      if (fd >= 0) ::close(fd);
    }
  };

  QAudioDevice urzadzenie;
  TBlokada blokada;
  std::unique_ptr<QTemporaryDir> katalog;
  std::vector<std::pair<std::string, TKlip>> klipy;
  TCichaUslugaDzwieku cisza;  // answers for everything once the service is silent
  bool cicha = true;

  TKlip* Znajdz(const std::string& nazwa) {
    for (auto& [n, k] : klipy)
      if (n == nazwa) return &k;
    return nullptr;
  }

  std::unique_ptr<QSoundEffect> Efekt(const TKlip& k) {
    auto e = std::make_unique<QSoundEffect>(urzadzenie);
    e->setSource(k.zrodlo);
    e->setVolume(k.glosnosc);
    return e;
  }

  static bool Zepsuty(const QSoundEffect& e) { return e.status() == QSoundEffect::Error; }
  // Started or about to start: a copy still loading its samples plays as soon as they are in.
  static bool Zajety(const QSoundEffect& e) {
    return e.isPlaying() || e.status() == QSoundEffect::Loading;
  }

  void GrajPetle(TKlip& k) {
    if (!k.petla) {
      k.petla = Efekt(k);
      k.petla->setLoopCount(QSoundEffect::Infinite);
    }
    if (Zepsuty(*k.petla)) return;
    // Stopping first makes a loop that already sounds start again from its beginning.
    k.petla->stop();
    k.petla->setVolume(k.glosnosc);
    k.petla->play();
    k.petlaGra = true;
  }

  void GrajRaz(TKlip& k) {
    QSoundEffect* wolna = nullptr;
    for (auto& e : k.kopie)
      if (!Zajety(*e) && !Zepsuty(*e)) {
        wolna = e.get();
        break;
      }
    if (!wolna) {
      if (static_cast<int>(k.kopie.size()) < NajwiecejKopii) {
        k.kopie.push_back(Efekt(k));
      } else {
        // All copies sound: the oldest starts over and becomes the newest.
        std::rotate(k.kopie.begin(), k.kopie.begin() + 1, k.kopie.end());
      }
      wolna = k.kopie.back().get();
    } else {
      // The copy taken becomes the newest.
      auto it = std::find_if(k.kopie.begin(), k.kopie.end(), [&](auto& e) { return e.get() == wolna; });
      std::rotate(it, it + 1, k.kopie.end());
    }
    if (Zepsuty(*wolna)) return;
    wolna->stop();
    wolna->setLoopCount(1);
    wolna->setVolume(k.glosnosc);
    wolna->play();
  }
};

TUslugaDzwiekuQt::TUslugaDzwiekuQt() : d_(std::make_unique<TDane>()) {
  try {
    UsunPorzuconeKatalogiDzwiekow(QDir::tempPath().toStdString());
    if (!QCoreApplication::instance()) return;
    d_->urzadzenie = QMediaDevices::defaultAudioOutput();
    if (d_->urzadzenie.isNull()) return;
    // Another service's sweep may take the folder in the moment before it is locked: then it is
    // made again.
    for (int proba = 0; proba < 8 && d_->blokada.fd < 0; ++proba) {
      d_->katalog = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/") +
                                                    QString::fromLatin1(ZnakKataloguDzwiekow) + QStringLiteral("XXXXXX"));
      if (!d_->katalog->isValid()) return;
      const std::string blokada = d_->katalog->filePath(QString::fromLatin1(PlikBlokady)).toStdString();
      const int fd = ::open(blokada.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd < 0) continue;
      struct stat st;
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && st.st_nlink > 0)
        d_->blokada.fd = fd;
      else
        ::close(fd);
    }
    if (d_->blokada.fd < 0) return;
    d_->cicha = false;
  } catch (...) {
    d_->cicha = true;
  }
}

// Qt reads a clip's samples on a thread of its own, which ends once nothing is left to read. Were
// the application object gone while that thread still ran, its last deletions would never be
// delivered and Qt's reader would leak; so the service lets every read end before it goes. It may
// be destroyed with the main window, so it dispatches no event of the application's: only the
// calls queued to its own sound effects, which tell them their samples are in (or failed).
TUslugaDzwiekuQt::~TUslugaDzwiekuQt() {
  if (d_->cicha) return;
  try {
    std::vector<QSoundEffect*> efekty;
    for (auto& [n, k] : d_->klipy) {
      for (QSoundEffect* e : {k.wzor.get(), k.petla.get()})
        if (e) efekty.push_back(e);
      for (auto& e : k.kopie) efekty.push_back(e.get());
    }
    for (QSoundEffect* e : efekty) e->stop();
    QDeadlineTimer koniec(2000);
    auto wczytywane = [&] {
      bool sa = false;
      for (QSoundEffect* e : efekty) {
        if (e->status() != QSoundEffect::Loading) continue;
        QCoreApplication::sendPostedEvents(e, QEvent::MetaCall);
        for (QObject* o : e->findChildren<QObject*>()) QCoreApplication::sendPostedEvents(o, QEvent::MetaCall);
        sa = sa || e->status() == QSoundEffect::Loading;
      }
      return sa;
    };
    while (wczytywane() && !koniec.hasExpired()) QThread::msleep(1);
    // A sample is in once its reader said so; the reader's thread then ends by itself.
    while (WczytywanieDzwiekowTrwa() && !koniec.hasExpired()) QThread::msleep(1);
  } catch (...) {
  }
}

bool TUslugaDzwiekuQt::Cicha() const { return d_->cicha; }

bool TUslugaDzwiekuQt::DodajKlip(const std::string& nazwa, const std::vector<uint8_t>& wav) {
  if (d_->cicha) return d_->cisza.DodajKlip(nazwa, wav);
  if (!NazwaPliku(nazwa) || wav.empty()) return false;
  try {
    QString sciezka = d_->katalog->filePath(QString::fromStdString(nazwa) + QStringLiteral(".wav"));
    QFile plik(sciezka);
    if (!plik.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    bool zapisany = plik.write(reinterpret_cast<const char*>(wav.data()), static_cast<qint64>(wav.size())) ==
                    static_cast<qint64>(wav.size());
    plik.close();
    if (!zapisany) return false;
    TDane::TKlip* k = d_->Znajdz(nazwa);
    if (!k) k = &d_->klipy.emplace_back(nazwa, TDane::TKlip{}).second;
    float glosnosc = k->glosnosc;
    *k = TDane::TKlip{};
    k->zrodlo = QUrl::fromLocalFile(sciezka);
    k->glosnosc = glosnosc;
    k->wzor = d_->Efekt(*k);
    return true;
  } catch (...) {
    return false;
  }
}

void TUslugaDzwiekuQt::Graj(const std::string& nazwa, bool petla) {
  if (d_->cicha) return d_->cisza.Graj(nazwa, petla);
  try {
    if (TDane::TKlip* k = d_->Znajdz(nazwa)) petla ? d_->GrajPetle(*k) : d_->GrajRaz(*k);
  } catch (...) {
  }
}

void TUslugaDzwiekuQt::Zatrzymaj(const std::string& nazwa) {
  if (d_->cicha) return d_->cisza.Zatrzymaj(nazwa);
  try {
    TDane::TKlip* k = d_->Znajdz(nazwa);
    if (!k) return;
    if (k->petla) k->petla->stop();
    k->petlaGra = false;
    for (auto& e : k->kopie) e->stop();
  } catch (...) {
  }
}

void TUslugaDzwiekuQt::UstawGlosnosc(const std::string& nazwa, int setneDb) {
  if (d_->cicha) return d_->cisza.UstawGlosnosc(nazwa, setneDb);
  try {
    TDane::TKlip* k = d_->Znajdz(nazwa);
    if (!k) return;
    k->glosnosc = WzmocnienieLiniowe(setneDb);
    // The loop hears it at once; copies already sounding keep the level they started with.
    if (k->petla) k->petla->setVolume(k->glosnosc);
  } catch (...) {
  }
}

bool TUslugaDzwiekuQt::Gra(const std::string& nazwa) const { return Grajace(nazwa) > 0; }

int TUslugaDzwiekuQt::Grajace(const std::string& nazwa) const {
  if (d_->cicha) return d_->cisza.Gra(nazwa) ? 1 : 0;
  TDane::TKlip* k = d_->Znajdz(nazwa);
  if (!k) return 0;
  int n = k->petlaGra && k->petla && TDane::Zajety(*k->petla) ? 1 : 0;
  for (const auto& e : k->kopie) n += TDane::Zajety(*e) ? 1 : 0;
  return n;
}

#else  // without Qt Multimedia the service is silent from the start

struct TUslugaDzwiekuQt::TDane {
  TCichaUslugaDzwieku cisza;
};

TUslugaDzwiekuQt::TUslugaDzwiekuQt() : d_(std::make_unique<TDane>()) {}
TUslugaDzwiekuQt::~TUslugaDzwiekuQt() = default;
bool TUslugaDzwiekuQt::Cicha() const { return true; }
bool TUslugaDzwiekuQt::DodajKlip(const std::string& nazwa, const std::vector<uint8_t>& wav) {
  return d_->cisza.DodajKlip(nazwa, wav);
}
void TUslugaDzwiekuQt::Graj(const std::string& nazwa, bool petla) { d_->cisza.Graj(nazwa, petla); }
void TUslugaDzwiekuQt::Zatrzymaj(const std::string& nazwa) { d_->cisza.Zatrzymaj(nazwa); }
void TUslugaDzwiekuQt::UstawGlosnosc(const std::string& nazwa, int setneDb) {
  d_->cisza.UstawGlosnosc(nazwa, setneDb);
}
bool TUslugaDzwiekuQt::Gra(const std::string& nazwa) const { return d_->cisza.Gra(nazwa); }
int TUslugaDzwiekuQt::Grajace(const std::string& nazwa) const { return d_->cisza.Gra(nazwa) ? 1 : 0; }

#endif

}  // namespace lumo
