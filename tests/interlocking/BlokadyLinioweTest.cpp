// The line blocks worked with the interlocking from the desk: the block buttons act on the
// devices after their hold times, a departure needs the line's permission and blocks the line,
// and the devices' lamps, counters, bell and alarm lamp show on the desk.
#include <functional>

#include "Nastawnia.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"
#include "posts/TPostR.h"

namespace lumo {
namespace {

using pulpit::Przycisk;

// Towards Testowo Zachodnie on track 2: from track 3 out through signal D3 over 6 and 7 in minus.
constexpr const char* D3NaB = "1+ 2+ 4+ 5+ 6- 7- 51- 8+ 9cd+";

class BlokadyLiniowe : public Nastawnia {
 protected:
  int KolorD(int n) const {
    const TLampaD& l = stacja->Pulpit->LampyD()[n];
    if (l.miga) return l.kolorMigania;
    return l.opoznienie > 0 ? l.kolorOczekujacy : l.kolor;
  }
  bool SwiecS(int n) const { return stacja->Pulpit->LampyS()[n].stan % 2 != 0; }
  int Licznik(int n) const { return stacja->Pulpit->Liczniki()[n].wartosc; }
  bool Napiety(int n) const { return stacja->Pulpit->Liczniki()[n].napiety; }
  // Ticks until the condition holds, at most `ms`; the time it took.
  template <class W>
  int CzekajNa(W w, int ms) {
    int t = 0;
    while (!w() && t < ms) {
      Tick();
      t += 10;
    }
    return t;
  }
  void PrzygotujD3NaB() {
    Przestaw("6- 7- 51-");
    ASSERT_TRUE(WPolozeniu(D3NaB));
  }
  // Testowo Zachodnie's end of BLC1Z as its dispatcher works it: the exit signal cleared and put
  // back, then the start block given; it reaches this end as the line blocked.
  void BlokujZSasiedniej() {
    TBLC& b = *S().BLC1Z;
    b.SemWyj2(true);
    b.SemWyj2(false);
    b.Po2();
    Czekaj(2100);
    ASSERT_EQ(b.Ko[1], 1.0f) << "the line blocked from Testowo Zachodnie";
  }
  // The train on C's approach runs in past C onto Iz4, and on: both free behind it.
  void PrzejedzC() {
    Zajmij("Iz4");
    Zajmij("ItC", false);
    Zajmij("Iz4", false);
  }
  // A train from Testowo Zachodnie called in on C's substitute signal, 'BLC1Z_dko' pulled before it
  // reaches C's approach or once it stands there at C; it runs in, the substitute signal still lit.
  void WjazdNaZastepczymC(bool dkoPrzed) {
    const int dko = Przycisk("BLC1Z_dko");
    if (dkoPrzed) Pociagnij(dko, 400);
    Zajmij("ItC");  // at the entry signal C, at stop
    if (!dkoPrzed) {
      Pociagnij(dko, 400);
      EXPECT_TRUE(SwiecS(113)) << "the auxiliary end block's lamp lit all the same";
    }
    Pociagnij(Przycisk("szc"), 400);
    ASSERT_TRUE(E().SygnalSz(Sg("C")));
    PrzejedzC();
  }
  // C's substitute signal put out by its button.
  void ZgasZastepczyC() {
    Nacisnij(Przycisk("szc"), 400);
    Czekaj(20);
    ASSERT_FALSE(E().SygnalSz(Sg("C")));
  }
  // 'BLC1Z_ko' held past its hold time and let go, and the end block's 600 ms after.
  void DajKo() {
    const int ko = Przycisk("BLC1Z_ko");
    Wcisnij(ko);
    Czekaj(200);
    PuscLewy(ko);
    Czekaj(700);
  }
};

// 'BLC1Z_ko' gives the end block only once it was held its 100 ms, and then 600 ms after it was
// let go; a shorter touch leaves no trace. Until then the entry route from the line is refused.
TEST_F(BlokadyLiniowe, BlokKoncowyBLC1ZPo600msOdPuszczenia) {
  TBLC& b = *S().BLC1Z;
  ASSERT_NO_FATAL_FAILURE(BlokujZSasiedniej());
  // The train arrives under the auxiliary end block: the pull of 'BLC1Z_dko' lights its lamp and
  // arms its counter, the train entering the line track uses it.
  const int przed = Licznik(21);
  Pociagnij(Przycisk("BLC1Z_dko"), 400);
  EXPECT_TRUE(SwiecS(113));
  EXPECT_TRUE(Napiety(21));
  Zajmij("ItC");
  EXPECT_EQ(b.W[1], 1);
  EXPECT_FALSE(SwiecS(113));
  EXPECT_EQ(Licznik(21), przed + 1);
  PrzejedzC();
  ASSERT_EQ(b.Z[1], 1) << "the train is in";
  // Until the end block is given the line track counts as taken: no entry route from it.
  const int C = Przycisk("C");
  Nacisnij(C, 400);
  EXPECT_EQ(Flaga("C", TZaleznosci::Ustawiony), 0);

  const int ko = Przycisk("BLC1Z_ko");
  Wcisnij(ko);
  Czekaj(50);
  PuscLewy(ko);
  Czekaj(1000);
  EXPECT_EQ(b.Ko[1], 1.0f) << "let go before its hold time";

  Wcisnij(ko);
  Czekaj(100);
  PuscLewy(ko);
  Czekaj(590);
  EXPECT_EQ(b.Ko[1], 1.0f);
  Tick();
  EXPECT_LT(b.Ko[1], 0.0f) << "Ko1 ran 600 ms after the release";
  Czekaj(2100);
  EXPECT_TRUE(b.SprMW2()) << "the line is free again at Testowo Zachodnie";
  EXPECT_EQ(KolorD(0), 1);
  Nacisnij(C, 400);
  EXPECT_EQ(Flaga("C", TZaleznosci::Ustawiony), 1) << "the next train may be taken in";
}

// The block panels' permits as the route guide and the README give them: "np" is given by a pull
// and stays given through the route it lets set (the button takes no press); "no" is given by a
// press and goes with the route. The other hand gives neither.
struct TZezwolenie {
  const char* przycisk;
  bool wyciagniety;  // the hand that gives it
  const char* trasa;
  const char* polozenia;
  bool zuzywa;
};

class Zezwolenie : public BlokadyLiniowe, public ::testing::WithParamInterface<TZezwolenie> {};

TEST_P(Zezwolenie, DajeJeTylkoWlasciwaReka) {
  const TZezwolenie& p = GetParam();
  const int n = pulpit::Indeks(pulpit::Przyciski, p.przycisk);
  const int lampa = pulpit::Indeks(pulpit::LampyS, p.przycisk);
  const int start = tablice::Trasy[Tr(p.trasa)].Start;
  Przestaw(p.polozenia);
  ASSERT_TRUE(WPolozeniu(p.polozenia));
  p.wyciagniety ? Nacisnij(n, 400) : Pociagnij(n, 400);
  EXPECT_FALSE(SwiecS(lampa)) << "the other hand gives nothing";
  Nacisnij(start, 400);
  EXPECT_EQ(Flaga(p.trasa, TZaleznosci::Ustawiony), 0);
  p.wyciagniety ? Pociagnij(n, 400) : Nacisnij(n, 400);
  EXPECT_TRUE(SwiecS(lampa));
  Nacisnij(start, 400);
  EXPECT_EQ(Flaga(p.trasa, TZaleznosci::Ustawiony), 1);
  EXPECT_EQ(SwiecS(lampa), !p.zuzywa);
}

INSTANTIATE_TEST_SUITE_P(Przypadki, Zezwolenie,
                         ::testing::Values(TZezwolenie{"BLC2Z_np", true, "B", "1+ 2+ 4+ 5+ 6- 7- 51- 8+ 9cd+", false},
                                           TZezwolenie{"BLC1Z_no", false, "D3", "4+ 5+ 6+ 7+ 51-", true}),
                         [](const auto& i) { return std::string(i.param.przycisk); });

// A train called in on the substitute signal runs onto the approach under a signal at stop, so
// the block takes it as arriving only with the auxiliary end block pulled before it gets there;
// pulled after, 'dko' lights its lamp, but the block keeps the train and 'ko' does nothing. The
// end block waits for the substitute signal to go out.
class WjazdNaZastepczym : public BlokadyLiniowe, public ::testing::WithParamInterface<bool> {};

TEST_P(WjazdNaZastepczym, BlokKoncowyTylkoZPomocniczymPrzedPodejsciem) {
  const bool dkoPrzed = GetParam();
  TBLC& b = *S().BLC1Z;
  ASSERT_NO_FATAL_FAILURE(BlokujZSasiedniej());
  ASSERT_NO_FATAL_FAILURE(WjazdNaZastepczymC(dkoPrzed));
  EXPECT_EQ(b.Z[1], dkoPrzed) << "the block took the train as arrived";
  DajKo();
  EXPECT_EQ(b.Ko[1], 1.0f) << "no end block while the substitute signal is lit";
  ASSERT_NO_FATAL_FAILURE(ZgasZastepczyC());
  DajKo();
  const int lampaKo = pulpit::Indeks(pulpit::LampyD, "BLC1Z_ko");
  if (dkoPrzed) {
    EXPECT_LT(b.Ko[1], 0.0f) << "the end block given";
    Czekaj(2100);
    EXPECT_TRUE(b.SprMW2()) << "the line is free again at Testowo Zachodnie";
    EXPECT_EQ(KolorD(lampaKo), 1);
  } else {
    EXPECT_EQ(b.Ko[1], 1.0f) << "the end block refused: the line stays taken";
    EXPECT_EQ(KolorD(lampaKo), 2) << "its lamp red";
  }
}

INSTANTIATE_TEST_SUITE_P(Dko, WjazdNaZastepczym, ::testing::Bool(),
                         [](const auto& i) { return i.param ? std::string("przed") : std::string("po"); });

// After 'dko' pulled too late the line stays taken, and so it stays for the next train the block
// does not take as arriving either. The first one it takes - run onto the approach under the
// clear entry signal, or on the substitute signal again with 'dko' pulled while the approach is
// still free - lets 'ko' give the end block once it is in, and the line is free at Testowo
// Zachodnie again.
class LiniaPoSpoznionymDko : public BlokadyLiniowe, public ::testing::WithParamInterface<bool> {};

TEST_P(LiniaPoSpoznionymDko, WracaZNastepnymPociagiemPrzyjetymPrzezBlokade) {
  const bool naZastepczym = GetParam();
  TBLC& b = *S().BLC1Z;
  ASSERT_NO_FATAL_FAILURE(BlokujZSasiedniej());
  ASSERT_NO_FATAL_FAILURE(WjazdNaZastepczymC(false));
  ASSERT_NO_FATAL_FAILURE(ZgasZastepczyC());
  DajKo();
  ASSERT_EQ(b.Ko[1], 1.0f) << "the line stays taken";
  ASSERT_FALSE(b.SprMW2());
  if (naZastepczym) {
    ASSERT_NO_FATAL_FAILURE(WjazdNaZastepczymC(true));
    ASSERT_NO_FATAL_FAILURE(ZgasZastepczyC());
  } else {
    Przestaw("4+ 5+ 6+ 7+ 51-");
    Nacisnij(Przycisk("C"), 400);
    ASSERT_EQ(Flaga("C", TZaleznosci::Ustawiony), 1) << "the entry sets with the line taken";
    Zajmij("ItC");
    PrzejedzC();
    Czekaj(1500);  // the route released behind the train
  }
  EXPECT_EQ(b.Z[1], 1) << "the block took the train as arrived";
  DajKo();
  EXPECT_LT(b.Ko[1], 0.0f) << "the end block given";
  Czekaj(2100);
  EXPECT_TRUE(b.SprMW2()) << "the line is free again at Testowo Zachodnie";
}

INSTANTIATE_TEST_SUITE_P(NastepnyPociag, LiniaPoSpoznionymDko, ::testing::Bool(), [](const auto& i) {
  return i.param ? std::string("naZastepczymZDkoPrzed") : std::string("przyWolnymWjezdzie");
});

// An entry route from a line is not set while a train stands on its approach circuit, but once
// set it stays set while its train runs onto the approach circuit under the clear signal, though
// the block then takes the train as arriving and its arrival condition drops; the signal goes back
// to stop once the train is past it, on the route's first circuit.
TEST_F(BlokadyLiniowe, WjazdZostajeUstawionyGdyPociagWjezdzaNaOdcinekPrzedSemaforem) {
  struct Przypadek {
    const char* trasa;
    const char* polozenia;
    const char* podejscie;
    const char* zaSemaforem;
    bool rogatki;
    std::function<void()> przygotuj;  // the line's permission given away, the block flag set
    std::function<bool()> mp1;
  };
  const Przypadek przypadki[] = {
      {"C", "4+ 5+ 6+ 7+ 51-", "ItC", "Iz4", false, [] {}, [this] { return S().BLC1Z->SprMP1(); }},
      {"T", "", "ItT", "It1c", true,
       [this] {
         Nacisnij(Przycisk("BLCO1L_poz"), 200);
         Pociagnij(Przycisk("BLCO1L_np"), 400);
       },
       [this] { return S().BLC1L->SprMP1(); }},
      {"W", "", "ItW", "It2c", true,
       [this] {
         S().EAP2L->Wbl2();  // Wilamowice asks for the line
         Nacisnij(Przycisk("EAPO2L_poz"), 400);
       },
       [this] { return S().EAP2L->SprMP1(); }},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.trasa);
    stacja.reset();
    Nastawnia::SetUp();
    if (p.rogatki) {
      for (int r = 2; r <= 5; ++r) E().SterujRgWl(r);
      Czekaj(12000);
      ASSERT_EQ(Z().RogatkiZamkniete, 1);
    }
    p.przygotuj();
    Czekaj(5000);
    Przestaw(p.polozenia);
    const tablice::TTrasa& t = tablice::Trasy[Tr(p.trasa)];
    Zajmij(p.podejscie);
    Nacisnij(t.Start, 400);
    Czekaj(100);
    EXPECT_EQ(Flaga(p.trasa, TZaleznosci::Ustawiony), 0) << "set over a train on the approach";
    Zajmij(p.podejscie, false);
    Nacisnij(t.Start, 400);
    Czekaj(1900);
    ASSERT_EQ(Flaga(p.trasa, TZaleznosci::Zamkniety), 1);
    ASSERT_FALSE(E().SygnalKc(t.Sygnal));
    ASSERT_TRUE(p.mp1());

    Zajmij(p.podejscie);
    EXPECT_FALSE(p.mp1()) << "the block takes the train as arriving";
    Czekaj(1500);
    EXPECT_EQ(Flaga(p.trasa, TZaleznosci::Ustawiony), 1);
    EXPECT_FALSE(E().SygnalKc(t.Sygnal)) << "still clear in front of the train";

    Zajmij(p.zaSemaforem);
    Czekaj(300);
    EXPECT_EQ(Flaga(p.trasa, TZaleznosci::Ustawiony), 0);
    EXPECT_TRUE(E().SygnalKc(t.Sygnal)) << "at stop behind the train";
  }
}

// An entry from Wilamowice stays locked behind its train, however far the train has run: only
// the dispatcher's artificial release, held pulled, frees it.
TEST_F(BlokadyLiniowe, WjazdZWilamowicZwalniaTylkoZwolnienieSztuczne) {
  struct Przypadek {
    const char* trasa;
    const char* linia;
    const char* pierwszy;
    const char* nastepny;
    int zwolnienie;
    std::function<void()> przygotuj;
  };
  const Przypadek przypadki[] = {
      {"T", "ItT", "It1c", "It1b", Przycisk("zt"),
       [this] {
         Nacisnij(Przycisk("BLCO1L_poz"), 200);
         Pociagnij(Przycisk("BLCO1L_np"), 400);
       }},
      {"W", "ItW", "It2c", "It2b", Przycisk("zw"),
       [this] {
         S().EAP2L->Wbl2();
         Nacisnij(Przycisk("EAPO2L_poz"), 400);
       }},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.trasa);
    stacja.reset();
    Nastawnia::SetUp();
    for (int r = 2; r <= 5; ++r) E().SterujRgWl(r);
    Czekaj(12000);
    ASSERT_EQ(Z().RogatkiZamkniete, 1);
    p.przygotuj();
    Czekaj(5000);
    Nacisnij(tablice::Trasy[Tr(p.trasa)].Start, 400);
    Czekaj(1900);
    ASSERT_EQ(Flaga(p.trasa, TZaleznosci::Zamkniety), 1);
    // The train runs in over the route and on: every circuit is free again behind it.
    Zajmij(p.linia);
    Zajmij(p.pierwszy);
    Zajmij(p.linia, false);
    Czekaj(300);
    Zajmij(p.nastepny);
    Zajmij(p.pierwszy, false);
    Czekaj(300);
    Zajmij(p.nastepny, false);
    Czekaj(3000);
    EXPECT_EQ(Flaga(p.trasa, TZaleznosci::Zamkniety), 1) << "a passing train does not release it";
    EXPECT_EQ(Flaga(p.trasa, TZaleznosci::Wjechal), 0);
    EXPECT_EQ(Flaga(p.trasa, TZaleznosci::Ustawiony), 0);
    // Let go too soon, the artificial release does nothing; held on, it releases the route.
    Pociagnij(p.zwolnienie, 500);
    Czekaj(1500);
    EXPECT_EQ(Flaga(p.trasa, TZaleznosci::Zamkniety), 1);
    Pociagnij(p.zwolnienie, 1500);
    Czekaj(300);
    EXPECT_EQ(Flaga(p.trasa, TZaleznosci::Zamkniety), 0);
  }
}

// Without the line's permission the departure towards Testowo Zachodnie is not set; the
// neighbour gives the permission back and the held start button sets it, the device being told
// of the exit route.
TEST_F(BlokadyLiniowe, WyjazdNaTestowoZachodnieWymagaZezwolenia) {
  TBLC& b = *S().BLC2Z;
  b.Poz1();  // the permission given away to Testowo Zachodnie, as after a train from there
  Czekaj(4500);
  ASSERT_TRUE(b.SprOP2());
  ASSERT_FALSE(b.SprMO1());
  PrzygotujD3NaB();

  const int D3 = Przycisk("D3");
  Wcisnij(D3);
  Czekaj(500);
  EXPECT_EQ(Flaga("D3", TZaleznosci::Ustawiony), 0) << "no permission";
  EXPECT_EQ(b.Pml[1], 0);

  b.Poz2();  // the neighbour hands the permission back
  const int ms = CzekajNa([&] { return Flaga("D3", TZaleznosci::Ustawiony) == 1; }, 6000);
  PuscLewy(D3);
  ASSERT_EQ(Flaga("D3", TZaleznosci::Ustawiony), 1);
  EXPECT_NEAR(ms, 4200, 30) << "the permission's delay and its travel from end to end";
  EXPECT_TRUE(b.SprMO1());
  EXPECT_EQ(b.Pml[1], 1) << "the device knows the exit signal is cleared";
  EXPECT_GT(b.Pwl[1], 0);
  Czekaj(600);
  EXPECT_EQ(Flaga("D3", TZaleznosci::Zamkniety), 1);
}

// Every exit towards the single line to Testowo Wschodnie waits for the line's permission and
// tells the block it is cleared, whichever track it leaves from and whichever way it runs.
TEST_F(BlokadyLiniowe, WyjazdNaTestowoWschodnieWymagaZezwoleniaIZglaszaSieBlokadzie) {
  struct Przypadek {
    const char* trasa;
    const char* polozenia;
  };
  const Przypadek przypadki[] = {
      {"F", "1- 2- 4+ 5+ 6+ 7+ 8+ 9cd+ 11+ wk2+"},
      {"H6", "1- 2- 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10+ 11+ wk1+ wk2+"},
      {"H8", "1- 2- 3+ 4+ 5+ 6+ 7+ 8- 9cd- 9ab- 10- 11+ wk1+ wk2+"},
      {"G", "1+ 2+ 3+ 8+ 9cd+ 9ab+ 11+ wk1+ wk2+"},
  };
  for (const Przypadek& p : przypadki) {
    SCOPED_TRACE(p.trasa);
    stacja.reset();
    Nastawnia::SetUp();
    TBLC& b = *S().BLC1W;
    if (b.SprMO1()) {
      b.Poz1();  // the permission given away to Testowo Wschodnie
      Czekaj(4500);
    }
    ASSERT_FALSE(b.SprMO1());
    Przestaw(p.polozenia);
    ASSERT_TRUE(WPolozeniu(p.polozenia));
    const int start = tablice::Trasy[Tr(p.trasa)].Start;
    Nacisnij(start, 400);
    Czekaj(500);
    EXPECT_EQ(Flaga(p.trasa, TZaleznosci::Ustawiony), 0) << "no permission";
    b.Poz2();  // the neighbour hands the permission back
    Czekaj(4500);
    ASSERT_TRUE(b.SprMO1());
    Nacisnij(start, 400);
    Czekaj(600);
    EXPECT_EQ(Flaga(p.trasa, TZaleznosci::Ustawiony), 1);
    EXPECT_EQ(b.Pml[1], 1) << "the device knows the exit signal is cleared";
  }
}

// The train leaves over D3 towards track 2 and the route is released behind it; 'BLC2Z_po' then
// blocks the line: the desk shows the start block, rings and lights the alarm lamp while it
// travels, Testowo Zachodnie gets the end block, and no second departure can be set.
TEST_F(BlokadyLiniowe, OdjazdBlokujeLinie) {
  TBLC& b = *S().BLC2Z;
  PrzygotujD3NaB();
  ASSERT_TRUE(b.SprMO1());
  Nacisnij(Przycisk("D3"), 200);
  Czekaj(600);
  ASSERT_EQ(Flaga("D3", TZaleznosci::Zamkniety), 1);
  ASSERT_EQ(b.Pml[1], 1);

  Zajmij("Iz2");
  EXPECT_EQ(Flaga("D3", TZaleznosci::Ustawiony), 0);
  EXPECT_EQ(b.Pml[1], 0) << "the exit signal went back to stop";
  Zajmij("ItB");
  Zajmij("Iz2", false);
  Czekaj(300);
  EXPECT_EQ(Flaga("D3", TZaleznosci::Zamkniety), 0) << "released behind the train";
  Zajmij("ItB", false);
  Czekaj(2000);
  ASSERT_EQ(b.Pwl[1], 3000) << "the exit signal's Pwl ran full";
  EXPECT_EQ(KolorD(2), 2);

  const int po = Przycisk("BLC2Z_po");
  Nacisnij(po, 200);
  Czekaj(590);
  EXPECT_EQ(b.Po[1], 1.0f);
  Tick();
  EXPECT_LT(b.Po[1], 0.0f) << "start block given 600 ms after the release";
  Czekaj(100);
  EXPECT_FALSE(b.SprMO1()) << "the line is blocked";
  EXPECT_EQ(KolorD(1), 2);
  EXPECT_EQ(Z().ZadaniaDzwonka[1], 1);
  EXPECT_EQ(Z().ZadaniaLampki[1], 1);
  EXPECT_EQ(Z().StanDzwonka, 1);
  EXPECT_TRUE(SwiecS(pulpit::LampaS("przetw1")));
  Czekaj(2000);
  EXPECT_TRUE(b.SprMK2()) << "Testowo Zachodnie has the end block";
  EXPECT_EQ(Z().ZadaniaDzwonka[1], 0);
  EXPECT_EQ(Z().StanDzwonka, 0);
  EXPECT_FALSE(SwiecS(pulpit::LampaS("przetw1")));
  EXPECT_EQ(KolorD(1), 2) << "blocked until the neighbour's end block";
  EXPECT_EQ(KolorD(2), 0) << "Pwl used up";

  const int D3 = Przycisk("D3");
  Wcisnij(D3);
  Czekaj(500);
  EXPECT_EQ(Flaga("D3", TZaleznosci::Ustawiony), 0) << "the line is occupied";
  PuscLewy(D3);
}

// The desk's block buttons reach each device: the permission buttons send the permission away,
// the pulls of the auxiliary buttons light their lamps and arm their counters, the releases
// complete the counters the table gives them.
TEST_F(BlokadyLiniowe, PrzyciskiPulpituDzialajaNaUrzadzenia) {
  // Permissions from the desk (press, then 600 ms after the release, then the 200 ms delay and
  // the travel back and over to the far end).
  Nacisnij(Przycisk("BLC1W_poz"), 200);
  Nacisnij(Przycisk("BLCO1L_poz"), 200);
  Czekaj(5000);
  EXPECT_TRUE(S().BLC1W->SprOP2());
  EXPECT_TRUE(S().BLC1L->SprOP2());
  EXPECT_EQ(KolorD(3), 2);
  EXPECT_EQ(KolorD(16), 2);

  // Auxiliary end blocks: pulled, their lamp and counter; the line track taken completes it.
  struct Przypadek {
    const char* nazwa;
    int przycisk, lampa, licznik;
    const char* obwod;
  };
  const Przypadek dko[] = {
      {"BLC1Z_dko", Przycisk("BLC1Z_dko"), 113, 21, "ItC"},
      {"BLCO1L_dko", Przycisk("BLCO1L_dko"), 139, 11, "ItT"},
  };
  for (const Przypadek& p : dko) {
    const int przed = Licznik(p.licznik);
    Pociagnij(p.przycisk, 400);
    EXPECT_TRUE(SwiecS(p.lampa)) << p.nazwa;
    EXPECT_TRUE(Napiety(p.licznik)) << p.nazwa;
    Zajmij(p.obwod);
    EXPECT_FALSE(SwiecS(p.lampa)) << p.nazwa;
    EXPECT_EQ(Licznik(p.licznik), przed + 1) << p.nazwa;
    Zajmij(p.obwod, false);
  }

  // The Pwl buttons: held, the line's Pwl stays full; the release lets it go and counts once.
  struct Pwl {
    const char* przycisk;
    int n, lampa, licznik;
    TBLC* b;
  };
  const Pwl pwl[] = {{"BLC2Z_dpo", Przycisk("BLC2Z_dpo"), 2, 22, S().BLC2Z.get()},
                     {"BLCO1L_dpo", Przycisk("BLCO1L_dpo"), 26, 0, S().BLC1L.get()}};
  for (const Pwl& p : pwl) {
    const int przed = Licznik(p.licznik);
    const int n = p.n;
    Wyciagnij(n);
    Czekaj(400);
    EXPECT_EQ(p.b->TrzymaniePwl[1], 1) << p.przycisk;
    EXPECT_EQ(KolorD(p.lampa), 2) << p.przycisk;
    EXPECT_TRUE(Napiety(p.licznik)) << p.przycisk;
    PuscPrawy(n);
    Czekaj(700);
    EXPECT_EQ(p.b->TrzymaniePwl[1], 0) << p.przycisk;
    EXPECT_EQ(Licznik(p.licznik), przed + 1) << p.przycisk;
  }

  // The relay block: the request button asks Wilamowice for the permission on track 2, the pull
  // withdraws it.
  TEap& e = *S().EAP2L;
  const TTor& tor = S().Wilamowice->FTorySzlaku.at(4);
  ASSERT_TRUE(tor.Uzyty);
  const int wbl = Przycisk("EAPO2L_wbl");
  Nacisnij(wbl, 400);
  EXPECT_EQ(e.Wbl[1], 1);
  EXPECT_TRUE(tor.TrybPoz == 2 || tor.Wbl) << "Wilamowice knows of the request on its track 4";
  Pociagnij(wbl, 400);
  EXPECT_EQ(e.Wbl[1], 0);
}

}  // namespace
}  // namespace lumo
