#pragma once
// The state file as the host composes it: the stretches in the file's order (the components'
// blocks, then the host's own sections), each written by one routine, read into a staged copy by
// another and put in place by a third once the whole file has been read. The host's own sections
// read into TWczytanyStan; the components keep their staged copies themselves.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/core/Ewidencja.h"
#include "app/core/Rozklad.h"
#include "interlocking/StanUZK.h"
#include "platform/Strumien.h"

namespace lumo {

class TStacja;

// The file's first and last string.
inline constexpr std::string_view ZnacznikStanu = "lumo_tf_11";

// The section "ustawienia": the settings and the view.
struct TUstawieniaStanu {
  float WidokX = 0, WidokY = 0, WidokSkala = 0;
  int32_t PozycjaPrzedPauza = 0;
  bool WylDzw = false;
  bool SledzenieSkladu = false;
  std::string TekstSkladu;
  std::string Nazwisko;
  uint8_t WidokRozkladu = 0;
  bool PotwTel = false, BezTelKoniec = false, BezPowtTel = false;
  bool BezzwlUsuwUst = false;
  int32_t ZapisujCo = 0;
  uint8_t Opoznienia = 0, RuchDod = 0, Glosnosc = 0, Usterki = 0;
};

// What a load has read of the host's own sections, before any of it is put in place.
struct TWczytanyStan {
  bool ZPliku = true;
  // "ustawienia"; nothing when a start state skipped it.
  std::optional<TUstawieniaStanu> Ustawienia;
  // "debuglog"
  std::vector<std::string> LinieLogu;
  bool Logowanie = false;
  bool DefektNaZadanie = false;
  bool Debugmode = false;  // the engine's, as it was before the load
  // "rozkład"
  std::vector<TIndeksRozkladu> IndeksRozkladu;
  std::vector<TPociagRozkladu> PociagiRozkladu;
  std::vector<TZapisRuchu> Zapisy;
  int32_t OdswiezSEPE = 0;
  TFiltrListy Filtr;
  // Each neighbouring station's share of the timetable (in the order of KodyPosterunkow) that
  // the loaded one gives, where it is not the share the station holds.
  std::array<std::optional<std::vector<std::string>>, 4> LiniePosterunkow;
  // "dźwięk"
  bool KilkaLinii = false;
  std::array<uint8_t, 40> GrajaceFale{};
  // "usterki, przyciski" (the interlocking stages its own part)
  int32_t OdstepProb = 0, CzasNaprawy = 0, CzasPlombowania = 0;
  std::vector<std::pair<int32_t, int32_t>> ZgloszoneUsterki;
  bool DefektUsterki = false;  // the same request as in "debuglog"
  bool DalejRASP = false;
  std::array<std::vector<std::string>, 8> StronyRASP;
  // The crossing panel's record: its monitoring part from "usterki, przyciski", its timers and
  // state from "USRK - indywidualne".
  TStanUZK StanUZK;
  // "USRK - indywidualne"
  uint8_t RogatkiZamkniete = 0;
  bool FlagaUtwSKP = false;
};

// One stretch of the file. A reader throws (or answers false) on anything it cannot take; it
// changes nothing of the running simulation. Zatwierdz cannot fail.
struct TOdcinekStanu {
  const char* Nazwa;
  void (*Zapisz)(TStacja& s, TZapisStrumienia& z);
  bool (*Wczytaj)(TStacja& s, TOdczytStrumienia& o, TWczytanyStan& w);
  void (*Zatwierdz)(TStacja& s, TWczytanyStan& w);
};

// Every stretch between the two magic strings, in the file's order.
std::span<const TOdcinekStanu> OdcinkiStanu();

// The host's sections, each in the unit of its kind.
void ZapiszUstawieniaStanu(TStacja& s, TZapisStrumienia& z);
bool WczytajUstawieniaStanu(TStacja& s, TOdczytStrumienia& o, TWczytanyStan& w);
void ZatwierdzUstawieniaStanu(TStacja& s, TWczytanyStan& w);
void ZapiszDziennikStanu(TStacja& s, TZapisStrumienia& z);
bool WczytajDziennikStanu(TStacja& s, TOdczytStrumienia& o, TWczytanyStan& w);
void ZatwierdzDziennikStanu(TStacja& s, TWczytanyStan& w);
void ZapiszDzwiekStanu(TStacja& s, TZapisStrumienia& z);
bool WczytajDzwiekStanu(TStacja& s, TOdczytStrumienia& o, TWczytanyStan& w);
void ZatwierdzDzwiekStanu(TStacja& s, TWczytanyStan& w);
void ZapiszRozkladStanu(TStacja& s, TZapisStrumienia& z);
bool WczytajRozkladStanu(TStacja& s, TOdczytStrumienia& o, TWczytanyStan& w);
void ZatwierdzRozkladStanu(TStacja& s, TWczytanyStan& w);
// Once the whole file is read: each neighbouring post's staged block matched with the timetable
// the loaded one gives it, the lines of the timetable read at creation and of the trains called
// in since. The index (in the order of TStacja::Posterunki) of a post whose block was written with
// another timetable, -1 when every block fits.
int PrzygotujRozkladyPosterunkow(TStacja& s, TWczytanyStan& w);
void ZapiszUsterkiStanu(TStacja& s, TZapisStrumienia& z);
bool WczytajUsterkiStanu(TStacja& s, TOdczytStrumienia& o, TWczytanyStan& w);
void ZatwierdzUsterkiStanu(TStacja& s, TWczytanyStan& w);
void ZapiszUSRKStanu(TStacja& s, TZapisStrumienia& z);
bool WczytajUSRKStanu(TStacja& s, TOdczytStrumienia& o, TWczytanyStan& w);
void ZatwierdzUSRKStanu(TStacja& s, TWczytanyStan& w);
void ZapiszUSRKIndywidualneStanu(TStacja& s, TZapisStrumienia& z);
bool WczytajUSRKIndywidualneStanu(TStacja& s, TOdczytStrumienia& o, TWczytanyStan& w);
void ZatwierdzUSRKIndywidualneStanu(TStacja& s, TWczytanyStan& w);

// The size of the crossing-monitoring record in "usterki, przyciski" and of the crossing panel's
// timers and state in "USRK - indywidualne".
inline constexpr size_t RozmiarRekorduUZK = 3664;
inline constexpr size_t RozmiarStanuUZK = 28;

}  // namespace lumo
