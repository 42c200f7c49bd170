#include "tools/pulpity/Arkusze.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <array>
#include <cmath>

#include "tools/pulpity/Obrazy.h"

namespace lumo::pulpity {

QColor KolorSwiatla(int kolumna) {
  switch (kolumna) {
    case Czerwona: return QColor(232, 32, 26);
    case Zielona: return QColor(40, 215, 75);
    case Zolta: return QColor(252, 196, 28);
    case Biala: return QColor(246, 246, 226);
    default: return QColor(70, 130, 255);
  }
}

// ---------------------------------------------------------------------------------------------
// SZD: the module lamps. Column = colour (0 dark, 1 white: route locked, 2 red: occupied or
// trailed, 3 green: the alternate colour 1, 4 yellow: a switch's position), row = kind.

static QColor KolorModulu(int c) {
  switch (c) {
    case 1: return QColor(244, 244, 232);
    case 2: return QColor(236, 36, 30);
    case 3: return QColor(60, 212, 90);
    case 4: return QColor(250, 206, 46);
    default: return QColor(62, 62, 60);
  }
}

// A lens along a segment (a capsule), lit or dark, painted on a sprite.
static void Soczewka(QPainter& p, QPointF a, QPointF b, double grubosc, QColor kolor,
                     bool swieci) {
  QPainterPath droga;
  droga.moveTo(a);
  droga.lineTo(b);
  p.save();
  QPen obwodka(QColor(12, 12, 12), grubosc + 1.6, Qt::SolidLine, Qt::RoundCap);
  p.setPen(obwodka);
  p.drawPath(droga);
  if (swieci) {
    p.setPen(QPen(kolor, grubosc - 0.4, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(droga);
    p.setPen(QPen(Odcien(kolor, 1.45), std::max(1.0, grubosc * 0.35), Qt::SolidLine,
                  Qt::RoundCap));
    p.drawPath(droga);
  } else {
    p.setPen(QPen(kolor, grubosc - 0.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(droga);
    p.setPen(QPen(Odcien(kolor, 1.25), 1.0, Qt::SolidLine, Qt::RoundCap));
    QPointF d = b - a;
    const double l = std::hypot(d.x(), d.y());
    QPointF n(d.y() / l, -d.x() / l);  // towards the upper side of the lens
    if (n.y() > 0) n = -n;
    p.drawLine(a + n * (grubosc * 0.22), b + n * (grubosc * 0.22));
  }
  p.restore();
}

QImage ArkuszSZD() {
  QImage arkusz = Plotno(185, 555);
  // The diagonal quarter: from the left middle (0, 18) towards the top middle, where it leaves the
  // module through the gap row at x 18 (pixel centres, hence the halves).
  const QPointF p0(0.5, 18.5), p1(18.5, -0.5);
  auto naSkosie = [&](double t) { return p0 + (p1 - p0) * t; };
  for (int c = 0; c <= 4; ++c) {
    const QColor k = KolorModulu(c);
    const bool swieci = c > 0;
    for (int rodzaj : {int(ProstaPelna), int(Skos), int(ProstaPolowa), int(LampaOkragla)}) {
      QImage d = Duszek(37, 37);
      QPainter p(&d);
      UstawMalarza(p);
      switch (rodzaj) {
        case ProstaPelna: Soczewka(p, {6.5, 18.5}, {30.5, 18.5}, 5, k, swieci); break;
        case ProstaPolowa: Soczewka(p, {6.5, 18.5}, {13.5, 18.5}, 5, k, swieci); break;
        case Skos: Soczewka(p, naSkosie(0.36), naSkosie(0.8), 5, k, swieci); break;
        case LampaOkragla: RysujKloszOkragly(p, {18.5, 18.5}, 8.5, c == 0 ? QColor(140, 140, 130) : k,
                                             swieci);
          break;
      }
      p.end();
      NalozNaBiel(arkusz, d, 37 * c, 37 * rodzaj, QColor(12, 12, 12));
    }
  }
  return arkusz;
}

// ---------------------------------------------------------------------------------------------
// The slight sheet and the counter digits.

// 3 x 5 digit shapes, rows top to bottom, bit 2 = left column.
static const std::array<std::array<int, 5>, 10> Cyfry = {{
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 3, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
}};

// One 5 x 7 glyph of a counter wheel: separators in columns 0 and 4, the digit in the middle.
static QRgb PikselCyfry(int d, int i, int j) {
  const QRgb tloKola = qRgb(236, 234, 222), separator = qRgb(70, 70, 70), cyfra = qRgb(20, 20, 20);
  if (i == 0 || i == 4) return separator;
  if (j == 0 || j == 6) return tloKola;
  return (Cyfry[d][j - 1] >> (3 - i)) & 1 ? cyfra : tloKola;
}

QImage ArkuszLampek() {
  QImage arkusz = Plotno(200, 120);
  for (int c = 0; c <= 4; ++c) {
    const QColor k = KolorSwiatla(c);
    for (int swieci = 0; swieci <= 1; ++swieci) {
      const int x = 13 * (2 * c + swieci);
      {  // row 0: the round lamps of signal repeaters
        QImage d = Duszek(13, 13);
        QPainter p(&d);
        UstawMalarza(p);
        RysujKloszOkragly(p, {6.5, 6.5}, 4.7, k, swieci);
        p.end();
        NalozNaBiel(arkusz, d, x, 13 * LampkaSygnalowa, QColor(25, 25, 25));
      }
      {  // row 3: the small round lamps
        QImage d = Duszek(13, 13);
        QPainter p(&d);
        UstawMalarza(p);
        RysujKloszOkragly(p, {6.5, 6.5}, 4.2, k, swieci);
        p.end();
        NalozNaBiel(arkusz, d, x, 13 * LampkaMala, QColor(25, 25, 25));
      }
      {  // row 7: square lamps of the devices
        QImage d = Duszek(13, 13);
        QPainter p(&d);
        UstawMalarza(p);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(25, 25, 25));
        p.drawRoundedRect(QRectF(1.5, 1.5, 10, 10), 1.5, 1.5);
        QLinearGradient g(0, 2, 0, 11);
        if (swieci) {
          g.setColorAt(0, Odcien(k, 1.5));
          g.setColorAt(1, Odcien(k, 0.85));
        } else {
          g.setColorAt(0, Odcien(k, 0.5));
          g.setColorAt(1, Odcien(k, 0.22));
        }
        p.setBrush(g);
        p.drawRect(QRectF(2.6, 2.6, 7.8, 7.8));
        p.end();
        NalozNaBiel(arkusz, d, x, 13 * LampkaKwadratowa, QColor(25, 25, 25));
      }
    }
  }
  // Counter digits: digit d at (144 + 4d, 110); the same digit half turned at (144 + 4d, 107), which
  // shows the lower rows of the next digit coming down over the upper rows of d.
  for (int d = 0; d <= 9; ++d) {
    const int x = 144 + 4 * d;
    for (int i = 0; i < 5; ++i) {
      for (int j = 0; j < 7; ++j) arkusz.setPixel(x + i, 110 + j, PikselCyfry(d, i, j));
      for (int j = 0; j < 3; ++j) arkusz.setPixel(x + i, 107 + j, PikselCyfry((d + 1) % 10, i, 4 + j));
    }
  }
  return arkusz;
}

// ---------------------------------------------------------------------------------------------
// Seals: the picture and its mask (0 shows the seal, 255 the panel). The knob sits at (12, 6) of the
// 25 x 31 cell; a wire ring lies round it and two strands lead to the seal hanging below.

struct TWygladPlomby {
  QColor plomba, drut;
  bool kwadratowa;
};

QImage ArkuszPlomb() {
  QImage arkusz = Plotno(250, 31);
  const std::array<TWygladPlomby, 5> wyglad = {{
      {QColor(128, 130, 136), QColor(70, 70, 74), false},   // lead
      {QColor(118, 120, 124), QColor(190, 30, 30), false},  // lead on a red string
      {QColor(222, 224, 230), QColor(210, 210, 214), false},  // aluminium, shows on dark panels
      {QColor(186, 142, 58), QColor(40, 40, 40), true},     // brass
      {QColor(242, 240, 226), QColor(235, 60, 50), true},   // white plastic, shows on dark panels
  }};
  for (int f = 0; f < 5; ++f) {
    QImage d = Duszek(25, 31);
    QPainter p(&d);
    UstawMalarza(p);
    const TWygladPlomby& w = wyglad[f];
    const QPointF galka(12.5, 6.5);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(w.drut, 1.1));
    p.drawEllipse(galka, 6.6, 6.6);
    // two strands twisted down to the seal
    QPainterPath s1, s2;
    s1.moveTo(11.0, 12.8);
    s1.cubicTo(9.5, 16, 14.5, 18, 12.0, 22.5);
    s2.moveTo(14.0, 12.8);
    s2.cubicTo(15.5, 16, 10.5, 18, 13.0, 22.5);
    p.drawPath(s1);
    p.drawPath(s2);
    const QPointF srodek(12.5, 26.0);
    p.setPen(QPen(Odcien(w.plomba, 0.55), 0.9));
    QRadialGradient g(srodek - QPointF(1.3, 1.3), 5.5);
    g.setColorAt(0, Odcien(w.plomba, 1.35));
    g.setColorAt(1, Odcien(w.plomba, 0.8));
    p.setBrush(g);
    if (w.kwadratowa)
      p.drawRoundedRect(QRectF(srodek.x() - 4.2, srodek.y() - 3.8, 8.4, 7.6), 1.5, 1.5);
    else
      p.drawEllipse(srodek, 4.3, 4.0);
    // the stamp on the seal
    p.setPen(QPen(Odcien(w.plomba, 0.6), 0.8));
    p.drawLine(QPointF(11.0, 25.0), QPointF(14.0, 27.0));
    p.drawLine(QPointF(11.0, 27.0), QPointF(14.0, 25.0));
    p.end();
    for (int j = 0; j < 31; ++j) {
      for (int i = 0; i < 25; ++i) {
        const QRgb s = d.pixel(i, j);
        const int a = qAlpha(s);
        const int m = 255 - a;
        arkusz.setPixel(25 * f + i, j, a == 0 ? qRgb(0, 0, 0) : qRgb(qRed(s), qGreen(s), qBlue(s)));
        arkusz.setPixel(125 + 25 * f + i, j, qRgb(m, m, m));
      }
    }
  }
  return arkusz;
}

// ---------------------------------------------------------------------------------------------
// Hands and cursors.

static const QColor Skora(236, 196, 160), KonturSkory(96, 56, 36), Mankiet(60, 80, 140);

// A hand with the index finger raised; (cx, top) is the tip of the finger.
static void DlonPalec(QPainter& p, double cx, double top, double skala) {
  auto s = [&](double v) { return v * skala; };
  p.setPen(QPen(KonturSkory, 1.0));
  p.setBrush(Skora);
  // finger
  p.drawRoundedRect(QRectF(cx - s(2.2), top, s(4.4), s(11)), s(2.2), s(2.2));
  // fist
  QPainterPath piesc;
  piesc.addRoundedRect(QRectF(cx - s(6.5), top + s(8), s(11.5), s(9)), s(3), s(3));
  p.drawPath(piesc);
  // thumb along the fist
  p.drawRoundedRect(QRectF(cx - s(8.5), top + s(9.5), s(5.5), s(3.6)), s(1.8), s(1.8));
  // knuckle lines
  p.setPen(QPen(Odcien(KonturSkory, 1.4), 0.8));
  p.drawLine(QPointF(cx + s(2.3), top + s(11.5)), QPointF(cx + s(4.8), top + s(11.5)));
  p.drawLine(QPointF(cx + s(2.3), top + s(14)), QPointF(cx + s(4.8), top + s(14)));
  // cuff
  p.setPen(QPen(Odcien(Mankiet, 0.6), 1.0));
  p.setBrush(Mankiet);
  p.drawRect(QRectF(cx - s(5.5), top + s(17), s(9.5), s(5.5)));
}

// A hand gripping with spread fingers; (cx, top) is the middle of the grip.
static void DlonChwyt(QPainter& p, double cx, double top, double skala) {
  auto s = [&](double v) { return v * skala; };
  p.setPen(QPen(KonturSkory, 1.0));
  p.setBrush(Skora);
  // four fingers fanned round the knob
  const double katy[] = {-38, -12, 12, 36};
  for (double k : katy) {
    p.save();
    p.translate(cx, top + s(10));
    p.rotate(k);
    p.drawRoundedRect(QRectF(-s(1.7), -s(10.5), s(3.4), s(9.5)), s(1.7), s(1.7));
    p.restore();
  }
  // thumb to the left
  p.save();
  p.translate(cx - s(4), top + s(12));
  p.rotate(-75);
  p.drawRoundedRect(QRectF(-s(1.8), -s(8), s(3.6), s(7.5)), s(1.8), s(1.8));
  p.restore();
  // palm
  p.drawEllipse(QPointF(cx, top + s(12.5)), s(5.8), s(4.8));
  // cuff
  p.setPen(QPen(Odcien(Mankiet, 0.6), 1.0));
  p.setBrush(Mankiet);
  p.drawRect(QRectF(cx - s(4.5), top + s(16.5), s(9), s(5.5)));
}

static QImage NaCzerwien(const QImage& d) {
  QImage wynik = Plotno(d.width(), d.height(), QColor(255, 0, 0));
  for (int j = 0; j < d.height(); ++j)
    for (int i = 0; i < d.width(); ++i) {
      const QRgb s = d.pixel(i, j);
      if (qAlpha(s) < 128) continue;
      QRgb w = qRgb(qRed(s), qGreen(s), qBlue(s));
      if (w == qRgb(255, 0, 0)) w = qRgb(254, 0, 0);
      wynik.setPixel(i, j, w);
    }
  return wynik;
}

QImage RekaWcisnieta() {
  QImage d = Duszek(17, 23);
  QPainter p(&d);
  UstawMalarza(p);
  DlonPalec(p, 11.5, 0.6, 1.0);
  p.end();
  return NaCzerwien(d);
}

QImage RekaWyciagnieta() {
  QImage d = Duszek(17, 23);
  QPainter p(&d);
  UstawMalarza(p);
  DlonChwyt(p, 11.5, 1.2, 0.95);
  p.end();
  return NaCzerwien(d);
}

TKursor KursorWcisniecia() {
  TKursor k{Duszek(32, 32), 10, 1};
  QPainter p(&k.obraz);
  UstawMalarza(p);
  DlonPalec(p, 10.5, 0.6, 1.3);
  return k;
}

TKursor KursorWyciagniecia() {
  TKursor k{Duszek(32, 32), 13, 6};
  QPainter p(&k.obraz);
  UstawMalarza(p);
  DlonChwyt(p, 13.5, 0.5, 1.3);
  return k;
}

// ---------------------------------------------------------------------------------------------
// Plates and caps.

struct TTabliczka {
  const char* tekst;
  QColor tlo, napis, ramka;
};

QImage TabliczkiIKapturki() {
  const QColor niebieski(0, 0, 255);
  QImage obraz = Plotno(866, 52, niebieski);
  const std::array<TTabliczka, 9> tabliczki = {{
      {"Tor zajęty", QColor(206, 30, 30), QColor(255, 250, 240), QColor(120, 10, 10)},
      {"Tor zamknięty", QColor(246, 244, 236), QColor(200, 20, 20), QColor(200, 20, 20)},
      {"Telefoniczne zapowiadanie", QColor(250, 214, 40), QColor(20, 20, 20), QColor(40, 40, 40)},
      {"Pojazd pomocniczy", QColor(250, 214, 40), QColor(20, 20, 20), QColor(40, 40, 40)},
      {"Czyściciel w rozjazdach", QColor(246, 150, 40), QColor(20, 20, 20), QColor(40, 40, 40)},
      {"Trakcja elektryczna zabroniona", QColor(36, 74, 160), QColor(250, 250, 250),
       QColor(16, 30, 80)},
      {"Rogatka uszkodzona", QColor(246, 244, 236), QColor(20, 20, 20), QColor(206, 30, 30)},
      {"Sprawdź czy tor masz wolny", QColor(250, 214, 40), QColor(20, 20, 20),
       QColor(40, 40, 40)},
      {"Sprawdź czy rogatka jest zamknięta", QColor(250, 214, 40), QColor(20, 20, 20),
       QColor(40, 40, 40)},
  }};
  for (int k = 0; k < 9; ++k) {
    const TTabliczka& t = tabliczki[k];
    QImage d = Duszek(95, 52);
    QPainter p(&d);
    UstawMalarza(p);
    p.setPen(QPen(t.ramka, 2.0));
    p.setBrush(t.tlo);
    p.drawRoundedRect(QRectF(1, 1, 93, 50), 5, 5);
    if (k == 6) {  // red and white warning stripes along the bottom
      p.save();
      p.setClipRect(QRectF(3, 42, 89, 7));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(206, 30, 30));
      for (int x = -10; x < 100; x += 10)
        p.drawPolygon(QPolygonF({QPointF(x, 49), QPointF(x + 5, 49), QPointF(x + 12, 42),
                                 QPointF(x + 7, 42)}));
      p.restore();
    }
    // the two holes for the cords at (12, 8) and (82, 8)
    for (double hx : {12.5, 82.5}) {
      p.setPen(QPen(QColor(60, 60, 60), 1.0));
      p.setBrush(QColor(30, 30, 30));
      p.drawEllipse(QPointF(hx, 8.5), 2.2, 2.2);
    }
    p.setPen(t.napis);
    const QString tekst = QString::fromUtf8(t.tekst);
    QFont f = Czcionka(tekst.size() > 20 ? 10.5 : 12.5, true);
    p.setFont(f);
    p.drawText(QRectF(5, 12, 85, k == 6 ? 30 : 36), Qt::AlignCenter | Qt::TextWordWrap, tekst);
    p.end();
    // edges blended with a mid grey, the outside pure blue
    for (int j = 0; j < 52; ++j)
      for (int i = 0; i < 95; ++i) {
        const QRgb s = d.pixel(i, j);
        const int a = qAlpha(s);
        if (a < 128) continue;
        const QRgb g = qRgb(128, 128, 128);
        auto m = [&](int x, int y) { return (x * a + y * (255 - a) + 127) / 255; };
        QRgb w = qRgb(m(qRed(s), qRed(g)), m(qGreen(s), qGreen(g)), m(qBlue(s), qBlue(g)));
        if (w == qRgb(0, 0, 255)) w = qRgb(0, 0, 254);
        obraz.setPixel(95 * k + i, j, w);
      }
  }
  // Caps: red, yellow, white, black.
  const std::array<QColor, 4> kapturki = {QColor(214, 34, 30), QColor(246, 200, 30),
                                          QColor(236, 236, 230), QColor(40, 40, 44)};
  for (int r = 0; r < 4; ++r) {
    QImage d = Duszek(11, 11);
    QPainter p(&d);
    UstawMalarza(p);
    p.setPen(QPen(Odcien(kapturki[r], 0.5), 1.0));
    QRadialGradient g(QPointF(4.0, 4.0), 7.0);
    g.setColorAt(0, Odcien(kapturki[r], 1.45));
    g.setColorAt(1, Odcien(kapturki[r], 0.85));
    p.setBrush(g);
    p.drawEllipse(QPointF(5.5, 5.5), 5.0, 5.0);
    p.end();
    for (int j = 0; j < 11; ++j)
      for (int i = 0; i < 11; ++i) {
        const QRgb s = d.pixel(i, j);
        if (qAlpha(s) < 128) continue;
        QRgb w = qRgb(qRed(s), qGreen(s), qBlue(s));
        if (w == qRgb(0, 0, 255)) w = qRgb(0, 0, 254);
        obraz.setPixel(855 + i, 11 * r + j, w);
      }
  }
  return obraz;
}

}  // namespace lumo::pulpity
