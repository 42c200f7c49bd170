#include <gtest/gtest.h>

#include "Stanowisko.h"
#include "panel/Pulpit.h"

namespace lumo {
namespace {

TEST_F(Stanowisko, PanelsLoadTheirTextsAndTickInThePanelSection) {
  fs::path dane = Katalog() / "dane";
  fs::create_directories(dane);
  auto zapisz = [&](const char* nazwa, const char* tresc) {
    std::ofstream(dane / nazwa, std::ios::binary) << tresc;
  };
  zapisz("PULPIT.txt", "button 0 0 6 5 0 1\r\nbutton 3 0 0 5 0 1\r\n");
  zapisz("KTE.txt", "button 0 0 6 5 0 1\r\n");
  zapisz("RADIO.txt", "button x y\r\n");  // malformed
  zapisz("SZD.bmp", "obraz");
  TZasobyKatalogu wlasne(dane.string());
  zasoby = &wlasne;
  dekoduj = [](const std::vector<uint8_t>& bajty) -> std::optional<Bitmap24> {
    if (bajty.size() != 5) return std::nullopt;
    return Bitmap24(185, 555);
  };
  TStacja& s = Utworz();
  EXPECT_EQ(s.Pulpit->PodswSz().Szerokosc(), 185);
  EXPECT_TRUE(WLogu("[APP] Brak wbudowanego układu pulpitu „ERP5”"));
  EXPECT_TRUE(WLogu("[ERR] Nie można wczytać układu pulpitu „RADIO”"));
  ASSERT_FALSE(s.KolejkaKomunikatow.empty());
  EXPECT_EQ(s.KolejkaKomunikatow[0].Tytul, "Pulpit");
  EXPECT_TRUE(s.Pulpit->PierwszyTakt());
  EXPECT_TRUE(s.PulpitTel->PierwszyTakt());

  std::vector<int> wcisniete;
  s.Pulpit->OnWcisn = [&](TPulpit*, int n) { wcisniete.push_back(n); };
  Tick();
  EXPECT_FALSE(s.Pulpit->PierwszyTakt());
  EXPECT_FALSE(s.PulpitTel->PierwszyTakt());
  EXPECT_EQ(wcisniete, std::vector<int>{0});  // the latching button reports on the first tick
  zasoby = nullptr;
}

TEST_F(Stanowisko, FaultLevelGivesTheDeskItsBulbChance) {
  TStacja& s = Utworz();
  const std::pair<int64_t, float> przypadki[] = {
      {0, 0.0f}, {1, 0.0000002f}, {5, 0.000025f}, {10, 0.0002f}, {260, 0.0002f}, {-5, 0.0f}};
  for (auto [poziom, prUst] : przypadki) {
    s.UstawUsterki(poziom);
    EXPECT_FLOAT_EQ(s.Pulpit->PrUst, prUst) << poziom;
  }
  // The start-file creation mode switches the faults off.
  Ustawienia("[Debugowanie]\r\nZapis=1 07:00\r\n");
  EXPECT_EQ(Utworz().Pulpit->PrUst, 0.0f);
}

}  // namespace
}  // namespace lumo
