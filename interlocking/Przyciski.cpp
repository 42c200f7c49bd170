// The desk's buttons: held and released lists, hold times, "held long enough", re-arming, the
// release actions of the block buttons, and the engine's small reports about switches.
#include <string_view>

#include "engine/TSRK.h"
#include "interlocking/NazwyPulpitu.h"
#include "interlocking/Tabele.h"
#include "interlocking/TZaleznosci.h"
#include "panel/Pulpit.h"

namespace lumo {

namespace {

// Hold times in ms by button: pressed, pulled, released (a released button's action waits that
// long after the release).
struct TCzasyTrzymania {
  std::string_view Przyciski;
  int Wcisniety, Wyciagniety, Zwolniony;
};

// Names within a group are separated by spaces and looked up whole by NaLiscie. If a button stood
// in two groups, the later group would win, since CzasyPrzycisku overwrites its entry.
inline constexpr TCzasyTrzymania CzasyTrzymania[] = {
    // route start buttons
    {"Tm3 Tm4 Tm6 Tm7 Tm8 Tm9 A B C E F G H6 H8 J8 J6 K L M N3 P O R S T W Om Tm24 Tm23 J8m J6m Lm "
     "Mm N3m Km Tm2 Tm5 D3m Em Fm Gm H6m H8m Tm11 Tm22 Tm21 Tm26 Tm25 Pm",
     300, 100, 300},
    {"D3", 100, 100, 100},
    // artificial release buttons
    {"za zb zc zd3 ze zf zg zh6 zh8 zj8 zj6 zk zl zm zn3 zp zr zs zt zw", 100, 100, 100},
    {"BLC2Z_po BLC1Z_ko BLC1W_poz BLCO1L_po BLCO1L_poz BLCO1L_ko", 100, 100, 600},
};
// Buttons that no group names, such as BLC2Z_dpo, get these times, and so does an index outside
// the table in CzasyPrzycisku.
constexpr TCzasyTrzymania CzasInnych = {"", 300, 300, 300};

// Compares whole words by their desk index, so "D3" does not match inside "D3m" as a plain text
// search would.
bool NaLiscie(std::string_view lista, int n) {
  size_t p = 0;
  while (p < lista.size()) {
    while (p < lista.size() && lista[p] == ' ') ++p;
    size_t k = p;
    while (k < lista.size() && lista[k] != ' ') ++k;
    // Trailing spaces leave an empty word, which is skipped here; the loop then ends with p at the
    // end of the text.
    if (k > p && pulpit::Indeks(pulpit::Przyciski, lista.substr(p, k - p)) == n) return true;
    p = k;
  }
  return false;
}

const TCzasyTrzymania& CzasyPrzycisku(int n) {
  // Built once, at the first call, so that later presses cost one lookup instead of parsing the
  // lists. The table runs up to wk13, and its pointers stay valid because the groups have static
  // storage.
  static const std::vector<const TCzasyTrzymania*> wgPrzycisku = [] {
    std::vector<const TCzasyTrzymania*> w(pulpit::Przycisk("wk13") + 1, &CzasInnych);
    for (const TCzasyTrzymania& c : CzasyTrzymania)
      for (int i = 0; i < int(w.size()); ++i)
        if (NaLiscie(c.Przyciski, i)) w[i] = &c;
    return w;
  }();
  return n >= 0 && n < int(wgPrzycisku.size()) ? *wgPrzycisku[n] : CzasInnych;
}

}  // namespace

int32_t TZaleznosci::CzasTrzymania(int n, bool wyciagniety, bool zwolniony) const {
  const TCzasyTrzymania& c = CzasyPrzycisku(n);
  // The release time takes precedence over the pulled flag.
  const int t = zwolniony ? c.Zwolniony : wyciagniety ? c.Wyciagniety : c.Wcisniety;
  // A countdown at zero or below counts as elapsed, so a new entry must start at 1 ms or more.
  return t < 1 ? 1 : t;
}

namespace {

// Keeps one entry per button. A new entry counts down from a positive time; a button already
// listed gets the negated time, which the checks below take as held long enough at once. For a 300
// ms button the first press stores 300, a repeated one -300.
void Trzymaj(std::vector<TTrzymanyPrzycisk>& lista, int n, bool wyciagniety, int32_t czas) {
  for (int i = static_cast<int>(lista.size()) - 1; i >= 0; --i)
    if (lista[i].Id == n) {
      lista[i].Odliczanie = -czas;
      lista[i].Wyciagniety = wyciagniety;
      lista[i].Ponownie = false;
      return;
    }
  lista.push_back({n, czas, wyciagniety, false});
}

}  // namespace

void TZaleznosci::PulpitWcisn(TPulpit*, int n) {
  Trzymaj(ListaTrzymanych, n, false, CzasTrzymania(n, false, false));
}

void TZaleznosci::PulpitWyc(TPulpit*, int n) {
  Trzymaj(ListaTrzymanych, n, true, CzasTrzymania(n, true, false));
}

void TZaleznosci::PulpitZwoln(TPulpit*, int n) {
  bool dosc = false;
  // Going from the end lets the last entry fill the gap: it has already been checked, so nothing
  // is skipped.
  for (int i = static_cast<int>(ListaTrzymanych.size()) - 1; i >= 0; --i) {
    if (ListaTrzymanych[i].Id != n) continue;
    if (ListaTrzymanych[i].Odliczanie <= 0 || ListaTrzymanych[i].Ponownie) dosc = true;
    ListaTrzymanych[i] = ListaTrzymanych.back();
    ListaTrzymanych.pop_back();
  }
  // A button let go before its hold time ran out leaves the list without queuing an action.
  // BLC1Z_ko needs 100 ms pressed, then waits 600 ms as released.
  if (dosc) ListaZwolnionych.push_back({n, CzasTrzymania(n, false, true), false, false});
}

void TZaleznosci::PulpitUsterka(TPulpit*) { OdswiezUsterki(); }

// Needs both an elapsed press in the list and the desk still showing the button pressed; a stale
// entry alone cannot set a route. SprawdzPrzebieg asks this about the start button until the route
// is set.
bool TZaleznosci::PrzyciskWcisnietyDosc(int n) const {
  bool jest = false, dosc = false;
  for (const TTrzymanyPrzycisk& p : ListaTrzymanych)
    if (p.Id == n && !p.Wyciagniety) {
      jest = true;
      dosc = p.Odliczanie <= 0 || p.Ponownie;
    }
  return jest && dosc && Pulpit.Wcisniety(n);
}

// The counterpart for a pulled button, through which SprawdzPrzebieg cancels a set route.
bool TZaleznosci::PrzyciskWyciagnietyDosc(int n) const {
  bool jest = false, dosc = false;
  for (const TTrzymanyPrzycisk& p : ListaTrzymanych)
    if (p.Id == n && p.Wyciagniety) {
      jest = true;
      dosc = p.Odliczanie <= 0 || p.Ponownie;
    }
  return jest && dosc && Pulpit.Wyciagniety(n);
}

// Puts elapsed entries back to their full negative time, with n = -1 meaning the whole list. They
// still count as held long enough, and a hold still counting down is left alone so that it is not
// cut short.
void TZaleznosci::OdswiezTrzymane(int n) {
  for (TTrzymanyPrzycisk& p : ListaTrzymanych) {
    if ((n != -1 && p.Id != n) || p.Odliczanie > 0) continue;
    // An entry whose recorded position differs from the desk's keeps its countdown.
    if (p.Wyciagniety && Pulpit.Wyciagniety(p.Id))
      p.Odliczanie = -CzasTrzymania(p.Id, true, false);
    else if (!p.Wyciagniety && Pulpit.Wcisniety(p.Id))
      p.Odliczanie = -CzasTrzymania(p.Id, false, false);
  }
}

void TZaleznosci::AkcjaZwolnienia(int n) {
  using U = TUrzadzenieBlokowe;
  using O = TOperacjaBlokowa;
  if (n == pulpit::Przycisk("BLC1Z_ko")) {
    Blokada(U::BLC1Z, O::Ko1);
  } else if (n == pulpit::Przycisk("BLC2Z_po")) {
    Blokada(U::BLC2Z, O::Po1);
  } else if (n == pulpit::Przycisk("BLC2Z_dpo")) {
    Blokada(U::BLC2Z, O::PuscPwl1);
    Pulpit.ZliczLicznik(pulpit::Licznik("BLC2Z_dpo"));
  } else if (n == pulpit::Przycisk("BLC1W_poz")) {
    Blokada(U::BLC1W, O::Poz1);
  } else if (n == pulpit::Przycisk("BLCO1L_po")) {
    // The BLCO1L buttons act on the device BLC1L; the two spellings differ.
    Blokada(U::BLC1L, O::Po1);
  } else if (n == pulpit::Przycisk("BLCO1L_poz")) {
    Blokada(U::BLC1L, O::Poz1);
  } else if (n == pulpit::Przycisk("BLCO1L_ko")) {
    Blokada(U::BLC1L, O::Ko1);
  } else if (n == pulpit::Przycisk("BLCO1L_dpo")) {
    Blokada(U::BLC1L, O::PuscPwl1);
    Pulpit.ZliczLicznik(pulpit::Licznik("BLCO1L_dpo"));
  } else if (n == pulpit::Przycisk("BLCO1L_dskp")) {
    Pulpit.ZliczLicznik(pulpit::Licznik("BLCO1L_dskp"));
  } else if (n == pulpit::Przycisk("EAPO2L_dpo")) {
    Pulpit.ZliczLicznik(pulpit::Licznik("EAPO2L_dpo"));
  } else if (n == pulpit::Przycisk("EAPO2L_dskp")) {
    Pulpit.ZliczLicznik(pulpit::Licznik("EAPO2L_dskp"));
  }
  // Reached whichever branch ran, and also for a button that none of them names.
  WykryjRozprucie(-1);
  if (ZadaniaDzwonka[0]) OdswiezKontroleZwrotnic(false);
}

// ---- Engine reports and the drive-group buttons -----------------------------------------------

void TZaleznosci::SRK1ZmianaPN(TSRK*, int32_t, int32_t i) {
  // Converted before dividing to keep the fraction: 25 gives 0.5, 50 gives 1.
  Pulpit.UstawMiernik(1, static_cast<float>(i) / 50.0f);
}

void TZaleznosci::SRK1PrzecZw(TSRK*, int32_t n) {
  // The drive kind decides for this switch alone; the coupled element below loses control whatever
  // the kind.
  if (SRK1.ZwRodzajNapedu(n) == 2) SRK1.ZwUtrataKontroli(n);
  // Indexes are counted separately per kind, so the kind must match too: index 2 is both switch 3
  // and derailer wk11.
  for (const TElementStacji& e : RejestrElementow)
    if (e.Rodzaj == ElZwrotnica && e.Indeks == n && e.Partner >= 0) {
      // The partner's index belongs to the derailers' or the switches' table, depending on this
      // flag.
      if (e.PartnerWk)
        SRK1.WkUtrataKontroli(e.Partner);
      else
        SRK1.ZwUtrataKontroli(e.Partner);
      break;
    }
  OdswiezUsterki();
}

// Switches and derailers share one countdown, so a further stop of either starts it again from 5.
void TZaleznosci::SRK1StopZw(TSRK*, int32_t) { OdliczanieRozprucia = 5; }

void TZaleznosci::SRK1StopWk(TSRK*, int32_t) { OdliczanieRozprucia = 5; }

void TZaleznosci::SRK1PrzejZw(TSRK*, int32_t n, float v) {
  // The chance grows in proportion to v: 16 gives one in a million. Unlike the calls with -1, this
  // one names the switch concerned.
  if (SRK1.ZwRodzajNapedu(n) == 2 && JestElement(ElZwrotnica, n) && Losuj(v / 16000000.0f))
    WykryjRozprucie(n);
}

// Sets both drive flags and puts the lamp out; Button48Click undoes all three, so flags and lamp
// must change together.
void TZaleznosci::Button43Click() {
  SRK1.UstawFlageNapedu(1);
  SRK1.UstawFlageNapedu(2);
  Pulpit.ZgasSLight(pulpit::LampaS("ong1"));
}

void TZaleznosci::Button48Click() {
  SRK1.KasujFlageNapedu(1);
  SRK1.KasujFlageNapedu(2);
  Pulpit.ZapalSLight(pulpit::LampaS("ong1"));
}

}  // namespace lumo
