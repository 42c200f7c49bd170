// The four built-in start states: each loads in start-state mode and the station, worked by the
// scripted dispatcher, runs on from it for a simulated hour with the day's checks. A start state
// that no longer loads (a block's format, the layout or the timetable changed) fails here: make
// them again with the tool (README, "Start states").
#include <gtest/gtest.h>
#include <unistd.h>

#include "dyspozytor/Dyspozytor.h"
#include "dyspozytor/Dzien.h"
#include "dyspozytor/Obserwator.h"
#include "engine/TSRK.h"
#include "platform/Czas.h"

namespace lumo {
namespace {

std::string Lista(const std::vector<std::string>& w) {
  std::string s;
  for (const std::string& x : w) s += x + "\n";
  return s;
}

struct TStan {
  const char* Nazwa;
  double Chwila;
};

void PrintTo(const TStan& s, std::ostream* o) { *o << s.Nazwa; }

class StanStartowy : public ::testing::TestWithParam<TStan> {};

TEST_P(StanStartowy, LoadsAndRunsAnHourSafely) {
  const TStan& st = GetParam();
  const auto katalog = std::filesystem::temp_directory_path() /
                       (std::string("lumo_stan_") + st.Nazwa + "_" + std::to_string(::getpid()));
  std::unique_ptr<TDzien> d;
  try {
    d = TDzien::ZeStanu(LUMO_DATA_DIR, katalog, 20240611, st.Nazwa);
  } catch (const std::exception& e) {
    FAIL() << st.Nazwa << " no longer loads; make the start states again (README, \"Start states\"): "
           << e.what();
  }
  TStacja& s = d->S();
  // Taken over at its moment.
  EXPECT_NEAR(s.SRK1->Czas(), st.Chwila, 0.5 / 86400);

  d->Uruchom(60);
  const TObserwator& o = d->Obserwator();
  EXPECT_FALSE(s.SRK1->PetlaZablokowana());
  // The day's safety checks; a train the simple dispatcher leaves standing is the dispatcher's
  // limit, not the state's.
  for (TNaruszenie r : {TNaruszenie::SygnalStoj, TNaruszenie::NagleHamowanie, TNaruszenie::PrzebiegPodPociagiem,
                        TNaruszenie::ZwrotnicaPodPociagiem, TNaruszenie::OtwartyPrzejazd,
                        TNaruszenie::Wykolejenie, TNaruszenie::Duplikat, TNaruszenie::BladWLogu,
                        TNaruszenie::PetlaZablokowana})
    EXPECT_TRUE(o.Naruszenia(r).empty()) << Lista(o.Naruszenia(r)) << d->Raport();
  // The traffic went on: trains reached the station's tracks or left them in the hour.
  int ruch = 0;
  for (const TPrzejazdPociagu& p : o.Przejazdy()) ruch += p.Wjechal >= 0 || p.Odjechal >= 0 || p.Opuscil >= 0;
  EXPECT_GT(ruch, 0) << d->Raport();
  for (size_t k = 0; k < 4; ++k) {
    EXPECT_EQ(o.WyslanePrzezPost[k], o.OdebraneOdPostu[k]) << "post " << k;
    EXPECT_EQ(o.WyslaneDoPostu[k], o.PrzyjetePrzezPost[k]) << "post " << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Wbudowane, StanStartowy,
                         ::testing::Values(TStan{"START1", KodujCzas(6, 0, 0)}, TStan{"START2", KodujCzas(18, 0, 0)},
                                           TStan{"START3", 5 + KodujCzas(6, 0, 0)},
                                           TStan{"START4", 5 + KodujCzas(18, 0, 0)}),
                         [](const auto& i) { return std::string(i.param.Nazwa); });

}  // namespace
}  // namespace lumo
