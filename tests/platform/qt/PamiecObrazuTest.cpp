#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/qt/KanwaQt.h"
#include "platform/qt/PamiecObrazu.h"

namespace lumo {
namespace {

// Drawn on by the terrain's canvas and by a painter, as the view draws on its picture.
void Narysuj(QImage& obraz) {
  obraz.fill(Qt::white);
  {
    TKanwaQt k(obraz);
    k.UstawPedzel({KolorRGB(0, 128, 0), true});
    k.WypelnijProstokat(3, 5, obraz.width() / 2, obraz.height() - 7);
    k.UstawPioro({KolorRGB(255, 0, 0), 1});
    k.Linia(0, obraz.height() - 1, obraz.width() - 1, 0);
  }
  QPainter p(&obraz);
  p.fillRect(QRect(obraz.width() - 9, 2, 8, 8), Qt::blue);
}

// Sizes below and past the point where the large pages are asked for: under a megabyte, less than
// one large page, more than one, rows not a page's length.
TEST(PamiecObrazu, DuzyObrazJestZwyklymObrazemTegoRozmiaru) {
  for (const QSize rozmiar : {QSize(40, 30), QSize(784, 590), QSize(1024, 600), QSize(1001, 523), QSize(513, 1025)}) {
    SCOPED_TRACE(testing::Message() << rozmiar.width() << "x" << rozmiar.height());
    QImage obraz = NowyDuzyObraz(rozmiar, QImage::Format_RGB32);
    QImage wzor(rozmiar, QImage::Format_RGB32);
    ASSERT_EQ(obraz.size(), rozmiar);
    EXPECT_EQ(obraz.format(), QImage::Format_RGB32);
    EXPECT_EQ(obraz.bytesPerLine(), wzor.bytesPerLine());
    Narysuj(obraz);
    Narysuj(wzor);
    EXPECT_EQ(obraz, wzor);
    // A copy keeps the pixels once the picture it came from is gone, and is written on its own.
    QImage kopia = obraz;
    obraz = QImage();
    EXPECT_EQ(kopia, wzor);
    kopia.setPixel(rozmiar.width() - 1, rozmiar.height() - 1, qRgb(1, 2, 3));
    EXPECT_EQ(kopia.pixel(rozmiar.width() - 1, rozmiar.height() - 1), qRgb(1, 2, 3));
  }
  EXPECT_TRUE(NowyDuzyObraz(QSize(0, 500), QImage::Format_RGB32).isNull());
}

}  // namespace
}  // namespace lumo
