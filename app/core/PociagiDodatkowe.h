#pragma once
// Trains outside the timetable that the dispatcher calls in: light engines, a draisine, a catenary
// train arriving from a neighbour (and going back, if wanted), and an unplanned departure from the
// station. The dialogs' contents, their checks and the timetable trains they append, as plain data.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/core/Rozklad.h"

namespace lumo {

// A direction the dialogs offer: its caption, the neighbour's timetable code, the station named
// as the route's end, the neighbour's track the train leaves on towards the station, and the
// running time in minutes between the neighbour's hand-over and the station.
struct TKierunekDodatkowy {
  const char* Nazwa;
  const char* Kod;
  const char* Stacja;
  const char* TorPosterunku;
  int32_t Minuty;
};
// Every direction is a neighbour that runs trains from the timetable, so the train it names
// reaches a post that runs it.
inline constexpr std::array<TKierunekDodatkowy, 3> KierunkiDodatkowe = {{
    {"Testowo Wschodnie", "tw", "Testowo Wschodnie", "1", 7},
    {"Testowo Zachodnie", "tz", "Testowo Zachodnie", "1", 6},
    {"Wilamowice", "wi", "Wilamowice", "2", 7},
}};

// The four entries of "Narzędzia" that call a train in.
enum class TWpisDodatkowy : uint8_t { LokomotywaElektryczna, LokomotywaSpalinowa, Drezyna, PociagSieciowy };

struct TOpisWpisu {
  const char* Menu;
  std::vector<const char*> Rodzaje;  // one kind: fixed, the labels read it
  int32_t PierwszyNieparzysty, PierwszyParzysty;
  const char* Pojazd;  // the consist's vehicle ("%s" stands for the train number)
  int32_t Osie;
  int32_t Predkosc;    // km/h at which it enters the layout
};
const TOpisWpisu& OpisWpisu(TWpisDodatkowy w);

// The arrival dialog ("Przyjazd").
struct TDanePrzyjazdu {
  std::vector<std::string> Rodzaje;  // empty: the kind is fixed (Rodzaj)
  std::string Rodzaj, Numer, Godzina;
  int32_t Kierunek = 0;
  bool Zamkniety = false;
  std::string TorZamkniety = "1";
  bool Powrot = true;
  int32_t KierunekPowrotu = 0;
  std::string RodzajPowrotu, NumerPowrotu, GodzinaPowrotu;
};

// The departure dialog ("Odjazd").
struct TDaneOdjazdu {
  int32_t Kierunek = 0;
  std::string Rodzaj = "LMEc", Numer, Godzina, Stacja;
};

// The clock plus minutes, to the nearest half hour, as hours and minutes.
std::string ProponowanaGodzina(double czas, int32_t minuty);

// The day (0 Monday) of a time of day that is next reached from the clock: today when it is later
// than the clock's time of day, else tomorrow; wrapped into the week.
int32_t DzienNajblizszy(double czas, double godzina);

// A timetable train called in: arriving (starts elsewhere, ends here) or leaving (starts here).
TPociagRozkladu PociagPrzyjezdzajacy(const std::string& rodzaj, const std::string& numer, int32_t dzien,
                                     double godzina, const TKierunekDodatkowy& k);
TPociagRozkladu PociagOdjezdzajacy(const std::string& rodzaj, const std::string& numer, int32_t dzien,
                                   double godzina, const TKierunekDodatkowy& k, const std::string& stacja);
// The index entry of an arriving train.
TIndeksRozkladu IndeksPrzyjazdu(const std::string& numer);
// The timetable line by which the neighbour of the direction takes the arriving train up: handed
// over at the arrival less the running time, on that day.
std::string LiniaPosterunku(const TOpisWpisu& opis, const std::string& rodzaj, const std::string& numer,
                            int32_t dzien, double godzina, const TKierunekDodatkowy& k);
// The same line made again from the arriving train as the timetable keeps it (a state file
// carries the timetable, not the neighbours' lines): its entry told by its kind, which no two
// entries share; nothing for a train that was not called in as an arrival.
std::optional<std::string> LiniaPrzyjazdu(const TPociagRozkladu& p);

}  // namespace lumo
