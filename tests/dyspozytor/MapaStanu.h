#pragma once
// Where each field of a state file lies, as its writers tell it (IMapaPol): the station is
// written once with a map on the stream, and every field is kept with its place, its kind, the
// bounds its reader holds it to, its stretch of the file and a name. Fields of one kind (the same
// member of every record of an engine table, the same place in every record of one list) share a
// group, so that a field can be changed to a value its group holds elsewhere. Lists keep where
// their count and each of their records lie, so that a record can be taken out, doubled or
// replaced with the count kept right.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/PolaBloku.h"

namespace lumo {

class TStacja;

class TMapaStanu {
 public:
  // As its writer told it; Adres is left null, the station it pointed into being gone.
  struct TPole : IMapaPol::TPole {
    int Odcinek = -1;  // the stretch of the file (OdcinkiStanu)
    int Grupa = -1;    // into Grupy
    int Rekord = -1;   // consecutive fields of one record share it; -1 none
    // Named only by its place in its stretch: the memory it is written from is none this map
    // knows and no list holds it, so its group is itself.
    bool Pojedyncze = false;
    std::string Nazwa;
  };
  struct TLista {
    int Odcinek = -1;
    int Grupa = -1;           // into Grupy: the list's place in its record
    size_t Licznik = 0;       // where its count lies
    std::vector<size_t> Rekordy;  // where each record begins
    size_t Koniec = 0;        // where the list ends
  };

  // The station written with the map; Plik gets the bytes, which are those of TStacja::ZapiszStan.
  static TMapaStanu Zapisz(TStacja& s, std::vector<uint8_t>& plik);

  std::vector<TPole> Pola;
  std::vector<TLista> Listy;
  std::vector<std::string> Grupy;    // each group's key: the stretch and the member or the place
  std::vector<std::string> Odcinki;  // the stretches' names in the file's order
};

}  // namespace lumo
