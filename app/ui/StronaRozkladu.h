#pragma once
// The page "Rozkład jazdy": the timetable sheet drawn as a picture ("tabelka") and the train list
// of the running records with its filters and the details of the selected train ("SWDR").
#include <QImage>
#include <QWidget>
#include <array>

class QAbstractScrollArea;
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

  // The sheet is to be drawn anew (after the timetable was read or trains were added): at once
  // while it is shown, else when it is next shown (a tall picture full of text, the most costly
  // thing of the window's start, which many runs never look at).
  void RysujTabelke();
  // Shows the train list as the records hold it: at once while the list is shown, else when it
  // is next shown (the records change the list every few seconds, mostly while nobody looks).
  void PokazListe();
  // After a state file was loaded: the page (sheet or list), the filters and the sheet as the
  // loaded state has them.
  void PokazStan();
  // The sheet as it stands now (drawn first when it is due).
  const QImage& Obraz();

  // Null until made: the sheet's event filter sees events while the page is still being built;
  // the table of the train list is made when the list is first shown.
  QPushButton* Button40 = nullptr;  // "tabelka"
  QPushButton* Button59 = nullptr;  // "SWDR"
  QScrollArea* ScrollBox3 = nullptr;
  QLabel* Image2 = nullptr;
  QWidget* StronaListy = nullptr;
  QTableWidget* StringGrid1 = nullptr;
  std::array<QRadioButton*, 8> RadioButton{};  // RadioButton1 .. RadioButton8
  QLineEdit* Edit7 = nullptr;
  QPushButton* SpeedButton1 = nullptr;
  QPlainTextEdit* UwagiEksploatacyjne = nullptr;

 private:
  void ZbudujTabele();
  void PokazFiltry();
  void PokazWidok();
  void PokazOpis(int zapis);
  void NarysujTabelke();
  void WypelnijListe();

 protected:
  bool eventFilter(QObject* obiekt, QEvent* zdarzenie) override;

  TStacja& stacja_;
  QImage obraz_;
  bool tabelkaNieaktualna_ = true;
  bool listaNieaktualna_ = true;
  QStackedWidget* widoki_ = nullptr;
  QAbstractScrollArea* zastepstwoTabeli_ = nullptr;
  std::array<QLabel*, 10> opis_{};
  QCheckBox* skrajnia_ = nullptr;
  QCheckBox* twr_ = nullptr;
};

}  // namespace lumo
