#include "app/ui/Ekran.h"

#include <QGuiApplication>
#include <QScreen>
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
  return ekran->availableGeometry().size() - QSize(RamkaX, RamkaY);
}

}  // namespace lumo
