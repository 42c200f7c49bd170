// What a user sees of the radio's buttons and of the debug window: at the window's designed
// 1024 x 700, and on a 1920 x 1080 screen at scale 2 (the test "app_ui_hidpi" runs these there,
// with the window at the size it starts with on that screen).
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <vector>

#include "app/ui/TForm1.h"
#include "app/ui/TForm14.h"
#include "app/ui/WidokRadia.h"
#include "tests/app/ui/OknoTestowe.h"

namespace lumo {
namespace {

void Pokaz(TForm1& okno) {
  TOknoTestowe::BezDialogow(okno, true);
  okno.show();
  QApplication::processEvents();
}

TEST(NaEkranie, EveryRadioButtonShowsItsWholeLabel) {
  TOknoTestowe o("lumo_na_ekranie_radio");
  TForm1 okno(o.Konfiguracja());
  Pokaz(okno);
  // At scale 1 the designed size, whatever room the test's screen has.
  if (qApp->devicePixelRatio() == 1) okno.resize(1024, 700);
  okno.PageControl1->setCurrentIndex(3);  // "Łączność"
  QApplication::processEvents();
  const TWidokRadia& r = *okno.WidokRadia1;
  std::vector<QPushButton*> przyciski(r.Przyciski.begin(), r.Przyciski.end());
  przyciski.insert(przyciski.end(), r.PrzyciskiRozkazow.begin(), r.PrzyciskiRozkazow.end());
  ASSERT_EQ(przyciski.size(), 15u);
  const QRect ramka = okno.GroupBox2->contentsRect();
  for (const QPushButton* b : przyciski) {
    SCOPED_TRACE(b->text().toStdString());
    ASSERT_TRUE(b->isVisible());
    // The room the style leaves the label, against the label drawn in the button's font.
    QStyleOptionButton opcje;
    opcje.initFrom(b);
    opcje.text = b->text();
    const QRect napis = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opcje, b);
    EXPECT_GE(napis.width(), b->fontMetrics().horizontalAdvance(b->text()));
    EXPECT_TRUE(ramka.contains(QRect(b->mapTo(okno.GroupBox2, QPoint(0, 0)), b->size())));
  }
  // Kept as an artefact so a person can look at what the page shows.
  okno.grab().save(QDir::temp().filePath(
      QStringLiteral("lumo_radio_skala%1.png").arg(qApp->devicePixelRatio())));
}

TEST(NaEkranie, TheDebugWindowFitsTheScreenAndShowsItsLastButtonWhenScrolled) {
  TOknoTestowe o("lumo_na_ekranie_debug");
  TForm1 okno(o.Konfiguracja());
  Pokaz(okno);
  TForm14& d = okno.OknoDebugowania();
  d.Pokaz();
  QApplication::processEvents();
  const QRect wolne = d.screen()->availableGeometry();
  EXPECT_TRUE(wolne.contains(d.frameGeometry()))
      << d.frameGeometry().width() << "x" << d.frameGeometry().height() << " on "
      << wolne.width() << "x" << wolne.height();
  // "Zrzut", the last control, brought into sight as the user scrolls to it.
  for (QWidget* w = d.Button3->parentWidget(); w && w != &d; w = w->parentWidget())
    if (auto* s = qobject_cast<QScrollArea*>(w)) s->ensureWidgetVisible(d.Button3);
  QApplication::processEvents();
  EXPECT_TRUE(d.rect().contains(QRect(d.Button3->mapTo(&d, QPoint(0, 0)), d.Button3->size())));
  d.grab().save(QDir::temp().filePath(
      QStringLiteral("lumo_debugowanie_skala%1.png").arg(qApp->devicePixelRatio())));
}

}  // namespace
}  // namespace lumo
