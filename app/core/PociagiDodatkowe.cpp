/*
 * Builds the data of trains called in by hand: a proposed time and day, the timetable train, and
 * the text line for the neighbouring post. Times are fractions of a day and days count from 0,
 * except in texts, where they count from 1. LiniaPosterunku composes the line from the entry,
 * kind, number, day, time and direction; LiniaPrzyjazdu recovers those from a stored train and
 * calls it again.
 */
#include "app/core/PociagiDodatkowe.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/Czas.h"
#include "platform/Liczby.h"

namespace lumo {

namespace {

constexpr const char* StacjaWlasna = "Davorov Evuzadove";
// Seven minutes, for example, are 7/1440 of a day.
constexpr double Minuta = 1.0 / 1440.0;
// What the timetable sheet says of a train called in.
constexpr const char* TypDodatkowego = "Pociąg dodatkowy";
// Together with the type text above, this is how LiniaPrzyjazdu recognises a train called in;
// trains stored with another wording would not match.
constexpr const char* RodzajDodatkowego = "Indywidualny";

// The rows follow the order of TWpisDodatkowy, whose value OpisWpisu uses as the index. Each kind
// may stand in one row only, since LiniaPrzyjazdu takes the first row that has it.
const TOpisWpisu Wpisy[4] = {
    {"Przyślij lokomotywę elektryczną...", {"LPEc", "LTEc"}, 993011, 993012, "EU07-%s[vm=80]", 4, 60},
    {"Przyślij lokomotywę spalinową...", {"LMSc", "LPSc", "LTSc"}, 993011, 993012, "SM42-%s[vm=70]", 4, 60},
    {"Przyślij drezynę...", {"ZXSz"}, 602511, 602512, "WM15-%s[vm=60]", 2, 40},
    {"Przyślij pociąg sieciowy...", {"ZXSze"}, 602511, 602512, "WM15S-%s[vm=60]", 2, 40},
};

// A time of day in [0, 1) from any moment.
double PoraDnia(double t) { return t - std::floor(t); }

// Blanks as "_", empty as "none": a text as a timetable field.
std::string Pole(const std::string& s) {
  // LiniaPosterunku parts its fields by single blanks, so an empty text or one with blanks would
  // shift the fields after it.
  if (s.empty()) return "none";
  std::string w = s;
  for (char& c : w)
    if (c == ' ') c = '_';
  return w;
}

// Fills what arrivals and departures share; the callers add the direction, times and route ends.
// Day 0 is kept as 0 in Dni but written as "(1)".
TPociagRozkladu Wspolne(const std::string& rodzaj, const std::string& numer, int32_t dzien) {
  TPociagRozkladu p;
  p.Dni = {static_cast<uint8_t>(dzien)};
  p.Rodzaj = 'd';
  p.Arkusz = false;
  p.Lista = true;
  p.Procent = 100;
  p.Kolor = 0;
  p.Kategoria = rodzaj;
  NazwaPrzewoznika(rodzaj, p.KategoriaBezPrzewoznika, p.Przewoznik);
  p.Numer = numer;
  p.Typ = TypDodatkowego;
  p.RodzajRozkladu = RodzajDodatkowego;
  p.DniTekst = "(" + std::to_string(dzien + 1) + ")";
  p.DniIUwagi = p.DniTekst;
  // Called in for one run: its single running record is made at once, running.
  p.Zapis1 = true;
  return p;
}

}  // namespace

const TOpisWpisu& OpisWpisu(TWpisDodatkowy w) { return Wpisy[static_cast<int>(w)]; }

std::string ProponowanaGodzina(double czas, int32_t minuty) {
  // A day has 48 half hours: 10:10 plus 30 minutes is 21.33 of them, rounded to 21, which is
  // 10:30. 23:50 plus 0 rounds to 48, a whole day, which PoraDnia turns into midnight.
  const double t = static_cast<double>(Round((czas + minuty * Minuta) * 48.0)) / 48.0;
  return CzasNaTekst(PoraDnia(t));
}

int32_t DzienNajblizszy(double czas, double godzina) {
  int32_t d = DzienTygodnia(czas);
  // A time equal to the clock's counts as tomorrow. From Sunday, day 6, the step gives 7, wrapped
  // to 0.
  if (!(godzina > PoraDnia(czas))) ++d;
  return d % 7;
}

TPociagRozkladu PociagPrzyjezdzajacy(const std::string& rodzaj, const std::string& numer, int32_t dzien,
                                     double godzina, const TKierunekDodatkowy& k) {
  TPociagRozkladu p = Wspolne(rodzaj, numer, dzien);
  p.KodOd = k.Kod;
  // The train leaves the neighbour earlier by the running time: arriving at 00:05 after 7 minutes
  // gives 23:58, wrapped by PoraDnia.
  p.OdjazdS = CzasNaTekst(PoraDnia(godzina - k.Minuty * Minuta));
  p.Przyjazd = CzasNaTekst(godzina);
  p.Rozpoczyna = false;
  p.Konczy = true;
  p.CzasOdniesienia = godzina;
  p.Od = k.Stacja;
  p.Do = StacjaWlasna;
  return p;
}

TPociagRozkladu PociagOdjezdzajacy(const std::string& rodzaj, const std::string& numer, int32_t dzien,
                                   double godzina, const TKierunekDodatkowy& k, const std::string& stacja) {
  TPociagRozkladu p = Wspolne(rodzaj, numer, dzien);
  p.KodDo = k.Kod;
  p.Odjazd = CzasNaTekst(godzina);
  // Here the running time is added: leaving at 23:58 with 7 minutes to run gives 00:05.
  p.PrzyjazdS = CzasNaTekst(PoraDnia(godzina + k.Minuty * Minuta));
  p.Rozpoczyna = true;
  p.Konczy = false;
  p.CzasOdniesienia = godzina;
  p.Od = StacjaWlasna;
  p.Do = stacja;
  return p;
}

TIndeksRozkladu IndeksPrzyjazdu(const std::string& numer) {
  TIndeksRozkladu ix;
  ix.Numer = numer;
  ix.Oczekiwanie = "none";
  ix.Odjazd = -1;
  ix.Przyjezdza = true;
  return ix;
}

std::string LiniaPosterunku(const TOpisWpisu& opis, const std::string& rodzaj, const std::string& numer,
                            int32_t dzien, double godzina, const TKierunekDodatkowy& k) {
  // The hand-over may fall on the day before the arrival.
  double przekazanie = dzien + godzina - k.Minuty * Minuta;
  // Monday 00:03 less 7 minutes is four minutes below zero; adding a week makes it Sunday 23:56,
  // day 6.
  if (przekazanie < 0) przekazanie += 7;
  const int32_t dzienPrzekazania = static_cast<int32_t>(std::floor(przekazanie)) % 7;
  std::string pojazd = opis.Pojazd;
  // Every row's Pojazd must contain "%s": without it find gives npos and replace throws.
  pojazd.replace(pojazd.find("%s"), 2, numer);
  const std::string czas = CzasNaTekst(PoraDnia(przekazanie));
  // Fields not set below stay "none", so each later one keeps its position in the line.
  std::vector<std::string> p(LiczbaPolRozkladu, "none");
  p[0] = k.TorPosterunku;
  p[1] = "0";
  // The day of the hand-over, while field 36 carries the day of the arrival; the two differ when
  // the run crosses midnight.
  p[2] = std::to_string(dzienPrzekazania + 1);
  p[3] = czas;
  p[4] = std::to_string(opis.Predkosc);
  p[5] = "100";
  p[6] = p[7] = p[8] = p[9] = "0";
  p[10] = numer;
  p[11] = "1";  // the neighbours' lowest priority: trips and light engines
  p[12] = p[13] = p[14] = "0";
  p[15] = pojazd + "," + std::to_string(opis.Osie) + ",1";
  p[24] = k.Kod;
  p[28] = "0";
  p[29] = Pole(rodzaj);
  p[30] = czas;
  p[31] = CzasNaTekst(godzina);
  p[34] = Pole(k.Stacja);
  p[35] = Pole(StacjaWlasna);
  p[36] = "(" + std::to_string(dzien + 1) + ")";
  p[38] = "0";
  p[39] = "1";
  p[42] = "Pociąg_dodatkowy";
  p[43] = "Indywidualny";
  p[44] = p[45] = p[46] = "0";
  std::string linia;
  for (size_t i = 0; i < p.size(); ++i) linia += (i ? " " : "") + p[i];
  return linia;
}

std::optional<std::string> LiniaPrzyjazdu(const TPociagRozkladu& p) {
  // Only a train in use that ends here, runs on exactly one valid day and bears both texts of a
  // called-in train passes.
  if (!p.WUzyciu || p.Rozpoczyna || !p.Konczy || p.Dni.size() != 1 || p.Dni[0] > 6 || p.Typ != TypDodatkowego ||
      p.RodzajRozkladu != RodzajDodatkowego)
    return std::nullopt;
  const auto k = std::find_if(KierunkiDodatkowe.begin(), KierunkiDodatkowe.end(),
                              [&p](const TKierunekDodatkowy& k) { return p.KodOd == k.Kod; });
  if (k == KierunkiDodatkowe.end()) return std::nullopt;
  // The kind leads back to the entry: "LTSc" is found in the second row, which supplies the SM42
  // vehicle, 4 axles and speed 60.
  for (const TOpisWpisu& o : Wpisy)
    for (std::string_view r : o.Rodzaje)
      if (p.Kategoria == r) return LiniaPosterunku(o, p.Kategoria, p.Numer, p.Dni[0], p.CzasOdniesienia, *k);
  return std::nullopt;
}

}  // namespace lumo
