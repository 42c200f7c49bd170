// The settings file. Whatever the file holds: every key the program can find in it reads the same
// after a save as before it; a second save writes the very bytes of the first; and values
// written by the program read back exactly, whatever sections and keys stood there before.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "fuzz/Sprawdz.h"
#include "platform/Ini.h"
#include "platform/Pliki.h"
#include "platform/Tekst.h"

using namespace lumo;

namespace {

std::string Sciezka() {
  static const std::string s =
      (std::filesystem::temp_directory_path() / ("lumo-fuzz-" + std::to_string(getpid()) + ".ini")).string();
  return s;
}

std::string Tekst(const std::string& sciezka) {
  auto t = CzytajPlikTekstowy(sciezka);
  return t ? *t : std::string();
}

// Names as they stand in the file (cp1250 bytes), taken roughly: "[name]" lines and the part of
// a line before "=". Trimmed of blanks, as the settings file trims them.
std::vector<std::pair<std::string, std::string>> Klucze(const std::string& tekst) {
  std::vector<std::pair<std::string, std::string>> w;
  std::string sekcja;
  for (const std::string& linia : PodzielNaLinie(tekst)) {
    const std::string l = ObetnijBiale(linia);
    if (l.empty() || l[0] == ';' || l[0] == '#') continue;
    if (l[0] == '[') {
      const size_t k = l.find(']');
      if (k != std::string::npos) sekcja = ObetnijBiale(l.substr(1, k - 1));
      continue;
    }
    const size_t r = l.find('=');
    if (r == std::string::npos || r == 0) continue;
    w.emplace_back(sekcja, ObetnijBiale(l.substr(0, r)));
  }
  return w;
}

// A name the program can ask for: cp1250 bytes with a UTF-8 spelling, no line break or NUL, and
// not beginning with the bytes of a byte-order mark, which the reader drops at the head of a line.
bool Uzywalna(const std::string& nazwa) {
  if (nazwa.empty() || nazwa.size() > 64 || nazwa.starts_with("\xEF\xBB\xBF")) return false;
  for (char c : nazwa)
    if (c == '\0' || c == '\r' || c == '\n' || c == ']' || c == '=') return false;
  return Cp1250NaUtf8(nazwa).find("\xEF\xBF\xBD") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  const std::string wejscie(reinterpret_cast<const char*>(dane), rozmiar);
  const std::string sciezka = Sciezka();
  LUMO_SPRAWDZ(ZapiszPlik(sciezka, wejscie.data(), wejscie.size()));

  std::vector<std::pair<std::string, std::string>> klucze;
  for (const auto& [s, k] : Klucze(wejscie))
    if (Uzywalna(s) && Uzywalna(k)) klucze.emplace_back(Cp1250NaUtf8(s), Cp1250NaUtf8(k));
  if (klucze.size() > 32) klucze.resize(32);
  klucze.emplace_back("Ustawienia", "Nazwisko");

  // Read, save as it is: every key reads the same afterwards.
  std::vector<std::string> przed;
  {
    TPlikIni ini(sciezka);
    for (const auto& [s, k] : klucze) przed.push_back(ini.CzytajTekst(s, k, "\x01brak"));
    LUMO_SPRAWDZ(ini.Zachowaj());
  }
  const std::string zapis1 = Tekst(sciezka);
  {
    TPlikIni ini(sciezka);
    for (size_t i = 0; i < klucze.size(); ++i)
      LUMO_SPRAWDZ(ini.CzytajTekst(klucze[i].first, klucze[i].second, "\x01brak") == przed[i]);
    LUMO_SPRAWDZ(ini.Zachowaj());
  }
  LUMO_SPRAWDZ(Tekst(sciezka) == zapis1);

  // The program's own values: written into whatever stood there, they read back exactly.
  {
    TPlikIni ini(sciezka);
    for (size_t i = 0; i < klucze.size(); ++i)
      ini.ZapiszTekst(klucze[i].first, klucze[i].second, "w" + std::to_string(i));
    ini.ZapiszCalkowita("Ustawienia", "Liczba", -2147483647 - 1);
    LUMO_SPRAWDZ(ini.Zachowaj());
  }
  {
    TPlikIni ini(sciezka);
    LUMO_SPRAWDZ(ini.Wczytany());
    for (size_t i = 0; i < klucze.size(); ++i) {
      // The same name may stand twice in the list; its last value is the one written.
      size_t ostatni = i;
      for (size_t j = i + 1; j < klucze.size(); ++j)
        if (RowneBezWielkosci(klucze[j].first, klucze[i].first) &&
            RowneBezWielkosci(klucze[j].second, klucze[i].second))
          ostatni = j;
      LUMO_SPRAWDZ(ini.CzytajTekst(klucze[i].first, klucze[i].second, "") ==
                   "w" + std::to_string(ostatni));
    }
    LUMO_SPRAWDZ(ini.CzytajCalkowita("Ustawienia", "Liczba", 0) == -2147483647 - 1);
  }
  std::filesystem::remove(sciezka);
  return 0;
}
