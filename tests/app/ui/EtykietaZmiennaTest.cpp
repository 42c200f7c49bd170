// A label of a fixed-height row whose text changes keeps the place a plain label gets there, and a
// new text of the same width asks nothing of the window's layout.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QWidget>

#include "app/ui/EtykietaZmienna.h"

namespace lumo {
namespace {

// Counts the layout requests a widget receives.
class TLicznikUkladu : public QObject {
 public:
  int ile = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::LayoutRequest) ++ile;
    return false;
  }
};

// Two rows 40 pixels high, a label 64 pixels at least in each and another label after it, with a
// stretch behind.
struct TWiersze {
  QWidget okno;
  QWidget* wiersz[2];
  QLabel* zwykla;
  TEtykietaZmienna* zmienna;
  QLabel* po[2];
  TWiersze() {
    auto* uklad = new QVBoxLayout(&okno);
    for (QWidget*& w : wiersz) {
      w = new QWidget;
      w->setFixedHeight(40);
      auto* u = new QHBoxLayout(w);
      u->setContentsMargins(8, 4, 8, 4);
      uklad->addWidget(w);
    }
    zwykla = new QLabel;
    zwykla->setMinimumWidth(64);
    zmienna = new TEtykietaZmienna(64);
    static_cast<QHBoxLayout*>(wiersz[0]->layout())->addWidget(zwykla);
    static_cast<QHBoxLayout*>(wiersz[1]->layout())->addWidget(zmienna);
    zmienna->UstawWysokoscWiersza(32);
    for (int i = 0; i < 2; ++i) {
      po[i] = new QLabel(QStringLiteral("po"));
      static_cast<QHBoxLayout*>(wiersz[i]->layout())->addWidget(po[i]);
      static_cast<QHBoxLayout*>(wiersz[i]->layout())->addStretch(1);
    }
    okno.resize(600, 100);
    okno.show();
    QApplication::processEvents();
  }
  void Tekst(const QString& t) {
    zwykla->setText(t);
    zmienna->UstawTekst(t);
    QApplication::processEvents();
  }
};

TEST(EtykietaZmienna, SitsAsAPlainLabelAndAsksNoLayoutForATextOfTheSameWidth) {
  TWiersze w;
  for (const QString& t : {QStringLiteral("00:00:07"), QStringLiteral("x"),
                           QStringLiteral("a text far wider than sixty-four pixels"), QString()}) {
    w.Tekst(t);
    EXPECT_EQ(w.zmienna->geometry(), w.zwykla->geometry()) << t.toStdString();
    EXPECT_EQ(w.po[1]->geometry(), w.po[0]->geometry()) << t.toStdString();
  }

  w.Tekst(QStringLiteral("00:00:07"));
  // A plain label asks for it at every text.
  TLicznikUkladu zwykly;
  w.wiersz[0]->installEventFilter(&zwykly);
  w.zwykla->setText(QStringLiteral("00:00:08"));
  QApplication::processEvents();
  EXPECT_GT(zwykly.ile, 0);

  TLicznikUkladu licznik;
  w.wiersz[1]->installEventFilter(&licznik);
  w.zmienna->UstawTekst(QStringLiteral("00:00:07"));
  w.zmienna->UstawTekst(QStringLiteral("00:00:08"));
  QApplication::processEvents();
  EXPECT_EQ(licznik.ile, 0);
  EXPECT_EQ(w.zmienna->text(), QStringLiteral("00:00:08"));
}

}  // namespace
}  // namespace lumo
