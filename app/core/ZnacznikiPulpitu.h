#pragma once
// The reminder plates ("Tor zajęty", "Tor zamknięty" ...) and button caps the dispatcher hangs on
// the control desk and takes off again with the right mouse button: where the last press and
// release were, which entries the desk's popup menu offers, and what each entry hangs or removes.
// The desk keeps and draws them as its plate list.
#include <array>
#include <cstdint>

namespace lumo {

class TPulpit;

// One plate of the submenu "Dodaj tabliczkę": its caption; k-th plate's picture at x = 95 k.
inline constexpr std::array<const char*, 9> Tabliczki = {
    "Tor zajęty",
    "Tor zamknięty",
    "Telefoniczne zapowiadanie",
    "Pojazd pomocniczy",
    "Czyściciel w rozjazdach",
    "Trakcja elektryczna zabroniona",
    "Rogatka uszkodzona",
    "Sprawdź czy tor masz wolny",
    "Sprawdź czy rogatka jest zamknięta",
};

// The popup menu to show after a right-button release, with its entries' enabled state.
struct TMenuZnacznikow {
  bool Pokaz = false;
  bool DodajTabliczke = false;  // "Dodaj tabliczkę"
  bool NalozKapturek = false;   // "Nałóż kapturek"
  bool Usun = false;            // "Usuń tabliczkę/kapturek"
  int32_t X = 0, Y = 0;         // where, in the desk's coordinates
};

class TZnacznikiPulpitu {
 public:
  explicit TZnacznikiPulpitu(TPulpit& pulpit) : pulpit_(pulpit) {}

  int32_t KlikX = 0, KlikY = 0;      // the last right-button release
  int32_t TabliczkaPodKlikiem = -1;  // the plate under it, -1 none
  bool NadPrzyciskiem = false;       // the last press was over a button

  // Any press on the desk.
  void PulpitMouseDown(int32_t x, int32_t y);
  // A release; only the right button opens the menu. `k` tells whether the key K is held.
  TMenuZnacznikow PulpitMouseUp(bool prawy, int32_t x, int32_t y, bool k);
  // The menu's entries.
  void DodajTabliczke(int32_t k);
  void NalozKapturek();
  void UsunTabliczke();

 private:
  TPulpit& pulpit_;
};

}  // namespace lumo
