#pragma once
// The dispatcher's written orders "O", "S" and "N": the blanks' contents, their numbering, the
// issue to a standing train from the terrain view's train menu, the dictation over the train
// radio (announced first, dictated rubric by rubric once the driver is ready), the hand-over to
// the driver in the engine, and the archive of every order a driver took. Plain data; the window
// shows the blanks through OnPokazFormularz and the archive's list.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "comms/FormularzeRozkazow.h"
#include "comms/Radio.h"

namespace lumo {

class TSRK;

// ---- Texts of the orders (TekstyRozkazow.cpp) ------------------------------------------------

// The engine's restriction line of one row appended to `lista`, or nothing when the row has no
// usable speed: "from to speed", "-speed" when it ends with the head.
void DodajWierszKm(std::string a, std::string b, const std::string& v, bool dotCzola,
                   std::vector<std::string>& lista);
// The same row spoken ("od kilometra 12 do kilometra 14 prędkość najwyżej 40, ...") appended
// to `tekst`, its engine line to `lista`.
void FragmentRozkazu(std::string a, std::string b, const std::string& v, const std::string& powod,
                     bool dotCzola, bool jo, std::vector<std::string>& lista, std::string& tekst);
// The free text made one line: each line break a blank, a blank at the very end dropped.
std::string NormujInne(std::string tekst);
// The free text as the blank hands it over: made one line when it still holds a line break (the
// memo did not lose the focus), else as it stands, so a text is never cut twice.
std::string InneJakoJednaLinia(std::string tekst);
// The day letters "Pn" .. "Nd" of day d (0 Monday); a day outside the week is held within it.
std::string LiteryDnia(int32_t d);
// The blank's serial number as printed: at least six digits.
std::string TekstNumeruDruku(int32_t n);
// A time of day typed as "HH:MM" (".", ",", "-" or ";" taken for ":"; seconds allowed), in days;
// -1 when it is not one.
double CzytajGodzine(std::string tekst);

// The rubrics of the dictated order appended to `t`; the restriction rows' engine lines go to
// `lista`. True when the order has something to send.
bool RubrykiO(const TFormularzO& f, std::string& t, std::vector<std::string>& lista);
bool RubrykiS(const TFormularzS& f, std::string& t, std::vector<std::string>& lista);
bool RubrykiN(const TFormularzN& f, std::string& t, std::vector<std::string>& lista);

// ---- The orders -------------------------------------------------------------------------------

class TRozkazyPisemne {
 public:
  // numery: the order numbers and blank numbers by kind: O, blank O, S, blank S, N, blank N.
  // dyzurny: the dispatcher's name.
  TRozkazyPisemne(TSRK& srk, TRadio& radio, std::array<int32_t, 6>& numery, std::function<std::string()> dyzurny);

  // ---- The blanks, as the windows hold them between uses ----
  TFormularzO FormO;
  TFormularzS FormS;
  TFormularzN FormN;
  // Shows the blank of a kind modally with the header written on it; the window edits the
  // blank's data above. True when it was closed with "OK". Unassigned: never accepted.
  std::function<bool(TRodzajRozkazu, const TNaglowekRozkazu&)> OnPokazFormularz;

  // ---- Numbering ----
  int32_t NrRozkazu(TRodzajRozkazu k) const { return numery_[Indeks(k) * 2]; }
  int32_t NrDruku(TRodzajRozkazu k) const { return numery_[Indeks(k) * 2 + 1]; }
  // The first numbers of the program's start: orders 1..299, blanks 1..1000000 with small ones likelier.
  static void LosujNumery(std::array<int32_t, 6>& numery);
  // After an archived order of that kind: the next order and blank; a pad's blank …00 is never
  // used, a new pad starts at some …01.
  void PrzesunNumery(TRodzajRozkazu k);

  // ---- The train menu's "Rozkaz pisemny „O”..." and the others (from the terrain view) ----
  // The train of the open menu, which must stand; it is no longer picked afterwards.
  void RozkazZWidoku(TRodzajRozkazu k, int& wybranySklad);

  // ---- The radio's "Rozkaz „O”..." and the others ----
  // The first press announces the order to the train typed in the number field, the next one
  // (within five minutes) dictates it.
  void PrzyciskRadia(TRodzajRozkazu k, const std::string& numerPola);
  // Announced orders: the train's number and the ms they stay announced.
  std::vector<TStrInt> ZapowiedzianeO, ZapowiedzianeS, ZapowiedzianeN;
  std::vector<TStrInt>& Zapowiedziane(TRodzajRozkazu k);
  // The main procedure's tick: announcements age and go.
  void Krok(int32_t dt);

  // ---- Archive ----
  std::vector<TArchRozO> ArchiwumRozkazowO;
  std::vector<TArchRozS> ArchiwumRozkazowS;
  std::vector<TArchRozN> ArchiwumRozkazowN;
  int32_t LicznikArchiwum = 0;
  // Appends the kind's blank as it stands with the numbers and names.
  void ArchiwizujRozkaz(TRodzajRozkazu k, int32_t nrMaszynisty, int32_t nrDnia, const std::string& pociag,
                        const std::string& maszynista, const std::string& godzina);
  // The archive's list, in issue order: "R-307/12 dla poc. 12345, Pn 10:15".
  std::vector<std::string> ListaArchiwum() const;
  // Shows archived order i (its place in the list) on its blank, read-only.
  void PokazArchiwalny(int32_t i);
  void WyczyscArchiwum();

  // Every field of the kind's blank cleared, combo boxes at their first item, "wyjazd".
  void WyczyscFormularz(TRodzajRozkazu k);

 private:
  static int Indeks(TRodzajRozkazu k) { return static_cast<int>(k); }
  TNaglowekRozkazu Naglowek(TRodzajRozkazu k, const std::string& pociag, const std::string& godzina) const;
  bool Pokaz(TRodzajRozkazu k, const TNaglowekRozkazu& n);
  // The blank's rows as the engine's lines (plan view: no spoken text).
  std::vector<std::string> LinieWierszy(TRodzajRozkazu k) const;
  // Hands the kind's blank to train n; the driver's number (-1 refused) and surname.
  int32_t Wydaj(TRodzajRozkazu k, int32_t n, const std::vector<std::string>& linie, const std::string& tekst,
                bool podyktowany, std::string& nazwisko);
  // What an order "S" brings beside the signals: shunting beyond W5 and the run on the line.
  void DalszeS(int32_t n);
  void Dyktuj(TRodzajRozkazu k, const std::string& numer);
  bool WyslacZWidoku(TRodzajRozkazu k, const std::vector<std::string>& linie) const;

  TSRK& srk_;
  TRadio& radio_;
  std::array<int32_t, 6>& numery_;
  std::function<std::string()> dyzurny_;
};

}  // namespace lumo
