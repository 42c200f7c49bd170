// Plates and caps on the control desk: which entries the right button's menu offers where, and
// what each entry hangs on the desk or takes off it.
#include "Stanowisko.h"
#include "app/core/ZnacznikiPulpitu.h"
#include "panel/Pulpit.h"

namespace lumo {
namespace {

class Znaczniki : public Stanowisko {
 protected:
  void SetUp() override {
    Stanowisko::SetUp();
    Utworz();
  }
  TPulpit& P() { return *stacja->Pulpit; }
  // A point of the desk off every button, with room for a plate around it.
  void WolnyPunkt(int& x, int& y) {
    for (y = 60; y < 400; y += 7)
      for (x = 60; x < 800; x += 7)
        if (!P().NadPrzyciskiem(x, y) && !P().NadPrzyciskiem(x - 48, y - 26) &&
            !P().NadPrzyciskiem(x + 47, y + 26))
          return;
    FAIL() << "no free point";
  }
  // A point inside a round button (one a cap fits), and that button's centre.
  void Przycisk(int& x, int& y, int& sx, int& sy) {
    for (y = 0; y < 600; y += 2)
      for (x = 0; x < 1500; x += 2) {
        sx = x;
        sy = y;
        if (P().NadPrzyciskiem(x, y) && P().SrodekPrzycisku(sx, sy) && (sx != x || sy != y)) return;
      }
    FAIL() << "no round button";
  }
};

TEST_F(Znaczniki, PlateAddedAtTheClickAndRemovedFromIt) {
  TZnacznikiPulpitu z(P());
  int x = 0, y = 0;
  WolnyPunkt(x, y);
  z.PulpitMouseDown(x, y);
  // The left button opens nothing.
  EXPECT_FALSE(z.PulpitMouseUp(false, x, y, false).Pokaz);
  TMenuZnacznikow m = z.PulpitMouseUp(true, x, y, false);
  EXPECT_TRUE(m.Pokaz);
  EXPECT_TRUE(m.DodajTabliczke);
  EXPECT_FALSE(m.NalozKapturek);
  EXPECT_FALSE(m.Usun);
  z.DodajTabliczke(1);  // "Tor zamknięty"
  ASSERT_EQ(P().Tabliczki().size(), 1u);
  const TTabliczka& t = P().Tabliczki()[0];
  EXPECT_EQ(t.x, x - 48);
  EXPECT_EQ(t.y, y - 26);
  EXPECT_EQ(t.szerokosc, 95);
  EXPECT_EQ(t.wysokosc, 52);
  EXPECT_EQ(t.zrodloX, 95);
  EXPECT_EQ(t.zrodloY, 0);
  EXPECT_EQ(t.sznurX, 12);
  EXPECT_EQ(t.sznurY, 8);
  z.DodajTabliczke(9);  // no such plate
  EXPECT_EQ(P().Tabliczki().size(), 1u);

  // On the plate, only removal is offered; it takes the plate under the click.
  z.PulpitMouseDown(x + 10, y + 5);
  m = z.PulpitMouseUp(true, x + 10, y + 5, false);
  EXPECT_TRUE(m.Pokaz);
  EXPECT_FALSE(m.DodajTabliczke);
  EXPECT_FALSE(m.NalozKapturek);
  EXPECT_TRUE(m.Usun);
  EXPECT_EQ(z.TabliczkaPodKlikiem, 0);
  z.UsunTabliczke();
  EXPECT_TRUE(P().Tabliczki().empty());
  z.UsunTabliczke();  // the index is gone: nothing happens
  EXPECT_TRUE(P().Tabliczki().empty());
}

TEST_F(Znaczniki, CapOnlyWithKAndCentredOnTheButton) {
  TZnacznikiPulpitu z(P());
  int x = 0, y = 0, sx = 0, sy = 0;
  Przycisk(x, y, sx, sy);
  z.PulpitMouseDown(x, y);
  EXPECT_FALSE(z.PulpitMouseUp(true, x, y, false).Pokaz);  // no K: no menu
  const TMenuZnacznikow m = z.PulpitMouseUp(true, x, y, true);
  ASSERT_TRUE(m.Pokaz);
  EXPECT_FALSE(m.DodajTabliczke);
  EXPECT_TRUE(m.NalozKapturek);
  EXPECT_FALSE(m.Usun);
  EXPECT_EQ(m.X, sx);
  EXPECT_EQ(m.Y, sy);
  z.NalozKapturek();
  ASSERT_EQ(P().Tabliczki().size(), 1u);
  const TTabliczka& t = P().Tabliczki()[0];
  EXPECT_EQ(t.x, sx - 6);
  EXPECT_EQ(t.y, sy - 6);
  EXPECT_EQ(t.szerokosc, 11);
  EXPECT_EQ(t.zrodloX, 855);
  EXPECT_EQ(t.zrodloY % 11, 0);
  EXPECT_LT(t.zrodloY, 44);
  EXPECT_EQ(t.sznurX, 0);
}

}  // namespace
}  // namespace lumo
