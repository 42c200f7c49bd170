// The host's tools: the train menu's renaming and uncoupled-brake commands, the debug window's
// consist editor (create, remove, re-rail and confirm a train by name) and the state pictures of
// the neighbouring modules that the debug window shows.
#include <algorithm>
#include <charconv>

#include "app/core/Ewidencja.h"
#include "app/core/StanyModulow.h"
#include "app/core/TStacja.h"
#include "engine/TSRK.h"
#include "planview/StanWidoku.h"
#include "platform/Canvas.h"
#include "platform/Liczby.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"
#include "posts/TPostD.h"
#include "posts/TPostR.h"
#include "posts/TSSP.h"

namespace lumo {

namespace {

constexpr const char* TytulBledu = "Błąd";
constexpr TKolor KolorPodswietlenia = KolorRGB(255, 255, 255);
constexpr TKolor KolorCienia = KolorRGB(160, 160, 160);

// A whole number, or the default when the text is not one.
int32_t CalkowitaDef(const std::string& t, int32_t domyslna) {
  int32_t v = 0;
  const auto [koniec, blad] = std::from_chars(t.data(), t.data() + t.size(), v);
  return !t.empty() && blad == std::errc() && koniec == t.data() + t.size() ? v : domyslna;
}

std::string NazwaZajeta(const std::string& nazwa) { return "Nazwa " + nazwa + " jest już zajęta."; }

}  // namespace

// ---- The train menu -------------------------------------------------------------------------

void TStacja::Nazwa1Click() {
  const int32_t n0 = Widok->WybranySklad;
  if (n0 < 0 || n0 >= SRK1->LiczbaSkladow()) {
    Widok->WybranySklad = -1;
    return;
  }
  std::string nazwa = SRK1->NazwaSkladu(n0);
  const bool ok = PytajONazweSkladu && PytajONazweSkladu(nazwa);
  // The simulation runs while the dialog is open: the pick follows its train through the
  // engine's renumbering, and is -1 when the train has gone meanwhile.
  const int32_t n = Widok->WybranySklad;
  Widok->WybranySklad = -1;
  if (!ok || nazwa.empty() || n < 0) return;
  // Its own name, in whatever case, is no other train's.
  if (SRK1->IstniejeSklad(nazwa) && SRK1->ZnajdzSklad(nazwa) != n) {
    DodajKomunikat(TytulBledu, NazwaZajeta(nazwa));
    return;
  }
  SRK1->ZmienNazweSkladu(n, nazwa);
  SRK1->UstawOpisSkladu(n, "0", -1.0f, "none");
  if (UstawKursowanie) UstawKursowanie(nazwa, -1, true);
  for (const TIndeksRozkladu& r : IndeksRozkladu)
    if (r.Numer == nazwa) SRK1->UstawOpisSkladu(n, r.Postoje, r.Odjazd, r.Oczekiwanie);
}

void TStacja::Zahamujodprzg1Click() {
  const int32_t n = Widok->WybranySklad;
  Widok->WybranySklad = -1;
  SRK1->ZahamujOdprzeg(n);
}

// ---- The debug window's consist editor ------------------------------------------------------

void TStacja::UstawSkladDebug() {
  const TPolaSkladu& p = PolaSkladu;
  if (SRK1->IstniejeSklad(p.Nazwa)) {
    DodajKomunikat(TytulBledu, NazwaZajeta(p.Nazwa));
    return;
  }
  // A track that is no number is track 0, a position that is no number 0.
  const int32_t tor = CalkowitaDef(p.Tor, 0);
  const auto pozycja = static_cast<float>(TekstNaLiczbeDef(p.Pozycja, 0.0));
  // The train stands: no speed, none asked for, no departure time (-1).
  const int32_t n = SRK1->DodajSklad(p.Nazwa, p.Sklad, "", "", tor, pozycja, p.Odwrotnie, false,
                                     p.Manewr, 0.0f, 0.0f, -1.0f);
  if (n < 0) {
    DodajKomunikat(TytulBledu, "Nie można ustawić składu " + p.Nazwa + ".");
    return;
  }
  if (UstawKursowanie) UstawKursowanie(p.Nazwa, -1, true);
  for (const TIndeksRozkladu& r : IndeksRozkladu)
    if (r.Numer == p.Nazwa) SRK1->UstawOpisSkladu(n, r.Postoje, r.Odjazd, r.Oczekiwanie);
}

void TStacja::UsunSkladDebug() { SRK1->UsunSklad(SRK1->ZnajdzSklad(PolaSkladu.Nazwa)); }

void TStacja::WkolejSkladDebug() { SRK1->WkolejSklad(SRK1->ZnajdzSklad(PolaSkladu.Nazwa)); }

void TStacja::PotwierdzSkladDebug() {
  for (TZapisRuchu& z : Ewidencja->Zapisy) {
    if (z.Pociag < 0 || z.Pociag >= static_cast<int32_t>(PociagiRozkladu.size())) continue;
    if (PociagiRozkladu[z.Pociag].Numer != PolaSkladu.Nazwa) continue;
    if (!z.CzekaKursuje && !z.CzekaNieKursuje) continue;
    z.Potwierdzony = 1;
    Ewidencja->ZmianaSEPE = true;
    PolaSkladu.Nazwa = "123";
    return;
  }
  DodajKomunikat(TytulBledu, "Nie znaleziono pociągu " + PolaSkladu.Nazwa + " w systemie.");
}

// ---- The modules' state pictures --------------------------------------------------------------

void TStacja::RysujPanelStanu(int32_t wybor, int32_t panel, ICanvas& k) {
  if (wybor < 0 || wybor >= static_cast<int32_t>(StanyModulow.size()) || panel < 0 || panel > 1) return;
  const TPanelStanu& p = StanyModulow[wybor].Panele[panel];
  if (p.Urzadzenie == TUrzadzenieStanu::Brak) return;
  const int w = k.Szerokosc(), h = k.Wysokosc();
  k.UstawPedzel({KolorPowierzchniPrzycisku, true});
  k.WypelnijProstokat(0, 0, w, h);
  // A raised bevel: light along the left and top edges, shadow along the right and bottom.
  k.UstawPioro({KolorPodswietlenia, 1, TStylPiora::Ciagly});
  k.Linia(0, h - 1, 0, 0);
  k.Linia(0, 0, w, 0);
  k.UstawPioro({KolorCienia, 1, TStylPiora::Ciagly});
  k.Linia(w - 1, 0, w - 1, h);
  k.Linia(0, h - 1, w, h - 1);
  using U = TUrzadzenieStanu;
  switch (p.Urzadzenie) {
    case U::TestowoW: TestowoW->RysujStan(k, p.Napis1); break;
    case U::TestowoZ: TestowoZ->RysujStan(k, p.Napis1); break;
    case U::Wilamowice: Wilamowice->RysujStan(k, p.Napis1); break;
    case U::VEZUZU: VEZUZU->RysujStan(k, p.Napis1); break;
    case U::PostSKPTW: PostSKPTW->RysujStan(k, p.Napis1); break;
    case U::BLC1W: BLC1W->RysujStan(k, p.Napis1, p.Napis2, p.Napis3); break;
    case U::BLC1Z: BLC1Z->RysujStan(k, p.Napis1, p.Napis2, p.Napis3); break;
    case U::BLC2Z: BLC2Z->RysujStan(k, p.Napis1, p.Napis2, p.Napis3); break;
    case U::BLC1L: BLC1L->RysujStan(k, p.Napis1, p.Napis2, p.Napis3); break;
    case U::EAP2L: EAP2L->RysujStan(k, p.Napis1, p.Napis2, p.Napis3); break;
    case U::KM_69_708: KM_69_708->RysujStan(k, p.Napis1); break;
    case U::Brak: break;
  }
}

TUlozenieStanu UlozStan(int32_t wybor, int32_t szerokoscPola, int32_t wysokoscPola) {
  TUlozenieStanu u;
  if (wybor < 0 || wybor >= static_cast<int32_t>(StanyModulow.size())) return u;
  const TOpisStanu& o = StanyModulow[wybor];
  u.W = std::max(o.W, szerokoscPola);
  u.H = std::max(o.H, wysokoscPola);
  for (int32_t i = 0; i < 2; ++i) {
    const TPanelStanu& p = o.Panele[i];
    if (p.Urzadzenie == TUrzadzenieStanu::Brak) continue;
    switch (p.Czesc) {
      case TCzescStanu::Calosc: u.Panele.push_back({i, 0, 0, u.W, u.H}); break;
      case TCzescStanu::Gora: u.Panele.push_back({i, 0, 0, o.W, o.H / 2}); break;
      case TCzescStanu::Dol: u.Panele.push_back({i, 0, o.H / 2, o.W, o.H - o.H / 2}); break;
      case TCzescStanu::Lewa: u.Panele.push_back({i, 0, 0, o.W / 2, o.H}); break;
    }
  }
  return u;
}

}  // namespace lumo
