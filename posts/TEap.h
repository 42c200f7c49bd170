#pragma once
// The relay line block between the station (end 1) and a neighbouring station (end 2) on one
// track. One permission cycle at a time: the sending end asks (`Wbl`), the other end gives
// permission (`Poz`, 4000 ms), the asking end clears its exit signal and sends the train, the
// receiving end gives the end block (`Zwbl`), and the other end's `Zp` runs 6500 ms back to rest,
// with one bell pulse on the way. The device has no timer of its own: the host steps it every tick
// with the elapsed simulated milliseconds; it asks nothing directly and reports only through its
// events.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace lumo {

class ICanvas;
class TOdczytStrumienia;
class TZapisStrumienia;
class TEap;

// One end's indications, in the order the device reports them.
struct TKontrolaEap {
  bool przb = false, przc = false, przp = false, pwl = false, odjb = false, odjc = false;
  bool odjp = false, wbl = false, owbl = false, poz = false, ko = false, dko = false;
  bool skp = false, dzw = false;
};

class TEap {
 public:
  using TOnKontrola = std::function<void(TEap*, const TKontrolaEap&)>;
  using TOnSpr = std::function<bool(TEap*)>;
  using TNotifyEvent = std::function<void(TEap*)>;

  // ---- Events (raised only when assigned; the device first). An unassigned query answers as
  // the operation that asks it says.
  TOnKontrola OnKontrola1;
  TOnSpr OnSprdSKP1, OnSprKc1, OnSprKpz1, OnSprS1, OnSprSz1;
  TOnKontrola OnKontrola2;
  TOnSpr OnSprdSKP2, OnSprKc2, OnSprKpz2, OnSprS2, OnSprSz2;
  TNotifyEvent OnZmObwS;

  // ---- State. Per-end fields are indexed by the end's number, 1 or 2 (slot 0 is unused).
  bool Dziala = true;  // the device works
  std::array<int32_t, 3> Zp{};   // end-block timers, ms: Zp[2] started by Zwbl[1], Zp[1] by Zwbl[2]
  int32_t Dzwonek = 0;           // the one 500-ms bell pulse of both ends, ms left
  std::array<int32_t, 3> Poz{};  // permission-giving timers, ms
  std::array<int32_t, 3> Pwl{};  // 3000 held, 1..2999 counting down, 0 idle
  std::array<uint8_t, 3> Wbl{}, oWbl{};
  std::array<uint8_t, 3> Dp{};  // 1: the end has given its permission away (its Dp relay dropped)
  std::array<uint8_t, 3> Op{}, Pml{}, pWy{}, Lzs{}, Zwbl{}, W{}, Z{}, SKP{}, dKo{};
  // The last SprMO1, SprMP1, SprMO2, SprMP2 sent with OnZmObwS.
  std::array<uint8_t, 4> StanObwS{};
  // The last indication sets as text ("-1" true, "0" false, joined); empty before the first step.
  std::string TekstKontroli1, TekstKontroli2;

  // ---- The step.
  void Krok(int32_t dt);

  // ---- Inputs of end 1 (the station's desk, route logic and track circuits).
  bool Wbl1();
  bool oWbl1();
  void Poz1();
  bool Ko1();
  void KasujPwl1();
  void dKo1();
  void BLSKP1();
  void SemWyj1(bool w);
  void ZmObw1();
  void UstawZ1();

  // ---- Inputs of end 2 (the neighbouring station and the boundary detectors).
  bool Wbl2();
  bool oWbl2();
  void Poz2();
  bool Ko2();
  void SemWyj2(bool w);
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
  bool Awaria() const { return !Dziala; }

  // ---- The device's block of the state file, 123 bytes. `WczytajStan` reads a block into a
  // staged copy and checks it whole, leaving the device as it is: false for a block cut short or
  // a field out of its bounds, TBladStrumienia naming what is wrong for two ends the device never
  // brings together (a permission given from both ends, or held at an end the other did not give
  // it); `ZatwierdzStan` puts the staged copy in place. A refused block leaves nothing staged.
  void ZapiszStan(TZapisStrumienia& s) const;
  bool WczytajStan(TOdczytStrumienia& s);
  void ZatwierdzStan();

  // The debug view: the relays of both ends.
  void RysujStan(ICanvas& kanwa, const std::string& napis1, const std::string& napis2,
                 const std::string& napis3) const;

 private:
  static constexpr int Druga(int e) { return 3 - e; }
  const TOnSpr& SprdSKP(int e) const { return e == 1 ? OnSprdSKP1 : OnSprdSKP2; }
  const TOnSpr& SprKc(int e) const { return e == 1 ? OnSprKc1 : OnSprKc2; }
  const TOnSpr& SprKpz(int e) const { return e == 1 ? OnSprKpz1 : OnSprKpz2; }
  const TOnSpr& SprS(int e) const { return e == 1 ? OnSprS1 : OnSprS2; }
  const TOnSpr& SprSz(int e) const { return e == 1 ? OnSprSz1 : OnSprSz2; }
  bool Pytaj(const TOnSpr& f) { return f(this); }

  bool ProsWbl(int e);
  bool OdwolajWbl(int e);
  void DajPoz(int e);
  bool DajKo(int e);
  void SemWyj(int e, bool w);
  void ZmObw(int e);
  void UstawZ(int e);
  bool SprMO(int e) const;

  // Stages of the step.
  void OdliczZezwolenia(int32_t dt, std::array<uint8_t, 3>& noweWbl);
  void OdliczBlokiKoncowe(int32_t dt);
  void ZwolnijLzs();
  void ZglosObwS();
  void ZglosKontrole(const std::array<uint8_t, 3>& noweWbl);

  std::unique_ptr<TEap> FWczytany;  // a block read and checked, not yet in place
};

}  // namespace lumo
