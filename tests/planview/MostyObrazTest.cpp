// Turntable and traverser bridges on a real QImage: the plan shows the bridge where the engine has
// moved it.
#ifdef LUMO_TESTY_QT
#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "PikselQt.h"
#include "engine/TSRK.h"
#include "planview/Kolory.h"
#include "planview/Plan.h"
#include "platform/qt/KanwaQt.h"

namespace lumo {
namespace {

using namespace testy;

TEST(MostyNaObrazie, TheTurnedBridgeIsDrawnAcrossItsPit) {
  int64_t teraz = 0;
  TSRK srk{[&teraz] { return teraz; }};
  srk.WczytajUklad({
      "track -30 0 -23.3333333 0 -16.6666667 0 -10 0 0 -1 0 0",
      "track -10 0 -3.3333333 0 3.3333333 0 10 0 1 -1 0 0",
      "track 10 0 16.6666667 0 23.3333333 0 30 0 2 -1 0 0",
      "track 40 0 46.6666667 0 53.3333333 0 60 0 3 -1 0 0",
      "track 60 0 66.6666667 0 73.3333333 0 80 0 4 -1 0 0",
      "turntable 1",
      "traverser 3 -10 10",
  });
  srk.Tempo = 1.0f;
  srk.FObrotnice[0].KatCel = 45.0f;
  srk.FPrzesuwnice[0].Cel = 5.0f;
  auto stoja = [&] {
    return srk.FObrotnice[0].Kat == 45.0f && srk.FPrzesuwnice[0].Polozenie == 5.0f;
  };
  for (int i = 0; i < 1000 && !stoja(); ++i) {
    teraz += 100;
    srk.Krok();
  }
  ASSERT_EQ(srk.FObrotnice[0].Kat, 45.0f);
  ASSERT_EQ(srk.FPrzesuwnice[0].Polozenie, 5.0f);

  // 5 pixels a metre, (25, 0) in the middle of a 500 by 300 picture: x 250 + 5 (x - 25),
  // y 150 - 5 y.
  QImage obraz(500, 300, QImage::Format_RGB32);
  obraz.fill(Qt::white);
  {
    TKanwaQt k(obraz);
    RysujPlan(srk, k, 25, 0, 5);
  }
  auto px = [](float x) { return int(250 + 5 * (x - 25)); };
  auto py = [](float y) { return int(150 - 5 * y); };
  // The bridge now runs at 45 degrees through the turntable's centre; where it lay is the pit.
  EXPECT_EQ(Piksel(obraz, px(5), py(5)), KoloryPlanu::SzaryToru);
  EXPECT_EQ(Piksel(obraz, px(-5), py(-5)), KoloryPlanu::SzaryToru);
  EXPECT_EQ(Piksel(obraz, px(6), py(0)), KoloryPlanu::Bialy);
  // The traverser's bridge stands 5 m towards -y, off the line it left.
  EXPECT_EQ(Piksel(obraz, px(50), py(-5)), KoloryPlanu::SzaryToru);
  EXPECT_NE(Piksel(obraz, px(50), py(0)), KoloryPlanu::SzaryToru);
}

}  // namespace
}  // namespace lumo
#endif
