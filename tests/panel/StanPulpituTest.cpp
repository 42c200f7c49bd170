// The panel's block of the state file, on the built-in layouts: its size, the round trip of a
// panel in use, a second panel carrying on from a loaded block as the first one does, and blocks
// that are short, of another layout or damaged being refused with the panel left as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

#include "PulpitTestowy.h"
#include "platform/Strumien.h"

namespace lumo {
namespace {

using namespace test;

struct TOpisPanelu {
  const char* nazwa;
  int szerokosc, wysokosc;
  size_t rozmiarBloku;  // with no plates
};
void PrintTo(const TOpisPanelu& o, std::ostream* os) { *os << o.nazwa; }
constexpr TOpisPanelu Panele[] = {
    {"PULPIT", 1559, 571, 6754},
    {"KTE", 250, 344, 300},
    {"RADIO", 229, 73, 126},
};
const TOpisPanelu& Opis(const char* nazwa) {
  for (const TOpisPanelu& o : Panele)
    if (std::strcmp(o.nazwa, nazwa) == 0) return o;
  throw std::invalid_argument(nazwa);
}

std::vector<std::string> Uklad(const std::string& nazwa) {
  std::ifstream f(std::string(LUMO_DATA_DIR) + "/" + nazwa + ".txt", std::ios::binary);
  std::vector<std::string> w;
  std::string l;
  while (std::getline(f, l)) w.push_back(l);
  return w;
}

// Frames of the extras sheet each in their own colour, so a drawn frame shows which it was.
Bitmap24 Dodatki() {
  Bitmap24 b(300, 120);
  for (int y = 0; y < b.Wysokosc(); ++y)
    for (int x = 0; x < b.Szerokosc(); ++x)
      b.UstawPiksel(x, y, KolorRGB(uint8_t(x), uint8_t(y), 77));
  return b;
}

// A lamp sheet whose cells show their colour only in the middle, white (clear) around it, so
// that lamps of the layout whose cells overlap do not cover each other.
Bitmap24 Srodki(const Bitmap24& arkusz, int komorka, int margines) {
  Bitmap24 b = arkusz;
  for (int y = 0; y < b.Wysokosc(); ++y)
    for (int x = 0; x < b.Szerokosc(); ++x) {
      const int i = x % komorka, j = y % komorka;
      if (i < margines || j < margines || i >= komorka - margines || j >= komorka - margines)
        b.UstawPiksel(x, y, Bialy);
    }
  return b;
}

std::unique_ptr<TPulpit> Panel(const TOpisPanelu& o) {
  auto p = std::make_unique<TPulpit>();
  Przygotuj(*p, Szary, o.szerokosc, o.wysokosc);
  p->UstawPodswKn(Srodki(ArkuszKn(), 13, 4));
  p->UstawPodswSz(Srodki(ArkuszSz(), 37, 13));
  p->UstawDodatki(Dodatki());
  p->WczytajUklad(Uklad(o.nazwa));
  return p;
}

std::vector<uint8_t> Blok(const TPulpit& p) {
  TZapisStrumienia s;
  p.ZapiszStan(s);
  return s.Dane();
}

// Loads and commits; false (nothing committed) when refused.
bool Wczytaj(TPulpit& p, const std::vector<uint8_t>& blok) {
  TOdczytStrumienia s(blok);
  if (!p.WczytajStan(s)) return false;
  p.ZatwierdzStan();
  return true;
}

bool TenSamObraz(const Bitmap24& a, const Bitmap24& b) {
  if (a.Szerokosc() != b.Szerokosc() || a.Wysokosc() != b.Wysokosc()) return false;
  for (int y = 0; y < a.Wysokosc(); ++y)
    if (std::memcmp(a.Wiersz(y), b.Wiersz(y), size_t(3) * a.Szerokosc()) != 0) return false;
  return true;
}

// The first button of a type, -1 when the layout has none.
int Przycisk(const TPulpit& p, int typ) {
  for (size_t n = 0; n < p.Przyciski().size(); ++n)
    if (p.Przyciski()[n].typ == typ) return int(n);
  return -1;
}

TPunktPulpitu Srodek(const TPulpit& p, int n) {
  return TPulpit::PozycjaSiatki(p.Przyciski()[n].x, p.Przyciski()[n].y);
}

// A panel in use: lamps lit, blinking, burnt out and waiting out their delay, counters armed and
// counted, needles moving and at rest, buttons in, out, unsealed and held, animations still and
// blinking, a plate and a cap hung. Indices a layout does not have are silent no-ops.
void UzyjPanelu(TPulpit& p, TKlawisze& k) {
  p.UstawKlawisze(&k);
  p.Odswiez(10, ZegarMs(0));
  if (int n = Przycisk(p, 5); n >= 0) {  // a sealed button pulled with Ctrl loses its seal
    const TPunktPulpitu c = Srodek(p, n);
    k.ctrl = true;
    p.MouseDown(TPrzyciskMyszy::Prawy, c.x, c.y);
    p.MouseUp(TPrzyciskMyszy::Prawy, c.x, c.y);
    k.ctrl = false;
  }
  if (int n = Przycisk(p, 1); n >= 0) {  // released with Shift: held
    const TPunktPulpitu c = Srodek(p, n);
    p.MouseDown(TPrzyciskMyszy::Lewy, c.x, c.y);
    k.shift = true;
    p.MouseUp(TPrzyciskMyszy::Lewy, c.x, c.y);
    k.shift = false;
  }
  if (int n = Przycisk(p, 2); n >= 0) {  // pulled and not let go
    const TPunktPulpitu c = Srodek(p, n);
    p.MouseDown(TPrzyciskMyszy::Prawy, c.x, c.y);
  }
  p.ZapalSLight(0);
  p.MigajSLight(1, 300);
  p.ZapalSLight(2);
  p.UszkodzSLight(2, 1);
  p.ZapalDLight(2, 1);
  p.ZapalDLightGroup(2, 1);
  p.UstawMiernik(1, 0.3f);
  for (int t = 1; t <= 60; ++t) p.Odswiez(20, ZegarMs(20 * t));
  p.UszkodzDLight(2, 1);
  p.UszkodzDLightGroup(2, 0, 1);
  p.ZapalDLight(0, 2);  // its delay runs when the block is written
  p.MigajDLight(1, 3, 700);
  p.ZapalDLightGroup(0, 2);
  p.MigajDLightGroup(1, 2, 0);
  p.NapnijLicznik(0);
  p.ZliczLicznik(0);
  p.NapnijLicznik(1);
  p.UstawMiernik(0, 0.7f);
  p.UruchomAnimacje(0, false, 200);
  p.UstawKlatke(1, 1);
  p.UruchomAnimacje(2, true, -1);
  p.Odswiez(10, ZegarMs(1210));
  p.DodajTabliczke(100, 30, 95, 52, 0, 0, 12, 8);
  p.DodajTabliczke(40, 40, 11, 11, 255, 11, 0, 0);
}

class StanPulpitu : public ::testing::TestWithParam<TOpisPanelu> {
 protected:
  // Puts panel `a` in use and gives its block.
  std::vector<uint8_t> BlokWUzyciu() {
    a = Panel(GetParam());
    UzyjPanelu(*a, k);
    return Blok(*a);
  }
  std::unique_ptr<TPulpit> a;
  TKlawisze k;
};

TEST_P(StanPulpitu, SizeFollowsTheLayoutAndThePlates) {
  EXPECT_EQ(Blok(*Panel(GetParam())).size(), GetParam().rozmiarBloku);
  EXPECT_EQ(BlokWUzyciu().size(), GetParam().rozmiarBloku + 2 * 32);
}

TEST_P(StanPulpitu, RoundTripAndRunOnInASecondPanel) {
  const std::vector<uint8_t> blok = BlokWUzyciu();
  auto b = Panel(GetParam());
  ASSERT_TRUE(Wczytaj(*b, blok));
  EXPECT_EQ(Blok(*b), blok);
  // Both carry on alike: the same blocks at every tick and, once the delays and needles have
  // run, the same picture.
  for (int t = 1; t <= 100; ++t) {
    a->Odswiez(10, ZegarMs(1210 + 10 * t));
    b->Odswiez(10, ZegarMs(1210 + 10 * t));
    ASSERT_EQ(Blok(*b), Blok(*a)) << "tick " << t;
  }
  EXPECT_TRUE(TenSamObraz(b->Tlo(), a->Tlo()));
  Bitmap24 oa, ob;
  a->Komponuj(oa);
  b->Komponuj(ob);
  EXPECT_TRUE(TenSamObraz(ob, oa));
}

TEST_P(StanPulpitu, LoadingTheSameBlockAgainRedrawsNothing) {
  const std::vector<uint8_t> blok = BlokWUzyciu();
  auto b = Panel(GetParam());
  ASSERT_TRUE(Wczytaj(*b, blok));
  b->ZabierzZmiany();
  const Bitmap24 obraz = std::as_const(*b).Tlo();
  ASSERT_TRUE(Wczytaj(*b, blok));
  EXPECT_TRUE(b->ZabierzZmiany().empty());
  EXPECT_TRUE(TenSamObraz(b->Tlo(), obraz));
}

TEST_P(StanPulpitu, TruncatedBlockRefusedAtEveryLength) {
  const std::vector<uint8_t> pelny = BlokWUzyciu();
  auto b = Panel(GetParam());
  b->Odswiez(10, ZegarMs(0));
  const std::vector<uint8_t> przed = Blok(*b);
  const Bitmap24 obraz = std::as_const(*b).Tlo();
  for (size_t n = 0; n < pelny.size(); ++n) {
    const std::vector<uint8_t> krotki(pelny.begin(), pelny.begin() + std::ptrdiff_t(n));
    TOdczytStrumienia s(krotki);
    ASSERT_FALSE(b->WczytajStan(s)) << n;
    b->ZatwierdzStan();  // nothing staged: nothing happens
    ASSERT_EQ(Blok(*b), przed) << n;
  }
  EXPECT_TRUE(TenSamObraz(b->Tlo(), obraz));
  EXPECT_FALSE(b->PierwszyTakt());
}

INSTANTIATE_TEST_SUITE_P(Panele, StanPulpitu, ::testing::ValuesIn(Panele),
                         [](const auto& i) { return std::string(i.param.nazwa); });

// Where each part of a panel's block starts.
struct TUkladBloku {
  size_t przyciski, lampyS, liczniki, lampyD, grupy, mierniki, animacje, tabliczki;
  explicit TUkladBloku(const TPulpit& p) {
    przyciski = 36;
    lampyS = przyciski + 6 * p.Przyciski().size();
    liczniki = lampyS + 14 * p.LampyS().size();
    lampyD = liczniki + 5 * p.Liczniki().size();
    grupy = lampyD + 14 * p.LampyD().size();
    mierniki = grupy;
    for (const TGrupaLamp& g : p.GrupyLamp()) mierniki += 14 * g.elementy.size() + 13;
    animacje = mierniki + 8 * p.Mierniki().size();
    tabliczki = animacje + 17 * p.Animacje().size();
  }
  // The group record of group 0 (after its lamps).
  size_t Grupa0(const TPulpit& p) const { return grupy + 14 * p.GrupyLamp()[0].elementy.size(); }
};

template <class T>
void Wpisz(std::vector<uint8_t>& b, size_t gdzie, T v) {
  std::memcpy(b.data() + gdzie, &v, sizeof v);
}

TEST(StanPulpitu, HeaderOfAnotherLayoutRefusedAfterTheCountThatDiffers) {
  auto p = Panel(Opis("PULPIT"));
  const std::vector<uint8_t> blok = Blok(*p);
  for (size_t i = 0; i < 7; ++i) {
    for (int32_t roznica : {1, -1}) {
      std::vector<uint8_t> zly = blok;
      int32_t n;
      std::memcpy(&n, zly.data() + 4 * i, 4);
      Wpisz(zly, 4 * i, n + roznica);
      TOdczytStrumienia s(zly);
      EXPECT_FALSE(p->WczytajStan(s)) << i;
      EXPECT_EQ(s.Pozycja(), 4 * (i + 1)) << i;
    }
  }
  // A block of the telephone panel into the desk panel: refused at its button count.
  auto kte = Panel(Opis("KTE"));
  const std::vector<uint8_t> obcy = Blok(*kte);
  TOdczytStrumienia s(obcy);
  EXPECT_FALSE(p->WczytajStan(s));
  EXPECT_EQ(s.Pozycja(), 4u);
  EXPECT_EQ(Blok(*p), blok);
}

TEST(StanPulpitu, DamagedValuesRefusedWithThePanelUnchanged) {
  auto a = Panel(Opis("PULPIT"));
  TKlawisze k;
  UzyjPanelu(*a, k);
  const std::vector<uint8_t> blok = Blok(*a);
  auto kteA = Panel(Opis("KTE"));
  UzyjPanelu(*kteA, k);
  const std::vector<uint8_t> blokKte = Blok(*kteA);

  auto p = Panel(Opis("PULPIT"));
  auto kte = Panel(Opis("KTE"));
  const TUkladBloku u(*p), uk(*kte);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct TPrzypadek {
    const char* co;
    bool telefon;  // on the telephone panel (it has the animations)
    std::function<void(std::vector<uint8_t>&)> popsuj;
  };
  const TPrzypadek przypadki[] = {
      {"seal picture 5", false, [&](auto& b) { Wpisz<int16_t>(b, u.przyciski, 5); }},
      {"seal picture -1", false, [&](auto& b) { Wpisz<int16_t>(b, u.przyciski, -1); }},
      {"pressed flag 2", false, [&](auto& b) { Wpisz<uint8_t>(b, u.przyciski + 2, 2); }},
      {"slight state 65536", false, [&](auto& b) { Wpisz<int32_t>(b, u.lampyS, 65536); }},
      {"slight lit state -70000", false, [&](auto& b) { Wpisz<int32_t>(b, u.lampyS + 4, -70000); }},
      {"slight blinking 255", false, [&](auto& b) { Wpisz<uint8_t>(b, u.lampyS + 8, 255); }},
      {"counter armed 2", false, [&](auto& b) { Wpisz<uint8_t>(b, u.liczniki + 4, 2); }},
      {"dlight colour 5", false, [&](auto& b) { Wpisz<int32_t>(b, u.lampyD, 5); }},
      {"dlight colour -1", false, [&](auto& b) { Wpisz<int32_t>(b, u.lampyD, -1); }},
      {"dlight blink colour 9", false, [&](auto& b) { Wpisz<int32_t>(b, u.lampyD + 4, 9); }},
      {"group lamp colour 5", false, [&](auto& b) { Wpisz<int32_t>(b, u.grupy, 5); }},
      {"group colour 5", false, [&](auto& b) { Wpisz<int32_t>(b, u.Grupa0(*p), 5); }},
      {"group blinking 3", false, [&](auto& b) { Wpisz<uint8_t>(b, u.Grupa0(*p) + 8, 3); }},
      {"needle target 1.5", false, [&](auto& b) { Wpisz<float>(b, u.mierniki + 4, 1.5f); }},
      {"needle target NaN", false, [&](auto& b) { Wpisz<float>(b, u.mierniki + 4, nan); }},
      {"needle value -0.5", false, [&](auto& b) { Wpisz<float>(b, u.mierniki, -0.5f); }},
      {"plate count -1", false, [&](auto& b) { Wpisz<int32_t>(b, u.tabliczki, -1); }},
      {"plate count past the end", false, [&](auto& b) { Wpisz<int32_t>(b, u.tabliczki, 3); }},
      {"plate count huge", false, [&](auto& b) { Wpisz<int32_t>(b, u.tabliczki, 0x7FFFFFFF); }},
      {"plate width -1", false, [&](auto& b) { Wpisz<int32_t>(b, u.tabliczki + 4 + 8, -1); }},
      {"plate x 40000", false, [&](auto& b) { Wpisz<int32_t>(b, u.tabliczki + 4, 40000); }},
      {"plate height 2^31-1", false,
       [&](auto& b) { Wpisz<int32_t>(b, u.tabliczki + 4 + 12, 0x7FFFFFFF); }},
      {"animation frame 2 of 2", true, [&](auto& b) { Wpisz<int32_t>(b, uk.animacje, 2); }},
      {"animation previous frame -1", true,
       [&](auto& b) { Wpisz<int32_t>(b, uk.animacje + 4, -1); }},
      {"animation mode 3", true, [&](auto& b) { Wpisz<int32_t>(b, uk.animacje + 8, 3); }},
      {"animation fault 2", true, [&](auto& b) { Wpisz<uint8_t>(b, uk.animacje + 16, 2); }},
  };
  for (const TPrzypadek& c : przypadki) {
    SCOPED_TRACE(c.co);
    TPulpit& cel = c.telefon ? *kte : *p;
    std::vector<uint8_t> zly = c.telefon ? blokKte : blok;
    c.popsuj(zly);
    const std::vector<uint8_t> przed = Blok(cel);
    TOdczytStrumienia s(zly);
    EXPECT_FALSE(cel.WczytajStan(s));
    cel.ZatwierdzStan();
    EXPECT_EQ(Blok(cel), przed);
  }
  // The undamaged blocks are taken.
  EXPECT_TRUE(Wczytaj(*p, blok));
  EXPECT_TRUE(Wczytaj(*kte, blokKte));
}

TEST(StanPulpitu, RefusedBlockDropsAnEarlierStagedOne) {
  auto a = Panel(Opis("RADIO"));
  TKlawisze k;
  UzyjPanelu(*a, k);
  auto b = Panel(Opis("RADIO"));
  const std::vector<uint8_t> przed = Blok(*b);
  const std::vector<uint8_t> dobry = Blok(*a);
  TOdczytStrumienia s1(dobry);
  ASSERT_TRUE(b->WczytajStan(s1));
  const std::vector<uint8_t> krotki(dobry.begin(), dobry.end() - 1);
  TOdczytStrumienia s2(krotki);
  ASSERT_FALSE(b->WczytajStan(s2));
  b->ZatwierdzStan();
  EXPECT_EQ(Blok(*b), przed);
}

TEST(StanPulpitu, DlightSavedDuringItsDelayShowsThePendingColourAtOnce) {
  auto a = Panel(Opis("PULPIT"));
  a->Odswiez(10, ZegarMs(0));
  a->ZapalDLight(5, 3);
  ASSERT_GT(a->LampyD()[5].opoznienie, 0);
  ASSERT_EQ(a->LampyD()[5].kolor, 0);
  const std::vector<uint8_t> blok = Blok(*a);
  auto b = Panel(Opis("PULPIT"));
  ASSERT_TRUE(Wczytaj(*b, blok));
  EXPECT_EQ(b->LampyD()[5].kolor, 3);
  EXPECT_EQ(b->LampyD()[5].opoznienie, 0);
  // The cell shows now what the first panel shows once its delay is over.
  a->Odswiez(40, ZegarMs(40));
  const TPunktPulpitu c = TPulpit::PozycjaModulu(a->LampyD()[5].x, a->LampyD()[5].y);
  for (int y = c.y; y < c.y + 37; ++y)
    for (int x = c.x; x < c.x + 37; ++x) ASSERT_EQ(b->Tlo().Piksel(x, y), a->Tlo().Piksel(x, y));
}

TEST(StanPulpitu, NeedleSavedAtRestIsDrawnByTheFirstTick) {
  auto a = Panel(Opis("PULPIT"));
  a->UstawMiernik(0, 0.8f);
  for (int t = 0; t < 100; ++t) a->Odswiez(50, ZegarMs(50 * t));
  ASSERT_EQ(a->Mierniki()[0].wartosc, a->Mierniki()[0].cel);
  const std::vector<uint8_t> blok = Blok(*a);
  auto b = Panel(Opis("PULPIT"));
  b->Odswiez(10, ZegarMs(0));
  ASSERT_TRUE(Wczytaj(*b, blok));
  EXPECT_EQ(Blok(*b), blok);
  const TMiernik& m = a->Mierniki()[0];
  auto pole = [&m](const TPulpit& p) {
    Bitmap24 w(m.szerokosc, m.wysokosc);
    KopiujProstokat(p.Tlo(), m.x, m.y, m.szerokosc, m.wysokosc, w, 0, 0);
    return w;
  };
  EXPECT_FALSE(TenSamObraz(pole(*b), pole(*a)));
  b->Odswiez(10, ZegarMs(10));
  EXPECT_TRUE(TenSamObraz(pole(*b), pole(*a)));
}

TEST(StanPulpitu, HeldButtonReadAsSealedIsNotSealed) {
  auto p = Panel(Opis("PULPIT"));
  const int n = Przycisk(*p, 5);
  ASSERT_GE(n, 0);
  ASSERT_TRUE(p->Przyciski()[n].zaplombowany);
  std::vector<uint8_t> blok = Blok(*p);
  Wpisz<uint8_t>(blok, TUkladBloku(*p).przyciski + 6 * size_t(n) + 5, 1);
  const TPunktPulpitu c = Srodek(*p, n);
  const TKolor zPlomba = p->Tlo().Piksel(c.x - 13 + 5, c.y - 7 + 20);
  ASSERT_TRUE(Wczytaj(*p, blok));
  EXPECT_FALSE(p->Przyciski()[n].zaplombowany);
  EXPECT_TRUE(p->Przyciski()[n].trzymany);
  // The seal is gone from the picture.
  EXPECT_NE(p->Tlo().Piksel(c.x - 13 + 5, c.y - 7 + 20), zPlomba);
}

TEST(StanPulpitu, FirstTickAfterLoadingReportsTheLatchingButtons) {
  const std::vector<std::string> uklad = {"button 0 0 6 5 0 1", "button 3 0 6 5 0 0",
                                          "button 6 0 0 5 0 0"};
  TPulpit a, b;
  for (TPulpit* p : {&a, &b}) {
    Przygotuj(*p);
    p->WczytajUklad(uklad);
  }
  TZdarzenia z;
  z.Podlacz(b);
  b.Odswiez(10, ZegarMs(0));
  EXPECT_EQ(z.Tekst(), "W0 Y1");
  a.Odswiez(10, ZegarMs(0));
  const TPunktPulpitu c0 = Srodek(a, 0), c1 = Srodek(a, 1);
  a.MouseDown(TPrzyciskMyszy::Prawy, c0.x, c0.y);
  a.MouseUp(TPrzyciskMyszy::Prawy, c0.x, c0.y);
  a.MouseDown(TPrzyciskMyszy::Lewy, c1.x, c1.y);
  a.MouseUp(TPrzyciskMyszy::Lewy, c1.x, c1.y);
  z.Czysc();
  ASSERT_TRUE(Wczytaj(b, Blok(a)));
  EXPECT_TRUE(b.PierwszyTakt());
  EXPECT_EQ(z.Tekst(), "");  // taking the state over raises nothing
  b.Odswiez(10, ZegarMs(10));
  EXPECT_EQ(z.Tekst(), "Y0 W1");
}

TEST(StanPulpitu, AnimationsTakeTheFrameModeAndFaultRead) {
  // Two-frame animations side by side in the extras sheet; frame k's pixel (0, 0) is (x, y, 77).
  const std::vector<std::string> uklad = {"animation 10 10 4 4 0 0 2 0 0",
                                          "animation 20 10 4 4 0 0 2 0 0",
                                          "animation 30 10 4 4 0 0 2 0 1"};
  TPulpit a, b;
  for (TPulpit* p : {&a, &b}) {
    Przygotuj(*p);
    p->UstawDodatki(Dodatki());
    p->WczytajUklad(uklad);
    p->Odswiez(10, ZegarMs(0));
  }
  a.UstawKlatke(0, 1);               // still at frame 1
  a.UruchomAnimacje(1, false, 500);  // blinking: frame 1 from 500 to 1000 ms of each second
  a.Odswiez(10, ZegarMs(600));
  ASSERT_EQ(a.Animacje()[1].klatka, 1);
  std::vector<uint8_t> blok = Blok(a);
  // Animation 2 (showing frame 1 in b) read as faulty at frame 1: it shows frame 0.
  Wpisz<uint8_t>(blok, 36 + 2 * 17 + 16, 1);
  ASSERT_TRUE(Wczytaj(b, blok));
  EXPECT_EQ(Blok(b), blok);
  EXPECT_EQ(b.Tlo().Piksel(10, 10), KolorRGB(4, 0, 77));
  EXPECT_EQ(b.Tlo().Piksel(20, 10), KolorRGB(4, 0, 77));
  EXPECT_EQ(b.Tlo().Piksel(30, 10), KolorRGB(0, 0, 77));
  EXPECT_TRUE(b.JestUsterka());
  // The blinking one goes on with the clock.
  b.Odswiez(10, ZegarMs(1100));
  EXPECT_EQ(b.Animacje()[1].klatka, 0);
  EXPECT_EQ(b.Tlo().Piksel(20, 10), KolorRGB(0, 0, 77));
}

}  // namespace
}  // namespace lumo
