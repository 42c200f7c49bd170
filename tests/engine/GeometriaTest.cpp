// Curves, lengths, radii, axle positions and the screen transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "UkladyTestowe.h"
#include "engine/TSRK.h"

namespace lumo {
namespace {


TEST(Geometria, BezierEndsAndLength) {
  EXPECT_FLOAT_EQ(Bezier(1, 5, 7, 9, 0), 1);
  EXPECT_FLOAT_EQ(Bezier(1, 5, 7, 9, 1), 9);
  EXPECT_FLOAT_EQ(Bezier(0, 10, 20, 30, 0.5f), 15);
  EXPECT_NEAR(DlugoscKrzywej(0, 0, 10, 0, 20, 0, 30, 0), 30.0f, 1e-4);
  EXPECT_EQ(PromienKrzywej(0, 0, 10, 0, 20, 0, 30, 0), 0.0f);
  // A quarter circle of radius 20: the normals meet at the centre.
  const float k = 11.046f;
  EXPECT_NEAR(PromienKrzywej(20, 0, 20, k, k, 20, 0, 20), 20.0f, 1e-3);
  EXPECT_NEAR(DlugoscKrzywej(20, 0, 20, k, k, 20, 0, 20), 20 * std::numbers::pi_v<float> / 2, 0.05);
  // Vertical normals at both ends, and a radius too large to count.
  EXPECT_NEAR(PromienLuku(0, 0, 0, 20, 20, std::numbers::pi_v<float> / 2), 20.0f, 1e-3);
  EXPECT_EQ(PromienLuku(0, 0, 0.0f, 1000, 0, 0.0001f), 0.0f);
}

TEST(Geometria, RotationAndScreen) {
  EXPECT_NEAR(ObrotX(1, 0, std::numbers::pi_v<float> / 2), 0.0f, 1e-6);
  EXPECT_NEAR(ObrotY(1, 0, std::numbers::pi_v<float> / 2), 1.0f, 1e-6);
  EXPECT_EQ(EkranX(200, 10, 0, 0, 5), 150);
  EXPECT_EQ(EkranY(100, 4, 0, 0, 5), 30);  // above the centre is higher on the screen
  EXPECT_EQ(EkranY(100, -4, 0, 0, 5), 70);
  EXPECT_EQ(EkranX(201, 0, 0, 0, 1), 100);  // 100.5 rounds to even
  // Offset (r, q) turned by kat - pi/2: along a heading of 0, r goes to -y and q to +x.
  EXPECT_EQ(EkranXObr(200, 2, 3, 10, 0, 0, 0, 0, 1), 113);
  EXPECT_EQ(EkranYObr(200, 2, 3, 10, 0, 0, 0, 0, 1), 102);
}

TEST(Geometria, AxlePositionsOnTracksAndBranches) {
  TSRK srk([] { return int64_t{0}; });
  srk.WczytajUklad(testy::UkladRozjazd());
  float x, y, kat;
  TOs os;
  os.Rodzaj = 1;
  os.Element = 0;
  os.T = 0.5f;
  srk.PolozenieOsi(os, x, y, kat);
  EXPECT_NEAR(x, -15.0f, 1e-4);
  EXPECT_NEAR(y, 0.0f, 1e-6);
  EXPECT_NEAR(kat, 0.0f, 1e-6);
  os.Odwrotnie = true;
  srk.PolozenieOsi(os, x, y, kat);
  EXPECT_NEAR(kat, std::numbers::pi_v<float>, 1e-6);
  os = TOs{};
  os.Element = 0;
  os.Rodzaj = 3;
  os.T = 1.0f;
  srk.PolozenieOsi(os, x, y, kat);
  EXPECT_NEAR(x, 30.0f, 1e-4);
  EXPECT_NEAR(y, 3.0f, 1e-4);
  os.Rodzaj = 2;
  srk.PolozenieOsi(os, x, y, kat);
  EXPECT_NEAR(y, 0.0f, 1e-6);
  os.Rodzaj = 0;
  srk.PolozenieOsi(os, x, y, kat);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 0.0f);
  EXPECT_EQ(kat, 0.0f);
  // An element the layout does not have is no position either.
  os.Rodzaj = 1;
  os.Element = 500;
  srk.PolozenieOsi(os, x, y, kat);
  EXPECT_EQ(x, 0.0f);
}

TEST(Geometria, SwitchBranchesAndRadii) {
  TSRK srk([] { return int64_t{0}; });
  srk.WczytajUklad(testy::UkladRozjazd());
  const TZwrotnica& z = srk.FZwrotnice[0];
  EXPECT_FALSE(z.StronaB);
  EXPECT_NEAR(z.Dlugosc, 30.0f, 1e-3);
  EXPECT_EQ(z.PromienA, 0.0f);
  // Branch B leaves and joins along x: parallel end tangents count as straight.
  EXPECT_EQ(z.PromienB, 0.0f);
  srk.WczytajUklad(testy::UkladPetla());
  for (const TOdcinek& t : srk.FTory) {
    EXPECT_NEAR(t.Promien, 20.0f, 1e-3);
    // The control arms were brought to a third of the length: a little inside the circle.
    EXPECT_NEAR(t.Dlugosc, 31.17f, 0.05);
  }
}

}  // namespace
}  // namespace lumo
