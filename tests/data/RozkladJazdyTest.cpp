// The built-in timetable against the built-in layout: a train handed over at a line's boundary, as
// a neighbouring station sends it (its own consist, its entry speed), reaches the station's home
// signal within the running time the timetable gives it from the neighbour to the station.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/TSRK.h"
#include "platform/Losowanie.h"
#include "platform/Pliki.h"
#include "platform/Zasoby.h"

namespace lumo {
namespace {

std::vector<std::string> Pola(const std::string& linia) {
  std::vector<std::string> p;
  size_t a = 0;
  for (size_t b; (b = linia.find(' ', a)) != std::string::npos; a = b + 1) p.push_back(linia.substr(a, b - a));
  p.push_back(linia.substr(a));
  return p;
}

int Minuty(const std::string& t) { return std::stoi(t.substr(0, 2)) * 60 + std::stoi(t.substr(3, 2)); }

// The boundary each neighbour's track meets (the neighbours' track slots).
int32_t Granica(const std::string& kod, const std::string& tor) {
  static const std::map<std::string, int32_t> granice = {
      {"tw1", 0}, {"tz2", 1}, {"tz1", 2}, {"wi1", 3}, {"wi2", 4}, {"tm1", 5}};
  auto it = granice.find(kod + tor);
  return it == granice.end() ? -1 : it->second;
}

TEST(RozkladJazdy, TrainsFromTheNeighboursReachTheHomeSignalWithinTheirRunningTime) {
  const auto utr = TZasobyKatalogu(LUMO_DATA_DIR).CzytajTekst("UTR");
  const auto rozklad = TZasobyKatalogu(LUMO_DATA_DIR).CzytajTekst("ROZKLAD");
  ASSERT_TRUE(utr && rozklad);

  // One train of each kind from each neighbour: the slowest case of its line.
  std::map<std::string, std::vector<std::string>> wzorce;
  for (const std::string& l : PodzielNaLinie(*rozklad)) {
    std::vector<std::string> p = Pola(l);
    if (p[5] == "0" || p[24] == "none" || p[31] == "none") continue;
    wzorce.emplace(p[24] + p[0] + p[29].substr(0, 2), p);
  }
  ASSERT_GE(wzorce.size(), 10u);

  for (const auto& [klucz, p] : wzorce) {
    UstalLosowanie(11);
    int64_t teraz = 0;
    TSRK srk([&teraz] { return teraz; });
    srk.WczytajUklad(PodzielNaLinie(*utr));
    srk.Tempo = 1.0f;
    const int32_t nt = Granica(p[24], p[0]);
    ASSERT_GE(nt, 0) << klucz;
    std::string sklad = p[15];
    for (char& c : sklad)
      if (c == '_') c = ' ';
    const int32_t n = srk.WprowadzSklad(p[10], sklad, p[16] == "none" ? "" : p[16], p[17], "", false,
                                        false, false, false, nt, std::stof(p[4]), 80.0f, -1.0f);
    ASSERT_GE(n, 0) << klucz;
    const int jazda = (Minuty(p[31]) - Minuty(p[3]) + 1440) % 1440;

    // Until the train stands before the home signal at stop, in simulated time.
    int64_t ms = 0;
    bool ruszyl = false;
    for (; ms < 30 * 60000; ms += 10) {
      teraz += 10;
      srk.Krok();
      const float v = srk.FSklady[n].Predkosc;
      if (v != 0.0f) ruszyl = true;
      if (ruszyl && v == 0.0f) break;
    }
    ASSERT_TRUE(ruszyl) << klucz;
    const double minuty = ms / 60000.0;
    EXPECT_LE(minuty, jazda) << klucz << " (" << p[10] << "): " << minuty << " min do semafora wjazdowego, "
                             << "rozkład daje " << jazda;
    // Not a timetable padded out of all proportion either.
    EXPECT_GE(minuty, jazda * 0.4) << klucz << " (" << p[10] << "): " << minuty << " min, rozkład " << jazda;
    ZwolnijLosowanie();
  }
}

}  // namespace
}  // namespace lumo
