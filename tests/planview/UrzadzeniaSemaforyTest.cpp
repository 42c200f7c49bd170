// Arm and disc signals in the plan view: the shape of every type, arm angles, lamps and
// indicators by variant, the plate, the cross, gantry placement and labels.
#include <cmath>

#include "UrzadzeniaTest.h"
#include "planview/Kolory.h"
#include "planview/Semafory.h"
#include "platform/Liczby.h"

namespace lumo::testy {
namespace {

using namespace KoloryPlanu;

// Pixel of the world point (x, y) at scale s, the view centred on the origin.
TPunkt Pix(double x, double y, double s = 10) { return {int(Round(400 + x * s)), int(Round(400 - y * s))}; }

// A gantry at (0, 10) heading along +x, beam 3 units out, 5 wide to the left (world +y).
const char* Bramka() { return "gantry 0 10 0 0 5 3 0"; }

std::unique_ptr<TSRK> Semafor(int typ, double przes, float p1 = 0, int bramka = 0) {
  return Silnik({TorProsty(), Bramka(),
                 "signalm S 0 0.5 0 " + std::to_string(przes) + " " + std::to_string(bramka) + " " +
                     std::to_string(typ) + " " + std::to_string(p1) + " 0"});
}

struct TRysunek {
  TKanwaZapisujaca k{800, 800};
  void Rysuj(const TSRK& srk, double skala = 10, int warstwa = 0, bool debug = false) {
    k.Wyczysc();
    TWidokPlanu w(k, 0, 0, float(skala), srk.FCzas, debug);
    RysujSemafory(w, srk, warstwa);
  }
  size_t Ile(size_t punkty, TKolor pioro) const {
    size_t n = 0;
    for (const Op& o : k.operacje)
      if (o.rodzaj == R::Wielokat && o.punkty.size() == punkty && o.pioro.kolor == pioro) ++n;
    return n;
  }
};

TEST(SemaforyKs, EveryTypeDrawsItsShape) {
  // Signals on their own mast stand at the origin heading +x; those on the gantry (offset 2)
  // stand 2 units to the beam's side with their p = 5.3 on the beam: at (-2.3, 12).
  struct {
    int typ;
    size_t ramiona;    // red-outlined polygons: arms and wings
    size_t tarcze;     // 36-point polygons: disc faces
    size_t elipsy;     // arm tips and round plates
    size_t czarne4;    // black four-point polygons: plates, squares and bars
    double od, dO;     // the mast line along the signal's heading
    bool naBramce;
  } przypadki[] = {
      {0, 1, 0, 1, 0, 0, 8.8, false},   {1, 2, 0, 2, 0, 0, 8.8, false},
      {2, 1, 0, 1, 0, 0, 10.8, false},  {3, 2, 0, 2, 0, 0, 10.8, false},
      {4, 1, 0, 1, 0, 5.3, 10.8, true}, {5, 2, 0, 2, 0, 5.3, 10.8, true},
      {6, 0, 2, 0, 1, 0, 5.0, false},   {7, 1, 2, 0, 1, 0, 6.0, false},
      {8, 0, 2, 0, 1, 4.1, 6.0, true},  {9, 1, 2, 0, 1, 1.5, 6.0, true},
      {10, 0, 0, 1, 2, 0, 4.3, false},  {11, 0, 0, 0, 0, 0, 5.0, false},
      {12, 0, 0, 1, 0, 0, 8.15, false}, {13, 0, 0, 1, 0, 0, 8.15, false},
  };
  for (auto& p : przypadki) {
    auto srk = Semafor(p.typ, p.naBramce ? 2 : 0);
    TRysunek r;
    r.Rysuj(*srk);
    SCOPED_TRACE(p.typ);
    EXPECT_EQ(r.Ile(4, Czerwien) + r.Ile(5, Czerwien), p.ramiona);
    size_t tarcze = 0;
    for (const Op& o : r.k.operacje) tarcze += o.rodzaj == R::Wielokat && o.punkty.size() == 36;
    EXPECT_EQ(tarcze, p.tarcze);
    EXPECT_EQ(Rodzaju(r.k, R::Elipsa).size(), p.elipsy);
    EXPECT_EQ(Wielokaty(r.k, 4, Czarny).size(), p.czarne4);
    const double x0 = p.naBramce ? -2.3 : 0, y0 = p.naBramce ? 12 : 0;
    EXPECT_TRUE(MaLinie(r.k, Pix(x0 + p.od, y0), Pix(x0 + p.dO, y0)));
    EXPECT_EQ(MaLinie(r.k, Pix(x0, y0 + 0.5), Pix(x0, y0 - 0.5)), !p.naBramce);  // the foot
    EXPECT_EQ(Teksty(r.k), std::vector<std::string>{"S"});
  }
  // The rhombus board: a white rim around a blue face.
  {
    auto srk = Semafor(11, 0);
    TRysunek r;
    r.Rysuj(*srk);
    ASSERT_EQ(Wielokaty(r.k, 4, Blekit).size(), 1u);
    EXPECT_EQ(Wielokaty(r.k, 4, Blekit)[0].punkty[1], Pix(6.0, 0));
    EXPECT_EQ(Wielokaty(r.k, 4, Bialy)[0].punkty[1], Pix(6.2, 0));
  }
  // Types 12 and 13 paint the same.
  auto a = Semafor(12, 0), b = Semafor(13, 0);
  a->FSygnalyKs[0].Polozenie = b->FSygnalyKs[0].Polozenie = 1.5f;
  TRysunek ra, rb;
  ra.Rysuj(*a);
  rb.Rysuj(*b);
  ASSERT_EQ(ra.k.operacje.size(), rb.k.operacje.size());
  for (size_t i = 0; i < ra.k.operacje.size(); ++i) EXPECT_EQ(ra.k.operacje[i].punkty, rb.k.operacje[i].punkty);
}

TEST(SemaforyKs, ArmsTurnWithThePosition) {
  // Type 1: the tip discs of the upper arm (pivot 8.8) and the lower arm (pivot 5.3).
  struct {
    float pos;
    double gorny, dolny;  // arm angles
  } przypadki[] = {
      {0, 0, M_PI / 2}, {1, M_PI / 4, M_PI / 2}, {-1, M_PI / 4, M_PI / 4}, {-2, M_PI / 2, 0}, {0.5f, M_PI / 8, M_PI / 2},
  };
  for (auto& p : przypadki) {
    auto srk = Semafor(1, 0);
    srk->FSygnalyKs[0].Polozenie = p.pos;
    TRysunek r;
    r.Rysuj(*srk);
    auto e = Rodzaju(r.k, R::Elipsa);
    ASSERT_EQ(e.size(), 2u);
    SCOPED_TRACE(p.pos);
    // The tip (0, 2.56) of the arm's frame lies at (P + 2.56 sin A, 2.56 cos A): right of the mast
    // at A = 0, along it at A = pi/2.
    EXPECT_EQ(Srodek(e[0]), Pix(8.8 + 2.56 * std::sin(p.gorny), -2.56 * std::cos(p.gorny)));
    EXPECT_EQ(Srodek(e[1]), Pix(5.3 + 2.56 * std::sin(p.dolny), -2.56 * std::cos(p.dolny)));
    EXPECT_EQ(e[0].pioro.kolor, Czerwien);
    EXPECT_EQ(e[0].pioro.szerokosc, 1);
  }
  // A disc at pos 1.0 is seen edge on, drawn one pixel wide; at 0.9 a thin ellipse with a thick
  // ring; at 2.0 face on again.
  auto srk = Semafor(6, 0);
  TRysunek r;
  auto tarcza = [&](float pos, int pole) {
    srk->FSygnalyKs[0].Polozenie = pos;
    r.Rysuj(*srk, 20);
    std::vector<Op> t;
    for (const Op& o : r.k.operacje)
      if (o.rodzaj == R::Wielokat && o.punkty.size() == 36) t.push_back(o);
    EXPECT_EQ(t.size(), 2u);
    int xmin = 1 << 30, xmax = -(1 << 30);
    for (const TPunkt& q : t[0].punkty) xmin = std::min(xmin, q.x), xmax = std::max(xmax, q.x);
    EXPECT_EQ(xmax - xmin, pole) << pos;
    return t[1].pioro.szerokosc;
  };
  EXPECT_EQ(tarcza(1.0f, 0), 1);
  EXPECT_EQ(tarcza(0.9f, 6), 2);
  EXPECT_EQ(tarcza(2.0f, 40), 2);
  EXPECT_EQ(tarcza(-1.0f, 40), 2);
}

TEST(SemaforyKs, TheArmIsDrawnWhereTheEngineHasMovedIt) {
  // A post raises the arm of an entry signal; every painting after an engine tick shows the arm
  // at the engine's position of that moment, turning steadily up to 45 degrees.
  int64_t teraz = 0;
  TSRK srk([&] { return teraz; });
  srk.WczytajUklad({TorProsty(), "signalm A 0 0.5 0 0 0 2 0 0"});
  srk.UstawZegar([&] { return teraz; });
  srk.Tempo = 1.0f;
  srk.UstawKs(0, 1, 0);
  TRysunek r;
  double poprzedni = -1;
  for (int i = 0; i < 25; ++i) {
    teraz += 100;
    srk.Krok();
    r.Rysuj(srk);
    const double pos = srk.FSygnalyKs[0].Polozenie;
    const double a = pos * M_PI / 4;
    auto e = Rodzaju(r.k, R::Elipsa);
    ASSERT_EQ(e.size(), 1u);
    EXPECT_EQ(Srodek(e[0]), Pix(10.8 + 2.56 * std::sin(a), -2.56 * std::cos(a))) << pos;
    EXPECT_GE(pos, poprzedni);
    poprzedni = pos;
  }
  EXPECT_EQ(srk.FSygnalyKs[0].Polozenie, 1.0f);
}

TEST(SemaforyKs, LampsAndIndicatorsByVariant) {
  // Type 2 with V = 7: white lamp at 5.8 (lamp 1), coloured lamps at 4.3 (lamp 2) and 3.1
  // (lamp 3), the plate at the foot.
  auto srk = Semafor(2, 0, 7);
  TSygnalKs& s = srk->FSygnalyKs[0];
  s.Bajty[3] = 9;  // white flashing: the substitute signal
  s.Bajty[4] = 5;
  s.Bajty[5] = 3;
  s.CzasyLamp = {};
  s.Fazy[1] = 600;
  srk->FCzas = ZegarMs(700);
  TRysunek r;
  r.Rysuj(*srk);
  auto e = Rodzaju(r.k, R::Elipsa);
  ASSERT_EQ(e.size(), 4u);  // the arm's tip and three lamps
  EXPECT_EQ(Srodek(e[1]), Pix(5.8, 0));
  EXPECT_EQ(e[1].pedzel.kolor, Bialy);
  EXPECT_EQ(Srodek(e[2]), Pix(4.3, 0));
  EXPECT_EQ(e[2].pedzel.kolor, Pomaranczowy);
  EXPECT_EQ(Srodek(e[3]), Pix(3.1, 0));
  EXPECT_EQ(e[3].pedzel.kolor, Zielen);
  ASSERT_EQ(Wielokaty(r.k, 4, Czarny).size(), 1u);
  EXPECT_EQ(Wielokaty(r.k, 4, Czarny)[0].punkty[0], Pix(0.2, 0.6));
  // The flashing white lamp in its dark half, and lamp 2 in its dark time: grey.
  srk->FCzas = ZegarMs(300);
  s.CzasyLamp[1] = 500;
  r.Rysuj(*srk);
  e = Rodzaju(r.k, R::Elipsa);
  EXPECT_EQ(e[1].pedzel.kolor, Szary);
  EXPECT_EQ(e[2].pedzel.kolor, Szary);

  // Type 0 with V = 3 has no room for coloured lamps: only the plate at its foot.
  auto nizki = Semafor(0, 0, 3);
  r.Rysuj(*nizki);
  EXPECT_EQ(Rodzaju(r.k, R::Elipsa).size(), 1u);
  EXPECT_EQ(Wielokaty(r.k, 4, Czarny).size(), 1u);

  // Type 3 with V = 5: white lamp at 5.8, slash indicator at 3.9 driven by lamp 2, no plate. The
  // slash is white exactly while lamp 2 shows code 10, whatever its timer.
  auto t3 = Semafor(3, 0, 5);
  t3->FSygnalyKs[0].Bajty[4] = 10;
  t3->FSygnalyKs[0].CzasyLamp[1] = 300;
  auto ukosna = [&]() -> Op {
    for (const Op& o : r.k.operacje)
      if (o.rodzaj == R::Linia && o.punkty[0] == Pix(3.9 + 0.63, 0.23)) return o;
    ADD_FAILURE() << "no slash";
    return {};
  };
  r.Rysuj(*t3);
  ASSERT_EQ(Wielokaty(r.k, 4, Czarny).size(), 1u);  // the indicator's square, no plate
  EXPECT_EQ(Wielokaty(r.k, 4, Czarny)[0].punkty[0], Pix(3.9, 0.4));
  EXPECT_EQ(ukosna().pioro.kolor, Bialy);
  t3->FSygnalyKs[0].Bajty[4] = 3;
  r.Rysuj(*t3);
  EXPECT_EQ(ukosna().pioro.kolor, Ciemny);
  // p1 = 4.5 rounds half to even to V = 4 (white lamp only); 5.5 to V = 6.
  auto v4 = Semafor(2, 0, 4.5f), v6 = Semafor(2, 0, 5.5f);
  r.Rysuj(*v4);
  EXPECT_EQ(Rodzaju(r.k, R::Elipsa).size(), 2u);
  r.Rysuj(*v6);
  EXPECT_EQ(Rodzaju(r.k, R::Elipsa).size(), 3u);
}

TEST(SemaforyKs, GantryTypesAndTheCross) {
  // Stored 104: drawn on the gantry with the cross over its arm, but in the layer of its track.
  auto srk = Silnik({TorProsty(), "gantry 0 10 0 0 5 3 2", "signalm S 0 0.5 0 -2 0 104 0 0"});
  TRysunek r;
  r.Rysuj(*srk, 20, 2);
  EXPECT_TRUE(r.k.operacje.empty());
  r.Rysuj(*srk, 20, 0);
  // Offset -2: reversed, on the beam's side, its p = 5.3 on the beam at x = 3.
  EXPECT_TRUE(MaLinie(r.k, Pix(3, 12, 20), Pix(3 - 5.5, 12, 20)));
  size_t krzyz = 0;
  for (const Op& o : Rodzaju(r.k, R::Linia)) krzyz += o.pioro.kolor == Czarny && o.pioro.szerokosc == 2;
  EXPECT_EQ(krzyz, 2u);
  // Its label is anchored where the mast meets the beam; heading pi puts it on the +x side:
  // k = 11 + (6/2 - 6) = 8 pixels from the anchor.
  auto t = Rodzaju(r.k, R::Tekst);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].punkty[0], (TPunkt{Pix(3, 12, 20).x - 3 + 8, Pix(3, 12, 20).y - 6}));

  // Stored 4 takes the gantry's layer. A gantry type naming no gantry is skipped whole.
  auto s4 = Silnik({TorProsty(), "gantry 0 10 0 0 5 3 2", "signalm S 0 0.5 0 2 0 4 0 0"});
  r.Rysuj(*s4, 20, 2);
  EXPECT_FALSE(r.k.operacje.empty());
  for (int typ : {4, 5, 8, 9, 104, 105, 108, 109}) {
    auto zly = Silnik({TorProsty(), "signalm S 0 0.5 0 2 7 " + std::to_string(typ) + " 5 0"});
    for (int l = -10; l <= 5; ++l) {
      r.Rysuj(*zly, 20, l, true);
      EXPECT_TRUE(r.k.operacje.empty()) << typ << " " << l;
    }
  }
  // Other types do not read the gantry index.
  auto z6 = Silnik({TorProsty(), "signalm S 0 0.5 0 0 7 106 0 0"});
  r.Rysuj(*z6, 20);
  EXPECT_FALSE(r.k.operacje.empty());
}

TEST(SemaforyKs, LabelsByScale) {
  auto srk = Semafor(3, 0, 2.25f);
  srk->FSygnalyKs[0].SlowoB = 40;
  TRysunek r;
  r.Rysuj(*srk, 3.0);
  EXPECT_TRUE(Teksty(r.k).empty());
  r.Rysuj(*srk, 3.01);
  EXPECT_EQ(Teksty(r.k), std::vector<std::string>{"S"});
  r.Rysuj(*srk, 1, 0, true);
  EXPECT_EQ(Teksty(r.k), std::vector<std::string>{"S [0] p1=2,25 p2=0 sign=40"});
}

}  // namespace
}  // namespace lumo::testy
