#pragma once
// The communications' live objects over an empty engine and a station that answers nothing that
// matters: what the state file's communication sections are saved from and loaded into.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "comms/Radio.h"
#include "comms/RozkazyPisemne.h"
#include "comms/SkrzynkaTel.h"
#include "comms/StanLacznosci.h"
#include "comms/Telefon.h"
#include "engine/TSRK.h"
#include "panel/Pulpit.h"
#include "tests/comms/CichaStacjaRadia.h"
#include "tests/comms/CichaStacjaTelefonu.h"

namespace lumo::testy {

struct TLacznoscTestowa {
  TSRK srk;
  TPulpit pulpit;
  TCichaStacjaRadia stacjaRadia;
  TCichaStacjaTelefonu stacjaTel;
  TTelefon telefon{stacjaTel};
  TSkrzynkaTel skrzynka{telefon, stacjaTel};
  TRadio radio{srk, pulpit, stacjaRadia};
  std::array<int32_t, 6> numery{};
  TRozkazyPisemne rozkazy{srk, radio, numery, [] { return std::string("Kowalski"); }};
  std::vector<TKomunikat> komunikaty;

  TObiektyLacznosci Obiekty() { return {telefon, skrzynka, radio, rozkazy, numery, komunikaty}; }

  // The four sections, "numery rozkazów", "łączność", "archiwum rozkazów" and "formularze
  // łączności", one after another as the state file has them.
  std::vector<uint8_t> Zapisz() {
    TStanLacznosci stan;
    TZapisStrumienia s;
    stan.ZapiszNumery(s, Obiekty());
    stan.ZapiszLacznosc(s, Obiekty());
    stan.ZapiszArchiwum(s, Obiekty());
    stan.ZapiszFormularze(s, Obiekty());
    return s.Dane();
  }
};

}  // namespace lumo::testy
