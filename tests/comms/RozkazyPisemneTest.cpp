// Written orders over a real engine and radio, with a fake clock and a fixed seed: the restriction
// lines and the spoken rows, the numbering of orders and blanks, the issue from the train menu, the
// dictation over the radio rubric by rubric, and the archive.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "comms/Radio.h"
#include "comms/RozkazyPisemne.h"
#include "engine/JazdaUklady.h"
#include "engine/TSRK.h"
#include "panel/Pulpit.h"
#include "platform/Czas.h"
#include "platform/Losowanie.h"
#include "tests/comms/CichaStacjaRadia.h"

namespace lumo {
namespace {

TEST(DodajWierszKm, OneRowAsTheEngineReadsIt) {
  struct Przypadek {
    const char *od, *do_, *v;
    bool czolo;
    const char* linia;  // nullptr: no line
  };
  const Przypadek przypadki[] = {
      {"12,5", "", "40", true, "12,5 12,5 -40"},
      {"", "13", "30", false, "13 13 30"},
      {"12", "14", "40", false, "12 14 40"},
      {" 12", "14 ", "40", false, "12 14 40"},  // blanks as typed do not double
      {"12", "14", "+40", false, "12 14 +40"},
      {"12", "14", " +40", true, "12 14 -40"},   // not "-+40", which the engine cannot read
      {"12", "14", "0", false, nullptr},
      {"12", "14", "-5", false, nullptr},
      {"12", "14", "x", false, nullptr},
      {"12", "km", "40", false, nullptr},
      {"", "", "40", false, nullptr},
  };
  for (const Przypadek& p : przypadki) {
    std::vector<std::string> l;
    DodajWierszKm(p.od, p.do_, p.v, p.czolo, l);
    if (!p.linia) {
      EXPECT_TRUE(l.empty()) << p.od << "|" << p.do_ << "|" << p.v;
    } else {
      ASSERT_EQ(l.size(), 1u) << p.od << "|" << p.do_ << "|" << p.v;
      EXPECT_EQ(l[0], p.linia);
    }
  }
}

TEST(FragmentRozkazu, RowsAreSpokenAfterTheRubricAndJoinedByCommas) {
  std::vector<std::string> l;
  std::string t = ", rubryka pierwsza:";
  FragmentRozkazu("12", "14", "40", "R", false, true, l, t);
  EXPECT_EQ(t, ", rubryka pierwsza: od kilometra 12 do kilometra 14 prędkość najwyżej 40, jechać ostrożnie, z powodu: R");
  FragmentRozkazu("12", "", "30", "", true, false, l, t);
  EXPECT_EQ(t, ", rubryka pierwsza: od kilometra 12 do kilometra 14 prędkość najwyżej 40, jechać ostrożnie, z powodu: R"
               ", kilometr 12 prędkość najwyżej 30, dotyczy czoła pociągu");
  FragmentRozkazu("12", "", "0", "nic", false, false, l, t);  // no usable speed: neither text nor line
  EXPECT_EQ(l, (std::vector<std::string>{"12 14 40", "12 12 -30"}));
  std::string u;
  FragmentRozkazu("1", "2", "20", "", false, false, l, u);
  EXPECT_EQ(u, ", od kilometra 1 do kilometra 2 prędkość najwyżej 20");
}

TEST(NormujInne, TheFreeTextIsOneLine) {
  EXPECT_EQ(NormujInne("jeden\r\ndwa\r\n"), "jeden dwa");
  EXPECT_EQ(NormujInne("tekst  "), "tekst ");
  EXPECT_EQ(NormujInne("a\nb"), "a b");
  EXPECT_EQ(NormujInne(""), "");
  // Handed over, a text already made one line stays as it is; one with a break is made one line.
  EXPECT_EQ(InneJakoJednaLinia("tekst  "), "tekst  ");
  EXPECT_EQ(InneJakoJednaLinia("jeden\r\ndwa\r\n"), "jeden dwa");
}

TEST(LiteryDnia, EveryDayOfTheWeekAndNoneOutsideIt) {
  const char* dni[] = {"Pn", "Wt", "Śr", "Cz", "Pt", "So", "Nd"};
  for (int d = 0; d < 7; ++d) EXPECT_EQ(LiteryDnia(d), dni[d]);
  // A clock that reached 7.0 (or anything out of the week) reads within the week.
  EXPECT_EQ(LiteryDnia(7), "Nd");
  EXPECT_EQ(LiteryDnia(-1), "Pn");
}

TEST(CzytajGodzine, TimesOfDayAndWhatIsNotOne) {
  EXPECT_DOUBLE_EQ(CzytajGodzine("10:30"), KodujCzas(10, 30, 0));
  EXPECT_DOUBLE_EQ(CzytajGodzine("9.05"), KodujCzas(9, 5, 0));
  EXPECT_DOUBLE_EQ(CzytajGodzine("23-59;30"), KodujCzas(23, 59, 30));
  for (const char* z : {"25:30", "10", "", "10:60", "ab:cd", "10:30:", "1000:00"}) EXPECT_EQ(CzytajGodzine(z), -1.0) << z;
}

TEST(NumeracjaRozkazow, FirstNumbersAndANewPadOfBlanks) {
  UstalLosowanie(3);
  for (int proba = 0; proba < 200; ++proba) {
    std::array<int32_t, 6> n{};
    TRozkazyPisemne::LosujNumery(n);
    for (int k = 0; k < 3; ++k) {
      EXPECT_GE(n[k * 2], 1);
      EXPECT_LE(n[k * 2], 299);
      EXPECT_GE(n[k * 2 + 1], 1);
      EXPECT_LE(n[k * 2 + 1], 1000000);
    }
  }
  EXPECT_EQ(TekstNumeruDruku(1301), "001301");
  EXPECT_EQ(TekstNumeruDruku(1000000), "1000000");
  ZwolnijLosowanie();
}

// A straight track from x = 0 to 2000 with the light signal P at stop at x = 1200; the train
// 12345 stands with its head at x = 1000, its driver Kamiński (surname 5) with last numbers O 10,
// S 20, N 30.
class Rozkazy : public testy::SilnikTest {
 protected:
  void SetUp() override {
    testy::SilnikTest::SetUp();
    Wczytaj(testy::UkladProstyDlugi({"signall P 0 0.6 0 3 0 2 zpcpb 100"}));
    srk.UstawSygnalSw(0, true, false, false, false, false, false, false, false, false, false, false);
    radio.Podlacz();
    ASSERT_EQ(srk.DodajSklad("12345", "Lok|5;10;20;30,4,1", "", "", 0, 1000, false, false, false, 0, 0, -1), 0);
    numery = {12, 1299, 100, 4501, 7, 20};
    // The blank is filled and closed with "OK" (or "Anuluj") as the test says.
    rozkazy.OnPokazFormularz = [this](TRodzajRozkazu k, const TNaglowekRozkazu& n) {
      pokazane.push_back(n);
      if (wypelnij) wypelnij(k);
      return ok;
    };
  }
  void Uplyw(int32_t ms) {
    for (int32_t i = 0; i < ms; i += 10) {
      teraz += 10;
      srk.Krok();
      radio.Krok(10);
      rozkazy.Krok(10);
    }
  }
  std::vector<std::string> Wypowiedzi() const {
    std::vector<std::string> w;
    for (const TLiniaRadia& l : radio.Log)
      if (!l.Tekst.empty()) w.push_back(l.Tekst.substr(l.Tekst.find("] ") + 2));
    return w;
  }

  TPulpit pulpit;
  testy::TCichaStacjaRadia stacja;
  TRadio radio{srk, pulpit, stacja};
  std::array<int32_t, 6> numery{};
  TRozkazyPisemne rozkazy{srk, radio, numery, [] { return std::string("Kowalski"); }};
  std::vector<TNaglowekRozkazu> pokazane;
  std::function<void(TRodzajRozkazu)> wypelnij;
  bool ok = true;
};

TEST_F(Rozkazy, AnOrderSFromTheTrainMenuTakesTheStandingTrainPastTheSignalAtStopAndIsArchived) {
  wypelnij = [this](TRodzajRozkazu k) {
    ASSERT_EQ(k, TRodzajRozkazu::S);
    rozkazy.FormS.Sygnal = "P";
    rozkazy.FormS.PoOtrzymaniu = 1;  // "tylko tego rozkazu"
  };
  int wybrany = 0;
  rozkazy.RozkazZWidoku(TRodzajRozkazu::S, wybrany);
  EXPECT_EQ(wybrany, -1);
  ASSERT_EQ(pokazane.size(), 1u);
  EXPECT_EQ(pokazane[0].Tytul, "Rozkaz pisemny „S” nr 100");
  EXPECT_EQ(pokazane[0].Pociag, "dla pociągu nr 12345");
  EXPECT_EQ(pokazane[0].Stopka1, "Davorov Evuzadove, TF, godz. 00:00");
  EXPECT_EQ(pokazane[0].Stopka2, "dyżurny Kowalski");
  EXPECT_EQ(pokazane[0].NrDruku, 4501);
  // Archived with the driver's own number; the numbers of "S" moved on; the blank is clean.
  ASSERT_EQ(rozkazy.ArchiwumRozkazowS.size(), 1u);
  const TArchRozS& a = rozkazy.ArchiwumRozkazowS[0];
  EXPECT_EQ(a.Sygnal, "P");
  EXPECT_EQ(a.NrRozkazu, 100);
  EXPECT_EQ(a.NrMaszynisty, 21);
  EXPECT_EQ(a.NrDruku, 4501);
  EXPECT_EQ(a.Maszynista, "Kamiński");
  EXPECT_EQ(a.Dzien, "Pn");
  EXPECT_EQ(a.Godzina, "00:00");
  EXPECT_EQ(numery[2], 101);
  EXPECT_EQ(numery[3], 4502);
  EXPECT_EQ(rozkazy.FormS.Sygnal, "");
  EXPECT_EQ(rozkazy.ListaArchiwum(), std::vector<std::string>{"R-305/100 dla poc. 12345, Pn 00:00"});
  // The driver passes P at stop, and then stops at nothing: there is nothing more on the line.
  Uplyw(60000);
  EXPECT_GT(srk.FSklady[0].Osie[0].X, 1200.0f);
  EXPECT_FALSE(srk.FSklady[0].Wykolejony);
}

TEST_F(Rozkazy, AMovingTrainACancelledBlankAndARefusalLeaveNoOrderAndNoNumberSpent) {
  wypelnij = [this](TRodzajRozkazu) { rozkazy.FormO.Wiersze[0] = {"1", "2", "40", "", false, false}; };
  // Moving: the blank is not even shown.
  srk.FSklady[0].Predkosc = 10;
  int wybrany = 0;
  rozkazy.RozkazZWidoku(TRodzajRozkazu::O, wybrany);
  EXPECT_EQ(wybrany, -1);
  EXPECT_TRUE(pokazane.empty());
  srk.FSklady[0].Predkosc = 0;
  // "Anuluj".
  ok = false;
  wybrany = 0;
  rozkazy.RozkazZWidoku(TRodzajRozkazu::O, wybrany);
  EXPECT_EQ(pokazane.size(), 1u);
  EXPECT_TRUE(srk.FSklady[0].Ograniczenia.empty());
  EXPECT_TRUE(rozkazy.FormO.Wiersze[0].Pusty());
  // Accepted but refused by the engine (the train has derailed): nothing archived, no number spent.
  ok = true;
  srk.FSklady[0].Wykolejony = true;
  wybrany = 0;
  rozkazy.RozkazZWidoku(TRodzajRozkazu::O, wybrany);
  EXPECT_EQ(pokazane.size(), 2u);
  EXPECT_EQ(rozkazy.LicznikArchiwum, 0);
  EXPECT_EQ(numery[0], 12);
  EXPECT_EQ(numery[1], 1299);
  EXPECT_TRUE(rozkazy.FormO.Wiersze[0].Pusty());
  // Taken: blank 1299 is followed by 1300, a multiple of 100, so a new pad starts at k * 100 + 1.
  srk.FSklady[0].Wykolejony = false;
  wybrany = 0;
  rozkazy.RozkazZWidoku(TRodzajRozkazu::O, wybrany);
  EXPECT_EQ(rozkazy.LicznikArchiwum, 1);
  EXPECT_EQ(numery[0], 13);
  EXPECT_EQ(numery[1] % 100, 1);
  EXPECT_LE(numery[1], 1000001);
  ASSERT_EQ(srk.FSklady[0].Ograniczenia.size(), 1u);
}

TEST_F(Rozkazy, AnOrderSSendsTheTrainOutOnTheLineForTheTimeItsReturnAllows) {
  struct Przypadek {
    const char* powrot;
    bool tamIZPowrotem;
    float odMinut, doMinut;  // the time the train is given, minutes
  };
  // The clock stands at Monday 00:00.
  const Przypadek przypadki[] = {
      {"", true, 10, 19},
      {"25:30", true, 10, 19},      // not a time: as with none
      {"01:00", false, 5, 20},      // an hour: at least 5 to 9, else 60 - 40 - (0..19)
      {"23.30", true, 1351, 1370},  // 1410 minutes ahead, less 40 to 59
  };
  for (const Przypadek& p : przypadki) {
    srk.FSklady[0].Polecenia.clear();
    wypelnij = [&](TRodzajRozkazu) {
      rozkazy.FormS.Km = "1,5";
      rozkazy.FormS.Powrot = p.powrot;
      (p.tamIZPowrotem ? rozkazy.FormS.KmIPowrot : rozkazy.FormS.Postoj) = true;
    };
    int wybrany = 0;
    rozkazy.RozkazZWidoku(TRodzajRozkazu::S, wybrany);
    ASSERT_EQ(srk.FSklady[0].Polecenia.size(), 1u) << p.powrot;
    const TPolecenie& pol = srk.FSklady[0].Polecenia[0];
    EXPECT_FLOAT_EQ(pol.Znacznik, 1.5f);
    // A run out and back is kept with its minutes negative.
    EXPECT_EQ(pol.Minuty < 0, p.tamIZPowrotem) << p.powrot;
    EXPECT_GE(std::fabs(pol.Minuty), p.odMinut) << p.powrot;
    EXPECT_LE(std::fabs(pol.Minuty), p.doMinut) << p.powrot;
  }
  EXPECT_EQ(rozkazy.LicznikArchiwum, 4);
}

TEST_F(Rozkazy, AnOrderODictatedByRadioGoesRubricByRubricAndTheDriverReadsItBack) {
  radio.NumerRadia = "12345";
  wypelnij = [this](TRodzajRozkazu) {
    rozkazy.FormO.Wiersze[0] = {"12", "14", "40", "R", true, false};
    rozkazy.FormO.Inne = "uwaga\r\n";
  };
  // First press: announced.
  rozkazy.PrzyciskRadia(TRodzajRozkazu::O, " 12345 ");
  EXPECT_TRUE(pokazane.empty());
  ASSERT_EQ(rozkazy.ZapowiedzianeO.size(), 1u);
  EXPECT_EQ(rozkazy.ZapowiedzianeO[0].Nazwa, "12345");
  EXPECT_EQ(Wypowiedzi().back(), "TF: 12345 będziemy dyktować rozkaz pisemny „O”.");
  EXPECT_TRUE(radio.WKontakcie("12345"));
  // The driver says he is ready to write.
  Uplyw(20000);
  EXPECT_EQ(Wypowiedzi().back(), "12345: Davorov Evuzadove można dyktować rozkaz dla 12345.");
  // Second press: the blank, then the order read out.
  rozkazy.PrzyciskRadia(TRodzajRozkazu::O, "12345");
  ASSERT_EQ(pokazane.size(), 1u);
  EXPECT_EQ(pokazane[0].Tytul, "Rozkaz pisemny „O” nr 12");
  const std::string tekst =
      "ozkaz pisemny „O” nr 12 dla pociągu nr 12345, data dzisiejsza, rubryka pierwsza: od kilometra 12 do "
      "kilometra 14 prędkość najwyżej 40, jechać ostrożnie, z powodu: R, rubryka druga: uwaga";
  const std::string czas = CzasKrotki(srk.Czas());
  EXPECT_EQ(Wypowiedzi().back(), "TF: R" + tekst + ". Davorov Evuzadove TF, godzina " + czas + ", nadał dyżurny Kowalski.");
  EXPECT_EQ(rozkazy.ZapowiedzianeO[0].Nazwa, "");
  ASSERT_EQ(srk.FSklady[0].Ograniczenia.size(), 1u);
  ASSERT_EQ(rozkazy.ArchiwumRozkazowO.size(), 1u);
  EXPECT_EQ(rozkazy.ArchiwumRozkazowO[0].Inne, "uwaga");
  EXPECT_EQ(rozkazy.ArchiwumRozkazowO[0].NrMaszynisty, 11);
  Uplyw(10);
  EXPECT_TRUE(rozkazy.ZapowiedzianeO.empty());
  // He reads it back with his name and his number.
  Uplyw(40000);
  EXPECT_EQ(Wypowiedzi().back(), "12345: Przyjąłem, r" + tekst + ". Maszynista Kamiński, numer rozkazu 11.");
}

TEST_F(Rozkazy, AnEmptyDictatedOrderSaysNothingAndTheAnnouncementStaysForFiveMinutes) {
  rozkazy.PrzyciskRadia(TRodzajRozkazu::N, "12345");
  const size_t linie = radio.Log.size();
  rozkazy.PrzyciskRadia(TRodzajRozkazu::N, "12345");
  EXPECT_EQ(pokazane.size(), 1u);
  EXPECT_EQ(radio.Log.size(), linie);
  EXPECT_EQ(rozkazy.LicznikArchiwum, 0);
  ASSERT_EQ(rozkazy.ZapowiedzianeN.size(), 1u);
  rozkazy.PrzyciskRadia(TRodzajRozkazu::N, "");  // an empty field does nothing
  EXPECT_EQ(pokazane.size(), 1u);
  rozkazy.Krok(299990);
  EXPECT_EQ(rozkazy.ZapowiedzianeN.size(), 1u);
  rozkazy.Krok(10);
  EXPECT_TRUE(rozkazy.ZapowiedzianeN.empty());
}

TEST(RubrykiRozkazow, TheWordingOfOrdersSAndN) {
  std::vector<std::string> l;
  TFormularzS s;
  s.Wjazd = true;
  s.Sygnal = "A";
  s.PoOtrzymaniu = 1;
  std::string t;
  EXPECT_TRUE(RubrykiS(s, t, l));
  EXPECT_EQ(t, ", rubryka druga: zezwalam po otrzymaniu tylko tego rozkazu pisemnego przejechać obok wskazującego "
               "sygnał „Stój” semafora A");
  // A line break typed into a field does not break the sentence.
  TFormularzS zLinia;
  zLinia.OstPociag = "1\n2";
  zLinia.Sygnal = "A\r\nB";
  t.clear();
  EXPECT_TRUE(RubrykiS(zLinia, t, l));
  EXPECT_EQ(t.find_first_of("\r\n"), std::string::npos);
  EXPECT_NE(t.find("semafora A  B"), std::string::npos);
  // Only the occupied track is no order by radio (the train menu sends it).
  TFormularzS zajety;
  zajety.Zajety = true;
  t.clear();
  EXPECT_FALSE(RubrykiS(zajety, t, l));
  zajety.W5 = true;
  zajety.KmW5 = "1,2";
  zajety.Wiersze[0] = {"3", "", "20", "", false, false};
  t.clear();
  EXPECT_TRUE(RubrykiS(zajety, t, l));
  EXPECT_EQ(t, ", rubryka czwarta: zezwalam na jazdę manewrową poza wskaźnik W5 do kilometra 1,2, jazda odbędzie się "
               "na tor zajęty z prędkością do 30 km/h, zachować ostrożność, kilometr 3 prędkość najwyżej 20");
  TFormularzN n;
  n.Wjazd = true;
  n.Sygnal = "B";
  n.ZKierunku = "Wilamowic";
  n.TorSzlakowy = "2";
  n.Posterunek = "Testowo";
  n.Warunek = 2;
  t.clear();
  EXPECT_TRUE(RubrykiN(n, t, l));
  EXPECT_EQ(t, ", rubryka czwarta: wjazd na stację Testowo odbędzie się po otrzymaniu rozkazu pisemnego „N”, "
               "rubryka piąta: zezwalam po otrzymaniu sygnału „Nakaz jazdy” wjechać z kierunku Wilamowic z toru "
               "szlakowego nr 2 i przejechać obok wskazującego sygnał „Stój” semafora B");
}

TEST_F(Rozkazy, TheArchiveListsOrdersInIssueOrderAndShowsThemReadOnly) {
  int wybrany;
  wypelnij = [this](TRodzajRozkazu k) {
    if (k == TRodzajRozkazu::O) rozkazy.FormO.TorZajety = true;
    if (k == TRodzajRozkazu::S) {
      rozkazy.FormS.TorBezSem = "4";
      rozkazy.FormS.Wiersze[1] = {"5", "6", "30", "roboty", true, false};
    }
  };
  for (TRodzajRozkazu k : {TRodzajRozkazu::O, TRodzajRozkazu::S, TRodzajRozkazu::O}) {
    wybrany = 0;
    rozkazy.RozkazZWidoku(k, wybrany);
  }
  EXPECT_EQ(rozkazy.ListaArchiwum(), (std::vector<std::string>{"R-307/12 dla poc. 12345, Pn 00:00",
                                                               "R-305/100 dla poc. 12345, Pn 00:00",
                                                               "R-307/13 dla poc. 12345, Pn 00:00"}));
  // Shown read-only with the archived fields, cleared afterwards.
  wypelnij = [this](TRodzajRozkazu k) {
    ASSERT_EQ(k, TRodzajRozkazu::S);
    EXPECT_EQ(rozkazy.FormS.TorBezSem, "4");
    EXPECT_EQ(rozkazy.FormS.Wiersze[1].Powod, "roboty");
  };
  pokazane.clear();
  rozkazy.PokazArchiwalny(1);
  ASSERT_EQ(pokazane.size(), 1u);
  EXPECT_TRUE(pokazane[0].TylkoOdczyt);
  EXPECT_EQ(pokazane[0].Tytul, "Rozkaz pisemny „S” nr 100/21");
  EXPECT_EQ(pokazane[0].Stopka2, "dyżurny Kowalski, maszynista Kamiński");
  EXPECT_EQ(rozkazy.FormS.TorBezSem, "");
  rozkazy.PokazArchiwalny(7);  // no such order: nothing shown
  EXPECT_EQ(pokazane.size(), 1u);
  // A number without its record (a state file may hold such) is an empty line that shows nothing.
  rozkazy.ArchiwumRozkazowS.clear();
  EXPECT_EQ(rozkazy.ListaArchiwum()[1], "");
  rozkazy.PokazArchiwalny(1);
  EXPECT_EQ(pokazane.size(), 1u);
  rozkazy.WyczyscArchiwum();
  EXPECT_TRUE(rozkazy.ListaArchiwum().empty());
}

}  // namespace
}  // namespace lumo
