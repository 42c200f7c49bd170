#pragma once
// The running records: for every timetable train and each day on which it may run, whether it
// runs, whether the dispatcher confirmed it, its delays and the changes still to come. The posts'
// reports, the trains passing the station and the trains leaving the layout are matched to a
// record here; the new values wait for a countdown of simulated time, which the main procedure's
// section "SEPE" runs down. Plain data, GUI-free.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/core/Rozklad.h"

namespace lumo {

// 72 bytes in the state file, in this order.
struct TZapisRuchu {
  int32_t Pociag = 0;                   // index into the timetable trains
  int32_t OdliczanieZastosowania = 0;   // ms until the pending running and delays apply; 0 none
  int32_t OdliczaniePotwierdzenia = 0;  // ms until the pending confirmation applies; <= 0 none
  uint8_t Dzien = 0;                    // 0 Monday .. 6 Sunday
  uint8_t Skrajnia = 0;                 // "Przekroczona skrajnia"
  uint8_t TWR = 0;
  uint8_t Potwierdzony = 0;
  uint8_t Kursuje = 0;                  // "K"
  uint8_t NieKursuje = 0;               // "NK"
  uint8_t CzekaKursuje = 0;
  uint8_t CzekaNieKursuje = 0;
  uint8_t Widoczny = 0;
  uint8_t Wybrany = 0;
  uint8_t Aktywny = 0;                  // a report has been matched to this record
  uint8_t Rezerwa = 0;
  double Wiek = 0;                      // days since the planned moment
  double WiekOczekiwany = 0;            // the same, the planned moment moved by the departure delay
  double OpoznieniePrzyjazdu = 0;       // days, applied
  double OpoznienieOdjazdu = 0;         // days, applied
  double PotwPrzyjazdu = 0;             // days, waiting for the apply countdown
  double PotwOdjazdu = 0;
};

// The train list's filters: the train kind (1 "wszystkie", 2 "uruch.+koń.", 3 "uruchamian.",
// 4 "kończące", 5 "kursujące"), the confirmation (6 "wszystkie", 7 "potwierdz.",
// 8 "nie potwierdz.") and the train number box.
struct TFiltrListy {
  int32_t Rodzaj = 1;
  int32_t Potwierdzenie = 6;
  std::string Numer;
};

class TEwidencja {
 public:
  TEwidencja(std::vector<TPociagRozkladu>& pociagi, std::vector<TIndeksRozkladu>& indeks)
      : pociagi_(pociagi), indeks_(indeks) {}

  std::vector<TZapisRuchu> Zapisy;
  // Simulated ms to the next full refresh; the refresh comes at the next tick when Zaraz is set.
  int32_t OdswiezSEPE = 1;
  bool SEPEZaraz = true;
  bool ZmianaSEPE = false;
  TFiltrListy Filtr;
  // The records shown in the train list, in list order, and the row of the selected one (-1 none).
  std::vector<int32_t> Lista;
  int32_t WybranyWiersz = -1;
  // The list changed in a way the grid must be drawn again for.
  bool ListaZmieniona = false;

  // Log lines under "SEPE"; the simulated clock.
  std::function<void(const std::string& tekst)> OnLog;
  std::function<double()> OnCzas;
  // The train list was filled anew.
  std::function<void()> OnLista;

  // A post reports that a train runs (or does not) on a day (-1: every day).
  void UstawKursowanie(const std::string& numer, int32_t dzien, bool kursuje);
  // A post reports the delay in minutes of a train starting on a day.
  void PotwierdzOpoznienie(const std::string& numer, int32_t dzien, int32_t minuty);
  // A train stood at or passed the station.
  void PotwierdzP(const std::string& numer);
  // A train left the layout towards the station of the code.
  void PotwierdzO(const std::string& numer, const std::string& kod);

  // The section "SEPE" of the main procedure with the tick's simulated milliseconds.
  void Krok(int32_t dt);

  // Applies the filters and keeps one shown record selected.
  void WypelnijListePociagow();
  // The user chose the row (from 1) of the list.
  void WybierzWiersz(int32_t wiersz);
  // A start-state load keeps the records that took a report and forgets the selection.
  void PoWczytaniuStanuStartowego();

 private:
  double Czas() const { return OnCzas ? OnCzas() : 0.0; }
  void Log(const std::string& t) const {
    if (OnLog) OnLog(t);
  }
  void KrokZapisu(int32_t i, int32_t dt, bool pelne);
  void DodajNoweZapisy();

  std::vector<TPociagRozkladu>& pociagi_;
  std::vector<TIndeksRozkladu>& indeks_;
};

// A difference of two moments in days as whole minutes, rounded, brought into -5040..5040.
int32_t RoznicaMinut(double czas, double planowany);

// The texts of one row of the train list, by the grid's sixteen columns (the first, the marker
// column, and the two check boxes stay empty), with the marks that colour its cells.
struct TWierszListy {
  std::array<std::string, 16> Komorki;
  bool Kursuje = false, NieKursuje = false;
  bool MaUwagi = false;        // operating remarks: "K" light red
  bool Rozliczany = false;     // quality settlement: arrival "+/-" light green
  bool Potwierdzony = false;   // "Rodz." beige
  bool Nadzwyczajny = false;   // "Przekroczona skrajnia" or "TWR": "Numer" yellow
  bool MaPostoj = false;       // "Postój" light orange
  bool Wybrany = false;
};
TWierszListy WierszListy(const TZapisRuchu& z, const TPociagRozkladu& p);

// The weekday text ("PN" .. "ND") and time of a time cell of the list: the record's day, the
// time of the train, and the delay in days added for the actual columns.
struct TKomorkaCzasu {
  std::string Dzien;  // "PN" .. "ND"
  std::string Czas;   // "HH:MM"
};
TKomorkaCzasu KomorkaCzasu(const TZapisRuchu& z, const TPociagRozkladu& p, bool odjazd, double opoznienie);

}  // namespace lumo
