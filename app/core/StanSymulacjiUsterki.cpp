// The state file's sections of the faults, the crossing panel and the interlocking: "usterki,
// przyciski", "USRK" and "USRK - indywidualne".
#include <array>
#include <limits>

#include "app/core/PrzebiegiPrzejazdu.h"
#include "app/core/StanSymulacji.h"
#include "app/core/TStacja.h"
#include "app/core/Usterki.h"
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

// The blink phase is a millisecond of a second plus 500, the cycle 120 s long, the fault time
// kept well below overflow and its variant one of three.
void SprawdzStanUZK(const TStanUZK& r) {
  if (r.faza < 0 || r.faza >= 1500 || r.cykl < 0 || r.cykl > 120000 || r.czasUsterki < 0 ||
      r.czasUsterki > std::numeric_limits<int32_t>::max() / 2 || r.wariantUsterki < 0 || r.wariantUsterki > 2)
    Odmow("Niewłaściwy stan pulpitu monitorowania przejazdu.");
}

// A countdown that only counts down to 0.
template <class K>
void Odliczanie(K& k, auto& v) {
  k.W(v, 0, std::numeric_limits<int32_t>::max());
}

// "usterki, przyciski" up to the interlocking's own part. W is the host seen under the staged
// state's names when writing, the staged state when reading; R the crossing-monitoring record.
template <class K, class W, class R>
void PolaUsterek(K& k, W& w, R& uzk) {
  Odliczanie(k, w.OdstepProb);
  Odliczanie(k, w.CzasNaprawy);
  Odliczanie(k, w.CzasPlombowania);
  Lista(k, w.ZgloszoneUsterki, [](auto& k, auto& u) {
    k(u.first);
    k(u.second);
  });
  k(w.DefektUsterki);
  PolaRekorduUZK(k, uzk);
  k(w.DalejRASP);
  for (auto& strona : w.StronyRASP) Lista(k, strona, [](auto& k, auto& l) { k.Tekst(l); });
}

struct TWidokUsterek {
  const int32_t &OdstepProb, &CzasNaprawy, &CzasPlombowania;
  const std::vector<std::pair<int32_t, int32_t>>& ZgloszoneUsterki;
  bool DefektUsterki;
  bool DalejRASP;
  const std::array<std::vector<std::string>, 8>& StronyRASP;
};

template <class K, class W, class R>
void PolaUSRKIndywidualne(K& k, W& w, R& uzk) {
  k.W(w.RogatkiZamkniete, 0, 1);
  k(w.FlagaUtwSKP);
  PolaStanuUZK(k, uzk);
}

struct TWidokUSRKIndywidualne {
  uint8_t RogatkiZamkniete;
  bool FlagaUtwSKP;
};

}  // namespace

// ---- "usterki, przyciski" -------------------------------------------------------------------

void ZapiszUsterkiStanu(TStacja& s, TZapisStrumienia& z) {
  const TUsterki& u = *s.Usterki;
  const TWidokUsterek w{s.OdstepProb,         s.CzasNaprawy, u.CzasPlombowania, u.ZgloszoneUsterki,
                        s.DefektNaZadanie,    s.DalejRASP,   s.StronyRASP};
  TZapisBloku k(z);
  PolaUsterek(k, w, *s.StanUZK);
  s.Zaleznosci->ZapiszPrzyciski(z);
}

bool WczytajUsterkiStanu(TStacja& s, TOdczytStrumienia& o, TWczytanyStan& w) {
  w.StanUZK = *s.StanUZK;
  TOdczytBloku k(o, "usterek");
  PolaUsterek(k, w, w.StanUZK);
  // The fitter's time counts down at work and up while idle, so it is kept well below overflow.
  if (w.CzasNaprawy > std::numeric_limits<int32_t>::max() / 2)
    Odmow("Niewłaściwy czas pracy montera (" + std::to_string(w.CzasNaprawy) + ").");
  // A reported fault names a line of one of the faults dialog's lists.
  for (const auto& [lista, linia] : w.ZgloszoneUsterki)
    if (!TUsterki::PoprawnaLista(lista) || linia < 0 ||
        static_cast<size_t>(linia) >= s.Usterki->Lista(lista).Nazwy.size())
      Odmow("Zgłoszona usterka spoza list usterek (" + std::to_string(lista) + ", " + std::to_string(linia) + ").");
  // The request is the one "debuglog" carries; a file that says otherwise here is not ours.
  if (w.DefektUsterki != w.DefektNaZadanie) Odmow("Niezgodne żądania defektu pojazdu trakcyjnego.");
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
  const TWidokUSRKIndywidualne w{s.Zaleznosci->RogatkiZamkniete, s.FlagaUtwSKP};
  TZapisBloku k(z);
  PolaUSRKIndywidualne(k, w, *s.StanUZK);
}

bool WczytajUSRKIndywidualneStanu(TStacja&, TOdczytStrumienia& o, TWczytanyStan& w) {
  TOdczytBloku k(o, "zależności przejazdu");
  PolaUSRKIndywidualne(k, w, w.StanUZK);
  SprawdzStanUZK(w.StanUZK);
  return true;
}

void ZatwierdzUSRKIndywidualneStanu(TStacja& s, TWczytanyStan& w) {
  s.Zaleznosci->RogatkiZamkniete = w.RogatkiZamkniete;
  s.FlagaUtwSKP = w.FlagaUtwSKP;
  // Which routes over the crossing cleared before the save the file does not tell: the keeper
  // holds for all of them until no train is on its way (the flag is kept as read, for the save).
  if (s.PrzebiegiPrzejazdu) s.PrzebiegiPrzejazdu->PoWczytaniu();
  // The record read in "usterki, przyciski" and completed here.
  *s.StanUZK = std::move(w.StanUZK);
}

}  // namespace lumo
