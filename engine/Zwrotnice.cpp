// Switches (points) and derailers: the interlocking's commands, cranking, clamps, faults, end
// position detection, the drives moved inside the step, and the drive groups' current meter.
//
// A coupled pair of switches or derailers is worked through its lower index: that record holds
// the pair's drive state and every blade move is copied to the partner. The partner's own target
// stays idle, so only the lower index ever drives.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/Pary.h"
#include "engine/TSRK.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"

namespace lumo {

namespace {

constexpr uint8_t Bezczynny = 255;      // drive target: idle
constexpr uint8_t OpoznienieRuszania = 150;  // inrush time of a drive start, ms
constexpr uint16_t CzasUstalaniaMs = 200;   // an end position counts as detected after this
constexpr uint16_t MaksBezKontroli = 10000;  // the undetected time stops counting here
constexpr float CzasKorbowaniaMs = 90000.0f;  // a full crank takes 90 s
constexpr uint16_t MaksPrzeciazenie = 30000;
constexpr uint16_t ProgPrzeciazenia = 26000;  // the drive's thermal cut-out
constexpr int32_t PradZablokowanego = 12;

int32_t RodzajNapedu(int16_t naped) { return naped >= 0 ? 2 : naped == -1 ? 1 : 0; }

// The part of the travel one sub-step covers. A throw time of 0 throws at once.
float KrokRuchu(int32_t dt, uint16_t czas) {
  return czas == 0 ? 1.0f : static_cast<float>(dt) / static_cast<float>(czas);
}

// One drive's share of its group's current: k / throw time, rounded (none for a throw time of 0).
int32_t Udzial(double k, uint16_t czas) { return czas == 0 ? 0 : Round32(k / czas); }

// ---- What a switch and a derailer share, over the table of either (and the event an operation
// raises). Each works on the pair's lower record; what the pair shares is set on the partner too.

// A property of the pair element n belongs to; false out of range.
template <typename T, typename Cecha>
bool CechaPary(const std::vector<T>& tab, int32_t n, Cecha cecha) {
  const int32_t m = GlownyPary(tab, n);
  return m >= 0 && cecha(tab[m]);
}

// A change of the pair's lower record; nothing out of range.
template <typename T, typename Zmiana>
void ZmienPare(std::vector<T>& tab, int32_t n, Zmiana zmiana) {
  const int32_t m = GlownyPary(tab, n);
  if (m >= 0) zmiana(tab[m]);
}

constexpr auto KontrolaJest = [](const auto& e) { return e.Kontrola; };
constexpr auto NapedPracowal = [](const auto& e) { return e.NapedPracowal; };
constexpr auto Korbowana = [](const auto& e) { return e.Kierunek != Bezczynny && e.Korbowanie; };
constexpr auto Rozpruta = [](const auto& e) { return e.Rozpruta; };
constexpr auto Usterka = [](const auto& e) { return e.Usterka1 || e.Usterka2 || e.Usterka3; };
constexpr auto Usterka12 = [](const auto& e) { return e.Usterka1 || e.Usterka2; };
constexpr auto PrzywrocKontrole = [](auto& e) { e.Kontrola = true; };
constexpr auto Usterka1 = [](auto& e) { e.Usterka1 = true; };
constexpr auto Usterka2 = [](auto& e) { e.Usterka2 = true; };
constexpr auto Usterka3 = [](auto& e) { e.Usterka3 = true; };
constexpr auto NaprawUsterki = [](auto& e) { e.Usterka1 = e.Usterka2 = e.Usterka3 = false; };

template <typename T>
int32_t RodzajNapeduPary(const std::vector<T>& tab, int32_t n) {
  const int32_t m = GlownyPary(tab, n);
  return m < 0 ? -1 : RodzajNapedu(tab[m].Naped);
}

// The pair m is trailed (r) or mended; only an electric drive can be trailed.
template <typename T>
void UstawRozprucie(std::vector<T>& tab, int32_t m, bool r) {
  tab[m].Rozpruta = r;
  const int32_t q = PartnerPary(tab, m);
  if (q >= 0) tab[q].Rozpruta = r;
}

template <typename T>
void Rozpruj(TSRK* srk, std::vector<T>& tab, int32_t n, const TOnN& naRozprucie) {
  const int32_t m = GlownyPary(tab, n);
  if (m < 0 || RodzajNapedu(tab[m].Naped) != 2 || tab[m].Rozpruta) return;
  UstawRozprucie(tab, m, true);
  if (naRozprucie) naRozprucie(srk, m);
}

template <typename T>
void NaprawRozprucie(std::vector<T>& tab, int32_t n) {
  const int32_t m = GlownyPary(tab, n);
  if (m >= 0 && RodzajNapedu(tab[m].Naped) == 2) UstawRozprucie(tab, m, false);
}

// The end-position control of an electric drive is lost: an electric run stops.
template <typename T>
void UtrataKontroli(TSRK* srk, std::vector<T>& tab, int32_t n, const TOnN& naStop) {
  const int32_t m = GlownyPary(tab, n);
  if (m < 0) return;
  T& e = tab[m];
  if (RodzajNapedu(e.Naped) != 2) return;
  e.Kontrola = false;
  if (e.Kierunek != Bezczynny && !e.Korbowanie) {
    e.Kierunek = Bezczynny;
    if (e.NapedPracowal && naStop) naStop(srk, m);
  }
}

// End position detected at `koniec`: the blade has stood exactly there for the settle time, and
// the drive is idle, commanded to that side and sound; an element without an electric drive
// needs only the blade.
template <typename T>
bool Wykryta(const T& e, float koniec, bool zadanyTu, bool zadanyTam) {
  if (e.CzasUstalania != 0 || e.Polozenie != koniec) return false;
  if (!e.Usterka3 && !e.Usterka2 && !e.Rozpruta && zadanyTu && !zadanyTam &&
      e.Kierunek == Bezczynny)
    return true;
  return e.Naped < 0;
}

// An electric drive that has detected neither end for the longest time counted.
template <typename T>
bool BezKontroli(const T& e, bool wPierwszym, bool wDrugim) {
  return RodzajNapedu(e.Naped) == 2 && e.CzasBezKontroli == MaksBezKontroli && !wPierwszym &&
         !wDrugim;
}

}  // namespace

// ---------------------------------------------------------------- switch commands and queries

void TSRK::ZwPlus(int32_t n) {
  const int32_t m = GlownyPary(FZwrotnice, n);
  if (m < 0) return;
  TZwrotnica& z = FZwrotnice[m];
  if (RodzajNapedu(z.Naped) == 2) {
    z.ZadanyMinus = false;
    z.ZadanyPlus = true;
    z.DokladniePlus = false;  // the next report pass raises OnKnZwM again
    z.NapedPracowal = true;
    if (!z.Korbowanie && z.Kontrola && z.Polozenie != 0.0f) {
      if (z.Kierunek != 0) z.OpoznienieStartu = OpoznienieRuszania;
      z.Kierunek = 0;
    }
  } else if (!z.Spona) {
    z.Kierunek = 0;
  }
}

void TSRK::ZwMinus(int32_t n) {
  const int32_t m = GlownyPary(FZwrotnice, n);
  if (m < 0) return;
  TZwrotnica& z = FZwrotnice[m];
  if (RodzajNapedu(z.Naped) == 2) {
    z.ZadanyPlus = false;
    z.ZadanyMinus = true;
    z.DokladnieMinus = false;
    z.NapedPracowal = true;
    if (!z.Korbowanie && z.Kontrola && z.Polozenie != 1.0f) {
      if (z.Kierunek != 1) z.OpoznienieStartu = OpoznienieRuszania;
      z.Kierunek = 1;
    }
  } else if (!z.Spona) {
    z.Kierunek = 1;
  }
}

void TSRK::ZwNaPlus(int32_t n) {
  const int32_t m = GlownyPary(FZwrotnice, n);
  if (m < 0 || RodzajNapedu(FZwrotnice[m].Naped) != 2) return;
  FZwrotnice[m].ZadanyMinus = false;
  FZwrotnice[m].ZadanyPlus = true;
}

void TSRK::ZwNaMinus(int32_t n) {
  const int32_t m = GlownyPary(FZwrotnice, n);
  if (m < 0 || RodzajNapedu(FZwrotnice[m].Naped) != 2) return;
  FZwrotnice[m].ZadanyPlus = false;
  FZwrotnice[m].ZadanyMinus = true;
}

void TSRK::ZwKasujPlus(int32_t n) {
  const int32_t m = GlownyPary(FZwrotnice, n);
  if (m >= 0 && RodzajNapedu(FZwrotnice[m].Naped) == 2) FZwrotnice[m].ZadanyPlus = false;
}

void TSRK::ZwKasujMinus(int32_t n) {
  const int32_t m = GlownyPary(FZwrotnice, n);
  if (m >= 0 && RodzajNapedu(FZwrotnice[m].Naped) == 2) FZwrotnice[m].ZadanyMinus = false;
}

namespace {
// Cranking towards `cel` (0 plus, 1 minus): refused under a clamp, at that end already, while an
// electric run goes on, or without an electric drive.
template <typename R>
void Korbuj(R& z, uint8_t cel, float koniec, bool spona) {
  if (spona || z.Polozenie == koniec) return;
  if (z.Kierunek != Bezczynny && !z.Korbowanie) return;
  if (RodzajNapedu(z.Naped) != 2) return;
  z.Kierunek = cel;
  z.Korbowanie = true;
}
}  // namespace

void TSRK::ZwKorbujPlus(int32_t n) {
  const int32_t m = GlownyPary(FZwrotnice, n);
  if (m >= 0) Korbuj(FZwrotnice[m], 0, 0.0f, FZwrotnice[m].Spona);
}

void TSRK::ZwKorbujMinus(int32_t n) {
  const int32_t m = GlownyPary(FZwrotnice, n);
  if (m >= 0) Korbuj(FZwrotnice[m], 1, 1.0f, FZwrotnice[m].Spona);
}

void TSRK::ZwZalozSpone(int32_t n) {
  if (PozaTablica(FZwrotnice, n)) return;
  const float p = FZwrotnice[n].Polozenie;
  if (p != 0.0f && p != 1.0f) return;
  FZwrotnice[n].Spona = true;
  const int32_t q = PartnerPary(FZwrotnice, n);
  if (q >= 0) FZwrotnice[q].Spona = true;
}

void TSRK::ZwZdejmijSpone(int32_t n) {
  if (PozaTablica(FZwrotnice, n)) return;
  FZwrotnice[n].Spona = false;
  const int32_t q = PartnerPary(FZwrotnice, n);
  if (q >= 0) FZwrotnice[q].Spona = false;
}

void TSRK::ZwPrzekorbuj(int32_t n) {
  const int32_t m = GlownyPary(FZwrotnice, n);
  if (m < 0) return;
  TZwrotnica& z = FZwrotnice[m];
  const float p = z.Polozenie;
  z.PrzekorbowanieA =
      std::min(1.0f, static_cast<float>(Random(Round32(100.0 - 100.0 * p))) / 100.0f + p + 0.2f);
  z.PrzekorbowanieB = std::min(
      1.0f, static_cast<float>(Random(Round32(100.0 * p))) / 100.0f + (1.0f - p) + 0.2f);
}

void TSRK::ZwKasujPrzekorbowanie(int32_t n) {
  const int32_t m = GlownyPary(FZwrotnice, n);
  if (m < 0) return;
  FZwrotnice[m].PrzekorbowanieA = 1.0f;
  FZwrotnice[m].PrzekorbowanieB = 1.0f;
}

bool TSRK::ZwPrzekorbowana(int32_t n) const {
  const int32_t m = GlownyPary(FZwrotnice, n);
  if (m < 0) return false;
  return FZwrotnice[m].PrzekorbowanieA != 1.0f || FZwrotnice[m].PrzekorbowanieB != 1.0f;
}

int32_t TSRK::ZwRodzajNapedu(int32_t n) const { return RodzajNapeduPary(FZwrotnice, n); }
bool TSRK::ZwNapedPracowal(int32_t n) const { return CechaPary(FZwrotnice, n, NapedPracowal); }
bool TSRK::ZwKorbowana(int32_t n) const { return CechaPary(FZwrotnice, n, Korbowana); }
bool TSRK::ZwRozpruta(int32_t n) const { return CechaPary(FZwrotnice, n, Rozpruta); }

void TSRK::ZwRozpruj(int32_t n) { Rozpruj(this, FZwrotnice, n, OnRozpZw); }
void TSRK::ZwNaprawRozprucie(int32_t n) { NaprawRozprucie(FZwrotnice, n); }
void TSRK::ZwUtrataKontroli(int32_t n) { UtrataKontroli(this, FZwrotnice, n, OnStopZw); }
void TSRK::ZwPrzywrocKontrole(int32_t n) { ZmienPare(FZwrotnice, n, PrzywrocKontrole); }
bool TSRK::ZwMaKontrole(int32_t n) const { return CechaPary(FZwrotnice, n, KontrolaJest); }
void TSRK::ZwUsterka1(int32_t n) { ZmienPare(FZwrotnice, n, Usterka1); }
void TSRK::ZwUsterka2(int32_t n) { ZmienPare(FZwrotnice, n, Usterka2); }
void TSRK::ZwUsterka3(int32_t n) { ZmienPare(FZwrotnice, n, Usterka3); }
void TSRK::ZwNaprawUsterki(int32_t n) { ZmienPare(FZwrotnice, n, NaprawUsterki); }
bool TSRK::ZwMaUsterke(int32_t n) const { return CechaPary(FZwrotnice, n, Usterka); }
bool TSRK::ZwMaUsterke12(int32_t n) const { return CechaPary(FZwrotnice, n, Usterka12); }

bool TSRK::ZwWPlusie(int32_t n) const {
  const int32_t m = GlownyPary(FZwrotnice, n);
  if (m < 0) return false;
  const TZwrotnica& z = FZwrotnice[m];
  return Wykryta(z, 0.0f, z.ZadanyPlus, z.ZadanyMinus);
}

bool TSRK::ZwWMinusie(int32_t n) const {
  const int32_t m = GlownyPary(FZwrotnice, n);
  if (m < 0) return false;
  const TZwrotnica& z = FZwrotnice[m];
  return Wykryta(z, 1.0f, z.ZadanyMinus, z.ZadanyPlus);
}

bool TSRK::ZwBezKontroli(int32_t n) const {
  const int32_t m = GlownyPary(FZwrotnice, n);
  return m >= 0 && BezKontroli(FZwrotnice[m], ZwWPlusie(m), ZwWMinusie(m));
}

bool TSRK::ZwPolozeniePlus(int32_t n) const {
  const int32_t m = GlownyPary(FZwrotnice, n);
  return m >= 0 && FZwrotnice[m].Polozenie == 0.0f;
}

bool TSRK::ZwPolozenieMinus(int32_t n) const {
  const int32_t m = GlownyPary(FZwrotnice, n);
  return m >= 0 && FZwrotnice[m].Polozenie == 1.0f;
}

bool TSRK::ZwZadanyPlus(int32_t n) const {
  const int32_t m = GlownyPary(FZwrotnice, n);
  return m >= 0 && FZwrotnice[m].ZadanyPlus;
}

bool TSRK::ZwZadanyMinus(int32_t n) const {
  const int32_t m = GlownyPary(FZwrotnice, n);
  return m >= 0 && FZwrotnice[m].ZadanyMinus;
}

// ---------------------------------------------------------------- derailer commands and queries
//
// The record keeps the blade's physical sides (ZadanyPlus: towards 0.0); with swapped end
// positions the first side ("plus" of the operations) is 1.0, so the operations exchange them.

namespace {
float Pierwsza(const TWykolejnica& w) { return w.Zamienione ? 1.0f : 0.0f; }
float Druga(const TWykolejnica& w) { return w.Zamienione ? 0.0f : 1.0f; }
bool& ZadanaPierwsza(TWykolejnica& w) { return w.Zamienione ? w.ZadanyMinus : w.ZadanyPlus; }
bool& ZadanaDruga(TWykolejnica& w) { return w.Zamienione ? w.ZadanyPlus : w.ZadanyMinus; }
bool ZadanaPierwsza(const TWykolejnica& w) { return w.Zamienione ? w.ZadanyMinus : w.ZadanyPlus; }
bool ZadanaDruga(const TWykolejnica& w) { return w.Zamienione ? w.ZadanyPlus : w.ZadanyMinus; }
uint8_t CelPierwszej(const TWykolejnica& w) { return w.Zamienione ? 1 : 0; }
uint8_t CelDrugiej(const TWykolejnica& w) { return w.Zamienione ? 0 : 1; }

// An electric command towards one side: `pierwsza` the first.
void WkNaStrone(TWykolejnica& w, bool pierwsza) {
  const uint8_t cel = pierwsza ? CelPierwszej(w) : CelDrugiej(w);
  const float koniec = pierwsza ? Pierwsza(w) : Druga(w);
  if (RodzajNapedu(w.Naped) == 2) {
    (pierwsza ? ZadanaDruga(w) : ZadanaPierwsza(w)) = false;
    (pierwsza ? ZadanaPierwsza(w) : ZadanaDruga(w)) = true;
    (pierwsza ? w.DokladniePierwszy : w.DokladnieDrugi) = false;
    w.NapedPracowal = true;
    if (!w.Korbowanie && w.Kontrola && w.Polozenie != koniec) {
      if (w.Kierunek != cel) w.OpoznienieStartu = OpoznienieRuszania;
      w.Kierunek = cel;
    }
  } else {
    w.Kierunek = cel;
  }
}
}  // namespace

void TSRK::WkPlus(int32_t n) {
  const int32_t m = GlownyPary(FWykolejnice, n);
  if (m >= 0) WkNaStrone(FWykolejnice[m], true);
}

void TSRK::WkMinus(int32_t n) {
  const int32_t m = GlownyPary(FWykolejnice, n);
  if (m >= 0) WkNaStrone(FWykolejnice[m], false);
}

void TSRK::WkKasujPlus(int32_t n) {
  const int32_t m = GlownyPary(FWykolejnice, n);
  if (m >= 0 && RodzajNapedu(FWykolejnice[m].Naped) == 2) ZadanaPierwsza(FWykolejnice[m]) = false;
}

void TSRK::WkKasujMinus(int32_t n) {
  const int32_t m = GlownyPary(FWykolejnice, n);
  if (m >= 0 && RodzajNapedu(FWykolejnice[m].Naped) == 2) ZadanaDruga(FWykolejnice[m]) = false;
}

void TSRK::WkKorbujPlus(int32_t n) {
  const int32_t m = GlownyPary(FWykolejnice, n);
  if (m < 0) return;
  TWykolejnica& w = FWykolejnice[m];
  Korbuj(w, CelPierwszej(w), Pierwsza(w), false);
}

void TSRK::WkKorbujMinus(int32_t n) {
  const int32_t m = GlownyPary(FWykolejnice, n);
  if (m < 0) return;
  TWykolejnica& w = FWykolejnice[m];
  Korbuj(w, CelDrugiej(w), Druga(w), false);
}

void TSRK::WkRozpruj(int32_t n) { Rozpruj(this, FWykolejnice, n, OnRozpWk); }
void TSRK::WkNaprawRozprucie(int32_t n) { NaprawRozprucie(FWykolejnice, n); }
void TSRK::WkUtrataKontroli(int32_t n) { UtrataKontroli(this, FWykolejnice, n, OnStopWk); }
void TSRK::WkPrzywrocKontrole(int32_t n) { ZmienPare(FWykolejnice, n, PrzywrocKontrole); }
bool TSRK::WkMaKontrole(int32_t n) const { return CechaPary(FWykolejnice, n, KontrolaJest); }
void TSRK::WkUsterka1(int32_t n) { ZmienPare(FWykolejnice, n, Usterka1); }
void TSRK::WkUsterka2(int32_t n) { ZmienPare(FWykolejnice, n, Usterka2); }
void TSRK::WkNaprawUsterki(int32_t n) { ZmienPare(FWykolejnice, n, NaprawUsterki); }
bool TSRK::WkMaUsterke(int32_t n) const { return CechaPary(FWykolejnice, n, Usterka); }
bool TSRK::WkMaUsterke12(int32_t n) const { return CechaPary(FWykolejnice, n, Usterka12); }
bool TSRK::WkNapedPracowal(int32_t n) const { return CechaPary(FWykolejnice, n, NapedPracowal); }
bool TSRK::WkKorbowana(int32_t n) const { return CechaPary(FWykolejnice, n, Korbowana); }
bool TSRK::WkRozpruta(int32_t n) const { return CechaPary(FWykolejnice, n, Rozpruta); }
int32_t TSRK::WkRodzajNapedu(int32_t n) const { return RodzajNapeduPary(FWykolejnice, n); }

bool TSRK::WkWPlusie(int32_t n) const {
  const int32_t m = GlownyPary(FWykolejnice, n);
  if (m < 0) return false;
  const TWykolejnica& w = FWykolejnice[m];
  return Wykryta(w, Pierwsza(w), ZadanaPierwsza(w), ZadanaDruga(w));
}

bool TSRK::WkWMinusie(int32_t n) const {
  const int32_t m = GlownyPary(FWykolejnice, n);
  if (m < 0) return false;
  const TWykolejnica& w = FWykolejnice[m];
  return Wykryta(w, Druga(w), ZadanaDruga(w), ZadanaPierwsza(w));
}

bool TSRK::WkBezKontroli(int32_t n) const {
  const int32_t m = GlownyPary(FWykolejnice, n);
  return m >= 0 && BezKontroli(FWykolejnice[m], WkWPlusie(m), WkWMinusie(m));
}

bool TSRK::WkPolozeniePlus(int32_t n) const {
  const int32_t m = GlownyPary(FWykolejnice, n);
  return m >= 0 && FWykolejnice[m].Polozenie == Pierwsza(FWykolejnice[m]);
}

bool TSRK::WkPolozenieMinus(int32_t n) const {
  const int32_t m = GlownyPary(FWykolejnice, n);
  return m >= 0 && FWykolejnice[m].Polozenie == Druga(FWykolejnice[m]);
}

bool TSRK::WkZadanyPlus(int32_t n) const {
  const int32_t m = GlownyPary(FWykolejnice, n);
  return m >= 0 && ZadanaPierwsza(FWykolejnice[m]);
}

bool TSRK::WkZadanyMinus(int32_t n) const {
  const int32_t m = GlownyPary(FWykolejnice, n);
  return m >= 0 && ZadanaDruga(FWykolejnice[m]);
}

void TSRK::WkUstawWgTypu(int32_t n) {
  const int32_t m = GlownyPary(FWykolejnice, n);
  if (m < 0 || RodzajNapedu(FWykolejnice[m].Naped) != 2) return;
  TWykolejnica& w = FWykolejnice[m];
  ZadanaDruga(w) = false;
  ZadanaPierwsza(w) = true;
}

void TSRK::UstawFlageNapedu(int32_t n) {
  if (!PozaTablica(FNapedy, n)) FNapedy[n].Flaga = true;
}

void TSRK::KasujFlageNapedu(int32_t n) {
  if (!PozaTablica(FNapedy, n)) FNapedy[n].Flaga = false;
}

// ---------------------------------------------------------------- passes of the step

namespace {
// A switch's run-time state as bytes: everything from its pair reference to its last field,
// which holds every field the report and flag passes read or write (and a few that never change
// while the simulation runs). Equal bytes give both passes the same work to do. The padding after
// the last field is left out: nothing ever writes it, so comparing it would compare whatever the
// memory held before the record.
using TSpoczynek = std::array<uint64_t, 8>;
static_assert(std::is_standard_layout_v<TZwrotnica>);
constexpr size_t OdSlow = offsetof(TZwrotnica, Para);
constexpr size_t DoSlow = offsetof(TZwrotnica, Usterka3) + sizeof(TZwrotnica::Usterka3);
constexpr size_t IleSlow = DoSlow - OdSlow;
static_assert(sizeof(TSpoczynek) >= IleSlow);
// The bytes compared are these fields with no padding between them: a field moved or added among
// them shows here before the comparison can read a byte never written. A field added after the
// last joins the list, and DoSlow ends with it.
template <auto... Pola>
constexpr size_t RozmiarPol = (sizeof(std::declval<TZwrotnica&>().*Pola) + ...);
static_assert(RozmiarPol<&TZwrotnica::Para, &TZwrotnica::CzasPrzestawienia, &TZwrotnica::Naped,
                        &TZwrotnica::LicznikPrzeciazenia, &TZwrotnica::CzasBezKontroli,
                        &TZwrotnica::CzasUstalania, &TZwrotnica::OpoznienieStartu,
                        &TZwrotnica::Warstwa, &TZwrotnica::Polozenie, &TZwrotnica::ZasiegA,
                        &TZwrotnica::ZasiegB, &TZwrotnica::PrzekorbowanieA,
                        &TZwrotnica::PrzekorbowanieB, &TZwrotnica::Kierunek, &TZwrotnica::StronaB,
                        &TZwrotnica::NaSpadku, &TZwrotnica::Czarny, &TZwrotnica::Korbowanie,
                        &TZwrotnica::Zablokowana, &TZwrotnica::NapedPracowal,
                        &TZwrotnica::Rozpruta, &TZwrotnica::Spona, &TZwrotnica::Kontrola,
                        &TZwrotnica::ZadanyPlus, &TZwrotnica::ZadanyMinus,
                        &TZwrotnica::WykrytyPlus, &TZwrotnica::WykrytyMinus,
                        &TZwrotnica::NieWykryty, &TZwrotnica::DokladniePlus,
                        &TZwrotnica::DokladnieMinus, &TZwrotnica::CzasUjemny,
                        &TZwrotnica::Usterka1, &TZwrotnica::Usterka2,
                        &TZwrotnica::Usterka3> == IleSlow);
static_assert(sizeof(TZwrotnica) - DoSlow < alignof(TZwrotnica));

const unsigned char* Slowa(const TZwrotnica& z) { return reinterpret_cast<const unsigned char*>(&z) + OdSlow; }

bool RowneSlowa(const TZwrotnica& z, const TSpoczynek& stan) {
  return std::memcmp(Slowa(z), stan.data(), IleSlow) == 0;
}

// The flag pass leaves a switch as it is: not blocked, the drive idle with no start delay and no
// overload, the undetected time at 0 with an end detected or at its top without.
bool FlagiStoja(const TZwrotnica& z) {
  return !z.Zablokowana && z.Kierunek == Bezczynny && z.OpoznienieStartu == 0 &&
         z.LicznikPrzeciazenia == 0 &&
         z.CzasBezKontroli == ((z.WykrytyPlus || z.WykrytyMinus) ? 0 : MaksBezKontroli);
}

// The switches' rest: a switch whose bytes are those its reports and flags last left unchanged
// is passed over by both (with any sub-step length: the timers then stand at 0, at the settle
// time of a blade between its ends or at the top of the undetected time). The derailers, few,
// are always worked.
struct TSpoczynekZwrotnic {
  std::vector<TSpoczynek>& stany;
  std::vector<uint8_t>& wazne;
  bool zapis;  // a sub-step of some length: the rest can be taken
  bool Trwa(int32_t i, const TZwrotnica& z) const {
    return static_cast<size_t>(i) < wazne.size() && wazne[i] && RowneSlowa(z, stany[i]);
  }
  TSpoczynek Przed(const TZwrotnica& z) const {
    TSpoczynek w{};
    std::memcpy(w.data(), Slowa(z), IleSlow);
    return w;
  }
  void Po(int32_t i, const TZwrotnica& z, const TSpoczynek& przed) {
    if (static_cast<size_t>(i) >= wazne.size()) return;
    wazne[i] = zapis && RowneSlowa(z, przed) && FlagiStoja(z);
    if (wazne[i]) stany[i] = przed;
  }
};
struct TBezSpoczynku {
  bool Trwa(int32_t, const TWykolejnica&) const { return false; }
  int Przed(const TWykolejnica&) const { return 0; }
  void Po(int32_t, const TWykolejnica&, int) {}
};

// The reports of one table's pairs, through their lower records, and their settle timers: the
// blade exactly at either end (naDokladne), then the ends detected and the lost control
// (naWykryte), each raised when it differs from what was last reported. `pola` gives the record's
// last reported values (exactly at the first end, at the second, detected at the first, at the
// second), `konce` its two end positions, `wykrycie` the ends detected (the lost control follows
// from them).
//
// `wykrycie` reads the record itself: for a pair's lower record it is what the queries ZwWPlusie
// and ZwWMinusie (WkWPlusie, WkWMinusie) answer, without looking the pair up again.
template <typename T, typename Pola, typename Konce, typename Wykrycie, typename Spoczynek>
void MeldunkiPar(TSRK* srk, std::vector<T>& tab, int32_t dt, Pola pola, Konce konce,
                 Wykrycie wykrycie, Spoczynek& spoczynek, const TOnKnM& naDokladne,
                 const TOnKn& naWykryte) {
  for (int32_t i = 0; i < static_cast<int32_t>(tab.size()); ++i) {
    const int32_t partner = PartnerPary(tab, i);
    if (partner >= 0 && partner < i) continue;
    if (spoczynek.Trwa(i, tab[i])) continue;
    const auto przed = spoczynek.Przed(tab[i]);
    T& e = tab[i];
    auto [dokladniePl, dokladnieMi, wykrytyPl, wykrytyMi] = pola(e);
    const auto [pierwszy, drugi] = konce(e);
    const bool pl = e.Polozenie == pierwszy, mi = e.Polozenie == drugi;
    if (pl != dokladniePl || mi != dokladnieMi) {
      dokladniePl = pl;
      dokladnieMi = mi;
      if (naDokladne) naDokladne(srk, i, pl, mi);
    }
    const auto [wp, wm] = wykrycie(tab[i]);
    const bool bkn = BezKontroli(tab[i], wp, wm);
    if (wp != wykrytyPl || wm != wykrytyMi || bkn != e.NieWykryty) {
      wykrytyPl = wp;
      wykrytyMi = wm;
      e.NieWykryty = bkn;
      if (naWykryte) naWykryte(srk, i, wp, wm, bkn);
    }
    e.NapedPracowal = e.Kierunek != Bezczynny && !e.Korbowanie;
    if (!pl && !mi) e.CzasUstalania = CzasUstalaniaMs;
    else e.CzasUstalania = static_cast<uint16_t>(std::max(0, e.CzasUstalania - dt));
    spoczynek.Po(i, tab[i], przed);
  }
}
}  // namespace

void TSRK::FazaMeldunkowZwrotnic(int32_t dt) {
  // The reach limits of this sub-step: what over-cranking left, narrowed by every wheel standing
  // on a branch. Nothing between the start of the sub-step and this phase reads them, and the
  // trains have all moved by now.
  for (TZwrotnica& z : FZwrotnice) {
    z.ZasiegA = z.PrzekorbowanieA;
    z.ZasiegB = z.PrzekorbowanieB;
  }
  for (const TTrain& s : FSklady)
    for (const TOs& os : s.Osie) {
      if ((os.Rodzaj != 2 && os.Rodzaj != 3) || os.Element >= FZwrotnice.size()) continue;
      TZwrotnica& z = FZwrotnice[os.Element];
      float& zasieg = os.Rodzaj == 2 ? z.ZasiegA : z.ZasiegB;
      zasieg = std::min(zasieg, os.T);
    }

  // Reports of the pairs' lower switches and derailers.
  if (FSpoczynekWazny.size() != FZwrotnice.size()) {
    FSpoczynekWazny.assign(FZwrotnice.size(), 0);
    FSpoczynekZwrotnic.resize(FZwrotnice.size());
  }
  TSpoczynekZwrotnic spoczynek{FSpoczynekZwrotnic, FSpoczynekWazny, dt > 0};
  MeldunkiPar(this, FZwrotnice, dt,
              [](TZwrotnica& z) {
                return std::tie(z.DokladniePlus, z.DokladnieMinus, z.WykrytyPlus, z.WykrytyMinus);
              },
              [](const TZwrotnica&) { return std::pair{0.0f, 1.0f}; },
              [](const TZwrotnica& z) {
                return std::pair{Wykryta(z, 0.0f, z.ZadanyPlus, z.ZadanyMinus),
                                 Wykryta(z, 1.0f, z.ZadanyMinus, z.ZadanyPlus)};
              },
              spoczynek, OnKnZwM, OnKnZw);
  TBezSpoczynku bezSpoczynku;
  MeldunkiPar(this, FWykolejnice, dt,
              [](TWykolejnica& w) {
                return std::tie(w.DokladniePierwszy, w.DokladnieDrugi, w.WykrytyPierwszy,
                                w.WykrytyDrugi);
              },
              [](const TWykolejnica& w) { return std::pair{Pierwsza(w), Druga(w)}; },
              [](const TWykolejnica& w) {
                return std::pair{Wykryta(w, Pierwsza(w), ZadanaPierwsza(w), ZadanaDruga(w)),
                                 Wykryta(w, Druga(w), ZadanaDruga(w), ZadanaPierwsza(w))};
              },
              bezSpoczynku, OnKnWkM, OnKnWk);
}

void TSRK::FazaNapedow(int32_t dt) {
  // Flags: the blocked mark of the last sub-step goes, the start delay runs only with power,
  // the drive cools down, and the time without detection counts up.
  // The power matters only to a drive running or starting: an idle one with no start delay left
  // is not asked.
  auto flagi = [&](auto& e, bool wykryta) {
    if (e.Kierunek != Bezczynny || e.OpoznienieStartu > 0) {
      const bool zasilanie = FlagaNumeru(e.Naped);
      if (e.OpoznienieStartu == 0 && e.Kierunek != Bezczynny && !e.Korbowanie && !zasilanie)
        e.OpoznienieStartu = OpoznienieRuszania;
      if (e.OpoznienieStartu > 0 && zasilanie)
        e.OpoznienieStartu = static_cast<uint8_t>(std::max(0, e.OpoznienieStartu - dt));
    }
    e.CzasBezKontroli = wykryta ? 0
                                : static_cast<uint16_t>(std::min<int32_t>(
                                      MaksBezKontroli, e.CzasBezKontroli + dt));
  };
  // A switch at rest is left as it is (see FazaMeldunkowZwrotnic).
  for (size_t i = 0; i < FZwrotnice.size(); ++i) {
    TZwrotnica& z = FZwrotnice[i];
    if (i < FSpoczynekWazny.size() && FSpoczynekWazny[i] && RowneSlowa(z, FSpoczynekZwrotnic[i])) continue;
    z.Zablokowana = false;
    flagi(z, z.WykrytyPlus || z.WykrytyMinus);
    z.LicznikPrzeciazenia = static_cast<uint16_t>(std::max(0, z.LicznikPrzeciazenia - dt));
  }
  for (TWykolejnica& w : FWykolejnice) flagi(w, w.WykrytyPierwszy || w.WykrytyDrugi);

  // Switch drives.
  for (int32_t i = 0; i < static_cast<int32_t>(FZwrotnice.size()); ++i) {
    TZwrotnica& z = FZwrotnice[i];
    if (z.Kierunek == Bezczynny) continue;
    const bool zasilanie = FlagaNumeru(z.Naped);
    // No power or a drive fault drops an electric run; a damaged blade stops any run.
    if ((!z.Korbowanie && (!zasilanie || z.Usterka1)) || z.Usterka3) {
      z.Kierunek = Bezczynny;
      if (z.NapedPracowal && OnStopZw) OnStopZw(this, i);
      continue;
    }
    const int32_t q = PartnerPary(FZwrotnice, i);
    auto ustaw = [&](float p) {
      z.Polozenie = p;
      if (q >= 0) FZwrotnice[q].Polozenie = p;
    };
    bool zablokowana = false;
    if (z.Spona) {
      zablokowana = z.Kierunek == 0 || z.Kierunek == 1;
    } else if ((z.Kierunek == 0 || z.Kierunek == 1) && (zasilanie || z.Korbowanie)) {
      const float krok = z.Korbowanie ? static_cast<float>(dt) / CzasKorbowaniaMs
                                      : KrokRuchu(dt, z.CzasPrzestawienia);
      const bool doPlusa = z.Kierunek == 0;
      const float koniec = doPlusa ? 0.0f : 1.0f;
      ustaw(doPlusa ? std::max(0.0f, z.Polozenie - krok) : std::min(1.0f, z.Polozenie + krok));
      if (OnRuchZw) OnRuchZw(this, i, z.Polozenie, false);
      if (z.Polozenie == koniec) {
        z.Kierunek = Bezczynny;
        if (z.Korbowanie && OnPrzekorbowanaZw) OnPrzekorbowanaZw(this, i);
        z.Korbowanie = false;
      }
      // Wheels on the branch the blade swings towards stop it where they stand.
      if (doPlusa) {
        const float zasieg = q >= 0 ? std::min(z.ZasiegB, FZwrotnice[q].ZasiegB) : z.ZasiegB;
        if (z.Polozenie < 1.0f - zasieg) {
          zablokowana = true;
          ustaw(1.0f - zasieg);
        }
      } else {
        const float zasieg = q >= 0 ? std::min(z.ZasiegA, FZwrotnice[q].ZasiegA) : z.ZasiegA;
        if (z.Polozenie > zasieg) {
          zablokowana = true;
          ustaw(zasieg);
        }
      }
    }
    if (zablokowana) {
      z.Zablokowana = true;
      if (OnBlokZw) OnBlokZw(this, i);
      const uint16_t przed = z.LicznikPrzeciazenia;
      z.LicznikPrzeciazenia =
          static_cast<uint16_t>(std::min<int32_t>(MaksPrzeciazenie, przed + 2 * dt));
      if (przed < ProgPrzeciazenia && z.LicznikPrzeciazenia >= ProgPrzeciazenia) {
        z.LicznikPrzeciazenia = MaksPrzeciazenie;
        if (OnPrzecZw) OnPrzecZw(this, i);
      }
    }
  }

  // Derailer drives: no clamp, no wheels in the way.
  for (int32_t i = 0; i < static_cast<int32_t>(FWykolejnice.size()); ++i) {
    TWykolejnica& w = FWykolejnice[i];
    if (w.Kierunek == Bezczynny) continue;
    const bool zasilanie = FlagaNumeru(w.Naped);
    if ((!w.Korbowanie && (!zasilanie || w.Usterka1)) || w.Usterka3) {
      w.Kierunek = Bezczynny;
      if (w.NapedPracowal && OnStopWk) OnStopWk(this, i);
      continue;
    }
    if ((w.Kierunek != 0 && w.Kierunek != 1) || !(zasilanie || w.Korbowanie)) continue;
    const float krok = w.Korbowanie ? static_cast<float>(dt) / CzasKorbowaniaMs
                                    : KrokRuchu(dt, w.CzasPrzestawienia);
    const float koniec = w.Kierunek == 0 ? 0.0f : 1.0f;
    w.Polozenie = w.Kierunek == 0 ? std::max(0.0f, w.Polozenie - krok)
                                  : std::min(1.0f, w.Polozenie + krok);
    const int32_t q = PartnerPary(FWykolejnice, i);
    if (q >= 0) FWykolejnice[q].Polozenie = w.Polozenie;
    if (OnRuchWk) OnRuchWk(this, i, w.Zamienione ? 1.0f - w.Polozenie : w.Polozenie, false);
    if (w.Polozenie == koniec) {
      w.Kierunek = Bezczynny;
      if (w.Korbowanie && OnPrzekorbowanaWk) OnPrzekorbowanaWk(this, i);
      w.Korbowanie = false;
    }
  }

  // The drive groups' current meter. A group without power takes no current.
  auto udzialZw = [&](int32_t i) {
    const TZwrotnica& z = FZwrotnice[i];
    const bool para = PartnerPary(FZwrotnice, i) >= 0, rusza = z.OpoznienieStartu > 0;
    if (z.Zablokowana) return PradZablokowanego;
    return Udzial(para ? (rusza ? 26000 : 10000) : (rusza ? 20000 : 6000), z.CzasPrzestawienia);
  };
  auto udzialWk = [&](int32_t i) {
    const TWykolejnica& w = FWykolejnice[i];
    const bool para = PartnerPary(FWykolejnice, i) >= 0, rusza = w.OpoznienieStartu > 0;
    return Udzial(para ? (rusza ? 18000 : 12000) : (rusza ? 14000 : 8000), w.CzasPrzestawienia);
  };
  auto pracuje = [](const auto& e) { return e.Kierunek != Bezczynny && !e.Korbowanie; };
  auto pradGrupy = [&](int32_t g) {
    int32_t prad = 0;
    if (!FNapedy[g].Flaga) return prad;
    for (int32_t i = 0; i < static_cast<int32_t>(FZwrotnice.size()); ++i)
      if (FZwrotnice[i].Naped == g && pracuje(FZwrotnice[i])) prad += udzialZw(i);
    for (int32_t i = 0; i < static_cast<int32_t>(FWykolejnice.size()); ++i)
      if (FWykolejnice[i].Naped == g && pracuje(FWykolejnice[i])) prad += udzialWk(i);
    return prad;
  };
  // Every group's sum in one pass over the drives; once a report's handler has run, the groups
  // after it are summed afresh, as it may have changed the drives.
  thread_local std::vector<int32_t> sumy;
  sumy.assign(FNapedy.size(), 0);
  auto grupa = [&](int16_t naped) {
    return naped >= 0 && naped < static_cast<int32_t>(FNapedy.size()) && FNapedy[naped].Flaga;
  };
  for (int32_t i = 0; i < static_cast<int32_t>(FZwrotnice.size()); ++i)
    if (pracuje(FZwrotnice[i]) && grupa(FZwrotnice[i].Naped)) sumy[FZwrotnice[i].Naped] += udzialZw(i);
  for (int32_t i = 0; i < static_cast<int32_t>(FWykolejnice.size()); ++i)
    if (pracuje(FWykolejnice[i]) && grupa(FWykolejnice[i].Naped))
      sumy[FWykolejnice[i].Naped] += udzialWk(i);
  bool zgloszono = false;
  for (int32_t g = 0; g < static_cast<int32_t>(FNapedy.size()); ++g) {
    TNaped& np = FNapedy[g];
    np.PoprzedniPrad = np.Prad;
    np.Prad = zgloszono ? pradGrupy(g) : sumy[g];
    if (np.Prad != np.PoprzedniPrad && OnZmianaPN) {
      OnZmianaPN(this, g, np.Prad);
      zgloszono = true;
    }
  }
}

}  // namespace lumo
