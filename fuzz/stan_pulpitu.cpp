// A panel's block of the state file, read into a small panel with every kind of element, in use.
// A refused block must leave the panel as it was, byte for byte (its block and its picture); a
// block taken must be the panel's block when written again (but for a held button, which cannot
// stay sealed), and the panel must then tick and paint without harm.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/SprawdzStan.h"
#include "panel/Pulpit.h"
#include "platform/Strumien.h"
#include "tests/panel/PulpitTestowy.h"

using namespace lumo;

namespace {

const std::vector<std::string> Uklad = {
    "button 0 0 5 5 0 0",  // sealed, pulled only
    "button 3 0 0 5 0 0",
    "button 6 0 6 5 0 1",   // latching, in
    "button 9 0 1 10 8 0",  // rectangular
    "slight 0 3 0 0 0",
    "slight 3 3 1 7 1",  // several bulbs
    "slight 6 3 2 8 0",  // from dark to state 11
    "counter 3 2 0 5",
    "counter 4 2 2 -3",
    "dlight 0 3 0 0 0",
    "dlight 1 3 12 1 2",
    "dlightgroup 2 0 4 1 0 0 1 4 2 0 1",
    "dlightgroup 0",
    "gauge 200 10 40 40 20 20 15 2 255 180 0 1 -1 -1",
    "gauge 250 10 40 40 20 20 15 -1 0 180 0 0 -1 -1",
    "animation 10 150 8 8 0 0 2 0 0",
    "animation 20 150 8 8 0 8 3 1 2",
    "animation 30 150 8 8 0 16 4 2 1",
    "lever 300 150 20 20",
};

// The panel every input is read into, built afresh and put in use.
void Przygotuj(TPulpit& p) {
  test::Przygotuj(p);
  Bitmap24 dodatki(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      dodatki.UstawPiksel(x, y, KolorRGB(uint8_t(4 * x), uint8_t(4 * y), 9));
  p.UstawDodatki(dodatki);
  p.WczytajUklad(Uklad);
  p.Odswiez(10, test::ZegarMs(0));
  p.ZapalSLight(0);
  p.MigajSLight(1, 200);
  p.ZapalDLight(0, 2);
  p.MigajDLightGroup(0, 3, 0);
  p.NapnijLicznik(1);
  p.UstawMiernik(0, 0.5f);
  p.UruchomAnimacje(1, true, 300);
  p.DodajTabliczke(50, 50, 95, 52, 0, 0, 12, 8);
  p.Odswiez(10, test::ZegarMs(10));
}

bool TenSamObraz(const Bitmap24& a, const Bitmap24& b) {
  if (a.Szerokosc() != b.Szerokosc() || a.Wysokosc() != b.Wysokosc()) return false;
  for (int y = 0; y < a.Wysokosc(); ++y)
    if (std::memcmp(a.Wiersz(y), b.Wiersz(y), size_t(3) * a.Szerokosc()) != 0) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  TPulpit p;
  Przygotuj(p);
  const std::vector<uint8_t> przed = fuzz::BlokStanu(p);
  const Bitmap24 obraz = std::as_const(p).Tlo();
  TOdczytStrumienia s(dane, rozmiar);
  const bool wziety = p.WczytajStan(s);
  // Reading alone changes nothing.
  LUMO_SPRAWDZ(fuzz::BlokStanu(p) == przed);
  LUMO_SPRAWDZ(TenSamObraz(std::as_const(p).Tlo(), obraz));
  p.ZatwierdzStan();
  if (!wziety) {
    LUMO_SPRAWDZ(fuzz::BlokStanu(p) == przed);
    LUMO_SPRAWDZ(TenSamObraz(std::as_const(p).Tlo(), obraz));
    return 0;
  }
  std::vector<uint8_t> oczekiwany(dane, dane + s.Pozycja());
  for (size_t n = 0; n < p.Przyciski().size(); ++n) {
    uint8_t* przycisk = oczekiwany.data() + 36 + 6 * n;
    if (przycisk[4] && przycisk[5]) przycisk[4] = 0;  // held: not sealed
  }
  LUMO_SPRAWDZ(fuzz::BlokStanu(p) == oczekiwany);
  p.Odswiez(10, test::ZegarMs(20));
  p.Odswiez(1000, test::ZegarMs(700));
  p.NaprawUsterki();
  p.Obraz();
  return 0;
}
