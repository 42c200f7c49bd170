// The line blocks' debug views on the recording canvas (6 pixels per character).
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Canvas.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"

namespace lumo {
namespace {

using Rodzaj = TKanwaZapisujaca::TRodzaj;
constexpr TKolor Czerwien = KolorRGB(255, 0, 0);

// Finds the first text operation at or after index od whose text is exactly t, or gives null. Both
// ends draw the same labels, so callers reach the second by searching again from one past the
// first. The pointer leads into k.operacje and may dangle once more is drawn on k.
const TKanwaZapisujaca::TOperacja* Tekst(const TKanwaZapisujaca& k, const std::string& t, size_t od = 0) {
  for (size_t i = od; i < k.operacje.size(); ++i)
    if (k.operacje[i].rodzaj == Rodzaj::Tekst && k.operacje[i].tekst == t) return &k.operacje[i];
  return nullptr;
}

// The arrow drawn just before a relay's label: its shaft, pointing up or down.
const TKanwaZapisujaca::TOperacja* TrzonPrzed(const TKanwaZapisujaca& k, const TKanwaZapisujaca::TOperacja* etykieta) {
  // The label must point into this canvas's own list, since its index is its distance from the
  // first element. The shaft lies three operations back: a label at 9 gives 6, and one below 3
  // gives null.
  const size_t i = static_cast<size_t>(etykieta - k.operacje.data());
  return i >= 3 ? &k.operacje[i - 3] : nullptr;
}

TEST(PanelBlokady, HeaderCentresAndRightAlignsTheCaptions) {
  TBLC b;
  TKanwaZapisujaca k;
  b.RysujStan(k, "TF", "1W", "TW");
  const auto* n1 = Tekst(k, "TF");
  const auto* n2 = Tekst(k, "1W");
  const auto* n3 = Tekst(k, "TW");
  ASSERT_TRUE(n1 && n2 && n3);
  EXPECT_EQ(n1->punkty[0], (TPunkt{5, 5}));
  // At 6 pixels a character "1W" is 12 wide, so 94 + 6 puts its centre at 100. "TW" from 183 ends
  // at 195, mirroring the left margin of 5.
  EXPECT_EQ(n2->punkty[0], (TPunkt{94, 5}));
  EXPECT_EQ(n3->punkty[0], (TPunkt{183, 5}));
  EXPECT_TRUE(n1->czcionka.pogrubiona && n2->czcionka.pogrubiona && n3->czcionka.pogrubiona);
  EXPECT_FALSE(k.Czcionka().pogrubiona);
  EXPECT_EQ(k.Pioro().kolor, 0u);
}

TEST(PanelBlokady, BLCDialsFollowThePositions) {
  TBLC b;
  b.Poz[1] = -0.5f;
  TKanwaZapisujaca k;
  b.RysujStan(k, "TF", "1W", "TW");
  EXPECT_EQ(k.Ile(Rodzaj::Elipsa), 6u);
  // The dial arrows: their shafts start at x - 3, standing 10 pixels higher at rest at 1.0.
  auto strzalka = [&](int x) -> int {
    // Only a vertical line counts, with both ends at x - 3. As y grows downwards, the expected
    // starts are 37 for 0.0, 32 for -0.5 and 27 for 1.0.
    for (const auto& o : k.operacje)
      if (o.rodzaj == Rodzaj::Linia && o.punkty[0].x == x - 3 && o.punkty[1].x == x - 3) return o.punkty[0].y;
    // No expected height equals this, so a missing arrow fails the comparison.
    return -1000;
  };
  EXPECT_EQ(strzalka(10), 30 + 5 - 10 + 2) << "Po[1] at 1.0";
  EXPECT_EQ(strzalka(35), 30 + 5 - 5 + 2) << "Poz[1] halfway";
  EXPECT_EQ(strzalka(60), 30 + 5 + 2) << "Ko[1] at 0.0";
  for (const char* e : {"Po", "Poz", "Ko"}) {
    const auto* t1 = Tekst(k, e);
    ASSERT_TRUE(t1);
    EXPECT_NE(Tekst(k, e, static_cast<size_t>(t1 - k.operacje.data()) + 1), nullptr) << e;
  }
}

TEST(PanelBlokady, RelaysPickedUpAreRedAndPointUp) {
  TBLC b;
  b.W[2] = 1;
  TKanwaZapisujaca k;
  b.RysujStan(k, "TF", "1W", "TW");
  // "W" of end 1 dropped, of end 2 picked up; "Pwl" idle is shown picked up.
  const auto* w1 = Tekst(k, "W");
  ASSERT_TRUE(w1);
  const auto* w2 = Tekst(k, "W", static_cast<size_t>(w1 - k.operacje.data()) + 1);
  ASSERT_TRUE(w2);
  EXPECT_EQ(w1->punkty[0], (TPunkt{45, 85}));
  EXPECT_EQ(w1->czcionka.kolor, 0u);
  // A shaft from 87 to 95 points down for the dropped relay, and the picked-up one below runs from
  // 95 to 87. Both stand 5 pixels left of their label.
  EXPECT_EQ(TrzonPrzed(k, w1)->punkty[0], (TPunkt{40, 87}));
  EXPECT_EQ(TrzonPrzed(k, w1)->punkty[1], (TPunkt{40, 95}));
  EXPECT_EQ(w2->punkty[0], (TPunkt{160, 85}));
  EXPECT_EQ(w2->czcionka.kolor, Czerwien);
  EXPECT_EQ(TrzonPrzed(k, w2)->pioro.kolor, Czerwien);
  EXPECT_EQ(TrzonPrzed(k, w2)->punkty[0], (TPunkt{155, 95}));
  EXPECT_EQ(TrzonPrzed(k, w2)->punkty[1], (TPunkt{155, 87}));
  EXPECT_EQ(Tekst(k, "Pwl")->czcionka.kolor, Czerwien);
  EXPECT_EQ(k.Pioro().kolor, 0u);
  EXPECT_EQ(k.Czcionka().kolor, 0u);
}

TEST(PanelBlokady, EapRelaysAtTheirPlaces) {
  TEap e;
  // The two relays show their values in opposite senses: Dp is red while untouched and black once
  // set to 1, while Zp is red when set to 100.
  e.Dp[2] = 1;
  e.Zp[1] = 100;
  TKanwaZapisujaca k;
  e.RysujStan(k, "TF", "2L", "Wi");
  size_t etykiety = 0;
  for (const auto& o : k.operacje)
    if (o.rodzaj == Rodzaj::Tekst) ++etykiety;
  EXPECT_EQ(etykiety, 3u + 28u);
  const auto* dp1 = Tekst(k, "Dp");
  ASSERT_TRUE(dp1);
  const auto* dp2 = Tekst(k, "Dp", static_cast<size_t>(dp1 - k.operacje.data()) + 1);
  ASSERT_TRUE(dp2);
  EXPECT_EQ(dp1->punkty[0], (TPunkt{15, 40}));
  EXPECT_EQ(dp1->czcionka.kolor, Czerwien) << "the Dp relay stands while nothing is given";
  EXPECT_EQ(dp2->punkty[0], (TPunkt{115, 40}));
  EXPECT_EQ(dp2->czcionka.kolor, 0u);
  const auto* zp1 = Tekst(k, "Zp");
  EXPECT_EQ(zp1->punkty[0], (TPunkt{75, 55}));
  EXPECT_EQ(zp1->czcionka.kolor, Czerwien);
}

}  // namespace
}  // namespace lumo
