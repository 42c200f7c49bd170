// The engine's shell: creation, the clock, the step and its fixed order of phases, the blocking
// of the loop and logging.
#include "engine/TSRK.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/Czas.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"

namespace lumo {

namespace {
// A step never simulates more than this; after a stall the excess is lost, not caught up.
constexpr int32_t MaksKrokMs = 5000;
// The longest sub-step: it bounds how far a train moves between two checks of signals,
// circuits and contacts.
constexpr double MaksPodKrokMs = 300.0;
}  // namespace

void PodzialKroku(int32_t dt, int32_t& liczba, int32_t& dlugosc) {
  liczba = static_cast<int32_t>(std::ceil(dt / MaksPodKrokMs));
  dlugosc = liczba > 1 ? Round32(static_cast<double>(dt) / liczba) : dt;
  if (dlugosc == 0 || liczba <= 0) liczba = dlugosc = 0;
}

TSRK::TSRK(TZegarMs zegar) {
  FZegar = zegar ? std::move(zegar) : TZegarMs(&ZegarRzeczywistyMs);
  FCzas = 0.0;
  Tempo = 0.0f;
  FKrokTrwa = false;
  FPetlaZablokowana = false;
  FPrzerwaRadia = 0;
  FOstatniTick = FZegar();
  Randomize();
}

TSRK::~TSRK() = default;

void TSRK::UstawZegar(TZegarMs zegar) {
  FZegar = zegar ? std::move(zegar) : TZegarMs(&ZegarRzeczywistyMs);
  FOstatniTick = FZegar();
}

void TSRK::Loguj(const std::string& msg) {
  if (OnLog) OnLog(this, msg);
}

void TSRK::ZablokujPetle() {
  FPetlaZablokowana = true;
  Loguj("Zdalne zablokowanie głównej pętli");
}

void TSRK::OdblokujPetle() {
  FKrokTrwa = false;
  FPetlaZablokowana = false;
  Loguj("Doraźne odblokowanie głównej pętli");
}

void TSRK::Krok() {
  if (FPetlaZablokowana) FKrokTrwa = true;
  // A step already running (a handler re-entered), the state block being written or read, or a
  // blocked loop: nothing to do.
  if (FKrokTrwa) return;
  FKrokTrwa = true;
  try {
    if (Tempo > 100.0f) Tempo = 100.0f;
    if (Tempo < 0.0f) Tempo = 0.0f;

    const int64_t teraz1 = FZegar();
    const int64_t dtSym = Round(static_cast<double>(teraz1 - FOstatniTick) * Tempo);
    const int32_t dt = static_cast<int32_t>(std::max<int64_t>(0, std::min<int64_t>(MaksKrokMs, dtSym)));
    const int64_t teraz2 = FZegar();
    const int32_t dtr = static_cast<int32_t>(static_cast<uint32_t>(teraz2 - FOstatniTick));
    FOstatniTick = FZegar();

    FCzas += dt / MsNaDobe;
    if (FCzas >= 7.0) FCzas -= 7.0;
    if (FCzas < 0.0) FCzas += 7.0;

    if (OnTimer) OnTimer(this, dt, dtr, FCzas);

    int32_t n, dlugosc;
    PodzialKroku(dt, n, dlugosc);
    for (int32_t i = 0; i < n; ++i) PodKrok(dlugosc);
  } catch (const std::exception& e) {
    // The running flag stays set: the loop stands still until it is released.
    Loguj(std::string("Błąd w kroku symulacji: ") + e.what());
    return;
  } catch (...) {
    Loguj("Błąd w kroku symulacji");
    return;
  }
  FKrokTrwa = false;
}

void TSRK::PodKrok(int32_t dt) {
  FazaJazdy(dt);
  FazaRuchu(dt);
  if (FPrzerwaRadia > 0) FPrzerwaRadia = std::max(0, FPrzerwaRadia - dt);
  FazaWyjazdow(dt);
  FazaKontaktu(dt);
  FazaPodzialu(dt);
  FazaIzolacji(dt);
  FazaMeldunkowZwrotnic(dt);
  FazaRadarow(dt);
  FazaZmianIzolacji(dt);
  FazaNapedow(dt);
  FazaSygnalow(dt);
  FazaObrotnic(dt);
  FazaPrzejazdow(dt);
}

// Where the phases live: FazaJazdy engine/Jazda.cpp; FazaRuchu engine/Trakcja.cpp; FazaWyjazdow
// engine/Wyjazd.cpp; FazaKontaktu engine/Kontakt.cpp; FazaPodzialu engine/Sprzeganie.cpp.

void TSRK::FazaIzolacji(int32_t) {
  // Only a circuit whose free state differs from its axles has anything to report.
  for (int32_t i = 0; i < static_cast<int32_t>(FIzolacje.size()); ++i)
    if (FIzolacje[i].Wolny != (FIzolacje[i].Osie == 0)) OdswiezIzolacje(i);
}

// FazaMeldunkowZwrotnic, FazaNapedow: engine/Zwrotnice.cpp; FazaRadarow, FazaZmianIzolacji:
// engine/Izolacje.cpp.

// FazaSygnalow: engine/Semafory.cpp.

// FazaObrotnic: engine/Obrotnice.cpp.

// FazaPrzejazdow: engine/Przejazdy.cpp.

int32_t TSRK::MinIndeks(int32_t a, int32_t b) { return (a <= b || b == -1) ? a : b; }

bool TSRK::FlagaNumeru(int32_t n) const {
  if (n < 0 || n >= static_cast<int32_t>(FNapedy.size())) return true;
  return FNapedy[n].Flaga;
}

void TSRK::OdswiezIzolacje(int32_t n) {
  if (n < 0 || n >= static_cast<int32_t>(FIzolacje.size())) return;
  TIzolacjaTorowa& iz = FIzolacje[n];
  if (iz.Wolny && iz.Osie != 0) {
    iz.Wolny = false;
    if (OnZmianaIt) OnZmianaIt(this, n, false);
  } else if (!iz.Wolny && iz.Osie == 0) {
    iz.Wolny = true;
    if (OnZmianaIt) OnZmianaIt(this, n, true);
  }
}

}  // namespace lumo
