// A view that keeps its own 32-bit copy of a panel's picture from the rectangles the panel
// reports drawn anew: after any mix of lamps, blinking, counters, gauges, animations, presses,
// pulls, held buttons, seals and plates on the built-in panels, the copy is the picture.
#include <gtest/gtest.h>

#include <random>

#include "PanelePulpitu.h"

namespace lumo::test {
namespace {

struct TKlawiszeLosowe : IKlawisze {
  bool ctrl = false, shift = false;
  bool Ctrl() override { return ctrl; }
  bool Shift() override { return shift; }
  bool K() override { return false; }
};

class Kopia {
 public:
  explicit Kopia(TPulpit& p) : p_(p), piksele_(size_t(p.Szerokosc()) * p.Wysokosc()) {}
  // Takes the changes in; answers how many pixels they covered.
  long Dogon() {
    long pole = 0;
    for (const TObszarPulpitu& z : p_.ZabierzZmiany()) {
      p_.Przepisz32(z, piksele_.data(), p_.Szerokosc());
      pole += long(z.w) * z.h;
    }
    return pole;
  }
  // The first pixel where the copy differs from the whole picture, or -1.
  long Roznica() {
    const Bitmap24& o = p_.Obraz();
    for (int y = 0; y < o.Wysokosc(); ++y)
      for (int x = 0; x < o.Szerokosc(); ++x) {
        const TKolor k = o.Piksel(x, y);
        const uint32_t w = 0xFF000000u | (uint32_t(Czerwony(k)) << 16) | (uint32_t(Zielony(k)) << 8) | Niebieski(k);
        if (piksele_[size_t(y) * o.Szerokosc() + x] != w) return long(y) * o.Szerokosc() + x;
      }
    return -1;
  }

 private:
  TPulpit& p_;
  std::vector<uint32_t> piksele_;
};

TEST(ZmianyPanelu, TheCopyKeptFromTheChangedRectanglesIsThePicture) {
  for (const TOpisPanelu& opis : OpisyPaneli()) {
    SCOPED_TRACE(opis.tekst);
    auto p = ZbudujPanel(opis);
    ASSERT_GT(p->Szerokosc(), 0);
    TKlawiszeLosowe klawisze;
    p->UstawKlawisze(&klawisze);
    Kopia kopia(*p);
    EXPECT_EQ(kopia.Dogon(), long(p->Szerokosc()) * p->Wysokosc());  // at first, all of it
    std::mt19937 los(7);
    auto jeden = [&](size_t n) { return n ? int(los() % n) : -1; };
    double czas = 0.3;
    const auto& przyciski = p->Przyciski();
    for (int krok = 0; krok < 240; ++krok) {
      const int co = jeden(14);
      const int s = jeden(p->LampyS().size()), d = jeden(p->LampyD().size()), g = jeden(p->GrupyLamp().size());
      switch (co) {
        case 0: if (s >= 0) p->ZapalSLight(s); break;
        case 1: if (s >= 0) p->MigajSLight(s, jeden(1000)); break;
        case 2: if (s >= 0) p->ZgasSLight(s); break;
        case 3: if (d >= 0) p->ZapalDLight(d, 1 + jeden(4)); break;
        case 4: if (d >= 0) p->MigajDLight(d, 1 + jeden(4), jeden(1000)); break;
        case 5: if (g >= 0) p->ZapalDLightGroup(g, 1 + jeden(4)); break;
        case 6:
          if (!p->Liczniki().empty()) {
            const int c = jeden(p->Liczniki().size());
            p->NapnijLicznik(c);
            p->ZliczLicznik(c);
          }
          break;
        case 7: if (!p->Mierniki().empty()) p->UstawMiernik(jeden(p->Mierniki().size()), float(jeden(101)) / 100); break;
        case 8: if (!p->Animacje().empty()) p->UstawKlatke(jeden(p->Animacje().size()), jeden(2)); break;
        case 9:
        case 10:
          if (!przyciski.empty()) {
            // A press or pull on a button, now and then with Shift (held) or Ctrl (seals).
            const TPrzycisk& b = przyciski[jeden(przyciski.size())];
            const TPunktPulpitu c = TPulpit::PozycjaSiatki(b.x, b.y);
            klawisze.shift = jeden(4) == 0;
            klawisze.ctrl = jeden(3) == 0;
            const auto mysz = co == 9 ? TPrzyciskMyszy::Lewy : TPrzyciskMyszy::Prawy;
            p->MouseDown(mysz, c.x - 1, c.y - 1);
            p->MouseUp(mysz, c.x - 1, c.y - 1);
            klawisze.shift = klawisze.ctrl = false;
          }
          break;
        case 11:
          if (p->Tabliczki().size() < 2 && !przyciski.empty()) {
            // A plate hung from a button by its cords.
            const TPrzycisk& b = przyciski[jeden(przyciski.size())];
            const TPunktPulpitu c = TPulpit::PozycjaSiatki(b.x, b.y);
            p->DodajTabliczke(c.x - 48, c.y + 19, 95, 52, 0, 0, 12, 8);
          } else if (!p->Tabliczki().empty()) {
            p->UsunTabliczke(0);
          }
          break;
        case 12: if (jeden(8) == 0) p->ZaplombujWszystkie(); break;
        default: break;
      }
      czas += 0.00002;
      p->Odswiez(10 * (1 + jeden(30)), czas);
      kopia.Dogon();
      ASSERT_EQ(kopia.Roznica(), -1) << "after step " << krok << " (" << co << ")";
    }
  }
}

TEST(ZmianyPanelu, ALampsChangeCostsItsCellNotTheDesk) {
  auto p = ZbudujPanel(OpisyPaneli()[0]);
  Kopia kopia(*p);
  kopia.Dogon();
  ASSERT_FALSE(p->LampyS().empty());
  ASSERT_FALSE(p->LampyD().empty());
  p->ZapalSLight(0);
  const long s = kopia.Dogon();
  p->ZapalDLight(0, 1);
  const long d = kopia.Dogon();
  EXPECT_GT(s, 0);
  EXPECT_GT(d, 0);
  // A cell, and the seals around it that are drawn again over it.
  EXPECT_LE(s, 13 * 13 + 4 * 25 * 31);
  EXPECT_LE(d, 37 * 37 + 4 * 25 * 31);
  EXPECT_EQ(kopia.Roznica(), -1);
  EXPECT_EQ(kopia.Dogon(), 0);  // nothing more
}

}  // namespace
}  // namespace lumo::test
