// Files larger than memory: each reader of the station refuses a file past its bound by its size
// before reading it, says so in the program's words, and loses nothing. The files are sparse: a
// terabyte that takes no room on the disk.
#include <fcntl.h>
#include <unistd.h>

#include "Stanowisko.h"
#include "app/core/Rozklad.h"
#include "app/core/Ustawienia.h"
#include "engine/TSRK.h"
#include "platform/Pliki.h"

namespace lumo {
namespace {

constexpr uint64_t Terabajt = uint64_t{1} << 40;

void RzadkiPlik(const fs::path& p, uint64_t rozmiar) {
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0) << p;
  ASSERT_EQ(::ftruncate(fd, off_t(rozmiar)), 0);
  ::close(fd);
}

class DuzePliki : public Stanowisko {};

// A settings file of a terabyte beside the program: the station starts with the defaults, the user
// is told, and the settings saved later do not take the file's place.
TEST_F(DuzePliki, SettingsFileTooLargeStartsWithDefaultsAndIsNotReplaced) {
  RzadkiPlik(PlikIni(), Terabajt);
  TStacja& s = Utworz();
  ASSERT_TRUE(s.Gotowy);
  EXPECT_EQ(s.Ustawienia.Nazwisko, NazwiskoDomyslne);
  const std::string tekst = "Plik ustawień „" + PlikIni() + "” jest za duży (ponad 16 MB). Program uruchomiony "
                            "został z ustawieniami domyślnymi, których nie zapisze w miejsce tego pliku.";
  ASSERT_FALSE(s.KolejkaKomunikatow.empty());
  EXPECT_EQ(s.KolejkaKomunikatow[0].Tekst, tekst);
  EXPECT_TRUE(WLogu("[ERR] " + tekst));
  TDaneUstawien dane;
  dane.Nazwisko = "Nowak";
  EXPECT_FALSE(s.Button2ClickUstawien(dane));
  EXPECT_EQ(fs::file_size(PlikIni()), Terabajt);
}

// A layout or a panel's text past its bound is not read: the log says which and what follows.
TEST_F(DuzePliki, ALayoutOrAPanelTextTooLargeIsNotReadAndTheLogSaysSo) {
  struct TPrzypadek {
    const char* Zasob;
    std::string Wpis;
  };
  const TPrzypadek przypadki[] = {
      {"UTR", "[ERR] Wbudowany układ torów „UTR” jest za duży (ponad 64 MB): nie wczytano układu."},
      {"PULPIT", "[ERR] Wbudowany układ pulpitu „PULPIT” jest za duży (ponad 64 MB): pulpit pozostał pusty."},
      {"KTE", "[ERR] Wbudowany układ pulpitu „KTE” jest za duży (ponad 64 MB): pulpit pozostał pusty."},
  };
  for (const TPrzypadek& p : przypadki) {
    SCOPED_TRACE(p.Zasob);
    const fs::path dane = Katalog() / "dane";
    fs::remove_all(dane);
    fs::copy(LUMO_DATA_DIR, dane, fs::copy_options::recursive);
    RzadkiPlik(dane / (std::string(p.Zasob) + ".txt"), Terabajt);
    TZasobyKatalogu z(dane.string());
    zasoby = &z;
    TStacja& s = Utworz(false);
    try {
      s.FormCreate();
    } catch (const std::exception&) {
      // Creation may stop further on for want of what was not read; the log line is what
      // counts here.
    }
    EXPECT_TRUE(WLogu(p.Wpis));
    stacja.reset();
  }
}

// An external timetable of a terabyte: the built-in one runs, and the user is told why.
TEST_F(DuzePliki, TimetableTooLargeFallsBackToTheBuiltInOne) {
  const fs::path r = Katalog() / "rozklad.txt";
  RzadkiPlik(r, Terabajt);
  Ustawienia("[Debugowanie]\nRozklad=" + r.string() + "\n");
  TStacja& s = Utworz();
  ASSERT_TRUE(s.Gotowy);
  EXPECT_FALSE(s.RozkladZewnetrzny);
  EXPECT_EQ(s.IndeksRozkladu.size(), 228u);
  ASSERT_FALSE(s.KolejkaKomunikatow.empty());
  EXPECT_EQ(s.KolejkaKomunikatow[0].Tekst, "Wybrany plik \"" + r.string() +
                                               "\" jest za duży na rozkład jazdy (ponad 4 MB). Program "
                                               "uruchomiony został z domyślnym rozkładem jazdy.");
}

// A state file of a terabyte chosen in "Wczytaj stan symulacji...": refused in the program's
// words, and the running shift goes on exactly as it was.
TEST_F(DuzePliki, StateFileTooLargeIsRefusedAndTheSimulationIsUntouched) {
  TStacja& s = Utworz();
  for (int i = 0; i < 200; ++i) Tick();
  const fs::path p = Katalog() / "stan.sav";
  RzadkiPlik(p, Terabajt);
  const std::vector<uint8_t> przed = s.ZapiszStan();
  const size_t logu = s.LinieLogu.size(), komunikatow = s.KolejkaKomunikatow.size();
  EXPECT_FALSE(s.WczytajStanSymulacji(p.string(), true));
  EXPECT_EQ(s.BladWczytania, "Plik „" + p.string() + "” jest za duży na plik stanu symulacji (ponad 64 MB).");
  ASSERT_EQ(s.KolejkaKomunikatow.size(), komunikatow + 1);
  EXPECT_EQ(s.KolejkaKomunikatow.back().Tekst, s.BladWczytania);
  ASSERT_EQ(s.LinieLogu.size(), logu + 1);
  EXPECT_FALSE(s.SRK1->PetlaZablokowana());
  s.LinieLogu.pop_back();
  s.KolejkaKomunikatow.pop_back();
  EXPECT_EQ(s.ZapiszStan(), przed);
  for (int i = 0; i < 100; ++i) Tick();
  EXPECT_FALSE(s.SRK1->PetlaZablokowana());
}

}  // namespace
}  // namespace lumo
