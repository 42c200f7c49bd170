#pragma once
// The interlocking's route variants read into element indices, as the dispatcher's sheet of the
// station holds them: which points lie how, which circuits a route covers.
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

class TSRK;

struct TPolozenieWariantu {
  int Element = -1;
  bool Wykolejnica = false;
  bool Plus = true;
  std::string Nazwa;
  // Detected in the wanted end position.
  bool Lezy(const TSRK& e) const;
};

struct TWariantTrasy {
  int Trasa = -1;                       // row of the route table
  std::vector<TPolozenieWariantu> Polozenia;
  std::vector<int> Obwody;              // circuit indices
  std::vector<std::string> NazwyObwodow;
  // The points and derailers lie as the variant wants them.
  bool Polozone(const TSRK& e) const;
  // The circuit is one of the route's point circuits ("Iz…").
  bool Zwrotnicowy(int obwod) const;
  // The variant covers the circuit of that name.
  bool Obejmuje(const std::string& obwod) const;
};

const std::vector<TWariantTrasy>& WariantyTrasy();
// Positions written "22cd+ wk13-" read into elements.
std::vector<TPolozenieWariantu> CzytajPolozenia(std::string_view tekst);
std::string NazwaObwodu(int obwod);
// "HH:MM" as minutes of the day; -1 when it is not a time.
double MinutyGodziny(const std::string& tekst);

}  // namespace lumo
