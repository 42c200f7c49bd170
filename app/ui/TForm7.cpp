/*
 * Runs a modeless settings window whose controls work in two ways. Moving a slider calls the
 * station's setter at once, while the name, the check boxes and the save interval are gathered by
 * DaneZOkna only when one of the two buttons is pressed. Pokaz reloads everything from the
 * station's Ustawienia, so edits left without pressing a button are lost at the next opening, but
 * slider moves are not.
 */
#include "app/ui/TForm7.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "app/core/KomunikatZapisu.h"
#include "app/core/TStacja.h"

namespace lumo {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A level slider 0..10 with its caption and the words under its scale.
QSlider* SuwakPoziomu(QGridLayout* siatka, int wiersz, const QString& podpis, const QStringList& skala) {
  auto* suwak = new QSlider(Qt::Horizontal);
  suwak->setRange(0, 10);
  // The default page step of 10 would jump across the whole range at one click beside the handle.
  suwak->setPageStep(1);
  suwak->setTickPosition(QSlider::TicksBelow);
  suwak->setTickInterval(1);
  // Each slider takes two grid rows, its own and one for the words below, so the callers count 0,
  // 2, 4, 6.
  siatka->addWidget(new QLabel(podpis), wiersz, 0);
  siatka->addWidget(suwak, wiersz, 1);
  auto* opis = new QHBoxLayout;
  for (int i = 0; i < skala.size(); ++i) {
    // Stretches go only between the words: two words land at the ends of the scale, and a third
    // sits between them.
    if (i > 0) opis->addStretch();
    opis->addWidget(new QLabel(skala[i]));
  }
  siatka->addLayout(opis, wiersz + 1, 1);
  return suwak;
}

}  // namespace

TForm7::TForm7(TStacja& stacja, QWidget* parent) : QDialog(parent), stacja_(stacja) {
  setWindowTitle(QStringLiteral("Ustawienia"));
  setModal(false);
  auto* uklad = new QVBoxLayout(this);

  auto* dyzurny = new QHBoxLayout;
  dyzurny->addWidget(new QLabel(QStringLiteral("Dyżurny ruchu:")));
  Edit1 = new QLineEdit;
  dyzurny->addWidget(Edit1, 1);
  uklad->addLayout(dyzurny);

  CheckBox1 = new QCheckBox(QStringLiteral("Potwierdzanie treści telefonogramu w oknie dialogowym"));
  CheckBox3 = new QCheckBox(QStringLiteral("Bez telefonogramu \"Koniec\""));
  CheckBox4 = new QCheckBox(QStringLiteral("Bez powtarzania telefonogramów"));
  CheckBox2 = new QCheckBox(QStringLiteral("Bezzwłoczne usuwanie usterek"));
  for (QCheckBox* c : {CheckBox1, CheckBox3, CheckBox4, CheckBox2}) uklad->addWidget(c);

  auto* zapis = new QHBoxLayout;
  CheckBox5 = new QCheckBox(QStringLiteral("Zapisuj stan co:"));
  Edit2 = new QLineEdit;
  Edit2->setMaximumWidth(60);
  zapis->addWidget(CheckBox5);
  zapis->addWidget(Edit2);
  zapis->addWidget(new QLabel(QStringLiteral("min")));
  zapis->addStretch();
  uklad->addLayout(zapis);

  auto* siatka = new QGridLayout;
  const QString wyl = QStringLiteral("wył."), max = QStringLiteral("max");
  TrackBar3 = SuwakPoziomu(siatka, 0, QStringLiteral("Głośność"), {wyl, max});
  TrackBar1 = SuwakPoziomu(siatka, 2, QStringLiteral("Usterki"), {wyl, QStringLiteral("normalnie"), max});
  TrackBar4 = SuwakPoziomu(siatka, 4, QStringLiteral("Ruch pociągów dodatkowych"),
                           {QStringLiteral("brak"), QStringLiteral("max.")});
  TrackBar2 = SuwakPoziomu(siatka, 6, QStringLiteral("Opóźnienia"), {wyl, QStringLiteral("normalnie"), max});
  uklad->addLayout(siatka);

  auto* przyciski = new QHBoxLayout;
  przyciski->addStretch();
  Button1 = new QPushButton(QStringLiteral("OK"));
  Button2 = new QPushButton(QStringLiteral("Zapamiętaj"));
  przyciski->addWidget(Button1);
  przyciski->addWidget(Button2);
  uklad->addLayout(przyciski);

  // The numbers do not follow the order on screen, where TrackBar3 is the first slider and
  // TrackBar1 the second. Each must stay paired here with the same level as in OdswiezSuwaki.
  connect(TrackBar1, &QSlider::valueChanged, this, [this](int v) { stacja_.UstawUsterki(v); });
  connect(TrackBar2, &QSlider::valueChanged, this, [this](int v) { stacja_.UstawOpoznienia(v); });
  connect(TrackBar3, &QSlider::valueChanged, this, [this](int v) { stacja_.UstawGlosnosc(v); });
  connect(TrackBar4, &QSlider::valueChanged, this, [this](int v) { stacja_.UstawRuchDod(v); });
  connect(Button1, &QPushButton::clicked, this, &TForm7::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm7::Button2Click);
}

// The check boxes and fields can be set directly because no signal of theirs is connected. The
// sliders go through OdswiezSuwaki, which keeps them silent.
void TForm7::Pokaz() {
  const TUstawienia& u = stacja_.Ustawienia;
  Edit1->setText(Q(u.Nazwisko));
  CheckBox1->setChecked(u.PotwTel);
  CheckBox3->setChecked(u.BezTelKoniec);
  CheckBox4->setChecked(u.BezPowtTel);
  CheckBox2->setChecked(u.BezzwlUsuwUst);
  CheckBox5->setChecked(u.ZapisujCo >= 1);
  // An interval of 0 leaves the box clear and offers 15 in the field. With 10 the box is checked
  // and the field shows 10.
  Edit2->setText(u.ZapisujCo == 0 ? QStringLiteral("15") : QString::number(u.ZapisujCo));
  OdswiezSuwaki();
  show();
  raise();
  activateWindow();
}

void TForm7::OdswiezSuwaki() {
  const TUstawienia& u = stacja_.Ustawienia;
  // The setters already hold these levels; moving the sliders must not call them again.
  const std::pair<QSlider*, int> suwaki[] = {
      {TrackBar3, u.Glosnosc}, {TrackBar1, u.Usterki}, {TrackBar4, u.RuchDod}, {TrackBar2, u.Opoznienia}};
  for (auto [suwak, poziom] : suwaki) {
    if (suwak->value() == poziom) continue;
    // Lasts for one pass of the loop, so the slider works normally again afterwards. A level
    // outside 0 to 10 is only clipped on screen: 12 shows as 10, and the station keeps its 12.
    QSignalBlocker blokada(suwak);
    suwak->setValue(poziom);
  }
}

namespace {

// The minutes are passed as typed, separately from the check box, and are not checked here. Slider
// levels are left out because the station already has them.
TDaneUstawien DaneZOkna(const TForm7& f) {
  TDaneUstawien d;
  d.Nazwisko = f.Edit1->text().toStdString();
  d.PotwTel = f.CheckBox1->isChecked();
  d.BezTelKoniec = f.CheckBox3->isChecked();
  d.BezPowtTel = f.CheckBox4->isChecked();
  d.BezzwlUsuwUst = f.CheckBox2->isChecked();
  d.ZapisujStan = f.CheckBox5->isChecked();
  d.MinutyZapisu = f.Edit2->text().toStdString();
  return d;
}

}  // namespace

// The window is only hidden, and Pokaz fills it again for the next use.
void TForm7::Button1Click() {
  stacja_.Button1ClickUstawien(DaneZOkna(*this));
  hide();
}

// Unlike OK, this leaves the window open whether the write succeeds or not. The result tests true
// on success; otherwise it is handed on to choose the message.
void TForm7::Button2Click() {
  const TWynikZapisu w = stacja_.Button2ClickUstawien(DaneZOkna(*this));
  if (w) return;
  // A read-only file is the user's choice: it is left as it is, and he is told why.
  stacja_.DodajKomunikat("Ustawienia", KomunikatZapisu(w, stacja_.PlikUstawien(), "ustawień"));
}

}  // namespace lumo
