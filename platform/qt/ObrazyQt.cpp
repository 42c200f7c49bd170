#include "platform/qt/ObrazyQt.h"

#include <QBuffer>
#include <QByteArray>
#include <cstring>

#include "platform/ObrazBmp.h"
#include "platform/Pliki.h"

namespace lumo {

Bitmap24 ObrazNaBitmape(const QImage& img) {
  if (img.isNull()) return {};
  // Whatever the depth or palette, the picture becomes blue-green-red bytes; alpha is dropped.
  const QImage bgr = img.convertToFormat(QImage::Format_BGR888);
  Bitmap24 b = Bitmap24::DoZapisania(bgr.width(), bgr.height());
  const size_t n = size_t(bgr.width()) * 3;
  for (int y = 0; y < bgr.height(); ++y) std::memcpy(b.Wiersz(y), bgr.constScanLine(y), n);
  return b;
}

QImage BitmapaJakoObraz(const Bitmap24& bmp) {
  if (bmp.Pusty()) return {};
  return QImage(bmp.Dane(), bmp.Szerokosc(), bmp.Wysokosc(), bmp.Krok(), QImage::Format_BGR888);
}

namespace {

// The format the bytes announce themselves as, for the two the scenario's pictures come in; any
// other is left to Qt to recognise, which asks every image plugin in turn (loading each).
const char* ZnanyFormat(std::span<const uint8_t> dane) {
  static constexpr uint8_t Png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (dane.size() >= sizeof Png && std::memcmp(dane.data(), Png, sizeof Png) == 0) return "PNG";
  if (dane.size() >= 2 && dane[0] == 'B' && dane[1] == 'M') return "BMP";
  return nullptr;
}

}  // namespace

std::optional<Bitmap24> WczytajObraz(std::span<const uint8_t> dane) {
  if (dane.empty()) return std::nullopt;
  const char* format = ZnanyFormat(dane);
  // The program carries its pictures as plain 24-bit bitmaps, whose rows are the picture's
  // rows as they lie: copied, not decoded. Any other bitmap goes to Qt.
  if (format && std::strcmp(format, "BMP") == 0)
    if (auto bmp = CzytajBmp(dane.data(), dane.size())) return bmp;
  QImage img;
  // Bytes that are not what they announce are still given to every plugin, as before.
  if (!(format && img.loadFromData(dane.data(), int(dane.size()), format)) &&
      !img.loadFromData(dane.data(), int(dane.size())))
    return std::nullopt;
  if (img.isNull()) return std::nullopt;
  return ObrazNaBitmape(img);
}

std::optional<Bitmap24> WczytajObrazZPliku(const std::string& sciezka) {
  auto dane = CzytajPlik(sciezka);
  if (!dane) return std::nullopt;
  return WczytajObraz(*dane);
}

bool ZapiszObraz(const Bitmap24& bmp, const std::string& sciezka) {
  if (bmp.Pusty()) return false;
  const char* format = nullptr;
  const size_t kropka = sciezka.rfind('.');
  if (kropka != std::string::npos) {
    const QString r = QString::fromStdString(sciezka.substr(kropka + 1)).toLower();
    if (r == "png") format = "PNG";
    if (r == "bmp") format = "BMP";
  }
  if (!format) return false;
  QByteArray bajty;
  QBuffer bufor(&bajty);
  if (!bufor.open(QIODevice::WriteOnly)) return false;
  if (!BitmapaJakoObraz(bmp).save(&bufor, format)) return false;
  return static_cast<bool>(ZapiszPlik(sciezka, bajty.constData(), size_t(bajty.size())));
}

}  // namespace lumo
