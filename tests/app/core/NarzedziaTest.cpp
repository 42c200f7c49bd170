// The train menu's commands, each on the train the menu was opened for, and the debug window's
// consist editor.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Stanowisko.h"
#include "app/core/Ewidencja.h"
#include "engine/TSRK.h"
#include "planview/StanWidoku.h"

namespace lumo {
namespace {

class Narzedzia : public Stanowisko {
 protected:
  TStacja& Stacja() {
    TStacja& s = Utworz();
    s.Button1Click();  // stopped: nothing moves but what a command does
    s.PokazKomunikat = [](const TKomunikat&) {};
    return s;
  }
  TSRK& E() { return *stacja->SRK1; }
  // A train on track 150, 100 m in; the view's centre 40 m ahead of its first axle.
  int32_t Sklad(const std::string& nazwa, const std::string& sklad) {
    const int32_t n = E().DodajSklad(nazwa, sklad, "", "", 150, 100, false, false, false, 0, 0, -1);
    EXPECT_GE(n, 0);
    float x0, y0, x1, y1;
    E().PozycjaSkladu(x0, y0, n, 0);
    E().PozycjaSkladu(x1, y1, n, 1);
    const float d = std::hypot(x0 - x1, y0 - y1);
    stacja->Widok->WidokX = x0 + (x0 - x1) / d * 40.0f;
    stacja->Widok->WidokY = y0 + (y0 - y1) / d * 40.0f;
    return n;
  }
};

struct TPolecenie {
  int Pozycja;
  const char* Sklad;
  // Prepares the train (and the menu's pick) before the command.
  std::function<void(TStacja&, int32_t n)> Przed;
  // The train's state after the command.
  std::function<bool(TStacja&, int32_t n)> Efekt;
};

const std::function<void(TStacja&, int32_t)> Nic = [](TStacja&, int32_t) {};
TTrain& T(TStacja& s, int32_t n) { return s.SRK1->FSklady[n]; }

TEST_F(Narzedzia, EveryTrainMenuCommandActsOnItsTrain) {
  constexpr const char* Lok = "SM42,4,1,W,4,0,W,4,0";
  const TPolecenie polecenia[] = {
      {mNazwa, Lok, Nic, [](TStacja& s, int32_t n) { return s.SRK1->NazwaSkladu(n) == "NOWY"; }},
      {mPolacz, Lok,
       [](TStacja& s, int32_t n) {
         s.SRK1->RozlaczSklad(n, 2, false);
         s.Widok->StronaLaczenia = 1;
       },
       [](TStacja& s, int32_t n) { return s.SRK1->LiczbaSkladow() == n + 1 && T(s, n).Osie.size() == 12; }},
      {mRozlacz, Lok, [](TStacja& s, int32_t) { s.Widok->MiejsceRozlaczenia = 1; },
       [](TStacja& s, int32_t n) { return T(s, n).CzasyOdprzegu[0] >= 15000; }},
      {mRozlaczOdhamowane, Lok, [](TStacja& s, int32_t) { s.Widok->MiejsceRozlaczenia = 2; },
       [](TStacja& s, int32_t n) { return s.SRK1->LiczbaSkladow() == n + 2; }},
      {mZahamujOdprzeg, "W,4,0,W,4,0", Nic, [](TStacja& s, int32_t n) { return T(s, n).Stan == 1; }},
      {mRd1, Lok, Nic,
       [](TStacja& s, int32_t n) { return std::fabs(T(s, n).PredkoscOdroczona) == 40.0f && !T(s, n).Manewr; }},
      {mD2, Lok, Nic,
       [](TStacja& s, int32_t n) {
         return T(s, n).CzasKary == 1000 && T(s, n).CzasOdroczenia >= 3000 && T(s, n).CzasOdroczenia < 5000;
       }},
      {mRm1, Lok, Nic,
       [](TStacja& s, int32_t n) { return T(s, n).Manewr && T(s, n).RuszManewr == 1 && std::fabs(T(s, n).PredkoscOdroczona) == 20.0f; }},
      {mRm2, Lok, Nic,
       [](TStacja& s, int32_t n) { return T(s, n).Manewr && T(s, n).RuszManewr == 1 && std::fabs(T(s, n).PredkoscOdroczona) == 20.0f; }},
      {mRm3, Lok,
       [](TStacja& s, int32_t n) {
         T(s, n).Manewr = true;
         T(s, n).PredkoscZadana = 20.0f;
       },
       [](TStacja& s, int32_t n) { return T(s, n).PredkoscOdroczona == 10.0f; }},
      {mRm4, Lok, Nic,
       [](TStacja& s, int32_t n) {
         return T(s, n).CzasKary == 1000 && T(s, n).CzasOdroczenia >= 1000 && T(s, n).CzasOdroczenia < 2000;
       }},
      {mManewrS1, Lok, Nic, [](TStacja& s, int32_t n) { return T(s, n).SygnalManewru == "Tm2" && T(s, n).Manewr; }},
      {mManewrW5, Lok, Nic, [](TStacja& s, int32_t n) { return T(s, n).UwagaW5 == 1 && T(s, n).Manewr; }},
      {mOdwolaj, Lok, [](TStacja& s, int32_t n) { s.SRK1->ManewrZaS1Ms1(n, "Tm2", false); },
       [](TStacja& s, int32_t n) { return T(s, n).SygnalManewru.empty(); }},
  };
  for (const TPolecenie& p : polecenia) {
    TStacja& s = Stacja();
    s.PytajONazweSkladu = [](std::string& nazwa) {
      nazwa = "NOWY";
      return true;
    };
    s.PytajONazweSygnalu = [](std::string& nazwa) {
      nazwa = "Tm2";
      return true;
    };
    const int32_t n = Sklad("5555", p.Sklad);
    p.Przed(s, n);
    s.Widok->WybranySklad = n;
    ASSERT_TRUE(s.Widok->AkcjeSkladu[p.Pozycja]) << p.Pozycja;
    s.Widok->AkcjeSkladu[p.Pozycja]();
    EXPECT_TRUE(p.Efekt(s, n)) << "menu entry " << p.Pozycja;
    EXPECT_EQ(s.Widok->WybranySklad, -1) << "menu entry " << p.Pozycja;
  }
}

TEST_F(Narzedzia, CouplingOnlySlowAndUncouplingOnlyAtAStand) {
  TStacja& s = Stacja();
  const int32_t n = Sklad("5555", "SM42,4,1,W,4,0,W,4,0");
  E().RozlaczSklad(n, 2, false);
  ASSERT_EQ(E().LiczbaSkladow(), n + 2);
  T(s, n).Predkosc = 1.0f;
  s.Widok->WybranySklad = n;
  s.Widok->MiejsceRozlaczenia = 1;
  s.Rozcz1Click();
  EXPECT_EQ(T(s, n).CzasyOdprzegu[0], 0);
  s.Widok->WybranySklad = n;
  s.Widok->StronaLaczenia = 1;
  s.Pocz1Click();
  EXPECT_EQ(E().LiczbaSkladow(), n + 2);
}

TEST_F(Narzedzia, RenameRefusesAnotherTrainsNameButNotItsOwn) {
  TStacja& s = Stacja();
  const int32_t a = Sklad("AAA", "SM42,4,1");
  Sklad("BBB", "SM42,4,1");
  std::string podana;
  s.PytajONazweSkladu = [&podana](std::string& nazwa) {
    nazwa = podana;
    return true;
  };
  for (const char* nazwa : {"bbb", ""}) {
    podana = nazwa;
    s.KolejkaKomunikatow.clear();
    s.Widok->WybranySklad = a;
    s.Nazwa1Click();
    EXPECT_EQ(E().NazwaSkladu(a), "AAA") << nazwa;
  }
  ASSERT_EQ(s.KolejkaKomunikatow.size(), 0u);  // an empty name is no rename and no error
  podana = "bbb";
  s.Widok->WybranySklad = a;
  s.Nazwa1Click();
  ASSERT_EQ(s.KolejkaKomunikatow.size(), 1u);
  EXPECT_EQ(s.KolejkaKomunikatow[0].Tekst, "Nazwa bbb jest już zajęta.");
  podana = "aaa";
  s.Widok->WybranySklad = a;
  s.Nazwa1Click();
  EXPECT_EQ(E().NazwaSkladu(a), "aaa");
  // A train that goes while the dialog is open is not renamed, nor is the one in its slot.
  Sklad("CCC", "SM42,4,1");
  s.PytajONazweSkladu = [&](std::string& nazwa) {
    E().UsunSklad(a);  // the last train, CCC, moves into its slot
    nazwa = "DDD";
    return true;
  };
  s.Widok->WybranySklad = a;
  s.Nazwa1Click();
  EXPECT_EQ(E().ZnajdzSklad("DDD"), -1);
  EXPECT_EQ(E().NazwaSkladu(a), "CCC");
  // "Manewr za S1/Ms1..." with an empty field does nothing.
  s.PytajONazweSygnalu = [](std::string& nazwa) {
    nazwa.clear();
    return true;
  };
  s.Widok->WybranySklad = a;
  s.Widok->AkcjeSkladu[mManewrS1]();
  EXPECT_FALSE(T(s, a).Manewr);
}

// The signal is asked while the simulation runs on: the order reaches the menu's train wherever
// the engine has moved it meanwhile, and no train at all when it has gone.
TEST_F(Narzedzia, ManewrZaS1ReachesTheTrainAsItIsAfterTheQuestion) {
  // The menu is open for BBB; while the dialog is open a train goes and the last one takes its
  // slot: BBB itself moves (renumbered), or CCC moves into the slot of BBB (gone).
  const struct {
    std::vector<const char*> sklady;
    const char* usuniety;
  } przypadki[] = {{{"AAA", "BBB"}, "AAA"}, {{"AAA", "BBB", "CCC"}, "BBB"}};
  for (const auto& p : przypadki) {
    TStacja& s = Stacja();
    for (const char* nazwa : p.sklady) Sklad(nazwa, "SM42,4,1");
    s.PytajONazweSygnalu = [&](std::string& nazwa) {
      E().UsunSklad(E().ZnajdzSklad(p.usuniety));
      nazwa = "Tm2";
      return true;
    };
    const int32_t bbb = E().ZnajdzSklad("BBB");
    s.Widok->WybranySklad = bbb;
    s.Widok->AkcjeSkladu[mManewrS1]();
    EXPECT_EQ(s.Widok->WybranySklad, -1) << p.usuniety;
    ASSERT_NE(E().ZnajdzSklad("BBB"), bbb) << "BBB was to move or go";
    // The order reaches BBB when it is still there, and no other train.
    for (const char* nazwa : p.sklady) {
      const int32_t n = E().ZnajdzSklad(nazwa);
      if (n < 0) continue;
      EXPECT_EQ(T(s, n).SygnalManewru, std::string(nazwa) == "BBB" ? "Tm2" : "") << p.usuniety << ": " << nazwa;
    }
  }
}

// "Ustaw" puts the default consist on a track, "Usuń" takes it away, "Wkolej" puts a derailed
// train back on the rails.
TEST_F(Narzedzia, DebugConsistEditorCreatesRemovesAndReRails) {
  TStacja& s = Stacja();
  TStacja::TPolaSkladu& p = s.PolaSkladu;
  EXPECT_EQ(p.Nazwa, "123");
  EXPECT_EQ(p.Sklad, "SM42[1k],3,1,mieszany[vm=70],14,0");
  p.Tor = "150";
  p.Pozycja = "100,5";
  s.UstawSkladDebug();
  const int32_t n = E().ZnajdzSklad("123");
  ASSERT_GE(n, 0);
  EXPECT_EQ(T(s, n).Osie.size(), 17u);
  EXPECT_EQ(T(s, n).Predkosc, 0.0f);
  EXPECT_TRUE(E().SkladZMaszynista(n));
  EXPECT_EQ(T(s, n).Osie.front().Element, 150);
  // A second "Ustaw" under the same name is refused.
  s.UstawSkladDebug();
  EXPECT_EQ(E().LiczbaSkladow(), n + 1);
  ASSERT_FALSE(s.KolejkaKomunikatow.empty());
  EXPECT_EQ(s.KolejkaKomunikatow.back().Tekst, "Nazwa 123 jest już zajęta.");

  T(s, n).Wykolejony = true;
  s.WkolejSkladDebug();
  EXPECT_FALSE(T(s, n).Wykolejony);

  s.UsunSkladDebug();
  EXPECT_EQ(E().ZnajdzSklad("123"), -1);
  s.UsunSkladDebug();  // no such train: nothing
  // A track that is no whole number is track 0.
  p.Tor = "abc";
  p.Pozycja = "x";
  s.UstawSkladDebug();
  const int32_t m = E().ZnajdzSklad("123");
  ASSERT_GE(m, 0);
  EXPECT_EQ(T(s, m).Osie.front().Element, 0);
}

TEST_F(Narzedzia, DebugConfirmTakesTheFirstRecordAwaitingConfirmation) {
  TStacja& s = Stacja();
  ASSERT_FALSE(s.PociagiRozkladu.empty());
  const std::string numer = s.PociagiRozkladu[0].Numer;
  auto& zapisy = s.Ewidencja->Zapisy;
  zapisy.clear();
  for (int i = 0; i < 3; ++i) zapisy.push_back(TZapisRuchu{});
  zapisy[1].CzekaNieKursuje = 1;
  zapisy[2].CzekaKursuje = 1;
  s.PolaSkladu.Nazwa = numer;
  s.PotwierdzSkladDebug();
  EXPECT_EQ(zapisy[0].Potwierdzony, 0);
  EXPECT_EQ(zapisy[1].Potwierdzony, 1);
  EXPECT_EQ(zapisy[2].Potwierdzony, 0);
  EXPECT_EQ(s.PolaSkladu.Nazwa, "123");
  s.KolejkaKomunikatow.clear();
  s.PolaSkladu.Nazwa = "99999";
  s.PotwierdzSkladDebug();
  ASSERT_EQ(s.KolejkaKomunikatow.size(), 1u);
  EXPECT_EQ(s.KolejkaKomunikatow[0].Tekst, "Nie znaleziono pociągu 99999 w systemie.");
}

}  // namespace
}  // namespace lumo
