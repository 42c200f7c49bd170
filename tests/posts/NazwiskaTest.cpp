// The operators' and keepers' surnames: each is a form a Polish surname can have, and each list
// names every operator differently.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "platform/Tekst.h"
#include "posts/NazwiskaDyzurnych.h"
#include "posts/TPostD.h"

namespace lumo {
namespace {

// What is wrong with a surname as Polish ("" nothing): a doubled letter or letter group, an
// ending no Polish surname has, or a spelling Polish does not write (a "ky", "czi", "ńa"; "-ik"
// after r; an "-ek" stem that keeps its e before a suffix).
std::string BladNazwiska(const std::string& nazwisko) {
  const std::string m = NaMale(nazwisko);
  struct TRegula {
    const char* Wzor;
    const char* Opis;
  };
  static const TRegula reguly[] = {
      {"(.)\\1", "podwojona litera"},
      {"(..+)\\1", "podwojona grupa liter"},
      {"ky|gy|yi|iy", "pisownia"},
      {"(cz|sz|rz|ż)i", "pisownia"},
      {"ń(a|e|i|o|u|y|ą|ę|ó)", "pisownia"},
      {"ek(iński|owski|owicz|ewicz|ak|czyk|ecki|iak)$", "niezanikające e"},
      {"(r|ł|cz|sz|rz|ż)(ik|iński)$", "końcówka"},
  };
  if (!std::regex_search(m, std::regex("(ski|cki|dzki|owicz|ewicz|czyk|ak|ek|ik)$"))) return "końcówka";
  for (const TRegula& r : reguly)
    if (std::regex_search(m, std::regex(r.Wzor))) return r.Opis;
  return "";
}

TEST(Nazwiska, TheCheckerTellsSurnamesFromFormsNoSurnameHas) {
  for (const char* dobre : {"Kowalski", "Nowaczyk", "Szczepaniak", "Dudzik", "Jarzębiński", "Brzeziński",
                            "Łopatecki", "Grodzki", "Kaczmarek"})
    EXPECT_EQ(BladNazwiska(dobre), "") << dobre;
  const std::pair<const char*, const char*> zle[] = {
      {"Brzeszczczyk", "podwojona grupa liter"}, {"Dzwoneczczyk", "podwojona grupa liter"},
      {"Kminekiński", "niezanikające e"},        {"Zagórik", "końcówka"},
      {"Cebulała", "końcówka"},                   {"Jaworiński", "końcówka"},
      {"Kowallski", "podwojona litera"},         {"Łopiańak", "pisownia"},
      {"Bugyński", "pisownia"},
  };
  for (const auto& [nazwisko, blad] : zle) EXPECT_EQ(BladNazwiska(nazwisko), blad) << nazwisko;
}

TEST(Nazwiska, EveryOperatorsAndKeepersSurnameIsAPolishSurnameOfItsOwn) {
  const auto sprawdz = [](std::vector<std::string> lista) {
    for (const std::string& n : lista) EXPECT_EQ(BladNazwiska(n), "") << n;
    std::sort(lista.begin(), lista.end());
    EXPECT_EQ(std::adjacent_find(lista.begin(), lista.end()), lista.end());
  };
  sprawdz({NazwiskaDyzurnych.begin(), NazwiskaDyzurnych.end()});
  sprawdz({NazwiskaDroznikow.begin(), NazwiskaDroznikow.end()});
}

}  // namespace
}  // namespace lumo
