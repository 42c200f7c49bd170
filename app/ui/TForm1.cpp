#include "app/ui/TForm1.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <optional>

#include "app/core/Tempo.h"
#include "app/ui/Aplikacja.h"
#include "app/ui/Dialogi.h"
#include "app/ui/Ekran.h"
#include "app/core/Ewidencja.h"
#include "app/core/MenuSymulacji.h"
#include "app/ui/Mnemoniki.h"
#include "app/ui/OknaKomunikatow.h"
#include "app/ui/Program.h"
#include "app/ui/PulpitWidget.h"
#include "app/ui/StronaRozkladu.h"
#include "app/ui/TForm11.h"
#include "app/ui/BlankietyRozkazow.h"
#include "app/ui/TForm14.h"
#include "app/ui/TForm7.h"
#include "app/ui/TRASPForm.h"
#include "app/ui/UsypianieSilnika.h"
#include "app/ui/WidokRadia.h"
#include "app/ui/WidokTelefonu.h"
#include "app/ui/WidokTerenu.h"
#include "app/ui/ZasobyQt.h"
#include "comms/Radio.h"
#include "comms/RozkazyPisemne.h"
#include "comms/SkrzynkaTel.h"
#include "engine/TSRK.h"
#include "platform/Czas.h"
#include "interlocking/TZaleznosci.h"
#include "panel/Pulpit.h"
#include "planview/StanWidoku.h"
#include "platform/PamiecDuza.h"
#include "platform/qt/DzwiekQt.h"
#include "platform/qt/ObrazyQt.h"

namespace lumo {

namespace {

const char* const NazwyStron[TForm1::LiczbaStron] = {
    "Podgląd terenu", "Pulpit nastawczy", "(rezerwa 1)", "Łączność",
    "Rozkład jazdy",  "RASP-UZK",         "(rezerwa 2)", "Urządzenia dodatkowe"};

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A working area laid out by hand: it calls back whenever it changes its size.
class TObszarRozmieszczany : public QWidget {
 public:
  explicit TObszarRozmieszczany(std::function<void()> rozmiesc) : rozmiesc_(std::move(rozmiesc)) {}

 protected:
  void resizeEvent(QResizeEvent*) override { rozmiesc_(); }

 private:
  std::function<void()> rozmiesc_;
};

// A scroll box showing a panel at its own size from the top-left corner.
QScrollArea* PrzewijanyPanel(PulpitWidget* panel) {
  auto* s = new QScrollArea;
  s->setWidgetResizable(false);
  s->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  s->setWidget(panel);
  return s;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm1(TKonfiguracjaStacji{}, parent) {}

TForm1::TForm1(TKonfiguracjaStacji konfiguracja, QWidget* parent) : QMainWindow(parent) {
  if (!konfiguracja.Zasoby) {
    zasoby_ = std::make_unique<TZasobyQt>();
    konfiguracja.Zasoby = zasoby_.get();
    const TFoldery foldery = FolderyProgramu();
    konfiguracja.PlikUstawien = foldery.PlikUstawien();
    konfiguracja.FolderZapisow = foldery.Zapisy;
  }
  if (!konfiguracja.Dzwiek) {
    dzwiek_ = std::make_unique<TUslugaDzwiekuQt>();
    konfiguracja.Dzwiek = dzwiek_.get();
  }
  if (!konfiguracja.DekodujObraz)
    konfiguracja.DekodujObraz = [](std::span<const uint8_t> dane) { return WczytajObraz(dane); };
  // The engine reads the time through the clock its timer's made-up ticks stand still.
  std::function<int64_t()> zegar = konfiguracja.Zegar;
  if (!zegar) zegar = [] { return ZegarRzeczywistyMs(); };
  zegarTikow_ = std::make_unique<TZegarTikow>(std::move(zegar));
  konfiguracja.Zegar = [z = zegarTikow_.get()] { return (*z)(); };
  stacja_ = std::make_unique<TStacja>(std::move(konfiguracja));
  // What a handler of this window's events lets out is reported as a failure of this station.
  if (TAplikacja* a = TAplikacja::Biezaca())
    a->OnWyjatek = [this](const std::exception* e) { stacja_->AwariaZdarzenia(e); };
  Zbuduj();
  Uruchom();
}

TForm1::~TForm1() {
  if (TAplikacja* a = TAplikacja::Biezaca()) a->OnWyjatek = nullptr;
  // The desk's event filter asks the scroll box for its viewport: while the pages are taken apart
  // below, that box would be asked half destroyed.
  WidokPulpitu->removeEventFilter(this);
  ScrollBoxPulpitu->viewport()->removeEventFilter(this);
  // The dialogs and the pages hold the host's callbacks; they go before the host does. Nothing
  // may wake the engine while the window comes down.
  delete Usypianie;
  Usypianie = nullptr;
  TimerSilnika->stop();
  Timer1->stop();
  TimerSterty->stop();
  stacja_->OnZmianaTempa = nullptr;
  stacja_->OnZmianaWidoku = nullptr;
  stacja_->OnRysujWidok = nullptr;
  stacja_->OnSprFokusListySkladow = nullptr;
  stacja_->Widok->OnSprForm14 = nullptr;
  stacja_->Widok->OnForm14Tor = nullptr;
  stacja_->OnZmianaPoziomow = nullptr;
  stacja_->OnWylaczonoAutozapis = nullptr;
  stacja_->OnCzekanieNaZapis = nullptr;
  stacja_->OnNowyKomunikat = nullptr;
  stacja_->MenuSymulacji->Pytaj = nullptr;
  stacja_->MenuSymulacji->WybierzPlikZapisu = nullptr;
  stacja_->MenuSymulacji->WybierzPlikOdczytu = nullptr;
  stacja_->PokazKomunikat = nullptr;
  stacja_->PytajONazwisko = nullptr;
  stacja_->PytajONazweSygnalu = nullptr;
  stacja_->OnSprStronaLacznosci = nullptr;
  stacja_->OnSprFokusNumeruRadia = nullptr;
  if (stacja_->Radio) stacja_->Radio->OnZmiana = nullptr;
  if (stacja_->RozkazyPisemne) stacja_->RozkazyPisemne->OnPokazFormularz = nullptr;
  if (stacja_->SkrzynkaTel) {
    stacja_->SkrzynkaTel->OnPotwierdz = nullptr;
    stacja_->SkrzynkaTel->OnJazdaDo = nullptr;
    stacja_->SkrzynkaTel->OnWyborKmSSP = nullptr;
  }
  stacja_->Ewidencja->OnLista = nullptr;
  delete Form14;
  delete Form11;
  delete Form7;
  // The pages show the host's panels and view state: they go before the host does.
  delete PageControl1;
}

void TForm1::Zbuduj() {
  setWindowTitle(QStringLiteral("Davorov Evuzadove"));
  DopasujDoEkranu();
  PageControl1 = new QTabWidget;
  // On a screen smaller than the pages need (a small one, or one scaled up) the window still fits
  // the screen: each page's working area scrolls above its strip, and the pages as a whole only
  // when the window is narrower than a strip.
  auto* przewijanie = new QScrollArea(this);
  przewijanie->setFrameShape(QFrame::NoFrame);
  przewijanie->setWidgetResizable(true);
  przewijanie->setWidget(PageControl1);
  setCentralWidget(przewijanie);
  for (int i = 0; i < LiczbaStron; ++i) PageControl1->addTab(ZbudujStrone(i), QString::fromUtf8(NazwyStron[i]));
  ZbudujPulpity();
  ZbudujRozklad();
  ZbudujMenu();

  RASPForm = new TRASPForm(*stacja_, this);
  ZbudujNarzedzia();
  // Alt+letter on the menus, once every menu is in.
  NadajMnemoniki(menuBar());

  TimerSilnika = new QTimer(this);
  TimerSilnika->setTimerType(Qt::PreciseTimer);
  TimerSilnika->setInterval(10);
  auto tik = [this] {
    stacja_->Krok();
    // The telephone speaks in the main procedure; its log and fields follow here.
    WidokTelefonu1->Odswiez();
  };
  Usypianie = new TUsypianieSilnika(*TimerSilnika, *stacja_, *zegarTikow_, tik, this);
  // The heap's pages never written yet are written between ticks (PrzygotujStronySterty), looked
  // for at most every 100 ms while the engine ticks and written a megabyte an event.
  TimerSterty = new QTimer(this);
  TimerSterty->setSingleShot(true);
  TimerSterty->setInterval(0);
  connect(TimerSterty, &QTimer::timeout, this, [this] {
    if (PrzygotujStronySterty(size_t(1) << 20) > 0) TimerSterty->start();
  });
  ostatnieStronySterty_.start();
  connect(TimerSilnika, &QTimer::timeout, this, [this] {
    if (czekaNaZapis_) return;  // the engine waits with the save
    Usypianie->Tik();
    Usypianie->PoTiku();
    if (!TimerSterty->isActive() && ostatnieStronySterty_.hasExpired(100)) {
      ostatnieStronySterty_.restart();
      if (PrzygotujStronySterty(0) > 0) TimerSterty->start();
    }
  });
  // The sound module and the audio output open just after the window's first tick, so the start
  // does not wait for them and the clips are ready before the first sound (one due earlier opens
  // them itself).
  if (dzwiek_)
    connect(
        TimerSilnika, &QTimer::timeout, this,
        [this] { QTimer::singleShot(0, this, [this] { dzwiek_->Otworz(); }); }, Qt::SingleShotConnection);
  // Started by a message joining the queue, 10 ms later, rather than looking every 10 ms.
  Timer1 = new QTimer(this);
  Timer1->setInterval(10);
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, [this] {
    // Shown once the save that waits for the disk is over.
    if (czekaNaZapis_) return Timer1->start();
    stacja_->Timer1Timer();
    // Held back (the station not ready yet, or a box already open shows them): look again.
    if (!stacja_->KolejkaKomunikatow.empty() && !stacja_->PokazujeKomunikat) Timer1->start();
  });
}

// Nobody sees the debug window until it is opened; made then, it takes the log, the consist's
// fields and the chosen module from the station, as it would have followed them all along.
TForm14& TForm1::OknoDebugowania() {
  if (!Form14) {
    Form14 = new TForm14(*stacja_, this);
    connect(Form14, &TForm14::ZmienionoTrybDebug, Button60, &QWidget::setVisible);
  }
  return *Form14;
}

TForm2& TForm1::OknoTekstu() {
  if (!Form2) Form2 = new TForm2(this);
  return *Form2;
}

TForm3& TForm1::OknoNazwy() {
  if (!Form3) Form3 = new TForm3(this);
  return *Form3;
}

TForm9& TForm1::OknoKilometrow() {
  if (!Form9) Form9 = new TForm9(this);
  return *Form9;
}

// Made when first shown, it takes the settings from the station then, as it does at every showing.
TForm7& TForm1::OknoUstawien() {
  if (!Form7) Form7 = new TForm7(*stacja_, this);
  return *Form7;
}

QWidget* TForm1::ZbudujStrone(int i) {
  auto* strona = new QWidget;
  auto* uklad = new QVBoxLayout(strona);
  uklad->setContentsMargins(0, 0, 0, 0);
  uklad->setSpacing(0);
  // The working area takes all the page's height the strip leaves; where the window is smaller
  // than the area needs (a small screen, or one scaled up), the area scrolls above the strip, so
  // the strip with "Stop" and "1x" always stays in sight.
  auto* obszar = new QWidget;
  auto* ukladObszaru = new QVBoxLayout(obszar);
  ukladObszaru->setContentsMargins(0, 0, 0, 0);
  obszar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  obszary_[i] = obszar;
  auto* przewijanyObszar = new QScrollArea;
  przewijanyObszar->setFrameShape(QFrame::NoFrame);
  przewijanyObszar->setWidgetResizable(true);
  przewijanyObszar->setWidget(obszar);
  uklad->addWidget(przewijanyObszar, 1);
  if (i == 0) {
    WidokTerenu1 = new TWidokTerenu(*stacja_->Widok);
    ukladObszaru->addWidget(WidokTerenu1);
  }

  // A strip 40 pixels high, its row 4 pixels from the top and the bottom.
  constexpr int WysokoscPaska = 40, MarginesPaska = 4, WysokoscWiersza = WysokoscPaska - 2 * MarginesPaska;
  auto* pasek = new QWidget;
  pasek->setFixedHeight(WysokoscPaska);
  auto* wiersz = new QHBoxLayout(pasek);
  wiersz->setContentsMargins(8, MarginesPaska, 8, MarginesPaska);
  TPasekTempa& p = Paski[i];
  p.Dzien = new QLabel;
  p.Dzien->setMinimumWidth(24);
  p.Czas = new TEtykietaZmienna(64);
  p.Czas->UstawWysokoscWiersza(WysokoscWiersza);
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
    // The view's own controls share the strip: the follow box, the train box and the speed of
    // the followed train after the speed controls, "Centruj widok" at the right edge.
    wiersz->addSpacing(8);
    wiersz->addWidget(WidokTerenu1->CheckBox1());
    wiersz->addWidget(WidokTerenu1->ComboBox1());
    wiersz->addWidget(WidokTerenu1->Label60());
    WidokTerenu1->Label60()->UstawWysokoscWiersza(WysokoscWiersza);
    wiersz->addStretch(1);
    wiersz->addWidget(WidokTerenu1->Button41());
  } else {
    wiersz->addStretch(1);
  }
  if (i == 1) {
    // The desk's point-drive power: on ("wN") and off ("oN").
    Button43 = new QPushButton(QStringLiteral("wN"));
    Button48 = new QPushButton(QStringLiteral("oN"));
    for (QPushButton* b : {Button43, Button48}) {
      b->setFixedWidth(40);
      wiersz->addWidget(b);
    }
    connect(Button43, &QPushButton::clicked, this, [this] { stacja_->Zaleznosci->Button43Click(); });
    connect(Button48, &QPushButton::clicked, this, [this] { stacja_->Zaleznosci->Button48Click(); });
  }
  uklad->addWidget(pasek);
  return strona;
}

void TForm1::ZbudujPulpity() {
  // Each panel shows the picture its host panel holds; the sizes follow once the pictures are in.
  WidokPulpitu = new PulpitWidget(*stacja_->Pulpit);
  ScrollBoxPulpitu = PrzewijanyPanel(WidokPulpitu);
  obszary_[1]->layout()->addWidget(ScrollBoxPulpitu);

  auto* lacznosc = new TObszarRozmieszczany([this] { RozmiescLacznosc(); });
  GroupBox1 = new QGroupBox(QStringLiteral("Telefon"), lacznosc);
  WidokPulpituTel = new PulpitWidget(*stacja_->PulpitTel);
  ScrollBox1 = PrzewijanyPanel(WidokPulpituTel);
  ScrollBox1->setParent(GroupBox1);
  ScrollBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  WidokTelefonu1 = new TWidokTelefonu(*stacja_->Telefon, *stacja_->SkrzynkaTel, GroupBox1);
  GroupBox2 = new QGroupBox(QStringLiteral("Radiotelefon"), lacznosc);
  WidokPulpituRadio = new PulpitWidget(*stacja_->PulpitRadio, GroupBox2);
  WidokRadia1 = new TWidokRadia(*stacja_->Radio, GroupBox2);
  obszary_[3]->layout()->addWidget(lacznosc);

  WidokErp5 = new PulpitWidget(*stacja_->erp5p);
  ScrollBoxErp5 = PrzewijanyPanel(WidokErp5);
  obszary_[5]->layout()->addWidget(ScrollBoxErp5);
}

void TForm1::RozmiescLacznosc() {
  // The page's sizes include the speed strip under the working area.
  QWidget* strona = GroupBox1->parentWidget();
  // Below this the logs would close up and the phone box's buttons fall over each other: the page
  // scrolls instead. The telephone box needs its set, a log of some width and its fields and
  // buttons under a log of some height; the radio box its set, then its number field and buttons
  // under a log of some height, in two columns as wide as their labels need.
  constexpr int NajmniejszyLog = 60, NajwezszyLogTelefonu = 330, NajwezszeRadio = 290;
  // The radio box's height besides its log: the log's top edge, then under the log its set, the
  // number field's and the buttons' rows and the box's foot (328 as designed; more only for a
  // taller set).
  const int radioBezLogu =
      std::max(328, 16 + 13 + WidokPulpituRadio->height() + 10 + TWidokRadia::WysokoscPrzyciskow() + 8);
  const int ramkaTel = 2 * ScrollBox1->frameWidth() + ScrollBox1->verticalScrollBar()->sizeHint().width();
  const int w1Min = std::max({8 + WidokPulpituTel->width() + ramkaTel + 9 + NajwezszyLogTelefonu + 8,
                              277 + std::max(NajwezszeRadio, WidokRadia1->NajwezszeMiejsce() + 16),
                              277 + WidokPulpituRadio->width() + 16});
  const int h1Min = std::max(24 + TWidokTelefonu::WysokoscSkrzynki() + NajmniejszyLog,
                             radioBezLogu + NajmniejszyLog);
  const QSize najmniejszy(2 * w1Min - 260, h1Min + 45 - 40);
  if (strona->minimumSize() != najmniejszy) strona->setMinimumSize(najmniejszy);
  const int W = strona->width(), H = strona->height() + 40;
  // The telephone box takes a little more than half the width, its set down its left side.
  const int w1 = (W + 260) / 2, h1 = std::max(0, H - 45);
  GroupBox1->setGeometry(0, 0, w1, h1);
  const int ramka = 2 * ScrollBox1->frameWidth();
  ScrollBox1->setGeometry(8, 16,
                          WidokPulpituTel->width() + ScrollBox1->verticalScrollBar()->sizeHint().width() + ramka,
                          std::max(0, h1 - 24));
  // The conversation log beside the set, the phone box's fields and buttons under the log.
  const int xLogu = ScrollBox1->geometry().right() + 9;
  WidokTelefonu1->Rozmiesc(xLogu, 16, w1 - xLogu - 8,
                           std::max(60, h1 - 24 - TWidokTelefonu::WysokoscSkrzynki()));
  // The radio box the rest; its set centred under the radio log, 8 pixels to the right.
  const int w2 = std::max(0, w1 - 277);
  GroupBox2->setGeometry(w1 + 11, 0, w2, h1);
  const int szerokoscLogu = w2 - 16, wysokoscLogu = h1 - radioBezLogu;
  WidokPulpituRadio->move(szerokoscLogu / 2 + 8 - WidokPulpituRadio->width() / 2, wysokoscLogu + 29);
  WidokRadia1->Rozmiesc(szerokoscLogu, wysokoscLogu, wysokoscLogu + 29 + WidokPulpituRadio->height() + 10);
}

void TForm1::ZbudujMenu() {
  ZbudujMenuSymulacji();
  QMenu* narzedzia = menuBar()->addMenu(QStringLiteral("Narzędzia"));
  Ustawienia1 = narzedzia->addAction(QStringLiteral("Ustawienia..."));
  Debugowanie1 = narzedzia->addAction(QStringLiteral("Debugowanie..."));
  Dwik1 = narzedzia->addAction(QStringLiteral("Dźwięk"));
  Dwik1->setCheckable(true);
  narzedzia->addSeparator();
  Pauza1 = narzedzia->addAction(QStringLiteral("Pauza"));
  Pauza1->setCheckable(true);
  Pauza1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  ZbudujMenuRozkladu(narzedzia);
  ZbudujRozkazy(narzedzia);
  QMenu* pomoc = menuBar()->addMenu(QStringLiteral("Pomoc"));
  Obsuga1 = pomoc->addAction(QStringLiteral("Obsługa..."));
  Obsuga1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
  Oprogramie1 = pomoc->addAction(QStringLiteral("O programie..."));

  connect(Ustawienia1, &QAction::triggered, this, [this] { OknoUstawien().Pokaz(); });
  connect(Debugowanie1, &QAction::triggered, this, [this] { OknoDebugowania().Pokaz(); });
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
  s.OnZmianaWidoku = [this] {
    PokazCzas();
    WidokTerenu1->PokazListe();
    WidokTerenu1->PaintBox1()->OdswiezMenu();
  };
  s.OnSprFokusListySkladow = [this] { return WidokTerenu1->ComboBox1()->hasFocus(); };
  // While the debug window is open, a press on the terrain names the track under the mouse there.
  s.Widok->OnSprForm14 = [this] { return Form14 && Form14->isVisible(); };
  s.Widok->OnForm14Tor = [this](TStanWidoku*, const std::string& tor, const std::string& pozycja) {
    TForm14& d = OknoDebugowania();
    d.Edit4->setText(Q(tor));
    d.Edit5->setText(Q(pozycja));
  };
  // The terrain is painted only while its page is the one in front. Of the ticks a wake makes up
  // only the last is seen: the others neither look for changes nor paint, but the followed train
  // still moves the view, as their painting would have.
  s.OnRysujWidok = [this](TStacja*, const std::function<void(ICanvas&)>& maluj) {
    if (PageControl1->currentIndex() != 0 || !WidokTerenu1->isVisible()) return;
    if (Usypianie && Usypianie->NastepnyNadrobiony()) {
      WidokTerenu1->Stan().SledzSklad();
      terenZalegly_ = true;
      return;
    }
    terenZalegly_ = false;
    WidokTerenu1->PaintBox1()->Rysuj(maluj);
    WidokTerenu1->PokazStan();
  };
  Usypianie->PoNadrobieniu = [this] {
    if (!terenZalegly_) return;
    terenZalegly_ = false;
    if (PageControl1->currentIndex() != 0 || !WidokTerenu1->isVisible()) return;
    WidokTerenu1->PaintBox1()->Rysuj();
    WidokTerenu1->PokazStan();
  };
  PodlaczMenuSymulacji();
  s.OnZmianaPoziomow = [this] {
    if (Form7) Form7->OdswiezSuwaki();
    Dwik1->setChecked(stacja_->MenuDzwiek);
  };
  s.OnWczytanoStan = [this] { PoWczytaniuStanu(); };
  // The hourglass while a state file is written or read; the cursor before it afterwards.
  s.OnKlepsydra = [](bool zajety) {
    if (zajety)
      QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
      QGuiApplication::restoreOverrideCursor();
  };
  s.PokazKomunikat = [this](const TKomunikat& k) {
    Komunikat(this, QMessageBox::Information, Q(k.Tytul), Q(k.Tekst));
  };
  s.PytajONazwisko = [this](std::string& nazwisko) {
    TForm2& d = OknoTekstu();
    bool ok = d.exec() == QDialog::Accepted;
    nazwisko = d.Edit1->text().toStdString();
    return ok;
  };
  // The radio: its log and number field in the radio box; its notices only off the page
  // "Łączność"; the signal of "Manewr za S1/Ms1..." asked in the surname dialog.
  s.Radio->OnZmiana = [this] { WidokRadia1->Odswiez(); };
  s.OnSprStronaLacznosci = [this] { return PageControl1->tabText(PageControl1->currentIndex()) == QStringLiteral("Łączność"); };
  s.OnSprFokusNumeruRadia = [this] { return WidokRadia1->Edit5->hasFocus(); };
  // The destination of a run to a kilometre and back is asked in the surname dialog.
  s.SkrzynkaTel->OnJazdaDo = [this](const std::string& propozycja) {
    TForm2& d = OknoTekstu();
    d.setWindowTitle(QStringLiteral("Jazda do:"));
    d.Edit1->setText(Q(propozycja));
    d.exec();
    std::string cel = d.Edit1->text().toStdString();
    d.setWindowTitle(QStringLiteral("Dyżur przejmuje:"));
    d.Edit1->clear();
    return cel;
  };
  // Of a line's several crossings, the one of an SSP telephonogram is picked in its list dialog.
  s.SkrzynkaTel->OnWyborKmSSP = [this](const std::vector<std::string>& kilometry) {
    TForm9& d = OknoKilometrow();
    d.ListBox1->clear();
    for (const std::string& km : kilometry) d.ListBox1->addItem(Q(km));
    d.exec();
    return d.Wybrany();
  };
  // The time field follows the clock again once a page other than the timetable or
  // "Łączność" is shown.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int i) {
    const QString strona = PageControl1->tabText(i);
    if (strona != QStringLiteral("Rozkład jazdy") && strona != QStringLiteral("Łączność"))
      stacja_->SkrzynkaTel->Edit2Zmieniony = false;
  });
  s.PytajONazweSygnalu = [this](std::string& nazwa) {
    TForm2& d = OknoTekstu();
    d.setWindowTitle(QStringLiteral("Nazwa sygnalizatora:"));
    d.Edit1->clear();
    const bool ok = d.exec() == QDialog::Accepted;
    nazwa = d.Edit1->text().toStdString();
    d.setWindowTitle(QStringLiteral("Dyżur przejmuje:"));
    d.Edit1->clear();
    return ok;
  };
  // The timetable sheet's remarks are wrapped in the sheet's own font, looked up once, when the
  // sheet or its export first wants them.
  s.OnSzerokoscTekstuRozkladu = [miara = std::optional<QFontMetrics>()](const std::string& tekst) mutable {
    if (!miara) {
      QFont czcionkaArkusza(QStringLiteral("Verdana"), 10);
      czcionkaArkusza.setItalic(true);
      miara.emplace(czcionkaArkusza);
    }
    return static_cast<int32_t>(miara->horizontalAdvance(Q(tekst)));
  };
  try {
    s.FormCreate();
  } catch (const TBladRozkladuJazdy& e) {
    // Creation stopped at the timetable: the window stays open over a station standing still.
    Komunikat(this, QMessageBox::Critical, QStringLiteral("Błąd"), QString::fromStdString(e.what()));
  }
  // The panels have their pictures now: each view takes its panel's size and shows it.
  for (TPulpit* p : {s.Pulpit.get(), s.PulpitTel.get(), s.PulpitRadio.get(), s.erp5p.get()}) p->Paint();
  RozmiescLacznosc();
  WidokTelefonu1->Odswiez();
  StronaRozkladu1->RysujTabelke();
  Dwik1->setChecked(s.MenuDzwiek);
  PokazTempo();
  PokazCzas();
  s.OnNowyKomunikat = [this] {
    if (!Timer1->isActive()) Timer1->start();
  };
  TimerSilnika->start();
  if (!s.KolejkaKomunikatow.empty()) Timer1->start();
}

void TForm1::PoWczytaniuStanu() {
  TStacja& s = *stacja_;
  if (Form7 && Form7->isVisible()) Form7->Pokaz();
  if (Form14 && Form14->isVisible()) Form14->Pokaz();
  if (Form8 && Form8->isVisible()) Form8->reject();
  Wyczdzwonek1->setChecked(s.Ustawienia.WylDzw);
  Dwik1->setChecked(s.MenuDzwiek);
  Pauza1->setChecked(s.PauzaZaznaczona);
  StronaRozkladu1->PokazStan();
  WidokTelefonu1->PokazOdNowa();
  WidokRadia1->PokazOdNowa();
  WidokTerenu1->PokazListe();
  PokazTempo();
  PokazCzas();
}

void TForm1::DopasujDoEkranu() {
  // The designed 1024 x 700, but never more than the screen's free area (panels left out) less
  // room for the window's frame: a small screen, or one scaled up, shows the whole window.
  QSize rozmiar(1024, 700);
  const QScreen* ekran = EkranOkna(*this);
  if (!ekran) {
    resize(rozmiar);
    return;
  }
  const QRect wolne = ekran->availableGeometry();
  rozmiar = rozmiar.boundedTo(MiejsceNaOkno(ekran)).expandedTo(QSize(320, 240));
  resize(rozmiar);
  QRect r(QPoint(0, 0), rozmiar);
  r.moveCenter(wolne.center());
  move(std::max(r.left(), wolne.left()), std::max(r.top(), wolne.top()));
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
    pasek.Czas->UstawTekst(czas);
  }
}

}  // namespace lumo
