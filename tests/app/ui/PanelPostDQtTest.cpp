// The crossing keeper's debug view drawn on a real picture through the Qt canvas, at the debug
// window's size, with the crossing closed, a train in each list and actions queued; saved as a PNG
// in the temporary folder.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "platform/Losowanie.h"
#include "platform/qt/KanwaQt.h"
#include "posts/TPostD.h"

namespace lumo {
namespace {

TEST(PanelPostDQt, KeeperDrawnWithTheCrossingClosed) {
  UstalLosowanie(5);
  TPostD p;
  p.SetTory("1,2");
  p.SetRogatkiL("4,5");
  p.SetRogatkiP("2,3");
  p.SetSygnD("4,5,6,7");
  p.DodajPociagP("12345", "1", 0.5f, true);
  p.DodajPociagN("54321", "2", 4.0f, true);
  p.ZamknijPrzejazd();
  p.Krok(100, 0.5);
  p.FKoniec = 4321;
  ZwolnijLosowanie();

  QImage obraz(640, 260, QImage::Format_RGB32);
  obraz.fill(Qt::white);
  {
    TKanwaQt k(obraz);
    p.RysujStan(k, "Post. SKP");
  }
  const auto plik = std::filesystem::temp_directory_path() / "lumo_posterunek_SKP.png";
  ASSERT_TRUE(obraz.save(QString::fromStdString(plik.string())));
  // The group's state square is red inside while the group is closing.
  EXPECT_EQ(obraz.pixel(-10 + 66, 20 + 98), qRgb(255, 0, 0));
  // Text stands in each of the three columns.
  auto maCzern = [&](int x0, int x1, int y0, int y1) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (obraz.pixel(x, y) == qRgb(0, 0, 0)) return true;
    return false;
  };
  EXPECT_TRUE(maCzern(5, 100, 20, 35));     // "przejazd 1"
  EXPECT_TRUE(maCzern(133, 230, 20, 35));   // "--> kierunek P"
  EXPECT_TRUE(maCzern(261, 360, 20, 35));   // "zdarzenia"
  EXPECT_TRUE(maCzern(133, 230, 50, 65));   // the P train
}

}  // namespace
}  // namespace lumo
