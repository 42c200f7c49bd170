#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#if __has_include(<QMediaDevices>)
#include <QAudioDevice>
#include <QMediaDevices>
#endif
#include <QThread>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "platform/TymczasowyKatalog.h"
#include "platform/Zasoby.h"
#include "platform/qt/DzwiekQt.h"

namespace lumo {
namespace {

// How long a wait for a clip's state gives it. The state changes once Qt's sample loader, a thread
// of its own, has read the clip and its answer has come through this thread's events: a few
// milliseconds, well under a second beside scores of busy processes. A clip left in a wrong state
// stays in it however long it is waited for, so the bound only keeps such a run from hanging.
constexpr int CzasNaStanKlipu = 20000;

// Polls the events until the condition holds or `ms` have passed; answers the condition.
template <typename Warunek>
bool Czekaj(Warunek w, int ms = CzasNaStanKlipu) {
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

// A clip the device cannot decode sounds nowhere and is never reported sounding, whichever kind of
// play comes first, and however it is played again once its samples are known to be bad: the
// sound library, asked afresh for samples it failed to read, leaves the new play loading for good.
TEST_F(DzwiekQtUrzadzenie, AClipTheDeviceCannotPlayIsSilent) {
  for (const bool petlaNajpierw : {true, false}) {
    SCOPED_TRACE(petlaNajpierw ? "a loop first" : "a single play first");
    const std::string nazwa = petlaNajpierw ? "zly_petla" : "zly_raz";
    ASSERT_TRUE(d.DodajKlip(nazwa, std::vector<uint8_t>(2000, 0x5A)));
    for (const bool petla : {petlaNajpierw, !petlaNajpierw, false}) {
      d.Graj(nazwa, petla);
      EXPECT_TRUE(Czekaj([&] { return !d.Gra(nazwa); })) << (petla ? "loop" : "single play");
    }
  }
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

// Closing a stream is answered by the sound server on its client's thread, and an answer still on
// its way when the program ends brings the sound library down as it is taken apart. A service gone
// while its loop and a full pool of copies sound has heard every answer: before it is gone, its
// client has been quiet for a while. (Watched while the service goes, not after: a notice the
// server sends about another program's sound may come at any time, and so it may in the moments
// between the end of the service's wait and its last member gone, which a loaded machine can
// stretch; so the quiet is looked for anywhere in the going, not only at its end.)
TEST(DzwiekQtKoniec, AServiceGoneWhileItsClipsSoundLeavesTheServerNothingToAnswer) {
  // A server kept busy by other programs may never fall quiet for the service's whole wait, which
  // then ends at its bound: that tells nothing either way, and the case is played again. A service
  // that does not wait goes at once with its client still busy, and fails every time.
  for (int proba = 0; proba < 3; ++proba) {
    auto d = std::make_unique<TUslugaDzwiekuQt>();
    if (d->Cicha()) GTEST_SKIP() << "no audio output device";
    ASSERT_TRUE(d->DodajKlip("zew1", Klip("zew1")));
    ASSERT_TRUE(d->DodajKlip("dzw", Klip("dzw")));
    d->Graj("zew1", true);
    for (int i = 0; i < TUslugaDzwiekuQt::NajwiecejKopii; ++i) d->Graj("dzw", false);
    Czekaj([] { return false; }, 200);
    ASSERT_EQ(d->Grajace("zew1"), 1);
    ASSERT_GT(d->Grajace("dzw"), 0);

    // When the client woke, watched every millisecond from another thread.
    QElapsedTimer zegar;
    zegar.start();
    std::atomic<bool> dosc = false;
    std::vector<qint64> pobudkiKlienta;
    std::thread straz([&] {
      long pobudki = KlientDzwieku().value_or(TKlientDzwieku{}).pobudki;
      while (!dosc) {
        const TKlientDzwieku k = KlientDzwieku().value_or(TKlientDzwieku{});
        if (k.pobudki != pobudki || k.pracuje) pobudkiKlienta.push_back(zegar.elapsed());
        pobudki = k.pobudki;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    const qint64 poczatek = zegar.elapsed();
    d.reset();
    const qint64 poszla = zegar.elapsed();
    dosc = true;
    straz.join();
    // The longest the client lay quiet while the service went.
    qint64 cisza = 0, poprzednia = poczatek, ostatnia = poczatek;
    for (qint64 t : pobudkiKlienta) {
      if (t < poczatek || t > poszla) continue;
      cisza = std::max(cisza, t - poprzednia);
      poprzednia = ostatnia = t;
    }
    cisza = std::max(cisza, poszla - poprzednia);
    if (cisza >= CiszaKlientaDzwieku / 2) return;
    if (poszla - poczatek < CzasNaOdpowiedziSerwera) {
      ADD_FAILURE() << "the client lay quiet " << cisza << " ms at most while the service went, " << poszla - poczatek
                    << " ms; it last woke " << poszla - ostatnia << " ms before the service was gone";
      return;
    }
  }
  GTEST_SKIP() << "the sound server never fell quiet for the service's whole wait, three times over";
}

// The process takes a temporary folder of the test's own while the test runs: a service looks there.
class WlasnyTmpdir {
 public:
  explicit WlasnyTmpdir(const std::string& katalog) {
    if (const char* t = std::getenv("TMPDIR")) poprzedni_ = t;
    ::setenv("TMPDIR", katalog.c_str(), 1);
  }
  ~WlasnyTmpdir() {
    if (poprzedni_)
      ::setenv("TMPDIR", poprzedni_->c_str(), 1);
    else
      ::unsetenv("TMPDIR");
  }

 private:
  std::optional<std::string> poprzedni_;
};

// The device is opened by the first play, not by the clips: until then a service makes no folder
// and the clips wait in memory with their levels; the first play finds them all.
TEST(DzwiekQtOtwarcie, ClipsAddedBeforeTheDeviceIsOpenedWaitForTheFirstPlay) {
  TTymczasowyKatalog tmp;
  WlasnyTmpdir w(tmp.Sciezka());
  TUslugaDzwiekuQt d;
  ASSERT_TRUE(d.DodajKlip("zew1", Klip("zew1")));
  ASSERT_TRUE(d.DodajKlip("erp2", Klip("erp2")));
  ASSERT_TRUE(d.DodajKlip("zew1", Klip("zew1")));  // again: still one clip
  EXPECT_FALSE(d.DodajKlip("../zly", Klip("dzw")));
  EXPECT_FALSE(d.DodajKlip("pusty", {}));
  d.UstawGlosnosc("zew1", -10000);
  d.Zatrzymaj("erp2");
  EXPECT_FALSE(d.Gra("zew1"));
  EXPECT_TRUE(PlikiW(tmp.Sciezka()).empty());

  d.Graj("zew1", true);
  d.Graj("erp2", false);
  if (d.Cicha()) {
    // Silent, it answers as the silent service: a loop plays until stopped, a single play ends.
    EXPECT_TRUE(d.Gra("zew1"));
    EXPECT_FALSE(d.Gra("erp2"));
    return;
  }
  EXPECT_EQ(PlikiW(tmp.Sciezka()).size(), 1u);
  EXPECT_EQ(d.Grajace("zew1"), 1);
  EXPECT_EQ(d.Grajace("erp2"), 1);
  d.Zatrzymaj("zew1");
  EXPECT_EQ(d.Grajace("zew1"), 0);
}

// A program killed, or ended by a fault, never removes its clips' folder: the next service to
// start does, and only such folders. A folder whose lock is held (a service still running), one
// without the lock file, one of another name and a plain file of the right name all stay.
TEST(DzwiekQtKatalog, AFolderLeftByAKilledServiceGoesWhenTheNextStarts) {
  TTymczasowyKatalog tmp;
  namespace fs = std::filesystem;
  auto folder = [&](const std::string& nazwa, bool zBlokada) {
    fs::create_directory(tmp / nazwa);
    std::ofstream(tmp / nazwa + "/dzw.wav") << "RIFF";
    if (zBlokada) std::ofstream(tmp / nazwa + "/.blokada");
  };
  folder("lumo-dzwieki-Porzu1", true);
  folder("lumo-dzwieki-Porzu2", true);
  folder("lumo-dzwieki-Zywy01", true);
  folder("lumo-dzwieki-BezBlo", false);
  folder("lumo-dzwieki-dluzsza", true);
  folder("inny-Porzu3", true);
  std::ofstream(tmp / "lumo-dzwieki-Plik01") << "x";
  const int zywy = ::open((tmp / "lumo-dzwieki-Zywy01/.blokada").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(zywy, 0);
  ASSERT_EQ(::flock(zywy, LOCK_EX), 0);
  {
    WlasnyTmpdir w(tmp.Sciezka());
    TUslugaDzwiekuQt d;
    // Opened, a service with a device has a folder of its own beside them.
    const bool cicha = d.Cicha();
    std::vector<std::string> zostaly = PlikiW(tmp.Sciezka());
    if (!cicha) {
      auto wlasny = std::find_if(zostaly.begin(), zostaly.end(), [](const std::string& n) {
        return n.starts_with("lumo-dzwieki-") && n != "lumo-dzwieki-Zywy01" && n != "lumo-dzwieki-BezBlo" &&
               n != "lumo-dzwieki-dluzsza" && n != "lumo-dzwieki-Plik01";
      });
      ASSERT_NE(wlasny, zostaly.end());
      zostaly.erase(wlasny);
    }
    EXPECT_EQ(zostaly, (std::vector<std::string>{"inny-Porzu3", "lumo-dzwieki-BezBlo", "lumo-dzwieki-Plik01",
                                                 "lumo-dzwieki-Zywy01", "lumo-dzwieki-dluzsza"}));
    // Once its holder is gone, the lock no longer keeps the folder.
    ::close(zywy);
    EXPECT_EQ(UsunPorzuconeKatalogiDzwiekow(tmp.Sciezka()), 1);
    EXPECT_FALSE(fs::exists(tmp / "lumo-dzwieki-Zywy01"));
  }
  // The service's own folder went with it.
  EXPECT_EQ(PlikiW(tmp.Sciezka()),
            (std::vector<std::string>{"inny-Porzu3", "lumo-dzwieki-BezBlo", "lumo-dzwieki-Plik01", "lumo-dzwieki-dluzsza"}));
}

// A running service's folder survives the sweep of another service started beside it.
TEST_F(DzwiekQtUrzadzenie, ARunningServicesFolderSurvivesAnothersSweep) {
  TTymczasowyKatalog tmp;
  WlasnyTmpdir w(tmp.Sciezka());
  auto pierwszy = std::make_unique<TUslugaDzwiekuQt>();
  ASSERT_FALSE(pierwszy->Cicha());
  ASSERT_TRUE(pierwszy->DodajKlip("dzw", Klip("dzw")));
  const std::vector<std::string> jego = PlikiW(tmp.Sciezka());
  ASSERT_EQ(jego.size(), 1u);
  EXPECT_EQ(UsunPorzuconeKatalogiDzwiekow(tmp.Sciezka()), 0);
  {
    TUslugaDzwiekuQt drugi;
    drugi.Otworz();
    EXPECT_EQ(PlikiW(tmp.Sciezka()).size(), 2u);
  }
  EXPECT_EQ(PlikiW(tmp.Sciezka()), jego);
  pierwszy->Graj("dzw", false);
  EXPECT_TRUE(pierwszy->Gra("dzw"));
  pierwszy.reset();
  EXPECT_TRUE(PlikiW(tmp.Sciezka()).empty());
}

}  // namespace
}  // namespace lumo
