// A picture of a station's west throat with its signals showing different aspects, painted by the
// whole plan view on a real QImage and saved as a test artefact in the temp folder.
#ifdef LUMO_TESTY_QT
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "Glowica.h"
#include "PikselQt.h"
#include "planview/Kolory.h"
#include "planview/Plan.h"
#include "planview/SygnalySwietlne.h"
#include "platform/Czas.h"
#include "platform/qt/KanwaQt.h"

namespace lumo::testy {
namespace {

// Paints the layout at 1920 x 1080 with its signals in different aspects, its booms down or moving
// and its crossings flashing, checks the lamp colours in the picture and saves it. The view is
// the west throat: around the built-in layout's west exit signals, or the test's own layout.
void Obraz(const std::vector<std::string>& linie, bool wbudowany, const std::string& nazwa) {
  TSRK srk([] { return int64_t(0); });
  srk.WczytajUklad(linie);
  ASSERT_FALSE(srk.FSygnalySw.empty());
  float cx, cy, skala;
  ASSERT_TRUE(PrzygotujGlowice(srk, wbudowany, cx, cy, skala)) << "no west exit signals";
  QImage obraz(1920, 1080, QImage::Format_RGB32);
  {
    TKanwaQt k(obraz);
    RysujPlan(srk, k, cx, cy, skala);
  }
  std::map<TKolor, int> ile;
  for (int y = 0; y < obraz.height(); ++y)
    for (int x = 0; x < obraz.width(); ++x) ++ile[Piksel(obraz, x, y)];
  using namespace KoloryPlanu;
  // Lamps of every colour the aspects ask for, and the arms' red outlines.
  std::vector<TKolor> kolory{Czerwien, Bialy, Szary, Czarny, Zielen, Pomaranczowy};
  if (!wbudowany) kolory.insert(kolory.end(), {Blekit, TKolor(0x0080FF), Ciemny});
  for (TKolor k : kolory) EXPECT_GT(ile[k], 30) << std::hex << k;
  const auto plik = std::filesystem::temp_directory_path() / nazwa;
  ASSERT_TRUE(obraz.save(QString::fromStdString(plik.string())));
  std::cout << "picture: " << plik.string() << "\n";
}

TEST(UrzadzeniaNaObrazie, WestThroatWithSignalsShowingDifferentAspects) {
  const std::vector<std::string> linie = LinieUkladuWbudowanego();
  if (!linie.empty()) Obraz(linie, true, "lumo_planview_glowica_zachodnia.png");
  // Every kind of device, in a throat of the test's own.
  Obraz({std::begin(Glowica), std::end(Glowica)}, false,
        linie.empty() ? "lumo_planview_glowica_zachodnia.png" : "lumo_planview_urzadzenia.png");
}

}  // namespace
}  // namespace lumo::testy
#endif
