// Fuzz target: a neighbouring station's block of the state file, read into a post built as
// "TestowoZ" with a small timetable and a state of its own. Checked as every state block is
// (fuzz/SprawdzStan.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/SprawdzStan.h"
#include "platform/Losowanie.h"
#include "posts/PostRPosterunki.h"
#include "posts/TPostR.h"

namespace {

using namespace lumo;

// The three trains of the post's timetable, in the timetable's format.
std::string Linia(const std::string& tory, const std::string& godz, const std::string& numer, const std::string& zSkladu) {
  std::string l = tory + " 0 1-7 " + godz + " 60 100 20 30 -3 10 " + numer + " 3 " + zSkladu + " 20 0 EP07_3xA none none none";
  for (int i = 19; i < 47; ++i) l += " none";
  return l;
}

void Zbuduj(TPostR& p) {
  UstawPosterunek(p, PosterunkiStacji[3]);  // TestowoZ: slot 0 unused, slots 1 and 2
  p.WczytajRozklad({Linia("1", "08:00", "23101", "none"), Linia("1,2", "08:30", "23103", "none"),
                    Linia("2", "09:10", "23105", "23104")},
                   "");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  UstalLosowanie(1);
  TPostR p;
  Zbuduj(p);
  p.UstawCzas(0.3);
  p.DodajPowtTel("12345", "rozkaz");
  p.DodajZdarzenie(3, 5000, "1");
  for (int k = 0; k < 30; ++k) p.Krok(0.3 + k / 86400.0);
  fuzz::SprawdzBlokStanu(p, Zbuduj, dane, rozmiar, [](TPostR& q) {
    for (int k = 30; k < 40; ++k) q.Krok(0.3 + k / 86400.0);
  });
  ZwolnijLosowanie();
  return 0;
}
