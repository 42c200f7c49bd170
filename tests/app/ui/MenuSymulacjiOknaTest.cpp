// The menu "Symulacja" in the window, the closing question on every way of closing, and the
// warning dialog "UWAGA".
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>

#include "OknoTestowe.h"
#include "app/core/MenuSymulacji.h"
#include "app/ui/TForm1.h"
#include "app/ui/TRASPForm.h"

namespace lumo {
namespace {

QStringList Napisy(const QMenu* menu) {
  QStringList w;
  for (const QAction* a : menu->actions()) w << (a->isSeparator() ? QStringLiteral("-") : QString(a->text()).remove(u'&'));
  return w;
}

TEST(MenuSymulacjiOkna, EntriesInOrderWithCtrlSOnSave) {
  TOknoTestowe t("lumo_menu_symulacji");
  TForm1 okno(t.Konfiguracja());
  TOknoTestowe::BezDialogow(okno, true);
  ASSERT_NE(okno.MenuSymulacja, nullptr);
  EXPECT_EQ(okno.menuBar()->actions().front()->menu(), okno.MenuSymulacja);
  EXPECT_EQ(Napisy(okno.MenuSymulacja),
            (QStringList{"Rozpocznij od 06:00 (Pn)", "Rozpocznij od 18:00 (Pn)", "Rozpocznij od 06:00 (So)",
                         "Rozpocznij od 18:00 (So)", "-", "Zapisz stan symulacji", "Zapisz stan symulacji jako...",
                         "Wczytaj stan symulacji...", "-", QStringLiteral("Zakończ")}));
  EXPECT_EQ(okno.Zapiszstansymulacji1->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  okno.show();
  okno.MenuSymulacja->popup(okno.mapToGlobal(QPoint(0, 20)));
  QApplication::processEvents();
  okno.MenuSymulacja->grab().save(QDir::temp().filePath(QStringLiteral("lumo_menu_symulacja.png")));
  okno.MenuSymulacja->hide();

  // "Zapisz stan symulacji" with no name yet opens the save dialog, as "save as" does.
  int dialogi = 0;
  okno.Stacja().MenuSymulacji->WybierzPlikZapisu = [&](std::string&) {
    ++dialogi;
    return false;
  };
  okno.Zapiszstansymulacji1->trigger();
  EXPECT_EQ(dialogi, 1);
}

// "Zakończ" and the window's own close both ask; Cancel keeps the window, and "Tak" to saving
// with the save dialog cancelled keeps it too.
TEST(MenuSymulacjiOkna, ClosingPassesThroughTheQuestion) {
  TOknoTestowe t("lumo_menu_zamykanie");
  TForm1 okno(t.Konfiguracja());
  TOknoTestowe::BezDialogow(okno, true);
  okno.show();
  QApplication::processEvents();
  TMenuSymulacji& m = *okno.Stacja().MenuSymulacji;
  std::vector<TOdpowiedz> odpowiedzi;
  m.Pytaj = [&](const TPytanie&) {
    TOdpowiedz o = odpowiedzi.front();
    odpowiedzi.erase(odpowiedzi.begin());
    return o;
  };
  int dialogi = 0;
  m.WybierzPlikZapisu = [&](std::string&) {
    ++dialogi;
    return false;
  };
  odpowiedzi = {TOdpowiedz::Anuluj};
  okno.Zakocz1->trigger();
  EXPECT_TRUE(okno.isVisible());
  odpowiedzi = {TOdpowiedz::Ok, TOdpowiedz::Tak};
  EXPECT_FALSE(okno.close());
  EXPECT_TRUE(okno.isVisible());
  EXPECT_TRUE(odpowiedzi.empty());
  EXPECT_EQ(dialogi, 1);
  odpowiedzi = {TOdpowiedz::Ok, TOdpowiedz::Nie};
  okno.Zakocz1->trigger();
  EXPECT_FALSE(okno.isVisible());
}

TEST(MenuSymulacjiOkna, WarningDialogSetsItsFlagOnlyOnDalej) {
  TOknoTestowe t("lumo_menu_uwaga");
  TForm1 okno(t.Konfiguracja());
  TOknoTestowe::BezDialogow(okno, true);
  TRASPForm& f = *okno.RASPForm;
  EXPECT_EQ(f.windowTitle(), QStringLiteral("========================= UWAGA ======================="));
  EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(f.Image1->size(), QSize(497, 81));
  EXPECT_FALSE(f.isVisible());  // made, never shown by the program
  f.show();
  // The picture drawn as it is first shown: yellow plate, the black border.
  ASSERT_FALSE(f.Image1->pixmap().isNull());
  const QImage uwaga = f.Image1->pixmap().toImage();
  EXPECT_EQ(uwaga.pixelColor(470, 40), QColor(255, 204, 0));
  EXPECT_EQ(uwaga.pixelColor(1, 40), QColor(Qt::black));
  f.grab().save(QDir::temp().filePath(QStringLiteral("lumo_uwaga.png")));
  f.Button2->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(okno.Stacja().DalejRASP);
  f.show();
  f.Button1->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_TRUE(okno.Stacja().DalejRASP);
}

}  // namespace
}  // namespace lumo
