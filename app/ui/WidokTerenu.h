#pragma once
// The page "Podgląd terenu": the terrain view (PaintBox1) with, below it, "Centruj widok"
// (Button41), "śledzenie składu:" (CheckBox1), the train box (ComboBox1) and the speed of the
// followed train (Label60). A thin view over the GUI-free TStanWidoku: each tick it paints the
// terrain into its own picture through the Qt canvas and shows it, when it differs from the last; mouse and controls go to the
// state, whose popup menus it shows.
#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "app/ui/EtykietaZmienna.h"
#include "planview/OdciskPlanu.h"
#include "platform/ZapisRysunku.h"
#include "platform/qt/KanwaQt.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;

namespace lumo {

class ICanvas;
class TStanWidoku;

// PaintBox1: shows the picture and forwards the mouse.
class TObszarPlanu : public QWidget {
 public:
  TObszarPlanu(TStanWidoku& stan, QWidget* rodzic);
  // Paints the terrain at the present size into the picture and schedules its showing.
  void Rysuj();
  // The same with the painting given: `maluj` draws the state's tick (TStanWidoku::Rysuj) on a
  // canvas over the picture; it is not called while the state's print stays the same.
  void Rysuj(const std::function<void(ICanvas&)>& maluj);
  const QImage& Obraz() const { return obraz_; }
  // How many times the picture was painted (a tick whose drawing showed nothing new paints none).
  int64_t Malowania() const { return malowania_; }
  // Brings the open train menu's entries up to date (the train started or stopped).
  void OdswiezMenu();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  void PokazMenu(QPoint gdzie);
  TStanWidoku& stan_;
  QImage obraz_;
  QImage obrazMetryki_;  // a pixel of the picture's kind, for the text metrics while recording
  std::unique_ptr<TKanwaQt> metryka_;
  TZapisRysunku zapis_, pokazany_;
  TOdciskPlanu odcisk_, odciskPokazany_;  // the prints of this tick's drawing and of the one shown
  int64_t malowania_ = 0;
  QMenu* menu_ = nullptr;
};

class TWidokTerenu : public QWidget {
 public:
  TWidokTerenu(TStanWidoku& stan, QWidget* rodzic = nullptr);

  // The tick's section "widok" for a page that runs its view on its own: `ms` real milliseconds
  // since the last tick; `pokazana` when the page is the one shown (only then is the terrain
  // painted).
  void Odswiez(int ms, bool pokazana);
  // Shows what the state holds: the train box's items when they differ from its list, and the
  // follow box and the speed label.
  void PokazListe();
  void PokazStan();

  TStanWidoku& Stan() { return stan_; }
  TObszarPlanu* PaintBox1() { return obszar_; }
  QPushButton* Button41() { return button41_; }
  QCheckBox* CheckBox1() { return checkBox1_; }
  QComboBox* ComboBox1() { return comboBox1_; }
  TEtykietaZmienna* Label60() { return label60_; }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  TStanWidoku& stan_;
  TObszarPlanu* obszar_;
  QPushButton* button41_;
  QCheckBox* checkBox1_;
  QComboBox* comboBox1_;
  TEtykietaZmienna* label60_;
  QElapsedTimer zegarFPS_;
  int klatki_ = 0;
};

}  // namespace lumo
