#pragma once
// Writer of a panel-layout text: one element a line, keyword first, the fields, then the element's
// quoted name (the panel ignores the name; it documents which element an index stands for). Lines
// are separated by LF; there is never an empty line, since an empty line stops a load.
#include <string>
#include <vector>

namespace lumo::pulpity {

// One lamp of a "dlight" line or one element of a "dlightgroup" line, in module-grid units (or
// absolute pixels as negative numbers).
struct TModul {
  int x = 0;
  int y = 0;
  int rodzaj = 0;
  bool alternatywna = false;
  int orientacja = 0;
};

class TTekstUkladu {
 public:
  // A comment line ("//" and the text).
  void Komentarz(const std::string& tekst);
  void Przycisk(int x, int y, int typ, int rozmiar, int wysokosc, bool wcisniety,
                const std::string& nazwa);
  void Lampka(int x, int y, int wiersz, int kolumna, int orientacja, const std::string& nazwa);
  void Licznik(int x, int y, int typ, int wartosc, const std::string& nazwa);
  void LampaD(const TModul& m, const std::string& nazwa);
  void GrupaLamp(const std::vector<TModul>& elementy, const std::string& nazwa);
  void Miernik(int x, int y, int w, int h, int px, int py, int dlugosc, int szerokoscWskazowki,
               int kolor, int katPoczatkowy, int katKoncowy, int szybkosc, int nakladkaX,
               int nakladkaY, const std::string& nazwa);
  void Animacja(int x, int y, int w, int h, int zx, int zy, int klatki, int uklad, int start,
                const std::string& nazwa);

  // The whole text, LF after every line.
  std::string Tekst() const;
  const std::vector<std::string>& Linie() const { return linie_; }

 private:
  void Dodaj(const std::string& linia);
  std::vector<std::string> linie_;
};

}  // namespace lumo::pulpity
