// The observer's checks find what they look for: a point thrown under a train, a train over an
// open level crossing, an "ERR" line in the log, a post that stops sending its trains, a line
// block left showing a train, a train kept at a signal with its route free; and they stay quiet
// when nothing is wrong.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/core/Ewidencja.h"
#include "app/core/Rozklad.h"
#include "app/core/TStacja.h"
#include "app/core/Usterki.h"
#include "dyspozytor/Dzien.h"
#include "dyspozytor/NastawniaProby.h"
#include "dyspozytor/Obserwator.h"
#include "engine/TSRK.h"
#include "interlocking/Rejestr.h"
#include "interlocking/TZaleznosci.h"
#include "interlocking/TablicePrzebiegow.h"
#include "posts/TBLC.h"
#include "posts/TPostR.h"

namespace lumo {
namespace {

class Obserwator : public ::testing::Test {
 protected:
  // Half past midnight on Monday: no train of the timetable is near the station yet.
  Obserwator()
      : d(LUMO_DATA_DIR,
          std::filesystem::temp_directory_path() /
              ("lumo_obserwator_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
               "_" + std::to_string(::getpid())),
          20240611, "1 00:30") {}
  TSRK& E() { return *d.S().SRK1; }
  // The engine's track that lies on the circuit; -1 none.
  int32_t Tor(const char* obwod) {
    for (size_t i = 0; i < E().FTory.size(); ++i)
      if (E().FTory[i].Izolacja == IndeksElementu(ElObwod, obwod)) return static_cast<int32_t>(i);
    return -1;
  }
  // A train of Testowo Zachodnie's own made due now, on the list of its line track; its number.
  std::string NaleznyTz(TTor*& tor) {
    TPostR& tz = *d.S().TestowoZ;
    const TPoc* wzor = nullptr;
    for (const TPoc& p : tz.FPociagi)
      if (!p.ListaTorow.empty() && p.ZSkladu == "0" && tz.TorUzyty(p.ListaTorow.front())) wzor = &p;
    if (!wzor) return "";
    TPoc due = *wzor;
    due.Licznik = 0;  // due now
    due.PoPolnocy = false;
    due.Flagi = {};
    tor = &tz.FTorySzlaku[static_cast<size_t>(due.ListaTorow.front())];
    tor->Pociagi.push_back(due);
    return due.Numer;
  }
  // A light engine of that name standing on track 2a, 150 m short of its exit signal F; its index.
  int32_t PrzedF(const std::string& numer) {
    const TSygnalSw& f = E().FSygnalySw[tablice::Trasy[tablice::Trasa("F")].Sygnal];
    const float dl = E().FTory[f.Tor].Dlugosc;
    return E().DodajSklad(numer, "SM42-111,4,1", "", "", f.Tor, f.Odwrotnie ? f.T * dl + 150 : f.T * dl - 150,
                          f.Odwrotnie, false, false, 0, 0, -1);
  }
  TDzien d;
};

// A point thrown over a circuit that shows a train it does not have (a fault) endangers nobody;
// thrown under a train standing on its circuit, it is found.
TEST_F(Obserwator, PointThrownUnderATrainAndAnErrorLineAreFound) {
  const int32_t z = IndeksElementu(ElZwrotnica, "51");
  const int32_t obwod = E().FZwrotnice[z].Izolacja;
  ASSERT_GE(obwod, 0);
  const auto podPociagiem = [&] { return d.Obserwator().Naruszenia(TNaruszenie::ZwrotnicaPodPociagiem); };
  // Thrown over a free circuit: nothing to say.
  E().ZwMinus(z);
  d.Uruchom(0.2);
  ASSERT_TRUE(E().ZwWMinusie(z));
  EXPECT_TRUE(podPociagiem().empty());
  // Thrown back while its circuit shows occupied with no train on it.
  E().ItZajetoscFalszywa(obwod, true);
  d.Uruchom(0.1);
  ASSERT_FALSE(E().ItWolna(obwod));
  E().ZwPlus(z);
  d.Uruchom(0.2);
  ASSERT_FALSE(E().ZwWMinusie(z));
  EXPECT_TRUE(podPociagiem().empty()) << ::testing::PrintToString(podPociagiem());
  E().ItZajetoscFalszywa(obwod, false);
  // A light engine standing on a track of the point's circuit, and the point thrown.
  int32_t tor = -1;
  for (size_t i = 0; i < E().FTory.size() && tor < 0; ++i)
    if (E().FTory[i].Izolacja == obwod) tor = static_cast<int32_t>(i);
  ASSERT_GE(tor, 0);
  ASSERT_GE(E().DodajSklad("99901", "SM42-111,4,1", "", "", tor, E().FTory[tor].Dlugosc / 2, false, true, true, 0, 0, -1), 0);
  d.Uruchom(0.2);
  E().ZwMinus(z);
  d.Uruchom(0.2);
  const auto n = podPociagiem();
  ASSERT_FALSE(n.empty());
  EXPECT_NE(n.front().find("zwrotnica 51"), std::string::npos) << n.front();

  EXPECT_TRUE(d.Obserwator().Naruszenia(TNaruszenie::BladWLogu).empty());
  d.S().DodajLog("ERR", "próba");
  d.Tik();
  EXPECT_EQ(d.Obserwator().Naruszenia(TNaruszenie::BladWLogu).size(), 1u);
}

// A light engine put on the line right at the automatic crossing at km 69.708, which nothing
// has told of a train: its road signals are dark as the engine passes.
TEST_F(Obserwator, TrainOverADarkCrossingIsFound) {
  float cx = 0, cy = 0;
  for (int k : {8, 9}) {
    cx += E().FSygnalizacjeDrogowe[k].X / 2;
    cy += E().FSygnalizacjeDrogowe[k].Y / 2;
  }
  // The track that runs nearest to the crossing's middle, its chord from end to end.
  int32_t tor = -1;
  float najblizej = 1e9f;
  for (size_t i = 0; i < E().FTory.size(); ++i) {
    const TOdcinek& t = E().FTory[i];
    if (t.Warstwa != 0) continue;
    const float dx = t.X3 - t.X0, dy = t.Y3 - t.Y0, d2 = dx * dx + dy * dy;
    const float u = d2 > 0 ? std::clamp(((cx - t.X0) * dx + (cy - t.Y0) * dy) / d2, 0.0f, 1.0f) : 0.0f;
    const float odl = std::hypot(t.X0 + u * dx - cx, t.Y0 + u * dy - cy);
    if (odl < najblizej) najblizej = odl, tor = static_cast<int32_t>(i);
  }
  ASSERT_GE(tor, 0);
  ASSERT_LT(najblizej, 6.0f);
  ASSERT_GE(E().DodajSklad("777", "SM42-111,4,1", "", "", tor, 1.0f, false, false, false, 40, 40, -1), 0);
  d.Uruchom(1);
  EXPECT_GE(d.Obserwator().PrzejazdyPrzezPrzejazd[1], 1);
  EXPECT_GE(d.Obserwator().OtwartyPrzejazd[1], 1);
  EXPECT_FALSE(d.Obserwator().Naruszenia(TNaruszenie::OtwartyPrzejazd).empty());
  // The keeper's crossing far away saw nothing.
  EXPECT_EQ(d.Obserwator().PrzejazdyPrzezPrzejazd[0], 0);
}

// A light engine put 80 m before the entry signal C at 100 km/h with no route set cannot stop
// short of it: its leading end passes the signal at stop (the driver, braking already, makes no
// emergency stop).
TEST_F(Obserwator, SignalPassedAtStopIsFound) {
  int32_t c = -1;
  for (size_t i = 0; i < E().FSygnalySw.size(); ++i)
    if (E().FSygnalySw[i].Nazwa == "C") c = static_cast<int32_t>(i);
  ASSERT_GE(c, 0);
  ASSERT_TRUE(E().SygnalKc(c));
  const TSygnalSw& sygnal = E().FSygnalySw[c];
  const float dl = E().FTory[sygnal.Tor].Dlugosc;
  const float przed = sygnal.Odwrotnie ? sygnal.T * dl + 80 : sygnal.T * dl - 80;
  ASSERT_GT(przed, 20.0f);
  ASSERT_LT(przed, dl);
  d.Uruchom(0.1);
  EXPECT_TRUE(d.Obserwator().Naruszenia(TNaruszenie::SygnalStoj).empty());
  ASSERT_GE(E().DodajSklad("778", "SM42-111,4,1", "", "", sygnal.Tor, przed, sygnal.Odwrotnie, false, false, 100, 100, -1), 0);
  d.Uruchom(1);
  const auto n = d.Obserwator().Naruszenia(TNaruszenie::SygnalStoj);
  ASSERT_EQ(n.size(), 1u);
  EXPECT_NE(n.front().find("778 minął sygnał „stój” C"), std::string::npos) << n.front();
}

// A light engine runs at 40 km/h up to the exit F, cleared for it onto track 2 towards Testowo
// Zachodnie. Ten metres short of the signal it goes to stop in front of the engine, too near for
// it to stop: when the route's first circuit beyond shows a train that is not there (as a tripped
// supply of a train starting there makes it flicker), the driver who passes it braking is told of,
// not found, also when the flicker came and went between two looks of the observer; when the
// dispatcher pulls the route, the signal is passed at stop.
TEST(ObserwatorSygnalu, SignalGoneToStopInFrontOfATrainTooNearIsToldOnlyWhenACircuitShowedAFalseTrain) {
  enum TPrzyczyna { Trwaly, Chwilowy, Pociagniety };
  for (const TPrzyczyna przyczyna : {Trwaly, Chwilowy, Pociagniety}) {
    const bool falszywy = przyczyna != Pociagniety;
    SCOPED_TRACE(przyczyna == Trwaly     ? "circuit Iz8 showing a train"
                 : przyczyna == Chwilowy ? "circuit Iz8 showing a train within one tick"
                                         : "route pulled");
    TNastawniaProby n(LUMO_DATA_DIR, 7);
    TObserwator o(n.S());
    const auto czekaj = [&](int ms) {
      for (int t = 0; t < ms; t += 10) {
        n.Tik();
        o.Krok();
      }
    };
    n.OtworzLinie();
    n.Przestaw("1+ 2+ 4+ 5+ 6+ 7+ 8+ 9cd+");
    czekaj(7000);
    const tablice::TTrasa& f = tablice::Trasy[tablice::Trasa("F")];
    const TSygnalSw& g = n.E().FSygnalySw[f.Sygnal];
    const float dl = n.E().FTory[g.Tor].Dlugosc;
    const float poz = g.Odwrotnie ? g.T * dl + 150 : g.T * dl - 150;
    ASSERT_GT(poz, 0.0f);
    ASSERT_LT(poz, dl);
    ASSERT_GE(n.E().DodajSklad("99903", "SM42-111,4,1", "", "", g.Tor, poz, g.Odwrotnie, false, false, 40, 40, -1), 0);
    n.Nacisnij(f.Start, 400);
    czekaj(3000);
    ASSERT_TRUE(Zezwala(n.E(), f.Sygnal));
    // Its leading axle's distance to the signal along the line.
    const TOdcinek& tor = n.E().FTory[g.Tor];
    const float sx = tor.X0 + g.T * (tor.X3 - tor.X0), sy = tor.Y0 + g.T * (tor.Y3 - tor.Y0);
    const auto odleglosc = [&] {
      const TTrain& t = n.E().FSklady[static_cast<size_t>(n.E().ZnajdzSklad("99903"))];
      float najblizej = 1e9f;
      for (const TOs* a : {&t.Osie.front(), &t.Osie.back()}) najblizej = std::min(najblizej, std::hypot(a->X - sx, a->Y - sy));
      return najblizej;
    };
    for (int t = 0; t < 60000 && odleglosc() > 10; t += 10) czekaj(10);
    ASSERT_LE(odleglosc(), 10.0f);
    const int32_t iz8 = IndeksElementu(ElObwod, "Iz8");
    if (przyczyna == Trwaly) {
      n.E().ItZajetoscFalszywa(iz8, true);
    } else if (przyczyna == Chwilowy) {
      n.Tik();
      n.E().ItZajetoscFalszywa(iz8, true);
      n.E().ItZajetoscFalszywa(iz8, false);
      ASSERT_TRUE(n.E().ItWolna(iz8));
      o.Krok();
    } else {
      n.Pociagnij(f.Start, 400);
    }
    czekaj(20000);
    n.E().ItZajetoscFalszywa(iz8, false);
    const auto stoj = o.Naruszenia(TNaruszenie::SygnalStoj);
    if (falszywy) {
      EXPECT_TRUE(stoj.empty()) << ::testing::PrintToString(stoj);
      ASSERT_EQ(o.Oczekiwania().size(), 1u) << ::testing::PrintToString(o.Oczekiwania());
      EXPECT_NE(o.Oczekiwania().front().find("pociąg 99903 minął sygnał F"), std::string::npos) << o.Oczekiwania().front();
    } else {
      ASSERT_EQ(stoj.size(), 1u) << ::testing::PrintToString(o.Naruszenia());
      EXPECT_NE(stoj.front().find("99903 minął sygnał „stój” F"), std::string::npos) << stoj.front();
      EXPECT_TRUE(o.Oczekiwania().empty()) << ::testing::PrintToString(o.Oczekiwania());
    }
  }
}

// Testowo Zachodnie keeps a train on its line track's list that the station never had (as a
// post did when the arrival of its train was never reported): it does not send the next train,
// nor ask for it, and nothing the observer can name holds it.
TEST_F(Obserwator, PostThatStopsSendingIsFound) {
  TTor* tor = nullptr;
  const std::string numer = NaleznyTz(tor);
  ASSERT_FALSE(numer.empty());
  tor->NrNaSzlaku = "99999";
  d.Uruchom(25);
  EXPECT_TRUE(d.Obserwator().Naruszenia(TNaruszenie::MilczacyPosterunek).empty());
  d.Uruchom(10);
  const auto n = d.Obserwator().Naruszenia(TNaruszenie::MilczacyPosterunek);
  ASSERT_EQ(n.size(), 1u) << ::testing::PrintToString(d.Obserwator().Naruszenia());
  EXPECT_NE(n.front().find("posterunek tz nie wyprawia pociągu " + numer), std::string::npos) << n.front();
}

// Testowo Zachodnie has a train of ours announced on its line track, standing at the station:
// it sends nothing onto that track until the train has come, which is no silence. Once the
// announced train is gone from the station without having been handed on, the post's wait has
// no cause left and is found.
TEST_F(Obserwator, PostWaitingForOurAnnouncedTrainIsNotSilent) {
  TTor* tor = nullptr;
  const std::string numer = NaleznyTz(tor);
  ASSERT_FALSE(numer.empty());
  tor->Zgloszone = {"99904"};
  ASSERT_GE(PrzedF("99904"), 0);
  const auto milczy = [&] { return d.Obserwator().Naruszenia(TNaruszenie::MilczacyPosterunek); };
  d.Uruchom(45);
  EXPECT_TRUE(milczy().empty()) << ::testing::PrintToString(milczy());
  E().UsunSklad(E().ZnajdzSklad("99904"));
  d.Uruchom(12);
  const auto n = milczy();
  ASSERT_EQ(n.size(), 1u) << ::testing::PrintToString(d.Obserwator().Naruszenia());
  EXPECT_NE(n.front().find("posterunek tz nie wyprawia pociągu " + numer), std::string::npos) << n.front();
}

// A train announced under the number it takes on here is the same wait while it still stands
// under its own: 446006 from Wilamowice goes on to Testowo Wschodnie as 446007.
TEST_F(Obserwator, PostWaitingForOurTrainAnnouncedUnderItsNextNumberIsNotSilent) {
  TTor* tor = nullptr;
  const std::string numer = NaleznyTz(tor);
  ASSERT_FALSE(numer.empty());
  ASSERT_TRUE(std::any_of(d.S().IndeksRozkladu.begin(), d.S().IndeksRozkladu.end(),
                          [](const TIndeksRozkladu& w) { return w.Numer == "446006" && w.NowyNumer == "446007"; }));
  tor->Zgloszone = {"446007"};
  ASSERT_GE(PrzedF("446006"), 0);
  d.Uruchom(45);
  EXPECT_TRUE(d.Obserwator().Naruszenia(TNaruszenie::MilczacyPosterunek).empty())
      << ::testing::PrintToString(d.Obserwator().Naruszenia());
}

// Testowo Zachodnie held a train of a number behind its line and sends the day's own of that
// number after it (the trains put on its line track's list by hand, due at once): a train of its
// own, sent once the earlier one has left the layout, and no finding. Sent while the earlier one
// still stands at the station under that number, the number names two trains at once: found.
TEST_F(Obserwator, ATrainOfANumberSentAgainIsATrainOfItsOwnOnceTheFirstHasGone) {
  TPostR& tz = *d.S().TestowoZ;
  std::vector<const TPoc*> dalej;  // trains that run through on to Wilamowice
  for (const TPoc& p : tz.FPociagi) {
    const TPociagRozkladu* r = d.Obserwator().Rozkladowy(p.Numer);
    if (r && r->KodDo == "wi" && !r->Konczy && !p.ListaTorow.empty() && p.ZSkladu == "0" &&
        tz.TorUzyty(p.ListaTorow.front()))
      dalej.push_back(&p);
  }
  ASSERT_GE(dalej.size(), 2u);
  const auto wyslij = [&](std::vector<const TPoc*> kolejno) {
    for (const TPoc* p : kolejno) {
      TPoc due = *p;
      due.Licznik = 0;
      due.PoPolnocy = false;
      due.Flagi = {};
      tz.FTorySzlaku[static_cast<size_t>(due.ListaTorow.front())].Pociagi.push_back(due);
    }
  };
  const std::string x = dalej[0]->Numer;
  const auto razy = [&] {
    int n = 0;
    for (const TPrzejazdPociagu& p : d.Obserwator().Przejazdy()) n += p.Numer == x && p.Od == "tz" && p.Wjechal >= 0;
    return n;
  };
  wyslij({dalej[0], dalej[1], dalej[0]});
  d.Uruchom(150);
  EXPECT_TRUE(d.Obserwator().Naruszenia(TNaruszenie::Duplikat).empty()) << ::testing::PrintToString(d.Obserwator().Naruszenia());
  // Both sent trains came in; the post's own train of that number may follow them within the
  // time, as a train of its own too.
  EXPECT_GE(razy(), 2) << d.Raport();
  wyslij({dalej[0], dalej[0]});
  d.Uruchom(60);
  const auto n = d.Obserwator().Naruszenia(TNaruszenie::Duplikat);
  ASSERT_EQ(n.size(), 1u) << ::testing::PrintToString(d.Obserwator().Naruszenia()) << d.Raport();
  EXPECT_NE(n.front().find("pociąg " + x + " wysłany po raz drugi"), std::string::npos) << n.front();
}

// The timetable's check counts a train due in its window only while the delay its post has
// announced does not take it past the window's end: 23102 from Wilamowice, due 05:38 on Monday,
// announced two hours late, is not missing from a window that ends at 06:00.
TEST_F(Obserwator, TrainAnnouncedLatePastTheWindowIsNotMissing) {
  const auto brak = [&] {
    for (const std::string& b : d.Obserwator().SprawdzRozklad(5 * 60, 6 * 60, "wi"))
      if (b.find("pociąg 23102 ") != std::string::npos) return true;
    return false;
  };
  // Four o'clock: Wilamowice has taken the train up, nothing has left yet.
  d.Uruchom(210);
  EXPECT_TRUE(brak());
  d.S().Ewidencja->PotwierdzOpoznienie("23102", 0, 20);
  EXPECT_TRUE(brak()) << "due 05:58, still within the window";
  d.S().Ewidencja->PotwierdzOpoznienie("23102", 0, 100);
  EXPECT_FALSE(brak());
}

// The siding tells nobody how late its trains are: a train it holds on its own list, drawn late
// past the window's end, is not missing from that window; drawn on time, it is. 762002 from the
// siding, due 16:55 on Monday, put on the siding's list as it is once its consist has come.
TEST_F(Obserwator, SidingTrainDrawnLatePastTheWindowIsNotMissing) {
  TPostR& tm = *d.S().VEZUZU;
  const auto wzor = std::find_if(tm.FPociagi.begin(), tm.FPociagi.end(), [](const TPoc& p) { return p.Numer == "762002"; });
  ASSERT_NE(wzor, tm.FPociagi.end());
  TPoc w = *wzor;
  w.ZSkladu = "0";
  w.PoPolnocy = false;
  tm.FOczekujace.push_back(w);
  const auto brak = [&] {
    for (const std::string& b : d.Obserwator().SprawdzRozklad(16 * 60, 17 * 60, "tm"))
      if (b.find("pociąg 762002 ") != std::string::npos) return true;
    return false;
  };
  // To leave the siding at the given minute of Monday.
  const auto wyjazd = [&](double m) {
    tm.FOczekujace.back().Licznik = -static_cast<int32_t>((m - d.Obserwator().Teraz()) * 60000);
    d.Uruchom(1);
  };
  wyjazd(16 * 60 + 50);
  EXPECT_TRUE(brak());
  wyjazd(17 * 60 + 58);
  EXPECT_FALSE(brak());
}

// The block towards Testowo Zachodnie on track 2 left as a start block leaves it, with no train
// on the line: after twenty minutes it is found, not before.
TEST_F(Obserwator, LineBlockLeftWithATrainIsFound) {
  TBLC& b = *d.S().BLC2Z;
  ASSERT_TRUE(b.SprMO1());
  b.Po[1] = 0.0f;
  b.Ko[2] = 1.0f;
  d.Uruchom(1);
  ASSERT_FALSE(b.SprMO1() || b.SprMO2());
  d.Uruchom(15);
  EXPECT_TRUE(d.Obserwator().Naruszenia(TNaruszenie::ZajetaBlokada).empty());
  d.Uruchom(6);
  const auto n = d.Obserwator().Naruszenia(TNaruszenie::ZajetaBlokada);
  ASSERT_EQ(n.size(), 1u) << ::testing::PrintToString(d.Obserwator().Naruszenia());
  EXPECT_NE(n.front().find("BLC2Z"), std::string::npos) << n.front();
}

// A train of the timetable from Testowo Zachodnie runs up to the entry signal C at stop and
// stands there; nobody sets its way in, which is free: after twenty minutes it is found.
TEST_F(Obserwator, TrainKeptAtASignalWithItsRouteFreeIsFound) {
  d.DyspozytorCzynny(false);
  int32_t c = -1;
  for (size_t i = 0; i < E().FSygnalySw.size(); ++i)
    if (E().FSygnalySw[i].Nazwa == "C") c = static_cast<int32_t>(i);
  ASSERT_GE(c, 0);
  const TSygnalSw& sygnal = E().FSygnalySw[c];
  const float dl = E().FTory[sygnal.Tor].Dlugosc;
  const float przed = sygnal.Odwrotnie ? sygnal.T * dl + 120 : sygnal.T * dl - 120;
  ASSERT_GT(przed, 0.0f);
  ASSERT_LT(przed, dl);
  ASSERT_GE(E().DodajSklad("23101", "SM42-111,4,1", "", "", sygnal.Tor, przed, sygnal.Odwrotnie, false, false, 30, 30, -1), 0);
  d.Uruchom(15);
  EXPECT_TRUE(d.Obserwator().Naruszenia(TNaruszenie::StojePrzySygnale).empty());
  d.Uruchom(8);
  const auto n = d.Obserwator().Naruszenia(TNaruszenie::StojePrzySygnale);
  ASSERT_EQ(n.size(), 1u) << ::testing::PrintToString(d.Obserwator().Naruszenia());
  EXPECT_NE(n.front().find("pociąg 23101 stoi przed sygnałem „stój” C"), std::string::npos) << n.front();
  // It passed nothing at stop.
  EXPECT_TRUE(d.Obserwator().Naruszenia(TNaruszenie::SygnalStoj).empty());
}

// A light engine of no timetable stands on a station track. While a fault at the station waits
// for the fitter, its hour's stand is told as a wait for the repair, naming the fault, and is no
// finding; an hour after the repair it still stands, and that is found.
TEST_F(Obserwator, TrainHeldWhileAFaultWaitsIsToldAndFoundAnHourAfterTheRepair) {
  d.DyspozytorCzynny(false);
  // The dispatcher's hand on the speed is off with him: the hours run at x100 all the same.
  d.S().TrackBar1.UstawPozycje(9);
  int32_t tor = -1;
  for (size_t i = 0; i < E().FTory.size() && tor < 0; ++i)
    if (E().FTory[i].Izolacja == IndeksElementu(ElObwod, "It3")) tor = static_cast<int32_t>(i);
  ASSERT_GE(tor, 0);
  ASSERT_GE(E().DodajSklad("99902", "SM42-111,4,1", "", "", tor, E().FTory[tor].Dlugosc / 2, false, true, false, 0, 0, -1), 0);
  TUsterki& u = *d.S().Usterki;
  int32_t linia = -1;
  const TListaUsterek& sygnaly = u.Lista(ListaSygnalow);
  for (size_t i = 0; i < sygnaly.Nazwy.size() && linia < 0; ++i)
    if (sygnaly.Nazwy[i] == "S") linia = static_cast<int32_t>(i);
  ASSERT_GE(linia, 0);
  u.ZadajUsterke(ListaSygnalow, linia);
  ASSERT_TRUE(u.Lista(ListaSygnalow).Usterka[linia]);
  const auto stoi = [&] { return d.Obserwator().Naruszenia(TNaruszenie::Utkniecie); };
  d.Uruchom(65);
  EXPECT_TRUE(stoi().empty()) << ::testing::PrintToString(stoi());
  ASSERT_EQ(d.Obserwator().Oczekiwania().size(), 1u) << ::testing::PrintToString(d.Obserwator().Oczekiwania());
  EXPECT_NE(d.Obserwator().Oczekiwania().front().find("pociąg 99902 stoi ponad godzinę na torze 3, czekając na usunięcie usterki: S"),
            std::string::npos)
      << d.Obserwator().Oczekiwania().front();
  u.NaprawUsterke(ListaSygnalow, linia);
  d.Uruchom(55);
  EXPECT_TRUE(stoi().empty()) << ::testing::PrintToString(stoi());
  d.Uruchom(10);
  ASSERT_EQ(stoi().size(), 1u) << ::testing::PrintToString(d.Obserwator().Naruszenia());
  EXPECT_NE(stoi().front().find("pociąg 99902 stoi ponad godzinę na torze 3"), std::string::npos) << stoi().front();
  EXPECT_EQ(d.Obserwator().Oczekiwania().size(), 1u);
}

// Two light engines of no timetable stand on station tracks, the one on track 8 with its only
// driving vehicle defective (its driver has stopped it for good, as the program makes him):
// after an hour that one is told as a train that cannot run, and only the sound one is found.
TEST_F(Obserwator, TrainWithNoSoundDrivingVehicleIsToldNotFound) {
  d.DyspozytorCzynny(false);
  d.S().TrackBar1.UstawPozycje(9);
  const int32_t t3 = Tor("It3"), t8 = Tor("It8");
  ASSERT_GE(t3, 0);
  ASSERT_GE(t8, 0);
  ASSERT_GE(E().DodajSklad("99902", "SM42-111,4,1", "", "", t3, E().FTory[t3].Dlugosc / 2, false, true, false, 0, 0, -1), 0);
  const int32_t n = E().DodajSklad("99903", "SM42-112,4,1", "", "", t8, E().FTory[t8].Dlugosc / 2, false, true, false, 0, 0, -1);
  ASSERT_GE(n, 0);
  ASSERT_EQ(E().FSklady[n].Pojazdy.size(), 1u);
  E().FSklady[n].Pojazdy[0] += " (zdefekt.)";
  d.Uruchom(65);
  const std::vector<std::string> stoi = d.Obserwator().Naruszenia(TNaruszenie::Utkniecie);
  ASSERT_EQ(stoi.size(), 1u) << ::testing::PrintToString(d.Obserwator().Naruszenia());
  EXPECT_NE(stoi.front().find("pociąg 99902 stoi ponad godzinę na torze 3"), std::string::npos) << stoi.front();
  ASSERT_EQ(d.Obserwator().Oczekiwania().size(), 1u) << ::testing::PrintToString(d.Obserwator().Oczekiwania());
  EXPECT_NE(d.Obserwator().Oczekiwania().front().find("pociąg 99903 stoi ponad godzinę na torze 8: jego pojazd trakcyjny jest niesprawny"),
            std::string::npos)
      << d.Obserwator().Oczekiwania().front();
}

// Monday morning: the first train towards Wilamowice loses its only driving vehicle to a defect
// just out of the station, on the line, and stands there for good, as the program makes its
// driver. The trains bound for the same line after it stand at their track, and those due onto
// that track behind them: each is told as waiting behind it, and none is found, nor taken for a
// train late against the timetable.
TEST(ObserwatorNiesprawnego, TrainsHeldBehindATrainWithNoSoundDrivingVehicleAreToldNotFound) {
  TDzien d(LUMO_DATA_DIR,
           std::filesystem::temp_directory_path() / ("lumo_obserwator_niesprawny_" + std::to_string(::getpid())),
           20240611, "1 05:00");
  TSRK& e = *d.S().SRK1;
  const auto naSzlaku = [&] { return d.CalyNaObwodzie("23101", "It1L"); };
  while (d.Minuty() < 60 && naSzlaku() < 0) d.Tik();
  const int32_t n = naSzlaku();
  ASSERT_GE(n, 0) << d.Raport();
  TTrain& t = e.FSklady[n];
  for (size_t k = 0; k < t.Pojazdy.size(); ++k)
    if (t.RodzajePojazdow[k] != 0) t.Pojazdy[k] += " (zdefekt.)";
  e.D2Stoj(n, false);
  d.Uruchom(240 - d.Minuty());
  const TObserwator& o = d.Obserwator();
  EXPECT_TRUE(o.Naruszenia(TNaruszenie::Utkniecie).empty()) << ::testing::PrintToString(o.Naruszenia());
  int za = 0;
  for (const std::string& x : o.Oczekiwania())
    za += x.find(", czekając za pociągiem 23101, którego pojazd trakcyjny jest niesprawny") != std::string::npos;
  EXPECT_GE(za, 2) << ::testing::PrintToString(o.Oczekiwania());
  for (const std::string& b : o.SprawdzRozklad(5 * 60 + 30, 8 * 60 + 30)) {
    const std::string numer = b.substr(0, b.find(" ("));
    for (const std::string& x : o.Oczekiwania())
      EXPECT_TRUE(x.find(" " + numer + " stoi") == std::string::npos) << b << "\n" << x;
    EXPECT_EQ(b.find("pociąg 23101 "), std::string::npos) << b;
  }
}

// A run from the moment given with the dispatcher's hands off.
std::unique_ptr<TDzien> BezDyspozytora(const std::string& nazwa, const std::string& start) {
  auto d = std::make_unique<TDzien>(
      LUMO_DATA_DIR,
      std::filesystem::temp_directory_path() / ("lumo_obserwator_" + nazwa + "_" + std::to_string(::getpid())),
      20240611, start);
  d->DyspozytorCzynny(false);
  d->S().TrackBar1.UstawPozycje(9);
  return d;
}

// Monday evening: the stopping train 23126 stands at its platform on track 2a past its departure
// and nobody sends it on. With its exit signal F out of order and the fitter not yet come when the
// run ends, it is told as waiting for him and is no train late against the timetable; with F sound,
// it is both found and late.
TEST(ObserwatorNaprawy, TrainWaitingForTheFitterWhenTheRunEndsIsNotLate) {
  for (const bool usterka : {false, true}) {
    SCOPED_TRACE(usterka ? "F out of order" : "F sound");
    const auto dz = BezDyspozytora("naprawa_" + std::to_string(usterka), "1 17:30");
    TDzien& d = *dz;
    TSRK& e = *d.S().SRK1;
    const TSygnalSw& f = e.FSygnalySw[tablice::Trasy[tablice::Trasa("F")].Sygnal];
    const float dl = e.FTory[f.Tor].Dlugosc;
    ASSERT_GE(e.DodajSklad("23126", "SM42-111,4,1", "", "", f.Tor, f.Odwrotnie ? f.T * dl + 150 : f.T * dl - 150,
                           f.Odwrotnie, false, false, 0, 0, -1),
              0);
    if (usterka) {
      TUsterki& u = *d.S().Usterki;
      const TListaUsterek& sygnaly = u.Lista(ListaSygnalow);
      int32_t linia = -1;
      for (size_t i = 0; i < sygnaly.Nazwy.size() && linia < 0; ++i)
        if (sygnaly.Nazwy[i] == "F") linia = static_cast<int32_t>(i);
      ASSERT_GE(linia, 0);
      u.ZadajUsterke(ListaSygnalow, linia);
    }
    d.Uruchom(90);
    const TObserwator& o = d.Obserwator();
    bool spozniony = false;
    for (const std::string& b : o.SprawdzRozklad(17 * 60, 19 * 60))
      spozniony = spozniony || b == "pociąg 23126 (17:38) nie odjechał";
    EXPECT_EQ(spozniony, !usterka) << ::testing::PrintToString(o.SprawdzRozklad(17 * 60, 19 * 60));
    EXPECT_EQ(o.Naruszenia(TNaruszenie::Utkniecie).size(), usterka ? 0u : 1u) << ::testing::PrintToString(o.Naruszenia());
    bool czeka = false;
    for (const std::string& x : o.Oczekiwania())
      czeka = czeka || x.find("pociąg 23126 stoi ponad godzinę na torze 2a, czekając na usunięcie usterki: F") !=
                           std::string::npos;
    EXPECT_EQ(czeka, usterka) << ::testing::PrintToString(o.Oczekiwania());
  }
}

// Past midnight the train from Testowo Wschodnie stands on the single line short of the entry A,
// its only driving vehicle defective; the train due out over that line in the evening stands on
// track 4, and one due out towards Testowo Zachodnie on track 2a. The single line takes one train
// at a time: the first is told as waiting behind the defective one; the other has its line free,
// and is found.
TEST_F(Obserwator, TrainLeavingOverTheSingleLineWaitsForTheDefectiveTrainOnIt) {
  d.DyspozytorCzynny(false);
  d.S().TrackBar1.UstawPozycje(9);
  // The single line's circuit next before the entry A.
  const int32_t t4 = Tor("It4b"), t2 = Tor("It2a"), linia = Tor("22");
  ASSERT_GE(t4, 0);
  ASSERT_GE(t2, 0);
  ASSERT_GE(linia, 0);
  ASSERT_GE(E().DodajSklad("24119", "SM42-111,4,1", "", "", t4, E().FTory[t4].Dlugosc / 2, false, true, false, 0, 0, -1), 0);
  ASSERT_GE(E().DodajSklad("23126", "SM42-112,4,1", "", "", t2, E().FTory[t2].Dlugosc / 2, false, true, false, 0, 0, -1), 0);
  const int32_t n =
      E().DodajSklad("24120", "SM42-113,4,1", "", "", linia, E().FTory[linia].Dlugosc / 2, false, true, false, 0, 0, -1);
  ASSERT_GE(n, 0);
  E().FSklady[n].Pojazdy[0] += " (zdefekt.)";
  d.Uruchom(65);
  const TObserwator& o = d.Obserwator();
  const std::vector<std::string> stoi = o.Naruszenia(TNaruszenie::Utkniecie);
  ASSERT_EQ(stoi.size(), 1u) << ::testing::PrintToString(o.Naruszenia()) << ::testing::PrintToString(o.Oczekiwania());
  EXPECT_NE(stoi.front().find("pociąg 23126 stoi ponad godzinę na torze 2a"), std::string::npos) << stoi.front();
  const auto powiedziano = [&](const std::string& tekst) {
    for (const std::string& x : o.Oczekiwania())
      if (x.find(tekst) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(powiedziano("pociąg 24120 stoi ponad godzinę: jego pojazd trakcyjny jest niesprawny"))
      << ::testing::PrintToString(o.Oczekiwania());
  EXPECT_TRUE(powiedziano("pociąg 24119 stoi ponad godzinę na torze 4, czekając za pociągiem 24120, którego pojazd "
                          "trakcyjny jest niesprawny"))
      << ::testing::PrintToString(o.Oczekiwania());
}

// The same scene, the defective train put right, as where it leaves the layout, some minutes before
// the train behind it has stood an hour: a few minutes before, the wait is still told as one behind
// it (the line it held comes free only as its block is ended); half an hour before, it is found.
TEST(ObserwatorNiesprawnego, AWaitBehindADefectiveTrainPutRightJustBeforeTheHourIsStillTold) {
  for (const double naprawa : {58.0, 30.0}) {
    SCOPED_TRACE(naprawa);
    const auto dz = BezDyspozytora("naprawiony_" + std::to_string(static_cast<int>(naprawa)), "1 00:30");
    TDzien& d = *dz;
    TSRK& e = *d.S().SRK1;
    int32_t t4 = -1;
    for (size_t i = 0; i < e.FTory.size() && t4 < 0; ++i)
      if (e.FTory[i].Izolacja == IndeksElementu(ElObwod, "It4b")) t4 = static_cast<int32_t>(i);
    ASSERT_GE(t4, 0);
    ASSERT_GE(e.DodajSklad("24119", "SM42-111,4,1", "", "", t4, e.FTory[t4].Dlugosc / 2, false, true, false, 0, 0, -1), 0);
    const int32_t n = d.PostawNiesprawny("24120", "22");
    ASSERT_GE(n, 0);
    const std::string sprawny = e.FSklady[n].Pojazdy[0].substr(0, e.FSklady[n].Pojazdy[0].find(" (zdefekt.)"));
    d.Uruchom(naprawa);
    e.FSklady[n].Pojazdy[0] = sprawny;
    d.Uruchom(65 - naprawa);
    const TObserwator& o = d.Obserwator();
    bool znaleziony = false;
    for (const std::string& x : o.Naruszenia(TNaruszenie::Utkniecie))
      znaleziony = znaleziony || x.find("pociąg 24119 stoi ponad godzinę na torze 4") != std::string::npos;
    EXPECT_EQ(znaleziony, naprawa < 50) << ::testing::PrintToString(o.Naruszenia());
  }
}

// Early on Monday nobody answers Testowo Wschodnie, and its trains are not sent. From 05:30 a light
// engine with its only driving vehicle defective stands on the single line to that post: while it
// stands there, nothing could come over that line, and the train due at 06:06 is no error; the line
// is told as held by that engine. The train due at 05:06, before the engine came, still is an
// error, and so is the train from Testowo Zachodnie kept at its entry.
TEST(ObserwatorNiesprawnego, TrainsDueOverASingleLineHeldByADefectiveTrainAreToldNotMissing) {
  const auto dz = BezDyspozytora("szlak", "1 04:40");
  TDzien& d = *dz;
  d.Uruchom(50);
  ASSERT_GE(d.PostawNiesprawny("99904", "22"), 0);
  d.Uruchom(60);
  const TObserwator& o = d.Obserwator();
  const std::string tw = ::testing::PrintToString(o.SprawdzRozklad(4 * 60 + 45, 6 * 60 + 30, "tw"));
  EXPECT_NE(tw.find("pociąg 24102 (05:06) nie został wyprawiony przez tw"), std::string::npos) << tw;
  EXPECT_EQ(tw.find("pociąg 24104 (06:06)"), std::string::npos) << tw;
  const std::string tz = ::testing::PrintToString(o.SprawdzRozklad(4 * 60 + 45, 5 * 60 + 30, "tz"));
  EXPECT_NE(tz.find("pociąg 23101 (05:20) nie wjechał na stację"), std::string::npos) << tz;
  bool powiedziano = false;
  for (const std::string& x : o.Oczekiwania())
    powiedziano = powiedziano || x.find("szlak do tw zajmuje pociąg 99904, którego pojazd trakcyjny jest niesprawny") !=
                                     std::string::npos;
  EXPECT_TRUE(powiedziano) << ::testing::PrintToString(o.Oczekiwania());
}

// Early on Monday the single line to Testowo Wschodnie is held by a light engine that stands for
// good, and Wilamowice's lists hold six of its trains bound over that line, as many as it takes:
// it takes up no further train. Its siding train due at 04:30 is not sent, nor is the siding's
// train of 16:55 that takes that one's consist: neither is an error, and the post is told as kept
// full so.
TEST(ObserwatorNiesprawnego, TrainsOfAPostWhoseListsAreFullOfTrainsKeptForAHeldLineAreToldNotMissing) {
  const auto dz = BezDyspozytora("pelny", "1 04:00");
  TDzien& d = *dz;
  ASSERT_GE(d.PostawNiesprawny("99906", "22"), 0);
  TPostR& wi = *d.S().Wilamowice;
  for (TTor& t : wi.FTorySzlaku) t.Pociagi.clear();
  ASSERT_TRUE(wi.TorUzyty(4));
  int dodane = 0;
  for (const TPoc& p : wi.FPociagi) {
    const TPociagRozkladu* r = d.Obserwator().Rozkladowy(p.Numer);
    if (dodane == wi.Pojemnosc || !r || r->KodDo != "tw") continue;
    TPoc c = p;
    c.PoPolnocy = false;
    c.Flagi = {};
    c.Licznik = -3600000;
    wi.FTorySzlaku[4].Pociagi.push_back(c);
    ++dodane;
  }
  ASSERT_EQ(dodane, wi.Pojemnosc);
  d.Uruchom(60);
  const TObserwator& o = d.Obserwator();
  const std::string wiBledy = ::testing::PrintToString(o.SprawdzRozklad(4 * 60, 5 * 60, "wi"));
  EXPECT_EQ(wiBledy.find("pociąg 448002 (04:30)"), std::string::npos) << wiBledy;
  const std::string tmBledy = ::testing::PrintToString(o.SprawdzRozklad(4 * 60, 17 * 60, "tm"));
  EXPECT_EQ(tmBledy.find("pociąg 762002 (16:55)"), std::string::npos) << tmBledy;
  bool powiedziano = false;
  for (const std::string& x : o.Oczekiwania())
    powiedziano = powiedziano || x.find("posterunek wi ma na listach 6 pociągów, tyle, ile przyjmuje, i każdy czeka na "
                                        "szlak zajęty przez pociąg 99906") != std::string::npos;
  EXPECT_TRUE(powiedziano) << ::testing::PrintToString(o.Oczekiwania());
}

}  // namespace
}  // namespace lumo
