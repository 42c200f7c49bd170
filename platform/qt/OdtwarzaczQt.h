#pragma once
// The player behind the Qt sound service: Qt Multimedia's QSoundEffect over the default audio
// output. It lives in a module of its own (liblumo_dzwiek.so) that the service opens only when
// sound is first due, so the program starts without Qt Multimedia and the libraries it brings.
// The service keeps the clips' files and everything that stays when the sound is silent; the
// player only plays them.
#include <filesystem>
#include <fstream>
#include <string>

namespace lumo {

// Qt is still reading some clip's samples, on the loading thread of its own it runs meanwhile.
inline bool WczytywanieDzwiekowTrwa() {
  // Qt names the thread "QSampleCache::LoadingThread"; the kernel keeps its first 15 characters.
  std::error_code blad;
  for (const auto& watek : std::filesystem::directory_iterator("/proc/self/task", blad)) {
    std::ifstream plik(watek.path() / "comm");
    std::string nazwa;
    if (std::getline(plik, nazwa) && nazwa == "QSampleCache::L") return true;
  }
  return false;
}

class IOdtwarzaczDzwiekow {
 public:
  virtual ~IOdtwarzaczDzwiekow() = default;
  // The clip `nazwa` reads its samples from the WAV file `plik` from now on; a clip added again
  // starts afresh at the level it had, a new one at full level.
  virtual void DodajKlip(const std::string& nazwa, const std::string& plik) = 0;
  virtual void Graj(const std::string& nazwa, bool petla) = 0;
  virtual void Zatrzymaj(const std::string& nazwa) = 0;
  virtual void UstawGlosnosc(const std::string& nazwa, float glosnosc) = 0;
  // How many copies of the clip sound now (a loop is one), counting those about to start.
  virtual int Grajace(const std::string& nazwa) const = 0;
};

// Most copies of one clip sounding at once; a further play takes over the oldest.
inline constexpr int NajwiecejKopiiKlipu = 16;

}  // namespace lumo

// The module's one entry: a player on the default audio output, or null when there is none or
// Qt Multimedia fails. Needs the application object.
extern "C" lumo::IOdtwarzaczDzwiekow* lumo_utworz_odtwarzacz_dzwiekow();
#define LUMO_WEJSCIE_MODULU_DZWIEKU "lumo_utworz_odtwarzacz_dzwiekow"
