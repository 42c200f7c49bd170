// Lamps: switching slights, dlights and dlight groups on, off and blinking, the bulb trial and
// bulb faults, and the composite indications built from them.
#include <algorithm>

#include "panel/Pulpit.h"
#include "platform/Losowanie.h"

namespace lumo {

// ---------------------------------------------------------------- shared rules

bool TPulpit::BitUsterki(uint8_t maska, uint8_t k) {
  if (k == 0) return true;  // bulb 0 counts as always burnt out
  if (k > 8) return false;
  return (maska >> (k - 1)) & 1;
}

void TPulpit::UstawBitUsterki(uint8_t& maska, uint8_t k) {
  // Bulb 0 already reads as burnt out, so it never reaches the shift, where k - 1 would be
  // negative; bulb 3 sets the value 4.
  if (!BitUsterki(maska, k) && k <= 8) maska = uint8_t(maska | (1u << (k - 1)));
}

// Turns a state into the column to draw. Even states are dark already and pass through. In an
// ordinary lamp any fault darkens the pair, so state 3 shows 2. In a special lamp the state picks
// its bulb: state 5 needs bulb 3, and only if that bit is set does it fall to column 0.
int TPulpit::WidokSLight(int stan, uint8_t maska, bool specjalna) {
  if (stan % 2 == 0) return stan;
  if (!specjalna) return maska != 0 ? stan - 1 : stan;
  const int zarowka = stan / 2 + 1;
  return (zarowka >= 0 && zarowka <= 255 && BitUsterki(maska, uint8_t(zarowka))) ? 0 : stan;
}

// Colour c is lit by bulb c, so a fault in one colour leaves the others visible: with bulb 2 burnt
// out, colour 2 shows as 0 and colour 1 still as 1.
int TPulpit::WidokDLight(int kolor, uint8_t maska) {
  if (kolor == 0) return 0;
  if (kolor > 0 && kolor <= 255 && BitUsterki(maska, uint8_t(kolor))) return 0;
  return kolor;
}

bool TPulpit::FazaMigania(int faza, bool podwojna) const {
  int m = MsSekundy();
  if (podwojna) m *= 2;
  if (m > 1000) m -= 1000;
  // Wide arithmetic: a phase taken from a state file may lie anywhere in its range.
  const int64_t f = faza;
  // Lit during two open windows 1000 ms apart, so the blink carries on across the turn of the
  // second. For f = 700 the lamp is lit below 200 and above 700, and dark from 200 to 700
  // inclusive; for f = 0 it is lit from 1 to 499.
  return (f - 1000 < m && m < f - 500) || (f < m && m < f + 500);
}

// An argument of -1 starts a blink at the present moment, in its dark half: at 200 ms the phase
// becomes 700, and FazaMigania(700) is false at 200. Lamps given the same explicit phase blink in
// step.
int TPulpit::FazaArgumentu(int faza) const { return faza == -1 ? MsSekundy() + 500 : faza; }

bool TPulpit::ProbaZarowki() const {
  if (!ProbyZarowek) return false;
  // The draw is made even while the first tick is pending, so the sequence of draws does not
  // depend on it.
  const int32_t r = Random(1000000);
  // PrUst is the chance of failure as a fraction: 0.001 lets draws below 1000 fail. The comparison
  // is strict, so at 0 even a draw of 0 passes.
  return double(r) < 1000000.0 * double(PrUst) && !FPierwszyTakt;
}

namespace {
int Kolor04(int c) { return std::clamp(c, 0, 4); }
}  // namespace

void TPulpit::PrzerysujSLight(int n, int stary, uint8_t staraMaska) {
  TLampaS& l = FLampyS[n];
  const int widok = WidokSLight(l.stan, l.usterki, l.specjalna);
  // What is compared is the visible column, not the state. A lamp with a burnt bulb going from 2
  // to 3 shows 2 both times, so nothing is painted. Callers must therefore hand over the state and
  // mask from before their change.
  if (WidokSLight(stary, staraMaska, l.specjalna) == widok) return;
  RysujSLight(l, widok);
  const TPunktPulpitu p = PozycjaSiatki(l.x, l.y);
  OdswiezPlomby(p.x - 7, p.y - 7, 0);
  FOdswiez = true;
}

// The colours come as arguments because a group element is shown in its group's colour, not in its
// own kolor field. The new mask is read from the lamp, so it must be updated before the call.
void TPulpit::PrzerysujDLight(TLampaD& l, int staryKolor, uint8_t staraMaska, int nowyKolor) {
  const int widok = WidokDLight(nowyKolor, l.usterki);
  if (WidokDLight(staryKolor, staraMaska) == widok) return;
  RysujDLight(l, widok);
  const TPunktPulpitu p = PozycjaModulu(l.x, l.y);
  OdswiezPlomby(p.x, p.y, 0);
  FOdswiez = true;
}

// ---------------------------------------------------------------- slights

void TPulpit::ZapalSLight(int n) {
  if (n < 0 || n >= int(FLampyS.size())) return;
  TLampaS& l = FLampyS[n];
  // A lamp already lit and steady returns before the bulb trial, so repeating the call costs no
  // further draw. A blinking one goes on, since its blink has to be ended.
  if (l.stan % 2 != 0 && !l.miga) return;
  const int stary = l.stan;
  if (l.stan % 2 == 0) l.stan += 1;
  // With od11 set, state 0 goes to 1 and from there to 11, while state 2 still goes to 3.
  if (l.od11 && l.stan == 1) l.stan = 11;
  l.miga = false;
  if (ProbaZarowki()) UszkodzSLight(n, 1);
  // The mask is read after the trial, which may just have burnt the bulb. The old state is judged
  // with that same mask, so a dark lamp that fails at switching on compares dark with dark and is
  // not painted again.
  PrzerysujSLight(n, stary, FLampyS[n].usterki);
}

void TPulpit::ZgasSLight(int n) {
  if (n < 0 || n >= int(FLampyS.size())) return;
  TLampaS& l = FLampyS[n];
  // A special lamp goes on even from an even state, because its off state is 0 alone: 4 becomes 0
  // there, while an ordinary lamp may rest at 4.
  if (l.stan % 2 == 0 && !l.specjalna && !l.miga) return;
  const int stary = l.stan;
  if (l.specjalna)
    l.stan = 0;
  else if (l.stan % 2 != 0)
    l.stan -= 1;
  l.miga = false;
  PrzerysujSLight(n, stary, l.usterki);
}

void TPulpit::MigajSLight(int n, int faza) {
  if (n < 0 || n >= int(FLampyS.size())) return;
  TLampaS& l = FLampyS[n];
  l.stanZapalony = l.stan;
  if (l.stanZapalony % 2 == 0) l.stanZapalony += 1;
  if (l.od11 && l.stanZapalony == 1) l.stanZapalony = 11;
  // A lamp that is already blinking keeps its phase, so repeated calls do not restart the rhythm.
  // Nothing is drawn here unless a bulb fails; showing the blink is left to the tick.
  if (!l.miga) l.faza = FazaArgumentu(faza);
  l.miga = true;
  if (ProbaZarowki()) UszkodzSLight(n, 1);
}

// ---------------------------------------------------------------- dlights

void TPulpit::ZapalDLight(int n, int c) {
  if (n < 0 || n >= int(FLampyD.size())) return;
  c = Kolor04(c);
  TLampaD& l = FLampyD[n];
  // While a colour is pending kolor is 0, so without the delay test a call with c = 0 would be
  // taken for done and the pending colour would still appear.
  if (l.kolor == c && !l.miga && l.opoznienie <= 0) return;
  if (l.rodzaj >= 12) return;
  const int stary = l.kolor;
  // A change of colour passes through dark: with OpSz = 30, going from 2 to 1 sets kolor to 0 at
  // once and leaves 1 pending for 30 ms. Before the first tick, or with OpSz = 0, the colour is
  // set directly.
  if (OpSz != 0 && !FPierwszyTakt) {
    l.kolorOczekujacy = c;
    l.kolor = 0;
    l.opoznienie = OpSz;
  } else {
    l.kolor = c;
  }
  l.miga = false;
  if (ProbaZarowki()) UszkodzDLight(n, c);
  TLampaD& m = FLampyD[n];
  PrzerysujDLight(m, stary, m.usterki, m.kolor);
}

void TPulpit::ZgasDLight(int n) {
  if (n < 0 || n >= int(FLampyD.size())) return;
  TLampaD& l = FLampyD[n];
  // A pending colour counts as on although kolor is already 0; it has to be cancelled below, or
  // the lamp would light after being switched off.
  if (l.kolor == 0 && !l.miga && l.opoznienie < 1) return;
  const int stary = l.kolor;
  l.kolor = 0;
  l.kolorOczekujacy = 0;
  l.opoznienie = 0;
  l.miga = false;
  PrzerysujDLight(l, stary, l.usterki, l.kolor);
}

void TPulpit::MigajDLight(int n, int c, int faza) {
  if (n < 0 || n >= int(FLampyD.size())) return;
  c = Kolor04(c);
  TLampaD& l = FLampyD[n];
  if (c == 0 || l.rodzaj >= 12) return;
  // A delayed colour left over from ZapalDLight is dropped, so that it cannot come through during
  // the blink.
  l.kolorOczekujacy = 0;
  l.opoznienie = 0;
  l.kolorMigania = c;
  if (!l.miga) l.faza = FazaArgumentu(faza);
  l.miga = true;
  if (ProbaZarowki()) UszkodzDLight(n, c);
}

// ---------------------------------------------------------------- dlight groups

void TPulpit::ZapalDLightGroup(int n, int c) {
  if (n < 0 || n >= int(FGrupy.size())) return;
  c = Kolor04(c);
  TGrupaLamp& g = FGrupy[n];
  if (g.kolor == c && !g.miga && g.opoznienie < 1) return;
  const int stary = g.kolor;
  if (OpSz != 0 && !FPierwszyTakt) {
    g.kolorOczekujacy = c;
    g.kolor = 0;
    g.opoznienie = OpSz;
  } else {
    g.kolor = c;
  }
  g.miga = false;
  // The colour and delay belong to the group, but each lamp has its own bulbs, so each gets its
  // own trial and its own redraw. The group's new colour is already set here, because
  // UszkodzDLightGroup draws with it.
  for (size_t e = 0; e < FGrupy[n].elementy.size(); ++e) {
    if (ProbaZarowki()) UszkodzDLightGroup(n, int(e), c);
    TLampaD& l = FGrupy[n].elementy[e];
    PrzerysujDLight(l, stary, l.usterki, FGrupy[n].kolor);
  }
}

void TPulpit::ZgasDLightGroup(int n) {
  if (n < 0 || n >= int(FGrupy.size())) return;
  TGrupaLamp& g = FGrupy[n];
  if (g.kolor == 0 && !g.miga && g.opoznienie < 1) return;
  const int stary = g.kolor;
  g.kolor = 0;
  g.kolorOczekujacy = 0;
  g.opoznienie = 0;
  g.miga = false;
  for (TLampaD& l : g.elementy) PrzerysujDLight(l, stary, l.usterki, 0);
}

void TPulpit::MigajDLightGroup(int n, int c, int faza) {
  if (n < 0 || n >= int(FGrupy.size())) return;
  c = Kolor04(c);
  if (c == 0) return;
  TGrupaLamp& g = FGrupy[n];
  g.kolorOczekujacy = 0;
  g.opoznienie = 0;
  g.kolorMigania = c;
  if (!g.miga) g.faza = FazaArgumentu(faza);
  g.miga = true;
  for (size_t e = 0; e < FGrupy[n].elementy.size(); ++e)
    if (ProbaZarowki()) UszkodzDLightGroup(n, int(e), c);
}

// ---------------------------------------------------------------- bulb faults

void TPulpit::UszkodzSLight(int n, int k) {
  if (n < 0 || n >= int(FLampyS.size())) return;
  k = std::clamp(k, 0, 13);
  TLampaS& l = FLampyS[n];
  const int przed = WidokSLight(l.stan, l.usterki, l.specjalna);
  // The argument k is a state, not a bulb number: states 4 and 5 both mean bulb 3, and the limit
  // of 13 gives bulb 7, which still fits the mask.
  UstawBitUsterki(l.usterki, uint8_t(k / 2 + 1));
  const int po = WidokSLight(l.stan, l.usterki, l.specjalna);
  if (przed != po) {
    RysujSLight(l, po);
    const TPunktPulpitu p = PozycjaSiatki(l.x, l.y);
    OdswiezPlomby(p.x - 7, p.y - 7, 0);
    FOdswiez = true;
  }
  if (OnUsterka) OnUsterka(this);
}

void TPulpit::UszkodzDLight(int n, int c) {
  if (n < 0 || n >= int(FLampyD.size())) return;
  c = Kolor04(c);
  TLampaD& l = FLampyD[n];
  const uint8_t stara = l.usterki;
  UstawBitUsterki(l.usterki, uint8_t(c));
  // The colour is the same on both sides and only the mask differs, so a repaint happens just when
  // the bulb of the colour now shown burns out.
  PrzerysujDLight(l, l.kolor, stara, l.kolor);
  if (OnUsterka) OnUsterka(this);
}

void TPulpit::UszkodzDLightGroup(int n, int e, int c) {
  if (n < 0 || n >= int(FGrupy.size())) return;
  c = Kolor04(c);
  TGrupaLamp& g = FGrupy[n];
  // A group without lamps has no bulb to fail: no random pick, nothing changes.
  if (g.elementy.empty()) return;
  // An index outside the group, such as -1, asks for one of its lamps picked at random.
  if (e < 0 || e >= int(g.elementy.size())) {
    Randomize();
    e = Random(int32_t(g.elementy.size()));
  }
  TLampaD& l = g.elementy[e];
  const uint8_t stara = l.usterki;
  UstawBitUsterki(l.usterki, uint8_t(c));
  PrzerysujDLight(l, g.kolor, stara, g.kolor);
  if (OnUsterka) OnUsterka(this);
}

void TPulpit::WylosujUsterke() {
  // Every (lamp, bulb) whose failure would darken a lamp that shows light now.
  struct TKandydat {
    int rodzaj;  // 0 slight, 1 dlight, 2 group element
    int n, e, k;
  };
  std::vector<TKandydat> kandydaci;
  for (int n = 0; n < int(FLampyS.size()); ++n) {
    const TLampaS& l = FLampyS[n];
    for (int k = 0; k <= 4; ++k) {
      uint8_t kopia = l.usterki;
      UstawBitUsterki(kopia, uint8_t(k));
      if (WidokSLight(l.stan, kopia, l.specjalna) != WidokSLight(l.stan, l.usterki, l.specjalna))
        kandydaci.push_back({0, n, 0, k});
    }
  }
  // Each bulb is tried on a copy of the mask. A lamp showing colour 2 with that bulb intact yields
  // one candidate, k = 2; a dark lamp yields none. The colour is passed in because group elements
  // take theirs from the group.
  auto lampaD = [&](const TLampaD& l, int kolor, int rodzaj, int n, int e) {
    for (int k = 0; k <= 4; ++k) {
      uint8_t kopia = l.usterki;
      UstawBitUsterki(kopia, uint8_t(k));
      if (WidokDLight(kolor, kopia) != WidokDLight(kolor, l.usterki))
        kandydaci.push_back({rodzaj, n, e, k});
    }
  };
  for (int n = 0; n < int(FLampyD.size()); ++n) lampaD(FLampyD[n], FLampyD[n].kolor, 1, n, 0);
  for (int n = 0; n < int(FGrupy.size()); ++n)
    for (int e = 0; e < int(FGrupy[n].elementy.size()); ++e)
      lampaD(FGrupy[n].elementy[e], FGrupy[n].kolor, 2, n, e);

  // The draw comes before the empty check, so the generator is called once whether or not there is
  // a candidate; the index is used only after the check.
  const int i = Random(int32_t(kandydaci.size()));
  if (kandydaci.empty()) return;
  const TKandydat& w = kandydaci[i];
  if (w.rodzaj == 0)
    UszkodzSLight(w.n, w.k);
  else if (w.rodzaj == 1)
    UszkodzDLight(w.n, w.k);
  else
    UszkodzDLightGroup(w.n, w.e, w.k);
}

bool TPulpit::JestUsterka() const {
  for (const TLampaS& l : FLampyS)
    if (l.usterki != 0) return true;
  for (const TLampaD& l : FLampyD)
    if (l.usterki != 0) return true;
  for (const TGrupaLamp& g : FGrupy)
    for (const TLampaD& l : g.elementy)
      if (l.usterki != 0) return true;
  for (const TAnimacja& a : FAnimacje)
    if (a.usterka) return true;
  return false;
}

void TPulpit::NaprawUsterki() {
  for (TLampaS& l : FLampyS) {
    if (l.usterki == 0) continue;
    l.usterki = 0;
    // With the mask cleared the visible column equals the state, so the state can be drawn
    // directly.
    RysujSLight(l, l.stan);
    const TPunktPulpitu p = PozycjaSiatki(l.x, l.y);
    OdswiezPlomby(p.x - 7, p.y - 7, 0);
    FOdswiez = true;
  }
  auto napraw = [&](TLampaD& l, int kolor) {
    if (l.usterki == 0) return;
    l.usterki = 0;
    RysujDLight(l, kolor);
    const TPunktPulpitu p = PozycjaModulu(l.x, l.y);
    OdswiezPlomby(p.x, p.y, 0);
    FOdswiez = true;
  };
  for (TLampaD& l : FLampyD) napraw(l, l.kolor);
  for (TGrupaLamp& g : FGrupy)
    for (TLampaD& l : g.elementy) napraw(l, g.kolor);
  for (int n = 0; n < int(FAnimacje.size()); ++n) {
    TAnimacja& a = FAnimacje[n];
    if (!a.usterka) continue;
    // The order matters: UstawKlatke does not draw while the fault flag is set, and it ignores a
    // request for the frame already stored. Clearing the flag and storing 0 first lets a
    // remembered frame 2 be drawn again.
    a.usterka = false;
    const int klatka = a.klatka;
    a.klatka = 0;
    // A still animation shows its frame again; a blinking one is drawn by the tick.
    if (a.tryb == 0) UstawKlatke(n, klatka);
  }
}

bool TPulpit::ZaplombujWszystkie() {
  bool jest = false;
  for (int n = 0; n < int(FPrzyciski.size()); ++n) {
    TPrzycisk& p = FPrzyciski[n];
    if (!p.Rodzaj().plombowany || p.zaplombowany) continue;
    int klatka = Random(5);
    const TPunktPulpitu s = SrodekPrzyciskuPx(n);
    bool ciemne = true;
    for (const TPunktPulpitu o :
         {TPunktPulpitu{12, 26}, TPunktPulpitu{10, 24}, TPunktPulpitu{10, 28}, TPunktPulpitu{14, 24}, TPunktPulpitu{14, 28}}) {
      // The five samples are the point (12, 26) of the button's cell and its four diagonal
      // neighbours 2 px away. For a centre at (100, 100) the first is (99, 119). One bright
      // sample, or one outside the picture, rules out the dark variant.
      const int x = s.x - 13 + o.x, y = s.y - 7 + o.y;
      if (!FTlo.Wewnatrz(x, y) || Zielony(FTlo.Piksel(x, y)) >= 170) ciemne = false;
    }
    // On a dark background the picture drawn at random above is replaced by 2 or 4.
    if (ciemne) klatka = Random(2) != 0 ? 4 : 2;
    p.zaplombowany = true;
    p.klatkaPlomby = int16_t(klatka);
    // Only small round buttons wear a seal picture: the same ones that get it at load and lose
    // it when unsealed, so a re-sealed rectangular button never keeps a picture it cannot shed.
    if (p.wysokosc == 0 && p.rozmiar == 5) RysujPlombe(n);
    OdswiezOkolice(FPrzyciski[n].x, FPrzyciski[n].y);
    FOdswiez = true;
    jest = true;
  }
  return jest;
}

// ---------------------------------------------------------------- composite indications

void TPulpit::UstawZwrotnice(int g1, int g2, int g3, int l1, int l2, bool plus, bool minus,
                             bool a, bool f, bool l, bool r, bool w, bool s) {
  // Both positions at once count as neither, and w or r also clears them, so the branches below
  // see no position.
  if ((plus && minus) || w || r) plus = minus = false;
  // s decides which table l1 and l2 index: the small lamps or the module lamps.
  if (s) {
    plus ? ZapalSLight(l1) : ZgasSLight(l1);
    minus ? ZapalSLight(l2) : ZgasSLight(l2);
  } else {
    // The first matching rule wins. Blinking for r or w does not look at jest, so both lamps blink
    // although the position was cleared above; a position without f shows 2 even when l or a is
    // set.
    auto polozenie = [&](int lampa, bool jest) {
      if (r)
        MigajDLight(lampa, 2, 0);
      else if (w)
        MigajDLight(lampa, 1, 0);
      else if (jest && !f)
        ZapalDLight(lampa, 2);
      else if (jest && l)
        ZapalDLight(lampa, 1);
      else if (jest && a)
        ZapalDLight(lampa, 4);
      else
        ZgasDLight(lampa);
    };
    polozenie(l1, plus);
    polozenie(l2, minus);
  }
  // g1 does not depend on the position: with w alone it keeps its colour while g2 and g3 go dark.
  // A negative index means there is no such group.
  if (g1 >= 0) {
    if (r)
      MigajDLightGroup(g1, 2, 0);
    else if (!f)
      ZapalDLightGroup(g1, 2);
    else if (l)
      ZapalDLightGroup(g1, 1);
    else
      ZgasDLightGroup(g1);
  }
  auto galaz = [&](int g, bool jest) {
    if (g < 0) return;
    if (r)
      MigajDLightGroup(g, 2, 0);
    else if (jest && !f)
      ZapalDLightGroup(g, 2);
    else if (jest && l)
      ZapalDLightGroup(g, 1);
    else
      ZgasDLightGroup(g);
  };
  galaz(g2, plus);
  galaz(g3, minus);
}

// Without a the colour is 2 whatever b says; with a, b chooses between colour 1 and dark.
void TPulpit::UstawDLightGroup(int n, bool a, bool b) {
  if (!a)
    ZapalDLightGroup(n, 2);
  else if (b)
    ZapalDLightGroup(n, 1);
  else
    ZgasDLightGroup(n);
}

void TPulpit::UstawSygnal(int s1, int s2, int s3, int t, bool b1, bool b2, bool b3, bool m) {
  b1 ? ZapalSLight(s1) : ZgasSLight(s1);
  b2 ? ZapalSLight(s2) : ZgasSLight(s2);
  // Blinking outranks b3; t is the blink phase, where -1 starts it at the present moment.
  if (m)
    MigajSLight(s3, t);
  else if (b3)
    ZapalSLight(s3);
  else
    ZgasSLight(s3);
}

void TPulpit::UstawBLC(int d1, int d2, int d3, int d4, int s1, int s2, int s3, bool b1, bool b2,
                       bool b3, bool b4, bool b5, bool b6, bool b7) {
  // The first three lamps are never switched off here, only between colours 2 and 1; d4 is either
  // 2 or dark.
  ZapalDLight(d1, b1 ? 2 : 1);
  ZapalDLight(d2, b2 ? 2 : 1);
  ZapalDLight(d3, b3 ? 2 : 1);
  b4 ? ZapalDLight(d4, 2) : ZgasDLight(d4);
  b5 ? ZapalSLight(s1) : ZgasSLight(s1);
  b6 ? ZapalSLight(s2) : ZgasSLight(s2);
  b7 ? ZapalSLight(s3) : ZgasSLight(s3);
}

void TPulpit::UstawEAP(int d1, int d2, int d3, int s1, int s2, int s3, int s4, int s5, bool b1,
                       bool b2, bool b3, bool b4, bool b5, bool b6, bool b7, bool b8, bool b9,
                       bool b10, bool b11, bool b12, bool b13) {
  // Colour 2 wins when both flags are set, and miga alone lights nothing: it only chooses between
  // a blinking and a steady light.
  auto lampa = [&](int d, bool czerwona, bool swieci, bool miga) {
    if (czerwona || swieci) {
      const int c = czerwona ? 2 : 1;
      miga ? MigajDLight(d, c, 0) : ZapalDLight(d, c);
    } else {
      ZgasDLight(d);
    }
  };
  lampa(d1, b2, b1, b3);
  lampa(d3, b6, b5, b7);
  b4 ? ZapalDLight(d2, 2) : ZgasDLight(d2);
  b8 ? ZapalSLight(s1) : ZgasSLight(s1);
  b9 ? ZapalSLight(s2) : ZgasSLight(s2);
  if (b11)
    MigajSLight(s3, 0);
  else if (b10)
    ZapalSLight(s3);
  else
    ZgasSLight(s3);
  b12 ? ZapalSLight(s4) : ZgasSLight(s4);
  b13 ? ZapalSLight(s5) : ZgasSLight(s5);
}

}  // namespace lumo
