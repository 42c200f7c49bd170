// Light signals in the plan view: the type code's digits, the lamp field, bodies, indicators,
// plates, placement on gantries and parents, and what a bad index draws.
#include <cmath>

#include "UrzadzeniaTest.h"

#include "planview/Kolory.h"
#include "planview/SygnalySwietlne.h"
#include "platform/Liczby.h"

namespace lumo::testy {
namespace {

using namespace KoloryPlanu;

// Pixel of the local point (p, q) of a signal at the origin with heading 0, at scale s.
TPunkt Pix(double p, double q, double s = 10) { return {int(Round(400 + p * s)), int(Round(400 + q * s))}; }

struct TRysunek {
  TKanwaZapisujaca k{800, 800};
  void Rysuj(const TSRK& srk, double skala = 10, int warstwa = 0, bool debug = false) {
    k.Wyczysc();
    TWidokPlanu w(k, 0, 0, float(skala), srk.FCzas, debug);
    RysujSygnalySw(w, srk, warstwa);
  }
};

TEST(SygnalySwietlne, TypeCodeDigits) {
  struct {
    int typ;
    TTypSw oczekiwany;
  } przypadki[] = {
      {102, {2, 0, 1}}, {0, {0, 0, 0}},   {2, {2, 0, 0}},   {16, {6, 1, 0}}, {57, {7, 5, 0}},
      {71, {1, 7, 0}},  {133, {3, 3, 1}}, {202, {2, 0, 2}}, {255, {5, 5, 2}},
  };
  for (auto& p : przypadki) EXPECT_EQ(DekodujTypSw(uint8_t(p.typ)), p.oczekiwany) << p.typ;
}

TEST(SygnalySwietlne, LampFieldFromTheLayoutString) {
  // The reader stores the letters before "-" less one plus ten times the suffix's code; the
  // drawing reads them back as NL (last lamp of the column) and K (indicators).
  struct {
    const char* lampy;
    TLampySw oczekiwany;
  } przypadki[] = {
      {"zpcpb-pw", {4, 4}}, {"zpcpb-p", {4, 1}}, {"zpcpb", {4, 0}}, {"czb-w", {2, 3}},
      {"zpc-zpw", {2, 5}},  {"zp", {1, 0}},      {"zp-x", {1, 0}},
  };
  for (auto& p : przypadki) {
    auto srk = Silnik({TorProsty(), std::string("signall S 0 0.5 0 0 0 2 ") + p.lampy + " 100"});
    ASSERT_EQ(srk->FSygnalySw.size(), 1u);
    EXPECT_EQ(DekodujLampySw(srk->FSygnalySw[0].Wysokosc), p.oczekiwany) << p.lampy;
  }
  // A numeric field (types 60 to 99) and fields that name no lamp.
  EXPECT_EQ(DekodujLampySw(6), (TLampySw{6, 0}));
  EXPECT_EQ(DekodujLampySw(-1), (TLampySw{-1, 0}));
  EXPECT_EQ(DekodujLampySw(std::nanf("")), (TLampySw{-1, 0}));
}

TEST(SygnalySwietlne, LampsStripeAndSlashOfZpcpbPw) {
  auto srk = Silnik({TorProsty(), "signall S1 0 0.5 0 0 0 2 zpcpb-pw 100"});
  TSygnalSw& s = srk->FSygnalySw[0];
  s.KodyLamp = {3, 0, 1, 0, 0, 5, 10, 0, 0};
  s.CzasyLamp = {};
  TRysunek r;
  r.Rysuj(*srk);

  // Foot, and the mast up to 5.2 + 1.2 NL = 10.0 for five lamps.
  EXPECT_TRUE(MaLinie(r.k, Pix(0, -0.5), Pix(0, 0.5)));
  EXPECT_TRUE(MaLinie(r.k, Pix(0, 0), Pix(10, 0)));
  // Five lamps on the left of the mast (q = -0.85), lamp 0 at the top (p = 9.4).
  auto lampy = Rodzaju(r.k, R::Elipsa);
  ASSERT_EQ(lampy.size(), 5u);
  const TKolor kolory[5] = {Zielen, Szary, Czerwien, Szary, Szary};
  for (int j = 0; j < 5; ++j) {
    EXPECT_EQ(Srodek(lampy[j]), Pix(4.6 + 1.2 * (4 - j), -0.85)) << j;
    EXPECT_EQ(lampy[j].pedzel.kolor, kolory[j]) << j;
  }
  // The stripe from 3.2 to 3.6 shows lamp 5's colour.
  auto paski = Wielokaty(r.k, 4, Pomaranczowy);
  ASSERT_EQ(paski.size(), 1u);
  EXPECT_EQ(paski[0].punkty, (std::vector<TPunkt>{Pix(3.2, -0.6), Pix(3.2, 0.6), Pix(3.6, 0.6), Pix(3.6, -0.6)}));
  // The slash indicator at p0 = 2.0: a black square and a stroke, white while lamp 6 shows 10.
  auto kwadraty = Wielokaty(r.k, 4, Czarny);
  ASSERT_EQ(kwadraty.size(), 1u);
  EXPECT_EQ(kwadraty[0].punkty[0], Pix(2.0, -0.4));
  auto ukosna = [&] {
    for (const Op& o : r.k.operacje)
      if (o.rodzaj == R::Linia && o.punkty[0] == Pix(2.63, -0.23) && o.punkty[1] == Pix(2.17, 0.23)) return o;
    ADD_FAILURE() << "no slash stroke";
    return Op{};
  };
  EXPECT_EQ(ukosna().pioro.kolor, Bialy);
  EXPECT_EQ(ukosna().pioro.szerokosc, 2);  // Round(0.15 x 10) = 2, half to even

  // Lamp 6 off: the stroke goes dark grey; lamp 5 in its dark time: the stripe goes grey. The
  // slash follows the code alone, whatever the lamp's timer.
  s.KodyLamp[6] = 0;
  s.CzasyLamp[5] = 400;
  r.Rysuj(*srk);
  EXPECT_EQ(ukosna().pioro.kolor, Ciemny);
  EXPECT_EQ(Wielokaty(r.k, 4, Pomaranczowy).size(), 0u);
  EXPECT_EQ(Wielokaty(r.k, 4, Szary).size(), 1u);
  s.KodyLamp[6] = 10;
  s.CzasyLamp[6] = 400;
  r.Rysuj(*srk);
  EXPECT_EQ(ukosna().pioro.kolor, Bialy);
  // No plate on a main signal of family 0.
  EXPECT_EQ(Wielokaty(r.k, 3, Bialy).size(), 0u);
}

TEST(SygnalySwietlne, AnAspectChangeShowsInTheNextPainting) {
  auto srk = Silnik({TorProsty(), "signall S1 0 0.5 0 0 0 1 zc 100"});
  TSygnalSw& s = srk->FSygnalySw[0];
  s.KodyLamp = {0, 1, 0, 0, 0, 0, 0, 0, 0};
  s.CzasyLamp = {};
  TRysunek r;
  auto kolorLampy = [&](int j) {
    r.Rysuj(*srk);
    auto e = Rodzaju(r.k, R::Elipsa);
    EXPECT_EQ(e.size(), 2u);
    return e.size() == 2 ? e[j].pedzel.kolor : TKolor(0xDEAD);
  };
  EXPECT_EQ(kolorLampy(1), Czerwien);
  EXPECT_EQ(kolorLampy(0), Szary);
  // The interlocking clears the signal: red off, green flashing with phase 200.
  s.KodyLamp[0] = 4;
  s.KodyLamp[1] = 0;
  s.Liczniki[0] = 200;
  srk->FCzas = ZegarMs(300);
  EXPECT_EQ(kolorLampy(0), Zielen);
  EXPECT_EQ(kolorLampy(1), Szary);
  srk->FCzas = ZegarMs(100);
  EXPECT_EQ(kolorLampy(0), Szary);
  srk->FCzas = ZegarMs(1250);
  EXPECT_EQ(kolorLampy(0), Zielen);
  // While the lamp's timer runs after a change it is drawn dark.
  s.CzasyLamp[0] = 500;
  EXPECT_EQ(kolorLampy(0), Szary);
}

TEST(SygnalySwietlne, TheEnginesIndicationShowsInThePaintingOfTheSameTick) {
  // The interlocking gives "proceed at 60, next signal clear, W24" with its 100 ms delay; the
  // painting after every engine tick shows what the engine's lamps show at that moment.
  int64_t teraz = 0;
  TSRK srk([&] { return teraz; });
  srk.WczytajUklad({TorProsty(), "signall B 0 0.5 0 0 0 2 zpcpb-pw 100"});
  srk.UstawZegar([&] { return teraz; });
  srk.Tempo = 1.0f;
  TRysunek r;
  auto tyknij = [&] {
    teraz += 70;
    srk.Krok();
    r.Rysuj(srk);
  };
  auto lampa = [&](int j) { return Rodzaju(r.k, R::Elipsa).at(j).pedzel.kolor; };
  auto ukosna = [&] {
    for (const Op& o : Rodzaju(r.k, R::Linia))
      if (o.pioro.szerokosc == 2) return o.pioro.kolor;
    return TKolor(0xDEAD);
  };
  for (int i = 0; i < 10; ++i) tyknij();
  EXPECT_EQ(lampa(2), Czerwien);  // at stop: the red lamp
  EXPECT_EQ(lampa(0), Szary);
  EXPECT_EQ(ukosna(), Ciemny);

  srk.UstawParametrySw(0, true, false, false, true, false, true, false, false, false, true, 100, 65535);
  int tyk = 0;
  while (srk.FSygnalySw[0].KodyLamp[0] != 3 && tyk < 10) tyknij(), ++tyk;
  ASSERT_EQ(tyk, 2);  // applied in the tick that passed the delay
  // That very painting: the red lamp is out, the W24 slash lit; the new lamps are dark for their
  // first 500 ms.
  EXPECT_EQ(lampa(2), Szary);
  EXPECT_EQ(ukosna(), Bialy);
  EXPECT_EQ(lampa(0), Szary);
  for (int i = 0; i < 8; ++i) tyknij();
  EXPECT_EQ(lampa(0), Zielen);
  EXPECT_EQ(lampa(3), Pomaranczowy);
  EXPECT_EQ(Wielokaty(r.k, 4, Pomaranczowy).size(), 1u);  // the orange stripe, lamp 5
  // Back to stop: the same tick shows the green out.
  srk.UstawParametrySw(0, true, false, false, false, false, false, false, false, false, false, 1, 65535);
  tyknij();
  EXPECT_EQ(srk.FSygnalySw[0].KodyLamp[0], 0);
  EXPECT_EQ(lampa(0), Szary);
  EXPECT_EQ(ukosna(), Ciemny);
}

TEST(SygnalySwietlne, CrossedOutSignal) {
  auto srk = Silnik({TorProsty(), "signall S1 0 0.5 0 0 0 102 zpcpb 100", "signall S2 0 0.5 0 0 0 202 zpcpb 100"});
  TRysunek r;
  r.Rysuj(*srk, 20);
  // Only type 102 gets the cross, at (4.6 + 0.6 NL, -0.85), its strokes Round(0.1 s) wide.
  std::vector<Op> grube;
  for (const Op& o : Rodzaju(r.k, R::Linia))
    if (o.pioro.szerokosc == 2) grube.push_back(o);
  ASSERT_EQ(grube.size(), 2u);
  EXPECT_EQ(grube[0].punkty[0], Pix(7.5, -1.85, 20));
  EXPECT_EQ(grube[0].punkty[1], Pix(6.5, 0.15, 20));
  EXPECT_EQ(grube[1].punkty[0], Pix(7.5, 0.15, 20));
  EXPECT_EQ(grube[1].punkty[1], Pix(6.5, -1.85, 20));
}

TEST(SygnalySwietlne, BodiesOfTheOtherUnits) {
  // Type 0 draws nothing outside debug drawing, a dotted figure in it; its label either way.
  {
    auto srk = Silnik({TorProsty(), "signall Ukr 0 0.5 0 0 0 0 zc 100"});
    TRysunek r;
    r.Rysuj(*srk);
    EXPECT_EQ(Rodzaju(r.k, R::Linia).size(), 0u);
    EXPECT_EQ(Teksty(r.k), std::vector<std::string>{"Ukr"});
    r.Rysuj(*srk, 10, 0, true);
    auto linie = Rodzaju(r.k, R::Linia);
    ASSERT_EQ(linie.size(), 2u);
    EXPECT_EQ(linie[0].pioro.styl, TStylPiora::Kropki);
    auto kolo = Rodzaju(r.k, R::Elipsa);
    ASSERT_EQ(kolo.size(), 1u);
    EXPECT_EQ(kolo[0].punkty, (std::vector<TPunkt>{Pix(4.6 - 0.6, -0.6), Pix(4.6 + 0.6 + 0.1, 0.6 + 0.1)}));
  }
  // A dwarf of two lamps, and one of six in two columns of three.
  {
    auto srk = Silnik({TorProsty(), "signall D 0 0.5 0 0 0 57 nb 100", "signall D6 0 0.5 0 0 0 57 zpcpbn 100"});
    TRysunek r;
    r.Rysuj(*srk);
    auto e = Rodzaju(r.k, R::Elipsa);
    ASSERT_EQ(e.size(), 8u);
    EXPECT_EQ(Srodek(e[0]), Pix(1.8, 0));
    EXPECT_EQ(Srodek(e[1]), Pix(0.6, 0));
    const TPq szesc[6] = {{3.0, -0.6}, {1.8, -0.6}, {0.6, -0.6}, {3.0, 0.6}, {1.8, 0.6}, {0.6, 0.6}};
    for (int j = 0; j < 6; ++j) EXPECT_EQ(Srodek(e[2 + j]), Pix(szesc[j].p, szesc[j].q)) << j;
    EXPECT_TRUE(MaLinie(r.k, Pix(0, -0.6), Pix(0, 0.6)));
    EXPECT_TRUE(MaLinie(r.k, Pix(0, -1.2), Pix(0, 1.2)));
  }
  // A repeater of family 3 carries the plate at its foot, also when crossed out.
  {
    auto srk = Silnik({TorProsty(), "signall P 0 0.5 0 0 0 32 zp 100", "signall P2 0 0.5 0 0 0 133 zp 100"});
    TRysunek r;
    r.Rysuj(*srk);
    EXPECT_EQ(Wielokaty(r.k, 4, Czarny).size(), 2u);
    auto trojkaty = Wielokaty(r.k, 3, Bialy);
    ASSERT_EQ(trojkaty.size(), 8u);
    EXPECT_EQ(trojkaty[0].punkty[1], Pix(0.2 + 0.85, 0));
  }
}

TEST(SygnalySwietlne, FamiliesSixSevenAndEight) {
  auto srk = Silnik({TorProsty(), "signall A 0 0.5 0 0 0 61 4 100", "signall B 0 0.5 0 0 0 81 6 100"});
  srk->FSygnalySw[0].KodyLamp = {8, 0, 5, 0, 0, 0, 0, 0, 0};
  srk->FSygnalySw[1].KodyLamp = {8, 3, 9, 8, 8, 8, 0, 0, 0};
  srk->FSygnalySw[1].Liczniki[1] = 100;  // code 9 lit from 100 ms on
  for (auto& s : srk->FSygnalySw) s.CzasyLamp = {};
  srk->FCzas = ZegarMs(300);
  TRysunek r;
  r.Rysuj(*srk);
  auto e = Rodzaju(r.k, R::Elipsa);
  ASSERT_EQ(e.size(), 4u + 7u);
  // Family 6, units 1: lamps on the left (q = -1.2), each lit only by its own code.
  EXPECT_EQ(Srodek(e[0]), Pix(7.0, -1.2));
  EXPECT_EQ(e[0].pedzel.kolor, Bialy);
  EXPECT_EQ(e[1].pedzel.kolor, Szary);
  EXPECT_EQ(e[2].pedzel.kolor, TKolor(0x0080FF));
  EXPECT_EQ(Srodek(e[3]), Pix(4.6, 0));
  EXPECT_EQ(e[3].pedzel.kolor, Szary);
  // Family 8: white dots only for an answer of exactly white; green shows dark grey; a flashing
  // white follows its phase.
  const TKolor kropki[7] = {Bialy, Ciemny, Bialy, Bialy, Bialy, Bialy, Ciemny};
  for (int j = 0; j < 7; ++j) EXPECT_EQ(e[4 + j].pedzel.kolor, kropki[j]) << j;
  EXPECT_EQ(Srodek(e[4]), Pix(9.77, 0));
  srk->FCzas = ZegarMs(50);
  r.Rysuj(*srk);
  EXPECT_EQ(Rodzaju(r.k, R::Elipsa)[4 + 2].pedzel.kolor, Ciemny);
  // Family 6 units 1 gets the plate at its foot; family 8 its black octagon.
  EXPECT_EQ(Wielokaty(r.k, 4, Czarny).size(), 1u);
  EXPECT_EQ(Wielokaty(r.k, 8, Czarny).size(), 1u);
}

TEST(SygnalySwietlne, GantryAndAttachedPlacement) {
  auto srk = Silnik({TorProsty(), "gantry 0 10 0 0 5 3 2",
                     "signall G 0 0.5 0 -3 0 16 zpc-zpw 100",   // on the gantry, far side
                     "signall M 0 0.5 0 0 0 3 zpc 100",         // a parent, lamps on the right
                     "signall Z 0 0.5 0 1.5 1 4 zp 100",        // attached to M, on the left
                     "signall T 0 0.5 0 2 0 71 4 100"});        // family 7: placed on the gantry
  TRysunek r;
  // Type 16 takes its layer from the gantry (2); it is culled by its track foot.
  r.Rysuj(*srk, 10, 2);
  auto e = Rodzaju(r.k, R::Elipsa);
  ASSERT_EQ(e.size(), 3u);
  // Offset -3 on a beam of positive width: 3 units to the beam's side (world y 13), facing back
  // (heading pi); lamp 0 at p = 9.4 lies at x = 3 + 11.5 - 9.4, 2.1 past the beam.
  auto pix = [](double x, double y) { return TPunkt{int(Round(400 + 10 * x)), int(Round(400 - 10 * y))}; };
  EXPECT_EQ(Srodek(e[0]), pix(3 + 11.5 - 9.4, 13));
  EXPECT_EQ(Srodek(e[2]), pix(3 + 11.5 - 9.4 + 2.4, 13));
  // Its label stands behind the anchor (5.1, 0) of the head.
  auto teksty = Rodzaju(r.k, R::Tekst);
  ASSERT_EQ(teksty.size(), 1u);
  EXPECT_EQ(teksty[0].tekst, "G");

  r.Rysuj(*srk, 10, 0);
  // The attached column stands at its parent's foot moved 1.5 along the mast, on the left.
  e = Rodzaju(r.k, R::Elipsa);
  std::vector<TPunkt> srodki;
  for (const Op& o : e) srodki.push_back(Srodek(o));
  EXPECT_NE(std::find(srodki.begin(), srodki.end(), Pix(1.5 + 4.6 + 1.2, -0.85)), srodki.end());
  EXPECT_NE(std::find(srodki.begin(), srodki.end(), Pix(4.6 + 2.4, 0.85)), srodki.end());
  // Type 71 keeps the track's layer and hangs on the gantry: its lamps on the beam's side.
  EXPECT_NE(std::find(srodki.begin(), srodki.end(), pix(3 - 11.5 + 10.3, 10 + 2 + 1.2)), srodki.end());
}

TEST(SygnalySwietlne, ABadIndexSkipsTheSignalOrDrawsTheLampGrey) {
  // A gantry signal naming no gantry, an attached signal naming no parent, a family-7 signal
  // naming no gantry: nothing is drawn for them and nothing outside a table is read.
  auto srk = Silnik({TorProsty(), "signall G 0 0.5 0 0 3 16 zpc 100", "signall Z 0 0.5 0 0 99 4 zpc 100",
                     "signall T 0 0.5 0 0 7 71 4 100"});
  TRysunek r;
  for (int l = -10; l <= 10; ++l) {
    r.Rysuj(*srk, 10, l, true);
    EXPECT_TRUE(r.k.operacje.empty()) << l;
  }
  // Ten lamps: the tenth has no slot in the record and shows grey.
  auto d = Silnik({TorProsty(), "signall L 0 0.5 0 0 0 1 zzzzzzzzzz 100", "signall K 0 0.5 0 0 0 7 zzzzzzzz-zpw 100"});
  d->FSygnalySw[0].KodyLamp.fill(3);
  d->FSygnalySw[1].KodyLamp.fill(10);
  d->FSygnalySw[0].CzasyLamp = {};
  r.Rysuj(*d);
  auto e = Rodzaju(r.k, R::Elipsa);
  ASSERT_EQ(e.size(), 10u + 8u);
  for (int j = 0; j < 9; ++j) EXPECT_EQ(e[j].pedzel.kolor, Zielen) << j;
  EXPECT_EQ(e[9].pedzel.kolor, Szary);
  // The dwarf's slash indicator would be lamp 7 + 5 - 2 = 10: it stays dark grey.
  int ukosne = 0;
  for (const Op& o : Rodzaju(r.k, R::Linia))
    if (o.pioro.szerokosc == 2) {
      ++ukosne;
      EXPECT_EQ(o.pioro.kolor, Ciemny);
    }
  EXPECT_EQ(ukosne, 1);
}

TEST(SygnalySwietlne, LabelsByScale) {
  auto srk = Silnik({TorProsty(), "signall Abc 0 0.5 0 0 0 1 zc 100"});
  srk->FSygnalySw[0].PredkoscObrazu = 65535;
  TRysunek r;
  r.Rysuj(*srk, 3.0);
  EXPECT_TRUE(Teksty(r.k).empty());
  r.Rysuj(*srk, 3.01);
  ASSERT_EQ(Rodzaju(r.k, R::Tekst).size(), 1u);
  // Heading 0: the label ends 5 pixels before the foot, its top 6 pixels above it.
  const Op t = Rodzaju(r.k, R::Tekst)[0];
  EXPECT_EQ(t.punkty[0], (TPunkt{400 - 18 - 5, 400 - 6}));
  EXPECT_EQ(t.pedzel.kolor, Bialy);
  r.Rysuj(*srk, 1, 0, true);
  EXPECT_EQ(Teksty(r.k), std::vector<std::string>{"Abc [0] p1=1 p2=100 sign=-1"});
}

}  // namespace
}  // namespace lumo::testy
