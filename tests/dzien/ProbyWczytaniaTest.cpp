// The load check: its map of a save, its cases, what it sets aside, and a slice of its run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/core/StanSymulacji.h"
#include "app/core/TStacja.h"
#include "comms/ObslugaPosterunkow.h"
#include "dyspozytor/NastawniaProby.h"
#include "dyspozytor/ProbyWczytania.h"
#include "engine/TSRK.h"
#include "interlocking/TablicePrzebiegow.h"
#include "posts/TBLC.h"

namespace lumo {
namespace {

// Puts light engine L9 on the track that crosses the road midway between the keeper's four
// barriers; false when no track passes there.
bool PostawNaPrzejezdzieDroznika(TSRK& e) {
  const TPrzejazdPilnowany p = PrzejazdyPilnowane(e)[0];
  const float x = p.X, y = p.Y;
  for (size_t t = 0; t < e.FTory.size(); ++t) {
    const TOdcinek& o = e.FTory[t];
    const float dx = o.X3 - o.X0, dy = o.Y3 - o.Y0, d2 = dx * dx + dy * dy;
    if (d2 <= 0) continue;
    const float u = ((x - o.X0) * dx + (y - o.Y0) * dy) / d2;
    if (u <= 0.05f || u >= 0.95f || std::hypot(o.X0 + u * dx - x, o.Y0 + u * dy - y) > 3.0f) continue;
    if (e.DodajSklad("L9", "SM42-111,4,1", "", "", static_cast<int32_t>(t), u * o.Dlugosc, false, false, false, 0.0f,
                     0.0f, -1) >= 0)
      return true;
  }
  return false;
}

class ProbyWczytaniaTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    katalog_ = std::filesystem::temp_directory_path() / ("lumo_test_proby_wczytania_" + std::to_string(::getpid()));
    proby_ = std::make_unique<TProbyWczytania>(LUMO_DATA_DIR, BazyProb(LUMO_DATA_DIR, katalog_ / "bazy", false), katalog_);
  }
  static void TearDownTestSuite() {
    proby_.reset();
    std::filesystem::remove_all(katalog_);
  }
  static int Baza(const std::string& nazwa) {
    for (size_t b = 0; b < proby_->Bazy().size(); ++b)
      if (proby_->Bazy()[b].Nazwa == nazwa) return static_cast<int>(b);
    ADD_FAILURE() << "brak bazy " << nazwa;
    return 0;
  }
  // The field of that name in the base, with its bytes.
  static const TMapaStanu::TPole* Pole(int baza, const std::string& nazwa) {
    for (const TMapaStanu::TPole& f : proby_->Mapa(baza).Pola)
      if (f.Nazwa == nazwa) return &f;
    ADD_FAILURE() << "brak pola " << nazwa;
    return nullptr;
  }
  template <class T>
  static T Wartosc(int baza, const TMapaStanu::TPole* f) {
    T v{};
    if (f && f->Rozmiar == sizeof(T)) std::memcpy(&v, proby_->Bazy()[static_cast<size_t>(baza)].Plik.data() + f->Od, sizeof(T));
    return v;
  }
  static std::filesystem::path katalog_;
  static std::unique_ptr<TProbyWczytania> proby_;
};
std::filesystem::path ProbyWczytaniaTest::katalog_;
std::unique_ptr<TProbyWczytania> ProbyWczytaniaTest::proby_;

TEST_F(ProbyWczytaniaTest, MapLaysEveryFieldOfASaveOnceAndNamesWhatTheStationHolds) {
  for (size_t b = 0; b < proby_->Bazy().size(); ++b) {
    SCOPED_TRACE(proby_->Bazy()[b].Nazwa);
    const std::vector<uint8_t>& plik = proby_->Bazy()[b].Plik;
    const TMapaStanu& m = proby_->Mapa(static_cast<int>(b));
    // The fields follow one another with nothing between them but the engine's table lengths at
    // its block's head; the magic string stands before the first and after the last.
    const size_t znacznik = 4 + ZnacznikStanu.size();
    ASSERT_FALSE(m.Pola.empty());
    EXPECT_EQ(m.Pola.front().Od, znacznik + 16 * 4);
    size_t przerwy = 0;
    for (size_t i = 0; i + 1 < m.Pola.size(); ++i) {
      ASSERT_LE(m.Pola[i].Od + m.Pola[i].Rozmiar, m.Pola[i + 1].Od) << m.Pola[i].Nazwa;
      przerwy += m.Pola[i + 1].Od - (m.Pola[i].Od + m.Pola[i].Rozmiar);
    }
    EXPECT_EQ(przerwy, 0u);
    EXPECT_EQ(m.Pola.back().Od + m.Pola.back().Rozmiar + znacznik, plik.size());
    // Every number within its reader's bounds, every flag 0 or 1.
    for (const TMapaStanu::TPole& f : m.Pola) {
      if (f.Rodzaj == IMapaPol::TRodzaj::Flaga) {
        EXPECT_LE(plik[f.Od], 1) << f.Nazwa;
      }
      if (f.Ograniczona && f.Calkowita && f.Rozmiar == 4) {
        int32_t v;
        std::memcpy(&v, plik.data() + f.Od, 4);
        EXPECT_TRUE(v >= f.Min && v <= f.Max) << f.Nazwa << " = " << v;
      }
    }
    // A list's count is its records', which lie between the count and its end.
    for (const TMapaStanu::TLista& l : m.Listy) {
      int32_t n;
      std::memcpy(&n, plik.data() + l.Licznik, 4);
      EXPECT_EQ(static_cast<size_t>(n), l.Rekordy.size());
      size_t od = l.Licznik + 4;
      for (size_t r : l.Rekordy) {
        EXPECT_GE(r, od);
        od = r;
      }
      EXPECT_GE(l.Koniec, od);
    }
  }
  // The names lead to what the station held when it was saved.
  const int przejazd = Baza("przejazd"), sz = Baza("sz"), start = Baza("start");
  EXPECT_EQ(Wartosc<uint8_t>(przejazd, Pole(przejazd, "USRK Zaleznosci.FlagiPrzebiegow[W][Ustawiony]")), 1);
  EXPECT_EQ(Wartosc<uint8_t>(start, Pole(start, "USRK Zaleznosci.FlagiPrzebiegow[W][Ustawiony]")), 0);
  EXPECT_EQ(Wartosc<float>(przejazd, Pole(przejazd, "TSRK FRogatki[2](SKP-1).Polozenie")), 1.0f);
  EXPECT_EQ(Wartosc<float>(start, Pole(start, "TSRK FRogatki[2](SKP-1).Polozenie")), 0.0f);
  const int32_t czas = Wartosc<int32_t>(sz, Pole(sz, "USRK Zaleznosci.CzasySz[G]"));
  EXPECT_GT(czas, 0);
  EXPECT_LE(czas, 90000);
  EXPECT_EQ(Wartosc<int32_t>(start, Pole(start, "USRK Zaleznosci.CzasySz[G]")), 0);
}

TEST_F(ProbyWczytaniaTest, CaseAndItsOutcomeFollowFromSeedAndNumber) {
  for (uint64_t n : {0, 1, 2, 3, 4, 5, 6, 7}) {
    const TPrzypadekProby a = proby_->Przypadek(7, n), b = proby_->Przypadek(7, n);
    EXPECT_EQ(a.Plik, b.Plik);
    EXPECT_EQ(a.Opis, b.Opis);
    EXPECT_FALSE(a.Opis.empty());
    EXPECT_NE(a.Plik, proby_->Bazy()[static_cast<size_t>(a.Baza)].Plik) << a.Opis;
    EXPECT_NE(a.Plik, proby_->Przypadek(8, n).Plik);
  }
  // The base with the route over the crossing sends a light engine at its signal.
  const TPrzypadekProby p = proby_->Przypadek(7, static_cast<uint64_t>(Baza("przejazd")));
  const TWynikProby a = proby_->Sprawdz(p, 7), b = proby_->Sprawdz(p, 7);
  EXPECT_EQ(a.Stan, TWynikProby::TStan::Przyjety) << a.Powod;
  EXPECT_GT(a.Lokomotywy, 0);
  EXPECT_EQ(a.Stan, b.Stan);
  EXPECT_EQ(a.Powod, b.Powod);
  EXPECT_EQ(a.Ustalenia, b.Ustalenia);
  EXPECT_EQ(a.Lokomotywy, b.Lokomotywy);
}

TEST_F(ProbyWczytaniaTest, DamagedFileIsRefusedAndATrainOnTheOpenCrossingSetAside) {
  // A flag the reader takes only as 0 or 1.
  const int start = Baza("start");
  TPrzypadekProby zly;
  zly.Plik = proby_->Bazy()[static_cast<size_t>(start)].Plik;
  const TMapaStanu::TPole* f = Pole(start, "USRK Zaleznosci.FlagiPrzebiegow[W][Ustawiony]");
  ASSERT_NE(f, nullptr);
  zly.Plik[f->Od] = 2;
  const TWynikProby odrzucony = proby_->Sprawdz(zly, 1);
  EXPECT_EQ(odrzucony.Stan, TWynikProby::TStan::Odrzucony);
  EXPECT_NE(odrzucony.Powod.find("USRK"), std::string::npos) << odrzucony.Powod;

  // A light engine standing on the keeper's crossing, its barriers up, is the file's doing.
  TPrzypadekProby naPrzejezdzie;
  {
    TNastawniaProby n(LUMO_DATA_DIR, 1);
    ASSERT_TRUE(PostawNaPrzejezdzieDroznika(n.E()));
    naPrzejezdzie.Plik = n.S().ZapiszStan();
  }
  const TWynikProby odlozony = proby_->Sprawdz(naPrzejezdzie, 1);
  EXPECT_EQ(odlozony.Stan, TWynikProby::TStan::Odlozony);
  EXPECT_NE(odlozony.Powod.find("L9 na otwartym przejeździe dróżnika"), std::string::npos) << odlozony.Powod;

  // The engine running at the crossing whose barriers the keeper holds down is no premise.
  TPrzypadekProby odwolanie;
  odwolanie.Plik = proby_->Bazy()[static_cast<size_t>(Baza("odwolanie"))].Plik;
  const TWynikProby przyjety = proby_->Sprawdz(odwolanie, 1);
  EXPECT_EQ(przyjety.Stan, TWynikProby::TStan::Przyjety) << przyjety.Powod;
  EXPECT_TRUE(przyjety.Ustalenia.empty()) << przyjety.Ustalenia.front();
}

// Testowo Zachodnie's track 2 lights signal K's substitute signal and keeps it lit for good,
// whatever the signal shows: a save made after that loads with it lit, as the program itself
// leaves it, and the check does not count it.
TEST_F(ProbyWczytaniaTest, SignalKLitForGoodByItsNeighbourIsNoFinding) {
  TPrzypadekProby p;
  {
    TNastawniaProby n(LUMO_DATA_DIR, 1);
    n.S().ObslugaPosterunkow->SemWj(TPosterunek::TestowoZ, 2, "", true);
    n.Czekaj(1000);
    const auto& k = n.E().FSygnalySw[static_cast<size_t>(SygnalZezwoleniaPosterunku)].KodyLamp;
    ASSERT_NE(std::find(k.begin(), k.end(), uint8_t{9}), k.end());
    p.Plik = n.S().ZapiszStan();
  }
  const TWynikProby w = proby_->Sprawdz(p, 1);
  EXPECT_EQ(w.Stan, TWynikProby::TStan::Przyjety) << w.Powod;
  EXPECT_TRUE(w.Ustalenia.empty()) << w.Ustalenia.front();
}

// The watch beside the monitor sees what it is there for in a running station, whatever a load
// does: a train on the keeper's road with the barriers up, a signal's proceed lamp its command
// does not ask for, a line block that lets trains out at both its ends.
TEST(StrazProby, SeesATrainOnTheOpenRoadALampAgainstItsCommandAndABlockOpenAtBothEnds) {
  TNastawniaProby n(LUMO_DATA_DIR, 1);
  TSRK& e = n.E();
  TStrazProby straz(n.S());
  TWynikProby w;
  auto czekaj = [&](int ms) {
    for (int t = 0; t < ms; t += 10) {
      n.Tik();
      straz.Krok(10, w);
    }
  };
  czekaj(1000);
  ASSERT_TRUE(w.Ustalenia.empty()) << w.Ustalenia.front();

  // A light engine standing on the road between the keeper's barriers, which are up.
  ASSERT_TRUE(PostawNaPrzejezdzieDroznika(e));
  // D3 at stop shows green where its red was; the line block to Testowo Wschodnie has the
  // permission at both its ends.
  TSygnalSw& d3 = e.FSygnalySw[static_cast<size_t>(tablice::Trasy[static_cast<size_t>(tablice::Trasa("D3"))].Sygnal)];
  const auto czerwona = std::find(d3.KodyLamp.begin(), d3.KodyLamp.end(), uint8_t{1});
  ASSERT_NE(czerwona, d3.KodyLamp.end());
  *czerwona = 3;
  TBLC& blc = *n.S().BLC1W;
  blc.Po[1] = blc.Po[2] = blc.Poz[1] = blc.Poz[2] = 1.0f;
  blc.Pwl[1] = blc.Pwl[2] = 0;
  czekaj(200);
  // The train at once; the lamp and the block once they have stood longer than a command takes.
  ASSERT_EQ(w.Ustalenia.size(), 1u);
  EXPECT_EQ(w.Ustalenia[0], "pociąg L9 na przejeździe dróżnika przy otwartym przejeździe");
  czekaj(1000);
  const std::vector<std::string> oczekiwane = {"pociąg L9 na przejeździe dróżnika przy otwartym przejeździe",
                                               "semafor D3: światło zezwalające wbrew poleceniu",
                                               "blokada BLC1W zezwala na wyjazd z obu końców"};
  EXPECT_EQ(w.Ustalenia, oczekiwane);
  EXPECT_EQ(w.Rodzaje, (std::vector<int>{static_cast<int>(TUstalenieProby::OtwartyPrzejazd),
                                          static_cast<int>(TUstalenieProby::LampyWbrewPoleceniu),
                                          static_cast<int>(TUstalenieProby::BlokadaObaKonce)}));
}

// A slice of the run CI makes: the first cases of one seed, each file loaded into a freshly
// started program and run for its simulated minute.
TEST_F(ProbyWczytaniaTest, SliceOfChangedSavesLoadsSafely) {
  constexpr uint32_t Ziarno = 1;
  constexpr uint64_t Przypadki = 40;
  int przyjete = 0, lokomotywy = 0;
  for (uint64_t n = 0; n < Przypadki; ++n) {
    const TPrzypadekProby p = proby_->Przypadek(Ziarno, n);
    const TWynikProby w = proby_->Sprawdz(p, Ziarno);
    przyjete += w.Stan == TWynikProby::TStan::Przyjety;
    lokomotywy += w.Lokomotywy;
    for (size_t i = 0; i < w.Ustalenia.size(); ++i)
      ADD_FAILURE() << "przypadek " << n << " (baza " << proby_->Bazy()[static_cast<size_t>(p.Baza)].Nazwa << "; "
                    << p.Opis << "): " << NazwyRodzajowProby[static_cast<size_t>(w.Rodzaje[i])] << ": " << w.Ustalenia[i];
    EXPECT_TRUE(w.Stan != TWynikProby::TStan::Przyjety || w.Powod.empty()) << "przypadek " << n << ": " << w.Powod;
  }
  // The slice loads files and sends engines, or it would show nothing.
  EXPECT_GT(przyjete, static_cast<int>(Przypadki) / 2);
  EXPECT_GT(lokomotywy, 0);
}

}  // namespace
}  // namespace lumo
