/*
 * Builds the three order blanks and the archive window as modal dialogs laid out in fixed pixels,
 * and carries their contents between the widgets and the model. Pokaz runs one showing of a blank:
 * Przygotuj writes the headings and calls the blank's own Wczytaj, exec waits for the user, and
 * Zapisz runs only after OK on an order that is not read-only. The common class keeps lists of the
 * widgets made by its helpers, and read-only mode, the folding section and the combo boxes work
 * through those lists. Combo boxes are known by their order of creation, which Wczytaj and Zapisz
 * must follow.
 */
#include "app/ui/BlankietyRozkazow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>

#include "app/ui/Czcionki.h"
#include "app/ui/Ekran.h"
#include "app/ui/OknaKomunikatow.h"
#include "comms/RozkazyPisemne.h"

namespace lumo {

namespace {

// The sheet's width in pixels. The entry fields end at x = 253 at the furthest (180 + 73, 204 +
// 49), so a narrower sheet would cut them.
constexpr int Szerokosc = 257;
constexpr int WysokoscPaska = 17;

// The length is passed on because a string_view need not end with a zero byte.
QString Q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
std::string S(const QString& s) { return s.toStdString(); }

// By kind: the strip's colour, the blank's name.
struct TWygladBlankietu {
  QColor Kolor;
  const char* Nazwa;
};
// The table is indexed by the enum's value, so its rows must stay in the order of TRodzajRozkazu.
// Being local, it is built at the first call and not at program start.
const TWygladBlankietu& Wyglad(TRodzajRozkazu k) {
  static const TWygladBlankietu w[3] = {
      {QColor(255, 255, 0), "PKP S.A. (R-307)"},
      {QColor(255, 0, 0), "PKP S.A. (R-305)"},
      {QColor(255, 255, 255), "PKP S.A. (R-306)"},
  };
  return w[static_cast<int>(k)];
}
// The red bars of blank "N": x from, x to (excluded).
constexpr std::array<std::array<int, 2>, 2> PasyN = {{{86, 120}, {137, 171}}};

// The blanks' fields and labels were laid out for a sans of Arial's widths at 8 points.
QFont CzcionkaBlankietu() {
  QFont f;
  f.setFamilies(KrojBezszeryfowy());
  f.setPointSize(8);
  return f;
}

// The memo tells when it loses the focus.
class TMemo : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;
  std::function<void()> OnExit;

 protected:
  // The base class handles the event first, so OnExit may replace the text once the memo has
  // finished with its focus.
  void focusOutEvent(QFocusEvent* e) override {
    QPlainTextEdit::focusOutEvent(e);
    if (OnExit) OnExit();
  }
};

}  // namespace

// ---------------------------------------------------------------- the common blank

TBlankietRozkazu::TBlankietRozkazu(TRodzajRozkazu rodzaj, int wysokosc, QWidget* parent)
    : QDialog(parent), rodzaj_(rodzaj) {
  // A tool window with only a title and a close button; closing it that way does not set
  // OknoZatwierdzone, so it counts as a cancel.
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFont(CzcionkaBlankietu());
  // The controls are children of this sheet and not of the dialog, so they scroll together when
  // the screen is too low for the blank.
  arkusz_ = new QWidget;
  arkusz_->setFixedSize(Szerokosc, wysokosc);
  Przewijanie = ObszarPrzewijany(*this, arkusz_);
  const char* litera = rodzaj == TRodzajRozkazu::O ? "O" : rodzaj == TRodzajRozkazu::S ? "S" : "N";
  // The underscores stand in until Przygotuj writes the real headings; only the blank's letter is
  // filled in here.
  setWindowTitle(QStringLiteral("Rozkaz _ „%1” nr _").arg(QString::fromLatin1(litera)));
  Label1 = Etykieta("dla pociągu nr _", 8, 6, 240);
  QFont gruby = font();
  gruby.setBold(true);
  Label1->setFont(gruby);
  // The foot is measured from the sheet's bottom edge. For a height of 497 the two lines stand at
  // 411 and 427, the buttons at 449 and the strip at 480, so the fields above must end before 411.
  Stopka1 = Etykieta("_, _, godz. _", 8, wysokosc - 86, 240);
  Stopka2 = Etykieta("dyżurny _", 8, wysokosc - 70, 240);
  Button1 = new QPushButton(QStringLiteral("OK"), arkusz_);
  Button1->setGeometry(64, wysokosc - 48, 60, 25);
  Button1->setDefault(true);
  Button2 = new QPushButton(QStringLiteral("Anuluj"), arkusz_);
  Button2->setGeometry(132, wysokosc - 48, 60, 25);
  connect(Button1, &QPushButton::clicked, this, [this] {
    // Set before accept() ends exec(), as Pokaz reads this mark and not the dialog's result code.
    OknoZatwierdzone = true;
    accept();
  });
  connect(Button2, &QPushButton::clicked, this, [this] { reject(); });
  Image1 = new QLabel(arkusz_);
  Image1->setGeometry(0, wysokosc - WysokoscPaska, Szerokosc, WysokoscPaska);
  // A negative number draws the strip without a print number; Przygotuj draws it again with the
  // real one.
  RysujPasek(-1);
  DopasujDoEkranu();
}

void TBlankietRozkazu::DopasujDoEkranu() {
  // The blank whole where the screen has room for it, frame and all; on a small screen, or one
  // scaled up (1080 pixels at scale 2), as much of it as there is room for, scrolled, with the
  // scroll bar beside it.
  const QSize miejsce = MiejsceNaOkno(EkranOkna(parentWidget() ? *parentWidget() : *this));
  // A sheet of 497 pixels with room for only 450 gives a window 450 high, widened by the scroll
  // bar so that the bar does not cover the fields. boundedTo then trims the width too if the
  // screen is narrower still.
  QSize rozmiar = arkusz_->size();
  if (rozmiar.height() > miejsce.height())
    rozmiar = QSize(rozmiar.width() + Przewijanie->verticalScrollBar()->sizeHint().width(), miejsce.height());
  setFixedSize(rozmiar.boundedTo(miejsce));
}

// A negative w keeps the width the text itself needs, as measured by adjustSize; any other value
// is taken as given. The height is 14 in both cases.
QLabel* TBlankietRozkazu::Etykieta(const char* tekst, int x, int y, int w) {
  auto* l = new QLabel(QString::fromUtf8(tekst), arkusz_);
  l->adjustSize();
  l->setGeometry(x, y, w < 0 ? l->width() : w, 14);
  return l;
}

// The y given is that of the label on the same line. The field is 19 high and starts 3 pixels
// above it, so a label at 48 to 62 stands beside a field at 45 to 64. The field is also entered in
// doOdczytu_, through which TylkoOdczyt locks it.
QLineEdit* TBlankietRozkazu::Pole(int x, int y, int w) {
  auto* e = new QLineEdit(arkusz_);
  e->setGeometry(x, y - 3, w, 19);
  doOdczytu_.push_back(e);
  return e;
}

QCheckBox* TBlankietRozkazu::Pudelko(const char* tekst, int x, int y, int w) {
  auto* c = new QCheckBox(QString::fromUtf8(tekst), arkusz_);
  c->setGeometry(x, y - 2, w, 17);
  doOdczytu_.push_back(c);
  return c;
}

// Radio buttons with the same parent exclude each other in Qt. All of them lie directly on the
// sheet, so a blank can hold only one such group; a second would need a parent widget of its own.
QRadioButton* TBlankietRozkazu::Przelacznik(const char* tekst, int x, int y, int w) {
  auto* r = new QRadioButton(QString::fromUtf8(tekst), arkusz_);
  r->setGeometry(x, y - 2, w, 17);
  doOdczytu_.push_back(r);
  return r;
}

// The box is editable, but NoInsert keeps typed text from becoming an item. It is not entered in
// doOdczytu_: a read-only order holds its boxes through IndeksCombo instead. Combo and IndeksCombo
// grow together, so one number serves both.
QComboBox* TBlankietRozkazu::Lista(const std::vector<std::string_view>& pozycje, int x, int y, int w) {
  auto* c = new QComboBox(arkusz_);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  for (std::string_view p : pozycje) c->addItem(Q(p));
  c->setGeometry(x, y - 3, w, 20);
  const int i = static_cast<int>(Combo.size());
  Combo.push_back(c);
  IndeksCombo.push_back(-1);
  // Connected only after the items are in, so that filling the list does not call NaprawCombo. The
  // number is captured and not the pointer, because NaprawCombo needs it for both lists.
  connect(c, &QComboBox::editTextChanged, this, [this, i] { NaprawCombo(i); });
  connect(c, &QComboBox::currentIndexChanged, this, [this, i] { NaprawCombo(i); });
  return c;
}

// Keeps a box on one of its items, whatever is typed or chosen. Setting the index and the text
// here emits the same signals that call this method, so the flag stops it from calling itself. The
// flag is shared by all the blanks, which works because Qt's widgets live on one thread.
void TBlankietRozkazu::NaprawCombo(int i) {
  static bool naprawia = false;
  if (naprawia) return;
  naprawia = true;
  QComboBox* c = Combo[static_cast<size_t>(i)];
  // -1 leaves the choice to the user; any other value is the item to which the box is held.
  const int wlasna = IndeksCombo[static_cast<size_t>(i)];
  if (wlasna == -1) {
    // While the blank is filled in, only an item may stand in the box; anything else is the first.
    if (c->findText(c->currentText(), Qt::MatchExactly) < 0) {
      c->setCurrentIndex(0);
      c->setEditText(c->itemText(0));
    }
  } else {
    // An archived order on show: the box springs back to its item.
    c->setCurrentIndex(wlasna);
    c->setEditText(c->itemText(wlasna));
  }
  naprawia = false;
}

// Lays out the heading and n rows of restrictions from y down and returns the y below the last
// row. For blank "O", n = 10 and y = 24 put the rows at 54, 76 and so on to 252, and 274 is
// returned. With wSekcji the widgets are also gathered in sekcja_, so that Button3Click can hide
// them together.
int TBlankietRozkazu::Ograniczenia(int n, int y, bool wSekcji) {
  std::vector<QWidget*> nowe;
  const auto kol = [&](const char* t, int x, int yy) {
    QLabel* l = Etykieta(t, x, yy);
    nowe.push_back(l);
    return l;
  };
  QLabel* od = kol("od:", 4, y);
  kol("do:", 44, y);
  kol("kilometra", 4, y + 12);
  kol("Vmax:", 84, y + 6);
  kol("j.o.", 119, y);
  kol("  dot. czoła", 126, y + 12);
  kol("z powodu:", 180, y + 6);
  // This one label stands for the whole section when SekcjaOtwarta asks whether it is open.
  if (wSekcji) pierwszaKolumna_ = od;
  int yy = y + 30;
  for (int i = 0; i < n; ++i, yy += 22) {
    TWierszBlankietu w;
    w.Od = Pole(4, yy, 38);
    w.Do = Pole(44, yy, 38);
    w.Vmax = Pole(84, yy, 32);
    // The two boxes sit on a panel of their own, so disabling or hiding the panel does the same to
    // both. That is why only the panel goes into the lists, while the row keeps the boxes
    // themselves for reading and writing.
    w.Panel = new QWidget(arkusz_);
    w.Panel->setGeometry(118, yy - 3, 60, 19);
    w.JO = new QCheckBox(w.Panel);
    w.JO->setGeometry(2, 1, 17, 17);
    w.DotCzola = new QCheckBox(w.Panel);
    w.DotCzola->setGeometry(30, 1, 17, 17);
    w.Powod = Pole(180, yy, 73);
    doOdczytu_.push_back(w.Panel);
    nowe.insert(nowe.end(), {w.Od, w.Do, w.Vmax, w.Panel, w.Powod});
    Wiersze.push_back(w);
  }
  // Appended only after the loop, when the headings and all the rows are in the list; a widget
  // left out would stay on the sheet when the section folds.
  if (wSekcji) sekcja_.insert(sekcja_.end(), nowe.begin(), nowe.end());
  return yy;
}

// The caption stands at y and the memo 14 pixels below, so the whole takes up wysokosc + 14. Memo1
// is set here, and each blank must call this before its Wczytaj or Zapisz can run.
QPlainTextEdit* TBlankietRozkazu::Inne(int y, int wysokosc) {
  Etykieta("inne:", 8, y);
  auto* m = new TMemo(arkusz_);
  m->setGeometry(8, y + 14, Szerokosc - 16, wysokosc);
  m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m->OnExit = [this] { Memo1Exit(); };
  doOdczytu_.push_back(m);
  Memo1 = m;
  return m;
}

// Makes the button and, 30 pixels below it, three rows in the open state. For blank "S", y = 376
// puts the headings at 406 and the rows at 436, 458 and 480, ending at 502, above the foot at 539.
void TBlankietRozkazu::PrzyciskSekcji(int y) {
  Button3 = new QPushButton(QStringLiteral("Ograniczenia <<"), arkusz_);
  Button3->setGeometry(8, y, 110, 23);
  connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
  Ograniczenia(3, y + 30, true);
}

// The heights given to the constructors count the section as open, so it is built open and folded
// afterwards. This is a plain toggle: it must be called once, after the section's rows have been
// made.
void TBlankietRozkazu::ZamknijSekcjePoZbudowaniu() { Button3Click(); }

// Asks isHidden and not isVisible, because nothing in a dialog that is not on the screen is
// visible, although its section may be open. Without a section the label is null and the answer is
// no.
bool TBlankietRozkazu::SekcjaOtwarta() const { return pierwszaKolumna_ && !pierwszaKolumna_->isHidden(); }

// Folds or unfolds the section. What lies below it moves by PrzesuniecieSekcji and the sheet
// changes its height by the same amount, so the strip stays on the bottom edge and two clicks
// restore the layout exactly. A widget added below the section must join the list that is moved
// here.
void TBlankietRozkazu::Button3Click() {
  if (!Button3) return;
  const bool otwarta = SekcjaOtwarta();
  const int d = otwarta ? -PrzesuniecieSekcji : PrzesuniecieSekcji;
  Button3->setText(otwarta ? QStringLiteral("Ograniczenia >>") : QStringLiteral("Ograniczenia <<"));
  for (QWidget* w : sekcja_) w->setHidden(otwarta);
  for (QWidget* w : std::initializer_list<QWidget*>{Stopka1, Stopka2, Button1, Button2, Image1}) w->move(w->x(), w->y() + d);
  arkusz_->setFixedSize(arkusz_->width(), arkusz_->height() + d);
  // The window's size is fixed, so it has to be worked out again for the new height of the sheet.
  DopasujDoEkranu();
}

void TBlankietRozkazu::Memo1Exit() {
  // Qt's plain text separates lines with a bare line feed, while NormujInne is given carriage
  // return and line feed pairs. The result goes back into the memo only when it differs, since
  // setPlainText drops the cursor's place and the undo history.
  const QString t = Q(NormujInne(S(Memo1->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n")))));
  if (t != Memo1->toPlainText()) Memo1->setPlainText(t);
}

void TBlankietRozkazu::RysujPasek(int nrDruku) {
  // The strip is painted anew each time, so nothing remains of the number from the showing before.
  pasek_ = QImage(Szerokosc, WysokoscPaska, QImage::Format_RGB32);
  const TWygladBlankietu& w = Wyglad(rodzaj_);
  pasek_.fill(w.Kolor);
  QPainter p(&pasek_);
  if (rodzaj_ == TRodzajRozkazu::N)
    for (const auto& pas : PasyN) p.fillRect(QRect(pas[0], 0, pas[1] - pas[0], WysokoscPaska), QColor(255, 0, 0));
  QFont nazwa;
  nazwa.setFamilies(KrojSzeryfowy());
  nazwa.setPointSize(7);
  p.setFont(nazwa);
  p.setPen(Qt::black);
  p.drawText(QRect(5, 2, 120, WysokoscPaska - 2), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(w.Nazwa));
  if (nrDruku >= 0) {
    QFont numer;
    numer.setFamilies(KrojStalejSzerokosci());
    numer.setPointSize(10);
    numer.setBold(true);
    p.setFont(numer);
    p.drawText(QRect(204, 1, Szerokosc - 204 + 40, WysokoscPaska - 1), Qt::AlignLeft | Qt::AlignTop,
               Q(TekstNumeruDruku(nrDruku)));
  }
  // The painter must be finished with the image before it is copied into the pixmap.
  p.end();
  Image1->setPixmap(QPixmap::fromImage(pasek_));
}

// Prepares a showing, in an order that matters. The boxes are released before Wczytaj, because a
// box still held to an old item would spring back as the new position is set. For a read-only
// order they are held again only after loading, at the items just loaded.
void TBlankietRozkazu::Przygotuj(const TNaglowekRozkazu& n, const TRozkazyPisemne& model) {
  setWindowTitle(Q(n.Tytul));
  Label1->setText(Q(n.Pociag));
  Stopka1->setText(Q(n.Stopka1));
  Stopka2->setText(Q(n.Stopka2));
  RysujPasek(n.NrDruku);
  for (int& i : IndeksCombo) i = -1;
  Wczytaj(model);
  if (n.TylkoOdczyt)
    for (size_t i = 0; i < Combo.size(); ++i) IndeksCombo[i] = Combo[i]->currentIndex();
}

// Switches the blank between filling in and viewing, in both directions. The single button left
// for viewing moves to x = 96, which puts its middle at 126, near the middle of the sheet. Fields
// and memos become read-only rather than disabled, so their text can still be selected and
// scrolled; check boxes, radio buttons and the rows' panels have no such state and are disabled.
void TBlankietRozkazu::TylkoOdczyt(bool tak) {
  Button1->setText(tak ? QStringLiteral("Zamknij") : QStringLiteral("OK"));
  Button1->move(tak ? 96 : 64, Button1->y());
  Button2->setVisible(!tak);
  for (QWidget* w : doOdczytu_) {
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(tak);
    else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) m->setReadOnly(tak);
    else w->setEnabled(!tak);
  }
}

// One filled field or one ticked box in any row is enough; even a single space counts as text.
bool TBlankietRozkazu::WierszeWypelnione() const {
  for (const TWierszBlankietu& w : Wiersze)
    if (!w.Od->text().isEmpty() || !w.Do->text().isEmpty() || !w.Vmax->text().isEmpty() ||
        !w.Powod->text().isEmpty() || w.JO->isChecked() || w.DotCzola->isChecked())
      return true;
  return false;
}

// Shows the blank and returns true only when the order was confirmed and stored in the model.
// Everything changed for this showing is undone at the end, so the same blank can serve for the
// next order.
bool TBlankietRozkazu::Pokaz(const TNaglowekRozkazu& n, TRozkazyPisemne& model) {
  Przygotuj(n, model);
  if (n.TylkoOdczyt) {
    TylkoOdczyt(true);
    // A folded section would hide restrictions that the order on show contains, so it is opened
    // for them. The rows were filled by Przygotuj just before, which is why this comes after it.
    if (Button3 && WierszeWypelnione() && !SekcjaOtwarta()) Button3Click();
  }
  // Cleared before each showing; otherwise a cancel after an earlier OK would pass as confirmed.
  OknoZatwierdzone = false;
  // Fitted to the screen the program stands on now, the blank's top in sight.
  DopasujDoEkranu();
  Przewijanie->ensureVisible(0, 0);
  NaWierzchOkienProgramu(*this);
  exec();
  const bool ok = OknoZatwierdzone && !n.TylkoOdczyt;
  if (ok) Zapisz(model);
  // The boxes are released and the section folded again whatever the outcome, as Przygotuj does
  // not fold the section itself.
  for (int& i : IndeksCombo) i = -1;
  if (SekcjaOtwarta()) Button3Click();
  if (n.TylkoOdczyt) TylkoOdczyt(false);
  return ok;
}

template <size_t N>
void TBlankietRozkazu::WczytajWiersze(const std::array<TWierszOgraniczenia, N>& w) {
  // Stops at the shorter of the two, the model's rows or the blank's, so neither is read past its
  // end.
  for (size_t i = 0; i < N && i < Wiersze.size(); ++i) {
    Wiersze[i].Od->setText(Q(w[i].KmOd));
    Wiersze[i].Do->setText(Q(w[i].KmDo));
    Wiersze[i].Vmax->setText(Q(w[i].Vmax));
    Wiersze[i].Powod->setText(Q(w[i].Powod));
    Wiersze[i].JO->setChecked(w[i].JO);
    Wiersze[i].DotCzola->setChecked(w[i].DotCzola);
  }
}

template <size_t N>
void TBlankietRozkazu::ZapiszWiersze(std::array<TWierszOgraniczenia, N>& w) const {
  // The values are given by position, so their order must match the members of
  // TWierszOgraniczenia. Model rows beyond those on the blank keep what they held.
  for (size_t i = 0; i < N && i < Wiersze.size(); ++i)
    w[i] = {S(Wiersze[i].Od->text()), S(Wiersze[i].Do->text()), S(Wiersze[i].Vmax->text()),
            S(Wiersze[i].Powod->text()), Wiersze[i].JO->isChecked(), Wiersze[i].DotCzola->isChecked()};
}

// Goes by the text in the box and not by its current index, since the box can be edited. A text
// equal to no item gives BrakPozycji.
int TBlankietRozkazu::WybranaPozycja(int i) const {
  const QComboBox* c = Combo[static_cast<size_t>(i)];
  const int k = c->findText(c->currentText(), Qt::MatchExactly);
  return k < 0 ? BrakPozycji : k;
}

void TBlankietRozkazu::UstawPozycje(int i, uint8_t pozycja) {
  QComboBox* c = Combo[static_cast<size_t>(i)];
  // A stored position beyond the list falls back to the first item: 9 in a box of four shows item
  // 0. The text is set along with the index, so WybranaPozycja finds the same item again.
  const int k = pozycja < c->count() ? pozycja : 0;
  c->setCurrentIndex(k);
  c->setEditText(c->itemText(k));
}

// ---------------------------------------------------------------- blank "O"

TForm4::TForm4(QWidget* parent) : TBlankietRozkazu(TRodzajRozkazu::O, 497, parent) {
  // The ten rows are always in view here: there is no Button3, so SekcjaOtwarta stays false and
  // Pokaz has nothing to fold. The rows end at 274, which puts the check box at 278 and the memo's
  // caption at 300.
  int y = Ograniczenia(10, 24, false);
  CheckBox21 = Pudelko("jazda na częściowo zajęty tor stacyjny", 8, y + 4, 245);
  Inne(y + 26, 80);
}

void TForm4::Wczytaj(const TRozkazyPisemne& model) {
  const TFormularzO& f = model.FormO;
  WczytajWiersze(f.Wiersze);
  Memo1->setPlainText(Q(f.Inne));
  CheckBox21->setChecked(f.TorZajety);
}

// Reads back the same fields that Wczytaj fills. A field added to the form must be put in both, or
// it would be lost or show what the previous order left in it.
void TForm4::Zapisz(TRozkazyPisemne& model) const {
  TFormularzO& f = model.FormO;
  ZapiszWiersze(f.Wiersze);
  f.Inne = InneJakoJednaLinia(S(Memo1->toPlainText()));
  f.TorZajety = CheckBox21->isChecked();
}

// ---------------------------------------------------------------- blank "S"

namespace {
// Shared by blanks "S" and "N". Only the views are copied, so the texts remain those of the
// constants.
const std::vector<std::string_view> PoOtrzymaniu(PozycjePoOtrzymaniu.begin(), PozycjePoOtrzymaniu.end());
}

// The short fields at the right of "S" and "N" stand in one column from x = 204: the longest label
// before them, "przejechać obok wsk. sygn. „Stój” sem.:", ends at 201 in the blanks' font.
TForm5::TForm5(QWidget* parent) : TBlankietRozkazu(TRodzajRozkazu::S, 625, parent) {
  Etykieta("zezwalam po otrzymaniu", 8, 26);
  // The only combo box of this blank, so its number in Wczytaj and Zapisz is 0.
  ComboBox1 = Lista(PoOtrzymaniu, 130, 26, 123);
  Etykieta("przejechać obok wsk. sygn. „Stój” sem.:", 8, 48);
  Edit1 = Pole(204, 48, 49);
  Etykieta("jazdę z nieposiadającego sem. toru nr:", 8, 70);
  Edit2 = Pole(204, 70, 49);
  RadioButton1 = Przelacznik("wjazd", 8, 92, 70);
  RadioButton2 = Przelacznik("wyjazd", 90, 92, 70);
  RadioButton2->setChecked(true);
  CheckBox1 = Pudelko("unieważnienie wskazań SBL:", 8, 114, 245);
  Etykieta("od:", 8, 136);
  Edit17 = Pole(26, 136, 56);
  Etykieta("do:", 88, 136);
  Edit18 = Pole(106, 136, 56);
  Etykieta("tor nr:", 168, 136);
  Edit19 = Pole(204, 136, 49);
  Etykieta("poc.:", 8, 158);
  Edit20 = Pole(34, 158, 48);
  Etykieta("przybył do:", 88, 158);
  Edit21 = Pole(146, 158, 50);
  Etykieta("o:", 202, 158);
  Edit22 = Pole(214, 158, 39);
  CheckBox3 = Pudelko("manewr za W5, do kilometra:", 8, 182, 190);
  Edit25 = Pole(204, 182, 49);
  Etykieta("jazda na tor:", 8, 204);
  CheckBox2 = Pudelko("zamknięty", 84, 204, 80);
  CheckBox9 = Pudelko("zajęty", 170, 204, 80);
  CheckBox4 = Pudelko("jazda do kilometra na szlaku i z powrotem:", 8, 226, 245);
  CheckBox5 = Pudelko("postój na szlaku:", 8, 248, 245);
  Etykieta("kilometr:", 8, 272);
  Edit3 = Pole(56, 272, 60);
  Etykieta("powrót do godz.:", 124, 272);
  Edit4 = Pole(210, 272, 43);
  Inne(292, 64);
  // Comes after the rest of the blank: the section takes up the space between the memo, which ends
  // at 370, and the foot.
  PrzyciskSekcji(376);
  ZamknijSekcjePoZbudowaniu();
}

// Every widget is set, empty or not, so nothing is left over from the order shown before. Checking
// one radio button clears the other, so only the chosen one needs setting.
void TForm5::Wczytaj(const TRozkazyPisemne& model) {
  const TFormularzS& f = model.FormS;
  WczytajWiersze(f.Wiersze);
  UstawPozycje(0, f.PoOtrzymaniu);
  Edit1->setText(Q(f.Sygnal));
  Edit2->setText(Q(f.TorBezSem));
  Edit25->setText(Q(f.KmW5));
  Edit3->setText(Q(f.Km));
  Edit4->setText(Q(f.Powrot));
  Memo1->setPlainText(Q(f.Inne));
  Edit17->setText(Q(f.SblOd));
  Edit18->setText(Q(f.SblDo));
  Edit19->setText(Q(f.SblTor));
  Edit20->setText(Q(f.OstPociag));
  Edit21->setText(Q(f.OstPrzybylDo));
  Edit22->setText(Q(f.OstGodz));
  (f.Wjazd ? RadioButton1 : RadioButton2)->setChecked(true);
  CheckBox1->setChecked(f.Sbl);
  CheckBox3->setChecked(f.W5);
  CheckBox2->setChecked(f.Zamkniety);
  CheckBox9->setChecked(f.Zajety);
  CheckBox4->setChecked(f.KmIPowrot);
  CheckBox5->setChecked(f.Postoj);
}

void TForm5::Zapisz(TRozkazyPisemne& model) const {
  TFormularzS& f = model.FormS;
  ZapiszWiersze(f.Wiersze);
  f.PoOtrzymaniu = static_cast<uint8_t>(WybranaPozycja(0));
  f.Sygnal = S(Edit1->text());
  f.TorBezSem = S(Edit2->text());
  f.KmW5 = S(Edit25->text());
  f.Km = S(Edit3->text());
  f.Powrot = S(Edit4->text());
  f.Inne = InneJakoJednaLinia(S(Memo1->toPlainText()));
  f.SblOd = S(Edit17->text());
  f.SblDo = S(Edit18->text());
  f.SblTor = S(Edit19->text());
  f.OstPociag = S(Edit20->text());
  f.OstPrzybylDo = S(Edit21->text());
  f.OstGodz = S(Edit22->text());
  // One button is enough to read: the two exclude each other, and one of them has been checked
  // since the constructor.
  f.Wjazd = RadioButton1->isChecked();
  f.Sbl = CheckBox1->isChecked();
  f.W5 = CheckBox3->isChecked();
  f.Zamkniety = CheckBox2->isChecked();
  f.Zajety = CheckBox9->isChecked();
  f.KmIPowrot = CheckBox4->isChecked();
  f.Postoj = CheckBox5->isChecked();
}

// ---------------------------------------------------------------- blank "N"

TForm6::TForm6(QWidget* parent) : TBlankietRozkazu(TRodzajRozkazu::N, 705, parent) {
  Etykieta("od:", 8, 26);
  Edit1 = Pole(28, 26, 96);
  Etykieta("do:", 132, 26);
  Edit2 = Pole(152, 26, 101);
  Etykieta("tor nr:", 8, 48);
  Edit3 = Pole(46, 48, 40);
  Etykieta("jest zamknięty, ruch jednotorowy", 92, 48);
  Etykieta("dwukierunkowy wprowadz. po torze nr:", 8, 70);
  Edit4 = Pole(204, 70, 49);
  Etykieta("zezwalam po otrzymaniu", 8, 92);
  Etykieta("przejechać obok wsk. sygn. „Stój” sem.:", 8, 114);
  Edit5 = Pole(204, 114, 49);
  Etykieta("jazdę z nieposiadającego sem. toru nr:", 8, 136);
  Edit6 = Pole(204, 136, 49);
  RadioButton1 = Przelacznik("wjazd z kierunku:", 8, 158, 124);
  Edit7 = Pole(134, 158, 119);
  RadioButton2 = Przelacznik("wyjazd w kierunku:", 8, 180, 124);
  RadioButton2->setChecked(true);
  Edit8 = Pole(134, 180, 119);
  Etykieta("tor szlakowy nr:", 26, 202);
  Edit9 = Pole(134, 202, 119);
  CheckBox3 = Pudelko("unieważnienie wskazań SBL:", 8, 226, 245);
  Etykieta("od:", 8, 248);
  Edit23 = Pole(26, 248, 56);
  Etykieta("do:", 88, 248);
  Edit24 = Pole(106, 248, 56);
  Etykieta("tor nr:", 168, 248);
  Edit25 = Pole(204, 248, 49);
  Etykieta("poc.:", 8, 270);
  Edit26 = Pole(34, 270, 48);
  Etykieta("przybył do:", 88, 270);
  Edit27 = Pole(146, 270, 50);
  Etykieta("o:", 202, 270);
  Edit28 = Pole(214, 270, 39);
  Etykieta("wj. z toru nr", 8, 294);
  Edit22 = Pole(76, 294, 30);
  Etykieta("na", 110, 294);
  // The first combo box made, so number 0, although "zezwalam po otrzymaniu" has its box higher up
  // on the sheet.
  ComboBox1 = Lista(std::vector<std::string_view>(PozycjeRodzajuPosterunku.begin(), PozycjeRodzajuPosterunku.end()),
                    126, 294, 62);
  Edit30 = Pole(192, 294, 61);
  Etykieta("odbędzie się po otrz.:", 8, 318);
  ComboBox2 = Lista(std::vector<std::string_view>(PozycjeWarunku.begin(), PozycjeWarunku.end()), 124, 318, 129);
  // Made last and therefore number 2, despite standing at y = 92, above the other two. Moving this
  // line up to its place on the sheet would shift the numbers and swap the values in Wczytaj and
  // Zapisz.
  ComboBox3 = Lista(PoOtrzymaniu, 130, 92, 123);
  Inne(338, 64);
  PrzyciskSekcji(422);
  ZamknijSekcjePoZbudowaniu();
}

void TForm6::Wczytaj(const TRozkazyPisemne& model) {
  const TFormularzN& f = model.FormN;
  WczytajWiersze(f.Wiersze);
  // The numbers follow the order of creation: ComboBox1 is 0, ComboBox2 is 1 and ComboBox3 is 2.
  // Zapisz reads them back by the same numbers.
  UstawPozycje(0, f.RodzajPosterunku);
  UstawPozycje(1, f.Warunek);
  UstawPozycje(2, f.PoOtrzymaniu);
  Edit1->setText(Q(f.Od));
  Edit2->setText(Q(f.Do));
  Edit3->setText(Q(f.TorZamkniety));
  Edit4->setText(Q(f.TorDwukierunkowy));
  Edit5->setText(Q(f.Sygnal));
  Edit6->setText(Q(f.TorBezSem));
  Edit7->setText(Q(f.ZKierunku));
  Edit8->setText(Q(f.WKierunku));
  Edit9->setText(Q(f.TorSzlakowy));
  Edit22->setText(Q(f.WjZToru));
  Edit30->setText(Q(f.Posterunek));
  Memo1->setPlainText(Q(f.Inne));
  Edit23->setText(Q(f.SblOd));
  Edit24->setText(Q(f.SblDo));
  Edit25->setText(Q(f.SblTor));
  Edit26->setText(Q(f.OstPociag));
  Edit27->setText(Q(f.OstPrzybylDo));
  Edit28->setText(Q(f.OstGodz));
  (f.Wjazd ? RadioButton1 : RadioButton2)->setChecked(true);
  CheckBox3->setChecked(f.Sbl);
}

void TForm6::Zapisz(TRozkazyPisemne& model) const {
  TFormularzN& f = model.FormN;
  ZapiszWiersze(f.Wiersze);
  f.RodzajPosterunku = static_cast<uint8_t>(WybranaPozycja(0));
  f.Warunek = static_cast<uint8_t>(WybranaPozycja(1));
  f.PoOtrzymaniu = static_cast<uint8_t>(WybranaPozycja(2));
  f.Od = S(Edit1->text());
  f.Do = S(Edit2->text());
  f.TorZamkniety = S(Edit3->text());
  f.TorDwukierunkowy = S(Edit4->text());
  f.Sygnal = S(Edit5->text());
  f.TorBezSem = S(Edit6->text());
  f.ZKierunku = S(Edit7->text());
  f.WKierunku = S(Edit8->text());
  f.TorSzlakowy = S(Edit9->text());
  f.WjZToru = S(Edit22->text());
  f.Posterunek = S(Edit30->text());
  f.Inne = InneJakoJednaLinia(S(Memo1->toPlainText()));
  f.SblOd = S(Edit23->text());
  f.SblDo = S(Edit24->text());
  f.SblTor = S(Edit25->text());
  f.OstPociag = S(Edit26->text());
  f.OstPrzybylDo = S(Edit27->text());
  f.OstGodz = S(Edit28->text());
  f.Wjazd = RadioButton1->isChecked();
  f.Sbl = CheckBox3->isChecked();
}

// ---------------------------------------------------------------- the archive

TForm8::TForm8(TRozkazyPisemne& model, QWidget* parent) : QDialog(parent), model_(model) {
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  setFont(CzcionkaBlankietu());
  setWindowTitle(QStringLiteral("Archiwum rozkazów _"));
  setFixedSize(300, 330);
  ListBox1 = new QListWidget(this);
  ListBox1->setGeometry(8, 8, 284, 280);
  Button1 = new QPushButton(QStringLiteral("Pokaż"), this);
  Button2 = new QPushButton(QStringLiteral("Wyczyść"), this);
  Button3 = new QPushButton(QStringLiteral("Zamknij"), this);
  Button1->setGeometry(8, 296, 88, 25);
  Button2->setGeometry(106, 296, 88, 25);
  Button3->setGeometry(204, 296, 88, 25);
  connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
  connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
  connect(Button3, &QPushButton::clicked, this, [this] { reject(); });
  connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { Button1Click(); });
}

void TForm8::Archiwumrozkazwpisemnych1Click() {
  setWindowTitle(QStringLiteral("Archiwum rozkazów pisemnych"));
  ListBox1->clear();
  for (const std::string& w : model_.ListaArchiwum()) ListBox1->addItem(Q(w));
  // Cleared before each showing, so closing the window after an earlier choice does not open that
  // order again.
  Pokaz = false;
  NaWierzchOkienProgramu(*this);
  exec();
  // Called after exec() has returned, so the archive window is closed by then. The row is passed
  // on as the order's number, so the list must keep the order in which ListaArchiwum gave the
  // lines.
  if (Pokaz) model_.PokazArchiwalny(ListBox1->currentRow());
}

void TForm8::Button1Click() {
  // Both tests are needed, as a Qt list can have a current row with nothing selected.
  if (ListBox1->currentRow() < 0 || ListBox1->selectedItems().isEmpty()) return;
  Pokaz = true;
  accept();
}

void TForm8::Button2Click() {
  if (model_.LicznikArchiwum <= 0) return;
  // The question is built from the window's title in small letters: "Czy na pewno chcesz wyczyścić
  // archiwum rozkazów pisemnych?". Changing the title therefore changes the question.
  const QString pytanie = QStringLiteral("Czy na pewno chcesz wyczyścić ") + windowTitle().toLower() + QStringLiteral("?");
  // When PytajOWyczyszczenie is set, it answers in place of the message box.
  const bool tak = PytajOWyczyszczenie
                       ? PytajOWyczyszczenie(pytanie)
                       : PytanieOkAnuluj(this, QStringLiteral("Potwierdzenie"), pytanie);
  if (!tak) return;
  // The list and the model are emptied together and the window stays open; a further click then
  // ends at the check of LicznikArchiwum or asks again.
  ListBox1->clear();
  model_.WyczyscArchiwum();
}

}  // namespace lumo
