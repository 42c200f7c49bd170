#include "app/ui/PoleLogu.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>

#include "app/ui/KoniecLogu.h"

namespace lumo {

namespace {

// Between two rows. Its format is its own, not taken from the row before it, so that a row's
// break is the same whether the rows after it were written before it or after.
void Podzial(QTextCursor& c) { c.insertBlock(QTextBlockFormat(), QTextCharFormat()); }

}  // namespace

TPoleLogu::TPoleLogu(QPlainTextEdit& pole, std::function<size_t()> wierszy,
                     std::function<void(QTextCursor& c, size_t i)> pisz)
    : QObject(&pole), pole_(pole), wierszy_(std::move(wierszy)), pisz_(std::move(pisz)) {
  pole_.setReadOnly(true);
  // Nothing is ever undone in a log; the stack would hold every row a second time.
  pole_.document()->setUndoRedoEnabled(false);
  TrzymajKoniecLogu(&pole_);
  pole_.installEventFilter(this);
  starsze_ = new QTimer(this);
  starsze_->setInterval(0);
  connect(starsze_, &QTimer::timeout, this, [this] { DopiszStarsze(WierszyNaRaz); });
}

void TPoleLogu::Odswiez() {
  const size_t n = wierszy_();
  if (n < do_) {
    pole_.clear();
    od_ = do_ = 0;
    starsze_->stop();
  }
  if (do_ == n) return;
  QTextCursor c(pole_.document());
  c.movePosition(QTextCursor::End);
  // The document is told of the change once, not at every row.
  c.beginEditBlock();
  for (; do_ < n; ++do_) {
    if (do_ > od_) Podzial(c);
    pisz_(c, do_);
  }
  c.endEditBlock();
}

void TPoleLogu::PokazOdNowa() {
  pole_.clear();
  const size_t n = wierszy_();
  od_ = do_ = n - std::min(n, WierszyNaRaz);
  Odswiez();
  if (od_ > 0)
    starsze_->start();
  else
    starsze_->stop();
}

bool TPoleLogu::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
  // Before the view's own showing, which brings its newest row into view.
  if (obiekt == &pole_ && zdarzenie->type() == QEvent::Show) DopiszStarsze(od_);
  return QObject::eventFilter(obiekt, zdarzenie);
}

void TPoleLogu::DopiszStarsze(size_t ile) {
  // The model's log was written anew, shorter, since the view was last told (a hidden debug window
  // is told when it is shown again, and the part due meanwhile still comes): the rows the view
  // holds are no longer the model's, and those before them may be gone.
  if (wierszy_() < do_) {
    Odswiez();
    return;
  }
  const size_t od = od_ - std::min(od_, ile);
  if (od < od_) {
    // While rows wait before the view's first, the view holds rows after them (od_ < do_).
    QTextCursor c(pole_.document());
    c.beginEditBlock();
    for (size_t i = od; i < od_; ++i) {
      pisz_(c, i);
      Podzial(c);
    }
    c.endEditBlock();
    od_ = od;
  }
  if (od_ == 0) starsze_->stop();
}

}  // namespace lumo
