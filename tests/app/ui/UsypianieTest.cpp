// The engine's timer sleeps while time stands and nothing is due, and the user's next action
// wakes it with a tick of its own, so the engine's next step after a long sleep is a step of the
// timer's length, as if the timer had never stopped. At x1 it never sleeps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTimer>
#include <memory>

#include "app/ui/OknoTestowe.h"
#include "app/ui/TForm1.h"
#include "app/ui/UsypianieSilnika.h"
#include "engine/TSRK.h"
#include "planview/StanWidoku.h"
#include "platform/Czas.h"
#include "platform/Losowanie.h"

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
  auto tik = [&](int ms) {
    teraz_ += ms;
    okno_->Usypianie->Tik();
    okno_->Usypianie->PoTiku();
  };
  for (int i = 0; i < TUsypianieSilnika::CichychTikow && !okno_->Usypianie->Rzadko(); ++i) tik(10);
  ASSERT_TRUE(okno_->Usypianie->Rzadko());
  EXPECT_GT(okno_->TimerSilnika->interval(), TUsypianieSilnika::OkresMs);
  EXPECT_LE(okno_->TimerSilnika->interval(), TUsypianieSilnika::NajdluzszySenMs);

  const double przed = s.SRK1->Czas();
  kroki.clear();
  tik(100);
  EXPECT_EQ(kroki, (std::vector<std::pair<int32_t, int32_t>>(10, {10, 10})));
  EXPECT_NEAR((s.SRK1->Czas() - przed) * MsNaDobe, 100.0, 1e-6);
  EXPECT_EQ(s.KlatkiNaSekunde, 100);
  // A wake that comes early makes no step; the time left waits for the next.
  kroki.clear();
  tik(7);
  EXPECT_TRUE(kroki.empty());
  EXPECT_TRUE(okno_->Usypianie->Rzadko());
  // After a stall of ten seconds the ticks made up are few, and the rest is one step of what
  // passed (the engine's own cap on a step), as the running timer's next tick after it would be.
  tik(10000);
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
  for (int i = 0; i < TUsypianieSilnika::CichychTikow; ++i) tik(10);
  ASSERT_TRUE(okno_->Usypianie->Rzadko());
  s.TrackBar1.UstawPozycje(PozycjaTempaX1 + 1);
  kroki.clear();
  tik(30);
  EXPECT_FALSE(okno_->Usypianie->Rzadko());
  EXPECT_EQ(okno_->TimerSilnika->interval(), TUsypianieSilnika::OkresMs);
  EXPECT_EQ(kroki, (std::vector<std::pair<int32_t, int32_t>>(3, {20, 10})));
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
