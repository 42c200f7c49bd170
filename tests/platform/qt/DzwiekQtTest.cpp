#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#if __has_include(<QMediaDevices>)
#include <QAudioDevice>
#include <QMediaDevices>
#endif
#include <QThread>

#include "platform/Zasoby.h"
#include "platform/qt/DzwiekQt.h"

namespace lumo {
namespace {

template <typename Warunek>
bool Czekaj(Warunek w, int ms = 3000) {
  QElapsedTimer t;
  t.start();
  while (!w() && t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
  return w();
}

std::vector<uint8_t> Klip(const char* nazwa) { return *TZasobyKatalogu(LUMO_DATA_DIR).Czytaj(nazwa); }

TEST(DzwiekQt, LevelsInHundredthsOfADecibelBecomeLinearGain) {
  struct {
    int setneDb;
    float wzmocnienie;
  } przypadki[] = {{0, 1.0f},       {100, 1.0f},       {-2000, 0.1f},  {-4000, 0.01f},
                   {-1250, 0.2371f}, {-10000, 0.0f},   {-20000, 0.0f}, {-9999, 1.0e-5f}};
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.setneDb);
    EXPECT_NEAR(WzmocnienieLiniowe(p.setneDb), p.wzmocnienie, p.wzmocnienie * 1e-3f + 1e-7f);
  }
}

// Whether or not this machine has an audio output, the service takes every call without harm and
// answers what sounds the way the silent service does when it has no device.
TEST(DzwiekQt, WithoutADeviceEveryCallIsHarmless) {
  TUslugaDzwiekuQt d;
#if __has_include(<QMediaDevices>)
  if (QMediaDevices::defaultAudioOutput().isNull()) {
    EXPECT_TRUE(d.Cicha());
  }
#else
  EXPECT_TRUE(d.Cicha());
#endif
  EXPECT_TRUE(d.DodajKlip("dzw", Klip("dzw")));
  EXPECT_TRUE(d.DodajKlip("trzask", Klip("trzask")));
  d.UstawGlosnosc("dzw", -1250);
  d.Graj("dzw", true);
  d.Graj("trzask", false);
  d.Graj("nieznany", true);
  d.Zatrzymaj("nieznany");
  d.UstawGlosnosc("nieznany", 0);
  EXPECT_FALSE(d.Gra("nieznany"));
  EXPECT_TRUE(d.Gra("dzw"));  // a loop sounds until it is stopped
  d.Zatrzymaj("dzw");
  EXPECT_FALSE(d.Gra("dzw"));
}

// The rest needs a device to play on; a machine without one (a build server) skips it.
class DzwiekQtUrzadzenie : public ::testing::Test {
 protected:
  void SetUp() override {
    if (d.Cicha()) GTEST_SKIP() << "no audio output device";
  }
  TUslugaDzwiekuQt d;
};

TEST_F(DzwiekQtUrzadzenie, ALoopStartsAgainWithoutASecondCopyAndSinglePlaysOverlap) {
  ASSERT_TRUE(d.DodajKlip("zew1", Klip("zew1")));
  ASSERT_TRUE(d.DodajKlip("erp2", Klip("erp2")));
  d.Graj("zew1", true);
  EXPECT_EQ(d.Grajace("zew1"), 1);
  d.Graj("zew1", true);
  EXPECT_EQ(d.Grajace("zew1"), 1);
  // Still sounding well past its own length: it loops.
  Czekaj([] { return false; }, 700);
  EXPECT_EQ(d.Grajace("zew1"), 1);

  d.Graj("erp2", false);
  d.Graj("erp2", false);
  EXPECT_EQ(d.Grajace("erp2"), 2);
  // Single plays end by themselves, and their copies serve the next plays.
  EXPECT_TRUE(Czekaj([&] { return d.Grajace("erp2") == 0; }));
  d.Graj("erp2", false);
  EXPECT_EQ(d.Grajace("erp2"), 1);

  d.Zatrzymaj("zew1");
  d.Zatrzymaj("erp2");
  EXPECT_EQ(d.Grajace("zew1"), 0);
  EXPECT_EQ(d.Grajace("erp2"), 0);
}

TEST_F(DzwiekQtUrzadzenie, AClipTheDeviceCannotPlayIsSilent) {
  std::vector<uint8_t> smieci(2000, 0x5A);
  ASSERT_TRUE(d.DodajKlip("zly", smieci));
  d.Graj("zly", true);
  EXPECT_TRUE(Czekaj([&] { return !d.Gra("zly"); }));
  EXPECT_FALSE(d.DodajKlip("../zly", Klip("dzw")));
  EXPECT_FALSE(d.DodajKlip("", Klip("dzw")));
}

TEST_F(DzwiekQtUrzadzenie, ManyQuickPlaysKeepABoundedPoolOfCopies) {
  ASSERT_TRUE(d.DodajKlip("kte1", Klip("kte1")));
  for (int i = 0; i < 3 * TUslugaDzwiekuQt::NajwiecejKopii; ++i) d.Graj("kte1", false);
  EXPECT_EQ(d.Grajace("kte1"), TUslugaDzwiekuQt::NajwiecejKopii);
  d.Zatrzymaj("kte1");
}

// Qt reads samples on a thread of its own; one still reading when the application object goes
// leaks what it was to delete. A service gone right after taking its clips has let every read end.
TEST(DzwiekQtKoniec, AServiceGoneRightAfterTakingItsClipsLeavesNothingReading) {
  {
    TUslugaDzwiekuQt d;
    if (d.Cicha()) GTEST_SKIP() << "no audio output device";
    for (const char* nazwa : {"dzw", "trzask", "zew1", "erp2", "kte1"}) {
      ASSERT_TRUE(d.DodajKlip(nazwa, Klip(nazwa)));
      d.Graj(nazwa, false);
    }
    ASSERT_TRUE(d.DodajKlip("zly", std::vector<uint8_t>(2000, 0x5A)));
    d.Graj("zly", true);
  }
  EXPECT_FALSE(WczytywanieDzwiekowTrwa());
}

}  // namespace
}  // namespace lumo
