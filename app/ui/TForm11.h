#pragma once
// The faults dialog "Usterki": the station's devices in four lists (point drives and derailers,
// track circuits, line-side signals, other devices), each line with its state word; a fault made
// in the selected line, a repair asked of the fitter, the setting fuse and a simulated occupancy
// switched, every fault reported at once, and a fault drawn at random. A view over the host's
// faults model.
#include <QDialog>
#include <array>

class QPushButton;
class QScrollArea;

namespace lumo {

class TStacja;
class TUsterki;

// One list drawn as lines of text; the left button selects a line (not a heading line).
class TListaUsterekWidget : public QWidget {
 public:
  TListaUsterekWidget(TUsterki& usterki, int lista, QScrollArea* pole);
  int WysokoscLinii() const;
  void Dopasuj();  // as high as all lines, as wide as the box shows

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;

 private:
  void Wybierz(int y);
  TUsterki& usterki_;
  int lista_;
  QScrollArea* pole_;
};

class TForm11 : public QDialog {
  Q_OBJECT
 public:
  TForm11(TStacja& stacja, QWidget* parent = nullptr);
  ~TForm11() override;
  // The lists redrawn from the model.
  void Odswiez();

  std::array<TListaUsterekWidget*, 4> Listy{};
  std::array<QScrollArea*, 4> Pola{};
  std::array<QPushButton*, 4> Usterka{};  // "Usterka" of each list
  std::array<QPushButton*, 4> Napraw{};   // "Napraw" of each list
  QPushButton* Wl = nullptr;              // the setting fuse in: "Wł."
  QPushButton* Wyl = nullptr;             // and out: "Wył."
  QPushButton* Zaj = nullptr;             // simulated occupancy on: "Zaj."
  QPushButton* Zwl = nullptr;             // and off: "Zwl."
  QPushButton* NaprawWszystkie = nullptr;
  QPushButton* Button14 = nullptr;        // a random fault
  QPushButton* Zamknij = nullptr;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  TStacja& stacja_;
};

}  // namespace lumo
