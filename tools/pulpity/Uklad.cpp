/*
 * Builds the layout text in memory. The element methods turn their integers into decimal fields
 * separated by single spaces, add the quoted name and pass the finished line to Dodaj, which alone
 * appends to the shared list. Lines keep the order of the calls, and Tekst joins them without
 * changing the list. A rejected name or an empty group throws std::logic_error before its line is
 * stored, so earlier lines stay intact.
 */
#include "tools/pulpity/Uklad.h"

#include <stdexcept>

namespace lumo::pulpity {

// An apostrophe inside the name would end the quoted field early, so it throws. An empty name
// passes and gives '', which keeps the field present.
static std::string Nazwa(const std::string& n) {
  if (n.find('\'') != std::string::npos) throw std::logic_error("apostrof w nazwie: " + n);
  return "'" + n + "'";
}

void TTekstUkladu::Dodaj(const std::string& linia) {
  // Komentarz with an empty text still passes, because its prefix makes the line non-empty.
  if (linia.empty()) throw std::logic_error("pusta linia w układzie");
  linie_.push_back(linia);
}

void TTekstUkladu::Komentarz(const std::string& tekst) { Dodaj("// " + tekst); }

void TTekstUkladu::Przycisk(int x, int y, int typ, int rozmiar, int wysokosc, bool wcisniety,
                            const std::string& nazwa) {
  // Przycisk(-30, -312, 1, 14, 0, false, "PMT") gives: button -30 -312 1 14 0 0 'PMT'.
  Dodaj("button " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(typ) +
        " " + std::to_string(rozmiar) + " " + std::to_string(wysokosc) + " " +
        (wcisniety ? "1" : "0") + " " + Nazwa(nazwa));
}

void TTekstUkladu::Lampka(int x, int y, int wiersz, int kolumna, int orientacja,
                          const std::string& nazwa) {
  Dodaj("slight " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(wiersz) +
        " " + std::to_string(kolumna) + " " + std::to_string(orientacja) + " " + Nazwa(nazwa));
}

void TTekstUkladu::Licznik(int x, int y, int typ, int wartosc, const std::string& nazwa) {
  Dodaj("counter " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(typ) +
        " " + std::to_string(wartosc) + " " + Nazwa(nazwa));
}

// Shared by LampaD and GrupaLamp so that both write a lamp's five fields in the same order.
// Callers add the surrounding spaces.
static std::string Pola(const TModul& m) {
  return std::to_string(m.x) + " " + std::to_string(m.y) + " " + std::to_string(m.rodzaj) + " " +
         (m.alternatywna ? "1" : "0") + " " + std::to_string(m.orientacja);
}

void TTekstUkladu::LampaD(const TModul& m, const std::string& nazwa) {
  Dodaj("dlight " + Pola(m) + " " + Nazwa(nazwa));
}

void TTekstUkladu::GrupaLamp(const std::vector<TModul>& elementy, const std::string& nazwa) {
  // Dodaj would not catch this case, since the keyword and a count of 0 already make a non-empty
  // line.
  if (elementy.empty()) throw std::logic_error("pusta grupa lamp " + nazwa);
  std::string s = "dlightgroup " + std::to_string(elementy.size());
  // The count comes first, so two lamps give 2 followed by ten numbers, then one name for the
  // whole group.
  for (const TModul& m : elementy) s += " " + Pola(m);
  Dodaj(s + " " + Nazwa(nazwa));
}

void TTekstUkladu::Miernik(int x, int y, int w, int h, int px, int py, int dlugosc,
                           int szerokoscWskazowki, int kolor, int katPoczatkowy, int katKoncowy,
                           int szybkosc, int nakladkaX, int nakladkaY, const std::string& nazwa) {
  // All fourteen numbers are plain ints, so a swapped pair still compiles; keep this order in step
  // with the parameters.
  Dodaj("gauge " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) + " " +
        std::to_string(h) + " " + std::to_string(px) + " " + std::to_string(py) + " " +
        std::to_string(dlugosc) + " " + std::to_string(szerokoscWskazowki) + " " +
        std::to_string(kolor) + " " + std::to_string(katPoczatkowy) + " " +
        std::to_string(katKoncowy) + " " + std::to_string(szybkosc) + " " +
        std::to_string(nakladkaX) + " " + std::to_string(nakladkaY) + " " + Nazwa(nazwa));
}

void TTekstUkladu::Animacja(int x, int y, int w, int h, int zx, int zy, int klatki, int uklad,
                            int start, const std::string& nazwa) {
  Dodaj("animation " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) +
        " " + std::to_string(h) + " " + std::to_string(zx) + " " + std::to_string(zy) + " " +
        std::to_string(klatki) + " " + std::to_string(uklad) + " " + std::to_string(start) + " " +
        Nazwa(nazwa));
}

// With no lines stored the result is an empty string.
std::string TTekstUkladu::Tekst() const {
  std::string s;
  for (const std::string& l : linie_) s += l + "\n";
  return s;
}

}  // namespace lumo::pulpity
