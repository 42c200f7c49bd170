// The shapes of the arm and disc signals, types 0 to 13: arm signals on their own mast (0 to 3)
// and on a gantry (4, 5), discs with and without a wing on the ground (6, 7) and on a gantry
// (8, 9), the square plate with a bar (10), the rhombus board (11) and the round plate with a bar
// (12, 13).
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "planview/Kolory.h"
#include "planview/Semafory.h"
#include "platform/Liczby.h"

namespace lumo {

namespace {

constexpr double Cwierc = std::numbers::pi / 4;

// Arm angles: the upper arm rises with |pos|; the lower arm lies along the mast until pos turns
// negative; a disc's wing turns out for negative pos; a plate's bar turns for positive pos.
double KatGorny(double pos) { return std::fabs(pos) * Cwierc; }
double KatDolny(double pos) { return std::numbers::pi / 2 - std::max(-pos, 0.0) * Cwierc; }
double KatSkrzydla(double pos) { return std::min(pos, 0.0) * -Cwierc; }
double KatBelki(double pos) { return std::max(pos, 0.0) * Cwierc; }
// The turn of a disc or board about its upright axis: 1 face on, 0 edge on (pos = 1).
double Obrot(double pos) { return std::cos(std::max(std::numbers::pi * pos / 2, 0.0)); }

std::vector<TPq> Obrocone(double os, double kat, std::initializer_list<TPq> pkt) {
  std::vector<TPq> w;
  for (const TPq& p : pkt) w.push_back(Obrocony(os, kat, p.p, p.q));
  return w;
}

void Linia(TRysSemafora& r, TPq a, TPq b) { KreskaObr(r.w, r.m, a, b); }

void StopaIMaszt(TRysSemafora& r, double szczyt) {
  Linia(r, {0, -0.5}, {0, 0.5});
  Linia(r, {0, 0}, {szczyt, 0});
}

// An arm at pivot `os` turned by `kat`: a white bar outlined in red, with its tip disc.
void Ramie(TRysSemafora& r, double os, double kat) {
  using namespace KoloryPlanu;
  TWidokPlanu& w = r.w;
  w.KolorPiora(Czerwien);
  w.SzerokoscPiora(Round32(0.1 * w.Skala));
  w.KolorPedzla(Bialy);
  WielokatObr(w, r.m, Obrocone(os, kat, {{0.25, -0.14}, {0.25, 2.56}, {-0.25, 2.56}, {-0.25, -0.14}}));
  const TPq tip = Obrocony(os, kat, 0, 2.56);
  Okrag(w, r.m, tip.p, tip.q, 0.4);
}

// The cross over the upper arm of a signal out of use; the pen is left one pixel wide whether
// the cross is drawn or not.
void KrzyzRamienia(TRysSemafora& r, double os) {
  TWidokPlanu& w = r.w;
  if (r.krzyz) {
    const double kat = KatGorny(r.pos);
    w.KolorPiora(KoloryPlanu::Czarny);
    w.SzerokoscPiora(Round32(0.1 * w.Skala));
    Linia(r, Obrocony(os, kat, 0.5, 0.4), Obrocony(os, kat, -0.5, 2.4));
    Linia(r, Obrocony(os, kat, -0.5, 0.4), Obrocony(os, kat, 0.5, 2.4));
  }
  w.SzerokoscPiora(1);
}

// The white lamp (substitute signal): white while lamp 1 shows white, grey otherwise.
void LampaBiala(TRysSemafora& r, double p) {
  const TKolor k = KolorLampyKs(r.w.Czas, r.s, 1);
  TarczaLampy(r.w, r.m, p, 0, k == KoloryPlanu::Bialy ? KoloryPlanu::Bialy : KoloryPlanu::Szary);
}

void LampaKolorowa(TRysSemafora& r, double p, int lampa) {
  TarczaLampy(r.w, r.m, p, 0, KolorLampyKs(r.w.Czas, r.s, lampa));
}

void Ukosny(TRysSemafora& r, double p0, int lampa) { WskaznikUkosny(r.w, r.m, p0, KodLampyKs(r.s, lampa) == 10); }

// Types 0 to 5: the places along the mast of each part.
struct TSemaforRamienny {
  bool stopa;             // foot line
  double masztOd, masztDo;
  double gorne;           // pivot of the upper arm
  double dolne;           // pivot of the lower arm, 0 none
  double biala;           // white lamp
  double ukosny1;         // V = 1: slash indicator of lamp 1
  double ukosny5;         // V = 5: slash indicator of lamp 2
  bool kolorowe;          // V = 2, 3, 6, 7: coloured lamps at 4.3 and 3.1
};

constexpr TSemaforRamienny Ramienne[6] = {
    {true, 0, 8.8, 8.8, 0, 3.8, 3.4, 1.9, false},       // 0: low, one arm
    {true, 0, 8.8, 8.8, 5.3, 3.8, 3.4, 1.9, false},     // 1: low, two arms
    {true, 0, 10.8, 10.8, 0, 5.8, 5.4, 3.9, true},      // 2: one arm
    {true, 0, 10.8, 10.8, 7.3, 5.8, 5.4, 3.9, true},    // 3: two arms
    {false, 5.3, 10.8, 10.8, 0, 6.3, 5.9, 4.4, false},  // 4: on a gantry, one arm
    {false, 5.3, 10.8, 10.8, 7.3, 6.3, 5.9, 4.4, false},  // 5: on a gantry, two arms
};

void Ramienny(TRysSemafora& r) {
  const TSemaforRamienny& t = Ramienne[r.T];
  if (r.T >= 4) r.m = NaBramce(r.srk.FBramki[r.s.Bramka], r.s.Przesuniecie, 5.3);
  if (t.stopa) Linia(r, {0, -0.5}, {0, 0.5});
  Linia(r, {t.masztOd, 0}, {t.masztDo, 0});
  Ramie(r, t.gorne, KatGorny(r.pos));
  if (t.dolne > 0) Ramie(r, t.dolne, KatDolny(r.pos));
  r.w.KolorPiora(KoloryPlanu::Czarny);
  KrzyzRamienia(r, t.gorne);
  if (r.V > 3) LampaBiala(r, t.biala);
  switch (r.V) {
    case 1: Ukosny(r, t.ukosny1, 1); break;
    case 2:
      if (t.kolorowe) LampaKolorowa(r, 4.3, 1);
      break;
    case 3:
      if (t.kolorowe) {
        LampaKolorowa(r, 4.3, 1);
        LampaKolorowa(r, 3.1, 2);
      }
      break;
    case 5:
      // On a gantry the mast ends at the beam: a short stub carries the indicator below it.
      if (r.T >= 4) Linia(r, {5.3, 0}, {5.03, 0});
      Ukosny(r, t.ukosny5, 2);
      break;
    case 6:
      if (t.kolorowe) LampaKolorowa(r, 4.3, 2);
      break;
    case 7:
      if (t.kolorowe) {
        LampaKolorowa(r, 4.3, 2);
        LampaKolorowa(r, 3.1, 3);
      }
      break;
    default: break;
  }
}

// A disc at `os`: a white rim, a thick black ring and an orange centre, its extent along the
// mast shrunk as it turns edge on.
void Tarcza(TRysSemafora& r, double os) {
  TWidokPlanu& w = r.w;
  const double c = Obrot(r.pos);
  auto kolo = [&](double promien) {
    std::vector<TPq> p;
    for (int k = 0; k <= 35; ++k)
      p.push_back({os + promien * c * std::sin(2 * std::numbers::pi * k / 35), promien * std::cos(2 * std::numbers::pi * k / 35)});
    return p;
  };
  w.KolorPedzla(KoloryPlanu::Bialy);
  WielokatObr(w, r.m, kolo(1.0));
  w.KolorPedzla(0x0080FF);
  if (r.pos != 1.0) w.SzerokoscPiora(Round32(0.1 * w.Skala));
  WielokatObr(w, r.m, kolo(0.8));
}

// The cross of a disc or board out of use, turning with it; drawn with the pen width in force.
void KrzyzTarczy(TRysSemafora& r, double os) {
  const double c = Obrot(r.pos);
  r.w.KolorPiora(KoloryPlanu::Czarny);
  Linia(r, {os + 0.5 * c, -1}, {os - 0.5 * c, 1});
  Linia(r, {os - 0.5 * c, -1}, {os + 0.5 * c, 1});
}

// The wing beside a disc: a red-outlined white bar along the mast, pointed toward the foot,
// turning out for negative pos.
void Skrzydlo(TRysSemafora& r, double os) {
  using namespace KoloryPlanu;
  TWidokPlanu& w = r.w;
  w.KolorPedzla(Bialy);
  w.KolorPiora(Czerwien);
  w.SzerokoscPiora(Round32(0.1 * w.Skala));
  WielokatObr(w, r.m, Obrocone(os, KatSkrzydla(r.pos), {{1.0, -0.2}, {1.0, 0.2}, {-1.0, 0.2}, {-1.2, 0.0}, {-1.0, -0.2}}));
  w.SzerokoscPiora(1);
  w.KolorPiora(Czarny);
}

// The cross over a plate's bar, turning with the bar.
void KrzyzBelki(TRysSemafora& r, double os) {
  const double kat = KatBelki(r.pos);
  r.w.KolorPiora(KoloryPlanu::Czarny);
  r.w.SzerokoscPiora(Round32(0.1 * r.w.Skala));
  Linia(r, Obrocony(os, kat, 0.5, -1.0), Obrocony(os, kat, -0.5, 1.0));
  Linia(r, Obrocony(os, kat, -0.5, -1.0), Obrocony(os, kat, 0.5, 1.0));
}

}  // namespace

void KsztaltSemafora(TRysSemafora& r) {
  using namespace KoloryPlanu;
  TWidokPlanu& w = r.w;
  const double c = Obrot(r.pos);
  switch (r.T) {
    case 0: case 1: case 2: case 3: case 4: case 5:
      Ramienny(r);
      break;
    case 6:
      StopaIMaszt(r, 5.0);
      Tarcza(r, 5.0);
      if (r.krzyz) KrzyzTarczy(r, 5.0);
      w.SzerokoscPiora(1);
      break;
    case 7:
      StopaIMaszt(r, 6.0);
      Tarcza(r, 6.0);
      if (r.krzyz) KrzyzTarczy(r, 6.0);
      Skrzydlo(r, 3.7);
      break;
    case 8:
      r.m = NaBramce(r.srk.FBramki[r.s.Bramka], r.s.Przesuniecie, 5.3);
      Linia(r, {4.1, 0}, {6.0, 0});
      Tarcza(r, 4.1);
      if (r.krzyz) KrzyzTarczy(r, 4.1);
      w.SzerokoscPiora(1);
      break;
    case 9:
      r.m = NaBramce(r.srk.FBramki[r.s.Bramka], r.s.Przesuniecie, 5.3);
      Linia(r, {1.5, 0}, {6.0, 0});
      Tarcza(r, 1.5);
      if (r.krzyz) KrzyzTarczy(r, 1.5);
      Skrzydlo(r, 4.0);
      break;
    case 10:
      StopaIMaszt(r, 4.3);
      w.KolorPedzla(Czarny);
      WielokatObr(w, r.m, {{4.3, -0.7}, {4.3, 0.7}, {5.7, 0.7}, {5.7, -0.7}});
      w.KolorPedzla(Bialy);
      Okrag(w, r.m, 5.0, 0, 0.5);
      w.KolorPedzla(Czarny);
      WielokatObr(w, r.m, Obrocone(5.0, KatBelki(r.pos), {{0.15, -0.6}, {-0.15, -0.6}, {-0.15, 0.6}, {0.15, 0.6}}));
      if (r.krzyz) KrzyzBelki(r, 5.0);
      w.SzerokoscPiora(1);
      break;
    case 11:
      StopaIMaszt(r, 5.0);
      w.KolorPedzla(Bialy);
      WielokatObr(w, r.m, {{5.0, -1.2}, {5.0 + 1.2 * c, 0}, {5.0, 1.2}, {5.0 - 1.2 * c, 0}});
      w.KolorPedzla(Blekit);
      WielokatObr(w, r.m, {{5.0, -1.0}, {5.0 + c, 0}, {5.0, 1.0}, {5.0 - c, 0}});
      if (r.krzyz) {
        if (r.pos != 1.0) w.SzerokoscPiora(Round32(0.1 * w.Skala));
        KrzyzTarczy(r, 5.0);
      }
      w.SzerokoscPiora(1);
      break;
    case 12:
    case 13:
      StopaIMaszt(r, 8.15);
      w.KolorPedzla(Czarny);
      Okrag(w, r.m, 9.0, 0, 0.85);
      w.SzerokoscPiora(Round32(0.1 * w.Skala));
      w.KolorPedzla(Bialy);
      WielokatObr(w, r.m, Obrocone(9.0, KatBelki(r.pos), {{0.25, -1.5}, {-0.25, -1.5}, {-0.25, 1.5}, {0.25, 1.5}}));
      if (r.krzyz) KrzyzBelki(r, 9.0);
      w.SzerokoscPiora(1);
      break;
    default: break;
  }
}

}  // namespace lumo
