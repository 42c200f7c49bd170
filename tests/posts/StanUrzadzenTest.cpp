// The state-file blocks of the line-side devices: fixed sizes, the round trip of a device in the
// middle of its work, a second device carrying on from a loaded block as the first one does, and
// short or damaged blocks refused with the device left as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "StanBloku.h"
#include "platform/Losowanie.h"
#include "platform/Strumien.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"
#include "posts/TSSP.h"

namespace lumo {
namespace {

using testy::Blok;

// Reads a block into a device: "ok" when taken (and committed), "nie" when refused as damaged,
// else the words of the refusal.
template <class D>
std::string Odczyt(D& d, const std::vector<uint8_t>& blok) {
  TOdczytStrumienia s(blok);
  try {
    if (!d.WczytajStan(s)) return "nie";
  } catch (const TBladStrumienia& e) {
    return e.what();
  }
  d.ZatwierdzStan();
  return "ok";
}

// A damage done to a saved block: bytes written at an offset.
struct TPsucie {
  const char* co;
  size_t gdzie;
  std::vector<uint8_t> bajty;
};

template <class T>
std::vector<uint8_t> Bajty(T v) {
  std::vector<uint8_t> b(sizeof v);
  std::memcpy(b.data(), &v, sizeof v);
  return b;
}

std::string Tak(bool b) { return b ? "1" : "0"; }

// ---- The devices as the station wires them, with what they report written down.

template <class D>
struct Urzadzenie {
  D d;
  std::vector<std::string> zdarzenia;
  void Krok(int32_t dt) { d.Krok(dt); }
  void Czekaj(int ms) {
    for (int t = 0; t < ms; t += 10) d.Krok(10);
  }
};

struct UrzadzenieBLC : Urzadzenie<TBLC> {
  static constexpr size_t Rozmiar = 126;
  bool kc1 = true, kpz1 = false;

  UrzadzenieBLC() {
    d.TBlok = 2.0f;
    d.OnKontrola1 = [this](TBLC* b, const TKontrolaBLC&) {
      zdarzenia.push_back("k1 " + b->TekstKontroli1);
    };
    d.OnKontrola2 = [this](TBLC* b, const TKontrolaBLC&) {
      zdarzenia.push_back("k2 " + b->TekstKontroli2);
    };
    d.OnZmObwS = [this](TBLC* b) {
      zdarzenia.push_back("obw " + Tak(b->SprMO1()) + Tak(b->SprMP1()) + Tak(b->SprMO2()) +
                          Tak(b->SprMP2()));
    };
    d.OnSprKc1 = [this](TBLC*) { return kc1; };
    d.OnSprKpz1 = [this](TBLC*) { return kpz1; };
    d.OnSprS1 = d.OnSprSz1 = [](TBLC*) { return false; };
  }
  // Reversed; a train from the neighbour has arrived and its end block is travelling.
  void Zajmij() {
    d.TBlok = 2.5f;
    d.Odwr = true;
    d.Krok(10);
    d.SemWyj2(true);
    d.SemWyj2(false);
    d.Po2();
    Czekaj(2600);
    PociagWjechal();
    d.Poz2();  // refused: the permission is not there
    d.NapnijPwl1();
    Czekaj(700);
    d.WcisnKo1();
    d.Ko1();
    Czekaj(1000);
    // The end block on its way; the next train already marked and the button pressed again.
    PociagWjechal();
    d.WcisnKo1();
    EXPECT_LT(d.Ko[1], 0.0f);
    EXPECT_GT(d.Po[2], 0.0f);
    EXPECT_LT(d.Po[2], 1.0f);
  }
  // A train passes the entry signal and its track circuits report it in.
  void PociagWjechal() {
    kc1 = false;
    kpz1 = true;
    d.ZmObw1();
    d.UstawZ1();
    kc1 = true;
    kpz1 = false;
  }
  static std::vector<TPsucie> Psucia() {
    return {
        {"TBlok NaN", 0, Bajty(std::numeric_limits<float>::quiet_NaN())},
        {"TBlok infinite", 0, Bajty(std::numeric_limits<float>::infinity())},
        {"Odwr 2", 4, {2}},
        {"working 255", 5, {255}},
        {"Po[1] 1.5", 6, Bajty(1.5f)},
        {"Ko[2] -2", 30, Bajty(-2.0f)},
        {"Poz[2] NaN", 24, Bajty(std::numeric_limits<float>::quiet_NaN())},
        {"text 1 length 33", 60, {33}},
        {"text 2 byte after its length", 93 + 32, {'x'}},
        {"text 1 unassigned cp1250 byte", 61, {0x81}},
    };
  }
};

struct UrzadzenieEap : Urzadzenie<TEap> {
  static constexpr size_t Rozmiar = 123;
  bool kc2 = true, kpz2 = false;

  UrzadzenieEap() {
    d.OnKontrola1 = [this](TEap* e, const TKontrolaEap&) {
      zdarzenia.push_back("k1 " + e->TekstKontroli1);
    };
    d.OnKontrola2 = [this](TEap* e, const TKontrolaEap&) {
      zdarzenia.push_back("k2 " + e->TekstKontroli2);
    };
    d.OnZmObwS = [this](TEap* e) {
      zdarzenia.push_back("obw " + Tak(e->SprMO1()) + Tak(e->SprMP1()) + Tak(e->SprMO2()) +
                          Tak(e->SprMP2()));
    };
    d.OnSprKc1 = d.OnSprKc2 = [this](TEap*) { return kc2; };
    d.OnSprKpz2 = [this](TEap*) { return kpz2; };
    d.OnSprS2 = d.OnSprSz2 = [](TEap*) { return false; };
  }
  // A train sent to the neighbour and reported there: the end block runs, its bell rings.
  void Zajmij() {
    d.Krok(10);
    d.Wbl1();
    d.Poz2();
    Czekaj(4000);
    d.SemWyj1(true);
    d.Krok(10);
    d.SemWyj1(false);
    Czekaj(500);
    PociagDojechal();
    d.Ko2();
    Czekaj(3000);
    EXPECT_GT(d.Zp[1], 0);
    EXPECT_GT(d.Dzwonek, 0);
  }
  // The train reaches the neighbour's track circuits.
  void PociagDojechal() {
    kc2 = false;
    kpz2 = true;
    d.ZmObw2();
    d.UstawZ2();
    kc2 = true;
    kpz2 = false;
  }
  static std::vector<TPsucie> Psucia() {
    return {
        {"working 2", 0, {2}},
        {"text 1 length 200", 57, {200}},
        {"text 2 byte after its length", 90 + 32, {1}},
    };
  }
};

struct UrzadzenieSSP : Urzadzenie<TSSP> {
  static constexpr size_t Rozmiar = 481;
  bool ciemny9 = false;  // road signal 9 stays dark

  UrzadzenieSSP() {
    d.Typ = TSSP::TypZnakPredkosci;
    d.OpoznToP = 3.0f;
    d.RogatkiP = "2,3";
    d.RogatkiL = "4,5";
    d.SygnD = "8,9";
    d.Czujniki1 = "12,14,16";
    d.Czujniki2 = "15,11,13";
    d.OnSterRg = [this](TSSP*, int32_t n, bool z) {
      zdarzenia.push_back("rg" + std::to_string(n) + Tak(z));
    };
    d.OnSterSD = [this](TSSP*, int32_t n, bool z) {
      zdarzenia.push_back("sd" + std::to_string(n) + Tak(z));
    };
    d.OnSterDzw = [this](TSSP*, bool z) { zdarzenia.push_back("dzw" + Tak(z)); };
    d.OnSterToPP = [this](TSSP*, int32_t t, int32_t w) {
      zdarzenia.push_back("top" + std::to_string(t) + std::to_string(w));
    };
    // Signal 8 reports a fault of its lamp A.
    d.OnSprSygnDrog = [this](TSSP*, int32_t n) { return !(ciemny9 && n == 9); };
    d.OnSprUsterkaSDA = [](TSSP*, int32_t n) { return n == 8; };
    d.OnUZK = [this](TSSP* s, const TRaportUZK&) { zdarzenia.push_back("uzk " + s->TekstUZK); };
  }
  // A train approaching on track 1: the crossing closing, its first barriers on their way down.
  void Zajmij() {
    d.Krok(10);
    d.CzujnikZadzialal(12, 20.0f);
    Czekaj(9000);
    EXPECT_TRUE(d.Zamykany);
    EXPECT_GT(d.ZmkL, 0);
    EXPECT_EQ(d.UstSDA, ciemny9 ? "8,9" : "8");  // the dark one once confirmed
    EXPECT_FALSE(d.TekstUZK.empty());
  }
  static std::vector<TPsucie> Psucia() {
    return {
        {"spare byte 1", 1, {1}},
        {"spare byte 3", 3, {0x80}},
        {"fault list length 33", 14, {33}},
        {"fault list byte after its length", 47 + 20, {'7'}},
        {"monitoring text length 129", 212, {129}},
        {"monitoring text unassigned cp1250 byte", 213, {0x98}},
        {"track 1 reserved byte", 369 + 9, {1}},
        {"track 2 last reserved byte", 425 + 55, {1}},
        {"disc aspect 3", 369 + 20, Bajty<int32_t>(3)},
        {"disc aspect -1", 425 + 24, Bajty<int32_t>(-1)},
    };
  }
};

template <class U>
class StanUrzadzenia : public ::testing::Test {};
using Urzadzenia = ::testing::Types<UrzadzenieBLC, UrzadzenieEap, UrzadzenieSSP>;
class NazwyUrzadzen {
 public:
  template <class U>
  static std::string GetName(int) {
    if (std::is_same_v<U, UrzadzenieBLC>) return "TBLC";
    if (std::is_same_v<U, UrzadzenieEap>) return "TEap";
    return "TSSP";
  }
};
TYPED_TEST_SUITE(StanUrzadzenia, Urzadzenia, NazwyUrzadzen);

TYPED_TEST(StanUrzadzenia, FixedSizeWhateverTheState) {
  TypeParam u;
  EXPECT_EQ(Blok(u.d).size(), TypeParam::Rozmiar);
  u.Zajmij();
  EXPECT_EQ(Blok(u.d).size(), TypeParam::Rozmiar);
}

TYPED_TEST(StanUrzadzenia, RoundTripAndRunOnInASecondDevice) {
  TypeParam a, b;
  a.Zajmij();
  const std::vector<uint8_t> blok = Blok(a.d);
  b.Krok(10);
  ASSERT_EQ(Odczyt(b.d, blok), "ok");
  EXPECT_EQ(Blok(b.d), blok);
  // Both go on alike, step by step, and report alike.
  a.zdarzenia.clear();
  b.zdarzenia.clear();
  for (int t = 0; t < 8000; t += 10) {
    a.Krok(10);
    b.Krok(10);
    ASSERT_EQ(Blok(b.d), Blok(a.d)) << t;
  }
  EXPECT_FALSE(a.zdarzenia.empty());
  EXPECT_EQ(b.zdarzenia, a.zdarzenia);
}

TYPED_TEST(StanUrzadzenia, BlockOfAFreshDeviceLeavesAnotherOneAlike) {
  TypeParam a, b;
  ASSERT_EQ(Odczyt(b.d, Blok(a.d)), "ok");
  a.Krok(10);
  b.Krok(10);
  EXPECT_FALSE(a.zdarzenia.empty());
  EXPECT_EQ(b.zdarzenia, a.zdarzenia);
  EXPECT_EQ(Blok(b.d), Blok(a.d));
}

TYPED_TEST(StanUrzadzenia, TruncatedBlockRefusedAtEveryLength) {
  TypeParam a, b;
  a.Zajmij();
  b.Krok(10);
  testy::SprawdzObciecia(b.d, Blok(a.d));
}

TYPED_TEST(StanUrzadzenia, DamagedBlockRefused) {
  TypeParam a, b;
  a.Zajmij();
  const std::vector<uint8_t> blok = Blok(a.d);
  b.Krok(10);
  const std::vector<uint8_t> przed = Blok(b.d);
  for (const TPsucie& p : TypeParam::Psucia()) {
    SCOPED_TRACE(p.co);
    std::vector<uint8_t> zly = blok;
    ASSERT_LE(p.gdzie + p.bajty.size(), zly.size());
    std::memcpy(zly.data() + p.gdzie, p.bajty.data(), p.bajty.size());
    ASSERT_NE(zly, blok);
    TOdczytStrumienia s(zly);
    EXPECT_FALSE(b.d.WczytajStan(s));
    b.d.ZatwierdzStan();
    EXPECT_EQ(Blok(b.d), przed);
  }
  EXPECT_EQ(Odczyt(b.d, blok), "ok");
}

TEST(StanUrzadzen, LineBlockTakesItsTravelTimeAndSideFromTheBlock) {
  UrzadzenieBLC a, b;
  a.Zajmij();
  ASSERT_EQ(Odczyt(b.d, Blok(a.d)), "ok");
  EXPECT_EQ(b.d.TBlok, 2.5f);
  EXPECT_TRUE(b.d.Odwr);
  EXPECT_EQ(b.d.TekstKontroli1, a.d.TekstKontroli1);
  EXPECT_LT(b.d.Ko[1], 0.0f);
  EXPECT_GT(b.d.Po[2], 0.0f);
  EXPECT_EQ(b.d.Z[1], 1);
  EXPECT_EQ(b.d.WcisnietyKo[1], 1);
  EXPECT_EQ(b.d.TrzymaniePwl[1], 1);
}

TEST(StanUrzadzen, CrossingConfirmsADiscrepancyAfreshAfterLoading) {
  UrzadzenieSSP a, b;
  for (UrzadzenieSSP* u : {&a, &b}) {
    // The dark road signal has been found at the last scan and confirmed.
    u->ciemny9 = true;
    u->Zajmij();
    u->d.Krok(600);
    ASSERT_TRUE(u->d.Rozbieznosc);
    ASSERT_LT(u->d.Potwierdzenie, 3000);
  }
  a.d.Krok(10);
  ASSERT_EQ(Odczyt(b.d, Blok(a.d)), "ok");
  EXPECT_EQ(b.d.Potwierdzenie, 3000);
  EXPECT_FALSE(b.d.Rozbieznosc);
  EXPECT_EQ(b.d.UstSDA, a.d.UstSDA);
  EXPECT_EQ(b.d.TekstUZK, a.d.TekstUZK);
  EXPECT_EQ(b.d.ZmkL, a.d.ZmkL);
}

// ---- A line block's two ends held against each other.

// Ends a device never brings together, each a few bytes from a block of the device at work, are
// refused in the block's words, and the device that reads them stays as it was.
TEST(StanUrzadzen, LineBlockEndsThatNeverGoTogetherAreRefused) {
  struct TPrzypadek {
    const char* co;
    std::function<void(TBLC&)> blc;
    std::function<void(TEap&)> eap;
    const char* komunikat;
  };
  const TPrzypadek przypadki[] = {
      {"BLC permission at both ends", [](TBLC& b) { b.Poz[2] = 1.0f; }, nullptr,
       "pozwolenie na obu końcach toru naraz"},
      {"BLC permission on its way and held at the other end", [](TBLC& b) { b.Poz[1] = -0.5f, b.Poz[2] = 1.0f; },
       nullptr, "pozwolenie na obu końcach toru naraz"},
      {"BLC permission at neither end", [](TBLC& b) { b.Poz[1] = 0.0f; }, nullptr,
       "pozwolenie na żadnym końcu toru"},
      {"BLC permission delay at the end without it", [](TBLC& b) { b.OpoznieniePoz[2] = 150; }, nullptr,
       "opóźnienie pozwolenia na końcu sąsiada, który pozwolenia nie ma"},
      {"BLC end block waiting for a train never sent", [](TBLC& b) { b.Ko[2] = 1.0f; }, nullptr,
       "blokada końcowa na końcu sąsiada czeka na pociąg, którego blokada początkowa na końcu stacji nie wysłała"},
      {"BLC train sent that no end block waits for", [](TBLC& b) { b.Po[2] = 0.0f; }, nullptr,
       "blokada początkowa na końcu sąsiada wysłała pociąg, na który blokada końcowa na końcu stacji nie czeka"},
      {"EAP permission given from both ends", nullptr, [](TEap& e) { e.Dp[1] = 1; }, "pozwolenie dane z obu końców toru naraz"},
      {"EAP permission held at both ends", nullptr, [](TEap& e) { e.Op[2] = 1; },
       "pozwolenie na końcu sąsiada, którego nie dał koniec stacji"},
      {"EAP permission held that was never given", nullptr, [](TEap& e) { e.Dp[2] = 0; },
       "pozwolenie na końcu stacji, którego nie dał koniec sąsiada"},
  };
  // At work: the BLC with the station's permission, the EAP with the permission given to the
  // station.
  UrzadzenieBLC blc;
  blc.d.Krok(10);
  ASSERT_EQ(blc.d.Poz[1], 1.0f);
  UrzadzenieEap eap;
  eap.d.Krok(10);
  eap.d.Wbl1();
  eap.d.Poz2();
  eap.Czekaj(4100);
  ASSERT_TRUE(eap.d.Op[1] && eap.d.Dp[2]);
  for (const TPrzypadek& p : przypadki) {
    SCOPED_TRACE(p.co);
    auto sprawdz = [&p](auto& zrodlo, const auto& zmien) {
      using D = std::remove_reference_t<decltype(zrodlo)>;
      D czytajacy, zly;
      czytajacy.Krok(10);
      const std::vector<uint8_t> przed = Blok(czytajacy);
      ASSERT_EQ(Odczyt(zly, Blok(zrodlo)), "ok");
      zmien(zly);
      EXPECT_EQ(Odczyt(czytajacy, Blok(zly)), std::string("Uszkodzony stan blokady liniowej: ") + p.komunikat + ".");
      czytajacy.ZatwierdzStan();
      EXPECT_EQ(Blok(czytajacy), przed);
      // The same device unchanged is taken.
      EXPECT_EQ(Odczyt(czytajacy, Blok(zrodlo)), "ok");
    };
    if (p.blc) sprawdz(blc.d, p.blc);
    if (p.eap) sprawdz(eap.d, p.eap);
  }
}

// The answers a line block gets to its questions in a random walk: drawn, or, while a step of the
// walk works its way through a cycle, the ones that let it through.
struct TOdpowiedzi {
  bool wymus = false;
  bool kc = false, kpz = false, s = false, sz = false, szWyj = false, dSKP = false;
  bool Daj(bool TOdpowiedzi::*pole) const { return wymus ? this->*pole : Random(2) != 0; }
  template <class D>
  void Podlacz(D& d) {
    using P = std::function<bool(D*)>;
    auto pytanie = [this](bool TOdpowiedzi::*pole) { return P([this, pole](D*) { return Daj(pole); }); };
    d.OnSprKc1 = d.OnSprKc2 = pytanie(&TOdpowiedzi::kc);
    d.OnSprKpz1 = d.OnSprKpz2 = pytanie(&TOdpowiedzi::kpz);
    d.OnSprS1 = d.OnSprS2 = pytanie(&TOdpowiedzi::s);
    d.OnSprSz1 = d.OnSprSz2 = pytanie(&TOdpowiedzi::sz);
    // The station asks the keeper before an end block of its own; the neighbour does not.
    d.OnSprdSKP1 = pytanie(&TOdpowiedzi::dSKP);
    if constexpr (std::is_same_v<D, TBLC>) d.OnSprSzWyj1 = pytanie(&TOdpowiedzi::szWyj);
  }
  // A train on its way in at end e's signal, then its end block given there.
  template <class D>
  void Przyjmij(D& d, int e) {
    wymus = true;
    kc = false, kpz = true;
    e == 1 ? d.ZmObw1() : d.ZmObw2();
    e == 1 ? d.UstawZ1() : d.UstawZ2();
    kc = true, s = sz = false, dSKP = true;
    e == 1 ? (void)d.Ko1() : (void)d.Ko2();
    wymus = false;
  }
};

// Every state a line block comes to is a block a device takes, whatever its two ends hold at that
// moment. Each device is worked at random from both ends, every question answered at random, and
// among the single operations come whole steps of its cycles (the permission handed over, a train
// sent, a train taken in with its end block), so the walk goes round many times.
TEST(StanUrzadzen, EveryStateALineBlockComesToIsTaken) {
  UstalLosowanie(20240611);
  TOdpowiedzi odp;
  auto los = [] { return Random(2) != 0; };
  for (const bool odwr : {false, true}) {
    SCOPED_TRACE(odwr ? "Odwr" : "");
    TBLC b;
    b.TBlok = 2.0f;
    b.Odwr = odwr;
    odp.Podlacz(b);
    const std::function<void()> operacje[] = {
        [&] { b.Po1(); },       [&] { b.Poz1(); },         [&] { b.WcisnKo1(); },   [&] { b.WycKo1(); },
        [&] { b.Ko1(); },       [&] { b.NapnijPwl1(); },   [&] { b.PuscPwl1(); },   [&] { b.dKo1(); },
        [&] { b.BLSKP1(); },    [&] { b.SemWyj1(los()); }, [&] { b.KasujPwl1(); }, [&] { b.ZmObw1(); },
        [&] { b.UstawZ1(); },   [&] { b.Po2(); },          [&] { b.Poz2(); },       [&] { b.Ko2(); },
        [&] { b.SemWyj2(los()); }, [&] { b.KasujPwl2(); }, [&] { b.ZmObw2(); },    [&] { b.UstawZ2(); },
        [&] { b.Krok(10 * (1 + Random(60))); },
        [&] { b.Krok(2100); },
        [&] { b.Poz1(), b.Poz2(); },
        [&] {  // a train sent from the station or from the neighbour
          b.NapnijPwl1(), b.PuscPwl1(), b.SemWyj1(false), b.SemWyj2(true), b.SemWyj2(false);
          odp.wymus = true, odp.szWyj = false;
          b.Po1(), b.Po2();
          odp.wymus = false;
        },
        [&] { odp.Przyjmij(b, 1 + Random(2)); },
    };
    int przekazan = 0, pociagow[3] = {}, koncowych[3] = {};
    b.Krok(10);
    for (int i = 0; i < 20000; ++i) {
      const float poz = b.Poz[1], po[3] = {0, b.Po[1], b.Po[2]}, ko[3] = {0, b.Ko[1], b.Ko[2]};
      operacje[Random(static_cast<int32_t>(std::size(operacje)))]();
      TBLC czytajacy;
      ASSERT_EQ(Odczyt(czytajacy, Blok(b)), "ok") << "after " << i;
      przekazan += (b.Poz[1] == 1.0f) != (poz == 1.0f);
      for (int e = 1; e <= 2; ++e) {
        pociagow[e] += po[e] == 1.0f && b.Po[e] < 0.0f;
        koncowych[e] += ko[e] == 1.0f && b.Ko[e] < 0.0f;
      }
    }
    // The walk went round: the permission changed hands, trains were sent and taken in both ways.
    EXPECT_GT(przekazan, 10);
    for (int e = 1; e <= 2; ++e) {
      EXPECT_GT(pociagow[e], 10) << e;
      EXPECT_GT(koncowych[e], 10) << e;
    }
  }
  TEap e;
  odp.Podlacz(e);
  const std::function<void()> operacje[] = {
      [&] { e.Wbl1(); },      [&] { e.oWbl1(); },         [&] { e.Poz1(); },   [&] { e.Ko1(); },
      [&] { e.KasujPwl1(); }, [&] { e.dKo1(); },          [&] { e.BLSKP1(); }, [&] { e.SemWyj1(los()); },
      [&] { e.ZmObw1(); },    [&] { e.UstawZ1(); },       [&] { e.Wbl2(); },   [&] { e.oWbl2(); },
      [&] { e.Poz2(); },      [&] { e.Ko2(); },           [&] { e.SemWyj2(los()); }, [&] { e.ZmObw2(); },
      [&] { e.UstawZ2(); },
      [&] { e.Krok(10 * (1 + Random(60))); },
      [&] { e.Krok(4100); },
      [&] { e.Wbl1(), e.Wbl2(), e.Poz1(), e.Poz2(); },
      [&] { e.SemWyj1(true), e.SemWyj1(false), e.SemWyj2(true), e.SemWyj2(false); },
      [&] { odp.Przyjmij(e, 1 + Random(2)); },
  };
  int dane[3] = {}, zwrocone[3] = {};
  e.Krok(10);
  for (int i = 0; i < 20000; ++i) {
    const std::array<uint8_t, 3> dp = e.Dp, owbl = e.oWbl;
    operacje[Random(static_cast<int32_t>(std::size(operacje)))]();
    TEap czytajacy;
    ASSERT_EQ(Odczyt(czytajacy, Blok(e)), "ok") << "after " << i;
    for (int k = 1; k <= 2; ++k) {
      dane[k] += e.Dp[k] && !dp[k];
      zwrocone[k] += e.oWbl[k] && !owbl[k];
    }
  }
  // Permissions were given from both ends, and given back unused.
  for (int k = 1; k <= 2; ++k) {
    EXPECT_GT(dane[k], 10) << k;
    EXPECT_GT(zwrocone[k], 0) << k;
  }
  ZwolnijLosowanie();
}

// A field of a block: where it lies and the bytes it holds.
struct TPole {
  size_t gdzie;
  std::vector<uint8_t> bajty;
};

void SprawdzPola(const std::vector<uint8_t>& blok, const std::vector<TPole>& pola) {
  for (const TPole& p : pola) {
    ASSERT_LE(p.gdzie + p.bajty.size(), blok.size());
    EXPECT_EQ(std::vector<uint8_t>(blok.begin() + std::ptrdiff_t(p.gdzie),
                                   blok.begin() + std::ptrdiff_t(p.gdzie + p.bajty.size())),
              p.bajty)
        << "at " << p.gdzie;
  }
}

TEST(StanUrzadzen, FieldsLieWhereTheBlocksHaveThem) {
  TBLC b;
  b.TBlok = 1.25f;
  b.OpoznieniePoz[2] = 0x1234;
  b.Ko[2] = -0.5f;
  b.Przesuw[2] = 7;
  b.Pwl[2] = 0xABCD;
  b.PotwierdzenieKo[2] = 9;
  b.Pml[2] = 3;
  b.StanObwS[3] = 5;
  b.TekstKontroli1 = "0-1";
  SprawdzPola(Blok(b), {{0, Bajty(1.25f)},
                        {28, {0x34, 0x12}},
                        {30, Bajty(-0.5f)},
                        {45, {7}},
                        {46, {0xCD, 0xAB}},
                        {49, {9}},
                        {55, {3}},
                        {59, {5}},
                        {60, {3, '0', '-', '1', 0}}});
  TEap e;
  e.Zp[2] = 0x11223344;
  e.Poz[2] = -2;
  e.pWy[1] = 4;
  e.Pwl[1] = 3000;
  e.Zwbl[1] = 6;
  e.Pwl[2] = 1700;
  e.dKo[2] = 8;
  e.StanObwS[0] = 2;
  e.TekstKontroli2 = "-1";
  SprawdzPola(Blok(e), {{5, {0x44, 0x33, 0x22, 0x11}},
                        {17, Bajty<int32_t>(-2)},
                        {26, {4}},
                        {27, Bajty<int32_t>(3000)},
                        {32, {6}},
                        {39, Bajty<int32_t>(1700)},
                        {52, {8}},
                        {53, {2}},
                        {90, {2, '-', '1', 0}}});
  TSSP d;
  d.PoprzednieOs = 1;
  d.UsterkaCz2 = 1;
  d.UstToPp = "1,2";
  d.TekstUZK = "-1";
  d.Przeglad = 700;
  d.Tory[0].UstCz[3] = 1;
  d.Tory[1].TarczaN = 500;
  d.Tory[1].Osie[2] = 1000;
  d.Tory[1].FlagaOsi[2] = 1;
  SprawdzPola(Blok(d), {{2, {1}},
                        {13, {1}},
                        {179, {3, '1', ',', '2', 0}},
                        {212, {2, '-', '1', 0}},
                        {365, Bajty<int32_t>(700)},
                        {369 + 8, {1, 0, 0, 0}},
                        {425 + 16, Bajty<int32_t>(500)},
                        {425 + 48, Bajty<int32_t>(1000)},
                        {425 + 54, {1, 0}}});
}

TEST(StanUrzadzen, UnusedBytesOfTextFieldsAreZero) {
  UrzadzenieBLC u;
  u.Zajmij();
  u.d.TekstKontroli2 = "ab";
  const std::vector<uint8_t> b = Blok(u.d);
  EXPECT_EQ(b[93], 2);
  for (size_t i = 96; i < 126; ++i) EXPECT_EQ(b[i], 0) << i;
}

}  // namespace
}  // namespace lumo
