#pragma once
// The small text dialogs: the surname of the dispatcher taking over duty and a new name.
// "OK" or Enter in the text box accepts; whoever shows a dialog reads the acceptance as OknoOk.
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace lumo {

class TForm2 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);
  QLineEdit* Edit1;
  QPushButton* Button1;
};

class TForm3 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm3(QWidget* parent = nullptr);
  QLineEdit* Edit1;
  QPushButton* Button1;
  QPushButton* Button2;
};

}  // namespace lumo
