// Level-crossing road signals in the plan view.
#include "planview/SygnalyDrogowe.h"

#include <cmath>

#include "planview/Kolory.h"
#include "planview/MiejsceElementu.h"
#include "platform/Liczby.h"

namespace lumo {

namespace {

// A lamp of 0.6 units radius, red while its flasher is in the lit half of its period, light grey
// in the other half and while its state byte is clear.
void Lampa(TWidokPlanu& w, const TMiejsce& m, const TSygnalizacjaDrogowa& s, TPq c, bool zapalona,
           uint16_t faza) {
  const TKolor kolor = KolorLampyDrogowej(w.Czas, s, zapalona, faza);
  const TPunkt p = PunktEkranu(w, m, c.p, c.q);
  const double r = 0.6 * w.Skala;
  w.KolorPedzla(kolor);
  w.Elipsa(p.x - Round(r), p.y - Round(r), p.x + int64_t(std::floor(r)) + 1, p.y + int64_t(std::floor(r)) + 1);
}

}  // namespace

TKolor KolorLampyDrogowej(double czas, const TSygnalizacjaDrogowa& s, bool zapalona, uint16_t faza) {
  return zapalona ? KolorMigania(czas, faza, s.Czestotliwosc) : KolorLampy(czas, 0, 0, 0, false);
}

void RysujSygnalyDrogowe(TWidokPlanu& w, const TSRK& srk, int warstwa) {
  using namespace KoloryPlanu;
  for (size_t i = 0; i < srk.FSygnalizacjeDrogowe.size(); ++i) {
    const TSygnalizacjaDrogowa& s = srk.FSygnalizacjeDrogowe[i];
    if (s.Warstwa != warstwa || !w.WZasiegu(s.X, s.Y, 20)) continue;
    const TMiejsce m = Miejsce(s.X, s.Y, s.Kat);
    // The monitored lamps show SwiatloA / SwiatloB (a burnt bulb stays dark); the further lamps
    // of types 2 to 4 light whenever their group is on.
    switch (s.Typ) {
      case 0:
        KreskaObr(w, m, {0, -0.5}, {0, 0.5});
        KreskaObr(w, m, {0, 0}, {4, 0});
        Lampa(w, m, s, {4.6, 0}, s.SwiatloA, s.FazaA);
        break;
      case 1:
        KreskaObr(w, m, {0, -0.5}, {0, 0.5});
        KreskaObr(w, m, {0, 0}, {4.6, 0});
        Lampa(w, m, s, {4.6, -0.6}, s.SwiatloA, s.FazaA);
        Lampa(w, m, s, {4.6, 0.6}, s.SwiatloB, s.FazaB);
        break;
      case 2:
      case 3: {
        const double q = s.Typ == 2 ? -1.4 : 1.4;
        KreskaObr(w, m, {0, -0.5}, {0, 0.5});
        KreskaObr(w, m, {0, 0}, {4, 0});
        KreskaObr(w, m, {3.3, 0}, {3.3, q});
        KreskaObr(w, m, {3.3, q}, {4, q});
        Lampa(w, m, s, {4.6, 0}, s.SwiatloA, s.FazaA);
        Lampa(w, m, s, {4.6, q}, s.ZalA, s.FazaA);
        break;
      }
      case 4:
        KreskaObr(w, m, {0, -0.5}, {0, 0.5});
        KreskaObr(w, m, {0, 0}, {6, 0});
        Lampa(w, m, s, {4.6, -0.6}, s.SwiatloA, s.FazaA);
        Lampa(w, m, s, {6, -0.6}, s.ZalA, s.FazaA);
        Lampa(w, m, s, {4.6, 0.6}, s.SwiatloB, s.FazaB);
        Lampa(w, m, s, {6, 0.6}, s.ZalB, s.FazaB);
        break;
      default: break;
    }
    w.KolorPiora(Czarny);
    w.KolorPedzla(Bialy);
    if (w.Skala > 5.0f || w.Debugmode) {
      std::string tekst;
      if (w.Debugmode) tekst = "[" + std::to_string(i) + "] ";
      tekst += s.Nazwa;
      EtykietaZaElementem(w, w.EkranX(s.X), w.EkranY(s.Y), s.Kat, tekst);
    }
  }
}

}  // namespace lumo
