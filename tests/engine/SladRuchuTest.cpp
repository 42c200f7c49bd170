// A two-hour run of 30 trains with drivers on the built-in layout, replayed against the trace kept
// in dane/slad_ruchu_utr.txt: every tick's hash of every axle's place and every train's speeds,
// the engine's events in their order, and every minute the trains' ends and speeds in full. The
// signals change every five minutes, so trains start, run, brake and stand before signals at
// stop. The trace was recorded before the engine's hot paths were reworked for speed; whatever
// such work changes, the run must stay the same.
//
// To record the trace anew (only after a change meant to alter what the simulation does):
//   LUMO_ZAPISZ_SLAD=1 build/tests/engine/engine_tests --gtest_filter='SladRuchu*'
#include <gtest/gtest.h>

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/TSRK.h"
#include "platform/Losowanie.h"
#include "tests/engine/RuchUTR.h"

namespace lumo {
namespace {

using testy::TRuchUTR;

constexpr int Pociagi = 30;
constexpr int Tiki = 2 * 3600;     // two hours at 1000 simulated ms a tick
constexpr int ZmianaSygnalow = 300;  // ticks between changes of the signals
constexpr int PelnyZapis = 60;       // ticks between full records of the trains
constexpr uint32_t Ziarno = 16;

const char* const Plik = LUMO_TESTY_SILNIKA "/dane/slad_ruchu_utr.txt";

// FNV-1a over raw bytes.
struct TSkrot {
  uint64_t h = 1469598103934665603ull;
  void Dodaj(const void* p, size_t n) {
    const auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  }
  template <typename T>
  void Dodaj(const T& x) {
    Dodaj(&x, sizeof x);
  }
};

std::string F(float x) {
  char b[32];
  std::snprintf(b, sizeof b, "%.9g", static_cast<double>(x));
  return b;
}

// The run, as lines of the trace.
std::vector<std::string> Przebieg() {
  UstalLosowanie(Ziarno);
  TRuchUTR ruch(Pociagi, TRuchUTR::Rodzaj::Mieszany);
  TSRK& srk = *ruch.srk;
  std::vector<std::string> zdarzenia;
  auto z = [&](std::string s) { zdarzenia.push_back(std::move(s)); };
  auto I = [](auto x) { return std::to_string(x); };
  srk.OnZmianaIt = [&](TSRK*, int32_t n, bool w) { z("It " + I(n) + " " + I(w)); };
  srk.OnZmianaEON = [&](TSRK*, int32_t n, bool a, bool b, bool c, bool d) {
    z("EON " + I(n) + " " + I(a) + I(b) + I(c) + I(d) + " " + srk.NazwaEon(n));
  };
  srk.OnCzujnik = [&](TSRK*, int32_t n, float v) { z("Czujnik " + I(n) + " " + F(v)); };
  srk.OnJazda = [&](TSRK*, int32_t n, float v, const std::string& s) {
    z("Jazda " + I(n) + " " + F(v) + " " + s);
  };
  srk.OnPrzejZw = [&](TSRK*, int32_t n, float v) { z("PrzejZw " + I(n) + " " + F(v)); };
  srk.OnPrzejWk = [&](TSRK*, int32_t n, float v) { z("PrzejWk " + I(n) + " " + F(v)); };
  srk.OnRuchZw = [&](TSRK*, int32_t n, float p, bool r) {
    z("RuchZw " + I(n) + " " + F(p) + " " + I(r));
  };
  srk.OnRuchWk = [&](TSRK*, int32_t n, float p, bool r) {
    z("RuchWk " + I(n) + " " + F(p) + " " + I(r));
  };
  srk.OnBlokZw = [&](TSRK*, int32_t n) { z("BlokZw " + I(n)); };
  srk.OnStopZw = [&](TSRK*, int32_t n) { z("StopZw " + I(n)); };
  srk.OnUszkodzenieZw = [&](TSRK*, int32_t n) { z("UszkodzenieZw " + I(n)); };
  srk.OnWykolejenie = [&](TSRK*, int32_t n) { z("Wykolejenie " + I(n)); };
  srk.OnGotow = [&](TSRK*, int32_t n) { z("Gotow " + I(n)); };
  srk.OnMoznaPodawacSz = [&](TSRK*, int32_t n) { z("MoznaPodawacSz " + I(n)); };
  srk.OnMoznaDyktowac = [&](TSRK*, int32_t n) { z("MoznaDyktowac " + I(n)); };
  srk.OnWygasl = [&](TSRK*, int32_t n, const std::string& s) { z("Wygasl " + I(n) + " " + s); };
  srk.OnCiemny = [&](TSRK*, int32_t n, const std::string& s) { z("Ciemny " + I(n) + " " + s); };
  srk.OnZglosRadio = [&](TSRK*, int32_t n) { z("ZglosRadio " + I(n)); };
  srk.OnPotwRadio = [&](TSRK*, int32_t n) { z("PotwRadio " + I(n)); };
  srk.OnZglosRadioStop = [&](TSRK*, int32_t n) { z("ZglosRadioStop " + I(n)); };
  srk.OnZglosWykol = [&](TSRK*, int32_t n) { z("ZglosWykol " + I(n)); };
  srk.OnKoniecSieci = [&](TSRK*, int32_t n) { z("KoniecSieci " + I(n)); };
  srk.OnDefekt = [&](TSRK*, int32_t n, bool b) { z("Defekt " + I(n) + " " + I(b)); };
  srk.OnRozruch = [&](TSRK*, int32_t n, bool e, float f, float m, bool&, bool&) {
    z("Rozruch " + I(n) + " " + I(e) + " " + F(f) + " " + F(m));
  };

  std::vector<std::string> slad;
  for (int tik = 1; tik <= Tiki; ++tik) {
    if (tik % ZmianaSygnalow == 0) ruch.UstawSygnaly(tik / ZmianaSygnalow);
    zdarzenia.clear();
    ruch.Tik();
    TSkrot h;
    for (const TTrain& s : srk.FSklady) {
      h.Dodaj(s.Nazwa.data(), s.Nazwa.size());
      h.Dodaj(s.Predkosc);
      h.Dodaj(s.PredkoscZadana);
      h.Dodaj(s.KierunekJazdy);
      for (const TOs& os : s.Osie) {
        h.Dodaj(os.Element);
        h.Dodaj(os.Rodzaj);
        h.Dodaj(os.Odwrotnie);
        h.Dodaj(os.T);
        h.Dodaj(os.X);
        h.Dodaj(os.Y);
        h.Dodaj(os.Kat);
      }
    }
    char b[96];
    std::snprintf(b, sizeof b, "K %d %016" PRIx64 " %zu", tik, h.h, zdarzenia.size());
    slad.emplace_back(b);
    for (const std::string& e : zdarzenia) slad.push_back("E " + I(tik) + " " + e);
    if (tik % PelnyZapis != 0) continue;
    for (size_t n = 0; n < srk.FSklady.size(); ++n) {
      const TTrain& s = srk.FSklady[n];
      const TOs& a = s.Osie.front();
      const TOs& o = s.Osie.back();
      slad.push_back("S " + I(tik) + " " + I(n) + " " + I(a.Element) + " " + I(a.Rodzaj) + " " +
                     F(a.T) + " " + F(a.X) + " " + F(a.Y) + " " + I(o.Element) + " " +
                     I(o.Rodzaj) + " " + F(o.T) + " " + F(o.X) + " " + F(o.Y) + " " +
                     F(s.Predkosc) + " " + F(s.PredkoscZadana));
    }
  }
  ZwolnijLosowanie();
  return slad;
}

// Two full records of a train agree: the same elements, the ends within 1e-4 m, the speeds
// within 1e-4 km/h.
bool ZgodnyZapis(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  std::vector<std::string> p, q;
  for (std::string s; x >> s;) p.push_back(s);
  for (std::string s; y >> s;) q.push_back(s);
  if (p.size() != q.size()) return false;
  for (size_t i = 0; i < p.size(); ++i) {
    if (p[i] == q[i]) continue;
    const bool liczba = i >= 5 && i != 8 && i != 9;  // elements and kinds must match exactly
    if (!liczba) return false;
    const double d = std::fabs(std::strtod(p[i].c_str(), nullptr) - std::strtod(q[i].c_str(), nullptr));
    // A curve parameter's tolerance is that of 1e-4 m on a track of up to a few km.
    const double tol = (i == 5 || i == 10) ? 1e-7 : 1e-4;
    if (d > tol) return false;
  }
  return true;
}

TEST(SladRuchu, TwoHoursOf30TrainsOnTheBuiltInLayoutReplayTheKeptTrace) {
  const std::vector<std::string> slad = Przebieg();
  if (std::getenv("LUMO_ZAPISZ_SLAD")) {
    std::ofstream f(Plik, std::ios::binary);
    f << "# lumo: run trace, " << Pociagi << " trains, " << Tiki << " ticks of 1000 ms, seed "
      << Ziarno << "\n";
    for (const std::string& l : slad) f << l << "\n";
    GTEST_SKIP() << "trace recorded in " << Plik;
  }
  std::ifstream f(Plik, std::ios::binary);
  ASSERT_TRUE(f) << Plik;
  std::vector<std::string> zapis;
  for (std::string l; std::getline(f, l);)
    if (!l.empty() && l[0] != '#') zapis.push_back(l);

  // The run means something: trains ran, stopped before signals and started again.
  size_t rozruchy = 0, zwolnienia = 0;
  for (const std::string& l : zapis) {
    rozruchy += l.find(" Rozruch ") != std::string::npos;
    zwolnienia += l.find(" It ") != std::string::npos;
  }
  EXPECT_GT(rozruchy, 30u);
  EXPECT_GT(zwolnienia, 100u);

  const size_t n = std::min(slad.size(), zapis.size());
  for (size_t i = 0; i < n; ++i) {
    const std::string& a = slad[i];
    const std::string& b = zapis[i];
    if (a == b) continue;
    if (a[0] == 'S' && b[0] == 'S' && ZgodnyZapis(a, b)) continue;
    FAIL() << "the run departs from the trace at line " << i + 2 << ":\n  run:   " << a
           << "\n  trace: " << b;
  }
  EXPECT_EQ(slad.size(), zapis.size());
}

}  // namespace
}  // namespace lumo
