#pragma once
// The page "Rozkład jazdy": the timetable sheet drawn as a picture ("tabelka") and the train list
// of the running records with its filters and the details of the selected train ("SWDR").
#include <QImage>
#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QStackedWidget;
class QTableWidget;

namespace lumo {

class TStacja;

class TStronaRozkladu : public QWidget {
  Q_OBJECT
 public:
  explicit TStronaRozkladu(TStacja& stacja, QWidget* parent = nullptr);

  // Draws the sheet anew (after the timetable was read or trains were added).
  void RysujTabelke();
  // Shows the train list as the records hold it.
  void PokazListe();
  // After a state file was loaded: the page (sheet or list), the filters and the sheet as the
  // loaded state has them.
  void PokazStan();
  const QImage& Obraz() const { return obraz_; }

  QPushButton* Button40;  // "tabelka"
  QPushButton* Button59;  // "SWDR"
  QScrollArea* ScrollBox3;
  QLabel* Image2;
  QWidget* StronaListy;
  QTableWidget* StringGrid1;
  std::array<QRadioButton*, 8> RadioButton{};  // RadioButton1 .. RadioButton8
  QLineEdit* Edit7;
  QPushButton* SpeedButton1;
  QPlainTextEdit* UwagiEksploatacyjne;

 private:
  void PokazFiltry();
  void PokazWidok();
  void PokazOpis(int zapis);

  TStacja& stacja_;
  QImage obraz_;
  QStackedWidget* widoki_;
  std::array<QLabel*, 10> opis_{};
  QCheckBox* skrajnia_;
  QCheckBox* twr_;
};

}  // namespace lumo
