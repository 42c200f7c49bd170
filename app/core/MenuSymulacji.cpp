/*
 * Decides what each menu action does: it asks through the callbacks, then has the station write or
 * load a state. Both save actions end in Zapisz, which alone sets PlikStanu and restarts the
 * station's countdown. Starting afresh and closing reuse "save as", and go on only if its result
 * says the state was written.
 */
#include "app/core/MenuSymulacji.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <system_error>

#include "app/core/TStacja.h"

namespace lumo {

namespace {

constexpr const char* TytulBledu = "Błąd";
constexpr const char* PytanieOZapis = "Czy chcesz zapisać stan symulacji?";

bool ZawieraSav(std::string nazwa) {
  // Lower-casing the copy lets "A.SAV" count as having the ending. The unsigned char parameter
  // matters for non-ASCII names, as tolower is undefined for negative values other than EOF.
  std::transform(nazwa.begin(), nazwa.end(), nazwa.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return nazwa.find(".sav") != std::string::npos;
}

bool PlikIstnieje(const std::string& plik) {
  std::error_code blad;
  return std::filesystem::exists(plik, blad);
}

}  // namespace

TOdpowiedz TMenuSymulacji::Zapytaj(const char* tytul, const char* tekst, TPrzyciskiPytania przyciski) const {
  return Pytaj ? Pytaj(TPytanie{tytul, tekst, przyciski}) : TOdpowiedz::Anuluj;
}

bool TMenuSymulacji::Zapisz(const std::string& plik) {
  try {
    s_.ZapiszStanSymulacji(plik);
  } catch (const std::exception& e) {
    // The user hears why; the countdown stays, so the next start entry still asks.
    s_.DodajKomunikat(TytulBledu, e.what());
    return false;
  }
  // Reached only when the write did not throw, so a failed save keeps the former name.
  PlikStanu = plik;
  s_.NiedawnoZapisano = CzasPoZapisie;
  return true;
}

void TMenuSymulacji::Rozpocznijod(int n) {
  if (n < 0 || n >= static_cast<int>(WpisyStartowe.size())) return;
  // A running countdown skips the question and goes straight to loading.
  if (s_.NiedawnoZapisano <= 0) {
    switch (Zapytaj("Wybór godziny rozpoczęcia", PytanieOZapis, TPrzyciskiPytania::TakNieAnuluj)) {
      case TOdpowiedz::Tak:
        // The user asked to keep the running state: it is not replaced unless it was written.
        if (!Zapiszstansymulacjijako1Click()) return;
        break;
      case TOdpowiedz::Nie:
        break;
      default:
        return;
    }
  }
  s_.WczytajStanSymulacji(WpisyStartowe[n].Stan, false);
}

bool TMenuSymulacji::Zapiszstansymulacji1Click() {
  if (PlikStanu.empty()) return Zapiszstansymulacjijako1Click();
  return Zapisz(PlikStanu);
}

bool TMenuSymulacji::Zapiszstansymulacjijako1Click() {
  // The dialog edits a copy, so cancelling leaves PlikStanu as it was.
  std::string plik = PlikStanu;
  if (!WybierzPlikZapisu || !WybierzPlikZapisu(plik) || plik.empty()) return false;
  // Added before the existence check, so that choosing "a" asks about "a.sav", the file that would
  // really be overwritten.
  if (!ZawieraSav(plik)) plik += ".sav";
  // Remembered even if the overwriting is then refused or the write fails.
  PlikOdczytu = plik;
  if (PlikIstnieje(plik) &&
      Zapytaj("Zapis stanu", "Wybrany plik istnieje, nadpisać?", TPrzyciskiPytania::OkAnuluj) != TOdpowiedz::Ok)
    return false;
  return Zapisz(plik);
}

bool TMenuSymulacji::Wczytajstansymulacji1Click() {
  std::string plik = PlikOdczytu;
  if (!WybierzPlikOdczytu || !WybierzPlikOdczytu(plik) || plik.empty()) return false;
  PlikOdczytu = plik;
  if (!PlikIstnieje(plik)) {
    s_.DodajKomunikat(TytulBledu, "Nie znaleziono pliku.");
    return false;
  }
  return s_.WczytajStanSymulacji(plik, true);
}

bool TMenuSymulacji::FormClose() {
  // Two questions in turn: the first must be confirmed before saving is offered, and cancelling
  // either keeps the window open.
  if (Zapytaj("Zakończenie", "Na pewno chcesz zakończyć?", TPrzyciskiPytania::OkAnuluj) != TOdpowiedz::Ok)
    return false;
  switch (Zapytaj("Zapis stanu", PytanieOZapis, TPrzyciskiPytania::TakNieAnuluj)) {
    case TOdpowiedz::Nie:
      return true;
    case TOdpowiedz::Tak:
      // The user asked to save: the window stays open unless the state was written.
      return Zapiszstansymulacjijako1Click();
    default:
      return false;
  }
}

}  // namespace lumo
