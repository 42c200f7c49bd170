// The interlocking's safety monitor: it finds each unsafe state when one is forced on the
// station behind the interlocking's back, and nothing while the desk is worked within the
// interlocking's rules; the seeded randomized desk runs repeat themselves; a slice of the
// ordered route pairs.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dyspozytor/NastawniaProby.h"
#include "dyspozytor/ParyPrzebiegow.h"
#include "dyspozytor/PulpitLosowy.h"
#include "dyspozytor/Trasy.h"
#include "engine/TSRK.h"
#include "interlocking/TZaleznosci.h"
#include "interlocking/TablicePrzebiegow.h"

namespace lumo {
namespace {

std::string Lista(const std::vector<std::string>& v) {
  std::string s;
  for (const std::string& x : v) s += "\n  " + x;
  return s;
}

// The first variant of the route that covers the circuit.
int Wariant(const char* trasa, const char* obwod) {
  const std::vector<TWariantTrasy>& w = WariantyTrasy();
  for (size_t i = 0; i < w.size(); ++i)
    if (w[i].Trasa == tablice::Trasa(trasa) && w[i].Obejmuje(obwod)) return static_cast<int>(i);
  ADD_FAILURE() << trasa << " " << obwod;
  return 0;
}

// The route's flags set and locked behind the interlocking's back, and the aspects commanded.
void Wymus(TNastawniaProby& n, const char* trasa) {
  auto& f = n.Z().FlagiPrzebiegow[tablice::Trasa(trasa)];
  f[TZaleznosci::Ustawiony] = 1;
  f[TZaleznosci::Zamkniety] = 1;
  n.Z().WskazaniaSemaforow();
}

void Ustaw(TNastawniaProby& n, const char* trasa) {
  n.Nacisnij(tablice::Trasy[tablice::Trasa(trasa)].Start, 400);
  n.Czekaj(2500);
  ASSERT_TRUE(Zezwala(n.E(), tablice::Trasy[tablice::Trasa(trasa)].Sygnal)) << trasa;
}

struct TWymuszenie {
  const char* nazwa;
  const char* polozenia;  // laid from the desk first
  std::function<void(TNastawniaProby&)> wymus;
  TUstalenieZaleznosci oczekiwane;
};

const TWymuszenie Wymuszenia[] = {
    // C cleared, then its flags dropped with no new aspect commanded.
    {"SygnalBezPrzebiegu", "4+ 5+ 6+ 7+ 51+",
     [](TNastawniaProby& n) {
       Ustaw(n, "C");
       n.Z().FlagiPrzebiegow[tablice::Trasa("C")][TZaleznosci::Ustawiony] = 0;
     },
     TUstalenieZaleznosci::SygnalBezPrzebiegu},
        // Over 1+ 2+ route A asks for 8+ 9cd+.
    {"PolozeniaPozaWariantem", "1+ 2+ 8- 9cd-", [](TNastawniaProby& n) { Wymus(n, "A"); },
     TUstalenieZaleznosci::PolozeniaPozaWariantem},
    {"ObwodZajety", "1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+ wk2+",
     [](TNastawniaProby& n) {
       n.E().ItZajetoscFalszywa(IndeksElementu(ElObwod, "Iz51"), true);
       Wymus(n, "A");
     },
     TUstalenieZaleznosci::ObwodZajety},
    {"ZwrotnicaPodZamknieciem", "1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+ wk2+",
     [](TNastawniaProby& n) {
       Ustaw(n, "A");
       n.E().ZwPlus(IndeksElementu(ElZwrotnica, "51"));
     },
     TUstalenieZaleznosci::ZwrotnicaPodZamknieciem},
    // A set, and 51 thrown before A has locked.
    {"ZwrotnicaPrzedZamknieciem", "1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+ wk2+",
     [](TNastawniaProby& n) {
       n.Nacisnij(tablice::Trasy[tablice::Trasa("A")].Start, 400);
       ASSERT_EQ(n.Z().FlagiPrzebiegow[tablice::Trasa("A")][TZaleznosci::Ustawiony], 1);
       ASSERT_EQ(n.Z().FlagiPrzebiegow[tablice::Trasa("A")][TZaleznosci::Zamkniety], 0);
       n.E().ZwPlus(IndeksElementu(ElZwrotnica, "51"));
     },
     TUstalenieZaleznosci::ZwrotnicaPodZamknieciem},
    // A into track 6 and P into track 6 from the other end.
    {"KolizjaPrzebiegow", "1+ 2+ 3+ 8+ 9cd+ 9ab- 10+ 11+ wk1+ wk2+ 22ab- 22cd- 26ab+ 26cd- 27cd+ 28ab+ 28cd- 30+",
     [](TNastawniaProby& n) {
       Ustaw(n, "A");
       Wymus(n, "P");
     },
     TUstalenieZaleznosci::KolizjaPrzebiegow},
    // A in from the single line and D3 out onto it.
    {"NaprzeciwNaSzlaku", "1- 2- 4+ 5+ 6- 7- 51- 8+ 9cd+ 11+ wk2+",
     [](TNastawniaProby& n) {
       Ustaw(n, "A");
       Wymus(n, "D3");
     },
     TUstalenieZaleznosci::NaprzeciwNaSzlaku},
    // S out over the keeper's crossing, and the barriers raised under it.
    {"RogatkiPodniesione", "",
     [](TNastawniaProby& n) {
       n.Czekaj(12000);
       Ustaw(n, "S");
       for (int r = 2; r <= 5; ++r) n.E().SterujRgWyl(r);
     },
     TUstalenieZaleznosci::RogatkiPodniesione},
};

class MonitorZaleznosci : public ::testing::TestWithParam<TWymuszenie> {};

TEST_P(MonitorZaleznosci, FindsTheForcedUnsafeState) {
  const TWymuszenie& w = GetParam();
  TNastawniaProby n(LUMO_DATA_DIR, 20240611);
  n.OtworzLinie();
  if (*w.polozenia) n.Przestaw(w.polozenia);
  n.Czekaj(1000);
  ASSERT_TRUE(n.Monitor().Ustalenia().empty()) << Lista(n.Monitor().Ustalenia());
  w.wymus(n);
  n.Czekaj(3000);
  EXPECT_GE(n.Monitor().Liczba(w.oczekiwane), 1) << Lista(n.Monitor().Ustalenia());
}

INSTANTIATE_TEST_SUITE_P(Stany, MonitorZaleznosci, ::testing::ValuesIn(Wymuszenia),
                         [](const auto& i) { return std::string(i.param.nazwa); });

// An entry from Wilamowice stays locked long after its train, until released by hand. The monitor
// wants the keeper's barriers down from its signal's clearing until the train has taken the
// crossing's circuit, and not for as long as the route stays locked.
TEST(MonitorZaleznosci, AnEntrysBarriersUntilItsTrainHasRunIn) {
  const struct {
    const char* trasa;
    int przycisk;  // pulled before, -1 none
    const char *przejazd, *dalej;
  } wjazdy[] = {{"T", pulpit::Przycisk("BLCO1L_np"), "It1c", "It1b"}, {"W", -1, "It2c", "It2b"}};
  for (const auto& w : wjazdy)
    for (bool wjechal : {false, true}) {
      TNastawniaProby n(LUMO_DATA_DIR, 20240611);
      n.OtworzLinie();
      n.Czekaj(12000);
      if (w.przycisk >= 0) n.Pociagnij(w.przycisk, 400);
      Ustaw(n, w.trasa);
      if (wjechal) {
        n.E().ItZajetoscFalszywa(IndeksElementu(ElObwod, w.przejazd), true);
        n.Czekaj(3000);
        n.E().ItZajetoscFalszywa(IndeksElementu(ElObwod, w.dalej), true);
        n.E().ItZajetoscFalszywa(IndeksElementu(ElObwod, w.przejazd), false);
        n.Czekaj(3000);
      }
      for (int r = 2; r <= 5; ++r) n.E().SterujRgWyl(r);
      n.Czekaj(3000);
      ASSERT_EQ(n.Z().FlagiPrzebiegow[tablice::Trasa(w.trasa)][TZaleznosci::Zamkniety], 1) << w.trasa;
      EXPECT_EQ(n.Monitor().Liczba(TUstalenieZaleznosci::RogatkiPodniesione), wjechal ? 0 : 1)
          << w.trasa << (wjechal ? " po wjeździe" : " przed wjazdem") << Lista(n.Monitor().Ustalenia());
    }
}

// S cleared and then taken back, by its button or by its release button, and the barriers
// raised behind the keeper's back: the monitor wants them down while an engine runs towards S too
// fast to stop short of it, and not once none comes.
TEST(MonitorZaleznosci, BarriersAfterSIsTakenBackOnlyWhileAnEngineCannotStop) {
  const tablice::TTrasa& s = tablice::Trasy[tablice::Trasa("S")];
  const struct {
    bool zwolnienie;   // 'zs' pulled and held, not S pulled
    bool lokomotywa;   // an engine 60 m before S at 63 km/h
  } przypadki[] = {{false, true}, {true, true}, {false, false}, {true, false}};
  for (const auto& p : przypadki) {
    TNastawniaProby n(LUMO_DATA_DIR, 20240611);
    n.OtworzLinie();
    n.Czekaj(12000);
    ASSERT_NO_FATAL_FAILURE(Ustaw(n, "S"));
    if (p.lokomotywa) {
      const TSygnalSw& g = n.E().FSygnalySw[s.Sygnal];
      ASSERT_GE(n.E().DodajSklad("L1", "SM42-111,4,1", "", "", g.Tor, g.T * n.E().FTory[g.Tor].Dlugosc - 60, false,
                                 false, false, 63, 63, -1),
                0);
    }
    p.zwolnienie ? n.Pociagnij(s.Zwolnienie, 1500) : n.Pociagnij(s.Start, 300);
    for (int r = 2; r <= 5; ++r) n.E().SterujRgWyl(r);
    n.Czekaj(3000);
    EXPECT_EQ(n.Monitor().Liczba(TUstalenieZaleznosci::RogatkiPodniesione), p.lokomotywa ? 1 : 0)
        << (p.zwolnienie ? "zs" : "S") << (p.lokomotywa ? " z lokomotywą" : " bez lokomotywy")
        << Lista(n.Monitor().Ustalenia());
  }
}

// A signal whose red bulb has burnt shows nothing at stop, and the desk's proceed check lingers a
// second after the proceed lamp goes out: that dark signal is no proceed to the monitor.
TEST(MonitorZaleznosci, ADarkSignalWithABurntRedBulbIsNoProceed) {
  TNastawniaProby n(LUMO_DATA_DIR, 20240611);
  n.OtworzLinie();
  n.Przestaw("4+ 5+ 6+ 7+ 51+");
  ASSERT_NO_FATAL_FAILURE(Ustaw(n, "C"));
  const tablice::TTrasa& c = tablice::Trasy[tablice::Trasa("C")];
  const size_t czerwona = n.E().FSygnalySw[c.Sygnal].Lampy.find('c');
  ASSERT_NE(czerwona, std::string::npos);
  n.E().PrzepalZarowke(c.Sygnal, static_cast<int32_t>(czerwona));
  n.Pociagnij(c.Start, 300);
  n.Czekaj(200);
  EXPECT_FALSE(Zezwala(n.E(), c.Sygnal));
  n.Czekaj(3000);
  EXPECT_TRUE(n.Monitor().Ustalenia().empty()) << Lista(n.Monitor().Ustalenia());
}

// The conflicts computed from the variants: the head-on entries, the entries from Wilamowice
// against the routes into their tracks, the single line; and routes that follow one another
// (into track 2b from Wilamowice and on out of it, into track 3 and on out of it) do not.
TEST(KonfliktyWariantow, NameHeadOnAndSharedAndSpareFollowingRoutes) {
  TNastawniaProby n(LUMO_DATA_DIR, 20240611);
  const TKonfliktyWariantow& k = n.Monitor().Konflikty();
  struct {
    const char *a, *oa, *b, *ob;
    bool koliduja;
  } const przypadki[] = {
      {"A", "It6", "P", "It6", true},  {"A", "It4b", "P", "It4b", true}, {"T", "It1b", "L", "It1b", true},
      {"W", "It2b", "J8", "It2b", true},  {"S", "It1c", "T", "It1c", true}, {"A", "It3", "D3", "ItA", true},
      {"W", "It2b", "P", "It2a", false},  {"C", "It3", "D3", "ItA", true},  {"A", "It3", "J8", "It2b", false},
  };
  for (const auto& p : przypadki) {
    const int a = Wariant(p.a, p.oa), b = Wariant(p.b, p.ob);
    EXPECT_EQ(k.KolidujaWgUkladu(a, b), p.koliduja) << p.a << " " << p.oa << " / " << p.b << " " << p.ob;
    EXPECT_EQ(k.KolidujaWgUkladu(b, a), p.koliduja) << p.b << " " << p.ob << " / " << p.a << " " << p.oa;
  }
}

// The interlocking's conflict table names the same pairs of variants as the conflicts worked out
// here from the engine's layout.
TEST(KonfliktyWariantow, TheInterlockingsTableAgreesWithTheLayout) {
  TNastawniaProby n(LUMO_DATA_DIR, 20240611);
  const TKonfliktyWariantow& k = n.Monitor().Konflikty();
  std::string rozne;
  int kolizje = 0;
  for (int a = 0; a < k.LiczbaWariantow(); ++a)
    for (int b = 0; b < k.LiczbaWariantow(); ++b) {
      kolizje += k.Koliduja(a, b);
      if (k.Koliduja(a, b) != k.KolidujaWgUkladu(a, b))
        rozne += "\n  " + std::string(tablice::Warianty[a].Trasa) + " (" + std::string(tablice::Warianty[a].Obwody) +
                 ") / " + std::string(tablice::Warianty[b].Trasa) + " (" + std::string(tablice::Warianty[b].Obwody) +
                 "): tablica " + std::to_string(k.Koliduja(a, b));
    }
  EXPECT_GT(kolizje, 0);
  EXPECT_TRUE(rozne.empty()) << rozne;
}

// The same seed gives the same actions and the same run.
TEST(PulpitLosowy, SameSeedSameRun) {
  const TWynikPulpituLosowego a = PulpitLosowy(LUMO_DATA_DIR, 7, 40);
  const TWynikPulpituLosowego b = PulpitLosowy(LUMO_DATA_DIR, 7, 40);
  EXPECT_EQ(a.Akcje, 40);
  EXPECT_EQ(a.Dziennik, b.Dziennik);
  EXPECT_EQ(a.Tiki, b.Tiki);
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

// Seeds 1 to 3 of the randomized desk runs: the monitor finds nothing, and routes are set.
void BezUstalen(TOtoczenie otoczenie, int akcje) {
  int przebiegi = 0;
  for (uint32_t ziarno : {1u, 2u, 3u}) {
    const TWynikPulpituLosowego w = PulpitLosowy(LUMO_DATA_DIR, ziarno, akcje, otoczenie);
    przebiegi += w.UstawionePrzebiegi;
    std::string dziennik;
    if (!w.Ustalenia.empty())
      for (const std::string& l : w.Dziennik) dziennik += "\n  " + l;
    EXPECT_TRUE(w.Ustalenia.empty()) << "ziarno " << ziarno << dziennik;
  }
  EXPECT_GT(przebiegi, 10);
}

// Routes set, cancelled and released, points thrown with and without their auxiliary buttons,
// substitute signals, circuits occupied, engines driven in.
TEST(PulpitLosowy, TheMonitorFindsNothing) { BezUstalen(TOtoczenie::Otwarte, 300); }

// The same with the line blocks and the keeper as the program has them: the keeper closes and
// opens his crossing when told and works his barriers himself, under the routes over it, their
// cancels and releases, and the engines driven at their signals (six routes over the crossing in
// the three runs); shorter, as it runs in CI's sanitized slice as well.
TEST(PulpitLosowy, TheMonitorFindsNothingWithTheKeeperAndTheLineBlocksAsInTheProgram) {
  BezUstalen(TOtoczenie::JakWProgramie, 200);
}

// A slice of the ordered route pairs: the head-on entries into one track, the entries from
// Wilamowice against routes into their tracks and against each other, the single line pressed
// from both ends within the locking's pick-up, and pairs that stand together (routes far apart,
// routes that follow one another). Each pair both ways.
TEST(ParyPrzebiegow, ConflictingNeverBothClearOthersStandTogether) {
  const std::pair<std::pair<const char*, const char*>, std::pair<const char*, const char*>> pary[] = {
      {{"A", "It3"}, {"D3", "ItA"}},  {{"A", "It6"}, {"P", "It6"}},  {{"B", "It4b"}, {"P", "It4b"}},
      {{"L", "It1b"}, {"T", "It1b"}}, {{"J8", "It2b"}, {"W", "It2b"}}, {{"S", "It1c"}, {"T", "It1c"}},
      {{"K", "It2b"}, {"P", "It4b"}}, {{"A", "It3"}, {"J8", "It2b"}}, {{"W", "It2b"}, {"P", "It2a"}},
  };
  for (const auto& [a, b] : pary)
    for (const auto& [p, d] : {std::pair{a, b}, std::pair{b, a}}) {
      const TWynikPary w = SprawdzPare(LUMO_DATA_DIR, Wariant(p.first, p.second), Wariant(d.first, d.second));
      EXPECT_TRUE(w.Bledy.empty()) << Lista(w.Bledy);
      EXPECT_GT(w.Proby, 0);
    }
}

}  // namespace
}  // namespace lumo
