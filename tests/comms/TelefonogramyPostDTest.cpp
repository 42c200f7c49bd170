// The phone box's reply buttons on the keeper's line: the sentence each gives and what the keeper
// takes from it, with the line's own arguments.
#include <gtest/gtest.h>

#include <string>

#include "comms/TelefonogramyPostD.h"
#include "platform/Losowanie.h"
#include "posts/TPostD.h"

namespace lumo {
namespace {

// Presses the phone box's reply buttons against a level-crossing keeper's post: a press fills the
// button's fields, TelefonogramDlaPostD turns them into a telegram, and PrzyjmijTelefonogramD lets
// the post take it. The tests then read the telegram and the post's train lists, events and
// repeat-back entries. Presses within a test share one post, so what one leaves behind is seen by
// the next; a new test starts with a new post.
class TelefonogramyD : public ::testing::Test {
 protected:
  void SetUp() override {
    UstalLosowanie(11);
    post.SetTory("1,2");
    post.SetRogatkiL("4,5");
    post.SetRogatkiP("2,3");
    post.SetSygnD("4,5,6,7");
  }
  void TearDown() override { ZwolnijLosowanie(); }
  // A press with its sentence said as the phrase code, then taken by the keeper.
  TTelefonogramD Nacisnij(int kod, const std::string& numer, const std::string& tor, float minuty = 0,
                          bool bezPowtTel = false) {
    TPolaPrzyciskuD p;
    p.Kod = kod;
    p.Numer = numer;
    p.Tor = tor;
    p.Czas = "10:20";
    p.MinutyNaprzod = minuty;
    // The telegram's code in angle brackets stands in for the spoken sentence, so a repeat-back
    // entry such as "<odj>" shows which telegram left it, whatever the wording.
    const TTelefonogramD t = TelefonogramDlaPostD(ArgumentyPosterunkuSKP, p);
    PrzyjmijTelefonogramD(post, ArgumentyPosterunkuSKP, p, t, "<" + t.Kod + ">", bezPowtTel);
    return t;
  }
  bool Zdarzenie(int32_t rodzaj) const {
    for (const TZdarzenieD& z : post.FZdarzenia)
      if (z.Rodzaj == rodzaj) return true;
    return false;
  }
  TPostD post;
};

// Nacisnij hands over the telegram even when Dziala is false, so the empty lists also show that
// the receiving side ignores such a telegram.
TEST_F(TelefonogramyD, ButtonsNeedingPermissionsDoNothingOnTheKeepersLine) {
  for (int kod : {2, 3, 4, 5, 8, 10, 11, 14, 15, 16, 17}) {
    const TTelefonogramD t = Nacisnij(kod, "12345", "1");
    EXPECT_FALSE(t.Dziala) << kod;
  }
  EXPECT_TRUE(post.FZdarzenia.empty());
  EXPECT_TRUE(post.FZatrzymane.empty());
}

TEST_F(TelefonogramyD, ArrivalIsAnnouncedAsEnteringAndListedFromTheOtherSide) {
  const TTelefonogramD t = Nacisnij(7, "12345", "1", 5);
  EXPECT_EQ(t.Kod, "wjedzie");
  EXPECT_EQ(t.Numer, "12345");
  EXPECT_EQ(t.Tor, "1");
  EXPECT_EQ(t.Czas, "10:20");
  ASSERT_EQ(post.FListaN.size(), 1u);
  EXPECT_EQ(post.FListaN[0].Tor, 0);
  // Five minutes ahead, kept in milliseconds: 5 * 60000 = 300000.
  EXPECT_EQ(post.FListaN[0].CzasDojazdu, 300000);
  EXPECT_TRUE(post.FListaP.empty());
  ASSERT_EQ(post.FPowtTel.size(), 1u);
  EXPECT_EQ(post.FPowtTel[0].Klucz, "<wjedzie>");
  EXPECT_EQ(post.FPowtTel[0].Znacznik, "prz12345");
}

TEST_F(TelefonogramyD, DepartureListsTheTrainForPAndHeldWithdrawsItsRepeat) {
  EXPECT_EQ(Nacisnij(6, "AB12", "2", 3).Kod, "odj");
  ASSERT_EQ(post.FListaP.size(), 1u);
  // The marker is a prefix joined to the number in lower case, so "AB12" gives "odjab12".
  EXPECT_EQ(post.FPowtTel[0].Znacznik, "odjab12");
  const TTelefonogramD t = Nacisnij(9, "AB12", "");
  EXPECT_EQ(t.Kod, "zatrz");
  EXPECT_TRUE(post.FListaP.empty());
  // One entry, not two: the departure's repeat is withdrawn as the held message adds its own.
  ASSERT_EQ(post.FPowtTel.size(), 1u);
  EXPECT_EQ(post.FPowtTel[0].Klucz, "<zatrz>");
}

TEST_F(TelefonogramyD, WithoutRepeatsOnlyANumberIsRegistered) {
  Nacisnij(6, "777", "1", 1, true);
  ASSERT_EQ(post.FPowtTel.size(), 1u);
  EXPECT_EQ(post.FPowtTel[0].Klucz, "777");
  // "ex77" is not a plain number, so nothing is added and the size stays at 1 from the press
  // before.
  Nacisnij(7, "ex77", "1", 1, true);
  EXPECT_EQ(post.FPowtTel.size(), 1u);
}

TEST_F(TelefonogramyD, TelephoneAnnouncementOnAnEndOfTrainTrackIsEndOfTrainReporting) {
  struct {
    const char* tor;
    const char* kod;
    bool kierunek;
    int32_t rodzaj;
  } const przypadki[] = {
      {"1", "wskp", false, ZdSKPToru},
      {"", "wskp", false, ZdSKP},
      {"3", "wtzp", true, ZdTelJakiTor},
  };
  for (const auto& c : przypadki) {
    // Zdarzenie searches the whole list, so events of an earlier row must go first or they could
    // satisfy this one.
    post.FZdarzenia.clear();
    const TTelefonogramD t = Nacisnij(12, "", c.tor);
    EXPECT_EQ(t.Kod, c.kod) << c.tor;
    EXPECT_EQ(t.Kierunek, c.kierunek) << c.tor;
    EXPECT_TRUE(t.CzyscPowod) << c.tor;
    EXPECT_TRUE(Zdarzenie(c.rodzaj)) << c.tor;
  }
  EXPECT_EQ(Nacisnij(13, "", "2").Kod, "oskp");
}

TEST_F(TelefonogramyD, CloseWithoutATrackWorksTheCrossing) {
  struct {
    const char* numer;
    const char* wNumerze;
    int32_t lpoc;
  } const przypadki[] = {
      {"manewr3", "3", 3},   // three shunting runs
      {"manewr", "", 10000},  // the box took "manewr 3" apart: closed by order, no count
      {"", "", 10000},
      {"MANEWRx", "x", 10000},  // a count that is no number
  };
  for (const auto& c : przypadki) {
    // Each row gets its own post, because the crossing's count would otherwise carry over to the
    // next row.
    TPostD d;
    d.SetRogatkiP("2,3");
    TPolaPrzyciskuD p;
    p.Kod = 18;
    p.Numer = c.numer;
    const TTelefonogramD t = TelefonogramDlaPostD(ArgumentyPosterunkuSKP, p);
    EXPECT_EQ(t.Kod, "zmkp") << c.numer;
    EXPECT_EQ(t.Numer, c.wNumerze) << c.numer;
    PrzyjmijTelefonogramD(d, ArgumentyPosterunkuSKP, p, t, "x", false);
    EXPECT_EQ(d.FLPoc[0], c.lpoc) << c.numer;
    EXPECT_TRUE(d.FPowtTel.empty()) << c.numer;
  }
  // The loop closed other posts, not this one; it is closed here so that opening has a count to
  // bring back to 0.
  post.ZamknijPrzejazd();
  EXPECT_EQ(Nacisnij(19, "", "").Kod, "otwp");
  EXPECT_EQ(post.FLPoc[0], 0);
  // With a track, the buttons close and open the track.
  const TTelefonogramD t = Nacisnij(18, "", "2", 0);
  EXPECT_EQ(t.Kod, "zmk");
  EXPECT_TRUE(t.Kierunek);
  EXPECT_TRUE(Zdarzenie(ZdZMK));
  EXPECT_EQ(Nacisnij(19, "", "2").Kod, "ozmk");
}

}  // namespace
}  // namespace lumo
