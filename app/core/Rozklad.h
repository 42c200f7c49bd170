#pragma once
// The timetable: one train per line of 47 blank-separated fields. The host reads it into an index
// of every line and the train records of the station's own timetable, and hands each neighbouring
// station the lines that carry its code. GUI-free; the timetable tab only shows what is read here.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

inline constexpr int LiczbaPolRozkladu = 47;
// The largest timetable file a user may give (the built-in one is some 80 kB).
inline constexpr uintmax_t NajwiekszyPlikRozkladu = uintmax_t{4} << 20;

// One entry per line of the text, in line order.
struct TIndeksRozkladu {
  std::string Numer;        // field 10
  std::string Postoje;      // field 16: the stopping-point values of the train
  std::string Oczekiwanie;  // field 17: its departure signals
  std::string NowyNumer;    // field 26 without its "-": the train that follows from this one
  std::string Pole27;       // field 27
  float Odjazd = -1;        // field 18 as a time of day, -1 when it is not one
  bool Blisko = false;      // the renumbering's near flag
  bool Widziany = false;    // the renumbering's seen flag
  bool Przyjezdza = false;  // a train record with an arrival carries this number
  bool Minus = false;       // field 26 began with "-": the train changes its number here
  int32_t Sklad = -1;       // the engine train followed by the renumbering
  int32_t Odliczanie = 0;   // the renumbering's countdown, ms
};

// One entry per line whose fields 38 and 39 are not both "0", in line order.
struct TPociagRozkladu {
  std::vector<uint8_t> Dni;  // 0 = Monday
  double CzasOdniesienia = 0;  // arrival (or departure) in days, past 1 when after midnight
  bool Rozpoczyna = false;     // field 31 is not a time: the train starts here
  bool Konczy = false;         // field 18 is not a time: the train ends here
  bool Zapis1 = false, Zapis2 = false;  // kept by the running records
  int32_t Kolor = 0;           // field 28: red in the low byte, then green, then blue
  std::string DniTekst;        // field 36
  std::string Kategoria;       // field 29
  std::string KategoriaBezPrzewoznika;
  std::string Przewoznik;
  std::string Numer;           // field 10
  std::string Nazwa;           // field 23
  std::string OdjazdS;         // field 30 "odj.s.": departure from the previous station
  std::string Przyjazd;        // field 31 "prz."
  std::string Tor;             // field 32 "tor"
  std::string PostojPrzecinek; // "post." as "2,30"
  std::string PostojDwukropek; // the same as "2:30"
  std::string Odjazd;          // field 18 "odj."
  std::string PrzyjazdS;       // field 33 "prz.s.": arrival at the next station
  std::string Od, Do;          // fields 34, 35: the route's first and last station
  std::string Uwagi;           // field 37
  std::string Ladunek;         // field 40
  std::string Uwagi2;          // field 41
  std::string Typ;             // field 42
  std::string RodzajRozkladu;  // field 43
  std::string DniIUwagi;       // the days and remark numbers of the sheet
  bool Arkusz = false;         // field 38: shown on the timetable sheet
  bool Lista = false;          // field 39: its running records are listed
  bool FlagaC = false;         // field 46
  uint8_t Rodzaj = 0;          // field 11
  uint8_t Procent = 0;         // field 5, the chance of running
  uint8_t Skrajnia = 0;        // field 44, the chance of "Przekroczona skrajnia"
  uint8_t TWR = 0;             // field 45, the chance of "TWR"
  std::string KodOd, KodDo;    // fields 24, 25
  // A record a state file kept as not in use: nothing else of it is kept, it never runs and is
  // never listed.
  bool WUzyciu = true;
};

// A line that cannot be read: its number counted from 1 and what is wrong with it.
struct TBladRozkladu {
  int32_t Linia = 0;
  std::string Opis;
};

struct TRozklad {
  std::vector<TIndeksRozkladu> Indeks;
  std::vector<TPociagRozkladu> Pociagi;
  // Each neighbouring station's lines, as RozkladyPosterunkow selects them.
  std::array<std::vector<std::string>, 4> LiniePosterunkow;
};

// Reads the whole text. On a bad line nothing is returned but the error: a caller that keeps the
// timetable it had never sees half of a new one.
struct TWynikRozkladu {
  std::optional<TRozklad> Rozklad;
  TBladRozkladu Blad;
};
TWynikRozkladu CzytajRozklad(const std::vector<std::string>& linie);

// A line split into its fields: runs of blanks separate as one, and a ' or " opens a stretch up to
// the same character in which blanks do not separate (the quotes themselves are not kept).
std::vector<std::string> PolaLinii(std::string_view linia);

// "none" is empty; every "_" is a blank.
std::string DekodujPole(std::string_view tekst);
// The carrier whose code first occurs in the category, tried in the table's order; its first
// occurrence is removed from the rest. No code: the whole category and an empty carrier.
void NazwaPrzewoznika(std::string_view kategoria, std::string& reszta, std::string& przewoznik);
// Every stretch from "{" up to the next "}" is removed, and every other "}".
std::string UsunNawiasy(std::string_view tekst);
// Hours and minutes "HH:MM" of a time in days.
std::string CzasNaTekst(double czas);
// The running days "1-5", "6,7" as day indices (0 = Monday); nothing when a day is not 1 .. 7.
std::optional<std::vector<uint8_t>> DniKursowania(std::string_view pole);
// The stop from the arrival to the departure (both in days) as "31" / "31:0", "2,30" / "2:30";
// both empty for a stop under a second.
void CzasPostoju(double przyjazd, double odjazd, std::string& przecinek, std::string& dwukropek);

// The neighbouring stations' codes in the order the host hands them their lines: Testowo
// Wschodnie, Testowo Zachodnie, Wilamowice, VEZUZU.
inline constexpr std::array<const char*, 4> KodyPosterunkow = {"tw", "tz", "wi", "tm"};
// The lines of one station of KodyPosterunkow: field 24 is its code (exactly) and field 5 is not
// 0, in line order.
std::vector<std::string> RozkladPosterunku(const std::vector<std::string>& linie, std::string_view kod);
// The same for every station of KodyPosterunkow, in that order.
std::array<std::vector<std::string>, 4> RozkladyPosterunkow(const std::vector<std::string>& linie);

// The remarks of the timetable sheet: numbered in order of first appearance and wrapped to the
// sheet's width, lines joined with "\". `Szerokosc` measures a text in pixels in the sheet's font.
struct TUwagiRozkladu {
  std::vector<std::string> Uwagi;
  int32_t SzerokoscTrasy = 0;  // the widest route text plus 696
  int32_t Wiersze = 1;         // rows of the sheet, the header included
  int32_t LinieUwag = 0;       // lines of all remarks
  int32_t Wysokosc = 0;        // the picture's height
};
TUwagiRozkladu PrzygotujUwagi(std::vector<TPociagRozkladu>& pociagi,
                              const std::function<int32_t(const std::string&)>& szerokosc);
// The same in two steps, so the measuring waits until the sheet is wanted: first the remarks are
// numbered (each sheet train's DniIUwagi given its number, the braces taken out of its texts) and
// the texts whose widths count are kept; then they are measured and wrapped.
struct TTekstyUwag {
  std::vector<std::string> Trasy;  // each sheet train's "Od - Do"
  std::vector<std::string> Uwagi;  // numbered, not yet wrapped
  int32_t Wiersze = 1;
};
TTekstyUwag NumerujUwagi(std::vector<TPociagRozkladu>& pociagi);
TUwagiRozkladu ZawinUwagi(const TTekstyUwag& teksty, const std::function<int32_t(const std::string&)>& szerokosc);

// The carriers: code and name, tried in this order (the two-letter codes first).
struct TPrzewoznik {
  const char* Kod;
  const char* Nazwa;
};
inline constexpr std::array<TPrzewoznik, 58> Przewoznicy = {{
    {"ap", "DB Schenker Rail Polska - pasażerskie"},
    {"bp", "DB Schenker Rail Rybnik - pasażerskie"},
    {"cp", "PKP CARGO - pasażerskie"},
    {"da", "DLA"},
    {"eo", "CTL Express"},
    {"ep", "CTL Reggio"},
    {"fp", "Freightliner PL"},
    {"kd", "Koleje Dolnośląskie S.A."},
    {"km", "Koleje Mazowieckie"},
    {"kw", "SKM w Warszawie"},
    {"pp", "Pol-Miedź Trans"},
    {"ct", "CEMET S.A."},
    {"dk", "DPNIK DOLKOM"},
    {"ee", "CTL Express"},
    {"ei", "GreenChip Cargo"},
    {"el", "CTL Logistics"},
    {"en", "Euronaft Trzebinia"},
    {"er", "CTL Reggio"},
    {"ex", "X-Train"},
    {"fr", "Freightliner PL"},
    {"hs", "Hagans Logistic"},
    {"il", "ITL Polska"},
    {"kl", "PUK KOLPREM"},
    {"ko", "PTK KOLTAR"},
    {"kr", "PCC Kolchem"},
    {"kt", "ORLEN KolTrans"},
    {"ma", "MAJKOLTRANS"},
    {"pi", "PNI"},
    {"pm", "PPM-T"},
    {"pr", "PRK w Krakowie S.A."},
    {"st", "STK S.A."},
    {"zd", "DOLKOM Sp. z o.o."},
    {"ze", "UN - PKP ENERGETYKA"},
    {"zn", "ZNI Stargard Szczeciński"},
    {"zz", "ZRK DOM Sp. z o.o. w Poznaniu"},
    {"i", "PKP INTERCITY"},
    {"r", "PKP P. Regionalne"},
    {"s", "PKP SKM w Trójmieście"},
    {"a", "DB Schenker Rail Polska - towarowe"},
    {"b", "DB Schenker Rail Rybnik - towarowe"},
    {"c", "PKP CARGO - towarowe"},
    {"d", "PTK HOLDING S.A."},
    {"e", "CTL Rail"},
    {"g", "PRKiInż. S.A."},
    {"h", "NZTK"},
    {"j", "Lotos Kolej"},
    {"k", "GATX Rail Poland"},
    {"m", "Rail Polska"},
    {"n", "DB Schenker Rail Coaltran"},
    {"o", "CTL Train"},
    {"p", "Pol-Miedź Trans"},
    {"t", "BOGDANKA S.A."},
    {"u", "ZIK Tarnik Olsza"},
    {"v", "DB Schenker Rail Spedkol"},
    {"w", "Kolej Bałtycka S.A."},
    {"x", "KP „Kotlarnia” S.A."},
    {"y", "Transoda"},
    {"z", "UN - PKP PLK"},
}};

}  // namespace lumo
