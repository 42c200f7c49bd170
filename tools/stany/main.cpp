// Makes the four start states of the built-in scenario: the station worked by the scripted
// dispatcher until the start-file creation mode saves it at Monday 06:00 or 18:00, or Saturday
// 06:00 or 18:00, each file written as START1.sav .. START4.sav. When the observer finds
// anything unsafe in a run, nothing is written.
//
//   lumo_gen_stany [folder of the data] [folder to write to]
//
// Both folders default to the source tree's data/.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/core/Autozapis.h"
#include "app/core/TStacja.h"
#include "dyspozytor/Dzien.h"
#include "dyspozytor/Obserwator.h"
#include "engine/TSRK.h"
#include "platform/Czas.h"

namespace fs = std::filesystem;
using namespace lumo;

namespace {

// The seed of the day's tests: the same run every time.
constexpr uint32_t Ziarno = 20240611;

// Each state comes from a run of its own that starts early enough for the station to fill with
// the traffic of that moment: Monday's two from Monday 00:00, Saturday's morning from Saturday
// 00:00, Saturday's evening from 14:00 (the scripted dispatcher leaves three trains of Saturday
// afternoon standing when it works the whole day, and a state taken over should not hold them).
struct TStanStartowy {
  const char* Plik;
  const char* Start;  // "d HH:MM", the settings' "Start"
  const char* Zapis;  // the settings' "Zapis": the moment saved
  double Chwila;      // the same moment, days of the week
};
const TStanStartowy Stany[] = {
    {"START1.sav", "1 00:00", "1 06:00", KodujCzas(6, 0, 0)},
    {"START2.sav", "1 00:00", "1 18:00", KodujCzas(18, 0, 0)},
    {"START3.sav", "6 00:00", "6 06:00", 5 + KodujCzas(6, 0, 0)},
    {"START4.sav", "6 14:00", "6 18:00", 5 + KodujCzas(18, 0, 0)},
};

std::vector<uint8_t> Czytaj(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(f), {});
}

}  // namespace

int main(int argc, char** argv) {
  const std::string dane = argc > 1 ? argv[1] : LUMO_DATA_DIR;
  const fs::path wyjscie = argc > 2 ? argv[2] : LUMO_DATA_DIR;
  const fs::path katalog = fs::temp_directory_path() / ("lumo_gen_stany_" + std::to_string(::getpid()));

  std::vector<std::vector<uint8_t>> pliki;
  bool bledy = false;
  for (const TStanStartowy& st : Stany) {
    // The start-file creation mode from start-up, with its own settings (no faults, no delays,
    // all extra traffic, no log).
    TDzien dzien(dane, katalog, Ziarno, st.Start, std::string("Zapis=") + st.Zapis);
    TStacja& s = dzien.S();
    while (s.CzasZapisuStartowego != -1.0 && !s.SRK1->PetlaZablokowana()) dzien.Tik();
    const fs::path zapis = katalog / NazwaPlikuStartowego(st.Chwila);
    if (s.SRK1->PetlaZablokowana() || !fs::is_regular_file(zapis)) {
      std::fprintf(stderr, "Nie zapisano stanu %s: pętla zablokowana.\n", st.Plik);
      for (const std::string& l : s.LinieLogu) std::fprintf(stderr, "%s\n", l.c_str());
      return 1;
    }
    std::fprintf(stderr, "%s: %s, od %s\n", st.Plik, zapis.filename().c_str(), st.Start);
    pliki.push_back(Czytaj(zapis));
    // Anything unsafe makes the states unfit to start from; a train the simple dispatcher left
    // standing is only noted, as the day's checks note it.
    const TObserwator& o = dzien.Obserwator();
    for (size_t i = 0; i < o.Naruszenia().size(); ++i) {
      const bool uwaga = o.RodzajeNaruszen()[i] == TNaruszenie::Utkniecie;
      bledy = bledy || !uwaga;
      std::fprintf(stderr, "  %s %s\n", uwaga ? "uwaga:" : "BŁĄD:", o.Naruszenia()[i].c_str());
    }
  }
  if (bledy) {
    std::fprintf(stderr, "Nie zapisano stanów startowych.\n");
    return 1;
  }
  for (size_t i = 0; i < pliki.size(); ++i) {
    std::ofstream f(wyjscie / Stany[i].Plik, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(pliki[i].data()), static_cast<std::streamsize>(pliki[i].size()));
    if (!f) {
      std::fprintf(stderr, "Nie można zapisać %s.\n", (wyjscie / Stany[i].Plik).c_str());
      return 1;
    }
    std::printf("%s: %zu bajtów\n", (wyjscie / Stany[i].Plik).c_str(), pliki[i].size());
  }
  return 0;
}
