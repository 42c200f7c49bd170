#pragma once
// ICanvas over QPainter on a QImage, antialiasing off (text too). Lines and outlines of 1-pixel
// pens are stepped here, so each leaves out its last pixel in every direction, and written
// straight into the picture's pixels, as are the solid fills of boxes and ellipses; wider pens,
// polygon fills and text are drawn by QPainter, wide pens with round ends and joins and always
// solid. Pen, brush and font reach the painter only when it draws with them. Font sizes are
// points at 96 pixels per inch. On a picture whose device pixel ratio is 2 or 3 the canvas keeps
// its units (the picture's size divided by the ratio) and draws at the device's resolution.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Canvas.h"

namespace lumo {

class TKanwaQt : public ICanvas {
 public:
  // Draws on `obraz` (kept by the caller) until destroyed or Zakoncz() is called.
  explicit TKanwaQt(QImage& obraz);
  ~TKanwaQt() override;
  void Zakoncz();

  int Szerokosc() const override;
  int Wysokosc() const override;
  void UstawPioro(const TPioro& p) override;
  void UstawPedzel(const TPedzel& b) override;
  void UstawCzcionke(const TCzcionka& f) override;
  void UstawTloTekstu(bool przezroczyste) override;
  void Linia(int x1, int y1, int x2, int y2) override;
  void Lamana(const std::vector<TPunkt>& punkty) override;
  void Wielokat(const std::vector<TPunkt>& punkty) override;
  void Elipsa(int x1, int y1, int x2, int y2) override;
  void Prostokat(int x1, int y1, int x2, int y2) override;
  void WypelnijProstokat(int x1, int y1, int x2, int y2) override;
  void Piksel(int x, int y, TKolor c) override;
  void Tekst(int x, int y, const std::string& tekst) override;
  int SzerokoscTekstu(const std::string& tekst) override;
  int WysokoscTekstu(const std::string& tekst) override;

  static QColor Kolor(TKolor c);

 private:
  // The pixel value of a colour in the picture's own layout.
  uint32_t Wartosc(TKolor c) const;
  // One pixel inside the picture, straight into its memory; pictures of another layout collect
  // it for QPainter (Wyslij).
  void Postaw(int x, int y, uint32_t wartosc);
  // One device pixel of the picture's memory.
  void PostawUrz(int x, int y, uint32_t wartosc);
  void WypelnijWierszUrz(int x0, int x1, int y, TKolor c);
  void Wyslij(TKolor c);
  // A row of pixels [x0, x1] of row y, clipped to the picture.
  void WypelnijWiersz(int x0, int x1, int y, TKolor c);
  void WypelnijObszar(const QRect& r, TKolor c);
  // The painter's pen, brush and font brought up to the canvas's own, when they are not.
  void UzyjPiora();
  void UzyjPedzla();
  void UzyjCzcionki() const;
  bool CienkiePioro() const;
  // Sets the pixels of a 1-pixel line from (x1, y1) towards (x2, y2), its last pixel left out,
  // only those inside the picture.
  void Odcinek(int x1, int y1, int x2, int y2, uint32_t wartosc);
  QFontMetrics Metryka() const;
  QImage& obraz_;
  std::unique_ptr<QPainter> p_;
  // The picture's memory while painting, when its pixels are 32-bit or blue-green-red bytes.
  uchar* bity_ = nullptr;
  qsizetype wiersz_ = 0;
  int bajty_ = 0;
  int k_ = 1;       // device pixels to one canvas pixel
  int w_ = 0, h_ = 0;  // the canvas's size
  std::vector<QPoint> zebrane_;
  bool pioroNaMalarzu_ = false, pedzelNaMalarzu_ = false;
  mutable bool czcionkaNaMalarzu_ = false;
  mutable QFont font_;
};

}  // namespace lumo
