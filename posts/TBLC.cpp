#include "posts/TBLC.h"

#include <algorithm>
#include <limits>

#include "posts/Blokady.h"

namespace lumo {

namespace {

// Where an operation sends a position, and where it starts its partner at the other end.
constexpr float Odejscie = -0.999f;
constexpr float Start = 0.001f;
constexpr uint16_t OpoznienieZezwolenia = 200;  // ms between a permission and its travel
constexpr uint16_t PwlPelny = 3000;
constexpr uint16_t PwlPoSygnale = 1300;  // where the exit signal starts Pwl counting up

// The travels of one position; each answers whether it ran. The sum is formed at extended
// precision and stored as a Single, so the clamping alone brings a position to exactly 1 or 0.
bool JedzWGore(float& p, bool wolno, long double krok) {
  if (!wolno || !(p > 0.0f && p < 1.0f)) return false;
  p = static_cast<float>(std::min<long double>(p + krok, 1.0L));
  return true;
}

bool JedzWDol(float& p, bool wolno, long double krok) {
  if (!wolno || !(p < 0.0f)) return false;
  p = static_cast<float>(std::min<long double>(p + krok, 0.0L));
  return true;
}

bool Posrodku(float p) { return p > 0.0f && p < 1.0f; }

}  // namespace

TBLC::TBLC() {
  Po[1] = Poz[1] = Po[2] = 1.0f;
  Ko[1] = Poz[2] = Ko[2] = 0.0f;
  Przesuw[1] = Przesuw[2] = 1;
}

// ---- The step ------------------------------------------------------------------------------

void TBLC::Krok(int32_t dt) {
  // A device that has never reported yet takes its resting side: with Odwr the permission rests
  // at the neighbour's end.
  if (TekstKontroli1.empty() && Odwr) {
    Poz[1] = 0.0f;
    Poz[2] = 1.0f;
  }
  KasujPrzejazd();
  const TRuchy ruchy = Przesun(dt);
  OdliczOpoznienia(dt);
  LiczPwl(dt);
  std::array<bool, 3> pind{};
  pind[1] = Przesuw[1] && Dziala &&
            (Po[1] < 0 || Poz[1] < 0 || Ko[1] < 0 || Posrodku(Po[2]) || Posrodku(Poz[2]) ||
             Posrodku(Ko[2]));
  pind[2] = Przesuw[2] && Dziala &&
            (Po[2] < 0 || Poz[2] < 0 || Ko[2] < 0 || Posrodku(Po[1]) || Posrodku(Poz[1]) ||
             Posrodku(Ko[1]));
  ZglosObwS();
  ZglosKontrole(ruchy, pind);
}

void TBLC::KasujPrzejazd() {
  // The train's marks go with an end block given, or with the permission moving away from its
  // end while a train is reported arrived.
  for (int e = 1; e <= 2; ++e)
    if (Ko[e] < 0 || (Poz[e] != 0.0f && Z[e])) W[e] = Z[e] = SKP[e] = dKo[e] = 0;
}

TBLC::TRuchy TBLC::Przesun(int32_t dt) {
  const long double krok = TBlok > 0 ? dt / (1000.0L * TBlok)
                                     : std::numeric_limits<long double>::infinity();
  // End 1's positions travel up under enable 2 and back under enable 1; end 2's the reverse.
  const bool gora1 = Dziala && Przesuw[2], dol1 = Dziala && Przesuw[1];
  const bool gora2 = Dziala && Przesuw[1], dol2 = Dziala && Przesuw[2];
  TRuchy r;
  auto jedz = [&](float& p, bool gora, bool dol, bool& flaga) {
    bool ruch = JedzWGore(p, gora, krok);
    bool doZera = false;
    if (JedzWDol(p, dol, krok)) {
      ruch = true;
      doZera = p == 0.0f;
    }
    if (ruch) flaga = true;
    return doZera;
  };
  jedz(Po[1], gora1, dol1, r.A);
  // The permission handed over: the other end's starts as soon as this one's is back at 0, and
  // travels in this same step since it comes later in the order.
  if (jedz(Poz[1], gora1, dol1, r.B)) Poz[2] = Start;
  jedz(Ko[1], gora1, dol1, r.C);
  jedz(Po[2], gora2, dol2, r.C);
  if (jedz(Poz[2], gora2, dol2, r.B)) Poz[1] = Start;
  jedz(Ko[2], gora2, dol2, r.A);
  return r;
}

void TBLC::OdliczOpoznienia(int32_t dt) {
  for (int e = 1; e <= 2; ++e) {
    if (OpoznieniePoz[e] == 0) continue;
    OpoznieniePoz[e] = static_cast<uint16_t>(std::max<int64_t>(int64_t{OpoznieniePoz[e]} - dt, 0));
    if (OpoznieniePoz[e] == 0) Poz[e] = Odejscie;
  }
}

void TBLC::LiczPwl(int32_t dt) {
  for (int e = 1; e <= 2; ++e)
    if (Pwl[e] > 0 && Pwl[e] < PwlPelny)
      Pwl[e] = static_cast<uint16_t>(std::min<int64_t>(int64_t{Pwl[e]} + dt, PwlPelny));
  for (int e = 1; e <= 2; ++e) {
    const int o = Druga(e);
    if ((Po[e] == 0.0f || (Poz[e] == 0.0f && Poz[o] == 1.0f)) && !TrzymaniePwl[e] && Pwl[e] > 0 &&
        OpoznieniePoz[e] == 0)
      Pwl[e] = 0;
  }
}

void TBLC::ZglosObwS() {
  if (!OnZmObwS) return;
  const std::array<uint8_t, 4> teraz = {SprMO1(), SprMP1(), SprMO2(), SprMP2()};
  if (teraz != StanObwS || TekstKontroli1.empty()) {
    StanObwS = teraz;
    OnZmObwS(this);
  }
}

void TBLC::ZglosKontrole(const TRuchy& ruchy, const std::array<bool, 3>& pind) {
  std::array<TKontrolaBLC, 3> k{};
  std::array<std::string, 3> tekst{};
  for (int e = 1; e <= 2; ++e) {
    TKontrolaBLC& s = k[e];
    s.po = Po[e] != 1.0f;
    s.poz = Poz[e] != 1.0f;
    s.ko = Ko[e] != 0.0f;
    s.pwl = Pwl[e] == PwlPelny;
    s.pko = Z[e];
    s.dko = dKo[e];
    s.skp = SKP[e];
    s.pind = pind[e];
    s.zpo = e == 1 ? ruchy.A : ruchy.C;
    s.zpoz = ruchy.B;
    s.zko = e == 1 ? ruchy.C : ruchy.A;
    for (bool b : {s.po, s.poz, s.ko, s.pwl, s.pko, s.dko, s.skp, s.pind, s.zpo, s.zpoz, s.zko})
      DopiszWartosc(tekst[e], b);
  }
  const bool zmiana1 = tekst[1] != TekstKontroli1, zmiana2 = tekst[2] != TekstKontroli2;
  TekstKontroli1 = tekst[1];
  TekstKontroli2 = tekst[2];
  if (zmiana1 && OnKontrola1) OnKontrola1(this, k[1]);
  if (zmiana2 && OnKontrola2) OnKontrola2(this, k[2]);
}

// ---- Operations ----------------------------------------------------------------------------

void TBLC::DajPo(int e) {
  const int o = Druga(e);
  const bool sz = SprSzWyj(e) ? Pytaj(SprSzWyj(e)) : false;
  if (Po[e] == 1.0f && Poz[e] == 1.0f && Pwl[e] != 0 && !Pml[e] && !sz && OpoznieniePoz[e] == 0 &&
      Przesuw[e] && Dziala) {
    Po[e] = Odejscie;
    Ko[o] = Start;
  }
}

void TBLC::DajPoz(int e) {
  if (Poz[e] == 1.0f && Po[e] == 1.0f && Pwl[e] == 0) {
    OpoznieniePoz[e] = OpoznienieZezwolenia;
    Pwl[e] = PwlPelny;
  }
}

bool TBLC::DajKo(int e) {
  const int o = Druga(e);
  bool dany = false;
  if (SprKc(e) && SprS(e) && SprSz(e) && Ko[e] == 1.0f && Z[e]) {
    const bool bezPotwierdzenia = !SKP[e] && !PotwierdzenieKo[e] && SprdSKP(e);
    if (!bezPotwierdzenia && Pytaj(SprKc(e)) && !Pytaj(SprS(e)) && !Pytaj(SprSz(e)) && Przesuw[e] &&
        Dziala) {
      Ko[e] = Odejscie;
      Po[o] = Start;
      dany = true;
    }
  }
  // Every release needs a new press of the button.
  PotwierdzenieKo[e] = 0;
  WcisnietyKo[e] = 0;
  return dany;
}

void TBLC::SemWyj(int e, bool w) {
  if (w && Pwl[e] == 0) Pwl[e] = PwlPoSygnale;
  Pml[e] = w;
}

void TBLC::KasujPwl(int e) {
  if (Poz[e] == 1.0f) Pwl[e] = 0;
}

void TBLC::ZmObw(int e) {
  if (SprKc(e) && SprKpz(e)) {
    const bool kc = Pytaj(SprKc(e));
    const bool kpz = !kc && Pytaj(SprKpz(e));
    if (((!kc && kpz) || dKo[e]) && Poz[e] == 0.0f) W[e] = 1;
  }
  dKo[e] = 0;
}

void TBLC::UstawZ(int e) {
  if (W[e]) Z[e] = 1;
}

void TBLC::Po1() { DajPo(1); }
void TBLC::Poz1() { DajPoz(1); }
void TBLC::WcisnKo1() {
  WcisnietyKo[1] = 1;
  PotwierdzenieKo[1] = OnSprdSKP1 ? Pytaj(OnSprdSKP1) : 1;
}
void TBLC::WycKo1() {
  if (WcisnietyKo[1]) PotwierdzenieKo[1] = 1;
}
bool TBLC::Ko1() { return DajKo(1); }
void TBLC::NapnijPwl1() {
  Pwl[1] = PwlPelny;
  TrzymaniePwl[1] = 1;
}
void TBLC::PuscPwl1() { TrzymaniePwl[1] = 0; }
void TBLC::dKo1() {
  if (!Z[1] && Poz[1] == 0.0f && !W[1]) dKo[1] = 1;
}
void TBLC::BLSKP1() {
  if (W[1]) SKP[1] = 1;
}
void TBLC::SemWyj1(bool w) { SemWyj(1, w); }
void TBLC::KasujPwl1() { KasujPwl(1); }
void TBLC::ZmObw1() { ZmObw(1); }
void TBLC::UstawZ1() { UstawZ(1); }

void TBLC::Po2() { DajPo(2); }
void TBLC::Poz2() { DajPoz(2); }
bool TBLC::Ko2() { return DajKo(2); }
void TBLC::SemWyj2(bool w) { SemWyj(2, w); }
void TBLC::KasujPwl2() { KasujPwl(2); }
void TBLC::ZmObw2() { ZmObw(2); }
void TBLC::UstawZ2() { UstawZ(2); }

// ---- Queries -------------------------------------------------------------------------------

bool TBLC::SprMO(int e) const {
  return Po[e] == 1.0f && Poz[e] == 1.0f && (Pwl[e] == 0 || Pml[e]);
}
bool TBLC::SprMO1() const { return SprMO(1); }
bool TBLC::SprMP1() const { return !W[1]; }
bool TBLC::SprMO2() const { return SprMO(2); }
bool TBLC::SprMP2() const { return !W[2]; }
bool TBLC::SprMW2() const { return Po[2] == 1.0f && Ko[2] == 0.0f && Pwl[2] == 0; }
bool TBLC::SprSZ2() const { return Po[2] != 1.0f || Ko[2] != 0.0f || Pwl[2] > 0; }
bool TBLC::SprOP2() const { return Poz[2] == 1.0f; }
bool TBLC::SprMK2() const { return Ko[2] == 1.0f; }

}  // namespace lumo
