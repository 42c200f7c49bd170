#include <gtest/gtest.h>

#include "app/core/Dziennik.h"
#include "app/core/Tempo.h"

namespace lumo {
namespace {

double Czas(int dzien, int h, int m, int s, int ms) {
  return dzien + ((h * 60 + m) * 60 + s) / 86400.0 + ms / 86400000.0;
}

TEST(LiniaLogu, TimeMillisecondsWithoutLeadingZerosCategoryAndText) {
  struct {
    double czas;
    const char* oczekiwana;
  } przypadki[] = {
      {Czas(0, 6, 0, 1, 500), "06:00:01.500: [TSRK] Zdalne zablokowanie"},
      {Czas(0, 0, 0, 0, 7), "00:00:00.7: [TSRK] Zdalne zablokowanie"},
      {Czas(0, 0, 0, 0, 0), "00:00:00.0: [TSRK] Zdalne zablokowanie"},
      {Czas(3, 23, 59, 59, 999), "23:59:59.999: [TSRK] Zdalne zablokowanie"},
      {Czas(6, 12, 5, 9, 40), "12:05:09.40: [TSRK] Zdalne zablokowanie"},
  };
  for (const auto& p : przypadki) EXPECT_EQ(LiniaLogu(p.czas, "TSRK", "Zdalne zablokowanie"), p.oczekiwana);
  EXPECT_EQ(LiniaLogu(0.25, "ERR", "Błąd ąę"), "06:00:00.0: [ERR] Błąd ąę");
}

TEST(LiniaLogu, FilterIgnoresCaseOfPolishLettersToo) {
  std::string linia = "06:00:00.0: [ERR] Nie można ZAPISAĆ stanu";
  EXPECT_TRUE(PasujeDoFiltra(linia, ""));
  EXPECT_TRUE(PasujeDoFiltra(linia, "err"));
  EXPECT_TRUE(PasujeDoFiltra(linia, "zapisać"));
  EXPECT_TRUE(PasujeDoFiltra(linia, "MOŻNA"));
  EXPECT_FALSE(PasujeDoFiltra(linia, "SEPE"));
  EXPECT_FALSE(PasujeDoFiltra(linia, linia + linia));
  EXPECT_TRUE(PasujeDoFiltra("ŻÓŁĆ", "żółć"));
}

TEST(Tempo, FactorsAndLabelsOfEveryPosition) {
  const float wsp[] = {0, 0.5f, 1, 2, 4, 8, 16, 32, 64, 100};
  const char* etykiety[] = {"0x", "0,5x", "1x", "2x", "4x", "8x", "16x", "32x", "64x", "100x"};
  for (int p = 0; p <= NajwyzszaPozycjaTempa; ++p) {
    EXPECT_EQ(WspolczynnikTempa(p), wsp[p]) << p;
    EXPECT_EQ(EtykietaTempa(p), etykiety[p]) << p;
  }
}

TEST(Tempo, SliderReportsEachActualChangeOnceAndAtOnce) {
  TSuwakTempa s;
  std::vector<int> zmiany;
  s.OnZmiana = [&](int p) { zmiany.push_back(p); };
  EXPECT_EQ(s.Pozycja(), 2);
  s.UstawPozycje(2);  // no change, no report
  s.UstawPozycje(5);
  s.UstawPozycje(5);
  s.UstawPozycje(42);  // clamped to 9
  s.UstawPozycje(-3);  // clamped to 0
  EXPECT_EQ(zmiany, (std::vector<int>{5, 9, 0}));
}

}  // namespace
}  // namespace lumo
