/*
 * Builds message boxes and file dialogs and runs them modally. The two builders set a dialog up
 * and, before handing it over, match its stay-on-top flag to the program's other windows; the
 * functions that ask or tell call a builder, run exec() and turn the outcome into a plain value
 * where one is needed. That order matters, since the flag is changed only on a dialog not shown
 * yet.
 */
#include "app/ui/OknaKomunikatow.h"

#include <QApplication>

namespace lumo {

void NaWierzchOkienProgramu(QWidget& okno) {
  // The flag is also taken away: a hidden window used again loses it once no other visible window
  // has it.
  bool ponad = false;
  for (const QWidget* w : QApplication::topLevelWidgets())
    if (w != &okno && w->isVisible() && !w->isMinimized() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      ponad = true;
  // Flags are changed only while the window is hidden; a shown one keeps what it was given.
  if (!okno.isVisible() && okno.windowFlags().testFlag(Qt::WindowStaysOnTopHint) != ponad)
    okno.setWindowFlag(Qt::WindowStaysOnTopHint, ponad);
}

std::unique_ptr<QMessageBox> OknoKomunikatu(QWidget* rodzic, QMessageBox::Icon ikona, const QString& tytul,
                                            const QString& tekst, QMessageBox::StandardButtons przyciski) {
  // With a parent given, the box has two owners, this pointer and `rodzic`, so the pointer must go
  // before the parent is destroyed.
  auto okno = std::make_unique<QMessageBox>(ikona, tytul, tekst, przyciski, rodzic);
  NaWierzchOkienProgramu(*okno);
  return okno;
}

bool PytanieOkAnuluj(QWidget* rodzic, const QString& tytul, const QString& tekst) {
  auto okno = OknoKomunikatu(rodzic, QMessageBox::Question, tytul, tekst, QMessageBox::Ok | QMessageBox::Cancel);
  okno->setDefaultButton(QMessageBox::Ok);
  // Escape or closing the box counts as Cancel, so it gives false.
  return okno->exec() == QMessageBox::Ok;
}

void Komunikat(QWidget* rodzic, QMessageBox::Icon ikona, const QString& tytul, const QString& tekst) {
  OknoKomunikatu(rodzic, ikona, tytul, tekst, QMessageBox::Ok)->exec();
}

std::unique_ptr<QFileDialog> OknoPliku(QWidget* rodzic, const QString& tytul, const QString& folder,
                                       const QString& filtr, bool zapis) {
  auto okno = std::make_unique<QFileDialog>(rodzic, tytul, folder, filtr);
  // A desktop's own dialog would speak the desktop's language, not the program's.
  okno->setOption(QFileDialog::DontUseNativeDialog);
  okno->setAcceptMode(zapis ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // A save may name a file that does not exist yet; an open must pick one that does.
  okno->setFileMode(zapis ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (zapis) {
    okno->setOption(QFileDialog::DontConfirmOverwrite);
    // Qt's Polish says "Zachowaj"; the program saves with "Zapisz", as its menu does.
    okno->setLabelText(QFileDialog::Accept, QStringLiteral("Zapisz"));
  }
  NaWierzchOkienProgramu(*okno);
  return okno;
}

QString WybierzPlik(QWidget* rodzic, const QString& tytul, const QString& folder, const QString& filtr, bool zapis) {
  auto okno = OknoPliku(rodzic, tytul, folder, filtr, zapis);
  if (okno->exec() != QDialog::Accepted || okno->selectedFiles().isEmpty()) return {};
  return okno->selectedFiles().front();
}

}  // namespace lumo
