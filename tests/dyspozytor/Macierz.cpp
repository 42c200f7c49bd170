#include "Macierz.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "Obserwator.h"
#include "app/core/Rozklad.h"

namespace lumo {

std::string TWynikPrzebiegu::Pierwsze() const {
  if (!Blad.empty()) return Blad;
  if (!Ustalenia.empty()) return Ustalenia.front();
  if (!Bledy.empty()) return "? " + Bledy.front();
  return "";
}

std::string TWynikPrzebiegu::Wiersz() const {
  if (!Blad.empty()) return fmt::format("{}\t{}\t-\t-\t-\t-\t{}", Start, Ziarno, Blad);
  return fmt::format("{}\t{}\t{}\t{}\t{}\t{:.1f}\t{}", Start, Ziarno, Pociagi, Ustalenia.size(), Bledy.size(),
                     MaxOpoznienie, Pierwsze());
}

TWynikPrzebiegu Przebieg(const std::string& dane, const std::filesystem::path& katalog, const std::string& start,
                         uint32_t ziarno, double godziny, const TPoziomyDnia& poziomy,
                         const std::function<void(TDzien&, const TWynikPrzebiegu&)>& poKoncu) {
  TWynikPrzebiegu w;
  w.Start = start;
  w.Ziarno = ziarno;
  const bool stan = start.rfind("START", 0) == 0;
  std::unique_ptr<TDzien> d;
  try {
    if (stan)
      d = TDzien::ZeStanu(dane, katalog, ziarno, start, poziomy);
    else
      d = std::make_unique<TDzien>(dane, katalog, ziarno, start.find(' ') == std::string::npos ? start + " 00:00" : start,
                                   "", poziomy);
  } catch (const std::exception& e) {
    w.Blad = std::string("nie wczytano: ") + e.what();
    return w;
  }
  const TObserwator& o = d->Obserwator();
  const double poczatek = o.Teraz();
  d->Uruchom(godziny * 60);
  const double koniec = poczatek + d->Minuty();
  // A midnight start sees every train of its day from the posts; any other moment finds trains
  // already on their way, which the posts took up before it.
  const bool polnoc = std::fmod(poczatek, 1440.0) < 1e-6;
  w.Bledy = o.SprawdzRozklad(poczatek + (polnoc ? 10 : 90), koniec - 60);
  for (size_t k = 0; k < KodyPosterunkow.size(); ++k) {
    if (o.WyslanePrzezPost[k] != o.OdebraneOdPostu[k])
      w.Bledy.push_back(fmt::format("{}: wysłanych {}, odebranych {}", KodyPosterunkow[k], o.WyslanePrzezPost[k],
                                    o.OdebraneOdPostu[k]));
    if (o.WyslaneDoPostu[k] != o.PrzyjetePrzezPost[k])
      w.Bledy.push_back(fmt::format("do {}: oddanych {}, przyjętych {}", KodyPosterunkow[k], o.WyslaneDoPostu[k],
                                    o.PrzyjetePrzezPost[k]));
  }
  w.Ustalenia = o.Naruszenia();
  for (const TPrzejazdPociagu& p : o.Przejazdy()) {
    if (p.Wjechal < 0) continue;
    ++w.Pociagi;
    const TPociagRozkladu* r = o.Rozkladowy(p.NowyNumer.empty() ? p.Numer : p.NowyNumer);
    if (!r) r = o.Rozkladowy(p.Numer);
    if (!r || p.Odjechal < 0) continue;
    const double plan = TObserwator::MinutyOdjazdu(*r, p.Odjechal);
    if (plan >= 0) w.MaxOpoznienie = std::max(w.MaxOpoznienie, p.Odjechal - plan);
  }
  if (poKoncu) poKoncu(*d, w);
  return w;
}

}  // namespace lumo
