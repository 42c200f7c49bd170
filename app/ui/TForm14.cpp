#include "app/ui/TForm14.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/TStacja.h"
#include "engine/TSRK.h"

namespace lumo {

TForm14::TForm14(TStacja& stacja, QWidget* parent) : QDialog(parent), stacja_(stacja) {
  setWindowTitle(QStringLiteral("Debugowanie"));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  setModal(false);
  resize(640, 480);

  auto* sklady = new QGroupBox(QStringLiteral("Składy"), this);
  auto* ukladSkladow = new QHBoxLayout(sklady);
  ukladSkladow->addWidget(new QLabel(QStringLiteral("tn:")));
  Edit4 = new QLineEdit(QStringLiteral("0"));
  ukladSkladow->addWidget(Edit4);
  ukladSkladow->addWidget(new QLabel(QStringLiteral("d:")));
  Edit5 = new QLineEdit(QStringLiteral("0"));
  ukladSkladow->addWidget(Edit5);
  ukladSkladow->addStretch();

  auto* grupa = new QGroupBox(QStringLiteral("Logowanie"), this);
  auto* uklad = new QVBoxLayout(grupa);
  auto* gora = new QHBoxLayout;
  gora->addWidget(new QLabel(QStringLiteral("filtr:")));
  Edit1 = new QLineEdit;
  gora->addWidget(Edit1, 1);
  CheckBox1 = new QCheckBox(QStringLiteral("loguj"));
  CheckBox2 = new QCheckBox(QStringLiteral("TSRK debug"));
  gora->addWidget(CheckBox1);
  gora->addWidget(CheckBox2);
  uklad->addLayout(gora);
  Memo1 = new QPlainTextEdit;
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  uklad->addWidget(Memo1, 1);
  auto* dol = new QHBoxLayout;
  Button4 = new QPushButton(QStringLiteral("Odblok. TSRK"));
  Button6 = new QPushButton(QStringLiteral("Czyść"));
  dol->addWidget(Button4);
  dol->addWidget(Button6);
  dol->addStretch();
  uklad->addLayout(dol);
  auto* glowny = new QVBoxLayout(this);
  glowny->addWidget(sklady);
  glowny->addWidget(grupa, 1);

  connect(Edit1, &QLineEdit::textChanged, this,
          [this](const QString& t) { stacja_.UstawFiltrLogu(t.toStdString()); });
  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool b) { stacja_.UstawLogowanie(b); });
  connect(CheckBox2, &QCheckBox::toggled, this, [this](bool b) {
    stacja_.SRK1->Debugmode = b;
    emit ZmienionoTrybDebug(b);
  });
  connect(Button4, &QPushButton::clicked, this, [this] {
    if (Zapytaj(QStringLiteral("Doraźne odblokowanie głównej pętli może spowodować nieprawidłową "
                               "pracę programu, kontynuować?")))
      stacja_.OdblokujPetle();
  });
  connect(Button6, &QPushButton::clicked, this, [this] {
    if (Zapytaj(QStringLiteral("Wyczyścić logi?"))) stacja_.WyczyscLog();
  });

  stacja_.OnDopisanoDoWidokuLogu = [this](const std::string& linia) {
    Memo1->appendPlainText(QString::fromStdString(linia));
  };
  stacja_.OnOdswiezonoWidokLogu = [this] { WypelnijLog(); };
  WypelnijLog();
}

TForm14::~TForm14() {
  stacja_.OnDopisanoDoWidokuLogu = nullptr;
  stacja_.OnOdswiezonoWidokLogu = nullptr;
}

void TForm14::Pokaz() {
  CheckBox1->setChecked(stacja_.Ustawienia.Logowanie);
  CheckBox2->setChecked(stacja_.SRK1->Debugmode);
  show();
  raise();
}

void TForm14::WypelnijLog() {
  QStringList linie;
  linie.reserve(static_cast<int>(stacja_.WidokLogu.size()));
  for (const std::string& l : stacja_.WidokLogu) linie << QString::fromStdString(l);
  Memo1->setPlainText(linie.join(QLatin1Char('\n')));
}

bool TForm14::Zapytaj(const QString& pytanie) {
  if (Potwierdz) return Potwierdz(pytanie);
  return QMessageBox::question(this, QStringLiteral("Potwierdzenie"), pytanie,
                               QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

}  // namespace lumo
