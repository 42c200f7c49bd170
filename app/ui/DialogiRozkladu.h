#pragma once
// The two dialogs "Ustalenie rozkładu jazdy": "Przyjazd" (a train called in from a neighbour, with
// its return if wanted) and "Odjazd" (an unplanned departure). "OK" accepts only when the host's
// checks pass; otherwise their message is shown and the dialog stays open.
#include <QDialog>

#include "app/core/PociagiDodatkowe.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lumo {

class TStacja;

class TForm12 : public QDialog {
  Q_OBJECT
 public:
  TForm12(TStacja& stacja, QWidget* parent = nullptr);
  // Fills the dialog; after exec(), Dane() holds what was accepted.
  void Ustaw(const TDanePrzyjazdu& d);
  TDanePrzyjazdu Dane() const;

  QComboBox* ComboBox1;  // "z kier.:"
  QComboBox* ComboBox3;  // kind of the arrival (the loco entries)
  QLabel* Label1;        // "(rodz) nr.:" or the fixed kind
  QLineEdit* Edit1;
  QLineEdit* Edit2;      // "godzina:"
  QCheckBox* CheckBox1;  // "jazda na zamknięty tor nr.:"
  QLineEdit* Edit3;
  QCheckBox* CheckBox2;  // "Powrót"
  QComboBox* ComboBox2;  // "w kier.:"
  QComboBox* ComboBox4;  // kind of the return
  QLabel* Label2;
  QLineEdit* Edit4;
  QLineEdit* Edit5;      // "godzina:"
  QPushButton* Button1;  // "OK"
  QPushButton* Button2;  // "Anuluj"

 private:
  void Button1Click();
  TStacja& stacja_;
  TDanePrzyjazdu dane_;
};

class TForm13 : public QDialog {
  Q_OBJECT
 public:
  TForm13(TStacja& stacja, QWidget* parent = nullptr);
  void Ustaw(const TDaneOdjazdu& d);
  TDaneOdjazdu Dane() const;

  QComboBox* ComboBox1;  // "w kier.:"
  QLineEdit* Edit1;      // kind
  QLineEdit* Edit2;      // number
  QLineEdit* Edit3;      // "godzina:"
  QLineEdit* Edit5;      // "relacja końcowa:"
  QPushButton* Button1;
  QPushButton* Button2;

 private:
  void Button1Click();
  TDaneOdjazdu Odczytaj() const;
  TStacja& stacja_;
  TDaneOdjazdu dane_;
};

}  // namespace lumo
