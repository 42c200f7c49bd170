// The panel layout text. A text that cannot be read is refused whole and leaves the panel as it
// was; one that can is then worked: every lamp lit and flashed, every animation run, counters
// counted, gauges set, every button pressed and pulled, a few ticks painted. Whatever the
// fields hold, none of it may read or write outside a picture or overflow.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz/Sprawdz.h"
#include "panel/Pulpit.h"
#include "platform/Pliki.h"
#include "tests/panel/PulpitTestowy.h"

using namespace lumo;

namespace {

// Work on at most this many items of each kind, so that one input stays quick.
constexpr int Najwyzej = 24;

void Pracuj(TPulpit& p) {
  const int lampyS = std::min<int>(p.LampyS().size(), Najwyzej);
  for (int i = 0; i < lampyS; ++i) {
    p.ZapalSLight(i);
    p.MigajSLight(i, i % 3);
  }
  const int lampyD = std::min<int>(p.LampyD().size(), Najwyzej);
  for (int i = 0; i < lampyD; ++i) {
    p.ZapalDLight(i, i % 5);
    p.MigajDLight(i, (i + 1) % 5, 1);
  }
  const int grupy = std::min<int>(p.GrupyLamp().size(), Najwyzej);
  for (int i = 0; i < grupy; ++i) {
    p.ZapalDLightGroup(i, 1);
    p.UstawDLightGroup(i, true, false);
  }
  const int liczniki = std::min<int>(p.Liczniki().size(), Najwyzej);
  for (int i = 0; i < liczniki; ++i) {
    p.NapnijLicznik(i);
    p.ZliczLicznik(i);
  }
  const int animacje = std::min<int>(p.Animacje().size(), Najwyzej);
  for (int i = 0; i < animacje; ++i) {
    p.ZapalAnimacje(i);
    p.UruchomAnimacje(i, i % 2 == 0, 500);
  }
  const int mierniki = std::min<int>(p.Mierniki().size(), Najwyzej);
  for (int i = 0; i < mierniki; ++i) p.UstawMiernik(i, 0.75f);

  double czas = 1.0;
  for (int takt = 0; takt < 3; ++takt) {
    czas += 0.25 / 86400.0;
    p.Odswiez(250, czas);
  }

  const int przyciski = std::min<int>(p.Przyciski().size(), Najwyzej);
  for (int i = 0; i < przyciski; ++i) {
    // A press and a pull on the button's place, then a release.
    const auto& b = p.Przyciski()[i];
    const TPunktPulpitu m = TPulpit::PozycjaSiatki(b.x, b.y);
    const int x = m.x, y = m.y;
    p.WMMouseMove(0, x, y);
    p.MouseDown(TPrzyciskMyszy::Lewy, x, y);
    p.MouseUp(TPrzyciskMyszy::Lewy, x, y);
    p.MouseDown(TPrzyciskMyszy::Prawy, x, y);
    p.MouseUp(TPrzyciskMyszy::Prawy, x, y);
  }
  p.Odswiez(10, czas += 0.01 / 86400.0);
  p.Obraz();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  const std::vector<std::string> wiersze =
      PodzielNaLinie(std::string(reinterpret_cast<const char*>(dane), rozmiar));
  // The sheets are made once: drawn pixel by pixel, they would cost more than the text.
  static const Bitmap24 tlo(200, 150, test::Szary), kn = test::ArkuszKn(), sz = test::ArkuszSz(),
                        plomby = test::ArkuszPlomb(), reka = test::Reka();
  TPulpit p;
  p.UstawTlo(tlo);
  p.UstawPodswKn(kn);
  p.UstawPodswSz(sz);
  p.UstawPlomby(plomby);
  p.UstawBHandPush(reka);
  p.UstawBHandPull(reka);
  try {
    p.WczytajUklad(wiersze);
  } catch (const TBladUkladu& e) {
    LUMO_SPRAWDZ(e.what()[0] != '\0');
    // Refused whole: nothing of it joined the panel.
    LUMO_SPRAWDZ(p.Przyciski().empty() && p.LampyS().empty() && p.LampyD().empty() &&
                 p.Animacje().empty() && p.Mierniki().empty() && p.Liczniki().empty());
    return 0;
  }
  Pracuj(p);
  return 0;
}
