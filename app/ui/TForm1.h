#pragma once
// The main window: a thin Qt view over the GUI-free host.
#include <QMainWindow>

namespace lumo {

class TForm1 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm1(QWidget* parent = nullptr);
};

}  // namespace lumo
