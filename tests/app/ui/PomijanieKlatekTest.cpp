// The terrain page paints its picture again only when the tick's drawing differs from the one it
// shows. A run that skips unchanged frames must show, at every tick, the picture a drawing made
// afresh at that tick gives: with trains moving at speed, paused, with the view moved and zoomed,
// a train followed, debug mode on, and at x1 while the lamps flash.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/OknoTestowe.h"
#include "app/ui/TForm1.h"
#include "app/ui/WidokTerenu.h"
#include "engine/TSRK.h"
#include "planview/Kolory.h"
#include "planview/Plan.h"
#include "planview/StanWidoku.h"
#include "planview/SygnalyDrogowe.h"
#include "planview/SygnalySwietlne.h"
#include "planview/Wybor.h"
#include "platform/Losowanie.h"
#include "platform/qt/KanwaQt.h"

namespace lumo {
namespace {

class PomijanieKlatek : public ::testing::Test {
 protected:
  void SetUp() override {
    UstalLosowanie(3);
    TKonfiguracjaStacji k = tlo_.Konfiguracja();
    k.Zegar = [this] { return teraz_; };
    okno_ = std::make_unique<TForm1>(std::move(k));
    TOknoTestowe::BezDialogow(*okno_, true);
    // The test drives the ticks itself.
    okno_->TimerSilnika->stop();
    okno_->Timer1->stop();
    okno_->Stacja().KolejkaKomunikatow.clear();
    okno_->resize(1100, 760);
    okno_->show();
    QApplication::processEvents();
  }
  void TearDown() override {
    okno_.reset();
    ZwolnijLosowanie();
  }

  // Every picture the window shows is checked against one drawn afresh by the same painting at
  // the same moment of the tick (the terrain is painted before the tick moves the trains).
  void PorownujObrazy() {
    TStacja& s = okno_->Stacja();
    auto okna = s.OnRysujWidok;
    s.OnRysujWidok = [this, okna](TStacja* st, const std::function<void(ICanvas&)>& maluj) {
      okna(st, maluj);
      const QImage& pokazany = okno_->WidokTerenu1->PaintBox1()->Obraz();
      QImage swiezy(pokazany.size(), QImage::Format_RGB32);
      swiezy.setDevicePixelRatio(pokazany.devicePixelRatio());
      {
        TKanwaQt kanwa(swiezy);
        maluj(kanwa);
      }
      ++porownania_;
      if (pokazany != swiezy && ++rozne_ == 1) {
        // The first difference kept for a person to look at.
        pokazany.save(QDir::temp().filePath(QStringLiteral("lumo_pomijanie_pokazany.png")));
        swiezy.save(QDir::temp().filePath(QStringLiteral("lumo_pomijanie_swiezy.png")));
      }
    };
  }

  // One tick on the terrain page: its picture compared, none differing so far.
  void TikPorownaj(const char* etap) {
    const int przed = porownania_;
    teraz_ += 10;
    okno_->Stacja().Krok();
    ASSERT_EQ(porownania_, przed + 1) << etap;
    ASSERT_EQ(rozne_, 0) << etap << ", tick " << tiki_;
    ++tiki_;
  }

  int64_t Malowania() const { return okno_->WidokTerenu1->PaintBox1()->Malowania(); }

  TOknoTestowe tlo_{"lumo_pomijanie"};
  int64_t teraz_ = 0;
  int tiki_ = 0, rozne_ = 0, porownania_ = 0;
  std::unique_ptr<TForm1> okno_;
};

TEST_F(PomijanieKlatek, TheSamePictureAtEveryTickAsDrawingEachTick) {
  TStacja& s = okno_->Stacja();
  TStanWidoku& w = *s.Widok;
  PorownujObrazy();
  // Two light engines running east at x100 on the main tracks 1a (track 37) and 1b (track 121),
  // the first followed: most ticks paint.
  ASSERT_EQ(s.SRK1->DodajSklad("SM42-1", "SM42-111,4,1", "", "", 37, 5, false, false, false, 40, 40, -1), 0);
  ASSERT_EQ(s.SRK1->DodajSklad("SM42-2", "SM42-111,4,1", "", "", 121, 5, false, false, false, 40, 40, -1), 1);
  okno_->Paski[0].Suwak->setValue(9);
  w.TekstSkladu = s.SRK1->NazwaSkladu(0);
  w.SledzenieSkladu = true;
  const float x0 = w.WidokX, y0 = w.WidokY;
  int64_t m0 = Malowania();
  for (int i = 0; i < 150; ++i) TikPorownaj("x100, a train followed");
  EXPECT_TRUE(w.WidokX != x0 || w.WidokY != y0);
  EXPECT_GT(Malowania() - m0, 20);

  // Paused: after the first picture nothing changes and nothing is painted.
  w.SledzenieSkladu = false;
  okno_->Paski[0].Stop->click();
  TikPorownaj("stopped");
  m0 = Malowania();
  for (int i = 0; i < 100; ++i) TikPorownaj("stopped");
  EXPECT_EQ(Malowania(), m0);

  // The view moved, then zoomed: each change painted once.
  w.WidokX += 20;
  TikPorownaj("view moved");
  w.WidokSkala *= 2;
  TikPorownaj("zoomed");
  EXPECT_EQ(Malowania(), m0 + 2);
  for (int i = 0; i < 20; ++i) TikPorownaj("stopped after zooming");
  EXPECT_EQ(Malowania(), m0 + 2);
  w.Button41Click();
  TikPorownaj("view centred");

  // x1 for three simulated seconds: the trains crawl and the flashing lamps turn.
  okno_->Paski[0].X1->click();
  for (int i = 0; i < 300; ++i) TikPorownaj("x1");

  // Another size: painted anew at once.
  okno_->resize(900, 640);
  QApplication::processEvents();
  m0 = Malowania();
  TikPorownaj("resized");
  EXPECT_EQ(Malowania(), m0 + 1);

  // A start state with its trains loaded in the running one's place.
  ASSERT_TRUE(s.WczytajStanSymulacji("START2", false)) << s.BladWczytania;
  for (int i = 0; i < 50; ++i) TikPorownaj("start state loaded");
  EXPECT_GT(Malowania(), m0 + 1);
}

// On a stopped simulation, each thing the terrain shows changed alone, and nothing else: the
// picture follows it at the next tick. A view that skipped a tick because it missed that one
// change would show the old picture and fail the comparison.
TEST_F(PomijanieKlatek, EachThingShownChangedAloneIsPaintedAtTheNextTick) {
  TStacja& s = okno_->Stacja();
  TSRK& srk = *s.SRK1;
  TStanWidoku& w = *s.Widok;
  PorownujObrazy();
  ASSERT_EQ(srk.DodajSklad("SM42-1", "SM42-111,4,1", "", "", 37, 5, false, false, false, 0, 0, -1), 0);
  // A second at x1 first: the signals' lamps come on.
  okno_->Paski[0].X1->click();
  for (int i = 0; i < 100; ++i) TikPorownaj("x1");
  okno_->Paski[0].Stop->click();
  for (int i = 0; i < 3; ++i) TikPorownaj("stopped");

  auto naTorze = [&](uint16_t tor, float t) {
    float x = 0, y = 0, kat = 0;
    PolozenieNaTorze(srk, tor, t, false, x, y, kat);
    return std::pair{x, y};
  };
  // A light signal with a column of lamps on its own mast.
  int sw = -1;
  for (size_t i = 0; i < srk.FSygnalySw.size() && sw < 0; ++i) {
    const TTypSw typ = DekodujTypSw(srk.FSygnalySw[i].Typ);
    if (typ.T <= 5 && typ.U >= 1 && typ.U <= 3 && DekodujLampySw(srk.FSygnalySw[i].Wysokosc).NL >= 1) sw = int(i);
  }
  ASSERT_GE(sw, 0);
  TSygnalSw& sygnal = srk.FSygnalySw[sw];
  // Its lamp lit red, and a phase that has a flashing lamp lit at the stopped clock.
  const auto lampa = std::find(sygnal.KodyLamp.begin(), sygnal.KodyLamp.end(), 1) - sygnal.KodyLamp.begin();
  ASSERT_LT(lampa, 9);
  ASSERT_EQ(sygnal.CzasyLamp[lampa], 0);
  const uint16_t fazaLampy = uint16_t((MsSekundy(srk.FCzas) + 900) % 1000);
  ASSERT_FALSE(srk.FZwrotnice.empty() || srk.FSygnalyKs.empty() || srk.FWykolejnice.empty() ||
               srk.FRogatki.empty() || srk.FSygnalizacjeDrogowe.empty());
  TSygnalizacjaDrogowa& drogowy = srk.FSygnalizacjeDrogowe[0];
  // A phase that has the road signal's flasher in its lit half at the stopped clock.
  uint16_t fazaDrogowa = 0;
  while (fazaDrogowa < 60000 && KolorLampyDrogowej(srk.FCzas, drogowy, true, fazaDrogowa) != KoloryPlanu::Czerwien)
    fazaDrogowa += 50;

  struct TZmiana {
    const char* co;
    std::function<std::pair<float, float>()> gdzie;  // the view is centred here first
    std::function<void()> zmien;
  };
  const std::vector<TZmiana> zmiany = {
      {"a switch's blades", [&] { return std::pair{srk.FZwrotnice[0].X0, srk.FZwrotnice[0].Y0}; },
       [&] { srk.FZwrotnice[0].Polozenie = 0.5f; }},
      {"a clamp on a switch", [&] { return std::pair{srk.FZwrotnice[0].X0, srk.FZwrotnice[0].Y0}; },
       [&] { srk.FZwrotnice[0].Spona = !srk.FZwrotnice[0].Spona; }},
      {"a signal lamp's code", [&] { return naTorze(sygnal.Tor, sygnal.T); },
       [&] { sygnal.KodyLamp[lampa] = 3; }},
      {"a signal lamp going dark", [&] { return naTorze(sygnal.Tor, sygnal.T); },
       [&] { sygnal.CzasyLamp[lampa] = 300; }},
      {"a signal lamp flashing", [&] { return naTorze(sygnal.Tor, sygnal.T); },
       [&] {
         sygnal.CzasyLamp[lampa] = 0;
         sygnal.KodyLamp[lampa] = 2;
         sygnal.Liczniki[0] = fazaLampy;
       }},
      // The clock stands: only the phase turns the flashing lamp from lit to dark.
      {"a flash phase", [&] { return naTorze(sygnal.Tor, sygnal.T); },
       [&] { sygnal.Liczniki[0] = uint16_t((fazaLampy + 500) % 1000); }},
      {"an arm signal's arm", [&] { return naTorze(srk.FSygnalyKs[0].Tor, srk.FSygnalyKs[0].T); },
       [&] { srk.FSygnalyKs[0].Polozenie = srk.FSygnalyKs[0].Polozenie == 0 ? 1.0f : 0.0f; }},
      {"a derailer", [&] { return naTorze(srk.FWykolejnice[0].Tor, srk.FWykolejnice[0].T); },
       [&] { srk.FWykolejnice[0].Polozenie = srk.FWykolejnice[0].Polozenie == 0 ? 1.0f : 0.0f; }},
      {"a barrier's boom", [&] { return std::pair{srk.FRogatki[0].X, srk.FRogatki[0].Y}; },
       [&] { srk.FRogatki[0].Polozenie = srk.FRogatki[0].Polozenie == 0 ? 1.0f : 0.0f; }},
      {"a road signal's lamp", [&] { return std::pair{drogowy.X, drogowy.Y}; },
       [&] {
         drogowy.FazaA = fazaDrogowa;
         drogowy.SwiatloA = true;
       }},
      {"a sign D1 placed", [&] { return naTorze(37, 0.5f); }, [&] { PostawD1(srk, 37, 0.5f); }},
      {"a derailed train", [&] { return std::pair{srk.FSklady[0].Osie[0].X, srk.FSklady[0].Osie[0].Y}; },
       [&] { srk.FSklady[0].Wykolejony = true; }},
  };
  for (const TZmiana& z : zmiany) {
    std::tie(w.WidokX, w.WidokY) = z.gdzie();
    TikPorownaj(z.co);
    TikPorownaj(z.co);
    const int64_t m0 = Malowania();
    z.zmien();
    TikPorownaj(z.co);
    EXPECT_EQ(Malowania(), m0 + 1) << z.co;
  }
}

// The debug overlay switched on and off on a stopped simulation: painted when it comes and when it
// goes; it changes nothing of the simulation (the whole state saves the same bytes), and once it
// is off the view shows exactly the picture it showed before.
TEST_F(PomijanieKlatek, DebugModeIsPaintedWhenSwitchedAndChangesNothingElse) {
  TStacja& s = okno_->Stacja();
  PorownujObrazy();
  ASSERT_EQ(s.SRK1->DodajSklad("SM42-1", "SM42-111,4,1", "", "", 37, 5, false, false, false, 0, 0, -1), 0);
  okno_->Paski[0].Stop->click();
  for (int i = 0; i < 5; ++i) TikPorownaj("stopped");
  const QImage przed = okno_->WidokTerenu1->PaintBox1()->Obraz();
  const std::vector<uint8_t> stanPrzed = s.ZapiszStan();
  const int64_t m0 = Malowania();
  s.SRK1->Debugmode = true;
  for (int i = 0; i < 20; ++i) TikPorownaj("debug mode");
  const int64_t m1 = Malowania();
  EXPECT_GT(m1, m0);
  for (int i = 0; i < 20; ++i) TikPorownaj("debug mode, settled");
  EXPECT_EQ(Malowania(), m1);
  s.SRK1->Debugmode = false;
  EXPECT_TRUE(s.ZapiszStan() == stanPrzed) << "debug mode changed the simulation";
  for (int i = 0; i < 5; ++i) TikPorownaj("debug mode off");
  EXPECT_GT(Malowania(), m1);
  EXPECT_TRUE(okno_->WidokTerenu1->PaintBox1()->Obraz() == przed);
}

}  // namespace
}  // namespace lumo
