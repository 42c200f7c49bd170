#pragma once
// The station's handlers of its five line-block devices: they answer the devices' questions about
// the station's signals and routes and the neighbour's entry signal, show each device's
// indications on the control desk with their bell, alarm-lamp and counter, and have the route
// logic look again when a device changes what routes depend on. The family is mechanical: the two
// tables below are its content.
#include <array>
#include <cstdint>

#include "posts/UrzadzeniaBlokowe.h"

namespace lumo {

class TSRK;
class TPulpit;
class TBLC;
class TEap;
struct TKontrolaBLC;
struct TKontrolaEap;

// The neighbouring stations whose entry signals the devices' far ends ask about.
enum class TPosterunekBlokady : uint8_t { TestowoW, TestowoZ, Wilamowice };

// What a device asks, and of which element. Kc, Kpz and Sz are the engine's tests of a light
// signal; S1 the set flag of one of the interlocking's routes; S2 the neighbour's entry signal on
// one of its tracks; dSKP1 a desk button pulled long enough.
struct TZapytaniaBlokady {
  int32_t Sygnal1;    // Kc1, Kpz1, Sz1
  int32_t Przebieg;   // S1
  int32_t Sygnal2;    // Kc2, Kpz2; -1: the arm signal below answers them
  int32_t SygnalKs2;  // an arm signal: Kc2 while its arm is at stop (position 0), Kpz2 otherwise
  TPosterunekBlokady Posterunek;
  int32_t TorPosterunku;                 // S2
  std::array<int32_t, 6> SygnalySzWyj1;  // SzWyj1: any of them shows Sz; -1 ends the list
  int32_t PrzyciskdSKP1;                 // -1: the device asks no keeper confirmation
};

inline constexpr std::array<TZapytaniaBlokady, LiczbaUrzadzenBlokowych> ZapytaniaBlokad = {{
    // BLC1W
    {0, 0, 1, -1, TPosterunekBlokady::TestowoW, 0, {3, 4, 5, 6, 7, 8}, -1},
    // BLC1Z
    {23, 2, 31, -1, TPosterunekBlokady::TestowoZ, 2, {3, 4, 5, 6, 7, 8}, -1},
    // BLC2Z
    {22, 1, -1, 1, TPosterunekBlokady::TestowoZ, 1, {3, 4, 5, 6, 7, 8}, -1},
    // BLC1L
    {42, 19, 61, -1, TPosterunekBlokady::Wilamowice, 3, {41, -1, -1, -1, -1, -1}, 104},
    // EAP2L
    {43, 20, 60, -1, TPosterunekBlokady::Wilamowice, 4, {-1, -1, -1, -1, -1, -1}, 131},
}};

// How a device's indications show on the desk: its lamps in the order the desk's line-block
// (seven) or automatic-block (eight) indication takes them, -1 for a lamp it does not have; the
// bell and alarm-lamp request slots it writes (-1: none); its auxiliary end-block counter, armed
// by an indication with dko and completed by the next one without (-1: none).
struct TKontrolaNaPulpicie {
  std::array<int32_t, 8> Elementy;
  int32_t SlotDzwonka, SlotLampki, Licznik;
};

inline constexpr std::array<TKontrolaNaPulpicie, LiczbaUrzadzenBlokowych> KontroleBlokad = {{
    {{-1, 3, -1, 4, -1, -1, -1, -1}, 1, 1, -1},          // BLC1W
    {{-1, -1, 0, -1, -1, 113, -1, -1}, 1, 1, 21},        // BLC1Z
    {{1, -1, -1, 2, -1, -1, -1, -1}, 1, 1, -1},          // BLC2Z
    {{15, 16, 17, 26, -1, 139, 138, -1}, 2, 2, 11},      // BLC1L
    {{13, 69, 14, -1, -1, 134, 133, 135}, 2, -1, 25},    // EAP2L
}};

// What the handlers need of the rest of the station; the host answers.
class IStacjaBlokad {
 public:
  virtual ~IStacjaBlokad() = default;
  // The set flag (+0) of route k of the interlocking.
  virtual bool FlagaPrzebiegu(int32_t k) = 0;
  virtual bool PrzyciskWyciagnietyDosc(int32_t n) = 0;
  // The neighbour's entry signal towards the station on its track `tor` shows proceed.
  virtual bool StanSemWj(TPosterunekBlokady posterunek, int32_t tor) = 0;
  // The route logic looks at the routes again.
  virtual void Przebiegi() = 0;
  // Held desk buttons act again one hold time later (-1: every one).
  virtual void OdswiezTrzymane(int32_t n) = 0;
  // The desk's bell and alarm-lamp requests of one slot.
  virtual void UstawZadanieDzwonka(int32_t slot, bool b) = 0;
  virtual void UstawZadanieLampki(int32_t slot, bool b) = 0;
};

class TObslugaBlokad {
 public:
  TObslugaBlokad(TSRK& srk, TPulpit& pulpit, IStacjaBlokad& stacja)
      : srk_(srk), pulpit_(pulpit), stacja_(stacja) {}

  // Assigns every event the station's form wires for these devices.
  void Podlacz(TBLC& BLC1W, TBLC& BLC1Z, TBLC& BLC2Z, TBLC& BLC1L, TEap& EAP2L);

  // ---- Queries, by device.
  bool SprKc1(TUrzadzenieBlokowe u) const;
  bool SprKpz1(TUrzadzenieBlokowe u) const;
  bool SprSz1(TUrzadzenieBlokowe u) const;
  bool SprS1(TUrzadzenieBlokowe u) const;
  bool SprKc2(TUrzadzenieBlokowe u) const;
  bool SprKpz2(TUrzadzenieBlokowe u) const;
  bool SprS2(TUrzadzenieBlokowe u) const;
  bool SprSz2(TUrzadzenieBlokowe u) const { return false; }
  bool SprSzWyj1(TUrzadzenieBlokowe u) const;
  bool SprdSKP1(TUrzadzenieBlokowe u) const;

  // ---- Indications and changes.
  void Kontrola1(TUrzadzenieBlokowe u, const TKontrolaBLC& k);
  void Kontrola1(const TKontrolaEap& k);  // EAP2L
  void ZmObwS();

 private:
  void PoKontroli(const TKontrolaNaPulpicie& p, bool dzwonek, bool lampka, bool dko);

  TSRK& srk_;
  TPulpit& pulpit_;
  IStacjaBlokad& stacja_;
};

}  // namespace lumo
