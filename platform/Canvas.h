#pragma once
// The drawing interface of the plan view and the debug panels, with the conventions of a classic
// window canvas: a line leaves out its last pixel; ellipse and rectangle boxes exclude their right
// and bottom edges; polygons fill by the odd-even rule; text is placed by its top-left corner.
// Antialiasing is off. One implementation draws with QPainter on a QImage (platform/qt), one
// records the calls for tests (TKanwaZapisujaca).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Bitmap24.h"

namespace lumo {

struct TPunkt {
  int x = 0, y = 0;
  bool operator==(const TPunkt&) const = default;
};

enum class TStylPiora : uint8_t { Ciagly, Brak, Kropki };

struct TPioro {
  TKolor kolor = 0;
  int szerokosc = 1;
  TStylPiora styl = TStylPiora::Ciagly;
  bool operator==(const TPioro&) const = default;
};

struct TPedzel {
  TKolor kolor = 0xFFFFFF;
  bool pelny = true;  // false: clear brush, shapes are not filled
  bool operator==(const TPedzel&) const = default;
};

struct TCzcionka {
  std::string nazwa = "Arial";
  int rozmiar = 8;  // points
  bool pogrubiona = false, kursywa = false, podkreslona = false, przekreslona = false;
  TKolor kolor = 0;
  bool operator==(const TCzcionka&) const = default;
};

class ICanvas {
 public:
  virtual ~ICanvas() = default;

  virtual int Szerokosc() const = 0;
  virtual int Wysokosc() const = 0;

  virtual void UstawPioro(const TPioro& p) = 0;
  virtual void UstawPedzel(const TPedzel& b) = 0;
  virtual void UstawCzcionke(const TCzcionka& f) = 0;
  // Text background: opaque (the text's box filled with the brush colour) or clear. A clear
  // brush also leaves the background clear.
  virtual void UstawTloTekstu(bool przezroczyste) = 0;
  const TPioro& Pioro() const { return pioro_; }
  const TPedzel& Pedzel() const { return pedzel_; }
  const TCzcionka& Czcionka() const { return czcionka_; }

  // From (x1, y1) towards (x2, y2), the last pixel left out.
  virtual void Linia(int x1, int y1, int x2, int y2) = 0;
  virtual void Lamana(const std::vector<TPunkt>& punkty) = 0;
  // Filled with the brush (odd-even), outlined with the pen.
  virtual void Wielokat(const std::vector<TPunkt>& punkty) = 0;
  // The box [x1, x2) x [y1, y2).
  virtual void Elipsa(int x1, int y1, int x2, int y2) = 0;
  virtual void Prostokat(int x1, int y1, int x2, int y2) = 0;
  // The box filled with the brush, no outline.
  virtual void WypelnijProstokat(int x1, int y1, int x2, int y2) = 0;
  virtual void Piksel(int x, int y, TKolor c) = 0;
  virtual void Tekst(int x, int y, const std::string& tekst) = 0;
  virtual int SzerokoscTekstu(const std::string& tekst) = 0;
  virtual int WysokoscTekstu(const std::string& tekst) = 0;

  // Pen position, as MoveTo / LineTo.
  void PrzesunDo(int x, int y) { poz_ = {x, y}; }
  void LiniaDo(int x, int y) {
    Linia(poz_.x, poz_.y, x, y);
    poz_ = {x, y};
  }
  TPunkt PozycjaPiora() const { return poz_; }

 protected:
  TPioro pioro_;
  TPedzel pedzel_;
  TCzcionka czcionka_;
  bool tloPrzezroczyste_ = false;
  TPunkt poz_;
};

// Records every call for tests. Text metrics are fixed: 6 pixels per character, 13 high.
class TKanwaZapisujaca : public ICanvas {
 public:
  enum class TRodzaj : uint8_t { Linia, Lamana, Wielokat, Elipsa, Prostokat, WypelnijProstokat, Piksel, Tekst };
  struct TOperacja {
    TRodzaj rodzaj;
    std::vector<TPunkt> punkty;  // Linia: 2, boxes: 2 corners, Piksel/Tekst: 1
    std::string tekst;
    TPioro pioro;
    TPedzel pedzel;
    TCzcionka czcionka;
    TKolor kolor = 0;  // Piksel
    bool tloPrzezroczyste = false;
  };

  TKanwaZapisujaca(int w = 800, int h = 600) : w_(w), h_(h) {}
  int Szerokosc() const override { return w_; }
  int Wysokosc() const override { return h_; }
  void UstawPioro(const TPioro& p) override { pioro_ = p; }
  void UstawPedzel(const TPedzel& b) override { pedzel_ = b; }
  void UstawCzcionke(const TCzcionka& f) override { czcionka_ = f; }
  void UstawTloTekstu(bool p) override { tloPrzezroczyste_ = p; }
  void Linia(int x1, int y1, int x2, int y2) override;
  void Lamana(const std::vector<TPunkt>& p) override;
  void Wielokat(const std::vector<TPunkt>& p) override;
  void Elipsa(int x1, int y1, int x2, int y2) override;
  void Prostokat(int x1, int y1, int x2, int y2) override;
  void WypelnijProstokat(int x1, int y1, int x2, int y2) override;
  void Piksel(int x, int y, TKolor c) override;
  void Tekst(int x, int y, const std::string& t) override;
  int SzerokoscTekstu(const std::string& t) override;
  int WysokoscTekstu(const std::string& t) override { return 13; }

  std::vector<TOperacja> operacje;
  size_t Ile(TRodzaj r) const;
  void Wyczysc() { operacje.clear(); }

 private:
  TOperacja Nowa(TRodzaj r);
  int w_, h_;
};

}  // namespace lumo
