#include "app/ui/TRASPForm.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/TStacja.h"
#include "app/ui/Czcionki.h"

namespace lumo {

namespace {

constexpr int SzerokoscObrazu = 497, WysokoscObrazu = 81;

// A warning sign and the word beside it, black on the yellow of a warning plate.
QPixmap ObrazOstrzezenia() {
  QPixmap obraz(SzerokoscObrazu, WysokoscObrazu);
  obraz.fill(QColor(255, 204, 0));
  QPainter p(&obraz);
  p.setPen(QPen(Qt::black, 3));
  p.drawRect(1, 1, SzerokoscObrazu - 3, WysokoscObrazu - 3);
  const QPolygon trojkat({QPoint(40, 10), QPoint(74, 70), QPoint(6, 70)});
  p.setBrush(Qt::white);
  p.drawPolygon(trojkat);
  QFont czcionka;
  czcionka.setFamilies(KrojBezszeryfowy());
  czcionka.setBold(true);
  czcionka.setPixelSize(40);
  p.setFont(czcionka);
  p.drawText(QRect(26, 14, 28, 56), Qt::AlignCenter, QStringLiteral("!"));
  p.drawText(QRect(90, 0, SzerokoscObrazu - 100, WysokoscObrazu), Qt::AlignCenter, QStringLiteral("UWAGA"));
  return obraz;
}

}  // namespace

TRASPForm::TRASPForm(TStacja& stacja, QWidget* parent) : TMaleOkno(parent), stacja_(stacja) {
  setWindowTitle(QStringLiteral("========================= UWAGA ======================="));
  // A dialog of its own, not a tool window, above every other window.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint);
  Image1 = new QLabel(this);
  Image1->setFixedSize(SzerokoscObrazu, WysokoscObrazu);
  Button1 = new QPushButton(QStringLiteral("Dalej"), this);
  Button2 = new QPushButton(QStringLiteral("Anuluj"), this);
  Button1->setDefault(true);
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(Image1);
  auto* przyciski = new QHBoxLayout;
  przyciski->addStretch();
  przyciski->addWidget(Button1);
  przyciski->addWidget(Button2);
  uklad->addLayout(przyciski);
  connect(Button1, &QPushButton::clicked, this, [this] {
    stacja_.DalejRASP = true;
    accept();
  });
  connect(Button2, &QPushButton::clicked, this, &QDialog::reject);
}

void TRASPForm::showEvent(QShowEvent* e) {
  // Its lettering is the only text in that font: loaded when someone is to see it.
  if (Image1->pixmap().isNull()) Image1->setPixmap(ObrazOstrzezenia());
  TMaleOkno::showEvent(e);
}

}  // namespace lumo
