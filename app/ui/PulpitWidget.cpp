#include "app/ui/PulpitWidget.h"

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QPixmap>

#include "app/ui/ZasobyQt.h"
#include "platform/qt/PamiecObrazu.h"

namespace lumo {

namespace {

// Follows the K key for the whole application: Qt cannot be asked for the state of a letter
// key, so its presses and releases are watched on their way to any widget.
class TFiltrK : public QObject {
 public:
  using QObject::QObject;
  bool wcisniety = false;

 protected:
  bool eventFilter(QObject* obj, QEvent* e) override {
    switch (e->type()) {
      case QEvent::KeyPress:
      case QEvent::KeyRelease: {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_K && !k->isAutoRepeat())
          wcisniety = e->type() == QEvent::KeyPress;
        break;
      }
      case QEvent::ApplicationDeactivate:
        // A release that happens in another application never reaches us.
        wcisniety = false;
        break;
      default: break;
    }
    return QObject::eventFilter(obj, e);
  }
};

TFiltrK* FiltrK() {
  static TFiltrK* filtr = nullptr;
  if (!filtr && qApp) {
    filtr = new TFiltrK(qApp);
    qApp->installEventFilter(filtr);
  }
  return filtr;
}

// The two hand cursors drawn here, for when the scenario lacks its own: an open hand with spread
// fingers that pushes (cursor 3) and a hand with the index finger raised that pulls (cursor 2).
// Hot spot at the top fingertip.
QCursor RysowanyKursorReki(bool pchnij) {
  QPixmap px(32, 32);
  px.fill(Qt::transparent);
  QPainter p(&px);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(Qt::white);
  QPainterPath reka;
  reka.addRoundedRect(QRectF(8, 14, 15, 13), 4, 4);  // palm
  auto palec = [&](double x, double y, double dl) {
    reka.addRoundedRect(QRectF(x, y, 3.5, dl), 1.7, 1.7);
  };
  if (pchnij) {
    palec(8, 6, 11);
    palec(12, 3, 14);
    palec(16, 3, 14);
    palec(20, 6, 11);
    reka.addRoundedRect(QRectF(2, 15, 9, 4), 2, 2);  // thumb, spread
  } else {
    palec(12, 2, 15);  // the raised index finger
    palec(16, 10, 7);
    palec(20, 11, 6);
    reka.addRoundedRect(QRectF(5, 17, 6, 4), 2, 2);  // thumb, close
  }
  p.drawPath(reka.simplified());
  p.end();
  return pchnij ? QCursor(px, 14, 3) : QCursor(px, 13, 2);
}

// The scenario's cursor pictures "CHANDPUSH" and "CHANDPULL" carry their hot spot as the text
// keys "HotSpotX" and "HotSpotY"; a missing or unreadable one gives way to the drawn hand.
QCursor KursorZZasobu(bool pchnij) {
  const auto bajty = TZasobyQt().CzytajBajty(pchnij ? "CHANDPUSH" : "CHANDPULL");
  QImage obraz;
  if (bajty) obraz.loadFromData(bajty->data(), int(bajty->size()), "PNG");
  if (obraz.isNull()) return RysowanyKursorReki(pchnij);
  return QCursor(QPixmap::fromImage(obraz), obraz.text(QStringLiteral("HotSpotX")).toInt(),
                 obraz.text(QStringLiteral("HotSpotY")).toInt());
}

QCursor KursorReki(bool pchnij) {
  static const QCursor reki[2] = {KursorZZasobu(false), KursorZZasobu(true)};
  return reki[pchnij ? 1 : 0];
}

}  // namespace

PulpitWidget::PulpitWidget(TPulpit& pulpit, QWidget* parent) : QWidget(parent), FPulpit(pulpit) {
  FiltrK();
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  FPulpit.UstawKlawisze(this);
  FPulpit.OnMaluj = [this](TPulpit*) { Odmaluj(); };
  FPulpit.OnKursor = [this](TPulpit*, int k) { PokazKursor(k); };
  setFixedSize(sizeHint());
  PokazKursor(FPulpit.Kursor());
}

PulpitWidget::~PulpitWidget() {
  FPulpit.UstawKlawisze(nullptr);
  FPulpit.OnMaluj = nullptr;
  FPulpit.OnKursor = nullptr;
}

QSize PulpitWidget::sizeHint() const { return {FPulpit.Szerokosc(), FPulpit.Wysokosc()}; }

bool PulpitWidget::KWcisniety() {
  const TFiltrK* f = FiltrK();
  return f && f->wcisniety;
}

QRegion PulpitWidget::Przepisz() {
  const QSize rozmiar(FPulpit.Szerokosc(), FPulpit.Wysokosc());
  if (rozmiar.isEmpty()) {
    FObraz = QImage();
    FPulpit.ZabierzZmiany();
    return {};
  }
  std::vector<TObszarPulpitu> zmiany = FPulpit.ZabierzZmiany();
  if (FObraz.size() != rozmiar) {
    FObraz = NowyDuzyObraz(rozmiar, QImage::Format_RGB32);
    zmiany.assign(1, {0, 0, rozmiar.width(), rozmiar.height()});
  }
  QRegion region;
  auto* piksele = reinterpret_cast<uint32_t*>(FObraz.bits());
  const std::ptrdiff_t naWiersz = FObraz.bytesPerLine() / 4;
  for (const TObszarPulpitu& z : zmiany) {
    FPulpit.Przepisz32(z, piksele, naWiersz);
    region += QRect(z.x, z.y, z.w, z.h);
  }
  return region;
}

void PulpitWidget::Odmaluj() {
  // The panel's size follows its background picture.
  if (size() != sizeHint()) setFixedSize(sizeHint());
  // A panel on a page not shown takes in what was drawn when it is next painted; the panel keeps
  // the rectangles until then.
  if (!isVisible()) return;
  // At once: the panel must show the new state before the next input is handled.
  const QRegion zmiana = Przepisz();
  if (!zmiana.isEmpty()) repaint(zmiana);
}

void PulpitWidget::paintEvent(QPaintEvent* e) {
  // What was drawn on the panel since (its picture handed out for writing) is taken in first.
  const QRegion zmiana = Przepisz();
  QPainter p(this);
  if (FObraz.isNull()) {
    p.fillRect(rect(), palette().window());
    return;
  }
  // On a screen of more device pixels to one the picture is enlarged pixel by pixel, never blurred.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  for (const QRect& r : e->region()) p.drawImage(r.topLeft(), FObraz, r);
  // Changes outside this painting are shown by the next one.
  const QRegion reszta = zmiana - e->region();
  if (!reszta.isEmpty()) update(reszta);
}

void PulpitWidget::PokazKursor(int kursor) {
  switch (kursor) {
    case KursorCHANDPUSH: setCursor(KursorReki(true)); break;
    case KursorCHANDPULL: setCursor(KursorReki(false)); break;
    case KursorWskazujacy: setCursor(Qt::PointingHandCursor); break;
    default: unsetCursor(); break;
  }
}

Qt::KeyboardModifiers PulpitWidget::Modyfikatory() const {
  return FWZdarzeniu ? FModyfikatory : QGuiApplication::queryKeyboardModifiers();
}
bool PulpitWidget::Ctrl() { return Modyfikatory().testFlag(Qt::ControlModifier); }
bool PulpitWidget::Shift() { return Modyfikatory().testFlag(Qt::ShiftModifier); }
bool PulpitWidget::K() { return KWcisniety(); }

namespace {

// Marks the time a mouse event is handled, so the key rules see that event's modifiers.
class TWZdarzeniu {
 public:
  TWZdarzeniu(bool& flaga, Qt::KeyboardModifiers& cel, Qt::KeyboardModifiers m) : f_(flaga) {
    f_ = true;
    cel = m;
  }
  ~TWZdarzeniu() { f_ = false; }

 private:
  bool& f_;
};

bool PrzyciskMyszy(Qt::MouseButton b, TPrzyciskMyszy& wynik) {
  if (b == Qt::LeftButton) wynik = TPrzyciskMyszy::Lewy;
  else if (b == Qt::RightButton) wynik = TPrzyciskMyszy::Prawy;
  else if (b == Qt::MiddleButton) wynik = TPrzyciskMyszy::Srodkowy;
  else return false;
  return true;
}

}  // namespace

void PulpitWidget::mousePressEvent(QMouseEvent* e) {
  TPrzyciskMyszy b;
  if (!PrzyciskMyszy(e->button(), b)) return QWidget::mousePressEvent(e);
  TWZdarzeniu z(FWZdarzeniu, FModyfikatory, e->modifiers());
  const QPoint p = e->position().toPoint();
  FPulpit.MouseDown(b, p.x(), p.y());
}

void PulpitWidget::mouseReleaseEvent(QMouseEvent* e) {
  TPrzyciskMyszy b;
  if (!PrzyciskMyszy(e->button(), b)) return QWidget::mouseReleaseEvent(e);
  TWZdarzeniu z(FWZdarzeniu, FModyfikatory, e->modifiers());
  const QPoint p = e->position().toPoint();
  FPulpit.MouseUp(b, p.x(), p.y());
}

void PulpitWidget::mouseMoveEvent(QMouseEvent* e) {
  TWZdarzeniu z(FWZdarzeniu, FModyfikatory, e->modifiers());
  uint32_t flagi = 0;
  if (e->buttons().testFlag(Qt::LeftButton)) flagi |= FlagaLewy;
  if (e->buttons().testFlag(Qt::RightButton)) flagi |= FlagaPrawy;
  if (e->buttons().testFlag(Qt::MiddleButton)) flagi |= FlagaSrodkowy;
  if (e->modifiers().testFlag(Qt::ShiftModifier)) flagi |= FlagaShift;
  if (e->modifiers().testFlag(Qt::ControlModifier)) flagi |= FlagaCtrl;
  const QPoint p = e->position().toPoint();
  FPulpit.WMMouseMove(flagi, p.x(), p.y());
}

void PulpitWidget::enterEvent(QEnterEvent*) { FPulpit.CMMouseEnter(); }

void PulpitWidget::leaveEvent(QEvent*) { FPulpit.CMMouseLeave(); }

}  // namespace lumo
