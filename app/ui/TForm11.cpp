/*
 * Shows the station's faults model as four lists of text lines and turns clicks and buttons into
 * calls on that model. The dialog holds no fault state of its own: even the selected line is kept
 * in the model's list, where painting, the mouse and the buttons all read it. The constructor
 * hangs Odswiez on the model's OnZmiana, so a change announced there refits and repaints the
 * lists, and the destructor takes that callback away again.
 */
#include "app/ui/TForm11.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/TStacja.h"
#include "app/core/Usterki.h"

namespace lumo {

namespace {

// In the order of the list numbers: entry i titles list i + 1.
constexpr const char* Tytuly[4] = {"Napędy zwrotnicowe/Wk", "Obwody torowe", "Sygnalizatory przytorowe",
                                   "Inne urządzenia"};

}  // namespace

// ---- One list ---------------------------------------------------------------------------------

TListaUsterekWidget::TListaUsterekWidget(TUsterki& usterki, int lista, QScrollArea* pole)
    : usterki_(usterki), lista_(lista), pole_(pole) {
  setMouseTracking(false);
  setAutoFillBackground(false);
}

// Sizing, painting and hit testing all use this one height, so a click lands on the line drawn
// under it.
int TListaUsterekWidget::WysokoscLinii() const { return fontMetrics().boundingRect(QStringLiteral("ABC")).height(); }

// The scroll area does not resize its widget, so the list sizes itself: 30 lines of 12 pixels make
// it 360 high, and an empty list still gets 1. The repaint is asked for even at an unchanged size,
// because a state word may have changed.
void TListaUsterekWidget::Dopasuj() {
  const int n = static_cast<int>(usterki_.Lista(lista_).Nazwy.size());
  const int w = pole_->viewport()->width();
  const QSize rozmiar(w, std::max(1, n * WysokoscLinii()));
  if (size() != rozmiar) resize(rozmiar);
  update();
}

void TListaUsterekWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const TListaUsterek& l = usterki_.Lista(lista_);
  const int h = WysokoscLinii();
  const QPalette& pal = palette();
  // drawText places the baseline, not the top, so the ascent is added to each line's upper edge.
  const int wznios = fontMetrics().ascent();
  for (int i = 0; i < static_cast<int>(l.Nazwy.size()); ++i) {
    const QRect wiersz(0, i * h, width(), h);
    const bool wybrana = i == l.Wybrana;
    p.fillRect(wiersz, wybrana ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
    const QColor tekst = wybrana ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
    p.setPen(tekst);
    p.drawText(2, i * h + wznios, QString::fromStdString(l.Nazwy[i]));
    bool czerwone = false;
    const std::string slowo = TUsterki::SlowoStanu(l, i, czerwone);
    if (slowo.empty()) continue;
    // A word not marked red takes the line's own text colour, which keeps it readable on the
    // highlight.
    p.setPen(czerwone ? QColor(Qt::red) : tekst);
    p.drawText(72, i * h + wznios, QString::fromStdString(slowo));
  }
}

void TListaUsterekWidget::Wybierz(int y) {
  TListaUsterek& l = usterki_.Lista(lista_);
  const int h = WysokoscLinii();
  const int i = y / h;
  if (y < 0 || i >= static_cast<int>(l.Nazwy.size()) || TUsterki::Naglowek(l.Nazwy[i])) return;
  if (l.Wybrana != i) {
    l.Wybrana = i;
    update();
  }
  // Past the visible part the box scrolls by one line.
  QScrollBar* pasek = pole_->verticalScrollBar();
  // With the bar at 120 and 200 pixels visible, a drag to y 325 lies past the end at 320 and moves
  // the bar to 132.
  const int gora = pasek->value(), dol = gora + pole_->viewport()->height();
  if (y < gora) pasek->setValue(gora - h);
  else if (y >= dol) pasek->setValue(gora + h);
}

void TListaUsterekWidget::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) Wybierz(static_cast<int>(e->position().y()));
}

void TListaUsterekWidget::mouseMoveEvent(QMouseEvent* e) {
  // A move event names no single button, so the held ones are tested.
  if (e->buttons() & Qt::LeftButton) Wybierz(static_cast<int>(e->position().y()));
}

// ---- The dialog -------------------------------------------------------------------------------

TForm11::TForm11(TStacja& stacja, QWidget* parent) : QDialog(parent), stacja_(stacja) {
  setWindowTitle(QStringLiteral("Usterki"));
  setModal(false);
  resize(560, 520);
  TUsterki& u = *stacja_.Usterki;
  auto* siatka = new QGridLayout;
  for (int i = 0; i < 4; ++i) {
    const int lista = i + 1;
    auto* grupa = new QGroupBox(QString::fromUtf8(Tytuly[i]));
    auto* uklad = new QVBoxLayout(grupa);
    Pola[i] = new QScrollArea;
    Pola[i]->setWidgetResizable(false);
    Pola[i]->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // An always visible bar keeps the viewport's width the same however many lines the list has.
    Pola[i]->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Listy[i] = new TListaUsterekWidget(u, lista, Pola[i]);
    Pola[i]->setWidget(Listy[i]);
    uklad->addWidget(Pola[i], 1);
    auto* przyciski = new QHBoxLayout;
    Usterka[i] = new QPushButton(QStringLiteral("Usterka"));
    Napraw[i] = new QPushButton(QStringLiteral("Napraw"));
    przyciski->addWidget(Usterka[i]);
    przyciski->addWidget(Napraw[i]);
    przyciski->addStretch();
    uklad->addLayout(przyciski);
    // The four extra buttons are made only in these two passes, and the connections after the loop
    // rely on both having run.
    if (lista == ListaNapedow || lista == ListaObwodow) {
      auto* drugie = new QHBoxLayout;
      const bool napedy = lista == ListaNapedow;
      drugie->addWidget(new QLabel(napedy ? QStringLiteral("bezpiecznik nastawczy:")
                                          : QStringLiteral("symulacja zajętosci:")));
      QPushButton* a = new QPushButton(napedy ? QStringLiteral("Wł.") : QStringLiteral("Zaj."));
      QPushButton* b = new QPushButton(napedy ? QStringLiteral("Wył.") : QStringLiteral("Zwl."));
      drugie->addWidget(a);
      drugie->addWidget(b);
      drugie->addStretch();
      uklad->addLayout(drugie);
      (napedy ? Wl : Zaj) = a;
      (napedy ? Wyl : Zwl) = b;
    }
    siatka->addWidget(grupa, i / 2, i % 2);
    // The selection is read at the click, while the list number is copied because it ends with the
    // loop pass.
    connect(Usterka[i], &QPushButton::clicked, this,
            [this, lista] { stacja_.Usterki->ZadajUsterke(lista, stacja_.Usterki->Lista(lista).Wybrana); });
    connect(Napraw[i], &QPushButton::clicked, this, [this, lista] { stacja_.Usterki->Napraw(lista); });
  }
  const auto wybrana = [this](int lista) { return stacja_.Usterki->Lista(lista).Wybrana; };
  // The flag means lost control, not the fuse's state, so "Wł." passes false and "Wył." true.
  connect(Wl, &QPushButton::clicked, this,
          [this, wybrana] { stacja_.Usterki->ZadajUtrateKontroli(wybrana(ListaNapedow), false); });
  connect(Wyl, &QPushButton::clicked, this,
          [this, wybrana] { stacja_.Usterki->ZadajUtrateKontroli(wybrana(ListaNapedow), true); });
  connect(Zaj, &QPushButton::clicked, this,
          [this, wybrana] { stacja_.Usterki->ZadajZajetoscFalszywa(wybrana(ListaObwodow), true); });
  connect(Zwl, &QPushButton::clicked, this,
          [this, wybrana] { stacja_.Usterki->ZadajZajetoscFalszywa(wybrana(ListaObwodow), false); });

  NaprawWszystkie = new QPushButton(QStringLiteral("Napraw wszystkie"));
  Button14 = new QPushButton(QStringLiteral("Losowa usterka"));
  Zamknij = new QPushButton(QStringLiteral("Zamknij"));
  connect(NaprawWszystkie, &QPushButton::clicked, this, [this] { stacja_.Usterki->NaprawWszystkie(); });
  connect(Button14, &QPushButton::clicked, this, [this] { stacja_.Usterki->LosowaUsterka(); });
  connect(Zamknij, &QPushButton::clicked, this, &QDialog::close);
  auto* dol = new QHBoxLayout;
  dol->addWidget(NaprawWszystkie);
  dol->addWidget(Button14);
  dol->addStretch();
  dol->addWidget(Zamknij);
  auto* glowny = new QVBoxLayout(this);
  glowny->addLayout(siatka, 1);
  glowny->addLayout(dol);

  // Set last, when all four lists exist for Odswiez to walk through.
  u.OnZmiana = [this] { Odswiez(); };
}

TForm11::~TForm11() {
  // The callback holds this dialog's pointer, so it must not outlive it; the model may already be
  // gone.
  if (stacja_.Usterki) stacja_.Usterki->OnZmiana = nullptr;
}

void TForm11::Odswiez() {
  for (TListaUsterekWidget* l : Listy) l->Dopasuj();
}

// The lists' width comes from their boxes, so a new dialog size means fitting them again.
void TForm11::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  Odswiez();
}

}  // namespace lumo
