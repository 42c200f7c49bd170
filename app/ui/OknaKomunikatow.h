#pragma once
// The program's message boxes, questions and file dialogs, made in one place: Qt's own dialogs
// with their buttons in Polish (Qt's translations, Tlumaczenia.h), and in front of every window of
// the program, the debug window kept above the others included.
#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <memory>

namespace lumo {

// Made before a box or dialog is shown: while a window of the program that stays above the others
// is open, the box stays above them too, so it comes in front of that window instead of behind it.
void NaWierzchOkienProgramu(QWidget& okno);

// A box with the icon, caption, text and standard buttons, ready to be shown with exec().
std::unique_ptr<QMessageBox> OknoKomunikatu(QWidget* rodzic, QMessageBox::Icon ikona, const QString& tytul,
                                            const QString& tekst, QMessageBox::StandardButtons przyciski);
// "OK" / "Anuluj"; true for "OK".
bool PytanieOkAnuluj(QWidget* rodzic, const QString& tytul, const QString& tekst);
// A message with "OK" only.
void Komunikat(QWidget* rodzic, QMessageBox::Icon ikona, const QString& tytul, const QString& tekst);

// Qt's own file dialog (the same, in Polish, on every desktop), opened in `folder`.
std::unique_ptr<QFileDialog> OknoPliku(QWidget* rodzic, const QString& tytul, const QString& folder,
                                       const QString& filtr, bool zapis);
// The chosen file, empty when the dialog was cancelled. A save asks nothing about replacing a
// file: whoever saves asks that once the name is complete.
QString WybierzPlik(QWidget* rodzic, const QString& tytul, const QString& folder, const QString& filtr, bool zapis);

}  // namespace lumo
