#include "app/ui/TForm1.h"

#include <QTabWidget>

namespace lumo {

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
  setWindowTitle(QStringLiteral("Davorov Evuzadove"));
  resize(1024, 700);
  setCentralWidget(new QTabWidget(this));
}

}  // namespace lumo
