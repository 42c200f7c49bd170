#pragma once
// The small text dialogs: the surname of the dispatcher taking over duty and a new name.
// "OK" or Enter in the text box accepts; whoever shows a dialog reads the acceptance as OknoOk.
// Both are small tool windows centred on the screen; their caption is shown as a label beside the
// text box too, since many window managers draw no title on a tool window.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace lumo {

class TMalyDialog : public QDialog {
  Q_OBJECT
 public:
  explicit TMalyDialog(QWidget* parent);
  void setVisible(bool widoczny) override;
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

}  // namespace lumo
