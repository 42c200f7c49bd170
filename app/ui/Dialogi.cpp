/*
 * Builds small modal dialogs in two layers: a base window that centres itself when it goes from
 * hidden to shown, and dialogs that lay out controls on it. The text dialogs append their buttons
 * to a column layout already installed by their shared base. OK ends in QDialog::accept, after
 * which the text box or the selected row can still be read from the dialog object.
 */
#include "app/ui/Dialogi.h"
#include "app/ui/OknaKomunikatow.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace lumo {

TMaleOkno::TMaleOkno(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
}

// Placement runs only on the change from hidden to shown, so a repeated call with true leaves a
// moved window where it is.
void TMaleOkno::setVisible(bool widoczny) {
  if (widoczny && !isVisible()) {
    NaWierzchOkienProgramu(*this);
    // Centred on the screen the main window stands on, within its free area (panels left out);
    // placed before showing, so the dialog's own placement over its parent does not apply.
    adjustSize();
    QScreen* ekran = parentWidget() ? parentWidget()->screen() : screen();
    if (!ekran) ekran = QGuiApplication::primaryScreen();
    if (ekran) {
      const QRect wolne = ekran->availableGeometry();
      // Uses the size adjustSize has just settled: a 260 by 100 window in a free area of 1920 by
      // 1040 at 0,0 gets its top left corner at 830,470.
      QRect r(QPoint(0, 0), size());
      r.moveCenter(wolne.center());
      move(r.topLeft());
    }
  }
  QDialog::setVisible(widoczny);
}

TMalyDialog::TMalyDialog(QWidget* parent) : TMaleOkno(parent) {
  setMinimumWidth(260);
  Label1 = new QLabel(this);
  Edit1 = new QLineEdit(this);
  Label1->setBuddy(Edit1);
  // The caption changes while the program runs ("Jazda do:", "Nazwa sygnalizatora:"): the label
  // follows it.
  connect(this, &QWidget::windowTitleChanged, Label1, &QLabel::setText);
  // Must stay a QVBoxLayout: derived constructors cast layout() back to that type to append their
  // button row.
  auto* uklad = new QVBoxLayout(this);
  auto* wiersz = new QHBoxLayout;
  wiersz->addWidget(Label1);
  wiersz->addWidget(Edit1, 1);
  uklad->addLayout(wiersz);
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

TForm9::TForm9(QWidget* parent) : TMaleOkno(parent) {
  setWindowTitle(QStringLiteral("Usterka SSP"));
  setMinimumWidth(200);
  // The title was set before the connection below exists, so the heading copies it here; later
  // changes arrive by signal.
  Naglowek = new QLabel(windowTitle(), this);
  QFont gruba = Naglowek->font();
  gruba.setBold(true);
  Naglowek->setFont(gruba);
  connect(this, &QWidget::windowTitleChanged, Naglowek, &QLabel::setText);
  Label1 = new QLabel(QStringLiteral("urządzenia SSP w km.:"), this);
  ListBox1 = new QListWidget(this);
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  // Room for five text lines plus both frame edges and 4 pixels: a font height of 16 and a frame
  // of 1 give 86.
  ListBox1->setFixedHeight(ListBox1->fontMetrics().height() * 5 + 2 * ListBox1->frameWidth() + 4);
  Label1->setBuddy(ListBox1);
  Button1 = new QPushButton(QStringLiteral("OK"), this);
  Button1->setDefault(true);
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(Naglowek);
  uklad->addWidget(Label1);
  uklad->addWidget(ListBox1);
  auto* przyciski = new QHBoxLayout;
  przyciski->addStretch();
  przyciski->addWidget(Button1);
  uklad->addLayout(przyciski);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
}

// Reads the selection, not the current row, and single selection mode allows at most one item. OK
// does not require a choice, so -1 can follow an accepted dialog.
int TForm9::Wybrany() const {
  const QList<QListWidgetItem*> wybrane = ListBox1->selectedItems();
  return wybrane.isEmpty() ? -1 : ListBox1->row(wybrane.front());
}

}  // namespace lumo
