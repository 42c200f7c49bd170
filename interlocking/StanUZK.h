#pragma once
// The remote monitoring of the level crossing at km 69.708: its panel "ERP5" with the control
// lamp 'K', the fault lamp 'U', the counters 'LW' (acknowledged warnings) and 'LU' (faults) and
// the panel's bell, and the one record that keeps its state. The crossing's reports and the
// panel's buttons set the record's inputs; every tick blinks the lamp, counts the fault time,
// and rings the bell.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Bitmap24.h"

namespace lumo {

class TPulpit;

// The monitoring record. The first eleven fields are the record the state file keeps.
struct TStanUZK {
  bool ostrzeganie = false;         // the crossing warns
  bool usterka = false;             // the crossing reports a fault
  bool dzwonek = false;             // the panel's bell rings
  bool przelacznikDzwonka = false;  // the bell switch: set by "oD", cleared by "wD"
  bool lampa = true;                // the state last given to 'K'
  bool zliczenie = false;           // a count of 'LW' waits for the warning and fault to end
  int32_t faza = 0;                 // ms; the blink phase of 'K', set as a warning starts
  int32_t migniecNaMinute = 50;     // blink rate of 'K'
  int32_t cykl = 0;                 // ms into the 120-s cycle of the steady lamp
  int32_t czasUsterki = 0;          // ms the fault has lasted
  int32_t wariantUsterki = 0;       // 0..2, drawn when a fault has lasted 6 s

  // Keeps the system fault when "W" acknowledges a fault.
  bool trzymajUsterke = false;

  // The road signals watched from the panel: up to eight slots, each naming up to four road
  // signals, with the last state of their lamps K1 and K2.
  static constexpr int LiczbaSlotow = 8, SygnalowWSlocie = 4;
  struct TSlot {
    std::string Sygnaly;  // the road-signal numbers, "," separated; empty: the slot is unused
    std::array<bool, SygnalowWSlocie> K1{}, K2{};
  };
  std::array<TSlot, LiczbaSlotow> Sloty{};
  int32_t AktualnySlot = 1;  // 1..8
  bool Zmieniony = false;    // a lamp of the current slot changed

  // Records the state of lamp K1 (K2) of road signal `sygnal` in slot 1..8; other slots and
  // negative signals are ignored.
  void ZapamietajSygnDrogK1(int32_t slot, bool stan, int32_t sygnal);
  void ZapamietajSygnDrogK2(int32_t slot, bool stan, int32_t sygnal);
  // Once a loaded state is in place: every watched road signal's lamps as `swiatla` gives them
  // (K1, K2 of a road signal number); a lamp recorded otherwise is recorded again, as the report
  // of its change would.
  void UzgodnijSygnDrog(const std::function<void(int32_t sygnal, bool& k1, bool& k2)>& swiatla);

  // The crossing's report: the warning and whether a fault is shown. A warning that starts takes
  // the blink phase from the simulated clock's millisecond.
  void UstawUZK(bool os, bool ust, double czas);

 private:
  void Zapamietaj(int32_t slot, bool stan, int32_t sygnal, bool k1);
};

// The wave numbers the panel plays.
struct TFaleUZK {
  int Zapal = 9, Zgas = 10, Dzwonek = 11;
};

// Loads the panel's layout, fills its keyed corners with the button-face colour, prepares the
// record with the blink rate and a random point of the steady lamp's cycle, and lights 'K', 'U'
// and 'S'. A layout that cannot be read is refused as the panel refuses it (TBladUkladu).
void TloPulpitu(TStanUZK& rec, TPulpit& panel, const std::vector<std::string>& tekst, int32_t rate,
                TKolor kolorPowierzchni);

// One tick of the panel: its own tick, the lamp 'K', the fault time with 'U' and 'LU', a pending
// 'LW' count and the bell. `tempo` is the simulation's speed: the lamp clicks only at x1 or below.
void MigajLampki(TStanUZK& rec, TPulpit& panel, int32_t dt, double czas, float tempo,
                 const TFaleUZK& fale, const std::function<void(int)>& graj,
                 const std::function<void(int)>& zatrzymaj);

}  // namespace lumo
