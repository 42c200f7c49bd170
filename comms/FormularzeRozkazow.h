#pragma once
// The written orders' blanks as plain data: what the dispatcher fills in on the blanks "O"
// "S" and "N", the header the caller writes on them, and the archived
// orders (the blank's fields followed by the numbers, names and times of the issue). The windows
// show and edit these; the archive and the state file keep them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lumo {

enum class TRodzajRozkazu : uint8_t { O = 0, S = 1, N = 2 };

// One restriction row: from and to (kilometres), the highest speed and the reason as typed;
// "j.o." (run cautiously) and "dot. czoła" (the restriction ends with the head of the train).
struct TWierszOgraniczenia {
  std::string KmOd, KmDo, Vmax, Powod;
  bool JO = false, DotCzola = false;
  bool Pusty() const { return KmOd.empty() && KmDo.empty() && Vmax.empty() && Powod.empty() && !JO && !DotCzola; }
};

// A combo box's item index: 255 none.
inline constexpr uint8_t BrakPozycji = 255;

// Blank "O": ten restriction rows, "inne:" and "jazda na częściowo zajęty tor stacyjny".
struct TFormularzO {
  std::array<TWierszOgraniczenia, 10> Wiersze;
  std::string Inne;
  bool TorZajety = false;
};

// Blank "S".
struct TFormularzS {
  std::array<TWierszOgraniczenia, 3> Wiersze;
  std::string Sygnal;     // passing the signal at "Stój"
  std::string TorBezSem;  // running from a track without a signal
  std::string KmW5;       // shunting beyond W5 up to this kilometre
  std::string Km;         // the kilometre of the run out and back, or of the stop on the line
  std::string Powrot;     // latest return time
  std::string Inne;
  std::string SblOd, SblDo, SblTor;
  std::string OstPociag, OstPrzybylDo, OstGodz;
  bool Wjazd = false;  // "wjazd"; false "wyjazd"
  bool Sbl = false, W5 = false, Zamkniety = false, Zajety = false, KmIPowrot = false, Postoj = false;
  uint8_t PoOtrzymaniu = 0;  // 0 "sygn. „Nakaz jazdy”", 1 "tylko tego rozkazu"
};

// Blank "N".
struct TFormularzN {
  std::array<TWierszOgraniczenia, 3> Wiersze;
  std::string Od, Do, TorZamkniety, TorDwukierunkowy;
  std::string Sygnal, TorBezSem, ZKierunku, WKierunku, TorSzlakowy;
  std::string WjZToru, Posterunek, Inne;
  std::string SblOd, SblDo, SblTor;
  std::string OstPociag, OstPrzybylDo, OstGodz;
  uint8_t PoOtrzymaniu = 0;      // as on blank "S"
  uint8_t RodzajPosterunku = 0;  // 0 "stację", 1 "p. odg."
  uint8_t Warunek = 0;           // the entry takes place after: 0 "Sz" left, 1 "Sz" right, 2 order "N"
  bool Wjazd = false;            // "wjazd z kierunku:"; false "wyjazd w kierunku:"
  bool Sbl = false;
};

// The numbers, names and times of an issued order.
struct TWydanieRozkazu {
  int32_t NrArchiwum = 0;    // place in the archive's common sequence of all kinds
  int32_t NrRozkazu = 0;     // the dispatcher's number of the order
  int32_t NrMaszynisty = 0;  // the driver's own number of it
  int32_t NrDruku = 0;       // the blank's serial number
  std::string Pociag, Dyzurny, Maszynista;
  std::string Godzina;  // "HH:MM"
  std::string Dzien;    // "Pn" .. "Nd"
};

struct TArchRozO : TFormularzO, TWydanieRozkazu {};
struct TArchRozS : TFormularzS, TWydanieRozkazu {};
struct TArchRozN : TFormularzN, TWydanieRozkazu {};

// What the caller writes on a blank before it is shown.
struct TNaglowekRozkazu {
  std::string Tytul;    // the window's caption: "Rozkaz pisemny „O” nr 12"
  std::string Pociag;   // "dla pociągu nr 12345"
  std::string Stopka1;  // "Davorov Evuzadove, TF, godz. 10:15"
  std::string Stopka2;  // "dyżurny Kowalski"
  int32_t NrDruku = 0;  // printed on the strip
  // An archived order on show: nothing can be changed and the blank has only "Zamknij".
  bool TylkoOdczyt = false;
};

// Items of the blanks' combo boxes.
inline constexpr std::array<std::string_view, 2> PozycjePoOtrzymaniu = {"sygn. „Nakaz jazdy”", "tylko tego rozkazu"};
inline constexpr std::array<std::string_view, 2> PozycjeRodzajuPosterunku = {"stację", "p. odg."};
inline constexpr std::array<std::string_view, 3> PozycjeWarunku = {"„Sz” z lewej str. toru", "„Sz” z prawej str. toru",
                                                                  "rozkazu pisemn. „N”"};

}  // namespace lumo
