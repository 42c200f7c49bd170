// The interlocking's fields in the state file: written and read back, and damaged parts refused
// with the running interlocking left as it was.
#include "Nastawnia.h"

namespace lumo {
namespace {

using pulpit::Przycisk;

class StanZaleznosci : public Nastawnia {
 protected:
  // Route A locked, then 'za' pulled and held: the drop of its +1 is pending when saved.
  void SetUp() override {
    Nastawnia::SetUp();
    Przestaw("1- 2- 6- 7- 51-");
    Nacisnij(Przycisk("A"), 400);
    Czekaj(600);
    ASSERT_EQ(Flaga("A", TZaleznosci::Zamkniety), 1);
    Wyciagnij(Przycisk("za"));
    Czekaj(1100);
    ASSERT_EQ(Z().ListaOdpadan.size(), 1u);
    ASSERT_GT(Z().ListaOdpadan[0].Odliczanie, 200);
  }
  std::vector<uint8_t> Zapisz() {
    TZapisStrumienia s;
    Z().ZapiszPrzyciski(s);
    Z().ZapiszUSRK(s);
    return s.Zabierz();
  }
  // A fresh station reads the saved parts, not yet putting them in place.
  void WczytajWNowej(const std::vector<uint8_t>& plik) {
    stacja.reset();
    Nastawnia::SetUp();
    TOdczytStrumienia s(plik);
    Z().WczytajPrzyciski(s);
    Z().WczytajUSRK(s);
    EXPECT_TRUE(s.Koniec());
  }
};

TEST_F(StanZaleznosci, OczekujaceOdpadniecieWracaZPlikiem) {
  const std::vector<uint8_t> plik = Zapisz();
  // sizes: 18 + 4 + 12 (the held 'za') + 4 + 4 + 8 + 4, then 174 + 84 + 4
  EXPECT_EQ(plik.size(), 18u + 4 + 12 + 4 + 4 + 8 + 4 + 174 + 84 + 4);
  const int32_t zostalo = Z().ListaOdpadan[0].Odliczanie;
  PuscPrawy(Przycisk("za"));
  // a fresh station takes the saved state
  WczytajWNowej(plik);
  // read, but not yet in place
  EXPECT_TRUE(Z().ListaOdpadan.empty());
  Z().ZatwierdzPrzyciski();
  Z().ZatwierdzUSRK();
  ASSERT_EQ(Z().ListaOdpadan.size(), 1u);
  EXPECT_EQ(Z().ListaOdpadan[0].Flaga, TZaleznosci::OffsetFlagi(Tr("A"), TZaleznosci::Zamkniety));
  EXPECT_EQ(Flaga("A", TZaleznosci::Zamkniety), 1);
  Czekaj(zostalo - 10);
  EXPECT_EQ(Flaga("A", TZaleznosci::Zamkniety), 1);
  Czekaj(10);
  EXPECT_EQ(Flaga("A", TZaleznosci::Zamkniety), 0);
}

TEST_F(StanZaleznosci, SkrajneOdliczanieZPlikuNieZawijaSie) {
  // the delayed drop's countdown, behind its flag in the first part: a countdown at the very bottom
  // of the Int32 range is already run out, and the drop comes on the next tick, not weeks later
  std::vector<uint8_t> plik = Zapisz();
  const size_t odliczanie = 18 + 4 + 12 + 4 + 4 + 4;
  plik[odliczanie] = plik[odliczanie + 1] = plik[odliczanie + 2] = 0;
  plik[odliczanie + 3] = 0x80;
  PuscPrawy(Przycisk("za"));
  WczytajWNowej(plik);
  Z().ZatwierdzPrzyciski();
  Z().ZatwierdzUSRK();
  ASSERT_EQ(Z().ListaOdpadan.size(), 1u);
  ASSERT_EQ(Z().ListaOdpadan[0].Odliczanie, INT32_MIN);
  EXPECT_EQ(Flaga("A", TZaleznosci::Zamkniety), 1);
  Czekaj(10);
  EXPECT_TRUE(Z().ListaOdpadan.empty());
  EXPECT_EQ(Flaga("A", TZaleznosci::Zamkniety), 0);
}

TEST_F(StanZaleznosci, UszkodzonaCzescOdrzuconaStanBezZmian) {
  std::vector<uint8_t> plik = Zapisz();
  // the delayed drop's flag, at bytes 18 + 4 + 12 + 4 + 4 .. of the first part
  const size_t flaga = 18 + 4 + 12 + 4 + 4;
  struct TUszkodzenie {
    const char* opis;
    std::function<void(std::vector<uint8_t>&)> zmien;
  };
  const TUszkodzenie uszkodzenia[] = {
      {"flaga poza tablicą", [&](std::vector<uint8_t>& p) { p[flaga] = 174; }},
      {"flaga ujemna", [&](std::vector<uint8_t>& p) { p[flaga + 3] = 0x80; }},
      {"lista dłuższa niż plik", [&](std::vector<uint8_t>& p) { p[18 + 1] = 0x7f; }},
      {"ucięty", [&](std::vector<uint8_t>& p) { p.resize(flaga + 2); }},
      {"znacznik 'wyciągnięty' równy 2", [&](std::vector<uint8_t>& p) { p[18 + 4 + 8] = 2; }},
      {"niezerowe wypełnienie", [&](std::vector<uint8_t>& p) { p[18 + 4 + 11] = 1; }},
  };
  const auto przed = Z().ListaTrzymanych.size();
  for (const TUszkodzenie& u : uszkodzenia) {
    SCOPED_TRACE(u.opis);
    std::vector<uint8_t> p = plik;
    u.zmien(p);
    TOdczytStrumienia s(p);
    EXPECT_THROW(Z().WczytajPrzyciski(s), TBladStrumienia);
    EXPECT_EQ(Z().ListaTrzymanych.size(), przed);
    EXPECT_EQ(Z().ListaOdpadan.size(), 1u);
  }
  TOdczytStrumienia krotki(plik.data(), 100);
  EXPECT_THROW(Z().WczytajUSRK(krotki), TBladStrumienia);
  // the relays' part: route A's 'locked' flag, 1 when saved, read as 2
  const size_t usrk = 18 + 4 + 12 + 4 + 4 + 8 + 4;
  std::vector<uint8_t> zlaFlaga = plik;
  uint8_t& zamkniety = zlaFlaga[usrk + TZaleznosci::OffsetFlagi(Tr("A"), TZaleznosci::Zamkniety)];
  ASSERT_EQ(zamkniety, 1);
  zamkniety = 2;
  TOdczytStrumienia przekaznik(zlaFlaga.data() + usrk, zlaFlaga.size() - usrk);
  EXPECT_THROW(Z().WczytajUSRK(przekaznik), TBladStrumienia);
  // a refused part leaves nothing staged for a later commit
  Z().ZatwierdzPrzyciski();
  Z().ZatwierdzUSRK();
  EXPECT_EQ(Z().ListaOdpadan.size(), 1u);
  EXPECT_EQ(Flaga("A", TZaleznosci::Zamkniety), 1);
}

}  // namespace
}  // namespace lumo
