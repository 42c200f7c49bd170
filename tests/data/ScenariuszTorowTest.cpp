// The live track network of the built-in layout "UTR": a train pushed in from the line towards
// Testowo Zachodnie over the west throat into track 3, point drives thrown by their groups, a
// track circuit held occupied by simulation, light signals of every lamp layout the station uses,
// and the crossing keeper's barriers and road signals. Every test drives the engine's step with a
// fake clock in 10 ms ticks at Tempo 1, with the generator's seed fixed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/TSRK.h"
#include "platform/Losowanie.h"
#include "platform/Pliki.h"
#include "platform/Zasoby.h"

namespace lumo {
namespace {

// Circuits of the station's register that the tests below run over (engine indices).
constexpr int32_t It1Z = 24, ItC = 19, Iz4 = 4, Iz7 = 7, Iz51 = 11, It3 = 13;
// The line towards Testowo Zachodnie, track 1 (the entry signal C), and its EON zone.
constexpr int32_t GranicaC = 2, EonC = 4;
// Signals by their index in the layout.
constexpr int32_t SygA = 0, SygD3 = 3, SygE = 4, SygC = 23, SygISpC = 27, SygL = 35, SygTm2 = 12;

class ScenariuszTorow : public ::testing::Test {
 protected:
  void SetUp() override {
    UstalLosowanie(7);
    const auto tekst = TZasobyKatalogu(LUMO_DATA_DIR).CzytajTekst("UTR");
    ASSERT_TRUE(tekst.has_value()) << "brak data/UTR.txt";
    srk.WczytajUklad(PodzielNaLinie(*tekst));
    srk.Tempo = 1.0f;

    srk.OnZmianaIt = [this](TSRK*, int32_t n, bool wolny) {
      Zapisz("It " + std::to_string(n) + (wolny ? " wolny" : " zajęty"));
    };
    srk.OnZmianaEON = [this](TSRK*, int32_t n, bool, bool, bool w1, bool w2) {
      Zapisz("EON " + std::to_string(n) + " " + B(w1) + B(w2));
    };
    srk.OnCzujnik = [this](TSRK*, int32_t n, float v) {
      Zapisz("Czujnik " + std::to_string(n) + Znak(v));
    };
    srk.OnJazda = [this](TSRK*, int32_t n, float v, const std::string& numer) {
      Zapisz("Jazda " + std::to_string(n) + Znak(v) + " " + numer);
    };
    srk.OnPrzejZw = [this](TSRK*, int32_t n, float v) {
      Zapisz("PrzejZw " + srk.FZwrotnice[n].Nazwa + Znak(v));
    };
    srk.OnKnZwM = [this](TSRK*, int32_t n, bool pl, bool mi) {
      Zapisz("KnZwM " + std::to_string(n) + " " + B(pl) + B(mi));
    };
    srk.OnKnZw = [this](TSRK*, int32_t n, bool pl, bool mi, bool bkn) {
      Zapisz("KnZw " + std::to_string(n) + " " + B(pl) + B(mi) + B(bkn));
    };
    srk.OnZmianaPN = [this](TSRK*, int32_t g, int32_t i) {
      Zapisz("PN " + std::to_string(g) + " " + std::to_string(i));
    };
    srk.OnKnSygnSw = [this](TSRK*, int32_t n, bool, bool, bool, bool, bool, bool, bool, bool,
                            bool, bool, bool, bool, bool) { Zapisz("KnSygnSw " + std::to_string(n)); };
    srk.OnKnRg = [this](TSRK*, int32_t n, bool otw, bool zamkn) {
      Zapisz("KnRg " + std::to_string(n) + " " + B(otw) + B(zamkn));
    };
    srk.OnKnSygnDrogK1 = [this](TSRK*, int32_t n, bool k) {
      Zapisz("K1 " + std::to_string(n) + " " + B(k));
    };
    srk.OnKnSygnDrogK2 = [this](TSRK*, int32_t n, bool k) {
      Zapisz("K2 " + std::to_string(n) + " " + B(k));
    };
    // The first sub-step reports the start state of every device; the tests start after it.
    Uplyw(10);
    zdarzenia.clear();
  }
  void TearDown() override { ZwolnijLosowanie(); }

  static std::string B(bool b) { return b ? "1" : "0"; }
  static std::string Znak(float v) { return v > 0.0f ? " +" : v < 0.0f ? " -" : " 0"; }

  void Zapisz(const std::string& tekst) { zdarzenia.push_back({czas, tekst, wKroku, pchana}); }

  // ms of simulated time in 10 ms ticks.
  void Uplyw(int32_t ms) {
    for (int32_t i = 0; i < ms; i += 10) {
      teraz += 10;
      czas += 10;
      wKroku = true;
      srk.Krok();
      wKroku = false;
    }
  }

  // Pushes every axle of train n by d metres with events, as the step's second pass moves them,
  // the train running at 36 km/h (so that sensors and switches see its direction). Between the
  // pushes the train stands, so the step's own pass over the trains leaves it where it is.
  void Pchnij(int32_t n, float d) {
    srk.FSklady[n].Predkosc = 36.0f;
    for (size_t k = 0; k < srk.FSklady[n].Osie.size(); ++k) {
      pchana = static_cast<int32_t>(k);
      srk.PrzesunOs(srk.FSklady[n].Osie[k], n, pchana, 100, d, true);
    }
    pchana = -1;
    srk.FSklady[n].Predkosc = 0.0f;
  }

  int32_t Zwrotnica(const std::string& nazwa) const {
    for (size_t i = 0; i < srk.FZwrotnice.size(); ++i)
      if (srk.FZwrotnice[i].Nazwa == nazwa) return static_cast<int32_t>(i);
    ADD_FAILURE() << "brak zwrotnicy " << nazwa;
    return -1;
  }

  // The first time an event with this text was raised, -1 when never.
  int64_t Kiedy(const std::string& tekst) const {
    for (const auto& z : zdarzenia)
      if (z.tekst == tekst) return z.czas;
    return -1;
  }
  // The texts of the events that begin with one of the prefixes.
  std::vector<std::string> Teksty(std::initializer_list<std::string> przedrostki) const {
    std::vector<std::string> t;
    for (const auto& z : zdarzenia)
      for (const std::string& p : przedrostki)
        if (z.tekst.rfind(p, 0) == 0) {
          t.push_back(z.tekst);
          break;
        }
    return t;
  }

  struct Zdarzenie {
    int64_t czas;       // simulated ms since the layout was read
    std::string tekst;
    bool wKroku;        // raised inside the engine's step
    int32_t os;         // the axle being pushed, -1 none
  };
  int64_t teraz = 100000, czas = 0;
  bool wKroku = false;
  int32_t pchana = -1;
  TSRK srk{[this] { return teraz; }};
  std::vector<Zdarzenie> zdarzenia;
};

// A train of two four-axle wagons enters at the boundary of the line from Testowo Zachodnie,
// track 1, and is pushed 1 m at a time, a 10 ms step after each push, along the route of C into
// track 3 (switch 51 thrown to minus by its drive, 4 and 7 in plus) until it stands whole in
// track 3. The circuits report while the axles cross their joints: occupied with the leading
// axle, free with the last one; the step's circuit pass then finds nothing more to report, while
// the EON zone's halves are reported by the step's own pass.
TEST_F(ScenariuszTorow, PociagZLiniiDoToru3PrzechodziCzujnikiZwrotniceIObwodyWKolejnosci) {
  const int32_t z4 = Zwrotnica("4"), z7 = Zwrotnica("7"), z51 = Zwrotnica("51");
  srk.UstawFlageNapedu(1);
  srk.ZwMinus(z51);
  Uplyw(2500);
  ASSERT_TRUE(srk.ZwWMinusie(z51));
  ASSERT_TRUE(srk.ZwWPlusie(z4));
  ASSERT_TRUE(srk.ZwWPlusie(z7));
  std::vector<float> blady;
  for (const TZwrotnica& z : srk.FZwrotnice) blady.push_back(z.Polozenie);
  zdarzenia.clear();

  const int32_t n = srk.WprowadzSklad("T1", "wagon,4,0,wagon,4,0", "", "", "", false, false, false,
                                      false, GranicaC, 0.0f, 0.0f, -1.0f);
  ASSERT_EQ(n, 0);
  ASSERT_EQ(srk.FSklady[n].Osie.size(), 8u);
  EXPECT_TRUE(srk.TorUkryty(srk.FSklady[n].Osie[0].Element)) << "skład wjeżdża z toru granicznego";
  int metry = 0;
  for (; metry < 6000 && srk.FIzolacje[It3].Osie < 8; ++metry) {
    Pchnij(n, 1.0f);
    Uplyw(10);
  }
  ASSERT_EQ(srk.FIzolacje[It3].Osie, 8) << "skład nie dojechał w całości na tor 3";
  // about 4 km of line, the throat and the train's own length
  EXPECT_GT(metry, 4000);
  EXPECT_LT(metry, 4500);

  // The run as the interlocking and the line devices see it: circuits, EON halves, the runs past
  // the sensors, and the switch passages of the leading axle.
  std::vector<std::string> przebieg;
  for (const auto& z : zdarzenia) {
    const bool czolo = z.tekst.rfind("PrzejZw", 0) == 0 && z.os == 0;
    if (czolo || z.tekst.rfind("It ", 0) == 0 || z.tekst.rfind("EON", 0) == 0 ||
        z.tekst.rfind("Jazda", 0) == 0)
      przebieg.push_back(z.tekst);
  }
  const std::string it1z = std::to_string(It1Z), itc = std::to_string(ItC),
                    iz4 = std::to_string(Iz4), iz7 = std::to_string(Iz7),
                    iz51 = std::to_string(Iz51), it3 = std::to_string(It3),
                    eon = std::to_string(EonC);
  const std::vector<std::string> oczekiwany = {
      "It " + it1z + " zajęty",
      // the zone lies on the line's outer end of It1Z: its second half first
      "EON " + eon + " 10",
      "EON " + eon + " 00",
      "EON " + eon + " 01",
      "EON " + eon + " 11",
      // the hand-over point towards Testowo Zachodnie is run past against its direction
      "Jazda 2 - T1",
      "Jazda 12 + T1",
      "It " + itc + " zajęty",
      "It " + it1z + " wolny",
      // the radio call point of C, then the automatic crossing's sensors
      "Jazda 5 + T1",
      "Jazda 14 + T1",
      "Jazda 16 + T1",
      "It " + iz4 + " zajęty",
      "PrzejZw 4 +",  // switch 4 entered at its common point
      "It " + itc + " wolny",
      "It " + iz7 + " zajęty",
      "PrzejZw 7 -",  // switch 7 trailed from its branch A, leaving at its common point
      "It " + iz4 + " wolny",
      "PrzejZw 51 +",
      "It " + iz51 + " zajęty",
      "It " + iz7 + " wolny",
      "It " + it3 + " zajęty",
      "It " + iz51 + " wolny",
  };
  EXPECT_EQ(przebieg, oczekiwany);

  std::map<std::string, int> ile;
  for (const auto& z : zdarzenia) {
    ++ile[z.tekst];
    if (z.tekst.rfind("It ", 0) == 0) {
      EXPECT_FALSE(z.wKroku) << z.tekst << ": obwód zgłoszony dopiero w kroku";
      // occupied by the leading axle, freed by the last one
      EXPECT_EQ(z.os, z.tekst.find("zajęty") != std::string::npos ? 0 : 7) << z.tekst;
    }
    if (z.tekst.rfind("EON", 0) == 0) {
      EXPECT_TRUE(z.wKroku) << z.tekst;
    }
  }
  // every axle passes every sensor and switch of the route, each in its direction; a train's
  // run past a sensor is reported once
  for (const std::string c : {"Czujnik 2 -", "Czujnik 12 +", "Czujnik 5 +", "Czujnik 14 +",
                              "Czujnik 16 +", "PrzejZw 4 +", "PrzejZw 7 -", "PrzejZw 51 +"})
    EXPECT_EQ(ile[c], 8) << c;
  EXPECT_EQ(Teksty({"Czujnik"}).size(), 5u * 8u);
  EXPECT_EQ(Teksty({"PrzejZw"}).size(), 3u * 8u);
  const std::vector<std::string> jazdy = Teksty({"Jazda"});
  EXPECT_EQ(jazdy.size(), 5u);
  // the run past sensor 5 is reported with its leading axle's passage
  for (size_t i = 0; i + 1 < zdarzenia.size(); ++i)
    if (zdarzenia[i].tekst == "Jazda 5 + T1") {
      ASSERT_GT(i, 0u);
      EXPECT_EQ(zdarzenia[i - 1].tekst, "Czujnik 5 +");
      EXPECT_EQ(zdarzenia[i].os, 0);
    }

  // The train stands whole in track 3, every other circuit it touched is free, and no blade was
  // pushed by the wheels.
  for (int32_t iz : {It1Z, ItC, Iz4, Iz7, Iz51}) EXPECT_TRUE(srk.ItWolna(iz)) << iz;
  EXPECT_FALSE(srk.ItWolna(It3));
  for (const TOs& os : srk.FSklady[n].Osie) EXPECT_EQ(srk.FTory[os.Element].Izolacja, It3);
  for (size_t i = 0; i < srk.FZwrotnice.size(); ++i)
    EXPECT_EQ(srk.FZwrotnice[i].Polozenie, blady[i]) << srk.FZwrotnice[i].Nazwa;
  EXPECT_TRUE(srk.ZwWMinusie(z51));
  EXPECT_FALSE(srk.FSklady[n].Wykolejony);
}

// Points of both throats thrown to minus by their drives: detection is lost at once, the group's
// current is the starting value for 150 ms and the running value after it, the blade reaches the
// end after the 2000 ms throw time and the end position counts as detected 200 ms after the
// first report of the blade there. A coupled pair is worked and reported through its lower index
// and draws the pair's currents.
TEST_F(ScenariuszTorow, ZwrotnicePrzestawianeNapedemZPradamiGrupy) {
  struct Przypadek {
    const char* nazwa;  // the switch commanded
    int32_t rusza, biegnie;
  };
  const Przypadek przypadki[] = {
      {"51", 10, 3}, {"21", 10, 3}, {"2", 13, 5}, {"23ab", 13, 5}, {"9cd", 13, 5}};
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.nazwa);
    const int32_t i = Zwrotnica(p.nazwa);
    ASSERT_GE(i, 0);
    const int32_t para = srk.FZwrotnice[i].Para;
    const int32_t m = para >= 0 ? std::min(i, para) : i;
    const int32_t g = srk.FZwrotnice[i].Naped;
    const std::string ms = std::to_string(m), gs = std::to_string(g);
    srk.UstawFlageNapedu(g);
    zdarzenia.clear();
    const int64_t t0 = czas;
    srk.ZwMinus(i);
    Uplyw(2500);
    EXPECT_EQ(Teksty({"KnZw", "PN"}),
              (std::vector<std::string>{"KnZw " + ms + " 000", "PN " + gs + " " + std::to_string(p.rusza),
                                        "KnZwM " + ms + " 00", "PN " + gs + " " + std::to_string(p.biegnie),
                                        "PN " + gs + " 0", "KnZwM " + ms + " 01", "KnZw " + ms + " 010"}));
    EXPECT_EQ(Kiedy("KnZw " + ms + " 000") - t0, 10);
    EXPECT_EQ(Kiedy("PN " + gs + " " + std::to_string(p.biegnie)) - t0, 150);
    const int64_t koniec = Kiedy("PN " + gs + " 0");
    EXPECT_GE(koniec - t0, 2000);
    EXPECT_LE(koniec - t0, 2010);
    const int64_t naKoncu = Kiedy("KnZwM " + ms + " 01");
    EXPECT_EQ(naKoncu, koniec + 10);
    EXPECT_EQ(Kiedy("KnZw " + ms + " 010") - naKoncu, 200);
    EXPECT_TRUE(srk.ZwWMinusie(i));
    EXPECT_EQ(srk.FZwrotnice[i].Polozenie, 1.0f);
    if (para >= 0) {
      EXPECT_EQ(srk.FZwrotnice[para].Polozenie, 1.0f);
      EXPECT_TRUE(srk.ZwWMinusie(para));
      const std::string druga = " " + std::to_string(std::max(i, para)) + " ";
      for (const std::string& t : Teksty({"KnZw"})) EXPECT_EQ(t.find(druga), std::string::npos) << t;
    }
  }
}

// A circuit held occupied by simulation counts the real axles beneath: three axles read 10003;
// when they run off, the circuit stays occupied (10000) without a report, and it reports free
// only when the simulation is switched off.
TEST_F(ScenariuszTorow, ObwodZajetySymulacyjnieLiczyOsieIZwalniaSiePoWylaczeniu) {
  const TSygnalSw& c = srk.FSygnalySw[SygC];
  ASSERT_EQ(c.Nazwa, "C");
  ASSERT_EQ(srk.FTory[c.Tor].Izolacja, ItC);
  // the train's first axle at the entry signal C, the other two behind it on the line
  const int32_t n = srk.DodajSklad("W3", "wagon,3,0", "", "", c.Tor, c.T * srk.FTory[c.Tor].Dlugosc,
                                   c.Odwrotnie, true, false, 0.0f, 0.0f, -1.0f);
  ASSERT_EQ(n, 0);
  EXPECT_EQ(srk.FIzolacje[ItC].Osie, 3);
  srk.ItZajetoscFalszywa(ItC, true);
  EXPECT_EQ(srk.FIzolacje[ItC].Osie, 10003);
  EXPECT_TRUE(srk.ItUsterka(ItC));
  Uplyw(100);
  EXPECT_FALSE(srk.ItWolna(ItC));

  Pchnij(n, 15.0f);  // past C into Iz4
  Uplyw(100);
  EXPECT_EQ(srk.FIzolacje[ItC].Osie, 10000);
  EXPECT_EQ(srk.FIzolacje[Iz4].Osie, 3);
  EXPECT_FALSE(srk.ItWolna(ItC));

  srk.ItZajetoscFalszywa(ItC, false);
  EXPECT_EQ(srk.FIzolacje[ItC].Osie, 0);
  EXPECT_TRUE(srk.ItWolna(ItC));
  EXPECT_FALSE(srk.ItUsterka(ItC));
  Uplyw(100);
  const std::string itc = std::to_string(ItC), iz4 = std::to_string(Iz4);
  EXPECT_EQ(Teksty({"It "}), (std::vector<std::string>{"It " + itc + " zajęty", "It " + iz4 + " zajęty",
                                                        "It " + itc + " wolny"}));
}

// Light signals of the station's lamp layouts show, after the indication's delay, the lamps
// their layout places for the indication, with the aspect a driver reads and the checks the
// panel sees; the change is reported in the tick it shows.
TEST_F(ScenariuszTorow, SygnalySwietlnePokazujaLampySwojegoUkladu) {
  struct Wskazanie {
    int32_t sygnal;
    const char* opis;
    bool zapalony, f1, f2, f3, f4, f5, f6, f7, f8, w24, sz;
    int32_t opoznienie;
    std::array<uint8_t, 9> kody;
    const char* obraz;
    int32_t predkosc;
    const char* kontrole;
  };
  // Lamp layouts: A "zpcpb-p", L "zpcpb-z", E "zpcpb-pw", D3 "zpcpb-w", ISpC "zpb", Tm2 "nb".
  // The layout is read with every signal at stop, so each signal's rows begin with another
  // indication, and each row must change the lamps.
  const Wskazanie tabela[] = {
      {SygA, "wolna droga", true, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 300, {3, 0, 0, 0, 0, 0, 0, 0, 0}, "Z", 100,
       "kpz kz kvm"},
      {SygA, "60, następny wolny", true, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 1000, {3, 0, 0, 5, 0, 5, 0, 0, 0}, "ZPP",
       60, "kpz kv60"},
      {SygA, "40, następny ograniczony", true, 0, 0, 0, 1, 0, 0, 1, 0, 0, 0, 300, {0, 6, 0, 5, 0, 0, 0, 0, 0},
       "pP", 40, "kpz kv40"},
      {SygA, "stój", true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 300, {0, 0, 1, 0, 0, 0, 0, 0, 0}, "C", 0, "kcn"},
      {SygA, "sygnał zastępczy", true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 10, {0, 0, 1, 0, 9, 0, 0, 0, 0}, "C", 40,
       "kcn ksz"},
      {SygL, "100, następny 100", true, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 300, {4, 0, 0, 5, 0, 3, 0, 0, 0}, "zPZ",
       100, "kpz kv100"},
      {SygE, "wolna droga z W24, następny stój", true, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 300,
       {0, 5, 0, 0, 0, 0, 10, 0, 0}, "P", 120, "kpz kp kw24 kvm"},
      {SygD3, "manewry", true, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 300, {0, 0, 0, 0, 8, 0, 0, 0, 0}, "B", 820, "kb"},
      {SygISpC, "powtarzacz: następny wolny", true, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 300, {3, 0, 8, 0, 0, 0, 0, 0, 0},
       "ZB", 65535, "kpz kb"},
      {SygISpC, "powtarzacz: następny stój", true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 300, {0, 5, 8, 0, 0, 0, 0, 0, 0},
       "PB", 65535, "ko kb"},
      {SygTm2, "tarcza: jazda manewrowa", true, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 300, {0, 8, 0, 0, 0, 0, 0, 0, 0},
       "B", 820, "kb"},
      {SygTm2, "tarcza: stój", true, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 300, {7, 0, 0, 0, 0, 0, 0, 0, 0}, "N", 800,
       "kcn"},
  };
  auto kontrole = [](const TSRK::TKontroleSw& k) {
    std::string s;
    const std::pair<bool, const char*> l[] = {
        {k.kcn, "kcn"}, {k.ko, "ko"},     {k.kpz, "kpz"},     {k.kp, "kp"},     {k.kz, "kz"},
        {k.kb, "kb"},   {k.ksz, "ksz"},   {k.kw24, "kw24"},   {k.kwz, "kwz"},   {k.kvm, "kvm"},
        {k.kv100, "kv100"}, {k.kv60, "kv60"}, {k.kv40, "kv40"}};
    for (const auto& [b, nazwa] : l)
      if (b) s += (s.empty() ? "" : " ") + std::string(nazwa);
    return s;
  };
  for (const Wskazanie& w : tabela) {
    SCOPED_TRACE(srk.FSygnalySw[w.sygnal].Nazwa + ": " + w.opis);
    std::array<uint8_t, 9> przed, kody;
    TSRK::TKontroleSw k;
    srk.LampySygnaluSw(w.sygnal, przed, k);
    zdarzenia.clear();
    srk.UstawParametrySw(w.sygnal, w.zapalony, w.f1, w.f2, w.f3, w.f4, w.f5, w.f6, w.f7, w.f8, w.w24,
                         w.opoznienie, 65535);
    if (w.sz) srk.UstawZezwolenieSw(w.sygnal, true, false, 65535);
    const int64_t t0 = czas;
    Uplyw(w.opoznienie - 10);
    srk.LampySygnaluSw(w.sygnal, kody, k);
    EXPECT_EQ(kody, przed) << "lampy zmienione przed upływem opóźnienia";
    Uplyw(10);
    srk.LampySygnaluSw(w.sygnal, kody, k);
    EXPECT_EQ(kody, w.kody);
    std::string obraz;
    EXPECT_EQ(srk.ObrazSygnaluSw(w.sygnal, obraz), w.predkosc);
    EXPECT_EQ(obraz, w.obraz);
    EXPECT_EQ(kontrole(k), w.kontrole);
    EXPECT_EQ(Kiedy("KnSygnSw " + std::to_string(w.sygnal)) - t0, w.opoznienie);
  }
}

// The crossing keeper's crossing between S/R and T/W: four barriers lowered and raised in their
// 6 s with the end-position reports, a barrier that loses its end-position check, and the road
// signals' lights with a burnt bulb.
TEST_F(ScenariuszTorow, RogatkiISygnalizacjaPrzejazduDrozniczego) {
  const std::vector<int32_t> rogatki = {2, 3, 4, 5};
  for (int32_t r : rogatki) {
    ASSERT_EQ(srk.FRogatki[r].Nazwa, "SKP-" + std::to_string(r - 1));
    EXPECT_TRUE(srk.FRogatki[r].Otwarta);
  }
  std::vector<std::string> pierwsze, zamkniete, otwarte;
  for (int32_t r : rogatki) {
    pierwsze.push_back("KnRg " + std::to_string(r) + " 00");
    zamkniete.push_back("KnRg " + std::to_string(r) + " 01");
    otwarte.push_back("KnRg " + std::to_string(r) + " 10");
  }
  auto wszystkie = [&](const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::string> w = a;
    w.insert(w.end(), b.begin(), b.end());
    return w;
  };

  int64_t t0 = czas;
  for (int32_t r : rogatki) srk.SterujRgWl(r);
  Uplyw(5990);
  for (int32_t r : rogatki) EXPECT_FALSE(srk.StanRg(r)) << r;
  Uplyw(100);
  EXPECT_EQ(Teksty({"KnRg"}), wszystkie(pierwsze, zamkniete));
  for (int32_t r : rogatki) {
    EXPECT_TRUE(srk.StanRg(r)) << r;
    EXPECT_EQ(srk.FRogatki[r].Polozenie, 1.0f);
    EXPECT_EQ(Kiedy("KnRg " + std::to_string(r) + " 00") - t0, 20);
    const int64_t k = Kiedy("KnRg " + std::to_string(r) + " 01") - t0;
    EXPECT_GE(k, 6000);
    EXPECT_LE(k, 6020);
  }

  zdarzenia.clear();
  t0 = czas;
  for (int32_t r : rogatki) srk.SterujRgWyl(r);
  Uplyw(6100);
  EXPECT_EQ(Teksty({"KnRg"}), wszystkie(pierwsze, otwarte));
  for (int32_t r : rogatki) {
    EXPECT_FALSE(srk.StanRg(r));
    EXPECT_EQ(srk.FRogatki[r].Polozenie, 0.0f);
  }

  // A lost end-position check: the open barrier reports neither end.
  zdarzenia.clear();
  srk.UsterkaRg2(2);
  Uplyw(20);
  EXPECT_EQ(Teksty({"KnRg"}), (std::vector<std::string>{"KnRg 2 00"}));
  EXPECT_TRUE(srk.AwariaRg(2));
  srk.NaprawRg(2);
  Uplyw(20);
  EXPECT_EQ(Teksty({"KnRg"}), (std::vector<std::string>{"KnRg 2 00", "KnRg 2 10"}));

  // Road signals SKP-S1 .. SKP-S4: both lights on, then a burnt bulb A on the first.
  zdarzenia.clear();
  for (int32_t s = 4; s <= 7; ++s) {
    ASSERT_EQ(srk.FSygnalizacjeDrogowe[s].Nazwa, "SKP-S" + std::to_string(s - 3));
    srk.SterujSD(s, true, true, false);
  }
  Uplyw(10);
  EXPECT_EQ(Teksty({"K1", "K2"}),
            (std::vector<std::string>{"K1 4 1", "K2 4 1", "K1 5 1", "K2 5 1", "K1 6 1", "K2 6 1",
                                      "K1 7 1", "K2 7 1"}));
  zdarzenia.clear();
  srk.UsterkaSD(4, 1);
  Uplyw(10);
  EXPECT_EQ(Teksty({"K1", "K2"}), (std::vector<std::string>{"K1 4 0"}));
  bool a = true, b = false;
  srk.StanSygnDrog(4, a, b);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
}

}  // namespace
}  // namespace lumo
