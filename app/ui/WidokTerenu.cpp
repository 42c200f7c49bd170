#include "app/ui/WidokTerenu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "planview/StanWidoku.h"
#include "platform/qt/KanwaQt.h"
#include "platform/qt/PamiecObrazu.h"

namespace lumo {

namespace {
QString Q(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
}  // namespace

// ---- PaintBox1 ----

TObszarPlanu::TObszarPlanu(TStanWidoku& stan, QWidget* rodzic) : QWidget(rodzic), stan_(stan) {
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(100, 100);
}

void TObszarPlanu::Rysuj() {
  Rysuj([this](ICanvas& kanwa) { stan_.Rysuj(kanwa); });
}

void TObszarPlanu::Rysuj(const std::function<void(ICanvas&)>& maluj) {
  const QSize rozmiar = size();
  if (rozmiar.isEmpty()) return;
  // On a screen of two or three device pixels to one the picture has the device's resolution;
  // other ratios keep one picture pixel to one unit, which Qt enlarges without smoothing.
  const qreal dpr = devicePixelRatioF();
  const int k = (dpr >= 2 && dpr <= 3 && dpr == qreal(int(dpr))) ? int(dpr) : 1;
  // The picture is kept between ticks and only made anew when the box changes its size; it is
  // painted whole at once, the first time at the start.
  bool nowy = false;
  if (obraz_.size() != rozmiar * k || obraz_.devicePixelRatio() != k) {
    obraz_ = NowyDuzyObraz(rozmiar * k, QImage::Format_RGB32);
    obraz_.setDevicePixelRatio(k);
    if (!metryka_ || obrazMetryki_.devicePixelRatio() != k) {
      metryka_.reset();
      obrazMetryki_ = QImage(QSize(k, k), QImage::Format_RGB32);
      obrazMetryki_.setDevicePixelRatio(k);
      metryka_ = std::make_unique<TKanwaQt>(obrazMetryki_);
      zapis_.ZapomnijMetryke();
      pokazany_.ZapomnijMetryke();
    }
    nowy = true;
  }
  // Nothing the drawing reads has changed since the picture shown was drawn: it would be drawn
  // the same. The followed train moves the view first, as the painting itself does.
  stan_.SledzSklad();
  stan_.Odcisk(odcisk_, rozmiar.width(), rozmiar.height());
  if (!nowy && odcisk_ == odciskPokazany_) return;
  // Otherwise the tick's drawing is first only recorded; the picture is painted again only when
  // the drawing differs from the one it shows (a train moved, a lamp changed, the view moved...).
  zapis_.Zacznij(rozmiar.width(), rozmiar.height(), metryka_.get());
  maluj(zapis_);
  if (nowy || !(zapis_ == pokazany_)) {
    {
      TKanwaQt kanwa(obraz_);
      zapis_.Odtworz(kanwa);
    }
    std::swap(zapis_, pokazany_);
    ++malowania_;
    update();
  }
  std::swap(odcisk_, odciskPokazany_);
}

void TObszarPlanu::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A picture of one pixel to a unit on a screen of a fractional ratio: enlarged, never blurred.
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
  if (obraz_.isNull()) p.fillRect(rect(), Qt::white);
  else p.drawImage(0, 0, obraz_);
}

void TObszarPlanu::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  stan_.PaintBox1MouseMove(p.x(), p.y(), e->buttons() & Qt::LeftButton, e->buttons() & Qt::RightButton);
}

void TObszarPlanu::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  stan_.PaintBox1MouseDown(p.x(), p.y(), width(), height());
}

void TObszarPlanu::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  if (stan_.PaintBox1MouseUp(e->button() == Qt::RightButton, p.x(), p.y(), width(), height()))
    PokazMenu(e->globalPosition().toPoint());
}

void TObszarPlanu::PokazMenu(QPoint gdzie) {
  if (menu_) menu_->deleteLater();
  menu_ = new QMenu(this);
  menu_->setAttribute(Qt::WA_DeleteOnClose, false);
  const auto& pozycje = stan_.PozycjeMenu;
  for (int i = 0; i < int(pozycje.size()); ++i) {
    if (pozycje[i].Separator) {
      menu_->addSeparator();
      continue;
    }
    QAction* a = menu_->addAction(Q(pozycje[i].Podpis));
    a->setEnabled(pozycje[i].Wlaczona);
    a->setData(i);
    connect(a, &QAction::triggered, this, [this, i] { stan_.WybierzPozycjeMenu(i); });
  }
  connect(menu_, &QMenu::aboutToHide, this, [this] { stan_.MenuZamknieto(); });
  menu_->popup(gdzie);
}

void TObszarPlanu::OdswiezMenu() {
  if (!menu_) return;
  const auto& pozycje = stan_.PozycjeMenu;
  for (QAction* a : menu_->actions()) {
    if (a->isSeparator()) continue;
    const int i = a->data().toInt();
    if (i >= 0 && i < int(pozycje.size())) a->setEnabled(pozycje[i].Wlaczona);
  }
}

// ---- The page ----

TWidokTerenu::TWidokTerenu(TStanWidoku& stan, QWidget* rodzic) : QWidget(rodzic), stan_(stan) {
  obszar_ = new TObszarPlanu(stan, this);
  button41_ = new QPushButton(QStringLiteral("Centruj widok"), this);
  checkBox1_ = new QCheckBox(QStringLiteral("śledzenie składu:"), this);
  comboBox1_ = new QComboBox(this);
  comboBox1_->setEditable(true);
  comboBox1_->setInsertPolicy(QComboBox::NoInsert);
  comboBox1_->setMinimumContentsLength(10);
  label60_ = new TEtykietaZmienna(0, this);

  auto* dol = new QHBoxLayout;
  dol->addWidget(button41_);
  dol->addWidget(checkBox1_);
  dol->addWidget(comboBox1_);
  dol->addWidget(label60_);
  dol->addStretch(1);
  auto* uklad = new QVBoxLayout(this);
  uklad->setContentsMargins(0, 0, 0, 0);
  uklad->addWidget(obszar_, 1);
  uklad->addLayout(dol);

  connect(button41_, &QPushButton::clicked, this, [this] {
    stan_.Button41Click();
    PokazStan();
  });
  connect(checkBox1_, &QCheckBox::toggled, this, [this](bool b) { stan_.SledzenieSkladu = b; });
  connect(comboBox1_, &QComboBox::editTextChanged, this, [this](const QString& t) {
    stan_.TekstSkladu = t.toStdString();
    stan_.ComboBox1Change();
    PokazStan();
  });
  connect(comboBox1_, &QComboBox::activated, this, [this](int) { stan_.ComboBox1Click(); });
  if (comboBox1_->lineEdit()) comboBox1_->lineEdit()->installEventFilter(this);
  comboBox1_->installEventFilter(this);
  zegarFPS_.start();
}

bool TWidokTerenu::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) stan_.ComboBox1KeyDown();
  else if (e->type() == QEvent::MouseButtonPress && o == comboBox1_) stan_.ComboBox1Click();
  return QWidget::eventFilter(o, e);
}

void TWidokTerenu::PokazStan() {
  if (checkBox1_->isChecked() != stan_.SledzenieSkladu) {
    const QSignalBlocker b(checkBox1_);
    checkBox1_->setChecked(stan_.SledzenieSkladu);
  }
  label60_->UstawTekst(Q(stan_.OpisPredkosci));
}

void TWidokTerenu::PokazListe() {
  const auto& lista = stan_.ListaSkladow;
  bool rowne = comboBox1_->count() == int(lista.size());
  for (int i = 0; rowne && i < int(lista.size()); ++i) rowne = comboBox1_->itemText(i) == Q(lista[i]);
  if (rowne) return;
  // The items change under the text the user sees; the text itself stays.
  const QSignalBlocker b(comboBox1_);
  const QString tekst = comboBox1_->currentText();
  comboBox1_->clear();
  for (const auto& n : lista) comboBox1_->addItem(Q(n));
  comboBox1_->setEditText(tekst);
}

void TWidokTerenu::Odswiez(int ms, bool pokazana) {
  if (stan_.OdswiezListeSkladow(ms, comboBox1_->hasFocus())) PokazListe();
  if (stan_.OdswiezMenuSkladu()) obszar_->OdswiezMenu();
  if (!pokazana) return;
  obszar_->Rysuj();
  ++klatki_;
  if (zegarFPS_.elapsed() >= 1000) {
    stan_.LiczbaFPS = int(klatki_ * 1000 / zegarFPS_.restart());
    klatki_ = 0;
  }
  PokazStan();
}

}  // namespace lumo
