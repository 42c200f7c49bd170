// The program's dialogs as a newcomer meets them: Qt's own buttons and file dialogs in Polish,
// every box in front of the debug window (which stays above the program's other windows), and
// the first save dialog in the saves folder even before any autosave has made it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>

#include "app/core/MenuSymulacji.h"
#include "app/ui/Dialogi.h"
#include "app/ui/OknaKomunikatow.h"
#include "app/ui/TForm1.h"
#include "app/ui/TForm14.h"
#include "app/ui/Tlumaczenia.h"
#include "comms/SkrzynkaTel.h"
#include "tests/app/ui/OknoTestowe.h"

namespace lumo {
namespace {

// Looks at the next modal dialog once it is shown, then closes it with Escape's answer.
void ObejrzyjDialog(std::function<void(QDialog&)> ogladaj) {
  QTimer::singleShot(0, [ogladaj] {
    auto* okno = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(okno, nullptr);
    ogladaj(*okno);
    const QString klasa = QString::fromLatin1(okno->metaObject()->className()).replace(QStringLiteral("::"), QStringLiteral("_"));
    okno->grab().save(QDir::temp().filePath(QStringLiteral("lumo_dialog_%1.png").arg(klasa)));
    okno->reject();
  });
}

QStringList Przyciski(const QDialog& okno) {
  QStringList napisy;
  for (const QDialogButtonBox* b : okno.findChildren<QDialogButtonBox*>())
    for (const QAbstractButton* p : b->buttons()) napisy << p->text().remove(u'&');
  // In the order of the buttons' roles, which differs between desktops.
  napisy.sort();
  return napisy;
}

TEST(OknaKomunikatow, QtsButtonsAndFileDialogsReadPolish) {
  ASSERT_TRUE(ZaladujTlumaczeniaQt()) << "Qt's Polish translations (qt6-translations-l10n) are not installed";
  TOknoTestowe t("lumo_okna_po_polsku");
  TKonfiguracjaStacji k = t.Konfiguracja();
  // The saves folder does not stand yet: no autosave has made it.
  const std::filesystem::path zapisy =
      std::filesystem::temp_directory_path() /
      ("lumo_okna_zapisy_" + std::to_string(QCoreApplication::applicationPid())) / "lumo";
  std::filesystem::remove_all(zapisy.parent_path());
  k.FolderZapisow = zapisy.string();
  TForm1 okno(k);
  TOknoTestowe::BezDialogow(okno, true);
  okno.show();
  QApplication::processEvents();

  // The telephonogram's confirmation, the dialog of nearly every call.
  QString tytul;
  QStringList przyciski;
  ObejrzyjDialog([&](QDialog& d) {
    tytul = d.windowTitle();
    przyciski = Przyciski(d);
  });
  EXPECT_FALSE(okno.Stacja().SkrzynkaTel->OnPotwierdz("Pociąg 12345 odjechał o 06:21."));
  EXPECT_EQ(tytul, QStringLiteral("Potwierdzenie poprawności telefonogramu"));
  EXPECT_EQ(przyciski, (QStringList{QStringLiteral("Anuluj"), QStringLiteral("OK")}));

  // The first save dialog: Qt's own, in Polish, opened in the saves folder it has made.
  QString folder;
  QStringList etykiety;
  ObejrzyjDialog([&](QDialog& d) {
    auto* plik = qobject_cast<QFileDialog*>(&d);
    ASSERT_NE(plik, nullptr);
    folder = plik->directory().absolutePath();
    przyciski = Przyciski(d);
    for (const QLabel* l : d.findChildren<QLabel*>())
      if (!l->text().isEmpty()) etykiety << l->text().remove(u'&');
  });
  std::string wybrany;
  EXPECT_FALSE(okno.Stacja().MenuSymulacji->WybierzPlikZapisu(wybrany));
  EXPECT_TRUE(std::filesystem::is_directory(zapisy));
  EXPECT_EQ(folder, QString::fromStdString(zapisy.string()));
  EXPECT_EQ(przyciski, (QStringList{QStringLiteral("Anuluj"), QStringLiteral("Zapisz")}));
  EXPECT_TRUE(etykiety.contains(QStringLiteral("Nazwa pliku:"))) << etykiety.join(u'|').toStdString();
  EXPECT_TRUE(etykiety.contains(QStringLiteral("Szukaj w:"))) << etykiety.join(u'|').toStdString();
  std::filesystem::remove_all(zapisy.parent_path());
}

TEST(OknaKomunikatow, BoxesComeInFrontOfTheDebugWindow) {
  TOknoTestowe t("lumo_okna_na_wierzchu");
  TForm1 okno(t.Konfiguracja());
  TOknoTestowe::BezDialogow(okno, true);
  okno.show();
  QApplication::processEvents();
  ASSERT_TRUE(okno.OknoDebugowania().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  for (bool debugowanie : {true, false}) {
    SCOPED_TRACE(debugowanie);
    okno.OknoDebugowania().setVisible(debugowanie);
    QApplication::processEvents();
    bool pytanieNaWierzchu = !debugowanie, dialogNaWierzchu = !debugowanie;
    ObejrzyjDialog([&](QDialog& d) { pytanieNaWierzchu = d.windowFlags().testFlag(Qt::WindowStaysOnTopHint); });
    PytanieOkAnuluj(&okno, QStringLiteral("Potwierdzenie"), QStringLiteral("?"));
    // The small dialogs too ("Jazda do:", the surname): shown by the window as it runs.
    ObejrzyjDialog([&](QDialog& d) { dialogNaWierzchu = d.windowFlags().testFlag(Qt::WindowStaysOnTopHint); });
    okno.OknoTekstu().exec();
    EXPECT_EQ(pytanieNaWierzchu, debugowanie);
    EXPECT_EQ(dialogNaWierzchu, debugowanie);
  }
  // The debug window itself is left as it was: shown again, it is the same window kept on top.
  okno.OknoDebugowania().show();
  QApplication::processEvents();
  EXPECT_TRUE(okno.OknoDebugowania().isVisible());
  EXPECT_TRUE(okno.OknoDebugowania().windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  okno.OknoDebugowania().hide();
}

}  // namespace
}  // namespace lumo
