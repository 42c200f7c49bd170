// What a desk button does once held long enough: pressed (points to plus, Sz out, block buttons)
// and pulled (points to minus, route release, artificial release, Sz on, trailing reset, block
// buttons).
#include "engine/TSRK.h"
#include "interlocking/NazwyPulpitu.h"
#include "interlocking/Tabele.h"
#include "interlocking/TablicePrzebiegow.h"
#include "interlocking/TZaleznosci.h"
#include "panel/Pulpit.h"

namespace lumo {

namespace {

// The block flags with their desk lamp and counter.
struct TZnacznik {
  int Lampa, Licznik;
};
constexpr TZnacznik Znaczniki[4] = {
    {pulpit::LampaS("BLC2Z_np"), pulpit::Licznik("BLC2Z_np")},
    {pulpit::LampaS("BLCO1L_np"), pulpit::Licznik("BLCO1L_np")},
    {pulpit::LampaS("EAPO2L_no"), pulpit::Licznik("EAPO2L_no")},
    {pulpit::LampaS("BLC1Z_no"), pulpit::Licznik("BLC1Z_no")},
};

void UsunZwolnione(std::vector<TTrzymanyPrzycisk>& lista, int n) {
  for (int i = static_cast<int>(lista.size()) - 1; i >= 0; --i)
    if (lista[i].Id == n) {
      lista[i] = lista.back();
      lista.pop_back();
    }
}

}  // namespace

void TZaleznosci::ZuzyjZnacznik(int z) {
  ZnacznikiBlokad[z] = 0;
  Pulpit.ZgasSLight(Znaczniki[z].Lampa);
  Pulpit.ZliczLicznik(Znaczniki[z].Licznik);
}

bool TZaleznosci::WolnoZwrotnice(int wiersz) const {
  const TTabele::TPrzyciskZwrotnicy& z = T->Zwrotnice[wiersz];
  bool zablokowany = false;
  for (const TZamkniecieTrasy& b : z.Blokuja)
    if (JestZamkniety(b.Trasa) && Spelnione(b.Przy) && !(!b.Chyba.empty() && Spelnione(b.Chyba))) {
      zablokowany = true;
      break;
    }
  zablokowany = zablokowany || WPrzebiegu(wiersz);
  // The auxiliary button stands in for occupied circuits only: a locked route holds its points
  // whatever else the dispatcher pulls.
  if (zablokowany) return false;
  return Wolne(z.Obwody) || PrzyciskWyciagnietyDosc(z.Pomocniczy);
}

bool TZaleznosci::WPrzebiegu(int wiersz) const {
  const TTabele::TPrzyciskZwrotnicy& z = T->Zwrotnice[wiersz];
  // A route holds every point that each of the variants it lies in names, whatever the button's
  // own list says (the list misses some: 23ab and 24 under P into track 2a, wk13 under the
  // routes that want 28cd merely out of minus).
  const auto nazwana = [&z](const TPolozenia& p) {
    for (const TPolozenie& e : p)
      if ((e.Wk == z.A.Wk && e.N == z.A.N) || (z.MaB && e.Wk == z.B.Wk && e.N == z.B.N)) return true;
    return false;
  };
  for (int r = 0; r < LiczbaPrzebiegow; ++r) {
    // It holds them from the moment it is set: it locks only half a second later, and a point
    // thrown in between would leave its signal clearing over points it never checked.
    if (!JestUstawiony(r) && !JestZamkniety(r)) continue;
    bool lezy = false, wszystkie = true, ktorys = false;
    for (int v : T->WariantyTrasy[r]) {
      const bool n = nazwana(T->Warianty[v].Polozenia);
      ktorys = ktorys || n;
      if (!Spelnione(T->Warianty[v].Polozenia)) continue;
      lezy = true;
      wszystkie = wszystkie && n;
    }
    // A point trailed under it leaves it lying in none of its variants: which way its train goes
    // is then unknown, and it holds every point any of them names.
    if (lezy ? wszystkie : ktorys) return true;
  }
  return false;
}

void TZaleznosci::PrzelaczZwrotnice(int wiersz, int pozycja, bool naPlus) {
  const TTabele::TPrzyciskZwrotnicy& z = T->Zwrotnice[wiersz];
  const TPolozenie a = z.A, b = z.B;
  const bool przeciwnie = a.Wk ? (naPlus ? SRK1.WkZadanyMinus(a.N) : SRK1.WkZadanyPlus(a.N))
                               : (naPlus ? SRK1.ZwZadanyMinus(a.N) : SRK1.ZwZadanyPlus(a.N));
  if (przeciwnie) {
    // The opposite command is cancelled first; the button, still held, acts again 600 ms later.
    if (pozycja >= 0 && pozycja < static_cast<int>(ListaTrzymanych.size()))
      ListaTrzymanych[pozycja].Odliczanie = 600;
    auto kasuj = [&](const TPolozenie& e) {
      if (e.Wk)
        naPlus ? SRK1.WkKasujMinus(e.N) : SRK1.WkKasujPlus(e.N);
      else
        naPlus ? SRK1.ZwKasujMinus(e.N) : SRK1.ZwKasujPlus(e.N);
    };
    kasuj(a);
    if (z.MaB) kasuj(b);
    return;
  }
  if (naPlus) {
    if (a.Wk)
      SRK1.WkPlus(a.N);
    else
      SRK1.ZwPlus(a.N);
    if (z.MaB) {
      if (b.Wk)
        SRK1.WkUstawWgTypu(b.N);
      else
        SRK1.ZwNaPlus(b.N);
    }
  } else if (a.Wk) {
    SRK1.WkMinus(a.N);
  } else if (z.MaB && b.Wk) {
    // The derailer leaves the rail first; the switch follows its report.
    SRK1.WkMinus(b.N);
    SRK1.ZwNaMinus(a.N);
  } else {
    SRK1.ZwMinus(a.N);
    if (z.MaB) SRK1.ZwNaMinus(b.N);
  }
}

void TZaleznosci::AkcjaWcisniecia(int n, int pozycja) {
  using U = TUrzadzenieBlokowe;
  using O = TOperacjaBlokowa;
  UsunZwolnione(ListaZwolnionych, n);
  Przebiegi();
  if (n < 0 || n >= static_cast<int>(T->PrzyciskZwrotnicy.size())) return;
  if (const int w = T->PrzyciskZwrotnicy[n]; w >= 0) {
    if (WolnoZwrotnice(w)) PrzelaczZwrotnice(w, pozycja, true);
    return;
  }
  if (const int r = T->TrasaSz[n]; r >= 0) {
    if (SRK1.SygnalSz(tablice::Trasy[r].Sygnal)) CzasySz[r] = 1;
    return;
  }
  if (n == pulpit::Przycisk("BLC2Z_np") || n == pulpit::Przycisk("BLCO1L_np")) {
    ZuzyjZnacznik(n == pulpit::Przycisk("BLC2Z_np") ? ZnBLC2Z_np : ZnBLCO1L_np);
    Przebiegi();
  } else if (n == pulpit::Przycisk("EAPO2L_no")) {
    if (!SRK1.SygnalSzWyj(40) && !JestUstawiony(tablice::Trasa("R"))) {
      Pulpit.NapnijLicznik(pulpit::Licznik("EAPO2L_no"));
      ZnacznikiBlokad[ZnEAPO2L_no] = 1;
      Pulpit.ZapalSLight(pulpit::LampaS("EAPO2L_no"));
    }
  } else if (n == pulpit::Przycisk("BLC1Z_no")) {
    bool wolno = true;
    for (const char* s : {"D3", "E", "F", "G", "H6", "H8"})
      if (SRK1.SygnalSzWyj(tablice::Trasy[tablice::Trasa(s)].Sygnal)) wolno = false;
    for (const TTabele::TTrasaPolozenia& d : T->DoC)
      if (JestUstawiony(d.Trasa) && Spelnione(d.Polozenia)) wolno = false;
    if (wolno) {
      Pulpit.NapnijLicznik(pulpit::Licznik("BLC1Z_no"));
      ZnacznikiBlokad[ZnBLC1Z_no] = 1;
      Pulpit.ZapalSLight(pulpit::LampaS("BLC1Z_no"));
    }
  } else if (n == pulpit::Przycisk("BLC1Z_ko")) {
    Blokada(U::BLC1Z, O::WcisnKo1);
  } else if (n == pulpit::Przycisk("BLCO1L_ko")) {
    Blokada(U::BLC1L, O::WcisnKo1);
  } else if (n == pulpit::Przycisk("EAPO2L_wbl")) {
    if (Blokada(U::EAP2L, O::Wbl1) && OnBlokadaPosterunku) OnBlokadaPosterunku(4, true);
  } else if (n == pulpit::Przycisk("EAPO2L_poz")) {
    Blokada(U::EAP2L, O::Poz1);
  } else if (n == pulpit::Przycisk("EAPO2L_ko")) {
    Blokada(U::EAP2L, O::Ko1);
  }
}

bool TZaleznosci::ResetRozprucia(int wiersz) {
  const TTabele::TPrzyciskZwrotnicy& z = T->Zwrotnice[wiersz];
  auto wszystkie = [&](auto warunek) {
    if (!warunek(z.A)) return false;
    return !z.MaB || warunek(z.B);
  };
  auto ktorykolwiek = [&](auto warunek) { return warunek(z.A) || (z.MaB && warunek(z.B)); };
  const bool wolno =
      Wolne(z.ObwodyResetu) ||
      wszystkie([&](const TPolozenie& e) { return e.Wk ? SRK1.WkPolozeniePlus(e.N) : SRK1.ZwPolozeniePlus(e.N); }) ||
      wszystkie([&](const TPolozenie& e) { return e.Wk ? SRK1.WkPolozenieMinus(e.N) : SRK1.ZwPolozenieMinus(e.N); }) ||
      ((PrzyciskWcisnietyDosc(z.Przycisk) || PrzyciskWyciagnietyDosc(z.Przycisk)) &&
       PrzyciskWyciagnietyDosc(z.Pomocniczy)) ||
      ktorykolwiek([&](const TPolozenie& e) {
        return e.Wk ? SRK1.WkNapedPracowal(e.N) || SRK1.WkKorbowana(e.N)
                    : SRK1.ZwNapedPracowal(e.N) || SRK1.ZwKorbowana(e.N);
      });
  if (!wolno) return false;
  if (z.Resetuje.Wk)
    SRK1.WkNaprawRozprucie(z.Resetuje.N);
  else
    SRK1.ZwNaprawRozprucie(z.Resetuje.N);
  Pulpit.ZgasSLight(z.LampaResetu);
  bool rozpruta = false;
  for (const TTabele::TPrzyciskZwrotnicy& r : T->Zwrotnice)
    if (r.Resetuje.Wk ? SRK1.WkRozpruta(r.Resetuje.N) : SRK1.ZwRozpruta(r.Resetuje.N)) rozpruta = true;
  ZadaniaDzwonka[0] = rozpruta;
  return true;
}

void TZaleznosci::Sz(int r) {
  if (CzasySz[r] == 0) CzasySz[r] = CzasSz;
  Pulpit.NapnijLicznik(tablice::Trasy[r].LicznikSz);
  const int sygnal = tablice::Trasy[r].Sygnal;
  if (SRK1.SygnalSz(sygnal)) return;
  bool zLinia = false;
  const bool doC = r >= tablice::Trasa("D3") && r <= tablice::Trasa("H8");
  if (doC && ZnacznikiBlokad[ZnBLC1Z_no]) {
    ZuzyjZnacznik(ZnBLC1Z_no);
    zLinia = true;
  } else if (r == tablice::Trasa("R") && ZnacznikiBlokad[ZnEAPO2L_no]) {
    ZuzyjZnacznik(ZnEAPO2L_no);
    zLinia = true;
  }
  SRK1.UstawZezwolenieSw(sygnal, true, zLinia, -1);
}

void TZaleznosci::AkcjaWyciagniecia(int n, int pozycja) {
  using U = TUrzadzenieBlokowe;
  using O = TOperacjaBlokowa;
  UsunZwolnione(ListaZwolnionych, n);
  bool reset = false;
  const bool znany = n >= 0 && n < static_cast<int>(T->PrzyciskZwrotnicy.size());
  if (!znany) {
  } else if (const int w = T->PrzyciskZwrotnicy[n]; w >= 0) {
    if (WolnoZwrotnice(w)) PrzelaczZwrotnice(w, pozycja, false);
  } else if (const int p = T->PomocniczyZwrotnicy[n]; p >= 0) {
    OdswiezTrzymane(T->Zwrotnice[p].Przycisk);
  } else if (const int k = T->ResetZwrotnicy[n]; k >= 0) {
    reset = ResetRozprucia(k);
  } else if (const int r = T->TrasaPrzycisku[n]; r >= 0) {
    if (FlagiPrzebiegow[r][Zamkniety]) FlagiPrzebiegow[r][Zwolnienie] = 1;
  } else if (const int z = T->TrasaZwolnienia[n]; z >= 0) {
    if (pozycja >= 0 && pozycja < static_cast<int>(ListaTrzymanych.size())) {
      TTrzymanyPrzycisk& rekord = ListaTrzymanych[pozycja];
      if (!rekord.Ponownie) {
        Przebiegi();
        rekord.Odliczanie = 800;
        rekord.Ponownie = true;
      } else {
        rekord.Ponownie = false;
        KasujZOpoznieniem(OffsetFlagi(z, Zamkniety), 500, false);
        FlagiPrzebiegow[z][Zwolnienie] = 0;
        FlagiPrzebiegow[z][Wjechal] = 0;
      }
    }
  } else if (const int s = T->TrasaSz[n]; s >= 0) {
    Sz(s);
  } else if (n == pulpit::Przycisk("BLC2Z_np")) {
    Pulpit.NapnijLicznik(pulpit::Licznik("BLC2Z_np"));
    ZnacznikiBlokad[ZnBLC2Z_np] = 1;
    Pulpit.ZapalSLight(pulpit::LampaS("BLC2Z_np"));
  } else if (n == pulpit::Przycisk("BLCO1L_np")) {
    Pulpit.NapnijLicznik(pulpit::Licznik("BLCO1L_np"));
    ZnacznikiBlokad[ZnBLCO1L_np] = 1;
    Pulpit.ZapalSLight(pulpit::LampaS("BLCO1L_np"));
  } else if (n == pulpit::Przycisk("EAPO2L_no")) {
    ZuzyjZnacznik(ZnEAPO2L_no);
  } else if (n == pulpit::Przycisk("BLC1Z_no")) {
    ZuzyjZnacznik(ZnBLC1Z_no);
  } else if (n == pulpit::Przycisk("BLC1Z_dko")) {
    Blokada(U::BLC1Z, O::dKo1);
  } else if (n == pulpit::Przycisk("BLC2Z_dpo")) {
    Blokada(U::BLC2Z, O::NapnijPwl1);
    Pulpit.NapnijLicznik(pulpit::Licznik("BLC2Z_dpo"));
  } else if (n == pulpit::Przycisk("BLCO1L_dpo")) {
    Blokada(U::BLC1L, O::NapnijPwl1);
    Pulpit.NapnijLicznik(pulpit::Licznik("BLCO1L_dpo"));
  } else if (n == pulpit::Przycisk("BLCO1L_dko")) {
    Blokada(U::BLC1L, O::dKo1);
  } else if (n == pulpit::Przycisk("BLCO1L_dskp")) {
    Pulpit.NapnijLicznik(pulpit::Licznik("BLCO1L_dskp"));
    Blokada(U::BLC1L, O::WycKo1);
  } else if (n == pulpit::Przycisk("EAPO2L_wbl")) {
    if (Blokada(U::EAP2L, O::oWbl1) && OnBlokadaPosterunku) OnBlokadaPosterunku(4, false);
  } else if (n == pulpit::Przycisk("EAPO2L_dpo")) {
    Blokada(U::EAP2L, O::KasujPwl1);
    Pulpit.NapnijLicznik(pulpit::Licznik("EAPO2L_dpo"));
  } else if (n == pulpit::Przycisk("EAPO2L_dko")) {
    Blokada(U::EAP2L, O::dKo1);
  } else if (n == pulpit::Przycisk("EAPO2L_dskp")) {
    Pulpit.NapnijLicznik(pulpit::Licznik("EAPO2L_dskp"));
  } else if (n == pulpit::Przycisk("BLC1W_lpwl")) {
    Blokada(U::BLC1W, O::KasujPwl1);
    Blokada(U::BLC1W, O::KasujPwl2);
    // The counter counts only what was armed: armed here, it counts every use of the button.
    Pulpit.NapnijLicznik(pulpit::Licznik("BLC1W_lpwl"));
    Pulpit.ZliczLicznik(pulpit::Licznik("BLC1W_lpwl"));
  }
  if (reset) OdswiezKontroleZwrotnic(false);
  Przebiegi();
}

}  // namespace lumo
