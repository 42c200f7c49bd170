#pragma once
// The station's side of a simulated day at one neighbouring post, played by a small double: it
// answers the block queries from the trains it knows on each section, gives the permissions the
// post asks for, lets the trains the post sends run to the station, and hands the post trains of
// its own.
#include <algorithm>
#include <functional>
#include <map>

#include "posts/PostRTestowy.h"

namespace lumo::testy {

struct TWyjazdTestowy {
  std::string Numer;
  int32_t Slot;
  double Czas;
};

struct TPrzekazany {
  std::string Numer;
  int32_t Slot;
  double Czas;          // when the station wants to send it
  double Wyslany = -1;  // when it was reported to the post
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
      p.OnSprSZ = [this](TPostR*, int32_t n) { return zajety_[n] > teraz_; };
      p.OnSprMP = [](TPostR*, int32_t) { return -1; };
    }
    p.OnKursowanie = [this](TPostR*, const std::string& n, int32_t d, bool k) {
      (k ? Jada : Odwolane).push_back(n);
      if (d != 0) Odwolane.push_back("dzień " + std::to_string(d));
    };
    p.OnOpoznienie = [this](TPostR*, const std::string& n, int32_t, int32_t t) { Opoznienia[n] = t; };
    p.OnTelZPoz = [this](TPostR*, const std::string& n, const std::string&, bool) { DajPozwolenie(n); };
    p.OnWyjazd = [this](TPostR*, int32_t nt, int32_t, const std::string& numer, const std::string&,
                        const std::string&, const std::string&, const std::string&, bool, bool, float) {
      Wyjazdy.push_back({numer, nt, teraz_});
      // The train runs over the section to the station and past the post's boundary detector.
      zajety_[nt] = teraz_ + opis_.CzasPrzej * Minuta;
      Zaplanuj(teraz_ + 20 * Sekunda, [this, nt] { t_.Post.ZmianaEON(nt, false); });
      Zaplanuj(teraz_ + 40 * Sekunda, [this, nt] { t_.Post.ZmianaEON(nt, true); });
      // Where no block shows it, the dispatcher phones the train's arrival.
      if (t_.Post.FTorySzlaku[nt].TZP)
        Zaplanuj(teraz_ + opis_.CzasPrzej * Minuta, [this, nt, numer] {
          TTor& t = t_.Post.FTorySzlaku[nt];
          if (t.NrUser == numer) {
            t.NrUser.clear();
            t.CzasCoZ = 0;
          }
        });
    };
  }

  TPosterunekTestowy t_;
  std::vector<TWyjazdTestowy> Wyjazdy;
  std::vector<std::string> Jada, Odwolane;
  std::map<std::string, int32_t> Opoznienia;
  std::vector<TPrzekazany> Przekazane;

  void Przebieg(double koniec) {
    for (int64_t s = 1; s <= static_cast<int64_t>(koniec * 86400); ++s) {
      teraz_ = s * Sekunda;
      WykonajPlan();
      Przekaz();
      t_.Post.Krok(teraz_);
    }
  }

 private:
  const TOpisPosterunku& opis_;
  double teraz_ = 0;
  std::map<int32_t, double> zajety_;  // the section is occupied until
  std::multimap<double, std::function<void()>> plan_;

  bool Wolny(int32_t n) const {
    auto z = zajety_.find(n);
    return z == zajety_.end() || z->second <= teraz_;
  }
  void Zaplanuj(double czas, std::function<void()> f) { plan_.emplace(czas, std::move(f)); }
  void WykonajPlan() {
    while (!plan_.empty() && plan_.begin()->first <= teraz_) {
      auto f = std::move(plan_.begin()->second);
      plan_.erase(plan_.begin());
      f();
    }
  }

  // The dispatcher gives the permission when nothing stands in its way (what the telephone
  // input will do): the train asks for its exit.
  void DajPozwolenie(const std::string& numer) {
    for (TTor& t : t_.Post.FTorySzlaku)
      for (TPoc& p : t.Pociagi)
        if (t.Uzyty && p.Numer == numer && t.NrAI.empty() && t.NrNaSzlaku.empty() && t.Zgloszone.empty()) {
          p.Flagi[F1] = true;
          t.CzasMO = (Random(6) + 25) * 1000;
        }
  }

  // Trains of the station go to the post once its track is free of its own traffic.
  void Przekaz() {
    for (TPrzekazany& p : Przekazane) {
      if (p.Wyslany >= 0 || p.Czas > teraz_) continue;
      TTor& t = t_.Post.FTorySzlaku[p.Slot];
      const bool swojRuch = std::any_of(t.Pociagi.begin(), t.Pociagi.end(),
                                        [](const TPoc& q) { return q.Flagi[F1] || q.Flagi[F2]; });
      if (t.Tryb != 0 || !t.NrUser.empty() || !t.Zgloszone.empty() || swojRuch || !Wolny(p.Slot)) continue;
      p.Wyslany = teraz_;
      // The departure reported by telephone.
      t.Zgloszone.push_back(p.Numer);
      if (t.LodsZero) t_.Post.ZapowiedzPociagu(p.Numer, p.Slot, false);
      zajety_[p.Slot] = teraz_ + opis_.CzasPrzej * Minuta + 30 * Sekunda;
      const std::string nr = p.Numer;
      const int32_t n = p.Slot;
      Zaplanuj(teraz_ + (opis_.CzasPrzej - 2) * Minuta, [this, nr, n] { t_.Post.ZblizaniePociagu(nr, n); });
      Zaplanuj(teraz_ + opis_.CzasPrzej * Minuta, [this, nr, n] {
        t_.Post.ZmianaEON(n, false);
        t_.Post.PrzyjazdPociagu(nr, n);
      });
      Zaplanuj(teraz_ + opis_.CzasPrzej * Minuta + 20 * Sekunda, [this, n] { t_.Post.ZmianaEON(n, true); });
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
