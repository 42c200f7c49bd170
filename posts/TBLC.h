#pragma once
// The semi-automatic line block between the station (end 1) and a neighbouring station (end 2).
// Each end has three block instruments, the start block `Po`, the permission `Poz` and the end
// block `Ko`, modelled as positions that travel continuously: 1.0 and 0.0 are at rest; an
// operation sends a position to -0.999, from where it travels back to 0.0, and at the same moment
// starts its partner at the other end at 0.001, from where it travels up to 1.0. A full travel
// takes `TBlok` seconds. The device has no timer of its own: the host steps it every tick with the
// elapsed simulated milliseconds, asks nothing directly and reports only through its events.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace lumo {

class ICanvas;
class TOdczytStrumienia;
class TZapisStrumienia;
class TBLC;

// One end's indications, in the order the device reports them.
struct TKontrolaBLC {
  bool po = false, poz = false, ko = false, pwl = false, pko = false, dko = false, skp = false;
  bool pind = false, zpo = false, zpoz = false, zko = false;
};

class TBLC {
 public:
  using TOnKontrola = std::function<void(TBLC*, const TKontrolaBLC&)>;
  using TOnSpr = std::function<bool(TBLC*)>;
  using TNotifyEvent = std::function<void(TBLC*)>;

  TBLC();

  // ---- Properties.
  float TBlok = 3.0f;  // seconds of one full travel
  bool Odwr = false;   // the permission rests at the neighbour's end from the first step on

  // ---- Events (raised only when assigned; the device first). An unassigned query answers as
  // the operation that asks it says.
  TOnKontrola OnKontrola1;
  TOnSpr OnSprdSKP1, OnSprKc1, OnSprKpz1, OnSprS1, OnSprSz1, OnSprSzWyj1;
  TOnKontrola OnKontrola2;
  TOnSpr OnSprdSKP2, OnSprKc2, OnSprKpz2, OnSprS2, OnSprSz2, OnSprSzWyj2;
  TNotifyEvent OnZmObwS;

  // ---- State. Per-end fields are indexed by the end's number, 1 or 2 (slot 0 is unused).
  bool Dziala = true;  // the device works
  std::array<float, 3> Po{}, Poz{}, Ko{};
  std::array<uint16_t, 3> OpoznieniePoz{};  // ms left of the 200-ms permission delay
  std::array<uint16_t, 3> Pwl{};            // 0 idle, 1..2999 counting up, 3000 complete
  // Travel enable: [1] governs end 1's positions travelling back and end 2's travelling up,
  // [2] the reverse. Set at creation; no operation changes them.
  std::array<uint8_t, 3> Przesuw{};
  std::array<uint8_t, 3> TrzymaniePwl{};  // Pwl kept by a held panel button (end 1 only)
  std::array<uint8_t, 3> W{}, Z{}, SKP{}, dKo{}, Pml{};
  // The last SprMO1, SprMP1, SprMO2, SprMP2 sent with OnZmObwS.
  std::array<uint8_t, 4> StanObwS{};
  std::array<uint8_t, 3> PotwierdzenieKo{};  // keeper confirmation sampled for the end block
  std::array<uint8_t, 3> WcisnietyKo{};      // the end-block button is pressed (end 1 only)
  // The last indication sets as text ("-1" true, "0" false, joined); empty before the first step.
  std::string TekstKontroli1, TekstKontroli2;

  // ---- The step.
  void Krok(int32_t dt);

  // ---- Inputs of end 1 (the station's desk, route logic and track circuits).
  void Po1();
  void Poz1();
  void WcisnKo1();
  void WycKo1();
  bool Ko1();
  void NapnijPwl1();
  void PuscPwl1();
  void dKo1();
  void BLSKP1();
  void SemWyj1(bool w);
  void KasujPwl1();
  void ZmObw1();
  void UstawZ1();

  // ---- Inputs of end 2 (the neighbouring station and the boundary detectors).
  void Po2();
  void Poz2();
  bool Ko2();
  void SemWyj2(bool w);
  void KasujPwl2();
  void ZmObw2();
  void UstawZ2();

  // ---- Queries.
  bool SprMO1() const;
  bool SprMP1() const;
  bool SprMO2() const;
  bool SprMP2() const;
  bool SprMW2() const;
  bool SprSZ2() const;
  bool SprOP2() const;
  bool SprMK2() const;
  bool Awaria() const { return !Dziala; }

  // ---- The device's block of the state file, 126 bytes; `TBlok` and `Odwr` are part of it.
  // `WczytajStan` reads a block into a staged copy and checks it whole, leaving the device as it
  // is: false for a block cut short or a field out of its bounds, TBladStrumienia naming what is
  // wrong for two ends the device never brings together (the permission at both ends or at
  // neither, its delay at an end without it, a start block and the other end's end block not
  // taking a train over between them); `ZatwierdzStan` puts the staged copy in place. A refused
  // block leaves nothing staged.
  void ZapiszStan(TZapisStrumienia& s) const;
  bool WczytajStan(TOdczytStrumienia& s);
  void ZatwierdzStan();

  // The debug view: the six positions as dials and the relays of both ends.
  void RysujStan(ICanvas& kanwa, const std::string& napis1, const std::string& napis2,
                 const std::string& napis3) const;

 private:
  static constexpr int Druga(int e) { return 3 - e; }
  const TOnSpr& SprdSKP(int e) const { return e == 1 ? OnSprdSKP1 : OnSprdSKP2; }
  const TOnSpr& SprKc(int e) const { return e == 1 ? OnSprKc1 : OnSprKc2; }
  const TOnSpr& SprKpz(int e) const { return e == 1 ? OnSprKpz1 : OnSprKpz2; }
  const TOnSpr& SprS(int e) const { return e == 1 ? OnSprS1 : OnSprS2; }
  const TOnSpr& SprSz(int e) const { return e == 1 ? OnSprSz1 : OnSprSz2; }
  const TOnSpr& SprSzWyj(int e) const { return e == 1 ? OnSprSzWyj1 : OnSprSzWyj2; }
  bool Pytaj(const TOnSpr& f) { return f(this); }

  void DajPo(int e);
  void DajPoz(int e);
  bool DajKo(int e);
  void SemWyj(int e, bool w);
  void KasujPwl(int e);
  void ZmObw(int e);
  void UstawZ(int e);
  bool SprMO(int e) const;

  // Stages of the step.
  void KasujPrzejazd();
  struct TRuchy {
    bool A = false, B = false, C = false;
  };
  TRuchy Przesun(int32_t dt);
  void OdliczOpoznienia(int32_t dt);
  void LiczPwl(int32_t dt);
  void ZglosObwS();
  void ZglosKontrole(const TRuchy& ruchy, const std::array<bool, 3>& pind);

  std::unique_ptr<TBLC> FWczytany;  // a block read and checked, not yet in place
};

}  // namespace lumo
