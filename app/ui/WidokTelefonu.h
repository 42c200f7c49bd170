#pragma once
// The telephone box of the page "Łączność" beside the telephone set: the conversation log
// (RichEdit1), the fields of the phone box (number, train kind, time, reason, track) and its
// twenty reply buttons. A thin view over the host's telephone and phone box: the log is shown as
// the telephone keeps it (app/ui/PoleLogu.h), the fields are handed to the box, the buttons call
// it.
#include <QString>
#include <QWidget>
#include <array>
#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace lumo {

class TPoleLogu;
class TTelefon;
class TSkrzynkaTel;

class TWidokTelefonu : public QWidget {
  Q_OBJECT
 public:
  // The controls are made children of `parent` (the telephone group) and placed by Rozmiesc.
  TWidokTelefonu(TTelefon& telefon, TSkrzynkaTel& skrzynka, QWidget* parent);

  QPlainTextEdit* RichEdit1 = nullptr;
  QLineEdit* Edit1 = nullptr;  // number
  QComboBox* ComboBox2 = nullptr;
  QLineEdit* Edit2 = nullptr;  // time
  QLineEdit* Edit3 = nullptr;  // reason
  QLineEdit* Edit4 = nullptr;  // track
  std::array<QPushButton*, 20> Przyciski{};

  // The log, the fields and the first button's caption as the telephone and the box hold them;
  // the fields' focus handed back to them. Cheap when nothing changed (every tick).
  void Odswiez();
  // The same with the whole log shown anew: the telephone's log was replaced (a load, a start
  // state).
  void PokazOdNowa();
  // Places the log in the rectangle (x, y, szerokosc, wysokosc) and the box's fields and buttons
  // under it.
  void Rozmiesc(int x, int y, int szerokosc, int wysokosc);
  // The height the fields and buttons take under the log.
  static int WysokoscSkrzynki();

 private:
  void PrzyciskTel(int kod);
  // The model's text `s` of the field or caption i as a Qt string, converted only when it changed.
  const QString& TekstQt(size_t i, const std::string& s);

  TTelefon& tel_;
  TSkrzynkaTel& skrzynka_;
  std::array<QLabel*, 4> etykiety_{};
  TPoleLogu* log_ = nullptr;
  struct TTekstPola {
    bool znany = false;
    std::string zrodlo;
    QString tekst;
  };
  std::array<TTekstPola, 5> teksty_{};
};

}  // namespace lumo
