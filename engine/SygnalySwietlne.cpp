// Light signals: the interlocking's indication with its switching delay, the lamps composed from
// the lamp layout, burnt bulbs, the aspect the drivers read, the lamp checks for the panel and the
// block devices with their hold counters, the flash phases, and the reports of every change.
#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/Pomocnicze.h"
#include "engine/TSRK.h"
#include "platform/Czas.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"

namespace lumo {

namespace {

// The places in TSygnalSw::Flagi.
constexpr int FlZapalony = 0;  // pending indication: red and blue lamps lit
constexpr int FlF1 = 1;        // pending indication: f1 .. f8 at 1 .. 8
constexpr int FlW24 = 9;       // pending indication: W24 indicator
constexpr int FlKontrole = 10; // stored raw checks kpz, kp, kz, kvm, kv100, kv60, kv40 (10 .. 16)
constexpr int FlZastepczy = 17;  // a substitute lamp (code 9) shows
constexpr int FlSz = 18;         // substitute-signal permission
constexpr int FlZezwW24 = 19;    // W24 permission that goes with the substitute signal
// The places in TSygnalSw::Liczniki: the two flash phases, then the seven hold counters in the
// order of the stored checks.
constexpr int LiFaza1 = 0;
constexpr int LiFaza2 = 1;
constexpr int LiTrzymanie = 2;
constexpr int LiczbaTrzymanych = 7;

constexpr uint16_t BrakZrodla = 65535;

bool Poza(const std::vector<TSygnalSw>& tab, int32_t n) {
  return n < 0 || n >= static_cast<int32_t>(tab.size());
}

bool RodzinaGlowna(int typ) { return typ < 30 || (typ >= 100 && typ <= 129); }
bool RodzinaPowtarzaczy(int typ) { return (typ >= 30 && typ <= 49) || (typ >= 130 && typ <= 149); }
bool RodzinaManewrowa(int typ) { return (typ >= 50 && typ <= 59) || (typ >= 150 && typ <= 159); }
// Types whose lamps the panel and the block devices check.
bool MaKontrole(int typ) { return typ < 60 || (typ >= 100 && typ <= 160); }
// Types whose every lamp goes dark for its 500 ms when any lamp changes.
bool CalaTablica(int typ) { return typ == 81 || typ == 82 || typ == 181 || typ == 182; }
bool TypToP(int typ) {
  return typ == 61 || typ == 62 || typ == 71 || typ == 72 || typ == 161 || typ == 162 ||
         typ == 171 || typ == 172;
}

// Where the lamps of the lamp layout are: one character per lamp from the top ("z" green, "p"
// orange, "c" red, "b" white, "n" blue); after "-" the lower group ("z" green stripe, "p" orange
// stripe, "w" W24 indicator). Only the first nine lamps exist.
struct TRozkladLamp {
  int Z = -1, P = -1, P2 = -1, C = -1, B = -1, N = -1;
  int PasZ = -1, PasP = -1, W = -1;
  int LiczbaP = 0;
};

TRozkladLamp CzytajRozklad(const std::string& lampy) {
  TRozkladLamp r;
  bool dolna = false;
  int i = 0;
  for (char ch : lampy) {
    if (ch == '-') {
      dolna = true;
      continue;
    }
    if (i < 9) {
      auto pierwsza = [i](int& miejsce) {
        if (miejsce < 0) miejsce = i;
      };
      if (ch == 'w') pierwsza(r.W);
      else if (dolna && ch == 'z') pierwsza(r.PasZ);
      else if (dolna && ch == 'p') pierwsza(r.PasP);
      else if (!dolna) {
        switch (ch) {
          case 'z': pierwsza(r.Z); break;
          case 'c': pierwsza(r.C); break;
          case 'b': pierwsza(r.B); break;
          case 'n': pierwsza(r.N); break;
          case 'p':
            ++r.LiczbaP;
            if (r.P < 0) r.P = i;
            else if (r.P2 < 0) r.P2 = i;
            break;
          default: break;
        }
      }
    }
    ++i;
  }
  return r;
}

char LiteraLampy(uint8_t kod) {
  switch (kod) {
    case 1: return 'C';
    case 2: return 'c';
    case 3: return 'Z';
    case 4: return 'z';
    case 5: return 'P';
    case 6: return 'p';
    case 7: return 'N';
    case 8: return 'B';
    case 11: case 12: case 13: case 14: return 'k';
    default: return 0;
  }
}

bool Jeden(const std::string& s, std::initializer_list<const char*> lista) {
  for (const char* e : lista)
    if (s == e) return true;
  return false;
}

// What the shown lamps mean to a driver.
struct TObraz {
  std::string Litery;
  int32_t Predkosc = 0;
  bool Zastepczy = false;  // a substitute lamp shows
  bool Kvm = false, Kv100 = false, Kv60 = false, Kv40 = false;
};

TObraz Obraz(const TSygnalSw& s) {
  TObraz o;
  for (uint8_t k : s.KodyLamp) {
    if (const char l = LiteraLampy(k)) o.Litery += l;
    if (k == 9) o.Zastepczy = true;
  }
  const int typ = s.Typ;
  const int dziesiatki = (typ % 100) / 10;
  const std::string& l = o.Litery;
  if (dziesiatki < 3) {
    if (Jeden(l, {"Z", "z", "P", "p"}) || (l == "PZ" && typ >= 10 && typ <= 19)) {
      // A negative own speed only marks the slower substitute signal; proceed is at its size.
      o.Predkosc = static_cast<int32_t>(std::min<int64_t>(Round(std::fabs(s.Predkosc)), 65535));
      o.Kvm = true;
    } else if (Jeden(l, {"ZP", "zP", "PP", "pP", "ZZ", "PZ"})) {
      o.Predkosc = 40;
      o.Kv40 = true;
    } else if (Jeden(l, {"ZPP", "zPP", "PPP", "pPP"})) {
      o.Predkosc = 60;
      o.Kv60 = true;
    } else if (Jeden(l, {"ZPZ", "zPZ", "PPZ", "pPZ"})) {
      o.Predkosc = 100;
      o.Kv100 = true;
    } else if (Jeden(l, {"B", "CB"})) {
      o.Predkosc = 820;
    } else if (l == "Cc") {
      o.Predkosc = 1000;
    } else if (l == "k") {
      o.Predkosc = 390;
    } else {
      o.Predkosc = 0;
    }
  } else if (dziesiatki == 5) {
    o.Predkosc = l == "B" ? 820 : 800;
  } else {
    // Repeaters and the further families give a driver no speed to take.
    o.Predkosc = 65535;
  }
  if (o.Zastepczy) o.Predkosc = s.Predkosc < 0.0f ? 20 : 40;
  return o;
}

// The checks as reported: the stored ones held by their counters, the others from the lamps.
TSRK::TKontroleSw Kontrole(const TSygnalSw& s) {
  TSRK::TKontroleSw k;
  if (!MaKontrole(s.Typ)) return k;
  auto trzymana = [&s](int i) {
    return s.Flagi[FlKontrole + i] || s.Liczniki[LiTrzymanie + i] > 0;
  };
  std::string litery;
  for (uint8_t kod : s.KodyLamp) {
    if (kod == 1 || kod == 2 || kod == 7) k.kcn = true;
    if (kod == 8) k.kb = true;
    if (kod == 9) k.ksz = true;
    if (kod == 10) k.kw24 = true;
    if (kod > 10) k.kwz = true;
    if (const char l = LiteraLampy(kod)) litery += l;
  }
  k.ko = RodzinaPowtarzaczy(s.Typ) && Jeden(litery, {"P", "PB", "BP"});
  k.kpz = trzymana(0);
  k.kp = trzymana(1);
  k.kz = trzymana(2);
  k.kvm = trzymana(3);
  k.kv100 = trzymana(4);
  k.kv60 = trzymana(5);
  k.kv40 = trzymana(6);
  return k;
}

// The flash phase from a source, or from the simulated clock's millisecond plus 500.
// A timer of the signal runs: the step has something to count down.
bool Odlicza(const TSygnalSw& s) {
  if (s.Opoznienie > 0) return true;
  for (uint16_t t : s.CzasyLamp)
    if (t != 0) return true;
  for (int k = 0; k < LiczbaTrzymanych; ++k)
    if (s.Liczniki[LiTrzymanie + k] != 0 && !s.Flagi[FlKontrole + k]) return true;
  return false;
}

size_t SlowaBitow(size_t n) { return (n + 63) / 64; }
uint64_t Bit(size_t n) { return uint64_t{1} << (n % 64); }

uint16_t Faza(int32_t zrodlo, double czas, bool zawijajOd1000) {
  if (static_cast<uint16_t>(zrodlo) != BrakZrodla) return static_cast<uint16_t>(zrodlo);
  int32_t f = MsDoby(czas) % 1000 + 500;
  if (zawijajOd1000 ? f >= 1000 : f > 1000) f -= 1000;
  return static_cast<uint16_t>(f);
}

// The nine lamp codes an indication lights on a signal's lamp layout.
std::array<int32_t, 9> LampyWskazania(const TSygnalSw& s, bool zapalony, bool f1, bool f2, bool f3,
                                      bool f4, bool f5, bool f6, bool f7, bool f8, bool f9,
                                      bool w24) {
  const TRozkladLamp r = CzytajRozklad(s.Lampy);
  std::array<int32_t, 9> k{};
  auto ustaw = [&k](int i, int32_t kod) {
    if (i >= 0 && i < 9) k[i] = kod;
  };

  // The main lamp: green when the next signal shows proceed, green flashing when it shows 100,
  // orange flashing when it is restricted, else orange.
  int gl = -1;
  int32_t glKod = 0;
  if (f5 && r.Z >= 0) {
    gl = r.Z;
    glKod = 3;
  } else if (f6 && r.Z >= 0) {
    gl = r.Z;
    glKod = 4;
  } else if (f7 && r.P >= 0) {
    gl = r.P;
    glKod = 6;
  } else if (r.P >= 0) {
    gl = r.P;
    glKod = 5;
  }

  if (r.N < 0 || r.B >= 0) {
    if (r.N >= 0 && r.B >= 0) {
      if (f8) ustaw(r.B, 8);
      else if (zapalony) ustaw(r.N, 7);
    } else if (r.C < 0 && r.P >= 0) {
      // A repeater: its main lamp, the orange only when lit, and its white lamp always.
      if (gl >= 0 && (zapalony || glKod == 3 || glKod == 4)) ustaw(gl, glKod);
      ustaw(r.B, 8);
    } else if (r.C < 0 && r.P < 0 && r.B >= 0) {
      const int t = s.Typ;
      if ((t >= 40 && t <= 49) || (t >= 140 && t <= 149)) ustaw(r.B, 8);
      else if (f9) ustaw(r.B, 9);
    } else if (r.C >= 0 && r.Z < 0 && r.P < 0) {
      if (f9) ustaw(r.B, 9);
      else if (f8) ustaw(r.B, 8);
      if (zapalony && !(f8 && r.B >= 0)) ustaw(r.C, 1);
    } else if (r.C >= 0) {
      if (f8 && r.B >= 0) {
        ustaw(r.B, 8);
      } else {
        bool czerwony = false;
        if (f1) {
          if (gl >= 0) ustaw(gl, glKod);
          else czerwony = true;
        } else if (f2) {
          // The lower orange; a layout with a single orange lamp uses that one.
          const int p = r.P2 >= 0 ? r.P2 : (r.LiczbaP == 1 ? r.P : -1);
          if (r.PasZ >= 0 && p >= 0 && gl >= 0) {
            ustaw(r.PasZ, 3);
            ustaw(p, 5);
            ustaw(gl, glKod);
          } else {
            czerwony = true;
          }
        } else if (f3) {
          if (r.PasP >= 0 && r.P2 >= 0 && gl >= 0) {
            ustaw(r.PasP, 5);
            ustaw(r.P2, 5);
            ustaw(gl, glKod);
          } else {
            czerwony = true;
          }
        } else if (f4) {
          if (r.P2 >= 0 && gl >= 0) {
            ustaw(r.P2, 5);
            ustaw(gl, glKod);
          } else {
            czerwony = true;
          }
        } else {
          czerwony = true;
        }
        if (czerwony && zapalony) ustaw(r.C, 1);
      }
      if (f9) ustaw(r.B, 9);
    }
  } else if (zapalony) {
    ustaw(r.N, 7);
  }
  if (r.W >= 0) ustaw(r.W, w24 ? 10 : 0);
  return k;
}

// The lamps of the signal's pending indication, as its delay leaves them when it runs out.
std::array<int32_t, 9> LampyPolecenia(const TSygnalSw& s) {
  const auto& f = s.Flagi;
  return LampyWskazania(s, f[FlZapalony], f[FlF1], f[FlF1 + 1], f[FlF1 + 2], f[FlF1 + 3],
                        f[FlF1 + 4], f[FlF1 + 5], f[FlF1 + 6], f[FlF1 + 7], f[FlSz],
                        f[FlW24] || f[FlZezwW24]);
}

}  // namespace

void TSRK::UstawParametrySw(int32_t n, bool zapalony, bool f1, bool f2, bool f3, bool f4, bool f5,
                            bool f6, bool f7, bool f8, bool w24, int32_t opoznienie,
                            int32_t zrodlo1) {
  if (Poza(FSygnalySw, n)) return;
  TSygnalSw& s = FSygnalySw[n];
  const bool nowe[10] = {zapalony, f1, f2, f3, f4, f5, f6, f7, f8, w24};
  bool takieSame = static_cast<uint16_t>(s.Powiazania[0]) == static_cast<uint16_t>(zrodlo1);
  for (int i = 0; i < 10; ++i) takieSame = takieSame && s.Flagi[FlZapalony + i] == nowe[i];
  if (takieSame) return;
  for (int i = 0; i < 10; ++i) s.Flagi[FlZapalony + i] = nowe[i];
  s.Powiazania[0] = static_cast<int16_t>(zrodlo1);
  s.Opoznienie = std::max(1, opoznienie);
  OznaczOdliczanieSw(static_cast<size_t>(n));
}

void TSRK::UstawZezwolenieSw(int32_t n, bool sz, bool w24, int32_t zrodlo2) {
  if (Poza(FSygnalySw, n)) return;
  TSygnalSw& s = FSygnalySw[n];
  s.Flagi[FlSz] = sz;
  s.Flagi[FlZezwW24] = w24;
  s.Powiazania[1] = static_cast<int16_t>(zrodlo2);
  s.Opoznienie = 1;
  OznaczOdliczanieSw(static_cast<size_t>(n));
}

void TSRK::UstawSygnalSw(int32_t n, bool zapalony, bool f1, bool f2, bool f3, bool f4, bool f5,
                         bool f6, bool f7, bool f8, bool f9, bool w24) {
  if (Poza(FSygnalySw, n)) return;
  const TSygnalSw& s = FSygnalySw[n];
  UstawWskazanieSw(n, LampyWskazania(s, zapalony, f1, f2, f3, f4, f5, f6, f7, f8, f9, w24),
                   s.Powiazania[0], s.Powiazania[1]);
}

void TSRK::UstawWskazanieSw(int32_t n, const std::array<int32_t, 9>& kody, int32_t zrodlo1,
                            int32_t zrodlo2) {
  if (Poza(FSygnalySw, n)) return;
  TSygnalSw& s = FSygnalySw[n];
  // A flashing lamp that stays lit through the change keeps its phase.
  bool migalo = false, migalo9 = false;
  for (uint8_t k : s.FlagiLamp) {
    migalo = migalo || k == 2 || k == 4 || k == 6;
    migalo9 = migalo9 || k == 9;
  }
  if (!migalo) s.Liczniki[LiFaza1] = Faza(zrodlo1, FCzas, false);
  if (!migalo9) s.Liczniki[LiFaza2] = Faza(zrodlo2, FCzas, true);
  for (int i = 0; i < 9; ++i)
    if (kody[i] != -1) s.FlagiLamp[i] = static_cast<uint8_t>(std::clamp(kody[i], 0, 255));
  OdswiezSygnalSw(n, false);
}

void TSRK::OdswiezSygnalSw(int32_t n, bool wymus) {
  if (Poza(FSygnalySw, n)) return;
  TSygnalSw& s = FSygnalySw[n];
  const std::array<uint8_t, 9>& ustawione = s.FlagiLamp;
  std::array<uint8_t, 9> nowe = ustawione;
  const int typ = s.Typ;

  // A burnt bulb of a proceed lamp puts the signal at its most restrictive aspect.
  auto zastap = [&](auto wyzwala, int miejsce, uint8_t kod) {
    bool wyzwalacz = false;
    for (int i = 0; i < 9; ++i) wyzwalacz = wyzwalacz || (s.Przepalone[i] && wyzwala(ustawione[i]));
    if (!wyzwalacz) return;
    for (int i = 0; i < 9; ++i)
      if (wyzwala(ustawione[i])) nowe[i] = 0;
    if (miejsce >= 0 && miejsce < 9) nowe[miejsce] = kod;
  };
  const TRozkladLamp r = CzytajRozklad(s.Lampy);
  if (RodzinaGlowna(typ)) {
    zastap([](uint8_t k) { return (k >= 3 && k <= 6) || k == 8 || (k >= 10 && k <= 14); }, r.C, 1);
    // A substitute signal that needs the W24 indicator cannot be shown without it.
    bool w24Przepalona = false;
    for (int i = 0; i < 9; ++i) w24Przepalona = w24Przepalona || (s.Przepalone[i] && ustawione[i] == 10);
    if (w24Przepalona && s.Flagi[FlZezwW24])
      for (int i = 0; i < 9; ++i)
        if (ustawione[i] == 9) nowe[i] = 0;
  } else if (RodzinaPowtarzaczy(typ)) {
    zastap([](uint8_t k) { return k == 3 || k == 4 || k == 6; }, r.P, 5);
  } else if (RodzinaManewrowa(typ)) {
    zastap([](uint8_t k) { return k == 8; }, r.N, 7);
  }
  // A burnt bulb gives no light, whatever it was to show.
  for (int i = 0; i < 9; ++i)
    if (s.Przepalone[i]) nowe[i] = 0;

  bool zmiana = false;
  for (int i = 0; i < 9; ++i) zmiana = zmiana || nowe[i] != s.KodyLamp[i];
  for (int i = 0; i < 9; ++i)
    if (CalaTablica(typ) ? zmiana : nowe[i] != s.KodyLamp[i]) s.CzasyLamp[i] = CzasLampy;
  s.KodyLamp = nowe;

  const TObraz o = Obraz(s);
  s.PredkoscObrazu = static_cast<uint16_t>(o.Predkosc);
  s.Flagi[FlZastepczy] = o.Zastepczy;
  bool surowe[LiczbaTrzymanych] = {};
  if (MaKontrole(typ)) {
    bool kpz = false;
    for (uint8_t k : nowe) kpz = kpz || (k >= 3 && k <= 6);
    if (RodzinaPowtarzaczy(typ) && Jeden(o.Litery, {"P", "PB", "BP"})) kpz = false;
    surowe[0] = kpz;
    surowe[1] = Jeden(o.Litery, {"P", "p"});
    surowe[2] = Jeden(o.Litery, {"Z", "z"});
    surowe[3] = o.Kvm;
    surowe[4] = o.Kv100;
    surowe[5] = o.Kv60;
    surowe[6] = o.Kv40;
  }
  for (int i = 0; i < LiczbaTrzymanych; ++i) {
    s.Flagi[FlKontrole + i] = surowe[i];
    // The panel and the block devices see a check for a while after its condition ends.
    if (OpKnSygn && RodzinaGlowna(typ) && surowe[i]) s.Liczniki[LiTrzymanie + i] = CzasTrzymania;
  }
  if (Odlicza(s)) OznaczOdliczanieSw(static_cast<size_t>(n));

  if (!zmiana && !wymus) return;
  if (TypToP(typ)) {
    const std::array<uint8_t, 9>& k = s.KodyLamp;
    const bool osp1 = k[0] == 0 && k[1] == 0 && k[2] == 5 && k[3] == 5;
    const bool osp2 = k[0] == 8 && k[1] == 8 && k[2] == 0 && k[3] == 0;
    if (OnKnSygnToP) OnKnSygnToP(this, n, osp1, osp2);
  } else if (CalaTablica(typ)) {
    const std::array<uint8_t, 9>& k = s.KodyLamp;
    if (OnKnSygnTr)
      OnKnSygnTr(this, n, k[0] == 8, k[1] == 8, k[2] == 8, k[3] == 8, k[4] == 8, k[5] == 8,
                 k[6] == 8, k[2] == 9, k[3] == 9, k[4] == 9);
  } else if (OnKnSygnSw) {
    const TKontroleSw k = Kontrole(s);
    OnKnSygnSw(this, n, k.kcn, k.ko, k.kpz, k.kp, k.kz, k.kb, k.ksz, k.kw24, k.kwz, k.kvm, k.kv100,
               k.kv60, k.kv40);
  }
}

int32_t TSRK::ObrazSygnaluSw(int32_t n, std::string& obraz) const {
  obraz.clear();
  if (Poza(FSygnalySw, n)) return 0;
  const TObraz o = Obraz(FSygnalySw[n]);
  obraz = o.Litery;
  return o.Predkosc;
}

void TSRK::PrzepalZarowke(int32_t n, int32_t k) {
  if (Poza(FSygnalySw, n) || k < -1 || k > 8) return;
  TSygnalSw& s = FSygnalySw[n];
  if (k == -1) {
    const int typ = s.Typ;
    int32_t m;
    if ((typ >= 60 && typ <= 79) || (typ >= 160 && typ <= 179)) {
      m = 4;
    } else if ((typ >= 80 && typ <= 99) || typ >= 180) {
      m = 7;
    } else {
      m = static_cast<int32_t>(s.Lampy.size());
      if (s.Lampy.find('-') != std::string::npos) --m;
    }
    // The draw stays among the nine lamps a signal has.
    k = Random(std::clamp(m, 0, 9));
  }
  s.Przepalone[k] = true;
  OdswiezSygnalSw(n, false);
}

bool TSRK::JestPrzepalonaZarowka(int32_t n) const {
  if (Poza(FSygnalySw, n)) return false;
  for (bool p : FSygnalySw[n].Przepalone)
    if (p) return true;
  return false;
}

void TSRK::NaprawZarowki(int32_t n) {
  if (Poza(FSygnalySw, n)) return;
  FSygnalySw[n].Przepalone.fill(false);
  OdswiezSygnalSw(n, false);
}

void TSRK::LampySygnaluSw(int32_t n, std::array<uint8_t, 9>& kody, TKontroleSw& kontrole) const {
  kody.fill(0);
  kontrole = {};
  if (Poza(FSygnalySw, n)) return;
  kody = FSygnalySw[n].KodyLamp;
  kontrole = Kontrole(FSygnalySw[n]);
}

bool TSRK::SygnalKc(int32_t n) const {
  if (Poza(FSygnalySw, n) || !MaKontrole(FSygnalySw[n].Typ)) return false;
  for (uint8_t k : FSygnalySw[n].KodyLamp)
    if (k == 1 || k == 2) return true;
  return false;
}

bool TSRK::SygnalKpz(int32_t n) const { return !Poza(FSygnalySw, n) && Kontrole(FSygnalySw[n]).kpz; }
bool TSRK::SygnalKz(int32_t n) const { return !Poza(FSygnalySw, n) && Kontrole(FSygnalySw[n]).kz; }
bool TSRK::SygnalKz2(int32_t n) const { return !Poza(FSygnalySw, n) && Kontrole(FSygnalySw[n]).kvm; }
bool TSRK::SygnalKz1(int32_t n) const {
  return !Poza(FSygnalySw, n) && Kontrole(FSygnalySw[n]).kv100;
}
bool TSRK::SygnalKzWyj(int32_t n) const {
  if (Poza(FSygnalySw, n)) return false;
  const TKontroleSw k = Kontrole(FSygnalySw[n]);
  return k.kv60 || k.kv40;
}
bool TSRK::SygnalSz(int32_t n) const { return !Poza(FSygnalySw, n) && FSygnalySw[n].Flagi[FlSz]; }
bool TSRK::SygnalSzWyj(int32_t n) const {
  return !Poza(FSygnalySw, n) && FSygnalySw[n].Flagi[FlSz] && FSygnalySw[n].Flagi[FlZezwW24];
}
bool TSRK::SygnalSzWczytany(int32_t n) const {
  const std::vector<TSygnalSw>& t = SygnalySwWczytane();
  return !Poza(t, n) && t[n].Flagi[FlSz];
}
bool TSRK::ZezwolenieW24Wczytane(int32_t n) const {
  const std::vector<TSygnalSw>& t = SygnalySwWczytane();
  return !Poza(t, n) && t[n].Flagi[FlZezwW24];
}

void TSRK::OznaczOdliczanieSw(size_t n) {
  if (FOdliczaniaSw.size() == SlowaBitow(FSygnalySw.size()) && n < FSygnalySw.size())
    FOdliczaniaSw[n / 64] |= Bit(n);
}

size_t TSRK::NastepnyOdliczajacySw(size_t n) const {
  for (size_t w = n / 64; w < FOdliczaniaSw.size(); ++w) {
    const uint64_t bity = w == n / 64 ? FOdliczaniaSw[w] & (~uint64_t{0} << (n % 64)) : FOdliczaniaSw[w];
    if (bity != 0) return std::min(FSygnalySw.size(), w * 64 + std::countr_zero(bity));
  }
  return FSygnalySw.size();
}

void TSRK::KrokSygnalowSw(int32_t dt) {
  // A signal whose timers all stand would be left as it is: only those with a running timer are
  // visited, in the table's order. A handler reached from a visit may start another signal's
  // timer: one further on is visited in this pass too, one before it in the next pass.
  if (FOdliczaniaSw.size() != SlowaBitow(FSygnalySw.size()))
    FOdliczaniaSw.assign(SlowaBitow(FSygnalySw.size()), ~uint64_t{0});
  for (size_t i = NastepnyOdliczajacySw(0); i < FSygnalySw.size(); i = NastepnyOdliczajacySw(i + 1)) {
    const int32_t n = static_cast<int32_t>(i);
    TSygnalSw& s = FSygnalySw[i];
    bool wygaslo = false;
    for (int k = 0; k < LiczbaTrzymanych; ++k) {
      uint16_t& licznik = s.Liczniki[LiTrzymanie + k];
      if (licznik == 0 || s.Flagi[FlKontrole + k]) continue;
      licznik = static_cast<uint16_t>(std::max(0, licznik - dt));
      wygaslo = wygaslo || licznik == 0;
    }
    if (wygaslo) OdswiezSygnalSw(n, true);
    for (uint16_t& t : FSygnalySw[i].CzasyLamp) t = static_cast<uint16_t>(std::max(0, t - dt));
    TSygnalSw& z = FSygnalySw[i];
    if (z.Opoznienie > 0) {
      z.Opoznienie = std::max(0, z.Opoznienie - dt);
      if (z.Opoznienie == 0) UstawWskazanieSw(n, LampyPolecenia(z), z.Powiazania[0], z.Powiazania[1]);
    }
    if (i < FSygnalySw.size() && i / 64 < FOdliczaniaSw.size() && !Odlicza(FSygnalySw[i]))
      FOdliczaniaSw[i / 64] &= ~Bit(i);
  }
}

void TSRK::UzgodnijSygnalySw() {
  for (size_t i = 0; i < FSygnalySw.size(); ++i) {
    const int32_t n = static_cast<int32_t>(i);
    const TSygnalSw& s = FSygnalySw[i];
    // A change still counting down its delay goes on and ends as it would have. With nothing
    // counting, the lamps are what the pending indication lights, as the end of its delay left
    // them; lamps that show anything else take it now, as if the delay ran out.
    if (s.Opoznienie <= 0 && LampyZeWskazania(s.Typ)) {
      const std::array<int32_t, 9> k = LampyPolecenia(s);
      if (!std::equal(k.begin(), k.end(), s.FlagiLamp.begin())) {
        UstawWskazanieSw(n, k, s.Powiazania[0], s.Powiazania[1]);
        continue;
      }
    }
    // What shows follows from the lamps and the burnt bulbs, a change counting down or not: the
    // shown codes, the aspect speed the drivers read and the checks, reported if they change.
    OdswiezSygnalSw(n, false);
  }
}

}  // namespace lumo
