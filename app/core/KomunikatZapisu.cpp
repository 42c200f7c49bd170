/*
 * Turns the result of a failed save into one Polish sentence, picked by the kind of error, that
 * names what was not saved and the file, folder or link concerned.
 */
#include "app/core/KomunikatZapisu.h"

#include <filesystem>

namespace lumo {

namespace {

// The folder the file would stand in, whole, so a bare name says where it was meant to go.
std::string FolderPliku(const std::string& plik) {
  std::error_code e;
  // With "/home/u" as the working folder, "a.sav" gives "/home/u". If the path cannot be made
  // absolute, the parent of the name as given is used, which is empty for a bare name.
  const std::filesystem::path p = std::filesystem::absolute(plik, e);
  return (e ? std::filesystem::path(plik) : p).parent_path().string();
}

}  // namespace

std::string KomunikatZapisu(const TWynikZapisu& wynik, const std::string& plik, const std::string& czego) {
  switch (wynik.Blad) {
    case TBladZapisu::PlikTylkoDoOdczytu:
      return "Plik „" + plik + "” jest tylko do odczytu; " + czego + " nie zapisano.";
    case TBladZapisu::KatalogBezPrawZapisu:
      return "Brak prawa zapisu w katalogu „" + FolderPliku(plik) + "”; " + czego + " nie zapisano.";
    case TBladZapisu::BrakMiejsca:
      return "Brak miejsca na dysku na plik „" + plik + "”; " + czego + " nie zapisano.";
    case TBladZapisu::DowiazanieObce:
      return "Dowiązanie symboliczne „" + wynik.Dowiazanie + "” należy do innego użytkownika i leży w katalogu wspólnym; " +
             czego + " nie zapisano.";
    // These kinds have no sentence of their own and leave the switch for the general one.
    case TBladZapisu::Brak:
    case TBladZapisu::Inny:
      break;
  }
  return "Nie można zapisać " + czego + " do pliku „" + plik + "”.";
}

}  // namespace lumo
