// The station worked from the desk in the window: the mouse on "Pulpit nastawczy" throws points,
// sets route A and clears its signal; pictures of the desk and of the terrain are kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

#include <filesystem>

#include "app/core/TStacja.h"
#include "app/ui/PulpitWidget.h"
#include "app/ui/TForm1.h"
#include "engine/TSRK.h"
#include "interlocking/NazwyPulpitu.h"
#include "interlocking/TZaleznosci.h"
#include "panel/Pulpit.h"
#include "platform/Losowanie.h"
#include "platform/Zasoby.h"
#include "posts/TBLC.h"

namespace lumo {
namespace {

// Works a whole main window and reads the results from the engine, the interlocking and the desk's
// lamps. In the fixture's tests, Trzymaj presses a button through Mysz and holds it while CzekajNa
// keeps Qt's events running until the effect shows, so simulation and window advance in real time.
// The last test has no fixture: it supplies the clock, calls Krok itself and presses the desk
// object directly, so its waits are simulated. In both, the random source is set before the window
// is built and released after the window is gone.
template <class W>
bool CzekajNa(W w, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!w() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
  // The condition is asked once more on the way out, so it must still hold then: one that was true
  // only for a moment in the loop can give false.
  return w();
}

class NastawniaOkna : public ::testing::Test {
 protected:
  void SetUp() override {
    UstalLosowanie(11);
    ini_ = (std::filesystem::temp_directory_path() /
            ("lumo_nastawnia_" + std::to_string(QCoreApplication::applicationPid()) + ".ini"))
               .string();
    // A file left by an earlier process with the same id must not lend its settings to this run.
    std::filesystem::remove(ini_);
    TKonfiguracjaStacji k;
    k.Zasoby = &zasoby_;
    k.PlikUstawien = ini_;
    okno = std::make_unique<TForm1>(std::move(k));
    okno->Stacja().PokazKomunikat = [](const TKomunikat&) {};
    okno->Stacja().PytajONazwisko = [](std::string&) { return false; };
  }
  void TearDown() override {
    // The window goes first, so that anything it writes to its settings while closing is still
    // deleted by the next line.
    okno.reset();
    std::filesystem::remove(ini_);
    ZwolnijLosowanie();
  }
  void Mysz(QEvent::Type typ, int n, Qt::MouseButton b) {
    const TPrzycisk& p = okno->Stacja().Pulpit->Przyciski().at(n);
    // The button's grid place becomes a point on the desk, used unscaled as a position in the
    // widget.
    const TPunktPulpitu c = TPulpit::PozycjaSiatki(p.x, p.y);
    QWidget& w = *okno->WidokPulpitu;
    const QPointF punkt(c.x, c.y);
    // Qt reports the buttons still held after the event: the pressed one on a press, none on a
    // release.
    QMouseEvent e(typ, punkt, w.mapToGlobal(punkt), b,
                  typ == QEvent::MouseButtonPress ? b : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &e);
  }
  // Held with the mouse until the desk's state shows the effect.
  template <class W>
  bool Trzymaj(int n, Qt::MouseButton b, W efekt) {
    Mysz(QEvent::MouseButtonPress, n, b);
    const bool ok = CzekajNa(efekt);
    // Sent after a timeout too, so a failed wait does not leave the button held for the next call.
    Mysz(QEvent::MouseButtonRelease, n, b);
    return ok;
  }
  // Declared before the window, which keeps a pointer to it, and so destroyed after it.
  TZasobyKatalogu zasoby_{LUMO_DATA_DIR};
  std::string ini_;
  std::unique_ptr<TForm1> okno;
};

TEST_F(NastawniaOkna, MyszaNaPulpicieUstawiaPrzebiegASygnalZezwala) {
  okno->resize(1280, 900);
  okno->show();
  TStacja& s = okno->Stacja();
  okno->PageControl1->setCurrentIndex(1);
  TSRK& e = *s.SRK1;
  auto zw = [](const char* n) { return IndeksElementu(ElZwrotnica, n); };
  // Each button is held only until its drive has worked; the end positions are awaited together
  // below.
  ASSERT_TRUE(Trzymaj(pulpit::Przycisk("1_2"), Qt::RightButton, [&] { return e.ZwNapedPracowal(zw("1")); }));
  ASSERT_TRUE(Trzymaj(pulpit::Przycisk("6_7"), Qt::RightButton, [&] { return e.ZwNapedPracowal(zw("7")); }));
  ASSERT_TRUE(Trzymaj(pulpit::Przycisk("51"), Qt::RightButton, [&] { return e.ZwNapedPracowal(zw("51")); }));
  ASSERT_TRUE(CzekajNa([&] { return e.ZwWMinusie(zw("1")) && e.ZwWMinusie(zw("7")) && e.ZwWMinusie(zw("51")); }));
  const TZaleznosci& z = *s.Zaleznosci;
  ASSERT_TRUE(Trzymaj(pulpit::Przycisk("A"), Qt::LeftButton, [&] { return z.FlagiPrzebiegow[0][0] == 1; }));
  ASSERT_TRUE(CzekajNa([&] { return e.SygnalKpz(0); }));
  // the desk's green lamp of A and the locked route's lamps
  ASSERT_TRUE(CzekajNa([&] { return s.Pulpit->LampyS()[pulpit::LampaS("Az")].stan % 2 == 1; }));
  EXPECT_EQ(s.Pulpit->LampyD()[pulpit::LampaD("1knm")].kolor, 1);
  QApplication::processEvents();
  EXPECT_TRUE(okno->grab().toImage().save(QDir::temp().filePath("lumo_nastawnia_przebieg_A.png")));
  okno->PageControl1->setCurrentIndex(0);
  for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(okno->grab().toImage().save(QDir::temp().filePath("lumo_teren_przebieg_A.png")));
}

// "oN" takes the power from the point drives: a point button moves nothing and 'ong1' lights;
// "wN" gives it back.
TEST_F(NastawniaOkna, PrzyciskiZasilaniaNapedow) {
  okno->show();
  TStacja& s = okno->Stacja();
  okno->PageControl1->setCurrentIndex(1);
  const int ong1 = pulpit::LampaS("ong1");
  const int32_t zgaszona = s.Pulpit->LampyS()[ong1].stan;
  okno->Button48->click();
  // Read straight after the click with no events run between, so the click itself must change the
  // lamp's state.
  EXPECT_NE(s.Pulpit->LampyS()[ong1].stan, zgaszona);
  TSRK& e = *s.SRK1;
  const int z = IndeksElementu(ElZwrotnica, "29ab");
  // The result is dropped, since what matters is that the blades stay put. If the request never
  // registers, the button is held for the full 20 seconds.
  Trzymaj(pulpit::Przycisk("29ab"), Qt::RightButton, [&] { return e.ZwZadanyMinus(z); });
  QElapsedTimer t;
  // That something does not happen cannot be waited for as a condition, so a fixed 2.5 seconds
  // pass before the check.
  t.start();
  while (t.elapsed() < 2500) QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_FALSE(e.ZwWMinusie(z));
  okno->Button43->click();
  EXPECT_EQ(s.Pulpit->LampyS()[ong1].stan, zgaszona);
  // pulled again, the powered drive throws it
  Trzymaj(pulpit::Przycisk("29ab"), Qt::RightButton, [&] { return e.ZwNapedPracowal(z); });
  EXPECT_TRUE(CzekajNa([&] { return e.ZwWMinusie(z); }));
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

// A departure towards Testowo Zachodnie on track 2 blocks the line: the desk is kept as a picture
// with the start block shown, run on a clock of the test's own.
TEST(NastawniaOknaBlokady, OdjazdZablokowalLiniePulpit) {
  UstalLosowanie(11);
  const std::string ini =
      (std::filesystem::temp_directory_path() /
       ("lumo_nastawnia_blokady_" + std::to_string(QCoreApplication::applicationPid()) + ".ini"))
          .string();
  std::filesystem::remove(ini);
  TZasobyKatalogu zasoby{LUMO_DATA_DIR};
  // The clock's lambda holds this by reference, so it must outlive the window.
  int64_t teraz = 1000;
  TKonfiguracjaStacji k;
  k.Zasoby = &zasoby;
  k.PlikUstawien = ini;
  k.Zegar = [&teraz] { return teraz; };
  auto okno = std::make_unique<TForm1>(std::move(k));
  TStacja& s = okno->Stacja();
  s.PokazKomunikat = [](const TKomunikat&) {};
  s.PytajONazwisko = [](std::string&) { return false; };
  okno->resize(1280, 900);
  okno->show();
  okno->PageControl1->setCurrentIndex(1);
  TPulpit& p = *s.Pulpit;
  // Time moves in steps of 10 ms with one Krok each: czekaj(200) makes 20 steps, and czekaj(25)
  // would make three, or 30 ms.
  auto czekaj = [&](int ms) {
    for (int t = 0; t < ms; t += 10) {
      teraz += 10;
      s.Krok();
    }
  };
  auto trzymaj = [&](int n, TPrzyciskMyszy b, int ms) {
    const TPrzycisk& pr = p.Przyciski().at(n);
    const TPunktPulpitu c = TPulpit::PozycjaSiatki(pr.x, pr.y);
    p.MouseDown(b, c.x, c.y);
    czekaj(ms);
    p.MouseUp(b, c.x, c.y);
  };
  auto zajmij = [&](const char* obwod, bool zajety) {
    s.SRK1->ItZajetoscFalszywa(IndeksElementu(ElObwod, obwod), zajety);
    // Two steps let the station see each change of occupancy before the next one comes.
    czekaj(20);
  };
  czekaj(10);
  trzymaj(pulpit::Przycisk("6_7"), TPrzyciskMyszy::Prawy, 1000);
  trzymaj(pulpit::Przycisk("51"), TPrzyciskMyszy::Prawy, 1000);
  czekaj(5000);
  trzymaj(pulpit::Przycisk("D3"), TPrzyciskMyszy::Lewy, 200);
  czekaj(600);
  ASSERT_EQ(s.Zaleznosci->FlagiPrzebiegow[3][TZaleznosci::Zamkniety], 1);
  // The track circuits are occupied and freed in the overlapping order of a passing train, with no
  // train placed: Iz2, both, ItB alone, then neither.
  zajmij("Iz2", true);
  zajmij("ItB", true);
  zajmij("Iz2", false);
  czekaj(300);
  zajmij("ItB", false);
  czekaj(2000);
  trzymaj(pulpit::Przycisk("BLC2Z_po"), TPrzyciskMyszy::Lewy, 200);
  czekaj(3000);
  ASSERT_FALSE(s.BLC2Z->SprMO1());
  ASSERT_TRUE(s.BLC2Z->SprMK2()) << "the end block stands at Testowo Zachodnie";
  // The test's clock stands still here; the events only let the window catch up before its picture
  // is taken.
  for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(okno->grab().toImage().save(QDir::temp().filePath("lumo_nastawnia_odjazd_blokada.png")));
  okno.reset();
  std::filesystem::remove(ini);
  ZwolnijLosowanie();
}

}  // namespace
}  // namespace lumo
