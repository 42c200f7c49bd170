// The menu "Symulacja" in the window, the closing question on every way of closing, and the
// warning dialog "UWAGA".
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QLabel>
#include <QMenuBar>
#include <QPixmap>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "OknoTestowe.h"
#include "app/core/KomunikatZapisu.h"
#include "app/core/MenuSymulacji.h"
#include "app/ui/TForm1.h"
#include "app/ui/TRASPForm.h"
#include "engine/TSRK.h"
#include "platform/Pliki.h"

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

// A disk that has stopped answering: a write goes through once let (or after 20 s, so a window
// that waits for it without a word cannot hang the run), or, with `blad` set, fails then for
// that reason with nothing written.
struct TDyskWstrzymany {
  std::mutex m;
  std::condition_variable cv;
  bool rozpoczety = false, puszczony = false;
  TBladZapisu blad = TBladZapisu::Brak;
  TZapisWTle::TZapisujacy Zapisujacy() {
    return [this](const std::string& plik, const std::vector<uint8_t>& dane) {
      {
        std::unique_lock<std::mutex> l(m);
        rozpoczety = true;
        cv.wait_for(l, std::chrono::seconds(20), [this] { return puszczony; });
      }
      return blad == TBladZapisu::Brak ? ZapiszPlik(plik, dane) : TWynikZapisu(blad);
    };
  }
  void Pusc() {
    std::lock_guard<std::mutex> l(m);
    puszczony = true;
    cv.notify_all();
  }
  bool Rozpoczety() {
    std::lock_guard<std::mutex> l(m);
    return rozpoczety;
  }
};

// The save from the menu, and the closing, while the disk holds an autosave: the window waits for
// it with the hourglass, and after a few seconds a box says what it waits for; once the disk takes
// the file the box goes, and the menu's file is written.
TEST(MenuSymulacjiOkna, ASaveOrTheClosingThatWaitsForTheDiskSaysSo) {
  for (const bool zamkniecie : {false, true}) {
    TOknoTestowe t("lumo_menu_wolny_dysk");
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("lumo_wolny_dysk_" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::remove_all(folder);
    TDyskWstrzymany dysk;
    TKonfiguracjaStacji k = t.Konfiguracja();
    k.FolderZapisow = folder.string();
    k.ZapisWTle = dysk.Zapisujacy();
    int64_t teraz = 1000;
    k.Zegar = [&teraz] { return teraz; };
    {
      TForm1 okno(std::move(k));
      TOknoTestowe::BezDialogow(okno, true);
      okno.show();
      QApplication::processEvents();
      TStacja& s = okno.Stacja();
      s.TrackBar1.UstawPozycje(9);
      s.Ustawienia.ZapisujCo = 1;
      const int32_t minuta = s.MinutaAutozapisu;
      for (int i = 0; i < 1000 && s.MinutaAutozapisu == minuta; ++i) {
        teraz += 10;
        s.Krok();
      }
      ASSERT_TRUE(s.ZapisWToku());
      // What the user sees while it waits, looked at from the window's own event loop.
      QString tytul, tekst;
      bool klepsydra = false;
      QTimer patrz;
      QObject::connect(&patrz, &QTimer::timeout, [&] {
        if (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor)
          klepsydra = true;
        const QProgressDialog* d = okno.findChild<QProgressDialog*>();
        if (!d || !d->isVisible()) return;
        tytul = d->windowTitle();
        tekst = d->labelText();
        dysk.Pusc();
      });
      patrz.start(50);
      const std::string plik = (folder / "menu.sav").string();
      s.MenuSymulacji->PlikStanu = plik;
      if (zamkniecie) {
        EXPECT_TRUE(okno.close());
      } else {
        EXPECT_TRUE(s.MenuSymulacji->Zapiszstansymulacji1Click());
      }
      patrz.stop();
      dysk.Pusc();
      EXPECT_TRUE(dysk.Rozpoczety());
      EXPECT_FALSE(s.ZapisWToku()) << zamkniecie;
      EXPECT_TRUE(klepsydra) << zamkniecie;
      EXPECT_EQ(tytul, QStringLiteral("Autozapis")) << zamkniecie;
      EXPECT_TRUE(tekst.endsWith(QStringLiteral("” jeszcze trwa: dysk od kilku sekund nie przyjmuje danych. "
                                                "Program czeka, aż zapis się zakończy.")))
          << tekst.toStdString();
      EXPECT_EQ(okno.findChild<QProgressDialog*>(), nullptr) << zamkniecie;
      EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << zamkniecie;
      EXPECT_EQ(std::filesystem::exists(plik), !zamkniecie);
    }
    std::filesystem::remove_all(folder);
  }
}

// The menu's own save on a disk that stops answering, with no autosave about: the window stays
// painted with the hourglass, after a few seconds a box "Zapis stanu" names the file, and once
// the disk answers the box goes and the save ends as it always has: written, or the reason it
// was not told in the program's message.
TEST(MenuSymulacjiOkna, AMenuSaveTheDiskIsSlowToTakeSaysSoAndKeepsTheWindowPainted) {
  for (const TBladZapisu blad : {TBladZapisu::Brak, TBladZapisu::BrakMiejsca}) {
    SCOPED_TRACE(static_cast<int>(blad));
    TOknoTestowe t("lumo_menu_zapis_wolny");
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("lumo_zapis_wolny_" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    TDyskWstrzymany dysk;
    dysk.blad = blad;
    TKonfiguracjaStacji k = t.Konfiguracja();
    k.FolderZapisow = folder.string();
    k.ZapisWTle = dysk.Zapisujacy();
    {
      TForm1 okno(std::move(k));
      TOknoTestowe::BezDialogow(okno, true);
      okno.show();
      QApplication::processEvents();
      TStacja& s = okno.Stacja();
      s.KolejkaKomunikatow.clear();
      ASSERT_FALSE(s.ZapisWToku());
      // The window's paintings, counted from the moment the box is up until the disk is let go.
      struct TMalowania : QObject {
        int n = 0;
        bool eventFilter(QObject*, QEvent* e) override {
          n += e->type() == QEvent::Paint;
          return false;
        }
      } malowania;
      okno.installEventFilter(&malowania);
      QString tytul, tekst;
      bool klepsydra = false;
      int malowaniaPrzedPuszczeniem = -1, zerkniec = 0;
      std::chrono::steady_clock::duration doOkna{};
      const auto poczatek = std::chrono::steady_clock::now();
      QTimer patrz;
      QObject::connect(&patrz, &QTimer::timeout, [&] {
        if (QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor)
          klepsydra = true;
        const QProgressDialog* d = okno.findChild<QProgressDialog*>();
        if (!d || !d->isVisible() || malowaniaPrzedPuszczeniem >= 0) return;
        if (tytul.isEmpty()) {
          doOkna = std::chrono::steady_clock::now() - poczatek;
          tytul = d->windowTitle();
          tekst = d->labelText();
          malowania.n = 0;
          okno.update();
          return;
        }
        // Let go once the window has painted itself, or after a few seconds without.
        if (malowania.n > 0 || ++zerkniec > 60) {
          malowaniaPrzedPuszczeniem = malowania.n;
          dysk.Pusc();
        }
      });
      patrz.start(50);
      const std::string plik = (folder / "menu.sav").string();
      s.MenuSymulacji->PlikStanu = plik;
      const bool zapisano = s.MenuSymulacji->Zapiszstansymulacji1Click();
      patrz.stop();
      dysk.Pusc();
      okno.removeEventFilter(&malowania);
      EXPECT_TRUE(dysk.Rozpoczety());
      EXPECT_TRUE(klepsydra);
      EXPECT_EQ(tytul, QStringLiteral("Zapis stanu"));
      EXPECT_EQ(tekst, QString::fromStdString("Zapis stanu do pliku „" + plik +
                                              "” jeszcze trwa: dysk od kilku sekund nie przyjmuje danych. "
                                              "Program czeka, aż zapis się zakończy."));
      EXPECT_GE(doOkna, std::chrono::seconds(3));
      EXPECT_GT(malowaniaPrzedPuszczeniem, 0);
      EXPECT_EQ(okno.findChild<QProgressDialog*>(), nullptr);
      EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
      EXPECT_EQ(zapisano, blad == TBladZapisu::Brak);
      EXPECT_EQ(std::filesystem::exists(plik), blad == TBladZapisu::Brak);
      if (blad == TBladZapisu::Brak) {
        EXPECT_EQ(CzytajPlik(plik), std::optional<std::vector<uint8_t>>(s.ZapiszStan()));
        EXPECT_TRUE(s.KolejkaKomunikatow.empty());
      } else {
        ASSERT_EQ(s.KolejkaKomunikatow.size(), 1u);
        EXPECT_EQ(s.KolejkaKomunikatow[0].Tytul, "Błąd");
        EXPECT_EQ(s.KolejkaKomunikatow[0].Tekst, KomunikatZapisu(TWynikZapisu(blad), plik, "stanu symulacji"));
      }
    }
    std::filesystem::remove_all(folder);
  }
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
