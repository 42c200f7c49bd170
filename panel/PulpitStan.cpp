// The panel's block of the state file: what changes at run time (buttons in or out, sealed or
// held, what every lamp shows, counters, needles, animations, plates). Everything the layout
// text gives is left out; the block starts with the element counts so that a block of another
// layout is recognised. One field list per element kind serves writing and reading alike.
#include <algorithm>
#include <array>

#include "panel/Pulpit.h"
#include "platform/PolaBloku.h"
#include "platform/Strumien.h"

namespace lumo {

namespace {

const char* const kInnyUklad = "Blok pulpitu należy do innego układu pulpitu.";

// Bounds of what the panel itself can come to hold; a block with anything else was not written
// by it.
constexpr int32_t MaksKolor = 4;           // dlight colours 0..4
constexpr int16_t MaksKlatkaPlomby = 4;    // five seal pictures
constexpr int32_t MaksStanLampki = 65535;  // slight states: twice a layout column, plus one
constexpr int32_t MaksTrybAnimacji = 2;    // still, blinking, blinking at double rate
constexpr int32_t MaksPolozenieTabliczki = 32767;

// ---- The fields of each element kind, in file order (P is the element, const when writing).

// A lamp waiting out its delay is written with the colour it is about to take; read, a running
// delay is cut short and the lamp takes the colour read at once.
template <class K, class L>
void PolaKoloru(K& k, L& l) {
  if constexpr (K::Odczyt) {
    k.W(l.kolor, 0, MaksKolor);
    l.kolorOczekujacy = 0;
    l.opoznienie = 0;
  } else {
    k(l.opoznienie > 0 ? l.kolorOczekujacy : l.kolor);
  }
  k.W(l.kolorMigania, 0, MaksKolor);
}

template <class K, class P>
void PolaPrzycisku(K& k, P& p) {
  k.W(p.klatkaPlomby, 0, MaksKlatkaPlomby);
  k(p.wcisniety);
  k(p.wyciagniety);
  k(p.zaplombowany);
  k(p.trzymany);
}

template <class K, class L>
void PolaLampyS(K& k, L& l) {
  k.W(l.stan, -MaksStanLampki, MaksStanLampki);
  k.W(l.stanZapalony, -MaksStanLampki, MaksStanLampki);
  k(l.miga);
  k(l.usterki);
  k(l.faza);
}

template <class K, class L>
void PolaLicznika(K& k, L& l) {
  k(l.wartosc);
  k(l.napiety);
}

template <class K, class L>
void PolaLampyD(K& k, L& l) {
  PolaKoloru(k, l);
  k(l.miga);
  k(l.usterki);
  k(l.faza);
}

// The group's lamps (their number comes from the layout), then the group itself.
template <class K, class G>
void PolaGrupy(K& k, G& g) {
  for (auto& e : g.elementy) PolaLampyD(k, e);
  PolaKoloru(k, g);
  k(g.miga);
  k(g.faza);
}

// A needle's target is a fraction of the scale; its value is one too, or -1 before it is drawn.
template <class K, class M>
void PolaMiernika(K& k, M& m) {
  k(m.wartosc);
  k.Sprawdz((m.wartosc >= 0.0f && m.wartosc <= 1.0f) || m.wartosc == -1.0f);
  k.W(m.cel, 0.0f, 1.0f);
}

template <class K, class A>
void PolaAnimacji(K& k, A& a) {
  const int32_t ostatnia = std::max(0, a.klatek - 1);
  k.W(a.klatka, 0, ostatnia);
  k.W(a.poprzedniaKlatka, 0, ostatnia);
  k.W(a.tryb, 0, MaksTrybAnimacji);
  k(a.faza);
  k(a.usterka);
}

template <class K, class T>
void PolaTabliczki(K& k, T& t) {
  const int32_t M = MaksPolozenieTabliczki;
  k.W(t.x, -M, M);
  k.W(t.y, -M, M);
  k.W(t.szerokosc, 0, M);
  k.W(t.wysokosc, 0, M);
  k.W(t.zrodloX, -M, M);
  k.W(t.zrodloY, -M, M);
  k.W(t.sznurX, -M, M);
  k.W(t.sznurY, -M, M);
}

// The header: the counts of buttons, slights, counters, dlights, dlight groups, gauges and
// animations, which only a panel of the same layout finds again. Then the clock, every element
// table from the buttons to the animations, and the plates.
template <class K, class S>
void PolaBloku(K& k, S& s) {
  for (const int32_t n : std::array<int32_t, 7>{
           int32_t(s.przyciski.size()), int32_t(s.lampyS.size()), int32_t(s.liczniki.size()),
           int32_t(s.lampyD.size()), int32_t(s.grupy.size()), int32_t(s.mierniki.size()),
           int32_t(s.animacje.size())})
    k.Stala(n, kInnyUklad);
  k(s.zegar);
  for (auto& p : s.przyciski) PolaPrzycisku(k, p);
  for (auto& l : s.lampyS) PolaLampyS(k, l);
  for (auto& l : s.liczniki) PolaLicznika(k, l);
  for (auto& l : s.lampyD) PolaLampyD(k, l);
  for (auto& g : s.grupy) PolaGrupy(k, g);
  for (auto& m : s.mierniki) PolaMiernika(k, m);
  for (auto& a : s.animacje) PolaAnimacji(k, a);
  Lista(k, s.tabliczki, [](auto& k, auto& t) { PolaTabliczki(k, t); });
}

// The panel's own tables seen under the names of a staged state, for the field lists.
struct TWidokPulpitu {
  const double& zegar;
  const std::vector<TPrzycisk>& przyciski;
  const std::vector<TLampaS>& lampyS;
  const std::vector<TLicznik>& liczniki;
  const std::vector<TLampaD>& lampyD;
  const std::vector<TGrupaLamp>& grupy;
  const std::vector<TMiernik>& mierniki;
  const std::vector<TAnimacja>& animacje;
  const std::vector<TTabliczka>& tabliczki;
};

}  // namespace

// ---- Writing -----------------------------------------------------------------------------------

void TPulpit::ZapiszStan(TZapisStrumienia& s) const {
  const TWidokPulpitu w{FZegar,  FPrzyciski, FLampyS,   FLiczniki, FLampyD,
                        FGrupy,  FMierniki,  FAnimacje, FTabliczki};
  TZapisBloku k(s);
  PolaBloku(k, w);
}

// ---- Reading -----------------------------------------------------------------------------------

bool TPulpit::WczytajStan(TOdczytStrumienia& s) {
  FWczytany.reset();
  try {
    // The staged tables start as copies of the panel's own, so their layout fields stay.
    auto st = std::make_unique<TStanPulpitu>();
    st->przyciski = FPrzyciski;
    st->lampyS = FLampyS;
    st->liczniki = FLiczniki;
    st->lampyD = FLampyD;
    st->grupy = FGrupy;
    st->mierniki = FMierniki;
    st->animacje = FAnimacje;
    TOdczytBloku k(s, "pulpitu");
    PolaBloku(k, *st);
    // A held button cannot stay sealed.
    for (TPrzycisk& p : st->przyciski)
      if (p.zaplombowany && p.trzymany) p.zaplombowany = false;
    FWczytany = std::move(st);
    return true;
  } catch (const TBladStrumienia&) {
    return false;
  }
}

// ---- Taking the state over ---------------------------------------------------------------------

void TPulpit::ZatwierdzStan() {
  if (!FWczytany) return;
  const std::unique_ptr<TStanPulpitu> st = std::move(FWczytany);
  // The next tick reports every latching button to the host again.
  FPierwszyTakt = true;
  FZegar = st->zegar;
  PrzyjmijPrzyciski(st->przyciski);
  PrzyjmijLampyS(st->lampyS);
  PrzyjmijLiczniki(st->liczniki);
  PrzyjmijLampyD(st->lampyD);
  PrzyjmijGrupy(st->grupy);
  PrzyjmijMierniki(st->mierniki);
  PrzyjmijAnimacje(st->animacje);
  PrzyjmijTabliczki(std::move(st->tabliczki));
}

void TPulpit::PrzyjmijPrzyciski(const std::vector<TPrzycisk>& nowe) {
  for (size_t n = 0; n < FPrzyciski.size(); ++n) {
    const TPrzycisk stary = FPrzyciski[n];
    const TPrzycisk& p = FPrzyciski[n] = nowe[n];
    const bool innaPlomba = p.klatkaPlomby != stary.klatkaPlomby;
    // A seal or a hand picture that goes: the clean cell comes back with the lamps around it.
    if ((stary.zaplombowany && (!p.zaplombowany || innaPlomba)) ||
        (stary.trzymany && !p.trzymany)) {
      PrzywrocTlo(int(n));
      OdswiezOkolice(p.x, p.y);
    }
    // Hand pictures of held buttons come with the next repaint.
    if (p.zaplombowany && (!stary.zaplombowany || innaPlomba) && p.wysokosc == 0 && p.rozmiar == 5)
      RysujPlombe(int(n));
  }
}

void TPulpit::PrzyjmijLampyS(const std::vector<TLampaS>& nowe) {
  for (size_t n = 0; n < FLampyS.size(); ++n) {
    const TLampaS stara = FLampyS[n];
    FLampyS[n] = nowe[n];
    PrzerysujSLight(int(n), stara.stan, stara.usterki);
  }
}

void TPulpit::PrzyjmijLiczniki(const std::vector<TLicznik>& nowe) {
  for (size_t n = 0; n < FLiczniki.size(); ++n) {
    const TLicznik stary = FLiczniki[n];
    FLiczniki[n] = nowe[n];
    if (stary.wartosc != nowe[n].wartosc || stary.napiety != nowe[n].napiety) RysujLicznik(int(n));
  }
}

void TPulpit::PrzyjmijLampyD(const std::vector<TLampaD>& nowe) {
  for (size_t n = 0; n < FLampyD.size(); ++n) {
    const TLampaD stara = FLampyD[n];
    TLampaD& l = FLampyD[n] = nowe[n];
    PrzerysujDLight(l, stara.kolor, stara.usterki, l.kolor);
  }
}

void TPulpit::PrzyjmijGrupy(const std::vector<TGrupaLamp>& nowe) {
  for (size_t n = 0; n < FGrupy.size(); ++n) {
    const TGrupaLamp stara = FGrupy[n];
    TGrupaLamp& g = FGrupy[n] = nowe[n];
    // Each lamp with the group's colour through its own bulbs: redrawn where that shows otherwise.
    for (size_t e = 0; e < g.elementy.size(); ++e)
      PrzerysujDLight(g.elementy[e], stara.kolor, stara.elementy[e].usterki, g.kolor);
  }
}

void TPulpit::PrzyjmijMierniki(const std::vector<TMiernik>& nowe) {
  for (size_t n = 0; n < FMierniki.size(); ++n) {
    TMiernik& m = FMierniki[n] = nowe[n];
    // A needle at rest would not be drawn by the tick; a moving one is drawn anyway.
    if (m.wartosc == m.cel) m.doNarysowania = true;
  }
}

void TPulpit::PrzyjmijAnimacje(const std::vector<TAnimacja>& nowe) {
  for (size_t n = 0; n < FAnimacje.size(); ++n) {
    TAnimacja& a = FAnimacje[n];
    const TAnimacja stara = a;
    const TAnimacja& w = nowe[n];
    a = w;
    if (stara.usterka == w.usterka && stara.klatka == w.klatka) continue;
    if (w.usterka) {
      // A faulty animation shows frame 0 (unless it is still at frame 0), and keeps what was read.
      a.usterka = false;
      UstawKlatke(int(n), 0);
      a.klatka = w.klatka;
      a.tryb = w.tryb;
      a.usterka = true;
    } else if (w.tryb == 0) {
      a.klatka = w.klatka == 0 ? 1 : 0;  // so that the frame read is drawn
      UstawKlatke(int(n), w.klatka);
    } else {
      // A blinking one shows the frame read now; the tick goes on from there.
      RysujKlatke(a, a.klatka);
      FOdswiez = true;
    }
  }
}

void TPulpit::PrzyjmijTabliczki(std::vector<TTabliczka>&& nowe) {
  if (nowe == FTabliczki) return;
  FTabliczki = std::move(nowe);
  FOdswiez = true;
  FZmianaCala = true;
}

}  // namespace lumo
