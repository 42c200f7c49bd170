// The engine's timer sleeps while time stands and nothing is due, and the user's next action
// wakes it with a tick of its own, so the engine's next step after a long sleep is a step of the
// timer's length, as if the timer had never stopped. At x1 it never sleeps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMouseEvent>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <memory>

#include "app/ui/OknoTestowe.h"
#include "app/ui/TForm1.h"
#include "app/ui/UsypianieSilnika.h"
#include "app/ui/WidokTerenu.h"
#include "engine/TSRK.h"
#include "planview/StanWidoku.h"
#include "platform/Czas.h"
#include "platform/Losowanie.h"
#include "platform/qt/KanwaQt.h"

namespace lumo {
namespace {

class Usypianie : public ::testing::Test {
 protected:
  void SetUp() override {
    UstalLosowanie(5);
    TKonfiguracjaStacji k = tlo_.Konfiguracja();
    // The fake clock stands still unless the test moves it; the timers run on real time.
    k.Zegar = [this] { return teraz_; };
    okno_ = std::make_unique<TForm1>(std::move(k));
    TOknoTestowe::BezDialogow(*okno_, true);
    okno_->resize(1000, 700);
    okno_->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    okno_.reset();
    ZwolnijLosowanie();
  }
  TStacja& S() { return okno_->Stacja(); }
  // Lets the event loop run until `w` holds or `ms` of real time passed.
  template <typename Warunek>
  bool Czekaj(Warunek w, int ms) {
    QElapsedTimer t;
    t.start();
    while (!w() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 5);
    return w();
  }
  // The running timer's tick `ms` of real time after the last.
  void Tik(int ms) {
    teraz_ += ms;
    okno_->Usypianie->Tik();
    okno_->Usypianie->PoTiku();
  }
  // Ticks of 10 ms until the timer wakes seldom, as it does at x1 with no train moving.
  bool DoRzadkich() {
    for (int i = 0; i < TUsypianieSilnika::CichychTikow && !okno_->Usypianie->Rzadko(); ++i) Tik(10);
    return okno_->Usypianie->Rzadko();
  }
  void RuchMyszy() {
    QMouseEvent e(QEvent::MouseMove, QPointF(50, 50), QPointF(50, 50), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(okno_.get(), &e);
  }

  TOknoTestowe tlo_{"lumo_usypianie"};
  int64_t teraz_ = 1000;
  std::unique_ptr<TForm1> okno_;
};

TEST_F(Usypianie, PausedTheTimerSleepsAndTheUsersActionWakesItWithoutASkipInTime) {
  S().TrackBar1.UstawPozycje(0);
  S().KolejkaKomunikatow.clear();
  ASSERT_TRUE(Czekaj([&] { return okno_->Usypianie->Uspiony(); }, 5000));
  EXPECT_FALSE(okno_->TimerSilnika->isActive());
  EXPECT_TRUE(S().NicNieNalezy());
  const double przed = S().SRK1->Czas();

  // A minute passes with no tick at all; then the user moves the mouse over the window.
  teraz_ += 60000;
  RuchMyszy();
  EXPECT_FALSE(okno_->Usypianie->Uspiony());
  EXPECT_TRUE(okno_->TimerSilnika->isActive());
  EXPECT_EQ(S().SRK1->Czas(), przed);  // paused: the waking tick moved nothing

  // The user sets x1; the next tick, 10 ms on, moves the clock by 10 ms and not by the minute.
  okno_->TimerSilnika->stop();
  S().TrackBar1.UstawPozycje(PozycjaTempaX1);
  teraz_ += 10;
  S().Krok();
  EXPECT_NEAR((S().SRK1->Czas() - przed) * MsNaDobe, 10.0, 1e-6);
}

TEST_F(Usypianie, AtRealTimeTheTimerNeverSleeps) {
  S().TrackBar1.UstawPozycje(PozycjaTempaX1);
  S().KolejkaKomunikatow.clear();
  EXPECT_FALSE(Czekaj([&] { return okno_->Usypianie->Uspiony(); }, 1500));
  EXPECT_TRUE(okno_->TimerSilnika->isActive());
}

// At real time with no train moving, the timer wakes at most every 100 ms and makes up the
// ticks between, each a step of 10 ms as the running timer makes them; the user's action makes up
// those due before it and brings the 10 ms timer back, and so does a faster speed.
TEST_F(Usypianie, AtRealTimeWithNoTrainMovingTheTimerWakesSeldomAndMakesUpEveryStep) {
  TStacja& s = S();
  okno_->TimerSilnika->stop();
  s.KolejkaKomunikatow.clear();
  s.TrackBar1.UstawPozycje(PozycjaTempaX1);
  for (int32_t n = 0; n < s.SRK1->LiczbaSkladow(); ++n) ASSERT_EQ(s.SRK1->PredkoscSkladu(n), 0.0f) << n;
  std::vector<std::pair<int32_t, int32_t>> kroki;  // each step's simulated and real ms
  auto silnik = s.SRK1->OnTimer;
  s.SRK1->OnTimer = [&](TSRK* z, int32_t dt, int32_t dtr, double czas) {
    kroki.emplace_back(dt, dtr);
    silnik(z, dt, dtr, czas);
  };
  ASSERT_TRUE(DoRzadkich());
  EXPECT_GT(okno_->TimerSilnika->interval(), TUsypianieSilnika::OkresMs);
  EXPECT_LE(okno_->TimerSilnika->interval(), TUsypianieSilnika::NajdluzszySenMs);

  const double przed = s.SRK1->Czas();
  kroki.clear();
  Tik(100);
  EXPECT_EQ(kroki, (std::vector<std::pair<int32_t, int32_t>>(10, {10, 10})));
  EXPECT_NEAR((s.SRK1->Czas() - przed) * MsNaDobe, 100.0, 1e-6);
  EXPECT_EQ(s.KlatkiNaSekunde, 100);
  // A wake that comes early makes no step; the time left waits for the next.
  kroki.clear();
  Tik(7);
  EXPECT_TRUE(kroki.empty());
  EXPECT_TRUE(okno_->Usypianie->Rzadko());
  // After a stall of ten seconds the ticks made up are few, and the rest is one step of what
  // passed (the engine's own cap on a step), as the running timer's next tick after it would be.
  Tik(10000);
  ASSERT_EQ(kroki.size(), size_t(TUsypianieSilnika::NajwiecejNadrobionych) + 1);
  EXPECT_EQ(kroki.front(), std::make_pair(10, 10));
  EXPECT_EQ(kroki[kroki.size() - 2], std::make_pair(10, 10));
  EXPECT_EQ(kroki.back().first, 5000);
  kroki.clear();

  // The user moves the mouse 28 ms after the last step: two steps are made up at once.
  teraz_ += 21;
  RuchMyszy();
  EXPECT_EQ(kroki, (std::vector<std::pair<int32_t, int32_t>>(2, {10, 10})));
  EXPECT_FALSE(okno_->Usypianie->Rzadko());
  EXPECT_EQ(okno_->TimerSilnika->interval(), TUsypianieSilnika::OkresMs);

  // Faster than real time the timer keeps its 10 ms, and one tick is one step of what passed.
  for (int i = 0; i < TUsypianieSilnika::CichychTikow; ++i) Tik(10);
  ASSERT_TRUE(okno_->Usypianie->Rzadko());
  s.TrackBar1.UstawPozycje(PozycjaTempaX1 + 1);
  kroki.clear();
  Tik(30);
  EXPECT_FALSE(okno_->Usypianie->Rzadko());
  EXPECT_EQ(okno_->TimerSilnika->interval(), TUsypianieSilnika::OkresMs);
  EXPECT_EQ(kroki, (std::vector<std::pair<int32_t, int32_t>>(3, {20, 10})));
}

// A wake that makes up its ticks shows the terrain as the last of them leaves it: a change made in
// one of them, kept or still going on at the last, is in the picture, which is then the one a
// painting afresh gives; a change that came and went within the wake may show or not. The ticks
// before the last paint nothing.
TEST_F(Usypianie, AWakeShowsTheTerrainAsItsLastTickLeavesIt) {
  TStacja& s = S();
  TSRK& srk = *s.SRK1;
  TStanWidoku& w = *s.Widok;
  okno_->TimerSilnika->stop();
  s.KolejkaKomunikatow.clear();
  okno_->PageControl1->setCurrentIndex(0);
  s.TrackBar1.UstawPozycje(PozycjaTempaX1);
  ASSERT_FALSE(srk.FZwrotnice.empty());
  TZwrotnica& zwrotnica = srk.FZwrotnice[0];
  w.WidokX = zwrotnica.X0;
  w.WidokY = zwrotnica.Y0;
  int tik = 0;
  std::function<void(int)> zmiana;
  auto silnik = srk.OnTimer;
  srk.OnTimer = [&](TSRK* z, int32_t dt, int32_t dtr, double czas) {
    if (zmiana) zmiana(++tik);
    silnik(z, dt, dtr, czas);
  };
  ASSERT_TRUE(DoRzadkich());
  const TObszarPlanu& obszar = *okno_->WidokTerenu1->PaintBox1();
  auto swiezy = [&] {
    QImage o(obszar.Obraz().size(), QImage::Format_RGB32);
    o.setDevicePixelRatio(obszar.Obraz().devicePixelRatio());
    TKanwaQt kanwa(o);
    w.Rysuj(kanwa);
    return o;
  };
  const float x0 = w.WidokX;
  const struct {
    const char* co;
    std::function<void(int)> zmien;
    bool pokazana;  // the picture must show it
  } przypadki[] = {
      {"the view moved in the third tick", [&](int t) { w.WidokX = x0 + (t >= 3 ? 30.0f : 0.0f); }, true},
      {"the view moving through the whole wake", [&](int t) { w.WidokX = x0 + 4.0f * float(t); }, true},
      {"the view moved in the last tick", [&](int t) { w.WidokX = x0 + (t == 10 ? 30.0f : 0.0f); }, true},
      {"the view moved and moved back", [&](int t) { w.WidokX = x0 + (t >= 3 && t < 6 ? 30.0f : 0.0f); }, false},
      {"a switch's blades set over in the fourth tick", [&](int t) { if (t == 4) zwrotnica.Polozenie = 0.5f; }, true},
  };
  for (const auto& p : przypadki) {
    w.WidokX = x0;
    Tik(100);  // the picture as it stands, before the change
    const QImage przed = obszar.Obraz();
    const int64_t malowania = obszar.Malowania();
    tik = 0;
    zmiana = p.zmien;
    Tik(100);
    zmiana = nullptr;
    ASSERT_EQ(tik, 10) << p.co;
    EXPECT_EQ(obszar.Obraz(), swiezy()) << p.co;
    if (p.pokazana) {
      EXPECT_NE(obszar.Obraz(), przed) << p.co;
    }
    EXPECT_LE(obszar.Malowania(), malowania + 1) << p.co;
  }
}

// While it sleeps, a message that joins the queue is still shown: the window's message timer
// starts when the message comes, with no tick needed.
TEST_F(Usypianie, AMessageQueuedWhileAsleepIsShown) {
  int pokazanych = 0;
  S().PokazKomunikat = [&](const TKomunikat&) { ++pokazanych; };
  S().TrackBar1.UstawPozycje(0);
  ASSERT_TRUE(Czekaj([&] { return okno_->Usypianie->Uspiony(); }, 5000));
  const int przed = pokazanych;
  S().DodajKomunikat("Test", "Komunikat");
  EXPECT_TRUE(Czekaj([&] { return pokazanych == przed + 1; }, 2000));
  EXPECT_TRUE(S().KolejkaKomunikatow.empty());
}

// Each thing that is due keeps the timer awake while time stands.
TEST_F(Usypianie, WhatIsDueKeepsTheTimerAwake) {
  okno_->TimerSilnika->stop();
  okno_->Timer1->stop();
  TStacja& s = S();
  s.KolejkaKomunikatow.clear();
  s.TrackBar1.UstawPozycje(0);
  ASSERT_TRUE(s.NicNieNalezy());
  const struct {
    const char* co;
    std::function<void()> ustaw, cofnij;
  } przypadki[] = {
      {"x1", [&] { s.TrackBar1.UstawPozycje(PozycjaTempaX1); }, [&] { s.TrackBar1.UstawPozycje(0); }},
      {"a message", [&] { s.KolejkaKomunikatow.push_back({"T", "K"}); }, [&] { s.KolejkaKomunikatow.clear(); }},
      {"a box open", [&] { s.PokazujeKomunikat = true; }, [&] { s.PokazujeKomunikat = false; }},
      {"a single step", [&] { s.KrokPojedynczy = true; }, [&] { s.KrokPojedynczy = false; }},
      {"the train box's hold-off", [&] { s.Widok->ComboBox1Click(); }, [&] { s.Widok->OpoznienieListySkladow = 0; }},
  };
  for (const auto& p : przypadki) {
    p.ustaw();
    EXPECT_FALSE(s.NicNieNalezy()) << p.co;
    p.cofnij();
    EXPECT_TRUE(s.NicNieNalezy()) << p.co;
  }
}

}  // namespace
}  // namespace lumo
