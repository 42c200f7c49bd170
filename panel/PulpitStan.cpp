// The panel's block of the state file: what changes at run time (buttons in or out, sealed or
// held, what every lamp shows, counters, needles, animations, plates). Everything the layout
// text gives is left out; the block starts with the element counts so that a block of another
// layout is recognised. One field list per element kind serves writing and reading alike.
#include <algorithm>
#include <array>

#include "panel/Pulpit.h"
#include "platform/Strumien.h"

namespace lumo {

namespace {

const char* const kZlaFlaga = "Nieprawidłowa wartość logiczna w bloku pulpitu.";

// Bounds of what the panel itself can come to hold; a block with anything else was not written
// by it.
constexpr int32_t MaksKolor = 4;           // dlight colours 0..4
constexpr int32_t MaksKlatkaPlomby = 4;    // five seal pictures
constexpr int32_t MaksStanLampki = 65535;  // slight states: twice a layout column, plus one
constexpr int32_t MaksTrybAnimacji = 2;    // still, blinking, blinking at double rate
constexpr int32_t MaksPolozenieTabliczki = 32767;
constexpr size_t RozmiarTabliczki = 32;

class TZapisPol {
 public:
  explicit TZapisPol(TZapisStrumienia& s) : s_(s) {}
  void operator()(int16_t v) { s_.SmallInt(v); }
  void operator()(int32_t v) { s_.Integer(v); }
  void operator()(uint8_t v) { s_.Byte(v); }
  void operator()(bool v) { s_.Boolean(v); }
  void operator()(float v) { s_.Single(v); }
  // A lamp waiting out its delay is written with the colour it is about to take.
  template <class L>
  void Kolor(const L& l) {
    s_.Integer(l.opoznienie > 0 ? l.kolorOczekujacy : l.kolor);
  }

 private:
  TZapisStrumienia& s_;
};

class TOdczytPol {
 public:
  explicit TOdczytPol(TOdczytStrumienia& s) : s_(s) {}
  void operator()(int16_t& v) { v = s_.SmallInt(); }
  void operator()(int32_t& v) { v = s_.Integer(); }
  void operator()(uint8_t& v) { v = s_.Byte(); }
  void operator()(bool& v) {
    const uint8_t b = s_.Byte();
    if (b > 1) throw TBladStrumienia(kZlaFlaga);
    v = b != 0;
  }
  void operator()(float& v) { v = s_.Single(); }
  // A running delay is cut short: the lamp takes the colour read at once.
  template <class L>
  void Kolor(L& l) {
    l.kolor = s_.Integer();
    l.kolorOczekujacy = 0;
    l.opoznienie = 0;
  }

 private:
  TOdczytStrumienia& s_;
};

// ---- The fields of each element kind, in file order (P is the element, const when writing).

template <class F, class P>
void PolaPrzycisku(F& f, P& p) {
  f(p.klatkaPlomby);
  f(p.wcisniety);
  f(p.wyciagniety);
  f(p.zaplombowany);
  f(p.trzymany);
}

template <class F, class L>
void PolaLampyS(F& f, L& l) {
  f(l.stan);
  f(l.stanZapalony);
  f(l.miga);
  f(l.usterki);
  f(l.faza);
}

template <class F, class L>
void PolaLicznika(F& f, L& l) {
  f(l.wartosc);
  f(l.napiety);
}

template <class F, class L>
void PolaLampyD(F& f, L& l) {
  f.Kolor(l);
  f(l.kolorMigania);
  f(l.miga);
  f(l.usterki);
  f(l.faza);
}

// The group's lamps (their number comes from the layout), then the group itself.
template <class F, class G>
void PolaGrupy(F& f, G& g) {
  for (auto& e : g.elementy) PolaLampyD(f, e);
  f.Kolor(g);
  f(g.kolorMigania);
  f(g.miga);
  f(g.faza);
}

template <class F, class M>
void PolaMiernika(F& f, M& m) {
  f(m.wartosc);
  f(m.cel);
}

template <class F, class A>
void PolaAnimacji(F& f, A& a) {
  f(a.klatka);
  f(a.poprzedniaKlatka);
  f(a.tryb);
  f(a.faza);
  f(a.usterka);
}

template <class F, class T>
void PolaTabliczki(F& f, T& t) {
  f(t.x);
  f(t.y);
  f(t.szerokosc);
  f(t.wysokosc);
  f(t.zrodloX);
  f(t.zrodloY);
  f(t.sznurX);
  f(t.sznurY);
}

// Every element table in block order, from the buttons to the animations.
template <class F, class S>
void PolaElementow(F& f, S& s) {
  for (auto& p : s.przyciski) PolaPrzycisku(f, p);
  for (auto& l : s.lampyS) PolaLampyS(f, l);
  for (auto& l : s.liczniki) PolaLicznika(f, l);
  for (auto& l : s.lampyD) PolaLampyD(f, l);
  for (auto& g : s.grupy) PolaGrupy(f, g);
  for (auto& m : s.mierniki) PolaMiernika(f, m);
  for (auto& a : s.animacje) PolaAnimacji(f, a);
}

// The header: the counts of buttons, slights, counters, dlights, dlight groups, gauges and
// animations.
template <class S>
std::array<int32_t, 7> Liczby(const S& s) {
  return {int32_t(s.przyciski.size()), int32_t(s.lampyS.size()), int32_t(s.liczniki.size()),
          int32_t(s.lampyD.size()),    int32_t(s.grupy.size()),  int32_t(s.mierniki.size()),
          int32_t(s.animacje.size())};
}

// The panel's own tables seen under the names of a staged state, for the field lists.
struct TWidokPulpitu {
  const std::vector<TPrzycisk>& przyciski;
  const std::vector<TLampaS>& lampyS;
  const std::vector<TLicznik>& liczniki;
  const std::vector<TLampaD>& lampyD;
  const std::vector<TGrupaLamp>& grupy;
  const std::vector<TMiernik>& mierniki;
  const std::vector<TAnimacja>& animacje;
};

// ---- What a block may hold.

bool WZakresie(int32_t v, int32_t od, int32_t doWl) { return od <= v && v <= doWl; }

bool Poprawna(const TLampaD& l) {
  return WZakresie(l.kolor, 0, MaksKolor) && WZakresie(l.kolorMigania, 0, MaksKolor);
}

// A needle's target is a fraction of the scale; its value is one too, or -1 before it is drawn.
bool Poprawny(const TMiernik& m) {
  const auto ulamek = [](float v) { return v >= 0.0f && v <= 1.0f; };
  return ulamek(m.cel) && (ulamek(m.wartosc) || m.wartosc == -1.0f);
}

bool Poprawna(const TAnimacja& a) {
  const int32_t ostatnia = std::max(0, a.klatek - 1);
  return WZakresie(a.klatka, 0, ostatnia) && WZakresie(a.poprzedniaKlatka, 0, ostatnia) &&
         WZakresie(a.tryb, 0, MaksTrybAnimacji);
}

bool Poprawna(const TTabliczka& t) {
  const int32_t M = MaksPolozenieTabliczki;
  for (int32_t v : {t.x, t.y, t.zrodloX, t.zrodloY, t.sznurX, t.sznurY})
    if (!WZakresie(v, -M, M)) return false;
  return WZakresie(t.szerokosc, 0, M) && WZakresie(t.wysokosc, 0, M);
}

bool Poprawny(const TStanPulpitu& s) {
  for (const TPrzycisk& p : s.przyciski)
    if (!WZakresie(p.klatkaPlomby, 0, MaksKlatkaPlomby)) return false;
  for (const TLampaS& l : s.lampyS)
    if (!WZakresie(l.stan, -MaksStanLampki, MaksStanLampki) ||
        !WZakresie(l.stanZapalony, -MaksStanLampki, MaksStanLampki))
      return false;
  for (const TLampaD& l : s.lampyD)
    if (!Poprawna(l)) return false;
  for (const TGrupaLamp& g : s.grupy) {
    if (!WZakresie(g.kolor, 0, MaksKolor) || !WZakresie(g.kolorMigania, 0, MaksKolor)) return false;
    for (const TLampaD& e : g.elementy)
      if (!Poprawna(e)) return false;
  }
  for (const TMiernik& m : s.mierniki)
    if (!Poprawny(m)) return false;
  for (const TAnimacja& a : s.animacje)
    if (!Poprawna(a)) return false;
  for (const TTabliczka& t : s.tabliczki)
    if (!Poprawna(t)) return false;
  return true;
}

}  // namespace

// ---- Writing -----------------------------------------------------------------------------------

void TPulpit::ZapiszStan(TZapisStrumienia& s) const {
  const TWidokPulpitu w{FPrzyciski, FLampyS, FLiczniki, FLampyD, FGrupy, FMierniki, FAnimacje};
  for (int32_t n : Liczby(w)) s.Integer(n);
  s.Double(FZegar);
  TZapisPol f(s);
  PolaElementow(f, w);
  s.Integer(int32_t(FTabliczki.size()));
  for (const TTabliczka& t : FTabliczki) PolaTabliczki(f, t);
}

// ---- Reading -----------------------------------------------------------------------------------

bool TPulpit::WczytajStan(TOdczytStrumienia& s) {
  FWczytany.reset();
  const TWidokPulpitu w{FPrzyciski, FLampyS, FLiczniki, FLampyD, FGrupy, FMierniki, FAnimacje};
  try {
    // One count at a time: a block of another layout is refused at the first count that differs.
    for (int32_t n : Liczby(w))
      if (s.Integer() != n) return false;
    auto st = std::make_unique<TStanPulpitu>();
    st->zegar = s.Double();
    // The staged tables start as copies of the panel's own, so their layout fields stay.
    st->przyciski = FPrzyciski;
    st->lampyS = FLampyS;
    st->liczniki = FLiczniki;
    st->lampyD = FLampyD;
    st->grupy = FGrupy;
    st->mierniki = FMierniki;
    st->animacje = FAnimacje;
    TOdczytPol f(s);
    PolaElementow(f, *st);
    st->tabliczki.resize(size_t(s.Licznik(RozmiarTabliczki)));
    for (TTabliczka& t : st->tabliczki) PolaTabliczki(f, t);
    if (!Poprawny(*st)) return false;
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
