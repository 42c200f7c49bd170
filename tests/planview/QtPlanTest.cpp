// The plan view on a real QImage through the Qt canvas.
#ifdef LUMO_TESTY_QT
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <fstream>
#include <sstream>

#include "Glowica.h"
#include "PikselQt.h"
#include "planview/Kolory.h"
#include "planview/Plan.h"
#include "planview/StanWidoku.h"
#include "planview/Uklady.h"
#include "platform/qt/KanwaQt.h"

namespace lumo {
namespace {

using namespace testy;

// Draws on an in-memory image through the Qt canvas and then reads single pixels back, so the
// checks cover what really lands in the picture. In each test the canvas lives in an inner block
// and is gone before the first pixel is read. Here the line's coordinates are pixels: it starts 50
// left of the image, is cut at column 0, and paints columns 0 to 49 but not its end, 50.
TEST(PlanNaObrazie, ClippedLineLeavesOutItsLastPixel) {
  QImage obraz(100, 20, QImage::Format_RGB32);
  // A new QImage holds uninitialised pixels, and this test draws nothing but the line, so the
  // white must be put there first.
  obraz.fill(Qt::white);
  {
    TKanwaQt k(obraz);
    TWidokPlanu w(k, 0, 0, 1, 0, false);
    w.RysujLinie(-50, 10, 50, 10);
  }
  for (int x = 0; x < 50; ++x) EXPECT_EQ(Piksel(obraz, x, 10), KoloryPlanu::Czarny) << x;
  EXPECT_EQ(Piksel(obraz, 50, 10), KoloryPlanu::Bialy);
  // Rows 9 and 11 staying white shows that the line is one pixel thick.
  for (int x = 0; x < 100; ++x) {
    EXPECT_EQ(Piksel(obraz, x, 9), KoloryPlanu::Bialy);
    EXPECT_EQ(Piksel(obraz, x, 11), KoloryPlanu::Bialy);
  }
}

TEST(PlanNaObrazie, TrackIsAGreyLineOnWhite) {
  TSRK srk;
  DodajTor(srk, 0, 0, 100, 0, 0, -1, false);
  // Not filled here: the white pixels checked below must come from RysujPlan itself.
  QImage obraz(800, 100, QImage::Format_RGB32);
  {
    TKanwaQt k(obraz);
    // With x = 50 at the middle column 400 and 5 pixels per unit, the track's ends fall at 400 -
    // 50 * 5 = 150 and 400 + 50 * 5 = 650, the latter left unpainted.
    RysujPlan(srk, k, 50, 0, 5);
  }
  EXPECT_EQ(Piksel(obraz, 149, 50), KoloryPlanu::Bialy);
  for (int x : {150, 205, 400, 649}) EXPECT_EQ(Piksel(obraz, x, 50), KoloryPlanu::SzaryToru) << x;
  EXPECT_EQ(Piksel(obraz, 650, 50), KoloryPlanu::Bialy);
  EXPECT_EQ(Piksel(obraz, 400, 49), KoloryPlanu::Bialy);
}

// A small station: two through tracks between two switches, a platform, a building, a fence,
// a road, a tree and the station's name.
const char* const UkladStacji[] = {
    "track -200 0 -153.33 0 -106.67 0 -60 0 0 -1 0 1",
    "switch 1 -60 0 -53.33 0 -46.67 0 -40 0 -46.67 -5 -40 -5 1 -1 3000 0 0 1",
    "track -40 0 -13.33 0 13.33 0 40 0 2 -1 0 1",
    "track -40 -5 -13.33 -5 13.33 -5 40 -5 3 -1 0 1",
    "switch 2 60 0 53.33 0 46.67 0 40 0 46.67 -5 40 -5 4 -1 3000 1 0 1",
    "track 60 0 106.67 0 153.33 0 200 0 5 -1 0 1",
    "track -35 -5 -60 -5 -80 -12 -100 -12 -1 -1 0 0",
    "polygon 4 -30 2 30 2 30 5 -30 5 0 12632256 0 0",
    "polygon 4 -12 9 12 9 12 16 -12 16 0 11579568 0 0",
    "polyline 3 -80 7 -40 7 -40 20 4210752 0 1 0 0",
    "bezier -100 30 -40 20 40 40 100 30 8421504 0 0 0 0",
    "circle 40 14 3 32768 5296274 0 0",
    "text Davorov_Evuzadove 0 19 0 Arial 10 1000 0 0",
};

std::vector<std::string> LinieUkladu() {
  const std::string plik = std::string(LUMO_DATA_DIR) + "/UTR.txt";
  std::vector<std::string> linie;
  std::ifstream f(plik);
  // A layout file that opens wins even when it is empty; the built-in station serves only when it
  // can't be opened.
  if (f) {
    for (std::string l; std::getline(f, l);) {
      // Files with CRLF line ends would otherwise keep a carriage return in the last field.
      if (!l.empty() && l.back() == '\r') l.pop_back();
      linie.push_back(l);
    }
    return linie;
  }
  return {std::begin(UkladStacji), std::end(UkladStacji)};
}

TEST(PlanNaObrazie, StationWithStandingTrainsIsSavedAsAPicture) {
  TSRK srk;
  srk.WczytajUklad(LinieUkladu());
  ASSERT_GE(srk.FTory.size(), 3u);
  // The station as the view first shows it, with three trains on shown tracks near its centre.
  TStanWidoku stan(srk);
  stan.WidokX = -37.5f;
  stan.WidokY = -24.8f;
  stan.WidokSkala = 5.0f;
  // The trains are placed by the view centre, so that has to be set first.
  ASSERT_EQ(PostawSkladyWidoczne(srk, stan.WidokX, stan.WidokY), 3);
  QImage obraz(1600, 700, QImage::Format_RGB32);
  {
    TKanwaQt k(obraz);
    stan.Rysuj(k);
  }
  // Bodies, tracks and the frame are there.
  int pudla = 0, czarne = 0;
  for (int y = 0; y < obraz.height(); ++y)
    for (int x = 0; x < obraz.width(); ++x) {
      const TKolor c = Piksel(obraz, x, y);
      pudla += c == KoloryPlanu::Pudlo;
      czarne += c == KoloryPlanu::Czarny;
    }
  // The counts are loose lower bounds, since the layout may come from either source.
  EXPECT_GT(pudla, 1000);
  EXPECT_GT(czarne, 2000);
  EXPECT_EQ(Piksel(obraz, 0, 0), KoloryPlanu::Czarny);
  const auto plik = std::filesystem::temp_directory_path() / "lumo_planview_stacja.png";
  ASSERT_TRUE(obraz.save(QString::fromStdString(plik.string())));
  std::cout << "picture: " << plik.string() << "\n";
}

}  // namespace
}  // namespace lumo
#endif
