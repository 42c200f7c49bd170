// The telephone set "KTE", the train-radio set "RADIO" and the level-crossing monitoring panel
// "ERP5". Their layouts use absolute pixels (negative numbers in the text).
#include <QLinearGradient>
#include <QRadialGradient>
#include <array>

#include "tools/pulpity/Arkusze.h"
#include "tools/pulpity/Obrazy.h"
#include "tools/pulpity/Panele.h"

namespace lumo::pulpity {

namespace {

// A round key drawn on the background around the hit centre of a button at (x, y): the panel tests
// hits against the circle round (x - 1, y - 1).
void Klawisz(QPainter& p, int x, int y, double r, QColor kolor, const QString& napis,
             QColor kolorNapisu, double rozmiarNapisu) {
  const QPointF s(x - 0.5, y - 0.5);
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0, 70));
  p.drawEllipse(s + QPointF(1.2, 1.6), r + 0.5, r + 0.5);
  QRadialGradient pierscien(s - QPointF(r * 0.4, r * 0.4), r * 2);
  pierscien.setColorAt(0, QColor(230, 230, 232));
  pierscien.setColorAt(1, QColor(110, 110, 116));
  p.setBrush(pierscien);
  p.drawEllipse(s, r + 0.5, r + 0.5);
  QRadialGradient g(s - QPointF(r * 0.35, r * 0.35), r * 1.5);
  g.setColorAt(0, Odcien(kolor, 1.35));
  g.setColorAt(1, Odcien(kolor, 0.7));
  p.setBrush(g);
  p.drawEllipse(s, r - 1.6, r - 1.6);
  if (!napis.isEmpty()) {
    p.setPen(kolorNapisu);
    p.setFont(Czcionka(rozmiarNapisu, true));
    TekstSrodek(p, s.x(), s.y(), napis);
  }
  p.restore();
}

// A paper strip for a handwritten line name.
void Paseczek(QPainter& p, QRectF r, const QString& tekst) {
  p.save();
  p.setPen(QPen(QColor(90, 88, 80), 1));
  p.setBrush(QColor(240, 238, 224));
  p.drawRect(r);
  if (!tekst.isEmpty()) {
    p.setPen(QColor(20, 30, 90));
    p.setFont(Czcionka(9, false));
    p.drawText(r.adjusted(1, 0, -1, 0), Qt::AlignCenter | Qt::TextWordWrap, tekst);
  }
  p.restore();
}

// A bezel ring round a lamp window.
void Oprawka(QPainter& p, QPointF s, double r) {
  p.save();
  p.setPen(QPen(QColor(30, 30, 30), 1.2));
  QRadialGradient g(s - QPointF(r * 0.5, r * 0.5), r * 2);
  g.setColorAt(0, QColor(210, 210, 212));
  g.setColorAt(1, QColor(80, 80, 84));
  p.setBrush(g);
  p.drawEllipse(s, r, r);
  p.restore();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// KTE: ten line keys with their lamps (lines 0 to 4 in the left column, 5 to 9 in the right) and
// the five function keys along the bottom, PO and PD ringing the line that is switched in.

TPanel PanelKTE() {
  TPanel panel;
  panel.tlo = Plotno(250, 344, QColor(206, 202, 188));
  panel.dodatki = Plotno(40, 20);
  QPainter p(&panel.tlo);
  UstawMalarza(p);

  // the body
  p.setPen(QPen(QColor(70, 68, 62), 2));
  QLinearGradient cialo(0, 0, 250, 344);
  cialo.setColorAt(0, QColor(218, 214, 200));
  cialo.setColorAt(1, QColor(188, 184, 170));
  p.setBrush(cialo);
  p.drawRect(QRectF(1, 1, 248, 342));
  // the name plate
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(52, 56, 64));
  p.drawRect(QRectF(6, 6, 238, 30));
  p.setPen(QColor(240, 240, 236));
  p.setFont(Czcionka(17, true, false));
  TekstOdLewej(p, 14, 21, QStringLiteral("KTE"));
  p.setFont(Czcionka(10.5, false));
  TekstOdPrawej(p, 238, 15, QStringLiteral("łączność telefoniczna"));
  TekstOdPrawej(p, 238, 28, QStringLiteral("dyżurnego ruchu"));

  const std::array<const char*, 10> nazwy = {"VEZUZU", "", "", "Post. SKP", "",
                                             "Testowo Wsch.", "Testowo Zach.", "", "",
                                             "Wilamowice"};
  struct TKlawiszLinii {
    int x, y;
  };
  std::array<TKlawiszLinii, 10> klawisze{};
  for (int linia = 0; linia < 10; ++linia) {
    const int kolumna = linia / 5, wiersz = linia % 5;
    const int x0 = 8 + kolumna * 121, yc = 64 + wiersz * 44;
    klawisze[linia] = {x0 + 44, yc};
    Oprawka(p, QPointF(x0 + 13, yc), 11.5);
    Klawisz(p, x0 + 44, yc, 14, QColor(34, 34, 38), QString::number(linia),
            QColor(235, 235, 235), 12);
    Paseczek(p, QRectF(x0 + 60.5, yc - 14.5, 55, 28), QString::fromUtf8(nazwy[linia]));
  }
  p.setPen(QPen(QColor(120, 116, 104), 1));
  p.drawLine(QPointF(8, 278.5), QPointF(242, 278.5));

  const std::array<const char*, 5> funkcje = {"PMT", "PRP", "PN", "PO", "PD"};
  const std::array<QColor, 5> kolory = {QColor(60, 62, 70), QColor(60, 62, 70),
                                        QColor(60, 62, 70), QColor(200, 40, 34),
                                        QColor(200, 40, 34)};
  for (int i = 0; i < 5; ++i) {
    const int x = 30 + 47 * i, y = 312;
    p.setPen(QColor(30, 30, 30));
    p.setFont(Czcionka(10, true));
    TekstSrodek(p, x - 0.5, 290, QString::fromUtf8(funkcje[i]));
    Klawisz(p, x, y, 14, kolory[i], QString(), Qt::white, 10);
    panel.tekst.Przycisk(-x, -y, 1, 14, 0, false, funkcje[i]);
  }
  p.setPen(QColor(70, 66, 58));
  p.setFont(Czcionka(9));
  TekstSrodek(p, 194.5, 337, QStringLiteral("wywołanie"));
  p.drawLine(QPointF(171.5, 327.5), QPointF(171.5, 330.5));
  p.drawLine(QPointF(217.5, 327.5), QPointF(217.5, 330.5));
  p.drawLine(QPointF(171.5, 330.5), QPointF(217.5, 330.5));
  p.end();

  panel.tekst.Komentarz("klawisze linii 0..9 (przyciski 5..14)");
  for (int linia = 0; linia < 10; ++linia)
    panel.tekst.Przycisk(-klawisze[linia].x, -klawisze[linia].y, 1, 14, 0, false, "");
  panel.tekst.Komentarz("lampki linii 0..9");
  for (int linia = 0; linia < 10; ++linia) {
    const int x0 = 8 + (linia / 5) * 121, yc = 64 + (linia % 5) * 44;
    panel.tekst.Animacja(x0 + 3, yc - 10, 20, 20, 0, 0, 2, 0, 0, "");
  }

  // the lamp frames: dark and lit
  for (int f = 0; f < 2; ++f) {
    QImage d = Duszek(20, 20);
    QPainter q(&d);
    UstawMalarza(q);
    RysujKloszOkragly(q, {10, 10}, 8.8, QColor(255, 170, 30), f == 1);
    q.end();
    NalozNaBiel(panel.dodatki, d, 20 * f, 0, QColor(30, 30, 30));
  }
  UsunCzystaBiel(panel.tlo);
  return panel;
}

// ---------------------------------------------------------------------------------------------
// RADIO: the transmit/receive LED and display, the call lamp with the ZEW1 and ZEW3 keys, the
// ALARM lamp and key. The surround in the window's colour is replaced by the host.

TPanel PanelRadio() {
  TPanel panel;
  panel.tlo = Plotno(229, 73, KolorOkna);
  panel.dodatki = Plotno(132, 52);
  QPainter p(&panel.tlo);
  UstawMalarza(p);
  p.setPen(QPen(QColor(20, 20, 22), 1.5));
  QLinearGradient cialo(0, 0, 0, 73);
  cialo.setColorAt(0, QColor(86, 90, 96));
  cialo.setColorAt(1, QColor(46, 48, 52));
  p.setBrush(cialo);
  p.drawRoundedRect(QRectF(1.5, 1.5, 226, 70), 9, 9);
  p.setPen(QColor(230, 232, 236));
  p.setFont(Czcionka(9.5, true, false));
  TekstOdLewej(p, 12, 11, QStringLiteral("RADIOTELEFON"));

  // window frames of the lamps and the display
  auto ramka = [&](QRectF r) {
    p.setPen(QPen(QColor(15, 15, 15), 1));
    p.setBrush(QColor(22, 22, 24));
    p.drawRoundedRect(r, 2, 2);
  };
  ramka(QRectF(11, 27, 14, 14));    // LED1
  ramka(QRectF(31, 25, 46, 18));    // NAD/ODB
  ramka(QRectF(89, 27, 14, 14));    // ZEW
  ramka(QRectF(159, 27, 14, 14));   // ALARM
  p.setPen(QColor(200, 204, 210));
  p.setFont(Czcionka(8.5));
  TekstSrodek(p, 18, 52, QStringLiteral("LED"));
  TekstSrodek(p, 54, 52, QStringLiteral("NAD/ODB"));
  TekstSrodek(p, 96, 52, QStringLiteral("ZEW"));
  TekstSrodek(p, 115, 52, QStringLiteral("1"));
  TekstSrodek(p, 134, 52, QStringLiteral("3"));
  TekstSrodek(p, 178, 52, QStringLiteral("ALARM"));
  // small rectangular keys; the hit box is centre -/+ half the size
  auto klawisz = [&](int cx, int cy, int w, int h, QColor kolor) {
    p.setPen(QPen(QColor(10, 10, 10), 1));
    p.setBrush(QColor(20, 20, 20));
    p.drawRoundedRect(QRectF(cx - w / 2 - 1.5, cy - h / 2 - 1.5, w + 3, h + 3), 1.5, 1.5);
    QLinearGradient g(0, cy - h / 2, 0, cy + h / 2);
    g.setColorAt(0, Odcien(kolor, 1.3));
    g.setColorAt(1, Odcien(kolor, 0.75));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRect(QRectF(cx - w / 2, cy - h / 2, w, h));
  };
  klawisz(115, 34, 9, 8, QColor(200, 202, 206));
  klawisz(134, 34, 9, 8, QColor(200, 202, 206));
  klawisz(190, 34, 11, 15, QColor(210, 36, 30));
  // the loudspeaker grille
  p.setPen(QPen(QColor(24, 24, 26), 1.6));
  for (int x = 205; x <= 219; x += 4) p.drawLine(QPointF(x, 24), QPointF(x, 48));
  p.end();

  TTekstUkladu& t = panel.tekst;
  t.Przycisk(-190, -34, 1, 11, 15, false, "ALARM");
  t.Przycisk(-115, -34, 1, 9, 8, false, "ZEW1");
  t.Przycisk(-134, -34, 1, 9, 8, false, "ZEW3");
  t.Animacja(12, 28, 12, 12, 0, 0, 3, 0, 0, "LED1");
  t.Animacja(32, 26, 44, 16, 0, 12, 3, 0, 0, "NAD/ODB");
  t.Animacja(160, 28, 12, 12, 0, 28, 3, 0, 2, "ALARM");
  t.Animacja(90, 28, 12, 12, 0, 40, 4, 0, 0, "ZEW");

  // frames: LED1 (off, receive, transmit), the display (blank, ODB, NAD), ALARM (dark, lit, off),
  // ZEW (off, a driver calls, ZEW1, ZEW3)
  auto lampa = [&](int x, int y, QColor kolor, bool swieci) {
    QImage d = Duszek(12, 12);
    QPainter q(&d);
    UstawMalarza(q);
    RysujKloszOkragly(q, {6, 6}, 5.6, kolor, swieci);
    q.end();
    NalozNaBiel(panel.dodatki, d, x, y, QColor(22, 22, 24));
  };
  lampa(0, 0, QColor(60, 220, 80), false);
  lampa(12, 0, QColor(60, 220, 80), true);
  lampa(24, 0, QColor(235, 40, 30), true);
  for (int f = 0; f < 3; ++f) {
    QPainter q(&panel.dodatki);
    UstawMalarza(q);
    const QRectF r(44 * f, 12, 44, 16);
    q.setPen(Qt::NoPen);
    q.setBrush(QColor(74, 92, 62));
    q.drawRect(r);
    q.setBrush(QColor(96, 118, 80));
    q.drawRect(r.adjusted(1, 1, -1, -1));
    q.setPen(f == 0 ? QColor(84, 104, 72) : QColor(18, 26, 14));
    q.setFont(Czcionka(12, true, false));
    q.drawText(r, Qt::AlignCenter, f == 0 ? QStringLiteral("---")
                                          : f == 1 ? QStringLiteral("ODB") : QStringLiteral("NAD"));
  }
  lampa(0, 28, QColor(235, 40, 30), false);
  lampa(12, 28, QColor(235, 40, 30), true);
  lampa(24, 28, QColor(235, 40, 30), false);
  lampa(0, 40, QColor(250, 200, 40), false);
  lampa(12, 40, QColor(250, 200, 40), true);
  lampa(24, 40, QColor(60, 220, 80), true);
  lampa(36, 40, QColor(255, 130, 30), true);
  UsunCzystaBiel(panel.tlo);
  return panel;
}

// ---------------------------------------------------------------------------------------------
// ERP5: lamps S (supply), U (fault) and K (control) of the crossing, the counters LW and LU, the
// keys W and U, and the bell switch with its keys wD and oD. The rounded corners are in the
// window's colour, which the host floods with the button face.

TPanel PanelERP5() {
  TPanel panel;
  panel.tlo = Plotno(123, 232, KolorOkna);
  panel.dodatki = Plotno(68, 72);
  QPainter p(&panel.tlo);
  UstawMalarza(p);
  p.setPen(QPen(QColor(60, 60, 56), 1.5));
  QLinearGradient cialo(0, 0, 123, 232);
  cialo.setColorAt(0, QColor(212, 210, 198));
  cialo.setColorAt(1, QColor(180, 178, 166));
  p.setBrush(cialo);
  p.drawRoundedRect(QRectF(1.5, 1.5, 120, 229), 10, 10);
  // name plate
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(46, 52, 62));
  p.drawRoundedRect(QRectF(8, 7, 107, 28), 3, 3);
  p.setPen(QColor(240, 240, 236));
  p.setFont(Czcionka(11, true, false));
  TekstSrodek(p, 61.5, 15.5, QStringLiteral("ERP-5  UZK"));
  p.setFont(Czcionka(9.5));
  TekstSrodek(p, 61.5, 27.5, QStringLiteral("przejazd km 69,708"));

  // lamps S, U, K
  const int ly = 54;
  const std::array<int, 3> lx = {28, 62, 96};
  const std::array<const char*, 3> litery = {"S", "U", "K"};
  for (int i = 0; i < 3; ++i) {
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(120, 120, 118));
    p.drawRoundedRect(QRectF(lx[i] - 10.5, ly - 10.5, 20, 20), 3, 3);
    p.setPen(QColor(30, 30, 30));
    p.setFont(Czcionka(10, true));
    TekstSrodek(p, lx[i] - 0.5, ly + 17, QString::fromUtf8(litery[i]));
  }
  // counters LW and LU: the digit strip lands at (cx + 8, cy + 13), 21 x 7
  const std::array<int, 2> kx = {6, 68};
  const int ky = 84;
  const std::array<const char*, 2> nazwyLicznikow = {"LW", "LU"};
  for (int i = 0; i < 2; ++i) {
    p.setPen(QColor(30, 30, 30));
    p.setFont(Czcionka(9.5, true));
    TekstSrodek(p, kx[i] + 18.5, ky + 4, QString::fromUtf8(nazwyLicznikow[i]));
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(40, 40, 42));
    p.drawRect(QRectF(kx[i] + 5.5, ky + 10.5, 26, 12));
  }
  p.setPen(QPen(QColor(130, 128, 118), 1));
  p.drawLine(QPointF(8, 118.5), QPointF(115, 118.5));
  // keys W and U (their pictures are the animations 'W' and 'U')
  p.setPen(QColor(30, 30, 30));
  p.setFont(Czcionka(8.5));
  TekstSrodek(p, 32, 172, QStringLiteral("kwitowanie"));
  TekstSrodek(p, 91, 172, QStringLiteral("próba"));
  for (int x : {32, 91}) {
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(QColor(60, 60, 62));
    p.drawRoundedRect(QRectF(x - 14.5, 131.5, 27, 27), 3, 3);
  }
  p.setPen(QPen(QColor(130, 128, 118), 1));
  p.drawLine(QPointF(8, 181.5), QPointF(115, 181.5));
  // the bell switch: keys wD (on) and oD (off) with the lever between them
  p.setPen(QColor(30, 30, 30));
  p.setFont(Czcionka(9, true));
  TekstSrodek(p, 61.5, 190, QStringLiteral("DZWONEK"));
  p.setFont(Czcionka(8.5));
  TekstSrodek(p, 24, 223, QStringLiteral("wł."));
  TekstSrodek(p, 99, 223, QStringLiteral("wył."));
  Klawisz(p, 24, 208, 8, QColor(40, 150, 60), QString(), Qt::white, 8);
  Klawisz(p, 99, 208, 8, QColor(190, 40, 34), QString(), Qt::white, 8);
  p.setPen(QPen(QColor(20, 20, 20), 1));
  p.setBrush(QColor(70, 70, 72));
  p.drawRoundedRect(QRectF(42.5, 196.5, 37, 23), 4, 4);
  p.end();

  TTekstUkladu& t = panel.tekst;
  t.Przycisk(-32, -146, 8, 12, 0, false, "W");
  t.Przycisk(-91, -146, 8, 12, 0, false, "U");
  t.Przycisk(-24, -208, 8, 8, 0, false, "wD");
  t.Przycisk(-99, -208, 8, 8, 0, false, "oD");
  t.Lampka(-lx[2], -ly, LampkaKwadratowa, Biala, 0, "K");
  t.Lampka(-lx[1], -ly, LampkaKwadratowa, Zolta, 0, "U");
  t.Lampka(-lx[0], -ly, LampkaKwadratowa, Zielona, 0, "S");
  t.Licznik(-kx[0], -ky, 0, 873, "LW");
  t.Licznik(-kx[1], -ky, 0, 1956, "LU");
  t.Animacja(44, 198, 34, 20, 0, 48, 2, 0, 0, "D");
  t.Animacja(19, 133, 24, 24, 0, 0, 2, 0, 0, "W");
  t.Animacja(78, 133, 24, 24, 0, 24, 2, 0, 0, "U");

  // key frames: up and pressed, with their letters
  auto klatkaKlawisza = [&](int x, int y, const QString& litera, bool wcisniety) {
    QImage d = Duszek(24, 24);
    QPainter q(&d);
    UstawMalarza(q);
    const double o = wcisniety ? 1.5 : 0.0;
    q.setPen(QPen(QColor(16, 16, 16), 1));
    QLinearGradient g(0, 0, 0, 24);
    g.setColorAt(0, wcisniety ? QColor(150, 150, 146) : QColor(236, 234, 226));
    g.setColorAt(1, wcisniety ? QColor(110, 110, 106) : QColor(170, 168, 160));
    q.setBrush(g);
    q.drawRoundedRect(QRectF(1.5 + o, 1.5 + o, 21 - o, 21 - o), 3, 3);
    q.setPen(QColor(30, 30, 30));
    q.setFont(Czcionka(13, true, false));
    TekstSrodek(q, 12 + o / 2, 12 + o / 2, litera);
    q.end();
    NalozNaBiel(panel.dodatki, d, x, y, QColor(60, 60, 62));
  };
  klatkaKlawisza(0, 0, QStringLiteral("W"), false);
  klatkaKlawisza(24, 0, QStringLiteral("W"), true);
  klatkaKlawisza(0, 24, QStringLiteral("U"), false);
  klatkaKlawisza(24, 24, QStringLiteral("U"), true);
  // lever frames: towards "on" (left) and towards "off" (right)
  for (int f = 0; f < 2; ++f) {
    QImage d = Duszek(34, 20);
    QPainter q(&d);
    UstawMalarza(q);
    q.setPen(QPen(QColor(16, 16, 16), 1));
    q.setBrush(QColor(150, 150, 150));
    q.drawEllipse(QPointF(17, 14), 5, 5);
    const QPointF koniec(f == 0 ? 6 : 28, 4);
    q.setPen(QPen(QColor(16, 16, 16), 4.6, Qt::SolidLine, Qt::RoundCap));
    q.drawLine(QPointF(17, 14), koniec);
    q.setPen(QPen(QColor(210, 210, 206), 2.6, Qt::SolidLine, Qt::RoundCap));
    q.drawLine(QPointF(17, 14), koniec);
    q.setPen(Qt::NoPen);
    q.setBrush(f == 0 ? QColor(40, 150, 60) : QColor(190, 40, 34));
    q.drawEllipse(koniec, 3.2, 3.2);
    q.end();
    NalozNaBiel(panel.dodatki, d, 34 * f, 48, QColor(70, 70, 72));
  }
  UsunCzystaBiel(panel.tlo);
  return panel;
}

}  // namespace lumo::pulpity
