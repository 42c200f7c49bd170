// Point and track-circuit indications on the desk, the engine's reports about switches and
// derailers, and the detection of points trailed by a train.
#include "engine/TSRK.h"
#include "interlocking/NazwyPulpitu.h"
#include "interlocking/Tabele.h"
#include "interlocking/TZaleznosci.h"
#include "panel/Pulpit.h"

namespace lumo {

namespace {

// True once one locked route on the list also has its point condition met; an empty list therefore
// counts as not locked.
template <typename FZamkniety, typename FSpelnione>
bool Zamkniete(const TZamkniecia& lista, const FZamkniety& zamkniety, const FSpelnione& spelnione) {
  for (const TZamkniecieTrasy& z : lista)
    if (zamkniety(z.Trasa) && spelnione(z.Przy)) return true;
  return false;
}

}  // namespace

void TZaleznosci::KontroleZwrotnicIObwodow() {
  auto zamkniety = [this](int r) { return JestZamkniety(r); };
  auto spelnione = [this](const TPolozenia& p) { return Spelnione(p); };
  for (const TTabele::TKontrola& k : T->Kontrole) {
    const bool rozpruta =
        k.Rozpruta.Wk ? SRK1.WkRozpruta(k.Rozpruta.N) : SRK1.ZwRozpruta(k.Rozpruta.N);
    Pulpit.UstawZwrotnice(k.G1, k.G2, k.G3, k.L1, k.L2, Spelnione(k.Plus), Spelnione(k.Minus), true,
                          Wolny(k.Obwod), Zamkniete(k.Zamkniecie, zamkniety, spelnione), rozpruta,
                          false, k.Slight);
  }
  for (const TTabele::TKontrolaObwodu& k : T->KontroleObwodow)
    Pulpit.UstawDLightGroup(k.Grupa, Wolny(k.Obwod), Zamkniete(k.Zamkniecie, zamkniety, spelnione));
  // These two groups get the free state in place of a route lock as well, so they are told either
  // free and locked or occupied and unlocked, and no route's locking changes them.
  const bool wolny22 = Wolny(22), wolny23 = Wolny(23);
  Pulpit.UstawDLightGroup(pulpit::Grupa("IT1WA"), wolny22, wolny22);
  Pulpit.UstawDLightGroup(pulpit::Grupa("IT1WB"), wolny23, wolny23);
}

// The argument is ignored, so callers passing true and false get the same full refresh.
void TZaleznosci::OdswiezKontroleZwrotnic(bool) {
  KontroleZwrotnicIObwodow();
  // One occupied circuit is not enough: both must be occupied at once, and the two operations are
  // then repeated at every refresh while that lasts.
  if (!Wolny(22) && !Wolny(23)) {
    Blokada(TUrzadzenieBlokowe::BLC1W, TOperacjaBlokowa::KasujPwl1);
    Blokada(TUrzadzenieBlokowe::BLC1W, TOperacjaBlokowa::KasujPwl2);
  }
}

// A switch number marks every group holding that switch as trailed without further test; the
// callers here pass -1 and rely on the evidence below.
void TZaleznosci::WykryjRozprucie(int n) {
  for (const TTabele::TGrupaRozprucia& g : T->Rozprucia) {
    bool wymuszone = false;
    // Switches and derailers are numbered separately, so a derailer that shares the number must
    // not match.
    for (const TPolozenie& e : g.Elementy)
      if (!e.Wk && e.N == n) wymuszone = true;
    bool rozpruta = wymuszone;
    if (!rozpruta && !Wolne(g.Obwody)) {
      // With one element in plus and its partner in minus, both flags end false, and the pair
      // counts as out of position although each element reports an end.
      bool plus = true, minus = true, naped = false;
      for (const TPolozenie& e : g.Elementy) {
        plus = plus && (e.Wk ? SRK1.WkPolozeniePlus(e.N) : SRK1.ZwPolozeniePlus(e.N));
        minus = minus && (e.Wk ? SRK1.WkPolozenieMinus(e.N) : SRK1.ZwPolozenieMinus(e.N));
        naped = naped || (e.Wk ? SRK1.WkNapedPracowal(e.N) || SRK1.WkKorbowana(e.N)
                               : SRK1.ZwNapedPracowal(e.N) || SRK1.ZwKorbowana(e.N));
      }
      // Point button and auxiliary button held together mean the dispatcher is moving the points
      // by hand, which must not pass for trailing. ResetRozprucia accepts the same pair.
      const bool recznie =
          (PrzyciskWcisnietyDosc(g.Przycisk) || PrzyciskWyciagnietyDosc(g.Przycisk)) &&
          PrzyciskWyciagnietyDosc(g.Pomocniczy);
      rozpruta = !plus && !minus && !recznie && !naped;
    }
    if (!rozpruta) continue;
    if (g.Rozpruty.Wk)
      SRK1.WkRozpruj(g.Rozpruty.N);
    else
      SRK1.ZwRozpruj(g.Rozpruty.N);
    // The request stays set until ResetRozprucia finds nothing trailed any more; KrokZaleznosci
    // turns it into the bell.
    ZadaniaDzwonka[0] = 1;
    Pulpit.ZapalSLight(g.Lampa);
  }
}

void TZaleznosci::SRK1KnZw(TSRK*, int32_t n, bool, bool, bool) {
  OdswiezKontroleZwrotnic(false);
  Przebiegi();
  WskazaniaSemaforow();
  OdswiezTrzymane(-1);
  // An element not in the station still refreshes the desk above but draws no faults.
  if (!JestElement(ElZwrotnica, n)) return;
  // The draws are chained: a later one is made only if those before it missed, so one report
  // brings at most one fault. A chance of 0.00025 is 1 in 4000.
  if (Losuj(0.00025f)) {
    SRK1.ZwPrzekorbuj(n);
    OdswiezUsterki();
  } else if (SRK1.ZwRodzajNapedu(n) == 2) {
    if (Losuj(0.000125f)) {
      SRK1.ZwUsterka1(n);
      OdswiezUsterki();
    } else if (Losuj(0.000125f)) {
      SRK1.ZwUsterka2(n);
      OdswiezUsterki();
    }
  }
}

void TZaleznosci::SRK1KnWk(TSRK*, int32_t n, bool, bool, bool) {
  OdswiezKontroleZwrotnic(false);
  Przebiegi();
  OdswiezTrzymane(-1);
  if (SRK1.WkRodzajNapedu(n) != 2 || !JestElement(ElWykolejnica, n)) return;
  if (Losuj(0.000125f)) {
    SRK1.WkUsterka1(n);
    OdswiezUsterki();
  } else if (Losuj(0.000125f)) {
    SRK1.WkUsterka2(n);
    OdswiezUsterki();
  }
}

void TZaleznosci::SRK1KnZwM(TSRK*, int32_t n, bool pl, bool mi) {
  // The partner is commanded only if this switch's own drive has run, so points moved otherwise do
  // not drag it along.
  if (n >= 0 && n < static_cast<int>(T->NastepcyZw.size()) && SRK1.ZwNapedPracowal(n)) {
    const TTabele::TNastepca& f = T->NastepcyZw[n];
    if (f.Jest) {
      if (pl) {
        if (f.Partner.Wk)
          SRK1.WkPlus(f.Partner.N);
        else
          SRK1.ZwPlus(f.Partner.N);
      } else if (mi && f.TakzeMinus) {
        SRK1.ZwMinus(f.Partner.N);
      }
    }
  }
  // Neither end position is reported, so the points may have been forced by a train.
  if (!pl && !mi) WykryjRozprucie(-1);
  if (ZadaniaDzwonka[0]) OdswiezKontroleZwrotnic(false);
}

// Completes the minus throw begun in PrzelaczZwrotnice, where the derailer is commanded first and
// its switch waits for this report.
void TZaleznosci::SRK1KnWkM(TSRK*, int32_t n, bool pl, bool mi) {
  if (SRK1.WkNapedPracowal(n) && mi) {
    // The switch of a derailer that has left the rail follows it to minus.
    for (const TElementStacji& e : RejestrElementow)
      if (e.Rodzaj == ElWykolejnica && e.Indeks == n && e.Partner >= 0) SRK1.ZwMinus(e.Partner);
  }
  if (!pl && !mi) WykryjRozprucie(-1);
  if (ZadaniaDzwonka[0]) OdswiezKontroleZwrotnic(false);
}

void TZaleznosci::KontroleRogatek() {
  constexpr int lampy[4] = {pulpit::LampaS("skp_rg1_z"), pulpit::LampaS("skp_rg2_z"),
                            pulpit::LampaS("skp_rg3_z"), pulpit::LampaS("skp_rg4_z")};
  // Lamp i shows barrier i + 2, so lamps 0 to 3 stand for barriers 2 to 5.
  for (int i = 0; i < 4; ++i) {
    if (SRK1.StanRg(i + 2))
      Pulpit.ZapalSLight(lampy[i]);
    else
      Pulpit.ZgasSLight(lampy[i]);
  }
  RogatkiZamkniete = SRK1.StanRg(2) && SRK1.StanRg(4) && SRK1.StanRg(3) && SRK1.StanRg(5);
}

void TZaleznosci::SRK1KnRg(TSRK*, int32_t, bool, bool) {
  // Runs first so that RogatkiZamkniete is already current when held buttons and routes are
  // evaluated.
  KontroleRogatek();
  OdswiezTrzymane(-1);
  Przebiegi();
}

}  // namespace lumo
