#pragma once
// The whole station headless for the interlocking's trials: the built-in data with the program's
// own settings, a fixed seed and a fake clock, its desk worked as the dispatcher's mouse would
// (buttons pressed and pulled at their centres, held and let go) and watched by the safety
// monitor at every tick. Shared by the randomized desk runs, the route pairs and the benchmarks.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "MonitorZaleznosci.h"
#include "app/core/TStacja.h"
#include "panel/Pulpit.h"
#include "platform/Zasoby.h"

namespace lumo {

class TNastawniaProby {
 public:
  // dane: the folder of the built-in data; ziarno: the program's random generator's seed.
  TNastawniaProby(const std::string& dane, uint32_t ziarno);
  ~TNastawniaProby();
  TNastawniaProby(const TNastawniaProby&) = delete;
  TNastawniaProby& operator=(const TNastawniaProby&) = delete;

  TStacja& S() { return *stacja_; }
  TSRK& E() { return *stacja_->SRK1; }
  TZaleznosci& Z() { return *stacja_->Zaleznosci; }
  TMonitorZaleznosci& Monitor() { return *monitor_; }

  // One 10 ms tick of the fake clock, the monitor's look after it.
  void Tik();
  void Czekaj(int ms);
  void Wcisnij(int przycisk);
  void Wyciagnij(int przycisk);
  void PuscLewy(int przycisk);
  void PuscPrawy(int przycisk);
  // Pressed (pulled) for ms, then let go.
  void Nacisnij(int przycisk, int ms = 400);
  void Pociagnij(int przycisk, int ms = 400);
  // Throws the points and derailers of a list like "1- 2- wk1+" from the desk, a button at a
  // time, and waits for the drives.
  void Przestaw(const std::string& polozenia);
  // The line blocks' neighbours always give their permission and report their line free, so
  // that every route can be set wherever the station's own conditions allow it; the keeper's
  // barriers are lowered.
  void OtworzLinie();

 private:
  struct TKlawisze : IKlawisze {
    // Ctrl held: a sealed button gives up its seal to the pull.
    bool Ctrl() override { return true; }
    bool Shift() override { return false; }
    bool K() override { return false; }
  };
  std::filesystem::path katalog_;
  int64_t teraz_ = 1000;
  TZasobyKatalogu zasoby_;
  TKlawisze klawisze_;
  std::unique_ptr<TStacja> stacja_;
  std::unique_ptr<TMonitorZaleznosci> monitor_;
};

}  // namespace lumo
