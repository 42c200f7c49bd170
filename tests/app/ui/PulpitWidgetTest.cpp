#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>

#include "app/ui/PulpitWidget.h"

namespace lumo {
namespace {

constexpr TKolor Szary = KolorRGB(100, 110, 120);

// A small panel: a round button at (48, 48), a sealed pull-only one at (86, 48), one slight at
// (124, 10); the slight sheet's cell (1, 0) is red.
struct TPanel {
  TPulpit pulpit;
  std::vector<std::string> zdarzenia;
  TPanel() {
    pulpit.UstawTlo(Bitmap24(160, 90, Szary));
    Bitmap24 kn(40, 13, KolorRGB(0, 0, 200));
    for (int y = 0; y < 13; ++y)
      for (int x = 13; x < 26; ++x) kn.UstawPiksel(x, y, KolorRGB(220, 10, 10));
    pulpit.UstawPodswKn(kn);
    pulpit.UstawPlomby(Bitmap24(250, 31, 0xFFFFFF));
    pulpit.WczytajUklad({"button 3 3 0 5 0 0", "button 6 3 5 5 0 0", "slight 9 0 0 0 0"});
    pulpit.OnWcisn = [this](TPulpit*, int n) { zdarzenia.push_back("W" + std::to_string(n)); };
    pulpit.OnWyc = [this](TPulpit*, int n) { zdarzenia.push_back("Y" + std::to_string(n)); };
    pulpit.OnZwoln = [this](TPulpit*, int n) { zdarzenia.push_back("Z" + std::to_string(n)); };
    pulpit.Odswiez(10, 0.0);
  }
  std::string Tekst() {
    std::string t;
    for (const auto& z : zdarzenia) t += (t.empty() ? "" : " ") + z;
    zdarzenia.clear();
    return t;
  }
};

void Mysz(QWidget& w, QEvent::Type typ, Qt::MouseButton b, QPoint p,
          Qt::KeyboardModifiers m = Qt::NoModifier) {
  Qt::MouseButtons wcisniete = typ == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b);
  QMouseEvent e(typ, QPointF(p), w.mapToGlobal(QPointF(p)), b, wcisniete, m);
  QApplication::sendEvent(&w, &e);
}

void Klawisz(QWidget& w, QEvent::Type typ, bool powtorzony = false) {
  QKeyEvent e(typ, Qt::Key_K, Qt::NoModifier, QStringLiteral("k"), powtorzony);
  QApplication::sendEvent(&w, &e);
}

TEST(PulpitWidget, ShowsThePanelsPictureAtItsSize) {
  TPanel t;
  PulpitWidget w(t.pulpit);
  w.show();
  EXPECT_EQ(w.size(), QSize(160, 90));
  t.pulpit.ZapalSLight(0);
  t.pulpit.Odswiez(10, 0.0);  // the tick repaints what was drawn
  const QImage obraz = w.grab().toImage().convertToFormat(QImage::Format_RGB888);
  EXPECT_EQ(obraz.pixelColor(5, 5), QColor(100, 110, 120));
  EXPECT_EQ(obraz.pixelColor(124, 10), QColor(220, 10, 10));
  // The picture is the panel's own bitmap, not a copy of an old one.
  t.pulpit.Tlo().UstawPiksel(5, 5, KolorRGB(1, 2, 3));
  EXPECT_EQ(w.grab().toImage().pixelColor(5, 5), QColor(1, 2, 3));
}

TEST(PulpitWidget, ForwardsButtonsWithTheirShiftAndCtrlState) {
  TPanel t;
  PulpitWidget w(t.pulpit);
  w.show();
  const QPoint a(48, 48), b(86, 48);
  Mysz(w, QEvent::MouseButtonPress, Qt::LeftButton, a);
  EXPECT_EQ(w.cursor().shape(), Qt::BitmapCursor);  // the pushing hand
  Mysz(w, QEvent::MouseButtonRelease, Qt::LeftButton, a);
  EXPECT_EQ(w.cursor().shape(), Qt::PointingHandCursor);
  EXPECT_EQ(t.Tekst(), "W0 Z0");
  // The sealed button needs Ctrl, taken from the event itself.
  Mysz(w, QEvent::MouseButtonPress, Qt::RightButton, b);
  Mysz(w, QEvent::MouseButtonRelease, Qt::RightButton, b);
  EXPECT_EQ(t.Tekst(), "");
  Mysz(w, QEvent::MouseButtonPress, Qt::RightButton, b, Qt::ControlModifier);
  Mysz(w, QEvent::MouseButtonRelease, Qt::RightButton, b);
  EXPECT_EQ(t.Tekst(), "Y1 Z1");
  // Released with Shift the button stays in and is held.
  Mysz(w, QEvent::MouseButtonPress, Qt::LeftButton, a);
  Mysz(w, QEvent::MouseButtonRelease, Qt::LeftButton, a, Qt::ShiftModifier);
  EXPECT_TRUE(t.pulpit.Przyciski()[0].trzymany);
  // The middle button works no panel button but still reaches the host's mouse events.
  std::vector<TPrzyciskMyszy> mysz;
  t.pulpit.OnMouseDown = [&](TPulpit*, TPrzyciskMyszy b, int, int) { mysz.push_back(b); };
  t.pulpit.OnMouseUp = [&](TPulpit*, TPrzyciskMyszy b, int, int) { mysz.push_back(b); };
  Mysz(w, QEvent::MouseButtonPress, Qt::MiddleButton, a);
  Mysz(w, QEvent::MouseButtonRelease, Qt::MiddleButton, a);
  EXPECT_EQ(t.Tekst(), "W0");
  EXPECT_EQ(mysz, std::vector<TPrzyciskMyszy>(2, TPrzyciskMyszy::Srodkowy));
  EXPECT_TRUE(t.pulpit.Przyciski()[0].trzymany);
  t.pulpit.OnMouseDown = nullptr;
  t.pulpit.OnMouseUp = nullptr;
  // Moving off a pressed button with the button down releases it; leaving resets the cursor.
  Mysz(w, QEvent::MouseButtonPress, Qt::LeftButton, b + QPoint(40, 0));
  Mysz(w, QEvent::MouseButtonPress, Qt::RightButton, b);
  QMouseEvent ruch(QEvent::MouseMove, QPointF(-3, 30), w.mapToGlobal(QPointF(-3, 30)),
                   Qt::NoButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(&w, &ruch);
  EXPECT_EQ(t.Tekst(), "Y1 Z1");
  QEvent wyjscie(QEvent::Leave);
  QApplication::sendEvent(&w, &wyjscie);
  EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
}

TEST(PulpitWidget, KHeldAnywhereStopsPulls) {
  TPanel t;
  PulpitWidget w(t.pulpit);
  QWidget inny;
  w.show();
  const QPoint a(48, 48);
  Klawisz(inny, QEvent::KeyPress);  // K goes to some other widget of the application
  EXPECT_TRUE(PulpitWidget::KWcisniety());
  Mysz(w, QEvent::MouseButtonPress, Qt::RightButton, a);
  Mysz(w, QEvent::MouseButtonRelease, Qt::RightButton, a);
  EXPECT_EQ(t.Tekst(), "");
  Klawisz(inny, QEvent::KeyRelease, true);  // autorepeat: still held
  EXPECT_TRUE(PulpitWidget::KWcisniety());
  Klawisz(inny, QEvent::KeyRelease);
  EXPECT_FALSE(PulpitWidget::KWcisniety());
  Mysz(w, QEvent::MouseButtonPress, Qt::RightButton, a);
  Mysz(w, QEvent::MouseButtonRelease, Qt::RightButton, a);
  EXPECT_EQ(t.Tekst(), "Y0 Z0");
  // Losing the keyboard to another application forgets the key.
  Klawisz(inny, QEvent::KeyPress);
  QEvent dezaktywacja(QEvent::ApplicationDeactivate);
  QApplication::sendEvent(qApp, &dezaktywacja);
  EXPECT_FALSE(PulpitWidget::KWcisniety());
}

TEST(PulpitWidget, LetsGoOfThePanelWhenDestroyed) {
  TPanel t;
  {
    PulpitWidget w(t.pulpit);
    EXPECT_TRUE(bool(t.pulpit.OnMaluj));
  }
  EXPECT_FALSE(bool(t.pulpit.OnMaluj));
  EXPECT_FALSE(bool(t.pulpit.OnKursor));
  t.pulpit.ZapalSLight(0);
  t.pulpit.Odswiez(10, 0.0);  // no view any more: nothing to repaint, nothing breaks
}

}  // namespace
}  // namespace lumo
