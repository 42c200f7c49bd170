#pragma once
// The small dialogs: the surname of the dispatcher taking over duty, a new name, and the choice of
// a kilometre of an SSP fault. In the text dialogs "OK" or Enter in the text box accepts; whoever
// shows a dialog reads the acceptance as OknoOk. All are small tool windows centred on the
// screen; their caption is shown as a label too, since many window managers draw no title on a
// tool window.
#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace lumo {

// A small modal tool window, centred on the screen whenever it is shown.
class TMaleOkno : public QDialog {
  Q_OBJECT
 public:
  explicit TMaleOkno(QWidget* parent);
  void setVisible(bool widoczny) override;
};

class TMalyDialog : public TMaleOkno {
  Q_OBJECT
 public:
  explicit TMalyDialog(QWidget* parent);
  QLabel* Label1;  // the caption
  QLineEdit* Edit1;
};

class TForm2 : public TMalyDialog {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);
  QPushButton* Button1;
};

class TForm3 : public TMalyDialog {
  Q_OBJECT
 public:
  explicit TForm3(QWidget* parent = nullptr);
  QPushButton* Button1;
  QPushButton* Button2;
};

// "Usterka SSP": the kilometres of the line's crossings in a list; "OK" closes it. The caption
// heads the window; whoever shows it reads the selected line afterwards.
class TForm9 : public TMaleOkno {
  Q_OBJECT
 public:
  explicit TForm9(QWidget* parent = nullptr);
  // The selected line, -1 when none is.
  int Wybrany() const;
  QLabel* Naglowek;  // the caption
  QLabel* Label1;
  QListWidget* ListBox1;
  QPushButton* Button1;
};

}  // namespace lumo
