#pragma once
// The station's device faults: faults made by hand or drawn at random by the fault level, the
// dispatcher's reports to the maintenance fitter, the fitter who repairs them one at a time and
// re-seals the desk afterwards, and the four lists of the faults dialog "Usterki" with each
// line's state. GUI-free: the dialog is a view over these lists.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "interlocking/Rejestr.h"

namespace lumo {

class TStacja;
struct TElementStacji;

// One list of the faults dialog: a line per registered element of the list's kinds.
struct TListaUsterek {
  std::vector<std::string> Nazwy;
  std::vector<uint8_t> Usterka;    // the element is faulty
  std::vector<uint8_t> Symulacja;  // list 2: a simulated occupancy is on
  std::vector<uint8_t> BezKontroli;  // list 1: the setting fuse is out (control lost)
  int32_t Wybrana = 0;             // the selected line
};

// The dialog lists, numbered as the dialog numbers them.
enum TNumerListy : int32_t {
  ListaNapedow = 1,     // "Napędy zwrotnicowe/Wk"
  ListaObwodow = 2,     // "Obwody torowe"
  ListaSygnalow = 3,    // "Sygnalizatory przytorowe"
  ListaInnych = 4       // "Inne urządzenia"
};

// The fault kinds of the register beyond the interlocking's own (heading lines, other devices
// with their own chance, EON zones, road signals, barriers, signals among the other devices).
enum TRodzajUsterki : int32_t {
  ElNaglowek = 0, ElInne7 = 7, ElInne8 = 8, ElEon = 10, ElSygnalDrogowy = 11, ElRogatka = 12,
  ElSygnalInny = 13
};

// The chance per fault tick of a random fault of each kind that draws its own (the others are
// drawn where their devices work).
struct TSzansaUsterki {
  int32_t Rodzaj;
  float Szansa;
};
inline constexpr std::array<TSzansaUsterki, 3> SzanseUsterek = {{
    {ElInne8, 1.25e-6f},
    {ElInne7, 1.0f / 1200000.0f},
    {ElObwod, 5e-8f},
}};

class TUsterki {
 public:
  explicit TUsterki(TStacja& stacja);

  std::array<TListaUsterek, 4> Listy;
  // Reported faults waiting for the fitter, oldest first: (list number, line).
  std::vector<std::pair<int32_t, int32_t>> ZgloszoneUsterki;
  // Passes of the cycle until the desk is sealed again after the last repair (0: not pending).
  int32_t CzasPlombowania = 0;
  // The lists or a line's state changed.
  std::function<void()> OnZmiana;

  TListaUsterek& Lista(int32_t lista) { return Listy[lista - 1]; }
  const TListaUsterek& Lista(int32_t lista) const { return Listy[lista - 1]; }
  static bool PoprawnaLista(int32_t lista) { return lista >= 1 && lista <= 4; }
  // Copies the register's names into the four lists; the first line of each is selected, in
  // list 4 the first that is not a heading.
  void UtworzListy();

  // The register entry behind a list line, or -1.
  int32_t IndeksRejestru(int32_t lista, int32_t linia) const;
  // Makes a fault in the element of that line (list -1: the line is a register index).
  void ZadajUsterke(int32_t lista, int32_t linia);
  // Reports the fault of that line to the fitter (or repairs it at once, as set).
  void ZglosUsterke(int32_t lista, int32_t linia);
  void NaprawUsterke(int32_t lista, int32_t linia);
  // The setting fuse of a list-1 element and its partner taken out (off) or put back.
  void ZadajUtrateKontroli(int32_t linia, bool wylacz);
  // A simulated occupancy of the list-2 circuit on that line switched on or off.
  void ZadajZajetoscFalszywa(int32_t linia, bool wlacz);
  // Every line's state read anew from the engine and the desk.
  void OdswiezUsterki();
  // "Napraw" of a list: the selected line is reported when it is faulty.
  void Napraw(int32_t lista);
  // "Napraw wszystkie": every faulty line of list 1, then 4, then 2, then 3 is reported.
  void NaprawWszystkie();
  // A fault in a line drawn at random (a heading line is drawn again, at most ten times).
  void LosowaUsterka();

  // The section "usterki" of the main procedure: fault trials, the fitter and the seals.
  void Krok(int32_t dt);

  // The state word of a line: "usterka", "symulacja", "bezp. n.", or the working word.
  static std::string SlowoStanu(const TListaUsterek& l, int32_t linia, bool& czerwone);
  static bool Naglowek(const std::string& nazwa) { return nazwa.find(':') != std::string::npos; }

 private:
  const TElementStacji* Element(int32_t indeks) const;
  void OdswiezElement(const TElementStacji& e);
  bool UsterkaLinii(int32_t lista, int32_t linia);
  void ProbyUsterek();
  void PracaMontera();
  void BezczynnoscMontera();
  void Zmiana();

  TStacja& s_;
};

}  // namespace lumo
