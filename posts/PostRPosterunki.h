#pragma once
// The four neighbouring posts of the built-in scenario, in the order the main procedure steps
// them, with the properties they are created with.
#include <array>
#include <string_view>

#include "posts/TPostR.h"

namespace lumo {

struct TOpisPosterunku {
  std::string_view Nazwa;      // the component's name
  std::string_view Tory;
  int32_t CzasPrzej;
  int32_t Pojemnosc;
  int32_t WyprzZPoz;
  std::string_view Kod;        // the timetable's station code of its lines
  std::string_view Kategoria;  // the event log's category of its lines
  std::string_view Tytul;      // the caption of its debug panel
};

inline constexpr std::array<TOpisPosterunku, 4> PosterunkiStacji = {{
    {"Wilamowice", "1,3,1,2,1;2,4,1,1,2", 15, 6, 2, "wi", "Wilamowice", "Wilamowice"},
    {"VEZUZU", "1,5,0,0,0", 10, 10, 2, "tm", "TM", "VEZUZU"},
    {"TestowoW", "1,0,-1,0,2", 5, 3, 2, "tw", "TW", "Testowo W."},
    {"TestowoZ", "1,2,0,1,4;2,1,0,2,4", 5, 5, 2, "tz", "TZ", "Testowo Z."},
}};

// Gives a post the properties of its description (PrOp, PrDod and the telephone permission
// switches keep their defaults).
inline void UstawPosterunek(TPostR& p, const TOpisPosterunku& o) {
  p.UstawTory(std::string(o.Tory));
  p.CzasPrzej = o.CzasPrzej;
  p.Pojemnosc = o.Pojemnosc;
  p.WyprzZPoz = o.WyprzZPoz;
}

}  // namespace lumo
