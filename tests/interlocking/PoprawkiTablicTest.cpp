// The route-table entries that are mended to the station's track plan: each one checks the
// section its route really runs over (and no longer one it does not), throws the switches of its
// path, is released by a passing train, reads the signal the train meets next, or asks no device
// of another line.
#include "Nastawnia.h"

namespace lumo {
namespace {

using pulpit::Przycisk;

struct TPoprawka {
  const char* nazwa;
  const char* trasa;
  const char* polozenia;
  const char* przygotowanie;  // as in the route rows' test: "no", "np", "mo"
  const char* blokuje;        // a circuit of the path: occupied, the route cannot be set
  const char* nieBlokuje;     // the entry it replaced: occupied, the route is set all the same
};

const TPoprawka Poprawki[] = {
    {"A_do_toru_8", "A", "1- 2- 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10- 11+ 21+ 25+ 28cd+ wk1+ wk2+ wk11+ wk12+", "", "It8", "It6"},
    {"H8_na_A", "H8", "1- 2- 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10- 11+ wk1+ wk2+", "mo", "Iz11", nullptr},
    {"H8_na_B", "H8", "1+ 2+ 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10- 11+ wk1+ wk2+", "mo", "Iz11", nullptr},
    {"B_do_toru_4", "B", "1+ 2+ 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab+ 11+ wk1+ wk2+", "np", "It4b", "It4a"},
    {"C_do_toru_4", "C", "1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab+ 11+ wk1+ wk2+", "", "It4b", "It4a"},
    {"C_do_toru_3", "C", "4+ 5+ 6+ 7+ 51-", "", "It3", "It1a"},
    {"E_na_B", "E", "1+ 2+ 4+ 5+ 6- 7- 51+ 8+ 9cd+", "mo", "Iz7", nullptr},
    {"F_na_B", "F", "1+ 2+ 4+ 5+ 6+ 7+ 8+ 9cd+", "mo", "Iz8", nullptr},
    // towards C, G asks no device of line A: without its permission the route is set
    {"G_na_C", "G", "1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab+ 11+ wk1+ wk2+", "no", "ItC", nullptr},
    {"P_do_toru_4", "P", "22ab- 22cd+ 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+", "", "It4b", "It2b"},
    {"P_do_toru_6", "P", "22ab- 22cd- 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+", "", "It6", "It2b"},
};

class Poprawka : public Nastawnia, public ::testing::WithParamInterface<TPoprawka> {
 protected:
  void Przygotuj(const TPoprawka& p) {
    const std::string prz = p.przygotowanie;
    if (prz.find("mo") != std::string::npos) Z().OnSprMO1 = [](TUrzadzenieBlokowe) { return true; };
    if (prz.find("no") != std::string::npos) Nacisnij(Przycisk("BLC1Z_no"), 400);
    if (prz.find("np") != std::string::npos) Pociagnij(Przycisk("BLC2Z_np"), 400);
    Przestaw(p.polozenia);
    ASSERT_TRUE(WPolozeniu(p.polozenia));
  }
};

TEST_P(Poprawka, TrasaSprawdzaSwojaDroge) {
  const TPoprawka& p = GetParam();
  Przygotuj(p);
  const int start = tablice::Trasy[Tr(p.trasa)].Start;
  Zajmij(p.blokuje);
  Nacisnij(start, 400);
  EXPECT_EQ(Flaga(p.trasa, TZaleznosci::Ustawiony), 0);
  Zajmij(p.blokuje, false);
  if (p.nieBlokuje) Zajmij(p.nieBlokuje);
  Nacisnij(start, 400);
  EXPECT_EQ(Flaga(p.trasa, TZaleznosci::Ustawiony), 1);
}

INSTANTIATE_TEST_SUITE_P(Tablice, Poprawka, ::testing::ValuesIn(Poprawki),
                         [](const auto& i) { return std::string(i.param.nazwa); });

// F towards B over 51+ with 8- and 9cd-, as the original entry had it, is no path of the station.
TEST_F(Nastawnia, FNaBNieUstawiaSiePrzez51) {
  Z().OnSprMO1 = [](TUrzadzenieBlokowe) { return true; };
  Przestaw("1+ 2+ 4+ 5+ 6+ 7+ 51+ 8- 9cd-");
  Nacisnij(Przycisk("F"), 400);
  EXPECT_EQ(Flaga("F", TZaleznosci::Ustawiony), 0);
}

// P into track 4 runs head-on into an exit K from that track: a locked K excludes it.
TEST_F(Nastawnia, PDoToru4WykluczonyPrzezK) {
  Przestaw("22ab- 22cd+ 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+");
  Nacisnij(Przycisk("K"), 400);
  Czekaj(600);
  ASSERT_EQ(Flaga("K", TZaleznosci::Zamkniety), 1);
  Nacisnij(Przycisk("P"), 400);
  EXPECT_EQ(Flaga("P", TZaleznosci::Ustawiony), 0);
}

// Release by the passing train over the mended paths: its first section left, the next entered.
struct TZwolnienie {
  const char* nazwa;
  const char* trasa;
  const char* polozenia;
  const char* przygotowanie;
  const char* pierwszy;
  const char* nastepny;
};

const TZwolnienie Zwolnienia[] = {
    {"B_do_toru_4", "B", "1+ 2+ 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab+ 11+ wk1+ wk2+", "np", "Iz9", "It4b"},
    {"C_do_toru_4", "C", "1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab+ 11+ wk1+ wk2+", "", "Iz9", "It4b"},
    {"N3_do_toru_1b", "N3", "23ab+ 23cd- 24+ 26ab+ 27ab+ 27cd+ 29cd+", "", "Iz27", "It1b"},
};


TEST_F(Nastawnia, ZwolnieniaPoPoprawionychSciezkach) {
  for (const TZwolnienie& z : Zwolnienia) {
    SCOPED_TRACE(z.nazwa);
    stacja.reset();
    Nastawnia::SetUp();
    if (std::string(z.przygotowanie) == "np") Pociagnij(Przycisk("BLC2Z_np"), 400);
    Przestaw(z.polozenia);
    ASSERT_TRUE(WPolozeniu(z.polozenia));
    Nacisnij(tablice::Trasy[Tr(z.trasa)].Start, 400);
    Czekaj(600);
    ASSERT_EQ(Flaga(z.trasa, TZaleznosci::Zamkniety), 1);
    Zajmij(z.pierwszy);
    EXPECT_EQ(Flaga(z.trasa, TZaleznosci::Wjechal), 1);
    Zajmij(z.nastepny);
    Zajmij(z.pierwszy, false);
    Czekaj(200);
    EXPECT_EQ(Flaga(z.trasa, TZaleznosci::Zamkniety), 0);
    EXPECT_EQ(Flaga(z.trasa, TZaleznosci::Wjechal), 0);
    EXPECT_EQ(Flaga(z.trasa, TZaleznosci::Zwolnienie), 0);
  }
}

// P set into track 8 stays locked under its train while another train stands on track 2a with
// the slips towards 2a still lying as the last route there left them.
TEST_F(Nastawnia, PDoToru8NieZwalniaSiePrzezPociagNaTorze2a) {
  Przestaw("26ab+ 27cd+");
  Przestaw("21+ 25+ 28ab- 28cd- 30- wk12+ wk13+");
  ASSERT_TRUE(WPolozeniu("26ab+ 27cd+ 21+ 25+ 28ab- 28cd- 30- wk12+ wk13+"));
  Nacisnij(Przycisk("P"), 400);
  Czekaj(600);
  ASSERT_EQ(Flaga("P", TZaleznosci::Zamkniety), 1);
  Zajmij("It2a");
  for (const char* o : {"It2b", "Iz30", "Iz28", "Iz25", "Iz21"}) Zajmij(o);
  Zajmij("It2b", false);
  Czekaj(300);
  EXPECT_EQ(Flaga("P", TZaleznosci::Zamkniety), 1) << "the train runs over the route's points";
  for (const char* o : {"Iz30", "Iz28", "Iz25"}) Zajmij(o, false);
  Zajmij("It8");
  Zajmij("Iz21", false);
  Czekaj(300);
  EXPECT_EQ(Flaga("P", TZaleznosci::Zamkniety), 0) << "released once the train is on track 8";
}

// P set into track 4 or 6 over 26ab+ and 27cd+ (as P into 2a lies them too) stays locked under
// its train while another train stands on track 2a: only P into 2a itself is released there.
TEST_F(Nastawnia, PDoToru4I6NieZwalniaSiePrzezPociagNaTorze2a) {
  struct TDroga {
    const char* polozenia;
    const char* tor;
  };
  for (const TDroga& d : {TDroga{"22ab- 22cd+ 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+", "It4b"},
                          TDroga{"22ab- 22cd- 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+", "It6"}}) {
    SCOPED_TRACE(d.tor);
    stacja.reset();
    Nastawnia::SetUp();
    Przestaw(d.polozenia);
    ASSERT_TRUE(WPolozeniu(d.polozenia));
    Nacisnij(Przycisk("P"), 400);
    Czekaj(600);
    ASSERT_EQ(Flaga("P", TZaleznosci::Zamkniety), 1);
    Zajmij("It2a");
    for (const char* o : {"It2b", "Iz30", "Iz26", "Iz22"}) Zajmij(o);
    Zajmij("It2b", false);
    Czekaj(300);
    Zajmij(d.tor);
    Czekaj(300);
    EXPECT_EQ(Flaga("P", TZaleznosci::Zamkniety), 1) << "the train runs over the route's points";
    for (const char* o : {"Iz30", "Iz26"}) Zajmij(o, false);
    Zajmij("Iz22", false);
    Czekaj(300);
    EXPECT_EQ(Flaga("P", TZaleznosci::Zamkniety), 0) << "released once the train is on its track";
  }
}

// P into track 6 announces H6, the signal at the far end of track 6.
TEST_F(Nastawnia, PDoToru6ZapowiadaH6) {
  Nacisnij(Przycisk("BLC1Z_no"), 400);
  Przestaw("1+ 2+ 3+ 4- 5- 6+ 7+ 8- 9cd- 9ab- 10+ 11+ wk1+ wk2+");
  Nacisnij(Przycisk("H6"), 400);
  Czekaj(2000);
  ASSERT_TRUE(E().SygnalKzWyj(Sg("H6")));  // H6 at 40 towards C
  Przestaw("22ab- 22cd- 26ab+ 26cd- 27cd+ 28ab+ 30+ wk13+");
  Nacisnij(Przycisk("P"), 400);
  Czekaj(600);
  ASSERT_EQ(Flaga("P", TZaleznosci::Zamkniety), 1);
  const TSygnalSw& p = E().FSygnalySw[Sg("P")];
  EXPECT_TRUE(p.Flagi[4]);  // at 40 into the track
  EXPECT_TRUE(p.Flagi[7]);  // the next signal at 40 or 60
}

}  // namespace
}  // namespace lumo
