// Each of the four neighbouring posts over a Monday of the built-in timetable, with the station's
// side played by the same double as the day of a timetable of its own.
#include <fstream>
#include <sstream>

#include "posts/StronaStacji.h"

namespace lumo {
namespace {

using namespace testy;

// The post's lines of the built-in timetable: trains it sends (field 5 not 0) from its own code
// (field 24).
std::vector<std::string> LiniePosterunku(std::string_view kod) {
  std::ifstream plik(std::string(LUMO_DATA_DIR) + "/ROZKLAD.txt");
  std::vector<std::string> w;
  for (std::string l; std::getline(plik, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    std::istringstream s(l);
    std::vector<std::string> p;
    for (std::string pole; s >> pole;) p.push_back(pole);
    if (p.size() > 24 && p[5] != "0" && p[24] == kod) w.push_back(l);
  }
  return w;
}

class PostRDobaRozkladu : public PostRTest, public ::testing::WithParamInterface<TDzien> {};

TEST_P(PostRDobaRozkladu, NoTrainOfTheBuiltInTimetableOfferedTwiceOrEarly) {
  const TDzien& dz = GetParam();
  const TOpisPosterunku& opis = Opis(dz.Post);
  TStronaStacji s(opis, dz.Bloki);

  const std::vector<std::string> linie = LiniePosterunku(opis.Kod);
  ASSERT_FALSE(linie.empty());
  std::map<std::string, int32_t> godziny;  // the minute of the day each train is due
  for (const std::string& l : linie) {
    std::istringstream p(l);
    std::string pole, godz, numer;
    for (int k = 0; k <= 10 && p >> pole; ++k) {
      if (k == 3) godz = pole;
      if (k == 10) numer = pole;
    }
    godziny[numer] = std::stoi(godz.substr(0, 2)) * 60 + std::stoi(godz.substr(3, 2));
  }
  s.t_.Post.WczytajRozklad(linie, "");
  ASSERT_EQ(s.t_.Post.FPociagi.size(), linie.size());
  s.Przebieg(1.0);  // day 1: Monday

  // A post whose trains all take the consist of a train from the station (which the double does
  // not send here) offers nothing; the others must offer some.
  const bool samodzielne = std::any_of(linie.begin(), linie.end(), [](const std::string& l) {
    std::istringstream p(l);
    std::string pole;
    for (int k = 0; k <= 12; ++k) p >> pole;
    return pole == "0";
  });
  if (samodzielne) EXPECT_FALSE(s.Wyjazdy.empty());
  // No train is offered twice, none the day's draw cancelled, none that is not the post's, and
  // none before its time with its drawn delay. Trains of the real timetable queue behind each
  // other on a track and the late freight runs past midnight, so the day may end with some still
  // waiting: lateness is not bounded here.
  for (const TWyjazdTestowy& w : s.Wyjazdy) {
    ASSERT_TRUE(godziny.count(w.Numer)) << w.Numer;
    EXPECT_EQ(std::count(s.Odwolane.begin(), s.Odwolane.end(), w.Numer), 0) << w.Numer;
    EXPECT_EQ(std::count_if(s.Wyjazdy.begin(), s.Wyjazdy.end(), [&](const TWyjazdTestowy& v) { return v.Numer == w.Numer; }), 1) << w.Numer;
    const double naCzas = (godziny[w.Numer] + s.Opoznienia[w.Numer]) * Minuta;
    EXPECT_GE(w.Czas, naCzas - Minuta) << w.Numer << " " << CzasDlugi(w.Czas);
  }
  EXPECT_LE(s.Wyjazdy.size(), s.Jada.size());
}

INSTANTIATE_TEST_SUITE_P(
    Posterunki, PostRDobaRozkladu,
    ::testing::ValuesIn(DniPosterunkow()),
    [](const auto& info) { return std::string(info.param.Post); });

}  // namespace
}  // namespace lumo
