#pragma once
// The dispatcher's telephonograms to the crossing-keeper post, on the post's side: which sentence
// a reply button of the phone box gives on the keeper's line, and, once the sentence is said (and
// confirmed), what the keeper takes from it: the trains into his lists, his crossing closed or
// opened, his track orders, and what he must repeat back. Building the sentence's words, the
// confirmation box, the conversation window and the phone box's fields are the telephone's.
#include <string>

namespace lumo {

class TPostD;

// What the phone box gives for the keeper's line, besides the post.
struct TArgumentyPostD {
  const char* NazwyStacji;  // for the direction of a span ("ours;theirs", the neighbour in the genitive)
  const char* ParyTorow;
  const char* Przejazdy;    // crossings closed for shunting runs: a count is used only with "1"
  const char* ToryPSKP;     // tracks on which the keeper reports end-of-train signals
  bool Nieparzysty;         // departures go to list P, announced arrivals to list N (else swapped)
  bool Zezwolenia;          // "Danie poz.", "Zatrzymać", two-way running act; no crossing orders
  bool BezOdjazdow;         // "Odjazd" and opening the crossing do nothing
  bool ZapowiadajPrzyjazdy;  // "Przyjazd" announces the train to the keeper
  bool Mow;                 // the dispatcher's sentence is written and confirmed
};

// Line 3, "Posterunek SKP".
inline constexpr TArgumentyPostD ArgumentyPosterunkuSKP{
    "Davorov Evuzadove;Wilamowic", "1,2", "1", "1,2", true, false, false, true, true};

// The phone box's fields of one press.
struct TPolaPrzyciskuD {
  int Kod = 0;          // reply button 0..19
  std::string Numer;    // train number; "manewr" for shunting
  std::string Czas;     // time text, empty when not a valid time
  std::string Powod;    // reason
  std::string Tor;      // track, empty when not valid
  float MinutyNaprzod = 0;
  std::string Cel;      // the destination of a run to a kilometre and back (code 6)
};

// The sentence a press gives: the phrase code with the texts it takes (empty where it takes
// none). `Kierunek`: the sentence names the span (from, to), which the telephone works out from
// the station names and track pairs. `CzyscTor` / `TorTylkoManewr` / `CzyscPowod`: which fields
// the phone box empties after confirmation.
struct TTelefonogramD {
  bool Dziala = false;  // false: the press does nothing on this line
  std::string Kod;
  std::string Numer, Tor, Czas, Powod, Cel;
  bool Kierunek = false;
  bool CzyscTor = true, TorTylkoManewr = false, CzyscPowod = false;
};

// The sentence of a press with codes 2..19 (code 0 "Słucham"/"Koniec" and code 1 "Przyjąłem" are
// the telephone's own).
TTelefonogramD TelefonogramDlaPostD(const TArgumentyPostD& a, const TPolaPrzyciskuD& p);

// After the sentence was said (and confirmed): the keeper's input and his repeat-back entries.
// `zdanie` is the sentence as said; `bezPowtTel`: the posts do not repeat telephonograms back.
void PrzyjmijTelefonogramD(TPostD& post, const TArgumentyPostD& a, const TPolaPrzyciskuD& p,
                           const TTelefonogramD& t, const std::string& zdanie, bool bezPowtTel);

}  // namespace lumo
