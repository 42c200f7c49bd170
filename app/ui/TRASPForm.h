#pragma once
// The warning "UWAGA" of the crossing monitoring: a picture with "Dalej" and "Anuluj", on top of
// the other windows and centred on the screen. "Dalej" sets the host's flag (TStacja::DalejRASP,
// kept in the state file) and closes; "Anuluj" closes. Made with the main window; nothing in the
// program shows it yet.
#include "app/ui/Dialogi.h"

class QLabel;
class QPushButton;

namespace lumo {

class TStacja;

class TRASPForm : public TMaleOkno {
  Q_OBJECT
 public:
  TRASPForm(TStacja& stacja, QWidget* parent = nullptr);
  QLabel* Image1;  // the warning picture, 497 × 81, drawn when the window is first shown
  QPushButton* Button1;  // "Dalej"
  QPushButton* Button2;  // "Anuluj"

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TStacja& stacja_;
};

}  // namespace lumo
