#include "posts/TEap.h"

#include <algorithm>

#include "posts/Blokady.h"

namespace lumo {

namespace {

constexpr int32_t CzasZezwolenia = 4000;  // ms the permission takes to be given
constexpr int32_t CzasBlokuKoncowego = 6500;
constexpr int32_t ProgDzwonka = 3500;  // the end block rings once as its Zp passes this
constexpr int32_t CzasDzwonka = 500;
constexpr int32_t PwlTrzymany = 3000;
constexpr int32_t PwlPoSygnale = 1700;  // where a released hold starts counting down

int32_t Odlicz(int32_t t, int32_t dt) { return static_cast<int32_t>(std::max<int64_t>(int64_t{t} - dt, 0)); }

}  // namespace

// ---- The step ------------------------------------------------------------------------------

void TEap::Krok(int32_t dt) {
  // The requests as they will stand after this step; the indications still show the old ones.
  std::array<uint8_t, 3> noweWbl = Wbl;
  for (int e = 1; e <= 2; ++e)
    if (Zwbl[e] && Dziala && Zp[Druga(e)] == 0) Zp[Druga(e)] = CzasBlokuKoncowego;
  OdliczZezwolenia(dt, noweWbl);
  OdliczBlokiKoncowe(dt);
  if (Dzwonek > 0) Dzwonek = Odlicz(Dzwonek, dt);
  for (int e = 1; e <= 2; ++e)
    if (Pwl[e] > 0 && Pwl[e] < PwlTrzymany) Pwl[e] = Odlicz(Pwl[e], dt);
  ZwolnijLzs();
  for (int e = 1; e <= 2; ++e) pWy[e] = Dp[e] && Dziala && Pml[Druga(e)];
  ZglosObwS();
  ZglosKontrole(noweWbl);
  Wbl = noweWbl;
}

void TEap::OdliczZezwolenia(int32_t dt, std::array<uint8_t, 3>& noweWbl) {
  // The giving end's Poz runs out: it gives its permission away and the asking end obtains it,
  // held, and its request drops.
  for (int e = 1; e <= 2; ++e) {
    if (Poz[e] <= 0) continue;
    const int o = Druga(e);
    Poz[e] = Odlicz(Poz[e], dt);
    if (Poz[e] == 0 && Dziala && Wbl[o] && !Wbl[e]) {
      Dp[e] = 1;
      Lzs[e] = 1;
      Pwl[o] = PwlTrzymany;
      Op[o] = 1;
      noweWbl[o] = 0;
    }
  }
}

void TEap::OdliczBlokiKoncowe(int32_t dt) {
  // Zp[e] runs after the other end's end block; when it runs out the cycle is back at rest.
  for (int e = 1; e <= 2; ++e) {
    if (Zp[e] <= 0) continue;
    const int o = Druga(e);
    if (Zp[e] > ProgDzwonka && int64_t{Zp[e]} - dt <= ProgDzwonka) Dzwonek = CzasDzwonka;
    Zp[e] = Odlicz(Zp[e], dt);
    if (Zp[e] == 0) {
      Op[e] = Dp[o] = dKo[o] = SKP[o] = Zwbl[o] = Z[o] = W[o] = Lzs[o] = 0;
      Pwl[e] = 0;
      oWbl[1] = oWbl[2] = 0;
    }
  }
}

void TEap::ZwolnijLzs() {
  // The giver's Lzs drops once the other end's exit signal is back at stop and its hold is gone;
  // a device out of order drops it at once and lets a held Pwl run.
  for (int e = 1; e <= 2; ++e) {
    const int o = Druga(e);
    if (Dp[e] && (!Dziala || (!Pml[o] && Pwl[o] != PwlTrzymany))) {
      Lzs[e] = 0;
      if (Pwl[o] == PwlTrzymany) Pwl[o] = PwlPoSygnale;
    }
  }
}

void TEap::ZglosObwS() {
  if (!OnZmObwS) return;
  const std::array<uint8_t, 4> teraz = {SprMO1(), SprMP1(), SprMO2(), SprMP2()};
  if (teraz != StanObwS || TekstKontroli1.empty()) {
    StanObwS = teraz;
    OnZmObwS(this);
  }
}

void TEap::ZglosKontrole(const std::array<uint8_t, 3>& noweWbl) {
  const bool wk = Dziala;
  std::array<TKontrolaEap, 3> k{};
  std::array<std::string, 3> tekst{};
  for (int e = 1; e <= 2; ++e) {
    const int o = Druga(e);
    TKontrolaEap& s = k[e];
    s.przb = (Dp[e] && (Lzs[e] || Zwbl[e] || (wk && oWbl[o])) && !pWy[e]) || (wk && Wbl[o]);
    s.przc = Dp[e] && (!Lzs[e] || pWy[e]) && !Zwbl[e];
    s.przp = Zwbl[e] || (wk && oWbl[o]) || (pWy[e] && Lzs[e]) || (wk && Wbl[o]);
    s.pwl = Op[e] && Pwl[e] == 0 && Zp[e] == 0;
    s.odjb = Wbl[e] || ((Op[e] || (oWbl[e] && !Dp[e])) && (Pwl[e] > 0 || Pml[e] || Zp[e] > 0));
    s.odjc = Op[e] && Pwl[e] == 0 && !Pml[e] && Zp[e] == 0;
    s.odjp = Wbl[e] || oWbl[e] || Zp[e] > 0;
    s.wbl = Wbl[e];
    s.owbl = oWbl[e];
    s.poz = Poz[e] > 0;
    s.ko = Z[e] && Zp[o] == 0;
    s.dko = dKo[e];
    s.skp = SKP[e] && Zp[o] == 0;
    s.dzw = (wk && Wbl[o] && noweWbl[o] && Poz[e] == 0) || (wk && oWbl[o] && !oWbl[e]) ||
            Zp[e] > 0 || Dzwonek > 0;
    for (bool b : {s.przb, s.przc, s.przp, s.pwl, s.odjb, s.odjc, s.odjp, s.wbl, bool(noweWbl[e]),
                   s.owbl, s.poz, s.ko, s.dko, s.skp, s.dzw})
      DopiszWartosc(tekst[e], b);
  }
  const bool zmiana1 = tekst[1] != TekstKontroli1, zmiana2 = tekst[2] != TekstKontroli2;
  TekstKontroli1 = tekst[1];
  TekstKontroli2 = tekst[2];
  if (zmiana1 && OnKontrola1) OnKontrola1(this, k[1]);
  if (zmiana2 && OnKontrola2) OnKontrola2(this, k[2]);
}

// ---- Operations ----------------------------------------------------------------------------

bool TEap::ProsWbl(int e) {
  const int o = Druga(e);
  // One permission cycle at a time.
  if (Dp[e] || Op[e] || (Dziala && Wbl[o])) return false;
  if (oWbl[e] || Wbl[e]) return false;
  Wbl[e] = 1;
  return Dziala;
}

bool TEap::OdwolajWbl(int e) {
  const int o = Druga(e);
  bool odwolane = false;
  if (!Dp[e] && !Op[e]) {  // a request not yet answered
    Wbl[e] = 0;
    odwolane = true;
  }
  if (Op[e] && Pwl[e] == PwlTrzymany && !oWbl[e]) {  // a permission obtained and not used
    oWbl[e] = 1;
    Op[e] = 0;
    odwolane = true;
  }
  if (Dp[e] && Dziala && oWbl[o]) {  // the other end gave back the permission we gave
    oWbl[e] = 1;
    Zwbl[e] = 1;
  }
  return odwolane && Dziala;
}

void TEap::DajPoz(int e) {
  if (Dziala && Wbl[Druga(e)] && !Wbl[e] && Poz[e] == 0) Poz[e] = CzasZezwolenia;
}

bool TEap::DajKo(int e) {
  // The keeper's confirmation is asked before anything else is looked at.
  const bool d = SprdSKP(e) ? Pytaj(SprdSKP(e)) : true;
  if (!SprKc(e) || !SprS(e) || !SprSz(e) || !Dp[e] || !Z[e]) return false;
  if (!SKP[e] && !d) return false;
  if (!Pytaj(SprKc(e)) || Pytaj(SprS(e)) || Pytaj(SprSz(e))) return false;
  Zwbl[e] = 1;
  return true;
}

void TEap::SemWyj(int e, bool w) {
  if (w && Op[e] && Pwl[e] == PwlTrzymany) Pwl[e] = PwlPoSygnale;
  Pml[e] = w;
}

void TEap::ZmObw(int e) {
  if (SprKc(e) && SprKpz(e)) {
    const bool kc = Pytaj(SprKc(e));
    const bool kpz = !kc && Pytaj(SprKpz(e));
    if (((!kc && kpz) || dKo[e]) && Dp[e]) W[e] = 1;
  }
  dKo[e] = 0;
}

void TEap::UstawZ(int e) {
  if (W[e]) Z[e] = 1;
}

bool TEap::Wbl1() { return ProsWbl(1); }
bool TEap::oWbl1() { return OdwolajWbl(1); }
void TEap::Poz1() { DajPoz(1); }
bool TEap::Ko1() { return DajKo(1); }
void TEap::KasujPwl1() {
  if (Op[1] && Pwl[1] == PwlTrzymany) Pwl[1] = 0;
}
void TEap::dKo1() {
  if (!Z[1] && Dp[1] && !W[1]) dKo[1] = 1;
}
void TEap::BLSKP1() {
  if (W[1]) SKP[1] = 1;
}
void TEap::SemWyj1(bool w) { SemWyj(1, w); }
void TEap::ZmObw1() { ZmObw(1); }
void TEap::UstawZ1() { UstawZ(1); }

bool TEap::Wbl2() { return ProsWbl(2); }
bool TEap::oWbl2() { return OdwolajWbl(2); }
void TEap::Poz2() { DajPoz(2); }
bool TEap::Ko2() { return DajKo(2); }
void TEap::SemWyj2(bool w) { SemWyj(2, w); }
void TEap::ZmObw2() { ZmObw(2); }
void TEap::UstawZ2() { UstawZ(2); }

// ---- Queries -------------------------------------------------------------------------------

bool TEap::SprMO(int e) const { return Op[e] && (Pwl[e] == PwlTrzymany || Pml[e]); }
bool TEap::SprMO1() const { return SprMO(1); }
bool TEap::SprMP1() const { return !W[1]; }
bool TEap::SprMO2() const { return SprMO(2); }
bool TEap::SprMP2() const { return !W[2]; }
bool TEap::SprMW2() const { return !Dp[2] && !Op[2]; }
bool TEap::SprSZ2() const { return (Op[2] && Pwl[2] < PwlTrzymany) || (Dp[2] && !Lzs[2]); }
bool TEap::SprOP2() const { return Op[2]; }

}  // namespace lumo
