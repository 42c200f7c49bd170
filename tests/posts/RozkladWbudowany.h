#pragma once
// The built-in timetable as the neighbouring posts meet it: the lines a post reads (its code in
// field 24) and the station's trains that run towards it (its code in field 25), planned on the
// station's double.
#include <fstream>
#include <set>
#include <sstream>

#include "posts/StronaStacji.h"

namespace lumo::testy {

using TPola = std::vector<std::string>;

inline std::vector<TPola> RozkladWbudowany() {
  std::ifstream plik(std::string(LUMO_DATA_DIR) + "/ROZKLAD.txt");
  std::vector<TPola> w;
  for (std::string l; std::getline(plik, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    std::istringstream s(l);
    TPola p;
    for (std::string pole; s >> pole;) p.push_back(pole);
    if (p.size() == 47) w.push_back(std::move(p));
  }
  return w;
}

inline std::string Linia(const TPola& p) {
  std::string l;
  for (const std::string& pole : p) l += (l.empty() ? "" : " ") + pole;
  return l;
}

// Minutes of the day of "HH:MM"; -1 for anything else.
inline int32_t Minuty(const std::string& g) {
  if (g.size() != 5 || g[2] != ':') return -1;
  return std::stoi(g.substr(0, 2)) * 60 + std::stoi(g.substr(3, 2));
}

inline int32_t Roznica(int32_t od, int32_t doo) { return (doo - od + 1440) % 1440; }

// The running days of a line, 1 Monday .. 7 Sunday.
inline std::set<int32_t> Dni(const std::string& pole) {
  std::set<int32_t> d;
  std::istringstream s(pole);
  for (std::string czesc; std::getline(s, czesc, ',');) {
    if (czesc.size() == 3 && czesc[1] == '-')
      for (int32_t k = czesc[0] - '0'; k <= czesc[2] - '0'; ++k) d.insert(k);
    else if (czesc.size() == 1)
      d.insert(czesc[0] - '0');
  }
  return d;
}

// The day of the run (0 Monday) as days from Monday 00:00 of the simulated week.
inline double DzienBiegu(int32_t d) { return d >= 6 ? d - 7.0 : d; }

// The running lines of the post's own trains.
inline std::vector<TPola> PociagiPosterunku(const TOpisPosterunku& opis) {
  std::vector<TPola> w;
  for (const TPola& p : RozkladWbudowany())
    if (p[5] != "0" && p[24] == opis.Kod) w.push_back(p);
  return w;
}

// The station's trains towards the post leaving after od and reaching the post before doKiedy:
// from their departure here (a train starting here: its time) to their arrival there. They come
// on the post's track towards the station (the first used one, or the first one the post
// receives trains on).
inline void PlanujPrzekazane(TStronaStacji& s, const TOpisPosterunku& opis, double od, double doKiedy) {
  const TPostR& post = s.t_.Post;
  int32_t slot = -1;
  for (size_t k = 0; k < post.FTorySzlaku.size(); ++k)
    if (post.FTorySzlaku[k].Uzyty && (slot < 0 || post.FTorySzlaku[k].Kn)) slot = static_cast<int32_t>(k);
  for (const TPola& p : RozkladWbudowany()) {
    if (p[5] == "0" || p[25] != opis.Kod) continue;
    const int32_t odjazd = Minuty(p[3]) + Roznica(Minuty(p[3]), Minuty(p[18]));
    const double jazda = Roznica(Minuty(p[18]), Minuty(p[33]));
    for (int32_t d : Dni(p[2])) {
      const double czas = DzienBiegu(d - 1) + odjazd / 1440.0;
      if (czas > od && czas + jazda * Minuta < doKiedy) s.Przekazane.push_back({p[10], slot, czas, jazda});
    }
  }
}

}  // namespace lumo::testy
