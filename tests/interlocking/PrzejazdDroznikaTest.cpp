// The crossing keeper and the interlocking on the built-in scenario: the exit route S towards
// Wilamowice over the keeper's crossing can be set only once the keeper has closed his barriers
// for a train announced to him; the train passes, the keeper reports it and opens.
#include <string>
#include <vector>

#include "Nastawnia.h"
#include "comms/ObslugaPosterunkuD.h"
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
  std::vector<TWypowiedzD> mowa;
};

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

  // The train on its way out, just past S, runs over the crossing.
  const TOdcinek& strefa = E().FTory[E().FEony[1].Tor];
  int32_t tor = -1;
  for (size_t i = 0; i < E().FTory.size(); ++i)
    if (E().FTory[i].Y3 == 0 && std::abs(E().FTory[i].X3 - strefa.X0) < 0.01f) tor = static_cast<int32_t>(i);
  ASSERT_GE(tor, 0);
  ASSERT_GE(E().DodajSklad("12345", "SM42-111,4,1", "", "", tor, 150, false, false, false, 40, 40, -1), 0);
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

}  // namespace
}  // namespace lumo
