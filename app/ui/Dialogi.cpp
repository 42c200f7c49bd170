#include "app/ui/Dialogi.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace lumo {

namespace {

// Small tool windows centred on the screen.
void UstawJakoNarzedzie(QDialog* d) {
  d->setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  d->setModal(true);
  d->setMinimumWidth(260);
}

}  // namespace

TForm2::TForm2(QWidget* parent) : QDialog(parent) {
  UstawJakoNarzedzie(this);
  setWindowTitle(QStringLiteral("Dyżur przejmuje:"));
  Edit1 = new QLineEdit(this);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setDefault(true);
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(Edit1);
  auto* przyciski = new QHBoxLayout;
  przyciski->addStretch();
  przyciski->addWidget(Button1);
  uklad->addLayout(przyciski);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Edit1, &QLineEdit::returnPressed, this, &QDialog::accept);
}

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
  UstawJakoNarzedzie(this);
  setWindowTitle(QStringLiteral("Zmiana nazwy"));
  Edit1 = new QLineEdit(this);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button2 = new QPushButton(QStringLiteral("Anuluj"), this);
  Button1->setDefault(true);
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(Edit1);
  auto* przyciski = new QHBoxLayout;
  przyciski->addStretch();
  przyciski->addWidget(Button1);
  przyciski->addWidget(Button2);
  uklad->addLayout(przyciski);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Edit1, &QLineEdit::returnPressed, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace lumo
