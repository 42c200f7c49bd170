#pragma once
// The speed of simulated time: one slider position 0..9 shared by every speed strip of the main
// window, its factor 2^(p - 2) capped at 100 (0 at position 0) and its label.
#include <functional>
#include <string>

namespace lumo {

inline constexpr int NajwyzszaPozycjaTempa = 9;
inline constexpr int PozycjaTempaX1 = 2;

// 0, 0.5, 1, 2, 4, 8, 16, 32, 64, 100 for positions 0..9.
float WspolczynnikTempa(int pozycja);
// "0x", "0,5x", "1x", "2x" ... "64x", "100x".
std::string EtykietaTempa(int pozycja);

class TSuwakTempa {
 public:
  int Pozycja() const { return pozycja_; }
  // Moves the slider (clamped to 0..9). Only an actual change calls OnZmiana, and it is called
  // before this returns, so whoever reads the speed right after sees the new one.
  void UstawPozycje(int pozycja);
  std::function<void(int pozycja)> OnZmiana;

 private:
  int pozycja_ = PozycjaTempaX1;
};

}  // namespace lumo
