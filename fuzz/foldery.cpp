// The program's folders from its environment: any HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and
// LUMO_FOLDERY give folders to keep the files in; the build folder keeps them beside the program
// unless LUMO_FOLDERY=xdg asks for the user's; an XDG variable counts only when absolute.
//
// The input: a byte whose lowest bit runs the program from its build folder, then the values of
// the four variables in that order, each ended by a zero byte (a variable with no value left is
// not set).
#include <array>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/core/Foldery.h"
#include "fuzz/Sprawdz.h"

using namespace lumo;

namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 4> Nazwy = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "LUMO_FOLDERY"};

// The user's folder for one kind of file: the variable's absolute path, else under the home
// folder (the current one with no home).
void SprawdzUzytkownika(const std::string& folder, const char* xdg, const char* dom, const char* domyslny) {
  fs::path oczekiwany;
  if (xdg && *xdg && fs::path(xdg).is_absolute())
    oczekiwany = fs::path(xdg) / "lumo";
  else
    oczekiwany = ((dom && *dom) ? fs::path(dom) : fs::current_path()) / domyslny / "lumo";
  LUMO_SPRAWDZ(fs::path(folder) == oczekiwany);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  if (rozmiar == 0) return 0;
  const bool zBudowy = dane[0] & 1;
  std::array<std::string, Nazwy.size()> wartosci;
  std::array<bool, Nazwy.size()> ustawione{};
  std::string_view reszta(reinterpret_cast<const char*>(dane) + 1, rozmiar - 1);
  for (size_t i = 0; i < Nazwy.size() && !reszta.empty(); ++i) {
    const size_t koniec = reszta.find('\0');
    wartosci[i] = std::string(reszta.substr(0, koniec));
    ustawione[i] = true;
    reszta = koniec == std::string_view::npos ? std::string_view() : reszta.substr(koniec + 1);
  }
  auto wartosc = [&](const char* nazwa) -> const char* {
    for (size_t i = 0; i < Nazwy.size(); ++i)
      if (std::string_view(nazwa) == Nazwy[i]) return ustawione[i] ? wartosci[i].c_str() : nullptr;
    return nullptr;
  };
  // The root stands everywhere and holds no "lumo.ini"; the other folder stands nowhere.
  const std::string program = zBudowy ? "/" : "/lumo-fuzz-nie-ma-takiego-folderu";
  const TFoldery f = UstalFoldery(program, zBudowy ? "/" : "", wartosc);
  const bool uzytkownika = ustawione[3] && wartosci[3] == "xdg";
  LUMO_SPRAWDZ(f.Przenosne == (zBudowy && !uzytkownika));
  if (f.Przenosne) {
    LUMO_SPRAWDZ(f.Ustawienia == program && f.Zapisy == program);
  } else {
    SprawdzUzytkownika(f.Ustawienia, wartosc("XDG_CONFIG_HOME"), wartosc("HOME"), ".config");
    SprawdzUzytkownika(f.Zapisy, wartosc("XDG_DATA_HOME"), wartosc("HOME"), ".local/share");
  }
  LUMO_SPRAWDZ(fs::path(f.PlikUstawien()) == fs::path(f.Ustawienia) / "lumo.ini");
  LUMO_SPRAWDZ(fs::path(f.FolderAutozapisu()) == fs::path(f.Zapisy) / "autozapis");
  return 0;
}
