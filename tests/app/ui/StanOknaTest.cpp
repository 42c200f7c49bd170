// A state file loaded in the window: the settings dialog, the timetable page with its filters
// and the cursor show what was loaded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <filesystem>

#include "OknoTestowe.h"
#include "app/core/Ewidencja.h"
#include "app/ui/StronaRozkladu.h"
#include "app/ui/TForm1.h"
#include "app/ui/TForm7.h"
#include "app/ui/WidokRadia.h"
#include "app/ui/WidokTelefonu.h"
#include "comms/Radio.h"
#include "comms/Telefon.h"
#include "platform/Losowanie.h"

namespace lumo {
namespace {

TEST(StanOkna, ALoadedFileShowsItsSettingsPageAndFilters) {
  UstalLosowanie(5);
  TOknoTestowe t("lumo_stan_okna");
  TForm1 okno(t.Konfiguracja());
  TOknoTestowe::BezDialogow(okno, true);
  okno.show();
  TStacja& s = okno.Stacja();
  const std::string plik = (std::filesystem::temp_directory_path() /
                            ("lumo_stan_okna_" + std::to_string(QCoreApplication::applicationPid()) + ".sav"))
                               .string();
  // Saved with the train list shown, filtered, and another surname ...
  s.Ustawienia.Nazwisko = "Nowak";
  okno.StronaRozkladu1->Button59->click();
  okno.StronaRozkladu1->RadioButton[3]->click();
  okno.StronaRozkladu1->Edit7->setText("12345");
  s.ZapiszStanSymulacji(plik);
  // ... then changed back, with the settings dialog open.
  s.Ustawienia.Nazwisko = "Kowalski";
  okno.StronaRozkladu1->Button40->click();
  okno.StronaRozkladu1->RadioButton[0]->click();
  okno.StronaRozkladu1->Edit7->clear();
  okno.OknoUstawien().Pokaz();
  ASSERT_EQ(okno.Form7->Edit1->text(), "Kowalski");
  ASSERT_FALSE(okno.StronaRozkladu1->StronaListy->isVisibleTo(okno.StronaRozkladu1));

  ASSERT_TRUE(s.WczytajStanSymulacji(plik, true)) << s.BladWczytania;
  EXPECT_EQ(okno.Form7->Edit1->text(), "Nowak");
  EXPECT_TRUE(okno.StronaRozkladu1->StronaListy->isVisibleTo(okno.StronaRozkladu1));
  EXPECT_TRUE(okno.StronaRozkladu1->RadioButton[3]->isChecked());
  EXPECT_EQ(okno.StronaRozkladu1->Edit7->text(), "12345");
  EXPECT_EQ(s.Ewidencja->Filtr.Numer, "12345");
  // The hourglass is gone again.
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  okno.Form7->hide();
  std::filesystem::remove(plik);
  ZwolnijLosowanie();
}

// The logs of a loaded state are shown whole and anew, with their marks, and open at their
// newest line though they were filled while their page was hidden.
TEST(StanOkna, ALoadedStateShowsItsLogsWithTheirMarksAtTheNewestLine) {
  UstalLosowanie(5);
  TOknoTestowe t("lumo_stan_okna_logi");
  TForm1 okno(t.Konfiguracja());
  TOknoTestowe::BezDialogow(okno, true);
  okno.resize(1280, 800);
  okno.show();
  okno.PageControl1->setCurrentIndex(0);
  TStacja& s = okno.Stacja();
  const std::string plik = (std::filesystem::temp_directory_path() /
                            ("lumo_stan_okna_logi_" + std::to_string(QCoreApplication::applicationPid()) + ".sav"))
                               .string();
  for (int i = 0; i < 120; ++i) {
    s.Radio->PiszRadio("TF", std::to_string(10000 + i) + " słychać dobrze.", false);
    s.Telefon->DodajWypowiedz("TF", "Pociąg " + std::to_string(20000 + i) + " odjechał.");
  }
  s.ZapiszStanSymulacji(plik);
  // Another log of the same length in the window: a load must not keep its lines.
  s.Radio->WyczyscLog();
  s.Telefon->WyczyscOkno();
  for (int i = 0; i < 120; ++i) {
    s.Radio->PiszRadio("TF", "inne", false);
    s.Telefon->DodajWypowiedz("TF", "inne " + std::to_string(i));
  }
  okno.WidokRadia1->Odswiez();
  okno.WidokTelefonu1->Odswiez();
  QApplication::processEvents();

  ASSERT_TRUE(s.WczytajStanSymulacji(plik, true)) << s.BladWczytania;
  okno.PageControl1->setCurrentIndex(3);
  QApplication::processEvents();
  for (QTextEdit* log : {okno.WidokRadia1->RichEdit2, okno.WidokTelefonu1->RichEdit1}) {
    const QTextDocument& d = *log->document();
    EXPECT_TRUE(d.lastBlock().text().contains(QStringLiteral("119")) ||
                d.lastBlock().text().contains(QStringLiteral("odjechał")))
        << d.lastBlock().text().toStdString();
    EXPECT_FALSE(d.toPlainText().contains(QStringLiteral("inne")));
    // The newest line is in view.
    const QScrollBar& pasek = *log->verticalScrollBar();
    EXPECT_GT(pasek.maximum(), 0);
    EXPECT_EQ(pasek.value(), pasek.maximum());
  }
  const QTextBlock b = okno.WidokRadia1->RichEdit2->document()->lastBlock();
  EXPECT_TRUE(b.text().endsWith(QStringLiteral("TF: 10119 słychać dobrze.")));
  EXPECT_EQ(b.begin().fragment().charFormat().fontWeight(), QFont::Bold);
  EXPECT_TRUE(b.begin().fragment().text().endsWith(QStringLiteral("TF:")));
  std::filesystem::remove(plik);
  ZwolnijLosowanie();
}

}  // namespace
}  // namespace lumo
