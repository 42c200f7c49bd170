// The engine's block of the state file: an engine loaded from a block runs on exactly as the one
// that wrote it, the block's layout and size, and damaged blocks refused with the running engine
// left as it was.
//
// To write the fuzz corpus of saved blocks anew:
//   LUMO_ZAPISZ_KORPUS=1 build/tests/engine/engine_tests --gtest_filter='StanMalegoUkladu.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/TSRK.h"
#include "platform/Losowanie.h"
#include "platform/Pliki.h"
#include "platform/Strumien.h"
#include "tests/engine/RuchUTR.h"
#include "tests/engine/UkladyTestowe.h"

namespace lumo {
namespace {

using testy::TRuchUTR;
using TBajty = std::vector<uint8_t>;

TBajty Blok(const TSRK& srk) {
  TZapisStrumienia s;
  srk.ZapiszStan(s);
  return s.Dane();
}

// Reads a block and, when it is accepted, commits it. "ok" accepted, "nie" refused by the
// lengths, else the refusal's message.
std::string Wczytaj(TSRK& srk, const TBajty& b, bool zatwierdz = true) {
  TOdczytStrumienia s(b);
  try {
    if (!srk.WczytajStan(s)) return "nie";
  } catch (const TBladStrumienia& e) {
    return e.what();
  }
  if (zatwierdz) srk.ZatwierdzStan();
  return "ok";
}

// Every event of the engine that the step raises, as text, in order.
void Nasluchuj(TSRK& srk, std::vector<std::string>& log) {
  auto z = [&log](std::string s) { log.push_back(std::move(s)); };
  auto I = [](auto x) { return std::to_string(x); };
  srk.OnZmianaIt = [=](TSRK*, int32_t n, bool w) { z("It " + I(n) + I(w)); };
  srk.OnZmianaEON = [=](TSRK*, int32_t n, bool a, bool b, bool c, bool d) {
    z("EON " + I(n) + I(a) + I(b) + I(c) + I(d));
  };
  srk.OnCzujnik = [=](TSRK*, int32_t n, float v) { z("Czujnik " + I(n) + " " + I(v)); };
  srk.OnJazda = [=](TSRK*, int32_t n, float v, const std::string& s) {
    z("Jazda " + I(n) + " " + I(v) + s);
  };
  srk.OnPrzejZw = [=](TSRK*, int32_t n, float v) { z("PrzejZw " + I(n) + " " + I(v)); };
  srk.OnRuchZw = [=](TSRK*, int32_t n, float p, bool r) { z("RuchZw " + I(n) + I(p) + I(r)); };
  srk.OnKnZw = [=](TSRK*, int32_t n, bool a, bool b, bool c) { z("KnZw " + I(n) + I(a) + I(b) + I(c)); };
  srk.OnKnSygnSw = [=](TSRK*, int32_t n, bool a, bool, bool, bool, bool, bool, bool, bool, bool,
                       bool, bool, bool, bool) { z("KnSygnSw " + I(n) + I(a)); };
  srk.OnWykolejenie = [=](TSRK*, int32_t n) { z("Wykolejenie " + I(n)); };
  srk.OnGotow = [=](TSRK*, int32_t n) { z("Gotow " + I(n)); };
  srk.OnZglosRadio = [=](TSRK*, int32_t n) { z("ZglosRadio " + I(n)); };
  srk.OnZglosRadioStop = [=](TSRK*, int32_t n) { z("ZglosRadioStop " + I(n)); };
  srk.OnWygasl = [=](TSRK*, int32_t n, const std::string& s) { z("Wygasl " + I(n) + s); };
  srk.OnRozruch = [=](TSRK*, int32_t n, bool e, float f, float m, bool&, bool&) {
    z("Rozruch " + I(n) + I(e) + I(f) + I(m));
  };
  srk.OnZmianaNrSk = [=](TSRK*, int32_t a, int32_t b) { z("ZmianaNrSk " + I(a) + " " + I(b)); };
  srk.OnPrzyjazd = [=](TSRK*, int32_t n, const std::string& a, const std::string& b) {
    z("Przyjazd " + I(n) + a + b);
  };
  srk.OnRuchObr = [=](TSRK*, int32_t n, float p) { z("RuchObr " + I(n) + I(p)); };
  srk.OnRuchPrzes = [=](TSRK*, int32_t n, float p) { z("RuchPrzes " + I(n) + I(p)); };
  srk.OnKnRg = [=](TSRK*, int32_t n, bool a, bool b) { z("KnRg " + I(n) + I(a) + I(b)); };
  srk.OnKnSygnDrogK1 = [=](TSRK*, int32_t n, bool k) { z("SD " + I(n) + I(k)); };
  srk.OnZmianaPN = [=](TSRK*, int32_t n, int32_t i) { z("PN " + I(n) + " " + I(i)); };
}

// ---------------------------------------------------------------- the built-in layout, running

// 30 trains with drivers on the built-in layout, running and standing before signals that change
// every minute. Engine A runs on; engine B, on the same layout but with a run of its own behind
// it, takes A's block at tick T and runs the same ticks. Both blocks at T + Δ must be the same bytes, and both
// engines must raise the same events: whatever the block leaves out, or the engine keeps beside
// it and fails to rebuild, shows here.
TEST(StanSilnika, AnEngineLoadedFromABlockRunsOnExactlyAsTheOneThatWroteIt) {
  constexpr int T = 45, Delta = 360, ZmianaSygnalow = 60;
  constexpr uint32_t Ziarno = 7;
  UstalLosowanie(Ziarno);
  TRuchUTR a(30, TRuchUTR::Rodzaj::Mieszany);
  auto tik = [](TRuchUTR& r, int n) {
    if (n % ZmianaSygnalow == 0) r.UstawSygnaly(n / ZmianaSygnalow);
    r.Tik();
  };
  for (int n = 1; n <= T; ++n) tik(a, n);
  const TBajty blokT = Blok(*a.srk);
  const uint32_t losowanieT = ZiarnoLosowania();
  std::vector<std::string> zdarzeniaA, zdarzeniaB;
  Nasluchuj(*a.srk, zdarzeniaA);
  std::vector<TTrain> przed = a.srk->FSklady;
  for (int n = T + 1; n <= T + Delta; ++n) tik(a, n);
  const TBajty blokA = Blok(*a.srk);

  // The run means something: at T trains stand and run, and by T + Δ some have moved.
  int ruchome = 0, stojace = 0, przesuniete = 0;
  for (const TTrain& s : przed) (s.Predkosc != 0.0f ? ruchome : stojace)++;
  for (const TTrain& s : przed) {
    const int32_t i = a.srk->ZnajdzSklad(s.Nazwa);
    przesuniete += i < 0 || a.srk->FSklady[i].Osie.front().X != s.Osie.front().X;
  }
  EXPECT_GE(przed.size(), 20u);
  EXPECT_GE(ruchome, 5);
  EXPECT_GE(stojace, 3);
  EXPECT_GE(przesuniete, 5);
  EXPECT_GT(zdarzeniaA.size(), 50u);

  // Engine B has a life of its own before: other trains ran on it, its clock is another.
  TRuchUTR b(12, TRuchUTR::Rodzaj::Mieszany);
  b.UstawSygnaly(3);
  for (int n = 0; n < 30; ++n) b.Tik();
  b.zegar += 987654;
  Nasluchuj(*b.srk, zdarzeniaB);
  ASSERT_EQ(Wczytaj(*b.srk, blokT), "ok");
  EXPECT_TRUE(zdarzeniaB.empty()) << "loading raised " << zdarzeniaB.front();
  EXPECT_EQ(Blok(*b.srk), blokT);
  for (const TTrain& s : b.srk->FSklady) EXPECT_TRUE(s.LinieDebug.empty());
  UstawZiarnoLosowania(losowanieT);
  for (int n = T + 1; n <= T + Delta; ++n) tik(b, n);
  EXPECT_TRUE(Blok(*b.srk) == blokA) << "the loaded engine's run departs from the original's";
  EXPECT_EQ(zdarzeniaB, zdarzeniaA);
  ZwolnijLosowanie();
}

// ---------------------------------------------------------------- a small layout with every table

class StanMalegoUkladu : public ::testing::Test {
 protected:
  void SetUp() override {
    UstalLosowanie(5);
    Nowy(srk);
  }
  void TearDown() override { ZwolnijLosowanie(); }

  // An engine on the small layout at x1 (a tick of 100 real ms is 100 simulated ms).
  void Nowy(TSRK& e) {
    e.OnLog = [](TSRK*, const std::string& m) { ADD_FAILURE() << m; };
    e.WczytajUklad(testy::UkladWszystkichTablic());
    e.Tempo = 1.0f;
  }
  void Tik(int razy = 1) {
    for (int i = 0; i < razy; ++i) {
      teraz += 100;
      srk.Krok();
    }
  }
  // A run-time state in every table: trains moving and standing, faults, orders, signs placed
  // at run time, a bridge turning, texts with Polish letters.
  void Wypelnij() {
    srk.UstawParametrySw(0, true, true, false, false, false, true, false, false, false, false, 1, -1);
    srk.UstawKs(0, 1, 0);
    srk.ZwMinus(0);
    srk.WkUsterka1(0);
    srk.ItZajetoscFalszywa(3, true);
    srk.EonUstawUsterke2(0, true);
    srk.SterujRgWl(0);
    srk.SterujSD(0, true, true, true);
    srk.UstawFlageNapedu(1);
    srk.PrzepalZarowke(0, 2);
    srk.FObrotnice[0].KatCel = 45.0f;
    srk.FPrzesuwnice[0].Cel = 3.0f;
    srk.FWskazniki.push_back(srk.FWskazniki.back());
    srk.FWskazniki.back().Tor = 5;
    srk.FWskazniki.back().T = 0.25f;
    ASSERT_GE(srk.DodajSklad("Łódź 1", "SM42|1;0;0;0,4,1,Wagon,4,0", "ŁD", "", 1, 80, false,
                             false, false, 40, 40, -1), 0);
    ASSERT_GE(srk.DodajSklad("W2", "W,2,0,W,2,0", "", "", 5, 70, true, true, false, 0, 0, -1), 0);
    ASSERT_GE(srk.DodajSklad("P3", "EU07,4,1", "", "S1", 6, 90, false, false, true, 0, 20, 0.5f), 0);
    Tik(30);
    TTrain& s = srk.FSklady[0];
    s.TrescPowtorzenia = "Rozkaz „O” nr 12: jazda do Łęczycy";
    s.Ograniczenia.push_back({0.5f, 1.25f, 40.0f, 1, 0, 1});
    s.Polecenia.push_back({2.5f, 3.0f, 20.0f});
    s.Dozwolone = "S1,M1";
    srk.FCzujniki[0].OstatniSklad = "Źdźbło";
    srk.RozlaczSklad(1, 1, true);
    Tik(5);
  }

  int64_t teraz = 1000;
  TSRK srk{[this] { return teraz; }};
};

// Record sizes: switch 44, derailer 24, light signal 95, arm signal 43, sign 12, sensor 66,
// retarder 8, radar and detector 4, turntable and traverser 12, circuit 8, zone 69, track value 4,
// barrier 9, road signal 12, drive group 9; a train 698 bytes besides its 32-byte axles, its
// vehicles (67 bytes, 69 from the second on), its 16- and 12-byte orders and its text.
size_t RozmiarBloku(const TSRK& e) {
  size_t n = 16 * 4 + 8 + 4 + 1;
  n += 44 * e.FZwrotnice.size() + 24 * e.FWykolejnice.size() + 95 * e.FSygnalySw.size() +
       43 * e.FSygnalyKs.size();
  size_t d1 = 0;
  for (size_t i = e.FWskazniki.size(); i > 0 && e.FWskazniki[i - 1].Rodzaj == 2; --i) ++d1;
  n += 4 + 12 * d1;
  n += 66 * e.FCzujniki.size() + 8 * e.FHamulce.size() + 4 * e.FRadary.size() +
       4 * e.FDetektory.size() + 12 * e.FObrotnice.size() + 12 * e.FPrzesuwnice.size() +
       8 * e.FIzolacje.size() + 69 * e.FEony.size() + 4 * e.FWartosciTorow.size() +
       9 * e.FRogatki.size() + 12 * e.FSygnalizacjeDrogowe.size() + 9 * e.FNapedy.size();
  n += 4;
  for (const TTrain& s : e.FSklady)
    n += 698 + 32 * s.Osie.size() + 69 * s.Pojazdy.size() - 2 + 16 * s.Ograniczenia.size() +
         12 * s.Polecenia.size() + s.TrescPowtorzenia.size();
  return n;
}

// Where the small layout's records lie in the block of Wypelnij's state, by the sizes above: one
// record in each table, but eleven circuits, two track values, two drive groups and two signs
// placed at run time. The switch comes after the lengths, the clock, the speed and Debugmode.
constexpr size_t Zw = 16 * 4 + 8 + 4 + 1;
constexpr size_t Sw = Zw + 44 + 24;     // the light signal, after the switch and the derailer
constexpr size_t Ks = Sw + 95;          // the arm signal
constexpr size_t Zn = Ks + 43;          // the run-time signs' count
constexpr size_t Cz = Zn + 4 + 2 * 12;  // the sensor
constexpr size_t Hm = Cz + 66;          // the retarder
// The barrier, after the radar, the detector, the two bridges, the circuits, the zone and the
// track values; the trains' count after the road signal and the drive groups.
constexpr size_t Rg = Hm + 8 + 4 + 4 + 12 + 12 + 8 * 11 + 69 + 4 * 2;
constexpr size_t Sk = Rg + 9 + 12 + 9 * 2;
constexpr size_t OsieSkladu = Sk + 4 + 328;  // the first train's axle count, after its texts
constexpr size_t Os = OsieSkladu + 4;        // its first axle

// Puts a block into the fuzz corpus of saved blocks (see the command at the top).
void DoKorpusu(const std::string& nazwa, const TBajty& bajty) {
  EXPECT_TRUE(ZapiszPlik(LUMO_TESTY_SILNIKA "/../../fuzz/korpus/stan_silnika/" + nazwa, bajty)) << nazwa;
}

TEST_F(StanMalegoUkladu, BlockHasItsSizeAndItsFieldsWhereTheyBelong) {
  Wypelnij();
  srk.FSklady[0].TrescPowtorzenia = "abc";  // ASCII: as many bytes in the block as here
  const TBajty b = Blok(srk);
  EXPECT_EQ(b.size(), RozmiarBloku(srk));
  auto slowo = [&](size_t o) { return static_cast<uint16_t>(b[o] | b[o + 1] << 8); };
  auto liczba = [&](size_t o) {
    int32_t v;
    std::memcpy(&v, &b[o], 4);
    return v;
  };
  // The lengths in their order.
  const std::vector<size_t> dlugosci = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 11, 1, 2, 1, 1, 2};
  for (size_t i = 0; i < dlugosci.size(); ++i) EXPECT_EQ(liczba(4 * i), int32_t(dlugosci[i])) << i;
  double czas;
  std::memcpy(&czas, &b[64], 8);
  EXPECT_EQ(czas, srk.FCzas);
  EXPECT_EQ(b[76], 0);  // Debugmode, off as the program starts
  // The switch: its overload counter first, its blade position after the start delay.
  float pol;
  std::memcpy(&pol, &b[Zw + 3], 4);
  EXPECT_EQ(pol, srk.FZwrotnice[0].Polozenie);
  // The light signal ends with its links and gantry; the one before is the second flash phase.
  EXPECT_EQ(slowo(Ks - 2), srk.FSygnalySw[0].Bramka);
  EXPECT_EQ(slowo(Ks - 8), srk.FSygnalySw[0].Liczniki[1]);
  EXPECT_EQ(slowo(Ks - 14), srk.FSygnalySw[0].Liczniki[8]);
  // Two run-time signs: the layout's last (a D1 sign) and the one placed, with zero padding.
  EXPECT_EQ(liczba(Zn), 2);
  EXPECT_EQ(slowo(Zn + 4), 3);
  EXPECT_EQ(slowo(Zn + 4 + 12), 5);
  EXPECT_EQ(slowo(Zn + 4 + 12 + 2), 0);
  // The sensor's train name is its cp1250 bytes, zeros after them.
  ASSERT_EQ(b[Cz], 6);
  EXPECT_EQ(b[Cz + 1], 0x8F);  // "Ź"
  for (size_t i = Cz + 7; i < Cz + 65; ++i) ASSERT_EQ(b[i], 0) << i;
  // The first train: its name, then its axle count and first axle after the other texts.
  ASSERT_EQ(liczba(Sk), 3);
  EXPECT_EQ(b[Sk + 4 + 1], 6);  // after KierunekJazdy the name "Łódź 1" ("Ł" is 0xA3 in cp1250)
  EXPECT_EQ(b[Sk + 4 + 2], 0xA3);
  EXPECT_EQ(liczba(OsieSkladu), int32_t(srk.FSklady[0].Osie.size()));
  EXPECT_EQ(slowo(Os), srk.FSklady[0].Osie[0].Element);
  EXPECT_EQ(slowo(Os + 2), 0);
}

TEST_F(StanMalegoUkladu, SaveLoadSaveGivesTheSameBytesAndRaisesNoEvent) {
  Wypelnij();
  const TBajty b = Blok(srk);
  TSRK nowy{[this] { return teraz + 55555; }};
  Nowy(nowy);
  std::vector<std::string> zdarzenia;
  Nasluchuj(nowy, zdarzenia);
  ASSERT_EQ(Wczytaj(nowy, b), "ok");
  EXPECT_EQ(Blok(nowy), b);
  EXPECT_TRUE(zdarzenia.empty());
  EXPECT_EQ(nowy.FSklady[0].Nazwa, "Łódź 1");
  EXPECT_EQ(nowy.FSklady[0].TrescPowtorzenia, srk.FSklady[0].TrescPowtorzenia);
  EXPECT_EQ(nowy.FCzujniki[0].OstatniSklad, "Źdźbło");
  // The layout's own D1 sign was written as a run-time sign and replaced by the stored one.
  ASSERT_EQ(nowy.FWskazniki.size(), srk.FWskazniki.size());
  EXPECT_EQ(nowy.FWskazniki.back().Tor, 5);
  EXPECT_EQ(nowy.FWskazniki.back().Nazwa, "wD1");
  EXPECT_EQ(nowy.FWskazniki.back().Kod, 0);
  // The next step measures its real time from the commit: one tick of 100 ms, whatever the
  // loading engine's clock did before.
  const double czas = nowy.FCzas;
  teraz += 100;
  nowy.Krok();
  EXPECT_NEAR((nowy.FCzas - czas) * 86400000.0, 100.0, 1e-3);

  if (std::getenv("LUMO_ZAPISZ_KORPUS")) {
    TSRK pusty;
    Nowy(pusty);
    DoKorpusu("pusty.bin", Blok(pusty));
    DoKorpusu("pelny.bin", b);
    Tik(200);
    DoKorpusu("pozniej.bin", Blok(srk));
  }
}

TEST_F(StanMalegoUkladu, DebugModeTravelsInTheBlockAndChangesNothingElse) {
  Wypelnij();
  const TBajty bez = Blok(srk);
  srk.Debugmode = true;
  TBajty z = Blok(srk);
  ASSERT_EQ(z.size(), bez.size());
  EXPECT_EQ(z[76], 1);
  z[76] = 0;
  EXPECT_EQ(z, bez);
  TSRK nowy;
  Nowy(nowy);
  ASSERT_EQ(Wczytaj(nowy, Blok(srk)), "ok");
  EXPECT_TRUE(nowy.Debugmode);
}

// A read that fails leaves the running engine as it was and no staged copy: a commit after it
// changes nothing, even when an earlier read had been accepted.
TEST_F(StanMalegoUkladu, EveryTruncatedBlockIsRefusedAndTheEngineStaysAsItWas) {
  Wypelnij();
  const TBajty pelny = Blok(srk);
  TSRK inny;
  Nowy(inny);
  const TBajty przed = Blok(inny);
  for (size_t n = 0; n < pelny.size(); ++n) {
    ASSERT_EQ(Wczytaj(inny, pelny, false), "ok");  // staged
    const TBajty ucinek(pelny.begin(), pelny.begin() + static_cast<std::ptrdiff_t>(n));
    ASSERT_NE(Wczytaj(inny, ucinek), "ok") << n;
    inny.ZatwierdzStan();
    ASSERT_EQ(Blok(inny), przed) << n;
    ASSERT_FALSE(inny.KrokTrwa()) << n;  // the loop is not left standing
  }
}

// Patches of a good block at the offsets of the small layout's fields.
TEST_F(StanMalegoUkladu, CorruptedCountsAndIndicesAreRefused) {
  Wypelnij();
  const TBajty dobry = Blok(srk);
  const size_t granica = Os + 32 * srk.FSklady[0].Osie.size() + 48 + 88;
  auto liczba = [](TBajty& b, size_t o, int32_t v) { std::memcpy(&b[o], &v, 4); };
  auto slowo = [](TBajty& b, size_t o, uint16_t v) { std::memcpy(&b[o], &v, 2); };
  auto pojedyncza = [](TBajty& b, size_t o, float v) { std::memcpy(&b[o], &v, 4); };
  auto podwojna = [](TBajty& b, size_t o, double v) { std::memcpy(&b[o], &v, 8); };
  struct Przypadek {
    const char* opis;
    std::function<void(TBajty&)> zmien;
    const char* blad;
  };
  const std::vector<Przypadek> przypadki = {
      {"switch count one more", [&](TBajty& b) { liczba(b, 0, 2); }, "nie"},
      {"drive groups one fewer", [&](TBajty& b) { liczba(b, 60, 1); }, "nie"},
      {"train count past the bytes", [&](TBajty& b) { liczba(b, Sk, 1000); },
       "Nieprawidłowa liczba elementów w pliku stanu."},
      {"negative train count", [&](TBajty& b) { liczba(b, Sk, -1); },
       "Nieprawidłowa liczba elementów w pliku stanu."},
      {"sign count past the bytes", [&](TBajty& b) { liczba(b, Zn, 1 << 28); },
       "Nieprawidłowa liczba elementów w pliku stanu."},
      {"axle count past the bytes", [&](TBajty& b) { liczba(b, OsieSkladu, 1 << 24); },
       "Nieprawidłowa liczba elementów w pliku stanu."},
      {"a train without axles", [&](TBajty& b) {
         liczba(b, OsieSkladu, 0);
         b.erase(b.begin() + Os, b.begin() + Os + 32 * 8);
       }, "Skład bez osi w bloku silnika."},
      {"axle on a track past the layout", [&](TBajty& b) { slowo(b, Os, 11); },
       "Oś składu na elemencie spoza układu w bloku silnika."},
      {"axle on a switch past the layout", [&](TBajty& b) { slowo(b, Os, 1); b[Os + 9] = 2; },
       "Oś składu na elemencie spoza układu w bloku silnika."},
      {"axle of no kind", [&](TBajty& b) { b[Os + 9] = 4; },
       "Oś składu na elemencie spoza układu w bloku silnika."},
      {"sign on a track past the layout", [&](TBajty& b) { slowo(b, Zn + 4, 11); },
       "Wskaźnik na torze spoza układu w bloku silnika."},
      {"boundary past the layout", [&](TBajty& b) { slowo(b, granica, 1); },
       "Granica składu spoza układu w bloku silnika."},
      {"vehicles' axles not the train's", [&](TBajty& b) { ++b[b.size() - 2]; },
       "Osie pojazdów nie zgadzają się z osiami składu w bloku silnika."},
      {"a flag of 2", [&](TBajty& b) { b[76] = 2; }, "Nieprawidłowa wartość logiczna w bloku silnika."},
      {"padding not zero", [&](TBajty& b) { b[Os + 2] = 1; }, "Niezerowe bajty wypełnienia w bloku silnika."},
      {"a name longer than its field", [&](TBajty& b) { b[Sk + 4 + 1] = 65; }, "Nieprawidłowy tekst w bloku silnika."},
      {"bytes after a name", [&](TBajty& b) { b[Sk + 4 + 1 + 64] = 'x'; }, "Niezerowe bajty wypełnienia w bloku silnika."},
      {"a gantry not the layout's", [&](TBajty& b) { b[Sw + 93] = 7; },
       "Blok silnika należy do innego układu torów."},
      {"text longer than the block", [&](TBajty& b) { liczba(b, granica + 2 + 4 + 14, 1 << 20); },
       "Nieprawidłowa długość tekstu w pliku stanu."},
      {"a switch blade at 1e30", [&](TBajty& b) { pojedyncza(b, Zw + 3, 1e30f); }, "Liczba spoza zakresu w bloku silnika."},
      {"a switch blade not a number", [&](TBajty& b) { pojedyncza(b, Zw + 3, std::nanf("")); },
       "Liczba spoza zakresu w bloku silnika."},
      {"a train's speed infinite", [&](TBajty& b) { pojedyncza(b, Os + 32 * srk.FSklady[0].Osie.size(), INFINITY); },
       "Liczba spoza zakresu w bloku silnika."},
      {"the clock past the week", [&](TBajty& b) { podwojna(b, 64, 7.0); },
       "Zegar lub tempo symulacji spoza zakresu w bloku silnika."},
      {"the clock negative", [&](TBajty& b) { podwojna(b, 64, -0.5); },
       "Zegar lub tempo symulacji spoza zakresu w bloku silnika."},
      {"the speed beyond x100", [&](TBajty& b) { pojedyncza(b, 72, 1000.0f); },
       "Zegar lub tempo symulacji spoza zakresu w bloku silnika."},
  };
  TSRK inny;
  Nowy(inny);
  const TBajty przed = Blok(inny);
  for (const Przypadek& p : przypadki) {
    TBajty b = dobry;
    p.zmien(b);
    EXPECT_EQ(Wczytaj(inny, b), p.blad) << p.opis;
    EXPECT_EQ(Blok(inny), przed) << p.opis;
  }
  // The patches hit the fields they were meant for.
  EXPECT_EQ(dobry[dobry.size() - 2], srk.FSklady.back().OsiePojazdow.back());
  EXPECT_EQ(dobry[granica], 0xFF);
  EXPECT_EQ(dobry[Zn], 2);
  // A refused length stops the reading at that length.
  TBajty b = dobry;
  liczba(b, 4 * 10, 12);
  TOdczytStrumienia s(b);
  EXPECT_FALSE(inny.WczytajStan(s));
  EXPECT_EQ(s.Pozycja(), 44u);
}

// What the engine never writes in its block, though the field's type holds it: a lamp's dark time
// above its 500 ms, a check held above its 1000 ms, a pending indication's delay above the longest
// the engine is told its callers give (here 1200 ms, on a light and on an arm signal alike, and
// never below 0), a barrier's drive other than raising, lowering or standing, its boom beyond its
// two ends, a retarder applied or a train braked by one backwards, and, on a layout with no
// gradient and whose retarder and radar give a train nothing (as this one), any speed change left on
// a train for its next sub-step. Each kept a lamp dark, a check held, the lamps against their
// indication or a barrier moving for as long as the value said, or sped a train up where a retarder
// slows it or nothing does; each is refused, and its bound itself is taken.
TEST_F(StanMalegoUkladu, TimersAndDrivesBeyondWhatTheStepSetsAreRefused) {
  Wypelnij();
  const TBajty dobry = Blok(srk);
  // The light signal's lamp timers lie at Sw + 27, its delay at + 45, its hold counters at + 69;
  // the arm signal's lamp timers at Ks + 9, its delay at + 15; the retarder's application at Hm;
  // the barrier's boom at Rg, its drive at + 4. The first train's speed change left for its next
  // sub-step lies after its axles and ten other numbers, its retarder braking next.
  const size_t przyspieszenie = Os + 32 * srk.FSklady[0].Osie.size() + 4 * 10;
  const size_t hamowanie = przyspieszenie + 4;
  auto slowo = [](TBajty& b, size_t o, uint16_t v) { std::memcpy(&b[o], &v, 2); };
  auto liczba = [](TBajty& b, size_t o, int32_t v) { std::memcpy(&b[o], &v, 4); };
  auto pojedyncza = [](TBajty& b, size_t o, float v) { std::memcpy(&b[o], &v, 4); };
  constexpr const char* Poza = "Liczba spoza zakresu w bloku silnika.";
  struct Przypadek {
    const char* opis;
    std::function<void(TBajty&)> zmien;
    const char* blad;
  };
  const std::vector<Przypadek> przypadki = {
      {"light lamp dark 500 ms", [&](TBajty& b) { slowo(b, Sw + 27 + 2 * 4, 500); }, "ok"},
      {"light lamp dark 501 ms", [&](TBajty& b) { slowo(b, Sw + 27 + 2 * 4, 501); }, Poza},
      {"arm lamp dark 501 ms", [&](TBajty& b) { slowo(b, Ks + 9 + 2 * 2, 501); }, Poza},
      {"check held 1000 ms", [&](TBajty& b) { slowo(b, Sw + 69 + 2 * 6, 1000); }, "ok"},
      {"check held 1001 ms", [&](TBajty& b) { slowo(b, Sw + 69 + 2 * 6, 1001); }, Poza},
      {"check held 65535 ms", [&](TBajty& b) { slowo(b, Sw + 69, 65535); }, Poza},
      {"light delay 1200 ms", [&](TBajty& b) { liczba(b, Sw + 45, 1200); }, "ok"},
      {"light delay 1201 ms", [&](TBajty& b) { liczba(b, Sw + 45, 1201); }, Poza},
      {"light delay -1 ms", [&](TBajty& b) { liczba(b, Sw + 45, -1); }, Poza},
      {"arm delay 1200 ms", [&](TBajty& b) { slowo(b, Ks + 15, 1200); }, "ok"},
      {"arm delay 1201 ms", [&](TBajty& b) { slowo(b, Ks + 15, 1201); }, Poza},
      {"barrier raising", [&](TBajty& b) { b[Rg + 4] = 0; }, "ok"},
      {"barrier lowering", [&](TBajty& b) { b[Rg + 4] = 1; }, "ok"},
      {"barrier standing", [&](TBajty& b) { b[Rg + 4] = 255; }, "ok"},
      {"barrier drive 2", [&](TBajty& b) { b[Rg + 4] = 2; }, Poza},
      {"barrier drive 254", [&](TBajty& b) { b[Rg + 4] = 254; }, Poza},
      {"boom half down", [&](TBajty& b) { pojedyncza(b, Rg, 0.5f); }, "ok"},
      {"boom past lowered", [&](TBajty& b) { pojedyncza(b, Rg, 1.01f); }, Poza},
      {"boom past raised", [&](TBajty& b) { pojedyncza(b, Rg, -0.01f); }, Poza},
      {"retarder applied half", [&](TBajty& b) { pojedyncza(b, Hm, 0.5f); }, "ok"},
      {"retarder applied backwards", [&](TBajty& b) { pojedyncza(b, Hm, -0.5f); }, Poza},
      {"train braked by a retarder", [&](TBajty& b) { pojedyncza(b, hamowanie, 2.0f); }, "ok"},
      {"train braked backwards", [&](TBajty& b) { pojedyncza(b, hamowanie, -1e6f); }, Poza},
      {"train with no speed change left", [&](TBajty& b) { pojedyncza(b, przyspieszenie, 0.0f); }, "ok"},
      {"train sped up by 0.5 m/s2", [&](TBajty& b) { pojedyncza(b, przyspieszenie, 0.5f); }, Poza},
  };
  // The patches hit the fields they were meant for.
  uint16_t u;
  std::memcpy(&u, &dobry[Sw + 69 + 2 * 6], 2);
  EXPECT_EQ(u, srk.FSygnalySw[0].Liczniki[8]);
  std::memcpy(&u, &dobry[Ks + 15], 2);
  EXPECT_EQ(u, srk.FSygnalyKs[0].SlowoA);
  EXPECT_EQ(dobry[Rg + 4], srk.FRogatki[0].Sterowanie);
  int32_t osie;
  std::memcpy(&osie, &dobry[OsieSkladu], 4);
  EXPECT_EQ(osie, static_cast<int32_t>(srk.FSklady[0].Osie.size()));
  // The layout gives a train no speed change of its own.
  EXPECT_TRUE(srk.FSpadki.empty());
  EXPECT_EQ(srk.FHamulce[0].Przyspieszenie, 0.0f);
  EXPECT_EQ(srk.FRadary[0].Przyspieszenie, 0.0f);
  TSRK inny;
  Nowy(inny);
  inny.NajdluzszeOpoznienieSygnalu = 1200;
  const TBajty przed = Blok(inny);
  for (const Przypadek& p : przypadki) {
    TBajty b = dobry;
    p.zmien(b);
    EXPECT_EQ(Wczytaj(inny, b, false), p.blad) << p.opis;
    if (std::string(p.blad) == "ok") continue;
    // Nothing is left staged for a commit.
    inny.ZatwierdzStan();
    EXPECT_EQ(Blok(inny), przed) << p.opis;
  }
  if (std::getenv("LUMO_ZAPISZ_KORPUS")) {
    auto zapisz = [&](const std::string& nazwa, const std::string& opis) {
      TBajty b = dobry;
      for (const Przypadek& p : przypadki)
        if (p.opis == opis) p.zmien(b);
      ASSERT_NE(b, dobry) << opis;
      DoKorpusu(nazwa, b);
    };
    zapisz("trzymanie_65535.bin", "check held 65535 ms");
    zapisz("opoznienie_1201.bin", "light delay 1201 ms");
    zapisz("rogatka_naped_2.bin", "barrier drive 2");
    zapisz("hamowanie_wstecz.bin", "train braked backwards");
  }
}

// A bridge's track is not in the block but follows its bridge: a block written while the
// turntable and traverser travel, loaded into a fresh engine, brings their tracks along, and
// both engines bring them to the same place.
TEST_F(StanMalegoUkladu, BridgeTracksFollowTheLoadedBridges) {
  srk.FObrotnice[0].KatCel = 90.0f;
  srk.FPrzesuwnice[0].Cel = 4.0f;
  Tik(40);
  ASSERT_NE(srk.FObrotnice[0].Predkosc, 0.0f);
  ASSERT_NE(srk.FPrzesuwnice[0].Predkosc, 0.0f);
  int64_t czasB = 0;
  TSRK b{[&] { return czasB; }};
  Nowy(b);
  ASSERT_EQ(Wczytaj(b, Blok(srk)), "ok");
  auto porownaj = [&](const char* kiedy) {
    for (int tor : {8, 9}) {
      const TOdcinek& x = srk.FTory[tor];
      const TOdcinek& y = b.FTory[tor];
      for (auto [p, q] : {std::pair{x.X0, y.X0}, {x.Y0, y.Y0}, {x.X1, y.X1}, {x.Y1, y.Y1},
                          {x.X2, y.X2}, {x.Y2, y.Y2}, {x.X3, y.X3}, {x.Y3, y.Y3}})
        EXPECT_NEAR(p, q, 1e-3) << kiedy << ", track " << tor;
    }
  };
  porownaj("loaded");
  for (int i = 0; i < 2000 && srk.FObrotnice[0].Predkosc + srk.FPrzesuwnice[0].Predkosc != 0; ++i) {
    Tik();
    czasB += 100;
    b.Krok();
  }
  ASSERT_EQ(srk.FObrotnice[0].Kat, 90.0f);
  porownaj("arrived");
  EXPECT_EQ(Blok(b), Blok(srk));
}

}  // namespace
}  // namespace lumo
