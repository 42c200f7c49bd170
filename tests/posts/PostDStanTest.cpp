// The crossing keeper's state block: a keeper configured as the station's "Posterunek SKP" (and one
// with block-signal tracks and two barrier groups) worked through announcements, a ring, held
// trains, telegrams, track orders and a train over the crossing, saved while the crossing closes and
// read back into a keeper configured the same way; damaged and foreign blocks refused with the live
// keeper as it was.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/Losowanie.h"
#include "posts/StanBloku.h"
#include "posts/TPostD.h"

namespace lumo {
namespace {

using namespace testy;

struct TKonfiguracja {
  const char* Nazwa;
  const char* Tory;
  const char* RogatkiL;
  const char* RogatkiP;
  const char* SygnD;
  int32_t NumGl;
};

void PrintTo(const TKonfiguracja& k, std::ostream* os) { *os << k.Nazwa; }

const TKonfiguracja PosterunekSKP{"PosterunekSKP", "1,2", "4,5", "2,3", "4,5,6,7", 0};
const TKonfiguracja SemaforyOdstepowe{"SemaforyOdstepowe", "1*,2**", "4;5", "2;3", "4,5;6,7", 1};

void Skonfiguruj(TPostD& p, const TKonfiguracja& k) {
  p.SetTory(k.Tory);
  p.NumGl = k.NumGl;
  p.SetRogatkiL(k.RogatkiL);
  p.SetRogatkiP(k.RogatkiP);
  p.SetSygnD(k.SygnD);
}

// The station's side for a keeper: every event written down, the line block's queries answered
// the same way every time.
class TRejestrD {
 public:
  explicit TRejestrD(TPostD& p) : p_(p) {
    auto zapisz = [this](std::string co) { Zapis.push_back(std::move(co)); };
    p.OnLog = [zapisz](TPostD*, const std::string& m) { zapisz(m); };
    p.OnSterRg = [zapisz](TPostD*, int32_t n, bool z) { zapisz("rogatka " + std::to_string(n) + (z ? " zamknij" : " otwórz")); };
    p.OnSterSD = [zapisz](TPostD*, int32_t n, bool z) { zapisz("sygnał " + std::to_string(n) + (z ? " wł" : " wył")); };
    p.OnTelZglos = [zapisz](TPostD*) { zapisz("zgłasza się"); };
    p.OnTelZrozum = [zapisz](TPostD*) { zapisz("zrozumiał"); };
    p.OnTelKoniec = [zapisz](TPostD*) { zapisz("koniec"); };
    p.OnTelJakiTor = [zapisz](TPostD*) { zapisz("jaki tor?"); };
    p.OnTelCoZ = [zapisz](TPostD*, const std::string& n) { zapisz("co z " + n); };
    p.OnTelNiePrzejechal = [zapisz](TPostD*, const std::string& n) { zapisz("nie przejechał " + n); };
    p.OnTelPrzejechalP = [zapisz](TPostD*, const std::string& n, const std::string& t) { zapisz("przejechał " + n + " " + t); };
    p.OnSemOdsP = [zapisz](TPostD*, int32_t n, bool w) { zapisz("sem P " + std::to_string(n) + (w ? " 1" : " 0")); };
    p.OnSemOdsN = [zapisz](TPostD*, int32_t n, bool w) { zapisz("sem N " + std::to_string(n) + (w ? " 1" : " 0")); };
    p.OnRozkazSP = [zapisz](TPostD*, const std::string& n, int32_t r, int32_t t) {
      zapisz("rozkaz S P " + n + " " + std::to_string(r) + " " + std::to_string(t));
    };
    p.OnSprMPP = [](TPostD*, int32_t) { return true; };
    p.OnSprMPN = [](TPostD*, int32_t) { return true; };
  }
  std::vector<std::string> Zapis;
  int32_t Czas = 0;  // ms since 10:00

  // Steps of 250 ms.
  void Krok(int32_t ms) {
    for (int32_t k = 0; k < ms; k += 250) {
      Czas += 250;
      p_.Krok(250, 10.0 / 24 + Czas / 86400000.0);
    }
  }
  // A train through the detector of group 0 in direction P.
  void PrzejazdP(const std::string& numer, int32_t tor) {
    p_.ZmianaEON(0, tor, 0, true, true, false, true, numer);
    p_.ZmianaEON(0, tor, 0, false, true, false, false, numer);
    p_.ZmianaEON(0, tor, 0, false, false, true, false, numer);
    p_.ZmianaEON(0, tor, 0, true, false, true, true, numer);
  }

 private:
  TPostD& p_;
};

class PostDStan : public ::testing::TestWithParam<TKonfiguracja> {
 protected:
  void SetUp() override {
    UstalLosowanie(31337);
    Skonfiguruj(p, GetParam());
    p.UstawCzas(10.0 / 24);
    // The dispatcher announces trains both ways, a train to be held, a two-way order and a
    // telegram; a ring with nothing said; the train from P reaches the crossing.
    p.DodajPociagP("12345", "1", 0.5f, true);
    p.DodajPociagN("54321", "2", 6.0f, true);
    p.TelZatrzymac("777");
    p.TelR2K("1", true, 0.5f);
    p.TelTZP("2", true, 3.0f);
    p.DodajPowtTel("12345", "rozkaz S 3");
    p.DodajPowtTel("tor 2 zamknięty", "ZMK");
    r.Krok(20000);
    p.Dzwon();
    r.Krok(25000);
    ASSERT_GT(p.FStanRg[0], 0) << "the crossing closes";
    ASSERT_FALSE(p.FZdarzenia.empty());
    ASSERT_FALSE(p.FListaP.empty());
    ASSERT_FALSE(p.FListaN.empty());
  }
  void TearDown() override { ZwolnijLosowanie(); }

  // A keeper configured as the saving one, with nothing done.
  std::unique_ptr<TPostD> Blizniak() const {
    auto b = std::make_unique<TPostD>();
    Skonfiguruj(*b, GetParam());
    return b;
  }

  TPostD p;
  TRejestrD r{p};
};

TEST_P(PostDStan, BlockReadBackByAKeeperConfiguredTheSameWayGivesTheSameBytes) {
  const std::vector<uint8_t> blok = Blok(p);
  auto b = Blizniak();
  ASSERT_TRUE(Wczytaj(*b, blok));
  EXPECT_NE(Blok(*b), blok);  // nothing changes until the host commits
  b->ZatwierdzStan();
  EXPECT_EQ(Blok(*b), blok);
  EXPECT_EQ(b->FListaP, p.FListaP);
  EXPECT_EQ(b->FZdarzenia, p.FZdarzenia);
  EXPECT_EQ(b->FPowtTel, p.FPowtTel);
  // The tracks keep their configuration.
  for (size_t i = 0; i < p.ListaTorow.size(); ++i) {
    EXPECT_EQ(b->ListaTorow[i].Nazwa, p.ListaTorow[i].Nazwa);
    EXPECT_EQ(b->ListaTorow[i].SemOds, p.ListaTorow[i].SemOds);
  }
}

TEST_P(PostDStan, LoadedKeeperRunsOnAsTheOneThatWasSaved) {
  const std::vector<uint8_t> blok = Blok(p);
  auto b = Blizniak();
  TRejestrD rb(*b);
  ASSERT_TRUE(Wczytaj(*b, blok));
  b->ZatwierdzStan();
  rb.Czas = r.Czas;
  r.Zapis.clear();

  // The same inputs for both: the train passes, the crossing is opened, another train announced.
  auto dalej = [](TPostD& k, TRejestrD& rej) {
    rej.Krok(5000);
    rej.PrzejazdP("12345", 0);
    rej.Krok(30000);
    k.OtworzPrzejazd();
    rej.Krok(10000);
    k.DodajPociagP("999", "2", 1.0f, true);
    rej.Krok(10 * 60000);
  };
  const uint32_t ziarno = ZiarnoLosowania();
  dalej(p, r);
  UstawZiarnoLosowania(ziarno);
  dalej(*b, rb);

  EXPECT_EQ(rb.Zapis, r.Zapis);
  EXPECT_EQ(Blok(*b), Blok(p));
  EXPECT_NE(Blok(p), blok);
  EXPECT_NE(std::find(r.Zapis.begin(), r.Zapis.end(), "Otwieranie przejazdu 0"), r.Zapis.end());
}

// The original reader answered True after a block that ended early; every cut is refused here.
TEST_P(PostDStan, BlockCutAnywhereIsRefusedAndLeavesTheKeeperAsItWas) { SprawdzObciecia(*Blizniak(), Blok(p)); }

TEST_P(PostDStan, BlockOfAnotherConfigurationIsRefusedAtItsFieldBeforeAnythingChanges) {
  const std::vector<uint8_t> blok = Blok(p);
  struct {
    const char* co;
    void (*zmien)(TPostD&);
    size_t przeczytane;  // up to the field that differs
  } const przypadki[] = {
      {"delay P 2", [](TPostD& k) { k.OpoznienieP = 2; }, 4},
      {"delay N 0.5", [](TPostD& k) { k.OpoznienieN = 0.5f; }, 8},
      {"a barrier less in RogatkiL", [](TPostD& k) { k.SetRogatkiL("4"); }, 12},
      {"a barrier more in RogatkiP", [](TPostD& k) { k.SetRogatkiP(k.RogatkiP() + ",9"); }, 16},
      {"a road signal more", [](TPostD& k) { k.SetSygnD(k.SygnD() + ",8"); }, 20},
      {"a track more", [](TPostD& k) { k.SetTory(k.Tory() + ",3"); }, 24},
  };
  for (const auto& c : przypadki) {
    auto b = Blizniak();
    c.zmien(*b);
    const std::vector<uint8_t> przed = Blok(*b);
    TOdczytStrumienia s(blok);
    EXPECT_FALSE(b->WczytajStan(s)) << c.co;
    EXPECT_EQ(s.Pozycja(), c.przeczytane) << c.co;
    b->ZatwierdzStan();
    EXPECT_EQ(Blok(*b), przed) << c.co;
  }
}

INSTANTIATE_TEST_SUITE_P(Konfiguracje, PostDStan, ::testing::Values(PosterunekSKP, SemaforyOdstepowe),
                         [](const auto& info) { return std::string(info.param.Nazwa); });

// ---- The layout of "Posterunek SKP": two tracks, one barrier group.

constexpr size_t Telegramy = 4 + 4 + 16 + 4 + 1 + 4 + 8 + 4 + 65 + 1 + 1 + 4;
constexpr size_t ListaP = Telegramy + 4 + 2 * 75;
constexpr size_t RekordP = ListaP + 4;

class PostDStanUklad : public ::testing::Test {
 protected:
  void SetUp() override {
    UstalLosowanie(7);
    Skonfiguruj(p, PosterunekSKP);
  }
  void TearDown() override { ZwolnijLosowanie(); }
  TPostD p;
};

TEST_F(PostDStanUklad, EmptyKeeperWrites630Bytes) {
  const std::vector<uint8_t> b = Blok(p);
  ASSERT_EQ(b.size(), 630u);
  EXPECT_EQ(Int32(b, 8), 2);   // barriers of RogatkiL
  EXPECT_EQ(Int32(b, 16), 4);  // road signals
  EXPECT_EQ(Int32(b, 20), 2);  // tracks
  for (size_t o : {Telegramy, ListaP, ListaP + 4, b.size() - 4}) EXPECT_EQ(Int32(b, o), 0) << o;
}

TEST_F(PostDStanUklad, RecordsHaveTheirFixedSizesWithZeroPadding) {
  TPocD r;
  r.Numer = "12345";
  r.Tor = 1;
  r.CzasDojazdu = 60000;
  r.Nieznany = true;
  p.FListaP.push_back(r);
  p.DodajZdarzenie(ZdRozkazS, 30000, "01p,12345", "x");
  const std::vector<uint8_t> b = Blok(p);
  ASSERT_EQ(b.size(), 630u + 88 + 140);
  EXPECT_EQ(Int32(b, ListaP), 1);
  EXPECT_EQ(b[RekordP], 5);
  EXPECT_EQ(std::string(b.begin() + RekordP + 1, b.begin() + RekordP + 6), "12345");
  EXPECT_TRUE(std::all_of(b.begin() + RekordP + 6, b.begin() + RekordP + 68, [](uint8_t c) { return c == 0; }));
  EXPECT_EQ(Int32(b, RekordP + 68), 1);
  EXPECT_EQ(Int32(b, RekordP + 72), 60000);
  EXPECT_EQ(b[RekordP + 84], 1);
  EXPECT_TRUE(std::all_of(b.begin() + RekordP + 85, b.begin() + RekordP + 88, [](uint8_t c) { return c == 0; }));
  const size_t kolejka = b.size() - 140;
  EXPECT_EQ(Int32(b, kolejka - 4), 1);
  EXPECT_EQ(Int32(b, kolejka), ZdRozkazS);
  EXPECT_EQ(Int32(b, kolejka + 4), 30000);
  EXPECT_EQ(b[kolejka + 8], 9);
  EXPECT_EQ(b[kolejka + 73], 1);
  EXPECT_EQ(b[kolejka + 74], 'x');
  EXPECT_TRUE(std::all_of(b.begin() + kolejka + 75, b.end(), [](uint8_t c) { return c == 0; }));
}

// A keeper writes zeros after every short text and in every padding byte; a block with anything
// else there would not save again as it was read.
TEST_F(PostDStanUklad, BytesNoKeeperWritesAreRefused) {
  TPocD r;
  r.Numer = "12345";
  r.Tor = 1;
  p.FListaP.push_back(r);
  TPostD b;
  Skonfiguruj(b, PosterunekSKP);
  using U = TUszkodzenie;
  SprawdzUszkodzenia(b, Blok(p),
                     {
                         {"a byte after a train's number", RekordP + 6, U::Bajt, 'x'},
                         {"a number with a byte code page 1250 lacks", RekordP + 1, U::Bajt, 0x81},
                         {"padding after the number", RekordP + 65, U::Bajt, 1},
                         {"padding after the unknown-train flag", RekordP + 87, U::Bajt, 1},
                     });
}

TEST_F(PostDStanUklad, DamagedCountsAndValuesAreRefusedWithTheKeeperAsItWas) {
  TPocD r;
  r.Numer = "12345";
  r.Tor = 1;
  p.FListaP.push_back(r);
  p.DodajZdarzenie(ZdTelZrozum, 3000, "", "");
  const std::vector<uint8_t> dobry = Blok(p);
  const size_t listaN = RekordP + 88, kolejka = dobry.size() - 144;
  TPostD b;
  Skonfiguruj(b, PosterunekSKP);
  using U = TUszkodzenie;
  SprawdzUszkodzenia(b, dobry,
                     {
                         {"unknown-added flag of 2", 28, U::Bajt, 2},
                         {"clock not a number", 33, U::Data},
                         {"clock past the week", 33, U::Data, 0, 1e300},
                         {"clock negative", 33, U::Data, 0, -1.0},
                         {"keeper beyond the table", 41, U::Liczba, LiczbaDroznikow},
                         {"keeper -1", 41, U::Liczba, -1},
                         {"telegrams past the end", Telegramy, U::Liczba, Duzo},
                         {"block-signal state 7", Telegramy + 4, U::Bajt, 7},
                         {"track flag of 2", Telegramy + 5, U::Bajt, 2},
                         {"list P past the end", ListaP, U::Liczba, 7},
                         {"list P negative", ListaP, U::Liczba, -1},
                         {"track beyond the table", RekordP + 68, U::Liczba, 2},
                         {"track -2", RekordP + 68, U::Liczba, -2},
                         {"unknown-train flag of 255", RekordP + 84, U::Bajt, 255},
                         {"list N past the end", listaN, U::Liczba, Duzo},
                         {"queue past the end", kolejka, U::Liczba, 2},
                     });
}

}  // namespace
}  // namespace lumo
