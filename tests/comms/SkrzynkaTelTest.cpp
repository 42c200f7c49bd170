// The phone box: its field checks, the prepared press and the telephonograms it hands the post.
#include <gtest/gtest.h>

#include "comms/FrazyRadiowe.h"
#include "comms/SkrzynkaTel.h"
#include "comms/TelefonogramyPostD.h"
#include "comms/Telefon.h"
#include "platform/Czas.h"
#include "platform/Losowanie.h"
#include "posts/PostRPosterunki.h"
#include "posts/TPostD.h"
#include "posts/TPostR.h"
#include "tests/comms/CichaStacjaTelefonu.h"

namespace lumo {
namespace {

class TStacjaSkrzynki : public testy::TCichaStacjaTelefonu {
 public:
  bool PotwTel() override { return potwTel; }
  TPostR* PostLinii(int linia) override { return linia == 9 ? &wi : nullptr; }
  TPostD* PostDLinii(int linia) override { return linia == 3 ? &skp : nullptr; }
  // Line 9 with the crossing kilometres `kmWi` when given.
  const TArgumentyLinii* Argumenty(int linia) override {
    // The qualified call skips virtual dispatch; a plain Argumenty(linia) would call this override
    // again without end.
    const TArgumentyLinii* a = IStacjaSkrzynki::Argumenty(linia);
    if (linia != 9 || !kmWi) return a;
    argWi = *a;
    argWi.Km = kmWi;
    return &argWi;
  }
  TPostR wi;
  TPostD skp;
  bool potwTel = true;
  const char* kmWi = nullptr;
  TArgumentyLinii argWi{};
};

class SkrzynkaTelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Fixed random numbers make the posts' answers repeatable; TearDown releases them so that
    // later tests are not affected.
    UstalLosowanie(3);
    UstawPosterunek(st.wi, PosterunkiStacji[0]);  // Wilamowice
    box.OnPotwierdz = [this](const std::string& t) {
      potwierdzane.push_back(t);
      return zgoda;
    };
    // Wilamowice is on the line, talking.
    tel.KolejkujTel(9, "Wi", "Wilamowice.", "", "", false, true, false);
    tel.PulpitTelWcisn(PierwszyKlawiszLinii + 9);
    box.PrzyciskTel(0);
    box.OdswiezGodzine();
  }
  void TearDown() override { ZwolnijLosowanie(); }
  // Drops the eight characters of "[10:00] " from the bold part: "[10:00] TF:" and " Koniec." give
  // "TF: Koniec.". The last log line must be a spoken one, because a shorter bold part makes
  // substr throw.
  std::string Ostatnie() const { return tel.Rozmowy.back().Pogrubione.substr(8) + tel.Rozmowy.back().Tekst; }
  // Both the kind and the exact delay in milliseconds must match; an event of the right kind at
  // another time does not count.
  bool WKolejce(int32_t rodzaj, int32_t opoznienie) const {
    for (const TZdarzenie& z : st.wi.FZdarzenia)
      if (z.Rodzaj == rodzaj && z.Opoznienie == opoznienie) return true;
    return false;
  }

  // The station is declared before the telephone and the box because both are built from it, and
  // members are constructed in declaration order.
  TStacjaSkrzynki st;
  TTelefon tel{st};
  TSkrzynkaTel box{tel, st};
  std::vector<std::string> potwierdzane;
  bool zgoda = true;
};

TEST(ParsujNumerTelTest, NumbersAndTracks) {
  // Each text is judged twice, as a train number and as a track. "2a" is a track only and "Tlk12"
  // a number only. A space is refused in "12 34" and "abc 3" but accepted after "manewr".
  const struct {
    const char* tekst;
    bool numer, tor;
  } tabela[] = {
      {"12345", true, true}, {"Tlk12", true, false}, {"2a", false, true}, {"manewr 3", true, false},
      {"abc 3", false, false}, {"", false, false}, {"12 34", false, false}, {"Łk1", true, false},
  };
  for (const auto& t : tabela) {
    EXPECT_EQ(TSkrzynkaTel::ParsujNumerTel(t.tekst, false), t.numer) << t.tekst;
    EXPECT_EQ(TSkrzynkaTel::ParsujNumerTel(t.tekst, true), t.tor) << t.tekst;
  }
}

TEST_F(SkrzynkaTelTest, AnswerThenEndTheCall) {
  EXPECT_TRUE(tel.LinieTel[9].Rozmowa);
  EXPECT_TRUE(tel.PrzyciskKoniec);
  EXPECT_STREQ(tel.NapisPrzycisku0(), "Koniec");
  EXPECT_EQ(box.Edit2, "10:00");  // the time field follows the clock
  st.wi.RozpocznijRozmowe();
  // The same code 0 that answered the call in SetUp now ends it, since the line is already in
  // conversation.
  box.PrzyciskTel(0);
  EXPECT_EQ(Ostatnie(), "TF: Koniec.");
  EXPECT_GT(st.wi.FKoniec, 0);  // the post hangs up shortly
}

TEST_F(SkrzynkaTelTest, PermissionRegisteredForTheRepeatBack) {
  // The blank and the tab around the number must be trimmed, or they would show up in the expected
  // sentence.
  tel.Edit1.Tekst = " 12345\t";
  box.PrzyciskTel(4);
  EXPECT_EQ(Ostatnie(), "TF: Dla pociągu 12345 droga jest wolna.");
  EXPECT_EQ(potwierdzane, std::vector<std::string>{"Dla pociągu 12345 droga jest wolna."});
  EXPECT_EQ(st.wi.TekstPowtTel(), "|Dla pociągu 12345 droga jest wolna.");
  // The delay is taken from the last event itself, so this pins the kind of event and leaves its
  // time open.
  EXPECT_TRUE(WKolejce(4, st.wi.FZdarzenia.back().Opoznienie));  // it knows no such train
}

TEST_F(SkrzynkaTelTest, CancelledTelephonogramChangesNothing) {
  zgoda = false;
  tel.Edit1.Tekst = "12345";
  box.Edit4 = "1";
  const size_t wiersze = tel.Rozmowy.size();
  box.PrzyciskTel(6);
  // The refusal has to come before the box logs, queues or clears anything, so the log length, the
  // track field and the post are all compared.
  EXPECT_EQ(tel.Rozmowy.size(), wiersze);
  EXPECT_EQ(box.Edit4, "1");
  EXPECT_TRUE(st.wi.FPowtTel.empty());
  EXPECT_TRUE(st.wi.FZdarzenia.empty());
}

TEST_F(SkrzynkaTelTest, ShuntingRunsAndTheTrackField) {
  tel.Edit1.Tekst = "manewr";
  box.Edit4 = "2";
  box.PrzyciskTel(4);
  EXPECT_EQ(Ostatnie(), "TF: Dla manewrów na tor szlakowy numer 2 droga jest wolna.");
  EXPECT_EQ(box.Edit4, "");
  // A number and a track: the track stays for a permission of a train.
  tel.Edit1.Tekst = "12345";
  box.Edit4 = "2";
  box.PrzyciskTel(4);
  EXPECT_EQ(box.Edit4, "2");
}

TEST_F(SkrzynkaTelTest, MinutesAheadFromTheTimeField) {
  st.wi.FTorySzlaku[3].Bl = true;
  // The clock stands at 10:00, so 10:05 is five minutes ahead: 5 * 60000 = 300000 ms of delay for
  // the queued event.
  box.Edit2 = "10:05";
  box.Edit4 = "1";
  box.PrzyciskTel(12);  // telephone announcement of trains, in five minutes
  EXPECT_EQ(Ostatnie(),
            "TF: O 10:05 wprowadzam telefoniczne zapowiadanie pociągów po torze numer 1 od Davorov Evuzadove do "
            "Wilamowic.");
  EXPECT_TRUE(WKolejce(17, 5 * 60000));
  st.wi.FZdarzenia.clear();
  box.Edit2 = "9:00";  // past: at once
  // Filled again so that the second press has the same track whatever the first one left in the
  // field.
  box.Edit4 = "1";
  box.PrzyciskTel(12);
  // 9:00 is an hour behind the clock; the delay becomes 1 ms and not a negative number.
  EXPECT_TRUE(WKolejce(17, 1));
}

TEST_F(SkrzynkaTelTest, TwoLinesInDoNothing) {
  tel.PulpitTelWcisn(PierwszyKlawiszLinii + 5);
  tel.Edit1 = {"12345", false, true};
  const size_t wiersze = tel.Rozmowy.size();
  box.PrzyciskTel(4);
  EXPECT_EQ(tel.Rozmowy.size(), wiersze);
  EXPECT_TRUE(tel.Edit1.Zmieniony);
}

TEST_F(SkrzynkaTelTest, RunToAKilometreRemembered) {
  // The answer "3" takes the place of the dots, which makes "kilometra 3 i z powrotem".
  box.OnJazdaDo = [](const std::string& propozycja) {
    EXPECT_EQ(propozycja, "kilometra ... i z powrotem");
    return std::string("3");
  };
  tel.Edit1.Tekst = "777";
  box.PrzyciskTel(3);
  EXPECT_EQ(Ostatnie(), "TF: Czy droga dla pociągu 777 do kilometra 3 i z powrotem jest wolna?");
  ASSERT_EQ(box.KmPowrotu.size(), 1u);
  box.PrzyciskTel(6);
  EXPECT_EQ(Ostatnie(), "TF: Pociąg 777 odjeżdża o godzinie 10:00 do kilometra 3 i z powrotem.");
  // 10800000 ms is three hours. The step below uses up exactly that time, and the entry must go
  // when nothing is left.
  EXPECT_EQ(box.KmPowrotu[0].Czas, 10800000);
  box.KrokKmPowrotu(10800000);
  EXPECT_TRUE(box.KmPowrotu.empty());
}

// "Usterka SSP" and its "Odwołaj" on a line with one crossing kilometre, or several to choose from.
TEST_F(SkrzynkaTelTest, SspKilometreChosenWhenTheLineHasSeveral) {
  // With one kilometre no dialog opens. "2,5;7,1" offers two and the answer is an index: 1 picks
  // "7,1", and -1 sends nothing. "2,5;" also offers an empty second item, and choosing it sends
  // nothing either.
  const struct {
    int kod;
    const char* km;
    int wybor;                         // what the choice dialog answers
    std::vector<std::string> oferta;   // what it offered; empty: not shown
    const char* przejazd;              // the crossing text the post got; nullptr: nothing sent
    size_t potwierdzen;                // with confirmation of telephonograms switched off
  } tabela[] = {
      {16, "1,044", 0, {}, "1,044 1,044 -20", 0},
      {16, "2,5;7,1", 1, {"2,5", "7,1"}, "7,1 7,1 -20", 1},
      {16, "2,5;7,1", 0, {"2,5", "7,1"}, "2,5 2,5 -20", 1},
      {17, "2,5;7,1", 1, {"2,5", "7,1"}, "7,1 7,1 -20", 1},
      {16, "2,5;7,1", -1, {"2,5", "7,1"}, nullptr, 0},
      {16, "2,5;", 1, {"2,5", ""}, nullptr, 0},
  };
  // With the general confirmation off, the counts show that a kilometre picked in the dialog still
  // brings one question, while a line with a single kilometre brings none.
  st.potwTel = false;
  for (const auto& t : tabela) {
    const std::string opis = std::to_string(t.kod) + " " + t.km + " " + std::to_string(t.wybor);
    st.kmWi = t.km;
    std::vector<std::string> oferta;
    // The callback refers to this pass's oferta and row, so it is set anew before each press.
    box.OnWyborKmSSP = [&](const std::vector<std::string>& km) {
      oferta = km;
      return t.wybor;
    };
    potwierdzane.clear();
    st.wi.FOgrSSP.clear();
    // A withdrawal needs something to withdraw: the entry is put in beforehand, so the empty list
    // checked below proves that the press removed it.
    if (t.kod == 17 && t.przejazd) st.wi.FOgrSSP.push_back({t.przejazd, ""});
    // Log and events pile up over the rows, so the sizes are taken right before the press.
    const size_t wiersze = tel.Rozmowy.size(), zdarzenia = st.wi.FZdarzenia.size();
    box.PrzyciskTel(t.kod);
    EXPECT_EQ(oferta, t.oferta) << opis;
    EXPECT_EQ(potwierdzane.size(), t.potwierdzen) << opis;
    if (!t.przejazd) {
      EXPECT_EQ(tel.Rozmowy.size(), wiersze) << opis;
      EXPECT_EQ(st.wi.FZdarzenia.size(), zdarzenia) << opis;
      EXPECT_TRUE(st.wi.FOgrSSP.empty()) << opis;
      continue;
    }
    // The kilometre is the part before the first space: "7,1 7,1 -20" gives "7,1".
    const std::string km = std::string(t.przejazd).substr(0, std::string(t.przejazd).find(' '));
    EXPECT_NE(Ostatnie().find("w kilometrze " + km), std::string::npos) << opis << ": " << Ostatnie();
    if (t.potwierdzen) {
      EXPECT_EQ("TF: " + potwierdzane.back(), Ostatnie()) << opis;
    }
    if (t.kod == 16) {
      ASSERT_EQ(st.wi.FOgrSSP.size(), 1u) << opis;
      EXPECT_EQ(st.wi.FOgrSSP[0].Przejazd, t.przejazd) << opis;
    } else {
      EXPECT_TRUE(st.wi.FOgrSSP.empty()) << opis;  // withdrawn
    }
  }
}

// Line 3, the crossing keeper: Wilamowice is switched out and the keeper's call answered.
class SkrzynkaTelDroznikTest : public SkrzynkaTelTest {
 protected:
  void SetUp() override {
    SkrzynkaTelTest::SetUp();
    st.skp.SetTory("1,2");
    st.skp.NumGl = 0;
    tel.PulpitTelWcisn(PierwszyKlawiszLinii + 9);
    tel.KolejkujTel(3, "SKPTW", "Posterunek SKP.", "", "", false, true, false);
    tel.PulpitTelWcisn(PierwszyKlawiszLinii + 3);
    box.PrzyciskTel(0);
    potwierdzane.clear();
  }
  // Fills the fields, presses one button and returns how many lines the telephone log gained: 0
  // when nothing was said, 1 for one sentence.
  size_t Nacisnij(int kod, const std::string& numer, const std::string& tor) {
    tel.Edit1.Tekst = numer;
    box.Edit2 = "10:20";
    // Marks the time as typed by hand; the sentences are expected to carry 10:20 and not the
    // clock's 10:00.
    box.Edit2Zmieniony = true;
    box.Edit4 = tor;
    const size_t przed = tel.Rozmowy.size();
    box.PrzyciskTel(kod);
    return tel.Rozmowy.size() - przed;
  }
};

TEST_F(SkrzynkaTelDroznikTest, PermissionButtonsDoNothingOnTheKeepersLine) {
  // Without an open conversation the zeros below would prove nothing about the buttons.
  ASSERT_TRUE(tel.LinieTel[3].Rozmowa);
  for (int kod : {4, 8, 14, 15, 2, 5, 10, 16}) {
    EXPECT_EQ(Nacisnij(kod, "12345", "1"), 0u) << kod;
    EXPECT_EQ(box.Edit4, "1") << kod;
  }
  EXPECT_TRUE(potwierdzane.empty());
  EXPECT_TRUE(st.skp.FListaN.empty());
  EXPECT_TRUE(st.skp.FListaP.empty());
  EXPECT_TRUE(st.skp.FZdarzenia.empty());
}

TEST_F(SkrzynkaTelDroznikTest, AnnouncedArrivalIsWordedAndListedFromTheOtherSide) {
  EXPECT_EQ(Nacisnij(7, "12345", "1"), 1u);
  EXPECT_EQ(Ostatnie(), "TF: Pociąg 12345 wjedzie o 10:20 po torze numer 1.");
  ASSERT_EQ(potwierdzane.size(), 1u);
  EXPECT_EQ(potwierdzane[0], "Pociąg 12345 wjedzie o 10:20 po torze numer 1.");
  ASSERT_EQ(st.skp.FListaN.size(), 1u);
  EXPECT_EQ(st.skp.FListaN[0].Numer, "12345");
  EXPECT_TRUE(st.skp.FListaP.empty());
  EXPECT_EQ(box.Edit4, "1");  // the track stays for a train
  EXPECT_NE(st.skp.TekstPowtTel().find("12345"), std::string::npos);
}

TEST_F(SkrzynkaTelDroznikTest, CancelledPressLeavesTheKeeperAlone) {
  zgoda = false;
  EXPECT_EQ(Nacisnij(6, "12345", "1"), 0u);
  // One question asked shows that the press got as far as the confirmation, so the empty lists
  // come from the refusal.
  EXPECT_EQ(potwierdzane.size(), 1u);
  EXPECT_TRUE(st.skp.FListaP.empty());
  EXPECT_TRUE(st.skp.FPowtTel.empty());
  EXPECT_EQ(box.Edit4, "1");
}

TEST_F(SkrzynkaTelDroznikTest, EndOfTrainReportingAndTheCrossing) {
  EXPECT_EQ(Nacisnij(12, "", "1"), 1u);
  // rfind from position 0 is a test for "begins with"; the rest of the sentence is left open.
  EXPECT_EQ(tel.Rozmowy.back().Tekst.rfind(" Wprowadzam zgłaszanie sygnałów końca pociągu", 0), 0u)
      << tel.Rozmowy.back().Tekst;
  EXPECT_TRUE(box.Edit4.empty());
  // The digit joined to "manewr" becomes the track in the sentence; an empty number field gives
  // the short form below.
  EXPECT_EQ(Nacisnij(18, "manewr3", ""), 1u);
  EXPECT_EQ(tel.Rozmowy.back().Tekst.rfind(" Zamknij przejazd na 3", 0), 0u) << tel.Rozmowy.back().Tekst;
  EXPECT_EQ(Nacisnij(18, "", ""), 1u);
  EXPECT_EQ(tel.Rozmowy.back().Tekst, " Zamknij przejazd.");
  EXPECT_EQ(Nacisnij(19, "", ""), 1u);
}

// The station and the siding post are named one way in every span and on the radio: the
// station's own name, and VEZUZU.
TEST(NazwyMiejsc, EverySpanAndTheRadioCallNameTheStationAsItCallsItself) {
  // The semicolon belongs to the prefix, so a longer name that merely begins with the station's
  // own would not pass.
  const std::string nasza = std::string(NazwaStacji) + ";";
  std::vector<std::string> przesla;
  for (const TArgumentyLinii& a : ArgumentyLinii) przesla.push_back(a.Stacje);
  przesla.push_back(ArgumentyPosterunkuSKP.NazwyStacji);
  for (const std::string& p : przesla) EXPECT_EQ(p.rfind(nasza, 0), 0u) << p;
  EXPECT_EQ(std::string(ArgumentyLinii[0].Stacje), nasza + "VEZUZU");
  EXPECT_EQ(std::string(PrzyciskiRadia[prWywolaj].Fraza), " do " + std::string(NazwaStacji) + ".");
}

}  // namespace
}  // namespace lumo
