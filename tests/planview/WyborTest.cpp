#include <gtest/gtest.h>

#include "planview/Uklady.h"
#include "planview/Wybor.h"

namespace lumo {
namespace {

using namespace testy;

TEST(ZnajdzElement, SwitchBoundIsStrictAndTiesGoToTheHigherIndex) {
  TSRK srk;
  DodajZwrotnice(srk, "1", 0, 0);
  EXPECT_EQ(ZnajdzElement(srk, 5, 0).Zwrotnica, -1);  // exactly 5.0 away
  EXPECT_EQ(ZnajdzElement(srk, 4.99f, 0).Zwrotnica, 0);
  DodajZwrotnice(srk, "2", 6, 0);
  // Both 3 units from the point: the higher index is examined first and kept.
  EXPECT_EQ(ZnajdzElement(srk, 3, 0).Zwrotnica, 1);
  EXPECT_EQ(ZnajdzElement(srk, 2.9f, 0).Zwrotnica, 0);
  EXPECT_EQ(ZnajdzElement(srk, 100, 100).Zwrotnica, -1);
}

TEST(ZnajdzElement, CoupledPairAnswersItsLowerIndex) {
  TSRK srk;
  DodajZwrotnice(srk, "1", 0, 0, 2);
  DodajZwrotnice(srk, "x", 50, 0);
  DodajZwrotnice(srk, "2", 4, 0, 0);
  // The higher member is nearer, the pair is answered by the lower one.
  EXPECT_EQ(ZnajdzElement(srk, 4, 0).Zwrotnica, 0);
  EXPECT_EQ(ZnajdzElement(srk, 50, 0).Zwrotnica, 1);
  // Derailers follow the same rule.
  DodajTor(srk, 0, 10, 20, 10);
  for (float t : {0.25f, 0.75f}) {
    TWykolejnica w;
    w.Tor = 0;
    w.T = t;
    srk.FWykolejnice.push_back(w);
  }
  srk.FWykolejnice[1].Para = 0;
  srk.FWykolejnice[0].Para = 1;
  EXPECT_EQ(ZnajdzElement(srk, 15, 10).Wykolejnica, 0);
  EXPECT_EQ(ZnajdzElement(srk, 5, 10).Wykolejnica, 0);
}

TEST(ZnajdzElement, SignalsOnTheirTrackOnAGantryOrAttached) {
  TSRK srk;
  DodajTor(srk, 0, 0, 100, 0);
  TBramka g;
  g.X = 50, g.Y = 0, g.Kat = 0, g.Dlugosc = 10, g.Szerokosc = -8;
  srk.FBramki.push_back(g);
  TSygnalKs ks;
  ks.T = 0.2f, ks.Przesuniecie = 3;  // 3 units right of the track at x = 20
  srk.FSygnalyKs.push_back(ks);
  ks.Typ = 104, ks.Bramka = 0, ks.Przesuniecie = 2;  // on the gantry: (60, -2)
  srk.FSygnalyKs.push_back(ks);
  EXPECT_EQ(ZnajdzElement(srk, 20, -3).SygnalKs, 0);
  EXPECT_EQ(ZnajdzElement(srk, 60, -2).SygnalKs, 1);
  EXPECT_EQ(ZnajdzElement(srk, 60, 4).SygnalKs, -1);
  TSygnalSw sw;
  sw.T = 0.8f, sw.Przesuniecie = -2;  // at (80, 2)
  srk.FSygnalySw.push_back(sw);
  sw.Typ = 14, sw.Bramka = 0, sw.Przesuniecie = 1;  // attached to signal 0: its point
  srk.FSygnalySw.push_back(sw);
  sw.Typ = 16, sw.Bramka = 7;  // names no gantry: never picked
  srk.FSygnalySw.push_back(sw);
  EXPECT_EQ(ZnajdzElement(srk, 80, 2).SygnalSw, 0);  // first to last: the first of equals wins
  srk.FSygnalySw[0].Przesuniecie = 0;
  EXPECT_EQ(ZnajdzElement(srk, 80, 0).SygnalSw, 0);
  srk.FSygnalySw[1].Przesuniecie = 0;
  EXPECT_EQ(ZnajdzElement(srk, 80, 0.1f).SygnalSw, 0);
  TSygnalizacjaDrogowa sd;
  sd.X = 30, sd.Y = 30;
  srk.FSygnalizacjeDrogowe.push_back(sd);
  TRogatka rg;
  rg.X = 31, rg.Y = 30;
  srk.FRogatki.push_back(rg);
  const TWybor w = ZnajdzElement(srk, 30.5f, 30);
  EXPECT_EQ(w.SygnalDrogowy, 0);
  EXPECT_EQ(w.Rogatka, 0);
}

TEST(ZnajdzElement, TrainGapAndEnd) {
  TSRK srk;
  // Two trains whose ends meet: B's last axle stands 4 units in front of A's first.
  DodajSklad(srk, "A", 0, 0, {{2, 1}, {2, 0}});  // axles 0, -5, -10, -15
  DodajSklad(srk, "B", 19, 0, {{4, 1}});         // axles 19, 14, 9, 4
  // Between vehicles of A (x = -7.5): train A, gap before vehicle 1, no end.
  TWybor w = ZnajdzElement(srk, -7.5f, 0.5f);
  EXPECT_EQ(w.Sklad, 0);
  EXPECT_EQ(w.Odstep, 1);
  EXPECT_EQ(w.Koniec, -1);
  // Between the trains (x = 2): both qualify, the last one is answered; its last end meets A.
  w = ZnajdzElement(srk, 2, 0);
  EXPECT_EQ(w.Sklad, 1);
  EXPECT_EQ(w.Koniec, 1);
  EXPECT_EQ(w.Odstep, -1);
  // Far from trains.
  w = ZnajdzElement(srk, 0, 10);
  EXPECT_EQ(w.Sklad, -1);
  EXPECT_EQ(w.Odstep, -1);
  EXPECT_EQ(w.Koniec, -1);
}

TEST(ZnajdzElement, TrackSamplingAndClampedPosition) {
  TSRK srk;
  DodajTor(srk, 0, 0, 10, 0);
  TWybor w = ZnajdzElement(srk, 2.53f, 1);
  EXPECT_EQ(w.Tor, 0);
  EXPECT_FLOAT_EQ(w.T, 0.25f);  // ten samples a unit: t = 0.25 is the nearest
  w = ZnajdzElement(srk, 0, 1);
  EXPECT_FLOAT_EQ(w.T, 0.0001f);
  EXPECT_EQ(ZnajdzElement(srk, 5, 1.5f).Tor, -1);  // the bound is strict
  // A track of 0.25 units is sampled at t = 0, 0.5 and 1 only (Round(2.5) = 2).
  TSRK krotki;
  DodajTor(krotki, 0, 0, 0.25f, 0);
  w = ZnajdzElement(krotki, 0.1f, 0.2f);
  EXPECT_FLOAT_EQ(w.T, 0.5f);
  // A track shorter than 0.05 still samples its two ends.
  TSRK bardzoKrotki;
  DodajTor(bardzoKrotki, 0, 0, 0.04f, 0);
  w = ZnajdzElement(bardzoKrotki, 0.04f, 0.1f);
  EXPECT_EQ(w.Tor, 0);
  EXPECT_FLOAT_EQ(w.T, 0.9999f);
}

TEST(ZnakiD1, PlacingRemovingAndPicking) {
  TSRK srk;
  DodajTor(srk, 0, 0, 100, 0);
  TWskaznik w4;
  w4.Rodzaj = 0, w4.T = 0.5f;
  srk.FWskazniki.push_back(w4);  // a layout sign at x = 50
  for (float t : {0.1f, 0.2f, 0.3f}) PostawD1(srk, 0, t);
  ASSERT_EQ(srk.FWskazniki.size(), 4u);
  EXPECT_EQ(srk.FWskazniki[1].Rodzaj, 2);
  EXPECT_EQ(srk.FWskazniki[1].Nazwa, "");
  EXPECT_EQ(srk.FWskazniki[1].Kod, 0);
  EXPECT_FLOAT_EQ(srk.FWskazniki[2].T, 0.2f);
  EXPECT_EQ(ZnajdzElement(srk, 20, 0).Wskaznik, 2);
  EXPECT_EQ(ZnajdzElement(srk, 50, 0).Wskaznik, -1);  // a layout sign is never picked
  // Removing the first placed sign: the last takes its index.
  UsunD1(srk, 1);
  ASSERT_EQ(srk.FWskazniki.size(), 3u);
  EXPECT_FLOAT_EQ(srk.FWskazniki[1].T, 0.3f);
  // Layout signs and indices outside the table are left alone.
  UsunD1(srk, 0);
  UsunD1(srk, 7);
  UsunD1(srk, -1);
  EXPECT_EQ(srk.FWskazniki.size(), 3u);
  // No sign is placed on a track that does not exist.
  PostawD1(srk, 5, 0.5f);
  PostawD1(srk, -1, 0.5f);
  EXPECT_EQ(srk.FWskazniki.size(), 3u);
  TSRK pusty;
  UsunD1(pusty, 0);
  EXPECT_TRUE(pusty.FWskazniki.empty());
}

}  // namespace
}  // namespace lumo
