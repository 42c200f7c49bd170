#pragma once
// The rows of the timetable sheet as plain data: what the sheet on the page "Rozkład jazdy" draws
// and the HTML export writes, one row per train shown on the sheet, in timetable order.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/Rozklad.h"

namespace lumo {

// The sheet's thirteen columns, left to right.
enum TKolumnaArkusza : int {
  kRodz, kNieparz, kParz, kZ, kOdjS, kPrz, kTor, kPost, kOdj, kPrzS, kDo, kRelacja, kUwagi,
  LiczbaKolumnArkusza
};

enum class TWyrownanie : uint8_t { Lewo, Srodek, Prawo };

// A column of the sheet: its caption, its left edge and width in pixels (a width of 0 with a
// right margin: the column reaches to the picture's width less that margin), how its cells are
// aligned, and its width in the HTML export (0: none).
struct TKolumnaOpis {
  const char* Naglowek;
  int32_t Lewa;        // from the left edge; negative: from the picture's right edge
  int32_t Szerokosc;   // negative: the picture's width less this many pixels
  TWyrownanie Wiersz;  // alignment of the train rows (the header is centred)
  int32_t SzerokoscHtml;
};

inline constexpr std::array<TKolumnaOpis, LiczbaKolumnArkusza> KolumnyArkusza = {{
    {"rodz.", 0, 59, TWyrownanie::Srodek, 50},
    {"nieparz.", 60, 59, TWyrownanie::Lewo, 55},
    {"parz.", 120, 59, TWyrownanie::Lewo, 55},
    {"z", 180, 39, TWyrownanie::Srodek, 35},
    {"odj.s.", 220, 49, TWyrownanie::Srodek, 40},
    {"prz.", 271, 49, TWyrownanie::Srodek, 40},
    {"tor", 321, 39, TWyrownanie::Srodek, 35},
    {"post.", 361, 39, TWyrownanie::Srodek, 35},
    {"odj.", 401, 49, TWyrownanie::Srodek, 40},
    {"prz.s.", 452, 49, TWyrownanie::Srodek, 40},
    {"do", 502, 39, TWyrownanie::Srodek, 35},
    {"relacja", 542, -682, TWyrownanie::Lewo, 0},
    {"uwagi", -139, 139, TWyrownanie::Lewo, 130},
}};

// The left edge and width of a column in a picture W pixels wide.
int32_t LewaKolumny(const TKolumnaOpis& k, int32_t W);
int32_t SzerokoscKolumny(const TKolumnaOpis& k, int32_t W);

struct TWierszArkusza {
  int32_t Kolor = 0;  // red in the low byte, then green, then blue; 0 black
  std::array<std::string, LiczbaKolumnArkusza> Komorki;
};

// "tf" -> "TF", "tz" -> "TZ", "sl" -> "Śl", "none" -> "" (the code taken in lower case); any
// other code as it stands.
std::string SkrotStacji(std::string_view kod);

// A train number that is an odd integer goes into "nieparz."; anything else counts as even.
bool NumerNieparzysty(std::string_view numer);

std::vector<TWierszArkusza> WierszeArkusza(const std::vector<TPociagRozkladu>& pociagi);

// The lines of one general remark of the sheet (its parts are separated by "\").
std::vector<std::string> LinieUwagi(std::string_view uwaga);

}  // namespace lumo
