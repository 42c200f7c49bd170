// Light signals: layer, placement and culling, the type code's digits, and the bodies of every
// family.
#include "planview/SygnalySwietlne.h"

#include <algorithm>
#include <cmath>

#include "planview/Kolory.h"
#include "platform/Liczby.h"

namespace lumo {

TTypSw DekodujTypSw(uint8_t typ) {
  // The units, tens and hundreds digits of the byte.
  return {typ % 10, (typ / 10) % 10, typ / 100};
}

TLampySw DekodujLampySw(float p1) {
  // NL is the units digit with the sign of the field, K the rest in tens; a field that is not a
  // number carries no lamps, and far values are pulled in (they name no lamp either way).
  const double v = p1 == p1 ? std::clamp(double(p1), -1.0e7, 1.0e7) : -1.0;
  const double dz = v / 10.0;
  const double frac = dz - std::trunc(dz);
  return {int(Round(frac * 10.0)), int(Trunc(dz))};
}

// ---- Live state ----
// KodyLamp are the codes the lamps show (after burnt bulbs), CzasyLamp their timers (500 ms after
// a change, the lamp is drawn dark meanwhile); the first two of Liczniki are the flash phases of
// codes 2/4/6 and of code 9; PredkoscObrazu is the aspect code the drivers read.

int KodLampySw(const TSygnalSw& s, int j) {
  if (j < 0 || j >= int(s.KodyLamp.size())) return -1;
  return s.KodyLamp[j];
}

bool CiemnaLampaSw(const TSygnalSw& s, int j) {
  if (j < 0 || j >= int(s.CzasyLamp.size())) return true;
  return s.CzasyLamp[j] != 0;
}

int FazaSw(const TSygnalSw& s) { return int16_t(s.Liczniki[0]); }
int Faza9Sw(const TSygnalSw& s) { return int16_t(s.Liczniki[1]); }
int ZnakSw(const TSygnalSw& s) { return int16_t(s.PredkoscObrazu); }

TKolor KolorLampySw(double czas, const TSygnalSw& s, int j) {
  if (j < 0 || j >= int(s.KodyLamp.size())) return KoloryPlanu::Szary;
  return KolorLampy(czas, KodLampySw(s, j), FazaSw(s), Faza9Sw(s), CiemnaLampaSw(s, j));
}

TKolor KolorLampySw(const TWidokPlanu& w, const TSygnalSw& s, int j) { return KolorLampySw(w.Czas, s, j); }

namespace {

void Linia(TRysSygnaluSw& r, TPq a, TPq b) { KreskaObr(r.w, r.m, a, b); }

// Lamp j of the column at (p, q), a disc of 0.6 units; markers 11 to 13 striped across the
// signal's heading.
void Lampa(TRysSygnaluSw& r, int j, double p, double q) {
  const TPunkt c = PunktEkranu(r.w, r.m, p, q);
  r.w.RysujLampe(c.x, c.y, 0.6 * r.w.Skala, r.m.kat, KolorLampySw(r.w, r.s, j));
}

// The cross of a signal out of use (hundreds digit 1), drawn right after its lamps.
void Krzyz(TRysSygnaluSw& r, double pc, double qc) {
  if (r.typ.C != 1) return;
  r.w.SzerokoscPiora(Round32(0.1 * r.w.Skala));
  Linia(r, {pc + 0.5, qc - 1}, {pc - 0.5, qc + 1});
  Linia(r, {pc + 0.5, qc + 1}, {pc - 0.5, qc - 1});
  r.w.SzerokoscPiora(1);
}

// A disc lit in `kolor` exactly while lamp `lampa` shows `kod` (no flashing, no dark timer).
void TarczaKodu(TRysSygnaluSw& r, double p, double q, int lampa, int kod, TKolor kolor) {
  TarczaLampy(r.w, r.m, p, q, KodLampySw(r.s, lampa) == kod ? kolor : KoloryPlanu::Szary);
}

// The column of lamps 0..NL: lamp j at (p0 + krok (NL - j), q), lamp 0 farthest from the foot.
void Kolumna(TRysSygnaluSw& r, double p0, double q) {
  for (int j = 0; j <= r.lampy.NL; ++j) Lampa(r, j, p0 + 1.2 * (r.lampy.NL - j), q);
}

// Tens digits 0 to 5: the body chosen by the units digit.
void CialoZwykle(TRysSygnaluSw& r) {
  using namespace KoloryPlanu;
  TWidokPlanu& w = r.w;
  const int NL = r.lampy.NL;
  switch (r.typ.U) {
    case 0:  // hidden: only in debug drawing, dotted
      if (!w.Debugmode) break;
      w.StylPiora(TStylPiora::Kropki);
      Linia(r, {0, -0.5}, {0, 0.5});
      Linia(r, {0, 0}, {4, 0});
      w.KolorPedzla(Bialy);
      Okrag(w, r.m, 4.6, 0, 0.6);
      w.StylPiora(TStylPiora::Ciagly);
      break;
    case 1:
      Linia(r, {0, -0.5}, {0, 0.5});
      Linia(r, {0, 0}, {4, 0});
      Kolumna(r, 4.6, 0);
      Krzyz(r, 4.6 + 0.6 * NL, 0);
      break;
    case 2:
    case 3:
    case 4:
    case 5: {
      // Lamps on a bracket beside the mast: on the left for 2 and 4, on the right for 3 and 5;
      // 4 and 5 have no mast of their own (they hang on their parent's).
      const double q = (r.typ.U == 2 || r.typ.U == 4) ? -0.85 : 0.85;
      if (r.typ.U <= 3) {
        Linia(r, {0, -0.5}, {0, 0.5});
        Linia(r, {0, 0}, {NL >= 3 ? 5.2 + 1.2 * NL : 4.0, 0});
      }
      Linia(r, {3.4, 0}, {3.4, q});
      Linia(r, {3.4, q}, {4, q});
      Kolumna(r, 4.6, q);
      Krzyz(r, 4.6 + 0.6 * NL, q);
      break;
    }
    case 6:  // hanging from the gantry's beam (p = 11.5), lamp 0 nearest to it
      Linia(r, {10, 0}, {11.5, 0});
      for (int j = 0; j <= NL; ++j) Lampa(r, j, 9.4 - 1.2 * j, 0);
      Krzyz(r, 9.4 - 0.6 * NL, 0);
      break;
    case 7:  // dwarf: no mast; from four lamps on, two columns
      if (NL >= 3) {
        Linia(r, {0, -1.2}, {0, 1.2});
        const int lewe = NL >= 5 ? 3 : 2;
        for (int j = 0; j < lewe; ++j) Lampa(r, j, 0.6 + 1.2 * (lewe - 1 - j), -0.6);
        for (int j = lewe; j <= NL; ++j) Lampa(r, j, 0.6 + 1.2 * (NL - j), 0.6);
        Krzyz(r, 0.6 + 0.6 * std::floor(NL / 2.0), 0);
      } else {
        Linia(r, {0, -0.6}, {0, 0.6});
        Kolumna(r, 0.6, 0);
        Krzyz(r, 0.6 + 0.6 * NL, 0);
      }
      break;
    default: break;
  }
}

constexpr TKolor PomaranczTarczy = 0x0080FF;

// Tens digits 6, 7 and 8, units 1 and 2 only.
void CialoRodziny(TRysSygnaluSw& r) {
  using namespace KoloryPlanu;
  TWidokPlanu& w = r.w;
  if (r.typ.U != 1 && r.typ.U != 2) return;
  const double sg = r.typ.U == 1 ? -1.0 : 1.0;
  const double pol = std::floor(r.lampy.NL / 2.0);
  switch (r.typ.T) {
    case 6:
      Linia(r, {0, -0.5}, {0, 0.5});
      Linia(r, {0, 0}, {4, 0});
      Linia(r, {3.4, 0}, {3.4, 1.2 * sg});
      Linia(r, {3.4, 1.2 * sg}, {4, 1.2 * sg});
      TarczaKodu(r, 7.0, 1.2 * sg, 0, 8, Bialy);
      TarczaKodu(r, 5.8, 1.2 * sg, 1, 8, Bialy);
      TarczaKodu(r, 4.6, 1.2 * sg, 2, 5, PomaranczTarczy);
      TarczaKodu(r, 4.6, 0, 3, 5, PomaranczTarczy);
      Krzyz(r, 6.4 + 0.6 * pol, 1.2 * sg);
      break;
    case 7:
      Linia(r, {11.5, 1.2 * sg}, {10.9, 1.2 * sg});
      Linia(r, {11.5, 0}, {8.5, 0});
      Linia(r, {7.3, 1.2 * sg}, {6.7, 1.2 * sg});
      Linia(r, {6.7, 1.2 * sg}, {6.7, 0});
      Linia(r, {6.7, 0}, {7.3, 0});
      TarczaKodu(r, 10.3, 1.2 * sg, 0, 8, Bialy);
      TarczaKodu(r, 9.1, 1.2 * sg, 1, 8, Bialy);
      TarczaKodu(r, 7.9, 1.2 * sg, 2, 5, PomaranczTarczy);
      TarczaKodu(r, 7.9, 0, 3, 5, PomaranczTarczy);
      Krzyz(r, 8.5 + 0.6 * pol, 1.2 * sg);
      break;
    case 8: {
      // The seven-dot indicator: white dots on a black octagon.
      Linia(r, {0, -0.5}, {0, 0.5});
      Linia(r, {0, 0}, {7.8, 0});
      w.KolorPedzla(Czarny);
      WielokatObr(w, r.m, {{7.8, -0.6}, {7.8, 0.6}, {8.4, 1.2}, {9.6, 1.2}, {10.2, 0.6}, {10.2, -0.6}, {9.6, -1.2},
                           {8.4, -1.2}});
      static constexpr TPq kropki[7] = {{9.77, 0}, {9.6, 0.6}, {9.0, -0.77}, {9.0, 0},
                                        {9.0, 0.77}, {8.4, -0.6}, {8.23, 0}};
      for (int j = 0; j < 7; ++j) {
        w.KolorPedzla(KolorLampySw(w, r.s, j) == Bialy ? Bialy : Ciemny);
        Okrag(w, r.m, kropki[j].p, kropki[j].q, 0.25);
      }
      Krzyz(r, 9.0, 0);
      break;
    }
    default: break;
  }
}

}  // namespace

void RysujSygnalySw(TWidokPlanu& w, const TSRK& srk, int warstwa) {
  using namespace KoloryPlanu;
  const size_t ile = srk.FSygnalySw.size();
  for (size_t i = 0; i < ile; ++i) {
    const TSygnalSw& s = srk.FSygnalySw[i];
    const TTypSw typ = DekodujTypSw(s.Typ);
    int wl = 0;
    if (!WarstwaSygnalu(srk, typ.U == 6, s.Bramka, s.Tor, wl) || wl != warstwa) continue;
    TMiejsce m = MiejsceObokToru(srk, s.Tor, s.T, s.Odwrotnie, s.NaTorze, s.Przesuniecie);
    // Attached and gantry signals are culled by their track-side foot, then moved.
    if (!w.WZasiegu(m.x, m.y, 20)) continue;

    const bool doczepiony = typ.T <= 5 && (typ.U == 4 || typ.U == 5);
    const bool naBramce = (typ.T <= 5 && typ.U == 6) || typ.T == 7;
    if (doczepiony) {
      // Beside its parent, at the parent's foot moved along the parent's mast.
      if (s.Bramka >= ile) continue;
      const TSygnalSw& p = srk.FSygnalySw[s.Bramka];
      const TMiejsce mp = MiejsceObokToru(srk, p.Tor, p.T, p.Odwrotnie, p.NaTorze, p.Przesuniecie);
      m = Miejsce(mp.x + s.Przesuniecie * std::cos(mp.kat), mp.y + s.Przesuniecie * std::sin(mp.kat), mp.kat);
    } else if (naBramce) {
      if (s.Bramka >= srk.FBramki.size()) continue;
      m = NaBramce(srk.FBramki[s.Bramka], s.Przesuniecie, 11.5);
    }

    w.KolorPiora(Czarny);
    w.KolorPedzla(Bialy);
    TRysSygnaluSw r{w, s, int(i), m, typ, DekodujLampySw(s.Wysokosc)};
    if (typ.T <= 5) CialoZwykle(r);
    else if (typ.T <= 8) CialoRodziny(r);
    WykonczSygnalSw(r);
  }
}

}  // namespace lumo
