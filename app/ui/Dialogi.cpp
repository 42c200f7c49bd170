#include "app/ui/Dialogi.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace lumo {

TMalyDialog::TMalyDialog(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setMinimumWidth(260);
  Label1 = new QLabel(this);
  Edit1 = new QLineEdit(this);
  Label1->setBuddy(Edit1);
  // The caption changes while the program runs ("Jazda do:", "Nazwa sygnalizatora:"): the label
  // follows it.
  connect(this, &QWidget::windowTitleChanged, Label1, &QLabel::setText);
  auto* uklad = new QVBoxLayout(this);
  auto* wiersz = new QHBoxLayout;
  wiersz->addWidget(Label1);
  wiersz->addWidget(Edit1, 1);
  uklad->addLayout(wiersz);
}

void TMalyDialog::setVisible(bool widoczny) {
  if (widoczny && !isVisible()) {
    // Centred on the screen the main window stands on, within its free area (panels left out);
    // placed before showing, so the dialog's own placement over its parent does not apply.
    adjustSize();
    QScreen* ekran = parentWidget() ? parentWidget()->screen() : screen();
    if (!ekran) ekran = QGuiApplication::primaryScreen();
    if (ekran) {
      const QRect wolne = ekran->availableGeometry();
      QRect r(QPoint(0, 0), size());
      r.moveCenter(wolne.center());
      move(r.topLeft());
    }
  }
  QDialog::setVisible(widoczny);
}

TForm2::TForm2(QWidget* parent) : TMalyDialog(parent) {
  setWindowTitle(QStringLiteral("Dyżur przejmuje:"));
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setDefault(true);
  auto* przyciski = new QHBoxLayout;
  przyciski->addStretch();
  przyciski->addWidget(Button1);
  static_cast<QVBoxLayout*>(layout())->addLayout(przyciski);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Edit1, &QLineEdit::returnPressed, this, &QDialog::accept);
}

TForm3::TForm3(QWidget* parent) : TMalyDialog(parent) {
  setWindowTitle(QStringLiteral("Zmiana nazwy"));
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("Anuluj"), this);
  Button1->setDefault(true);
  auto* przyciski = new QHBoxLayout;
  przyciski->addStretch();
  przyciski->addWidget(Button1);
  przyciski->addWidget(Button2);
  static_cast<QVBoxLayout*>(layout())->addLayout(przyciski);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Edit1, &QLineEdit::returnPressed, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace lumo
