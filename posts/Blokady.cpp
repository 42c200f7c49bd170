/*
 * Draws the pieces of the blocks' debug views straight onto the canvas, which is also the only
 * state they share: each helper changes its pen or font and sets the colour or weight to a fixed
 * value before returning, not to what it found.
 */
#include "posts/Blokady.h"

#include "platform/Canvas.h"

namespace lumo {

namespace {

constexpr TKolor KolorPrzekaznikaOdpadlego = KolorRGB(0, 0, 0);
constexpr TKolor KolorPrzekaznikaWzbudzonego = KolorRGB(255, 0, 0);

// The arrow takes its colour from the pen and the label from the font, so both change together.
void UstawKolor(ICanvas& kanwa, TKolor kolor) {
  TPioro p = kanwa.Pioro();
  p.kolor = kolor;
  kanwa.UstawPioro(p);
  TCzcionka f = kanwa.Czcionka();
  f.kolor = kolor;
  kanwa.UstawCzcionke(f);
}

}  // namespace

void RysujNaglowekBlokady(ICanvas& kanwa, const std::string& napis1, const std::string& napis2,
                          const std::string& napis3) {
  TCzcionka f = kanwa.Czcionka();
  f.pogrubiona = true;
  // Bold is set before the widths are measured, or captions 2 and 3 would be placed by the
  // narrower normal face.
  kanwa.UstawCzcionke(f);
  kanwa.Tekst(5, 5, napis1);
  kanwa.Tekst(100 - kanwa.SzerokoscTekstu(napis2) / 2, 5, napis2);
  kanwa.Tekst(195 - kanwa.SzerokoscTekstu(napis3), 5, napis3);
  f.pogrubiona = false;
  kanwa.UstawCzcionke(f);
}

void RysujStrzalke(ICanvas& kanwa, int x, int y, bool wGore) {
  if (wGore) {
    kanwa.Linia(x, y + 10, x, y + 2);
    kanwa.Linia(x, y + 2, x - 3, y + 5);
    kanwa.Linia(x, y + 2, x + 3, y + 5);
  } else {
    kanwa.Linia(x, y + 2, x, y + 10);
    kanwa.Linia(x, y + 10, x - 3, y + 7);
    kanwa.Linia(x, y + 10, x + 3, y + 7);
  }
}

void RysujPrzekaznik(ICanvas& kanwa, int x, int y, const std::string& etykieta, bool wzbudzony) {
  UstawKolor(kanwa, wzbudzony ? KolorPrzekaznikaWzbudzonego : KolorPrzekaznikaOdpadlego);
  RysujStrzalke(kanwa, x, y, wzbudzony);
  kanwa.Tekst(x + 5, y, etykieta);
  UstawKolor(kanwa, KolorPrzekaznikaOdpadlego);
}

}  // namespace lumo
