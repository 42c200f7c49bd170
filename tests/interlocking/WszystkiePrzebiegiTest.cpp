// Every train route once: a departure from track 3 towards the line, an entry on each line, one
// route per start signal. Each is set from the desk, locked, shows proceed, and is cancelled and
// released by hand.
#include "Nastawnia.h"

namespace lumo {
namespace {

using pulpit::Przycisk;

struct TPrzebiegTestowy {
  const char* trasa;
  const char* polozenia;
  const char* przygotowanie;  // codes of Nastawnia::Przygotuj
};

const TPrzebiegTestowy Przebiegi[] = {
    {"A", "1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+ wk2+", ""},
    {"B", "1+ 2+ 4+ 5+ 6- 7- 51+ 8+ 9cd+", "np"},
    {"C", "4+ 5+ 6+ 7+ 51-", ""},
    {"D3", "4+ 5+ 6+ 7+ 51-", "no"},
    {"E", "4+ 5+ 6+ 7+ 51+", "no"},
    {"F", "1- 2- 4+ 5+ 6+ 7+ 8+ 9cd+ 11+ wk2+", ""},
    {"G", "1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab+ 11+ wk1+ wk2+", "no"},
    {"H6", "1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab- 10+ 11+ wk1+ wk2+", "no"},
    {"H8", "1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab- 10- 11+ wk1+ wk2+", "no"},
    {"J8", "21+ 25+ 28ab- 28cd- 30- wk12+ wk13+", ""},
    {"J6", "22ab- 22cd- 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+", ""},
    {"K", "22ab- 22cd+ 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+", ""},
    {"L", "22ab+ 23ab+ 24+ 26ab- 26cd+ 27ab+ 27cd- 29cd+", ""},
    {"M", "23ab+ 23cd+ 24+ 26ab+ 27ab+ 27cd+ 29cd+", ""},
    {"N3", "23ab+ 23cd- 24+ 26ab+ 27ab+ 27cd+ 29cd+", ""},
    {"P", "22ab+ 23ab+ 24+ 26ab+ 26cd+ 27cd+ 28ab+ 30+", ""},
    {"R", "", "rg eo mo"},
    {"S", "", "rg mo"},
    {"T", "", "rg op"},
    {"W", "", "rg"},
};

class KazdyPrzebieg : public Nastawnia, public ::testing::WithParamInterface<TPrzebiegTestowy> {};

TEST_P(KazdyPrzebieg, UstawionyZamknietySygnalZezwalaOdwolany) {
  const TPrzebiegTestowy& p = GetParam();
  ASSERT_NO_FATAL_FAILURE(Przygotuj(p.przygotowanie));
  Przestaw(p.polozenia);
  ASSERT_TRUE(WPolozeniu(p.polozenia));

  const int r = Tr(p.trasa);
  const tablice::TTrasa& t = tablice::Trasy[r];
  Nacisnij(t.Start, 400);
  EXPECT_EQ(Flaga(p.trasa, TZaleznosci::Ustawiony), 1);
  Czekaj(600);
  EXPECT_EQ(Flaga(p.trasa, TZaleznosci::Zamkniety), 1);
  // no other route moved
  for (int i = 0; i < TZaleznosci::LiczbaPrzebiegow; ++i)
    if (i != r) {
      EXPECT_EQ(Z().FlagiPrzebiegow[i][TZaleznosci::Ustawiony], 0) << tablice::Trasy[i].Nazwa;
    }
  Czekaj(1300);
  EXPECT_FALSE(E().SygnalKc(t.Sygnal));
  EXPECT_TRUE(E().SygnalKpz(t.Sygnal));
  // the desk's green repeater of the signal is lit
  const std::string z = std::string(p.trasa) + "z";
  EXPECT_TRUE(P().LampyS()[pulpit::Indeks(pulpit::LampyS, z)].stan % 2 == 1) << z;

  // cancelled by pulling the start button: release asked for, the signal back at stop
  Pociagnij(t.Start, 300);
  EXPECT_EQ(Flaga(p.trasa, TZaleznosci::Ustawiony), 0);
  EXPECT_EQ(Flaga(p.trasa, TZaleznosci::Zwolnienie), 1);
  Czekaj(300);
  EXPECT_TRUE(E().SygnalKc(t.Sygnal));
  // released by its artificial release button
  Pociagnij(t.Zwolnienie, 1500);
  for (int f = 0; f < 4; ++f) EXPECT_EQ(Flaga(p.trasa, f), 0) << f;
}

INSTANTIATE_TEST_SUITE_P(Trasy, KazdyPrzebieg, ::testing::ValuesIn(Przebiegi),
                         [](const auto& i) { return std::string(i.param.trasa); });

}  // namespace
}  // namespace lumo
