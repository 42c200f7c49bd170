#pragma once
// A drawing kept as the list of its canvas calls, so that a picture is painted again only when
// what would be painted has changed: a view records each tick's drawing, compares it with the
// last one it showed, and replays it onto its real canvas only when they differ. The replay makes
// exactly the calls the drawing made, in order, so the picture is the same as painting directly.
// Text metrics are asked of a canvas given for them (the real one's font machinery).
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Canvas.h"

namespace lumo {

class TZapisRysunku : public ICanvas {
 public:
  // Starts a new recording of a canvas W x H; `metryka` answers the text widths and heights.
  void Zacznij(int w, int h, ICanvas* metryka);
  // Makes the recorded calls on `kanwa`.
  void Odtworz(ICanvas& kanwa) const;
  bool operator==(const TZapisRysunku& z) const { return w_ == z.w_ && h_ == z.h_ && dane_ == z.dane_; }
  bool Pusty() const { return dane_.empty(); }
  void Wyczysc() { dane_.clear(); }
  // The text metrics are remembered per font and text (the same labels come back every tick);
  // forgotten when the canvas answering them changes its kind (another pixel ratio).
  void ZapomnijMetryke() {
    metryki_.clear();
    biezace_ = nullptr;
  }
  size_t Rozmiar() const { return dane_.size(); }

  int Szerokosc() const override { return w_; }
  int Wysokosc() const override { return h_; }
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

 private:
  enum class TRozkaz : uint8_t {
    Pioro, Pedzel, Czcionka, TloTekstu, Linia, Lamana, Wielokat, Elipsa, Prostokat,
    WypelnijProstokat, Piksel, Tekst
  };
  void Dodaj(TRozkaz r) { dane_.push_back(uint8_t(r)); }
  void Dodaj(int32_t v);
  void Dodaj(uint32_t v) { Dodaj(int32_t(v)); }
  void Dodaj(const std::string& s);
  void Dodaj(const std::vector<TPunkt>& punkty);
  void Cztery(TRozkaz r, int a, int b, int c, int d);

  int w_ = 0, h_ = 0;
  ICanvas* metryka_ = nullptr;
  std::vector<uint8_t> dane_;
  struct TMetryka {
    int szerokosc = -1, wysokosc = -1;
  };
  TMetryka& Metryka(const std::string& tekst);
  ICanvas& KanwaMetryki();
  // Per font (its name, size and style as a key), the metrics of each text asked in it. The
  // current font's table is looked up once, at the first text asked after the font was set, and
  // the canvas answering the metrics is given the font only when it has to measure.
  using TMetrykiCzcionki = std::unordered_map<std::string, TMetryka>;
  std::unordered_map<std::string, TMetrykiCzcionki> metryki_;
  TMetrykiCzcionki* biezace_ = nullptr;
  bool czcionkaMetrykiUstawiona_ = false;
  std::string klucz_;
};

}  // namespace lumo
