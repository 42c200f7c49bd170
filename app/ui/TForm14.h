#pragma once
// The debug window "Debugowanie": the track and position fields of the consist group, which a
// mouse press on the terrain view fills with the track under the mouse; the event log with its
// filter, logging and the engine's debug mode switched on and off, clearing the log and the
// emergency unblock of the engine's loop.
#include <QDialog>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace lumo {

class TStacja;

class TForm14 : public QDialog {
  Q_OBJECT
 public:
  TForm14(TStacja& stacja, QWidget* parent = nullptr);
  ~TForm14() override;
  // "Debugowanie..." of the main window: the boxes show the current state, then the window.
  void Pokaz();

  QLineEdit* Edit4;        // "tn:", a track's index
  QLineEdit* Edit5;        // "d:", a position along that track
  QLineEdit* Edit1;        // "filtr:"
  QPlainTextEdit* Memo1;   // the log view
  QCheckBox* CheckBox1;    // "loguj"
  QCheckBox* CheckBox2;    // "TSRK debug"
  QPushButton* Button4;    // "Odblok. TSRK"
  QPushButton* Button6;    // "Czyść"
  // Asked before unblocking and clearing; answers OK. Unassigned: a question box.
  std::function<bool(const QString& pytanie)> Potwierdz;

 signals:
  // "TSRK debug" shows or hides the main window's "Krok".
  void ZmienionoTrybDebug(bool wlaczony);

 private:
  void WypelnijLog();
  bool Zapytaj(const QString& pytanie);
  TStacja& stacja_;
};

}  // namespace lumo
