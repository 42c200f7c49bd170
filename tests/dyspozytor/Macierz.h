#pragma once
// One run of the matrix: the station from a start, with a seed, for some simulated hours, worked
// by the scripted dispatcher, and what the observer found. Shared by the matrix's benchmark and
// the slice of it the tests run.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "Dzien.h"

namespace lumo {

struct TWynikPrzebiegu {
  std::string Start;
  uint32_t Ziarno = 0;
  int Pociagi = 0;                      // trains that reached a station track
  std::vector<std::string> Ustalenia;   // the observer's findings
  // The timetable's trains due in the run that did not run to it (from 10 minutes after a
  // midnight start, an hour and a half after any other, to an hour before the end), and the
  // lines whose trains sent and received disagree; before them, the run's autosaves that a
  // freshly started program refused.
  std::vector<std::string> Bledy;
  double MaxOpoznienie = 0;             // the greatest departure delay, minutes
  std::string Blad;                     // the start could not be made ("" it was)

  bool Dobry() const { return Blad.empty() && Ustalenia.empty() && Bledy.empty(); }
  // The observer's first finding, else the first timetable error ("" none).
  std::string Pierwsze() const;
  // start, seed, trains, findings, timetable errors, worst delay, first finding; tab-separated.
  std::string Wiersz() const;
};

// start: "1" .. "7" for 00:00 of that day (1 Monday), "d HH:MM" for that moment, or a start
// state "START1" .. "START4". Over its last 22 hours the run calls in twelve extra trains
// arriving past its end, and loads its latest autosave into a freshly started program every 4
// hours and at its end. `poKoncu` sees the run and its result before it is taken down.
TWynikPrzebiegu Przebieg(const std::string& dane, const std::filesystem::path& katalog, const std::string& start,
                         uint32_t ziarno, double godziny, const TPoziomyDnia& poziomy = {},
                         const std::function<void(TDzien&, const TWynikPrzebiegu&)>& poKoncu = {});

}  // namespace lumo
