#pragma once
// The station's side of a simulated day at one neighbouring post, played by a small double that
// answers as the station's dispatcher and line block would: the block shows a section occupied
// while a train runs on it, a permission the post asks for is given once the line is clear (the
// dispatcher does not forget it), the trains the post sends run to the station and their arrival
// frees the section (or is phoned where no block shows it), and the station's own trains are
// phoned to the post, run the line and reach it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "posts/PostRTestowy.h"

namespace lumo::testy {

struct TWyjazdTestowy {
  std::string Numer;
  int32_t Slot;
  double Czas;
};

// What the post reported of a train's run: that it runs (or not), on which day of the week.
struct TKursTestowy {
  std::string Numer;
  int32_t Dzien;
  bool Jedzie;
  double Czas;
};

struct TPrzekazany {
  std::string Numer;
  int32_t Slot;
  double Czas;          // when the station wants to send it
  double Jazda = -1;    // minutes over the line to the post; below 0: the post's CzasPrzej
  double Wyslany = -1;  // when it was reported to the post
  bool Wyslano = false;
};

// A section occupied by one train, from its departure until the far end has taken it.
struct TZajecie {
  double Od, Do;
  std::string Numer;
};

class TStronaStacji {
 public:
  TStronaStacji(const TOpisPosterunku& opis, bool bloki) : t_(opis), opis_(opis) {
    TPostR& p = t_.Post;
    p.UstawCzas(0.0);
    if (bloki) {
      // The line block: the section shows occupied while a train runs on it.
      p.OnSprMO = [this](TPostR*, int32_t n) { return Wolny(n); };
      p.OnSprOP = [this](TPostR*, int32_t n) { return Wolny(n); };
      p.OnSprMW = [](TPostR*, int32_t) { return false; };
      p.OnSprMK = [](TPostR*, int32_t) { return true; };
      p.OnSprSZ = [this](TPostR*, int32_t n) { return !Wolny(n); };
      p.OnSprMP = [](TPostR*, int32_t) { return -1; };
    }
    p.OnKursowanie = [this](TPostR*, const std::string& n, int32_t d, bool k) {
      Kursy.push_back({n, d, k, teraz_});
      (k ? Jada : Odwolane).push_back(n);
    };
    p.OnOpoznienie = [this](TPostR*, const std::string& n, int32_t d, int32_t t) {
      Opoznienia[n] = t;
      OpoznieniaKursow[{n, d}] = t;
    };
    p.OnTelZPoz = [this](TPostR*, const std::string& n, const std::string&, bool) {
      prosby_.push_back({n, teraz_});
    };
    p.OnWyjazd = [this](TPostR*, int32_t nt, int32_t, const std::string& numer, const std::string&,
                        const std::string&, const std::string&, const std::string&, bool, bool, float) {
      Wyjazdy.push_back({numer, nt, teraz_});
      // The train runs over the section to the station and past the post's boundary detector.
      const auto j = CzasJazdy.find(numer);
      const double jazda = (j == CzasJazdy.end() ? opis_.CzasPrzej : j->second) * Minuta;
      Zajmij(nt, numer, teraz_ + jazda);
      Zaplanuj(teraz_ + 20 * Sekunda, [this, nt] { t_.Post.ZmianaEON(nt, false); });
      Zaplanuj(teraz_ + 40 * Sekunda, [this, nt] { t_.Post.ZmianaEON(nt, true); });
      // Where no block shows it, the dispatcher phones the train's arrival.
      if (t_.Post.FTorySzlaku[nt].TZP)
        Zaplanuj(teraz_ + jazda + 30 * Sekunda, [this, numer] { t_.Post.TelPrzyjazd(numer, false); });
    };
  }

  TPosterunekTestowy t_;
  std::vector<TWyjazdTestowy> Wyjazdy;
  std::vector<TKursTestowy> Kursy;
  std::vector<std::string> Jada, Odwolane;
  std::map<std::string, int32_t> Opoznienia;
  std::map<std::pair<std::string, int32_t>, int32_t> OpoznieniaKursow;  // by number and day
  std::vector<TPrzekazany> Przekazane;
  std::map<std::string, double> CzasJazdy;  // minutes from the post to the station, by number
  std::map<int32_t, std::vector<TZajecie>> Zajecia;  // by slot

  // One-second steps over (od, koniec], times in days from Monday 00:00 (negative: the week
  // before); the post sees the time of the week.
  void Przebieg(double od, double koniec) {
    t_.Post.UstawCzas(CzasTygodnia(od));
    const int64_t kroki = std::llround((koniec - od) * 86400);
    for (int64_t s = 1; s <= kroki; ++s) {
      teraz_ = od + static_cast<double>(s) * Sekunda;
      WykonajPlan();
      Pozwol();
      Przekaz();
      t_.Post.Krok(CzasTygodnia(teraz_));
    }
  }
  void Przebieg(double koniec) { Przebieg(0.0, koniec); }

  static double CzasTygodnia(double t) {
    const double w = std::fmod(t, 7.0);
    return w < 0 ? w + 7.0 : w;
  }

 private:
  struct TProsba {
    std::string Numer;
    double Czas;
  };

  const TOpisPosterunku& opis_;
  double teraz_ = 0;
  std::map<int32_t, double> zajety_;  // the section is occupied until
  std::multimap<double, std::function<void()>> plan_;
  std::vector<TProsba> prosby_;

  bool Wolny(int32_t n) const {
    auto z = zajety_.find(n);
    return z == zajety_.end() || z->second <= teraz_;
  }
  void Zajmij(int32_t n, const std::string& numer, double doKiedy) {
    auto [z, nowy] = zajety_.try_emplace(n, doKiedy);
    if (!nowy) z->second = std::max(z->second, doKiedy);
    Zajecia[n].push_back({teraz_, doKiedy, numer});
  }
  void Zaplanuj(double czas, std::function<void()> f) { plan_.emplace(czas, std::move(f)); }
  void WykonajPlan() {
    while (!plan_.empty() && plan_.begin()->first <= teraz_) {
      auto f = std::move(plan_.begin()->second);
      plan_.erase(plan_.begin());
      f();
    }
  }

  // The dispatcher gives a permission the post asked for, by telephone, once his line towards
  // the post is clear (a few seconds after the question at the earliest); a train no longer at
  // the post is forgotten.
  void Pozwol() {
    for (size_t k = prosby_.size(); k-- > 0;) {
      const TProsba pr = prosby_[k];
      TTor* tor = nullptr;
      TPoc* poc = nullptr;
      for (TTor& t : t_.Post.FTorySzlaku)
        for (TPoc& p : t.Pociagi)
          if (t.Uzyty && p.Numer == pr.Numer && !p.PoPolnocy) {
            tor = &t;
            poc = &p;
          }
      if (!poc || poc->Flagi[F1] || !poc->Flagi[F2]) {
        prosby_.erase(prosby_.begin() + static_cast<std::ptrdiff_t>(k));
        continue;
      }
      const int32_t slot = static_cast<int32_t>(tor - t_.Post.FTorySzlaku.data());
      if (teraz_ < pr.Czas + 10 * Sekunda || !Wolny(slot) || !tor->NrAI.empty() || !tor->NrNaSzlaku.empty() ||
          !tor->Zgloszone.empty() || !tor->NrUser.empty())
        continue;
      t_.Post.TelDPoz(pr.Numer, true);
    }
  }

  // Trains of the station go to the post once its track is free of its own traffic: the
  // departure phoned, the train approaching, reaching the post and passing its boundary detector.
  void Przekaz() {
    for (TPrzekazany& p : Przekazane) {
      if (p.Wyslano || p.Czas > teraz_) continue;
      TTor& t = t_.Post.FTorySzlaku[p.Slot];
      const bool swojRuch = std::any_of(t.Pociagi.begin(), t.Pociagi.end(),
                                        [](const TPoc& q) { return q.Flagi[F1] || q.Flagi[F2]; });
      if (t.Tryb != 0 || !t.NrUser.empty() || !t.Zgloszone.empty() || swojRuch || !Wolny(p.Slot)) continue;
      p.Wyslany = teraz_;
      p.Wyslano = true;
      const double jazda = (p.Jazda < 0 ? opis_.CzasPrzej : p.Jazda) * Minuta;
      t_.Post.TelOdjazd(p.Numer, t.Nazwa, false);
      // The section stays occupied until the post has taken the train in.
      Zajmij(p.Slot, p.Numer, teraz_ + jazda + 30 * Sekunda);
      const std::string nr = p.Numer;
      const int32_t n = p.Slot;
      Zaplanuj(teraz_ + std::max(jazda / 2, jazda - 2 * Minuta), [this, nr, n] { t_.Post.ZblizaniePociagu(nr, n); });
      Zaplanuj(teraz_ + jazda, [this, nr, n] {
        t_.Post.ZmianaEON(n, false);
        t_.Post.PrzyjazdPociagu(nr, n);
      });
      Zaplanuj(teraz_ + jazda + 20 * Sekunda, [this, n] { t_.Post.ZmianaEON(n, true); });
    }
  }
};

struct TDzien {
  const char* Post;
  bool Bloki;
  std::vector<std::string> Tory;  // timetable track names used in turn
  std::vector<int32_t> Sloty;     // slots the station's trains come on, in turn
};

inline const std::vector<TDzien>& DniPosterunkow() {
  static const std::vector<TDzien> dni = {TDzien{"Wilamowice", true, {"2", "1"}, {3, 4}},
                                          TDzien{"VEZUZU", false, {"1"}, {5}},
                                          TDzien{"TestowoW", true, {"1"}, {0}},
                                          TDzien{"TestowoZ", true, {"1", "2"}, {1, 2}}};
  return dni;
}

// The day's traffic: the post's timetable lines read, the station's trains planned. Answers the
// minute of the day each train of the timetable is due.
inline std::map<std::string, int32_t> PlanujDzien(const TDzien& dz, TStronaStacji& s, size_t& ileLinii) {
  // Towards the station: a train every even hour from 04:00 to 22:00, with delays and early
  // runs, one that runs only on some days' draw, and one that takes the consist of a train the
  // station sends at 13:00.
  std::vector<std::string> linie;
  std::map<std::string, int32_t> godziny;  // the time each train is due, minutes of the day
  for (int h = 4, i = 0; h <= 22; h += 2, ++i) {
    TLiniaRozkladu l;
    l.Tory = dz.Tory[i % dz.Tory.size()];
    l.Godz = (h < 10 ? "0" : "") + std::to_string(h) + ":00";
    l.Numer = std::to_string(40000 + h * 10);
    l.Kategoria = std::to_string(1 + i % 5);
    l.Wczesniej = "20";
    l.Pozniej = "50";
    l.Odchylka = "-3";
    l.Pole9 = "20";
    if (h == 10) l.Kurs = "50";
    linie.push_back(l.Tekst());
    godziny[l.Numer] = h * 60;
  }
  TLiniaRozkladu obieg;
  obieg.Tory = dz.Tory[0];
  obieg.Godz = "13:25";
  obieg.Numer = "50001";
  obieg.ZSkladu = "60013";
  obieg.Pole13 = "20";
  linie.push_back(obieg.Tekst());
  s.t_.Post.WczytajRozklad(linie, "");

  // From the station: a train every odd hour from 05:00 to 21:00.
  for (int h = 5, i = 0; h <= 21; h += 2, ++i)
    s.Przekazane.push_back({std::to_string(60000 + h), dz.Sloty[i % dz.Sloty.size()], h / 24.0});

  ileLinii = linie.size();
  return godziny;
}

}  // namespace lumo::testy
