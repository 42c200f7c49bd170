#pragma once
// ICanvas over QPainter on a QImage, antialiasing off (text too). Lines and outlines of 1-pixel
// pens are stepped here, so each leaves out its last pixel in every direction; wider pens are
// drawn by QPainter with round ends and joins and are always solid. Font sizes are points at
// 96 pixels per inch.
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPoint>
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
  void PioroDoMalarza();
  bool CienkiePioro() const;
  // Appends the pixels of a 1-pixel line from (x1, y1) towards (x2, y2), its last pixel left out,
  // only those inside the picture.
  void DopiszOdcinek(int x1, int y1, int x2, int y2, std::vector<QPoint>& punkty) const;
  void RysujPunkty(const std::vector<QPoint>& punkty, TKolor c);
  QFontMetrics Metryka() const;
  QImage& obraz_;
  std::unique_ptr<QPainter> p_;
  QFont font_;
};

}  // namespace lumo
