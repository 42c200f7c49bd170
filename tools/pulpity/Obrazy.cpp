/*
 * Turns QPainter drawings into the sheets and backgrounds the panels load. A shape is painted on a
 * transparent sprite, cut to hard edges as it is laid onto a sheet, and the finished picture is
 * saved as PNG. Pure white is the transparent key, so laying a sprite and cleaning a background
 * both replace it with 254, 254, 254. The text helpers measure with the painter's current font, so
 * the font must be set before they are called.
 */
#include "tools/pulpity/Obrazy.h"

#include <QRadialGradient>
#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace lumo::pulpity {

QImage Plotno(int w, int h, QColor tlo) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(tlo);
  return img;
}

QImage Duszek(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  return img;
}

void UstawMalarza(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setRenderHint(QPainter::TextAntialiasing, true);
}

QFont Czcionka(double piksele, bool gruba, bool waska) {
  QFont f(waska ? QStringLiteral("DejaVu Sans Condensed") : QStringLiteral("DejaVu Sans"));
  // Rounds to the nearest pixel, so 8.5 gives 9, and stays at 1 or above because Qt rejects a
  // pixel size of zero.
  f.setPixelSize(std::max(1, int(piksele + 0.5)));
  f.setBold(gruba);
  f.setHintingPreference(QFont::PreferFullHinting);
  return f;
}

static QRgb Mieszaj(QRgb a, QRgb b, int alfa) {
  // The 127 rounds the division to nearest: 0 over 255 at alfa 128 gives (0 + 255 * 127 + 127) /
  // 255 = 127.
  auto m = [&](int x, int y) { return (x * alfa + y * (255 - alfa) + 127) / 255; };
  return qRgb(m(qRed(a), qRed(b)), m(qGreen(a), qGreen(b)), m(qBlue(a), qBlue(b)));
}

void NalozNaBiel(QImage& cel, const QImage& duszek, int x, int y, QColor podklad) {
  // Straight alpha is needed here: premultiplied colours would already be darkened by their alpha
  // before Mieszaj weighs them again.
  const QImage d = duszek.convertToFormat(QImage::Format_ARGB32);
  const QRgb pod = podklad.rgb();
  for (int j = 0; j < d.height(); ++j) {
    for (int i = 0; i < d.width(); ++i) {
      const int cx = x + i, cy = y + j;
      if (cx < 0 || cy < 0 || cx >= cel.width() || cy >= cel.height()) continue;
      const QRgb s = d.pixel(i, j);
      const int a = qAlpha(s);
      if (a < 128) continue;
      QRgb w = Mieszaj(s, pod, a);
      if ((w & 0xFFFFFF) == 0xFFFFFF) w = qRgb(254, 254, 254);
      cel.setPixel(cx, cy, w | 0xFF000000u);
    }
  }
}

void UsunCzystaBiel(QImage& cel, QColor kolor) {
  for (int j = 0; j < cel.height(); ++j)
    for (int i = 0; i < cel.width(); ++i)
      if ((cel.pixel(i, j) & 0xFFFFFF) == 0xFFFFFF) cel.setPixel(i, j, kolor.rgb());
}

namespace {

void DopiszBajty(std::string& d, uint32_t v) {
  // The high byte goes first, as PNG stores its numbers: 250 becomes 00 00 00 FA.
  for (int s = 24; s >= 0; s -= 8) d += static_cast<char>((v >> s) & 0xFF);
}

// The length counts the data alone, while the checksum also covers the four letters of the type.
void DopiszFragment(std::string& d, const char* typ, const std::string& tresc) {
  DopiszBajty(d, static_cast<uint32_t>(tresc.size()));
  const std::string t = std::string(typ) + tresc;
  d += t;
  DopiszBajty(d, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(t.data()), static_cast<uInt>(t.size()))));
}

// A 24-bit PNG whose rows carry no filter: the panels' flat colours pack as tightly so, and the
// program's start unpacks them several times faster than rows predicted from their neighbours.
void ZapiszPngBezFiltrow(const QImage& rgb, const std::string& sciezka) {
  std::string surowe;
  // Only the pixel bytes are copied, since QImage pads its rows to four bytes: 185 pixels take 555
  // bytes in a 556-byte row.
  const size_t wiersz = size_t(rgb.width()) * 3;
  for (int y = 0; y < rgb.height(); ++y) {
    surowe += '\0';
    surowe.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), wiersz);
  }
  std::string spakowane(compressBound(static_cast<uLong>(surowe.size())), '\0');
  // On entry n is the room available, after compress2 the size used; the buffer is then cut to it.
  uLongf n = static_cast<uLongf>(spakowane.size());
  if (compress2(reinterpret_cast<Bytef*>(spakowane.data()), &n, reinterpret_cast<const Bytef*>(surowe.data()),
                static_cast<uLong>(surowe.size()), 9) != Z_OK)
    throw std::runtime_error("Nie można spakować obrazu " + sciezka);
  spakowane.resize(n);
  std::string naglowek;
  DopiszBajty(naglowek, static_cast<uint32_t>(rgb.width()));
  DopiszBajty(naglowek, static_cast<uint32_t>(rgb.height()));
  // The explicit length 5 keeps the zero bytes, at which a plain C string would end.
  naglowek += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter choice, no interlace
  std::string d = "\x89PNG\r\n\x1A\n";
  DopiszFragment(d, "IHDR", naglowek);
  DopiszFragment(d, "IDAT", spakowane);
  DopiszFragment(d, "IEND", "");
  std::ofstream f(sciezka, std::ios::binary);
  f << d;
  if (!f) throw std::runtime_error("Nie można zapisać pliku " + sciezka);
}

}  // namespace

void ZapiszPng(const QImage& obraz, const std::string& sciezka, bool alfa) {
  if (!alfa) return ZapiszPngBezFiltrow(obraz.convertToFormat(QImage::Format_RGB888), sciezka);
  if (!obraz.convertToFormat(QImage::Format_ARGB32).save(QString::fromStdString(sciezka), "PNG"))
    throw std::runtime_error("Nie można zapisać pliku " + sciezka);
}

void TekstSrodek(QPainter& p, double x, double y, const QString& tekst) {
  const QFontMetricsF m(p.font());
  const double w = m.horizontalAdvance(tekst);
  // drawText takes the baseline: with ascent 10 and descent 2 it lies 4 below y, so the line spans
  // y - 6 to y + 6.
  p.drawText(QPointF(x - w / 2, y + (m.ascent() - m.descent()) / 2), tekst);
}

void TekstOdLewej(QPainter& p, double x, double y, const QString& tekst) {
  const QFontMetricsF m(p.font());
  p.drawText(QPointF(x, y + (m.ascent() - m.descent()) / 2), tekst);
}

void TekstOdPrawej(QPainter& p, double x, double y, const QString& tekst) {
  const QFontMetricsF m(p.font());
  p.drawText(QPointF(x - m.horizontalAdvance(tekst), y + (m.ascent() - m.descent()) / 2), tekst);
}

QColor Odcien(QColor c, double k) {
  auto f = [&](int v) {
    // Above 1 the colour moves towards white by the fraction k - 1: 100 at 1.5 gives 100 + 155 *
    // 0.5, rounded to 178.
    double w = k <= 1 ? v * k : v + (255 - v) * (k - 1);
    return std::clamp(int(w + 0.5), 0, 255);
  };
  return QColor(f(c.red()), f(c.green()), f(c.blue()));
}

void RysujKloszOkragly(QPainter& p, QPointF srodek, double promien, QColor kolor, bool swieci) {
  p.save();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(25, 25, 25));
  p.drawEllipse(srodek, promien, promien);
  const double r = promien - 1.2;
  if (swieci) {
    QRadialGradient g(srodek - QPointF(r * 0.25, r * 0.25), r * 1.3);
    g.setColorAt(0, Odcien(kolor, 1.55));
    g.setColorAt(0.45, kolor);
    g.setColorAt(1, Odcien(kolor, 0.8));
    p.setBrush(g);
  } else {
    QRadialGradient g(srodek - QPointF(r * 0.3, r * 0.3), r * 1.4);
    g.setColorAt(0, Odcien(kolor, 0.5));
    g.setColorAt(1, Odcien(kolor, 0.22));
    p.setBrush(g);
  }
  p.drawEllipse(srodek, r, r);
  if (!swieci) {
    // a small glint on the dark glass
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(srodek - QPointF(r * 0.35, r * 0.35), r * 0.28, r * 0.28);
  }
  p.restore();
}

}  // namespace lumo::pulpity
