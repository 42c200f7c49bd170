// A state file checked against the station as it loads: the routes and aspects worked out again
// from the loaded engine, and the route flags no desk operation sets refused.
#include <cstring>
#include <functional>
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

}  // namespace
}  // namespace lumo
