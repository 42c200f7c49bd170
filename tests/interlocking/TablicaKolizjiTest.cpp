// The conflict table worked out from the route variants: its own properties, its listing in the
// track plan's notes, and the desk: every pair it names is kept apart both ways, and every pair
// of routes that follow one another stands set together.
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Nastawnia.h"
#include "interlocking/TablicaKolizji.h"

namespace lumo {
namespace {

using kolizje::TKolizja;
using pulpit::Przycisk;

const kolizje::TTablicaKolizji& K() { return kolizje::TablicaKolizji(); }
int LiczbaWariantow() { return static_cast<int>(std::size(tablice::Warianty)); }
std::string_view NazwaTrasy(int r) { return tablice::Trasy[r].Nazwa; }

// "A3": the third variant of route A in the table.
std::string NazwaWariantu(int v) {
  int k = 1;
  for (int i = 0; i < v; ++i)
    if (K().Trasa[i] == K().Trasa[v]) ++k;
  return std::string(NazwaTrasy(K().Trasa[v])) + std::to_string(k);
}

int Wariant(const char* nazwa) {
  for (int v = 0; v < LiczbaWariantow(); ++v)
    if (NazwaWariantu(v) == nazwa) return v;
  return -1;
}

TEST(TablicaKolizji, SymetrycznaIBezKolizjiWJednymPrzebiegu) {
  ASSERT_EQ(static_cast<int>(K().Trasa.size()), LiczbaWariantow());
  for (int a = 0; a < LiczbaWariantow(); ++a)
    for (int b = 0; b < LiczbaWariantow(); ++b) {
      EXPECT_EQ(K().Kolizja[a][b], K().Kolizja[b][a]) << NazwaWariantu(a) << " " << NazwaWariantu(b);
      if (K().Trasa[a] == K().Trasa[b]) {
        EXPECT_EQ(K().Kolizja[a][b], TKolizja::Brak);
      }
    }
  for (int r = 0; r < TZaleznosci::LiczbaPrzebiegow; ++r) EXPECT_FALSE(kolizje::PrzebiegiKolidujace(r, r));
}

// Cases a reader can hold against the plan.
struct TPrzypadek {
  const char* a;
  const char* b;
  TKolizja kolizja;
};
const TPrzypadek Przypadki[] = {
    {"A7", "P3", TKolizja::Obwody},      // A and P head-on into track 4
    {"A5", "P10", TKolizja::Obwody},     // ... into track 2a
    {"C3", "P10", TKolizja::Obwody},     // C and P into track 2a
    {"A1", "D31", TKolizja::Obwody},     // A into track 3 and D3 out onto line A, points agreeing
    {"K2", "P1", TKolizja::Obwody},      // K towards 2b and P into track 4 through the same throat
    {"L1", "T1", TKolizja::Obwody},      // L into track 1b, T from Wilamowice onto it
    {"J81", "W1", TKolizja::Obwody},     // J8 into track 2b, W onto it
    {"S1", "T1", TKolizja::Obwody},      // out and in on Wilamowice track 1
    {"R1", "W1", TKolizja::Obwody},      // ... track 2
    {"A1", "P3", TKolizja::Brak},        // A into track 3, P into track 4
    {"W1", "P1", TKolizja::Brak},        // W ends at P: W's overlap Iz30 is P's way on
    {"A7", "K1", TKolizja::Brak},        // A into track 4 and K out of it the same way
    {"A1", "B1", TKolizja::Polozenia},   // 1 and 2 lie differently
};

TEST(TablicaKolizji, PrzypadkiZPlanu) {
  for (const TPrzypadek& p : Przypadki) {
    const int a = Wariant(p.a), b = Wariant(p.b);
    ASSERT_GE(a, 0) << p.a;
    ASSERT_GE(b, 0) << p.b;
    EXPECT_EQ(K().Kolizja[a][b], p.kolizja) << p.a << " " << p.b;
  }
  EXPECT_TRUE(K().KonczySieNa[Wariant("W1")][tablice::Trasa("P")]);
  EXPECT_TRUE(K().KonczySieNa[Wariant("A7")][tablice::Trasa("K")]);
  EXPECT_FALSE(K().KonczySieNa[Wariant("A7")][tablice::Trasa("G")]);  // G leaves track 4 the other way
}

// Routes that follow one another never conflict by their circuits. (Their points may differ: an
// entry into track 8 keeps 28cd in plus, the exit J8 from it needs it in minus.)
TEST(TablicaKolizji, NastepujacePoSobieNieKoliduja) {
  int pary = 0;
  for (int v = 0; v < LiczbaWariantow(); ++v)
    for (int r = 0; r < TZaleznosci::LiczbaPrzebiegow; ++r) {
      if (!K().KonczySieNa[v][r]) continue;
      for (int w = 0; w < LiczbaWariantow(); ++w)
        if (K().Trasa[w] == r) {
          ++pary;
          EXPECT_NE(K().Kolizja[v][w], TKolizja::Obwody) << NazwaWariantu(v) << " " << NazwaWariantu(w);
        }
    }
  EXPECT_GT(pary, 0);
}

// ---- the listing in data/UTR-plan.md ----

constexpr std::string_view Poczatek = "<!-- tablica kolizji: początek -->";
constexpr std::string_view Koniec = "<!-- tablica kolizji: koniec -->";

std::vector<std::string> Slowa(std::string_view s) {
  std::istringstream we{std::string(s)};
  std::vector<std::string> w;
  for (std::string x; we >> x;) w.push_back(x);
  return w;
}

std::string Lista(const std::set<int>& trasy) {
  std::string s;
  for (int r : trasy) s += (s.empty() ? "" : " ") + std::string(NazwaTrasy(r));
  return s.empty() ? "-" : s;
}

// The routes that conflict with variant v in the given way.
std::set<int> Kolidujace(int v, TKolizja k) {
  std::set<int> s;
  for (int w = 0; w < LiczbaWariantow(); ++w)
    if (K().Kolizja[v][w] == k) s.insert(K().Trasa[w]);
  return s;
}

std::string Opis() {
  int parWariantow = 0, parObwodami = 0;
  for (int a = 0; a < LiczbaWariantow(); ++a)
    for (int b = a + 1; b < LiczbaWariantow(); ++b) {
      parWariantow += K().Kolizja[a][b] != TKolizja::Brak;
      parObwodami += K().Kolizja[a][b] == TKolizja::Obwody;
    }
  int parTras = 0;
  for (int a = 0; a < TZaleznosci::LiczbaPrzebiegow; ++a)
    for (int b = a + 1; b < TZaleznosci::LiczbaPrzebiegow; ++b) parTras += kolizje::PrzebiegiKolidujace(a, b);
  std::ostringstream o;
  o << "The table holds " << LiczbaWariantow() << " variants of 20 routes (O has none): "
    << parWariantow << " pairs of variants conflict, " << parObwodami
    << " of them by a shared circuit with their points agreeing; " << parTras
    << " pairs of routes conflict in some of their variants.\n\n";
  o << "| variant | points | circuits | conflicts by a circuit | conflicts by the points | was excluded by | "
       "now also | no longer |\n|---|---|---|---|---|---|---|---|\n";
  for (int v = 0; v < LiczbaWariantow(); ++v) {
    const tablice::TWariant& w = tablice::Warianty[v];
    const std::set<int> obwody = Kolidujace(v, TKolizja::Obwody), polozenia = Kolidujace(v, TKolizja::Polozenia);
    std::set<int> reczne, nowe, stare;
    for (const std::string& r : Slowa(w.Wykluczona)) reczne.insert(tablice::Trasa(r));
    for (int r : obwody)
      if (!reczne.count(r)) nowe.insert(r);
    for (int r : reczne)
      if (!obwody.count(r) && !polozenia.count(r)) stare.insert(r);
    o << "| " << NazwaWariantu(v) << " | " << (w.Polozenia.empty() ? "-" : std::string(w.Polozenia)) << " | "
      << w.Obwody << " | " << Lista(obwody) << " | " << Lista(polozenia) << " | " << Lista(reczne) << " | "
      << Lista(nowe) << " | " << Lista(stare) << " |\n";
  }
  return o.str();
}

TEST(TablicaKolizji, SpisWPlanieJestAktualny) {
  std::ifstream we(std::string(LUMO_DATA_DIR) + "/UTR-plan.md", std::ios::binary);
  std::stringstream s;
  s << we.rdbuf();
  const std::string plan = s.str();
  const size_t p = plan.find(Poczatek), k = plan.find(Koniec);
  ASSERT_NE(p, std::string::npos);
  ASSERT_NE(k, std::string::npos);
  const std::string spis = plan.substr(p + Poczatek.size() + 1, k - p - Poczatek.size() - 1);
  const std::string oczekiwany = Opis();
  if (spis != oczekiwany) {
    std::ofstream("UTR-plan-kolizje.md", std::ios::binary) << oczekiwany;
    FAIL() << "data/UTR-plan.md lists another table; the current one is in UTR-plan-kolizje.md beside the test";
  }
}

// ---- the desk ----

// The points of both variants, 28cd in plus where one of them wants it out of minus.
std::string Polozenia(int a, int b) {
  std::string p = std::string(tablice::Warianty[a].Polozenia) + " " + std::string(tablice::Warianty[b].Polozenia);
  const bool bez28cdMinus = std::string(tablice::Warianty[a].Warunki).find("28cd") != std::string::npos ||
                            std::string(tablice::Warianty[b].Warunki).find("28cd") != std::string::npos;
  if (bez28cdMinus) p += " 28cd+";
  return p;
}

bool Zgodne(int a, int b) {
  if (K().Kolizja[a][b] == TKolizja::Polozenia) return false;
  const std::string p = Polozenia(a, b);
  return !(p.find("28cd+") != std::string::npos && p.find("28cd-") != std::string::npos);
}

// Prepares the desk and the line devices for a variant's further conditions.
class KolizjeNaPulpicie : public Nastawnia {
 protected:
  void SetUp() override {
    Nastawnia::SetUp();
    Przygotuj("mo");
    Z().OnSprMP1 = [](TUrzadzenieBlokowe) { return true; };
  }
  void Warunki(int v) {
    const std::string w(tablice::Warianty[v].Warunki);
    std::string co;
    for (const auto& [warunek, kod] : {std::pair{"rogatki", "rg "}, {"BLC2Z_np", "np "}, {"BLCO1L_np", "op "},
                                       {"BLC1Z_no", "no "}, {"EAPO2L_no", "eo "}})
      if (w.find(warunek) != std::string::npos) co += kod;
    ASSERT_NO_FATAL_FAILURE(Przygotuj(co));
  }
  bool Zajeta(int r) {
    return Z().FlagiPrzebiegow[r][TZaleznosci::Ustawiony] || Z().FlagiPrzebiegow[r][TZaleznosci::Zamkniety];
  }
  // Sets variant a's route, then presses b's: tells whether both stand set.
  bool ObaUstawione(int a, int b) {
    const int ra = K().Trasa[a], rb = K().Trasa[b];
    Przestaw(Polozenia(a, b));
    EXPECT_TRUE(WPolozeniu(Polozenia(a, b)));
    Warunki(a);
    Nacisnij(tablice::Trasy[ra].Start, 400);
    Czekaj(1000);
    EXPECT_TRUE(Zajeta(ra)) << NazwaWariantu(a);
    Warunki(b);
    Nacisnij(tablice::Trasy[rb].Start, 400);
    Czekaj(1000);
    EXPECT_TRUE(Zajeta(ra)) << NazwaWariantu(a);
    return Zajeta(ra) && Zajeta(rb);
  }
};

struct TParaWariantow {
  int a, b;
};

// One pair of variants for every pair of routes the table keeps apart by a circuit, in both
// orders; and every pair of variants that follow one another.
std::vector<TParaWariantow> Kolidujace() {
  std::vector<TParaWariantow> w;
  std::set<std::pair<int, int>> trasy;
  for (int a = 0; a < LiczbaWariantow(); ++a)
    for (int b = 0; b < LiczbaWariantow(); ++b)
      if (K().Kolizja[a][b] == TKolizja::Obwody && trasy.insert({K().Trasa[a], K().Trasa[b]}).second)
        w.push_back({a, b});
  return w;
}

std::vector<TParaWariantow> Nastepujace() {
  std::vector<TParaWariantow> w;
  std::set<std::pair<int, int>> trasy;
  for (int a = 0; a < LiczbaWariantow(); ++a)
    for (int b = 0; b < LiczbaWariantow(); ++b)
      if (K().KonczySieNa[a][K().Trasa[b]] && Zgodne(a, b) && trasy.insert({a, K().Trasa[b]}).second)
        w.push_back({a, b});
  return w;
}

std::string NazwaPary(const ::testing::TestParamInfo<TParaWariantow>& i) {
  return NazwaWariantu(i.param.a) + "_" + NazwaWariantu(i.param.b);
}

class KolidujacaPara : public KolizjeNaPulpicie, public ::testing::WithParamInterface<TParaWariantow> {};

TEST_P(KolidujacaPara, DrugiNieUstawiaSie) {
  const auto [a, b] = GetParam();
  ASSERT_TRUE(Zgodne(a, b));
  EXPECT_FALSE(ObaUstawione(a, b)) << NazwaWariantu(a) << " " << NazwaWariantu(b);
}

INSTANTIATE_TEST_SUITE_P(Tablica, KolidujacaPara, ::testing::ValuesIn(Kolidujace()), NazwaPary);

class NastepujacaPara : public KolizjeNaPulpicie, public ::testing::WithParamInterface<TParaWariantow> {};

TEST_P(NastepujacaPara, ObaUstawione) {
  const auto [a, b] = GetParam();
  EXPECT_TRUE(ObaUstawione(a, b)) << NazwaWariantu(a) << " " << NazwaWariantu(b);
}

INSTANTIATE_TEST_SUITE_P(Tablica, NastepujacaPara, ::testing::ValuesIn(Nastepujace()), NazwaPary);

}  // namespace
}  // namespace lumo
