// Light signals, finishing: the indicator stripes and the slash indicator that the lamp layout's
// suffix asks for, the warning plate, and the label.
#include <cmath>

#include "planview/Kolory.h"
#include "planview/SygnalySwietlne.h"
#include "platform/Liczby.h"

namespace lumo {

namespace {

// Stripe polygon from p0 to p1, 1.2 wide, filled with lamp j's colour.
void Pasek(TRysSygnaluSw& r, int j, double p0, double p1) {
  r.w.KolorPedzla(KolorLampySw(r.w, r.s, j));
  WielokatObr(r.w, r.m, {{p0, -0.6}, {p0, 0.6}, {p1, 0.6}, {p1, -0.6}});
}

void Ukosny(TRysSygnaluSw& r, double p0, int j) { WskaznikUkosny(r.w, r.m, p0, KodLampySw(r.s, j) == 10); }

// The indicators take the lamp slots after the main column: the stripes NL + 1 and NL + 2, the
// slash indicator NL + K - 2 (right after the stripes it follows).
void Wskazniki(TRysSygnaluSw& r) {
  const int NL = r.lampy.NL, K = r.lampy.K;
  const bool pierwszy = K >= 1 && K <= 5 && K != 3;
  const bool drugi = K == 2 || K == 5;
  const bool ukosny = K >= 3 && K <= 5;
  switch (r.typ.U) {
    case 1:
    case 2:
    case 3:
      // On the mast below the lamp column.
      if (pierwszy) Pasek(r, NL + 1, 3.2, 3.6);
      if (drugi) Pasek(r, NL + 2, 2.7, 3.1);
      if (ukosny) Ukosny(r, K == 3 ? 2.4 : K == 4 ? 2.0 : 1.5, NL + K - 2);
      break;
    case 6: {
      // The stripes hang below the last lamp; the slash indicator sits on the hanger by the beam.
      const double e = 1.2 * NL;
      if (pierwszy) {
        r.w.KolorPedzla(KolorLampySw(r.w, r.s, NL + 1));
        KreskaObr(r.w, r.m, {8.8 - e, 0}, {8.4 - e, 0});
        WielokatObr(r.w, r.m, {{8.0 - e, -0.6}, {8.0 - e, 0.6}, {8.4 - e, 0.6}, {8.4 - e, -0.6}});
      }
      if (drugi) {
        r.w.KolorPedzla(KolorLampySw(r.w, r.s, NL + 2));
        KreskaObr(r.w, r.m, {8.0 - e, 0}, {7.9 - e, 0});
        WielokatObr(r.w, r.m, {{7.5 - e, -0.6}, {7.5 - e, 0.6}, {7.9 - e, 0.6}, {7.9 - e, -0.6}});
      }
      if (ukosny) Ukosny(r, 10.35, NL + K - 2);
      break;
    }
    case 7:
      // Above the dwarf's lamps.
      if (K >= 3) Ukosny(r, NL >= 3 ? 1.2 * std::min(3, NL - 1) : 1.2 * (NL + 1), NL + K - 2);
      break;
    default: break;
  }
}

void Tablica(TRysSygnaluSw& r) {
  const int T = r.typ.T, U = r.typ.U;
  if ((T == 3 && U >= 1 && U <= 3) || (T == 6 && (U == 1 || U == 2)))
    TablicaOstrzegawcza(r.w, r.m, 0.2, 0);
  else if (T == 3 && U == 6)
    TablicaOstrzegawcza(r.w, r.m, 11.4, 0);
  else if (T == 7 && U == 1)
    TablicaOstrzegawcza(r.w, r.m, 11.4, -0.6);
  else if (T == 7 && U == 2)
    TablicaOstrzegawcza(r.w, r.m, 11.4, 0.6);
}

void Etykieta(TRysSygnaluSw& r) {
  TWidokPlanu& w = r.w;
  w.KolorPedzla(KoloryPlanu::Bialy);
  if (w.Skala <= 3.0f && !w.Debugmode) return;
  std::string tekst = r.s.Nazwa;
  if (w.Debugmode)
    tekst += " [" + std::to_string(r.indeks) + "] p1=" + LiczbaEtykiety(r.s.Wysokosc) +
             " p2=" + LiczbaEtykiety(r.s.Predkosc) + " sign=" + std::to_string(ZnakSw(r.s));
  // Past the end of a hanging head (its last lamp or stripe), beside an attached column, or at
  // the foot.
  const int T = r.typ.T, U = r.typ.U, K = r.lampy.K, NL = r.lampy.NL;
  TPq kotwica{0, 0};
  if (r.s.Typ == 71 || r.s.Typ == 72) kotwica = {6.6, -0.6};
  else if (T <= 5 && U == 6 && (K == 1 || K == 4)) kotwica = {8.0 - 1.2 * NL, 0};
  else if (T <= 5 && U == 6 && (K == 2 || K == 5)) kotwica = {7.5 - 1.2 * NL, 0};
  else if (T <= 5 && U == 6) kotwica = {8.9 - 1.2 * NL, 0};
  else if (U == 4) kotwica = {0, -1};
  else if (U == 5) kotwica = {0, 1};
  const TPunktPlanu a = PunktSwiata(r.m, kotwica.p, kotwica.q);
  EtykietaZaElementem(w, w.EkranX(a.x), w.EkranY(a.y), r.m.kat, tekst);
}

}  // namespace

void WykonczSygnalSw(TRysSygnaluSw& r) {
  Wskazniki(r);
  Tablica(r);
  Etykieta(r);
}

}  // namespace lumo
