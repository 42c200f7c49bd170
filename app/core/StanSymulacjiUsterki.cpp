// The state file's sections of the faults, the crossing panel and the interlocking: "usterki,
// przyciski", "USRK" and "USRK - indywidualne".
#include <array>
#include <limits>

#include "app/core/StanSymulacji.h"
#include "app/core/TStacja.h"
#include "app/core/Usterki.h"
#include "comms/PolaStanu.h"
#include "interlocking/TZaleznosci.h"
#include "platform/PolaBloku.h"

namespace lumo {

namespace {

void Odmow(const std::string& opis) { throw TBladStrumienia(opis); }

// The crossing-monitoring record, 3664 bytes: the current slot (1..8, the RASP page shown), the
// changed mark, then at the ninth byte the hold flag (a setting of the running program, kept
// across a load), and from byte 16 the eight slots of 456 bytes: the road-signal list as a
// string[255], the four K1 and the four K2 lamps; everything else zero.
constexpr size_t PoczatekSlotow = 16, RozmiarSlotu = 456, PoleSygnalow = 256;
constexpr size_t BajtTrzymania = 8;
static_assert(PoczatekSlotow + TStanUZK::LiczbaSlotow * RozmiarSlotu == RozmiarRekorduUZK);

// Over the staged record, which keeps its hold flag: the flag read is passed over.
template <class K, class R>
void PolaRekorduUZK(K& k, R& r) {
  uint8_t slot = static_cast<uint8_t>(r.AktualnySlot);
  k(slot);
  k(r.Zmieniony);
  k.Zera(BajtTrzymania - 2);
  bool trzymaj = r.trzymajUsterke;
  k(trzymaj);
  k.Zera(PoczatekSlotow - BajtTrzymania - 1);
  for (auto& sl : r.Sloty) {
    k.Krotki(PoleSygnalow, sl.Sygnaly);
    for (auto& x : sl.K1) k(x);
    for (auto& x : sl.K2) k(x);
    k.Zera(RozmiarSlotu - PoleSygnalow - sl.K1.size() - sl.K2.size());
  }
  if constexpr (K::Odczyt) {
    if (slot < 1 || slot > TStanUZK::LiczbaSlotow)
      Odmow("Niewłaściwa strona monitorowania przejazdu (" + std::to_string(slot) + ").");
    r.AktualnySlot = slot;
  }
}

// The crossing panel's timers and state, 28 bytes: six flags, two zero bytes, five Int32.
template <class K, class R>
void PolaStanuUZK(K& k, R& r) {
  for (auto* f : {&r.ostrzeganie, &r.usterka, &r.dzwonek, &r.przelacznikDzwonka, &r.lampa, &r.zliczenie}) k(*f);
  k.Zera(2);
  for (auto* v : {&r.faza, &r.migniecNaMinute, &r.cykl, &r.czasUsterki, &r.wariantUsterki}) k(*v);
}

void CzytajStanUZK(TOdczytStrumienia& o, TStanUZK& r) {
  TOdczytBloku k(o, "pulpitu monitorowania przejazdu");
  PolaStanuUZK(k, r);
  // The blink phase is a millisecond of a second plus 500, the cycle 120 s long, the fault time
  // kept well below overflow and its variant one of three.
  if (r.faza < 0 || r.faza >= 1500 || r.cykl < 0 || r.cykl > 120000 || r.czasUsterki < 0 ||
      r.czasUsterki > std::numeric_limits<int32_t>::max() / 2 || r.wariantUsterki < 0 || r.wariantUsterki > 2)
    Odmow("Niewłaściwy stan pulpitu monitorowania przejazdu.");
}

}  // namespace

// ---- "usterki, przyciski" -------------------------------------------------------------------

void ZapiszUsterkiStanu(TStacja& s, TZapisStrumienia& z) {
  const TUsterki& u = *s.Usterki;
  z.Integer(s.OdstepProb);
  z.Integer(s.CzasNaprawy);
  z.Integer(u.CzasPlombowania);
  z.Integer(static_cast<int32_t>(u.ZgloszoneUsterki.size()));
  for (const auto& [lista, linia] : u.ZgloszoneUsterki) {
    z.Integer(lista);
    z.Integer(linia);
  }
  z.Boolean(s.DefektNaZadanie);
  TZapisBloku k(z);
  PolaRekorduUZK(k, *s.StanUZK);
  z.Boolean(s.DalejRASP);
  for (const auto& strona : s.StronyRASP) {
    z.Integer(static_cast<int32_t>(strona.size()));
    for (const std::string& l : strona) z.String(l);
  }
  s.Zaleznosci->ZapiszPrzyciski(z);
}

bool WczytajUsterkiStanu(TStacja& s, TOdczytStrumienia& o, TWczytanyStan& w) {
  TCzytnikStanu c(o);
  // The trial interval and the seal time only count down to 0; the fitter's time counts down
  // at work and up while idle, so it too is kept well below overflow.
  w.OdstepProb = c.Odliczanie();
  w.CzasNaprawy = c.Odliczanie();
  w.CzasPlombowania = c.Odliczanie();
  if (w.CzasNaprawy > std::numeric_limits<int32_t>::max() / 2)
    Odmow("Niewłaściwy czas pracy montera (" + std::to_string(w.CzasNaprawy) + ").");
  w.ZgloszoneUsterki.assign(static_cast<size_t>(o.Licznik(8)), {});
  for (auto& [lista, linia] : w.ZgloszoneUsterki) {
    lista = o.Integer();
    linia = o.Integer();
    // A reported fault names a line of one of the faults dialog's lists.
    if (!TUsterki::PoprawnaLista(lista) || linia < 0 ||
        static_cast<size_t>(linia) >= s.Usterki->Lista(lista).Nazwy.size())
      Odmow("Zgłoszona usterka spoza list usterek (" + std::to_string(lista) + ", " + std::to_string(linia) + ").");
  }
  w.DefektUsterki = c.Flaga();
  // The request is the one "debuglog" carries; a file that says otherwise here is not ours.
  if (w.DefektUsterki != w.DefektNaZadanie) Odmow("Niezgodne żądania defektu pojazdu trakcyjnego.");
  w.StanUZK = *s.StanUZK;
  TOdczytBloku k(o, "monitorowania przejazdu");
  PolaRekorduUZK(k, w.StanUZK);
  w.DalejRASP = c.Flaga();
  for (auto& strona : w.StronyRASP) {
    strona.assign(static_cast<size_t>(o.Licznik(4)), {});
    for (std::string& l : strona) l = c.Tekst();
  }
  s.Zaleznosci->WczytajPrzyciski(o);
  return true;
}

void ZatwierdzUsterkiStanu(TStacja& s, TWczytanyStan& w) {
  s.OdstepProb = w.OdstepProb;
  s.CzasNaprawy = w.CzasNaprawy;
  s.Usterki->CzasPlombowania = w.CzasPlombowania;
  s.Usterki->ZgloszoneUsterki = std::move(w.ZgloszoneUsterki);
  s.DalejRASP = w.DalejRASP;
  s.StronyRASP = std::move(w.StronyRASP);
  s.RASPMemo = s.StronyRASP[static_cast<size_t>(w.StanUZK.AktualnySlot - 1)];
  s.Zaleznosci->ZatwierdzPrzyciski();
}

// ---- "USRK" ---------------------------------------------------------------------------------

void ZapiszUSRKStanu(TStacja& s, TZapisStrumienia& z) { s.Zaleznosci->ZapiszUSRK(z); }

bool WczytajUSRKStanu(TStacja& s, TOdczytStrumienia& o, TWczytanyStan&) {
  s.Zaleznosci->WczytajUSRK(o);
  return true;
}

void ZatwierdzUSRKStanu(TStacja& s, TWczytanyStan&) { s.Zaleznosci->ZatwierdzUSRK(); }

// ---- "USRK - indywidualne" ------------------------------------------------------------------

void ZapiszUSRKIndywidualneStanu(TStacja& s, TZapisStrumienia& z) {
  z.Byte(s.Zaleznosci->RogatkiZamkniete);
  z.Boolean(s.FlagaUtwSKP);
  TZapisBloku k(z);
  PolaStanuUZK(k, *s.StanUZK);
}

bool WczytajUSRKIndywidualneStanu(TStacja&, TOdczytStrumienia& o, TWczytanyStan& w) {
  TCzytnikStanu c(o);
  w.RogatkiZamkniete = c.Flaga() ? 1 : 0;
  w.FlagaUtwSKP = c.Flaga();
  CzytajStanUZK(o, w.StanUZK);
  return true;
}

void ZatwierdzUSRKIndywidualneStanu(TStacja& s, TWczytanyStan& w) {
  s.Zaleznosci->RogatkiZamkniete = w.RogatkiZamkniete;
  s.FlagaUtwSKP = w.FlagaUtwSKP;
  // The record read in "usterki, przyciski" and completed here.
  *s.StanUZK = std::move(w.StanUZK);
}

}  // namespace lumo
