// Drivers and their written orders: the driver's identity kept in the name of the driving vehicle
// ("|" idx ";" O ";" S ";" N: a surname index and the number of the last order of each kind).
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/TSRK.h"
#include "platform/Liczby.h"
#include "platform/Losowanie.h"
#include "platform/Tekst.h"
#include "engine/Pomocnicze.h"

namespace lumo {

namespace {

// Serves as the bound for drawing a surname index and for clamping one read from a name, so it
// must equal the number of entries below. Too many entries do not compile; too few would leave
// null pointers at the end, and building a std::string from one of them is undefined.
constexpr int32_t LiczbaMaszynistow = 293;

// The position in this table is what gets written into vehicle names, so reordering or inserting
// entries would give drivers already named a different surname.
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
  // For "A|12;3;4;5" the scan passes three semicolons and returns 1. A "|" met before the third
  // semicolon counts as part of the name and is passed over.
  int srednikow = 0;
  // The decrement sits in the condition because i is unsigned: the body sees size-1 down to 0, and
  // an empty name skips the loop.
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

// Reads the driver's fields from the vehicle name, raises the counter of the given kind (0 = O, 1
// = S, 2 = N) and rebuilds the name. "A|12;3;4;5" with rodzaj 1 gives "A|12;3;5;5", numer 5 and
// surname entry 12, "Jankowski". The caller must store nowaNazwa, otherwise the next order gets
// the same number again, or a newly drawn driver if there was no suffix.
void TSRK::MaszynistaRozkaz(const std::string& nazwa, int32_t rodzaj, std::string& nowaNazwa,
                            std::string& nazwisko, int32_t& numer, std::string& odpowiedz) {
  // The four fields, idx first; empty when the name carries no suffix.
  std::array<std::string, 4> pola;
  bool sa[4] = {false, false, false, false};
  const size_t p = PoczatekSufiksu(nazwa);
  if (p != std::string::npos) {
    std::string reszta = nazwa.substr(p + 1);
    // Fields are cut from the right. PoczatekSufiksu has made sure of three semicolons after the
    // "|", so rfind finds one on each pass; any surplus semicolon stays in the idx field.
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
  // Random is called only for fields that fail the test, so a complete suffix uses up no random
  // numbers.
  wartosci[0] = sa[0] ? TekstNaCalkowitaDef(pola[0], 0) : Random(LiczbaMaszynistow);
  for (int k = 1; k < 4; ++k) wartosci[k] = sa[k] ? TekstNaCalkowitaDef(pola[k], 0) : Random(99) + 1;

  // With another rodzaj no counter moves, but the name is still rebuilt, so a vehicle without a
  // suffix gets its driver here too.
  const bool znanyRodzaj = rodzaj >= 0 && rodzaj <= 2;
  if (znanyRodzaj) {
    int32_t& w = wartosci[rodzaj + 1];
    // The number after 99 is 100, and after 100 comes 1 again.
    w = w == 100 ? 1 : w + 1;
  }
  // An index read from a name can be any integer; the clamp keeps the table access in range, and
  // the clamped value is what goes back into the name.
  const int32_t idx = std::clamp(wartosci[0], 0, LiczbaMaszynistow - 1);
  // The old suffix is stripped first, otherwise each order would append another one.
  nowaNazwa = NazwaPojazdu(nazwa) + "|" + std::to_string(idx) + ";" + std::to_string(wartosci[1]) +
              ";" + std::to_string(wartosci[2]) + ";" + std::to_string(wartosci[3]);
  if (znanyRodzaj) {
    nazwisko = NazwiskaMaszynistow[idx];
    numer = wartosci[rodzaj + 1];
    odpowiedz = ". Maszynista " + nazwisko + ", numer rozkazu " + std::to_string(numer) + ".";
  } else {
    nazwisko.clear();
    numer = -1;
    // The reply is appended to the order text in NumerujRozkaz, so even without a driver's number
    // it supplies the closing full stop.
    odpowiedz = ".";
  }
}

namespace {

constexpr int DlugoscNazwyPojazdu = 64;

// A list of names between commas: "," + the list + ",", blanks dropped, no empty names; "," alone
// is an empty list.
std::string ListaNazw(const std::string& lista, bool blankJakoPrzecinek) {
  // The outer commas let a name be searched for as ",name,", first and last included. "A, B"
  // becomes ",A,B,"; with blankJakoPrzecinek a blank separates names instead of being dropped, so
  // "A B" gives the same result.
  std::string w = "," + lista + ",";
  if (blankJakoPrzecinek) std::replace(w.begin(), w.end(), ' ', ',');
  else w.erase(std::remove(w.begin(), w.end(), ' '), w.end());
  // Each pass removes one comma of a pair until none is doubled, which also makes it harmless to
  // pass in a list that already has its outer commas.
  for (size_t p; (p = w.find(",,")) != std::string::npos;) w.erase(p, 1);
  return w == "," ? std::string() : w;
}

// The words of a line, split at blanks.
std::vector<std::string> Slowa(const std::string& linia) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < linia.size()) {
    while (i < linia.size() && linia[i] == ' ') ++i;
    const size_t p = i;
    while (i < linia.size() && linia[i] != ' ') ++i;
    // Trailing blanks leave an empty piece, which is not a word.
    if (i > p) w.push_back(linia.substr(p, i - p));
  }
  return w;
}

// The time a driver takes to read an order through before he acts on it, ms.
int32_t CzasCzytania(const std::string& tekst) {
  // Texts of up to 200 characters share the 12000 floor: (12000 + 13000) * 2 + 5000 = 55000. With
  // 300 characters it is (18000 + 13000) * 2 + 5000 = 67000. The sum is done in 64 bits and
  // capped, so a huge text cannot overflow the result.
  const int64_t c = (std::max<int64_t>(12000, int64_t{DlugoscZnakow(tekst)} * 60) + 13000) * 2;
  return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(25000, c) + 5000, 1000000000));
}

}  // namespace

// Turns each line "from to speed" into a restriction; words after the third are ignored. It stops
// at the first bad line, puts it in zly and returns false, with wynik holding only the lines
// before it.
bool TSRK::CzytajOgraniczenia(const std::vector<std::string>& linie, std::vector<TOgraniczenie>& wynik,
                              std::string& zly) {
  wynik.clear();
  for (const std::string& linia : linie) {
    if (linia.empty()) continue;
    const std::vector<std::string> w = Slowa(linia);
    // The word count is tested first, so w[0] to w[2] exist when read. An empty line is skipped
    // above, but one made only of blanks has no words and fails here.
    if (w.size() < 3 || !JestLiczba(w[0]) || !JestLiczba(w[1]) || !JestLiczba(w[2])) {
      zly = linia;
      return false;
    }
    const float v = CzytajLiczbe(w[2]);
    TOgraniczenie o;
    o.Od = CzytajLiczbe(w[0]);
    o.Do = CzytajLiczbe(w[1]);
    // The sign of the speed is a flag, not a direction: "-40" gives speed 40 with CzoloTylko 1.
    // Magnitudes below 1, zero included, become 1.
    o.Predkosc = std::max(std::fabs(v), 1.0f);
    o.CzoloTylko = v < 0.0f ? 1 : 0;
    wynik.push_back(o);
  }
  return true;
}

// Index of the first vehicle with a non-zero kind, counted from the leading end, or -1. For kinds
// 0,1,0,2 it is 1 going forward and 3 when KierunekJazdy is -1; direction 0 counts as forward.
int32_t TSRK::MaszynistaCzola(const TTrain& s) {
  const int32_t m = static_cast<int32_t>(std::min(s.Pojazdy.size(), s.RodzajePojazdow.size()));
  for (int32_t j = 0; j < m; ++j) {
    const int32_t k = s.KierunekJazdy == -1 ? m - 1 - j : j;
    if (s.RodzajePojazdow[k] != 0) return k;
  }
  return -1;
}

// Gives the order its number and stores the new counters in the leading driving vehicle's name.
// Without such a vehicle it returns false and leaves nazwisko and numer as they were.
bool TSRK::NumerujRozkaz(TTrain& s, int32_t rodzaj, const std::string& tekst, std::string& nazwisko,
                         int32_t& numer) {
  const int32_t k = MaszynistaCzola(s);
  if (k < 0) return false;
  std::string nowa, odpowiedz;
  MaszynistaRozkaz(s.Pojazdy[k], rodzaj, nowa, nazwisko, numer, odpowiedz);
  s.Pojazdy[k] = ObetnijZnaki(nowa, DlugoscNazwyPojazdu);
  // An empty text still uses up a number, but no read-back is prepared.
  if (!tekst.empty()) {
    s.OdlPowtorzRadio = CzasPowtorzeniaRadia(tekst);
    s.TrescPowtorzenia = tekst + odpowiedz;
  }
  return true;
}

// Acts only when OdlDyktowania is negative, the mark ZapowiedzRozkaz leaves; it is then replaced
// by a positive wait. The wait is twice OdlPowtorzRadio but at least 25000, so NumerujRozkaz must
// have set that field first.
void TSRK::CzekaNaDyktowanie(TTrain& s) {
  if (s.OdlDyktowania < 0) s.OdlDyktowania = std::max<int32_t>(25000, s.OdlPowtorzRadio * 2) + Random(5000);
}

// Common entry of all written orders. The outputs are reset before any check, so a refused order
// leaves an empty surname and -1. The train itself is not changed here; callers may touch it only
// after a non-null result.
TTrain* TSRK::PrzyjmijRozkaz(int32_t rodzaj, int32_t n, const std::vector<std::string>& linie,
                             std::vector<TOgraniczenie>& nowe, std::string& nazwisko, int32_t& numer) {
  nazwisko.clear();
  numer = -1;
  TTrain* s = SkladPolecenia(n, false);
  if (!s) return nullptr;
  // An order with a line the driver cannot read is refused whole: half an order is worse than none.
  std::string zly;
  if (!CzytajOgraniczenia(linie, nowe, zly)) {
    const char* litera = rodzaj == 0 ? "O" : rodzaj == 1 ? "S" : "N";
    Loguj(std::string("Rozkaz „") + litera + "” dla pociągu " + s->Nazwa +
          " odrzucony: nieczytelny wiersz ograniczenia „" + zly + "”.");
    return nullptr;
  }
  return s;
}

void TSRK::RozkazO(int32_t n, const std::vector<std::string>& linie, std::string& nazwisko, int32_t& numer,
                   const std::string& tekst, bool ogr20) {
  std::vector<TOgraniczenie> nowe;
  TTrain* s = PrzyjmijRozkaz(0, n, linie, nowe, nazwisko, numer);
  if (!s) return;
  if (ogr20) s->Ogr20 = 1;
  s->Ograniczenia.insert(s->Ograniczenia.end(), nowe.begin(), nowe.end());
  // The text "-" leaves the order unnumbered: the surname stays empty and numer stays -1.
  if (tekst != "-") NumerujRozkaz(*s, 0, tekst, nazwisko, numer);
  CzekaNaDyktowanie(*s);
}

void TSRK::RozkazS(int32_t n, const std::string& sygnaly, std::string& nazwisko, int32_t& numer,
                   bool czytaj, const std::string& tekst, const std::vector<std::string>& linie,
                   bool ogr30, bool poSygnale, bool nakaz, bool sbl) {
  RozkazSN(1, n, sygnaly, nazwisko, numer, czytaj, tekst, linie, ogr30, poSygnale, nakaz, sbl);
}

void TSRK::RozkazN(int32_t n, const std::string& sygnaly, std::string& nazwisko, int32_t& numer,
                   bool czytaj, const std::string& tekst, const std::vector<std::string>& linie,
                   bool poSygnale, bool nakaz, bool sbl) {
  RozkazSN(2, n, sygnaly, nazwisko, numer, czytaj, tekst, linie, false, poSygnale, nakaz, sbl);
}

// Shared body of orders S (rodzaj 1) and N (rodzaj 2).
void TSRK::RozkazSN(int32_t rodzaj, int32_t n, const std::string& sygnaly, std::string& nazwisko,
                    int32_t& numer, bool czytaj, const std::string& tekst,
                    const std::vector<std::string>& linie, bool ogr30, bool poSygnale, bool nakaz,
                    bool sbl) {
  // The driver takes the signals he may pass, the restrictions, his number for the order and
  // (dictated) the read-back; the signals become his only after he has read the order through,
  // or after the signal "Nakaz jazdy" when the order says so.
  std::vector<TOgraniczenie> nowe;
  TTrain* s = PrzyjmijRozkaz(rodzaj, n, linie, nowe, nazwisko, numer);
  if (!s) return;
  // SBL goes straight into the accepted list, without waiting for the order to be read through.
  if (sbl) s->Dozwolone = ObetnijZnaki(ListaNazw(s->Dozwolone + ",SBL,", true), DlugoscNazwyPojazdu);
  if (ogr30) s->Ogr30 = 1;
  // Added to signals still waiting from an earlier order, which then share the new countdown.
  s->DozwoloneNowe = ListaNazw(s->DozwoloneNowe + "," + sygnaly, false);
  const int32_t czytanie = CzasCzytania(tekst);
  if (!s->DozwoloneNowe.empty()) {
    const int32_t t = czytaj ? czytanie : 1;
    // A negative value is a countdown on hold: Rd1NakazJazdy or NakazJazdy flips the sign to start
    // it. An empty text with czytaj and poSygnale gives -55000, later 55000.
    s->OdlRozkazu = poSygnale ? -t : t;
  }
  // With poSygnale the dispatcher's own signal is awaited, so no command to go is scheduled here.
  if (nakaz && !poSygnale) s->OdlNakazu = czytaj ? czytanie : 5000;
  s->Ograniczenia.insert(s->Ograniczenia.end(), nowe.begin(), nowe.end());
  NumerujRozkaz(*s, rodzaj, tekst, nazwisko, numer);
  CzekaNaDyktowanie(*s);
}

}  // namespace lumo
