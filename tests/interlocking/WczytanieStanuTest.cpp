// A state file checked against the station as it loads: the routes and aspects worked out again
// from the loaded engine, the route flags no desk operation sets refused, and the Sz countdowns
// held against the Sz lamps; real saves load and save back byte for byte.
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "Nastawnia.h"
#include "app/core/StanSymulacji.h"
#include "platform/Pliki.h"

namespace lumo {
namespace {

using pulpit::Przycisk;
constexpr const char* DoToru3 = "1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+ wk2+";

class WczytanieStanu : public Nastawnia {
 protected:
  // Route A locked and at proceed into track 3, saved.
  void SetUp() override {
    Nastawnia::SetUp();
    Przestaw(DoToru3);
    Nacisnij(Przycisk("A"), 400);
    Czekaj(2000);
    ASSERT_TRUE(E().SygnalKpz(Sg("A")));
    plik = S().ZapiszStan();
  }

  // Where a section of the saved state begins.
  size_t Sekcja(std::string_view nazwa) {
    size_t poz = 4 + ZnacznikStanu.size();
    for (const TOdcinekStanu& o : OdcinkiStanu()) {
      if (o.Nazwa == nazwa) return poz;
      TZapisStrumienia z;
      o.Zapisz(S(), z);
      poz += z.Rozmiar();
    }
    ADD_FAILURE() << "no section " << nazwa;
    return 0;
  }

  // Loads the bytes; a load taken leaves its own log line, taken away here.
  bool Wczytaj(const std::vector<uint8_t>& dane) {
    const std::string p = (Katalog() / "stan.sav").string();
    EXPECT_TRUE(ZapiszPlik(p, dane));
    if (!S().WczytajStanSymulacji(p, true)) return false;
    EXPECT_TRUE(S().LinieLogu.back().ends_with("Wczytano stan symulacji " + p));
    S().LinieLogu.pop_back();
    return true;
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
    const std::vector<uint8_t> przed = S().ZapiszStan();
    const size_t logu = S().LinieLogu.size(), komunikatow = S().KolejkaKomunikatow.size();
    std::vector<uint8_t> p = plik;
    c.Zmien(p);
    EXPECT_FALSE(Wczytaj(p));
    EXPECT_EQ(S().BladWczytania.rfind(std::string("Wystąpił błąd podczas odczytu stanu: ") + c.Sekcja, 0), 0u)
        << S().BladWczytania;
    EXPECT_NE(S().BladWczytania.find(c.Komunikat), std::string::npos) << S().BladWczytania;
    ASSERT_EQ(S().KolejkaKomunikatow.size(), komunikatow + 1);
    S().KolejkaKomunikatow.pop_back();
    S().LinieLogu.resize(logu);
    EXPECT_EQ(S().ZapiszStan(), przed);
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
    const std::vector<uint8_t> przed = S().ZapiszStan();
    const size_t logu = S().LinieLogu.size(), komunikatow = S().KolejkaKomunikatow.size();
    if (Wczytaj(p)) {
      ADD_FAILURE() << "taken";
      continue;
    }
    EXPECT_EQ(S().BladWczytania.rfind("Wystąpił błąd podczas odczytu stanu: USRK", 0), 0u) << S().BladWczytania;
    EXPECT_NE(S().BladWczytania.find(c.Komunikat), std::string::npos) << S().BladWczytania;
    ASSERT_EQ(S().KolejkaKomunikatow.size(), komunikatow + 1);
    S().KolejkaKomunikatow.pop_back();
    S().LinieLogu.resize(logu);
    EXPECT_EQ(S().ZapiszStan(), przed);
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
    EXPECT_TRUE(S().ZapiszStan() == *p);
  }
  // The Sz the file has lit, with its countdown running.
  const int e = Tr("E");
  EXPECT_TRUE(E().SygnalSz(tablice::Trasy[e].Sygnal));
  EXPECT_GT(Z().CzasySz[e], 80000);
}

}  // namespace
}  // namespace lumo
