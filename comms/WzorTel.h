#pragma once
// The one phrase builder of the telephone: every sentence said on a line, by the dispatcher or by
// a neighbouring post, is worded here from a message code and the fields it names. It keeps no
// state; the tense of departure and passage sentences follows the given time against the clock.
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace lumo {

// The fields a sentence may take; an empty text is a field not given.
struct TPolaTel {
  std::string Kod;          // message code (exact)
  std::string Nazwa;        // the speaker's name ("sluch", "przedst")
  std::string Nazwa2;       // said after the name (the surname in an introduction)
  std::string Numer;        // train number; "manewr..." shunting; "ok": items; "zmkp": runs
  std::string Tor;
  std::string Godz;         // "HH:MM"; a text that is not a time of day is dropped
  std::string Od, Do;       // the span's stations (genitives; the station's own name and VEZUZU as they stand)
  std::string Powod;
  std::string Minuty;       // "opozn"
  std::string BrakDojscia;  // what has no route
  std::string Przez;        // station passed through
  std::string Sygnal;       // block signal ("awrsem")
  std::string Km;           // destination or kilometre
  bool Zamkniety = false;   // the run goes over a closed line track
};

// A code outside the table: a fault of the program, not of the user.
class TBladWzoruTel : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using TLogTel = std::function<void(const std::string& kategoria, const std::string& tekst)>;

// The sentence of the code. czas is the simulated clock (days); the variants are drawn from the
// program's generator. An unknown code is logged under "ERR" and raises TBladWzoruTel.
std::string WzorTel(const TPolaTel& pola, double czas, const TLogTel& log = {});

// The number of codes the builder knows, and the i-th of them (for tests and tools).
int LiczbaWzorowTel();
std::string_view KodWzoruTel(int i);

// A time of day written as hours and minutes ("H:MM", seconds allowed): its milliseconds within
// the day, or -1 when the text is not a time of day.
int32_t MsGodziny(std::string_view tekst);

// The text begins with the word of shunting runs, "manewr", in any case.
bool JestManewr(std::string_view numer);

}  // namespace lumo
