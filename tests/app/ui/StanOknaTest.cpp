// A state file loaded in the window: the settings dialog, the timetable page with its filters
// and the cursor show what was loaded.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "OknoTestowe.h"
#include "app/core/Ewidencja.h"
#include "app/ui/StronaRozkladu.h"
#include "app/ui/TForm1.h"
#include "app/ui/TForm7.h"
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
  okno.Form7->Pokaz();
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

}  // namespace
}  // namespace lumo
