// A slice of the matrix of runs (bench/app_macierz runs the whole of it): three starts with two
// seeds each, a few simulated hours from each, worked by the scripted dispatcher. Each must hold
// every check of the day's runs: no finding of the observer, every timetable train due in the
// run run to its timetable, the posts' counts agreeing line by line, and every autosave the run
// loads into a freshly started program, after the extra trains it called in, taken.
#include <gtest/gtest.h>
#include <unistd.h>

#include "dyspozytor/Macierz.h"

namespace lumo {
namespace {

struct TPrzypadek {
  const char* Start;
  uint32_t Ziarno;
  double Godziny;
};

void PrintTo(const TPrzypadek& p, std::ostream* o) { *o << p.Start << " / " << p.Ziarno; }

class Macierz : public ::testing::TestWithParam<TPrzypadek> {};

std::string Nazwa(const ::testing::TestParamInfo<TPrzypadek>& i) {
  std::string n = i.param.Start;
  for (char& c : n)
    if (c == ' ' || c == ':') c = '_';
  return n + "_" + std::to_string(i.param.Ziarno);
}

TEST_P(Macierz, RunHoldsEveryCheck) {
  const TPrzypadek& p = GetParam();
  std::string nazwa = p.Start;
  for (char& c : nazwa)
    if (c == ' ' || c == ':') c = '_';
  const auto katalog = std::filesystem::temp_directory_path() /
                       ("lumo_macierz_" + nazwa + "_" + std::to_string(p.Ziarno) + "_" + std::to_string(::getpid()));
  std::string raport;
  const TWynikPrzebiegu w =
      Przebieg(LUMO_DATA_DIR, katalog, p.Start, p.Ziarno, p.Godziny, {},
               [&raport](TDzien& d, const TWynikPrzebiegu& r) {
                 if (!r.Dobry()) raport = d.Raport();
               });
  ASSERT_TRUE(w.Blad.empty()) << w.Blad;
  std::string lista;
  for (const std::string& x : w.Ustalenia) lista += "! " + x + "\n";
  for (const std::string& x : w.Bledy) lista += "? " + x + "\n";
  EXPECT_TRUE(w.Dobry()) << w.Wiersz() << "\n" << lista << raport;
  // The hours saw traffic.
  EXPECT_GT(w.Pociagi, 5) << raport;
}

// Monday morning and evening and Saturday morning, from the start states: a run from any other
// moment than midnight misses the consists that its first trains were to be formed of.
INSTANTIATE_TEST_SUITE_P(Wycinek, Macierz,
                         ::testing::Values(TPrzypadek{"START1", 1, 4}, TPrzypadek{"START1", 2, 4},
                                           TPrzypadek{"START2", 1, 4}, TPrzypadek{"START2", 2, 4},
                                           TPrzypadek{"START3", 1, 4}, TPrzypadek{"START3", 2, 4}),
                         Nazwa);

// Runs that once jammed. Wednesday from midnight, seed 1: the coal train from Wilamowice for the
// siding asks for the line an hour early, and let in then it would stand on track 4 from before
// the time the timetable gives that track to the shunting engine bound for the siding. Tuesday
// from 02:00, seed 2: before noon the train from the branch and one leaving track 4 westwards
// wait at once for routes that want the same three pairs of points the other way round. Monday
// from the morning's start state, seed 2: at 13:34 the entry P into track 2a and the exit J6 from
// track 6 want two pairs of points each the other way round.
INSTANTIATE_TEST_SUITE_P(Zaciecia, Macierz,
                         ::testing::Values(TPrzypadek{"3", 1, 6}, TPrzypadek{"2 02:00", 2, 11},
                                           TPrzypadek{"START1", 2, 8.5}),
                         Nazwa);

}  // namespace
}  // namespace lumo
