#include "Macierz.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "Obserwator.h"
#include "app/core/Autozapis.h"
#include "app/core/Rozklad.h"
#include "engine/TSRK.h"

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

namespace {

constexpr int IleDodatkowych = 12;         // every entry from every direction
constexpr double DodatkoweOd = 22 * 60;    // called in over the run's last minutes
constexpr double WczytanieCo = 4 * 60;     // a load of the latest autosave every so many minutes

// Runs the station for `minut` simulated minutes as TDzien::Uruchom does, calling in the extra
// trains and loading the run's latest autosave into a freshly started program every few hours and
// at the end. The extra trains arrive an hour past the run's end: that time of day is reached
// next within a day of every call-in over the run's last 22 hours, so the neighbours carry them
// through every save after and the dispatcher never meets them. What each refused load reported.
std::vector<std::string> Uruchom(TDzien& d, const std::string& dane, double minut) {
  TStacja& s = d.S();
  const std::string godzina = CzasNaTekst(std::fmod(s.SRK1->Czas() + (minut + 60) / 1440.0, 1.0));
  const double od = std::max(0.0, minut - DodatkoweOd);
  const double co = (minut - 60 - od) / IleDodatkowych;
  std::vector<std::string> odrzucone;
  int wezwanych = 0;
  std::string autozapis, wczytany;
  double nastepneWczytanie = WczytanieCo;
  const auto wczytaj = [&] {
    if (autozapis.empty() || autozapis == wczytany) return;
    wczytany = autozapis;
    s.DokonczZapis();
    const std::string blad = WczytajWNowym(dane, d.Katalog() / "nowy", (d.Katalog() / "autozapis" / autozapis).string());
    if (!blad.empty())
      odrzucone.push_back(fmt::format("autozapis {} odrzucony przez nowo uruchomiony program: {}", autozapis, blad));
  };
  while (d.Minuty() < minut && !s.SRK1->PetlaZablokowana()) {
    if (wezwanych < IleDodatkowych && co > 0 && d.Minuty() >= od + co * wezwanych) {
      if (!WezwijDodatkowy(s, wezwanych, godzina))
        odrzucone.push_back(fmt::format("pociąg dodatkowy {} nie wezwany", wezwanych));
      ++wezwanych;
    }
    const int32_t minuta = s.MinutaAutozapisu;
    d.Tik();
    if (s.MinutaAutozapisu != minuta) autozapis = NazwaAutozapisu(s.SRK1->Czas());
    if (d.Minuty() >= nastepneWczytanie) {
      nastepneWczytanie += WczytanieCo;
      wczytaj();
    }
  }
  wczytaj();
  return odrzucone;
}

}  // namespace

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
  const std::vector<std::string> odrzucone = Uruchom(*d, dane, godziny * 60);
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
  // A refused autosave first: the line's first finding names it unless the observer found more.
  w.Bledy.insert(w.Bledy.begin(), odrzucone.begin(), odrzucone.end());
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
