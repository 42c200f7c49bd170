#pragma once
// The built-in panels as the program makes them: each layout text of data/ loaded into a panel
// with the pictures the host gives it.
#include <memory>
#include <string>
#include <vector>

#include "panel/Pulpit.h"
#include "platform/Bitmap24.h"

namespace lumo::test {

// The lines of data/<nazwa>.txt, split at LF.
std::vector<std::string> LinieTekstu(const std::string& nazwa);
// data/<nazwa>.png as a 24-bit picture; an empty picture when it cannot be read.
Bitmap24 Obrazek(const std::string& nazwa);

struct TOpisPanelu {
  const char* tekst;    // "PULPIT", "KTE", "RADIO", "ERP5"
  const char* tlo;      // background
  const char* dodatki;  // extras
  const char* podswSz;  // dlight sheet, or nullptr
  const char* podswKn;  // slight sheet, or nullptr
  int szerokosc, wysokosc;
};
const std::vector<TOpisPanelu>& OpisyPaneli();

// A panel with its pictures, the seals and hands, and its layout loaded.
std::unique_ptr<TPulpit> ZbudujPanel(const TOpisPanelu& opis);

}  // namespace lumo::test
