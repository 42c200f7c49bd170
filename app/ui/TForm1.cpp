#include "app/ui/TForm1.h"

#include <QAction>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/Tempo.h"
#include "app/ui/Dialogi.h"
#include "app/ui/TForm14.h"
#include "app/ui/TForm7.h"
#include "app/ui/ZasobyQt.h"
#include "engine/TSRK.h"
#include "platform/qt/ObrazyQt.h"

namespace lumo {

namespace {

const char* const NazwyStron[TForm1::LiczbaStron] = {
    "Podgląd terenu", "Pulpit nastawczy", "(rezerwa 1)", "Łączność",
    "Rozkład jazdy",  "RASP-UZK",         "(rezerwa 2)", "Urządzenia dodatkowe"};

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm1(TKonfiguracjaStacji{}, parent) {}

TForm1::TForm1(TKonfiguracjaStacji konfiguracja, QWidget* parent) : QMainWindow(parent) {
  if (!konfiguracja.Zasoby) {
    zasoby_ = std::make_unique<TZasobyQt>();
    konfiguracja.Zasoby = zasoby_.get();
    konfiguracja.PlikUstawien =
        SciezkaPlikuUstawien(QCoreApplication::applicationDirPath().toStdString());
  }
  if (!konfiguracja.DekodujObraz)
    konfiguracja.DekodujObraz = [](const std::vector<uint8_t>& dane) { return WczytajObraz(dane); };
  stacja_ = std::make_unique<TStacja>(std::move(konfiguracja));
  Zbuduj();
  Uruchom();
}

TForm1::~TForm1() {
  // The dialogs hold the host's callbacks; they go before the host does.
  TimerSilnika->stop();
  Timer1->stop();
  stacja_->OnZmianaTempa = nullptr;
  stacja_->OnZmianaWidoku = nullptr;
  stacja_->OnZmianaPoziomow = nullptr;
  stacja_->PokazKomunikat = nullptr;
  stacja_->PytajONazwisko = nullptr;
  delete Form14;
  delete Form7;
}

void TForm1::Zbuduj() {
  setWindowTitle(QStringLiteral("Davorov Evuzadove"));
  resize(1024, 700);
  PageControl1 = new QTabWidget(this);
  setCentralWidget(PageControl1);
  for (int i = 0; i < LiczbaStron; ++i) PageControl1->addTab(ZbudujStrone(i), QString::fromUtf8(NazwyStron[i]));
  ZbudujMenu();

  Form2 = new TForm2(this);
  Form3 = new TForm3(this);
  Form7 = new TForm7(*stacja_, this);
  Form14 = new TForm14(*stacja_, this);
  connect(Form14, &TForm14::ZmienionoTrybDebug, Button60, &QWidget::setVisible);

  TimerSilnika = new QTimer(this);
  TimerSilnika->setTimerType(Qt::PreciseTimer);
  TimerSilnika->setInterval(10);
  connect(TimerSilnika, &QTimer::timeout, this, [this] { stacja_->Krok(); });
  Timer1 = new QTimer(this);
  Timer1->setInterval(10);
  connect(Timer1, &QTimer::timeout, this, [this] { stacja_->Timer1Timer(); });
}

QWidget* TForm1::ZbudujStrone(int i) {
  auto* strona = new QWidget;
  auto* uklad = new QVBoxLayout(strona);
  uklad->setContentsMargins(0, 0, 0, 0);
  uklad->setSpacing(0);
  // The working area takes all the page's height the strip leaves.
  auto* obszar = new QWidget;
  auto* ukladObszaru = new QVBoxLayout(obszar);
  ukladObszaru->setContentsMargins(0, 0, 0, 0);
  obszar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  obszary_[i] = obszar;
  uklad->addWidget(obszar, 1);

  auto* pasek = new QWidget;
  pasek->setFixedHeight(40);
  auto* wiersz = new QHBoxLayout(pasek);
  wiersz->setContentsMargins(8, 4, 8, 4);
  TPasekTempa& p = Paski[i];
  p.Dzien = new QLabel;
  p.Dzien->setMinimumWidth(24);
  p.Czas = new QLabel;
  p.Czas->setMinimumWidth(64);
  p.Suwak = new QSlider(Qt::Horizontal);
  p.Suwak->setRange(0, NajwyzszaPozycjaTempa);
  p.Suwak->setPageStep(1);
  p.Suwak->setTickPosition(QSlider::TicksBelow);
  p.Suwak->setTickInterval(1);
  p.Suwak->setFixedWidth(150);
  p.Suwak->setValue(stacja_->TrackBar1.Pozycja());
  p.Wspolczynnik = new QLabel;
  p.Wspolczynnik->setMinimumWidth(40);
  p.Stop = new QPushButton(QStringLiteral("Stop"));
  p.X1 = new QPushButton(QStringLiteral("1x"));
  for (QPushButton* b : {p.Stop, p.X1}) b->setFixedWidth(48);
  for (QWidget* w : std::initializer_list<QWidget*>{p.Dzien, p.Czas, p.Suwak, p.Wspolczynnik, p.Stop, p.X1})
    wiersz->addWidget(w);
  // Every slider moves the one master position; the host then sets all of them alike.
  connect(p.Suwak, &QSlider::valueChanged, this, [this](int v) { stacja_->TrackBar1.UstawPozycje(v); });
  connect(p.Stop, &QPushButton::clicked, this, [this] { stacja_->Button1Click(); });
  connect(p.X1, &QPushButton::clicked, this, [this] { stacja_->Button2Click(); });
  if (i == 0) {
    Button60 = new QPushButton(QStringLiteral("Krok"));
    Button60->setFixedWidth(48);
    Button60->setVisible(false);
    connect(Button60, &QPushButton::clicked, this, [this] { stacja_->Button60Click(); });
    wiersz->addWidget(Button60);
  }
  wiersz->addStretch(1);
  uklad->addWidget(pasek);
  return strona;
}

void TForm1::ZbudujMenu() {
  QMenu* narzedzia = menuBar()->addMenu(QStringLiteral("Narzędzia"));
  Ustawienia1 = narzedzia->addAction(QStringLiteral("Ustawienia..."));
  Debugowanie1 = narzedzia->addAction(QStringLiteral("Debugowanie..."));
  Dwik1 = narzedzia->addAction(QStringLiteral("Dźwięk"));
  Dwik1->setCheckable(true);
  narzedzia->addSeparator();
  Pauza1 = narzedzia->addAction(QStringLiteral("Pauza"));
  Pauza1->setCheckable(true);
  Pauza1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  QMenu* pomoc = menuBar()->addMenu(QStringLiteral("Pomoc"));
  Obsuga1 = pomoc->addAction(QStringLiteral("Obsługa..."));
  Obsuga1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  Oprogramie1 = pomoc->addAction(QStringLiteral("O programie..."));

  connect(Ustawienia1, &QAction::triggered, this, [this] { Form7->Pokaz(); });
  connect(Debugowanie1, &QAction::triggered, this, [this] { Form14->Pokaz(); });
  connect(Dwik1, &QAction::triggered, this, [this] {
    stacja_->Dwik1Click();
    Dwik1->setChecked(stacja_->MenuDzwiek);
  });
  connect(Pauza1, &QAction::triggered, this, [this] {
    stacja_->Pauza1Click();
    PokazTempo();
  });
}

void TForm1::Uruchom() {
  TStacja& s = *stacja_;
  s.OnZmianaTempa = [this] { PokazTempo(); };
  s.OnZmianaWidoku = [this] { PokazCzas(); };
  s.OnZmianaPoziomow = [this] {
    Form7->OdswiezSuwaki();
    Dwik1->setChecked(stacja_->MenuDzwiek);
  };
  s.PokazKomunikat = [this](const TKomunikat& k) {
    QMessageBox okno(QMessageBox::Information, Q(k.Tytul), Q(k.Tekst), QMessageBox::Ok, this);
    okno.exec();
  };
  s.PytajONazwisko = [this](std::string& nazwisko) {
    bool ok = Form2->exec() == QDialog::Accepted;
    nazwisko = Form2->Edit1->text().toStdString();
    return ok;
  };
  s.FormCreate();
  Dwik1->setChecked(s.MenuDzwiek);
  PokazTempo();
  PokazCzas();
  TimerSilnika->start();
  Timer1->start();
}

void TForm1::PokazTempo() {
  const TStacja& s = *stacja_;
  int p = s.TrackBar1.Pozycja();
  const QString etykieta = Q(s.EtykietaTempaTekst);
  for (TPasekTempa& pasek : Paski) {
    if (pasek.Suwak->value() != p) {
      QSignalBlocker blokada(pasek.Suwak);
      pasek.Suwak->setValue(p);
    }
    if (pasek.Wspolczynnik->text() != etykieta) pasek.Wspolczynnik->setText(etykieta);
  }
  Pauza1->setChecked(s.PauzaZaznaczona);
}

void TForm1::PokazCzas() {
  const QString dzien = Q(stacja_->TekstDnia), czas = Q(stacja_->TekstCzasu);
  for (TPasekTempa& pasek : Paski) {
    if (pasek.Dzien->text() != dzien) pasek.Dzien->setText(dzien);
    if (pasek.Czas->text() != czas) pasek.Czas->setText(czas);
  }
}

}  // namespace lumo
