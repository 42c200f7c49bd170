// Whole runs of trains driven by their drivers, headless on a fake clock with a fixed seed: on a
// small line through a station and on the built-in layout of Davorov Evuzadove. The host's
// interlocking is played by the test: it sets the signals' indications.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "JazdaUklady.h"
#include "engine/TSRK.h"
#include "platform/Pliki.h"
#include "platform/Zasoby.h"

namespace lumo {
namespace {

enum class Wskazanie { Stoj, Wolna, Zastepczy };

class Scenariusz : public testy::SilnikTest {
 protected:
  int32_t Sygnal(const std::string& nazwa) const {
    for (size_t i = 0; i < srk.FSygnalySw.size(); ++i)
      if (srk.FSygnalySw[i].Nazwa == nazwa) return static_cast<int32_t>(i);
    ADD_FAILURE() << "no signal " << nazwa;
    return -1;
  }
  void Ustaw(const std::string& nazwa, Wskazanie w) {
    const bool wolna = w == Wskazanie::Wolna;
    srk.UstawSygnalSw(Sygnal(nazwa), true, wolna, false, false, false, wolna, false, false, false,
                      w == Wskazanie::Zastepczy, false);
  }
  // The x of a signal: every signal of these runs stands on a track along x.
  float XSygnalu(const std::string& nazwa) const {
    const TSygnalSw& s = srk.FSygnalySw[Sygnal(nazwa)];
    float x, y, kat;
    srk.PolozenieOsi(TOs{s.Tor, s.T, s.Odwrotnie, 1}, x, y, kat);
    return x;
  }
  // The leading axle's distance to x along the run (kierunek +1 eastwards, -1 westwards).
  float Przed(float x, int kierunek) const { return (x - srk.FSklady[0].Osie[0].X) * kierunek; }

  // Runs until the head passes x; the speed at that moment, or -1 when it does not get there.
  float PredkoscPrzy(float x, int kierunek, double sekundy) {
    float v = -1;
    Az([&] {
      if (Przed(x, kierunek) < 0.0f) return true;
      v = srk.FSklady[0].Predkosc;
      return false;
    }, sekundy);
    return Przed(x, kierunek) < 0.0f ? v : -1.0f;
  }
  // Runs until the train stands and checks it stands for another 60 s before x, within 25 m.
  void StoiPrzed(float x, int kierunek, double sekundy) {
    ASSERT_TRUE(Az([&] { return srk.FSklady[0].Predkosc == 0.0f; }, sekundy));
    Sekundy(60);
    EXPECT_EQ(srk.FSklady[0].Predkosc, 0.0f);
    EXPECT_GT(Przed(x, kierunek), 2.0f);
    EXPECT_LT(Przed(x, kierunek), 25.0f);
    EXPECT_FALSE(srk.FSklady[0].Wykolejony);
  }
  // Runs until the train is marked at boundary g, following its highest speed.
  void DojezdzaDoGranicy(uint16_t g, double sekundy, float& vMax) {
    vMax = 0;
    ASSERT_TRUE(Az([&] {
      vMax = std::max(vMax, srk.FSklady[0].Predkosc);
      return srk.FSklady[0].Granica == g;
    }, sekundy));
    EXPECT_GT(srk.FSklady[0].Predkosc, 0.0f);
    EXPECT_FALSE(srk.FSklady[0].Wykolejony);
    EXPECT_LE(vMax, srk.FSklady[0].Vmax);
  }
};

// ---- A line into a small station: the home signal A, the station track, the far boundary.

constexpr const char* Pociag = "SM42,4,1,węglarka,4,0,węglarka,4,0";

class ScenariuszLinii : public Scenariusz {
 protected:
  void SetUp() override {
    Scenariusz::SetUp();
    Wczytaj(testy::UkladLinii());
    ASSERT_EQ(srk.WprowadzSklad("12345", Pociag, "", "", "", false, false, false, false, 0, 80, 80,
                                -1),
              0);
  }
};

TEST_F(ScenariuszLinii, ATrainFromTheLineStandsBeforeTheHomeSignalAtStop) {
  StoiPrzed(XSygnalu("A"), 1, 120);
  EXPECT_EQ(S().OdlHamowania, 0);
  EXPECT_EQ(S().CzasKary, 0);
}

TEST_F(ScenariuszLinii, WhenTheHomeSignalClearsTheTrainRunsThroughAndReachesTheFarBoundary) {
  StoiPrzed(XSygnalu("A"), 1, 120);
  Ustaw("A", Wskazanie::Wolna);
  float vMax;
  DojezdzaDoGranicy(1, 180, vMax);
  EXPECT_GT(vMax, 75.0f);  // accelerating from a stand all the way through
}

// "Nakaz jazdy" by radio to a train standing at the home signal A at stop, or just past it (the
// signal fell in front of it as it started): the line behind it is free for a kilometre, and a
// train that has its direction never takes that way back without a proceed aspect on it. A
// shunting movement still goes the way of the longer free run.
TEST_F(Scenariusz, NakazJazdyNeverSendsATrainBackFromASignalAtStop) {
  Wczytaj(testy::UkladLinii());
  struct Przypadek {
    int32_t tor;
    float glowa;  // the head's place on that track, m
    bool manewr;
    float kierunek;
  };
  // A stands on track 1 at 995 m.
  for (const Przypadek& p : {Przypadek{1, 985, false, 1}, Przypadek{2, 7, false, 1},
                             Przypadek{2, 25, false, 1}, Przypadek{2, 7, true, -1}}) {
    SCOPED_TRACE(std::to_string(p.tor) + " " + std::to_string(p.glowa) + (p.manewr ? " manewr" : ""));
    while (srk.LiczbaSkladow() > 0) srk.UsunSklad(0);
    ASSERT_EQ(srk.DodajSklad("12345", Pociag, "", "", p.tor, p.glowa, false, false, p.manewr, 0, 0, -1), 0);
    S().KierunekJazdy = 1;
    Sekundy(5);
    srk.NakazJazdy(0, true, 40.0f);
    EXPECT_EQ(S().PredkoscOdroczona, p.kierunek * 40.0f);
    const float x0 = S().Osie[0].X;
    float cofnal = 0;
    Az([&] {
      cofnal = std::max(cofnal, x0 - S().Osie[0].X);
      return false;
    }, 30);
    if (p.kierunek > 0) {
      EXPECT_LT(cofnal, 0.5f);
    }
    EXPECT_FALSE(S().Wykolejony);
  }
}

TEST_F(ScenariuszLinii, ASubstituteSignalTakesTheTrainPastTheSignalAtStopAt40) {
  StoiPrzed(XSygnalu("A"), 1, 120);
  Ustaw("A", Wskazanie::Zastepczy);
  const float v = PredkoscPrzy(XSygnalu("A"), 1, 60);
  EXPECT_GT(v, 0.0f);
  EXPECT_LE(v, 40.0f);
  Sekundy(60);
  EXPECT_FLOAT_EQ(S().Predkosc, 40.0f);  // the aspect taken as it passed
  EXPECT_EQ(S().OdlHamowania, 0);
  EXPECT_EQ(S().CzasKary, 0);
}

// Debug mode only builds the drivers' debug lines: the whole run of a train from the line (the
// entry, the stop at the home signal, the start when it clears, the run to the far boundary) goes
// the same, sub-step by sub-step, in speeds, positions, targets and events, with and without it.
TEST_F(Scenariusz, DebugModeChangesNothingADriverDoes) {
  std::vector<std::string> przebiegi[2];
  int zLiniami[2] = {0, 0};
  for (const bool debug : {false, true}) {
    UstalLosowanie(7);
    std::vector<std::string>& p = przebiegi[debug];
    int krok = 0;
    auto zapisz = [&](const std::string& z) { p.push_back(std::to_string(krok) + " " + z); };
    // Exact values: a float's bits, as hexadecimal.
    auto x = [](double v) {
      char b[40];
      std::snprintf(b, sizeof b, " %a", v);
      return std::string(b);
    };
    srk.OnZmianaIt = [&](TSRK*, int32_t n, bool w) { zapisz("It" + x(n) + x(w)); };
    srk.OnRozruch = [&](TSRK*, int32_t n, bool e, float f, float m, bool&, bool&) {
      zapisz("Rozruch" + x(n) + x(e) + x(f) + x(m));
    };
    srk.OnGotow = [&](TSRK*, int32_t n) { zapisz("Gotow" + x(n)); };
    srk.OnWygasl = [&](TSRK*, int32_t n, const std::string& s) { zapisz("Wygasl" + x(n) + s); };
    // The engine takes a train off the layout in the sub-step it is marked at a boundary: from
    // then on there is no train to look at, only the boundary it left over.
    int32_t wyjechal = -1;
    srk.OnPrzyjazd = [&](TSRK*, int32_t g, const std::string&, const std::string&) {
      wyjechal = g;
      zapisz("Wyjazd" + x(g));
    };
    Wczytaj(testy::UkladLinii());
    srk.Debugmode = debug;
    ASSERT_EQ(srk.WprowadzSklad("12345", Pociag, "", "", "", false, false, false, false, 0, 80, 80,
                                -1),
              0);
    auto stan = [&] {
      const TTrain& s = S();
      const TOs& o = s.Osie.front();
      zapisz("v" + x(s.Predkosc) + x(s.PredkoscZadana) + x(s.PredkoscOdroczona) +
             x(s.CzasOdroczenia) + x(s.HamujDoZadanej) + x(o.Element) + x(o.T) + x(o.X) +
             x(s.Osie.back().T) + x(s.Granica));
      zLiniami[debug] += !s.LinieDebug.empty();
      ++krok;
    };
    ASSERT_TRUE(Az([&] {
      stan();
      return S().Predkosc == 0.0f;
    }, 120));
    EXPECT_GT(Przed(XSygnalu("A"), 1), 2.0f);
    EXPECT_LT(Przed(XSygnalu("A"), 1), 25.0f);
    for (int i = 0; i < 240; ++i) {  // a minute at the signal
      PodKrok();
      stan();
    }
    Ustaw("A", Wskazanie::Wolna);
    ASSERT_TRUE(Az([&] {
      if (srk.LiczbaSkladow() == 0) return true;
      stan();
      return S().Granica == 1;
    }, 180));
    if (srk.LiczbaSkladow() == 0) {
      EXPECT_EQ(wyjechal, 1);
    } else {
      EXPECT_EQ(S().Granica, 1);
      EXPECT_EQ(S().OdlHamowania, 0);
    }
  }
  EXPECT_EQ(zLiniami[0], 0);
  EXPECT_GT(zLiniami[1], 0);
  ASSERT_EQ(przebiegi[0].size(), przebiegi[1].size());
  for (size_t i = 0; i < przebiegi[0].size(); ++i)
    ASSERT_EQ(przebiegi[0][i], przebiegi[1][i]) << "at entry " << i;
  srk.OnZmianaIt = nullptr;
  srk.OnRozruch = nullptr;
  srk.OnGotow = nullptr;
  srk.OnWygasl = nullptr;
  srk.OnPrzyjazd = nullptr;
}

class ScenariuszMinieciaNaStoj : public Scenariusz {
 protected:
  void SetUp() override {
    Scenariusz::SetUp();
    // The signal stands just inside its section, and the interlocking puts it to stop as soon as
    // a train occupies that section: the train meets it at stop with no time left to brake.
    Wczytaj(testy::UkladLinii("signall A 2 0.001 0 3 0 2 zpcpb 100"));
    Ustaw("A", Wskazanie::Wolna);
    srk.OnZmianaIt = [this](TSRK*, int32_t n, bool wolny) {
      if (n == 2 && !wolny) Ustaw("A", Wskazanie::Stoj);
    };
    ASSERT_EQ(srk.WprowadzSklad("12345", Pociag, "", "", "", false, false, false, false, 0, 80, 80,
                                -1),
              0);
  }
};

TEST_F(ScenariuszMinieciaNaStoj, RunningPastASignalAtStopStopsTheTrainHardForAMinuteThenA10sPenalty) {
  const float v = PredkoscPrzy(XSygnalu("A"), 1, 120);
  ASSERT_GT(v, 80.0f);
  // Passed at stop without permission: an emergency stop held 60 s, then a 10 s penalty.
  EXPECT_FLOAT_EQ(S().PredkoscZadana, 0.0f);
  EXPECT_GT(S().OdlHamowania, 59000);
  EXPECT_EQ(S().CzasKary, 10000);
  // The train brakes at 1.4 m/s^2 (5.04 km/h each second) to a stand.
  const float v0 = S().Predkosc;
  Sekundy(1);
  EXPECT_NEAR(v0 - S().Predkosc, 5.04f, 0.3f);
  ASSERT_TRUE(Az([&] { return S().Predkosc == 0.0f; }, 30));
  EXPECT_GT(S().OdlHamowania, 0);
  ASSERT_TRUE(Az([&] { return S().OdlHamowania == 0; }, 60));
  EXPECT_EQ(S().CzasKary, 10000);  // the penalty starts when the forced stop has ended
  ASSERT_TRUE(Az([&] { return S().CzasKary == 0; }, 11));
  EXPECT_EQ(S().Predkosc, 0.0f);
}

// ---- The built-in layout: a train from Wilamowice on track 2 (boundary 4), westbound over the
// entry signal W, the east home signal P, track 2a and the exit F onto the line to Testowo
// Zachodnie (boundary 1), whose entry semaphore "A" ends the line.

class ScenariuszUTR : public Scenariusz {
 protected:
  void SetUp() override {
    Scenariusz::SetUp();
    TZasobyKatalogu zasoby(LUMO_DATA_DIR);
    const auto tekst = zasoby.CzytajTekst("UTR");
    ASSERT_TRUE(tekst.has_value());
    Wczytaj(PodzielNaLinie(*tekst));
    ASSERT_EQ(srk.WprowadzSklad("12345", Pociag, "", "", "", false, false, false, false, 4, 80, 80,
                                -1),
              0);
  }
  void SemaforTZ() {
    for (size_t i = 0; i < srk.FSygnalyKs.size(); ++i)
      if (srk.FSygnalyKs[i].Nazwa == "A") srk.UstawKs(static_cast<int32_t>(i), 1, 0);
  }
};

TEST_F(ScenariuszUTR, ATrainFromWilamowiceStandsBeforeTheEntrySignalAtStop) {
  StoiPrzed(XSygnalu("W"), -1, 300);
  EXPECT_EQ(S().OdlHamowania, 0);
}

TEST_F(ScenariuszUTR, WithTheRouteSetTheTrainRunsThroughTrack2aAndReachesTestowoZachodnie) {
  StoiPrzed(XSygnalu("W"), -1, 300);
  for (const char* s : {"W", "P", "F"}) Ustaw(s, Wskazanie::Wolna);
  SemaforTZ();
  float vMax;
  DojezdzaDoGranicy(1, 900, vMax);
  EXPECT_FLOAT_EQ(vMax, 90.0f);
  EXPECT_EQ(S().OdlHamowania, 0);
}

TEST_F(ScenariuszUTR, ASubstituteSignalAtTheEntryTakesTheTrainInAt40UpToTheNextSignal) {
  StoiPrzed(XSygnalu("W"), -1, 300);
  Ustaw("W", Wskazanie::Zastepczy);
  const float v = PredkoscPrzy(XSygnalu("W"), -1, 60);
  EXPECT_GT(v, 0.0f);
  EXPECT_LE(v, 40.0f);
  float vMax = 0;
  ASSERT_TRUE(Az([&] {
    vMax = std::max(vMax, S().Predkosc);
    return S().Predkosc == 0.0f;
  }, 300));
  EXPECT_FLOAT_EQ(vMax, 40.0f);
  // It stops before the east home signal P, which still shows stop, unpunished.
  EXPECT_GT(Przed(XSygnalu("P"), -1), 2.0f);
  EXPECT_LT(Przed(XSygnalu("P"), -1), 25.0f);
  EXPECT_EQ(S().OdlHamowania, 0);
}

}  // namespace
}  // namespace lumo
