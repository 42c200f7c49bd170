/*
 * Turns timetable trains into rows of cell texts and works out where the sheet's columns lie in a
 * picture of a given width. WierszeArkusza builds the rows, using the helpers for station codes
 * and for odd train numbers. No state is kept between calls.
 */
#include "app/core/ArkuszRozkladu.h"

#include "platform/Liczby.h"
#include "platform/Tekst.h"

namespace lumo {

int32_t LewaKolumny(const TKolumnaOpis& k, int32_t W) { return k.Lewa >= 0 ? k.Lewa : W + k.Lewa; }

int32_t SzerokoscKolumny(const TKolumnaOpis& k, int32_t W) {
  // In a picture 1000 wide, "relacja" (-682) gets 318 and fills 542 to 859, just short of "uwagi"
  // at 1000 - 139 = 861.
  return k.Szerokosc >= 0 ? k.Szerokosc : W + k.Szerokosc;
}

std::string SkrotStacji(std::string_view kod) {
  const std::string m = NaMale(kod);
  if (m == "tf") return "TF";
  if (m == "tz") return "TZ";
  if (m == "sl") return "Śl";
  if (m == "none") return "";
  return std::string(kod);
}

bool NumerNieparzysty(std::string_view numer) {
  if (!TekstJestCalkowita(numer)) return false;
  // Compared with 0, not 1, because the remainder of a negative odd number is -1.
  return TekstNaCalkowitaDef(numer, 0) % 2 != 0;
}

std::vector<TWierszArkusza> WierszeArkusza(const std::vector<TPociagRozkladu>& pociagi) {
  std::vector<TWierszArkusza> w;
  for (const TPociagRozkladu& p : pociagi) {
    if (!p.Arkusz) continue;
    TWierszArkusza r;
    r.Kolor = p.Kolor;
    auto& k = r.Komorki;
    k[kRodz] = p.KategoriaBezPrzewoznika;
    k[NumerNieparzysty(p.Numer) ? kNieparz : kParz] = p.Numer;
    k[kZ] = SkrotStacji(p.KodOd);
    k[kOdjS] = p.OdjazdS;
    k[kPrz] = p.Przyjazd;
    k[kTor] = p.Tor;
    k[kPost] = p.PostojPrzecinek;
    k[kOdj] = p.Odjazd;
    k[kPrzS] = p.PrzyjazdS;
    k[kDo] = SkrotStacji(p.KodDo);
    k[kRelacja] = p.Od + " - " + p.Do;
    k[kUwagi] = p.DniIUwagi;
    w.push_back(std::move(r));
  }
  return w;
}

std::vector<std::string> LinieUwagi(std::string_view uwaga) {
  std::vector<std::string> l;
  size_t p = 0;
  while (true) {
    size_t k = uwaga.find('\\', p);
    // An empty part still gives a line: "a\" yields "a" and "".
    l.emplace_back(uwaga.substr(p, k == std::string_view::npos ? std::string_view::npos : k - p));
    if (k == std::string_view::npos) break;
    p = k + 1;
  }
  return l;
}

}  // namespace lumo
