#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "planview/Kolory.h"
#include "planview/Plan.h"
#include "planview/Uklady.h"
#include "planview/Widok.h"
#include "platform/Liczby.h"

namespace lumo {
namespace {

using R = TKanwaZapisujaca::TRodzaj;
using namespace testy;

std::vector<const TKanwaZapisujaca::TOperacja*> Ops(const TKanwaZapisujaca& k, R r) {
  std::vector<const TKanwaZapisujaca::TOperacja*> w;
  for (auto& o : k.operacje)
    if (o.rodzaj == r) w.push_back(&o);
  return w;
}

std::vector<std::string> Teksty(const TKanwaZapisujaca& k) {
  std::vector<std::string> w;
  for (auto* o : Ops(k, R::Tekst)) w.push_back(o->tekst);
  return w;
}

bool MaTekst(const TKanwaZapisujaca& k, const std::string& t) {
  auto w = Teksty(k);
  return std::find(w.begin(), w.end(), t) != w.end();
}

TEST(RysujPlanTory, ChordsGrowWithTheRootOfTheScaleAndAreCapped) {
  TSRK srk;
  DodajTor(srk, 0, 0, 100, 0);
  // Scale 5: Ceil(Sqrt(5) x 100 x 0.04) = 9 chords, the whole track inside the picture.
  TKanwaZapisujaca k(800, 100);
  RysujPlan(srk, k, 50, 0, 5);
  auto linie = Ops(k, R::Linia);
  ASSERT_EQ(linie.size(), 9u);
  EXPECT_EQ(linie.front()->punkty[0], (TPunkt{150, 50}));
  EXPECT_EQ(linie.back()->punkty[1], (TPunkt{650, 50}));
  for (auto* l : linie) EXPECT_EQ(l->pioro.kolor, KoloryPlanu::Czarny);
  // Scale 200: the count is capped at 10 per 25 units, 40 chords of 2.5 units (500 pixels). The
  // picture shows x = 40..60: exactly the eight chords between, each 500 pixels.
  TKanwaZapisujaca k2(4000, 100);
  RysujPlan(srk, k2, 50, 0, 200);
  linie = Ops(k2, R::Linia);
  ASSERT_EQ(linie.size(), 8u);
  for (size_t i = 0; i < linie.size(); ++i) {
    EXPECT_EQ(linie[i]->punkty[0].x, int(500 * i));
    EXPECT_EQ(linie[i]->punkty[1].x, int(500 * (i + 1)));
  }
}

TEST(RysujPlanTory, TrackColourByFlagOrByCircuitInDebugMode) {
  TSRK srk;
  DodajTor(srk, 0, 0, 10, 0, 0, 0, false);  // circuit 0, drawn grey
  DodajTor(srk, 0, 5, 10, 5, 0, -1, true);  // no circuit, drawn black
  srk.FIzolacje[0].Osie = 3;                // occupied
  TKanwaZapisujaca k(400, 300);
  RysujPlan(srk, k, 5, 0, 5);
  auto linie = Ops(k, R::Linia);
  ASSERT_FALSE(linie.empty());
  EXPECT_EQ(linie.front()->pioro.kolor, KoloryPlanu::SzaryToru);  // whatever its occupancy
  EXPECT_EQ(linie.back()->pioro.kolor, KoloryPlanu::Czarny);
  srk.Debugmode = true;
  k.Wyczysc();
  RysujPlan(srk, k, 5, 0, 5);
  linie = Ops(k, R::Linia);
  EXPECT_EQ(linie.front()->pioro.kolor, KoloryPlanu::Czerwien);  // occupied circuit
  EXPECT_EQ(linie.back()->pioro.kolor, KoloryPlanu::Szary);      // no circuit
  EXPECT_TRUE(MaTekst(k, "[0] [OT 0 3] "));
  EXPECT_TRUE(MaTekst(k, "[1] [OT -1 0] "));
  EXPECT_EQ(Ops(k, R::Prostokat).size(), 8u);  // ends and control points of both tracks
}

TEST(RysujPlanTory, SwitchBranchesFollowTheBladesAndTheLabelShowsThePosition) {
  TSRK srk;
  DodajZwrotnice(srk, "12", 0, 0);
  TKanwaZapisujaca k(800, 400);
  // Plus: branch A starts at the common point, branch B 2/15 of a unit aside (to the right of
  // the heading, screen y down): at s = 15, 2 pixels.
  RysujPlan(srk, k, 10, 0, 15);
  auto linie = Ops(k, R::Linia);
  ASSERT_GE(linie.size(), 2u);
  EXPECT_EQ(linie[0]->punkty[0], (TPunkt{250, 200}));
  const size_t n = linie.size() / 2;
  EXPECT_EQ(linie[n]->punkty[0], (TPunkt{250, 202}));
  EXPECT_TRUE(MaTekst(k, "12 (+)"));
  // Half way: both pushed aside by 1/15 of a unit at the toe; " (...)".
  srk.FZwrotnice[0].Polozenie = 0.5f;
  k.Wyczysc();
  RysujPlan(srk, k, 10, 0, 15);
  linie = Ops(k, R::Linia);
  EXPECT_EQ(linie[0]->punkty[0], (TPunkt{250, 199}));
  EXPECT_EQ(linie[n]->punkty[0], (TPunkt{250, 201}));
  EXPECT_TRUE(MaTekst(k, "12 (...)"));
  srk.FZwrotnice[0].Polozenie = 1.0f;
  k.Wyczysc();
  RysujPlan(srk, k, 10, 0, 5);
  EXPECT_TRUE(MaTekst(k, "12 (-)"));
  auto t = Ops(k, R::Tekst);
  ASSERT_EQ(t.size(), 1u);
  EXPECT_TRUE(t[0]->pedzel.pelny);
  EXPECT_EQ(t[0]->pedzel.kolor, KoloryPlanu::Bialy);
  // Below scale 5 the label goes, unless in debug mode.
  k.Wyczysc();
  RysujPlan(srk, k, 10, 0, 4.9f);
  EXPECT_TRUE(Ops(k, R::Tekst).empty());
  srk.Debugmode = true;
  k.Wyczysc();
  RysujPlan(srk, k, 10, 0, 4.9f);
  EXPECT_TRUE(MaTekst(k, "[0] [OT -1] 12 (-)"));
}

TEST(RysujPlanTory, ClampMarkAndSwitchCulling) {
  TSRK srk;
  DodajZwrotnice(srk, "3", 0, 0);
  srk.FZwrotnice[0].Spona = true;
  TKanwaZapisujaca k(200, 200);
  RysujPlan(srk, k, 0, 0, 10);
  auto linie = Ops(k, R::Linia);
  ASSERT_FALSE(linie.empty());
  // Branch B lies to the right (mirrored); in plus the mark runs 1 unit along, from 0.4 right
  // of the heading (screen down) to 0.2 left of it.
  auto* znak = linie.back();
  EXPECT_EQ(znak->pioro.kolor, KoloryPlanu::Czerwien);
  EXPECT_EQ(znak->punkty[0], (TPunkt{110, 104}));
  EXPECT_EQ(znak->punkty[1], (TPunkt{110, 98}));
  // A switch exactly R(20) from the centre is not drawn (200 px / s 10 = 20).
  k.Wyczysc();
  RysujPlan(srk, k, 20, 0, 10);
  EXPECT_TRUE(k.operacje.size() == 1u);  // the background only
  k.Wyczysc();
  RysujPlan(srk, k, 19.9f, 0, 10);
  EXPECT_GT(k.operacje.size(), 1u);
}

TEST(RysujPlanWarstwy, HiddenLayersOnlyInDebugModeAndFirst) {
  TSRK srk;
  DodajTor(srk, 0, 0, 10, 0, 0);
  DodajTor(srk, 0, 5, 10, 5, -1);
  srk.FMaxWarstwa = 0;
  TKanwaZapisujaca k(400, 300);
  RysujPlan(srk, k, 5, 0, 5);
  for (auto* l : Ops(k, R::Linia)) EXPECT_EQ(l->punkty[0].y, 150);  // only the track at y = 0
  srk.Debugmode = true;
  k.Wyczysc();
  RysujPlan(srk, k, 5, 0, 5);
  auto linie = Ops(k, R::Linia);
  ASSERT_FALSE(linie.empty());
  EXPECT_EQ(linie.front()->punkty[0].y, 125);  // layer -1 first
  EXPECT_EQ(linie.back()->punkty[0].y, 150);
  // A layer above FMaxWarstwa is never drawn.
  srk.Debugmode = false;
  srk.FTory[1].Warstwa = 1;
  k.Wyczysc();
  RysujPlan(srk, k, 5, 0, 5);
  for (auto* l : Ops(k, R::Linia)) EXPECT_EQ(l->punkty[0].y, 150);
  // The background is white and the first thing painted.
  EXPECT_EQ(k.operacje.front().rodzaj, R::WypelnijProstokat);
  EXPECT_EQ(k.operacje.front().pedzel.kolor, KoloryPlanu::Bialy);
}

TEST(RysujPlanDekoracje, PolygonPenWidthsAndCirclesWithoutCulling) {
  TSRK srk;
  for (float szer : {-1.0f, 0.0f, 0.5f}) {
    TPolygon p;
    p.Punkty = {{0, 0}, {4, 0}, {4, 4}};
    p.KolorPiora = 0x112233;
    p.KolorPedzla = 0x445566;
    p.Szerokosc = szer;
    p.MinX = 0, p.MinY = 0, p.MaxX = 4, p.MaxY = 4;
    srk.FWielokaty.push_back(p);
  }
  TCircle c;
  c.X = 5000, c.Y = 0, c.Promien = 2, c.Szerokosc = 0;
  srk.FOkregi.push_back(c);
  TKanwaZapisujaca k(200, 200);
  RysujPlan(srk, k, 0, 0, 5);
  auto w = Ops(k, R::Wielokat);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0]->pioro.styl, TStylPiora::Brak);
  EXPECT_EQ(w[1]->pioro.szerokosc, 1);
  EXPECT_EQ(w[2]->pioro.szerokosc, 2);  // Round(2.5) = 2, half to even
  EXPECT_EQ(w[2]->pioro.kolor, 0x112233u);
  EXPECT_EQ(w[2]->pedzel.kolor, 0x445566u);
  EXPECT_EQ(w[0]->punkty[2], (TPunkt{120, 80}));
  // A circle far outside the view is still handed to the canvas.
  EXPECT_EQ(Ops(k, R::Elipsa).size(), 1u);
  // Afterwards a solid pen of width 1.
  EXPECT_EQ(k.Pioro().styl, TStylPiora::Ciagly);
  EXPECT_EQ(k.Pioro().szerokosc, 1);
}

TEST(RysujPlanDekoracje, ThinLinesOnlyFromScale38Over13) {
  TSRK srk;
  TPolyline l;
  l.Punkty = {{0, 0}, {10, 0}};
  l.Szerokosc = -1;
  l.MaxX = 10;
  srk.FLamane.push_back(l);
  TBezier b;
  b.X0 = 0, b.Y0 = 2, b.X1 = 3, b.Y1 = 2, b.X2 = 7, b.Y2 = 2, b.X3 = 10, b.Y3 = 2;
  b.Szerokosc = -1;
  b.Dlugosc = 10;
  b.MinY = 2, b.MaxX = 10, b.MaxY = 2;
  srk.FBeziery.push_back(b);
  TKanwaZapisujaca k(400, 300);
  RysujPlan(srk, k, 5, 0, 2.9f);
  EXPECT_TRUE(Ops(k, R::Lamana).empty());
  EXPECT_TRUE(Ops(k, R::Linia).empty());
  k.Wyczysc();
  RysujPlan(srk, k, 5, 0, 3.0f);
  EXPECT_EQ(Ops(k, R::Lamana).size(), 1u);
  // Bezier chords: Ceil(Min(Sqrt(3), 10) x 10 x 0.08) = 2.
  EXPECT_EQ(Ops(k, R::Linia).size(), 2u);
}

TEST(RysujPlanDekoracje, DashedPolylineCarriesItsPatternAcrossCorners) {
  TSRK srk;
  TPolyline l;
  l.Punkty = {{0, 0}, {1.5f, 0}, {3, 0}};
  l.DlugoscKreski = 1;
  l.Faza = 0;
  l.MaxX = 3;
  srk.FLamane.push_back(l);
  TKanwaZapisujaca k(400, 100);
  RysujPlan(srk, k, 1.5f, 0, 20);  // x = 0 at pixel 170
  std::vector<std::pair<int, int>> kreski;
  for (auto* o : Ops(k, R::Linia)) kreski.push_back({o->punkty[0].x, o->punkty[1].x});
  // A dash of 1 and a gap of 0.5 on the first piece; the second starts with the other 0.5 of the
  // gap, then a dash of 1.
  EXPECT_EQ(kreski, (std::vector<std::pair<int, int>>{{170, 190}, {210, 230}}));
}

TEST(RysujPlanDekoracje, TextScaleTestAnchorAndRestoredFont) {
  TSRK srk;
  TText t;
  t.Tekst = "Dworzec";  // 7 characters: 42 pixels on the recording canvas
  t.X = 0, t.Y = 0, t.Rozmiar = 10, t.Kotwica = 1, t.Czcionka = "Times", t.Kolor = 0x0000FF, t.Styl = 1;
  srk.FTeksty.push_back(t);
  TKanwaZapisujaca k(400, 300);
  RysujPlan(srk, k, 0, 0, 4.9f);  // needs s >= 90 / 10 - 4 = 5
  EXPECT_TRUE(Ops(k, R::Tekst).empty());
  RysujPlan(srk, k, 0, 0, 5.0f);
  auto tx = Ops(k, R::Tekst);
  ASSERT_EQ(tx.size(), 1u);
  EXPECT_EQ(tx[0]->punkty[0], (TPunkt{200 - 42, 150 - 6}));  // ends at its point
  EXPECT_TRUE(tx[0]->tloPrzezroczyste);
  EXPECT_EQ(tx[0]->czcionka.nazwa, "Times");
  EXPECT_EQ(tx[0]->czcionka.rozmiar, 10);
  EXPECT_TRUE(tx[0]->czcionka.pogrubiona);
  EXPECT_EQ(k.Czcionka().nazwa, "Arial");
  EXPECT_EQ(k.Czcionka().rozmiar, 8);
  EXPECT_FALSE(k.Czcionka().pogrubiona);
  EXPECT_TRUE(k.Pedzel().pelny);
  // A size below 5 counts as 5 in the scale test (bound 14) and keeps its own font size.
  srk.FTeksty[0].Rozmiar = 2;
  srk.FTeksty[0].Kotwica = 0;
  k.Wyczysc();
  RysujPlan(srk, k, 0, 0, 13.9f);
  EXPECT_TRUE(Ops(k, R::Tekst).empty());
  RysujPlan(srk, k, 0, 0, 14);
  tx = Ops(k, R::Tekst);
  ASSERT_EQ(tx.size(), 1u);
  EXPECT_EQ(tx[0]->czcionka.rozmiar, 2);
  EXPECT_EQ(tx[0]->punkty[0].x, 200 - 21);  // centred
}

TEST(RysujPlanSklady, BodyCouplingsAndDerailedColours) {
  TSRK srk;
  DodajSklad(srk, "A", 0, 0, {{1, 0}});
  TKanwaZapisujaca k(200, 200);
  RysujPlan(srk, k, 0, 0, 10);
  auto w = Ops(k, R::Wielokat);
  ASSERT_EQ(w.size(), 1u);
  // A one-axle train is a 5 x 3 box around its axle.
  EXPECT_EQ(w[0]->punkty, (std::vector<TPunkt>{{125, 115}, {100, 115}, {75, 115}, {75, 85}, {100, 85}, {125, 85}}));
  EXPECT_EQ(w[0]->pioro.kolor, KoloryPlanu::Czarny);
  EXPECT_EQ(w[0]->pedzel.kolor, KoloryPlanu::Pudlo);

  TSRK srk2;
  const int n = DodajSklad(srk2, "B", 10, 0, {{2, 1}, {2, 0}});
  srk2.FSklady[n].Wykolejony = true;
  srk2.FSklady[n].CzasyOdprzegu[0] = 500;
  TKanwaZapisujaca k2(400, 200);
  RysujPlan(srk2, k2, 0, 0, 4);
  w = Ops(k2, R::Wielokat);
  ASSERT_EQ(w.size(), 1u);
  EXPECT_EQ(w[0]->punkty.size(), 2u * 4 + 4);
  EXPECT_EQ(w[0]->pioro.kolor, KoloryPlanu::Czerwien);
  auto l = Ops(k2, R::Linia);
  ASSERT_EQ(l.size(), 1u);  // one coupling, across between axles 1 and 2 (x = 2.5)
  EXPECT_EQ(l[0]->pioro.kolor, KoloryPlanu::JasnaCzerwien);
  EXPECT_EQ(l[0]->punkty[0], (TPunkt{210, 94}));
  EXPECT_EQ(l[0]->punkty[1], (TPunkt{210, 106}));
  EXPECT_FALSE(MaTekst(k2, "rozłączanie..."));  // only above scale 4
  k2.Wyczysc();
  RysujPlan(srk2, k2, 0, 0, 4.01f);
  EXPECT_TRUE(MaTekst(k2, "rozłączanie..."));
}

TEST(RysujPlanSklady, HeadAndTailLamps) {
  TSRK srk;
  const int n = DodajSklad(srk, "L", 0, 0, {{4, 1}, {4, 0}});
  TTrain& s = srk.FSklady[n];
  s.CzasAktywnosci = 10000;
  s.RampaGotowosci = -3000;  // driven
  s.RampaKierunku = 3000;
  TKanwaZapisujaca k(600, 200);
  auto lampy = [&] {
    k.Wyczysc();
    RysujPlan(srk, k, -15, 0, 10);
    std::vector<std::pair<TKolor, TPunkt>> w;
    for (auto* e : Ops(k, R::Elipsa)) w.push_back({e->pedzel.kolor, e->punkty[0]});
    return w;
  };
  // Locomotive ahead, wagon behind: the wagon at the rear keeps the red pair.
  auto w = lampy();
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[0].first, KoloryPlanu::LampaBiala);
  EXPECT_EQ(w[2].first, KoloryPlanu::Czerwien);
  EXPECT_EQ(w[3].first, KoloryPlanu::Czerwien);
  // FR at (2.5, 0.75) from the first axle: screen (300 + 150 + 25, 100 + 7.5) less s/3.
  EXPECT_EQ(w[0].second, (TPunkt{Round32(475 - 10 / 3.0), Round32(108 - 10 / 3.0)}));
  // The fourth order flag turns the front left lamp red.
  s.BezUwagiW5 = 1;
  w = lampy();
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[1].first, KoloryPlanu::Czerwien);
  s.BezUwagiW5 = 0;
  // Running towards the last axle, with the wagon leading: the wagon shows no white pair.
  s.RampaKierunku = -3000;
  w = lampy();
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].first, KoloryPlanu::Czerwien);
  // A train of wagons only, or one not active long enough, shows none.
  s.CzasAktywnosci = 9000;
  EXPECT_TRUE(lampy().empty());
  s.CzasAktywnosci = 10000;
  s.Stan = 1;
  EXPECT_TRUE(lampy().empty());
  // A resting driver: white at the cab ends only, here the tagged first vehicle.
  s.Stan = 2;
  s.RampaGotowosci = 3000;
  s.RampaKierunku = 3000;
  s.RodzajePojazdow = {1, 1};
  s.Pojazdy[0] = "EU07[1k]";
  s.Pojazdy[1] = "EU07";
  w = lampy();
  ASSERT_EQ(w.size(), 2u);  // FR (tag) and RR (|D| > 1000)
  EXPECT_EQ(w[0].first, KoloryPlanu::LampaBiala);
}

TEST(RysujPlanSklady, LabelsByScale) {
  TSRK srk;
  const int n = DodajSklad(srk, "12345", 0, 0, {{2, 1}, {2, 0}});
  srk.FSklady[n].Pojazdy = {"EU07-123[vm=120]|3;1;2;3", "Wagon[1k]"};
  TKanwaZapisujaca k(400, 300);
  RysujPlan(srk, k, -7.5f, 0, 1);
  EXPECT_TRUE(Ops(k, R::Tekst).empty());
  k.Wyczysc();
  RysujPlan(srk, k, -7.5f, 0, 3);
  EXPECT_EQ(Teksty(k), (std::vector<std::string>{"12345"}));
  k.Wyczysc();
  RysujPlan(srk, k, -7.5f, 0, 4);
  EXPECT_EQ(Teksty(k), (std::vector<std::string>{"EU07-123", "Wagon", "12345"}));
  // The train label stands above axle Floor(High / 2) = 1: (x = -5), 1.5 s + 14 pixels up.
  auto tx = Ops(k, R::Tekst);
  EXPECT_EQ(tx[2]->punkty[0], (TPunkt{200 + 10 - 15, 150 - 6 - 14}));
  srk.Debugmode = true;
  k.Wyczysc();
  RysujPlan(srk, k, -7.5f, 0, 1);
  auto t = Teksty(k);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0], "[0] EU07-123[vm=120]|3;1;2;3 typ=NE");
  EXPECT_EQ(t[1], "[1] Wagon[1k] typ=W");
  EXPECT_EQ(t[2].rfind("[0] 12345 mode=2 v=0 km=-100 tryb=P", 0), 0u) << t[2];
}

TEST(RysujPlanSklady, FarTrainsAreSkippedByBothEnds) {
  TSRK srk;
  // First axle 2000 units away, last 1000: drawn (bound 1500 for a small picture at s >= 1).
  TTrain s;
  s.Nazwa = "D";
  for (float x : {2000.0f, 1000.0f}) {
    TOs os;
    os.X = x;
    s.Osie.push_back(os);
  }
  s.Pojazdy = {"x"};
  s.OsiePojazdow = {2};
  s.RodzajePojazdow = {0};
  srk.FSklady.push_back(s);
  TKanwaZapisujaca k(100, 100);
  RysujPlan(srk, k, 0, 0, 1);
  EXPECT_EQ(Ops(k, R::Wielokat).size(), 1u);
  srk.FSklady[0].Osie[1].X = 1500;
  k.Wyczysc();
  RysujPlan(srk, k, 0, 0, 1);
  EXPECT_TRUE(Ops(k, R::Wielokat).empty());
  // A train without axles (layer -1) has nothing to draw, also in debug mode; vehicle tables
  // longer than the axles do not reach past them.
  srk.FSklady[0].Osie.clear();
  DodajSklad(srk, "E", 0, 0, {{2, 1}});
  srk.FSklady[1].Pojazdy = {"a", "b", "c"};
  srk.FSklady[1].OsiePojazdow = {1, 4, 4};
  srk.FSklady[1].RodzajePojazdow = {1, 0, 0};
  srk.FSklady[1].CzasyOdprzegu = {-1, 1};
  srk.Debugmode = true;
  k.Wyczysc();
  RysujPlan(srk, k, 0, 0, 10);
  EXPECT_EQ(Ops(k, R::Wielokat).size(), 1u);
  EXPECT_EQ(Ops(k, R::Linia).size(), 1u);  // the one coupling that has axles on both sides
}

}  // namespace
}  // namespace lumo
