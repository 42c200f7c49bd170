#pragma once
// The west throat of a small station with every kind of trackside device, its signals showing
// different aspects, its booms down or moving and its crossings flashing; or the same dressing of
// the built-in layout around its west exit signals. Shared by the pictures of the plan view.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "planview/Silnik.h"
#include "platform/Czas.h"

namespace lumo::testy {

// The west throat of a small station: two lines from the west with a level crossing, the
// distant, entry and repeater signals, two switches into four station tracks, exit and shunting
// signals, a gantry over the tracks, a siding with a pair of derailers, signs and a sensor.
inline const char* const Glowica[] = {
    "track -330 0 -280 0 -230 0 -180 0 -1 -1 0 1",       // 0: line from the west
    "track -330 10 -276.67 10 -223.33 10 -170 10 -1 -1 0 1",  // 1: second line
    "switch 1 -180 0 -173.33 0 -166.67 0 -160 0 -166.67 -5 -160 -5 -1 -1 3000 -1 0 1",
    "switch 2 -170 10 -163.33 10 -156.67 10 -150 10 -156.67 5 -150 5 -1 -1 3000 -1 0 1",
    "track -160 0 -106.67 0 -53.33 0 0 0 -1 -1 0 1",      // 2: track 1a
    "track -160 -5 -106.67 -5 -53.33 -5 0 -5 -1 -1 0 1",  // 3: track 3
    "track -150 10 -100 10 -50 10 0 10 -1 -1 0 1",        // 4: track 2a
    "track -150 5 -100 5 -50 5 0 5 -1 -1 0 1",            // 5: track 4
    "track -170 -15 -133.33 -15 -96.67 -15 -60 -15 -1 -1 0 1",  // 6: siding
    "polygon 4 -277 -30 -263 -30 -263 40 -277 40 10526880 12632256 -1 0",  // the road
    "polygon 4 -150 1.5 -20 1.5 -20 3.5 -150 3.5 0 14737632 0 0",        // a platform
    "gantry -112 -18 0 1 32 2 0",
    // Arm and disc signals: distant disc with wing, entry arm signal, an arm on the gantry.
    "signalm ToA 0 0.2 0 3 0 7 0 0",
    "signalm A 0 0.7667 0 3 0 3 5 0",
    "signalm Tm1 2 0.3125 0 18 0 4 4 0",
    // Light signals: repeater, entry, route indicator, exits, shunting, gantry, seven-dot, crossed.
    "signall ToB 1 0.1875 0 3 0 32 zp 100",
    "signall B 1 0.8125 0 3 0 2 zpcpb-pw 100",
    "signall WskB 1 0.95 0 3 0 61 4 100",
    "signall E 2 0.125 1 3 0 2 zpcb-w 100",
    "signall D3 3 0.15625 1 3 0 3 zcb-w 100",
    "signall F 4 0.1 1 3 0 2 zpcb-w 100",
    "signall Tm2 5 0.0667 1 2.5 0 57 nb 100",
    "signall G1 5 0.2667 0 23 0 16 zpc-zpw 100",
    "signall Tr1 2 0.4375 0 3 0 81 6 100",
    "signall X 3 0.375 0 -3 0 102 zpcpb 100",
    "signall Tm3 6 0.4545 0 2.5 0 57 nbnb-w 100",
    // Derailers, signs, a sensor, the crossing's barriers and road signals.
    "derailer wk1 3 0.0625 0 0 0 -1 3000 -1",
    "derailer wk11 6 0.1818 0 2 0 8 3000 -1",  // partner filled in below
    "sign 0 0.9 0 3 0 0 0",
    "sign 3 0.25 0 -3 1 0 0",
    "sign 4 0.4 0 0 2 0 0",
    "sensor 0 0.6 0 1",
    "barrier RG1 -279 -6 1.5708 9 8000 0",
    "barrier RG2 -261 16 -1.5708 9 8000 0",
    "signalr SD1 -284 -15 1.5708 1 0 60",
    "signalr SD2 -256 25 -1.5708 2 0 60",
};

// Aspects set straight into the engine's lamp codes, by the letters of the lamp layout: lamps
// are numbered by their letters, the "-" not counted.
enum class TObraz { Stoj, Wolna, Sto, Zastepczy, Manewr };

inline void UstawObraz(TSygnalSw& s, TObraz o) {
  s.KodyLamp.fill(0);
  s.CzasyLamp = {};
  if (s.Typ == 61 || s.Typ == 62 || s.Typ == 71 || s.Typ == 72) {
    s.KodyLamp[0] = 8, s.KodyLamp[1] = 8, s.KodyLamp[2] = 5;
    return;
  }
  if (s.Typ == 81 || s.Typ == 82) {
    for (int j : {0, 1, 3, 5}) s.KodyLamp[j] = 8;
    return;
  }
  std::string l = s.Lampy;
  const size_t kreska = l.find('-');
  const std::string gora = l.substr(0, kreska), dol = kreska == std::string::npos ? "" : l.substr(kreska + 1);
  auto gdzie = [&](char c, int ktora = 0) -> int {
    for (size_t i = 0; i < gora.size(); ++i)
      if (gora[i] == c && ktora-- == 0) return int(i);
    return -1;
  };
  auto ustaw = [&](int j, int kod) {
    if (j >= 0 && j < 9) s.KodyLamp[j] = uint8_t(kod);
  };
  auto dolna = [&](char c) -> int {
    const size_t i = dol.find(c);
    return i == std::string::npos ? -1 : int(gora.size() + i);
  };
  switch (o) {
    case TObraz::Stoj: ustaw(gdzie('c') >= 0 ? gdzie('c') : gdzie('n'), gdzie('c') >= 0 ? 1 : 7); break;
    case TObraz::Wolna: ustaw(gdzie('z') >= 0 ? gdzie('z') : gdzie('p'), gdzie('z') >= 0 ? 3 : 6); break;
    case TObraz::Sto:
      ustaw(gdzie('z'), 4);
      ustaw(gdzie('p', 1) >= 0 ? gdzie('p', 1) : gdzie('p'), 5);
      ustaw(dolna('z') >= 0 ? dolna('z') : dolna('p'), dolna('z') >= 0 ? 3 : 5);
      ustaw(dolna('w'), 10);
      break;
    case TObraz::Zastepczy:
      ustaw(gdzie('c'), 1);
      ustaw(gdzie('b'), 9);
      ustaw(dolna('w'), 10);
      break;
    case TObraz::Manewr: ustaw(gdzie('b') >= 0 ? gdzie('b') : gdzie('n'), gdzie('b') >= 0 ? 8 : 7); break;
  }
}

// The built-in layout's text from data/, empty when it is not there.
inline std::vector<std::string> LinieUkladuWbudowanego() {
  std::ifstream f(std::string(LUMO_DATA_DIR) + "/UTR.txt");
  std::vector<std::string> linie;
  for (std::string l; std::getline(f, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    linie.push_back(l);
  }
  return linie;
}

// Dresses the loaded layout: the aspects, arm positions, booms and crossing lights at a clock
// where flashing lamps are lit, and the view (centre and scale for 1920 x 1080) on the throat.
// False when the built-in layout has no west exit signals to look at.
inline bool PrzygotujGlowice(TSRK& srk, bool wbudowany, float& cx, float& cy, float& skala) {
  srk.FCzas = KodujCzas(6, 0, 0, 200);  // flashing lamps with phase 0 are lit at 200 ms

  const std::map<std::string, TObraz> obrazy = {
      {"ToB", TObraz::Wolna}, {"B", TObraz::Sto},       {"E", TObraz::Wolna},    {"D3", TObraz::Zastepczy},
      {"F", TObraz::Stoj},    {"Tm2", TObraz::Manewr}, {"G1", TObraz::Sto},     {"X", TObraz::Stoj},
      {"Tm3", TObraz::Stoj},  {"G", TObraz::Sto},       {"H6", TObraz::Stoj},    {"H8", TObraz::Wolna},
      {"C", TObraz::Zastepczy}, {"Tm4", TObraz::Manewr}, {"Tm6", TObraz::Manewr},
  };
  for (size_t i = 0; i < srk.FSygnalySw.size(); ++i) {
    TSygnalSw& s = srk.FSygnalySw[i];
    auto o = obrazy.find(s.Nazwa);
    UstawObraz(s, o != obrazy.end() ? o->second : TObraz(i % 5));
    s.Liczniki[0] = s.Liczniki[1] = 0;
  }
  const float pozycje[] = {-1, 1, 0, 0.5f};
  for (size_t i = 0; i < srk.FSygnalyKs.size(); ++i) {
    TSygnalKs& s = srk.FSygnalyKs[i];
    s.Polozenie = pozycje[i % 4];
    s.Bajty[3] = 9, s.Bajty[4] = 10, s.Bajty[5] = 5;
    s.CzasyLamp = {};
    s.Fazy = {0, 0};
  }
  for (size_t i = 0; i < srk.FRogatki.size(); ++i) srk.FRogatki[i].Polozenie = i % 2 ? 0.6f : 1.0f;
  for (auto& s : srk.FSygnalizacjeDrogowe) {
    s.ZalA = s.ZalB = s.SwiatloA = s.SwiatloB = true;
    s.FazaA = 0, s.FazaB = 500;
  }

  cx = -195, cy = 0, skala = 8;
  if (wbudowany) {
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const TSygnalSw& s : srk.FSygnalySw)
      if (s.Nazwa == "D3" || s.Nazwa == "E" || s.Nazwa == "F" || s.Nazwa == "G" || s.Nazwa == "H6" ||
          s.Nazwa == "H8") {
        TOs os;
        os.Element = s.Tor, os.T = s.T, os.Rodzaj = 1;
        float x, y, k;
        srk.PolozenieOsi(os, x, y, k);
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    if (!(x0 < x1)) return false;  // no west exit signals
    cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    skala = std::min(8.0f, 1700 / (x1 - x0 + 40));
  } else {
    // The siding's derailers are a pair.
    srk.FWykolejnice.push_back(srk.FWykolejnice[1]);
    srk.FWykolejnice[2].Nazwa = "wk12";
    srk.FWykolejnice[2].T = 0.2182f;
    srk.FWykolejnice[1].Para = 2;
    srk.FWykolejnice[2].Para = 1;
  }

  return true;
}

// Three standing trains on shown tracks of 40 units or more nearest to (cx, cy): a train with
// its locomotive, ready to go (head and tail lamps), a light engine and braked loose wagons.
// Answers how many were placed.
inline int PostawSkladyWidoczne(TSRK& srk, float cx, float cy) {
  std::vector<int> tory;
  for (int i = 0; i < int(srk.FTory.size()); ++i) {
    const TOdcinek& o = srk.FTory[i];
    const float sx = (o.MinX + o.MaxX) / 2 - cx, sy = (o.MinY + o.MaxY) / 2 - cy;
    if (o.Warstwa >= 0 && o.Dlugosc >= 40 && std::abs(sx) < 120 && std::abs(sy) < 50) tory.push_back(i);
  }
  auto odleglosc = [&](int i) {
    const TOdcinek& o = srk.FTory[i];
    return std::hypot((o.MinX + o.MaxX) / 2 - cx, (o.MinY + o.MaxY) / 2 - cy);
  };
  std::sort(tory.begin(), tory.end(), [&](int a, int b) { return odleglosc(a) < odleglosc(b); });
  const char* sklady[] = {"EU07-123|0;1;1;1,4,1,Bdhpumn,4,0,Bdhpumn,4,0", "SM42-111,4,1", "Eaos,4,0,Eaos,4,0,Eaos,4,0"};
  const char* nazwy[] = {"12345", "M 20", "luzem"};
  int dodane = 0;
  for (int k = 0; k < int(tory.size()) && dodane < 3; ++k) {
    const int t = tory[k];
    const float L = srk.FTory[t].Dlugosc;
    const int n = srk.DodajSklad(nazwy[dodane], sklady[dodane], "", "", t, std::min(L, 10.0f + L / 2), false,
                                 dodane == 2, false, 0, 0, -1);
    if (n < 0) continue;
    if (dodane == 0) srk.FSklady[n].CzasAktywnosci = 20000;
    ++dodane;
  }
  return dodane;
}

}  // namespace lumo::testy
