// Arm and disc signals: the arm sent to its target by a neighbouring post and moved at its pace
// with the contacts it passes, the aspect a driver reads from it, and its up to three lamps with
// their checks and flash phases. Also the signal phase of the step, which works the arm signals'
// lamps, the light signals and the arm motion in this order.
#include <algorithm>
#include <cmath>

#include "engine/TSRK.h"
#include "platform/Czas.h"
#include "platform/Liczby.h"

namespace lumo {

namespace {

// The places in TSygnalKs::Bajty: the three configured lamp codes, the three shown codes and the
// three burnt-bulb flags.
constexpr int BUstawione = 0;
constexpr int BPokazane = 3;
constexpr int BPrzepalone = 6;
// The places in TSygnalKs::Bajty2: the pending indication (its code and five flags), then the
// flag of a substitute lamp (code 9) shown.
constexpr int B2Kod = 0;
constexpr int B2F1 = 1;
constexpr int B2Lampa9 = 6;

constexpr int8_t Bezczynny = -2;          // the arm's target: none, the arm stands
constexpr uint16_t CzasNaZewnatrz = 1500; // ms per unit moving away from rest
constexpr uint16_t BrakZrodla = 65535;

bool Poza(const std::vector<TSygnalKs>& tab, int32_t n) {
  return n < 0 || n >= static_cast<int32_t>(tab.size());
}

bool PiecioPolozeniowy(int typ) { return typ == 12 || typ == 13 || typ == 112 || typ == 113; }

int32_t KlasaStyku(float p) {
  if (p > 1.2f) return 2;
  if (p > 0.2f) return 1;
  if (p < -0.2f) return -1;
  return 0;
}

char LiteraLampyKs(uint8_t kod) {
  static const char litery[] = "\0CcZzPpNBbW";
  return kod >= 1 && kod <= 10 ? litery[kod] : 0;
}

std::string Litery(const TSygnalKs& s) {
  std::string l;
  for (int i = 0; i < 3; ++i)
    if (const char c = LiteraLampyKs(s.Bajty[BPokazane + i])) l += c;
  return l;
}

uint16_t Faza(int32_t zrodlo, double czas) {
  if (static_cast<uint16_t>(zrodlo) != BrakZrodla) return static_cast<uint16_t>(zrodlo);
  int32_t f = MsDoby(czas) % 1000 + 500;
  if (f > 1000) f -= 1000;
  return static_cast<uint16_t>(f);
}

// The types whose lamps an indication code and five flags light.
bool MaLampyWskazania(int typ) { return (typ >= 0 && typ <= 5) || (typ >= 100 && typ <= 105); }

// The three lamp codes an indication lights, by the signal's lamp variant.
std::array<int32_t, 3> LampyWskazaniaKs(const TSygnalKs& s, int32_t kod, bool f1, bool f2, bool f3,
                                        bool f4, bool f5) {
  std::array<int32_t, 3> l{};
  // An orange lamp: flashing for f4, steady for any other indication but stop.
  const int32_t pomaranczowa = f4 ? 6 : (kod != 0 ? 5 : 0);
  switch (Round32(s.P1)) {
    case 1: l[0] = f5 ? 10 : 0; break;
    case 2: l[0] = pomaranczowa; break;
    case 3:
      if (f2) l[0] = 3;
      else if (f3) l[0] = 4;
      else l[1] = pomaranczowa;
      break;
    case 4: l[0] = f1 ? 9 : 0; break;
    case 5:
      l[0] = f1 ? 9 : 0;
      l[1] = f5 ? 10 : 0;
      break;
    case 6:
      l[0] = f1 ? 9 : 0;
      l[1] = pomaranczowa;
      break;
    case 7:
      l[0] = f1 ? 9 : 0;
      if (f2) l[1] = 3;
      else if (f3) l[1] = 4;
      else l[2] = pomaranczowa;
      break;
    default: break;
  }
  return l;
}

// The lamps of the signal's pending indication, as its delay leaves them when it runs out.
std::array<int32_t, 3> LampyPoleceniaKs(const TSygnalKs& s) {
  const auto& b = s.Bajty2;
  return LampyWskazaniaKs(s, b[B2Kod], b[B2F1] != 0, b[B2F1 + 1] != 0, b[B2F1 + 2] != 0,
                          b[B2F1 + 3] != 0, b[B2F1 + 4] != 0);
}

}  // namespace

void TSRK::UstawKs(int32_t n, int32_t polozenie, int32_t czasRuchu) {
  if (Poza(FSygnalyKs, n)) return;
  TSygnalKs& s = FSygnalyKs[n];
  if (PiecioPolozeniowy(s.Typ)) {
    if (polozenie == -1) polozenie = Bezczynny;
    s.Cel = static_cast<int8_t>(std::clamp(polozenie, -2, 2));
  } else {
    s.Cel = static_cast<int8_t>(std::clamp(polozenie, -2, 1));
  }
  s.CzasRuchu = static_cast<uint16_t>(std::clamp(czasRuchu, 0, 65535));
}

int32_t TSRK::PolozenieKs(int32_t n) const {
  if (Poza(FSygnalyKs, n)) return -2;
  return KlasaStyku(FSygnalyKs[n].Polozenie);
}

float TSRK::KatKs(int32_t n) const {
  if (Poza(FSygnalyKs, n)) return -2.0f;
  return FSygnalyKs[n].Polozenie;
}

void TSRK::LampySygnaluKs(int32_t n, std::array<uint8_t, 3>& kody, std::string& litery, bool& ko,
                          bool& kpz, bool& ksz, bool& kw24) const {
  kody.fill(0);
  litery.clear();
  ko = kpz = ksz = kw24 = false;
  if (Poza(FSygnalyKs, n)) return;
  const TSygnalKs& s = FSygnalyKs[n];
  for (int i = 0; i < 3; ++i) kody[i] = s.Bajty[BPokazane + i];
  litery = Litery(s);
  ko = litery == "P" || litery == "bP";
  ksz = !litery.empty() && litery[0] == 'b';
  kpz = !litery.empty() && litery != "b" && litery != "bP" && litery != "P" && litery != "W";
  kw24 = litery.find('W') != std::string::npos;
}

void TSRK::UstawSygnalKs(int32_t n, int32_t kod, bool f1, bool f2, bool f3, bool f4, bool f5) {
  if (Poza(FSygnalyKs, n)) return;
  TSygnalKs& s = FSygnalyKs[n];
  if (!MaLampyWskazania(s.Typ)) return;
  // Kept where the end of a delay and the pass after a load take the lamps from, so a save loads
  // to the lamps it showed. The lamps tell only a stop (code 0) from any other code: a code past a
  // byte is kept as one that is not a stop.
  s.Bajty2[B2Kod] = kod == 0 ? 0 : static_cast<uint8_t>(std::clamp(kod, 1, 255));
  const bool flagi[] = {f1, f2, f3, f4, f5};
  for (int i = 0; i < 5; ++i) s.Bajty2[B2F1 + i] = flagi[i] ? 1 : 0;
  UstawWskazanieKs(n, LampyPoleceniaKs(s), s.Powiazania[0], s.Powiazania[1]);
}

void TSRK::UstawWskazanieKs(int32_t n, const std::array<int32_t, 3>& kody, int32_t zrodlo1,
                            int32_t zrodlo2) {
  if (Poza(FSygnalyKs, n)) return;
  TSygnalKs& s = FSygnalyKs[n];
  s.Powiazania[0] = static_cast<int16_t>(zrodlo1);
  s.Powiazania[1] = static_cast<int16_t>(zrodlo2);
  // A flashing lamp that stays lit through the change keeps its phase.
  bool migalo = false, migalo9 = false;
  for (int i = 0; i < 3; ++i) {
    const uint8_t k = s.Bajty[BUstawione + i];
    migalo = migalo || k == 4 || k == 6;
    migalo9 = migalo9 || k == 9;
  }
  if (!migalo) s.Fazy[0] = Faza(zrodlo1, FCzas);
  if (!migalo9) s.Fazy[1] = Faza(zrodlo2, FCzas);
  for (int i = 0; i < 3; ++i)
    if (kody[i] != -1) s.Bajty[BUstawione + i] = static_cast<uint8_t>(std::clamp(kody[i], 0, 255));
  OdswiezSygnalKs(n);
}

void TSRK::OdswiezSygnalKs(int32_t n) {
  if (Poza(FSygnalyKs, n)) return;
  TSygnalKs& s = FSygnalyKs[n];
  const std::string przed = Litery(s);
  for (int i = 0; i < 3; ++i) {
    const uint8_t kod = s.Bajty[BPrzepalone + i] ? 0 : s.Bajty[BUstawione + i];
    if (kod != s.Bajty[BPokazane + i]) s.CzasyLamp[i] = CzasLampy;
    s.Bajty[BPokazane + i] = kod;
  }
  StanRysunkuKs(n);
  if (Litery(s) == przed) return;
  if (OnKnSygnKsS) {
    std::array<uint8_t, 3> kody;
    std::string litery;
    bool ko, kpz, ksz, kw24;
    LampySygnaluKs(n, kody, litery, ko, kpz, ksz, kw24);
    OnKnSygnKsS(this, n, ko, kpz, ksz, kw24);
  }
}

void TSRK::StanRysunkuKs(int32_t n) {
  if (Poza(FSygnalyKs, n)) return;
  TSygnalKs& s = FSygnalyKs[n];
  const float p = s.Polozenie;
  const int typ = s.Typ;
  int32_t v;
  if (typ >= 0 && typ <= 5) {
    bool lampa9 = false;
    for (int i = 0; i < 3; ++i) lampa9 = lampa9 || s.Bajty[BPokazane + i] == 9;
    s.Bajty2[B2Lampa9] = lampa9 ? 1 : 0;
    // A negative own speed only marks the slower substitute signal; proceed is at its size.
    if (lampa9) v = s.P2 < 0.0f ? 20 : 40;
    else if (p > 0.5f) v = static_cast<int32_t>(std::min<int64_t>(Round(std::fabs(s.P2)), 65535));
    else if (p < -0.5f) v = 40;
    else v = 0;
  } else if (typ == 10) {
    v = p > 0.5f ? 820 : 0;
  } else if (typ == 11) {
    v = p > 0.5f ? 820 : 800;
  } else if (typ == 12) {
    v = p > 1.5f ? 782 : (p > 0.5f ? 781 : 780);
  } else {
    v = 65535;
  }
  s.SlowoB = static_cast<uint16_t>(v);
}

void TSRK::KrokLampSemaforow(int32_t dt) {
  for (size_t i = 0; i < FSygnalyKs.size(); ++i) {
    TSygnalKs& s = FSygnalyKs[i];
    for (uint16_t& t : s.CzasyLamp) t = static_cast<uint16_t>(std::max(0, t - dt));
    if (s.SlowoA == 0) continue;
    s.SlowoA = static_cast<uint16_t>(std::max(0, s.SlowoA - dt));
    if (s.SlowoA == 0 && MaLampyWskazania(s.Typ))
      UstawWskazanieKs(static_cast<int32_t>(i), LampyPoleceniaKs(s), s.Powiazania[0], s.Powiazania[1]);
  }
}

void TSRK::KrokRamionSemaforow(int32_t dt) {
  for (size_t i = 0; i < FSygnalyKs.size(); ++i) {
    const int32_t n = static_cast<int32_t>(i);
    TSygnalKs& s = FSygnalyKs[i];
    if (s.Cel == Bezczynny) continue;
    const int32_t klasa = KlasaStyku(s.Polozenie);
    float p = s.Polozenie;
    const float cel = s.Cel;
    // Unless the post gave a pace, the arm falls back to rest quicker the nearer it gets.
    float tempo;
    if (s.CzasRuchu != 0) tempo = s.CzasRuchu;
    else if (std::fabs(cel) < std::fabs(p)) tempo = static_cast<float>(200 + Round(400.0 * (std::fabs(p) - std::fabs(cel))));
    else tempo = CzasNaZewnatrz;
    const float krok = static_cast<float>(dt) / tempo;
    auto ku = [&p, krok](float c) {
      if (p > c) p = std::max(c, p - krok);
      else if (p < c) p = std::min(c, p + krok);
    };
    if (PiecioPolozeniowy(s.Typ)) {
      if (s.Cel == 0) p = std::max(0.0f, p - krok);
      else if (s.Cel == 1) ku(1.0f);
      else if (s.Cel == 2) p = std::min(2.0f, p + krok);
    } else {
      if (s.Cel == -1) p = std::max(-1.0f, p - krok);
      else if (s.Cel == 0) ku(0.0f);
      else if (s.Cel == 1) p = std::min(1.0f, p + krok);
    }
    s.Polozenie = p;
    if (p == cel) s.Cel = Bezczynny;
    if (OnRuchSygnKs) OnRuchSygnKs(this, n, p);
    const int32_t nowa = KlasaStyku(FSygnalyKs[i].Polozenie);
    if (nowa != klasa && OnStykRam) OnStykRam(this, n, nowa);
    StanRysunkuKs(n);
  }
}

void TSRK::UzgodnijSygnalyKs() {
  for (size_t i = 0; i < FSygnalyKs.size(); ++i) {
    const int32_t n = static_cast<int32_t>(i);
    const TSygnalKs& s = FSygnalyKs[i];
    // A change still counting down its delay goes on and ends as it would have.
    if (s.SlowoA > 0) continue;
    if (MaLampyWskazania(s.Typ)) {
      const std::array<int32_t, 3> k = LampyPoleceniaKs(s);
      bool rowne = true;
      for (int j = 0; j < 3; ++j) rowne = rowne && k[j] == s.Bajty[BUstawione + j];
      if (!rowne) {
        UstawWskazanieKs(n, k, s.Powiazania[0], s.Powiazania[1]);
        continue;
      }
    }
    // The shown lamps, and the aspect the drivers read from them and the arm.
    OdswiezSygnalKs(n);
  }
}

void TSRK::FazaSygnalow(int32_t dt) {
  KrokLampSemaforow(dt);
  KrokSygnalowSw(dt);
  KrokRamionSemaforow(dt);
}

}  // namespace lumo
