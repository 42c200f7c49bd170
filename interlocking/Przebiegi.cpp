// Route setting, locking and release: the route logic over the variants of every route, and the
// track-circuit handler that releases a locked route behind the passing train.
#include "engine/TSRK.h"
#include "interlocking/NazwyPulpitu.h"
#include "interlocking/TablicaKolizji.h"
#include "interlocking/Tabele.h"
#include "interlocking/TablicePrzebiegow.h"
#include "interlocking/TZaleznosci.h"
#include "panel/Pulpit.h"

namespace lumo {

std::vector<int> TZaleznosci::WariantyTeraz(int r) const {
  std::vector<int> w;
  if (r < 0 || r >= LiczbaPrzebiegow) return w;
  for (int v : T->WariantyTrasy[r])
    if (Spelnione(T->Warianty[v].Polozenia)) w.push_back(v);
  if (w.empty()) w = T->WariantyTrasy[r];
  return w;
}

bool TZaleznosci::KolidujaTeraz(int r1, int r2) const {
  if (r1 == r2) return false;
  const std::vector<int> w2 = WariantyTeraz(r2);
  for (int a : WariantyTeraz(r1))
    for (int b : w2)
      if (kolizje::WariantyKolidujace(a, b)) return true;
  return false;
}

bool TZaleznosci::WariantSpelniony(int i) const {
  const TTabele::TWariant& w = T->Warianty[i];
  if (!Spelnione(w.Polozenia) || !Wolne(w.Obwody)) return false;
  // Every route already set, not only one locked, keeps out what conflicts with it: a route is
  // locked only half a second after it is set, and two conflicting routes pressed within that
  // half second would both stand.
  for (int r = 0; r < LiczbaPrzebiegow; ++r) {
    if (r == w.Trasa || !(JestUstawiony(r) || JestZamkniety(r))) continue;
    for (int v : WariantyTeraz(r))
      if (kolizje::WariantyKolidujace(i, v)) return false;
  }
  const bool ustawiony = JestUstawiony(w.Trasa);
  if (w.Podejscie >= 0 && !(Wolny(w.Podejscie) || ustawiony)) return false;
  for (TUrzadzenieBlokowe u : w.MO1)
    if (!SprMO1(u)) return false;
  // The line block takes a train entering the approach circuit under the clear entry signal as
  // arriving, and its arrival condition drops: like the approach circuit, it is needed only for
  // the route to become set, or the signal would go back to stop in front of the train.
  if (!ustawiony)
    for (TUrzadzenieBlokowe u : w.MP1)
      if (!SprMP1(u)) return false;
  if (w.Znacznik >= 0 && !(ZnacznikiBlokad[w.Znacznik] || (w.ZnacznikLubUstawiony && ustawiony)))
    return false;
  if (w.Rogatki && !RogatkiZamkniete) return false;
  if (w.Bez28cdWMinusie && SRK1.ZwWMinusie(IndeksElementu(ElZwrotnica, "28cd"))) return false;
  return true;
}

void TZaleznosci::SprawdzPrzebieg(int r, bool& zmiana) {
  auto& f = FlagiPrzebiegow[r];
  const tablice::TTrasa& t = tablice::Trasy[r];
  const uint8_t stary = f[Ustawiony];
  if ((!f[Ustawiony] && !PrzyciskWcisnietyDosc(t.Start)) || PrzyciskWyciagnietyDosc(t.Start) ||
      (t.Zwolnienie >= 0 && PrzyciskWyciagnietyDosc(t.Zwolnienie)) || f[Wjechal] || f[Zwolnienie]) {
    f[Ustawiony] = 0;
  } else {
    bool jest = false;
    for (int w : T->WariantyTrasy[r])
      if (WariantSpelniony(w)) {
        jest = true;
        break;
      }
    f[Ustawiony] = jest;
  }
  if (!stary && f[Ustawiony]) PoUstawieniu(r);
  if (stary != f[Ustawiony]) zmiana = true;
}

void TZaleznosci::PoUstawieniu(int r) {
  UstawZOpoznieniem(OffsetFlagi(r, Zamkniety));
  for (const TTabele::TTrasaPolozenia& d : T->DoC)
    if (d.Trasa == r && Spelnione(d.Polozenia)) {
      ZuzyjZnacznik(ZnBLC1Z_no);
      break;
    }
  if (r == tablice::Trasa("R")) ZuzyjZnacznik(ZnEAPO2L_no);
}

bool TZaleznosci::Przebiegi() {
  bool zmiana = false;
  for (int r : T->Kolejnosc) SprawdzPrzebieg(r, zmiana);
  if (!zmiana) return false;
  WskazaniaSemaforow();
  PowiadomBlokady();
  return true;
}

void TZaleznosci::PoWczytaniuStanu() {
  // A trailing check counting down after a drive stopped belongs to the simulation that was
  // running; the loaded engine has reported no such stop.
  OdliczanieRozprucia = 0;
  // The barriers as the engine shows them, as their report would give it, before the route logic
  // asks whether they are closed.
  KontroleRogatek();
  // One pass sees what a route earlier in the order changed, not what a later one did, nor what the
  // line blocks make of what they were told; the next report would go on from there. So the logic
  // runs until nothing changes, and a state saved right after a load loads again to itself; at
  // most once a route, whatever the file holds.
  for (int i = 0; i < LiczbaPrzebiegow && Przebiegi(); ++i) {
  }
  WskazaniaSemaforow();
  // The desk's points, derailers and circuits with the routes' locking, and every signal's
  // repeater lamps, from the engine as its reports would light them.
  KontroleZwrotnicIObwodow();
  PowtarzaczeSemaforow();
}

void TZaleznosci::PowiadomBlokady() {
  if (!OnSemWyj1) return;
  auto wyjazd = [&](const std::vector<TTabele::TTrasaPolozenia>& lista) {
    for (const TTabele::TTrasaPolozenia& d : lista)
      if (JestUstawiony(d.Trasa) && Spelnione(d.Polozenia)) return true;
    return false;
  };
  OnSemWyj1(TUrzadzenieBlokowe::BLC2Z, wyjazd(T->NaB));
  OnSemWyj1(TUrzadzenieBlokowe::BLC1W, wyjazd(T->NaA));
  OnSemWyj1(TUrzadzenieBlokowe::BLC1L, JestUstawiony(tablice::Trasa("S")));
  OnSemWyj1(TUrzadzenieBlokowe::EAP2L, JestUstawiony(tablice::Trasa("R")));
}

namespace {

struct TWejscieBlokady {
  std::string_view Obwod;
  TUrzadzenieBlokowe Urzadzenie;
  std::string_view ObwodStacyjny;
};
constexpr TWejscieBlokady WejsciaBlokad[] = {
    {"ItC", TUrzadzenieBlokowe::BLC1Z, "Iz4"}, {"ItB", TUrzadzenieBlokowe::BLC2Z, "Iz2"},
    {"ItA", TUrzadzenieBlokowe::BLC1W, "Iz1"}, {"ItT", TUrzadzenieBlokowe::BLC1L, "It1c"},
    {"ItW", TUrzadzenieBlokowe::EAP2L, "It2c"},
};

}  // namespace

void TZaleznosci::SRK1ZmianaIt(TSRK*, int32_t n, bool wolny) {
  if (!wolny) WykryjRozprucie(-1);
  OdswiezKontroleZwrotnic(false);
  Przebiegi();
  OdswiezTrzymane(-1);
  for (const TWejscieBlokady& w : WejsciaBlokad) {
    if (IndeksElementu(ElObwod, w.Obwod) != n) continue;
    if (!wolny)
      Blokada(w.Urzadzenie, TOperacjaBlokowa::ZmObw1);
    else if (!Wolny(IndeksElementu(ElObwod, w.ObwodStacyjny)))
      Blokada(w.Urzadzenie, TOperacjaBlokowa::UstawZ1);
    break;
  }
  ZwolnienieTorowe();
  if (n >= 0 && JestElement(ElObwod, n) && Losuj(0.0001f)) {
    SRK1.ItUstawUsterke(n);
    OdswiezUsterki();
  }
}

void TZaleznosci::ZwolnienieTorowe() {
  const int O = tablice::Trasa("O");
  for (int r = 0; r < LiczbaPrzebiegow; ++r) {
    auto& f = FlagiPrzebiegow[r];
    const auto& sciezki = T->Sciezki[r];
    if (f[Wjechal] && f[Zamkniety]) {
      for (const TTabele::TSciezka& s : sciezki)
        if (Spelnione(s.Polozenia) && Wolny(s.Pierwszy) && !Wolny(s.Nastepny)) {
          KasujZOpoznieniem(OffsetFlagi(r, Zamkniety), 200, true);
          break;
        }
    }
    if (r != O) {
      bool wjechal = false;
      if (f[Zamkniety])
        for (const TTabele::TSciezka& s : sciezki)
          if (Spelnione(s.Polozenia) && !Wolny(s.Pierwszy)) {
            wjechal = true;
            break;
          }
      f[Wjechal] = wjechal;
    }
    f[Zwolnienie] = (f[Zwolnienie] || f[Wjechal]) && f[Zamkniety];
  }
}

}  // namespace lumo
