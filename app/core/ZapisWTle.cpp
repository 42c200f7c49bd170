/*
 * Hands one job at a time from the caller's thread to a single writer thread and takes it back,
 * using two flags. doZapisu_ passes the job over under the mutex; gotowe_ announces its end. The
 * job's own fields are touched without the lock, so their safety rests on order: the caller fills
 * them before raising doZapisu_ and reads them only after seeing gotowe_.
 */
#include "app/core/ZapisWTle.h"

#include <stdexcept>

#include "app/core/Foldery.h"

namespace lumo {

TZapisWTle::TZapisWTle(TZapisujacy zapisz) : zapisz_(std::move(zapisz)) {
  if (!zapisz_) zapisz_ = [](const std::string& plik, const std::vector<uint8_t>& dane) { return ZapiszPlik(plik, dane); };
}

TZapisWTle::~TZapisWTle() {
  // No thread exists until the first Zlec, so there is nothing to end.
  if (!watek_.joinable()) return;
  {
    std::lock_guard<std::mutex> l(m_);
    koniec_ = true;
  }
  cv_.notify_all();
  // The writer takes a file still waiting before it looks at the end.
  watek_.join();
}

void TZapisWTle::Zlec(std::string plik, std::vector<uint8_t> dane, std::string folder) {
  // Checked before anything is changed, so a throw leaves the job in hand as it was.
  if (zlecony_) throw std::logic_error("TZapisWTle::Zlec: poprzedni zapis nie został odebrany");
  biezacy_ = TWynik{};
  biezacy_.Plik = std::move(plik);
  biezacy_.Dane = std::move(dane);
  folder_ = std::move(folder);
  gotowe_.store(false, std::memory_order_relaxed);
  zlecony_ = true;
  {
    std::lock_guard<std::mutex> l(m_);
    doZapisu_ = true;
  }
  if (!watek_.joinable()) {
    // A new thread needs no notification: its wait tests doZapisu_ first and finds it already set.
    watek_ = std::thread([this] { Pracuj(); });
    return;
  }
  cv_.notify_all();
}

void TZapisWTle::Pracuj() {
  std::unique_lock<std::mutex> l(m_);
  for (;;) {
    cv_.wait(l, [this] { return doZapisu_ || koniec_; });
    if (!doZapisu_) return;
    doZapisu_ = false;
    // The disk work runs unlocked; otherwise a timed Czekaj could not get the mutex back when its
    // time is up.
    l.unlock();
    biezacy_.BezFolderu = !folder_.empty() && !UtworzFolder(folder_);
    biezacy_.Wynik = biezacy_.BezFolderu ? TWynikZapisu{TBladZapisu::Inny} : zapisz_(biezacy_.Plik, biezacy_.Dane);
    // The state grows by a little between two saves: half its size again outlasts many of them.
    // The new room is zeroed here, so its pages are in place before the tick writes to them.
    const size_t n = biezacy_.Dane.size();
    // With 1000 bytes, a capacity of 1400 is below 1500 and brings a spare of 2000; a capacity of
    // 1500 brings none.
    if (biezacy_.Dane.capacity() < n + n / 2) biezacy_.Zapas = std::vector<uint8_t>(2 * n);
    l.lock();
    // Set under the mutex, so a waiter cannot test the flag, miss the notification and sleep on.
    gotowe_.store(true, std::memory_order_release);
    cv_.notify_all();
  }
}

std::optional<TZapisWTle::TWynik> TZapisWTle::Wydaj() {
  zlecony_ = false;
  gotowe_.store(false, std::memory_order_relaxed);
  std::optional<TWynik> w = std::move(biezacy_);
  biezacy_ = {};
  return w;
}

std::optional<TZapisWTle::TWynik> TZapisWTle::Odbierz() {
  if (!zlecony_ || !gotowe_.load(std::memory_order_acquire)) return std::nullopt;
  return Wydaj();
}

std::optional<TZapisWTle::TWynik> TZapisWTle::Czekaj() {
  if (!zlecony_) return std::nullopt;
  {
    std::unique_lock<std::mutex> l(m_);
    cv_.wait(l, [this] { return gotowe_.load(std::memory_order_acquire); });
  }
  return Wydaj();
}

std::optional<TZapisWTle::TWynik> TZapisWTle::Czekaj(std::chrono::milliseconds najdluzej) {
  if (!zlecony_) return std::nullopt;
  {
    std::unique_lock<std::mutex> l(m_);
    if (!cv_.wait_for(l, najdluzej, [this] { return gotowe_.load(std::memory_order_acquire); })) return std::nullopt;
  }
  return Wydaj();
}

}  // namespace lumo
