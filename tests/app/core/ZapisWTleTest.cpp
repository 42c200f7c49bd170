// The autosave written beside the main procedure: one write at a time, the buffer handed back,
// its failure told in a tick after it happened and never inside the tick that handed it over,
// and a write still running finished before the host or the writer goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

#include "Stanowisko.h"
#include "app/core/Autozapis.h"
#include "app/core/MenuSymulacji.h"
#include "app/core/ZapisWTle.h"
#include "engine/TSRK.h"
#include "platform/Czas.h"
#include "platform/Pliki.h"

namespace lumo {
namespace {

std::vector<uint8_t> Bajty(const fs::path& p) { return CzytajPlik(p.string()).value_or(std::vector<uint8_t>{}); }

std::vector<uint8_t> Wzor(size_t n, uint8_t ziarno) {
  std::vector<uint8_t> w(n);
  for (size_t i = 0; i < n; ++i) w[i] = static_cast<uint8_t>(i * 31 + ziarno);
  return w;
}

class ZapisWTleTest : public Stanowisko {};

// The writer alone: a second file is never started beside one whose outcome is not collected;
// the outcome gives back the very buffer; a writer that goes finishes its file first.
TEST_F(ZapisWTleTest, OneFileAtATimeItsBufferBackAndAFileStillWrittenIsFinished) {
  const fs::path a = Katalog() / "a.sav", b = Katalog() / "b.sav", c = Katalog() / "c.sav";
  const std::vector<uint8_t> da = Wzor(3 << 20, 1), db = Wzor(1000, 2), dc = Wzor(8 << 20, 3);
  {
    TZapisWTle z;
    EXPECT_FALSE(z.Zajety());
    EXPECT_FALSE(z.Czekaj().has_value());  // nothing handed over
    std::vector<uint8_t> bufor = da;
    const uint8_t* miejsce = bufor.data();
    z.Zlec(a.string(), std::move(bufor));
    EXPECT_TRUE(z.Zajety());
    EXPECT_THROW(z.Zlec(b.string(), db), std::logic_error);
    std::optional<TZapisWTle::TWynik> w = z.Czekaj();
    ASSERT_TRUE(w.has_value());
    EXPECT_TRUE(w->Wynik);
    EXPECT_EQ(w->Plik, a.string());
    EXPECT_EQ(w->Dane.data(), miejsce);  // the same room, for the next save to reuse
    EXPECT_FALSE(z.Zajety());
    EXPECT_FALSE(z.Odbierz().has_value());  // handed out once
    EXPECT_EQ(Bajty(a), da);
    EXPECT_FALSE(fs::exists(b));

    z.Zlec(b.string(), db);
    // Polled as the tick polls it: nothing until the write is over, then its outcome once.
    std::optional<TZapisWTle::TWynik> odebrany;
    for (int i = 0; i < 5000 && !odebrany; ++i) {
      odebrany = z.Odbierz();
      if (!odebrany) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(odebrany.has_value());
    EXPECT_TRUE(odebrany->Wynik);
    EXPECT_EQ(Bajty(b), db);

    z.Zlec(c.string(), dc);
  }
  EXPECT_EQ(Bajty(c), dc);
}

TEST_F(ZapisWTleTest, AFailedWriteGivesItsReasonAndTheBufferBack) {
  fs::create_directories(Katalog() / "katalog.sav");  // a folder in the file's place
  TZapisWTle z;
  z.Zlec((Katalog() / "katalog.sav").string(), Wzor(100, 4));
  const std::optional<TZapisWTle::TWynik> w = z.Czekaj();
  ASSERT_TRUE(w.has_value());
  EXPECT_FALSE(w->Wynik);
  EXPECT_EQ(w->Wynik.Blad, TBladZapisu::Inny);
  EXPECT_EQ(w->Dane, Wzor(100, 4));
  EXPECT_TRUE(fs::is_directory(Katalog() / "katalog.sav"));
}

// A buffer handed over nearly full comes back with a larger one beside it, zeroed by the writer,
// for the next save to grow into without fresh memory in the tick; one with room to spare comes
// back alone. Either way the file is the bytes handed over.
TEST_F(ZapisWTleTest, ABufferNearlyFullComesBackWithALargerOneReady) {
  struct {
    size_t bajtow, miejsca;
    bool zapas;
  } const przypadki[] = {{300000, 300000, true}, {300000, 420000, true}, {300000, 460000, false}};
  for (const auto& p : przypadki) {
    TZapisWTle z;
    const std::vector<uint8_t> wzor = Wzor(p.bajtow, 5);
    std::vector<uint8_t> bufor;
    bufor.reserve(p.miejsca);
    bufor.assign(wzor.begin(), wzor.end());
    ASSERT_GE(bufor.capacity(), p.miejsca);
    const fs::path plik = Katalog() / "zapas.sav";
    z.Zlec(plik.string(), std::move(bufor));
    const std::optional<TZapisWTle::TWynik> w = z.Czekaj();
    ASSERT_TRUE(w.has_value());
    EXPECT_TRUE(w->Wynik);
    EXPECT_EQ(Bajty(plik), wzor);
    EXPECT_EQ(w->Dane, wzor);
    EXPECT_EQ(!w->Zapas.empty(), p.zapas) << p.miejsca;
    if (p.zapas) {
      EXPECT_GE(w->Zapas.size(), p.bajtow * 3 / 2) << p.miejsca;
    }
  }
}

// The host at x100 with an autosave every minute; the clock stands just before 00:01.
class AutozapisWTle : public Stanowisko {
 protected:
  TStacja& DoAutozapisu() {
    Ustawienia("[Ustawienia]\r\nZapisujCo=1\r\n");
    TStacja& s = Utworz();
    s.KolejkaKomunikatow.clear();
    s.TrackBar1.UstawPozycje(9);
    while (s.SRK1->Czas() < KodujCzas(0, 0, 59)) Tick();
    return s;
  }
  // Ticks until the autosave's minute changes; false when it does not within a simulated hour.
  bool DoNastepnegoAutozapisu() {
    const int32_t minuta = stacja->MinutaAutozapisu;
    for (int i = 0; i < 360000 && stacja->MinutaAutozapisu == minuta; ++i) Tick();
    return stacja->MinutaAutozapisu != minuta;
  }
  fs::path Autozapis(const char* nazwa) const { return Katalog() / "autozapis" / nazwa; }
};

// A disk that stops answering: each write is held until the test lets the writes through (a
// minute at most, so code that waits for it cannot hang the run), and the files handed to it are
// kept in order.
class TDyskWstrzymany {
 public:
  TZapisWTle::TZapisujacy Zapisujacy() {
    return [this](const std::string& plik, const std::vector<uint8_t>& dane) {
      {
        std::unique_lock<std::mutex> l(m_);
        pliki_.push_back(plik);
        cv_.notify_all();
        cv_.wait_for(l, std::chrono::minutes(1), [this] { return puszczony_; });
      }
      const TWynikZapisu w = ZapiszPlik(plik, dane);
      std::lock_guard<std::mutex> l(m_);
      ++zapisanych_;
      cv_.notify_all();
      return w;
    };
  }
  // Every write from now on goes through.
  void Pusc() {
    std::lock_guard<std::mutex> l(m_);
    puszczony_ = true;
    cv_.notify_all();
  }
  // Wait (a minute at most) until `n` writes have begun, or have ended; true when they have.
  bool Rozpoczete(size_t n) {
    std::unique_lock<std::mutex> l(m_);
    return cv_.wait_for(l, std::chrono::minutes(1), [&] { return pliki_.size() >= n; });
  }
  bool Zapisane(size_t n) {
    std::unique_lock<std::mutex> l(m_);
    return cv_.wait_for(l, std::chrono::minutes(1), [&] { return zapisanych_ >= n; });
  }
  std::vector<std::string> Pliki() {
    std::lock_guard<std::mutex> l(m_);
    return pliki_;
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool puszczony_ = false;
  std::vector<std::string> pliki_;
  size_t zapisanych_ = 0;
};

// Runs `f` on a thread of the test's own and says whether it came back within 20 s; one that
// did not is let through the disk and waited for, so the test goes on to report it.
bool WrocilWCzasie(TDyskWstrzymany& dysk, const std::function<void()>& f) {
  std::future<void> w = std::async(std::launch::async, f);
  const bool wrocil = w.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  if (!wrocil) dysk.Pusc();
  w.get();
  return wrocil;
}

size_t LiniiLogu(const TStacja& s, const std::string& fragment) {
  return std::count_if(s.LinieLogu.begin(), s.LinieLogu.end(),
                       [&](const std::string& l) { return l.find(fragment) != std::string::npos; });
}

constexpr const char* Odlozony = "[APP] Autozapis odłożony";

// An autosave that cannot be written is told in a later tick, once, as a synchronous one was:
// logged, one message "Autozapis" with what stood in the way, the simulation running on.
TEST_F(AutozapisWTle, AFailureIsToldInALaterTickNotInTheOneThatSaved) {
  TStacja& s = DoAutozapisu();
  fs::create_directories(Autozapis("stan0001.sav"));
  ASSERT_TRUE(DoNastepnegoAutozapisu());
  // The tick that handed the file over has not heard of its failure.
  EXPECT_TRUE(s.KolejkaKomunikatow.empty());
  EXPECT_FALSE(WLogu("[ERR]"));
  int tikow = 0;
  while (s.KolejkaKomunikatow.empty() && tikow < 10000) {
    std::this_thread::sleep_for(std::chrono::microseconds(100));
    Tick();
    ++tikow;
  }
  EXPECT_GT(tikow, 0);
  ASSERT_EQ(s.KolejkaKomunikatow.size(), 1u);
  EXPECT_EQ(s.KolejkaKomunikatow[0].Tytul, "Autozapis");
  EXPECT_EQ(s.KolejkaKomunikatow[0].Tekst, "Nie można zapisać stanu symulacji do pliku „" +
                                                Autozapis("stan0001.sav").string() + "”. Symulacja działa dalej.");
  EXPECT_TRUE(WLogu("[ERR] Nie można zapisać stanu symulacji do pliku"));
  EXPECT_FALSE(s.SRK1->PetlaZablokowana());
  // The next autosave works and is written whole; the user was told once.
  while (s.MinutaAutozapisu < 2 && !s.SRK1->PetlaZablokowana()) Tick();
  s.DokonczZapis();
  ASSERT_TRUE(fs::exists(Autozapis("stan0002.sav")));
  EXPECT_EQ(s.KolejkaKomunikatow.size(), 1u);
  EXPECT_FALSE(s.ZapisSamoczynnyZawiodl);
}

// Autosaves one after another, each handed over while the one before may still be written, and
// the menu's save right after one: no two writes overlap, so every file is whole and loads.
TEST_F(AutozapisWTle, SavesInQuickSuccessionAreEachWrittenWhole) {
  TStacja& s = DoAutozapisu();
  const char* nazwy[] = {"stan0001.sav", "stan0002.sav", "stan0003.sav", "stan0004.sav"};
  for (size_t i = 0; i < std::size(nazwy); ++i) ASSERT_TRUE(DoNastepnegoAutozapisu());
  // The menu's save waits for the autosave still being written.
  const fs::path menu = Katalog() / "menu.sav";
  s.ZapiszStanSymulacji(menu.string());
  EXPECT_FALSE(s.ZapisWToku());
  EXPECT_EQ(Bajty(menu), s.ZapiszStan());
  for (const char* n : nazwy) {
    ASSERT_TRUE(s.WczytajStanSymulacji(Autozapis(n).string(), true)) << n << ": " << s.BladWczytania;
    EXPECT_EQ(CzasKrotki(s.SRK1->Czas()), std::string("00:0") + n[7]);
  }
  EXPECT_TRUE(s.KolejkaKomunikatow.empty());
  // Nothing of the writes is left beside the files.
  size_t plikow = 0;
  for (const auto& e : fs::directory_iterator(Katalog() / "autozapis")) plikow += e.is_regular_file();
  EXPECT_EQ(plikow, std::size(nazwy));
}

// The autosave folder is made once, by the first autosave; one removed later is made again by
// the writer, and one that can no longer be made (a file in its place) is told in a later tick
// as at the first autosave: logged, a message, and the autosave switched off.
TEST_F(AutozapisWTle, AFolderRemovedAfterTheFirstAutosaveIsMadeAgainOrTheAutosaveSwitchedOff) {
  for (const bool plikWMiejscu : {false, true}) {
    TStacja& s = DoAutozapisu();
    int wylaczono = 0;
    s.OnWylaczonoAutozapis = [&] { ++wylaczono; };
    ASSERT_TRUE(DoNastepnegoAutozapisu());
    s.DokonczZapis();
    ASSERT_TRUE(fs::exists(Autozapis("stan0001.sav")));
    fs::remove_all(Katalog() / "autozapis");
    if (plikWMiejscu) std::ofstream(Katalog() / "autozapis") << "x";
    ASSERT_TRUE(DoNastepnegoAutozapisu());
    s.DokonczZapis();
    EXPECT_EQ(fs::exists(Autozapis("stan0002.sav")), !plikWMiejscu) << plikWMiejscu;
    EXPECT_EQ(WLogu("[ERR] Nie można utworzyć katalogu autozapis."), plikWMiejscu);
    EXPECT_EQ(s.Ustawienia.ZapisujCo, plikWMiejscu ? 0 : 1);
    EXPECT_EQ(wylaczono, plikWMiejscu ? 1 : 0);
    ASSERT_EQ(s.KolejkaKomunikatow.size(), plikWMiejscu ? 1u : 0u);
    if (plikWMiejscu) {
      EXPECT_EQ(s.KolejkaKomunikatow[0].Tytul, "Autozapis");
    }
    EXPECT_FALSE(s.SRK1->PetlaZablokowana());
    fs::remove_all(Katalog() / "autozapis");
  }
}

// The same on a disk that stops answering, a fresh one for each host.
class AutozapisNaWstrzymanymDysku : public AutozapisWTle {
 protected:
  TDyskWstrzymany& Wstrzymaj() {
    stacja.reset();  // the host goes before the disk it writes to
    czasDlaDysku = false;
    dysk_.emplace();
    zapisWTle = dysk_->Zapisujacy();
    return *dysk_;
  }
  // What the user of `s` sees from now on, in order: the hourglass and the cursor, what a save
  // waits for (once, however often it is said again) and the end of that message. The disk takes
  // the held file as soon as the user has been told.
  const std::vector<std::string>& Sledz(TStacja& s, TDyskWstrzymany& dysk) {
    widzial_.clear();
    s.OnKlepsydra = [this](bool zajety) { widzial_.push_back(zajety ? "klepsydra" : "kursor"); };
    s.OnCzekanieNaZapis = [this, &dysk](const TKomunikat* k, bool koniec) {
      if (koniec) widzial_.push_back("koniec");
      if (!k) return;
      const std::string tekst = k->Tytul + ": " + k->Tekst;
      if (widzial_.empty() || widzial_.back() != tekst) widzial_.push_back(tekst);
      dysk.Pusc();
    };
    return widzial_;
  }

 private:
  std::optional<TDyskWstrzymany> dysk_;  // outlives the host, which goes in TearDown
  std::vector<std::string> widzial_;     // as long as the host, whose handlers write it
};

// The disk stops answering while the 00:01 autosave is written: the ticks go on at once, the
// autosaves due at 00:02, 00:03 and 00:04 are put off, said once in the log, and the state is
// written as soon as the disk has taken the first file; the one after is made when due, and
// every file is whole.
TEST_F(AutozapisNaWstrzymanymDysku, AHeldWriteNeverHoldsTheTickAndTheAutosavesDueMeanwhileWaitForItsEnd) {
  TDyskWstrzymany& dysk = Wstrzymaj();
  TStacja& s = DoAutozapisu();
  ASSERT_TRUE(DoNastepnegoAutozapisu());
  ASSERT_TRUE(dysk.Rozpoczete(1));
  ASSERT_TRUE(WrocilWCzasie(dysk, [&] {
    while (s.SRK1->Czas() < KodujCzas(0, 4, 10)) Tick();
  })) << "a tick waited for the held write";
  EXPECT_EQ(dysk.Pliki().size(), 1u);
  EXPECT_EQ(LiniiLogu(s, Odlozony), 1u);
  dysk.Pusc();
  ASSERT_TRUE(dysk.Zapisane(1));
  for (int i = 0; i < 100 && dysk.Pliki().size() < 2; ++i) {
    Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(dysk.Pliki().size(), 2u);
  EXPECT_EQ(dysk.Pliki()[1], Autozapis("stan0004.sav").string());
  s.DokonczZapis();  // the disk is given its time before the next minute, as at x100
  ASSERT_TRUE(DoNastepnegoAutozapisu());
  s.DokonczZapis();
  EXPECT_EQ(dysk.Pliki().back(), Autozapis("stan0005.sav").string());
  EXPECT_EQ(dysk.Pliki().size(), 3u);
  EXPECT_EQ(LiniiLogu(s, Odlozony), 1u);
  EXPECT_TRUE(s.KolejkaKomunikatow.empty());
  for (const char* n : {"stan0001.sav", "stan0004.sav", "stan0005.sav"}) {
    ASSERT_TRUE(s.WczytajStanSymulacji(Autozapis(n).string(), true)) << n << ": " << s.BladWczytania;
    EXPECT_EQ(CzasKrotki(s.SRK1->Czas()), std::string("00:0") + n[7]);
  }
}

// A save from the menu, and the window's closing, that must wait for an autosave the disk holds:
// the hourglass at once, after a few seconds the user told what it waits for; once the disk takes
// the file the message goes, and the menu's file is the state whole.
TEST_F(AutozapisNaWstrzymanymDysku, ASaveThatWaitsForAHeldAutosaveShowsTheHourglassAndThenSaysWhatItWaitsFor) {
  for (const bool menu : {true, false}) {
    TDyskWstrzymany& dysk = Wstrzymaj();
    TStacja& s = DoAutozapisu();
    ASSERT_TRUE(DoNastepnegoAutozapisu());
    ASSERT_TRUE(dysk.Rozpoczete(1));
    const std::vector<std::string>& widzial = Sledz(s, dysk);
    const fs::path plik = Katalog() / "menu.sav";
    s.MenuSymulacji->PlikStanu = plik.string();
    ASSERT_TRUE(WrocilWCzasie(dysk, [&] {
      if (menu)
        s.MenuSymulacji->Zapiszstansymulacji1Click();
      else
        s.DokonczZapis();
    })) << menu;
    std::vector<std::string> oczekiwane = {
        "klepsydra",
        "Autozapis: Autozapis do pliku „" + Autozapis("stan0001.sav").string() +
            "” jeszcze trwa: dysk od kilku sekund nie przyjmuje danych. Program czeka, aż zapis się zakończy.",
        "koniec", "kursor"};
    if (menu) oczekiwane.insert(oczekiwane.end(), {"klepsydra", "kursor"});
    EXPECT_EQ(widzial, oczekiwane) << menu;
    EXPECT_FALSE(s.ZapisWToku());
    EXPECT_EQ(fs::exists(plik), menu);
    if (menu) {
      EXPECT_EQ(Bajty(plik), s.ZapiszStan());
    }
    EXPECT_TRUE(s.KolejkaKomunikatow.empty());
    ASSERT_TRUE(s.WczytajStanSymulacji(Autozapis("stan0001.sav").string(), true)) << s.BladWczytania;
    fs::remove_all(Katalog() / "autozapis");
    fs::remove(plik);
  }
}

// A save of the program's own that the disk is slow to take, with no autosave about: the save
// from the menu and "error.sav" after a window's handler failed. Each shows the hourglass at once
// and after a few seconds says which file it waits for; once the disk takes it the message goes
// and the save ends as it did before (the menu's file the state whole, the failure's report
// saying "error.sav" was written).
TEST_F(AutozapisNaWstrzymanymDysku, ASaveTheDiskIsSlowToTakeSaysWhatItWaitsFor) {
  for (const bool menu : {true, false}) {
    TDyskWstrzymany& dysk = Wstrzymaj();
    TStacja& s = Utworz();
    s.KolejkaKomunikatow.clear();
    ASSERT_FALSE(s.ZapisWToku());
    const std::vector<std::string>& widzial = Sledz(s, dysk);
    const fs::path plik = Katalog() / (menu ? "menu.sav" : "error.sav");
    s.MenuSymulacji->PlikStanu = (Katalog() / "menu.sav").string();
    bool zapisano = false;
    ASSERT_TRUE(WrocilWCzasie(dysk, [&] {
      if (menu)
        zapisano = s.MenuSymulacji->Zapiszstansymulacji1Click();
      else
        s.AwariaZdarzenia(nullptr);
    })) << menu;
    const std::vector<std::string> oczekiwane = {
        "klepsydra",
        "Zapis stanu: Zapis stanu do pliku „" + plik.string() +
            "” jeszcze trwa: dysk od kilku sekund nie przyjmuje danych. Program czeka, aż zapis się zakończy.",
        "koniec", "kursor"};
    EXPECT_EQ(widzial, oczekiwane) << menu;
    EXPECT_EQ(dysk.Pliki(), std::vector<std::string>{plik.string()});
    ASSERT_TRUE(fs::exists(plik)) << menu;
    if (menu) {
      EXPECT_TRUE(zapisano);
      EXPECT_EQ(Bajty(plik), s.ZapiszStan());
      EXPECT_TRUE(s.KolejkaKomunikatow.empty());
    } else {
      ASSERT_EQ(s.KolejkaKomunikatow.size(), 1u);
      EXPECT_NE(s.KolejkaKomunikatow[0].Tekst.find(" Zapisano stan do pliku \"" + plik.string() + "\"."),
                std::string::npos)
          << s.KolejkaKomunikatow[0].Tekst;
    }
    fs::remove(plik);
  }
}

// The program closes right after an autosave was handed over: the host's end waits for it.
TEST_F(AutozapisWTle, AnAutosaveStillBeingWrittenIsFinishedWhenTheHostGoes) {
  DoAutozapisu();
  ASSERT_TRUE(DoNastepnegoAutozapisu());
  stacja.reset();
  Utworz();
  ASSERT_TRUE(stacja->WczytajStanSymulacji(Autozapis("stan0001.sav").string(), true)) << stacja->BladWczytania;
  EXPECT_EQ(CzasKrotki(stacja->SRK1->Czas()), "00:01");
}

}  // namespace
}  // namespace lumo
