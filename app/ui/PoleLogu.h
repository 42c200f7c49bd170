#pragma once
// A conversation log's view (the telephone's, the radio's): the model's rows in a read-only plain
// text view, one paragraph a row, which lays out only the rows it shows. A rich text view lays out
// every row before it can show the last: some 150 ms for a week's telephone log of some 16,000
// rows, and writing them all takes a document some 50 ms more, where a load is to take a few.
//
// Rows added as the simulation goes on are appended at once. A log shown anew (a load, a start
// state) gets its newest rows at once, enough to fill any screen, and the older ones before them a
// part at a time while the program waits for its next tick; a log shown before they are all in
// gets the rest first. The document then holds what writing the rows one after another gives.
#include <QObject>
#include <cstddef>
#include <functional>

class QEvent;
class QPlainTextEdit;
class QTextCursor;
class QTimer;

namespace lumo {

class TPoleLogu : public QObject {
 public:
  // `wierszy`: how many rows the model's log has; `pisz`: writes row i at the cursor, its text in
  // its formats, without a line break.
  TPoleLogu(QPlainTextEdit& pole, std::function<size_t()> wierszy,
            std::function<void(QTextCursor& c, size_t i)> pisz);

  // The rows added since are appended; a log emptied in the model is emptied.
  void Odswiez();
  // The whole log shown anew.
  void PokazOdNowa();
  // Every row of the model's log is in the view.
  bool Caly() const { return od_ == 0; }

  // Rows written at once after a log is shown anew, and then at each step before them.
  static constexpr size_t WierszyNaRaz = 500;

 protected:
  bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

 private:
  // Up to `ile` rows before the first in the view written at the log's start.
  void DopiszStarsze(size_t ile);

  QPlainTextEdit& pole_;
  std::function<size_t()> wierszy_;
  std::function<void(QTextCursor&, size_t)> pisz_;
  // The rows of the model's log the view holds: [od_, do_).
  size_t od_ = 0, do_ = 0;
  QTimer* starsze_ = nullptr;
};

}  // namespace lumo
