// The telephone in the whole station: a neighbour's call answered from the phone box and the
// traffic that follows it.
#include <gtest/gtest.h>

#include "Stanowisko.h"
#include "comms/ObslugaPosterunkow.h"
#include "comms/SkrzynkaTel.h"
#include "comms/Telefon.h"
#include "engine/TSRK.h"
#include "platform/Czas.h"
#include "posts/TBLC.h"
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
};

// A neighbour asks for permission by telephone and is granted it from the phone box; the train
// a neighbour sends enters the layout at its boundary and stops at the station's entry signal.
TEST_F(StanowiskoTelefonu, PermissionByTelephoneAndTrainAtTheEntrySignal) {
  Ustawienia("[Debugowanie]\r\nStart=1 05:00\r\n");
  TStacja& s = Utworz();
  TTelefon& tel = *s.Telefon;
  TSkrzynkaTel& box = *s.SkrzynkaTel;

  // Testowo Zachodnie's first train leaves on its own when the block lets it: it enters at the
  // boundary and stands at signal C, which shows stop with no route set.
  ASSERT_TRUE(Do([&] { return s.SRK1->IstniejeSklad("23101"); }, 20));
  const int n = s.SRK1->ZnajdzSklad("23101");
  int stoi = 0;
  ASSERT_TRUE(Do([&] {
    stoi = s.SRK1->PredkoscSkladu(n) == 0 ? stoi + 1 : 0;
    return stoi > 100;  // three minutes standing
  }, 20));
  int32_t c = -1;
  for (size_t i = 0; i < s.SRK1->FSygnalySw.size(); ++i)
    if (s.SRK1->FSygnalySw[i].Nazwa == "C") c = static_cast<int32_t>(i);
  ASSERT_GE(c, 0);
  EXPECT_EQ(s.SRK1->FSklady[n].Osie.front().Element, s.SRK1->FSygnalySw[c].Tor);
  EXPECT_TRUE(s.SRK1->SygnalKc(c));

  // Wilamowice asks for its train: the line rings with the introduction and the request queued.
  ASSERT_TRUE(Do([&] { return tel.LinieTel[9].Wywolanie; }, 30));
  EXPECT_EQ(tel.LinieTel[9].Tekst.back(), "Czy droga dla pociągu 23102 jest wolna?");
  EXPECT_TRUE(tel.Rozmowy.empty());
  tel.PulpitTelWcisn(PierwszyKlawiszLinii + 9);
  box.PrzyciskTel(0);  // "Słucham"
  EXPECT_TRUE(tel.PrzyciskKoniec);
  ASSERT_TRUE(Do([&] { return tel.LinieTel[9].Kolejka() == 0; }, 2));
  EXPECT_EQ(tel.Edit1.Tekst, "23102");
  box.PrzyciskTel(4);  // "Danie poz."
  ASSERT_TRUE(Do([&] { return Log().find("Wi: Powtarzam") != std::string::npos; }, 2));
  box.PrzyciskTel(0);  // "Koniec"
  tel.PulpitTelWcisn(PierwszyKlawiszLinii + 9);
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
