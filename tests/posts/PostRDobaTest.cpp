// Each of the four neighbouring posts over a simulated day of its own timetable, with the
// station's side played by a small double.
#include "posts/StronaStacji.h"

namespace lumo {
namespace {

using namespace testy;

class PostRDoba : public PostRTest, public ::testing::WithParamInterface<TDzien> {};

TEST_P(PostRDoba, EveryTrainOfferedOnceAndEveryHandedTrainTaken) {
  const TDzien& dz = GetParam();
  const TOpisPosterunku& opis = Opis(dz.Post);
  TStronaStacji s(opis, dz.Bloki);

  size_t ileLinii = 0;
  std::map<std::string, int32_t> godziny = PlanujDzien(dz, s, ileLinii);
  ASSERT_EQ(s.t_.Post.FPociagi.size(), ileLinii);
  s.Przebieg(1.0);

  // Every train that ran left once, at its time with its drawn delay, on one of its tracks.
  EXPECT_EQ(s.Jada.size() + s.Odwolane.size(), ileLinii);
  EXPECT_EQ(s.Wyjazdy.size(), s.Jada.size());
  for (const std::string& n : s.Odwolane) EXPECT_EQ(n, "40100");
  for (const TKursTestowy& k : s.Kursy) EXPECT_EQ(k.Dzien, 0) << k.Numer;  // Monday
  for (const std::string& n : s.Jada) {
    const auto ile = std::count_if(s.Wyjazdy.begin(), s.Wyjazdy.end(), [&](const TWyjazdTestowy& w) { return w.Numer == n; });
    EXPECT_EQ(ile, 1) << n;
  }
  for (const TWyjazdTestowy& w : s.Wyjazdy) {
    if (w.Numer == "50001") continue;
    ASSERT_TRUE(godziny.count(w.Numer)) << w.Numer;
    const double naCzas = (godziny[w.Numer] + s.Opoznienia[w.Numer]) * Minuta;
    EXPECT_GE(w.Czas, naCzas - Minuta) << w.Numer << " " << CzasDlugi(w.Czas);
    EXPECT_LE(w.Czas, naCzas + 3 * Minuta) << w.Numer << " " << CzasDlugi(w.Czas);
  }
  // The turnaround train leaves after its consist has come in and turned round.
  const auto przyjazdObiegu = std::find_if(s.Przekazane.begin(), s.Przekazane.end(),
                                           [](const TPrzekazany& p) { return p.Numer == "60013"; });
  const auto odjazdObiegu = std::find_if(s.Wyjazdy.begin(), s.Wyjazdy.end(),
                                         [](const TWyjazdTestowy& w) { return w.Numer == "50001"; });
  ASSERT_NE(odjazdObiegu, s.Wyjazdy.end());
  EXPECT_GE(odjazdObiegu->Czas, przyjazdObiegu->Wyslany + (opis.CzasPrzej + 20 - 1) * Minuta);
  EXPECT_EQ(s.t_.Ile("Przejście składu 60013 na 50001"), 1);

  // Every train the station sent was taken in, once.
  for (const TPrzekazany& p : s.Przekazane) {
    EXPECT_GE(p.Wyslany, 0) << p.Numer;
    EXPECT_EQ(s.t_.Ile("Przyjęto " + p.Numer), 1) << p.Numer;
  }
  // Nothing is left behind at the post.
  EXPECT_TRUE(s.t_.Post.FOczekujace.empty());
  EXPECT_TRUE(s.t_.Post.FPrzyjete.empty());
  for (const TTor& t : s.t_.Post.FTorySzlaku) {
    EXPECT_TRUE(t.Pociagi.empty());
    EXPECT_TRUE(t.Zgloszone.empty());
    EXPECT_TRUE(t.NrAI.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Posterunki, PostRDoba,
    ::testing::ValuesIn(DniPosterunkow()),
    [](const auto& info) { return std::string(info.param.Post); });

}  // namespace
}  // namespace lumo
