#pragma once
// The main window's menu "Symulacja": starting afresh from one of the four start states, saving
// and loading state files, and the question asked before the window closes. The decisions live
// here; the window shows the question boxes and the file dialogs through the callbacks.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

namespace lumo {

class TStacja;

enum class TPrzyciskiPytania : uint8_t { OkAnuluj, TakNieAnuluj };
enum class TOdpowiedz : uint8_t { Ok, Tak, Nie, Anuluj };

// A question box with the question icon.
struct TPytanie {
  std::string Tytul;
  std::string Tekst;
  TPrzyciskiPytania Przyciski = TPrzyciskiPytania::OkAnuluj;
};

// One start entry: its caption and the start state it loads.
struct TWpisStartowy {
  const char* Napis;
  const char* Stan;
};
inline constexpr std::array<TWpisStartowy, 4> WpisyStartowe = {{
    {"Rozpocznij od 06:00 (Pn)", "START1"},
    {"Rozpocznij od 18:00 (Pn)", "START2"},
    {"Rozpocznij od 06:00 (So)", "START3"},
    {"Rozpocznij od 18:00 (So)", "START4"},
}};

// The countdown after a save or a load during which a start entry does not ask to save.
inline constexpr int32_t CzasPoZapisie = 60000;

class TMenuSymulacji {
 public:
  explicit TMenuSymulacji(TStacja& stacja) : s_(stacja) {}

  // The name "Zapisz stan symulacji" writes to and the save dialog offers: empty until the first
  // "save as", then the last name the state was written to.
  std::string PlikStanu;
  // The name the open dialog offers: the last one chosen in either dialog.
  std::string PlikOdczytu;

  // Asks the question; unassigned, every question is cancelled.
  std::function<TOdpowiedz(const TPytanie&)> Pytaj;
  // The save and the open dialog, offering `plik` and giving back the choice; false when the user
  // cancelled. Unassigned, both are cancelled.
  std::function<bool(std::string& plik)> WybierzPlikZapisu;
  std::function<bool(std::string& plik)> WybierzPlikOdczytu;

  // "Rozpocznij od ..." entry n (0..3).
  void Rozpocznijod(int n);
  // "Zapisz stan symulacji" (Ctrl+S); true when the state was written.
  bool Zapiszstansymulacji1Click();
  // "Zapisz stan symulacji jako..."; true when the state was written.
  bool Zapiszstansymulacjijako1Click();
  // "Wczytaj stan symulacji..."; true when a state was loaded.
  bool Wczytajstansymulacji1Click();
  // The window is about to close (by "Zakończ" or otherwise): true lets it close.
  bool FormClose();

 private:
  TOdpowiedz Zapytaj(const char* tytul, const char* tekst, TPrzyciskiPytania przyciski) const;
  bool Zapisz(const std::string& plik);

  TStacja& s_;
};

}  // namespace lumo
