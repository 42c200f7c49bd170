// Trackside devices in the plan view: road signals flashing with the simulated clock, derailers
// and their pairs, signs, gantries, sensors and barriers.
#include <cmath>

#include "UrzadzeniaTest.h"
#include "planview/Bramki.h"
#include "planview/Czujniki.h"
#include "planview/Kolory.h"
#include "planview/Semafory.h"
#include "planview/SygnalyDrogowe.h"
#include "planview/SygnalySwietlne.h"
#include "planview/Wskazniki.h"
#include "planview/Wykolejnice.h"
#include "platform/Liczby.h"

namespace lumo::testy {
namespace {

using namespace KoloryPlanu;

// Pixel of the world point (x, y) at scale s, the view centred on the origin.
TPunkt Pix(double x, double y, double s = 10) { return {int(Round(400 + x * s)), int(Round(400 - y * s))}; }

using FRysuj = void (*)(TWidokPlanu&, const TSRK&, int);

struct TRysunek {
  TKanwaZapisujaca k{800, 800};
  void Rysuj(FRysuj f, const TSRK& srk, double skala = 10, int warstwa = 0, bool debug = false) {
    k.Wyczysc();
    TWidokPlanu w(k, 0, 0, float(skala), srk.FCzas, debug);
    f(w, srk, warstwa);
  }
};

TEST(SygnalyDrogowe, FlashInStepWithTheSimulatedClock) {
  // The engine's clock runs from a fake real-time clock at x1. The crossing switches both groups
  // on to flash in turn; every step's painting shows the two lamps of a type-1 signal red in
  // turn, 500 ms each, never together, following the phases the engine took.
  int64_t teraz = 0;
  TSRK srk([&] { return teraz; });
  srk.WczytajUklad({"signalr N1 0 0 0 1 0 60"});
  srk.UstawZegar([&] { return teraz; });
  srk.Tempo = 1.0f;
  teraz += 130;
  srk.Krok();
  srk.SterujSD(0, true, true, true);
  const TSygnalizacjaDrogowa& s = srk.FSygnalizacjeDrogowe[0];
  ASSERT_EQ(s.FazaA, 130 + 500);
  ASSERT_EQ(s.FazaB, 130);
  TRysunek r;
  int czerwoneA = 0, czerwoneB = 0;
  for (int krok = 0; krok < 40; ++krok) {
    teraz += 70;
    srk.Krok();
    r.Rysuj(RysujSygnalyDrogowe, srk);
    auto e = Rodzaju(r.k, R::Elipsa);
    ASSERT_EQ(e.size(), 2u);
    const int ms = MsMinuty(srk.FCzas);
    ASSERT_EQ(ms, 130 + 70 * (krok + 1));
    SCOPED_TRACE(ms);
    EXPECT_EQ(e[0].pedzel.kolor, (s.FazaA + ms) % 1000 < 500 ? Czerwien : Szary);
    EXPECT_EQ(e[1].pedzel.kolor, (s.FazaB + ms) % 1000 < 500 ? Czerwien : Szary);
    EXPECT_NE(e[0].pedzel.kolor, e[1].pedzel.kolor);
    czerwoneA += e[0].pedzel.kolor == Czerwien;
    czerwoneB += e[1].pedzel.kolor == Czerwien;
  }
  EXPECT_EQ(czerwoneA + czerwoneB, 40);
  EXPECT_GT(czerwoneA, 15);
  EXPECT_GT(czerwoneB, 15);
  // With the clock stopped the lamps stand still.
  srk.Tempo = 0;
  const TKolor przed = Rodzaju(r.k, R::Elipsa)[0].pedzel.kolor;
  teraz += 250;
  srk.Krok();
  r.Rysuj(RysujSygnalyDrogowe, srk);
  EXPECT_EQ(Rodzaju(r.k, R::Elipsa)[0].pedzel.kolor, przed);
  // A burnt bulb of group A darkens its lamp from the next step on; group B flashes on.
  srk.Tempo = 1.0f;
  srk.UsterkaSD(0, 1);
  for (int krok = 0; krok < 15; ++krok) {
    teraz += 70;
    srk.Krok();
    r.Rysuj(RysujSygnalyDrogowe, srk);
    EXPECT_EQ(Rodzaju(r.k, R::Elipsa)[0].pedzel.kolor, Szary);
    czerwoneB += Rodzaju(r.k, R::Elipsa)[1].pedzel.kolor == Czerwien;
  }
  EXPECT_GT(czerwoneB, 20);
}

TEST(SygnalyDrogowe, LampsOfEachTypeAndTheirStates) {
  auto srk = Silnik({"signalr A 0 0 0 0 0", "signalr B 0 0 0 2 0 60", "signalr C 0 0 0 4 0 120", "signalr D 0 0 0 5 0"});
  for (auto& s : srk->FSygnalizacjeDrogowe) s.ZalA = s.ZalB = true;
  // B: a burnt bulb keeps its monitored lamp dark; the arm lamp flashes with its group.
  srk->FSygnalizacjeDrogowe[1].SwiatloA = false;
  srk->FCzas = ZegarMs(100);
  TRysunek r;
  r.Rysuj(RysujSygnalyDrogowe, *srk);
  auto e = Rodzaju(r.k, R::Elipsa);
  ASSERT_EQ(e.size(), 1u + 2u + 4u);
  // A: monitored lamp not lit -> grey; the disc box runs from -Round(6) to +Floor(6) + 1.
  EXPECT_EQ(e[0].punkty, (std::vector<TPunkt>{{446 - 6, 394}, {446 + 7, 407}}));
  EXPECT_EQ(e[0].pedzel.kolor, Szary);
  EXPECT_EQ(e[1].pedzel.kolor, Szary);
  EXPECT_EQ(Srodek(e[2]), Pix(4.6, 1.4));  // type 2: the arm lamp on the left of the heading
  EXPECT_EQ(e[2].pedzel.kolor, Czerwien);
  // C at 120 flashes per minute: period 500, red for t < 250; the further lamps light red.
  EXPECT_EQ(Srodek(e[4]), Pix(6, 0.6));
  EXPECT_EQ(e[4].pedzel.kolor, Czerwien);
  EXPECT_EQ(e[6].pedzel.kolor, Czerwien);
  srk->FCzas = ZegarMs(300);
  r.Rysuj(RysujSygnalyDrogowe, *srk);
  EXPECT_EQ(Rodzaju(r.k, R::Elipsa)[4].pedzel.kolor, Szary);
  // Type 5 draws no post and no lamps but is labelled; no labels at scale 5.0.
  EXPECT_EQ(Teksty(r.k), (std::vector<std::string>{"A", "B", "C", "D"}));
  r.Rysuj(RysujSygnalyDrogowe, *srk, 5.0);
  EXPECT_TRUE(Teksty(r.k).empty());
  r.Rysuj(RysujSygnalyDrogowe, *srk, 5.0, 0, true);
  EXPECT_EQ(Teksty(r.k).back(), "[3] D");
}

TEST(Wykolejnice, BarAndArrows) {
  auto srk = Silnik({TorProsty(), "derailer W1 0 0.5 0 0 0 -1 2000 -1", "derailer W2 0 0.5 0 1 1 -1 2000 -1"});
  TRysunek r;
  r.Rysuj(RysujWykolejnice, *srk);
  // W1 (right-hand, at 0.0): the bar across the track and one arrow forward-right.
  auto bary = Wielokaty(r.k, 4, Czarny);
  ASSERT_EQ(bary.size(), 2u);
  EXPECT_EQ(bary[0].punkty[0], Pix(0.383, -1.963));
  EXPECT_TRUE(MaLinie(r.k, Pix(2.121, -2.121), Pix(-2.121, 2.121)));
  EXPECT_TRUE(MaLinie(r.k, Pix(2.121, -2.121), Pix(1.610, -1.187)));
  EXPECT_TRUE(MaLinie(r.k, Pix(2.121, -2.121), Pix(1.187, -1.610)));
  // W2 (left-hand, swapped, so it starts at 1.0): the bar beside the track on the left.
  EXPECT_EQ(bary[1].punkty[0], Pix(1.963, 1.183));
  EXPECT_EQ(Rodzaju(r.k, R::Linia).size(), 6u);
  EXPECT_EQ(Teksty(r.k), (std::vector<std::string>{"W1 (+)", "W2 (+)"}));
  // Moving: the bar lies across again and the mark is " (...)"; at 1.0 W1 shows " (-)".
  srk->FWykolejnice[1].Polozenie = 0.5f;
  srk->FWykolejnice[0].Polozenie = 1.0f;
  r.Rysuj(RysujWykolejnice, *srk, 10, 0, true);
  EXPECT_EQ(Teksty(r.k), (std::vector<std::string>{"[0] W1 (-)", "[1] W2 (...)"}));
  EXPECT_EQ(Wielokaty(r.k, 4, Czarny)[0].punkty[0], Pix(1.963, -0.417));
  EXPECT_EQ(Wielokaty(r.k, 4, Czarny)[1].punkty[0], Pix(0.383, -1.963));
  // The label: centred on the anchor, its top 4 pixels below it; none at scale 5.0.
  EXPECT_EQ(Rodzaju(r.k, R::Tekst)[0].punkty[0], (TPunkt{400 - 60 / 2, 404}));
  r.Rysuj(RysujWykolejnice, *srk, 5.0);
  EXPECT_TRUE(Teksty(r.k).empty());
}

TEST(Wykolejnice, PairsAreOneSymbolAndAMissingPartnerLeavesASingle) {
  // A at x = -3, B at x = 3, coupled; C and D name no partner (-1) and one beyond the table.
  auto srk = Silnik({TorProsty(), "derailer A 0 0.4 0 2 0 1 2000 -1", "derailer B 0 0.6 0 2 0 0 2000 -1",
                     "derailer C 0 0.4 0 3 0 -1 2000 -1", "derailer D 0 0.6 0 2 0 40 2000 -1"});
  TRysunek r;
  r.Rysuj(RysujWykolejnice, *srk);
  auto bary = Wielokaty(r.k, 4, Czarny);
  ASSERT_EQ(bary.size(), 3u);
  // The pair at the midpoint of its members, across the track: two parallel arrows.
  EXPECT_EQ(bary[0].punkty[0], Pix(0.383, -1.963));
  EXPECT_TRUE(MaLinie(r.k, Pix(0.25 + 2.121, 0.25 - 2.121), Pix(0.25 - 2.121, 0.25 + 2.121)));
  EXPECT_TRUE(MaLinie(r.k, Pix(-0.25 + 2.121, -0.25 - 2.121), Pix(-0.25 - 2.121, -0.25 + 2.121)));
  // C and D each alone at their own place.
  EXPECT_EQ(bary[1].punkty[0], Pix(-3 + 0.383, -1.963));
  EXPECT_EQ(bary[2].punkty[0], Pix(3 + 0.383, -1.963));
  EXPECT_EQ(Teksty(r.k), (std::vector<std::string>{"A (+)", "C (+)", "D (+)"}));
  // At 1.0 a right-hand pair moves to the partner's place, a left-hand one stays at its own.
  srk->FWykolejnice[0].Polozenie = 1.0f;
  srk->FWykolejnice[2].Polozenie = 1.0f;
  srk->FWykolejnice[2].Para = 3;
  srk->FWykolejnice[2].Typ = 3;
  srk->FWykolejnice[3].Para = 2;
  r.Rysuj(RysujWykolejnice, *srk);
  bary = Wielokaty(r.k, 4, Czarny);
  ASSERT_EQ(bary.size(), 2u);
  EXPECT_EQ(bary[0].punkty[0], Pix(3 + 1.963, -0.417));
  EXPECT_EQ(bary[1].punkty[0], Pix(-3 + 1.963, 1.183));
  // First arrow of the kind-2 pair at 1.0, from the worked values.
  EXPECT_TRUE(MaLinie(r.k, Pix(3 + 2.371, -2.671), Pix(3 - 1.871, 1.571)));
}

TEST(Wskazniki, KindsOffsetsAndDebugMarkers) {
  auto srk = Silnik({TorProsty(), "sign 0 0.5 0 2 0 0 0", "sign 0 0.5 0 2 8 0 0", "sign 0 0.5 0 -3 2 0 0",
                     "sign 0 0.5 0 0 5 60 0", "sign 0 0.5 0 0 12 1.5 2.25"});
  TRysunek r;
  r.Rysuj(RysujWskazniki, *srk);
  // W4 two units to the right (below on the screen), its post along the track.
  EXPECT_TRUE(MaLinie(r.k, Pix(0, -2), Pix(4.3, -2)));
  EXPECT_EQ(Wielokaty(r.k, 4, Czarny).size(), 1u);
  EXPECT_EQ(Wielokaty(r.k, 12, Bialy).size(), 1u);
  // D1 ignores its offset (the reader stores 0): a white board with a red field on the track.
  ASSERT_EQ(Wielokaty(r.k, 4, Czerwien).size(), 1u);
  EXPECT_EQ(Wielokaty(r.k, 4, Czerwien)[0].punkty[0], Pix(-0.55, 1.1));
  // Markers and labels only in debug drawing.
  EXPECT_EQ(Rodzaju(r.k, R::Linia).size(), 2u);
  EXPECT_TRUE(Teksty(r.k).empty());
  r.Rysuj(RysujWskazniki, *srk, 10, 0, true);
  size_t kropki = 0;
  for (const Op& o : Rodzaju(r.k, R::Linia)) kropki += o.pioro.styl == TStylPiora::Kropki;
  EXPECT_EQ(kropki, 5u + 8u);  // kind 8: five strokes on the track itself; kind 5: eight
  EXPECT_TRUE(MaLinie(r.k, Pix(0, 1.5), Pix(0, -1.5)));
  EXPECT_EQ(Teksty(r.k), (std::vector<std::string>{"[0] p1=0 p2=0", "[1] p1=0 p2=0", "[2] p1=0 p2=0",
                                                   "[3] p1=60 p2=0", "[4] p1=1,5 p2=2,25"}));
  // The label of a sign on heading 0 ends 5 pixels before its anchor.
  const Op t = Rodzaju(r.k, R::Tekst)[0];
  EXPECT_EQ(t.punkty[0].x + 6 * int(t.tekst.size()), Pix(0, -2).x - 5);
  // W5's thick ring follows the zoom: 10 pixels at scale 100.
  auto w5 = Silnik({TorProsty(), "sign 0 0.5 0 0 1 0 0"});
  r.Rysuj(RysujWskazniki, *w5, 100);
  ASSERT_EQ(Rodzaju(r.k, R::Wielokat).size(), 2u);
  EXPECT_EQ(Rodzaju(r.k, R::Wielokat)[1].pioro.szerokosc, 10);
  EXPECT_EQ(Rodzaju(r.k, R::Wielokat)[1].punkty.size(), 17u);
  EXPECT_EQ(r.k.Pioro().szerokosc, 1);
}

TEST(Bramki, FigureAndReach) {
  auto srk = Silnik({"gantry 0 0 0 0 10 3 0", "gantry 40 0 0 1 10 3 0", "gantry 0 0 0 0 10 3 1"});
  TRysunek r;
  r.Rysuj(RysujBramki, *srk);
  // Mast 30 pixels along the heading, beam 100 pixels up the screen from its end.
  EXPECT_TRUE(MaLinie(r.k, {400, 395}, {400, 405}));
  EXPECT_TRUE(MaLinie(r.k, {400, 400}, {430, 400}));
  EXPECT_TRUE(MaLinie(r.k, {430, 400}, {430, 300}));
  // The second gantry (40 units off) has a second mast with its foot: a frame open at its feet.
  EXPECT_TRUE(MaLinie(r.k, {830, 300}, {800, 300}));
  EXPECT_TRUE(MaLinie(r.k, {800, 295}, {800, 305}));
  EXPECT_EQ(Rodzaju(r.k, R::Linia).size(), 3u + 5u);
  EXPECT_TRUE(Teksty(r.k).empty());
  // Zoomed in so far that the view spans 8 units, gantries within 50 units still show.
  r.Rysuj(RysujBramki, *srk, 100, 0, true);
  EXPECT_EQ(Teksty(r.k), (std::vector<std::string>{"[0]", "[1]"}));
  auto daleko = Silnik({"gantry 50 0 0 0 10 3 0"});
  r.Rysuj(RysujBramki, *daleko, 100);
  EXPECT_TRUE(r.k.operacje.empty());
}

TEST(Czujniki, SensorsAndBarriers) {
  auto srk = Silnik({TorProsty(), "track -15 5 -5 5 5 5 15 5 -1 -1 -1 1", "sensor 0 0.5 0 1", "sensor 0 0.5 0 0",
                     "sensor 1 0.5 0 1", "barrier R1 0 0 0 5 8000 0", "barrier R2 0 0 0 -5 8000 0"});
  TRysunek r;
  r.Rysuj(RysujCzujniki, *srk);
  // One visible sensor on layer 0: a triangle to the right of the track.
  auto linie = Rodzaju(r.k, R::Linia);
  ASSERT_EQ(linie.size(), 3u);
  const TPunkt a = Pix(0.7 * std::cos(0.5), -0.7 * std::sin(0.5)), b = Pix(0, -1);
  EXPECT_EQ(linie[0].punkty, (std::vector<TPunkt>{a, b}));
  r.Rysuj(RysujCzujniki, *srk, 10, 0, true);
  EXPECT_EQ(Rodzaju(r.k, R::Linia).size(), 6u);
  EXPECT_EQ(Teksty(r.k), (std::vector<std::string>{"[0]", "[1]"}));
  // A sensor takes the layer of its track, hidden ones included.
  r.Rysuj(RysujCzujniki, *srk, 10, -1, true);
  EXPECT_EQ(Teksty(r.k), std::vector<std::string>{"[2]"});

  // Barriers half way down: the booms at 45 degrees, to the right for a positive length and to
  // the left for a negative one, 2 pixels wide at scale 10.
  srk->FRogatki[0].Polozenie = srk->FRogatki[1].Polozenie = 0.5f;
  r.Rysuj(RysujRogatki, *srk);
  std::vector<Op> ramiona;
  for (const Op& o : Rodzaju(r.k, R::Linia))
    if (o.pioro.szerokosc == 2) ramiona.push_back(o);
  ASSERT_EQ(ramiona.size(), 2u);
  const double d = 5 * std::sin(M_PI / 4);
  EXPECT_EQ(ramiona[0].punkty[1], Pix(1.5 + d, -d));
  EXPECT_EQ(ramiona[1].punkty[1], Pix(1.5 + d, d));
  EXPECT_TRUE(MaLinie(r.k, Pix(0, 0.6), Pix(0, -0.6)));
  EXPECT_TRUE(MaLinie(r.k, Pix(2, -0.6), Pix(2, 0.6)));
  // Raised: along the heading.
  srk->FRogatki[0].Polozenie = 0;
  r.Rysuj(RysujRogatki, *srk);
  EXPECT_EQ(Rodzaju(r.k, R::Linia)[4].punkty[1], Pix(6.5, 0));
  // Labels from scale 5.0, behind the barrier: heading 0 centres them w/2 + 5 to the left.
  EXPECT_EQ(Rodzaju(r.k, R::Tekst)[0].punkty[0], (TPunkt{400 - 12 - 5, 394}));
  r.Rysuj(RysujRogatki, *srk, 5.0);
  EXPECT_EQ(Teksty(r.k).size(), 2u);
  r.Rysuj(RysujRogatki, *srk, 4.9);
  EXPECT_TRUE(Teksty(r.k).empty());
}

TEST(Urzadzenia, ATrackIndexOutsideTheTableDrawsNothing) {
  // Every device standing on a track that does not exist is skipped, in every layer.
  auto srk = Silnik({TorProsty(), "sign 99 0.5 0 0 0 0 0", "sensor 99 0.5 0 1", "derailer W 99 0.5 0 2 0 0 2000 -1",
                     "signalm S 99 0.5 0 0 0 3 7 0", "signall L 99 0.5 0 0 0 2 zpcpb-pw 100",
                     "signall Z 0 0.5 0 0 1 4 zp 100"});
  ASSERT_EQ(srk->FSygnalySw.size(), 2u);
  srk->FSygnalySw[1].PredkoscObrazu = 0;
  TRysunek r;
  for (FRysuj f : {RysujWskazniki, RysujCzujniki, RysujWykolejnice})
    for (int l = -10; l <= 10; ++l) {
      r.Rysuj(f, *srk, 10, l, true);
      EXPECT_TRUE(r.k.operacje.empty()) << l;
    }
  // The attached signal Z names the signal on the missing track as its parent: it stands at the
  // origin of the world, like a position on no track.
  TKanwaZapisujaca k(800, 800);
  TWidokPlanu w(k, 0, 0, 10, 0, true);
  for (int l = -10; l <= 10; ++l) {
    RysujSemafory(w, *srk, l);
    RysujSygnalySw(w, *srk, l);
  }
  EXPECT_EQ(Teksty(k), std::vector<std::string>{"Z [1] p1=1 p2=100 sign=0"});
}

}  // namespace
}  // namespace lumo::testy
