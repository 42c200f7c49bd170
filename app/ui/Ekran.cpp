/*
 * Measures the room a window has on its screen, and puts content that may outgrow it into a scroll
 * area.
 */
#include "app/ui/Ekran.h"

#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace lumo {

namespace {

// The frame's room: its sides, and its title bar with the bottom edge.
constexpr int RamkaX = 16, RamkaY = 48;

}  // namespace

const QScreen* EkranOkna(const QWidget& okno) {
  return okno.screen() ? okno.screen() : QGuiApplication::primaryScreen();
}

QSize MiejsceNaOkno(const QScreen* ekran) {
  if (!ekran) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // A free area of 1920 by 1040 leaves 1904 by 992.
  return ekran->availableGeometry().size() - QSize(RamkaX, RamkaY);
}

QScrollArea* ObszarPrzewijany(QWidget& okno, QWidget* tresc) {
  auto* obszar = new QScrollArea;
  obszar->setFrameShape(QFrame::NoFrame);
  obszar->setWidgetResizable(true);
  obszar->setWidget(tresc);
  // The layout installs itself on `okno`, which thereby comes to own the scroll area; `okno` must
  // have no layout yet.
  auto* uklad = new QVBoxLayout(&okno);
  uklad->setContentsMargins(0, 0, 0, 0);
  uklad->addWidget(obszar);
  return obszar;
}

}  // namespace lumo
