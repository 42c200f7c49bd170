#include <QApplication>
#include <QIcon>

#include "app/ui/TForm1.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("lumo"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/lumo.png")));
  lumo::TForm1 okno;
  okno.show();
  return app.exec();
}
