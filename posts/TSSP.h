#pragma once
// The automatic signalling of a level crossing over one or two line tracks. Axle sensors on each
// track start the warning as a train approaches: the road signals and the bell come on, the
// barriers (where the crossing has them) go down group after group, the bell stops once the
// train has reached the crossing, and after it has left the barriers rise and the road signals
// go dark. The device also drives the warning discs for drivers, supervises its barriers, road
// signals and discs through its query events, and reports its whole state to the remote
// monitoring panel. It has no timer of its own: the host steps it every tick with the elapsed
// simulated milliseconds and passes it every axle that runs over one of its sensors.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumo {

class ICanvas;
class TOdczytStrumienia;
class TZapisStrumienia;
class TSSP;

// The monitoring report: the warning (os) and the one reported before it (popos), the barriers'
// movement and end position, the fault categories, the lists of faulty elements and whether each
// counting section of each track is empty.
struct TRaportUZK {
  bool os = false, popos = false, zamyk = false, otwier = false, zmk = false;
  bool ust1 = false, ust2 = false, ustsys = false;
  std::string ustsda, ustsdb, ustrg, ustct, usttopb, usttopp;
  bool it11 = true, it12 = true, it13 = true, it21 = true, it22 = true, it23 = true;
};

// One track of the crossing: its warning request and the sensors' state along it.
struct TTorSSP {
  uint8_t w = 0;          // this track asks for the warning
  uint8_t Zblizanie = 0;  // a train approaches, not yet on the crossing
  uint8_t KierP = 0;      // the train came from the list's first sensor
  uint8_t KierN = 0;      // ... from its last
  uint8_t Uzywany = 1;
  std::array<uint8_t, 4> UstCz{};     // faults of the list's sensors 1 to 4
  int32_t TarczaP = 0, TarczaN = 0;   // ms before the disc of that direction is driven
  int32_t WskP = 0, WskN = 0;         // the aspect last chosen for each disc (0, 1, 2)
  std::array<int32_t, 3> Czujnik{};   // 5000-ms timers of the first, middle and last sensor
  std::array<int32_t, 3> Osie{};      // axles in the three counting sections; 1000: invalid
  std::array<uint8_t, 3> FlagaOsi{};  // each count was above 0 at the end of the last step
};

class TSSP {
 public:
  using TOnSter = std::function<void(TSSP*, int32_t n, bool zmk)>;
  using TOnSterDzw = std::function<void(TSSP*, bool dzw)>;
  using TOnSterToP = std::function<void(TSSP*, int32_t tor, int32_t osp)>;
  using TOnSpr = std::function<bool(TSSP*, int32_t n)>;
  using TOnUZK = std::function<void(TSSP*, const TRaportUZK&)>;

  // Sensor logic.
  enum : int32_t { TypKolejnosc = 0, TypZnakPredkosci = 1, TypLiczenieOsi = 5 };
  // An axle count that went below zero and is no longer trusted.
  static constexpr int32_t OsieNiewazne = 1000;

  TSSP();

  // ---- Properties. Times in seconds; number lists split at "," alone.
  int32_t Typ = 0;
  float OpoznZmk = 8.0f;     // warning start to the first barrier group closing
  float OpoznOtw = 0.0f;     // warning end to the opening
  float OpoznToP = 0.0f;     // before a warning disc changes
  float CzasPracyRg = 8.0f;  // running time of one barrier group
  bool ZsynchrToP = false;   // every disc shows the same aspect
  std::string RogatkiP, RogatkiL, SygnD, Czujniki1, Czujniki2;

  // ---- Events (raised only when assigned; the device first). An unassigned query is not asked
  // and its check is left out.
  TOnSter OnSterRg, OnSterSD;
  TOnSterDzw OnSterDzw;
  TOnSterToP OnSterToPP, OnSterToPN;
  TOnSpr OnSprRgZmk, OnSprRgOtw, OnSprSygnDrog, OnSprUsterkaRg, OnSprUsterkaSDA, OnSprUsterkaSDB,
      OnSprUsterkaToPb, OnSprUsterkaToPp;
  TOnUZK OnUZK;

  // ---- State.
  uint8_t Zamykany = 0;  // the warning runs: the crossing is closed or closing
  uint8_t Zapas1 = 0, Zapas2 = 0;
  uint8_t PoprzednieOs = 0;
  uint8_t Dzwonek = 0;
  uint8_t Ust1 = 0, Ust2 = 0, UsterkaSystemu = 0;
  uint8_t UsterkaRg1 = 0, UsterkaRg2 = 0, UsterkaSD = 0, UsterkaToP = 0;
  uint8_t UsterkaCz1 = 0, UsterkaCz2 = 0;
  std::string UstCt, UstRg, UstSDA, UstSDB, UstToPb, UstToPp;  // at most 32 characters each
  std::string TekstUZK;                                         // at most 128 characters
  int32_t ZmkP = 0, ZmkL = 0, OtwP = 0, OtwL = 0;  // barrier group drive delays
  int32_t ZgasSygn = 0;     // from the start of opening until the road signals go off
  int32_t KoniecRuchu = 0;  // from the start of closing until the barriers have stopped
  int32_t Potwierdzenie = 3000;
  int32_t Przeglad = -1;    // the 1000-ms supervision cycle; below 0 before the first step
  bool Rozbieznosc = false;  // the last scan found an element not doing what it was told
  std::array<TTorSSP, 2> Tory{};

  // ---- The step.
  void Krok(int32_t dt);

  // ---- Drives.
  void SterujRogatkami(const std::string& lista, bool zmk);
  void SterujSygnalizacja(bool sd, bool dzw);
  void RozpocznijZamykanie();
  void RozpocznijOtwieranie();
  void WylaczDzwonek();

  // ---- Sensors, reset and the system fault.
  void CzujnikZadzialal(int32_t n, float v);
  void Zeruj();
  void UstawUstSys() { UsterkaSystemu = 1; }
  void KasujUstSys() { UsterkaSystemu = 0; }
  bool UstSys() const { return UsterkaSystemu != 0; }

  // ---- Queries.
  bool Ostrzeganie() const { return Zamykany || ZgasSygn > 0; }
  bool Zamykanie() const { return KoniecRuchu > 0 && SaRogatki(); }
  bool Otwieranie() const { return ZgasSygn > 0 && SaRogatki(); }
  bool Zamkniety() const { return Zamykany && KoniecRuchu == 0 && SaRogatki(); }
  bool SaRogatki() const { return !RogatkiP.empty() || !RogatkiL.empty(); }

  // ---- The device's block of the state file, 481 bytes; the confirmation time is not in it and
  // starts afresh with a loaded state. `WczytajStan` reads a block into a staged copy and checks
  // it whole, leaving the device as it is; `ZatwierdzStan` puts the staged copy in place. A
  // refused block leaves nothing staged.
  void ZapiszStan(TZapisStrumienia& s) const;
  bool WczytajStan(TOdczytStrumienia& s);
  void ZatwierdzStan();

  // The debug view: the state line, the faults, the timers and a sketch of the crossing.
  void RysujStan(ICanvas& kanwa, const std::string& napis1) const;

  // A number list as the properties hold it: split at ",", an item that is not a whole number
  // left out.
  static std::vector<int32_t> Liczby(const std::string& lista);

 private:
  // Stages of the step.
  void ZbierzUsterkiCzujnikow();
  void OdliczPrzeglad(int32_t dt);
  void Przegladaj();
  void PrzegladSygnalizacji();
  void PrzegladTarcz();
  void PrzegladRogatek();
  void Raportuj();
  void OdliczCzujniki(TTorSSP& t, int32_t dt);
  void LiczOsie(TTorSSP& t);
  void OdliczRogatki(int32_t dt);
  void Decyzja();
  void SterujTarczami(int32_t dt);
  void WybierzWskazaniaTarcz();
  bool WarunekTarczy(const TTorSSP& t, bool p) const;

  int32_t Ms(float s) const;
  // Counts a timer down; true when it runs out in this step (it was above 0 and is now 0).
  static bool Uplynal(int32_t& t, int32_t dt);

  std::unique_ptr<TSSP> FWczytany;  // a block read and checked, not yet in place
};

}  // namespace lumo
