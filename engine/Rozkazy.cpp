// Drivers and their written orders: the driver's identity kept in the name of the driving vehicle
// ("|" idx ";" O ";" S ";" N: a surname index and the number of the last order of each kind).
#include <algorithm>
#include <array>

#include "engine/TSRK.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"

namespace lumo {

namespace {

constexpr int32_t LiczbaMaszynistow = 293;

const std::array<const char*, LiczbaMaszynistow> NazwiskaMaszynistow = {
    "Nowak", "Kowalski", "Wiśniewski", "Wójcik", "Kowalczyk", "Kamiński",
    "Lewandowski", "Zieliński", "Szymański", "Woźniak", "Dąbrowski", "Kozłowski",
    "Jankowski", "Mazur", "Wojciechowski", "Kwiatkowski", "Krawczyk", "Kaczmarek",
    "Piotrowski", "Grabowski", "Zając", "Pawłowski", "Michalski", "Król",
    "Wieczorek", "Jabłoński", "Wróbel", "Nowakowski", "Majewski", "Olszewski",
    "Stępień", "Malinowski", "Jaworski", "Adamczyk", "Dudek", "Nowicki",
    "Pawlak", "Górski", "Witkowski", "Walczak", "Sikora", "Baran",
    "Rutkowski", "Michalak", "Szewczyk", "Ostrowski", "Tomaszewski", "Pietrzak",
    "Zalewski", "Wróblewski", "Marciniak", "Jasiński", "Zawadzki", "Bąk",
    "Jakubowski", "Sadowski", "Duda", "Włodarczyk", "Wilk", "Chmielewski",
    "Borkowski", "Sokołowski", "Szczepański", "Sawicki", "Lis", "Kucharski",
    "Kalinowski", "Wysocki", "Mazurek", "Kubiak", "Maciejewski", "Czarnecki",
    "Kołodziej", "Urbański", "Kaźmierczak", "Sobczak", "Konieczny", "Głowacki",
    "Zakrzewski", "Krupa", "Wasilewski", "Sikorski", "Laskowski", "Ziółkowski",
    "Brzeziński", "Czerwiński", "Kaczmarczyk", "Piątek", "Makowski", "Przybylski",
    "Szulc", "Kozieł", "Domański", "Kołodziejczyk", "Cieślak", "Kowalewski",
    "Szymczak", "Sowa", "Kurek", "Wawrzyniak", "Kaczor", "Rogalski",
    "Szczepaniak", "Adamski", "Mróz", "Kaczorowski", "Kubacki", "Gajewski",
    "Zawada", "Leśniak", "Borowski", "Dziedzic", "Skowroński", "Czerwonka",
    "Gołębiowski", "Banaś", "Kurowski", "Bielecki", "Filipek", "Przybysz",
    "Wilczyński", "Piasecki", "Kasprzak", "Tomczak", "Szczęsny", "Gutowski",
    "Ryba", "Kamieński", "Nowacki", "Mikołajczyk", "Wojtczak", "Kaczyński",
    "Orłowski", "Rybak", "Krajewski", "Chojnacki", "Dobrowolski", "Stasiak",
    "Fijałkowski", "Lisiecki", "Lipiński", "Szczygieł", "Jurek", "Kruk",
    "Łuczak", "Markowski", "Kubicki", "Gąsior", "Rybicki", "Marczak",
    "Pająk", "Sobolewski", "Bednarek", "Kosiński", "Szewc", "Cichocki",
    "Drozd", "Zięba", "Lisowski", "Kalisz", "Dziuba", "Grzelak",
    "Pietrzyk", "Kucharczyk", "Bartkowiak", "Kozak", "Milewski", "Frączek",
    "Sobieraj", "Dziedziczak", "Mikulski", "Rosiński", "Grzybowski", "Bogusz",
    "Sadło", "Lewicki", "Stachowiak", "Kowalik", "Strzelecki", "Kwiecień",
    "Bojanowski", "Wasiak", "Zaremba", "Owczarek", "Wierzbicki", "Jurkiewicz",
    "Łukasik", "Rakowski", "Kasprzyk", "Matusiak", "Nawrocki", "Banach",
    "Kubica", "Chmiel", "Ciesielski", "Polak", "Zych", "Kołakowski",
    "Błaszczyk", "Wojtowicz", "Różański", "Tkaczyk", "Kowal", "Piekarski",
    "Stefański", "Wrona", "Kłos", "Koza", "Mucha", "Żak",
    "Witek", "Rogowski", "Rudnicki", "Grzyb", "Marek", "Kuczyński",
    "Jaworek", "Żukowski", "Górecki", "Olejnik", "Siwiec", "Dobrzański",
    "Śliwa", "Gawroński", "Szewczak", "Pilarski", "Pawlik", "Kurzawa",
    "Lach", "Godlewski", "Skrzypczak", "Kowalczuk", "Ślusarczyk", "Krzemiński",
    "Dudziak", "Gołąb", "Wilczek", "Janik", "Domagała", "Ziemba",
    "Kruszewski", "Nowosielski", "Wrzosek", "Kaczmar", "Bury", "Czech",
    "Stańczyk", "Pawelec", "Boruc", "Sroka", "Zalewa", "Kalinowicz",
    "Rojek", "Kondracki", "Żurek", "Szeląg", "Ratajczak", "Gajda",
    "Kosowski", "Zawisza", "Jędrzejczak", "Rybarczyk", "Cegła", "Kotowski",
    "Stolarczyk", "Florczak", "Maliszewski", "Sowiński", "Wiatr", "Gurgul",
    "Pyka", "Smolarek", "Kulesza", "Drzewiecki", "Karpiński", "Tarnowski",
    "Pietras", "Łapiński", "Szafran", "Wawrzyk", "Bielawski", "Jarosz",
    "Krzyżanowski", "Maciąg", "Olszak", "Kopeć", "Wieczorkowski", "Sztuka",
    "Nowosad", "Szwed", "Kałuża", "Dec", "Andrzejewski",
};

// Position of the "|" that starts the driver suffix: scanning from the end, the first "|" met
// after three ";". npos when the name has no suffix.
size_t PoczatekSufiksu(const std::string& nazwa) {
  int srednikow = 0;
  for (size_t i = nazwa.size(); i-- > 0;) {
    if (nazwa[i] == ';') ++srednikow;
    else if (nazwa[i] == '|' && srednikow >= 3) return i;
  }
  return std::string::npos;
}

}  // namespace

std::string TSRK::NazwaPojazdu(const std::string& nazwa) {
  const size_t p = PoczatekSufiksu(nazwa);
  return p == std::string::npos ? nazwa : nazwa.substr(0, p);
}

void TSRK::MaszynistaRozkaz(const std::string& nazwa, int32_t rodzaj, std::string& nowaNazwa,
                            std::string& nazwisko, int32_t& numer, std::string& odpowiedz) {
  // The four fields, idx first; empty when the name carries no suffix.
  std::array<std::string, 4> pola;
  bool sa[4] = {false, false, false, false};
  const size_t p = PoczatekSufiksu(nazwa);
  if (p != std::string::npos) {
    std::string reszta = nazwa.substr(p + 1);
    for (int k = 3; k >= 1; --k) {
      const size_t s = reszta.rfind(';');
      pola[k] = reszta.substr(s + 1);
      reszta.erase(s);
    }
    pola[0] = reszta;
    for (int k = 0; k < 4; ++k) sa[k] = TekstJestCalkowita(pola[k]);
  }
  // A missing field (or one that is not a number) is drawn: idx first, then O, S and N.
  int32_t wartosci[4];
  wartosci[0] = sa[0] ? TekstNaCalkowitaDef(pola[0], 0) : Random(LiczbaMaszynistow);
  for (int k = 1; k < 4; ++k) wartosci[k] = sa[k] ? TekstNaCalkowitaDef(pola[k], 0) : Random(99) + 1;

  const bool znanyRodzaj = rodzaj >= 0 && rodzaj <= 2;
  if (znanyRodzaj) {
    int32_t& w = wartosci[rodzaj + 1];
    w = w == 100 ? 1 : w + 1;
  }
  const int32_t idx = std::clamp(wartosci[0], 0, LiczbaMaszynistow - 1);
  nowaNazwa = NazwaPojazdu(nazwa) + "|" + std::to_string(idx) + ";" + std::to_string(wartosci[1]) +
              ";" + std::to_string(wartosci[2]) + ";" + std::to_string(wartosci[3]);
  if (znanyRodzaj) {
    nazwisko = NazwiskaMaszynistow[idx];
    numer = wartosci[rodzaj + 1];
    odpowiedz = ". Maszynista " + nazwisko + ", numer rozkazu " + std::to_string(numer) + ".";
  } else {
    nazwisko.clear();
    numer = -1;
    odpowiedz = ".";
  }
}

void TSRK::RozkazS(int32_t n, const std::string& sygnaly, std::string& nazwisko, int32_t& numer,
                   bool czytaj, const std::string& tekst, const std::vector<std::string>& linie,
                   bool ogr30, bool poSygnale, bool nakaz, bool sbl) {
  // Will hand the driver a written order "S": the signals he may pass, its restrictions, its
  // number in his running count and his read-back.
  nazwisko.clear();
  numer = -1;
}

}  // namespace lumo
