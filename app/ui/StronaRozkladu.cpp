/*
 * Shows one of two views from a stack: the timetable sheet painted into an image, or the train
 * list with its filters and details. Both are filled late: a request to redraw marks the view
 * stale and does the work at once if the view is visible, otherwise the event filter does it when
 * the view gets its Show event. The filter controls write into the records' filter and ask the
 * records to fill their list; the records' list callback comes back here to show it. The station
 * holds the data and the choice of view, so it must outlive the page.
 */
#include "app/ui/StronaRozkladu.h"

#include <QBrush>
#include <QAbstractScrollArea>
#include <QButtonGroup>
#include <QEvent>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/core/ArkuszRozkladu.h"
#include "app/core/Ewidencja.h"
#include "app/core/TStacja.h"
#include "platform/qt/PamiecObrazu.h"

namespace lumo {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Red sits in the lowest byte and blue in the third, so 0x0000FF gives pure red and 0xFF0000 pure
// blue; bits above the third byte are dropped.
QColor KolorWiersza(int32_t k) {
  const uint32_t c = static_cast<uint32_t>(k);
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// The position is the column number. WypelnijListe tests these numbers for check boxes, colours
// and bold text, and SzerokosciListy is read by the same index, so a column moved here must move
// in all three.
constexpr const char* NaglowkiListy[16] = {"",      "K",     "NK",    "Prz. plan.", "+/-",         "Prz. rzecz.",
                                           "Rodz.", "Numer", "Numer", "Postój",     "Odj. plan.", "+/-",
                                           "Odj. rzecz.", "Relacja początkowa", "Relacja końcowa", "Przewoźnik"};
constexpr int SzerokosciListy[16] = {14, 24, 24, 90, 40, 90, 50, 60, 60, 50, 90, 40, 90, 150, 150, 180};

// The filters of the list: kinds 1..5, then confirmation 6..8.
constexpr const char* NazwyFiltrow[8] = {"wszystkie", "uruch.+koń.", "uruchamian.",    "kończące",
                                         "kursujące", "wszystkie",   "potwierdz.", "nie potwierdz."};

// The order must match the array of texts in PokazOpis, which fills the labels by index.
constexpr const char* PolaOpisu[10] = {"Numer pociągu",        "Nazwa pociągu",     "Rodzaj pociągu",
                                       "Przewoźnik",           "Typ pociągu",       "Stacja początkowa",
                                       "Stacja końcowa",       "Rodzaj Rozkładu Jazdy", "Informacje dodatkowe",
                                       "Ładunek"};

}  // namespace

TStronaRozkladu::TStronaRozkladu(TStacja& stacja, QWidget* parent) : QWidget(parent), stacja_(stacja) {
  auto* uklad = new QVBoxLayout(this);
  uklad->setContentsMargins(4, 4, 4, 4);
  auto* przyciski = new QHBoxLayout;
  Button40 = new QPushButton(QStringLiteral("tabelka"));
  Button59 = new QPushButton(QStringLiteral("SWDR"));
  przyciski->addWidget(Button40);
  przyciski->addWidget(Button59);
  przyciski->addStretch(1);
  uklad->addLayout(przyciski);

  widoki_ = new QStackedWidget;
  uklad->addWidget(widoki_, 1);
  ScrollBox3 = new QScrollArea;
  ScrollBox3->setWidgetResizable(false);
  ScrollBox3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image2 = new QLabel;
  ScrollBox3->setWidget(Image2);
  ScrollBox3->installEventFilter(this);
  // The order of adding counts: the sheet gets index 0 and the list index 1, the numbers
  // PokazWidok selects by.
  widoki_->addWidget(ScrollBox3);

  StronaListy = new QWidget;
  auto* lista = new QVBoxLayout(StronaListy);
  lista->setContentsMargins(0, 0, 0, 0);
  auto* filtry = new QHBoxLayout;
  // Two groups, because radio buttons under one parent would otherwise exclude each other, and a
  // kind and a confirmation must be chosen side by side.
  auto* grupaRodzaju = new QButtonGroup(this);
  auto* grupaPotw = new QButtonGroup(this);
  // The button's id is i + 1 and goes into the filter as it is: i = 4 gives kind 5, i = 5 opens
  // the second group with confirmation 6.
  for (int i = 0; i < 8; ++i) {
    RadioButton[i] = new QRadioButton(QString::fromUtf8(NazwyFiltrow[i]));
    (i < 5 ? grupaRodzaju : grupaPotw)->addButton(RadioButton[i], i + 1);
    if (i == 5) filtry->addSpacing(16);
    filtry->addWidget(RadioButton[i]);
  }
  filtry->addSpacing(16);
  filtry->addWidget(new QLabel(QStringLiteral("Numer:")));
  Edit7 = new QLineEdit;
  Edit7->setFixedWidth(80);
  SpeedButton1 = new QPushButton(QStringLiteral("X"));
  SpeedButton1->setFixedWidth(24);
  filtry->addWidget(Edit7);
  filtry->addWidget(SpeedButton1);
  filtry->addStretch(1);
  lista->addLayout(filtry);

  auto* srodek = new QHBoxLayout;
  // The table is made when the list is first shown; until then a bare scroll area of the same
  // frame and size hints holds its place, so the page is laid out as it will be.
  zastepstwoTabeli_ = new QAbstractScrollArea;
  // A scroll area takes the focus by default; the empty placeholder must not become a stop for the
  // Tab key.
  zastepstwoTabeli_->setFocusPolicy(Qt::NoFocus);
  srodek->addWidget(zastepstwoTabeli_, 1);

  auto* opis = new QGroupBox(QStringLiteral("Opis pociągu"));
  auto* formularz = new QFormLayout(opis);
  for (int i = 0; i < 10; ++i) {
    opis_[i] = new QLabel;
    opis_[i]->setWordWrap(true);
    formularz->addRow(QString::fromUtf8(PolaOpisu[i]) + ":", opis_[i]);
  }
  skrajnia_ = new QCheckBox(QStringLiteral("Przekroczona skrajnia"));
  twr_ = new QCheckBox(QStringLiteral("TWR"));
  // These boxes only report the record's state. They let mouse and keyboard pass by instead of
  // being disabled, so they are not greyed.
  for (QCheckBox* c : {skrajnia_, twr_}) {
    c->setAttribute(Qt::WA_TransparentForMouseEvents);
    c->setFocusPolicy(Qt::NoFocus);
    formularz->addRow(c);
  }
  formularz->addRow(new QLabel(QStringLiteral("Uwagi Eksploatacyjne:")));
  UwagiEksploatacyjne = new QPlainTextEdit;
  UwagiEksploatacyjne->setReadOnly(true);
  UwagiEksploatacyjne->setMaximumHeight(80);
  formularz->addRow(UwagiEksploatacyjne);
  opis->setFixedWidth(300);
  srodek->addWidget(opis);
  lista->addLayout(srodek, 1);
  auto* legenda = new QLabel(QString::fromUtf8(
      "K, NK - Kursuje, - Nie kursuje;   +/- - Opóźnienie;   Rodz. (beż) - Wpr. czasu przejazdu przez "
      "dyspozytora;   Numer (żółty) - Przesyłki nadzw. i nieb.;   +/- (zielony) - Pociąg objęty "
      "rozliczeniem z tytułu JAKOŚCI;   K (czerwony) - Pociąg posiada uwagi eksploatacyjne"));
  legenda->setWordWrap(true);
  lista->addWidget(legenda);
  widoki_->addWidget(StronaListy);
  StronaListy->installEventFilter(this);

  // Called before the signals are connected, so putting the stored number into Edit7 does not set
  // off a filling of the list.
  PokazFiltry();

  connect(Button40, &QPushButton::clicked, this, [this] {
    stacja_.Button40Click();
    PokazWidok();
  });
  connect(Button59, &QPushButton::clicked, this, [this] {
    stacja_.Button59Click();
    PokazWidok();
  });
  // idClicked comes only from the user's clicks, so the setChecked calls in PokazFiltry do not
  // write back into the filter.
  connect(grupaRodzaju, &QButtonGroup::idClicked, this, [this](int id) {
    stacja_.Ewidencja->Filtr.Rodzaj = id;
    stacja_.Ewidencja->WypelnijListePociagow();
  });
  connect(grupaPotw, &QButtonGroup::idClicked, this, [this](int id) {
    stacja_.Ewidencja->Filtr.Potwierdzenie = id;
    stacja_.Ewidencja->WypelnijListePociagow();
  });
  // Unlike idClicked, textChanged also follows changes made by code: the X button's clear() and a
  // new number set by PokazFiltry both reach the filter and the list this way.
  connect(Edit7, &QLineEdit::textChanged, this, [this](const QString& t) {
    stacja_.Ewidencja->Filtr.Numer = t.toStdString();
    stacja_.Ewidencja->WypelnijListePociagow();
  });
  connect(SpeedButton1, &QPushButton::clicked, this, [this] { Edit7->clear(); });
  // The callback holds this page's pointer and must be cleared before the page is deleted, as the
  // destructor of TForm1 does.
  stacja_.Ewidencja->OnLista = [this] { PokazListe(); };
  PokazWidok();
}

// The header's sections are measured in their fonts as the table is made: a cost the window's
// start need not pay for a list most runs never open.
void TStronaRozkladu::ZbudujTabele() {
  // Runs once only: the placeholder it replaces is deleted and set to null below, so the caller
  // first checks that StringGrid1 is still null.
  StringGrid1 = new QTableWidget(0, 16);
  StringGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->verticalHeader()->setDefaultSectionSize(20);
  QStringList naglowki;
  for (const char* n : NaglowkiListy) naglowki << QString::fromUtf8(n);
  StringGrid1->setHorizontalHeaderLabels(naglowki);
  QFont pogrubiona = StringGrid1->horizontalHeader()->font();
  pogrubiona.setBold(true);
  StringGrid1->horizontalHeader()->setFont(pogrubiona);
  for (int i = 0; i < 16; ++i) StringGrid1->setColumnWidth(i, SzerokosciListy[i]);
  // The layout hands back the placeholder's item, which is ours to delete.
  delete zastepstwoTabeli_->parentWidget()->layout()->replaceWidget(zastepstwoTabeli_, StringGrid1);
  delete zastepstwoTabeli_;
  zastepstwoTabeli_ = nullptr;
  // Made last, it is put back in the place of the keyboard's order it would have had from the start.
  QWidget::setTabOrder(SpeedButton1, StringGrid1);
  StringGrid1->show();
  // The signal also comes when only the column changes, or with row -1 when no cell is current;
  // both are passed over. WybranyWiersz counts from 0 but WybierzWiersz is given a number from 1,
  // so the top row is sent as 1.
  connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this](int wiersz, int, int, int) {
    if (wiersz < 0 || wiersz == stacja_.Ewidencja->WybranyWiersz) return;
    stacja_.Ewidencja->WybierzWiersz(wiersz + 1);
  });
}

// A stored value out of range picks the nearest button without changing the filter: kind 0 checks
// button 0, confirmation 0 is raised to 6 and checks button 5.
void TStronaRozkladu::PokazFiltry() {
  const TFiltrListy& f = stacja_.Ewidencja->Filtr;
  RadioButton[std::clamp(f.Rodzaj, 1, 5) - 1]->setChecked(true);
  RadioButton[std::clamp(f.Potwierdzenie, 6, 8) - 1]->setChecked(true);
  // Text that already agrees is left alone, which keeps the caret where the user has it.
  if (Edit7->text() != Q(f.Numer)) Edit7->setText(Q(f.Numer));
}

// Both views are marked stale before PokazWidok may switch them, so a view it brings forward finds
// its flag set and fills itself from the loaded state.
void TStronaRozkladu::PokazStan() {
  PokazFiltry();
  RysujTabelke();
  PokazListe();
  PokazWidok();
}

void TStronaRozkladu::PokazWidok() { widoki_->setCurrentIndex(stacja_.WidokRozkladu == 0 ? 0 : 1); }

// The flag is set first, so a hidden sheet stays due until its Show event or a call of Obraz().
// Several requests in between cost one drawing.
void TStronaRozkladu::RysujTabelke() {
  tabelkaNieaktualna_ = true;
  if (ScrollBox3->isVisible()) NarysujTabelke();
}

// Works while the sheet is hidden too. The reference is to the page's own image, which the next
// drawing replaces; copy it to keep that state.
const QImage& TStronaRozkladu::Obraz() {
  if (tabelkaNieaktualna_) NarysujTabelke();
  return obraz_;
}

bool TStronaRozkladu::eventFilter(QObject* obiekt, QEvent* zdarzenie) {
  if (obiekt == ScrollBox3 && zdarzenie->type() == QEvent::Show && tabelkaNieaktualna_) NarysujTabelke();
  if (obiekt == StronaListy && zdarzenie->type() == QEvent::Show) {
    // The table has to exist before WypelnijListe, which uses StringGrid1 without checking it.
    if (!StringGrid1) ZbudujTabele();
    if (listaNieaktualna_) WypelnijListe();
  }
  return QWidget::eventFilter(obiekt, zdarzenie);
}

void TStronaRozkladu::NarysujTabelke() {
  tabelkaNieaktualna_ = false;
  const TUwagiRozkladu& uwagi = stacja_.UwagiRozkladu();
  // The sheet is at least 760 wide and one row high. The height is taken from the station, not
  // measured here, so it must agree with the steps used below; what falls under it is cut off.
  const int32_t W = std::max<int32_t>(uwagi.SzerokoscTrasy, 760);
  const int32_t H = std::max<int32_t>(uwagi.Wysokosc, 25);
  obraz_ = NowyDuzyObraz(QSize(W, H), QImage::Format_RGB32);
  obraz_.fill(QColor(255, 250, 240));
  QPainter p(&obraz_);
  QFont czcionka(QStringLiteral("Verdana"), 10);
  czcionka.setItalic(true);
  p.setFont(czcionka);
  const QFontMetrics fm(czcionka);
  // Draws the cell's frame and returns where its text starts, the second number being the baseline
  // that drawText expects. For x = 0, w = 60 and a text 31 wide, the start is 5 on the left, 30 -
  // 16 = 14 centred and 60 - 31 - 5 = 24 on the right. Text too wide is not shortened.
  auto komorka = [&](int x, int y, int w, int h, const QString& tekst, TWyrownanie wyr) {
    p.setPen(Qt::black);
    p.setBrush(Qt::NoBrush);
    p.drawRect(x, y, w - 1, h - 1);
    const int tw = fm.horizontalAdvance(tekst);
    int tx = x + 5;
    if (wyr == TWyrownanie::Srodek) tx = x + (w + 1) / 2 - (tw + 1) / 2;
    if (wyr == TWyrownanie::Prawo) tx = x + w - tw - 5;
    return std::pair<int, int>(tx, y + h / 2 - fm.height() / 2 + fm.ascent());
  };
  // A null pointer asks for the heading row: the column names, all centred. Otherwise the texts
  // are aligned as their column says.
  auto wiersz = [&](int y, const std::array<std::string, LiczbaKolumnArkusza>* teksty, QColor kolor) {
    for (int i = 0; i < LiczbaKolumnArkusza; ++i) {
      const TKolumnaOpis& k = KolumnyArkusza[i];
      const QString t = QString::fromUtf8(teksty ? (*teksty)[i].c_str() : k.Naglowek);
      auto [tx, ty] = komorka(LewaKolumny(k, W), y, SzerokoscKolumny(k, W), 24, t,
                              teksty ? k.Wiersz : TWyrownanie::Srodek);
      // The pen is set again for each cell, since komorka left it black for the frame.
      p.setPen(kolor);
      p.drawText(tx, ty, t);
    }
  };
  wiersz(0, nullptr, Qt::black);
  int y = 0;
  // Rows are 24 high at a step of 25, which leaves a pixel between frames. The heading is at 0, so
  // the third train is at 75.
  for (const TWierszArkusza& w : stacja_.WierszeArkuszaRozkladu()) {
    y += 25;
    wiersz(y, &w.Komorki, KolorWiersza(w.Kolor));
  }
  // With two trains the remarks box starts at 75, the first remark at 80 + 25 = 105, its second
  // line at 125 and the next remark 20 below the last line.
  if (!uwagi.Uwagi.empty()) {
    y += 25;
    p.setPen(Qt::black);
    p.drawRect(0, y, W - 1, H - y - 1);
    p.drawText(7, y + 12 - fm.height() / 2 + fm.ascent(), QStringLiteral("uwagi:"));
    int ly = y + 5;
    for (size_t i = 0; i < uwagi.Uwagi.size(); ++i) {
      ly += i == 0 ? 25 : 20;
      p.drawText(7, ly + 12 - fm.height() / 2 + fm.ascent(), QString::number(i + 1) + ")");
      bool pierwsza = true;
      for (const std::string& l : LinieUwagi(uwagi.Uwagi[i])) {
        if (!pierwsza) ly += 20;
        pierwsza = false;
        p.drawText(35, ly + 12 - fm.height() / 2 + fm.ascent(), Q(l));
      }
    }
  }
  // Painting must be finished before the image is turned into a pixmap.
  p.end();
  Image2->setPixmap(QPixmap::fromImage(obraz_));
  // The scroll area does not resize its widget, so the label is given the picture's size here; the
  // scroll range follows from it.
  Image2->resize(obraz_.size());
}

void TStronaRozkladu::PokazListe() {
  listaNieaktualna_ = true;
  if (StronaListy->isVisible()) WypelnijListe();
}

void TStronaRozkladu::WypelnijListe() {
  listaNieaktualna_ = false;
  const TEwidencja& e = *stacja_.Ewidencja;
  // Refilling the rows and setting the current cell would emit currentCellChanged, whose handler
  // would choose a row in the station in the middle of the filling.
  QSignalBlocker blokada(StringGrid1);
  StringGrid1->setRowCount(static_cast<int>(e.Lista.size()));
  const QColor zaznaczenie(192, 192, 192);
  for (int r = 0; r < static_cast<int>(e.Lista.size()); ++r) {
    // Two steps of indexes: Lista gives the record's place in Zapisy, and the record's Pociag
    // gives the train's place in the timetable.
    const TZapisRuchu& z = e.Zapisy[e.Lista[r]];
    const TPociagRozkladu& p = stacja_.PociagiRozkladu[z.Pociag];
    const TWierszListy w = WierszListy(z, p);
    for (int c = 0; c < 16; ++c) {
      QString tekst = Q(w.Komorki[c]).replace('\t', QStringLiteral("  "));
      if (c == 0 && w.Wybrany) tekst = QStringLiteral("►");
      auto* it = new QTableWidgetItem(tekst);
      it->setTextAlignment(c == 4 || c == 11 ? (Qt::AlignRight | Qt::AlignVCenter) : Qt::AlignCenter);
      if (c == 1 || c == 2) it->setCheckState((c == 1 ? w.Kursuje : w.NieKursuje) ? Qt::Checked : Qt::Unchecked);
      // Stays invalid, meaning the table's own background, unless a test below sets it. The tests
      // cover separate columns, so their order does not matter.
      QColor tlo;
      if (c == 1 && w.MaUwagi) tlo = QColor(255, 92, 92);
      if (c == 4 && w.Rozliczany) tlo = QColor(192, 220, 192);
      if (c == 6 && w.Potwierdzony) tlo = QColor(216, 216, 192);
      if ((c == 7 || c == 8) && w.Nadzwyczajny) tlo = QColor(255, 255, 0);
      if (c == 9 && w.MaPostoj) tlo = QColor(255, 210, 168);
      if ((c == 3 || c == 5 || c == 10 || c == 12) && w.Wybrany) tlo = zaznaczenie;
      if (tlo.isValid()) it->setBackground(tlo);
      if ((c == 7 || c == 8) && !w.Wybrany) {
        QFont f = it->font();
        f.setBold(true);
        it->setFont(f);
      }
      // The table takes ownership of the item and deletes the one it held in that cell before.
      StringGrid1->setItem(r, c, it);
    }
  }
  // A negative row means no choice. The table wants the row, PokazOpis the record: with Lista {4,
  // 7, 9} and row 2 chosen, record 9 is described.
  if (e.WybranyWiersz >= 0) {
    StringGrid1->setCurrentCell(e.WybranyWiersz, 1);
    PokazOpis(e.Lista[e.WybranyWiersz]);
  } else {
    PokazOpis(-1);
  }
}

// Takes an index into Zapisy, not a row of the list; a negative one empties the details. The two
// check boxes come from the running record, the texts from its train.
void TStronaRozkladu::PokazOpis(int zapis) {
  if (zapis < 0) {
    for (QLabel* l : opis_) l->clear();
    skrajnia_->setChecked(false);
    twr_->setChecked(false);
    UwagiEksploatacyjne->clear();
    return;
  }
  const TZapisRuchu& z = stacja_.Ewidencja->Zapisy[zapis];
  const TPociagRozkladu& p = stacja_.PociagiRozkladu[z.Pociag];
  const std::string teksty[10] = {p.Numer, p.Nazwa, p.Kategoria, p.Przewoznik, p.Typ,
                                  p.Od,    p.Do,    p.RodzajRozkladu, p.Uwagi, p.Ladunek};
  for (int i = 0; i < 10; ++i) opis_[i]->setText(Q(teksty[i]));
  skrajnia_->setChecked(z.Skrajnia);
  twr_->setChecked(z.TWR);
  UwagiEksploatacyjne->setPlainText(Q(p.Uwagi2));
}

}  // namespace lumo
