// A screen of two device pixels to one (a 1920 x 1080 screen at scale 2: 960 x 540 units), as
// the test "app_ui_hidpi" runs the window tests' program; skipped at scale 1.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include "app/ui/OknoTestowe.h"
#include "app/ui/PulpitWidget.h"
#include "app/ui/TForm1.h"
#include "app/ui/WidokTerenu.h"

namespace lumo {
namespace {

template <typename Warunek>
bool Czekaj(Warunek w, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!w() && t.elapsed() < ms) QApplication::processEvents(QEventLoop::AllEvents, 10);
  return w();
}

// 2 x 2 blocks of device pixels that are not of one colour: detail finer than a unit.
int BlokiNiejednolite(const QImage& o) {
  int n = 0;
  for (int y = 0; y + 1 < o.height(); y += 2)
    for (int x = 0; x + 1 < o.width(); x += 2) {
      const QRgb p = o.pixel(x, y);
      n += o.pixel(x + 1, y) != p || o.pixel(x, y + 1) != p || o.pixel(x + 1, y + 1) != p;
    }
  return n;
}

TEST(HiDpi, SharpTerrainUnblurredPanelsAndTheWindowWithinTheScreen) {
  if (qApp->devicePixelRatio() != 2) GTEST_SKIP() << "scale 1: see the test app_ui_hidpi";
  TOknoTestowe tlo("lumo_hidpi");
  TForm1 okno(tlo.Konfiguracja());
  TOknoTestowe::BezDialogow(okno, true);
  okno.show();
  TObszarPlanu* teren = okno.WidokTerenu1->PaintBox1();
  ASSERT_TRUE(Czekaj([&] { return teren->Malowania() > 0; }));

  // The window at start within the screen's free area.
  const QRect wolne = okno.screen()->availableGeometry();
  EXPECT_EQ(wolne.size(), QSize(960, 540));
  EXPECT_TRUE(wolne.contains(okno.frameGeometry())) << okno.frameGeometry().width() << "x"
                                                     << okno.frameGeometry().height();

  // The terrain drawn at the device's resolution: twice the box in each direction, with lines and
  // text finer than a unit.
  const QImage& o = teren->Obraz();
  EXPECT_EQ(o.devicePixelRatio(), 2.0);
  EXPECT_EQ(o.size(), teren->size() * 2);
  EXPECT_GT(BlokiNiejednolite(o), 100);

  // The desk's picture enlarged without blur: each of its pixels is a 2 x 2 block of its colour.
  okno.PageControl1->setCurrentIndex(1);
  QApplication::processEvents();
  const QImage pulpit = okno.WidokPulpitu->grab().toImage();
  ASSERT_EQ(pulpit.devicePixelRatio(), 2.0);
  ASSERT_GT(pulpit.width(), 100);
  EXPECT_EQ(BlokiNiejednolite(pulpit), 0);
}

TEST(HiDpi, EveryPagesSpeedStripStaysInSight) {
  if (qApp->devicePixelRatio() != 2) GTEST_SKIP() << "scale 1: see the test app_ui_hidpi";
  TOknoTestowe tlo("lumo_hidpi_pasek");
  TForm1 okno(tlo.Konfiguracja());
  TOknoTestowe::BezDialogow(okno, true);
  okno.show();
  // The window as large as the screen's 960 x 540 units, its frame and panels left aside.
  okno.resize(960, 540);
  for (int i = 0; i < TForm1::LiczbaStron; ++i) {
    SCOPED_TRACE(i);
    okno.PageControl1->setCurrentIndex(i);
    QApplication::processEvents();
    for (QWidget* w : std::initializer_list<QWidget*>{okno.Paski[i].Stop, okno.Paski[i].X1}) {
      EXPECT_TRUE(w->isVisible());
      EXPECT_EQ(w->visibleRegion().boundingRect(), w->rect());
      EXPECT_TRUE(okno.rect().contains(QRect(w->mapTo(&okno, QPoint(0, 0)), w->size())));
    }
    okno.grab().save(QDir::temp().filePath(QStringLiteral("lumo_hidpi_strona%1.png").arg(i)));
  }
}

}  // namespace
}  // namespace lumo
