// A state file checked against the station as it loads: the routes and aspects worked out again
// from the loaded engine, the route flags no desk operation sets refused, and the Sz countdowns
// held against the Sz lamps; real saves load and save back byte for byte.
//
// To write the files these tests make into the whole state's fuzz corpus anew:
//   LUMO_ZAPISZ_KORPUS=1 build/tests/interlocking/interlocking_tests --gtest_filter='ZapisIWczytanie.*'
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Nastawnia.h"
#include "app/core/StanSymulacji.h"
#include "comms/ObslugaPosterunkow.h"
#include "platform/Losowanie.h"
#include "platform/Pliki.h"
#include "interlocking/StanUZK.h"
#include "posts/TBLC.h"
#include "posts/TPostD.h"

namespace lumo {
namespace {

using pulpit::Przycisk;
constexpr const char* DoToru3 = "1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+ wk2+";

// The station saved and loaded again in its own program.
class ZapisIWczytanie : public Nastawnia {
 protected:
  // Loads the bytes; a load taken leaves its own log line, taken away here.
  bool Wczytaj(const std::vector<uint8_t>& dane) {
    const std::string p = (Katalog() / "stan.sav").string();
    EXPECT_TRUE(ZapiszPlik(p, dane));
    if (!S().WczytajStanSymulacji(p, true)) return false;
    EXPECT_TRUE(S().LinieLogu.back().ends_with("Wczytano stan symulacji " + p));
    S().LinieLogu.pop_back();
    return true;
  }

  // The letters of the lamps a light signal shows.
  std::string Obraz(int sygnal) {
    std::string o;
    E().ObrazSygnaluSw(sygnal, o);
    return o;
  }
  bool Swieci(const std::string& lampa) {
    return P().LampyS()[static_cast<size_t>(pulpit::Indeks(pulpit::LampyS, lampa))].stan % 2 == 1;
  }
  // A file a test made, kept as a seed of the whole state's fuzz corpus when asked to.
  static void DoKorpusu(const char* nazwa, const std::vector<uint8_t>& plik) {
    if (std::getenv("LUMO_ZAPISZ_KORPUS")) {
      EXPECT_TRUE(ZapiszPlik(std::string(LUMO_DATA_DIR "/../fuzz/korpus/stan/") + nazwa, plik));
    }
  }
  static size_t Rozne(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t n = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] != b[i];
    return n;
  }

  // A save with one change in it: the base loaded, changed in the running program and saved (the
  // base's bytes but for the change), the base then loaded again.
  std::vector<uint8_t> Zmieniony(const std::vector<uint8_t>& baza, const std::function<void()>& zmiana) {
    EXPECT_TRUE(Wczytaj(baza)) << S().BladWczytania;
    zmiana();
    std::vector<uint8_t> p = S().ZapiszStan();
    EXPECT_TRUE(Wczytaj(baza)) << S().BladWczytania;
    return p;
  }
  // The file is refused naming its section and saying what is wrong, and the running simulation
  // goes on as it was.
  void Odrzucony(const std::vector<uint8_t>& p, const std::string& sekcja, const std::string& komunikat) {
    const std::vector<uint8_t> przed = S().ZapiszStan();
    const size_t logu = S().LinieLogu.size(), komunikatow = S().KolejkaKomunikatow.size();
    if (Wczytaj(p)) {
      ADD_FAILURE() << "taken";
      return;
    }
    EXPECT_EQ(S().BladWczytania.rfind("Wystąpił błąd podczas odczytu stanu: " + sekcja, 0), 0u) << S().BladWczytania;
    EXPECT_NE(S().BladWczytania.find(komunikat), std::string::npos) << S().BladWczytania;
    ASSERT_EQ(S().KolejkaKomunikatow.size(), komunikatow + 1);
    S().KolejkaKomunikatow.pop_back();
    S().LinieLogu.resize(logu);
    EXPECT_EQ(S().ZapiszStan(), przed);
  }
};

constexpr const char* LiczbaSpozaZakresu = "Liczba spoza zakresu w bloku silnika.";

class WczytanieStanu : public ZapisIWczytanie {
 protected:
  // Route A locked and at proceed into track 3, saved.
  void SetUp() override {
    ZapisIWczytanie::SetUp();
    Przestaw(DoToru3);
    Nacisnij(Przycisk("A"), 400);
    Czekaj(2000);
    ASSERT_TRUE(E().SygnalKpz(Sg("A")));
    plik = S().ZapiszStan();
  }

  std::vector<uint8_t> plik;
};

// In the engine's block, after the 16 table lengths, the clock, the speed and the debug flag,
// the switches' records of 44 bytes: the blade's position at +3, the commanded plus and minus at
// +30 and +31, the detected ones at +34, +35 and the exact ones at +37, +38. Points 4 and 5 are
// the pair of records 4 and 3; the lower one keeps the pair's state.
constexpr size_t PierwszaZwrotnica = 16 * 4 + 8 + 4 + 1, RekordZwrotnicy = 44;

TEST_F(WczytanieStanu, PunktyPodZamknietymPrzebiegiemZdejmujaJegoSygnal) {
  // Only the engine's record of points 4/5 changed to minus: no variant of A lies over them.
  std::vector<uint8_t> p = plik;
  const size_t silnik = Sekcja("TSRK") + PierwszaZwrotnica;
  const float minus = 1.0f;
  for (const size_t rekord : {silnik + 3 * RekordZwrotnicy, silnik + 4 * RekordZwrotnicy}) {
    ASSERT_EQ(p[rekord + 3] | p[rekord + 4] | p[rekord + 5] | p[rekord + 6], 0) << "blade not in plus";
    std::memcpy(&p[rekord + 3], &minus, 4);
  }
  uint8_t* glowny = &p[silnik + 3 * RekordZwrotnicy];
  for (const size_t plus : {30, 34, 37}) {
    ASSERT_EQ(glowny[plus], 1);
    ASSERT_EQ(glowny[plus + 1], 0);
    std::swap(glowny[plus], glowny[plus + 1]);
  }
  size_t rozne = 0;
  for (size_t i = 0; i < p.size(); ++i) rozne += p[i] != plik[i];
  ASSERT_EQ(rozne, 10u);

  ASSERT_TRUE(Wczytaj(p)) << S().BladWczytania;
  const std::vector<uint8_t> raz = S().ZapiszStan();
  ASSERT_TRUE(WPolozeniu("4- 5-"));
  // At once, before any tick: A is no longer set, and stays locked until released, as the route
  // logic leaves a route whose points went over under it.
  EXPECT_EQ(Flaga("A", TZaleznosci::Ustawiony), 0);
  EXPECT_EQ(Flaga("A", TZaleznosci::Zamkniety), 1);
  // Its signal goes to stop with the stop's delay, with nothing done on the desk.
  Czekaj(200);
  EXPECT_TRUE(E().SygnalKc(Sg("A")));
  // and its proceed check drops when the engine lets it go.
  Czekaj(1300);
  EXPECT_FALSE(E().SygnalKpz(Sg("A")));
  // What was taken over loads again to itself.
  ASSERT_TRUE(Wczytaj(raz)) << S().BladWczytania;
  EXPECT_EQ(S().ZapiszStan(), raz);
}

// A flag of the route and shunting tables that no desk operation sets, in a file, would stand for
// good: a shunting record's white light over a cleared route that nothing on the desk takes back,
// a route O the route logic never looks at. Such a file is refused, naming the flag, and the
// running simulation stays as it was.
TEST_F(WczytanieStanu, FlagiKtorychPulpitNieUstawiaOdrzucone) {
  const size_t usrk = Sekcja("USRK");
  // The delay lists close "usterki, przyciski": the drops' count, then the pick-ups' (both empty
  // now that A is locked). A delayed change of a flag is put in as a pick-up.
  const size_t koniecPrzyciskow = Sekcja("formularze łączności");
  auto opozniona = [koniecPrzyciskow](std::vector<uint8_t>& p, int32_t flaga) {
    ASSERT_EQ(p[koniecPrzyciskow - 4] | p[koniecPrzyciskow - 8], 0);
    p[koniecPrzyciskow - 4] = 1;
    const int32_t wpis[2] = {flaga, 500};
    const auto* b = reinterpret_cast<const uint8_t*>(wpis);
    p.insert(p.begin() + static_cast<long>(koniecPrzyciskow), b, b + sizeof wpis);
  };
  const int32_t manewrowe = TZaleznosci::LiczbaPrzebiegow * 4;
  const int32_t O = TZaleznosci::OffsetFlagi(Tr("O"), 0);
  struct TPrzypadek {
    const char* Sekcja;
    const char* Komunikat;
    std::function<void(std::vector<uint8_t>&)> Zmien;
  };
  const TPrzypadek przypadki[] = {
      {"USRK", "Flaga przebiegu manewrowego D3, której pulpit nie ustawia, w bloku zależności.",
       [&](auto& p) { p[usrk + manewrowe] = p[usrk + manewrowe + 1] = 1; }},
      {"USRK", "Flaga przebiegu manewrowego Tm26, której pulpit nie ustawia, w bloku zależności.",
       [&](auto& p) { p[usrk + manewrowe + 29 * 3 + 2] = 1; }},
      {"USRK", "Flaga przebiegu O, której pulpit nie ustawia, w bloku zależności.",
       [&](auto& p) { p[usrk + O + TZaleznosci::Ustawiony] = 1; }},
      {"USRK", "Flaga przebiegu O, której pulpit nie ustawia, w bloku zależności.",
       [&](auto& p) { p[usrk + O + TZaleznosci::Zamkniety] = 1; }},
      {"USRK", "Flaga przebiegu O, której pulpit nie ustawia, w bloku zależności.",
       [&](auto& p) { p[usrk + O + TZaleznosci::Wjechal] = 1; }},
      {"USRK", "Flaga przebiegu O, której pulpit nie ustawia, w bloku zależności.",
       [&](auto& p) { p[usrk + O + TZaleznosci::Zwolnienie] = 1; }},
      {"usterki, przyciski", "opóźniona zmiana flagi, której pulpit nie zmienia z opóźnieniem (84)",
       [&](auto& p) { opozniona(p, manewrowe); }},
      {"usterki, przyciski", "opóźniona zmiana flagi, której pulpit nie zmienia z opóźnieniem (61)",
       [&](auto& p) { opozniona(p, O + TZaleznosci::Zamkniety); }},
      {"usterki, przyciski", "opóźniona zmiana flagi, której pulpit nie zmienia z opóźnieniem (0)",
       [&](auto& p) { opozniona(p, TZaleznosci::OffsetFlagi(Tr("A"), TZaleznosci::Ustawiony)); }},
  };
  // The same file with a route's own flags as the desk leaves them is taken.
  {
    std::vector<uint8_t> p = plik;
    opozniona(p, TZaleznosci::OffsetFlagi(Tr("B"), TZaleznosci::Zamkniety));
    ASSERT_TRUE(Wczytaj(p)) << S().BladWczytania;
    ASSERT_TRUE(Wczytaj(plik)) << S().BladWczytania;
  }
  for (const TPrzypadek& c : przypadki) {
    SCOPED_TRACE(c.Komunikat);
    std::vector<uint8_t> p = plik;
    c.Zmien(p);
    ASSERT_NO_FATAL_FAILURE(Odrzucony(p, c.Sekcja, c.Komunikat));
  }
}

// The Sz countdowns as the desk leaves them: 0 with the Sz dark, 1 .. 90000 ms with it lit. A pull
// lights it with 90000 (a running countdown is kept), the tick counts down and puts it out in the
// step that reaches 0, a press while lit leaves 1 for the next tick; an autosave, taken in the
// tick before the interlocking's step, finds one of these too. Any other pair would keep a Sz lit
// until its button is pressed, or for 24 days, or count down a dark one: refused in the
// interlocking's words, the running simulation as it was.
TEST_F(WczytanieStanu, CzasySzTylkoTakieJakieZostawiaPulpit) {
  const int e = Tr("E");
  const int sygnal = tablice::Trasy[e].Sygnal;
  Pociagnij(Przycisk("sze"), 400);
  Czekaj(1000);
  ASSERT_TRUE(E().SygnalSz(sygnal));
  ASSERT_GT(Z().CzasySz[e], 80000);
  const std::vector<uint8_t> zapalony = S().ZapiszStan();
  const size_t czas = Sekcja("USRK") + TZaleznosci::BajtyFlag + 4 * e;
  constexpr int32_t Max = std::numeric_limits<int32_t>::max(), Min = std::numeric_limits<int32_t>::min();
  struct TPrzypadek {
    int32_t Czas;
    bool Zapalony;
    const char* Komunikat;  // none: taken
  };
  const TPrzypadek przypadki[] = {
      {0, false, nullptr},
      {1, true, nullptr},
      {45000, true, nullptr},
      {90000, true, nullptr},
      {0, true, "Sygnał zastępczy E zapalony bez odmierzanego czasu, czego pulpit nie pozostawia, w bloku zależności."},
      {1, false,
       "Czas sygnału zastępczego E (1 ms) odmierzany przy zgaszonym sygnale, czego pulpit nie pozostawia, w bloku "
       "zależności."},
      {90000, false,
       "Czas sygnału zastępczego E (90000 ms) odmierzany przy zgaszonym sygnale, czego pulpit nie pozostawia, w "
       "bloku zależności."},
      {-1, true, "Czas sygnału zastępczego E (-1 ms), którego pulpit nie odmierza, w bloku zależności."},
      {-1, false, "Czas sygnału zastępczego E (-1 ms), którego pulpit nie odmierza, w bloku zależności."},
      {Min, false, "Czas sygnału zastępczego E (-2147483648 ms), którego pulpit nie odmierza, w bloku zależności."},
      {90001, true, "Czas sygnału zastępczego E (90001 ms), którego pulpit nie odmierza, w bloku zależności."},
      {Max, true, "Czas sygnału zastępczego E (2147483647 ms), którego pulpit nie odmierza, w bloku zależności."},
  };
  for (const TPrzypadek& c : przypadki) {
    SCOPED_TRACE(std::to_string(c.Czas) + (c.Zapalony ? " ms, Sz lit" : " ms, Sz dark"));
    std::vector<uint8_t> p = c.Zapalony ? zapalony : plik;
    std::memcpy(&p[czas], &c.Czas, sizeof c.Czas);
    if (!c.Komunikat) {
      ASSERT_TRUE(Wczytaj(p)) << S().BladWczytania;
      EXPECT_EQ(Z().CzasySz[e], c.Czas);
      EXPECT_EQ(E().SygnalSz(sygnal), c.Zapalony);
      EXPECT_EQ(S().ZapiszStan(), p);
      continue;
    }
    ASSERT_NO_FATAL_FAILURE(Odrzucony(p, "USRK", c.Komunikat));
  }
}

// The built-in start states and real saves kept for the whole-file fuzz target (a busy morning,
// an autosave from the week's run, a Sz lit by its button) load as files and save back byte for
// byte, once the two things a load gives of its own are put back: its log line where the loaded
// state logs (the start states do not), and the speed x1 a loaded file starts at (the week ran at
// x100).
TEST_F(WczytanieStanu, PrawdziweZapisyWracajaBajtWBajt) {
  const std::string dane = LUMO_DATA_DIR, korpus = dane + "/../fuzz/korpus/stan/";
  for (const std::string& nazwa : {dane + "/START1.sav", dane + "/START2.sav", dane + "/START3.sav",
                                   dane + "/START4.sav", korpus + "ruch.sav", korpus + "tydzien_autozapis_0200.sav",
                                   korpus + "sz_zapalony.sav"}) {
    SCOPED_TRACE(nazwa);
    const std::optional<std::vector<uint8_t>> p = CzytajPlik(nazwa);
    ASSERT_TRUE(p);
    ASSERT_TRUE(S().WczytajStanSymulacji(nazwa, true)) << S().BladWczytania;
    if (S().Ustawienia.Logowanie) {
      ASSERT_FALSE(S().LinieLogu.empty());
      EXPECT_TRUE(S().LinieLogu.back().ends_with("Wczytano stan symulacji " + nazwa));
      S().LinieLogu.pop_back();
    }
    // The engine's speed follows its 16 table lengths and its clock.
    std::memcpy(&E().Tempo, p->data() + Sekcja("TSRK") + 16 * 4 + 8, sizeof E().Tempo);
    EXPECT_EQ(Rozne(S().ZapiszStan(), *p), 0u);
  }
  // The Sz the file has lit, with its countdown running.
  const int e = Tr("E");
  EXPECT_TRUE(E().SygnalSz(tablice::Trasy[e].Sygnal));
  EXPECT_GT(Z().CzasySz[e], 80000);
}

// A signal's record whose lamps show what its pending indication does not, with no delay running
// (no route set, no shunting flag): once loaded, the signal shows its indication, and the desk's
// repeater lamps follow, for every route's start signal at proceed and for the shunting white of
// D3 and Tm2. The lamps are lit in the running program as the engine lights them (the indication
// stays at stop), and that program saved.
TEST_F(ZapisIWczytanie, LampySygnaluWbrewWskazaniuPokazujaWskazaniePoWczytaniu) {
  struct TPrzypadek {
    std::string sygnal;
    bool biale;              // the shunting white, else proceed
    const char* obraz;       // the indication's lamps
    std::string powtarzacz;  // the desk's lamp of the forged aspect
  };
  std::vector<TPrzypadek> przypadki;
  for (int r = 0; r < TZaleznosci::LiczbaPrzebiegow; ++r) {
    const std::string nazwa(tablice::Trasy[r].Nazwa);
    if (nazwa == "O") continue;  // no operation of the desk sets it
    przypadki.push_back({nazwa, false, "C", nazwa + "z"});
  }
  ASSERT_EQ(przypadki.size(), 20u);
  przypadki.push_back({"D3", true, "C", "D3b"});
  przypadki.push_back({"Tm2", true, "N", "Tm2b"});
  const std::vector<uint8_t> swiezy = S().ZapiszStan();
  for (const TPrzypadek& c : przypadki) {
    SCOPED_TRACE(c.sygnal);
    ASSERT_TRUE(Wczytaj(swiezy)) << S().BladWczytania;
    const int n = Sg(c.sygnal.c_str());
    ASSERT_EQ(Obraz(n), c.obraz);
    E().UstawSygnalSw(n, true, !c.biale, false, false, false, !c.biale, false, false, c.biale, false, false);
    ASSERT_NE(Obraz(n), c.obraz);
    ASSERT_TRUE(Swieci(c.powtarzacz));
    ASSERT_TRUE(Wczytaj(S().ZapiszStan())) << S().BladWczytania;
    // At once, before any tick; the desk's repeater as after any change of the lamps, a proceed
    // check held for its second.
    EXPECT_EQ(Obraz(n), c.obraz);
    Czekaj(1100);
    EXPECT_FALSE(Swieci(c.powtarzacz));
    Czekaj(2000);
    EXPECT_EQ(Obraz(n), c.obraz);
  }
}

// Route S set and at proceed, then in the file its two flags cleared and the record's indication
// put back at stop, the lamps left at proceed. Once loaded S shows stop, and a light engine 300 m
// short of it at 60 km/h stops in front of it.
TEST_F(ZapisIWczytanie, SZdjetyWPlikuZatrzymujeLokomotywePrzedSoba) {
  Przygotuj("rg mo");
  const tablice::TTrasa& t = tablice::Trasy[Tr("S")];
  Nacisnij(t.Start, 400);
  Czekaj(2000);
  ASSERT_EQ(Obraz(t.Sygnal), "Z");
  const std::vector<uint8_t> wyprawiony = S().ZapiszStan();
  auto& f = Z().FlagiPrzebiegow[Tr("S")];
  f[TZaleznosci::Ustawiony] = f[TZaleznosci::Zamkniety] = 0;
  // The indication's flags: lit, f1 .. f8, the W24 indicator.
  size_t wskazania = 0;
  for (int i = 1; i < 10; ++i) {
    wskazania += E().FSygnalySw[t.Sygnal].Flagi[i];
    E().FSygnalySw[t.Sygnal].Flagi[i] = false;
  }
  const std::vector<uint8_t> plik = S().ZapiszStan();
  EXPECT_EQ(Rozne(plik, wyprawiony), 2 + wskazania);
  DoKorpusu("s_lampy_wbrew_wskazaniu.sav", plik);
  ASSERT_TRUE(Wczytaj(plik)) << S().BladWczytania;
  EXPECT_EQ(Obraz(t.Sygnal), "C");

  // 300 m short of S, going back along the tracks that end where the one before begins.
  const TSygnalSw& g = E().FSygnalySw[t.Sygnal];
  ASSERT_FALSE(g.Odwrotnie);
  int tor = g.Tor;
  float poz = g.T * E().DlugoscToru(tor) - 300;
  while (poz < 20) {
    const TOdcinek& o = E().FTory[static_cast<size_t>(tor)];
    int poprzedni = -1;
    for (size_t k = 0; k < E().FTory.size(); ++k)
      if (std::hypot(E().FTory[k].X3 - o.X0, E().FTory[k].Y3 - o.Y0) < 0.01f) poprzedni = static_cast<int>(k);
    ASSERT_GE(poprzedni, 0) << tor;
    tor = poprzedni;
    poz += E().DlugoscToru(tor);
  }
  const int sklad = E().DodajSklad("L1", "SM42-111,4,1", "", "", tor, poz, false, false, false, 60, 60, -1);
  ASSERT_GE(sklad, 0);
  // Past S: an axle beyond it on its track, or on a track that is neither its own nor one the
  // engine started on.
  std::vector<uint16_t> dozwolone{static_cast<uint16_t>(g.Tor)};
  for (const TOs& os : E().FSklady[static_cast<size_t>(sklad)].Osie) dozwolone.push_back(os.Element);
  for (int k = tor; k != g.Tor;) {
    dozwolone.push_back(static_cast<uint16_t>(k));
    const TOdcinek& o = E().FTory[static_cast<size_t>(k)];
    for (size_t m = 0; m < E().FTory.size(); ++m)
      if (std::hypot(E().FTory[m].X0 - o.X3, E().FTory[m].Y0 - o.Y3) < 0.01f) k = static_cast<int>(m);
  }
  auto zaSygnalem = [&] {
    for (const TOs& os : E().FSklady[static_cast<size_t>(sklad)].Osie) {
      if (os.Element == g.Tor && os.Rodzaj == 1 && os.T > g.T) return true;
      if (std::find(dozwolone.begin(), dozwolone.end(), os.Element) == dozwolone.end()) return true;
    }
    return false;
  };
  for (int ms = 0; ms < 60000; ms += 10) {
    Tick();
    ASSERT_FALSE(zaSygnalem()) << "past S after " << ms << " ms";
  }
  // It ran up to S and stands in front of it.
  const TTrain& l = E().FSklady[static_cast<size_t>(sklad)];
  EXPECT_EQ(l.Predkosc, 0.0f);
  float najblizej = 1e9f;
  for (const TOs& os : l.Osie)
    if (os.Element == g.Tor) najblizej = std::min(najblizej, (g.T - os.T) * E().DlugoscToru(g.Tor));
  EXPECT_LT(najblizej, 50.0f);
  EXPECT_EQ(Obraz(t.Sygnal), "C");
}

// The barriers of the keeper's crossing open in the engine's block while the interlocking's flag
// says all four are closed: once loaded the flag is the engine's, and a route over the crossing
// at proceed drops its signal to stop.
TEST_F(ZapisIWczytanie, RogatkiOtwarteWBlokuSilnikaZdejmujaSygnalyPrzezPrzejazd) {
  const std::pair<const char*, const char*> przebiegi[] = {{"R", "rg eo mo"}, {"S", "rg mo"}, {"T", "rg op"}, {"W", "rg"}};
  const std::vector<uint8_t> swiezy = S().ZapiszStan();
  for (const auto& [trasa, przygotowanie] : przebiegi) {
    SCOPED_TRACE(trasa);
    ASSERT_TRUE(Wczytaj(swiezy)) << S().BladWczytania;
    ASSERT_NO_FATAL_FAILURE(Przygotuj(przygotowanie));
    const tablice::TTrasa& t = tablice::Trasy[Tr(trasa)];
    Nacisnij(t.Start, 400);
    Czekaj(2000);
    ASSERT_TRUE(E().SygnalKpz(t.Sygnal));
    const std::vector<uint8_t> wyprawiony = S().ZapiszStan();
    for (int r = 2; r <= 5; ++r) {
      TRogatka& b = E().FRogatki[static_cast<size_t>(r)];
      ASSERT_TRUE(b.Zamknieta);
      b.Polozenie = 0.0f;
      b.Zamknieta = false;
      b.Otwarta = true;
    }
    const std::vector<uint8_t> plik = S().ZapiszStan();
    // Each barrier's boom position (two bytes of the Single) and its two end flags.
    EXPECT_EQ(Rozne(plik, wyprawiony), 16u);
    if (trasa == std::string("S")) DoKorpusu("rogatki_otwarte_flaga_zamkniete.sav", plik);
    ASSERT_TRUE(Wczytaj(plik)) << S().BladWczytania;
    EXPECT_EQ(Z().RogatkiZamkniete, 0);
    EXPECT_EQ(Flaga(trasa, TZaleznosci::Ustawiony), 0);
    for (const char* lampa : {"skp_rg1_z", "skp_rg2_z", "skp_rg3_z", "skp_rg4_z"}) EXPECT_FALSE(Swieci(lampa)) << lampa;
    Czekaj(200);
    EXPECT_EQ(Obraz(t.Sygnal), "C");
    // Nothing sets the route again by itself.
    Czekaj(3000);
    EXPECT_EQ(Obraz(t.Sygnal), "C");
  }
}

// The single-track block towards Testowo Wschodnie with the permission at both ends would let
// exit D3 clear while the neighbour holds the permission too: such a file is refused in the
// block's words, and the running simulation goes on as it was.
TEST_F(ZapisIWczytanie, BlokadaBLC1WZPozwoleniemNaObuKoncachOdrzucona) {
  const std::vector<uint8_t> przed = S().ZapiszStan();
  // The block: TBlok, Odwr, the working byte, then per end Po, Poz, the delay and Ko.
  const size_t poz2 = Sekcja("BLC1W") + 4 + 1 + 1 + 14 + 4;
  std::vector<uint8_t> p = przed;
  float poz;
  std::memcpy(&poz, &p[poz2], 4);
  ASSERT_EQ(poz, 0.0f);
  ASSERT_EQ(S().BLC1W->Poz[1], 1.0f);
  poz = 1.0f;
  std::memcpy(&p[poz2], &poz, 4);
  ASSERT_EQ(Rozne(p, przed), 2u);
  DoKorpusu("blc1w_pozwolenie_na_obu_koncach.sav", p);
  Odrzucony(p, "BLC1W", "Uszkodzony stan blokady liniowej: pozwolenie na obu końcach toru naraz.");
}

// A save taken right after a route was set holds its signal's change still counting down its
// delay: loaded, the change goes on counting and ends as it would have, and the station runs on
// as the one that was saved.
TEST_F(ZapisIWczytanie, ZmianaSygnaluWTrakcieOpoznieniaKonczySieJakBezWczytania) {
  Przestaw(DoToru3);
  const int a = Sg("A");
  Nacisnij(Przycisk("A"), 400);
  Czekaj(700);
  ASSERT_EQ(Flaga("A", TZaleznosci::Zamkniety), 1);
  ASSERT_GT(E().FSygnalySw[a].Opoznienie, 0);
  ASSERT_EQ(Obraz(a), "C");
  const std::vector<uint8_t> plik = S().ZapiszStan();
  const uint32_t losowanie = ZiarnoLosowania();
  // The program that was saved runs on; then the save is loaded, the random generator put back to
  // where it stood at the save, and it runs on from there alike: the load itself draws nothing.
  std::vector<std::string> obrazy[2];
  std::vector<uint8_t> koniec[2];
  for (int i = 0; i < 2; ++i) {
    if (i == 1) {
      UstawZiarnoLosowania(losowanie);
      ASSERT_TRUE(Wczytaj(plik)) << S().BladWczytania;
      EXPECT_EQ(S().ZapiszStan(), plik);
    }
    for (int ms = 0; ms < 2000; ms += 10) {
      Tick();
      obrazy[i].push_back(Obraz(a));
    }
    koniec[i] = S().ZapiszStan();
  }
  EXPECT_EQ(obrazy[1], obrazy[0]);
  EXPECT_NE(obrazy[1].back(), "C");
  EXPECT_EQ(Rozne(koniec[1], koniec[0]), 0u);
}

// Saves the program makes load to themselves, byte for byte, and the load draws nothing from the
// random generator: taken every 0.7 s while a light engine runs out of track 1a on E's
// substitute signal (its white lamp flashing on the desk) and trails switch 51 set against it
// (the switch's lamps flashing, the bell ringing), points thrown and circuits taken on the way.
TEST_F(ZapisIWczytanie, ZapisyWTokuWczytujaSieDoSiebie) {
  auto wczytujeSieDoSiebie = [this](int ms) {
    const std::vector<uint8_t> plik = S().ZapiszStan();
    const uint32_t losowanie = ZiarnoLosowania();
    ASSERT_TRUE(Wczytaj(plik)) << S().BladWczytania;
    ASSERT_EQ(ZiarnoLosowania(), losowanie) << ms;
    ASSERT_EQ(Rozne(S().ZapiszStan(), plik), 0u) << ms;
  };
  // The program as its first tick left it.
  ASSERT_NO_FATAL_FAILURE(wczytujeSieDoSiebie(-1));
  Przestaw("51-");
  Pociagnij(Przycisk("sze"), 400);
  ASSERT_GE(Lokomotywa("LOK", Sg("E"), 60, 20), 0);
  bool rozpruta = false, sz = false;
  for (int ms = 0; ms < 40000; ms += 700) {
    Czekaj(700);
    rozpruta = rozpruta || E().ZwRozpruta(Zw("51"));
    sz = sz || E().SygnalSz(Sg("E"));
    ASSERT_NO_FATAL_FAILURE(wczytujeSieDoSiebie(ms));
  }
  EXPECT_TRUE(rozpruta);
  EXPECT_TRUE(sz);
}

// What the desk, the interlocking and the crossing monitoring keep of the engine's reports, each
// written into a save otherwise than the engine shows it: once loaded, each is as the engine's
// reports give it. A trailing check left counting in the running program belongs to it and goes.
TEST_F(ZapisIWczytanie, ToCoPulpitIZaleznosciTrzymajaZMeldunkowSilnikaJestZSilnika) {
  auto lampaD = [this](const char* n) -> int {
    const TLampaD& l = P().LampyD()[static_cast<size_t>(pulpit::Indeks(pulpit::LampyD, n))];
    return l.opoznienie > 0 ? l.kolorOczekujacy : l.kolor;
  };
  auto grupa = [this](const char* n) -> int {
    const TGrupaLamp& g = P().GrupyLamp()[static_cast<size_t>(pulpit::Indeks(pulpit::GrupyLamp, n))];
    return g.opoznienie > 0 ? g.kolorOczekujacy : g.kolor;
  };
  struct TPrzypadek {
    const char* co;
    std::function<int()> odczyt;
    std::function<void()> zmien;
  };
  const TPrzypadek przypadki[] = {
      {"point 1 shown at minus", [&] { return lampaD("1knp") * 10 + lampaD("1knm"); },
       [&] {
         P().ZgasDLight(pulpit::Indeks(pulpit::LampyD, "1knp"));
         P().ZapalDLight(pulpit::Indeks(pulpit::LampyD, "1knm"), 4);
       }},
      {"circuit of IT1WA shown taken", [&] { return grupa("IT1WA"); },
       [&] { P().ZapalDLightGroup(pulpit::Indeks(pulpit::GrupyLamp, "IT1WA"), 2); }},
      {"repeater of A at proceed", [&] { return int(Swieci("Az")); }, [&] { P().ZapalSLight(pulpit::Indeks(pulpit::LampyS, "Az")); }},
      {"barrier 2 shown closed", [&] { return int(Swieci("skp_rg1_z")); },
       [&] { P().ZapalSLight(pulpit::Indeks(pulpit::LampyS, "skp_rg1_z")); }},
      {"barriers' flag set", [&] { return int(Z().RogatkiZamkniete); }, [&] { Z().RogatkiZamkniete = 1; }},
      {"road signal 8 recorded lit", [&] { return int(S().StanUZK->Sloty[0].K1[0]); },
       [&] { S().StanUZK->Sloty[0].K1[0] = true; }},
      {"trailing check counting", [&] { return int(Z().OdliczanieRozprucia); }, [&] { Z().OdliczanieRozprucia = 3; }},
  };
  // Every point lies, barriers are open, road signals dark; the desk shows so.
  ASSERT_EQ(S().StanUZK->Sloty[0].Sygnaly, "8,9");
  const std::vector<uint8_t> swiezy = S().ZapiszStan();
  for (const TPrzypadek& c : przypadki) {
    SCOPED_TRACE(c.co);
    ASSERT_TRUE(Wczytaj(swiezy)) << S().BladWczytania;
    const int jak = c.odczyt();
    c.zmien();
    ASSERT_NE(c.odczyt(), jak);
    ASSERT_TRUE(Wczytaj(S().ZapiszStan())) << S().BladWczytania;
    EXPECT_EQ(c.odczyt(), jak);
  }
}

// The keeper lowers his right barriers (SKP-1, SKP-2) as his state passes its first point and his
// left ones (SKP-3, SKP-4) as it passes the second, and raises them all only when it falls back
// below the first. A save whose engine block has a barrier's drive raising it while the keeper's
// state holds it lowered (as with W cleared over his closed crossing and SKP-4's drive byte 255 ->
// 0) left it open under W for good: refused in the engine block's words. So is a drive byte the
// engine never writes, or a boom beyond its two ends. Raising on the open crossing, lowering on
// the closed one, and a left barrier raising while only the right ones are lowered, are what the
// keeper leaves, and load.
TEST_F(ZapisIWczytanie, RogatkaPodnoszonaWbrewDroznikowiOdrzucona) {
  const std::vector<uint8_t> otwarty = S().ZapiszStan();
  S().PostSKPTW->ZamknijPrzejazd();
  for (int ms = 0; ms < 30000 && E().FRogatki[2].Sterowanie != 1; ms += 10) Tick();
  ASSERT_EQ(E().FRogatki[2].Sterowanie, 1);
  ASSERT_EQ(E().FRogatki[4].Sterowanie, 255);
  const std::vector<uint8_t> zamykany = S().ZapiszStan();
  for (int ms = 0; ms < 30000 && !Z().RogatkiZamkniete; ms += 10) Tick();
  ASSERT_EQ(Z().RogatkiZamkniete, 1);
  const tablice::TTrasa& w = tablice::Trasy[Tr("W")];
  Nacisnij(w.Start, 400);
  Czekaj(2000);
  ASSERT_TRUE(E().SygnalKpz(w.Sygnal));
  const std::vector<uint8_t> zamkniety = S().ZapiszStan();
  struct TPrzypadek {
    const char* co;
    const std::vector<uint8_t>& baza;
    int rogatka;
    int sterowanie;  // -1 as it stands
    float polozenie;  // -1 as it stands
    const char* komunikat;  // none: taken
  };
  const TPrzypadek przypadki[] = {
      {"SKP-4 raising under W", zamkniety, 5, 0, -1, "Rogatka SKP-4 podnoszona, choć dróżnik jej nie podniósł, w bloku silnika."},
      {"SKP-1 raising under W", zamkniety, 2, 0, -1, "Rogatka SKP-1 podnoszona, choć dróżnik jej nie podniósł, w bloku silnika."},
      {"SKP-1 raising as the keeper closes", zamykany, 2, 0, -1,
       "Rogatka SKP-1 podnoszona, choć dróżnik jej nie podniósł, w bloku silnika."},
      {"SKP-3 raising as the keeper closes", zamykany, 4, 0, -1, nullptr},
      {"SKP-4 lowering under W", zamkniety, 5, 1, -1, nullptr},
      {"SKP-4 raising on the open crossing", otwarty, 5, 0, 0.5f, nullptr},
      {"SKP-4's drive byte 2", zamkniety, 5, 2, -1, LiczbaSpozaZakresu},
      {"SKP-4's drive byte 254", otwarty, 5, 254, -1, LiczbaSpozaZakresu},
      {"SKP-4's boom past lowered", zamkniety, 5, -1, 1.5f, LiczbaSpozaZakresu},
      {"SKP-2's boom past raised", otwarty, 3, -1, -0.25f, LiczbaSpozaZakresu},
  };
  for (const TPrzypadek& c : przypadki) {
    SCOPED_TRACE(c.co);
    const std::vector<uint8_t> p = Zmieniony(c.baza, [&] {
      TRogatka& r = E().FRogatki[static_cast<size_t>(c.rogatka)];
      if (c.sterowanie >= 0) r.Sterowanie = static_cast<uint8_t>(c.sterowanie);
      if (c.polozenie != -1) r.Polozenie = c.polozenie;
    });
    ASSERT_LE(Rozne(p, c.baza), 5u);
    ASSERT_NE(p, c.baza);
    if (&c == &przypadki[0]) DoKorpusu("rogatka_podnoszona_pod_w.sav", p);
    if (c.komunikat) {
      Odrzucony(p, "TSRK", c.komunikat);
      continue;
    }
    ASSERT_TRUE(Wczytaj(p)) << S().BladWczytania;
    EXPECT_EQ(S().ZapiszStan(), p);
  }
}

// Only the desk gives a substitute-signal permission, to a route signal by its Sz button (with the
// W24 permission on an exit towards a line), and Testowo Zachodnie to signal K, which keeps it for
// good. Given to any other signal, it lit the substitute lamp for good (U's, Wilamowice's entry,
// in a save one byte away from a real one), with nothing on the desk to put it out; a W24
// permission with no Sz likewise. Such a file is refused in the engine block's words; K's own, and
// a route signal's with its countdown running, load and save back byte for byte.
TEST_F(ZapisIWczytanie, ZezwolenieNaSygnalZastepczyTylkoOdPulpituIPosterunku) {
  const std::vector<uint8_t> swiezy = S().ZapiszStan();
  const int e = Tr("E");
  auto sygnal = [this](const char* nazwa) {
    for (size_t n = 0; n < E().FSygnalySw.size(); ++n)
      if (E().FSygnalySw[n].Nazwa == nazwa) return static_cast<int>(n);
    ADD_FAILURE() << nazwa;
    return 0;
  };
  struct TPrzypadek {
    const char* co;
    int sygnal;
    bool sz, w24;
    const char* komunikat;  // none: taken
  };
  const TPrzypadek przypadki[] = {
      {"U's Sz", sygnal("U"), true, false,
       "Sygnał zastępczy semafora U, którego nie podaje ani pulpit, ani posterunek, w bloku silnika."},
      {"U's Sz with W24", sygnal("U"), true, true,
       "Sygnał zastępczy semafora U, którego nie podaje ani pulpit, ani posterunek, w bloku silnika."},
      {"shunting signal Tm2's Sz", sygnal("Tm2"), true, false,
       "Sygnał zastępczy semafora Tm2, którego nie podaje ani pulpit, ani posterunek, w bloku silnika."},
      {"repeater ToA's Sz", sygnal("ToA"), true, false,
       "Sygnał zastępczy semafora ToA, którego nie podaje ani pulpit, ani posterunek, w bloku silnika."},
      {"K's Sz from Testowo Zachodnie", SygnalZezwoleniaPosterunku, true, false, nullptr},
      {"K's Sz with W24", SygnalZezwoleniaPosterunku, true, true,
       "Zezwolenie W24 semafora K bez sygnału zastępczego z pulpitu, w bloku silnika."},
      {"E's W24 with no Sz", tablice::Trasy[e].Sygnal, false, true,
       "Zezwolenie W24 semafora E bez sygnału zastępczego z pulpitu, w bloku silnika."},
      {"E's Sz with W24 and its countdown", tablice::Trasy[e].Sygnal, true, true, nullptr},
  };
  for (const TPrzypadek& c : przypadki) {
    SCOPED_TRACE(c.co);
    const std::vector<uint8_t> p = Zmieniony(swiezy, [&] {
      E().UstawZezwolenieSw(c.sygnal, c.sz, c.w24, -1);
      if (c.sygnal == tablice::Trasy[e].Sygnal && c.sz) Z().CzasySz[e] = 45000;
      Czekaj(100);
    });
    ASSERT_NE(p, swiezy);
    if (&c == &przypadki[0]) DoKorpusu("sz_na_u.sav", p);
    if (c.komunikat) {
      Odrzucony(p, "TSRK", c.komunikat);
      continue;
    }
    ASSERT_TRUE(Wczytaj(p)) << S().BladWczytania;
    EXPECT_TRUE(E().SygnalSz(c.sygnal));
    EXPECT_EQ(S().ZapiszStan(), p);
  }
}

// The longest delay a signal's change is given is the interlocking's 1200 ms of a route's proceed;
// a save taken while A's change counts it down holds no more. A longer one kept the lamps against
// their indication for as long (up to 65 s on an arm signal, 24 days on a light one), and a hold
// counter above its 1000 ms kept a check, and with it the aspect of the signal before, for up to
// 65 s: refused in the engine block's words.
TEST_F(ZapisIWczytanie, OpoznienieITrzymanieSygnaluNieDluzszeNizDajeProgram) {
  Przestaw(DoToru3);
  const int a = Sg("A");
  Nacisnij(Przycisk("A"), 400);
  Czekaj(700);
  ASSERT_GT(E().FSygnalySw[a].Opoznienie, 0);
  const std::vector<uint8_t> plik = S().ZapiszStan();
  // The places in Liczniki of the hold counters of kp and of kvm (which the signals before A read).
  constexpr int Trzymanie = 2, TrzymanieKp = Trzymanie + 1, TrzymanieKvm = Trzymanie + 3;
  struct TPrzypadek {
    const char* co;
    std::function<void()> zmien;
    bool przyjety;
  };
  const TPrzypadek przypadki[] = {
      {"A's delay 1200 ms", [&] { E().FSygnalySw[a].Opoznienie = 1200; }, true},
      {"A's delay 1201 ms", [&] { E().FSygnalySw[a].Opoznienie = 1201; }, false},
      {"A's delay 2147483647 ms", [&] { E().FSygnalySw[a].Opoznienie = std::numeric_limits<int32_t>::max(); }, false},
      {"arm signal's delay 1200 ms", [&] { E().FSygnalyKs[1].SlowoA = 1200; }, true},
      {"arm signal's delay 65535 ms", [&] { E().FSygnalyKs[1].SlowoA = 65535; }, false},
      {"A's kp held 1000 ms", [&] { E().FSygnalySw[a].Liczniki[TrzymanieKp] = 1000; }, true},
      {"A's kvm held 65535 ms", [&] { E().FSygnalySw[a].Liczniki[TrzymanieKvm] = 65535; }, false},
  };
  for (const TPrzypadek& c : przypadki) {
    SCOPED_TRACE(c.co);
    const std::vector<uint8_t> p = Zmieniony(plik, c.zmien);
    ASSERT_NE(p, plik);
    if (&c == &przypadki[2]) DoKorpusu("opoznienie_sygnalu_int_max.sav", p);
    if (!c.przyjety) {
      Odrzucony(p, "TSRK", LiczbaSpozaZakresu);
      continue;
    }
    ASSERT_TRUE(Wczytaj(p)) << S().BladWczytania;
    EXPECT_EQ(S().ZapiszStan(), p);
  }
}

// A save taken while A's change to proceed counts down its delay, with the lamps it shows and the
// aspect the drivers read from them made proceed ahead of the change: once loaded A shows what its
// lamps light, stop, to the drivers too, and turns to proceed as its delay runs out.
TEST_F(ZapisIWczytanie, PokazaneLampyZmianyWTrakcieOpoznieniaZJejLamp) {
  Przestaw(DoToru3);
  const int a = Sg("A");
  Nacisnij(Przycisk("A"), 400);
  Czekaj(700);
  ASSERT_GT(E().FSygnalySw[a].Opoznienie, 0);
  ASSERT_EQ(Obraz(a), "C");
  const std::vector<uint8_t> plik = S().ZapiszStan();
  Czekaj(2000);
  const TSygnalSw zielony = E().FSygnalySw[a];
  ASSERT_NE(Obraz(a), "C");
  ASSERT_NE(zielony.PredkoscObrazu, 0);
  const std::vector<uint8_t> p = Zmieniony(plik, [&] {
    E().FSygnalySw[a].KodyLamp = zielony.KodyLamp;
    E().FSygnalySw[a].PredkoscObrazu = zielony.PredkoscObrazu;
  });
  ASSERT_LE(Rozne(p, plik), 6u);
  ASSERT_TRUE(Wczytaj(p)) << S().BladWczytania;
  EXPECT_EQ(Obraz(a), "C");
  EXPECT_EQ(E().FSygnalySw[a].PredkoscObrazu, 0);
  ASSERT_GT(E().FSygnalySw[a].Opoznienie, 0);
  Czekaj(E().FSygnalySw[a].Opoznienie + 20);
  EXPECT_EQ(E().FSygnalySw[a].KodyLamp, zielony.KodyLamp);
  EXPECT_EQ(E().FSygnalySw[a].PredkoscObrazu, zielony.PredkoscObrazu);
}

// The built-in layout has no gradients, retarders or radars: nothing on it changes a train's speed
// but the train itself, so a save carries no such change for a train's next sub-step. One there
// (or a retarder's braking turned negative, as in a week's save where a cut of wagons then ran over
// the open crossing at km 69.708) sped the train up at once; refused in the engine block's words.
// A braking one only slows the train, and loads.
TEST_F(ZapisIWczytanie, SkladPrzyspieszaTylkoTamGdzieDajeToUklad) {
  const int32_t l = Lokomotywa("LOK", Sg("E"), 60, 0);
  ASSERT_GE(l, 0);
  Czekaj(100);
  const std::vector<uint8_t> plik = S().ZapiszStan();
  struct TPrzypadek {
    const char* co;
    float przyspieszenie, hamowanie;
    bool przyjety;
  };
  const TPrzypadek przypadki[] = {
      {"sped up by 1e6 m/s2", 1e6f, 0.0f, false},
      {"sped up by 0.5 m/s2", 0.5f, 0.0f, false},
      {"slowed by -0.5 m/s2", -0.5f, 0.0f, false},
      {"braked backwards by 1e6 m/s2", 0.0f, -1e6f, false},
      {"braked by 2 m/s2", 0.0f, 2.0f, true},
  };
  for (const TPrzypadek& c : przypadki) {
    SCOPED_TRACE(c.co);
    const std::vector<uint8_t> p = Zmieniony(plik, [&] {
      TTrain& t = E().FSklady[static_cast<size_t>(l)];
      t.Przyspieszenie = c.przyspieszenie;
      t.Opoznienie = c.hamowanie;
    });
    ASSERT_NE(p, plik);
    ASSERT_LE(Rozne(p, plik), 4u);
    if (!c.przyjety) {
      Odrzucony(p, "TSRK", LiczbaSpozaZakresu);
      continue;
    }
    ASSERT_TRUE(Wczytaj(p)) << S().BladWczytania;
    EXPECT_EQ(S().ZapiszStan(), p);
  }
}

}  // namespace
}  // namespace lumo
