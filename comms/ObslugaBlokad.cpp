/*
 * Answers the line-block devices' questions from the engine's signals and the station host, and
 * carries their indications back to the desk. Podlacz sets the handlers; from then on a device
 * calls them, and its TUrzadzenieBlokowe value picks its row in the two tables. The queries change
 * nothing here, while both Kontrola1 overloads set the lamps first and then share PoKontroli for
 * bell, alarm lamp and counter. The handlers capture this object, which holds references to the
 * engine, desk and host, so all of them must live as long as the devices can raise events.
 */
#include "comms/ObslugaBlokad.h"

#include <utility>

#include "engine/TSRK.h"
#include "panel/Pulpit.h"
#include "posts/TBLC.h"
#include "posts/TEap.h"

namespace lumo {

namespace {

// The enumerator is used unchecked as the index, so the table rows must stay in the order of
// TUrzadzenieBlokowe.
const TZapytaniaBlokady& Zapytania(TUrzadzenieBlokowe u) { return ZapytaniaBlokad[static_cast<size_t>(u)]; }
const TKontrolaNaPulpicie& NaPulpicie(TUrzadzenieBlokowe u) { return KontroleBlokad[static_cast<size_t>(u)]; }

}  // namespace

// ---- Wiring --------------------------------------------------------------------------------

void TObslugaBlokad::Podlacz(TBLC& BLC1W, TBLC& BLC1Z, TBLC& BLC2Z, TBLC& BLC1L, TEap& EAP2L) {
  // The questions both kinds of device ask alike.
  auto pytania = [this](auto& d, TUrzadzenieBlokowe u) {
    d.OnSprKc1 = [this, u](auto*) { return SprKc1(u); };
    d.OnSprKpz1 = [this, u](auto*) { return SprKpz1(u); };
    d.OnSprS1 = [this, u](auto*) { return SprS1(u); };
    d.OnSprSz1 = [this, u](auto*) { return SprSz1(u); };
    d.OnSprKc2 = [this, u](auto*) { return SprKc2(u); };
    d.OnSprKpz2 = [this, u](auto*) { return SprKpz2(u); };
    d.OnSprS2 = [this, u](auto*) { return SprS2(u); };
    d.OnSprSz2 = [this, u](auto*) { return SprSz2(u); };
    // Without a button (-1) the event stays unassigned; BLC1L has button 104 and EAP2L button 131.
    if (Zapytania(u).PrzyciskdSKP1 >= 0) d.OnSprdSKP1 = [this, u](auto*) { return SprdSKP1(u); };
    d.OnZmObwS = [this](auto*) { ZmObwS(); };
  };
  const std::pair<TBLC*, TUrzadzenieBlokowe> blc[] = {{&BLC1W, TUrzadzenieBlokowe::BLC1W},
                                                      {&BLC1Z, TUrzadzenieBlokowe::BLC1Z},
                                                      {&BLC2Z, TUrzadzenieBlokowe::BLC2Z},
                                                      {&BLC1L, TUrzadzenieBlokowe::BLC1L}};
  for (auto [d, u] : blc) {
    pytania(*d, u);
    // C++17 can't capture a structured binding by name, so u = u makes a copy that the handler
    // owns.
    d->OnSprSzWyj1 = [this, u = u](TBLC*) { return SprSzWyj1(u); };
    d->OnKontrola1 = [this, u = u](TBLC*, const TKontrolaBLC& k) { Kontrola1(u, k); };
  }
  // Its neighbour's end has a handler that shows nothing.
  BLC1Z.OnKontrola2 = [](TBLC*, const TKontrolaBLC&) {};
  pytania(EAP2L, TUrzadzenieBlokowe::EAP2L);
  EAP2L.OnKontrola1 = [this](TEap*, const TKontrolaEap& k) { Kontrola1(k); };
}

// ---- Queries -------------------------------------------------------------------------------

bool TObslugaBlokad::SprKc1(TUrzadzenieBlokowe u) const { return srk_.SygnalKc(Zapytania(u).Sygnal1); }
bool TObslugaBlokad::SprKpz1(TUrzadzenieBlokowe u) const { return srk_.SygnalKpz(Zapytania(u).Sygnal1); }
bool TObslugaBlokad::SprSz1(TUrzadzenieBlokowe u) const { return srk_.SygnalSz(Zapytania(u).Sygnal1); }
bool TObslugaBlokad::SprS1(TUrzadzenieBlokowe u) const { return stacja_.FlagaPrzebiegu(Zapytania(u).Przebieg); }

bool TObslugaBlokad::SprKc2(TUrzadzenieBlokowe u) const {
  const TZapytaniaBlokady& z = Zapytania(u);
  // In BLC2Z's row Sygnal2 is -1, so arm signal 1 answers: position 0 gives Kc2, any other
  // position Kpz2.
  return z.Sygnal2 >= 0 ? srk_.SygnalKc(z.Sygnal2) : srk_.PolozenieKs(z.SygnalKs2) == 0;
}

bool TObslugaBlokad::SprKpz2(TUrzadzenieBlokowe u) const {
  const TZapytaniaBlokady& z = Zapytania(u);
  return z.Sygnal2 >= 0 ? srk_.SygnalKpz(z.Sygnal2) : srk_.PolozenieKs(z.SygnalKs2) != 0;
}

bool TObslugaBlokad::SprS2(TUrzadzenieBlokowe u) const {
  const TZapytaniaBlokady& z = Zapytania(u);
  return stacja_.StanSemWj(z.Posterunek, z.TorPosterunku);
}

bool TObslugaBlokad::SprSzWyj1(TUrzadzenieBlokowe u) const {
  for (int32_t s : Zapytania(u).SygnalySzWyj1) {
    // BLC1L lists {41, -1, ...}: signal 41 is tested, then the list ends. EAP2L's list starts with
    // -1 and gives false at once.
    if (s < 0) break;
    if (srk_.SygnalSz(s)) return true;
  }
  return false;
}

bool TObslugaBlokad::SprdSKP1(TUrzadzenieBlokowe u) const {
  const int32_t n = Zapytania(u).PrzyciskdSKP1;
  return n >= 0 && stacja_.PrzyciskWyciagnietyDosc(n);
}

// ---- Indications ---------------------------------------------------------------------------

void TObslugaBlokad::Kontrola1(TUrzadzenieBlokowe u, const TKontrolaBLC& k) {
  const TKontrolaNaPulpicie& p = NaPulpicie(u);
  const auto& e = p.Elementy;
  pulpit_.UstawBLC(e[0], e[1], e[2], e[3], e[4], e[5], e[6], k.po, k.poz, k.ko, k.pwl, k.pko, k.dko,
                   k.skp);
  // The bell trails while a block position travels.
  PoKontroli(p, k.zpo || k.zpoz || k.zko, k.pind, k.dko);
}

void TObslugaBlokad::Kontrola1(const TKontrolaEap& k) {
  const TKontrolaNaPulpicie& p = NaPulpicie(TUrzadzenieBlokowe::EAP2L);
  const auto& e = p.Elementy;
  pulpit_.UstawEAP(e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], k.przb, k.przc, k.przp, k.pwl,
                   k.odjb, k.odjc, k.odjp, k.wbl, k.owbl, k.poz, k.ko, k.dko, k.skp);
  // The bell follows the device's own dzw. The false for the lamp is not passed on, as EAP2L's
  // lamp slot is -1.
  PoKontroli(p, k.dzw, false, k.dko);
}

void TObslugaBlokad::PoKontroli(const TKontrolaNaPulpicie& p, bool dzwonek, bool lampka, bool dko) {
  if (p.SlotDzwonka >= 0) stacja_.UstawZadanieDzwonka(p.SlotDzwonka, dzwonek);
  if (p.SlotLampki >= 0) stacja_.UstawZadanieLampki(p.SlotLampki, lampka);
  // BLC1Z's dko arms counter 21 and its next indication without dko completes the count.
  // ZliczLicznik is called on every indication without dko, armed or not.
  if (p.Licznik >= 0) dko ? pulpit_.NapnijLicznik(p.Licznik) : pulpit_.ZliczLicznik(p.Licznik);
  // Held buttons are refreshed last, after the lamps, requests and counter have taken the new
  // state.
  stacja_.OdswiezTrzymane(-1);
}

void TObslugaBlokad::ZmObwS() { stacja_.Przebiegi(); }

}  // namespace lumo
