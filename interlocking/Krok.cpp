// Delayed relays and the interlocking's tick: held and released buttons, delayed pick-ups and
// drops of the route flags, the trailing check, the bell, the alarm lamp and the Sz timers.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/TSRK.h"
#include "interlocking/NazwyPulpitu.h"
#include "interlocking/TablicePrzebiegow.h"
#include "interlocking/TZaleznosci.h"
#include "panel/Pulpit.h"

namespace lumo {

namespace {

// Countdowns come from a saved state as any Int32, so a tick's milliseconds are taken from them (or
// added to them) in 64 bits: a count stops at 0 and never wraps past the far end of the range.
int32_t OdliczWDol(int32_t odliczanie, int32_t dt) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{odliczanie} - dt, 0, std::numeric_limits<int32_t>::max()));
}

int32_t OdliczWGore(int32_t odliczanie, int32_t dt) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{odliczanie} + dt, std::numeric_limits<int32_t>::min(), 0));
}

void Usun(std::vector<TOpoznienieFlagi>& lista, int32_t flaga) {
  for (int i = static_cast<int>(lista.size()) - 1; i >= 0; --i)
    if (lista[i].Flaga == flaga) {
      lista[i] = lista.back();
      lista.pop_back();
    }
}

// Counts a delay list down from its end; an entry that runs out leaves the list before its change
// is made, so an entry the change appends is first counted in the next tick.
template <class F>
void Odlicz(std::vector<TOpoznienieFlagi>& lista, int32_t dt, F zmiana) {
  for (int i = static_cast<int>(lista.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int>(lista.size())) continue;
    TOpoznienieFlagi& o = lista[i];
    o.Odliczanie = OdliczWDol(o.Odliczanie, dt);
    if (o.Odliczanie != 0) continue;
    const int32_t flaga = o.Flaga;
    lista[i] = lista.back();
    lista.pop_back();
    zmiana(flaga);
  }
}

}  // namespace

void TZaleznosci::UstawZOpoznieniem(int32_t flaga) {
  Usun(ListaOdpadan, flaga);
  ListaPrzyciagan.push_back({flaga, 500});
}

void TZaleznosci::KasujZOpoznieniem(int32_t flaga, int32_t ms, bool mozeZawisnac) {
  // A dropping relay may, rarely, stick: the flag keeps its value.
  if (mozeZawisnac && Losuj(0.0006666667f)) return;
  Usun(ListaPrzyciagan, flaga);
  ListaOdpadan.push_back({flaga, ms});
}

void TZaleznosci::KrokZaleznosci(int32_t dt) {
  // 1. Held buttons; an action may change the record or the list, so it is looked up anew.
  const int trzymane = static_cast<int>(ListaTrzymanych.size());
  for (int i = 0; i < trzymane && i < static_cast<int>(ListaTrzymanych.size()); ++i) {
    TTrzymanyPrzycisk& p = ListaTrzymanych[i];
    if (p.Odliczanie > 0)
      p.Odliczanie = OdliczWDol(p.Odliczanie, dt);
    else if (p.Odliczanie < 0)
      p.Odliczanie = OdliczWGore(p.Odliczanie, dt);
    else
      continue;
    if (p.Odliczanie != 0) continue;
    if (p.Wyciagniety)
      AkcjaWyciagniecia(p.Id, i);
    else
      AkcjaWcisniecia(p.Id, i);
  }
  // 2. Released buttons.
  for (int i = static_cast<int>(ListaZwolnionych.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int>(ListaZwolnionych.size())) continue;
    TTrzymanyPrzycisk& p = ListaZwolnionych[i];
    if (p.Odliczanie <= 0) continue;
    p.Odliczanie = OdliczWDol(p.Odliczanie, dt);
    if (p.Odliczanie != 0) continue;
    const int id = p.Id;
    ListaZwolnionych[i] = ListaZwolnionych.back();
    ListaZwolnionych.pop_back();
    AkcjaZwolnienia(id);
  }
  // 3. Delayed drops; 4. delayed pick-ups.
  Odlicz(ListaOdpadan, dt, [this](int32_t flaga) {
    if (PoprawnaFlaga(flaga)) Flaga(flaga) = 0;
    OdswiezKontroleZwrotnic(true);
    SRK1ZmianaIt(&SRK1, -1, false);
  });
  Odlicz(ListaPrzyciagan, dt, [this](int32_t flaga) {
    if (PoprawnaFlaga(flaga)) Flaga(flaga) = 1;
    OdswiezKontroleZwrotnic(true);
    WskazaniaSemaforow();
  });
  // 5. Trailing check, a few ticks after a switch or derailer stopped.
  if (OdliczanieRozprucia != 0 && --OdliczanieRozprucia == 0) {
    WykryjRozprucie(-1);
    if (ZadaniaDzwonka[0]) OdswiezKontroleZwrotnic(false);
  }
  // 6. Bell.
  bool dzwonek = false;
  for (uint8_t z : ZadaniaDzwonka) dzwonek = dzwonek || z;
  dzwonek = dzwonek && !(OnWylDzw && OnWylDzw());
  if (dzwonek != static_cast<bool>(StanDzwonka)) {
    if (dzwonek) {
      if (OnGrajDzwiek) OnGrajDzwiek(7);
    } else if (OnZatrzymajDzwiek) {
      OnZatrzymajDzwiek(7);
    }
    StanDzwonka = dzwonek;
  }
  // 7. Alarm lamp.
  bool lampka = false;
  for (uint8_t z : ZadaniaLampki) lampka = lampka || z;
  if (lampka != static_cast<bool>(StanLampki)) {
    StanLampki = lampka;
    if (lampka)
      Pulpit.ZapalSLight(pulpit::LampaS("przetw1"));
    else
      Pulpit.ZgasSLight(pulpit::LampaS("przetw1"));
  }
  // 8. Sz timers.
  for (int r = 0; r < LiczbaPrzebiegow; ++r) {
    if (CzasySz[r] <= 0) continue;
    CzasySz[r] = OdliczWDol(CzasySz[r], dt);
    if (CzasySz[r] != 0) continue;
    SRK1.UstawZezwolenieSw(tablice::Trasy[r].Sygnal, false, false, -1);
    Pulpit.ZliczLicznik(tablice::Trasy[r].LicznikSz);
  }
}

}  // namespace lumo
