// The post's tracks, its queries to the host and the precedence check of its departures.
#include "posts/PostRTestowy.h"

namespace lumo {
namespace {

using namespace testy;

using PostRTory = PostRTest;

TEST_F(PostRTory, BuiltInDescriptionsGiveTheirSlots) {
  TPostR w;
  w.UstawTory("1,0,-1,0,2");
  ASSERT_EQ(w.FTorySzlaku.size(), 1u);
  const TTor& t = w.FTorySzlaku[0];
  EXPECT_TRUE(t.Uzyty);
  EXPECT_EQ(t.Nazwa, "1");
  EXPECT_EQ(t.Lods, -1);
  EXPECT_TRUE(t.LodsZero);
  EXPECT_FALSE(t.Kw);
  EXPECT_FALSE(t.Kn);
  EXPECT_TRUE(t.Bl);
  EXPECT_FALSE(t.TZP);

  TPostR z;
  z.UstawTory("1,2,0,1,4;2,1,0,2,4");
  ASSERT_EQ(z.FTorySzlaku.size(), 3u);
  EXPECT_FALSE(z.FTorySzlaku[0].Uzyty);
  EXPECT_EQ(z.FTorySzlaku[2].Nazwa, "1");
  EXPECT_EQ(z.FTorySzlaku[2].Lods, 1);
  EXPECT_TRUE(z.FTorySzlaku[2].LodsZero);
  EXPECT_TRUE(z.FTorySzlaku[2].Kw);
  EXPECT_TRUE(z.FTorySzlaku[1].Kn);
  EXPECT_TRUE(z.FTorySzlaku[1].Rodzaj456);
  EXPECT_TRUE(z.FTorySzlaku[1].Rodzaj14);
  EXPECT_EQ(z.NazwaToru(1), "2");
  EXPECT_EQ(z.NazwaToru(0), "");
  EXPECT_EQ(z.NazwaToru(7), "");
}

TEST_F(PostRTory, KindCodesGiveTheirFlags) {
  struct {
    const char* kod;
    bool bl, r36, r456, r14;
  } przypadki[] = {{"0", false, false, false, false}, {"1", true, false, false, true},
                   {"2", true, false, false, false},  {"3", true, true, false, false},
                   {"4", true, false, true, true},    {"5", true, false, true, false},
                   {"6", true, true, true, false}};
  for (const auto& p : przypadki) {
    TPostR post;
    post.UstawTory(std::string("1,0,2,0,") + p.kod);
    const TTor& t = post.FTorySzlaku[0];
    EXPECT_EQ(t.Bl, p.bl) << p.kod;
    EXPECT_EQ(t.TZP, !p.bl) << p.kod;
    EXPECT_EQ(t.Rodzaj36, p.r36) << p.kod;
    EXPECT_EQ(t.Rodzaj456, p.r456) << p.kod;
    EXPECT_EQ(t.Rodzaj14, p.r14) << p.kod;
    EXPECT_FALSE(t.LodsZero) << p.kod;
  }
}

TEST_F(PostRTory, EmptyNegativeAndRepeatedEntries) {
  TPostR p;
  p.UstawTory("");
  EXPECT_TRUE(p.FTorySzlaku.empty());
  p.Krok(0.01);  // no track: nothing to step, nothing to break
  // A negative slot names no boundary and is left out; a later entry for a slot replaces it.
  p.UstawTory("x,-1,1,1,1;1,0,1,1,1;2,0,3,2,0");
  ASSERT_EQ(p.FTorySzlaku.size(), 1u);
  EXPECT_EQ(p.FTorySzlaku[0].Nazwa, "2");
  EXPECT_EQ(p.FTorySzlaku[0].Lods, 3);
  EXPECT_TRUE(p.FTorySzlaku[0].Kn);
  EXPECT_TRUE(p.FTorySzlaku[0].TZP);
}

TEST_F(PostRTory, UnreadableEntryStopsAfterTheTracksBeforeIt) {
  for (const char* zly : {"1,0,1,1,1;2,x,1,1,1", "1,0,1,1,1;2,1,1,1", "1,0,1,1,1;2,1,a,1,1",
                          "1,0,1,1,1;2,100000000,1,1,1"}) {
    TPostR p;
    EXPECT_THROW(p.UstawTory(zly), TBladToru) << zly;
    ASSERT_EQ(p.FTorySzlaku.size(), 1u) << zly;
    EXPECT_EQ(p.FTorySzlaku[0].Nazwa, "1") << zly;
  }
}

TEST_F(PostRTory, UnassignedQueriesGiveTheirDefaults) {
  TPostR p;
  p.UstawTory("1,0,1,1,1");
  EXPECT_FALSE(p.SprMW(0));
  EXPECT_FALSE(p.SprMO(0));
  EXPECT_FALSE(p.SprOP(0));
  EXPECT_TRUE(p.SprMK(0));
  EXPECT_FALSE(p.SprSZ(0, 10000));
}

TEST_F(PostRTory, SZAnswersOnlyAfterTenSecondsWithoutABreak) {
  TPostR p;
  p.UstawTory("1,0,1,1,1");
  bool zajety = true;
  p.OnSprSZ = [&](TPostR*, int32_t) { return zajety; };
  for (int i = 1; i <= 33; ++i) ASSERT_FALSE(p.SprSZ(0, 300)) << i;
  EXPECT_TRUE(p.SprSZ(0, 300));
  EXPECT_EQ(p.FTorySzlaku[0].LicznikSZ, 10000);
  zajety = false;
  EXPECT_FALSE(p.SprSZ(0, 300));
  zajety = true;
  for (int i = 1; i <= 33; ++i) ASSERT_FALSE(p.SprSZ(0, 300)) << i;
  EXPECT_TRUE(p.SprSZ(0, 300));
}

TEST_F(PostRTory, HigherCategoryDueSoonGoesFirstUnlessThePostIsFull) {
  TPostR p;
  p.UstawTory("1,0,1,1,1");
  p.CzasPrzej = 5;
  p.Pojemnosc = 3;
  TPoc wazny;
  wazny.Kategoria = 4;
  wazny.ListaTorow = {0};
  // Due 5 minutes after the train asking (at 1 minute): not more than CzasPrzej + 1 later.
  wazny.Licznik = -6 * 60000;
  p.FOczekujace.push_back(wazny);
  EXPECT_FALSE(p.MoznaPuscic(0, 3, -60000));
  // Due 7 minutes later: the lower one may go ahead.
  p.FOczekujace[0].Licznik = -8 * 60000;
  EXPECT_TRUE(p.MoznaPuscic(0, 3, -60000));
  // A train of category 4 or more is never held back; a train marked for removal holds nobody.
  p.FOczekujace[0].Licznik = -6 * 60000;
  EXPECT_TRUE(p.MoznaPuscic(0, 4, -60000));
  p.FOczekujace[0].PoPolnocy = true;
  EXPECT_TRUE(p.MoznaPuscic(0, 3, -60000));
  // The same train already on the track holds too; a full post lets anything go.
  p.FOczekujace.clear();
  wazny.Licznik = -6 * 60000;
  p.FTorySzlaku[0].Pociagi = {wazny};
  EXPECT_FALSE(p.MoznaPuscic(0, 3, -60000));
  p.FTorySzlaku[0].Pociagi.push_back(TPoc{});
  p.FTorySzlaku[0].Pociagi.push_back(TPoc{});
  EXPECT_TRUE(p.MoznaPuscic(0, 3, -60000));
}

TEST_F(PostRTory, NormalisedTextHasNoBlanksOrTabs) {
  EXPECT_EQ(TPostR::NormalizujTekst(" 12 3\t45 "), "12345");
}

}  // namespace
}  // namespace lumo
