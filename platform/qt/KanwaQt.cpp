#include "platform/qt/KanwaQt.h"

#include <QFontMetrics>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "platform/Liczby.h"

namespace lumo {

namespace {

// A window canvas's dotted pen: three pixels on, three off, along the line.
bool KropkaWidoczna(int64_t i) { return i % 6 < 3; }

// round(a / b) for b > 0, halves up, without floating point; wide enough for any two ints.
int64_t DzielZaokraglij(__int128 a, __int128 b) {
  __int128 q = 2 * a + b;
  __int128 d = 2 * b;
  return int64_t(q >= 0 ? q / d : -((-q + d - 1) / d));
}

// The outline of the ellipse inscribed in the pixel box [x0, x1] x [y0, y1], its four quadrants
// stepped together from the widest rows outwards, so its pixels stay inside the box and touch all
// four sides whatever the proportions. `punkt(x, y, krok)` gets each pixel with its step's number
// (a dotted pen keeps some steps only).
template <class F>
void ObrysElipsy(int64_t x0, int64_t y0, int64_t x1, int64_t y1, F&& punkt) {
  using I = __int128;
  const I a = x1 - x0, b = y1 - y0, b1 = b & 1;
  I dx = 4 * (1 - a) * b * b, dy = 4 * (b1 + 1) * a * a;
  I err = dx + dy + b1 * a * a;
  y0 += int64_t((b + 1) / 2);
  y1 = y0 - int64_t(b1);
  const I a8 = 8 * a * a, b8 = 8 * b * b;
  int64_t krok = 0;
  do {
    punkt(x1, y0, krok);
    punkt(x0, y0, krok);
    punkt(x0, y1, krok);
    punkt(x1, y1, krok);
    ++krok;
    const I e2 = 2 * err;
    if (e2 <= dy) {
      ++y0, --y1;
      err += dy += a8;
    }
    if (e2 >= dx || 2 * err > dy) {
      ++x0, --x1;
      err += dx += b8;
    }
  } while (x0 <= x1);
  while (y0 - y1 <= b) {  // the tips of a very narrow ellipse
    punkt(x0 - 1, y0, krok);
    punkt(x1 + 1, y0, krok);
    punkt(x0 - 1, y1, krok);
    punkt(x1 + 1, y1, krok);
    ++y0, --y1, ++krok;
  }
}

// Larger ellipses are left to QPainter, so a view zoomed far in never steps millions of pixels.
constexpr int kNajwiekszaKrokowanaElipsa = 1 << 15;

QPolygon NaPolygon(const std::vector<TPunkt>& punkty) {
  QPolygon w(int(punkty.size()));
  for (size_t i = 0; i < punkty.size(); ++i) w[int(i)] = QPoint(punkty[i].x, punkty[i].y);
  return w;
}

}  // namespace

TKanwaQt::TKanwaQt(QImage& obraz) : obraz_(obraz), p_(std::make_unique<QPainter>()) {
  if (!p_->begin(&obraz_)) {
    p_.reset();
    return;
  }
  p_->setRenderHint(QPainter::Antialiasing, false);
  p_->setRenderHint(QPainter::TextAntialiasing, false);
  UstawPioro(pioro_);
  UstawPedzel(pedzel_);
  UstawCzcionke(czcionka_);
}

TKanwaQt::~TKanwaQt() { Zakoncz(); }

void TKanwaQt::Zakoncz() {
  if (p_) {
    p_->end();
    p_.reset();
  }
}

int TKanwaQt::Szerokosc() const { return obraz_.width(); }
int TKanwaQt::Wysokosc() const { return obraz_.height(); }

QColor TKanwaQt::Kolor(TKolor c) { return QColor(Czerwony(c), Zielony(c), Niebieski(c)); }

void TKanwaQt::PioroDoMalarza() {
  if (!p_) return;
  if (pioro_.styl == TStylPiora::Brak) {
    p_->setPen(Qt::NoPen);
    return;
  }
  // Wide pens have round ends and joins, as a window canvas draws them; their style is solid.
  QPen pen(Kolor(pioro_.kolor));
  int w = std::max(1, pioro_.szerokosc);
  pen.setWidth(w);
  if (w > 1) {
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
  } else {
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    // Straight thin strokes are stepped here; the dots of the curves QPainter draws come from this.
    if (pioro_.styl == TStylPiora::Kropki) pen.setDashPattern({3, 3});
  }
  p_->setPen(pen);
}

void TKanwaQt::UstawPioro(const TPioro& p) {
  pioro_ = p;
  PioroDoMalarza();
}

void TKanwaQt::UstawPedzel(const TPedzel& b) {
  pedzel_ = b;
  if (!p_) return;
  if (b.pelny)
    p_->setBrush(QBrush(Kolor(b.kolor)));
  else
    p_->setBrush(Qt::NoBrush);
}

void TKanwaQt::UstawCzcionke(const TCzcionka& f) {
  czcionka_ = f;
  font_ = QFont(QString::fromStdString(f.nazwa));
  // Points at 96 pixels per inch, whatever the image's own resolution says.
  font_.setPixelSize(std::max(1, Round32(f.rozmiar * 96.0 / 72.0)));
  font_.setBold(f.pogrubiona);
  font_.setItalic(f.kursywa);
  font_.setUnderline(f.podkreslona);
  font_.setStrikeOut(f.przekreslona);
  font_.setStyleStrategy(QFont::NoAntialias);
  if (p_) p_->setFont(font_);
}

void TKanwaQt::UstawTloTekstu(bool przezroczyste) { tloPrzezroczyste_ = przezroczyste; }

bool TKanwaQt::CienkiePioro() const { return pioro_.styl != TStylPiora::Brak && pioro_.szerokosc <= 1; }

void TKanwaQt::DopiszOdcinek(int x1, int y1, int x2, int y2, std::vector<QPoint>& punkty) const {
  // Our own stepping for 1-pixel lines: every direction leaves out exactly its last pixel, which
  // QPainter does only for lines it happens to draw in their given direction.
  const int64_t dx = int64_t(x2) - x1, dy = int64_t(y2) - y1;
  const int64_t n = std::max(std::llabs(dx), std::llabs(dy));
  if (n == 0) return;
  // Only the steps whose major coordinate falls inside the picture are walked.
  const bool poziomo = std::llabs(dx) >= std::llabs(dy);
  const int64_t start = poziomo ? x1 : y1;
  const int64_t krok = poziomo ? (dx > 0 ? 1 : -1) : (dy > 0 ? 1 : -1);
  const int64_t granica = poziomo ? obraz_.width() : obraz_.height();
  int64_t od = 0, do_ = n;
  if (krok > 0) {
    od = std::max<int64_t>(od, -start);
    do_ = std::min<int64_t>(do_, granica - start);
  } else {
    od = std::max<int64_t>(od, start - (granica - 1));
    do_ = std::min<int64_t>(do_, start + 1);
  }
  const bool kropki = pioro_.styl == TStylPiora::Kropki;
  for (int64_t i = od; i < do_; ++i) {
    if (kropki && !KropkaWidoczna(i)) continue;
    int64_t x = poziomo ? start + krok * i : x1 + DzielZaokraglij(__int128(i) * dx, n);
    int64_t y = poziomo ? y1 + DzielZaokraglij(__int128(i) * dy, n) : start + krok * i;
    if (x < 0 || y < 0 || x >= obraz_.width() || y >= obraz_.height()) continue;
    punkty.emplace_back(int(x), int(y));
  }
}

void TKanwaQt::RysujPunkty(const std::vector<QPoint>& punkty, TKolor c) {
  if (punkty.empty()) return;
  QPen pen(Kolor(c));
  pen.setWidth(1);
  pen.setCapStyle(Qt::SquareCap);
  p_->setPen(pen);
  p_->drawPoints(punkty.data(), int(punkty.size()));
  PioroDoMalarza();
}

void TKanwaQt::Linia(int x1, int y1, int x2, int y2) {
  if (!p_ || pioro_.styl == TStylPiora::Brak) return;
  if (CienkiePioro()) {
    std::vector<QPoint> punkty;
    DopiszOdcinek(x1, y1, x2, y2, punkty);
    RysujPunkty(punkty, pioro_.kolor);
  } else if (x1 != x2 || y1 != y2) {
    p_->drawLine(x1, y1, x2, y2);
  }
}

void TKanwaQt::Lamana(const std::vector<TPunkt>& punkty) {
  if (!p_ || pioro_.styl == TStylPiora::Brak || punkty.size() < 2) return;
  if (CienkiePioro()) {
    std::vector<QPoint> piksele;
    for (size_t i = 1; i < punkty.size(); ++i)
      DopiszOdcinek(punkty[i - 1].x, punkty[i - 1].y, punkty[i].x, punkty[i].y, piksele);
    RysujPunkty(piksele, pioro_.kolor);
  } else {
    p_->drawPolyline(NaPolygon(punkty));
  }
}

void TKanwaQt::Wielokat(const std::vector<TPunkt>& punkty) {
  if (!p_ || punkty.size() < 2) return;
  QPolygon w = NaPolygon(punkty);
  if (pedzel_.pelny) {
    p_->setPen(Qt::NoPen);
    p_->drawPolygon(w, Qt::OddEvenFill);
    PioroDoMalarza();
  }
  if (pioro_.styl == TStylPiora::Brak) return;
  if (CienkiePioro()) {
    // The outline is closed: every edge leaves out its last pixel, which the next edge begins with.
    std::vector<QPoint> piksele;
    for (size_t i = 0; i < punkty.size(); ++i) {
      const TPunkt& a = punkty[i];
      const TPunkt& b = punkty[(i + 1) % punkty.size()];
      DopiszOdcinek(a.x, a.y, b.x, b.y, piksele);
    }
    RysujPunkty(piksele, pioro_.kolor);
  } else {
    QBrush pedzel = p_->brush();
    p_->setBrush(Qt::NoBrush);
    p_->drawPolygon(w);
    p_->setBrush(pedzel);
  }
}

void TKanwaQt::Elipsa(int x1, int y1, int x2, int y2) {
  if (!p_) return;
  QRect r = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
  if (r.width() <= 0 || r.height() <= 0) return;
  const bool obrys = pioro_.styl != TStylPiora::Brak;
  if (!obrys && !pedzel_.pelny) return;
  if ((!obrys || CienkiePioro()) && r.width() <= kNajwiekszaKrokowanaElipsa &&
      r.height() <= kNajwiekszaKrokowanaElipsa) {
    // QPainter's aliased ellipses stray up to two pixels out of a flat box, or fall short of its
    // sides; stepped here, the outline keeps to the box exactly and the fill runs between it.
    std::vector<std::pair<int, int>> wiersze(size_t(r.height()), {INT_MAX, INT_MIN});
    std::vector<QPoint> piksele;
    const bool kropki = pioro_.styl == TStylPiora::Kropki;
    ObrysElipsy(r.left(), r.top(), r.right(), r.bottom(), [&](int64_t x, int64_t y, int64_t krok) {
      if (y < r.top() || y > r.bottom()) return;
      auto& w = wiersze[size_t(y - r.top())];
      w.first = std::min(w.first, int(x));
      w.second = std::max(w.second, int(x));
      if (obrys && (!kropki || KropkaWidoczna(krok)) && x >= 0 && y >= 0 && x < obraz_.width() &&
          y < obraz_.height())
        piksele.emplace_back(int(x), int(y));
    });
    if (pedzel_.pelny) {
      for (int i = 0; i < r.height(); ++i) {
        const int y = r.top() + i;
        if (y < 0 || y >= obraz_.height() || wiersze[size_t(i)].first > wiersze[size_t(i)].second) continue;
        p_->fillRect(QRect(wiersze[size_t(i)].first, y, wiersze[size_t(i)].second - wiersze[size_t(i)].first + 1, 1),
                     Kolor(pedzel_.kolor));
      }
    }
    RysujPunkty(piksele, pioro_.kolor);
    return;
  }
  if (pioro_.styl == TStylPiora::Brak) {
    // No outline: the fill alone covers the box, edge pixels included.
    QPen pen(Kolor(pedzel_.kolor));
    pen.setWidth(1);
    p_->setPen(pen);
    p_->drawEllipse(r.adjusted(0, 0, -1, -1));
    PioroDoMalarza();
    return;
  }
  // A 1-pixel outline drawn on the box less one pixel touches its last row and column.
  p_->drawEllipse(r.adjusted(0, 0, -1, -1));
}

void TKanwaQt::Prostokat(int x1, int y1, int x2, int y2) {
  if (!p_) return;
  QRect r = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
  if (r.width() <= 0 || r.height() <= 0) return;
  if (pedzel_.pelny) p_->fillRect(r, Kolor(pedzel_.kolor));
  if (pioro_.styl == TStylPiora::Brak) return;
  if (CienkiePioro()) {
    std::vector<QPoint> piksele;
    const int l = r.left(), t = r.top(), pr = r.right(), d = r.bottom();
    if (r.height() == 1) {
      DopiszOdcinek(l, t, pr + 1, t, piksele);
    } else if (r.width() == 1) {
      DopiszOdcinek(l, t, l, d + 1, piksele);
    } else {
      DopiszOdcinek(l, t, pr, t, piksele);
      DopiszOdcinek(pr, t, pr, d, piksele);
      DopiszOdcinek(pr, d, l, d, piksele);
      DopiszOdcinek(l, d, l, t, piksele);
    }
    RysujPunkty(piksele, pioro_.kolor);
  } else {
    QBrush pedzel = p_->brush();
    p_->setBrush(Qt::NoBrush);
    p_->drawRect(r.adjusted(0, 0, -1, -1));
    p_->setBrush(pedzel);
  }
}

void TKanwaQt::WypelnijProstokat(int x1, int y1, int x2, int y2) {
  if (!p_ || !pedzel_.pelny) return;
  QRect r = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
  if (r.width() <= 0 || r.height() <= 0) return;
  p_->fillRect(r, Kolor(pedzel_.kolor));
}

void TKanwaQt::Piksel(int x, int y, TKolor c) {
  if (!p_ || x < 0 || y < 0 || x >= obraz_.width() || y >= obraz_.height()) return;
  RysujPunkty({QPoint(x, y)}, c);
}

QFontMetrics TKanwaQt::Metryka() const { return p_ ? p_->fontMetrics() : QFontMetrics(font_); }

void TKanwaQt::Tekst(int x, int y, const std::string& tekst) {
  if (!p_ || tekst.empty()) return;
  const QString t = QString::fromUtf8(tekst.data(), qsizetype(tekst.size()));
  const QFontMetrics fm = Metryka();
  if (!tloPrzezroczyste_ && pedzel_.pelny)
    p_->fillRect(QRect(x, y, fm.horizontalAdvance(t), fm.height()), Kolor(pedzel_.kolor));
  p_->setPen(Kolor(czcionka_.kolor));
  p_->drawText(QPoint(x, y + fm.ascent()), t);
  PioroDoMalarza();
}

int TKanwaQt::SzerokoscTekstu(const std::string& tekst) {
  return Metryka().horizontalAdvance(QString::fromUtf8(tekst.data(), qsizetype(tekst.size())));
}

int TKanwaQt::WysokoscTekstu(const std::string& tekst) { return Metryka().height(); }

}  // namespace lumo
