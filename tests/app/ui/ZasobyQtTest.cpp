#include <gtest/gtest.h>

#include <filesystem>

#include "app/ui/ZasobyQt.h"
#include "platform/ObrazBmp.h"
#include "platform/qt/ObrazyQt.h"
#include "platform/Pliki.h"
#include "platform/Zasoby.h"

namespace lumo {
namespace {

// The program reads the same bytes from its embedded resources as the tests read from data/, and
// the same pictures.
TEST(ZasobyQt, EmbeddedScenarioMatchesTheDataFolder) {
  TZasobyQt wbudowane;
  TZasobyKatalogu katalog(LUMO_DATA_DIR);
  int sprawdzone = 0;
  for (const auto& wpis : std::filesystem::directory_iterator(LUMO_DATA_DIR)) {
    std::string nazwa = wpis.path().filename().string();
    if (!wpis.is_regular_file() || nazwa == "CMakeLists.txt" || nazwa.rfind("README", 0) == 0 ||
        nazwa == "lumo.desktop" || nazwa == "lumo.png")
      continue;
    // Only these kinds of file can be named as resources; anything else in the folder (notes
    // kept beside the data) is no part of the scenario.
    const std::string rodzaj = wpis.path().extension().string();
    if (rodzaj != ".txt" && rodzaj != ".png" && rodzaj != ".bmp" && rodzaj != ".wav" && rodzaj != ".sav" &&
        !rodzaj.empty())
      continue;
    std::string zasob = wpis.path().stem().string();
    SCOPED_TRACE(nazwa);
    auto a = wbudowane.Czytaj(zasob);
    auto b = katalog.Czytaj(zasob);
    ASSERT_TRUE(a.has_value());
    ASSERT_TRUE(b.has_value());
    if (rodzaj == ".png" && zasob.rfind("CHAND", 0) != 0) {
      // A panel's picture is carried as a plain bitmap of the same picture, read without Qt.
      auto obraz = CzytajBmp(a->data(), a->size());
      auto wzor = WczytajObraz(*b);
      ASSERT_TRUE(obraz.has_value());
      ASSERT_TRUE(wzor.has_value());
      EXPECT_TRUE(*obraz == *wzor);
    } else {
      EXPECT_EQ(*a, *b);
    }
    ++sprawdzone;
  }
  RecordProperty("zasoby", sprawdzone);
  EXPECT_FALSE(wbudowane.Czytaj("NIE_MA_TAKIEGO").has_value());
  EXPECT_FALSE(wbudowane.Czytaj("../CMakeLists").has_value());
  EXPECT_FALSE(wbudowane.Czytaj("").has_value());
}

// A reader that only reads gets the embedded bytes where they lie, the same bytes at the same place
// on every read, with nothing copied; what is not there is nothing here either.
TEST(ZasobyQt, BytesAreHandedOutWhereTheyLie) {
  TZasobyQt wbudowane;
  for (const char* nazwa : {"PULPIT_TLO", "kte1", "START1", "UTR"}) {
    SCOPED_TRACE(nazwa);
    const auto widok = wbudowane.CzytajBajty(nazwa);
    const auto znowu = wbudowane.CzytajBajty(nazwa);
    const auto kopia = wbudowane.Czytaj(nazwa);
    ASSERT_TRUE(widok && znowu && kopia);
    EXPECT_EQ(widok->data(), znowu->data());
    EXPECT_EQ(std::vector<uint8_t>(widok->begin(), widok->end()), *kopia);
    // A copy of the view is the same view.
    const TBajty dalej = *widok;
    EXPECT_EQ(dalej.data(), widok->data());
  }
  for (const char* nazwa : {"NIE_MA_TAKIEGO", "../CMakeLists", ""}) EXPECT_FALSE(wbudowane.CzytajBajty(nazwa));
}

}  // namespace
}  // namespace lumo
