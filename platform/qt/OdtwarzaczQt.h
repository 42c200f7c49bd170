#pragma once
// The player behind the Qt sound service: Qt Multimedia's QSoundEffect over the default audio
// output. It lives in a module of its own (liblumo_dzwiek.so) that the service opens only when
// sound is first due, so the program starts without Qt Multimedia and the libraries it brings.
// The service keeps the clips' files and everything that stays when the sound is silent; the
// player only plays them.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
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

// The sound server's client: the thread the sound library runs for Qt ("threaded-ml"), which wakes
// for every answer or notice the server sends.
struct TKlientDzwieku {
  long pobudki = 0;     // how many times it has woken (or been put off) so far
  bool pracuje = false;  // awake now, or waiting for the processor to go on
};
// The client as it is now, or nothing when there is none (no connection to a server was made).
inline std::optional<TKlientDzwieku> KlientDzwieku() {
  std::optional<TKlientDzwieku> klient;
  std::error_code blad;
  for (const auto& watek : std::filesystem::directory_iterator("/proc/self/task", blad)) {
    std::ifstream comm(watek.path() / "comm");
    std::string nazwa;
    if (!std::getline(comm, nazwa) || nazwa != "threaded-ml") continue;
    if (!klient) klient.emplace();
    std::ifstream status(watek.path() / "status");
    for (std::string wiersz; std::getline(status, wiersz);) {
      if (wiersz.starts_with("State:")) {
        // "State:\tR (running)": R runs or waits for the processor, D is in the kernel; S sleeps.
        const size_t stan = wiersz.find_first_not_of(" \t", 6);
        klient->pracuje = klient->pracuje || (stan != std::string::npos && (wiersz[stan] == 'R' || wiersz[stan] == 'D'));
      } else if (wiersz.starts_with("voluntary_ctxt_switches:") || wiersz.starts_with("nonvoluntary_ctxt_switches:")) {
        klient->pobudki += std::strtol(wiersz.c_str() + wiersz.find(':') + 1, nullptr, 10);
      }
    }
  }
  return klient;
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

// A player going after it has played waits until the sound server's client has not woken for
// CiszaKlientaDzwieku ms (the server has answered the closing of every stream), at most
// CzasNaOdpowiedziSerwera ms.
inline constexpr int CiszaKlientaDzwieku = 100;
inline constexpr int CzasNaOdpowiedziSerwera = 1000;

}  // namespace lumo

// The module's one entry: a player on the default audio output, or null when there is none or
// Qt Multimedia fails. Needs the application object.
extern "C" lumo::IOdtwarzaczDzwiekow* lumo_utworz_odtwarzacz_dzwiekow();
#define LUMO_WEJSCIE_MODULU_DZWIEKU "lumo_utworz_odtwarzacz_dzwiekow"
