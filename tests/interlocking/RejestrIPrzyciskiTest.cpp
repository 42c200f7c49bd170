// The interlocking after start-up and the desk's hold times.
#include "Nastawnia.h"
#include "interlocking/SlowaTablic.h"

namespace lumo {
namespace {

using pulpit::Przycisk;

TEST_F(Nastawnia, PoStarcieRejestrStacjiIZeroweFlagi) {
  const TZaleznosci& z = Z();
  ASSERT_EQ(z.RejestrElementow.size(), 126u);
  int liczba[10] = {};
  for (const TElementStacji& e : z.RejestrElementow) ++liczba[e.Rodzaj];
  EXPECT_EQ(liczba[ElPulpit], 1);
  EXPECT_EQ(liczba[ElZwrotnica], 29);
  EXPECT_EQ(liczba[ElWykolejnica], 5);
  EXPECT_EQ(liczba[ElSygnal], 48);
  EXPECT_EQ(liczba[ElObwod], 43);
  // in the order of adding: the panel, switches, derailers, signals, circuits
  EXPECT_EQ(z.RejestrElementow[0].Nazwa, "pulpit");
  EXPECT_EQ(z.RejestrElementow[1].Nazwa, "1");
  EXPECT_EQ(z.RejestrElementow[29].Nazwa, "30");
  EXPECT_EQ(z.RejestrElementow[30].Nazwa, "wk1");
  EXPECT_EQ(z.RejestrElementow[35].Nazwa, "A");
  EXPECT_EQ(z.RejestrElementow[83].Nazwa, "Iz1");
  EXPECT_EQ(z.RejestrElementow[125].Nazwa, "It22");
  // switch 3 and derailer wk1 are each other's partners
  const TElementStacji& z3 = z.RejestrElementow[3];
  EXPECT_EQ(z3.Nazwa, "3");
  EXPECT_EQ(z3.Partner, 0);
  EXPECT_TRUE(z3.PartnerWk);
  EXPECT_EQ(z.RejestrElementow[30].Partner, 2);
  EXPECT_FALSE(z.RejestrElementow[30].PartnerWk);
  // list positions: switches and derailers share one list
  EXPECT_EQ(z.RejestrElementow[30].PozycjaNaLiscie, 29);
  EXPECT_EQ(z.ListyNazw[0].size(), 34u);
  EXPECT_EQ(z.ListyNazw[1].size(), 43u);
  EXPECT_EQ(z.ListyNazw[2].size(), 48u);
  EXPECT_TRUE(z.JestElement(ElObwod, 21));
  EXPECT_FALSE(z.JestElement(ElObwod, 22));

  for (const auto& f : z.FlagiPrzebiegow)
    for (uint8_t b : f) EXPECT_EQ(b, 0);
  for (const auto& f : z.FlagiManewrowe)
    for (uint8_t b : f) EXPECT_EQ(b, 0);
  for (int32_t c : z.CzasySz) EXPECT_EQ(c, 0);
  for (uint8_t b : z.ZnacznikiBlokad) EXPECT_EQ(b, 0);
  // drive groups 1 and 2 are powered: a point button moves its switch
  Nacisnij(Przycisk("29ab"), 1000);
  Pociagnij(Przycisk("29ab"), 1000);
  Czekaj(3000);
  EXPECT_TRUE(E().ZwWMinusie(Zw("29ab")));
}

// Every name of the register finds the index of the first entry of its kind and name; a name of
// another kind, a near miss and the numbered circuits beyond A find what the register's order says.
TEST(Rejestr, IndeksElementuZnajdujePierwszyWpisJegoRodzajuINazwy) {
  auto pierwszy = [](TRodzajElementu r, std::string_view n) {
    for (const TOpisElementu& e : ElementyStacji)
      if (e.Rodzaj == r && e.Nazwa == n) return e.Indeks;
    if (r == ElObwod && (n == "22" || n == "23")) return n == "22" ? 22 : 23;
    return -1;
  };
  for (const TOpisElementu& e : ElementyStacji)
    for (TRodzajElementu r : {ElZwrotnica, ElWykolejnica, ElObwod, ElSygnal, ElPulpit, ElBrak}) {
      SCOPED_TRACE(std::string(e.Nazwa) + " " + std::to_string(r));
      EXPECT_EQ(IndeksElementu(r, e.Nazwa), pierwszy(r, e.Nazwa));
      const std::string dluzsza = std::string(e.Nazwa) + "x";
      EXPECT_EQ(IndeksElementu(r, dluzsza), pierwszy(r, dluzsza));
      EXPECT_EQ(IndeksElementu(r, e.Nazwa.substr(1)), pierwszy(r, e.Nazwa.substr(1)));
      // names alike in their first 8 bytes, or but for zero bytes at the end
      for (const std::string& n : {std::string(e.Nazwa) + std::string(1, '\0'),
                                   std::string(e.Nazwa) + std::string(2, '\0'),
                                   std::string(e.Nazwa) + "xxxxxxxxx", std::string(e.Nazwa) + "12345678"})
        EXPECT_EQ(IndeksElementu(r, n), pierwszy(r, n));
    }
  static_assert(IndeksElementu(ElSygnal, "A") >= 0);
  EXPECT_EQ(IndeksElementu(ElObwod, "22"), 22);
  EXPECT_EQ(IndeksElementu(ElObwod, "23"), 23);
  EXPECT_EQ(IndeksElementu(ElZwrotnica, "22"), pierwszy(ElZwrotnica, "22"));
  EXPECT_EQ(IndeksElementu(ElObwod, ""), -1);
  EXPECT_EQ(IndeksElementu(ElObwod, "zzz"), -1);
  EXPECT_EQ(IndeksElementu(ElObwod, std::string_view("\0", 1)), -1);
}

// The tables' texts split into the words a plain split finds, handed over one by one or as a
// list: separators leading, trailing, doubled and mixed, none, and a text of separators alone.
TEST(Rejestr, SlowaTablicJakZwyklyPodzial) {
  auto podzial = [](std::string_view s, std::string_view sep) {
    std::vector<std::string> w{""};
    for (char c : s) {
      if (sep.find(c) == std::string_view::npos) w.back() += c;
      else if (!w.back().empty()) w.emplace_back();
    }
    if (w.back().empty()) w.pop_back();
    return w;
  };
  const std::pair<std::string_view, std::string_view> przypadki[] = {
      {"", " "},           {" ", " "},          {"A", " "},
      {"  A  B ", " "},    {"4+ 5+", " "},       {"A; C(4-, 5-); A unless 3- wk1-", ";"},
      {" C(4-, 5-) ", " ,()"}, {"v1: 4+ 5+; 60:3-", " :"}, {";;", ";"},
      {"(a,b)(c)", " ,()"}, {"abc", ""},        {"x\ty", "\t"}};
  for (const auto& [s, sep] : przypadki) {
    SCOPED_TRACE(std::string(s) + "|" + std::string(sep));
    const std::vector<std::string> wzor = podzial(s, sep);
    std::vector<std::string> kolejne;
    tablice::KazdeSlowo(s, sep, [&kolejne](std::string_view t) { kolejne.emplace_back(t); });
    EXPECT_EQ(kolejne, wzor);
    const std::vector<std::string_view> lista = tablice::Slowa(s, sep);
    EXPECT_EQ(std::vector<std::string>(lista.begin(), lista.end()), wzor);
  }
}

// The desk's sorted lists find what a walk along their text finds: every name of each list, of
// the other lists, a near miss either way, and names before the first and after the last.
TEST(Rejestr, PosortowaneListyPulpituZnajdujaToCoTekst) {
  struct TLista {
    std::string_view tekst;
    std::span<const pulpit::TNazwaNaLiscie> posortowana;
  };
  const TLista listy[] = {{pulpit::LampyS, pulpit::PosortowaneLampyS},
                          {pulpit::LampyD, pulpit::PosortowaneLampyD},
                          {pulpit::GrupyLamp, pulpit::PosortowaneGrupyLamp}};
  for (const TLista& l : listy) {
    EXPECT_EQ(l.posortowana.size(), pulpit::LiczbaNazw(l.tekst));
    for (const TLista& z : listy)
      for (const pulpit::TNazwaNaLiscie& e : z.posortowana) {
        SCOPED_TRACE(std::string(e.Nazwa));
        EXPECT_EQ(pulpit::Szukaj(l.posortowana, e.Nazwa), pulpit::Indeks(l.tekst, e.Nazwa));
        const std::string dluzsza = std::string(e.Nazwa) + "x";
        EXPECT_EQ(pulpit::Szukaj(l.posortowana, dluzsza), pulpit::Indeks(l.tekst, dluzsza));
        EXPECT_EQ(pulpit::Szukaj(l.posortowana, e.Nazwa.substr(1)),
                  pulpit::Indeks(l.tekst, e.Nazwa.substr(1)));
      }
    for (std::string_view n : {"", " ", "0", "~", "zzzz"})
      EXPECT_EQ(pulpit::Szukaj(l.posortowana, n), pulpit::Indeks(l.tekst, n)) << n;
  }
  // a name twice in a list is found at its first place
  constexpr std::string_view dwa = "b a b c";
  constexpr auto t = pulpit::Posortuj<pulpit::LiczbaNazw(dwa)>(dwa);
  EXPECT_EQ(pulpit::Szukaj(t, "b"), 0);
  EXPECT_EQ(pulpit::Szukaj(t, "a"), 1);
  EXPECT_EQ(pulpit::Szukaj(t, "c"), 3);
}

// A button's action runs when its hold time has run out: the first countdown record shows it.
TEST_F(Nastawnia, CzasyTrzymaniaPrzyciskow) {
  struct TPrzypadek {
    const char* przycisk;
    bool wyciagniety;
    int ms;
  };
  const TPrzypadek przypadki[] = {
      {"A", false, 300}, {"A", true, 100}, {"D3", false, 100}, {"1_2", false, 300},
      {"za", true, 100}, {"BLC1Z_ko", false, 100}, {"Tm2", true, 100},
      {"sza", true, 300}, {"zo", true, 300},
  };
  for (const TPrzypadek& p : przypadki) {
    SCOPED_TRACE(std::string(p.przycisk) + (p.wyciagniety ? " wyciągnięty" : " wciśnięty"));
    const int n = pulpit::Indeks(pulpit::Przyciski, p.przycisk);
    EXPECT_EQ(Z().CzasTrzymania(n, p.wyciagniety, false), p.ms);
    p.wyciagniety ? Wyciagnij(n) : Wcisnij(n);
    Czekaj(p.ms - 10);
    EXPECT_FALSE(p.wyciagniety ? Z().PrzyciskWyciagnietyDosc(n) : Z().PrzyciskWcisnietyDosc(n));
    Czekaj(10);
    EXPECT_TRUE(p.wyciagniety ? Z().PrzyciskWyciagnietyDosc(n) : Z().PrzyciskWcisnietyDosc(n));
    p.wyciagniety ? PuscPrawy(n) : PuscLewy(n);
    EXPECT_FALSE(Z().PrzyciskWcisnietyDosc(n) || Z().PrzyciskWyciagnietyDosc(n));
  }
  EXPECT_EQ(Z().CzasTrzymania(Przycisk("BLC1Z_ko"), false, true), 600);
  EXPECT_EQ(Z().CzasTrzymania(Przycisk("A"), false, true), 300);
}

TEST_F(Nastawnia, PrzyciskZwrotnicyPuszczonyZaWczesnieNicNieRobi) {
  const int n = Przycisk("1_2");
  ASSERT_TRUE(E().ZwWPlusie(Zw("1")));
  Wyciagnij(n);
  Czekaj(200);
  PuscPrawy(n);
  EXPECT_TRUE(Z().ListaTrzymanych.empty());
  EXPECT_TRUE(Z().ListaZwolnionych.empty());
  Czekaj(3000);
  EXPECT_TRUE(E().ZwWPlusie(Zw("1")));
  EXPECT_TRUE(E().ZwWPlusie(Zw("2")));
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

// The desk shows the points as the engine has them from the start.
TEST_F(Nastawnia, PulpitPokazujeZwrotnicePoStarcie) {
  Czekaj(100);
  EXPECT_EQ(P().LampyD()[pulpit::LampaD("1knp")].kolor, 4);
  EXPECT_EQ(P().LampyD()[pulpit::LampaD("1knm")].kolor, 0);
}

// The line-block counter 'BLC1W_lpwl' counts every pull of its button.
TEST_F(Nastawnia, LicznikBLC1W_lpwlLiczyKazdePociagniecie) {
  const int licznik = pulpit::Licznik("BLC1W_lpwl");
  const int32_t przed = P().Liczniki()[licznik].wartosc;
  Pociagnij(pulpit::Przycisk("BLC1W_lpwl"), 400);
  Pociagnij(pulpit::Przycisk("BLC1W_lpwl"), 400);
  EXPECT_EQ(P().Liczniki()[licznik].wartosc, przed + 2);
}

// A delayed change names its flag by offset among the 174 flag bytes; an offset outside them
// (from a damaged saved state) changes nothing and leaves the list.
TEST_F(Nastawnia, OpoznienieZNiepoprawnaFlagaNicNieZmienia) {
  Z().ListaOdpadan.push_back({174, 10});
  Z().ListaPrzyciagan.push_back({-1, 10});
  Z().ListaPrzyciagan.push_back({TZaleznosci::OffsetFlagi(Tr("B"), TZaleznosci::Zamkniety), 10});
  Tick();
  EXPECT_TRUE(Z().ListaOdpadan.empty());
  EXPECT_TRUE(Z().ListaPrzyciagan.empty());
  EXPECT_EQ(Flaga("B", TZaleznosci::Zamkniety), 1);
  for (int r = 0; r < TZaleznosci::LiczbaPrzebiegow; ++r)
    if (r != Tr("B")) {
      EXPECT_EQ(Z().FlagiPrzebiegow[r][TZaleznosci::Zamkniety], 0);
    }
  EXPECT_FALSE(TZaleznosci::PoprawnaFlaga(174));
  EXPECT_TRUE(TZaleznosci::PoprawnaFlaga(173));
  EXPECT_EQ(&Z().Flaga(173), &Z().FlagiManewrowe[29][2]);
}

}  // namespace
}  // namespace lumo
