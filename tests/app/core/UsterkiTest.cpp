// Device faults: the fault level's chances, faults made in the faults dialog and seen on the desk,
// the dispatcher's report and the fitter's repair, and the cycle's random faults over a week.
#include <algorithm>

#include "Stanowisko.h"
#include "app/core/Usterki.h"
#include "engine/TSRK.h"
#include "interlocking/NazwyPulpitu.h"
#include "interlocking/TZaleznosci.h"
#include "panel/Pulpit.h"

namespace lumo {
namespace {

class Usterki : public Stanowisko {
 protected:
  TStacja& Stacja(const std::string& ustawienia = "") {
    Ustawienia("[Ustawienia]\r\n" + ustawienia);
    TStacja& s = Utworz();
    s.PokazKomunikat = [this](const TKomunikat& k) { komunikaty.push_back(k); };
    return s;
  }
  TUsterki& U() { return *stacja->Usterki; }
  // The line of a name in a dialog list.
  int32_t Linia(int32_t lista, const std::string& nazwa) {
    const auto& n = U().Lista(lista).Nazwy;
    const auto it = std::find(n.begin(), n.end(), nazwa);
    EXPECT_NE(it, n.end()) << nazwa;
    return static_cast<int32_t>(it - n.begin());
  }
  int KolorD(const char* lampa) const {
    const TLampaD& l = stacja->Pulpit->LampyD()[pulpit::Indeks(pulpit::LampyD, lampa)];
    return l.opoznienie > 0 ? l.kolorOczekujacy : l.kolor;
  }
  void Czekaj(int ms) {
    for (int t = 0; t < ms; t += 10) Tick();
  }
  // Runs the simulation at x100 until the predicate holds or `sekundy` simulated seconds passed.
  template <class F>
  bool CzekajNa(F warunek, int sekundy) {
    stacja->TrackBar1.UstawPozycje(9);
    stacja->TrackBar1Change();
    for (int t = 0; t < sekundy && !warunek(); ++t) Tick();
    stacja->TrackBar1.UstawPozycje(2);
    stacja->TrackBar1Change();
    return warunek();
  }
  std::vector<TKomunikat> komunikaty;
};

TEST_F(Usterki, ListsFollowTheRegister) {
  Stacja();
  // The panel, 29 switch and 5 derailer drives, 43 circuits and 48 signals.
  EXPECT_EQ(U().Lista(ListaNapedow).Nazwy.size(), 34u);
  EXPECT_EQ(U().Lista(ListaObwodow).Nazwy.size(), 43u);
  EXPECT_EQ(U().Lista(ListaSygnalow).Nazwy.size(), 48u);
  EXPECT_EQ(U().Lista(ListaInnych).Nazwy, std::vector<std::string>{"pulpit"});
  for (const TListaUsterek& l : U().Listy) {
    EXPECT_EQ(l.Wybrana, 0);
    EXPECT_EQ(std::count(l.Usterka.begin(), l.Usterka.end(), 1), 0);
  }
  bool czerwone = true;
  EXPECT_EQ(TUsterki::SlowoStanu(U().Lista(ListaNapedow), 0, czerwone), "sprawny");
  EXPECT_FALSE(czerwone);
}

// A fault of a switch drive that takes its detection: the desk's position lamp goes dark; the
// setting fuse taken out marks the drive "bezp. n." until it is put back.
TEST_F(Usterki, PointWithoutDetectionAndFuseOut) {
  Stacja();
  Czekaj(1000);
  stacja->Zaleznosci->OdswiezKontroleZwrotnic(false);
  ASSERT_EQ(KolorD("1knp"), 4);
  const int32_t l1 = Linia(ListaNapedow, "1");
  TSRK& e = *stacja->SRK1;
  for (int i = 0; i < 30 && e.ZwWPlusie(0); ++i) {
    U().NaprawUsterke(ListaNapedow, l1);
    U().ZadajUsterke(ListaNapedow, l1);
  }
  ASSERT_FALSE(e.ZwWPlusie(0));
  EXPECT_EQ(U().Lista(ListaNapedow).Usterka[l1], 1);
  Czekaj(1000);
  EXPECT_EQ(KolorD("1knp"), 0);
  U().NaprawUsterke(ListaNapedow, l1);
  Czekaj(1000);
  EXPECT_TRUE(e.ZwWPlusie(0));
  EXPECT_EQ(KolorD("1knp"), 4);

  U().ZadajUtrateKontroli(l1, true);
  EXPECT_FALSE(e.ZwMaKontrole(0));
  EXPECT_FALSE(e.ZwMaKontrole(1));  // its partner, switch 2
  bool czerwone = false;
  EXPECT_EQ(TUsterki::SlowoStanu(U().Lista(ListaNapedow), l1, czerwone), "bezp. n.");
  EXPECT_TRUE(czerwone);
  U().ZadajUtrateKontroli(l1, false);
  EXPECT_TRUE(e.ZwMaKontrole(0));
  EXPECT_EQ(TUsterki::SlowoStanu(U().Lista(ListaNapedow), l1, czerwone), "sprawny");
}

// A fault of the desk burns a bulb that shows light; the dispatcher's report brings the fitter,
// who repairs it after his countdown and then re-seals the desk.
TEST_F(Usterki, DeskBulbReportedAndRepairedByTheFitter) {
  Stacja();
  Czekaj(1000);
  const int32_t pulpit = Linia(ListaInnych, "pulpit");
  U().ZadajUsterke(ListaInnych, pulpit);
  ASSERT_TRUE(stacja->Pulpit->JestUsterka());
  EXPECT_EQ(U().Lista(ListaInnych).Usterka[pulpit], 1);
  // The desk's bulbs are changed at once on a report.
  U().Napraw(ListaInnych);
  EXPECT_FALSE(stacja->Pulpit->JestUsterka());
  EXPECT_EQ(U().Lista(ListaInnych).Usterka[pulpit], 0);
  EXPECT_TRUE(U().ZgloszoneUsterki.empty());
  ASSERT_FALSE(stacja->KolejkaKomunikatow.empty());
  EXPECT_EQ(stacja->KolejkaKomunikatow.back(), (TKomunikat{"Usterki", "Wymieniono żarówkę w pulpicie."}));
}

TEST_F(Usterki, FalseOccupancyReportedThenRepairedByTheFitter) {
  Stacja();
  Czekaj(1000);
  stacja->Zaleznosci->OdswiezKontroleZwrotnic(false);
  ASSERT_EQ(KolorD("1knp"), 4);
  const int32_t iz1 = Linia(ListaObwodow, "Iz1");
  U().ZadajUsterke(ListaObwodow, iz1);
  Czekaj(3000);
  EXPECT_FALSE(stacja->SRK1->ItWolna(0));
  EXPECT_EQ(KolorD("1knp"), 2);  // the points' lamp shows the circuit occupied
  EXPECT_EQ(U().Lista(ListaObwodow).Usterka[iz1], 1);

  // "Napraw" on a line that is not faulty reports nothing.
  U().Lista(ListaObwodow).Wybrana = Linia(ListaObwodow, "Iz2");
  U().Napraw(ListaObwodow);
  EXPECT_TRUE(U().ZgloszoneUsterki.empty());
  // Reported twice, queued once, with the fitter's rough time: 5000 passes give 90 minutes.
  U().Lista(ListaObwodow).Wybrana = iz1;
  stacja->KolejkaKomunikatow.clear();
  U().Napraw(ListaObwodow);
  U().Napraw(ListaObwodow);
  ASSERT_EQ(U().ZgloszoneUsterki.size(), 1u);
  ASSERT_EQ(stacja->KolejkaKomunikatow.size(), 1u);
  EXPECT_EQ(stacja->KolejkaKomunikatow[0].Tekst,
            "Zgłoszono usterkę: Iz1. Przybliżony czas usunięcia usterki: 90 min.");
  stacja->KolejkaKomunikatow.clear();

  // The fitter's countdown falls by one a pass (about a second); then the circuit is repaired.
  stacja->CzasNaprawy = 30;
  ASSERT_TRUE(CzekajNa([&] { return U().ZgloszoneUsterki.empty(); }, 600));
  EXPECT_TRUE(stacja->SRK1->ItWolna(0));
  EXPECT_EQ(U().Lista(ListaObwodow).Usterka[iz1], 0);
  EXPECT_EQ(KolorD("1knp"), 4);
  ASSERT_FALSE(stacja->KolejkaKomunikatow.empty());
  EXPECT_EQ(stacja->KolejkaKomunikatow[0], (TKomunikat{"Monter USRK", "Usunięto usterkę: Iz1"}));
  EXPECT_GE(U().CzasPlombowania, 1);
  EXPECT_GE(stacja->CzasNaprawy, 120);
  // A second report after the repair is a new one.
  U().ZadajUsterke(ListaObwodow, iz1);
  U().Napraw(ListaObwodow);
  EXPECT_EQ(U().ZgloszoneUsterki.size(), 1u);
}

// The fitter's countdown runs in simulated time: a repair takes as many simulated seconds as the
// countdown held, at x1 as at x100, and no more than the minutes he announced.
TEST_F(Usterki, TheFittersTimeIsSimulatedTimeAtEverySpeed) {
  for (const int32_t pozycja : {2, 9}) {
    Stacja();
    stacja->TrackBar1.UstawPozycje(pozycja);
    stacja->TrackBar1Change();
    Czekaj(100);
    const int32_t iz1 = Linia(ListaObwodow, "Iz1");
    U().ZadajUsterke(ListaObwodow, iz1);
    stacja->CzasNaprawy = 300;
    stacja->KolejkaKomunikatow.clear();
    U().ZglosUsterke(ListaObwodow, iz1);
    ASSERT_EQ(stacja->KolejkaKomunikatow.size(), 1u);
    EXPECT_EQ(stacja->KolejkaKomunikatow[0].Tekst,
              "Zgłoszono usterkę: Iz1. Przybliżony czas usunięcia usterki: 10 min.");
    const double od = stacja->SRK1->Czas();
    for (int i = 0; i < 100000 && !U().ZgloszoneUsterki.empty(); ++i) Tick();
    ASSERT_TRUE(U().ZgloszoneUsterki.empty()) << pozycja;
    const double sekundy = (stacja->SRK1->Czas() - od) * 86400.0;
    EXPECT_GT(sekundy, 270) << pozycja;
    EXPECT_LT(sekundy, 330) << pozycja;
    stacja.reset();
  }
}

TEST_F(Usterki, RepairAtOnceWithoutAMessage) {
  Stacja("BezzwlUsuwUst=1\r\n");
  ASSERT_TRUE(stacja->Ustawienia.BezzwlUsuwUst);
  Czekaj(1000);
  const int32_t iz1 = Linia(ListaObwodow, "Iz1");
  U().ZadajUsterke(ListaObwodow, iz1);
  ASSERT_TRUE(stacja->SRK1->ItMaUsterke(0));
  stacja->KolejkaKomunikatow.clear();
  U().Lista(ListaObwodow).Wybrana = iz1;
  U().Napraw(ListaObwodow);
  EXPECT_FALSE(stacja->SRK1->ItMaUsterke(0));
  EXPECT_EQ(U().Lista(ListaObwodow).Usterka[iz1], 0);
  EXPECT_TRUE(U().ZgloszoneUsterki.empty());
  EXPECT_TRUE(stacja->KolejkaKomunikatow.empty());
}

// A fault put right by other means before the fitter comes is dropped without a message.
TEST_F(Usterki, FaultRepairedMeanwhileIsDroppedSilently) {
  Stacja();
  const int32_t iz2 = Linia(ListaObwodow, "Iz2");
  U().ZadajUsterke(ListaObwodow, iz2);
  U().ZglosUsterke(ListaObwodow, iz2);
  ASSERT_EQ(U().ZgloszoneUsterki.size(), 1u);
  stacja->SRK1->ItNapraw(1);
  stacja->KolejkaKomunikatow.clear();
  stacja->CzasNaprawy = 1;
  stacja->OdstepProb = 0;
  U().Krok(10);
  EXPECT_TRUE(U().ZgloszoneUsterki.empty());
  EXPECT_TRUE(stacja->KolejkaKomunikatow.empty());
}

TEST_F(Usterki, RepairAllReportsEveryFaultyLine) {
  Stacja();
  U().ZadajUsterke(ListaObwodow, Linia(ListaObwodow, "Iz3"));
  U().ZadajUsterke(ListaSygnalow, Linia(ListaSygnalow, "A"));
  U().ZadajUsterke(ListaNapedow, Linia(ListaNapedow, "5"));
  U().NaprawWszystkie();
  // Switch 5 drives its pair with 4: both lines show the fault. Drives first, then the other
  // devices, circuits and signals.
  using P = std::pair<int32_t, int32_t>;
  EXPECT_EQ(U().ZgloszoneUsterki,
            (std::vector<P>{P{ListaNapedow, Linia(ListaNapedow, "4")}, P{ListaNapedow, Linia(ListaNapedow, "5")},
                            P{ListaObwodow, Linia(ListaObwodow, "Iz3")}, P{ListaSygnalow, Linia(ListaSygnalow, "A")}}));
}

TEST_F(Usterki, RandomFaultGivesUpOnHeadingLines) {
  Stacja();
  for (TListaUsterek& l : U().Listy)
    for (std::string& n : l.Nazwy) n = "nagłówek:";
  for (int i = 0; i < 50; ++i) U().LosowaUsterka();
  for (const TListaUsterek& l : U().Listy)
    EXPECT_EQ(std::count(l.Usterka.begin(), l.Usterka.end(), 1), 0);
}

TEST_F(Usterki, RandomFaultMakesOneFault) {
  Stacja();
  int usterek = 0;
  for (int i = 0; i < 20; ++i) {
    U().LosowaUsterka();
    usterek = 0;
    for (const TListaUsterek& l : U().Listy) usterek += std::count(l.Usterka.begin(), l.Usterka.end(), 1);
    if (usterek > 0) break;
  }
  EXPECT_EQ(usterek, 1);
}

// Level 10 gives the desk's bulbs the chance 0.0002 per lighting: a lamp lit once a second for
// a simulated day burns out about 17 times.
TEST_F(Usterki, LevelTenBurnsDeskBulbsAtItsRate) {
  Stacja("Usterki=10\r\n");
  ASSERT_FLOAT_EQ(stacja->Pulpit->PrUst, 0.0002f);
  TPulpit& p = *stacja->Pulpit;
  p.Odswiez(10, 0);  // past the desk's first tick
  const int lampa = pulpit::LampaS("ong1");
  int przepalen = 0;
  for (int s = 0; s < 86400; ++s) {
    p.ZapalSLight(lampa);
    if (p.JestUsterka()) {
      ++przepalen;
      p.NaprawUsterki();
    }
    p.ZgasSLight(lampa);
  }
  const double oczekiwane = 86400 * 0.0002;
  EXPECT_GT(przepalen, oczekiwane * 0.4);
  EXPECT_LT(przepalen, oczekiwane * 1.8);
}

// Level 10 multiplies the cycle's chances by eight: over a simulated week a circuit's random
// fault comes up about 43 x 4e-7 times per pass of about a second.
TEST_F(Usterki, LevelTenCycleFaultsCircuitsAtItsRate) {
  Stacja("Usterki=10\r\n");
  TListaUsterek& obwody = U().Lista(ListaObwodow);
  int usterek = 0, przebiegow = 0;
  for (int64_t ms = 0; ms < 7LL * 86400000; ms += 100) {
    const bool przebieg = stacja->OdstepProb <= 100;  // the countdown runs out in this step
    U().Krok(100);
    if (!przebieg) continue;
    ++przebiegow;
    for (size_t i = 0; i < obwody.Usterka.size(); ++i)
      if (obwody.Usterka[i]) {
        ++usterek;
        U().NaprawUsterke(ListaObwodow, static_cast<int32_t>(i));
      }
  }
  const double oczekiwane = przebiegow * 43 * 5e-8 * 8;
  EXPECT_NEAR(przebiegow, 7 * 86400, 7 * 86400 * 0.05);
  EXPECT_GT(usterek, oczekiwane * 0.25);
  EXPECT_LT(usterek, oczekiwane * 2.5);
  // Level 0 switches them off.
  stacja->UstawUsterki(0);
  EXPECT_FALSE(stacja->LosujUsterke(1.0f));
}

}  // namespace
}  // namespace lumo
