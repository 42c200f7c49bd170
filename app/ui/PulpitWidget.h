#pragma once
// The thin Qt view of a desk panel: shows the panel's picture, hands it the left, right and
// middle mouse buttons with the Shift and Ctrl state of each event, answers whether K is held
// anywhere in the application, and shows the cursor the panel asks for. It keeps a 32-bit copy of
// the picture, brought up to date from the rectangles the panel drew anew, and repaints only
// those. The panel (owned by the host) must outlive the view.
#include <QImage>
#include <QRegion>
#include <QWidget>

#include "panel/Pulpit.h"

namespace lumo {

class PulpitWidget : public QWidget, private IKlawisze {
 public:
  explicit PulpitWidget(TPulpit& pulpit, QWidget* parent = nullptr);
  ~PulpitWidget() override;

  TPulpit& Pulpit() { return FPulpit; }
  QSize sizeHint() const override;

  // K is held down somewhere in the application (tracked from its key events, autorepeat left
  // out; forgotten when the application loses the keyboard).
  static bool KWcisniety();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  bool Ctrl() override;
  bool Shift() override;
  bool K() override;
  void Odmaluj();
  // Takes the panel's changed rectangles into the copy; answers where it changed.
  QRegion Przepisz();
  void PokazKursor(int kursor);
  Qt::KeyboardModifiers Modyfikatory() const;

  TPulpit& FPulpit;
  QImage FObraz;  // the panel's picture as the screen takes it
  // The modifiers of the mouse event being handled: the key state at the moment of that event.
  bool FWZdarzeniu = false;
  Qt::KeyboardModifiers FModyfikatory;
};

}  // namespace lumo
