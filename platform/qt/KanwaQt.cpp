#include "platform/qt/KanwaQt.h"

#include <QFontMetrics>
#include <QPen>
#include <QPoint>
#include <QPolygon>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwchar>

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
  // A picture of its own memory (shared copies are parted here), which the painter and the
  // stepped pixels both write into, in the order of the calls.
  const QImage::Format f = obraz_.format();
  const int bajty = f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 ||
                            f == QImage::Format_ARGB32_Premultiplied
                        ? 4
                        : f == QImage::Format_BGR888 ? 3 : 0;
  uchar* bity = bajty && !obraz_.isNull() ? obraz_.bits() : nullptr;
  // A picture for a screen of two or three device pixels to one: the canvas keeps its pixel
  // units, and everything is drawn at the device's own resolution (QPainter scales by itself).
  const qreal dpr = obraz_.devicePixelRatio();
  if (dpr >= 2 && dpr <= 3 && dpr == qreal(int(dpr))) k_ = int(dpr);
  w_ = int(obraz_.width() / dpr);
  h_ = int(obraz_.height() / dpr);
  if (!p_->begin(&obraz_)) {
    p_.reset();
    return;
  }
  if (bity && obraz_.bits() == bity) {
    bity_ = bity;
    wiersz_ = obraz_.bytesPerLine();
    bajty_ = bajty;
  }
  // Any other ratio leaves every pixel to QPainter, which scales by itself.
  if (dpr != 1 && k_ == 1) bity_ = nullptr, bajty_ = 0;
  p_->setRenderHint(QPainter::Antialiasing, false);
  p_->setRenderHint(QPainter::TextAntialiasing, false);
}

TKanwaQt::~TKanwaQt() { Zakoncz(); }

void TKanwaQt::Zakoncz() {
  if (p_) {
    p_->end();
    p_.reset();
  }
  bity_ = nullptr;
}

int TKanwaQt::Szerokosc() const { return w_; }
int TKanwaQt::Wysokosc() const { return h_; }

QColor TKanwaQt::Kolor(TKolor c) { return QColor(Czerwony(c), Zielony(c), Niebieski(c)); }

// ---- Pixels straight into the picture ----

uint32_t TKanwaQt::Wartosc(TKolor c) const {
  if (bajty_ == 4) return 0xFF000000u | (uint32_t(Czerwony(c)) << 16) | (uint32_t(Zielony(c)) << 8) | Niebieski(c);
  return c & 0xFFFFFF;  // blue-green-red bytes: the colour's own order, red lowest
}

[[gnu::always_inline]] inline void TKanwaQt::PostawUrz(int x, int y, uint32_t wartosc) {
  if (bajty_ == 4) {
    reinterpret_cast<uint32_t*>(bity_ + y * wiersz_)[x] = wartosc;
  } else {
    uchar* b = bity_ + y * wiersz_ + 3 * x;
    b[0] = uchar(wartosc >> 16), b[1] = uchar(wartosc >> 8), b[2] = uchar(wartosc);
  }
}

[[gnu::always_inline]] inline void TKanwaQt::Postaw(int x, int y, uint32_t wartosc) {
  if (k_ > 1 && bajty_) {
    for (int j = 0; j < k_; ++j)
      for (int i = 0; i < k_; ++i) PostawUrz(k_ * x + i, k_ * y + j, wartosc);
    return;
  }
  if (bajty_ == 4) {
    reinterpret_cast<uint32_t*>(bity_ + y * wiersz_)[x] = wartosc;
  } else if (bajty_ == 3) {
    uchar* b = bity_ + y * wiersz_ + 3 * x;
    b[0] = uchar(wartosc >> 16), b[1] = uchar(wartosc >> 8), b[2] = uchar(wartosc);
  } else {
    zebrane_.emplace_back(x, y);
  }
}

void TKanwaQt::Wyslij(TKolor c) {
  if (zebrane_.empty() || !p_) return;
  QPen pen(Kolor(c));
  pen.setWidth(1);
  pen.setCapStyle(Qt::SquareCap);
  p_->setPen(pen);
  pioroNaMalarzu_ = false;
  p_->drawPoints(zebrane_.data(), int(zebrane_.size()));
  zebrane_.clear();
}

void TKanwaQt::WypelnijWiersz(int x0, int x1, int y, TKolor c) {
  if (y < 0 || y >= h_) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, w_ - 1);
  if (x0 > x1) return;
  if (k_ > 1 && bajty_) {
    for (int j = 0; j < k_; ++j) WypelnijWierszUrz(k_ * x0, k_ * x1 + k_ - 1, k_ * y + j, c);
  } else if (bajty_) {
    WypelnijWierszUrz(x0, x1, y, c);
  } else {
    p_->fillRect(QRect(x0, y, x1 - x0 + 1, 1), Kolor(c));
  }
}

void TKanwaQt::WypelnijWierszUrz(int x0, int x1, int y, TKolor c) {
  if (bajty_ == 4) {
    // The C library's wide fill writes a row of 32-bit pixels many at a time.
    static_assert(sizeof(wchar_t) == sizeof(uint32_t));
    std::wmemset(reinterpret_cast<wchar_t*>(bity_ + y * wiersz_) + x0, wchar_t(Wartosc(c)), size_t(x1 - x0 + 1));
  } else if (bajty_ == 3) {
    const uint32_t v = Wartosc(c);
    for (int x = x0; x <= x1; ++x) PostawUrz(x, y, v);
  }
}

void TKanwaQt::WypelnijObszar(const QRect& r, TKolor c) {
  if (!bajty_) {
    p_->fillRect(r, Kolor(c));
    return;
  }
  const int y0 = std::max(r.top(), 0), y1 = std::min(r.bottom(), h_ - 1);
  for (int y = y0; y <= y1; ++y) WypelnijWiersz(r.left(), r.right(), y, c);
}

// ---- The painter's pen, brush and font ----

void TKanwaQt::UzyjPiora() {
  if (!p_ || pioroNaMalarzu_) return;
  pioroNaMalarzu_ = true;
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

void TKanwaQt::UzyjPedzla() {
  if (!p_ || pedzelNaMalarzu_) return;
  pedzelNaMalarzu_ = true;
  if (pedzel_.pelny)
    p_->setBrush(QBrush(Kolor(pedzel_.kolor)));
  else
    p_->setBrush(Qt::NoBrush);
}

void TKanwaQt::UzyjCzcionki() const {
  if (czcionkaNaMalarzu_) return;
  czcionkaNaMalarzu_ = true;
  font_ = QFont(QString::fromStdString(czcionka_.nazwa));
  // Points at 96 pixels per inch, whatever the image's own resolution says.
  font_.setPixelSize(std::max(1, Round32(czcionka_.rozmiar * 96.0 / 72.0)));
  font_.setBold(czcionka_.pogrubiona);
  font_.setItalic(czcionka_.kursywa);
  font_.setUnderline(czcionka_.podkreslona);
  font_.setStrikeOut(czcionka_.przekreslona);
  font_.setStyleStrategy(QFont::NoAntialias);
  if (p_) p_->setFont(font_);
}

void TKanwaQt::UstawPioro(const TPioro& p) {
  if (p == pioro_) return;
  pioro_ = p;
  pioroNaMalarzu_ = false;
}

void TKanwaQt::UstawPedzel(const TPedzel& b) {
  if (b == pedzel_) return;
  pedzel_ = b;
  pedzelNaMalarzu_ = false;
}

void TKanwaQt::UstawCzcionke(const TCzcionka& f) {
  if (f == czcionka_) return;
  czcionka_ = f;
  czcionkaNaMalarzu_ = false;
}

void TKanwaQt::UstawTloTekstu(bool przezroczyste) { tloPrzezroczyste_ = przezroczyste; }

bool TKanwaQt::CienkiePioro() const { return pioro_.styl != TStylPiora::Brak && pioro_.szerokosc <= 1; }

// ---- Shapes ----

void TKanwaQt::Odcinek(int x1, int y1, int x2, int y2, uint32_t wartosc) {
  // Our own stepping for 1-pixel lines: every direction leaves out exactly its last pixel, which
  // QPainter does only for lines it happens to draw in their given direction. Step i lies at the
  // major coordinate start + i and the minor one rounded from i/n of the way, halves up.
  // On a picture of k device pixels to one the line is stepped at the device's resolution, k
  // device pixels thick: straight lines come out as at one to one, slanted ones in finer steps.
  const int k = (k_ > 1 && bajty_) ? k_ : 1;
  const int64_t dx = (int64_t(x2) - x1) * k, dy = (int64_t(y2) - y1) * k;
  const int64_t n = std::max(std::llabs(dx), std::llabs(dy));
  if (n == 0) return;
  // Only the steps whose major coordinate falls inside the picture are walked.
  const bool poziomo = std::llabs(dx) >= std::llabs(dy);
  const int64_t krok = poziomo ? (dx > 0 ? 1 : -1) : (dy > 0 ? 1 : -1);
  // A line running backwards starts on the far device pixel of its first canvas pixel.
  const int64_t start = int64_t(poziomo ? x1 : y1) * k + (krok < 0 ? k - 1 : 0);
  const int64_t granica = int64_t(poziomo ? w_ : h_) * k;
  const int64_t granicaPoprzeczna = int64_t(poziomo ? h_ : w_) * k;
  const int64_t poprzeczny0 = int64_t(poziomo ? y1 : x1) * k, dp = poziomo ? dy : dx;
  int64_t od = 0, do_ = n;
  if (krok > 0) {
    od = std::max<int64_t>(od, -start);
    do_ = std::min<int64_t>(do_, granica - start);
  } else {
    od = std::max<int64_t>(od, start - (granica - 1));
    do_ = std::min<int64_t>(do_, start + 1);
  }
  if (od >= do_) return;
  // The minor offset of step i is floor((2 i dp + n) / 2n): kept as a quotient and a remainder
  // in [0, 2n) that grows by 2 dp a step.
  const int64_t d = 2 * n;
  const __int128 licznik = __int128(2) * od * dp + n;
  int64_t q = DzielZaokraglij(__int128(od) * dp, n);
  int64_t r = int64_t(licznik - __int128(q) * d);
  const bool kropki = pioro_.styl == TStylPiora::Kropki;
  for (int64_t i = od; i < do_; ++i) {
    const int64_t poprzeczny = poprzeczny0 + q;
    if (k > 1) {
      const int glowny = int(start + krok * i);
      if (!kropki || KropkaWidoczna(i / k))
        for (int j = 0; j < k; ++j) {
          const int64_t p = poprzeczny + j;
          if (p < 0 || p >= granicaPoprzeczna) continue;
          if (poziomo)
            PostawUrz(glowny, int(p), wartosc);
          else
            PostawUrz(int(p), glowny, wartosc);
        }
    } else if ((!kropki || KropkaWidoczna(i)) && poprzeczny >= 0 && poprzeczny < granicaPoprzeczna) {
      const int glowny = int(start + krok * i);
      if (poziomo)
        Postaw(glowny, int(poprzeczny), wartosc);
      else
        Postaw(int(poprzeczny), glowny, wartosc);
    }
    r += 2 * dp;
    if (r >= d) r -= d, ++q;
    else if (r < 0) r += d, --q;
  }
}

void TKanwaQt::Linia(int x1, int y1, int x2, int y2) {
  if (!p_ || pioro_.styl == TStylPiora::Brak) return;
  if (CienkiePioro()) {
    Odcinek(x1, y1, x2, y2, Wartosc(pioro_.kolor));
    Wyslij(pioro_.kolor);
  } else if (x1 != x2 || y1 != y2) {
    UzyjPiora();
    p_->drawLine(x1, y1, x2, y2);
  }
}

void TKanwaQt::Lamana(const std::vector<TPunkt>& punkty) {
  if (!p_ || pioro_.styl == TStylPiora::Brak || punkty.size() < 2) return;
  if (CienkiePioro()) {
    const uint32_t v = Wartosc(pioro_.kolor);
    for (size_t i = 1; i < punkty.size(); ++i) Odcinek(punkty[i - 1].x, punkty[i - 1].y, punkty[i].x, punkty[i].y, v);
    Wyslij(pioro_.kolor);
  } else {
    UzyjPiora();
    p_->drawPolyline(NaPolygon(punkty));
  }
}

void TKanwaQt::Wielokat(const std::vector<TPunkt>& punkty) {
  if (!p_ || punkty.size() < 2) return;
  QPolygon w = NaPolygon(punkty);
  if (pedzel_.pelny) {
    p_->setPen(Qt::NoPen);
    pioroNaMalarzu_ = false;
    UzyjPedzla();
    p_->drawPolygon(w, Qt::OddEvenFill);
  }
  if (pioro_.styl == TStylPiora::Brak) return;
  if (CienkiePioro()) {
    // The outline is closed: every edge leaves out its last pixel, which the next edge begins with.
    const uint32_t v = Wartosc(pioro_.kolor);
    for (size_t i = 0; i < punkty.size(); ++i) {
      const TPunkt& a = punkty[i];
      const TPunkt& b = punkty[(i + 1) % punkty.size()];
      Odcinek(a.x, a.y, b.x, b.y, v);
    }
    Wyslij(pioro_.kolor);
  } else {
    UzyjPiora();
    p_->setBrush(Qt::NoBrush);
    pedzelNaMalarzu_ = false;
    p_->drawPolygon(w);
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
    // sides; stepped here, the outline keeps to the box exactly and the fill runs between it,
    // the fill first.
    std::vector<std::pair<int, int>> wiersze(size_t(r.height()), {INT_MAX, INT_MIN});
    std::vector<QPoint> piksele;
    const bool kropki = pioro_.styl == TStylPiora::Kropki;
    ObrysElipsy(r.left(), r.top(), r.right(), r.bottom(), [&](int64_t x, int64_t y, int64_t krok) {
      if (y < r.top() || y > r.bottom()) return;
      auto& w = wiersze[size_t(y - r.top())];
      w.first = std::min(w.first, int(x));
      w.second = std::max(w.second, int(x));
      if (obrys && (!kropki || KropkaWidoczna(krok)) && x >= 0 && y >= 0 && x < w_ &&
          y < h_)
        piksele.emplace_back(int(x), int(y));
    });
    if (pedzel_.pelny) {
      for (int i = 0; i < r.height(); ++i)
        if (wiersze[size_t(i)].first <= wiersze[size_t(i)].second)
          WypelnijWiersz(wiersze[size_t(i)].first, wiersze[size_t(i)].second, r.top() + i, pedzel_.kolor);
    }
    const uint32_t v = Wartosc(pioro_.kolor);
    for (const QPoint& q : piksele) Postaw(q.x(), q.y(), v);
    Wyslij(pioro_.kolor);
    return;
  }
  UzyjPedzla();
  if (pioro_.styl == TStylPiora::Brak) {
    // No outline: the fill alone covers the box, edge pixels included.
    QPen pen(Kolor(pedzel_.kolor));
    pen.setWidth(1);
    p_->setPen(pen);
    pioroNaMalarzu_ = false;
    p_->drawEllipse(r.adjusted(0, 0, -1, -1));
    return;
  }
  // A 1-pixel outline drawn on the box less one pixel touches its last row and column.
  UzyjPiora();
  p_->drawEllipse(r.adjusted(0, 0, -1, -1));
}

void TKanwaQt::Prostokat(int x1, int y1, int x2, int y2) {
  if (!p_) return;
  QRect r = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
  if (r.width() <= 0 || r.height() <= 0) return;
  if (pedzel_.pelny) WypelnijObszar(r, pedzel_.kolor);
  if (pioro_.styl == TStylPiora::Brak) return;
  if (CienkiePioro()) {
    const uint32_t v = Wartosc(pioro_.kolor);
    const int l = r.left(), t = r.top(), pr = r.right(), d = r.bottom();
    if (r.height() == 1) {
      Odcinek(l, t, pr + 1, t, v);
    } else if (r.width() == 1) {
      Odcinek(l, t, l, d + 1, v);
    } else {
      Odcinek(l, t, pr, t, v);
      Odcinek(pr, t, pr, d, v);
      Odcinek(pr, d, l, d, v);
      Odcinek(l, d, l, t, v);
    }
    Wyslij(pioro_.kolor);
  } else {
    UzyjPiora();
    p_->setBrush(Qt::NoBrush);
    pedzelNaMalarzu_ = false;
    p_->drawRect(r.adjusted(0, 0, -1, -1));
  }
}

void TKanwaQt::WypelnijProstokat(int x1, int y1, int x2, int y2) {
  if (!p_ || !pedzel_.pelny) return;
  QRect r = QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
  if (r.width() <= 0 || r.height() <= 0) return;
  WypelnijObszar(r, pedzel_.kolor);
}

void TKanwaQt::Piksel(int x, int y, TKolor c) {
  if (!p_ || x < 0 || y < 0 || x >= w_ || y >= h_) return;
  Postaw(x, y, Wartosc(c));
  Wyslij(c);
}

QFontMetrics TKanwaQt::Metryka() const {
  UzyjCzcionki();
  return p_ ? p_->fontMetrics() : QFontMetrics(font_);
}

void TKanwaQt::Tekst(int x, int y, const std::string& tekst) {
  if (!p_ || tekst.empty()) return;
  const QString t = QString::fromUtf8(tekst.data(), qsizetype(tekst.size()));
  const QFontMetrics fm = Metryka();
  if (!tloPrzezroczyste_ && pedzel_.pelny)
    WypelnijObszar(QRect(x, y, fm.horizontalAdvance(t), fm.height()), pedzel_.kolor);
  p_->setPen(Kolor(czcionka_.kolor));
  pioroNaMalarzu_ = false;
  p_->drawText(QPoint(x, y + fm.ascent()), t);
}

int TKanwaQt::SzerokoscTekstu(const std::string& tekst) {
  return Metryka().horizontalAdvance(QString::fromUtf8(tekst.data(), qsizetype(tekst.size())));
}

int TKanwaQt::WysokoscTekstu(const std::string& tekst) { return Metryka().height(); }

}  // namespace lumo
