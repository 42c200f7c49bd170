// An exception let out of a handler of the window's events ends in the application's dispatch:
// the state goes to "error.sav", the user is told, and the program goes on. A state file larger
// than memory chosen in "Wczytaj stan symulacji..." is refused in the program's words and the
// running shift goes on untouched.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAction>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <stdexcept>

#include "OknoTestowe.h"
#include "app/core/StanSymulacji.h"
#include "app/ui/Aplikacja.h"
#include "engine/TSRK.h"
#include "platform/Pliki.h"

namespace lumo {
namespace {

namespace fs = std::filesystem;

class Aplikacja : public ::testing::Test {
 protected:
  void SetUp() override {
    katalog_ = fs::temp_directory_path() / ("lumo_aplikacja_" + std::to_string(::getpid()));
    fs::remove_all(katalog_);
    fs::create_directories(katalog_);
  }
  void TearDown() override { fs::remove_all(katalog_); }
  // The main window with its saves in the test's folder; every message it shows is kept.
  std::unique_ptr<TForm1> Okno() {
    TKonfiguracjaStacji k = t_.Konfiguracja();
    k.FolderZapisow = katalog_.string();
    auto okno = std::make_unique<TForm1>(k);
    TOknoTestowe::BezDialogow(*okno, true);
    okno->Stacja().PokazKomunikat = [this](const TKomunikat& k) { pokazane.push_back(k.Tekst); };
    return okno;
  }
  // The event loop, with the window's 10 ms timers, until `az` holds (at most ten seconds, for a
  // loaded machine), or a fifth of a second when nothing is awaited.
  static void Zdarzenia(const std::function<bool()>& az = nullptr) {
    QElapsedTimer t;
    t.start();
    while (az ? !az() && t.elapsed() < 10000 : t.elapsed() < 200)
      QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  static size_t WLogu(const TStacja& s, const std::string& fragment) {
    size_t n = 0;
    for (const std::string& l : s.LinieLogu) n += l.find(fragment) != std::string::npos;
    return n;
  }

  fs::path katalog_;
  std::vector<std::string> pokazane;

 private:
  TOknoTestowe t_{"lumo_aplikacja"};
};

TEST_F(Aplikacja, AnExceptionOutOfASlotSavesErrorSavTellsTheUserAndTheProgramGoesOn) {
  auto okno = Okno();
  TStacja& s = okno->Stacja();
  Zdarzenia();
  ASSERT_FALSE(s.SRK1->PetlaZablokowana());
  QTimer::singleShot(0, okno.get(), [] { throw std::runtime_error("próba"); });
  Zdarzenia([&] { return !pokazane.empty(); });
  const std::string plik = (katalog_ / "error.sav").string();
  ASSERT_TRUE(fs::exists(plik));
  ASSERT_EQ(pokazane.size(), 1u);
  EXPECT_EQ(pokazane[0],
            "Nastąpiło wykolejenie programu w obsłudze zdarzenia okna (klasa wyjątku: \"std::runtime_error\", "
            "komunikat: \"próba\"). Zapisano stan do pliku \"" + plik +
                "\". Proszę o kontakt i opis okoliczności wystąpienia błędu a także zachowanie pliku \"" + plik +
                "\" i w miarę możliwości najbliższego poprzedniego pliku zapisu stanu.");
  // The simulation stands, as after a failure of the main procedure, and the saved state loads.
  EXPECT_TRUE(s.SRK1->PetlaZablokowana());
  std::vector<uint8_t> zapisany = *CzytajPlik(plik);
  EXPECT_TRUE(s.WczytajStanSymulacji(plik, true)) << s.BladWczytania;

  // Failing again while it stands adds a log line, not another file or message.
  fs::remove(plik);
  s.SRK1->ZablokujPetle();
  const size_t pokazanych = pokazane.size();
  QTimer::singleShot(0, okno.get(), [] { throw 7; });
  Zdarzenia();
  EXPECT_FALSE(fs::exists(plik));
  EXPECT_EQ(pokazane.size(), pokazanych);
  EXPECT_EQ(WLogu(s, "[ERR] Nastąpiło wykolejenie programu w obsłudze zdarzenia okna."), 1u);
  // The program goes on: the window still takes its events and its timer runs the simulation.
  EXPECT_TRUE(s.OdblokujPetle());
  const double czas = s.SRK1->Czas();
  Zdarzenia([&] { return s.SRK1->Czas() > czas; });
  EXPECT_GT(s.SRK1->Czas(), czas);
}

TEST_F(Aplikacja, WithoutAWindowTheFailureGoesToTheStandardError) {
  QObject obiekt;
  ::testing::internal::CaptureStderr();
  QTimer::singleShot(0, &obiekt, [] { throw std::logic_error("bez okna"); });
  Zdarzenia();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "lumo: nastąpiło wykolejenie programu w obsłudze zdarzenia (klasa wyjątku: \"std::logic_error\", "
            "komunikat: \"bez okna\").\n");
}

TEST_F(Aplikacja, AStateFileLargerThanMemoryFromTheMenuIsRefusedAndTheShiftGoesOn) {
  auto okno = Okno();
  TStacja& s = okno->Stacja();
  Zdarzenia();
  const std::string plik = (katalog_ / "ogromny.sav").string();
  const int fd = ::open(plik.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, off_t{1} << 40), 0);
  ::close(fd);
  s.MenuSymulacji->WybierzPlikOdczytu = [&](std::string& p) {
    p = plik;
    return true;
  };
  okno->Wczytajstansymulacji1->trigger();
  Zdarzenia([&] { return !pokazane.empty(); });
  // (That the refused file changes nothing of the state is shown headless, byte for byte.)
  ASSERT_EQ(pokazane.size(), 1u);
  EXPECT_EQ(pokazane[0], "Plik „" + plik + "” jest za duży na plik stanu symulacji (ponad 64 MB).");
  EXPECT_FALSE(s.SRK1->PetlaZablokowana());
  EXPECT_FALSE(fs::exists(katalog_ / "error.sav"));
}

}  // namespace
}  // namespace lumo

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  lumo::TAplikacja app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
