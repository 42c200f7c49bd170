// The host's neighbouring posts: their properties, levels, timetable lines, log and steps.
#include <gtest/gtest.h>

#include "Stanowisko.h"
#include "engine/TSRK.h"
#include "posts/TPostR.h"

namespace lumo {
namespace {

TEST_F(Stanowisko, FourPostsWithTheirPropertiesSteppedInTheirSection) {
  Ustawienia("[Ustawienia]\r\nOpoznienia=10\r\nRuchDod=0\r\n");
  TStacja& s = Utworz();
  const auto p = s.Posterunki();
  EXPECT_EQ(p[0], s.Wilamowice.get());
  EXPECT_EQ(p[1], s.VEZUZU.get());
  EXPECT_EQ(p[2], s.TestowoW.get());
  EXPECT_EQ(p[3], s.TestowoZ.get());
  EXPECT_EQ(s.Wilamowice->Tory(), "1,3,1,2,1;2,4,1,1,2");
  EXPECT_EQ(s.Wilamowice->CzasPrzej, 15);
  EXPECT_EQ(s.Wilamowice->Pojemnosc, 6);
  EXPECT_EQ(s.VEZUZU->Tory(), "1,5,0,0,0");
  EXPECT_EQ(s.VEZUZU->CzasPrzej, 10);
  EXPECT_EQ(s.VEZUZU->Pojemnosc, 10);
  EXPECT_EQ(s.TestowoW->Tory(), "1,0,-1,0,2");
  EXPECT_EQ(s.TestowoW->Pojemnosc, 3);
  EXPECT_EQ(s.TestowoZ->Tory(), "1,2,0,1,4;2,1,0,2,4");
  EXPECT_EQ(s.TestowoZ->Pojemnosc, 5);
  for (TPostR* q : p) {
    EXPECT_EQ(q->WyprzZPoz, 2);
    EXPECT_FALSE(q->ZZPoz || q->ZZPozT);
    EXPECT_EQ(q->PrOp, 400);  // from the delay level
    EXPECT_EQ(q->PrDod, 0);   // from the extra-traffic level
    // The line queries are answered by the station, except at the siding post, which has no block.
    EXPECT_EQ(static_cast<bool>(q->OnSprMO), q != s.VEZUZU.get());
  }
  s.UstawOpoznienia(5);
  for (TPostR* q : p) EXPECT_EQ(q->PrOp, 100);

  // Each post gets the lines of its code; a train of each leaves the waiting list in time.
  std::vector<std::string> kody;
  s.WczytajRozkladyPosterunkow([&](const std::string& kod) {
    kody.push_back(kod);
    return std::vector<std::string>{"1 0 1-7 00:30 60 100 0 0 -3 0 " + kod + "1 3 none 0 0 A none none none"};
  });
  EXPECT_EQ(kody, (std::vector<std::string>{"wi", "tm", "tw", "tz"}));
  // The posts follow the engine's clock; their lines log under their own categories.
  s.TrackBar1.UstawPozycje(9);
  for (int i = 0; i < 1200; ++i) Tick();
  EXPECT_NEAR(s.TestowoZ->FOstatniCzas, s.SRK1->Czas(), 1e-12);
  for (const char* w : {"[Wilamowice] Dodano wi1 do listy FOdjazd", "[TM] Dodano tm1", "[TW] Dodano tw1",
                        "[TZ] Dodano tz1"})
    EXPECT_TRUE(WLogu(w)) << w;
}

TEST_F(Stanowisko, UnreadableTimetableLineOfAPostReachesTheCaller) {
  TStacja& s = Utworz();
  EXPECT_THROW(s.WczytajRozkladyPosterunkow([](const std::string&) {
    return std::vector<std::string>{"1 0 1-7 xx:30 60 100 0 0 -3 0 111 3 none 0 0 A none none none"};
  }),
               TBladRozkladuPosterunku);
}

}  // namespace
}  // namespace lumo
