// The track layout text. Whatever the lines hold, reading ends, every line it cannot take is
// refused with a log line, and reading the same text twice gives the same log; a train put on
// the first track and re-railed there is placed and removed again, leaving no train behind.
#include <cmath>
#include <string>
#include <vector>

#include "engine/TSRK.h"
#include "fuzz/Sprawdz.h"
#include "platform/Pliki.h"

using namespace lumo;

namespace {

std::vector<std::string> Czytaj(TSRK& srk, const std::vector<std::string>& linie) {
  std::vector<std::string> log;
  srk.OnLog = [&log](TSRK*, const std::string& m) { log.push_back(m); };
  srk.WczytajUklad(linie);
  srk.OnLog = nullptr;
  return log;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  const std::vector<std::string> linie =
      PodzielNaLinie(std::string(reinterpret_cast<const char*>(dane), rozmiar));
  TSRK srk{[] { return int64_t{0}; }};
  const std::vector<std::string> log = Czytaj(srk, linie);
  for (const std::string& l : log) LUMO_SPRAWDZ(!l.empty());
  // A second reading starts from empty tables: the same text, the same complaints.
  LUMO_SPRAWDZ(Czytaj(srk, linie) == log);

  const float dl = srk.DlugoscToru(0);
  LUMO_SPRAWDZ(std::isfinite(dl) && dl >= 0.0f);
  const int32_t n = srk.DodajSklad("F", "Lok,4,1,Wagon,2,0", "", "", 0, dl / 2, false, false,
                                   false, 0.0f, 0.0f, -1);
  LUMO_SPRAWDZ(n == -1 || n == 0);
  if (n == 0) {
    srk.WkolejSklad(n);
    float x = 0, y = 0;
    srk.PozycjaSkladu(x, y, n, 4);
    srk.UsunSklad(n);
  }
  LUMO_SPRAWDZ(srk.LiczbaSkladow() == 0);
  return 0;
}
