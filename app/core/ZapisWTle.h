#pragma once
// A whole file written by a thread of its own, so the main procedure's tick never waits on the
// disk: the caller hands over the bytes (already serialised), the write, its flush to the disk and
// the rename into place run beside the simulation, and the outcome is collected later with the
// bytes' buffer, to be reused by the next save. One file at a time: the next one is handed over
// only once the outcome of the one before has been collected (Czekaj waits for it).
#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Pliki.h"

namespace lumo {

class TZapisWTle {
 public:
  // A finished write: the file, what became of it, and the buffer handed over with it.
  struct TWynik {
    std::string Plik;
    TWynikZapisu Wynik;
    std::vector<uint8_t> Dane;
  };

  TZapisWTle() = default;
  // A file still being written is finished first; its outcome is lost with the object.
  ~TZapisWTle();
  TZapisWTle(const TZapisWTle&) = delete;
  TZapisWTle& operator=(const TZapisWTle&) = delete;

  // Starts writing `dane` into `plik` (ZapiszPlik: a temporary file renamed into place). Throws
  // std::logic_error while the outcome of the write before is still to be collected.
  void Zlec(std::string plik, std::vector<uint8_t> dane);
  // The outcome of the write once it has finished, handed out once; nothing while it runs or
  // when nothing was handed over since the last outcome.
  std::optional<TWynik> Odbierz();
  // Waits for the write still running, if any, and hands out its outcome as Odbierz does.
  std::optional<TWynik> Czekaj();
  // A file has been handed over whose outcome was not yet collected.
  bool Zajety() const { return zadanie_.joinable() || wynik_.has_value(); }

 private:
  void Dolacz();

  std::thread zadanie_;
  std::atomic<bool> skonczone_{false};
  // Written by the thread while it runs; read only once it has been joined.
  TWynik biezacy_;
  std::optional<TWynik> wynik_;
};

}  // namespace lumo
