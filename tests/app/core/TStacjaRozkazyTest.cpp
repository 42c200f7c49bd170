// The host's written orders on the built-in scenario: the first numbers, the radio's order buttons
// through the number field, and the main procedure ageing the announcements.
#include <gtest/gtest.h>

#include <string>

#include "Stanowisko.h"
#include "comms/Radio.h"
#include "comms/RozkazyPisemne.h"
#include "engine/TSRK.h"
#include "planview/StanWidoku.h"

namespace lumo {
namespace {

TEST_F(Stanowisko, WrittenOrdersStartNumberedAndTheirAnnouncementsLastFiveMinutes) {
  TStacja& s = Utworz();
  TRozkazyPisemne& r = *s.RozkazyPisemne;
  for (TRodzajRozkazu k : {TRodzajRozkazu::O, TRodzajRozkazu::S, TRodzajRozkazu::N}) {
    EXPECT_GE(r.NrRozkazu(k), 1);
    EXPECT_LE(r.NrRozkazu(k), 299);
    EXPECT_GE(r.NrDruku(k), 1);
    EXPECT_LE(r.NrDruku(k), 1000000);
  }
  EXPECT_EQ(r.LicznikArchiwum, 0);
  // The train menu's order entries have their actions.
  for (int i : {mRozkazO, mRozkazS, mRozkazN}) EXPECT_TRUE(bool(s.Widok->AkcjeSkladu[i]));

  ASSERT_GE(s.SRK1->DodajSklad("24502", "EN57-1001,8,2", "", "", 0, 100, false, false, false, 0, 0, -1), 0);
  s.Radio->NumerRadia = " 24502";
  s.PrzyciskRozkazuRadia(2);
  ASSERT_EQ(r.ZapowiedzianeN.size(), 1u);
  EXPECT_EQ(s.Radio->Log.back().Tekst, "[" + s.CzasTekst() + "] TF: 24502 będziemy dyktować rozkaz pisemny „N”.");
  EXPECT_TRUE(s.Radio->WKontakcie("24502"));
  s.PrzyciskRozkazuRadia(7);  // no such kind
  EXPECT_EQ(r.ZapowiedzianeO.size() + r.ZapowiedzianeS.size(), 0u);
  // The driver answers that he can write; five minutes later, undictated, the announcement is gone.
  const double start = s.SRK1->Czas();
  bool moznaDyktowac = false;
  while (s.SRK1->Czas() - start < 299.0 / 86400.0) {
    Tick(10);
    for (const TLiniaRadia& l : s.Radio->Log) moznaDyktowac = moznaDyktowac || l.Tekst.find("można dyktować") != std::string::npos;
  }
  EXPECT_TRUE(moznaDyktowac);
  EXPECT_EQ(r.ZapowiedzianeN.size(), 1u);
  while (s.SRK1->Czas() - start < 301.0 / 86400.0) Tick(10);
  EXPECT_TRUE(r.ZapowiedzianeN.empty());
}

}  // namespace
}  // namespace lumo
