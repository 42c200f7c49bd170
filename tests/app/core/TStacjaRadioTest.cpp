// The host's train radio on the built-in scenario: the radio panel's buttons, a timetable train
// that calls from its call point at the entry signal, and the renumbering at the station.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Stanowisko.h"
#include "comms/Radio.h"
#include "engine/TSRK.h"
#include "panel/Pulpit.h"
#include "planview/StanWidoku.h"

namespace lumo {
namespace {

class RadioStacji : public Stanowisko {
 protected:
  TStacja& Start() {
    TStacja& s = Utworz();
    s.KolejkaKomunikatow.clear();
    s.TrackBar1.UstawPozycje(2);  // x1
    return s;
  }
  // A train on track 3 west of the renumbering zone (x 40), running east at v km/h.
  int32_t PociagNaTorze3(const std::string& nazwa, float v) {
    int32_t tor = -1;
    float pozycja = 0;
    TorPrzy(40.0f, -10.0f, tor, pozycja);
    if (tor < 0) return -1;
    return stacja->SRK1->DodajSklad(nazwa, "EN57-1001,8,2", "", "", tor, pozycja, false, false, false, v, v, -1);
  }
  // The track of the layout that passes nearest to (x, y), and the distance along it to that
  // point (from its start).
  void TorPrzy(float x, float y, int32_t& tor, float& pozycja) const {
    const TSRK& srk = *stacja->SRK1;
    float najblizej = 1e9f;
    for (size_t i = 0; i < srk.FTory.size(); ++i) {
      const TOdcinek& o = srk.FTory[i];
      if (o.Warstwa < 0 || std::fabs(o.Y0 - y) > 0.5f || std::fabs(o.Y3 - y) > 0.5f) continue;
      const float od = std::min(o.X0, o.X3), doX = std::max(o.X0, o.X3);
      if (x < od + 40 || x > doX - 40) continue;
      const float d = std::fabs(o.Y0 - y);
      if (d < najblizej) {
        najblizej = d;
        tor = static_cast<int32_t>(i);
        pozycja = std::fabs(x - o.X0);
      }
    }
  }
};

TEST_F(RadioStacji, TheRadioPanelsButtonsWorkTheSet) {
  TStacja& s = Start();
  const auto& lampy = s.PulpitRadio->Animacje();
  ASSERT_EQ(lampy.size(), 4u);
  s.PulpitRadio->OnWcisn(s.PulpitRadio.get(), prAlarm);
  EXPECT_EQ(s.Radio->StanAlarmu, 1100);
  EXPECT_EQ(s.GrajaceFale[frAlarm], 1);
  EXPECT_NE(lampy[lrAlarm].tryb, 0);  // the ALARM lamp cycles
  EXPECT_EQ(lampy[lrLed1].klatka, 2);  // transmitting
  ASSERT_EQ(s.Radio->Log.size(), 1u);
  EXPECT_EQ(s.Radio->Log[0].Tekst, "[" + s.CzasTekst() + "] ALARM");
  for (int i = 0; i < 120; ++i) Tick();
  EXPECT_EQ(s.Radio->StanAlarmu, 1);
  s.PulpitRadio->OnWcisn(s.PulpitRadio.get(), prAlarm);
  EXPECT_EQ(s.GrajaceFale[frAlarm], 0);
  EXPECT_EQ(lampy[lrAlarm].tryb, 0);
  EXPECT_EQ(lampy[lrAlarm].klatka, 2);
  EXPECT_EQ(lampy[lrLed1].klatka, 0);
  s.PulpitRadio->OnWcisn(s.PulpitRadio.get(), prZew1);
  EXPECT_EQ(s.Radio->StanZew, 2000);
  EXPECT_EQ(s.GrajaceFale[frZew1], 1);
  EXPECT_EQ(lampy[lrZew].klatka, 2);
  EXPECT_EQ(lampy[lrNadOdb].klatka, 2);
  for (int i = 0; i < 210; ++i) Tick();
  EXPECT_EQ(s.GrajaceFale[frZew1], 0);
  EXPECT_EQ(lampy[lrZew].klatka, 0);
  EXPECT_EQ(lampy[lrNadOdb].klatka, 0);
  // A driver speaking lights the receive frame.
  s.Radio->PiszRadio("24502", "Przyjąłem.", false);
  EXPECT_EQ(lampy[lrNadOdb].klatka, 1);
}

TEST_F(RadioStacji, ATimetableTrainAtAnEntrySignalAtStopCallsWithItsRequest) {
  TStacja& s = Start();
  // The call point of the entry signal C on track 1 from Testowo Zachodnie.
  const TPunktZgloszenia* c = nullptr;
  for (const TPunktZgloszenia& p : s.Radio->PunktyZgloszen)
    if (p.NazwaSygnalu == "C") c = &p;
  ASSERT_NE(c, nullptr);
  ASSERT_EQ(c->Punkt, 5);
  EXPECT_EQ(s.SRK1->FSygnalySw[c->SygnalPunktu].Nazwa, "C");
  EXPECT_EQ(s.Radio->PunktyZgloszen.size(), 4u);

  ASSERT_EQ(s.SRK1->DodajSklad("24502", "EN57-1001,8,2", "", "", 0, 100, false, false, false, 0, 0, -1), 0);
  // The train passes the reporting point; the driver decides whether he will call (seven times in
  // ten), so the pass is made until he does.
  for (int i = 0; i < 20 && c->Odliczanie == 0; ++i) s.SRK1->OnJazda(s.SRK1.get(), 5, 60.0f, "24502");
  ASSERT_NE(c->Odliczanie, 0);
  EXPECT_EQ(c->NumerPociagu, "24502");
  for (int i = 0; i < 3000 && s.Radio->Log.empty(); ++i) Tick();
  ASSERT_FALSE(s.Radio->Log.empty());
  const std::string linia = s.Radio->Log.back().Tekst;
  bool prosba = false;
  for (std::string_view wzor : ProsbyOWjazd)
    prosba = prosba || linia == "[" + s.CzasTekst() + "] 24502: " + WypelnijFraze(wzor, "24502", "C");
  EXPECT_TRUE(prosba) << linia;
  EXPECT_EQ(s.Radio->NumerRadia, "24502");
  // Off the page "Łączność" the dispatcher gets a notice.
  ASSERT_FALSE(s.KolejkaKomunikatow.empty());
  EXPECT_EQ(s.KolejkaKomunikatow.back().Tytul, "Radiotelefon");

  // A train the dispatcher is talking to arms nothing; a train off the timetable neither.
  s.Radio->RozmowaRadio("24502");
  s.SRK1->OnJazda(s.SRK1.get(), 5, 60.0f, "24502");
  s.SRK1->OnJazda(s.SRK1.get(), 5, 60.0f, "99999");
  EXPECT_EQ(c->Odliczanie, 0);
}

TEST_F(RadioStacji, ATrainStoppingInTheZoneTakesItsNewNumberAndTheMenuFollows) {
  TStacja& s = Start();
  std::vector<std::string> potwierdzone, kursujace;
  s.PotwierdzP = [&](const std::string& numer) { potwierdzone.push_back(numer); };
  s.UstawKursowanie = [&](const std::string& numer, int32_t dni, bool k) {
    if (dni == -1 && k) kursujace.push_back(numer);
  };
  // Track 3 west of the zone: the train runs east into it at 20 km/h.
  const int32_t n = PociagNaTorze3("24502", 20);
  ASSERT_GE(n, 0);
  const auto x = [&] {
    float px = 0, py = 0;
    s.SRK1->PozycjaSkladu(px, py, n, 4);
    return px;
  };
  for (int i = 0; i < 10; ++i) Tick();
  ASSERT_LT(x(), 100.0f);  // seen outside the zone
  for (int i = 0; i < 6000 && x() < 150.0f; ++i) Tick();
  ASSERT_GE(x(), 150.0f);
  // The dispatcher stops it in the zone.
  s.SRK1->D2Stoj(n, false);
  for (int i = 0; i < 3000 && s.SRK1->PredkoscSkladu(n) != 0.0f; ++i) Tick();
  ASSERT_EQ(s.SRK1->PredkoscSkladu(n), 0.0f);
  ASSERT_LT(x(), 600.0f);
  // Its menu is open.
  s.SRK1->PozycjaSkladu(s.Widok->WidokX, s.Widok->WidokY, n, 4);
  ASSERT_TRUE(s.Widok->PaintBox1MouseUp(true, 400, 300, 800, 600));
  ASSERT_EQ(s.Widok->WybranySklad, n);
  EXPECT_EQ(s.Widok->PozycjeMenu[mNazwa].Podpis, "24502");

  // It is handled 10 s after it has come to a stand.
  for (int i = 0; i < 990; ++i) Tick();
  EXPECT_EQ(s.SRK1->NazwaSkladu(n), "24502");
  for (int i = 0; i < 30; ++i) Tick();
  EXPECT_EQ(s.SRK1->NazwaSkladu(n), "24503");
  EXPECT_EQ(potwierdzone, std::vector<std::string>{"24502"});
  EXPECT_EQ(kursujace, std::vector<std::string>{"24503"});
  EXPECT_EQ(s.SRK1->FSklady[n].Oczekiwanie, "M");  // the new number's departure signal
  EXPECT_EQ(s.Widok->PozycjeMenu[mNazwa].Podpis, "24503");
  bool komunikat = false;
  for (const TKomunikat& k : s.KolejkaKomunikatow)
    komunikat = komunikat || (k.Tytul == "Zmiana numeru" && k.Tekst == "Pociąg 24502 zmienił numer na 24503.");
  EXPECT_TRUE(komunikat);
  // Not matched again under its old number.
  for (int i = 0; i < 1100; ++i) Tick();
  EXPECT_EQ(s.SRK1->NazwaSkladu(n), "24503");
  EXPECT_EQ(potwierdzone.size(), 1u);
}

TEST_F(RadioStacji, ATrainRunningThroughTheZoneIsRenumberedAsItLeaves) {
  TStacja& s = Start();
  const int32_t n = PociagNaTorze3("24502", 20);
  ASSERT_GE(n, 0);
  // The exit signal N3 at the end of track 3 shows proceed.
  for (size_t i = 0; i < s.SRK1->FSygnalySw.size(); ++i)
    if (s.SRK1->FSygnalySw[i].Nazwa == "N3")
      s.SRK1->UstawSygnalSw(static_cast<int32_t>(i), true, true, false, false, true, false, false, false, false,
                            false, false);
  float x = 0, y = 0;
  for (int i = 0; i < 20000 && x < 560.0f; ++i) {
    Tick();
    s.SRK1->PozycjaSkladu(x, y, n, 4);
    ASSERT_EQ(s.SRK1->NazwaSkladu(n), "24502") << x;
  }
  for (int i = 0; i < 20000 && x < 620.0f && s.SRK1->NazwaSkladu(n) == "24502"; ++i) {
    Tick();
    s.SRK1->PozycjaSkladu(x, y, n, 4);
  }
  EXPECT_EQ(s.SRK1->NazwaSkladu(n), "24503");
  EXPECT_GT(std::hypot(x - 350.0f, y + 10.0f), 249.0f);
  EXPECT_GT(std::fabs(s.SRK1->PredkoscSkladu(n)), 0.0f);
}

TEST_F(RadioStacji, TheTrainMenusRadioSignalsActOnItsTrainWithoutAConfirmation) {
  TStacja& s = Start();
  const int32_t n = PociagNaTorze3("T1", 0);
  ASSERT_GE(n, 0);
  s.SRK1->PozycjaSkladu(s.Widok->WidokX, s.Widok->WidokY, n, 4);
  ASSERT_TRUE(s.Widok->PaintBox1MouseUp(true, 400, 300, 800, 600));
  for (int i : {mRd1, mD2, mRm1, mRm2, mRm3, mRm4, mRm5, mRm6, mManewrS1, mManewrW5, mOdwolaj})
    EXPECT_TRUE(s.Widok->PozycjeMenu[i].Wlaczona) << i;
  // "Rm1 „Do mnie”" runs towards the view's centre, which stands on the train's middle: the
  // test of the point puts it ahead.
  s.Widok->WidokX += 100.0f;
  s.Widok->WybierzPozycjeMenu(mRm1);
  EXPECT_EQ(s.SRK1->FSklady[n].PredkoscOdroczona, 20.0f);
  EXPECT_EQ(s.SRK1->FSklady[n].OdlPotwRadio, 0);
  EXPECT_EQ(s.Widok->WybranySklad, -1);
  // "Manewr za S1/Ms1..." asks for the signal.
  s.Widok->WybranySklad = n;
  s.PytajONazweSygnalu = [](std::string& nazwa) {
    nazwa = "N3";
    return true;
  };
  s.Widok->WybierzPozycjeMenu(mManewrS1);
  EXPECT_EQ(s.SRK1->FSklady[n].SygnalManewru, "N3");
}

}  // namespace
}  // namespace lumo
