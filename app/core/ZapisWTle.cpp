#include "app/core/ZapisWTle.h"

#include <stdexcept>

namespace lumo {

TZapisWTle::~TZapisWTle() { Dolacz(); }

void TZapisWTle::Zlec(std::string plik, std::vector<uint8_t> dane) {
  if (Zajety()) throw std::logic_error("TZapisWTle::Zlec: poprzedni zapis nie został odebrany");
  biezacy_ = TWynik{std::move(plik), {}, std::move(dane)};
  skonczone_.store(false, std::memory_order_relaxed);
  zadanie_ = std::thread([this] {
    biezacy_.Wynik = ZapiszPlik(biezacy_.Plik, biezacy_.Dane);
    skonczone_.store(true, std::memory_order_release);
  });
}

void TZapisWTle::Dolacz() {
  if (!zadanie_.joinable()) return;
  zadanie_.join();
  wynik_ = std::move(biezacy_);
  biezacy_ = {};
}

std::optional<TZapisWTle::TWynik> TZapisWTle::Odbierz() {
  if (zadanie_.joinable() && !skonczone_.load(std::memory_order_acquire)) return std::nullopt;
  Dolacz();
  std::optional<TWynik> w = std::move(wynik_);
  wynik_.reset();
  return w;
}

std::optional<TZapisWTle::TWynik> TZapisWTle::Czekaj() {
  Dolacz();
  return Odbierz();
}

}  // namespace lumo
