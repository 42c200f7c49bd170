// The terrain page's widget over the view state: painting each tick, the popup menu of what lies
// under the mouse, following a train and "Centruj widok".
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include "app/ui/WidokTerenu.h"
#include "PikselQt.h"
#include "planview/Kolory.h"
#include "planview/StanWidoku.h"
#include "planview/Uklady.h"

namespace lumo {
namespace {

using namespace testy;

TEST(WidokTerenuQt, PaintsEachTickAndOpensTheMenuOfWhatIsUnderTheMouse) {
  TSRK srk;
  DodajTor(srk, -100, 0, 100, 0);
  TStanWidoku stan(srk);
  stan.WidokX = stan.WidokY = 0;
  TWidokTerenu w(stan);
  w.resize(500, 400);
  w.show();
  QApplication::processEvents();
  DodajSklad(srk, "123", 80, 0, {{2, 1}});
  w.Odswiez(10, true);
  const QImage& o = w.PaintBox1()->Obraz();
  ASSERT_EQ(o.size(), w.PaintBox1()->size());
  const int sx = o.width() / 2, sy = o.height() / 2;
  EXPECT_EQ(Piksel(o, sx + 50, sy), KoloryPlanu::Czarny);  // the track (drawn black)
  EXPECT_EQ(w.ComboBox1()->count(), 1);
  EXPECT_EQ(w.ComboBox1()->itemText(0), "123");
  // A right click on the track opens the D1 menu.
  const QPointF p(sx - 100, sy);
  QMouseEvent wcisniecie(QEvent::MouseButtonPress, p, w.PaintBox1()->mapToGlobal(p), Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(w.PaintBox1(), &wcisniecie);
  QMouseEvent puszczenie(QEvent::MouseButtonRelease, p, w.PaintBox1()->mapToGlobal(p), Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w.PaintBox1(), &puszczenie);
  EXPECT_EQ(stan.Menu, TRodzajMenu::D1);
  auto* menu = w.PaintBox1()->findChild<QMenu*>();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->actions().size(), 2);
  EXPECT_EQ(menu->actions()[0]->text(), "Postaw D1");
  EXPECT_TRUE(menu->actions()[0]->isEnabled());
  EXPECT_FALSE(menu->actions()[1]->isEnabled());
  menu->actions()[0]->trigger();
  EXPECT_EQ(srk.FWskazniki.size(), 1u);
  menu->hide();
  // Typing the train's number follows it; "Centruj widok" resets and stops following.
  w.ComboBox1()->setEditText("123");
  EXPECT_TRUE(w.CheckBox1()->isChecked());
  w.Odswiez(10, true);
  EXPECT_FLOAT_EQ(stan.WidokX, 80);
  EXPECT_EQ(w.Label60()->text(), "v = 0 km/h");
  w.Button41()->click();
  EXPECT_FALSE(w.CheckBox1()->isChecked());
  EXPECT_FLOAT_EQ(stan.WidokX, -37.5f);
}

}  // namespace
}  // namespace lumo
