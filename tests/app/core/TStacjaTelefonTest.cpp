// The telephone in the whole station: a neighbour's call answered from the phone box and the
// traffic that follows it.
#include <gtest/gtest.h>

#include "Stanowisko.h"
#include "comms/ObslugaPosterunkow.h"
#include "comms/SkrzynkaTel.h"
#include "comms/Telefon.h"
#include "engine/TSRK.h"
#include "interlocking/NazwyPulpitu.h"
#include "interlocking/Rejestr.h"
#include "interlocking/TablicePrzebiegow.h"
#include "interlocking/TZaleznosci.h"
#include "panel/Pulpit.h"
#include "platform/Czas.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"
#include "posts/TPostR.h"

namespace lumo {
namespace {

class StanowiskoTelefonu : public Stanowisko {
 protected:
  // Runs the station fast until the predicate holds or the simulated minutes pass.
  bool Do(const std::function<bool()>& warunek, double minut) {
    const double koniec = stacja->SRK1->Czas() + minut / 1440.0;
    while (!warunek()) {
      if (stacja->SRK1->Czas() > koniec) return false;
      stacja->TrackBar1.UstawPozycje(9);
      Tick(20);
    }
    return true;
  }
  std::string Log() const {
    std::string s;
    for (const TWierszRozmowy& w : stacja->Telefon->Rozmowy) s += w.Pogrubione + w.Tekst + "\n";
    return s;
  }
  // A desk button pressed with the mouse at its centre for ms of real time at x1, then let go.
  void Nacisnij(int przycisk, int ms = 400) {
    const TPrzycisk& b = stacja->Pulpit->Przyciski().at(przycisk);
    const TPunktPulpitu c = TPulpit::PozycjaSiatki(b.x, b.y);
    stacja->TrackBar1.UstawPozycje(PozycjaTempaX1);
    stacja->Pulpit->MouseDown(TPrzyciskMyszy::Lewy, c.x, c.y);
    for (int t = 0; t < ms; t += 10) Tick();
    stacja->Pulpit->MouseUp(TPrzyciskMyszy::Lewy, c.x, c.y);
    for (int t = 0; t < 1000; t += 10) Tick();
  }
  int32_t Sygnal(const std::string& nazwa) const {
    for (size_t i = 0; i < stacja->SRK1->FSygnalySw.size(); ++i)
      if (stacja->SRK1->FSygnalySw[i].Nazwa == nazwa) return static_cast<int32_t>(i);
    return -1;
  }
  // Wilamowice rings and asks for its train 23102; the dispatcher answers, grants it from the
  // phone box, hears it repeated back and ends the call.
  void ZezwolenieDla23102() {
    TTelefon& tel = *stacja->Telefon;
    TSkrzynkaTel& box = *stacja->SkrzynkaTel;
    ASSERT_TRUE(Do([&] { return tel.LinieTel[9].Wywolanie; }, 50));
    EXPECT_EQ(tel.LinieTel[9].Tekst.back(), "Czy droga dla pociągu 23102 jest wolna?");
    EXPECT_TRUE(tel.Rozmowy.empty());  // nothing is heard before the line is answered
    tel.PulpitTelWcisn(PierwszyKlawiszLinii + 9);
    box.PrzyciskTel(0);  // "Słucham"
    EXPECT_TRUE(tel.PrzyciskKoniec);
    ASSERT_TRUE(Do([&] { return tel.LinieTel[9].Kolejka() == 0; }, 2));
    EXPECT_EQ(tel.Edit1.Tekst, "23102");
    box.PrzyciskTel(4);  // "Danie poz."
    ASSERT_TRUE(Do([&] { return Log().find("Wi: Powtarzam") != std::string::npos; }, 2));
    box.PrzyciskTel(0);  // "Koniec"
    tel.PulpitTelWcisn(PierwszyKlawiszLinii + 9);
  }
  // Wilamowice then asks the relay block of its track 2 for the line: the desk rings and its
  // arrow blinks; the dispatcher gives the permission with 'EAPO2L_poz'.
  void PozwolenieBlokady() {
    TEap& eap = *stacja->EAP2L;
    ASSERT_TRUE(Do([&] { return eap.Wbl[2] == 1; }, 3));
    ASSERT_TRUE(Do([&] { return stacja->Pulpit->LampyD()[13].miga; }, 0.1));
    EXPECT_EQ(stacja->Zaleznosci->ZadaniaDzwonka[2], 1);
    Nacisnij(pulpit::Przycisk("EAPO2L_poz"));
    ASSERT_TRUE(Do([&] { return eap.SprMO2(); }, 0.5));
    EXPECT_EQ(eap.Dp[1], 1);
  }
  // The train as the post sends it: created at the line's boundary.
  void WyjazdZWilamowic() {
    ASSERT_TRUE(Do([&] { return stacja->SRK1->IstniejeSklad("23102"); }, 5));
    EXPECT_TRUE(WLogu("[Wilamowice] Wypuszczono 23102"));
    const TTrain& k = stacja->SRK1->FSklady[stacja->SRK1->ZnajdzSklad("23102")];
    bool naGranicy = false;
    for (const TGranica& g : stacja->SRK1->FGranice)
      for (const TOs& o : k.Osie) naGranicy = naGranicy || o.Element == g.Tor;
    EXPECT_TRUE(naGranicy);
    ASSERT_TRUE(Do([&] { return WLogu("[Wi] Eon2-ZIt2"); }, 1));  // the boundary detector of track 2
  }
};

// A neighbour asks for permission by telephone and is granted it from the phone box; the trains
// the neighbours send enter the layout at their boundary and stop at the station's entry signals:
// Testowo Zachodnie's as its block lets it, Wilamowice's granted one once the dispatcher has also
// given its relay block the line from the desk.
TEST_F(StanowiskoTelefonu, PermissionByTelephoneAndTrainAtTheEntrySignal) {
  Ustawienia("[Debugowanie]\r\nStart=1 05:00\r\n");
  TStacja& s = Utworz();
  TTelefon& tel = *s.Telefon;

  // Testowo Zachodnie's first train leaves on its own when the block lets it: it enters at the
  // boundary and stands at signal C, which shows stop with no route set.
  // (within the largest delay its timetable draws)
  ASSERT_TRUE(Do([&] { return s.SRK1->IstniejeSklad("23101"); }, 60));
  const int n = s.SRK1->ZnajdzSklad("23101");
  int stoi = 0;
  ASSERT_TRUE(Do([&] {
    stoi = s.SRK1->PredkoscSkladu(n) == 0 ? stoi + 1 : 0;
    return stoi > 100;  // three minutes standing
  }, 20));
  const int32_t c = Sygnal("C");
  ASSERT_GE(c, 0);
  EXPECT_EQ(s.SRK1->FSklady[n].Osie.front().Element, s.SRK1->FSygnalySw[c].Tor);
  EXPECT_TRUE(s.SRK1->SygnalKc(c));

  // Wilamowice asks for its train by telephone and is granted it from the phone box.
  ASSERT_NO_FATAL_FAILURE(ZezwolenieDla23102());
  const std::string log = Log();
  const std::string oczekiwany[] = {
      "Rozmowa z: Wilamowice",
      "] Wi: Wilamowice, " + s.Wilamowice->NazwiskoDyzurnego() + ".",
      "] Wi: Czy droga dla pociągu 23102 jest wolna?",
      "] TF: Dla pociągu 23102 droga jest wolna.",
      "] Wi: Powtarzam: Dla pociągu 23102 droga jest wolna.",
      "] TF: Koniec.",
  };
  size_t poz = 0;
  for (const std::string& w : oczekiwany) {
    const size_t k = log.find(w, poz);
    ASSERT_NE(k, std::string::npos) << w << "\n" << log;
    poz = k;
  }
  EXPECT_FALSE(tel.PrzyciskKoniec);
  // The post holds the permission for its train.
  bool f1 = false;
  for (const TTor& t : s.Wilamowice->FTorySzlaku)
    for (const TPoc& p : t.Pociagi) f1 = f1 || (p.Numer == "23102" && p.Flagi[F1]);
  EXPECT_TRUE(f1);

  // Its relay block asks for the line, the dispatcher gives it from the desk, and the granted
  // train leaves Wilamowice, enters at the boundary and stops at entry signal W, at stop with no
  // route set.
  ASSERT_NO_FATAL_FAILURE(PozwolenieBlokady());
  ASSERT_NO_FATAL_FAILURE(WyjazdZWilamowic());
  const int m = s.SRK1->ZnajdzSklad("23102");
  stoi = 0;
  ASSERT_TRUE(Do([&] {
    stoi = s.SRK1->PredkoscSkladu(m) == 0 ? stoi + 1 : 0;
    return stoi > 100;
  }, 20));
  const int32_t w = Sygnal("W");
  ASSERT_GE(w, 0);
  EXPECT_EQ(s.SRK1->FSklady[m].Osie.front().Element, s.SRK1->FSygnalySw[w].Tor);
  EXPECT_TRUE(s.SRK1->SygnalKc(w));
}

// The granted train taken into the station: the dispatcher announces it to the crossing keeper,
// whose barriers close, and sets the entry route W and the route P into track 2a ahead of it.
TEST_F(StanowiskoTelefonu, TrainGrantedByTelephoneEntersTheStation) {
  Ustawienia("[Debugowanie]\r\nStart=1 05:00\r\n");
  TStacja& s = Utworz();
  TTelefon& tel = *s.Telefon;
  TSkrzynkaTel& box = *s.SkrzynkaTel;
  ASSERT_NO_FATAL_FAILURE(ZezwolenieDla23102());
  ASSERT_NO_FATAL_FAILURE(PozwolenieBlokady());
  ASSERT_NO_FATAL_FAILURE(WyjazdZWilamowic());

  // The keeper on line 3: "Przyjazd" for 23102 on track 2, repeated back.
  tel.PulpitTelWcisn(PierwszyKlawiszLinii + 3);
  tel.PulpitTelWcisn(PrzyciskDzwonienia1);
  tel.PulpitTelZwoln(PrzyciskDzwonienia1);
  ASSERT_TRUE(Do([&] { return tel.LinieTel[3].Rozmowa && tel.LinieTel[3].Kolejka() == 0; }, 1));
  tel.Edit1 = {"23102", false, true};
  box.Edit4 = "2";
  box.PrzyciskTel(7);  // "Przyjazd"
  EXPECT_NE(Log().find("TF: Pociąg 23102 wjeżdża"), std::string::npos) << Log();
  box.PrzyciskTel(0);  // "Koniec": the keeper repeats it back first
  ASSERT_TRUE(Do([&] { return Log().find("SKPTW: Powtarzam: Pociąg 23102 wjeżdża") != std::string::npos; }, 1))
      << Log();
  tel.PulpitTelWcisn(PierwszyKlawiszLinii + 3);
  ASSERT_TRUE(Do([&] { return s.Zaleznosci->RogatkiZamkniete == 1; }, 3));

  // The routes from the desk while the approach circuit ItW is still free.
  Nacisnij(tablice::Trasy[tablice::Trasa("W")].Start);
  Nacisnij(tablice::Trasy[tablice::Trasa("P")].Start);
  EXPECT_EQ(s.Zaleznosci->FlagiPrzebiegow[tablice::Trasa("W")][TZaleznosci::Zamkniety], 1);
  EXPECT_EQ(s.Zaleznosci->FlagiPrzebiegow[tablice::Trasa("P")][TZaleznosci::Zamkniety], 1);
  const int32_t w = Sygnal("W");
  EXPECT_FALSE(s.SRK1->SygnalKc(w));

  // The train runs past W into the station and onto track 2a; W is back at stop behind it.
  ASSERT_TRUE(Do([&] { return !s.SRK1->ItWolna(IndeksElementu(ElObwod, "It2a")); }, 10));
  EXPECT_TRUE(s.SRK1->SygnalKc(w));
  EXPECT_GT(s.SRK1->PredkoscSkladu(s.SRK1->ZnajdzSklad("23102")), 0.0f);
}

// The dispatcher rings Wilamowice and announces a departure; the post repeats it back.
TEST_F(StanowiskoTelefonu, DepartureAnnouncedToWilamowiceIsRepeatedBack) {
  Ustawienia("[Debugowanie]\r\nStart=1 05:00\r\n");
  TStacja& s = Utworz();
  TTelefon& tel = *s.Telefon;
  TSkrzynkaTel& box = *s.SkrzynkaTel;
  tel.PulpitTelWcisn(PierwszyKlawiszLinii + 9);
  tel.PulpitTelWcisn(PrzyciskDzwonienia1);
  tel.PulpitTelZwoln(PrzyciskDzwonienia1);
  ASSERT_TRUE(Do([&] { return tel.LinieTel[9].Rozmowa && tel.LinieTel[9].Kolejka() == 0; }, 1));
  tel.Edit1 = {"23101", false, true};
  box.Edit4 = "1";
  box.PrzyciskTel(6);  // "Odjazd"
  const std::string zdanie = "Pociąg 23101 odjeżdża o godzinie " + box.Edit2 + " po torze numer 1.";
  EXPECT_NE(Log().find("TF: " + zdanie), std::string::npos) << Log();
  EXPECT_EQ(box.Edit4, "");  // the track field is cleared once said
  ASSERT_TRUE(Do([&] { return Log().find("Wi: Powtarzam: " + zdanie) != std::string::npos; }, 1)) << Log();
  bool zgloszony = false;
  for (const TTor& t : s.Wilamowice->FTorySzlaku)
    for (const std::string& z : t.Zgloszone) zgloszony = zgloszony || z == "23101";
  EXPECT_TRUE(zgloszony);
  EXPECT_TRUE(s.Wilamowice->FPowtTel.empty());  // said back, then forgotten
}

// The dispatcher's own call: the post answers, the first button still reads "Słucham" (he has not
// spoken yet) and introduces him; then it reads "Koniec". After "Koniec" both say it, and the
// line stays switched in, its lamp steady (not blinking as a ringing line's), until the line key
// hangs up.
TEST_F(StanowiskoTelefonu, AnOutgoingCallEndsWithKoniecAndTheLineKeyHangsUp) {
  Ustawienia("[Debugowanie]\r\nStart=1 05:00\r\n");
  TStacja& s = Utworz();
  TTelefon& tel = *s.Telefon;
  TSkrzynkaTel& box = *s.SkrzynkaTel;
  const TAnimacja& lampa = s.PulpitTel->Animacje().at(9);
  tel.PulpitTelWcisn(PierwszyKlawiszLinii + 9);
  tel.PulpitTelWcisn(PrzyciskDzwonienia1);
  tel.PulpitTelZwoln(PrzyciskDzwonienia1);
  ASSERT_TRUE(Do([&] { return tel.LinieTel[9].Rozmowa && tel.LinieTel[9].Kolejka() == 0; }, 1));
  EXPECT_NE(Log().find("Wi: Wilamowice, " + s.Wilamowice->NazwiskoDyzurnego()), std::string::npos) << Log();
  EXPECT_FALSE(tel.PrzyciskKoniec);
  box.PrzyciskTel(0);
  EXPECT_NE(Log().find("TF: Davorov Evuzadove, " + s.Ustawienia.Nazwisko), std::string::npos) << Log();
  EXPECT_TRUE(tel.PrzyciskKoniec);
  box.PrzyciskTel(0);  // "Koniec"
  ASSERT_TRUE(Do([&] { return Log().find("Wi: Koniec.") != std::string::npos; }, 1)) << Log();
  EXPECT_TRUE(tel.LinieTel[9].Wlaczona);
  EXPECT_FALSE(tel.LinieTel[9].Wywolanie);
  EXPECT_EQ(lampa.tryb, 0);
  EXPECT_EQ(lampa.klatka, 1);
  tel.PulpitTelWcisn(PierwszyKlawiszLinii + 9);
  EXPECT_FALSE(tel.LinieTel[9].Wlaczona);
  EXPECT_FALSE(tel.LinieTel[9].Rozmowa);
  EXPECT_FALSE(tel.PrzyciskKoniec);
  EXPECT_EQ(lampa.tryb, 0);
  EXPECT_EQ(lampa.klatka, 0);
}

}  // namespace
}  // namespace lumo

namespace lumo {
namespace {

// What each post's telephone event puts on its line.
TEST_F(StanowiskoTelefonu, PostsEventsWordedOnTheirLines) {
  TStacja& s = Utworz();
  TTelefon& tel = *s.Telefon;
  TPostR& tz = *s.TestowoZ;
  TPostR& wi = *s.Wilamowice;
  TPostR& tw = *s.TestowoW;
  tz.OnTelOdjazd(&tz, "123", false, "", "1");
  EXPECT_EQ(tel.LinieTel[6].Tekst.back(), "Pociąg 123 odjedzie po torze numer 1.");
  EXPECT_EQ(tel.LinieTel[6].TekstPowt.back(), "123");
  EXPECT_TRUE(tel.LinieTel[6].DoPowt.back());
  EXPECT_EQ(tel.LinieTel[6].Tekst.front(), "Testowo Zachodnie, " + tz.NazwiskoDyzurnego() + ".");
  wi.OnTelOdjazd(&wi, "124", false, "", "2");
  EXPECT_EQ(tel.LinieTel[9].Tekst.back(), "Pociąg 124 odjechał po torze numer 2.");
  tw.OnTelOdjazd(&tw, "125", false, "", "1");  // Testowo Wschodnie names no track
  EXPECT_EQ(tel.LinieTel[5].Tekst.back(), "Pociąg 125 odjechał.");
  tw.OnTelZPoz(&tw, "126", "", true);
  EXPECT_EQ(tel.LinieTel[5].Tekst.back(), "Czy droga dla pociągu 126 do kilometra i z powrotem jest wolna?");
  EXPECT_EQ(tel.LinieTel[5].Numer.back(), "126");
  wi.OnTelZatrzymac(&wi, "127", "128");
  EXPECT_EQ(tel.LinieTel[9].Tekst.back(), "Zatrzymać pociąg 127.");
  EXPECT_TRUE(tel.LinieTel[9].DoPowt.back());
  tz.OnTelZatrzymac(&tz, "127", "128");
  EXPECT_EQ(tel.LinieTel[6].Tekst.back(), "Zatrzymać pociąg 127, brak dojścia 128.");
  EXPECT_FALSE(tel.LinieTel[6].DoPowt.back());
  // Events the station does not answer on a post stay unassigned.
  EXPECT_FALSE(s.VEZUZU->OnTelZatrzymac);
  EXPECT_FALSE(s.Wilamowice->OnTelNMPWyj);
  EXPECT_FALSE(s.TestowoW->OnTelOpoznienie);
}

// The speeds a train sent by a neighbour enters the layout with.
TEST_F(StanowiskoTelefonu, TrainsEnterWithTheSpeedsOfTheirPostAndTrack) {
  TStacja& s = Utworz();
  TSRK& srk = *s.SRK1;
  TObslugaPosterunkow& o = *s.ObslugaPosterunkow;
  const std::string zestaw = "EN57-1400ra[1k],4,2,EN57-1400s,4,0,EN57-1400rb[-1k],4,2";
  struct {
    TPosterunek post;
    TPostR* p;
    int32_t nt;
    bool zamkniety;
    float v1, v2;  // v1 < 0: 50 or 40 when the neighbour's block does not let it run, else 60
  } tabela[] = {
      {TPosterunek::VEZUZU, s.VEZUZU.get(), 5, false, 20, 20},
      {TPosterunek::TestowoW, s.TestowoW.get(), 0, false, 60, 80},
      {TPosterunek::TestowoW, s.TestowoW.get(), 0, true, 30, 30},
      {TPosterunek::TestowoZ, s.TestowoZ.get(), 2, true, 30, 30},
      {TPosterunek::TestowoZ, s.TestowoZ.get(), 1, false, -50, 80},
      {TPosterunek::Wilamowice, s.Wilamowice.get(), 3, false, -40, 120},
  };
  for (const auto& t : tabela) {
    t.p->FTorySzlaku[t.nt].ZMK = t.zamkniety;
    const int32_t n = o.Wyjazd(t.post, t.nt, 60, "900", zestaw, "", "", "", false, false, -1);
    ASSERT_GE(n, 0) << t.nt;
    float v1 = t.v1, v2 = t.v2;
    if (v1 < 0) {
      const bool mo = o.SprMO(t.post, t.nt);
      v1 = mo ? 60.0f : -v1;
      v2 = mo ? 80.0f : v2;
    }
    EXPECT_FLOAT_EQ(srk.FSklady[n].Predkosc, v1) << t.nt;
    EXPECT_FLOAT_EQ(srk.FSklady[n].PredkoscZadana, v2) << t.nt;
    srk.UsunSklad(n);
    t.p->FTorySzlaku[t.nt].ZMK = false;
  }
}

// A line block out of order is phoned once; once it works again a new fault is phoned again.
TEST_F(StanowiskoTelefonu, LineBlockFaultPhonedOnce) {
  TStacja& s = Utworz();
  TTelefon& tel = *s.Telefon;
  TPostR& tz = *s.TestowoZ;
  s.BLC2Z->Dziala = false;
  tz.OnBLKo(&tz, 1);
  ASSERT_EQ(tel.LinieTel[6].Kolejka(), 2);  // introduction and the fault
  EXPECT_EQ(tel.LinieTel[6].Tekst[1], "Blokada liniowa działa nieprawidłowo.");
  tel.PulpitTelWcisn(PierwszyKlawiszLinii + 6);
  tel.OtworzRozmowe(6);
  tel.PulpitTelWcisn(PierwszyKlawiszLinii + 6);  // hang up: the call stays
  tz.OnBLKo(&tz, 1);
  EXPECT_EQ(tel.ZgloszoneAwrbl, std::vector<uint8_t>{1});
  EXPECT_EQ(tel.LinieTel[6].Kolejka(), 1);
  s.BLC2Z->Dziala = true;
  tz.OnBLKo(&tz, 1);
  EXPECT_TRUE(tel.ZgloszoneAwrbl.empty());
  // Wilamowice's block on its track 2 has no question of the kind the other tracks ask.
  for (int32_t n : {1, 2, 4, 5}) EXPECT_TRUE(s.ObslugaPosterunkow->SprMK(TPosterunek::Wilamowice, n)) << n;
  EXPECT_FALSE(s.ObslugaPosterunkow->SprMK(TPosterunek::TestowoZ, 2));
}

}  // namespace
}  // namespace lumo
