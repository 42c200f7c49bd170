/*
 * Builds panels from the files in LUMO_DATA_DIR: a table row names a layout text and its pictures,
 * and ZbudujPanel gives a new TPulpit the pictures first and the layout last.
 */
#include "PanelePulpitu.h"

#include <fstream>
#include <sstream>

#include "platform/qt/ObrazyQt.h"

namespace lumo::test {

std::vector<std::string> LinieTekstu(const std::string& nazwa) {
  // Binary mode keeps a CR before the LF on every platform; a file that cannot be opened yields an
  // empty vector.
  std::ifstream f(std::string(LUMO_DATA_DIR) + "/" + nazwa + ".txt", std::ios::binary);
  std::stringstream s;
  s << f.rdbuf();
  std::vector<std::string> linie;
  std::string linia;
  std::istringstream we(s.str());
  while (std::getline(we, linia)) linie.push_back(linia);
  return linie;
}

Bitmap24 Obrazek(const std::string& nazwa) {
  auto b = WczytajObrazZPliku(std::string(LUMO_DATA_DIR) + "/" + nazwa + ".png");
  return b ? *b : Bitmap24();
}

const std::vector<TOpisPanelu>& OpisyPaneli() {
  // Tests pick rows by index, from [0] for PULPIT to [3] for ERP5, so the order matters.
  static const std::vector<TOpisPanelu> opisy = {
      {"PULPIT", "PULPIT_TLO", "PULPIT_DODATKI", "SZD", "PODSWKN", 1559, 571},
      {"KTE", "KTE_TLO", "KTE_DODATKI", nullptr, nullptr, 250, 344},
      {"RADIO", "RADIO_TLO", "RADIO_DODATKI", nullptr, nullptr, 229, 73},
      {"ERP5", "ERP5_TLO", "ERP5_DODATKI", nullptr, "PODSWKN", 123, 232},
  };
  return opisy;
}

std::unique_ptr<TPulpit> ZbudujPanel(const TOpisPanelu& opis) {
  auto p = std::make_unique<TPulpit>();
  p->UstawPlomby(Obrazek("PLOMBY"));
  p->UstawBHandPush(Obrazek("BHANDPUSH"));
  p->UstawBHandPull(Obrazek("BHANDPULL"));
  p->UstawTlo(Obrazek(opis.tlo));
  p->UstawDodatki(Obrazek(opis.dodatki));
  // The null check must come first, as Obrazek's std::string cannot be made from nullptr.
  if (opis.podswSz) p->UstawPodswSz(Obrazek(opis.podswSz));
  if (opis.podswKn) p->UstawPodswKn(Obrazek(opis.podswKn));
  p->WczytajUklad(LinieTekstu(opis.tekst));
  return p;
}

}  // namespace lumo::test
