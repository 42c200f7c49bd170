// The crossing keeper and the interlocking on the built-in scenario: the exit route S towards
// Wilamowice over the keeper's crossing can be set only once the keeper has closed his barriers
// for a train announced to him; the train passes, the keeper reports it and opens.
#include <string>
#include <vector>

#include "Nastawnia.h"
#include "comms/ObslugaPosterunkuD.h"
#include "comms/SkrzynkaTel.h"
#include "comms/Telefon.h"
#include "platform/Czas.h"
#include "posts/TPostD.h"

namespace lumo {
namespace {

class PrzejazdDroznika : public Nastawnia {
 protected:
  void SetUp() override {
    Nastawnia::SetUp();
    stacja->PrzedstawSieD = [this](const TWypowiedzD& w) { mowa.push_back(w); };
    // The line block towards Wilamowice gives its permission (its answer to the interlocking is
    // wired with the line blocks).
    Z().OnSprMO1 = [](TUrzadzenieBlokowe) { return true; };
  }
  TPostD& D() { return *stacja->PostSKPTW; }
  bool CzekajNaLog(const std::string& tekst, int ms) {
    for (int t = 0; t < ms && !WLogu(tekst); t += 10) Tick();
    return WLogu(tekst);
  }
  // The train on its way out, just past S, runs over the crossing.
  bool WypuscPociag(const char* numer) {
    const TOdcinek& strefa = E().FTory[E().FEony[1].Tor];
    int32_t tor = -1;
    for (size_t i = 0; i < E().FTory.size(); ++i)
      if (E().FTory[i].Y3 == 0 && std::abs(E().FTory[i].X3 - strefa.X0) < 0.01f) tor = static_cast<int32_t>(i);
    return tor >= 0 && E().DodajSklad(numer, "SM42-111,4,1", "", "", tor, 150, false, false, false, 40, 40, -1) >= 0;
  }
  std::vector<TWypowiedzD> mowa;
};

// Lines of the telephone log said by the given speaker and containing the text.
int WypowiedziTel(const TTelefon& tel, const std::string& mowca, const std::string& tekst) {
  int n = 0;
  for (const TWierszRozmowy& w : tel.Rozmowy)
    if (w.Pogrubione.find(" " + mowca + ":") != std::string::npos && w.Tekst.find(tekst) != std::string::npos) ++n;
  return n;
}

TEST_F(PrzejazdDroznika, RouteSWaitsForTheKeepersBarriers) {
  const tablice::TTrasa& s = tablice::Trasy[Tr("S")];
  Nacisnij(s.Start, 400);
  EXPECT_EQ(Flaga("S", TZaleznosci::Ustawiony), 0);
  EXPECT_EQ(Z().RogatkiZamkniete, 0);

  // The dispatcher announces the departure to the keeper half a minute ahead, with trains on
  // track 1 announced by telephone (the phone box's sentences come with the telephone).
  D().TelTZP("1", true, 0);
  D().DodajPociagP("12345", "1", 0.5f, true);
  ASSERT_TRUE(CzekajNaLog("Zamykanie przejazdu 0", 31000));
  Czekaj(21000);
  EXPECT_EQ(Z().RogatkiZamkniete, 0);  // the second barriers are still on their way down
  Czekaj(1200);
  ASSERT_EQ(Z().RogatkiZamkniete, 1);

  Nacisnij(s.Start, 400);
  EXPECT_EQ(Flaga("S", TZaleznosci::Ustawiony), 1);
  Czekaj(1900);
  EXPECT_EQ(Flaga("S", TZaleznosci::Zamkniety), 1);
  EXPECT_TRUE(E().SygnalKpz(s.Sygnal));

  ASSERT_TRUE(WypuscPociag("12345"));
  mowa.clear();
  ASSERT_TRUE(CzekajNaLog("12345 przejechał", 60000));
  ASSERT_EQ(mowa.size(), 1u);
  EXPECT_EQ(mowa[0].Kod, "przyjzskp");
  EXPECT_EQ(mowa[0].Numer, "12345");
  ASSERT_TRUE(CzekajNaLog("Otwieranie przejazdu 0", 60000));
  Czekaj(100);
  EXPECT_EQ(Z().RogatkiZamkniete, 0);
  Czekaj(6100);
  for (int r = 2; r <= 5; ++r) EXPECT_TRUE(E().FRogatki[r].Otwarta) << r;
}

TEST_F(PrzejazdDroznika, TheKeeperTalksOverLine3) {
  TTelefon& tel = *stacja->Telefon;
  TSkrzynkaTel& box = *stacja->SkrzynkaTel;
  const tablice::TTrasa& s = tablice::Trasy[Tr("S")];
  D().TelTZP("1", true, 0);  // trains on track 1 are announced by telephone

  // The dispatcher switches line 3 in and rings; the keeper answers within 4..6 s and introduces
  // himself.
  ASSERT_EQ(tel.LinieTel[LiniaPosterunkuD].Nazwa, NazwaPosterunkuD);
  tel.PulpitTelWcisn(PierwszyKlawiszLinii + LiniaPosterunkuD);
  tel.PulpitTelWcisn(PrzyciskDzwonienia1);
  tel.PulpitTelZwoln(PrzyciskDzwonienia1);
  for (int t = 0; t < 15000 && WypowiedziTel(tel, SkrotPosterunkuD, NazwaPosterunkuD) == 0; t += 10) Tick();
  ASSERT_TRUE(tel.LinieTel[LiniaPosterunkuD].Rozmowa);
  EXPECT_EQ(WypowiedziTel(tel, SkrotPosterunkuD, NazwaPosterunkuD), 1);

  // The departure of 12345 on track 1 a minute from now, said from the phone box: the sentence goes
  // into the log as the dispatcher's and the keeper expects the train and will repeat it back.
  tel.Edit1.Tekst = "12345";
  box.Edit2 = CzasKrotki(E().Czas() + 1.0 / 1440.0);
  box.Edit2Zmieniony = true;
  box.Edit4 = "1";
  box.PrzyciskTel(6);
  EXPECT_EQ(WypowiedziTel(tel, MowcaDyzurnego, "12345"), 1);
  EXPECT_TRUE(box.Edit4.empty());
  EXPECT_NE(D().TekstPowtTel().find("12345"), std::string::npos);
  // The dispatcher hangs up by switching the line out.
  tel.PulpitTelWcisn(PierwszyKlawiszLinii + LiniaPosterunkuD);
  EXPECT_FALSE(tel.LinieTel[LiniaPosterunkuD].Rozmowa);

  // The keeper closes his crossing in time for the train, and route S can be set over it.
  ASSERT_TRUE(CzekajNaLog("Zamykanie przejazdu 0", 70000));
  for (int t = 0; t < 30000 && Z().RogatkiZamkniete == 0; t += 10) Tick();
  ASSERT_EQ(Z().RogatkiZamkniete, 1);
  Nacisnij(s.Start, 400);
  EXPECT_EQ(Flaga("S", TZaleznosci::Ustawiony), 1);

  // The train passes; the keeper reports it on line 3 and the report reaches the telephone log
  // once the dispatcher has the line.
  ASSERT_TRUE(WypuscPociag("12345"));
  ASSERT_TRUE(CzekajNaLog("12345 przejechał", 60000));
  // The keeper calls: the line rings until the dispatcher switches it in and answers.
  for (int t = 0; t < 10000 && !tel.LinieTel[LiniaPosterunkuD].Wywolanie; t += 10) Tick();
  ASSERT_TRUE(tel.LinieTel[LiniaPosterunkuD].Wywolanie);
  EXPECT_EQ(WypowiedziTel(tel, SkrotPosterunkuD, "12345"), 0);
  tel.PulpitTelWcisn(PierwszyKlawiszLinii + LiniaPosterunkuD);
  box.PrzyciskTel(0);
  ASSERT_TRUE(tel.LinieTel[LiniaPosterunkuD].Rozmowa);
  for (int t = 0; t < 30000 && WypowiedziTel(tel, SkrotPosterunkuD, "12345") == 0; t += 10) Tick();
  EXPECT_EQ(WypowiedziTel(tel, SkrotPosterunkuD, "12345"), 1);
  ASSERT_TRUE(CzekajNaLog("Otwieranie przejazdu 0", 60000));
}

// The dispatcher has the crossing closed, sets a route over it and lets the crossing open: the
// keeper keeps his barriers down while the route stands, and lifts them once it is gone.
class BarieryPodPrzebiegiem : public PrzejazdDroznika {
 protected:
  void ZamknijIUstaw(const char* trasa) {
    D().ZamknijPrzejazd();
    for (int t = 0; t < 40000 && Z().RogatkiZamkniete == 0; t += 10) Tick();
    ASSERT_EQ(Z().RogatkiZamkniete, 1);
    Nacisnij(tablice::Trasy[Tr(trasa)].Start, 400);
    Czekaj(2000);
    ASSERT_EQ(Flaga(trasa, TZaleznosci::Zamkniety), 1);
    ASSERT_FALSE(E().SygnalKc(tablice::Trasy[Tr(trasa)].Sygnal));
    D().OtworzPrzejazd();
    Czekaj(40000);
    EXPECT_EQ(Z().RogatkiZamkniete, 1);
    EXPECT_EQ(Flaga(trasa, TZaleznosci::Ustawiony), 1);
    EXPECT_FALSE(E().SygnalKc(tablice::Trasy[Tr(trasa)].Sygnal));
  }
};

TEST_F(BarieryPodPrzebiegiem, ExitSHoldsTheBarriersUntilItsTrainHasPassed) {
  ASSERT_NO_FATAL_FAILURE(ZamknijIUstaw("S"));
  ASSERT_TRUE(WypuscPociag("12345"));
  int ms = 0;
  for (; ms < 120000 && Flaga("S", TZaleznosci::Zamkniety); ms += 10) {
    Tick();
    ASSERT_EQ(Z().RogatkiZamkniete, 1) << ms << " ms";
  }
  ASSERT_EQ(Flaga("S", TZaleznosci::Zamkniety), 0);
  // released behind the train, which has left the crossing's circuit
  EXPECT_TRUE(E().ItWolna(Ob("It1c")));
  EXPECT_TRUE(CzekajNaLog("Otwieranie przejazdu 0", 30000));
}

TEST_F(BarieryPodPrzebiegiem, EntryWHoldsTheBarriersUntilCancelled) {
  ASSERT_NO_FATAL_FAILURE(ZamknijIUstaw("W"));
  const tablice::TTrasa& w = tablice::Trasy[Tr("W")];
  Pociagnij(w.Start, 400);
  Pociagnij(w.Zwolnienie, 1500);
  Czekaj(600);
  ASSERT_EQ(Flaga("W", TZaleznosci::Zamkniety), 0);
  EXPECT_TRUE(CzekajNaLog("Otwieranie przejazdu 0", 30000));
  Czekaj(100);
  EXPECT_EQ(Z().RogatkiZamkniete, 0);
}

}  // namespace
}  // namespace lumo
