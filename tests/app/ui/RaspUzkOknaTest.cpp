// The page "RASP-UZK" in the window: the monitoring panel of the crossing at km 69.708 blinks its
// lamp while the crossing warns, and its bell switch works with the mouse. A picture is kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QTabWidget>

#include <filesystem>

#include "app/core/TStacja.h"
#include "app/ui/PulpitWidget.h"
#include "app/ui/TForm1.h"
#include "interlocking/StanUZK.h"
#include "panel/Pulpit.h"
#include "platform/Losowanie.h"
#include "platform/Zasoby.h"
#include "tests/app/ui/OknoTestowe.h"
#include "posts/TSSP.h"

namespace lumo {
namespace {

template <class W>
bool CzekajNa(W w, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!w() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
  return w();
}

TEST(RaspUzkOkna, PanelBlinksWhileTheCrossingWarnsAndItsSwitchWorks) {
  UstalLosowanie(7);
  TOknoTestowe o("lumo_raspuzk");
  {
    TForm1 okno(o.Konfiguracja());
    TOknoTestowe::BezDialogow(okno, false);
    okno.resize(1024, 700);
    okno.show();
    okno.PageControl1->setCurrentIndex(5);
    TStacja& s = okno.Stacja();
    // The keyed corners took the colour of the window's buttons.
    EXPECT_EQ(s.erp5p->Tlo().Piksel(1, 1), KolorPowierzchniPrzycisku);
    // A train stands at the crossing: the warning holds.
    s.KM_69_708->CzujnikZadzialal(12, 20.0f);
    s.KM_69_708->Tory[0].Czujnik[1] = 1000000000;
    s.KM_69_708->Tory[0].w = 1;
    ASSERT_TRUE(CzekajNa([&] { return s.StanUZK->ostrzeganie; }));
    // 'K' goes dark and lit again within a blink period.
    ASSERT_TRUE(CzekajNa([&] { return s.erp5p->LampyS()[0].stan % 2 == 0; }, 3000));
    ASSERT_TRUE(CzekajNa([&] { return s.erp5p->LampyS()[0].stan % 2 != 0; }, 3000));
    for (int i = 0; i < 5; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(okno.grab().toImage().save(QDir::temp().filePath("lumo_rasp_uzk_ostrzeganie.png")));

    // "oD" pressed with the mouse sets the bell switch; "wD" clears it.
    auto kliknij = [&](int n) {
      const TPrzycisk& p = s.erp5p->Przyciski().at(n);
      const TPunktPulpitu c = TPulpit::PozycjaSiatki(p.x, p.y);
      QWidget& w = *okno.WidokErp5;
      const QPointF punkt(c.x, c.y);
      QMouseEvent wc(QEvent::MouseButtonPress, punkt, w.mapToGlobal(punkt), Qt::LeftButton, Qt::LeftButton,
                     Qt::NoModifier);
      QApplication::sendEvent(&w, &wc);
      QMouseEvent pu(QEvent::MouseButtonRelease, punkt, w.mapToGlobal(punkt), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
      QApplication::sendEvent(&w, &pu);
    };
    kliknij(3);
    EXPECT_TRUE(CzekajNa([&] { return s.StanUZK->przelacznikDzwonka; }, 2000));
    kliknij(2);
    EXPECT_TRUE(CzekajNa([&] { return !s.StanUZK->przelacznikDzwonka; }, 2000));
  }
  ZwolnijLosowanie();
}

}  // namespace
}  // namespace lumo
