#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>

#include "Stanowisko.h"
#include "app/core/Rozklad.h"
#include "engine/TSRK.h"
#include "platform/Pliki.h"
#include "platform/Tekst.h"

namespace lumo {
namespace {

// A well-formed line: a regional train from Testowo Zachodnie stopping here, with fields changed
// as the case needs.
std::string Linia(const std::map<int, std::string>& zmiany = {}) {
  std::vector<std::string> p = {
      "1",     "0",    "1-5",   "05:15", "80",    "100",  "5",     "30",   "-2",   "15",
      "23101", "3",    "0",     "0",     "0",     "EN57-1400ra[1k],4,2", "1", "M", "05:21", "none",
      "none",  "none", "none",  "none",  "tz",    "wi",   "none",  "none", "0",    "ROPJr",
      "05:15", "05:20", "1a",   "05:28", "Testowo_Zachodnie", "Wilamowice", "(1)-(5)",
      "{Przewóz_rowerów}", "1", "1", "none", "none", "Pociąg_pasażerski", "Roczny", "0", "0", "1"};
  for (auto& [k, v] : zmiany) p[k] = v;
  std::string s;
  for (size_t i = 0; i < p.size(); ++i) s += (i ? " " : "") + p[i];
  return s;
}

TRozklad Czytaj(const std::vector<std::string>& linie) {
  TWynikRozkladu w = CzytajRozklad(linie);
  EXPECT_TRUE(w.Rozklad) << w.Blad.Linia << ": " << w.Blad.Opis;
  return w.Rozklad ? *w.Rozklad : TRozklad{};
}

std::vector<std::string> WbudowanyRozklad() {
  auto t = CzytajPlikTekstowy(std::string(LUMO_DATA_DIR) + "/ROZKLAD.txt");
  EXPECT_TRUE(t);
  return t ? PodzielNaLinie(*t) : std::vector<std::string>{};
}

TEST(Rozklad, RunningDaysExpandTheirRangesAndRefuseDaysOutsideTheWeek) {
  const std::vector<std::pair<std::string, std::vector<uint8_t>>> przypadki = {
      {"1-7", {0, 1, 2, 3, 4, 5, 6}}, {"1,2", {0, 1}}, {"1-5", {0, 1, 2, 3, 4}},
      {"6,7", {5, 6}},                {"1-3,5", {0, 1, 2, 4}}, {"7", {6}}};
  for (const auto& [pole, dni] : przypadki) {
    auto w = DniKursowania(pole);
    ASSERT_TRUE(w) << pole;
    EXPECT_EQ(*w, dni) << pole;
  }
  for (const char* zle : {"8", "0", "1-8", "5-1", "pn", "1;2"}) EXPECT_FALSE(DniKursowania(zle)) << zle;

  // Every field of up to four of these characters reads as replacing each range in the table's
  // order, every occurrence of it, and then taking the digits.
  auto wzorzec = [](const std::string& pole) -> std::optional<std::vector<uint8_t>> {
    std::string s = pole;
    for (int a = 1; a <= 7; ++a)
      for (int b = a + 1; b <= 7; ++b) {
        const std::string zakres = std::to_string(a) + "-" + std::to_string(b);
        std::string lista;
        for (int d = a; d <= b; ++d) lista += (d > a ? "," : "") + std::to_string(d);
        for (size_t p; (p = s.find(zakres)) != std::string::npos;) s.replace(p, zakres.size(), lista);
      }
    std::vector<uint8_t> dni;
    for (char c : s) {
      if (c == ',') continue;
      if (c < '1' || c > '7') return std::nullopt;
      dni.push_back(static_cast<uint8_t>(c - '1'));
    }
    return dni;
  };
  const std::string znaki = "12457-,8";
  std::vector<std::string> pola = {""};
  for (size_t od = 0; od < pola.size() && pola[od].size() < 4; ++od)
    for (char c : znaki) pola.push_back(pola[od] + c);
  for (const std::string& pole : pola) EXPECT_EQ(DniKursowania(pole), wzorzec(pole)) << pole;
}

TEST(Rozklad, CarrierIsTheFirstCodeOfTheTableFoundInTheCategory) {
  struct {
    const char* kategoria;
    const char* reszta;
    const char* przewoznik;
  } przypadki[] = {{"TMZEc", "TMZE", "PKP CARGO - towarowe"},
                   {"ROPJkm", "ROPJ", "Koleje Mazowieckie"},
                   {"ZXSze", "ZXS", "UN - PKP ENERGETYKA"},
                   {"TMZEkt", "TMZE", "ORLEN KolTrans"},
                   {"TMZE", "TMZE", ""},
                   {"ckc", "kc", "PKP CARGO - towarowe"}};  // "c" is tried before "k"; first "c" goes
  for (const auto& p : przypadki) {
    std::string reszta, przewoznik;
    NazwaPrzewoznika(p.kategoria, reszta, przewoznik);
    EXPECT_EQ(reszta, p.reszta) << p.kategoria;
    EXPECT_EQ(przewoznik, p.przewoznik) << p.kategoria;
  }
  EXPECT_EQ(Przewoznicy.size(), 58u);

  // Against a search for every code in turn: each code alone, after a category, before and after
  // another code.
  auto wzorzec = [](const std::string& kategoria) {
    for (const TPrzewoznik& p : Przewoznicy)
      if (size_t pos = kategoria.find(p.Kod); pos != std::string::npos)
        return std::pair(kategoria.substr(0, pos) + kategoria.substr(pos + std::strlen(p.Kod)), std::string(p.Nazwa));
    return std::pair(kategoria, std::string());
  };
  std::vector<std::string> kategorie = {"", "TMZE", "ROPJ", "EIE", "qq"};
  for (const TPrzewoznik& a : Przewoznicy) {
    kategorie.push_back(a.Kod);
    kategorie.push_back(std::string("TMZE") + a.Kod);
    for (const TPrzewoznik& b : Przewoznicy) kategorie.push_back(std::string(a.Kod) + "X" + b.Kod + a.Kod);
  }
  for (const std::string& k : kategorie) {
    std::string reszta, przewoznik;
    NazwaPrzewoznika(k, reszta, przewoznik);
    EXPECT_EQ(std::pair(reszta, przewoznik), wzorzec(k)) << k;
  }
}

TEST(Rozklad, StopTimeTextsFromArrivalToDeparture) {
  struct {
    const char *prz, *odj, *przecinek, *dwukropek;
  } przypadki[] = {{"00:21", "00:52", "31", "31:0"},
                   {"23:59", "00:01", "2", "2:0"},
                   {"00:10", "00:12:30", "2,30", "2:30"},
                   {"12:00", "12:00", "", ""}};
  for (const auto& p : przypadki) {
    TRozklad r = Czytaj({Linia({{31, p.prz}, {18, p.odj}})});
    ASSERT_EQ(r.Pociagi.size(), 1u);
    EXPECT_EQ(r.Pociagi[0].PostojPrzecinek, p.przecinek) << p.prz << "-" << p.odj;
    EXPECT_EQ(r.Pociagi[0].PostojDwukropek, p.dwukropek) << p.prz << "-" << p.odj;
  }
}

TEST(Rozklad, ReferenceTimeIsTheArrivalMovedPastMidnightWhenTheTrainLeftTheDayBefore) {
  TRozklad r = Czytaj({Linia({{3, "23:58"}, {31, "00:04"}}), Linia({{3, "00:17"}, {31, "00:21"}}),
                       Linia({{31, "none"}, {18, "07:30"}}), Linia({{31, "none"}, {18, "none"}})});
  ASSERT_EQ(r.Pociagi.size(), 4u);
  EXPECT_NEAR(r.Pociagi[0].CzasOdniesienia, 1.0 + 4.0 / 1440, 1e-9);
  EXPECT_NEAR(r.Pociagi[1].CzasOdniesienia, 21.0 / 1440, 1e-9);
  EXPECT_NEAR(r.Pociagi[2].CzasOdniesienia, 7.5 / 24, 1e-9);
  EXPECT_TRUE(r.Pociagi[2].Rozpoczyna);
  EXPECT_FALSE(r.Pociagi[2].Konczy);
  EXPECT_TRUE(r.Pociagi[2].Lista);
  // Neither an arrival nor a departure: nothing to list.
  EXPECT_FALSE(r.Pociagi[3].Lista);
  EXPECT_EQ(r.Pociagi[3].CzasOdniesienia, 0.0);
}

TEST(Rozklad, IndexHoldsEveryLineAndRecordsOnlyTheStationsTrains) {
  TRozklad r = Czytaj({Linia({{10, "100"}, {26, "-101"}}),
                       Linia({{10, "101"}, {38, "0"}, {39, "0"}, {31, "none"}, {18, "none"}}),
                       Linia({{10, "102"}, {31, "none"}, {26, "103"}})});
  ASSERT_EQ(r.Indeks.size(), 3u);
  ASSERT_EQ(r.Pociagi.size(), 2u);
  EXPECT_EQ(r.Indeks[0].NowyNumer, "101");
  EXPECT_TRUE(r.Indeks[0].Minus);
  EXPECT_TRUE(r.Indeks[0].Przyjezdza);  // its record has an arrival
  EXPECT_EQ(r.Indeks[1].Odjazd, -1.0f);
  EXPECT_FALSE(r.Indeks[1].Przyjezdza);
  EXPECT_EQ(r.Indeks[2].NowyNumer, "103");
  EXPECT_FALSE(r.Indeks[2].Minus);
  EXPECT_FALSE(r.Indeks[2].Przyjezdza);  // it starts here
  EXPECT_NEAR(r.Indeks[0].Odjazd, (5 * 60 + 21) / 1440.0, 1e-6);
  EXPECT_EQ(r.Indeks[0].Sklad, -1);

  const TPociagRozkladu& p = r.Pociagi[0];
  EXPECT_EQ(p.Dni, (std::vector<uint8_t>{0, 1, 2, 3, 4}));
  EXPECT_EQ(p.Przewoznik, "PKP P. Regionalne");
  EXPECT_EQ(p.KategoriaBezPrzewoznika, "ROPJ");
  EXPECT_EQ(p.Od, "Testowo Zachodnie");
  EXPECT_EQ(p.Uwagi, "{Przewóz rowerów}");
  EXPECT_EQ(p.Ladunek, "");
  EXPECT_EQ(p.Przyjazd, "05:20");
  EXPECT_EQ(p.Odjazd, "05:21");
  EXPECT_EQ(p.KodOd, "tz");
  EXPECT_EQ(p.Procent, 100);
  EXPECT_TRUE(p.FlagaC);
}

TEST(Rozklad, ABadLineIsReportedWithItsNumberAndNothingOfTheTextIsKept) {
  struct {
    std::string linia;
    const char* fragment;
  } przypadki[] = {
      {Linia() + " nadmiarowe", "48 pól"},
      {Linia().substr(0, Linia().rfind(' ')), "46 pól"},
      {Linia({{11, "x"}}), "pole 11"},
      {Linia({{28, "czerwony"}}), "pole 28"},
      {Linia({{2, "1-8"}}), "pole 2"},
      {Linia({{3, "25:00"}}), "pole 3"},      // a line for a neighbour: its time there
      {Linia({{7, "dużo"}}), "pole 7"},       // and its whole numbers
      {Linia({{15, "'EN57 1400,4,2'"}}), "pole 15"},  // and its fields as it splits them
      {"", "0 pól"},
      {Linia() + "\t", "znak sterujący (kod 9) w kolumnie 246"},
      {"Zażółć \xEF\xBF\xBD", "znak spoza strony kodowej w kolumnie 8"},
      // Inside a long line, wherever it falls among the bytes around it.
      {Linia({{10, "231\x01" "01"}}), "(kod 1)"},
      {Linia({{29, "RO\x7FPJr"}}), "(kod 127)"},
      {Linia({{34, "Testowo\x1F"}}), "(kod 31)"},
      {Linia({{35, "Wilam\xEF\xBF\xBDowice"}}), "znak spoza strony kodowej"},
  };
  for (const auto& p : przypadki) {
    TWynikRozkladu w = CzytajRozklad({Linia(), Linia(), p.linia, Linia()});
    EXPECT_FALSE(w.Rozklad) << p.linia;
    EXPECT_EQ(w.Blad.Linia, 3) << p.linia;
    EXPECT_NE(w.Blad.Opis.find(p.fragment), std::string::npos) << w.Blad.Opis;
  }
  // The same fields on a line for no neighbour are the neighbours' business only.
  EXPECT_TRUE(CzytajRozklad({Linia({{24, "none"}, {7, "dużo"}, {3, "none"}})}).Rozklad);
  // Quotes past the fields a neighbour reads are the host's alone.
  auto w = CzytajRozklad({Linia({{34, "'Testowo Zachodnie'"}})});
  ASSERT_TRUE(w.Rozklad);
  EXPECT_EQ(w.Rozklad->Pociagi[0].Od, "Testowo Zachodnie");
}

TEST(Rozklad, FieldsSplitAtRunsOfBlanksAndKeepQuotedBlanks) {
  EXPECT_EQ(PolaLinii("a  b 'c d' x\"e f\"g"), (std::vector<std::string>{"a", "b", "c d", "xe fg"}));
  EXPECT_EQ(PolaLinii("  "), std::vector<std::string>{});
  // Quotes of the other kind, empty quotes, one never closed, a tab that is no blank.
  const std::vector<std::pair<std::string, std::vector<std::string>>> przypadki = {
      {"'a\"b' \"c'd\"", {"a\"b", "c'd"}},
      {"x '' \"\" y", {"x", "", "", "y"}},
      {"''a'' ", {"a"}},
      {"a 'b c", {"a", "b c"}},
      {"a '", {"a", ""}},
      {"a\tb  c", {"a\tb", "c"}},
      {" ąę 'ż ź'", {"ąę", "ż ź"}},
      {"x'y'z 'p' q\"r s\" t", {"xyz", "p", "qr s", "t"}},
  };
  for (const auto& [linia, pola] : przypadki) EXPECT_EQ(PolaLinii(linia), pola) << linia;
  // Fields put together from quoted stretches, several in one line, each read as it was written.
  TRozklad r = Czytaj({Linia({{23, "'Zażółć gęślą'_jaźń"}, {29, "R'O'PJr"}, {34, "x'y z'"}, {37, "a\"b c\"d"}})});
  ASSERT_EQ(r.Pociagi.size(), 1u);
  EXPECT_EQ(r.Pociagi[0].Nazwa, "Zażółć gęślą jaźń");
  EXPECT_EQ(r.Pociagi[0].Kategoria, "ROPJr");
  EXPECT_EQ(r.Pociagi[0].Przewoznik, "PKP P. Regionalne");
  EXPECT_EQ(r.Pociagi[0].Od, "xy z");
  EXPECT_EQ(r.Pociagi[0].Uwagi, "ab cd");
  EXPECT_EQ(r.Pociagi[0].Do, "Wilamowice");
  EXPECT_EQ(DekodujPole("none"), "");
  EXPECT_EQ(DekodujPole("Testowo_Zachodnie"), "Testowo Zachodnie");
  EXPECT_EQ(UsunNawiasy("a{b}c}d{e"), "acd");
}

TEST(Rozklad, EachNeighbourGetsTheLinesWithItsCodeThatMayRun) {
  const std::vector<std::string> linie = {Linia({{24, "tw"}}), Linia({{24, "tz"}, {5, "0"}}),
                                          Linia({{24, "tz"}, {5, "0,5"}}), Linia({{24, "TZ"}}),
                                          Linia({{24, "tm"}}), Linia({{24, "'t'm"}, {5, "'0'1"}})};
  auto w = RozkladyPosterunkow(linie);
  EXPECT_EQ(w[0], (std::vector<std::string>{linie[0]}));
  EXPECT_EQ(w[1], (std::vector<std::string>{linie[2]}));
  EXPECT_TRUE(w[2].empty());
  EXPECT_EQ(w[3], (std::vector<std::string>{linie[4], linie[5]}));
  // Reading the timetable picks out the same lines (the reader refuses what a neighbour would
  // misread: a fraction in field 5, quotes in the fields it reads).
  const std::vector<std::string> czytane = {linie[0], linie[1], linie[3], linie[4],
                                            Linia({{24, "'t'm"}, {34, "'Testowo Zachodnie'"}}),
                                            Linia({{24, "'tw'"}, {5, "0"}})};
  const auto wybrane = Czytaj(czytane).LiniePosterunkow;
  EXPECT_EQ(wybrane, RozkladyPosterunkow(czytane));
  EXPECT_EQ(wybrane[3], (std::vector<std::string>{linie[4], czytane[4]}));
}

TEST(Rozklad, SheetRemarksAreNumberedOnceInOrderAndWrappedToTheSheet) {
  TRozklad r = Czytaj({Linia({{37, "Pierwsza_uwaga{_ukryta}"}, {41, "druga"}}),
                       Linia({{37, "none"}, {40, "węgiel"}}),
                       Linia({{37, "Pierwsza_uwaga"}, {41, "druga"}, {36, "(6)"}}),
                       Linia({{37, "none"}, {38, "0"}, {40, "kruszywo"}})});
  // One pixel per character: the widest route "Testowo Zachodnie - Wilamowice" is 30 wide.
  TUwagiRozkladu u = PrzygotujUwagi(r.Pociagi, [](const std::string& s) { return DlugoscZnakow(s); });
  EXPECT_EQ(u.SzerokoscTrasy, 30 + 696);
  ASSERT_EQ(u.Uwagi.size(), 2u);
  EXPECT_EQ(u.Uwagi[0], "Pierwsza uwaga; druga");
  EXPECT_EQ(u.Uwagi[1], "ładunek: węgiel");
  EXPECT_EQ(r.Pociagi[0].DniIUwagi, "(1)-(5) 1)");
  EXPECT_EQ(r.Pociagi[1].DniIUwagi, "(1)-(5) 2)");
  EXPECT_EQ(r.Pociagi[2].DniIUwagi, "(6) 1)");
  EXPECT_EQ(r.Pociagi[0].Uwagi, "Pierwsza uwaga ukryta");  // the braces go, their text stays
  EXPECT_EQ(u.Wiersze, 4);
  EXPECT_EQ(u.LinieUwag, 2);
  EXPECT_EQ(u.Wysokosc, 4 * 25 + 2 * 20 + 35);

  // A narrow sheet wraps a remark word by word: the route's width -630 leaves 16 for a line.
  r.Pociagi[0].Uwagi = r.Pociagi[2].Uwagi = "Pierwsza uwaga";
  TUwagiRozkladu w = PrzygotujUwagi(r.Pociagi, [](const std::string& s) {
    return s.find(" - ") != std::string::npos ? -630 : DlugoscZnakow(s);
  });
  EXPECT_EQ(w.Uwagi[0], "Pierwsza uwaga;\\druga");
  EXPECT_EQ(w.LinieUwag, 3);
}

// ---- the built-in timetable ------------------------------------------------------------------

TEST(RozkladWbudowany, LoadsWholeAndEachNeighbourGetsExactlyItsLines) {
  const std::vector<std::string> linie = WbudowanyRozklad();
  ASSERT_EQ(linie.size(), 228u);
  TRozklad r = Czytaj(linie);
  EXPECT_EQ(r.Indeks.size(), 228u);

  size_t rekordy = 0;
  std::map<std::string, std::vector<std::string>> oczekiwane;
  for (const std::string& l : linie) {
    // Exactly one blank between fields, as the neighbours count them.
    std::vector<std::string> p;
    size_t a = 0;
    for (size_t b; (b = l.find(' ', a)) != std::string::npos; a = b + 1) p.push_back(l.substr(a, b - a));
    p.push_back(l.substr(a));
    ASSERT_EQ(p.size(), 47u) << l;
    EXPECT_EQ(p[14], "0");
    for (int k = 19; k <= 22; ++k) EXPECT_EQ(p[k], "none");
    if (!(p[38] == "0" && p[39] == "0")) ++rekordy;
    if (p[5] != "0") oczekiwane[p[24]].push_back(l);
  }
  EXPECT_EQ(r.Pociagi.size(), rekordy);
  auto posterunki = RozkladyPosterunkow(linie);
  size_t wszystkie = 0;
  for (size_t k = 0; k < KodyPosterunkow.size(); ++k) {
    EXPECT_FALSE(posterunki[k].empty()) << KodyPosterunkow[k];
    EXPECT_EQ(posterunki[k], oczekiwane[KodyPosterunkow[k]]) << KodyPosterunkow[k];
    wszystkie += posterunki[k].size();
  }
  EXPECT_LT(wszystkie, linie.size());  // trains starting here are no neighbour's
  EXPECT_EQ(r.LiniePosterunkow, posterunki);

  // The night train from Wilamowice leaves there before midnight and calls here after it.
  auto nocny = std::find_if(r.Pociagi.begin(), r.Pociagi.end(),
                            [](const TPociagRozkladu& p) { return p.Numer == "38170"; });
  ASSERT_NE(nocny, r.Pociagi.end());
  EXPECT_NEAR(nocny->CzasOdniesienia, 1.0 + 4.0 / 1440, 1e-9);
  // Every carrier is found, and trains that change their number here carry the new one.
  std::set<std::string> nowe;
  for (const TIndeksRozkladu& w : r.Indeks)
    if (w.Minus) nowe.insert(w.NowyNumer);
  EXPECT_FALSE(nowe.empty());
  for (const TIndeksRozkladu& w : r.Indeks) {
    if (nowe.count(w.Numer)) {
      EXPECT_GE(w.Odjazd, 0.0f) << w.Numer;
    }
  }
  for (const TPociagRozkladu& p : r.Pociagi) EXPECT_FALSE(p.Przewoznik.empty()) << p.Numer;
}

TEST(RozkladWbudowany, DepartureSignalsAndStopsAreTheLayoutsOwn) {
  TSRK srk([] { return int64_t{0}; });
  auto utr = CzytajPlikTekstowy(std::string(LUMO_DATA_DIR) + "/UTR.txt");
  ASSERT_TRUE(utr);
  srk.WczytajUklad(PodzielNaLinie(*utr), "");
  std::set<std::string> sygnaly;
  for (const auto& s : srk.FSygnalySw) sygnaly.insert(s.Nazwa);
  for (const auto& s : srk.FSygnalyKs) sygnaly.insert(s.Nazwa);
  TRozklad r = Czytaj(WbudowanyRozklad());
  for (const TIndeksRozkladu& w : r.Indeks) {
    EXPECT_TRUE(w.Postoje == "1" || w.Postoje == "none") << w.Numer;
    if (w.Oczekiwanie == "none") continue;
    size_t a = 0;
    for (size_t b = 0; b != std::string::npos; a = b + 1) {
      b = w.Oczekiwanie.find(',', a);
      EXPECT_TRUE(sygnaly.count(w.Oczekiwanie.substr(a, b - a))) << w.Numer << " " << w.Oczekiwanie;
    }
  }
}

// ---- the host ----------------------------------------------------------------------------------

class StanowiskoRozklad : public Stanowisko {
 protected:
  std::string Plik(const std::string& nazwa, const std::string& tresc) {
    std::string sciezka = (Katalog() / nazwa).string();
    std::ofstream f(sciezka, std::ios::binary);
    f << tresc;
    return sciezka;
  }
  void Zewnetrzny(const std::string& sciezka) { Ustawienia("[Debugowanie]\nRozklad=" + sciezka + "\n"); }
};

TEST_F(StanowiskoRozklad, CreationReadsTheBuiltInTimetableAndPreparesTheStationsLines) {
  TStacja& s = Utworz();
  ASSERT_TRUE(s.Gotowy);
  EXPECT_EQ(s.IndeksRozkladu.size(), 228u);
  EXPECT_EQ(s.LinieRozkladu.size(), 228u);
  EXPECT_FALSE(s.RozkladZewnetrzny);
  EXPECT_EQ(s.LiniePosterunkow, RozkladyPosterunkow(s.LinieRozkladu));
  EXPECT_FALSE(s.UwagiRozkladu().Uwagi.empty());
  EXPECT_GT(s.UwagiRozkladu().SzerokoscTrasy, 696);
  ASSERT_EQ(s.KolejkaKomunikatow.size(), 1u);  // only the surname
}

TEST_F(StanowiskoRozklad, BytesNoCodePageKnowsAreABadLineNotAWrongText) {
  // 0x98 is unassigned in code page 1250.
  std::string zla = Utf8NaCp1250(Linia({{23, "Zażółć_PiXkny"}}));
  zla[zla.find('X')] = '\x98';
  Zewnetrzny(Plik("r.txt", Utf8NaCp1250(Linia()) + "\n" + zla + "\n"));
  TStacja& s = Utworz(false);
  EXPECT_THROW(s.FormCreate(), TBladRozkladuJazdy);
  EXPECT_TRUE(WLogu("[ERR] Błąd przy wczytywaniu rozkładu jazdy na linii 2"));
  EXPECT_TRUE(s.PociagiRozkladu.empty());
}

TEST_F(StanowiskoRozklad, AnExternalTimetableInCodePage1250IsReadAndTold) {
  const std::string linia = Linia({{10, "777"}, {23, "Zażółć"}});
  const std::string sciezka = Plik("r.txt", Utf8NaCp1250(linia) + "\r\n\r\n  \n");
  Zewnetrzny(sciezka);
  TStacja& s = Utworz();
  ASSERT_TRUE(s.Gotowy);
  EXPECT_TRUE(s.RozkladZewnetrzny);
  ASSERT_EQ(s.PociagiRozkladu.size(), 1u);
  EXPECT_EQ(s.PociagiRozkladu[0].Nazwa, "Zażółć");
  EXPECT_EQ(s.LiniePosterunkow[1], std::vector<std::string>{linia});
  ASSERT_EQ(s.KolejkaKomunikatow.size(), 2u);
  EXPECT_EQ(s.KolejkaKomunikatow[0].Tytul, "Zewnętrzny rozkład jazdy");
  EXPECT_EQ(s.KolejkaKomunikatow[0].Tekst,
            "Wczytano rozkład jazdy z zewnętrznego pliku: \"" + sciezka +
                "\". Program uruchomiony został bez pamięci o stanie modułów i położeniach składów.");
}

TEST_F(StanowiskoRozklad, AnExternalTimetableInUtf8MayBeginWithAByteOrderMark) {
  Zewnetrzny(Plik("r.txt", "\xEF\xBB\xBF" + Linia({{0, "2"}, {23, "Zażółć"}}) + "\n"));
  TStacja& s = Utworz();
  ASSERT_TRUE(s.Gotowy);
  ASSERT_EQ(s.LinieRozkladu.size(), 1u);
  EXPECT_EQ(s.LinieRozkladu[0].substr(0, 2), "2 ");  // the neighbour's track, not a mark before it
  EXPECT_EQ(s.PociagiRozkladu[0].Nazwa, "Zażółć");
}

TEST_F(StanowiskoRozklad, NoFileAnEmptyFileOrAFolderFallsBackToTheBuiltInTimetableWithAMessage) {
  for (const std::string& sciezka :
       {(Katalog() / "brak.txt").string(), Plik("pusty.txt", "\n  \n"), Katalog().string(),
        Plik("ogromny.txt", std::string(NajwiekszyPlikRozkladu + 1, 'x'))}) {
    Zewnetrzny(sciezka);
    TStacja& s = Utworz();
    ASSERT_TRUE(s.Gotowy) << sciezka;
    EXPECT_EQ(s.IndeksRozkladu.size(), 228u) << sciezka;
    EXPECT_FALSE(s.RozkladZewnetrzny);
    ASSERT_EQ(s.KolejkaKomunikatow.size(), 2u) << sciezka;
    EXPECT_EQ(s.KolejkaKomunikatow[0].Tytul, "Zewnętrzny rozkład jazdy");
    EXPECT_NE(s.KolejkaKomunikatow[0].Tekst.find("z domyślnym rozkładem jazdy"), std::string::npos);
  }
}

// A path that names no timetable file is told for what it is, and the built-in timetable runs; a
// named pipe with no writer is not waited on.
TEST_F(StanowiskoRozklad, APathToSomethingOtherThanAFileSaysWhatItNames) {
  const std::string potok = (Katalog() / "potok").string();
  ASSERT_EQ(::mkfifo(potok.c_str(), 0600), 0);
  const std::string zamkniety = Plik("zamkniety.txt", Linia() + "\n");
  ::chmod(zamkniety.c_str(), 0);
  struct TPrzypadek {
    std::string sciezka, opis;
  };
  std::vector<TPrzypadek> przypadki = {
      {(Katalog() / "brak.txt").string(), "Nie znaleziono wybranego pliku: \"$\"."},
      {Katalog().string(), "Wybrana ścieżka \"$\" jest folderem, nie plikiem."},
      {potok, "Wybrana ścieżka \"$\" jest potokiem nazwanym (FIFO), nie zwykłym plikiem."},
      {"/dev/null", "Wybrana ścieżka \"$\" jest urządzeniem, nie zwykłym plikiem."},
  };
  // The superuser reads a file whatever its rights.
  if (::geteuid() != 0) przypadki.push_back({zamkniety, "Nie można odczytać wybranego pliku: \"$\"."});
  for (const TPrzypadek& p : przypadki) {
    SCOPED_TRACE(p.sciezka);
    Zewnetrzny(p.sciezka);
    TStacja& s = Utworz();
    ASSERT_TRUE(s.Gotowy);
    EXPECT_EQ(s.IndeksRozkladu.size(), 228u);
    EXPECT_FALSE(s.RozkladZewnetrzny);
    ASSERT_EQ(s.KolejkaKomunikatow.size(), 2u);
    std::string opis = p.opis;
    opis.replace(opis.find('$'), 1, p.sciezka);
    EXPECT_EQ(s.KolejkaKomunikatow[0].Tekst, opis + " Program uruchomiony został z domyślnym rozkładem jazdy.");
  }
}

TEST_F(StanowiskoRozklad, AMalformedTimetableStopsCreationAndUnblockingDoesNotStartTheStation) {
  Zewnetrzny(Plik("zly.txt", Linia() + "\n" + Linia({{28, "x"}}) + "\n"));
  TStacja& s = Utworz(false);
  try {
    s.FormCreate();
    FAIL() << "creation went on";
  } catch (const TBladRozkladuJazdy& e) {
    EXPECT_EQ(std::string(e.what()),
              "Błąd przy wczytywaniu rozkładu jazdy na linii 2 (klasa wyjątku: \"TBladRozkladu\", "
              "komunikat: \"pole 28 (kolor) „x” nie jest liczbą całkowitą\").");
  }
  EXPECT_FALSE(s.Gotowy);
  EXPECT_TRUE(s.SRK1->PetlaZablokowana());
  EXPECT_TRUE(s.KolejkaKomunikatow.empty());
  EXPECT_TRUE(s.IndeksRozkladu.empty());  // not even the good first line
  EXPECT_TRUE(s.PociagiRozkladu.empty());
  EXPECT_TRUE(WLogu("[ERR] Błąd przy wczytywaniu rozkładu jazdy na linii 2"));

  EXPECT_FALSE(s.OdblokujPetle());
  EXPECT_FALSE(s.Gotowy);
  EXPECT_TRUE(s.SRK1->PetlaZablokowana());
  const double czas = s.SRK1->Czas();
  for (int i = 0; i < 10; ++i) Tick();
  EXPECT_EQ(s.SRK1->Czas(), czas);
}

TEST_F(StanowiskoRozklad, ABadTimetableLeavesTheLoadedOneAsItWas) {
  TStacja& s = Utworz();
  const auto indeks = s.IndeksRozkladu.size();
  const auto pociagi = s.PociagiRozkladu.size();
  const auto linie = s.LinieRozkladu;
  for (const std::vector<std::string>& zly :
       {std::vector<std::string>{Linia(), Linia({{11, "300"}})}, std::vector<std::string>{Linia({{2, "0"}})},
        std::vector<std::string>{"żółw"}}) {
    auto blad = s.WczytajRozklad(zly);
    ASSERT_TRUE(blad);
    EXPECT_GE(blad->Linia, 1);
    EXPECT_EQ(s.IndeksRozkladu.size(), indeks);
    EXPECT_EQ(s.PociagiRozkladu.size(), pociagi);
    EXPECT_EQ(s.LinieRozkladu, linie);
  }
  EXPECT_FALSE(s.WczytajRozklad({Linia()}));
  EXPECT_EQ(s.IndeksRozkladu.size(), 1u);
}

}  // namespace
}  // namespace lumo
