// The menu "Symulacja" headless: the questions answered and the files chosen by the test, the
// state written to and read from the test's own folder.
#include <gtest/gtest.h>

#include <deque>

#include "Stanowisko.h"
#include "app/core/MenuSymulacji.h"
#include "engine/TSRK.h"
#include "platform/Czas.h"

namespace lumo {
namespace {

// Runs the simulation menu with no window: its question and file dialogs are replaced by callbacks
// that take scripted replies and record what was asked. A test calls M() first, since it builds
// the station on first use and stacja is null until then. It then fills odpowiedzi and wybor,
// calls a menu method, and compares the recorded questions and offered names with the files, the
// log, the clock and the countdown NiedawnoZapisano. Tests often set that countdown to zero
// beforehand, so that a later CzasPoZapisie can only come from the action under test.
class Menu : public Stanowisko {
 protected:
  TMenuSymulacji& M() {
    if (!stacja) {
      Utworz();
      // Messages queued during start-up are dropped, so a test can count exactly those its own
      // action adds.
      stacja->KolejkaKomunikatow.clear();
      TMenuSymulacji& m = *stacja->MenuSymulacji;
      m.Pytaj = [this](const TPytanie& p) {
        pytania.push_back(p.Tytul + ": " + p.Tekst);
        // With no reply scripted the answer is Anuluj, so an unexpected question stops the action,
        // and it still shows in pytania because it was recorded first.
        if (odpowiedzi.empty()) return TOdpowiedz::Anuluj;
        TOdpowiedz o = odpowiedzi.front();
        odpowiedzi.pop_front();
        return o;
      };
      m.WybierzPlikZapisu = [this](std::string& plik) { return Wybierz(oferowanyZapis, plik); };
      m.WybierzPlikOdczytu = [this](std::string& plik) { return Wybierz(oferowanyOdczyt, plik); };
    }
    return *stacja->MenuSymulacji;
  }
  // On entry plik holds the name the menu offers, which is recorded before the choice overwrites
  // it. A cancelled dialog leaves plik as it was.
  bool Wybierz(std::vector<std::string>& oferowane, std::string& plik) {
    oferowane.push_back(plik);
    if (!wybor) return false;
    plik = *wybor;
    return true;
  }
  std::string Plik(const std::string& nazwa) const { return (Katalog() / nazwa).string(); }
  // A file that cannot be opened reads as an empty string.
  static std::string Tresc(const std::string& plik) {
    std::ifstream f(plik, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  std::deque<TOdpowiedz> odpowiedzi;
  std::vector<std::string> pytania;
  std::optional<std::string> wybor;  // the dialogs' choice; none: cancelled
  // One entry for each dialog opened, cancelled ones included, so the size also counts the
  // dialogs.
  std::vector<std::string> oferowanyZapis, oferowanyOdczyt;
};

// These follow the "title: text" form that the Pytaj callback records. The save question has the
// same text on closing and on a start entry, so only the title tells the two apart.
const std::string PytanieZakonczenia = "Zakończenie: Na pewno chcesz zakończyć?";
const std::string PytanieZapisu = "Zapis stanu: Czy chcesz zapisać stan symulacji?";
const std::string PytanieNadpisania = "Zapis stanu: Wybrany plik istnieje, nadpisać?";
const std::string PytanieStartu = "Wybór godziny rozpoczęcia: Czy chcesz zapisać stan symulacji?";

TEST_F(Menu, SaveWithoutANameIsSaveAsThenWritesToTheSameName) {
  TMenuSymulacji& m = M();
  // Cancelled: nothing written, no name kept.
  EXPECT_FALSE(m.Zapiszstansymulacji1Click());
  EXPECT_EQ(oferowanyZapis, (std::vector<std::string>{""}));
  EXPECT_TRUE(m.PlikStanu.empty());

  stacja->NiedawnoZapisano = 0;
  wybor = Plik("zmiana");
  EXPECT_TRUE(m.Zapiszstansymulacji1Click());
  EXPECT_TRUE(fs::is_regular_file(Plik("zmiana.sav")));  // the extension added
  EXPECT_EQ(m.PlikStanu, Plik("zmiana.sav"));
  EXPECT_EQ(m.PlikOdczytu, Plik("zmiana.sav"));
  EXPECT_EQ(stacja->NiedawnoZapisano, CzasPoZapisie);

  // Next time no dialog and no question: the same file again.
  fs::remove(Plik("zmiana.sav"));
  stacja->NiedawnoZapisano = 0;
  EXPECT_TRUE(m.Zapiszstansymulacji1Click());
  // Still two: the cancelled dialog and the one that gave the name. This save opened none.
  EXPECT_EQ(oferowanyZapis.size(), 2u);
  EXPECT_TRUE(pytania.empty());
  EXPECT_TRUE(fs::is_regular_file(Plik("zmiana.sav")));
  EXPECT_EQ(stacja->NiedawnoZapisano, CzasPoZapisie);
}

TEST_F(Menu, SaveAsAddsTheExtensionOnlyWhenTheNameHoldsNone) {
  // The match ignores case and may fall anywhere in the name: "c.Sav.bak" stays as it is, while
  // "d.txt" holds no ".sav" and becomes "d.txt.sav".
  struct {
    const char* wpisana;
    const char* zapisana;
  } przypadki[] = {{"a", "a.sav"}, {"b.SAV", "b.SAV"}, {"c.Sav.bak", "c.Sav.bak"}, {"d.txt", "d.txt.sav"}};
  TMenuSymulacji& m = M();
  for (const auto& p : przypadki) {
    wybor = Plik(p.wpisana);
    EXPECT_TRUE(m.Zapiszstansymulacjijako1Click()) << p.wpisana;
    EXPECT_TRUE(fs::is_regular_file(Plik(p.zapisana))) << p.wpisana;
    EXPECT_EQ(m.PlikStanu, Plik(p.zapisana));
  }
  // Each dialog after the first offers the name last saved to.
  EXPECT_EQ(oferowanyZapis, (std::vector<std::string>{"", Plik("a.sav"), Plik("b.SAV"), Plik("c.Sav.bak")}));
}

TEST_F(Menu, OverwriteIsAskedAndCancelWritesNothing) {
  TMenuSymulacji& m = M();
  { std::ofstream(Plik("stary.sav")) << "stary"; }
  stacja->NiedawnoZapisano = 0;
  wybor = Plik("stary.sav");
  odpowiedzi = {TOdpowiedz::Anuluj};
  EXPECT_FALSE(m.Zapiszstansymulacjijako1Click());
  EXPECT_EQ(pytania, (std::vector<std::string>{PytanieNadpisania}));
  EXPECT_EQ(Tresc(Plik("stary.sav")), "stary");
  EXPECT_EQ(stacja->NiedawnoZapisano, 0);
  // The refused name is not taken for "Zapisz stan symulacji" either.
  EXPECT_TRUE(m.PlikStanu.empty());
  // The load name follows the choice made in the dialog even though the overwrite was refused.
  EXPECT_EQ(m.PlikOdczytu, Plik("stary.sav"));

  // wybor still names the same file, so the question comes again and this time is accepted.
  odpowiedzi = {TOdpowiedz::Ok};
  EXPECT_TRUE(m.Zapiszstansymulacjijako1Click());
  EXPECT_NE(Tresc(Plik("stary.sav")), "stary");
  EXPECT_EQ(stacja->NiedawnoZapisano, CzasPoZapisie);
}

TEST_F(Menu, AFailedSaveIsToldAndLeavesTheCountdown) {
  TMenuSymulacji& m = M();
  stacja->NiedawnoZapisano = 0;
  // The folder does not exist, so the dialog succeeds and it is the write that fails.
  wybor = Plik("brak/folderu/stan.sav");
  EXPECT_FALSE(m.Zapiszstansymulacjijako1Click());
  EXPECT_EQ(stacja->NiedawnoZapisano, 0);
  EXPECT_TRUE(m.PlikStanu.empty());
  ASSERT_EQ(stacja->KolejkaKomunikatow.size(), 1u);
  EXPECT_EQ(stacja->KolejkaKomunikatow[0].Tytul, "Błąd");
  EXPECT_FALSE(stacja->KolejkaKomunikatow[0].Tekst.empty());
}

TEST_F(Menu, LoadOfAMissingFileSaysSoAndChangesNothing) {
  TMenuSymulacji& m = M();
  EXPECT_FALSE(m.Wczytajstansymulacji1Click());  // cancelled
  EXPECT_TRUE(stacja->KolejkaKomunikatow.empty());
  wybor = Plik("nie_ma.sav");
  EXPECT_FALSE(m.Wczytajstansymulacji1Click());
  ASSERT_EQ(stacja->KolejkaKomunikatow.size(), 1u);
  EXPECT_EQ(stacja->KolejkaKomunikatow[0], (TKomunikat{"Błąd", "Nie znaleziono pliku."}));
  EXPECT_FALSE(WLogu("Wczytano stan symulacji"));
}

TEST_F(Menu, LoadReadsTheChosenFile) {
  TMenuSymulacji& m = M();
  wybor = Plik("zapis.sav");
  const double czas = stacja->SRK1->Czas();
  ASSERT_TRUE(m.Zapiszstansymulacjijako1Click());
  stacja->NiedawnoZapisano = 0;
  // Moves the clock away from the saved time, so the equality below holds only if the load
  // restored it.
  stacja->SRK1->UstawCzas(3.5);
  EXPECT_TRUE(m.Wczytajstansymulacji1Click());
  EXPECT_EQ(stacja->SRK1->Czas(), czas);
  // The open dialog starts at the name last saved to.
  EXPECT_EQ(oferowanyOdczyt, (std::vector<std::string>{Plik("zapis.sav")}));
  EXPECT_TRUE(WLogu("[APP] Wczytano stan symulacji " + Plik("zapis.sav")));
  EXPECT_EQ(stacja->NiedawnoZapisano, CzasPoZapisie);
}

// Within the minute after a save or a load a start entry loads at once; later it asks first.
TEST_F(Menu, StartEntryAsksToSaveOnlyWhenNothingWasSavedLately) {
  TMenuSymulacji& m = M();
  // With the countdown at zero the first entry would ask, get the default Anuluj and load nothing.
  ASSERT_GT(stacja->NiedawnoZapisano, 0);  // just started
  // Entries count from zero: 0 loads START1 and, below, 3 loads START4.
  m.Rozpocznijod(0);
  EXPECT_TRUE(pytania.empty());
  EXPECT_TRUE(WLogu("Wczytano stan symulacji START1"));
  EXPECT_NEAR(stacja->SRK1->Czas(), KodujCzas(6, 0, 0), 1e-6);  // Monday 06:00

  struct {
    std::deque<TOdpowiedz> odpowiedzi;
    std::optional<std::string> wybor;
    bool wczytano;
  } przypadki[] = {
      {{TOdpowiedz::Anuluj}, std::nullopt, false},
      {{TOdpowiedz::Nie}, std::nullopt, true},
      // "Tak", then the save dialog cancelled: the state the user wanted kept is not replaced.
      {{TOdpowiedz::Tak}, std::nullopt, false},
      {{TOdpowiedz::Tak}, Plik("przed_startem"), true},
  };
  for (size_t i = 0; i < std::size(przypadki); ++i) {
    // Every case needs a fresh start: a load sets the countdown again, which would suppress the
    // next question, and an old START4 line or a clock left at 5.75 (Saturday 18:00, in days from
    // Monday) would pass for a new load.
    stacja->NiedawnoZapisano = 0;
    stacja->LinieLogu.clear();
    stacja->SRK1->UstawCzas(0);
    pytania.clear();
    odpowiedzi = przypadki[i].odpowiedzi;
    wybor = przypadki[i].wybor;
    m.Rozpocznijod(3);
    EXPECT_EQ(pytania, (std::vector<std::string>{PytanieStartu})) << i;
    EXPECT_EQ(WLogu("Wczytano stan symulacji START4"), przypadki[i].wczytano) << i;
    // Saturday 18:00 once loaded.
    EXPECT_EQ(std::abs(stacja->SRK1->Czas() - (5 + KodujCzas(18, 0, 0))) < 1e-6, przypadki[i].wczytano) << i;
  }
  // Only the last case names this file, so "Tak" with a name chosen both saved and loaded.
  EXPECT_TRUE(fs::is_regular_file(Plik("przed_startem.sav")));
}

TEST_F(Menu, ClosingAsksTwiceAndStaysOpenUnlessTheAnswersLetItGo) {
  struct {
    std::deque<TOdpowiedz> odpowiedzi;
    std::optional<std::string> wybor;
    bool zamknij;
    // Questions expected: refusing the first one ends the closing before the save question.
    size_t pytan;
  } przypadki[] = {
      {{TOdpowiedz::Anuluj}, std::nullopt, false, 1},
      {{TOdpowiedz::Ok, TOdpowiedz::Anuluj}, std::nullopt, false, 2},
      {{TOdpowiedz::Ok, TOdpowiedz::Nie}, std::nullopt, true, 2},
      // "Tak" and the save dialog cancelled: the window stays, the state is not lost.
      {{TOdpowiedz::Ok, TOdpowiedz::Tak}, std::nullopt, false, 2},
      {{TOdpowiedz::Ok, TOdpowiedz::Tak}, Plik("koniec"), true, 2},
  };
  // The countdown is left running from the start here: unlike a start entry, closing asks about
  // saving even so.
  TMenuSymulacji& m = M();
  for (size_t i = 0; i < std::size(przypadki); ++i) {
    pytania.clear();
    odpowiedzi = przypadki[i].odpowiedzi;
    wybor = przypadki[i].wybor;
    EXPECT_EQ(m.FormClose(), przypadki[i].zamknij) << i;
    // Must stop the test on a mismatch, because the lines below index into pytania.
    ASSERT_EQ(pytania.size(), przypadki[i].pytan) << i;
    EXPECT_EQ(pytania[0], PytanieZakonczenia);
    if (pytania.size() > 1) {
      EXPECT_EQ(pytania[1], PytanieZapisu);
    }
  }
  EXPECT_TRUE(fs::is_regular_file(Plik("koniec.sav")));
}

}  // namespace
}  // namespace lumo
