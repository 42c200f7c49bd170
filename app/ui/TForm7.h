#pragma once
// The settings dialog "Ustawienia": shown without blocking the main window; its sliders act at
// once, "OK" takes the other fields and closes, "Zapamiętaj" takes them and writes the file.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;

namespace lumo {

class TStacja;

class TForm7 : public QDialog {
  Q_OBJECT
 public:
  TForm7(TStacja& stacja, QWidget* parent = nullptr);
  // Fills the fields from the host and shows the dialog.
  void Pokaz();
  // The sliders follow the levels as the setters change them.
  void OdswiezSuwaki();

  QLineEdit* Edit1;      // "Dyżurny ruchu:"
  QCheckBox* CheckBox1;  // telephonogram text confirmed in a dialog
  QCheckBox* CheckBox2;  // faults repaired at once
  QCheckBox* CheckBox3;  // no closing telephonogram
  QCheckBox* CheckBox4;  // no repeated telephonograms
  QCheckBox* CheckBox5;  // "Zapisuj stan co:"
  QLineEdit* Edit2;      // minutes
  QSlider* TrackBar1;    // "Usterki"
  QSlider* TrackBar2;    // "Opóźnienia"
  QSlider* TrackBar3;    // "Głośność"
  QSlider* TrackBar4;    // "Ruch pociągów dodatkowych"
  QPushButton* Button1;  // "OK"
  QPushButton* Button2;  // "Zapamiętaj"

 private:
  void Button1Click();
  void Button2Click();
  TStacja& stacja_;
};

}  // namespace lumo
