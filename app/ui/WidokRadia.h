#pragma once
// The radio box of the page "Łączność" around the radio set: the radio log (RichEdit2), the radio
// number field (Edit5) and the dispatcher's twelve command buttons. A thin view over the host's
// radio: the log is shown as the radio keeps it (app/ui/PoleLogu.h), the field and the buttons are
// handed to it.
#include <QWidget>
#include <array>
#include <functional>

#include "comms/FrazyRadiowe.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace lumo {

class TPoleLogu;
class TRadio;

class TWidokRadia : public QWidget {
  Q_OBJECT
 public:
  TWidokRadia(TRadio& radio, QWidget* parent);

  QPlainTextEdit* RichEdit2 = nullptr;
  QLineEdit* Edit5 = nullptr;
  std::array<QPushButton*, LiczbaPolecenRadia> Przyciski{};
  // "Rozkaz „O”...", "Rozkaz „S”...", "Rozkaz „N”..." beside the number field: the written
  // orders announced and dictated to the train typed there (0, 1, 2 to OnRozkaz).
  std::array<QPushButton*, 3> PrzyciskiRozkazow{};
  std::function<void(int rodzaj)> OnRozkaz;

  // The log and the number field as the radio holds them.
  void Odswiez();
  // The same with the whole log shown anew: the radio's log was replaced (a load, a start state).
  void PokazOdNowa();
  // Places the log over the box's width and `wysokoscLogu`, the field and the buttons from `y`.
  void Rozmiesc(int szerokosc, int wysokoscLogu, int y);
  // The height the number field and the buttons take from `y` down.
  static int WysokoscPrzyciskow();
  // The narrowest width (the log's) at which every button shows its whole label in the font
  // the buttons have.
  int NajwezszeMiejsce() const;

 private:
  // The number field, the commands and the written orders' buttons cell by cell, row by row in
  // two columns.
  static constexpr int LiczbaKomorek = 1 + LiczbaPolecenRadia + 3;
  std::array<QWidget*, LiczbaKomorek> Komorki() const;
  TRadio& radio_;
  TPoleLogu* log_ = nullptr;
};

}  // namespace lumo
