#pragma once
// The station's edges: the engine's boundary detectors at the ends of the lines, the axle sensors
// of the automatic level crossing and the lamps of the road signals, passed to the neighbouring
// stations, the line blocks, the crossing keeper, the crossing device and the crossing
// monitoring. (The barriers of the keeper's crossing are the interlocking's own: SRK1KnRg.)
#include <cstdint>
#include <functional>
#include <string>

namespace lumo {

class TSRK;
class TPostR;
class TBLC;
class TEap;
class TSSP;
struct TStanUZK;

// The crossing keeper's detectors over his crossing: the engine's EON zone, the keeper's track
// and the log line of every change.
struct TDetektorSKP {
  int32_t N;
  int32_t Tor;
  const char* Tekst;
};

inline constexpr TDetektorSKP DetektorySKP[] = {{1, 0, "Eon1-Skp"}, {2, 1, "Eon2-Skp"}};

// What the edges are handed to. Every one must outlive the handlers.
struct TUrzadzeniaKrawedzi {
  TPostR* TestowoW = nullptr;
  TPostR* TestowoZ = nullptr;
  TPostR* Wilamowice = nullptr;
  TPostR* VEZUZU = nullptr;
  TBLC* BLC1W = nullptr;
  TBLC* BLC1Z = nullptr;
  TBLC* BLC2Z = nullptr;
  TBLC* BLC1L = nullptr;
  TEap* EAP2L = nullptr;
  TSSP* KM_69_708 = nullptr;
  TStanUZK* StanUZK = nullptr;
};

class TKrawedzieStacji {
 public:
  TKrawedzieStacji(TSRK& srk, const TUrzadzeniaKrawedzi& u);

  // Boundary detector n changed: w1, w2 whether its halves are free now, pw1, pw2 before.
  void SRK1ZmianaEON(TSRK* sender, int32_t n, bool pw1, bool pw2, bool w1, bool w2);
  // An axle passed sensor n at the signed speed v.
  void SRK1Czujnik(TSRK* sender, int32_t n, float v);
  // Lamp K1 (K2) of road signal n changed to k.
  void SRK1KnSygnDrogK1(TSRK* sender, int32_t n, bool k);
  void SRK1KnSygnDrogK2(TSRK* sender, int32_t n, bool k);
  // Once a loaded state is in place: the crossing monitoring's record of the road-signal lamps
  // from the engine's lamps, as their reports would give it.
  void PoWczytaniuStanu();

  // A line for the event log under a category.
  std::function<void(const std::string& kategoria, const std::string& tekst)> OnLog;
  // The crossing keeper's detectors (track 0 for detector 1, 1 for detector 2) with the engine's
  // text of the detector. Unassigned: the keeper is not there and hears nothing.
  std::function<void(int32_t tor, bool pw1, bool pw2, bool w1, bool w2, const std::string& tekst)>
      OnZmianaEONSKP;

 private:
  void Loguj(const char* kategoria, const char* tekst);
  TSRK& SRK1;
  TUrzadzeniaKrawedzi U;
};

}  // namespace lumo
