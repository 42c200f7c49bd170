/*
 * Builds a modeless dialog over a TStacja and wires the two in both directions. Controls call the
 * station or copy their contents into its PolaSkladu, while three callbacks installed on the
 * station bring back redraw requests and log changes. The log's text stays in the station: log_
 * reads it by index, and logZalegly_ decides whether a rewrite happens now or at the next show.
 * The state picture is put together panel by panel in Obraz1, which the label shows and Zrzut
 * saves. The station must outlive the dialog, whose destructor still writes to it.
 */
#include "app/ui/TForm14.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/core/StanyModulow.h"
#include "app/core/TStacja.h"
#include "app/ui/Ekran.h"
#include "app/ui/OknaKomunikatow.h"
#include "app/ui/PoleLogu.h"
#include "engine/TSRK.h"
#include "platform/ObrazBmp.h"
#include "platform/qt/KanwaQt.h"
#include "platform/qt/ObrazyQt.h"

namespace lumo {

TForm14::TForm14(TStacja& stacja, QWidget* parent) : QDialog(parent), stacja_(stacja) {
  setWindowTitle(QStringLiteral("Debugowanie"));
  setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
  setModal(false);
  // The designed 760 x 720 where the screen has room for it, frame and all. The groups need more
  // height than a small screen, or one scaled up, has (1080 pixels at scale 2): there they
  // scroll.
  resize(QSize(760, 720).boundedTo(MiejsceNaOkno(EkranOkna(parent ? *parent : *this))));

  QGroupBox* sklady = GrupaSkladow();
  QGroupBox* logowanie = GrupaLogowania();
  QGroupBox* moduly = GrupaModulow();
  auto* grupy = new QWidget;
  auto* glowny = new QVBoxLayout(grupy);
  glowny->addWidget(sklady);
  glowny->addWidget(logowanie, 1);
  glowny->addWidget(moduly, 2);
  Przewijanie = ObszarPrzewijany(*this, grupy);

  // Wiring waits until all three groups exist, because it crosses them: PolaczSklady connects
  // Button3 and reads Edit6, and both are made in GrupaModulow.
  PolaczSklady();
  PolaczLogowanie();
  // The window is made hidden: its log is written when it is first shown, the newest lines at once
  // and the older ones between ticks, as after a load.
  logZalegly_ = true;
}

// The texts are given to the fields as they are made, before any textChanged is connected, so
// filling them writes nothing back to the station.
QGroupBox* TForm14::GrupaSkladow() {
  const TStacja::TPolaSkladu& pola = stacja_.PolaSkladu;
  auto* sklady = new QGroupBox(QStringLiteral("Składy"), this);
  auto* ukladSkladow = new QGridLayout(sklady);
  ukladSkladow->addWidget(new QLabel(QStringLiteral("nazwa:")), 0, 0);
  Edit2 = new QLineEdit(QString::fromStdString(pola.Nazwa));
  ukladSkladow->addWidget(Edit2, 0, 1);
  ukladSkladow->addWidget(new QLabel(QStringLiteral("skład:")), 0, 2);
  Edit3 = new QLineEdit(QString::fromStdString(pola.Sklad));
  // Spans columns 3 to 7, above "d:" and the two check boxes of the next row. Column 3 takes the
  // spare width, so Edit3 and Edit5 are the fields that grow with the window.
  ukladSkladow->addWidget(Edit3, 0, 3, 1, 5);
  ukladSkladow->addWidget(new QLabel(QStringLiteral("tn:")), 1, 0);
  Edit4 = new QLineEdit(QString::fromStdString(pola.Tor));
  ukladSkladow->addWidget(Edit4, 1, 1);
  ukladSkladow->addWidget(new QLabel(QStringLiteral("d:")), 1, 2);
  Edit5 = new QLineEdit(QString::fromStdString(pola.Pozycja));
  ukladSkladow->addWidget(Edit5, 1, 3);
  CheckBox4 = new QCheckBox(QStringLiteral("odwr."));
  CheckBox5 = new QCheckBox(QStringLiteral("manewr"));
  ukladSkladow->addWidget(CheckBox4, 1, 4);
  ukladSkladow->addWidget(CheckBox5, 1, 5);
  Button1 = new QPushButton(QStringLiteral("Ustaw"));
  Button2 = new QPushButton(QStringLiteral("Usuń"));
  Button7 = new QPushButton(QStringLiteral("Wkolej"));
  Button5 = new QPushButton(QStringLiteral("Potw."));
  auto* przyciskiSkladow = new QHBoxLayout;
  for (QPushButton* b : {Button1, Button2, Button7, Button5}) przyciskiSkladow->addWidget(b);
  przyciskiSkladow->addStretch();
  ukladSkladow->addLayout(przyciskiSkladow, 2, 0, 1, 8);
  ukladSkladow->setColumnStretch(3, 1);
  return sklady;
}

QGroupBox* TForm14::GrupaLogowania() {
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
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The field gets two functions instead of a copy of the log: one tells how many lines there are,
  // the other inserts line i at a cursor. Both read WidokLogu at the moment of the call, so they
  // follow it when it is refilled.
  log_ = new TPoleLogu(
      *Memo1, [this] { return stacja_.WidokLogu.size(); },
      [this](QTextCursor& c, size_t i) { c.insertText(QString::fromStdString(stacja_.WidokLogu[i])); });
  uklad->addWidget(Memo1, 1);
  auto* dol = new QHBoxLayout;
  Button4 = new QPushButton(QStringLiteral("Odblok. TSRK"));
  Button6 = new QPushButton(QStringLiteral("Czyść"));
  dol->addWidget(Button4);
  dol->addWidget(Button6);
  dol->addStretch();
  uklad->addLayout(dol);
  return grupa;
}

// The position of a button in RadioButtons is the state number itself: button i takes its caption
// from StanyModulow[i] and stores i in WybranyStan. The order of the two arrays must therefore
// stay the same.
QGroupBox* TForm14::GrupaModulow() {
  auto* moduly = new QGroupBox(QStringLiteral("Kontrolki stanu modułów"), this);
  auto* ukladModulow = new QHBoxLayout(moduly);
  auto* wybory = new QVBoxLayout;
  for (size_t i = 0; i < RadioButtons.size(); ++i) {
    RadioButtons[i] = new QRadioButton(QString::fromUtf8(StanyModulow[i].Podpis));
    wybory->addWidget(RadioButtons[i]);
    connect(RadioButtons[i], &QRadioButton::toggled, this, [this, i](bool wlaczony) {
      // Going from button 2 to button 5 fires toggled twice, once for each. Only the one switched
      // on may act, or the result would hang on the order of the two signals.
      if (!wlaczony) return;
      stacja_.WybranyStan = static_cast<int32_t>(i);
      // A new choice starts from a clean picture.
      Obraz1.fill(QColor(240, 240, 240));
      RysujStan();
    });
  }
  wybory->addStretch();
  Edit6 = new QLineEdit(QStringLiteral("stan.bmp"));
  Button3 = new QPushButton(QStringLiteral("Zrzut"));
  wybory->addWidget(Edit6);
  wybory->addWidget(Button3);
  ukladModulow->addLayout(wybory);
  ScrollBox1 = new QScrollArea;
  // The label keeps the size RysujStan gives it, so a picture larger than the viewport gets scroll
  // bars.
  ScrollBox1->setWidgetResizable(false);
  ScrollBox1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1 = new QLabel;
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  ScrollBox1->setWidget(Image1);
  ukladModulow->addWidget(ScrollBox1, 1);
  // Must come last: checking the button runs the handler above at once, and that draws through
  // ScrollBox1 and Image1. The clamp keeps the index within the ten buttons, so -1 picks button 0
  // and 12 picks button 9, and the handler stores the picked number back in the station.
  RadioButtons[static_cast<size_t>(std::clamp<int32_t>(stacja_.WybranyStan, 0, 9))]->setChecked(true);
  return moduly;
}

// Any edit copies the whole form to the station at once. That is why the button calls pass no
// arguments: PolaSkladu already holds what the window shows.
void TForm14::PolaczSklady() {
  connect(Edit2, &QLineEdit::textChanged, this, [this] { PolaSkladu(); });
  connect(Edit3, &QLineEdit::textChanged, this, [this] { PolaSkladu(); });
  connect(Edit4, &QLineEdit::textChanged, this, [this] { PolaSkladu(); });
  connect(Edit5, &QLineEdit::textChanged, this, [this] { PolaSkladu(); });
  connect(CheckBox4, &QCheckBox::toggled, this, [this] { PolaSkladu(); });
  connect(CheckBox5, &QCheckBox::toggled, this, [this] { PolaSkladu(); });
  connect(Button1, &QPushButton::clicked, this, [this] { stacja_.UstawSkladDebug(); });
  connect(Button2, &QPushButton::clicked, this, [this] { stacja_.UsunSkladDebug(); });
  connect(Button7, &QPushButton::clicked, this, [this] { stacja_.WkolejSkladDebug(); });
  connect(Button5, &QPushButton::clicked, this, [this] {
    stacja_.PotwierdzSkladDebug();
    // Shows the name the station holds after confirming. If it differs, setText fires textChanged
    // and PolaSkladu copies the same name back, which ends there without a loop.
    Edit2->setText(QString::fromStdString(stacja_.PolaSkladu.Nazwa));
  });
  connect(Button3, &QPushButton::clicked, this, [this] {
    if (!Zrzut())
      stacja_.DodajKomunikat("Błąd", "Nie można zapisać pliku „" + Edit6->text().toStdString() + "”.");
  });
  stacja_.OnRysujStan = [this](TStacja*) {
    // Requests are dropped while the window is hidden, which spares the painting. The next one
    // after it is shown draws the state as it is then.
    if (isVisible()) RysujStan();
  };
}

void TForm14::PolaczLogowanie() {
  connect(Edit1, &QLineEdit::textChanged, this,
          [this](const QString& t) { stacja_.UstawFiltrLogu(t.toStdString()); });
  connect(CheckBox1, &QCheckBox::toggled, this, [this](bool b) { stacja_.UstawLogowanie(b); });
  connect(CheckBox2, &QCheckBox::toggled, this, [this](bool b) {
    stacja_.SRK1->Debugmode = b;
    emit ZmienionoTrybDebug(b);
  });
  connect(Button4, &QPushButton::clicked, this, [this] {
    // The order of the conditions matters: OdblokujPetle runs only after a yes, and the
    // information box appears only when it was then refused.
    if (Zapytaj(QStringLiteral("Doraźne odblokowanie głównej pętli może spowodować nieprawidłową "
                               "pracę programu, kontynuować?")) &&
        !stacja_.OdblokujPetle())
      Komunikat(this, QMessageBox::Information, QStringLiteral("Debugowanie"),
                               QStringLiteral("Stacja nie została utworzona do końca (błąd "
                                              "wczytywania rozkładu jazdy): głównej pętli nie "
                                              "odblokowano."));
  });
  connect(Button6, &QPushButton::clicked, this, [this] {
    if (Zapytaj(QStringLiteral("Wyczyścić logi?"))) stacja_.WyczyscLog();
  });
  // The new line's text is not needed, as log_ fetches lines through its own functions. While a
  // full rewrite is pending the line is skipped here, because that rewrite will include it.
  stacja_.OnDopisanoDoWidokuLogu = [this](const std::string&) {
    if (!logZalegly_) log_->Odswiez();
  };
  stacja_.OnOdswiezonoWidokLogu = [this] {
    if (isVisible())
      WypelnijLog();
    else
      logZalegly_ = true;
  };
}

// The callbacks hold this pointer, so they are taken off the station before the dialog goes. Each
// is a single slot: a second dialog on the same station would replace them, and destroying either
// one would clear them for both.
TForm14::~TForm14() {
  stacja_.OnRysujStan = nullptr;
  stacja_.OnDopisanoDoWidokuLogu = nullptr;
  stacja_.OnOdswiezonoWidokLogu = nullptr;
}

// setChecked fires toggled only when the box changes. With Debugmode on and the box still clear,
// the handler stores the same true again and emits ZmienionoTrybDebug, so listeners learn of a
// mode set elsewhere.
void TForm14::Pokaz() {
  CheckBox1->setChecked(stacja_.Ustawienia.Logowanie);
  CheckBox2->setChecked(stacja_.SRK1->Debugmode);
  show();
  raise();
}

void TForm14::showEvent(QShowEvent* e) {
  if (logZalegly_) WypelnijLog();
  QDialog::showEvent(e);
}

void TForm14::WypelnijLog() {
  // Cleared first, since lines added while the flag is set are not passed to log_.
  logZalegly_ = false;
  log_->PokazOdNowa();
}

// Copies all six values whichever control changed. The track and position go over as typed, with
// no check or conversion here.
void TForm14::PolaSkladu() {
  TStacja::TPolaSkladu& p = stacja_.PolaSkladu;
  p.Nazwa = Edit2->text().toStdString();
  p.Sklad = Edit3->text().toStdString();
  p.Tor = Edit4->text().toStdString();
  p.Pozycja = Edit5->text().toStdString();
  p.Odwrotnie = CheckBox4->isChecked();
  p.Manewr = CheckBox5->isChecked();
}

// The layout depends on the viewport's present size, so resizing the window takes effect at the
// next drawing.
void TForm14::RysujStan() {
  const QSize pole = ScrollBox1->viewport()->size();
  const TUlozenieStanu u = UlozStan(stacja_.WybranyStan, pole.width(), pole.height());
  // The picture is made anew only when its size changes. Otherwise the pixels outside the panels
  // stay from the last drawing, which is why a new choice and closing both fill it with grey
  // first.
  if (Obraz1.size() != QSize(u.W, u.H)) {
    Obraz1 = QImage(u.W, u.H, QImage::Format_RGB32);
    Obraz1.fill(QColor(240, 240, 240));
  }
  {
    // The block ends the painter before Obraz1 is turned into a pixmap below.
    QPainter malarz(&Obraz1);
    for (const TMiejscePanelu& m : u.Panele) {
      QImage panel(m.W, m.H, QImage::Format_RGB32);
      {
        // Each panel is painted from its own corner at 0, 0 and placed at m.X, m.Y afterwards. The
        // canvas is gone before its image is copied.
        TKanwaQt kanwa(panel);
        stacja_.RysujPanelStanu(stacja_.WybranyStan, m.Panel, kanwa);
      }
      malarz.drawImage(m.X, m.Y, panel);
    }
  }
  Image1->setPixmap(QPixmap::fromImage(Obraz1));
  Image1->resize(Obraz1.size());
}

// Saves the picture as last drawn, without drawing it again.
bool TForm14::Zrzut() {
  return ZapiszBmp(ObrazNaBitmape(Obraz1), Edit6->text().toStdString());
}

// Blanks the picture so that reopening the window does not show an old state before the next
// drawing. The size is kept, so the image need not be made again for it.
void TForm14::closeEvent(QCloseEvent* e) {
  Obraz1.fill(QColor(240, 240, 240));
  Image1->setPixmap(QPixmap::fromImage(Obraz1));
  QDialog::closeEvent(e);
}

bool TForm14::Zapytaj(const QString& pytanie) {
  if (Potwierdz) return Potwierdz(pytanie);
  return PytanieOkAnuluj(this, QStringLiteral("Potwierdzenie"), pytanie);
}

}  // namespace lumo
