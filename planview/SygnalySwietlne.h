#pragma once
// Light signals (FSygnalySw): placement beside the track, on a parent signal or on a gantry; the
// body of each family (mast, bracket, lamp column, dwarf, route indicators, seven-dot indicator);
// then the indicator stripes, the slash indicator, the warning plate and the label.
#include <cstdint>

#include "planview/Semafory.h"

namespace lumo {

// The digits of a light signal's type code: U the body, T the family, C = 1 crossed out.
struct TTypSw {
  int U = 0, T = 0, C = 0;
  bool operator==(const TTypSw&) const = default;
};
TTypSw DekodujTypSw(uint8_t typ);

// The lamp field p1: NL the index of the last lamp of the main column (none drawn below 0), K the
// indicator code of the lamp layout's suffix.
struct TLampySw {
  int NL = 0, K = 0;
  bool operator==(const TLampySw&) const = default;
};
TLampySw DekodujLampySw(float p1);

// ---- The live state of a light signal, as the engine keeps it ----
// Lamp j (0..8): its shown colour code (-1 for a lamp the record does not hold) and whether it is
// drawn dark.
int KodLampySw(const TSygnalSw& s, int j);
bool CiemnaLampaSw(const TSygnalSw& s, int j);
int FazaSw(const TSygnalSw& s);
int Faza9Sw(const TSygnalSw& s);
int ZnakSw(const TSygnalSw& s);
// The colour lamp j shows at the clock `czas` (or the painting's): grey for a lamp beyond the
// record's nine.
TKolor KolorLampySw(double czas, const TSygnalSw& s, int j);
TKolor KolorLampySw(const TWidokPlanu& w, const TSygnalSw& s, int j);

// One signal's drawing state.
struct TRysSygnaluSw {
  TWidokPlanu& w;
  const TSygnalSw& s;
  int indeks;
  TMiejsce m;  // the foot and heading, moved onto the parent or the gantry where the type says
  TTypSw typ;
  TLampySw lampy;
};

// The indicators, the warning plate and the label of a signal whose body is drawn.
void WykonczSygnalSw(TRysSygnaluSw& r);

// Every light signal on layer `warstwa` near the view. A signal naming a gantry or a parent
// signal that does not exist is skipped.
void RysujSygnalySw(TWidokPlanu& w, const TSRK& srk, int warstwa);

}  // namespace lumo
