// The level crossing's debug view painted on a real picture while a train approaches and a road
// signal is dark, saved for a look.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <iostream>

#include "platform/qt/KanwaQt.h"
#include "posts/TSSP.h"

namespace lumo {
namespace {

TEST(PanelSSPQt, WarningWithADarkRoadSignal) {
  TSSP d;
  d.Typ = 1;
  d.SygnD = "8,9";
  d.Czujniki1 = "12,14,16";
  d.Czujniki2 = "15,11,13";
  d.OnSprSygnDrog = [](TSSP*, int32_t n) { return n == 8; };
  d.Krok(10);
  d.CzujnikZadzialal(12, 20.0f);
  for (int i = 0; i < 500; ++i) d.Krok(10);
  d.CzujnikZadzialal(12, 20.0f);
  ASSERT_TRUE(d.Ostrzeganie());
  ASSERT_EQ(d.UstSDA, "9");

  QImage obraz(200, 120, QImage::Format_RGB32);
  obraz.fill(Qt::white);
  {
    TKanwaQt k(obraz);
    d.RysujStan(k, "69.708");
  }
  const auto plik = std::filesystem::temp_directory_path() / "lumo_ssp_69708.png";
  ASSERT_TRUE(obraz.save(QString::fromStdString(plik.string())));
  std::cout << plik.string() << "\n";

  // The fault line in red, the road-signal lamps red, the first sensor's section of track 1 in
  // orange while its timer runs, the middle one grey.
  bool czerwonyTekst = false;
  for (int x = 5; x < 195; ++x)
    for (int y = 20; y < 33; ++y) czerwonyTekst |= obraz.pixel(x, y) == qRgb(255, 0, 0);
  EXPECT_TRUE(czerwonyTekst);
  EXPECT_EQ(obraz.pixel(77 - 10, 70), qRgb(255, 0, 0));
  EXPECT_EQ(obraz.pixel(77 + 10, 70), qRgb(255, 0, 0));
  EXPECT_EQ(obraz.pixel(50, 101), qRgb(255, 160, 0));
  EXPECT_EQ(obraz.pixel(75, 101), qRgb(192, 192, 192));
}

}  // namespace
}  // namespace lumo
