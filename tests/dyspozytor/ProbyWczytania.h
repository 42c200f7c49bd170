#pragma once
// The load check: real saves changed field by field within what each field's reader accepts,
// each loaded into a freshly started program with its defaults and run for a simulated minute
// under the interlocking's safety monitor, with a light engine sent towards each signal that
// still shows proceed half a second after the load. A refused file is fine. Found:
//  - whatever the monitor finds (TUstalenieZaleznosci), from the first tick on: a load must leave
//    the station as a tick would, so the state it leaves is judged like any other;
//  - a train reaching a crossing's road while its barriers are not down (the keeper's), or its
//    road signals dark (the automatic one at km 69.708);
//  - a light signal whose lamps show what its command does not ask for (a proceed lamp, the white
//    light or the substitute signal's) while nothing of it counts down;
//  - a substitute signal still lit 91 s after the load, when the desk lights one for 90 s at most;
//  - a line block letting trains out at both its ends at once.
// Set aside, as the file's premise and not the program's doing: a file that at its load has a
// train on a crossing's road that is open, or running towards it too near to stop short of it,
// a failed barrier at the keeper's crossing (the monitor would see what the fault does, as in a
// running program it struck), or two trains' axles on top of each other. The whole case is then
// counted and not run.
//
// Every case follows from the seed and its number alone: its base, what is changed, how the
// light engines are placed and the program's random generator.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "MapaStanu.h"
#include "MonitorZaleznosci.h"

namespace lumo {

// A real save the cases are made from.
struct TBazaProby {
  std::string Nazwa;
  std::vector<uint8_t> Plik;
};

// The saves made here, each by the program as it runs (the scripted dispatcher, the desk pressed
// as the mouse would, the keeper told by telephone):
//   "start"      the first start state loaded and saved;
//   "rano"       Monday from 05:40, 20 minutes of the scripted day;
//   "przejazd"   the entry W from Wilamowice cleared over the closed crossing;
//   "sz"         the substitute signal of the exit G lit;
//   "odwolanie"  the entry W cancelled and released by hand under a light engine too near to stop;
//   "tydzien"    a week of the scripted day from Monday 00:00 (only when `tydzien`).
// `katalog` is a folder of the runs' own.
std::vector<TBazaProby> BazyProb(const std::string& dane, const std::filesystem::path& katalog, bool tydzien);

// The findings beyond the monitor's, numbered after its kinds.
enum class TUstalenieProby : int8_t {
  OtwartyPrzejazd = LiczbaRodzajowUstalen,  // a train on a crossing's road while it is open
  LampyWbrewPoleceniu,                       // lamps showing what the command does not ask for
  SzPonadCzas,                               // a substitute signal lit past the desk's 90 s
  BlokadaObaKonce,                           // a line block lets trains out at both its ends
};
inline constexpr int LiczbaRodzajowProby = LiczbaRodzajowUstalen + 4;
// Short names of the kinds, for counters and report lines.
extern const std::array<const char*, LiczbaRodzajowProby> NazwyRodzajowProby;

struct TPrzypadekProby {
  uint64_t Numer = 0;
  int Baza = -1;
  std::string Opis;  // what was changed: the stretch, the field's name, old -> new
  std::vector<std::string> Grupy;  // the groups of the fields changed
  std::vector<uint8_t> Plik;
};

struct TWynikProby {
  enum class TStan : int8_t { Odrzucony, Odlozony, Przyjety };
  TStan Stan = TStan::Przyjety;
  std::string Powod;  // the reader's report, or the premise set aside
  int Lokomotywy = 0;  // light engines sent
  std::vector<int> Rodzaje;
  std::vector<std::string> Ustalenia;
};

class TStacja;

// The watch the check keeps over a run beside the monitor: trains on the crossings' roads while
// they are open, the signals' lamps against their commands and the line blocks' two ends.
class TStrazProby {
 public:
  explicit TStrazProby(const TStacja& s);
  ~TStrazProby();
  // After every tick of the host, `dt` simulated ms after the last; what it finds goes to `w`.
  void Krok(double dt, TWynikProby& w);

 private:
  struct TStan;
  const TStacja& s_;
  std::unique_ptr<TStan> st_;
};

class TProbyWczytania {
 public:
  // The bases' maps are made here, each by loading it into a freshly started program and
  // writing it back with the map: that save (its log has the load's line more) is the base the
  // cases change.
  TProbyWczytania(std::string dane, std::vector<TBazaProby> bazy, std::filesystem::path katalog);
  ~TProbyWczytania();

  // Fields whose group key holds any of these texts are never changed.
  void Pomin(std::vector<std::string> wzorce);

  // The case of that number from the seed.
  TPrzypadekProby Przypadek(uint32_t ziarno, uint64_t numer) const;
  // Loads the case into a freshly started program and runs it.
  TWynikProby Sprawdz(const TPrzypadekProby& p, uint32_t ziarno) const;

  const std::vector<TBazaProby>& Bazy() const { return bazy_; }
  const TMapaStanu& Mapa(int baza) const { return mapy_[static_cast<size_t>(baza)]; }
  // The groups of changeable fields found over every base.
  size_t LiczbaGrup() const;

 private:
  struct TGrupa;
  struct TIndeksy;
  struct TPolozenie {
    int Baza, Pole;
  };
  void Zmien(std::mt19937_64& los, TPrzypadekProby& p) const;
  bool ZmienPole(std::mt19937_64& los, TPrzypadekProby& p, int pole, std::vector<uint8_t>& plik) const;
  bool ZmienRekord(std::mt19937_64& los, TPrzypadekProby& p, std::vector<uint8_t>& plik) const;
  bool ZmienListe(std::mt19937_64& los, TPrzypadekProby& p, std::vector<uint8_t>& plik) const;

  std::string dane_;
  std::vector<TBazaProby> bazy_;
  std::vector<TMapaStanu> mapy_;
  std::filesystem::path katalog_;
  std::vector<std::string> pomin_;
  std::vector<TGrupa> grupy_;
  std::unique_ptr<TIndeksy> ix_;
};

}  // namespace lumo
