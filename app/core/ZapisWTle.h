#pragma once
// A whole file written beside the main procedure, so its tick never waits on the disk: the caller
// hands over the bytes (already serialised), the write, its flush to the disk and the rename into
// place run on a writer thread of its own, and the outcome is collected later with the bytes'
// buffer, to be reused by the next save. One file at a time: the next one is handed over only
// once the outcome of the one before has been collected (Czekaj waits for it).
//
// The writer thread is made with the first file and lives as long as the object, waiting for the
// next one: a thread made for each file costs the tick that hands it over the making of the
// thread, and collecting the outcome would wait for the thread's end, not only for the file's.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/Pliki.h"

namespace lumo {

class TZapisWTle {
 public:
  // A finished write: the file, what became of it, and the buffer handed over with it;
  // BezFolderu: the folder it was to go in could not be made, so it was not written at all.
  // Zapas: when the buffer had little room left beyond its bytes, a larger one made ready by the
  // writer, its memory already touched, for the next save to write into in the buffer's place;
  // empty otherwise. A state that outgrows its buffer in the tick pays for the fresh memory
  // there, and on a virtual machine that is several milliseconds a megabyte.
  struct TWynik {
    std::string Plik;
    TWynikZapisu Wynik;
    std::vector<uint8_t> Dane;
    bool BezFolderu = false;
    std::vector<uint8_t> Zapas;
  };

  // What puts the bytes into the file, on the writer thread: ZapiszPlik unless another is given
  // (a disk that stops answering is played by one that holds the write).
  using TZapisujacy = std::function<TWynikZapisu(const std::string& plik, const std::vector<uint8_t>& dane)>;

  explicit TZapisWTle(TZapisujacy zapisz = {});
  // A file still being written is finished first; its outcome is lost with the object.
  ~TZapisWTle();
  TZapisWTle(const TZapisWTle&) = delete;
  TZapisWTle& operator=(const TZapisWTle&) = delete;

  // Starts writing `dane` into `plik` (ZapiszPlik: a temporary file renamed into place); with
  // `folder` given, the folder (and those above it) is made first when it is not there. Throws
  // std::logic_error while the outcome of the write before is still to be collected.
  void Zlec(std::string plik, std::vector<uint8_t> dane, std::string folder = {});
  // The outcome of the write once it has finished, handed out once; nothing while it runs or
  // when nothing was handed over since the last outcome.
  std::optional<TWynik> Odbierz();
  // Waits for the write still running, if any, and hands out its outcome as Odbierz does.
  std::optional<TWynik> Czekaj();
  // The same, waiting at most `najdluzej`: nothing when the write is still running then.
  std::optional<TWynik> Czekaj(std::chrono::milliseconds najdluzej);
  // A file has been handed over whose outcome was not yet collected.
  bool Zajety() const { return zlecony_; }

 private:
  void Pracuj();
  std::optional<TWynik> Wydaj();

  TZapisujacy zapisz_;

  // The caller's own mark: a file handed over, its outcome not yet collected.
  bool zlecony_ = false;
  // The file in hand. The caller fills it before handing it over and takes it back once the
  // writer has said it is done; in between only the writer touches it.
  TWynik biezacy_;
  std::string folder_;
  std::mutex m_;
  std::condition_variable cv_;
  bool doZapisu_ = false;  // under m_: a file waits for the writer
  bool koniec_ = false;    // under m_: the writer ends once nothing waits
  // Set by the writer when the file in hand is done; read by the tick without a lock.
  std::atomic<bool> gotowe_{false};
  std::thread watek_;  // last: made after everything it uses, joined before any of it goes
};

}  // namespace lumo
