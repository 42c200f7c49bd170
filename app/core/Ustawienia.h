#pragma once
// The user's settings ("lumo.ini", sections "Ustawienia" and "Debugowanie"): the fields with their
// built-in defaults, reading them from the file, the day-and-time keys "Start" and "Zapis", the
// start-file creation mode's overrides, and writing the settings back.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Komunikaty.h"
#include "platform/Pliki.h"

namespace lumo {

class TPlikIni;

// The surname of the dispatcher on duty until the user gives his own.
inline constexpr const char* NazwiskoDomyslne = "Kowalski";

// Levels 0..10 are whole integers clamped before they are stored, so 260 becomes 10 and -1 becomes 0.
uint8_t PrzytnijPoziom(int64_t poziom);
// The surname as typed into a dialog, as the program keeps it: valid UTF-8 (other bytes read as
// cp1250), control characters as spaces, no blanks at its ends (the settings file would drop
// them, and a signature with them reads oddly).
std::string NazwiskoZPola(std::string_view tekst);

struct TUstawienia {
  // "Ustawienia"
  std::string Nazwisko = NazwiskoDomyslne;
  int32_t ZapisujCo = 15;
  bool BezzwlUsuwUst = false;
  bool PotwTel = true;
  bool BezTelKoniec = false;
  bool BezPowtTel = false;
  uint8_t Glosnosc = 10;
  bool WylDzw = false;
  uint8_t Usterki = 5;
  uint8_t RuchDod = 5;
  uint8_t Opoznienia = 5;
  // "Debugowanie"
  bool Logowanie = true;
  bool DebugTSRK = false;
  // Only read, never written back.
  std::string Start, Zapis, Rozklad;
};

// What the keys "Start" and "Zapis" gave at start-up.
struct TCzasyStartowe {
  double CzasStartu = -1;             // the clocks' start time, -1 when none
  double CzasZapisuStartowego = -1;   // the start-file save moment, -1 when none
  std::string Opis;                   // the description for the start-up message
  std::vector<TKomunikat> Bledy;      // keys refused, in the program's words
};

// One day-and-time key: "d?HH:MM" with d the day 1 (Monday) .. 7 (Sunday).
struct TKluczCzasu {
  bool Jest = false;    // the key takes effect
  bool Pelny = false;   // day and time (the description and the start-file mode need both)
  double Wartosc = -1;  // days within the week
  std::string Blad;     // non-empty when the key was refused with a reason
};
TKluczCzasu CzytajKluczCzasu(std::string_view tekst, std::string_view nazwaKlucza);

// A time of day "H:MM" or "H:MM:SS" (one or two digits each) as a fraction of a day.
bool CzytajGodzine(std::string_view tekst, double& dni);

// The start-file creation mode replaces some settings for the run only. The values the file gave
// are kept so that writing the settings back leaves the file's values where the user did not
// change them in the dialog.
struct TNadpisaniaStartowe {
  bool Aktywne = false;
  TUstawienia ZPliku;
};

// Reads every key with the field's current value as its default; a missing, empty, unreadable or
// garbled file leaves the defaults. A value that is not a whole number leaves the default too.
void WczytajUstawienia(const TPlikIni& ini, TUstawienia& u);
// Turns "Start" and "Zapis" into times and a description; a full "Zapis" switches the start-file
// creation mode on in `u` (in memory only) and fills `nadpisania`.
TCzasyStartowe CzytajCzasyStartowe(TUstawienia& u, TNadpisaniaStartowe& nadpisania);
// Writes the keys of "Ustawienia" and "Logowanie", "DebugTSRK" of "Debugowanie" (never "Start",
// "Zapis", "Rozklad"), keeping everything else the file holds, creating its folder when missing.
// False, with the reason, when the file could not be written; a read-only file is never replaced.
TWynikZapisu ZapiszUstawienia(const std::string& sciezka, const TUstawienia& u,
                              const TNadpisaniaStartowe& nadpisania);

}  // namespace lumo
