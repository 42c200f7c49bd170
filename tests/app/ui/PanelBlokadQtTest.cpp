// The line blocks' debug views drawn on a real picture through the Qt canvas, one PNG per device
// in the temporary folder, each in a working state so that its relays and dials show.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <string>

#include "platform/qt/KanwaQt.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"

namespace lumo {
namespace {

QImage NowyObraz() {
  QImage obraz(200, 105, QImage::Format_RGB32);
  obraz.fill(Qt::white);
  return obraz;
}

void Zapisz(const QImage& obraz, const std::string& nazwa) {
  const auto plik = std::filesystem::temp_directory_path() / ("lumo_blokada_" + nazwa + ".png");
  ASSERT_TRUE(obraz.save(QString::fromStdString(plik.string())));
}

bool Czerwony(const QImage& o, int x, int y) { return o.pixel(x, y) == qRgb(255, 0, 0); }
bool Czarny(const QImage& o, int x, int y) { return o.pixel(x, y) == qRgb(0, 0, 0); }

struct UrzadzenieBLC {
  const char* Nazwa;
  const char* Napis2;
  const char* Napis3;
};

TEST(PanelBlokadyQt, EveryBLCDrawnWithAPermissionOnItsWay) {
  for (const UrzadzenieBLC u : {UrzadzenieBLC{"BLC1W", "1W", "TW"}, UrzadzenieBLC{"BLC1Z", "1Z", "TZ"},
                                UrzadzenieBLC{"BLC2Z", "2Z", "TZ"}, UrzadzenieBLC{"BLC1L", "1L", "Wi"}}) {
    TBLC b;
    b.TBlok = 2.0f;
    b.Krok(10);
    b.Poz1();
    for (int i = 0; i < 120; ++i) b.Krok(10);  // the permission halfway back
    b.W[2] = 1;
    QImage obraz = NowyObraz();
    {
      TKanwaQt k(obraz);
      b.RysujStan(k, "TF", u.Napis2, u.Napis3);
    }
    Zapisz(obraz, u.Nazwa);
    // Pml of end 1 dropped: a black shaft from (10, 72) down; W of end 2 picked up: red.
    EXPECT_TRUE(Czarny(obraz, 10, 75)) << u.Nazwa;
    EXPECT_TRUE(Czerwony(obraz, 155, 90)) << u.Nazwa;
    // The dials' faces are outlined in black.
    EXPECT_TRUE(Czarny(obraz, 17, 29)) << u.Nazwa;
  }
}

TEST(PanelBlokadyQt, EapDrawnWithAPermissionGiven) {
  TEap e;
  e.Krok(10);
  e.Wbl2();
  e.Poz1();
  for (int i = 0; i < 401; ++i) e.Krok(10);
  ASSERT_EQ(e.Dp[1], 1);
  QImage obraz = NowyObraz();
  {
    TKanwaQt k(obraz);
    e.RysujStan(k, "TF", "2L", "Wi");
  }
  Zapisz(obraz, "EAP2L");
  // Dp of end 1 has given the permission away (dropped, black); of end 2 it stands (red).
  EXPECT_TRUE(Czarny(obraz, 10, 45));
  EXPECT_TRUE(Czerwony(obraz, 110, 45));
  // Op of end 2 picked up, Lzs of end 1 picked up.
  EXPECT_TRUE(Czerwony(obraz, 135, 45));
  EXPECT_TRUE(Czerwony(obraz, 10, 60));
}

}  // namespace
}  // namespace lumo
