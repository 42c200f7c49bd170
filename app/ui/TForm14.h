#pragma once
// The debug window "Debugowanie": the consist editor (a train set on a track, removed, re-railed
// or confirmed by name; a mouse press on the terrain view fills the track and position with the
// track under the mouse); the event log with its filter, logging and the engine's debug mode
// switched on and off, clearing the log and the emergency unblock of the engine's loop; and the
// state picture of a neighbouring module, drawn each tick while the window is shown and saved as
// a bitmap file.
#include <QDialog>
#include <QImage>
#include <array>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QLabel;

namespace lumo {

class TPoleLogu;
class TStacja;

class TForm14 : public QDialog {
  Q_OBJECT
 public:
  TForm14(TStacja& stacja, QWidget* parent = nullptr);
  ~TForm14() override;
  // "Debugowanie..." of the main window: the boxes show the current state, then the window.
  void Pokaz();

  QLineEdit* Edit2;        // "nazwa:"
  QLineEdit* Edit3;        // "skład:"
  QCheckBox* CheckBox4;    // "odwr."
  QCheckBox* CheckBox5;    // "manewr"
  QPushButton* Button1;    // "Ustaw"
  QPushButton* Button2;    // "Usuń"
  QPushButton* Button7;    // "Wkolej"
  QPushButton* Button5;    // "Potw."
  QLineEdit* Edit4;        // "tn:", a track's index
  QLineEdit* Edit5;        // "d:", a position along that track
  QLineEdit* Edit1;        // "filtr:"
  QPlainTextEdit* Memo1;   // the log view
  QCheckBox* CheckBox1;    // "loguj"
  QCheckBox* CheckBox2;    // "TSRK debug"
  QPushButton* Button4;    // "Odblok. TSRK"
  QPushButton* Button6;    // "Czyść"
  std::array<QRadioButton*, 10> RadioButtons{};  // the module whose state is shown
  QScrollArea* ScrollBox1;
  QLabel* Image1;          // shows Obraz1
  QImage Obraz1;           // the state picture
  QLineEdit* Edit6;        // the picture's file, "stan.bmp"
  QPushButton* Button3;    // "Zrzut"
  QScrollArea* Przewijanie;  // the three groups, scrolled where the window is lower than they need
  // The chosen module's picture drawn anew (each tick of the main procedure while shown).
  void RysujStan();
  // "Zrzut": the picture written to the file named in Edit6; false when it could not be.
  bool Zrzut();
  // Asked before unblocking and clearing; answers OK. Unassigned: a question box.
  std::function<bool(const QString& pytanie)> Potwierdz;

 signals:
  // "TSRK debug" shows or hides the main window's "Krok".
  void ZmienionoTrybDebug(bool wlaczony);

 private:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;
  // The window is made group by group: the consist editor, the log, the modules' pictures; then
  // the groups' controls are wired.
  QGroupBox* GrupaSkladow();
  QGroupBox* GrupaLogowania();
  QGroupBox* GrupaModulow();
  void PolaczSklady();
  void PolaczLogowanie();
  void WypelnijLog();
  // The log view was to be written anew while the window was closed (a load, a cleared log), or the
  // window has not been shown since it was made: it is written when the window is next shown, and
  // takes no lines till then. Written anew while shown,
  // it gets its newest lines at once and the older ones a part at a time between ticks: a week's
  // log is some 16,000 lines, some 40 ms to write whole.
  bool logZalegly_ = false;
  TPoleLogu* log_ = nullptr;
  void PolaSkladu();
  bool Zapytaj(const QString& pytanie);
  TStacja& stacja_;
};

}  // namespace lumo
