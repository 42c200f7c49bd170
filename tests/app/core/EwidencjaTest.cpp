// The running records: matching the posts' and the station's reports to a record, the countdowns
// of the section "SEPE", and the train list.
#include <gtest/gtest.h>

#include "Stanowisko.h"
#include "app/core/Ewidencja.h"
#include "engine/TSRK.h"
#include "platform/Losowanie.h"
#include "posts/TPostR.h"

namespace lumo {
namespace {

constexpr double Min = 1.0 / 1440.0;

class Ewidencja : public ::testing::Test {
 protected:
  void SetUp() override { UstalLosowanie(7); }
  void TearDown() override { ZwolnijLosowanie(); }

  // A train through the station: "prz." at the given time of day, "odj." two minutes later.
  int32_t Przejazd(const std::string& numer, const std::string& prz, const std::string& odj, double odniesienie) {
    TPociagRozkladu p;
    p.Numer = numer;
    p.Lista = true;
    p.Procent = 100;
    p.RodzajRozkladu = "Roczny";
    p.Przyjazd = prz;
    p.Odjazd = odj;
    p.OdjazdS = "00:00";
    p.PrzyjazdS = "23:59";
    p.CzasOdniesienia = odniesienie;
    p.KodDo = "wi";
    p.Dni = {0, 1, 2, 3, 4, 5, 6};
    pociagi.push_back(p);
    return static_cast<int32_t>(pociagi.size()) - 1;
  }
  TZapisRuchu& Zapis(int32_t pociag, uint8_t dzien, bool kursuje = true) {
    TZapisRuchu z;
    z.Pociag = pociag;
    z.Dzien = dzien;
    z.Kursuje = z.CzekaKursuje = kursuje;
    z.NieKursuje = z.CzekaNieKursuje = !kursuje;
    e.Zapisy.push_back(z);
    return e.Zapisy.back();
  }
  // Runs the section "SEPE" over the given simulated seconds in ticks of one second.
  void Uplyw(int32_t sekundy) {
    for (int i = 0; i < sekundy; ++i) {
      czas += 1.0 / 86400.0;
      e.Krok(1000);
    }
  }

  std::vector<TPociagRozkladu> pociagi;
  std::vector<TIndeksRozkladu> indeks;
  std::vector<std::string> log;
  double czas = 0;
  TEwidencja e{pociagi, indeks};
};

TEST_F(Ewidencja, RunningReportedTwiceThenNotRunningEndsNotRunningAfterItsCountdown) {
  pociagi.clear();
  const int32_t p = Przejazd("100", "10:00", "10:02", 10.0 / 24);
  TEwidencja w(pociagi, indeks);
  w.OnLog = [this](const std::string& t) { log.push_back(t); };
  w.OnCzas = [this] { return czas; };
  TZapisRuchu z;
  z.Pociag = p;
  z.Dzien = 2;
  w.Zapisy.push_back(z);
  z.Dzien = 3;
  w.Zapisy.push_back(z);
  w.UstawKursowanie("100", 2, true);
  w.UstawKursowanie("100", 2, true);
  w.UstawKursowanie("100", 2, false);
  EXPECT_EQ(log.back(), "Ustawianie kursowania 100 k=False");
  EXPECT_EQ(w.Zapisy[1].Aktywny, 0);  // another day
  const int32_t c = w.Zapisy[0].OdliczanieZastosowania;
  EXPECT_GE(c, 30000);
  EXPECT_LT(c, 90000);
  EXPECT_FALSE(w.Zapisy[0].NieKursuje);  // pending until the countdown
  for (int i = 0; i < 300; ++i) w.Krok(1000);
  EXPECT_TRUE(w.Zapisy[0].NieKursuje);
  EXPECT_FALSE(w.Zapisy[0].Kursuje);
  EXPECT_EQ(w.Zapisy[0].OdliczanieZastosowania, 0);
  // Every day at once.
  w.UstawKursowanie("100", -1, true);
  EXPECT_TRUE(w.Zapisy[0].CzekaKursuje && w.Zapisy[1].CzekaKursuje);
}

TEST_F(Ewidencja, PassageMatchesTheNearestRunAcrossTheWeekAndRecordsItsDelay) {
  e.OnLog = [this](const std::string& t) { log.push_back(t); };
  e.OnCzas = [this] { return czas; };
  const int32_t p = Przejazd("200", "23:58", "23:59", 23.0 / 24 + 58 * Min);
  Zapis(p, 5);
  Zapis(p, 6);  // Sunday 23:58
  czas = 3 * Min;  // Monday 00:03
  e.PotwierdzP("200");
  EXPECT_EQ(log.back(), "potwierdzanie P 200 d=6 op=5");
  const TZapisRuchu& z = e.Zapisy[1];
  EXPECT_DOUBLE_EQ(z.PotwPrzyjazdu, 5 * Min);
  EXPECT_DOUBLE_EQ(z.PotwOdjazdu, 5 * Min);
  EXPECT_GT(z.OdliczaniePotwierdzenia, 0);
  EXPECT_EQ(z.OdliczanieZastosowania, z.OdliczaniePotwierdzenia);
  // With its confirmation counting down it is no candidate any more: the Saturday run is taken.
  e.PotwierdzP("200");
  EXPECT_EQ(log.back(), "potwierdzanie P 200 d=5 op=1445");
  // Applied and confirmed at the full refresh after the countdowns.
  Uplyw(400);
  EXPECT_TRUE(e.Zapisy[1].Potwierdzony);
  EXPECT_DOUBLE_EQ(e.Zapisy[1].OpoznieniePrzyjazdu, 5 * Min);
  // Confirmed: no candidate; nothing else matches and nothing is logged.
  const size_t n = log.size();
  e.PotwierdzP("200");
  EXPECT_EQ(log.size(), n);
}

TEST_F(Ewidencja, SmallDifferenceLeavesTheOffsetsButArmsTheConfirmation) {
  e.OnLog = [this](const std::string& t) { log.push_back(t); };
  e.OnCzas = [this] { return czas; };
  const int32_t p = Przejazd("300", "10:00", "10:02", 10.0 / 24);
  Zapis(p, 0);
  czas = 10.0 / 24 + 1 * Min;
  e.PotwierdzP("300");
  EXPECT_EQ(log.back(), "potwierdzanie P 300 d=0 op=1");
  EXPECT_EQ(e.Zapisy[0].PotwPrzyjazdu, 0);
  EXPECT_EQ(e.Zapisy[0].OdliczanieZastosowania, 0);
  EXPECT_GT(e.Zapisy[0].OdliczaniePotwierdzenia, 0);
}

// The delay already applied moves the planned arrival by itself in days: the late run of yesterday
// is matched, not today's that is nearer to the timetable's own time.
TEST_F(Ewidencja, KnownDelayMovesTheMatchInDays) {
  e.OnLog = [this](const std::string& t) { log.push_back(t); };
  e.OnCzas = [this] { return czas; };
  const int32_t p = Przejazd("400", "12:00", "12:02", 0.5);
  Zapis(p, 0).OpoznieniePrzyjazdu = 700 * Min;
  Zapis(p, 1);
  czas = 1 + 30 * Min;  // Tuesday 00:30
  e.PotwierdzP("400");
  EXPECT_EQ(log.back(), "potwierdzanie P 400 d=0 op=750");
  EXPECT_GT(e.Zapisy[0].OdliczaniePotwierdzenia, 0);
  EXPECT_EQ(e.Zapisy[1].OdliczaniePotwierdzenia, 0);
}

TEST_F(Ewidencja, DelayOfAPostPassesToTheTrainItsConsistBecomes) {
  e.OnLog = [this](const std::string& t) { log.push_back(t); };
  e.OnCzas = [this] { return czas; };
  const int32_t a = Przejazd("500", "10:00", "none", 10.0 / 24);
  pociagi[a].OdjazdS = "09:55";
  const int32_t b = Przejazd("501", "none", "10:10", 10.0 / 24);
  pociagi[b].Rozpoczyna = true;
  TIndeksRozkladu ix;
  ix.Numer = "500";
  ix.NowyNumer = "501";
  indeks.push_back(ix);
  Zapis(a, 3);
  Zapis(b, 3, false);
  e.PotwierdzOpoznienie("500", 3, 20);
  EXPECT_DOUBLE_EQ(e.Zapisy[0].PotwPrzyjazdu, 20 * Min);
  // The turnaround of 15 minutes is shorter than twice the delay: the departure is late too.
  EXPECT_DOUBLE_EQ(e.Zapisy[1].PotwOdjazdu, 20 * Min);
  EXPECT_TRUE(e.Zapisy[1].CzekaKursuje);
  EXPECT_EQ(log, (std::vector<std::string>{"Potwierdzanie OS 500 d=3 op=20", "Ustawianie kursowania 501 k=True",
                                           "Potwierdzanie OS 501 d=3 op20 (przejscie)"}));
}

TEST_F(Ewidencja, LeavingTowardsANeighbourConfirmsTheDeparture) {
  e.OnLog = [this](const std::string& t) { log.push_back(t); };
  e.OnCzas = [this] { return czas; };
  const int32_t p = Przejazd("600", "10:00", "10:02", 10.0 / 24);
  pociagi[p].PrzyjazdS = "10:10";
  Zapis(p, 0);
  czas = 10.0 / 24 + 14 * Min;
  e.PotwierdzO("600", "tz");  // another neighbour
  EXPECT_TRUE(log.empty());
  e.PotwierdzO("600", "wi");
  EXPECT_EQ(log.back(), "Potwierdzanie O 600 d=0 op=4");
  EXPECT_DOUBLE_EQ(e.Zapisy[0].PotwOdjazdu, 4 * Min);
  // Far too early for its stop: the least offset the stop allows is taken.
  log.clear();
  e.Zapisy.clear();
  Zapis(p, 1);
  czas = 1 + 9.0 / 24;
  e.PotwierdzO("600", "wi");
  EXPECT_EQ(log.front(), "Korekta op=-70 mr=-2");
  EXPECT_EQ(log.back(), "Potwierdzanie O 600 d=1 op=-2");
}

TEST_F(Ewidencja, RefreshAddsTheRunsNearTheClockAndDropsOldOnes) {
  e.OnCzas = [this] { return czas; };
  const int32_t p = Przejazd("700", "22:00", "22:02", 22.0 / 24);
  pociagi[p].Dni = {6, 0};
  czas = 2.0 / 24;  // Monday 02:00: Sunday's run is four hours past, across the week's end
  e.Krok(1);
  ASSERT_EQ(e.Zapisy.size(), 1u);
  EXPECT_EQ(e.Zapisy[0].Dzien, 6);
  EXPECT_NEAR(e.Zapisy[0].Wiek, 4.0 / 24, 1e-9);
  EXPECT_TRUE(e.Zapisy[0].Kursuje);
  EXPECT_EQ(e.OdswiezSEPE, 1);  // the first refresh comes again at once
  e.Krok(1);
  EXPECT_EQ(e.OdswiezSEPE, 180000);
  EXPECT_EQ(e.Zapisy.size(), 1u);  // never twice
  // At noon Monday's run is within half a day; Sunday's is past by more than half a day and goes.
  czas = 0.5;
  e.Zapisy[0].Wiek = e.Zapisy[0].WiekOczekiwany = 0.6;
  e.Krok(180000);
  ASSERT_EQ(e.Zapisy.size(), 1u);
  EXPECT_EQ(e.Zapisy[0].Dzien, 0);
  EXPECT_NEAR(e.Zapisy[0].Wiek, -10.0 / 24, 1e-9);
  // Only one of the two ages past half a day: the record stays.
  e.Zapisy[0].Wiek = 0.6;
  e.Krok(180000);
  EXPECT_EQ(e.Zapisy.size(), 1u);
}

TEST_F(Ewidencja, TrainListFiltersAndKeepsOneRecordSelected) {
  const int32_t a = Przejazd("800", "10:00", "10:02", 10.0 / 24);
  const int32_t b = Przejazd("801", "none", "11:00", 11.0 / 24);
  pociagi[b].Rozpoczyna = true;
  Zapis(a, 0);
  Zapis(b, 0, false);
  e.WypelnijListePociagow();
  EXPECT_EQ(e.Lista, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(e.WybranyWiersz, 0);
  e.WybierzWiersz(2);
  EXPECT_EQ(e.WybranyWiersz, 1);
  EXPECT_TRUE(e.Zapisy[1].Wybrany);
  // "kursujące": the selected record is gone, the first listed one is selected.
  e.Filtr.Rodzaj = 5;
  e.WypelnijListePociagow();
  EXPECT_EQ(e.Lista, (std::vector<int32_t>{0}));
  EXPECT_TRUE(e.Zapisy[0].Wybrany);
  EXPECT_FALSE(e.Zapisy[1].Wybrany);
  e.Filtr.Rodzaj = 3;  // "uruchamian."
  e.WypelnijListePociagow();
  EXPECT_EQ(e.Lista, (std::vector<int32_t>{1}));
  e.Filtr = TFiltrListy{};
  e.Filtr.Numer = "800";
  e.WypelnijListePociagow();
  EXPECT_EQ(e.Lista, (std::vector<int32_t>{0}));
  e.Filtr.Numer.clear();  // the box's button
  e.WypelnijListePociagow();
  EXPECT_EQ(e.Lista.size(), 2u);
  // A train of an individual timetable is listed only while it runs.
  pociagi[a].RodzajRozkladu = "Indywidualny";
  e.Zapisy[0].Kursuje = 0;
  e.WypelnijListePociagow();
  EXPECT_EQ(e.Lista, (std::vector<int32_t>{1}));
}

TEST_F(Ewidencja, TimeCellsOfTheListMoveAcrossMidnightAndTheWeek) {
  const int32_t p = Przejazd("900", "23:50", "00:05", 23.0 / 24 + 50 * Min);
  TZapisRuchu& z = Zapis(p, 6);  // Sunday
  z.OpoznieniePrzyjazdu = 20 * Min;
  const TWierszListy w = WierszListy(z, pociagi[p]);
  EXPECT_EQ(w.Komorki[3], "ND\t23:50");
  EXPECT_EQ(w.Komorki[4], "20");
  EXPECT_EQ(w.Komorki[5], "PN\t00:10");
  EXPECT_EQ(w.Komorki[10], "PN\t00:05");  // the departure after midnight
  EXPECT_EQ(w.Komorki[8], "900");         // even
  EXPECT_EQ(w.Komorki[9], "0:0");         // no stop text
}

// The host: the posts' reports reach the records, and a timetable train that stood at the station
// is confirmed with its delay.
TEST_F(Stanowisko, TimetableTrainAtTheStationConfirmedWithItsDelay) {
  Ustawienia("[Debugowanie]\r\nStart=1 05:25\r\n");
  TStacja& s = Utworz();
  for (int i = 0; i < 3; ++i) Tick();
  const auto numer = [&](const TZapisRuchu& z) { return s.PociagiRozkladu[z.Pociag].Numer; };
  const TZapisRuchu* z = nullptr;
  for (const TZapisRuchu& r : s.Ewidencja->Zapisy)
    if (numer(r) == "23101" && r.Dzien == 0) z = &r;
  ASSERT_NE(z, nullptr);
  EXPECT_TRUE(z->Kursuje);
  EXPECT_FALSE(z->Potwierdzony);
  ASSERT_TRUE(s.Wilamowice->OnKursowanie && s.TestowoZ->OnOpoznienie);
  EXPECT_FALSE(s.VEZUZU->OnOpoznienie);
  // Planned at 05:20, it stands at the platform at 05:25.
  s.Ewidencja->PotwierdzP("23101");
  EXPECT_TRUE(WLogu("[SEPE] potwierdzanie P 23101 d=0 op=5"));
  s.TrackBar1.UstawPozycje(9);
  const double koniec = s.SRK1->Czas() + 8.0 / 1440;
  while (s.SRK1->Czas() < koniec) Tick();
  for (const TZapisRuchu& r : s.Ewidencja->Zapisy)
    if (numer(r) == "23101" && r.Dzien == 0) z = &r;
  EXPECT_TRUE(z->Potwierdzony);
  EXPECT_NEAR(z->OpoznieniePrzyjazdu * 1440, 5, 1e-9);
  // The list shows it, confirmed, with its delay.
  const TWierszListy w = WierszListy(*z, s.PociagiRozkladu[z->Pociag]);
  EXPECT_EQ(w.Komorki[4], "5");
  EXPECT_TRUE(w.Potwierdzony);
}

}  // namespace
}  // namespace lumo
