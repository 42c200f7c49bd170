// Curves, lengths, radii, axle positions and the screen transforms.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <tuple>
#include <vector>

#include "UkladyTestowe.h"
#include "engine/TSRK.h"
#include "platform/Losowanie.h"
#include "tests/engine/RuchUTR.h"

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

// A point and the length are the sums their header describes, to the last bit (both reach the
// week's saves): for straight, curved, huge, tiny and degenerate curves, -0 and NaN included.
TEST(Geometria, PointsAndLengthAreTheirSumsToTheBit) {
  auto zKrzywej = [](const std::array<float, 8>& p) {
    double suma = 0.0;
    float px = p[0], py = p[1];
    for (int k = 0; k < 100; ++k) {
      const float t = static_cast<float>(k + 1) / 100.0f;
      const float qx = Bezier(p[0], p[2], p[4], p[6], t);
      const float qy = Bezier(p[1], p[3], p[5], p[7], t);
      suma += std::hypot(static_cast<double>(qx) - px, static_cast<double>(qy) - py);
      px = qx;
      py = qy;
    }
    return static_cast<float>(suma);
  };
  std::vector<std::array<float, 8>> krzywe = {
      {0, 0, 10, 0, 20, 0, 30, 0},
      {20, 0, 20, 11.046f, 11.046f, 20, 0, 20},
      {-0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f},
      {7, 7, 7, 7, 7, 7, 7, 7},
      {1e30f, -1e30f, 3e38f, 0, -3e38f, 1, 1e-38f, 2},
      {1e-40f, 0, 2e-40f, 0, 3e-40f, 1e-45f, 4e-40f, 0},
      {0, std::nanf(""), 1, 1, 2, 2, 3, 3},
      {-330, 15, -343.333f, 15, -356.667f, 15, -370, 15},
      {5, 20, 5, 10, 5, 0.3f, 5, -10},
      {-0.0f, 3, 0, 1, -0.0f, -2, 0, 4},
      {std::numeric_limits<float>::infinity(), 1, 2, 1, 3, 1, 4, 1},
      {1, std::nanf(""), 1, 1, 1, 2, 1, 3},
  };
  UstalLosowanie(7);
  for (int i = 0; i < 200; ++i) {
    std::array<float, 8> p;
    const float skala = static_cast<float>(std::pow(10.0, Random(8) - 2));
    for (float& v : p) v = static_cast<float>((Random() - 0.5) * skala);
    krzywe.push_back(p);
  }
  // The point on the curve is the cubic's sum, worked out in doubles in this order, to the bit.
  for (const auto& p : krzywe)
    for (float t : {0.0f, 0.01f, 0.37f, 0.99f, 1.0f, 1.01f, -0.2f}) {
      const double u = 1.0 - t, v = t;
      const float wzor = static_cast<float>(u * u * u * p[0] + 3.0 * v * u * u * p[2] +
                                            3.0 * v * v * u * p[4] + v * v * v * p[6]);
      EXPECT_EQ(std::bit_cast<uint32_t>(Bezier(p[0], p[2], p[4], p[6], t)), std::bit_cast<uint32_t>(wzor))
          << p[0] << " " << p[2] << " " << p[4] << " " << p[6] << " t " << t;
    }
  for (const auto& p : krzywe)
    EXPECT_EQ(std::bit_cast<uint32_t>(DlugoscKrzywej(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7])),
              std::bit_cast<uint32_t>(zKrzywej(p)))
        << p[0] << " " << p[1] << " " << p[2] << " " << p[3] << " " << p[4] << " " << p[5] << " "
        << p[6] << " " << p[7];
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

// An axle's place and heading as the curve gives them: the point at t and the direction to the
// point at t + 0.01.
std::array<uint32_t, 3> ZKrzywej(const std::array<float, 8>& p, float t, bool odwrotnie) {
  const float x = Bezier(p[0], p[2], p[4], p[6], t);
  const float y = Bezier(p[1], p[3], p[5], p[7], t);
  float kat = std::atan2(Bezier(p[1], p[3], p[5], p[7], t + 0.01f) - y,
                         Bezier(p[0], p[2], p[4], p[6], t + 0.01f) - x);
  if (odwrotnie) kat += static_cast<float>(std::numbers::pi);
  return {std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(y), std::bit_cast<uint32_t>(kat)};
}

// One track of each control polygon, its points exactly as in the table (a -0 included).
void WczytajTory(TSRK& srk, const std::vector<std::array<float, 8>>& tory) {
  std::vector<std::string> uklad;
  for (const auto& p : tory) {
    std::string l = "track";
    for (float v : p) l += " " + std::to_string(v);
    uklad.push_back(l + " -1 -1 0 1");
  }
  srk.WczytajUklad(uklad);
  ASSERT_EQ(srk.FTory.size(), tory.size());
  for (size_t i = 0; i < tory.size(); ++i) {
    const std::array<float, 8>& p = tory[i];
    TOdcinek& o = srk.FTory[i];
    std::tie(o.X0, o.Y0, o.X1, o.Y1, o.X2, o.Y2, o.X3, o.Y3) =
        std::tie(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
  }
}

// On a straight track along an axis the axle's place needs only the moving coordinate's curve;
// it must come out as the curve gives it to the last bit (the week's saves are compared byte for
// byte), whichever way the track runs, at its ends, with a -0 coordinate, and for a track of no
// length; tracks off the axes and places beyond the end take the curve as they always did.
TEST(Geometria, AxlePositionsOnAxisTracksAreTheCurvesToTheBit) {
  const std::vector<std::array<float, 8>> tory = {
      {-330, 15, -343.333f, 15, -356.667f, 15, -370, 15},  // east
      {31, 5, 20.667f, 5, 10.333f, 5, 0, 5},               // west
      {0, 0, 0, 0, 40, 0, 40, 0},                          // control points on the ends
      {0, -0.0f, 10, -0.0f, 20, -0.0f, 30, -0.0f},         // along y = -0
      {0, 0, 10, -0.0f, 20, 0, 30, 0},                     // +0 and -0 mixed
      {3, 0, 3, 10, 3, 20, 3, 30.5f},                      // north
      {-3, 30, -3, 20, -3, 10, -3, 0},                     // south
      {7, 7, 7, 7, 7, 7, 7, 7},                            // no length
      {0, 0, 10, 1, 20, 2, 30, 3},                         // slanting
      {20, 0, 20, 11.046f, 11.046f, 20, 0, 20},            // a curve
  };
  TSRK srk([] { return int64_t{0}; });
  ASSERT_NO_FATAL_FAILURE(WczytajTory(srk, tory));
  for (size_t i = 0; i < tory.size(); ++i) {
    const std::array<float, 8>& p = tory[i];
    for (float t : {0.0f, 0.001f, 0.25f, 0.5f, 0.99f, 0.995f, 1.0f, 1.2f, -0.1f})
      for (bool odwrotnie : {false, true}) {
        TOs os;
        os.Rodzaj = 1;
        os.Element = static_cast<uint16_t>(i);
        os.T = t;
        os.Odwrotnie = odwrotnie;
        float x, y, kat;
        srk.PolozenieOsi(os, x, y, kat);
        const std::array<uint32_t, 3> bity = {std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(y),
                                              std::bit_cast<uint32_t>(kat)};
        EXPECT_EQ(bity, ZKrzywej(p, t, odwrotnie)) << "tor " << i << ", t " << t << ", odwrotnie " << odwrotnie;
      }
  }
}

// Headings off the axes are kept from earlier axles by the differences they come from: over
// thousands of places on slanting tracks and curves, walked there and back so that kept entries
// are met again after others have taken their slots, every heading has the arc tangent's bits.
TEST(Geometria, KeptHeadingsAreTheArcTangentsToTheBit) {
  const std::vector<std::array<float, 8>> tory = {
      {0, 0, 10, 1, 20, 2, 30, 3},                               // slanting
      {-812.5f, 40.25f, -700, 95, -590, 150.5f, -480, 206},      // long and slanting
      {20, 0, 20, 11.046f, 11.046f, 20, 0, 20},                  // a curve
      {100, -50, 60, -50, 20, -10, 20, 30},                      // another, the other way
  };
  TSRK srk([] { return int64_t{0}; });
  ASSERT_NO_FATAL_FAILURE(WczytajTory(srk, tory));
  constexpr int Miejsc = 3000;
  for (int przejscie = 0; przejscie < 2; ++przejscie)
    for (int k = 0; k < Miejsc; ++k)
      for (size_t i = 0; i < tory.size(); ++i) {
        const std::array<float, 8>& p = tory[i];
        const int m = przejscie == 0 ? k : Miejsc - 1 - k;
        TOs os;
        os.Rodzaj = 1;
        os.Element = static_cast<uint16_t>(i);
        os.T = static_cast<float>(m) / Miejsc;
        os.Odwrotnie = m % 3 == 0;
        float x, y, kat;
        srk.PolozenieOsi(os, x, y, kat);
        const std::array<uint32_t, 3> bity = {std::bit_cast<uint32_t>(x), std::bit_cast<uint32_t>(y),
                                              std::bit_cast<uint32_t>(kat)};
        ASSERT_EQ(bity, ZKrzywej(p, os.T, os.Odwrotnie)) << "tor " << i << ", t " << os.T;
      }
}

// A train covering more than one 5 m piece in a sub-step has its axles' places worked out once,
// after the last piece: after every step each axle on the network stands, heads and lies in the
// layer its place gives, and none is left pending.
TEST(Geometria, AxlesOfFastTrainsStandWhereTheirPlacesPutThem) {
  UstalLosowanie(16);
  testy::TRuchUTR ruch(30, testy::TRuchUTR::Rodzaj::Mieszany);
  const TSRK& srk = *ruch.srk;
  float najszybciej = 0;
  for (int tik = 0; tik < 120; ++tik) {
    ruch.Tik();
    for (const TTrain& s : srk.FSklady) {
      najszybciej = std::max(najszybciej, std::fabs(s.Predkosc));
      for (const TOs& os : s.Osie) {
        ASSERT_FALSE(os.PolozenieOdlozone) << s.Nazwa;
        if (os.Rodzaj == 0) continue;
        float x, y, kat;
        srk.PolozenieOsi(os, x, y, kat);
        const int8_t warstwa = os.Rodzaj == 1 ? srk.FTory[os.Element].Warstwa : srk.FZwrotnice[os.Element].Warstwa;
        ASSERT_TRUE(os.X == x && os.Y == y && os.Kat == kat && os.Warstwa == warstwa) << s.Nazwa << " po tiku " << tik;
      }
    }
  }
  // Fast enough for two pieces in a sub-step of 250 ms.
  EXPECT_GE(najszybciej, 72.0f);
  ZwolnijLosowanie();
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
