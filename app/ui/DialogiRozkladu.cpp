/*
 * Runs two timetable forms that edit a copy of a record and hand it over only once the station
 * object has checked it. Ustaw stores the record and fills the controls; OK gathers the controls
 * into a local record and passes it to the check. An empty answer stores the record, raises OknoOk
 * and closes the form, while any other text is shown as an error and the form stays open. Callers
 * should therefore call Ustaw before showing a form and Dane after it.
 */
#include "app/ui/DialogiRozkladu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "app/core/TStacja.h"
#include "app/ui/OknaKomunikatow.h"

namespace lumo {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QLineEdit* e) { return e->text().toStdString(); }

// Items follow the order of KierunkiDodatkowe, so a box's index is the direction's position in
// that table, and the records store it as such. An index outside the list leaves no choice and so
// also ends up as 0.
QComboBox* Kierunki() {
  auto* c = new QComboBox;
  for (const TKierunekDodatkowy& k : KierunkiDodatkowe) c->addItem(QString::fromUtf8(k.Nazwa));
  c->setCurrentIndex(0);
  // A box left with no choice takes its first item.
  QObject::connect(c, &QComboBox::currentIndexChanged, c, [c](int i) {
    if (i < 0 && c->count() > 0) c->setCurrentIndex(0);
  });
  return c;
}

// The widgets are created without a parent; they get the dialog as theirs when the returned row is
// added to its form layout.
QHBoxLayout* Para(QWidget* a, QWidget* b, QWidget* c = nullptr) {
  auto* h = new QHBoxLayout;
  h->addWidget(a);
  h->addWidget(b);
  if (c) h->addWidget(c);
  return h;
}

// Hands both buttons back through the references. Only the cancel button is connected here, since
// OK must pass the caller's check before it may close the dialog.
void Przyciski(QDialog* d, QFormLayout* f, QPushButton*& ok, QPushButton*& anuluj) {
  ok = new QPushButton(QStringLiteral("OK"));
  anuluj = new QPushButton(QStringLiteral("Anuluj"));
  ok->setDefault(true);
  f->addRow(Para(ok, anuluj));
  QObject::connect(anuluj, &QPushButton::clicked, d, &QDialog::reject);
}

}  // namespace

TForm12::TForm12(TStacja& stacja, QWidget* parent) : QDialog(parent), stacja_(stacja) {
  setWindowTitle(QStringLiteral("Ustalenie rozkładu jazdy"));
  auto* f = new QFormLayout(this);
  f->addRow(new QLabel(QStringLiteral("<b>Przyjazd</b>")));
  ComboBox1 = Kierunki();
  f->addRow(QStringLiteral("z kier.:"), ComboBox1);
  ComboBox3 = new QComboBox;
  Label1 = new QLabel(QStringLiteral("(rodz) nr.:"));
  Edit1 = new QLineEdit;
  f->addRow(Label1, Para(ComboBox3, Edit1));
  Edit2 = new QLineEdit;
  f->addRow(QStringLiteral("godzina:"), Edit2);
  CheckBox1 = new QCheckBox(QStringLiteral("jazda na zamknięty tor nr.:"));
  Edit3 = new QLineEdit;
  f->addRow(Para(CheckBox1, Edit3));
  CheckBox2 = new QCheckBox(QStringLiteral("Powrót"));
  f->addRow(CheckBox2);
  ComboBox2 = Kierunki();
  f->addRow(QStringLiteral("w kier.:"), ComboBox2);
  ComboBox4 = new QComboBox;
  Label2 = new QLabel(QStringLiteral("(rodz) nr.:"));
  Edit4 = new QLineEdit;
  f->addRow(Label2, Para(ComboBox4, Edit4));
  Edit5 = new QLineEdit;
  f->addRow(QStringLiteral("godzina:"), Edit5);
  Przyciski(this, f, Button1, Button2);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

// Keeps the whole record, including the parts no control shows, because Button1Click starts from
// it.
void TForm12::Ustaw(const TDanePrzyjazdu& d) {
  dane_ = d;
  const bool rodzaje = !d.Rodzaje.empty();
  for (QComboBox* c : {ComboBox3, ComboBox4}) {
    // Clearing first keeps a second call from appending the kinds again. With no kinds both boxes
    // stay empty and hidden.
    c->clear();
    for (const std::string& r : d.Rodzaje) c->addItem(Q(r));
    c->setCurrentIndex(0);
    c->setVisible(rodzaje);
  }
  // Without a list the fixed kind moves into the caption: a Rodzaj of "X" gives "X nr.:".
  const QString etykieta = rodzaje ? QStringLiteral("(rodz) nr.:") : Q(d.Rodzaj) + QStringLiteral(" nr.:");
  Label1->setText(etykieta);
  Label2->setText(etykieta);
  ComboBox1->setCurrentIndex(d.Kierunek);
  ComboBox2->setCurrentIndex(d.KierunekPowrotu);
  Edit1->setText(Q(d.Numer));
  Edit2->setText(Q(d.Godzina));
  CheckBox1->setChecked(d.Zamkniety);
  Edit3->setText(Q(d.TorZamkniety));
  CheckBox2->setChecked(d.Powrot);
  Edit4->setText(Q(d.NumerPowrotu));
  Edit5->setText(Q(d.GodzinaPowrotu));
}

// After a cancel this is still the record given to Ustaw, as dane_ changes only there and on
// acceptance.
TDanePrzyjazdu TForm12::Dane() const { return dane_; }

void TForm12::Button1Click() {
  TDanePrzyjazdu d = dane_;
  d.Kierunek = ComboBox1->currentIndex();
  d.KierunekPowrotu = ComboBox2->currentIndex();
  // With no list the boxes are empty, and reading them would overwrite the fixed kind with empty
  // text.
  if (!d.Rodzaje.empty()) {
    d.Rodzaj = ComboBox3->currentText().toStdString();
    d.RodzajPowrotu = ComboBox4->currentText().toStdString();
  }
  d.Numer = S(Edit1);
  d.Godzina = S(Edit2);
  d.Zamkniety = CheckBox1->isChecked();
  d.TorZamkniety = S(Edit3);
  d.Powrot = CheckBox2->isChecked();
  d.NumerPowrotu = S(Edit4);
  d.GodzinaPowrotu = S(Edit5);
  const std::string blad = stacja_.SprawdzPrzyjazd(d);
  if (!blad.empty()) {
    Komunikat(this, QMessageBox::Critical, QStringLiteral("Błąd"), Q(blad));
    // dane_ is untouched and the typed text stays in the fields, so the user can correct it and
    // press OK again.
    return;
  }
  dane_ = d;
  // Set before accept() ends the modal run, so the flag is ready when the caller resumes.
  // Cancelling does not touch it, so an earlier value would remain.
  stacja_.OknoOk = true;
  accept();
}

TForm13::TForm13(TStacja& stacja, QWidget* parent) : QDialog(parent), stacja_(stacja) {
  setWindowTitle(QStringLiteral("Ustalenie rozkładu jazdy"));
  auto* f = new QFormLayout(this);
  f->addRow(new QLabel(QStringLiteral("<b>Odjazd</b>")));
  ComboBox1 = Kierunki();
  f->addRow(QStringLiteral("w kier.:"), ComboBox1);
  Edit1 = new QLineEdit;
  Edit2 = new QLineEdit;
  f->addRow(QStringLiteral("(rodz) nr.:"), Para(Edit1, Edit2));
  Edit3 = new QLineEdit;
  f->addRow(QStringLiteral("godzina:"), Edit3);
  Edit5 = new QLineEdit;
  f->addRow(QStringLiteral("relacja końcowa:"), Edit5);
  Przyciski(this, f, Button1, Button2);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TForm13::Ustaw(const TDaneOdjazdu& d) {
  dane_ = d;
  ComboBox1->setCurrentIndex(d.Kierunek);
  Edit1->setText(Q(d.Rodzaj));
  Edit2->setText(Q(d.Numer));
  Edit3->setText(Q(d.Godzina));
  Edit5->setText(Q(d.Stacja));
}

TDaneOdjazdu TForm13::Dane() const { return dane_; }

// Starts from a default record instead of dane_, so nothing from Ustaw carries over unless a
// control holds it. The texts are taken as typed, without trimming or parsing.
TDaneOdjazdu TForm13::Odczytaj() const {
  TDaneOdjazdu d;
  d.Kierunek = ComboBox1->currentIndex();
  d.Rodzaj = S(Edit1);
  d.Numer = S(Edit2);
  d.Godzina = S(Edit3);
  d.Stacja = S(Edit5);
  return d;
}

// Follows the same order as the arrival form: check, store, flag, close. A refused record never
// reaches dane_.
void TForm13::Button1Click() {
  TDaneOdjazdu d = Odczytaj();
  const std::string blad = stacja_.SprawdzOdjazd(d);
  if (!blad.empty()) {
    Komunikat(this, QMessageBox::Critical, QStringLiteral("Błąd"), Q(blad));
    return;
  }
  dane_ = d;
  stacja_.OknoOk = true;
  accept();
}

}  // namespace lumo
