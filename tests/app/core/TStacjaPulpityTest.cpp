/*
 * Builds the station host through the shared fixture and checks what its control panels take from
 * resource files and settings. Resources, decoder and settings are put in place before Utworz,
 * because the panels load while the station is being built. After that the tests read the panels,
 * the log and the message queue, and one of them runs a tick.
 */
#include <gtest/gtest.h>

#include "Stanowisko.h"
#include "panel/Pulpit.h"

namespace lumo {
namespace {

TEST_F(Stanowisko, PanelsLoadTheirTextsAndTickInThePanelSection) {
  fs::path dane = Katalog() / "dane";
  fs::create_directories(dane);
  auto zapisz = [&](const char* nazwa, const char* tresc) {
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // station reads it. Binary mode keeps each \r\n as written on every platform.
    std::ofstream(dane / nazwa, std::ios::binary) << tresc;
  };
  zapisz("PULPIT.txt", "button 0 0 6 5 0 1\r\nbutton 3 0 0 5 0 1\r\n");
  zapisz("KTE.txt", "button 0 0 6 5 0 1\r\n");
  zapisz("RADIO.txt", "button x y\r\n");  // malformed
  zapisz("SZD.bmp", "obraz");
  TZasobyKatalogu wlasne(dane.string());
  zasoby = &wlasne;
  dekoduj = [](std::span<const uint8_t> bajty) -> std::optional<Bitmap24> {
    // Only the five bytes of "obraz" decode. The seven of "zepsuty" do not, which gives one
    // picture that is present but unreadable.
    if (bajty.size() != 5) return std::nullopt;
    return Bitmap24(185, 555);
  };
  zapisz("KTE_TLO.png", "zepsuty");
  TStacja& s = Utworz();
  EXPECT_EQ(s.Pulpit->PodswSz().Szerokosc(), 185);
  EXPECT_TRUE(WLogu("[APP] Brak wbudowanego układu pulpitu „ERP5”"));
  // A missing or unreadable picture is said plainly; the panel goes on without it.
  EXPECT_TRUE(WLogu("[APP] Brak wbudowanego obrazu „PULPIT_TLO”"));
  EXPECT_TRUE(WLogu("[APP] Brak wbudowanego obrazu „PLOMBY”"));
  EXPECT_TRUE(WLogu("[ERR] Nie można odczytać obrazu „KTE_TLO”."));
  EXPECT_EQ(s.PulpitTel->Przyciski().size(), 1u);
  EXPECT_TRUE(WLogu("[ERR] Nie można wczytać układu pulpitu „RADIO”"));
  ASSERT_FALSE(s.KolejkaKomunikatow.empty());
  EXPECT_EQ(s.KolejkaKomunikatow[0].Tytul, "Pulpit");
  EXPECT_TRUE(s.Pulpit->PierwszyTakt());
  EXPECT_TRUE(s.PulpitTel->PierwszyTakt());

  std::vector<int> wcisniete;
  // Hooked before the first tick, since the press is reported during it.
  s.Pulpit->OnWcisn = [&](TPulpit*, int n) { wcisniete.push_back(n); };
  Tick();
  EXPECT_FALSE(s.Pulpit->PierwszyTakt());
  EXPECT_FALSE(s.PulpitTel->PierwszyTakt());
  // Button 3, whose third field is 0 where button 0 has 6, reports nothing.
  EXPECT_EQ(wcisniete, std::vector<int>{0});  // the latching button reports on the first tick
  // The fixture outlives the local wlasne, so its pointer must not be left on it.
  zasoby = nullptr;
}

// A stand-in for the picture decoder: a blank picture of the size a PNG file states.
std::optional<Bitmap24> RozmiarPng(std::span<const uint8_t> b) {
  if (b.size() < 24 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G') return std::nullopt;
  // PNG stores width and height as big-endian 32-bit numbers at bytes 16 and 20, hence the minimum
  // of 24 bytes. Bytes 0, 0, 6, 23 give 6 * 256 + 23 = 1559.
  auto liczba = [&](int i) { return int(b[i]) << 24 | int(b[i + 1]) << 16 | int(b[i + 2]) << 8 | int(b[i + 3]); };
  return Bitmap24(liczba(16), liczba(20));
}

TEST_F(Stanowisko, EachPanelGetsItsOwnPicturesFromTheScenario) {
  dekoduj = RozmiarPng;
  TStacja& s = Utworz();
  struct TOczekiwane {
    const TPulpit& panel;
    const char* tlo;
    const char* dodatki;
    const char* podswKn;  // nullptr: none
  };
  const TOczekiwane panele[] = {{*s.Pulpit, "PULPIT_TLO", "PULPIT_DODATKI", "PODSWKN"},
                                {*s.PulpitTel, "KTE_TLO", "KTE_DODATKI", nullptr},
                                {*s.PulpitRadio, "RADIO_TLO", "RADIO_DODATKI", nullptr},
                                {*s.erp5p, "ERP5_TLO", "ERP5_DODATKI", "PODSWKN"}};
  TZasobyKatalogu dane(LUMO_DATA_DIR);
  auto rozmiar = [&](const char* nazwa) {
    auto b = RozmiarPng(*dane.Czytaj(nazwa));
    return std::pair(b->Szerokosc(), b->Wysokosc());
  };
  auto jak = [](const Bitmap24& b) { return std::pair(b.Szerokosc(), b.Wysokosc()); };
  for (const TOczekiwane& p : panele) {
    SCOPED_TRACE(p.tlo);
    EXPECT_EQ(jak(p.panel.Tlo()), rozmiar(p.tlo));
    EXPECT_EQ(jak(p.panel.Dodatki()), rozmiar(p.dodatki));
    if (p.podswKn) EXPECT_EQ(jak(p.panel.PodswKn()), rozmiar(p.podswKn));
    else EXPECT_TRUE(p.panel.PodswKn().Pusty());
  }
  EXPECT_EQ(jak(s.Pulpit->PodswSz()), std::pair(185, 555));
  EXPECT_EQ(jak(s.Pulpit->Tlo()), std::pair(1559, 571));
  // "obrazu" occurs in both the missing-picture and the unreadable-picture log lines, so one
  // search covers both.
  EXPECT_FALSE(WLogu("obrazu"));  // every picture was there and read
}

TEST_F(Stanowisko, FaultLevelGivesTheDeskItsBulbChance) {
  TStacja& s = Utworz();
  // The expected chance is 0.0000002 times the level cubed: level 5 gives 125 * 0.0000002 =
  // 0.000025. Levels outside 0 to 10 count as the nearer limit, so 260 equals 10 and -5 equals 0.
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
